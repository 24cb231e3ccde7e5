#include "pagemodel.h"

#include <QCoreApplication>
#include <QRegularExpression>

const PrintItem *mPageItem(const PrintPage &page, const QString &strText)
{
    const auto items = page.textItems(strText);
    return items.isEmpty() ? nullptr : items.first();
}

double mdblTopOf(const PrintPage &page, const QString &strText)
{
    const PrintItem *it = mPageItem(page, strText);
    return it ? it->rect.top() : -1;
}

bool mblnHasBoxBottom(const PrintPage &page, double dblLeft, double dblY)
{
    for (const PrintItem &it : page.items)
        if (it.kind == PrintItem::Kind::Line && qFuzzyCompare(it.line.y1(), dblY) &&
            qFuzzyCompare(it.line.y2(), dblY) && qFuzzyCompare(it.line.x1(), dblLeft) &&
            qFuzzyCompare(it.line.x2(), dblLeft + 11176))
            return true;
    return false;
}

QList<double> mlstRuleYs(const PrintPage &page, double dblLeft)
{
    QList<double> out;
    for (const PrintItem &it : page.items)
        if (it.kind == PrintItem::Kind::Line && qFuzzyCompare(it.line.y1(), it.line.y2()) &&
            qFuzzyCompare(it.line.x1(), dblLeft) && qFuzzyCompare(it.line.x2(), dblLeft + 11176))
            out << it.line.y1();
    return out;
}

bool mblnHasRunningPageLine(const PrintPage &page)
{
    static const QRegularExpression re(QStringLiteral("^Pagina \\d+ di \\d+$"));
    for (const QString &t : page.texts())
        if (re.match(t).hasMatch())
            return true;
    return false;
}

void mSettlePreviews()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void mClosePreviews()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<PrintPreviewWindow *>(w))
            p->Unload();
    mSettlePreviews();
}
