// The arithmetic of a delivery note as tables: the default price from the
// price list, the row quantity, price and discount typed for a row, the
// row amounts and the note's total, the weight and the start date of the
// transport, what a stored note gives back to its boxes, the invoice link.
#include "core/amounts.h"
#include "sales/delivery_notes/data/deliverynoterules.h"
#include "testharness.h"

#include <QTest>

namespace {

// Checks the text-in, text-out arithmetic of a delivery note without a database or a window.
// Quantities, prices and weights go in as Italian-formatted strings (comma for decimals, dot for
// thousands) and come back as strings, so both the value and its exact formatting are pinned. Test
// functions with a _data partner run once per table row; the others carry their cases inline. The
// expected texts also record where rounding happens and which inputs mean "no price" rather than
// zero, so a change in the order of calculation shows up here as a changed cent.
DeliveryNoteRow rowOf(const QString &kind, const QString &qty, const QString &price, const QString &discount)
{
    DeliveryNoteRow r;
    r.kind = kind;
    r.quantity = qty;
    r.price = price;
    r.discount = discount;
    return r;
}

} // namespace

// Qt Test runs the private slots by name: a slot ending in _data is not a test but fills the table
// for the slot without the suffix, so the two names must stay paired.
class TestDeliveryNoteRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaultPrice_data();
    void defaultPrice();
    void rowPrice_data();
    void rowPrice();
    void rowAmountsAndTotal();
    void totalKeepsTwoDecimalsWithThreeMoneyDecimals();
    void weight_data();
    void weight();
    void weightFromQuantities();
    void packages();
    void startYear_data();
    void startYear();
    void storedLink();
    void customerDescription();
    void numberFits();
};

void TestDeliveryNoteRules::defaultPrice_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("markdown");
    QTest::addColumn<QString>("net");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("discount");
    // The markdown comes off the list price first, 10,00 - 1,00 = 9,00, and the discount is then
    // the percentage that leads from there to the net price: (9,00 - 8,10) / 9,00 = 10,00.
    QTest::newRow("markdown and net") << "10,00" << "1,00" << "8,10" << "9,00" << "10,00";
    QTest::newRow("grouped, no markdown") << "1.500,00" << "" << "1.200,00" << "1.500,00" << "20,00";
    // An empty net price counts as zero, so the whole price is discounted, 100,00, whereas a net
    // price equal to the price leaves the discount empty.
    QTest::newRow("net empty") << "10,00" << "" << "" << "10,00" << "100,00";
    QTest::newRow("net equal to price") << "10,00" << "" << "10,00" << "10,00" << "";
    // With list and markdown equal the price is zero and comes back as an empty text. No
    // percentage can be taken of it, so the discount is empty when the net price is also zero and
    // 0,00 when a net price is given.
    QTest::newRow("list equal to markdown, net 0") << "5,00" << "5,00" << "0" << "" << "";
    QTest::newRow("list equal to markdown, net given") << "5,00" << "5,00" << "1,00" << "" << "0,00";
}

void TestDeliveryNoteRules::defaultPrice()
{
    QFETCH(QString, list);
    QFETCH(QString, markdown);
    QFETCH(QString, net);
    // The last argument is the number of money decimals. The expected columns are not fetched,
    // since QTEST looks them up by name in the current table row.
    const DefaultRowPrice p = defaultRowPrice(list, markdown, net, 2);
    QTEST(p.price, "price");
    QTEST(p.discount, "discount");
}

void TestDeliveryNoteRules::rowPrice_data()
{
    QTest::addColumn<QString>("priceWhole");
    QTest::addColumn<QString>("priceDec");
    QTest::addColumn<QString>("discWhole");
    QTest::addColumn<QString>("discDec");
    QTest::addColumn<QString>("result");  // price|discount, or the fault
    QTest::newRow("whole price") << "10" << "" << "" << "" << "10,00|";
    // The sign has to survive a whole part that is numerically zero: -0 and 50 give -0,50, which
    // would turn positive if the whole box were converted to a number on its own.
    QTest::newRow("negative below one") << "-0" << "50" << "" << "" << "-0,50|";
    // A typed zero has the same effect as an empty price here, and it takes the discount of 5 with
    // it.
    QTest::newRow("zero unprices") << "0" << "00" << "5" << "" << "|";
    QTest::newRow("empty unprices") << "" << "" << "" << "" << "|";
    QTest::newRow("discount completed") << "10" << "" << "5" << "" << "10,00|5,00";
    QTest::newRow("discount dropped without price") << "" << "" << "5" << "" << "|";
    // The discount is validated even when there is no price to apply it to: 5 is silently dropped
    // in the row above, but 5a is still reported.
    QTest::newRow("discount checked without price") << "" << "" << "5a" << "" << "discount";
    QTest::newRow("price not a number") << "1x" << "" << "" << "" << "price";
}

