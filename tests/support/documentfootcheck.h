#pragma once
// Checks every printed document shares: the values of the VAT summary and
// of the withholding box in the middle (or at the bottom) of their rows
// (invoices and credit notes), and the letterhead's company lines beside a
// logo of a known right edge (every document whose page header begins with
// the letterhead).
#include "core/globals.h"
#include "pagemodel.h"
#include "testharness.h"
#include "ui/print/printkit.h"
#include "ui/print/printtext.h"

#include <QDir>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// The left margin of the document previews, where the logo is drawn.
inline constexpr double kDocumentLeftMargin = 300;

// ---- foot ---------------------------------------------------------------------

// What the value cells of the VAT summary and of the withholding box hold on
// a page: how many filled cells were found, and those whose text does not
// stand where it should in its row (text, room above, room below).
struct FootValuesPlace
{
    int checked = 0;
    QStringList misplaced;
};

// The value cells are found from their caption row: the VAT summary's rows
// 2, 3, 4 and 6 (266, 266, 366 and 316 high) under "Imponibile €", the
// withholding box's row 2 (316 high) under "Imponibile Rit. Acc. €"; in
// columns 1, 2, 3 and 5 (at 0, 2700, 5400 and 8676 from dblLeft).
inline FootValuesPlace mFootValuesPlace(const PrintPage &page, double dblLeft, Qt::Alignment vertical)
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
                const bool placed = vertical == Qt::AlignBottom ? qAbs(below) < 0.5 && above > 0.5
                                                                : qAbs(above - below) < 0.5;
                if (!placed)
                    out.misplaced << QStringLiteral("%1: %2 above, %3 below").arg(it.text).arg(above).arg(below);
            }
        }
    }
    return out;
}

// Checks that the page's filled value cells are intFilledCells, each in the
// middle of its row or at its bottom, as vertical says.
inline void mCheckFootValuesPlace(const PrintPage &page, double dblLeft, int intFilledCells,
                                  Qt::Alignment vertical)
{
    const FootValuesPlace place = mFootValuesPlace(page, dblLeft, vertical);
    QVERIFY2(place.misplaced.isEmpty(), qPrintable(place.misplaced.join(QStringLiteral("; "))));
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
// when none opened); its first page is checked for values placed as
// vertical says.
inline void mRunFootValuesCase(const std::function<const PrintKit *(bool blnWithholding)> &fnPrint,
                               Qt::Alignment vertical = Qt::AlignVCenter)
{
    QFETCH(bool, withholding);
    QFETCH(bool, bold);
    QFETCH(int, filledCells);
    gblnPrintBold = bold;
    const PrintKit *kit = fnPrint(withholding);
    QVERIFY(kit);
    mCheckFootValuesPlace(kit->page(1), kit->marginLeft(), filledCells, vertical);
}

// ---- letterhead -----------------------------------------------------------------

// The first company line of the settings row of the documents' tests.
inline constexpr char kLetterheadCompany[] = "Norvane S.r.l.";

// How a document measures the letterhead's first column: from the logo's
// width, or from the x of its right edge on the page.
enum class LogoMeasure { Width, RightEdge };

// The logos of the letterhead cases: the right edge of the logo drawn at
// the left margin (300), and the width of the letterhead's first column it
// gives (100 more than the measure, 5100 at least, 7000 at most).
inline void mAddLetterheadLogoRows(LogoMeasure measure)
{
    QTest::addColumn<double>("logoRight");
    QTest::addColumn<double>("firstColumn");
    const bool edge = measure == LogoMeasure::RightEdge;
    QTest::newRow("right edge 5099") << 5099.0 << (edge ? 5199.0 : 5100.0);
    QTest::newRow("right edge 6299") << 6299.0 << (edge ? 6399.0 : 6099.0);
    QTest::newRow("right edge 7199") << 7199.0 << (edge ? 7000.0 : 6999.0);
    QTest::newRow("right edge 7400") << 7400.0 << 7000.0;
}

// Writes into strFolder a logo that the kit draws intTwips wide (1440 dots
// an inch, as near as whole dots per metre come: within 0.02 twips of it)
// and sets the settings row to print it beside the company lines.
inline void mUseLetterheadLogo(const QString &strFolder, int intTwips)
{
    QImage img(intTwips, 30, QImage::Format_RGB32);
    img.fill(QColor(20, 40, 120));
    img.setDotsPerMeterX(56693);
    img.setDotsPerMeterY(56693);
    const QString path = QDir(strFolder).filePath(QStringLiteral("logo%1.png").arg(intTwips));
    QVERIFY(img.save(path));
    TestEnv::exec(QStringLiteral("UPDATE tb_impostazioni SET A_ImpLogo = ?, B_ImpAddLogo = -1"), {path});
}

// On every page of the kit: the logo at the left and top margins with its
// right edge at dblLogoRight, and the company lines in the letterhead's
// second column, after a first one dblFirstColumn wide.
inline void mCheckLetterheadBesideLogo(const PrintKit &kit, double dblLogoRight, double dblFirstColumn)
{
    constexpr double kEps = 0.05;
    QVERIFY(kit.pageCount() >= 1);
    for (int p = 1; p <= kit.pageCount(); ++p) {
        const PrintPage &page = kit.page(p);
        const PrintItem *logo = nullptr;
        for (const PrintItem &it : page.items)
            if (it.kind == PrintItem::Kind::Picture)
                logo = &it;
        QVERIFY2(logo, qPrintable(QStringLiteral("no logo on page %1").arg(p)));
        QCOMPARE(logo->rect.topLeft(), QPointF(kit.marginLeft(), kit.marginTop()));
        QVERIFY2(qAbs(logo->rect.right() - dblLogoRight) < kEps, qPrintable(QString::number(logo->rect.right())));
        const PrintItem *company = mPageItem(page, QString::fromUtf8(kLetterheadCompany));
        QVERIFY(company);
        QVERIFY2(qAbs(company->rect.left() - (kit.marginLeft() + dblFirstColumn)) < kEps,
                 qPrintable(QStringLiteral("page %1: company lines at %2, first column %3")
                                .arg(p)
                                .arg(company->rect.left())
                                .arg(company->rect.left() - kit.marginLeft())));
        QVERIFY(qAbs(company->rect.width() - (11176 - dblFirstColumn)) < kEps);
    }
}

// Runs the current case of mAddLetterheadLogoRows: the settings row (already
// there) prints its logo, fnPrint stores a document and previews it, handing
// back the kit of the preview (null when none opened); every page is checked.
inline void mRunLetterheadLogoCase(const std::function<const PrintKit *()> &fnPrint)
{
    QFETCH(double, logoRight);
    QFETCH(double, firstColumn);
    QTemporaryDir dir;
    mUseLetterheadLogo(dir.path(), int(logoRight - kDocumentLeftMargin));
    const PrintKit *kit = fnPrint();
    QVERIFY(kit);
    QCOMPARE(kit->marginLeft(), kDocumentLeftMargin);
    mCheckLetterheadBesideLogo(*kit, logoRight, firstColumn);
}
