// The rows of the purchase list print with partials: the period reads
// (the last 50 in ascending order, the whole year by month and day as
// numbers, months with and without their zero), the rate groups of a
// document, the signed amounts a document adds to the sums, and the VAT
// rates the rate picker offers.
#include "testharness.h"

#include "core/globals.h"
#include "purchases/data/purchaselistrows.h"
#include "purchases/data/vatrateitems.h"

#include <QTest>

namespace {

// The year the reads ask for. periods() also stores documents of the year before, which must stay
// out of the results.
constexpr int kYear = 2025;

// Day and month are bound as the text given, so "2" and "02" are stored differently and the reads
// have to treat them as the same month.
void addDoc(qint64 protocol, const QString &day, const QString &month, int year = kYear)
{
    TestEnv::exec("INSERT INTO tb_documenti_acquisto (I_NumProtocollo, A_DocGiornoReg, A_DocMeseReg, N_DocAnnoReg, "
                  "A_DocTipo, A_DocFornitore) VALUES (?, ?, ?, ?, 'FATT', 'Rossi')",
                  {protocol, day, month, year});
}

// Keeps the order of the rows, so comparing its result checks the sorting as well as the
// selection.
QStringList protocols(const DbRows &rows)
{
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r)
        out << rows.text(plfProtocol, r);
    return out;
}

// A row of the 26 fields: kind, the five amounts, the withholding flag and
// net, then up to three VAT vatSlots (taxable, rate, VAT).
DbRows docRow(const QString &kind, const QStringList &amounts, bool blnWithholding, const QString &net,
              const QList<QStringList> &vatSlots = {})
{
    // One list for each column, each holding a single row: the first index is the field, the
    // second the row. Fields not set below stay empty texts.
    QList<QList<QVariant>> cols(26, QList<QVariant>{QString()});
    cols[plfKind][0] = kind;
    // Relies on the five amount fields following one another from plfTaxable on, in the order
    // taxable, out of scope, VAT, withholding, total. value() gives an empty text past the end, so
    // a test may pass fewer amounts or none.
    for (int i = 0; i < 5; ++i)
        cols[plfTaxable + i][0] = amounts.value(i);
    // True is stored as -1, like the out-of-scope flag in the VAT codes below.
    cols[plfWithholdingFlag][0] = blnWithholding ? -1 : 0;
    cols[plfNetToPay][0] = net;
    // The slots of one kind lie side by side, so slot k is found by adding k to the first one's
    // field. A fourth slot would run past its group into other fields.
    for (int k = 0; k < vatSlots.size(); ++k) {
        cols[plfSlotTaxable + k][0] = vatSlots[k].value(0);
        cols[plfSlotRate + k][0] = vatSlots[k].value(1);
        cols[plfSlotVat + k][0] = vatSlots[k].value(2);
    }
    return DbRows::fromColumns(cols);
}

} // namespace

class TestPurchaseListRows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void periods_data();
    void periods();
    void readFailure();
    void rateCells_data();
    void rateCells();
    void rowAmounts_data();
    void rowAmounts();
    void rateCaptions();
    void vatRateItems_data();
    void vatRateItems();
};

// The period is a code: 1 to 12 for a month, -1 for the last 50, -13 for the fourth quarter;
// readFailure() uses 0 for the whole year. Of 80 documents the last 50 are 31 to 80.
void TestPurchaseListRows::periods_data()
{
    QTest::addColumn<int>("period");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("last 50 of 80, ascending") << -1 << [] {
        QStringList l;
        for (int i = 31; i <= 80; ++i)
            l << QString::number(i);
        return l;
    }();
    // 1..80: protocol p registered in month p % 12 + 1, with its zero in
    // every other year's round of months.
    QTest::newRow("month 5 as '5' and '05'") << 5 << QStringList{"4", "16", "28", "40", "52", "64", "76"};
    QTest::newRow("month 11") << 11 << QStringList{"10", "22", "34", "46", "58", "70"};
    // Months 10 to 12 come out by protocol and not month by month: 9, 10, 11, then 21, 22, 23,
    // although 21 is again of October.
    QTest::newRow("4th quarter") << -13 << [] {
        QStringList l;
        for (int p = 1; p <= 80; ++p)
            if (p % 12 + 1 >= 10)
                l << QString::number(p);
        return l;
    }();
}

void TestPurchaseListRows::periods()
{
    QFETCH(int, period);
    QFETCH(QStringList, expected);
    TestEnv env;
    for (int p = 1; p <= 80; ++p) {
        const int m = p % 12 + 1;
        // The zero depends on the round of twelve: protocol 4 (round 0) is stored with month "5",
        // 16 (round 1) with "05", 28 with "5" again. A read that compared the month as text would
        // find only part of them.
        const QString month = (p / 12) % 2 ? QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')) : QString::number(m);
        // The day stays within 1 to 28, valid in any month, and mostly falls as the protocol
        // rises: in May, protocol 4 is of day 22 and protocol 16 of day 10. Sorting by day would
        // therefore break the expected order.
        addDoc(p, QString::number((81 - p) % 28 + 1), month);
        // The same protocols and months a year earlier: a read that left out the year would return
        // them too.
        addDoc(p, QStringLiteral("1"), QString::number(m), kYear - 1);
    }
    DbRows rows;
    DbError err;
    QVERIFY(mblnReadPurchaseList(kYear, period, rows, err));
    QCOMPARE(rows.colCount(), 26);
    QCOMPARE(protocols(rows), expected);
}

