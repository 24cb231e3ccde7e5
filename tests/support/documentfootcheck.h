#pragma once
// Checks every printed document shares: the values of the VAT summary and
// of the withholding box in the middle of their rows (invoices and credit
// notes).
#include "core/globals.h"
#include "pagemodel.h"
#include "testharness.h"
#include "ui/print/printkit.h"
#include "ui/print/printtext.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>

#include <functional>

// ---- foot ---------------------------------------------------------------------

// What the value cells of the VAT summary and of the withholding box hold on
// a page: how many filled cells were found, and those whose text does not
// stand in the middle of its row (text, room above, room below).
struct FootValuesPlace
{
    int checked = 0;
    QStringList offMiddle;
};

// The value cells are found from their caption row: the VAT summary's rows
// 2, 3, 4 and 6 (266, 266, 366 and 316 high) under "Imponibile €", the
// withholding box's row 2 (316 high) under "Imponibile Rit. Acc. €"; in
// columns 1, 2, 3 and 5 (at 0, 2700, 5400 and 8676 from dblLeft).
inline FootValuesPlace mFootValuesPlace(const PrintPage &page, double dblLeft)
{
    struct Row
    {
        double offset, height;
    };
    struct Block
    {
        const char *caption;
        QList<Row> rows;
    };
    const QList<Block> blocks{{"Imponibile €", {{266, 266}, {532, 266}, {798, 366}, {1430, 316}}},
                              {"Imponibile Rit. Acc. €", {{266, 316}}}};
    const double columns[4] = {0, 2700, 5400, 8676};
    constexpr double kEps = 0.01;
    FootValuesPlace out;
    for (const Block &b : blocks) {
        const double top = mdblTopOf(page, QString::fromUtf8(b.caption));
        if (top < 0)
            continue;
        for (const PrintItem &it : page.items) {
            if (it.kind != PrintItem::Kind::Text || it.text.isEmpty() || it.runs.size() != 1)
                continue;
            bool inColumn = false;
            for (double c : columns)
                inColumn = inColumn || qAbs(it.rect.left() - (dblLeft + c)) < kEps;
            for (const Row &r : b.rows) {
                if (!inColumn || qAbs(it.rect.top() - (top + r.offset)) > kEps ||
                    qAbs(it.rect.height() - r.height) > kEps)
                    continue;
                ++out.checked;
                const double textTop = it.runs.first().baseline.y() - mdblPrintAscent(it.points, it.bold);
                const double above = textTop - it.rect.top();
                const double below = it.rect.bottom() - (textTop + mdblPrintLineHeight(it.points, it.bold));
                if (qAbs(above - below) >= 0.5)
                    out.offMiddle << QStringLiteral("%1: %2 above, %3 below").arg(it.text).arg(above).arg(below);
            }
        }
    }
    return out;
}

// Checks that the page's filled value cells are intFilledCells, each in the
// middle of its row.
inline void mCheckFootValuesInTheMiddle(const PrintPage &page, double dblLeft, int intFilledCells)
{
    const FootValuesPlace place = mFootValuesPlace(page, dblLeft);
    QVERIFY2(place.offMiddle.isEmpty(), qPrintable(place.offMiddle.join(QStringLiteral("; "))));
    QCOMPARE(place.checked, intFilledCells);
}

// The cases of a document's foot: a fixture whose first VAT line and totals
// are filled (six value cells), and one with withholding tax as well (four
// more), its values bold.
inline void mAddFootValueRows()
{
    QTest::addColumn<bool>("withholding");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("filledCells");
    QTest::newRow("VAT summary") << false << false << 6;
    QTest::newRow("VAT summary and withholding, bold") << true << true << 10;
}

// Runs the current case of mAddFootValueRows: fnPrint(withholding) stores a
// document whose first VAT line and totals are filled (and its withholding
// tax when asked) and previews it, handing back the kit of the preview (null
// when none opened); its first page is checked.
inline void mRunFootValuesCase(const std::function<const PrintKit *(bool blnWithholding)> &fnPrint)
{
    QFETCH(bool, withholding);
    QFETCH(bool, bold);
    QFETCH(int, filledCells);
    gblnPrintBold = bold;
    const PrintKit *kit = fnPrint(withholding);
    QVERIFY(kit);
    mCheckFootValuesInTheMiddle(kit->page(1), kit->marginLeft(), filledCells);
}
