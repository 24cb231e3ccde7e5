#pragma once
// Reading back a document row whose lines flow over several pages of a
// document preview (invoices, credit notes, delivery notes, quotes): a text
// of numbered lines, and the check that each line prints once, in order,
// inside the rows box of its page.
#include "pagemodel.h"
#include "ui/print/printkit.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTest>

#include <algorithm>

// A text of intCount lines "riga 0" to "riga intCount-1".
inline QString mstrNumberedLines(int intCount)
{
    QStringList lines;
    for (int i = 0; i < intCount; ++i)
        lines << QStringLiteral("riga %1").arg(i);
    return lines.join(QLatin1Char('\n'));
}

// Checks that the lines "riga 0" to "riga intCount-1" (the first one may
// follow a text of its cell) print once each and in order; that on every
// page they lie inside the rows box, whose left edge runs at dblLeft from
// the box top down to dblLimit, and none of the box's column lines runs
// below dblLimit; that on every page after the first that holds some they
// go on at the box top; and that nothing of any page lies below the paper
// edge. Returns the pages that hold some (empty after a failure).
inline QList<int> mlstCheckFlowedRowLines(const PrintKit &kit, int intCount, double dblLeft, double dblLimit)
{
    constexpr double kEps = 0.01;
    const auto fail = [](const QString &why) {
        QTest::qFail(qPrintable(why), __FILE__, __LINE__);
        return QList<int>();
    };
    QList<int> pages;
    int next = 0;
    for (int p = 1; p <= kit.pageCount(); ++p) {
        const PrintPage &page = kit.page(p);
        // The box top: where its left edge, which ends at the limit, begins.
        double top = -1;
        for (const PrintItem &it : page.items)
            if (it.kind == PrintItem::Kind::Line && qAbs(it.line.x1() - dblLeft) < kEps &&
                qAbs(it.line.x2() - dblLeft) < kEps && qAbs(std::max(it.line.y1(), it.line.y2()) - dblLimit) < kEps)
                top = std::min(it.line.y1(), it.line.y2());
        bool first = true;
        for (const PrintItem &it : page.items) {
            const bool line = it.kind == PrintItem::Kind::Line;
            const double y1 = line ? std::min(it.line.y1(), it.line.y2()) : it.rect.top();
            const double y2 = line ? std::max(it.line.y1(), it.line.y2()) : it.rect.bottom();
            if (y2 > kA4Height + kEps)
                return fail(QStringLiteral("below the paper edge on page %1: %2").arg(p).arg(it.text.left(40)));
            // The column lines of the rows: none from inside the box to below the limit.
            if (line && top >= 0 && y1 >= top - kEps && y1 < dblLimit - kEps && y2 > dblLimit + kEps)
                return fail(QStringLiteral("a line from %1 to %2 on page %3 crosses the limit").arg(y1).arg(y2).arg(p));
            for (const PrintTextRun &run : it.runs) {
                // A line of its own, or the first one after a text of the cell.
                static const QRegularExpression numbered(QStringLiteral("(?:^| )riga (\\d+)$"));
                const QRegularExpressionMatch m = numbered.match(run.text);
                if (!m.hasMatch())
                    continue;
                if (m.captured(1).toInt() != next)
                    return fail(QStringLiteral("page %1: %2 where riga %3 was due").arg(p).arg(run.text).arg(next));
                const double bottom = run.baseline.y() - mdblPrintAscent(it.points, it.bold) +
                                      mdblPrintLineHeight(it.points, it.bold);
                if (top < 0 || run.baseline.y() < top || bottom > dblLimit + kEps)
                    return fail(QStringLiteral("page %1: %2 outside the rows box (%3 to %4)")
                                    .arg(p).arg(run.text).arg(top).arg(dblLimit));
                if (first) {
                    first = false;
                    if (!pages.isEmpty() && qAbs(it.rect.top() - top) > kEps)
                        return fail(QStringLiteral("page %1 goes on at %2, its box begins at %3")
                                        .arg(p).arg(it.rect.top()).arg(top));
                    pages << p;
                }
                ++next;
            }
        }
    }
    if (next != intCount)
        return fail(QStringLiteral("%1 of %2 lines printed").arg(next).arg(intCount));
    return pages;
}

// The same for a whole document whose row of intCount lines flows from
// page intFirstPage over three pages or more that follow each other: every
// page's box is closed at the limit, and each of lstLastPageTexts (the rows
// after the tall one, the amounts of the last page) prints on the last page
// only.
inline void mCheckFlowedRowDocument(const PrintKit &kit, int intCount, double dblLeft, double dblLimit,
                                    const QStringList &lstLastPageTexts, int intFirstPage = 1)
{
    const QList<int> pages = mlstCheckFlowedRowLines(kit, intCount, dblLeft, dblLimit);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(pages.size() >= 3);
    QCOMPARE(pages.first(), intFirstPage);
    QCOMPARE(pages.last() - pages.first() + 1, int(pages.size()));
    for (int pg = 1; pg <= kit.pageCount(); ++pg) {
        const PrintPage &page = kit.page(pg);
        QVERIFY2(mblnHasBoxBottom(page, dblLeft, dblLimit), qPrintable(QString::number(pg)));
        for (const QString &text : lstLastPageTexts)
            QVERIFY2(bool(mPageItem(page, text)) == (pg == kit.pageCount()),
                     qPrintable(QStringLiteral("%1 on page %2").arg(text).arg(pg)));
    }
}