void TestDeliveryNoteRules::rowPrice()
{
    QFETCH(QString, priceWhole);
    QFETCH(QString, priceDec);
    QFETCH(QString, discWhole);
    QFETCH(QString, discDec);
    const RowPriceEntry e = readRowPrice({priceWhole, priceDec, discWhole, discDec}, 2, ZeroPrice::Unprices);
    // Price and discount are folded into one text so that a single column can hold either the pair
    // or the name of the faulty box, which replaces the pair when a fault is set.
    QString result = e.price + u'|' + e.discount;
    if (e.fault == RowPriceEntry::Fault::PriceNotNumber)
        result = QStringLiteral("price");
    else if (e.fault == RowPriceEntry::Fault::DiscountNotNumber)
        result = QStringLiteral("discount");
    // Under ZeroPrice::Unprices an empty or zero price is a valid answer, so this fault must not
    // come up for any row of the table.
    QVERIFY(e.fault != RowPriceEntry::Fault::PriceEmpty);
    QTEST(result, "result");
}

void TestDeliveryNoteRules::rowAmountsAndTotal()
{
    // Rounding is done at each stage, not once at the end. In the third row 10% of 1,25 is 0,125,
    // rounded to 0,13, leaving 1,12 and an amount of 2,24; unrounded steps would give 1,125 x 2 =
    // 2,25.
    const QList<DeliveryNoteRow> rows = {
        rowOf(kRowArticle, "1,50", "2,50", "10,00"),  // D 0,25, N 2,25, L 3,38
        rowOf(kRowArticle, "3,00", "10,00", "33,33"),  // D 3,33, N 6,67, L 20,01
        rowOf(kRowFreeArticle, "2,00", "1,25", "10,00"),  // D 0,13, N 1,12, L 2,24
        rowOf(kRowComment, "", "", ""),
        rowOf(kRowFreeArticle, "4,00", "", "5,00"),    // unpriced
        rowOf(kRowArticle, "1,00", "1234,5", ""),      // grouped again
    };
    // The unpriced row goes in carrying an old amount of 9,99. It must come out blank and stay out
    // of the sum, which would otherwise be 1.270,12.
    DeliveryNoteRow stale = rows.at(4);
    stale.amount = QStringLiteral("9,99");
    QList<DeliveryNoteRow> input = rows;
    input[4] = stale;
    const DdtTotals t = computeDdtTotal(input, 2);
    QStringList amounts;
    for (const DeliveryNoteRow &r : t.rows)
        amounts << r.price + u'=' + r.amount;
    // The last price gains its thousands dot but no extra decimal, 1.234,5, while its amount is
    // written with two, 1.234,50.
    QCOMPARE(amounts, QStringList({"2,50=3,38", "10,00=20,01", "1,25=2,24", "=", "=", "1.234,5=1.234,50"}));
    // The total adds the rounded row amounts: 3,38 + 20,01 + 2,24 + 1.234,50 = 1.260,13.
    QCOMPARE(t.totalText, QStringLiteral("1.260,13"));
    // The pairs: 20,01 + 3,38; none priced.
    QCOMPARE(computeDdtTotal({rows.at(0), rows.at(1)}, 2).totalText, QStringLiteral("23,39"));
    // A comment and an unpriced row add up to a written 0,00, not to an empty total.
    QCOMPARE(computeDdtTotal({rows.at(3), rows.at(4)}, 2).totalText, QStringLiteral("0,00"));
}

