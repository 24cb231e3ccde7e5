// The arithmetic of a credit note without a window: row amounts priced
// without discount, totals with the expenses and one VAT code, withholding,
// the quantity and price typed for a row, the pairs the save stores, and the
// texts the withholding step and the load split into boxes.
#include "core/amounts.h"
#include "sales/credit_notes/data/creditnoterules.h"
#include "testharness.h"

#include <QTest>

namespace {

// Sets only kind, quantity and price. The amount stays empty, so whatever a test finds there was
// put in by the calculation.
CreditNoteRow row(const QString &kind, const QString &qty, const QString &price)
{
    CreditNoteRow r;
    r.kind = kind;
    r.quantity = qty;
    r.price = price;
    return r;
}

// The rate is text with a decimal comma, as the totals expect it. outOfScope is left at its
// default; totals() switches it on for one case.
DocumentVatCode vat22()
{
    DocumentVatCode c;
    c.present = true;
    c.description = QStringLiteral("Iva 22%");
    c.rate = QStringLiteral("22,00");
    return c;
}

} // namespace

// Each test with a _data partner runs once per row of that table. The rules are plain functions
// without shared state here, so rows can be added or reordered freely.
class TestCreditNoteRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rowAmounts_data();
    void rowAmounts();
    void totals_data();
    void totals();
    void withholding_data();
    void withholding();
    void quantity_data();
    void quantity();
    void price_data();
    void price();
    void storedPairs_data();
    void storedPairs();
    void boxesAndSummaries();
    void descriptions();
};

void TestCreditNoteRules::rowAmounts_data()
{
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("amount");
    QTest::newRow("10,00 x 3") << "3,00" << "10,00" << "30,00";
    // 1,50 x 2,23 = 3,345, and the half cent goes up to 3,35; cutting it off would give 3,34.
    QTest::newRow("2,23 x 1,5 rounds up") << "1,50" << "2,23" << "3,35";
    // 3 x 1,005 = 3,015, which becomes 3,02. Rounding the price first would give 3 x 1,01 = 3,03
    // or 3 x 1,00 = 3,00.
    QTest::newRow("1,005 x 3, three money decimals") << "3,00" << "1,005" << "3,02";
    // A list price with more decimals than the money setting is taken as it
    // stands, never rounded first.
    QTest::newRow("price beyond the money decimals") << "3,00" << "1,004" << "3,01";
    // The dot groups thousands and the comma starts the decimals: 2 x 1234,50 = 2469,00, and the
    // result is grouped again.
    QTest::newRow("grouped price") << "2,00" << "1.234,50" << "2.469,00";
    // The minus must survive a whole part of zero: 3 x -0,50 = -1,50.
    QTest::newRow("negative price") << "3,00" << "-0,50" << "-1,50";
}

// With a single row and no expenses, the goods total must be the same text as the row amount, so
// one expected value checks both.
void TestCreditNoteRules::rowAmounts()
{
    QFETCH(QString, qty);
    QFETCH(QString, price);
    QFETCH(QString, amount);
    const InvoiceTotals t = computeCreditNoteTotals({row(kRowArticle, qty, price)}, 0, 0, vat22());
    QCOMPARE(t.rows.at(0).amount, amount);
    QCOMPARE(t.goodsText, amount);
}

void TestCreditNoteRules::totals_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<double>("bank");
    QTest::addColumn<bool>("outOfScope");
    QTest::addColumn<QStringList>("expected");  // goods, slot 1 rate, shown, VAT, total
    // Expenses join the taxable base but not the goods: 30,00 + 2,00 = 32,00, VAT at 22% is 7,04,
    // total 39,04.
    QTest::newRow("30,00 + bank 2,00 at 22") << "10,00" << 2.0 << false
                                             << QStringList{"30,00", "22,00", "22,00", "7,04", "39,04"};
    // 3 x 33,50 = 100,50; 22% of it is 22,11, total 122,61.
    QTest::newRow("100,50 at 22") << "33,50" << 0.0 << false
                                  << QStringList{"100,50", "22,00", "22,00", "22,11", "122,61"};
    // Out of scope the rate becomes "0" and the description is shown in its place. No VAT is
    // added, so the total is 30,00 + 2,00 = 32,00.
    QTest::newRow("out of scope") << "10,00" << 2.0 << true
                                  << QStringList{"30,00", "0", "Esente art. 15", "0,00", "32,00"};
}

