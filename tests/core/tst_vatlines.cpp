// The arithmetic of the VAT-line editor: the VAT of a line, the line saved
// into the grid, the first line proposed from a total and the totals.
#include "core/vatlines.h"

#include <QTest>

using Box = TypedAmount::Fault;

// The slots follow a VAT line from the boxes to the totals: computing its VAT, checking it for the
// grid, proposing a first line from a total, and summing the rows. Several slots carry the name of
// the free function they test, and inside the class that name means the slot; the leading :: in
// the calls reaches the function.
class TestVatLines : public QObject
{
    Q_OBJECT
private slots:
    void lineVat_data();
    void lineVat();
    void lineVatStopsEarly();
    void vatLine_data();
    void vatLine();
    void firstVatLine_data();
    void firstVatLine();
    void vatTotals();
};

// The VAT is taxable times rate over 100, rounded to cents: 1234,56 at 22 is 271,6032, shown as
// 271,60. A half cent goes up, so 0,25 at 10 is 0,025 and gives 0,03.
void TestVatLines::lineVat_data()
{
    QTest::addColumn<QString>("whole");
    QTest::addColumn<QString>("decimals");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("vat");
    QTest::newRow("1.234,56 at 22,00") << "1234" << "56" << "22,00" << "271,60";
    QTest::newRow("81,97 at 22") << "81" << "97" << "22" << "18,03";
    QTest::newRow("0,25 at 10: a final 5 goes up") << "0" << "25" << "10" << "0,03";
    QTest::newRow("0,05 at 10") << "0" << "05" << "10" << "0,01";
    // The whole part "-0" has no value of its own to carry a minus, so the sign must be taken from
    // the text; otherwise the VAT would come out as 0,11.
    QTest::newRow("-0,50 at 22 keeps its sign") << "-0" << "50" << "22" << "-0,11";
    QTest::newRow("100 at 4") << "100" << "" << "4,00" << "4,00";
    QTest::newRow("out of scope") << "100" << "00" << "0" << "0,00";
    QTest::newRow("empty whole part, decimals 5") << "" << "5" << "100" << "0,50";
    QTest::newRow("a minus before the decimals goes") << "" << "-5" << "100" << "0,50";
}

void TestVatLines::lineVat()
{
    QFETCH(QString, whole);
    QFETCH(QString, decimals);
    QFETCH(QString, rate);
    QFETCH(QString, vat);
    // No earlier taxable is passed, so the call cannot stop as unchanged and has to compute.
    const LineVat r = ::lineVat(whole, decimals, true, rate, QString(), false);
    QCOMPARE(r.outcome, LineVat::Outcome::Computed);
    QCOMPARE(r.vat, vat);
    // Feeds the taxable text just returned into the direct calculation; both ways must agree to
    // the cent.
    QCOMPARE(vatOfAmount(r.taxable, rate), vat);
}

void TestVatLines::lineVatStopsEarly()
{
    using O = LineVat::Outcome;
    const LineVat letters = ::lineVat("12a", "00", true, "22", {}, true);
    QCOMPARE(letters.outcome, O::NotNumber);
    QCOMPARE(letters.faultyBox, Box::Whole);
    QCOMPARE(::lineVat("12", "x", true, "22", {}, true).faultyBox, Box::Decimals);
    QCOMPARE(::lineVat("-", "", true, "22", {}, true).outcome, O::NotNumber);
    // A zero taxable is a valid number, so it has an outcome apart from unreadable boxes.
    QCOMPARE(::lineVat("0", "00", true, "22", {}, true).outcome, O::NoTaxable);
    QCOMPARE(::lineVat("12", "", false, "", {}, true).outcome, O::NoVatCode);
    // Leaving the box unchanged keeps a VAT typed by hand; the VAT code
    // chosen again computes it anew.
    const LineVat first = ::lineVat("12", "5", true, "22", {}, false);
    // The taxable comes back as typed, without padding to "12,50". It is the value handed in again
    // below to detect an unchanged amount, so its form matters.
    QCOMPARE(first.taxable, QStringLiteral("12,5"));
    QCOMPARE(::lineVat("12", "5", true, "22", first.taxable, false).outcome, O::Unchanged);
    // Same boxes and same earlier taxable as the call before; only the last argument differs, and
    // it forces the calculation: 12,5 at 22 is 2,75.
    QCOMPARE(::lineVat("12", "5", true, "22", first.taxable, true).vat, QStringLiteral("2,75"));
    // The cleaned decimals are returned so that the box can be rewritten without the minus.
    QCOMPARE(::lineVat("12", "-5", true, "22", {}, true).decimalsBox, QStringLiteral("5"));
}