// Checks the order of the whole-year read, then an empty period, then a failing read. The table is
// dropped last because no read can work after it.
void TestPurchaseListRows::readFailure()
{
    TestEnv env;
    // The whole year by month and day as numbers, then protocol.
    addDoc(3, "2", "10");
    addDoc(1, "10", "2");
    addDoc(2, "9", "02");
    addDoc(4, "9", "2");
    DbRows rows;
    DbError err;
    QVERIFY(mblnReadPurchaseList(kYear, 0, rows, err));
    // Protocols 2 and 4 are both of 9 February and follow their number, 1 is of the 10th, 3 of
    // October. Sorted as text, month "10" would come before "2" and day "10" before "9", giving 2,
    // 3, 1, 4.
    QCOMPARE(protocols(rows), (QStringList{"2", "4", "1", "3"}));
    // The date joins the stored texts as they are, so the month keeps its zero and the day gets
    // none.
    QCOMPARE(rows.text(plfRegDate, 0), QStringLiteral("9/02/2025"));
    // No document: ran, nothing read.
    QVERIFY(mblnReadPurchaseList(kYear, 7, rows, err));
    // An empty result is told from a failure by the return value: the read returns true and rows
    // simply holds no array.
    QVERIFY(!rows.isArray());
    TestEnv::exec("DROP TABLE tb_documenti_acquisto");
    QVERIFY(!mblnReadPurchaseList(kYear, 0, rows, err));
    QCOMPARE(err.intMessage, 100);
}

// A single matching slot shows its taxable and VAT as stored, while the total is always worked out
// and formatted: "100" stays "100" but its total reads "122,00".
void TestPurchaseListRows::rateCells_data()
{
    QTest::addColumn<QList<QStringList>>("vatSlots");
    QTest::addColumn<double>("rate");
    QTest::addColumn<QStringList>("cells");
    QTest::newRow("no slot at the rate") << QList<QStringList>{{"100,00", "22,00", "22,00"}} << 4.0
                                         << QStringList{"0,00", "0,00", "0,00"};
    QTest::newRow("slot 2, as stored") << QList<QStringList>{{"100,00", "22", "22,00"}, {"1.050,00", "4,00", "42,00"}}
                                       << 4.0 << QStringList{"1.050,00", "42,00", "1.092,00"};
    QTest::newRow("rate text 22 matches 22,00") << QList<QStringList>{{"100", "22", "22"}} << 22.0
                                                << QStringList{"100", "22", "122,00"};
    // Slots 1 and 3 match 22 and slot 2 is left out: 100 + 1.000 = 1.100 and 22 + 220 = 242,
    // together 1.342. Sums are formatted anew, unlike a lone slot's texts.
    QTest::newRow("two vatSlots of one rate add up")
        << QList<QStringList>{{"100,00", "22,00", "22,00"}, {"50,00", "4,00", "2,00"}, {"1.000,00", "22", "220,00"}}
        << 22.0 << QStringList{"1.100,00", "242,00", "1.342,00"};
    // A rate that can't be read must not pass for zero, or its amounts would land in the group of
    // the real rate 0.
    QTest::newRow("empty or text rate never matches 0")
        << QList<QStringList>{{"100,00", "", "0,00"}, {"50,00", "abc", "0,00"}} << 0.0
        << QStringList{"0,00", "0,00", "0,00"};
    QTest::newRow("rate 0 matches '0'") << QList<QStringList>{{"10,00", "0", "0,00"}} << 0.0
                                        << QStringList{"10,00", "0,00", "10,00"};
    // The unreadable taxable is still shown, but the total stays at 0,00 and doesn't fall back to
    // the VAT of 1,10 alone.
    QTest::newRow("taxable no number: total kept") << QList<QStringList>{{"n/d", "5,5", "1,10"}} << 5.5
                                                   << QStringList{"n/d", "1,10", "0,00"};
}

void TestPurchaseListRows::rateCells()
{
    QFETCH(QList<QStringList>, vatSlots);
    QFETCH(double, rate);
    QFETCH(QStringList, cells);
    // The document's own amounts and net are left empty, so the cells can come only from the
    // slots.
    const PurchaseRateCells c = mRateCells(docRow("FATT", {}, false, {}, vatSlots), 0, rate);
    QCOMPARE((QStringList{c.strTaxable, c.strVat, c.strTotal}), cells);
}