void TestCreditNoteRules::totals()
{
    QFETCH(QString, price);
    QFETCH(double, bank);
    QFETCH(bool, outOfScope);
    QFETCH(QStringList, expected);
    DocumentVatCode code = vat22();
    if (outOfScope) {
        code.description = QStringLiteral("Esente art. 15");
        // Only the flag and the description change; the rate of 22,00 stays in the code, so the
        // expected "0" proves that the flag overrides it.
        code.outOfScope = true;
    }
    // A comment row keeps its cells and adds nothing; an unpriced row loses
    // its amount.
    CreditNoteRow comment = row(kRowComment, QString(), QString());
    comment.description = QStringLiteral("Reso");
    CreditNoteRow unpriced = row(kRowFreeArticle, QStringLiteral("1,00"), QString());
    // A stale amount from an earlier price. It must be cleared and must not be added, or the goods
    // would come to 39,99 instead of 30,00.
    unpriced.amount = QStringLiteral("9,99");
    const InvoiceTotals t =
        computeCreditNoteTotals({row(kRowArticle, "3,00", price), comment, unpriced}, bank, 0, code);
    // Index 0 is the slot called 1 in the expected values.
    const VatSlot &s = t.breakdown.vatSlots[0];
    QCOMPARE(QStringList({t.goodsText, s.rate, s.rateShown, s.vat, t.totalText}), expected);
    // The whole row is compared, so a comment may not even gain a zero amount.
    QCOMPARE(t.rows.at(1), comment);
    QCOMPARE(t.rows.at(2).amount, QString());
    // One VAT code fills one slot; the second must remain as constructed.
    QCOMPARE(t.breakdown.vatSlots[1], VatSlot());
}

void TestCreditNoteRules::withholding_data()
{
    // In order: whole part and decimals of the base, then whole part and decimals of the rate.
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("net");
    // The tax is taken on the base but deducted from the document total: 20% of 80,00 is 16,00,
    // and 100,00 - 16,00 = 84,00.
    QTest::newRow("80 at 20 on 100") << QStringList{"80", "00", "20", "00"} << "100,00" << "16,00" << "84,00";
    // 20% of 1234,56 is 246,912, rounded to 246,91 before the subtraction: 1506,16 - 246,91 =
    // 1259,25. The base boxes hold the whole part without grouping, while the results are shown
    // with it.
    QTest::newRow("1.234,56 at 20 on 1.506,16") << QStringList{"1234", "56", "20", "00"} << "1.506,16" << "246,91"
                                                << "1.259,25";
    QTest::newRow("33,35 at 20 on 43,13") << QStringList{"33", "35", "20", "00"} << "43,13" << "6,67" << "36,46";
}

void TestCreditNoteRules::withholding()
{
    QFETCH(QStringList, boxes);
    QFETCH(QString, total);
    QFETCH(QString, amount);
    QFETCH(QString, net);
    const WithholdingResult r = computeWithholding({boxes[0], boxes[1], boxes[2], boxes[3]}, total);
    // The shown texts are read only after the result is known to be good.
    QVERIFY(r.ok());
    QCOMPARE(r.amountShown, amount);
    QCOMPARE(r.netToPayShown, net);
}

void TestCreditNoteRules::quantity_data()
{
    QTest::addColumn<QString>("whole");
    QTest::addColumn<QString>("decimals");
    QTest::addColumn<int>("decQty");
    QTest::addColumn<QString>("quantity");  // or the fault: "161 whole", "161 decimals", "159"
    // What the whole-part box holds afterwards; it differs from the input only where the reading
    // corrects the box.
    QTest::addColumn<QString>("wholeBox");
    QTest::newRow("12 and nothing") << "12" << "" << 2 << "12,00" << "12";
    // Decimals are filled with zeros on the right, so a typed 5 means five tenths, 0,50 and not
    // 0,05. The empty whole box stays empty.
    QTest::newRow("nothing and 5") << "" << "5" << 2 << "0,50" << "";
    // Leading zeros go from the quantity but remain in the box as typed.
    QTest::newRow("007 and 5") << "007" << "5" << 2 << "7,50" << "007";
    QTest::newRow("three decimals") << "4" << "5" << 3 << "4,500" << "4";
    // The setting is a minimum width here: three typed decimals are neither cut nor rounded to
    // two.
    QTest::newRow("longer decimals stay") << "3" << "125" << 2 << "3,125" << "3";
    // A quantity of zero counts as missing, with the same fault as two empty boxes.
    QTest::newRow("0 and 00") << "0" << "00" << 2 << "159" << "0";
    QTest::newRow("both empty") << "" << "" << 2 << "159" << "";
    // The minus is dropped, and the box is rewritten to match the quantity that was read.
    QTest::newRow("pasted -3") << "-3" << "" << 2 << "3,00" << "3";
    // Each box has its own fault, so that the caller can tell which one is wrong; a faulty box
    // keeps its text.
    QTest::newRow("letters in the whole part") << "1a" << "" << 2 << "161 whole" << "1a";
    QTest::newRow("letters in the decimals") << "1" << "x" << 2 << "161 decimals" << "1";
}