void TestDeliveryNoteRules::totalKeepsTwoDecimalsWithThreeMoneyDecimals()
{
    // 1,235 x 3 = 3,705, rounded up to 3,71. Cutting the price to two decimals first would give
    // 1,24 x 3 = 3,72, so the third decimal has to last until the multiplication.
    const DdtTotals t = computeDdtTotal({rowOf(kRowArticle, "3,00", "1,235", "")}, 3);
    QCOMPARE(t.rows.at(0).amount, QStringLiteral("3,71"));
    QCOMPARE(t.totalText, QStringLiteral("3,71"));
}

void TestDeliveryNoteRules::weight_data()
{
    QTest::addColumn<QString>("whole");
    QTest::addColumn<QString>("decimals");
    QTest::addColumn<QString>("decimalsBox");
    QTest::addColumn<QString>("stored");  // "!" a box that is not a number
    QTest::newRow("whole only") << "12" << "" << "00" << "12,00";
    // A single decimal digit means tenths: 5 is completed to 50 in its box and stored as 0,50,
    // with the missing whole part written as zero.
    QTest::newRow("decimals only") << "" << "5" << "50" << "0,50";
    // A weight of zero is stored as an empty text although the decimals box still shows 00, so box
    // and stored value must be checked separately.
    QTest::newRow("zero") << "" << "00" << "00" << "";
    QTest::newRow("zero both") << "0" << "00" << "00" << "";
    QTest::newRow("leading zeros") << "007" << "50" << "50" << "7,50";
    QTest::newRow("nothing") << "" << "" << "" << "";
    QTest::newRow("letter") << "1a" << "" << "" << "!";
}

void TestDeliveryNoteRules::weight()
{
    QFETCH(QString, whole);
    QFETCH(QString, decimals);
    const DdtWeightEntry w = readDdtWeight(whole, decimals);
    QTEST(w.ok() ? w.stored : QStringLiteral("!"), "stored");
    // After a refused entry the decimals box is not compared; the empty text in that table row is
    // only a filler.
    if (w.ok())
        QTEST(w.decimalsBox, "decimalsBox");
}

void TestDeliveryNoteRules::weightFromQuantities()
{
    auto weight = [](const QStringList &qty) {
        QList<DeliveryNoteRow> rows;
        for (const QString &q : qty)
            rows << rowOf(kRowArticle, q, QString(), QString());
        // The leading :: is needed because the test method has the same name and would otherwise
        // hide the free function inside this class.
        const AmountBoxes w = ::weightFromQuantities(rows);
        return w.whole + u'/' + w.decimals;
    };
    QCOMPARE(weight({"1,50", "2,25"}), QStringLiteral("3/75"));
    // The sum keeps a third decimal when the quantities have one, while whole sums still get 00
    // and an empty quantity adds nothing: 2,00 + 3,00 = 5/00.
    QCOMPARE(weight({"2,125"}), QStringLiteral("2/125"));
    QCOMPARE(weight({"2,00", "3,00", ""}), QStringLiteral("5/00"));
}

void TestDeliveryNoteRules::packages()
{
    QCOMPARE(readRowPackages(QStringLiteral(" 007 ")), std::optional<QString>(QStringLiteral("7")));
    QCOMPARE(readRowPackages(QString()), std::optional<QString>(QString()));
    // Halves go to the even neighbour, so 2,5 becomes 2 and 3,5 becomes 4. Ordinary rounding up
    // would give 3 for the first.
    QCOMPARE(readRowPackages(QStringLiteral("2,5")), std::optional<QString>(QStringLiteral("2")));
    QCOMPARE(readRowPackages(QStringLiteral("3,5")), std::optional<QString>(QStringLiteral("4")));
    // Text that is not a number gives no value at all, which callers must tell apart from the
    // valid empty text of a row without packages.
    QCOMPARE(readRowPackages(QStringLiteral("x")), std::nullopt);
}

void TestDeliveryNoteRules::startYear_data()
{
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("result");  // year box, or "160"
    QTest::newRow("two digits") << "5" << "25" << "2025";
    QTest::newRow("four digits") << "5" << "2025" << "2025";
    QTest::newRow("one digit") << "5" << "5" << "160";
    QTest::newRow("three digits") << "5" << "025" << "160";
    // Without a day there is no start date to check, so the one-digit year that is refused above
    // passes here and is handed back unchanged.
    QTest::newRow("day missing: not stored, not checked") << "" << "5" << "5";
}