// Each expected list has 14 values: the five document amounts, then taxable, VAT and total for
// each of the three rates that rowAmounts() passes. For the invoice these are 100, 22, 122 at 22%,
// three zeros for the unused rate, and 50, 2, 52 at 4%.
void TestPurchaseListRows::rowAmounts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("amounts");  // taxable, out of scope, VAT, withholding, total
    QTest::addColumn<bool>("withholding");
    QTest::addColumn<QString>("net");
    QTest::addColumn<QList<double>>("expected");
    QTest::newRow("invoice") << "FATT" << QStringList{"150,00", "", "24,00", "", "174,00"} << false << ""
                             << QList<double>{150, 0, 24, 0, 174, 100, 22, 122, 0, 0, 0, 50, 2, 52};
    // A credit note turns the sign of the document's amounts and of its rate groups alike.
    QTest::newRow("credit note subtracts") << "NOTA" << QStringList{"150,00", "1,50", "24,00", "", "174,00"} << false
                                           << "" << QList<double>{-150, -1.5, -24, 0, -174, -100, -22, -122, 0, 0, 0,
                                                                   -50, -2, -52};
    // With withholding, the last document amount is the net to pay, 1.020,00, in place of the
    // total 1.220,00, and the 200,00 withheld counts as negative. The kind is matched in lower
    // case too.
    QTest::newRow("withholding: net to pay") << "fatt" << QStringList{"1.000,00", "0,00", "220,00", "200,00", "1.220,00"}
                                             << true << "1.020,00"
                                             << QList<double>{1000, 0, 220, -200, 1020, 100, 22, 122, 0, 0, 0, 50, 2, 52};
    // The two reversals cancel out: withholding is negative on an invoice, so on a credit note the
    // 20,00 is added.
    QTest::newRow("credit note's withholding adds") << "NOTA" << QStringList{"0", "0", "0", "20,00", "0"} << true
                                                    << "" << QList<double>{0, 0, 0, 20, 0, -100, -22, -122, 0, 0, 0,
                                                                            -50, -2, -52};
}

void TestPurchaseListRows::rowAmounts()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, amounts);
    QFETCH(bool, withholding);
    QFETCH(QString, net);
    QFETCH(QList<double>, expected);
    // No slot has the rate -1, so the middle group stays at zero while still taking up its three
    // places.
    const double rates[3] = {22, -1, 4};
    const DbRows row = docRow(kind, amounts, withholding, net,
                              {{"100,00", "22,00", "22,00"}, {"50,00", "4,00", "2,00"}});
    QList<double> got = mlstPurchaseRowAmounts(row, 0, rates);
    for (double &v : got)
        v += 0.0;  // -0 compares as 0
    QCOMPARE(got, expected);
}

// The caption uses a decimal comma and drops decimals that aren't needed, unlike the rate picker's
// texts, which have two decimals.
void TestPurchaseListRows::rateCaptions()
{
    QCOMPARE(mstrRateCaption(22), QStringLiteral("22"));
    QCOMPARE(mstrRateCaption(5.5), QStringLiteral("5,5"));
    QCOMPARE(mstrRateCaption(0), QStringLiteral("0"));
}

// Items are sorted by rate as a number, so 4,50 comes before 10,00. "22" and "22,00" make one
// item, "abc" adds none of its own, and the out-of-scope code at 0 stands beside the plain 0%.
void TestPurchaseListRows::vatRateItems_data()
{
    QTest::addColumn<QList<QStringList>>("codes");  // rate text, out of scope
    QTest::addColumn<QStringList>("items");          // text=value
    QTest::newRow("no code") << QList<QStringList>{} << QStringList{};
    QTest::newRow("the issue's codes")
        << QList<QStringList>{{"22", "0"}, {"10", "0"}, {"4", "0"}, {"4,5", "0"}, {"abc", "0"}, {"0", "0"},
                              {"0", "-1"}, {"22,00", "0"}}
        << QStringList{"0,00%=0", "F.C.I.=0", "4,00%=4", "4,50%=4.5", "10,00%=10", "22,00%=22"};
    // Out-of-scope codes share one text, so only the value tells them apart, and each rate keeps
    // an item of its own.
    QTest::newRow("two out-of-scope rates") << QList<QStringList>{{"0", "-1"}, {"22", "-1"}, {"1.000", "0"}}
                                            << QStringList{"F.C.I.=0", "F.C.I.=22", "1.000,00%=1000"};
}

void TestPurchaseListRows::vatRateItems()
{
    QFETCH(QList<QStringList>, codes);
    QFETCH(QStringList, items);
    TestEnv env;
    int n = 0;
    for (const QStringList &c : codes)
        TestEnv::exec("INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo) "
                      "VALUES (?, 'x', ?, ?)",
                      {QStringLiteral("C%1").arg(++n), c[0], c[1].toInt()});
    // The numbering above gives each record a different code (C1, C2 and so on), so equal rates
    // are stored as separate codes and have to be merged by the read.
    QList<VatRateItem> got;
    DbError err;
    QVERIFY(mblnReadVatRateItems(got, err));
    QStringList texts;
    for (const VatRateItem &i : got)
        texts << i.strText + QLatin1Char('=') + QString::number(i.dblValue);
    // The value is printed with a point and the text with a comma, hence "4,50%=4.5". The
    // comparison covers the order as well.
    QCOMPARE(texts, items);
}

QTEST_MAIN(TestPurchaseListRows)
#include "tst_purchaselistrows.moc"