void TestCreditNoteRules::quantity()
{
    QFETCH(QString, whole);
    QFETCH(QString, decimals);
    QFETCH(int, decQty);
    QFETCH(QString, quantity);
    QFETCH(QString, wholeBox);
    const RowQuantity q = readRowQuantity(whole, decimals, decQty);
    // Value and fault are folded into one string below, so that good and refused input fit the
    // same column. A fault replaces the quantity text.
    QString got = q.quantity;
    if (q.fault == RowQuantity::Fault::Empty)
        got = QStringLiteral("159");
    else if (q.fault == RowQuantity::Fault::NotNumber)
        got = q.faultyBox == TypedAmount::Fault::Whole ? QStringLiteral("161 whole") : QStringLiteral("161 decimals");
    QCOMPARE(got, quantity);
    QCOMPARE(q.wholeBox, wholeBox);
}

void TestCreditNoteRules::price_data()
{
    QTest::addColumn<QString>("whole");
    QTest::addColumn<QString>("decimals");
    QTest::addColumn<int>("decMoney");
    QTest::addColumn<QString>("price");  // or "126", "159"
    QTest::newRow("1234 and 5") << "1234" << "5" << 2 << "1234,50";
    QTest::newRow("12 and nothing") << "12" << "" << 2 << "12,00";
    // The sign has to be taken from the typed text, since a whole part of zero has none as a
    // number; otherwise this would become 0,50.
    QTest::newRow("-0 and 50") << "-0" << "50" << 2 << "-0,50";
    // Unlike a quantity, a price may be negative.
    QTest::newRow("-3") << "-3" << "" << 2 << "-3,00";
    // A minus without digits is refused as not a number, which is a different fault from a price
    // of zero.
    QTest::newRow("a lone minus") << "-" << "" << 2 << "126";
    QTest::newRow("0 and 00") << "0" << "00" << 2 << "159";
    QTest::newRow("three money decimals") << "1" << "5" << 3 << "1,500";
}

void TestCreditNoteRules::price()
{
    QFETCH(QString, whole);
    QFETCH(QString, decimals);
    QFETCH(int, decMoney);
    QFETCH(QString, price);
    // The last two boxes are left empty, and the discount checked at the end must then be empty
    // too.
    const RowPriceEntry e = readRowPrice({whole, decimals, QString(), QString()}, decMoney);
    QString got = e.price;
    if (e.fault == RowPriceEntry::Fault::PriceNotNumber)
        got = QStringLiteral("126");
    else if (e.fault == RowPriceEntry::Fault::PriceEmpty)
        got = QStringLiteral("159");
    QCOMPARE(got, price);
    QCOMPARE(e.discount, QString());
}

void TestCreditNoteRules::storedPairs_data()
{
    QTest::addColumn<QString>("whole");
    QTest::addColumn<QString>("decimals");
    // Decides what zero or empty boxes mean: fault 159 when the pair is required, an empty text
    // without a fault when it is not.
    QTest::addColumn<bool>("required");
    QTest::addColumn<QString>("stored");  // or "126", "159"
    QTest::addColumn<QString>("wholeBox");
    QTest::newRow("007 and nothing") << "007" << "" << false << "7,00" << "007";
    QTest::newRow("nothing and 5") << "" << "5" << false << "0,50" << "";
    // No number of decimals is passed to this reading: a single digit is filled to two, but longer
    // decimals stay as typed.
    QTest::newRow("12 and 345") << "12" << "345" << false << "12,345" << "12";
    // An optional zero is stored as nothing, not as 0,00; the box still shows the 0.
    QTest::newRow("expense 0 and 00") << "0" << "00" << false << "" << "0";
    QTest::newRow("expense empty") << "" << "" << false << "" << "";
    QTest::newRow("withholding 0 and 00") << "0" << "00" << true << "159" << "0";
    QTest::newRow("pasted -3") << "-3" << "" << false << "3,00" << "3";
    // The grouping dot is removed from both the stored text and the box: 1.234 and 5 give 1234,50
    // and 1234.
    QTest::newRow("grouped whole part") << "1.234" << "5" << false << "1234,50" << "1234";
    // Refused input leaves the box as typed, so the user can correct it.
    QTest::newRow("letters") << "12a" << "" << false << "126" << "12a";
    QTest::newRow("bank 1234 and 50") << "1234" << "50" << false << "1234,50" << "1234";
}

