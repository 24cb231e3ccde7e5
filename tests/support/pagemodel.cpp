/*
 * Reads printed pages back from a preview's page model, whose text and line items carry positions,
 * and works the previews and PDF tools for the tests. The lookups by text and by coordinates only
 * read the page or kit handed in. Closing the previews ends with settling, so that windows waiting
 * for deletion are gone before the next step. A PDF is saved through the preview's own button and
 * read back by external programs.
 */
#include "pagemodel.h"

#include "testharness.h"
#include "ui/filedialogs.h"
#include "ui/print/printtext.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QTest>

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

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

double mdblLeftOf(const PrintPage &page, const QString &strText)
{
    const PrintItem *it = mPageItem(page, strText);
    return it ? it->rect.left() : -1;
}

bool mblnHasBoxBottom(const PrintPage &page, double dblLeft, double dblY)
{
    // With dblLeft 365 the line must run from 365 to 11541, level at dblY. qFuzzyCompare allows a
    // relative error only, so a coordinate of 0 matches nothing but an exact 0.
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
    // processEvents alone may leave deferred deletions waiting, so they are sent explicitly first;
    // events posted while the windows are destroyed are then let through as well.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

bool mblnPdfToolsFound()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

namespace {

QString toolOutput(const QString &strTool, const QStringList &args)
{
    QProcess p;
    p.start(strTool, args);
    // Also false when the tool could not be started; whatever it wrote before the bound is
    // dropped.
    if (!p.waitForFinished(kWaitBoundMs))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

QString mstrPdfText(const QString &strPath)
{
    // The last argument sends the text to standard output instead of a file. simplified turns each
    // run of spaces and line breaks into one space, so a phrase is found however the layout spaced
    // it.
    return toolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), strPath, QStringLiteral("-")})
        .simplified();
}

QString mstrPdfInfo(const QString &strPath)
{
    return toolOutput(QStringLiteral("pdfinfo"), {strPath});
}

void mSavePdfAs(QWidget *w, const QString &strPath)
{
    // Set before the click, because the dialog is asked for while the click is being handled;
    // emptied afterwards so that a later dialog does not get this path.
    mSetFileDialogAnswer([strPath](QFileDialog &) { return strPath; });
    QTest::mouseClick(w->findChild<QAbstractButton *>(QStringLiteral("cmdPDF")), Qt::LeftButton);
    mSetFileDialogAnswer({});
}

void mClosePreviews()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<PrintPreviewWindow *>(w))
            p->Unload();
    mSettlePreviews();
}

QStringList mlstAllTexts(const PrintKit &kit)
{
    QStringList out;
    for (int p = 1; p <= kit.pageCount(); ++p)
        out << kit.page(p).texts();
    return out;
}

bool mblnInOrder(const QStringList &texts, const QStringList &expected, QString *why)
{
    qsizetype from = 0;
    for (const QString &e : expected) {
        const qsizetype at = texts.indexOf(e, from);
        if (at < 0) {
            if (why)
                *why = QStringLiteral("missing or out of order: \"%1\" in %2").arg(e, texts.join(u'|'));
            return false;
        }
        // Searching on from the next text makes a repeated entry need a match of its own: expected
        // A, A in texts A, B finds the first at 0 and nothing from 1 on.
        from = at + 1;
    }
    return true;
}

QStringList mlstReportPageFooter(const PrintPage &page)
{
    // The footer band: the last 1140 twips above the bottom margin.
    QStringList out;
    for (const PrintItem &it : page.items)
        if (it.kind == PrintItem::Kind::Text && it.rect.top() >= kA4Height - 1440 - 1140)
            out << it.text;
    return out;
}

QStringList mlstReportColumn(const PrintKit &kit, double dblLeft, double dblWidth, double dblPoints)
{
    QStringList out;
    // Positions must be exactly equal here. A box at 1000 of the design is looked for at 1440 +
    // 1000 = 2440.
    for (int p = 1; p <= kit.pageCount(); ++p)
        for (const PrintItem &it : kit.page(p).items)
            if (it.kind == PrintItem::Kind::Text && it.rect.left() == 1440 + dblLeft && it.rect.width() == dblWidth &&
                (dblPoints == 0 || it.points == dblPoints))
                out << it.text;
    return out;
}