// A refused line is expected as "||", three empty cells joined, so nothing of it can be stored.
// The line count is the number of rows already in the grid.
void TestVatLines::vatLine_data()
{
    QTest::addColumn<QStringList>("boxes");  // taxable whole, decimals, VAT whole, decimals
    QTest::addColumn<QString>("rate");       // "" for no VAT code
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("cells");      // rate|taxable|VAT
    using F = VatLineEntry::Fault;
    QTest::newRow("grouped cells") << QStringList{"1000", "", "220", "5"} << "22,00" << 0 << int(F::None)
                                   << "22,00|1.000,00|220,50";
    // With two lines present a third still fits, and both amounts keep the minus written before a
    // zero whole part.
    QTest::newRow("negative taxable and VAT") << QStringList{"-0", "50", "-0", "11"} << "22,00" << 2 << int(F::None)
                                              << "22,00|-0,50|-0,11";
    // The typed 9 is dropped without a fault: rate "0" marks the line as out of scope and forces
    // its VAT to 0,00.
    QTest::newRow("out of scope: VAT 0 whatever typed")
        << QStringList{"50", "", "9", ""} << "0" << 0 << int(F::None) << "0|50,00|0,00";
    QTest::newRow("taxable letters: 161") << QStringList{"5x", "", "1", ""} << "22" << 0
                                          << int(F::TaxableNotNumber) << "||";
    QTest::newRow("taxable zero: 159") << QStringList{"0", "00", "1", ""} << "22" << 0 << int(F::TaxableEmpty)
                                       << "||";
    QTest::newRow("no VAT code: 159") << QStringList{"5", "", "1", ""} << "" << 0 << int(F::NoVatCode) << "||";
    QTest::newRow("VAT letters: 161") << QStringList{"5", "", "1", "x"} << "22" << 0 << int(F::VatNotNumber)
                                      << "||";
    QTest::newRow("VAT zero in scope: 159") << QStringList{"5", "", "0", "00"} << "22" << 0 << int(F::VatEmpty)
                                            << "||";
    // The boxes are valid, so the count of three alone causes the refusal.
    QTest::newRow("a fourth line: 275") << QStringList{"5", "", "1", ""} << "22" << 3 << int(F::TooManyLines)
                                        << "||";
}

void TestVatLines::vatLine()
{
    QFETCH(QStringList, boxes);
    QFETCH(QString, rate);
    QFETCH(int, lines);
    // An empty rate column stands for no code chosen. The flag before the line count says that the
    // line is a new one; with false, the same boxes are accepted in a full grid, because rewriting
    // adds no row.
    const VatLineEntry r = readVatLine(boxes[0], boxes[1], !rate.isEmpty(), rate, boxes[2], boxes[3], true, lines);
    QTEST(int(r.fault), "fault");
    QTEST(QStringList({r.rate, r.taxable, r.vat}).join(u'|'), "cells");
    // Rewriting a line of a full grid is no fourth line.
    if (lines == 3)
        QVERIFY(readVatLine(boxes[0], boxes[1], true, rate, boxes[2], boxes[3], false, lines).ok());
}

// The total includes the VAT, so the taxable is total / 1.22 at 22: 100,00 gives 81,967, rounded
// to 81,97, and the VAT 18,03 brings the sum back to 100,00. Out of scope, the rate is ignored and
// the total is all taxable.
void TestVatLines::firstVatLine_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<bool>("outOfScope");
    QTest::addColumn<QString>("taxable");
    QTest::addColumn<QString>("vat");
    QTest::newRow("122,00 at 22") << "122,00" << "22,00" << false << "100,00" << "22,00";
    QTest::newRow("100,00 at 22") << "100,00" << "22,00" << false << "81,97" << "18,03";
    QTest::newRow("out of scope") << "100,00" << "22,00" << true << "100,00" << "0,00";
    // The grouping point is accepted in the total but not written in the result: "1000,00", unlike
    // the grid cells, which are grouped.
    QTest::newRow("grouped total") << "1.220,00" << "22,00" << false << "1000,00" << "220,00";
}

void TestVatLines::firstVatLine()
{
    QFETCH(QString, total);
    QFETCH(QString, rate);
    QFETCH(bool, outOfScope);
    const ProposedVatLine line = proposeFirstVatLine(total, rate, outOfScope);
    QTEST(line.taxable, "taxable");
    QTEST(line.vat, "vat");
}

void TestVatLines::vatTotals()
{
    // The row with rate "0" goes to the out-of-scope sum and its stored VAT of 9,00 is not
    // counted: 1.000,00 + 50,00 + 220,00 = 1.270,00. The blank row adds nothing and is no error.
    const VatTotals t = ::vatTotals({{"22,00", "1.000,00", "220,00"}, {"0", "50,00", "9,00"}, {"", "", ""}});
    QCOMPARE((QStringList{t.taxable, t.outOfScope, t.vat, t.computedTotal}),
             (QStringList{"1.000,00", "50,00", "220,00", "1.270,00"}));
    // A code stored at 0,00 is in scope; many small sums stay exact.
    QList<VatGridRow> tenths(10, {"0,00", "0,10", "0,00"});
    // The rate text "0,00" differs from "0", so these rows count as taxable. Ten times 0,10 must
    // give exactly 1,00, where binary fractions could drift.
    QCOMPARE(::vatTotals(tenths).taxable, QStringLiteral("1,00"));
    // An empty grid yields written zeros, not empty texts.
    const VatTotals empty = ::vatTotals({});
    QCOMPARE((QStringList{empty.taxable, empty.outOfScope, empty.vat, empty.computedTotal}),
             (QStringList{"0,00", "0,00", "0,00", "0,00"}));
}

QTEST_GUILESS_MAIN(TestVatLines)
#include "tst_vatlines.moc"