void TestCreditNoteRules::storedPairs()
{
    QFETCH(QString, whole);
    QFETCH(QString, decimals);
    QFETCH(bool, required);
    QFETCH(QString, stored);
    QFETCH(QString, wholeBox);
    const StoredPair p = readStoredPair(whole, decimals, required);
    QString got = p.text;
    if (p.fault == StoredPair::Fault::NotNumber)
        got = QStringLiteral("126");
    else if (p.fault == StoredPair::Fault::Missing)
        got = QStringLiteral("159");
    QCOMPARE(got, stored);
    QCOMPARE(p.wholeBox, wholeBox);
}

void TestCreditNoteRules::boxesAndSummaries()
{
    // The rate setting into its boxes.
    QCOMPARE(rateBoxesFromSetting(QStringLiteral("20,5")), (AmountBoxes{"20", "5"}));
    // Missing decimals become "00", but a single digit, as in 20,5 above, is passed on without
    // filling.
    QCOMPARE(rateBoxesFromSetting(QStringLiteral("4")), (AmountBoxes{"4", "00"}));
    QCOMPARE(rateBoxesFromSetting(QStringLiteral("20,00")), (AmountBoxes{"20", "00"}));
    // The goods total into the withholding base.
    QCOMPARE(baseBoxesFromGoods(QStringLiteral("12,50")), (AmountBoxes{"12", "50"}));
    // Grouping is taken out here, unlike in splitStoredAmount() below, which keeps it.
    QCOMPARE(baseBoxesFromGoods(QStringLiteral("1.234,56")), (AmountBoxes{"1234", "56"}));
    QCOMPARE(baseBoxesFromGoods(QStringLiteral("300")), (AmountBoxes{"300", "00"}));
    // The expenses shown on the withholding step.
    QCOMPARE(expenseSummary(QStringLiteral("0"), QStringLiteral("00")), QStringLiteral("0"));
    // Empty boxes and a zero both show a bare 0, without decimals.
    QCOMPARE(expenseSummary(QString(), QString()), QStringLiteral("0"));
    QCOMPARE(expenseSummary(QStringLiteral("10"), QStringLiteral("50")), QStringLiteral("10,50"));
    // A stored expense back into its boxes: as stored, grouping kept.
    QCOMPARE(splitStoredAmount(QStringLiteral("1.234,5")), (AmountBoxes{"1.234", "5"}));
    QCOMPARE(splitStoredAmount(QStringLiteral("12")), (AmountBoxes{"12", "00"}));
    // An empty stored text gives no boxes at all, rather than a pair of zeros.
    QVERIFY(!splitStoredAmount(QString()));
    // ... and read again by the totals as its number.
    QCOMPARE(readAmountPair(QStringLiteral("1.234"), QStringLiteral("5")).value(), 1234.5);
    // The dot is read as grouping, so this is one thousand two hundred thirty-four and not 1,234.
    QCOMPARE(readAmountPair(QStringLiteral("1.234"), QString()).value(), 1234.0);
    // A dot followed by two digits is no valid group and is refused, not taken as a decimal point.
    QVERIFY(!readAmountPair(QStringLiteral("1.23"), QString()).ok());
}

void TestCreditNoteRules::descriptions()
{
    // Name, street, town and province get a capital first letter. The lines end in CR LF, and two
    // spaces stand on each side of the town.
    const QString base = QStringLiteral("Rossi spa\r\nVia roma 1\r\n00100  Roma  Rm\r\n");
    // Keeps name and address fixed, so that the cases differ only in the two tax numbers.
    auto text = [](const QString &vat, const QString &tax) {
        return customerDescriptionText(QStringLiteral("rossi spa"), QStringLiteral("via roma 1"),
                                       QStringLiteral("00100"), QStringLiteral("roma"), QStringLiteral("rm"), vat, tax);
    };
    QCOMPARE(text(QStringLiteral("0123"), QStringLiteral("RSS")), base + QStringLiteral("P.IVA 0123 - C.F. RSS"));
    // A code of blanks counts as none, so the " - " separator goes as well.
    QCOMPARE(text(QStringLiteral("0123"), QStringLiteral("  ")), base + QStringLiteral("P.IVA 0123"));
    QCOMPARE(text(QString(), QStringLiteral("RSS")), base + QStringLiteral("C.F. RSS"));
    // Without either number the text ends after the address, its last line break included.
    QCOMPARE(text(QString(), QString()), base);
    // Only the bank name gets its capital; the branch is printed as stored, and left out when
    // blank.
    QCOMPARE(bankDescriptionText(QStringLiteral("banca uno"), QStringLiteral("centro")),
             QStringLiteral("Banca uno - Ag. centro"));
    QCOMPARE(bankDescriptionText(QStringLiteral("banca uno"), QStringLiteral("  ")), QStringLiteral("Banca uno"));
}

// No widgets are used, so the tests run on a QCoreApplication and need no display.
QTEST_GUILESS_MAIN(TestCreditNoteRules)
#include "tst_creditnoterules.moc"