void TestDeliveryNoteRules::startYear()
{
    QFETCH(QString, day);
    QFETCH(QString, year);
    // The month is always 3, so the tables vary just the day and the year.
    const DdtStartYear y = checkStartYear(day, QStringLiteral("3"), year);
    QTEST(y.ok ? y.yearBox : QStringLiteral("160"), "result");
    // centuryYear only completes two-digit years: 07 becomes 2007, but 7 stays as it is.
    // checkStartYear is the one that refuses it.
    QCOMPARE(centuryYear(QStringLiteral("07")), QStringLiteral("2007"));
    QCOMPARE(centuryYear(QStringLiteral("7")), QStringLiteral("7"));
}

void TestDeliveryNoteRules::storedLink()
{
    // Among these four values the first flag is off only for the positive one, the second is on
    // only for -1 and the third only for 0. Another negative number such as -7 is therefore
    // treated neither as 0 nor as -1.
    QCOMPARE(ddtLinkState(0), (DdtLinkState{true, false, true}));
    QCOMPARE(ddtLinkState(-1), (DdtLinkState{true, true, false}));
    QCOMPARE(ddtLinkState(12), (DdtLinkState{false, false, false}));
    QCOMPARE(ddtLinkState(-7), (DdtLinkState{true, false, false}));
    // The stored weight back into its boxes.
    QCOMPARE(splitStoredAmount(QStringLiteral("12,5")), (AmountBoxes{"12", "5"}));
    // Decimals that are present are returned as stored, 5 and not 50; only when there is no comma
    // at all does the box get 00. An empty text has no boxes to give.
    QCOMPARE(splitStoredAmount(QStringLiteral("12")), (AmountBoxes{"12", "00"}));
    QCOMPARE(splitStoredAmount(QString()), std::nullopt);
}

void TestDeliveryNoteRules::customerDescription()
{
    FoundParty p;
    p.id = 7;
    p.name = QStringLiteral("rossi spa");
    p.address = {QStringLiteral("via roma 1"), QStringLiteral("00100"), QStringLiteral("roma"), QStringLiteral("rm")};
    p.deliveryAddress = {QStringLiteral("via dest 2"), QStringLiteral("20100"), QStringLiteral("milano"),
                         QStringLiteral("mi")};
    p.vatNumber = QStringLiteral("0123");
    p.taxCode = QStringLiteral("RSS");
    p.priceListCode = QStringLiteral("L1");
    // The party is written in lower case with different home and delivery towns, so the checks
    // show both the capitalised first letters and that the delivery fields come from
    // deliveryAddress.
    const DdtCustomer c = DdtCustomer::fromParty(p);
    QCOMPARE(c.description(), QStringLiteral("Rossi spa\r\nVia roma 1\r\n00100  Roma  Rm\r\nP.IVA 0123 - C.F. RSS"));
    QCOMPARE(c.deliveryTown, QStringLiteral("Milano"));
    QCOMPARE(c.deliveryPostcode, QStringLiteral("20100"));
    // A VAT number of spaces counts as none, and its label and the dash after it disappear too.
    // With the tax code also gone, the line break after the town line remains.
    p.vatNumber = QStringLiteral("  ");
    QVERIFY(DdtCustomer::fromParty(p).description().endsWith(QStringLiteral("Rm\r\nC.F. RSS")));
    p.taxCode.clear();
    QVERIFY(DdtCustomer::fromParty(p).description().endsWith(QStringLiteral("Rm\r\n")));
}

void TestDeliveryNoteRules::numberFits()
{
    // The limit is that of a signed 32-bit integer. 9999999999 is tried as well because cut down
    // to 32 bits it becomes 1410065407, which would look like a number that fits.
    QVERIFY(ddtNumberFits(QStringLiteral("2147483647")));
    QVERIFY(!ddtNumberFits(QStringLiteral("2147483648")));
    QVERIFY(!ddtNumberFits(QStringLiteral("9999999999")));
    QVERIFY(!ddtNumberFits(QStringLiteral("12a")));
    QVERIFY(ddtNumberFits(QStringLiteral("007")));
}

// The guiless main creates a QCoreApplication, enough for code without windows. The moc include
// below it is needed because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestDeliveryNoteRules)
#include "tst_deliverynoterules.moc"
