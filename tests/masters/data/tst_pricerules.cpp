// The net price of a sale condition and the text form of its values.
#include "core/globals.h"
#include "masters/data/pricerules.h"
#include "testharness.h"

#include <QTest>

namespace {

// "list|markdown|d1|d2|d3" as amount texts into a row.
PriceListRow rowOf(const QString &strValues)
{
    // QStringList::value gives an empty string past the end of the list, so a short text such as
    // "7" still fills five cells, the last four unset. Pieces after the fifth are not read:
    // "7|||||" has six. The row's sixth value is the net, which the code under test has to work
    // out.
    PriceListRow row;
    const QStringList v = strValues.split(u'|');
    for (int i = 0; i < 5; ++i)
        *row.values()[i] = ConditionAmount::fromText(v.value(i));
    return row;
}

QString textsOf(const PriceListRow &row)
{
    QStringList out;
    for (const ConditionAmount *a : row.values())
        out << a->text();
    return out.join(u'|');
}

// Sets gintDecMoney for the life of the scope.
struct MoneyDecimals
{
    // The old value is saved in the initialiser, before the body overwrites the global. The
    // destructor restores it even when a failing QCOMPARE returns early from the test.
    explicit MoneyDecimals(int n) : saved(gintDecMoney) { gintDecMoney = n; }
    ~MoneyDecimals() { gintDecMoney = saved; }
    int saved;
};

} // namespace

// Slots ending in _data fill the table for the slot of the same name, which then runs once per
// row.
class TestPriceRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void netPrice_data();
    void netPrice();
    void pricedRow_data();
    void pricedRow();
    void amountText_data();
    void amountText();
};

void TestPriceRules::netPrice_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QList<double>>("values");   // list price, markdown, discounts 1 to 3
    QTest::addColumn<double>("net");
    // 100 - 10 = 90, less 10% = 81, less 5% = 76.95: the markdown is an amount, the discounts are
    // percentages taken one after the other.
    QTest::newRow("markdown then two discounts") << 2 << QList<double>{100, 10, 10, 5, 0} << 76.95;
    QTest::newRow("three discounts on what is left") << 2 << QList<double>{50, 0, 10, 10, 10} << 36.45;
    QTest::newRow("a third off") << 2 << QList<double>{10, 0, 33.33, 0, 0} << 6.67;
    // 1 x 0.125 = 0.125, a tie at two decimals, expected as 0.13.
    QTest::newRow("a final 5 goes up") << 2 << QList<double>{1, 0, 87.5, 0, 0} << 0.13;
    QTest::newRow("rounds to nothing") << 2 << QList<double>{0.01, 0, 60, 0, 0} << 0.0;
    // The net may go below zero here; pricedRow is where such a result is left out.
    QTest::newRow("markdown above the price") << 2 << QList<double>{10, 12, 0, 0, 0} << -2.0;
    // A discount of 0 (or below) is passed over: a later one still applies.
    QTest::newRow("zero discount passed over") << 2 << QList<double>{100, 0, 0, 10, 0} << 90.0;
    QTest::newRow("negative discount passed over") << 2 << QList<double>{100, 0, -10, 0, 0} << 100.0;
    // 6,667 then 3,3335 (3,34 had 6,667 been rounded to 6,67 first).
    QTest::newRow("no rounding in between") << 2 << QList<double>{10, 0, 33.33, 50, 0} << 3.33;
    // 1 x 0.1245 = 0.1245, which three decimals turn into 0.125.
    QTest::newRow("three money decimals, final 5 goes up") << 3 << QList<double>{1, 0, 87.55, 0, 0} << 0.125;
}

void TestPriceRules::netPrice()
{
    QFETCH(int, decimals);
    QFETCH(QList<double>, values);
    QFETCH(double, net);
    MoneyDecimals money(decimals);
    // The leading :: is needed: inside the class the plain name finds the test slot, not the
    // function under test.
    QCOMPARE(::netPrice(values[0], values[1], values[2], values[3], values[4]), net);
}

void TestPriceRules::pricedRow_data()
{
    // The five values as amount texts; the six texts of the priced row.
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("priced");
    QTest::newRow("worked example") << 2 << "100,00|10,00|10,00|5,00|" << "100,00|10,00|10,00|5,00||76,95";
    // 12,5 - 0,5 = 12, less 12,5% = 10,50. The two money texts gain a second decimal while the
    // discount keeps its single one.
    QTest::newRow("money decimals completed, discount as written")
        << 2 << "12,5|0,5|12,5||" << "12,50|0,50|12,5|||10,50";
    QTest::newRow("whole money amount") << 2 << "7|||||" << "7,00|||||7,00";
    QTest::newRow("net not above zero is not set") << 2 << "10,00|10,00|||" << "10,00|10,00||||";
    // 0,01 less 60% is 0,004, which rounds to 0, so the net text is empty rather than "0,00".
    QTest::newRow("rounded to nothing is not set") << 2 << "0,01||60,00||" << "0,01||60,00|||";
    QTest::newRow("nothing set") << 2 << "||||" << "|||||";
    QTest::newRow("three money decimals") << 3 << "1,5||10,00||" << "1,500||10,00|||1,350";
    // With no money decimals the net 7,5 rounds to 8, but the list price keeps the decimal it was
    // written with.
    QTest::newRow("money without decimals") << 0 << "7,5||||" << "7,5|||||8";
    QTest::newRow("nine-digit list price to the cent") << 2 << "999999999,99||||"
                                                       << "999999999,99|||||999999999,99";
}

void TestPriceRules::pricedRow()
{
    QFETCH(int, decimals);
    QFETCH(QString, values);
    QFETCH(QString, priced);
    MoneyDecimals money(decimals);
    // Comparing texts tells an unset value (empty) from a set zero ("0,00"), which comparing
    // numbers would not.
    QCOMPARE(textsOf(::pricedRow(rowOf(values))), priced);
}

void TestPriceRules::amountText_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("set");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("written");
    QTest::newRow("money") << "1234,56" << true << 1234.56 << "1234,56";
    QTest::newRow("discount with one decimal") << "12,5" << true << 12.5 << "12,5";
    QTest::newRow("trailing zeros kept") << "5,00" << true << 5.0 << "5,00";
    QTest::newRow("whole number") << "81" << true << 81.0 << "81";
    QTest::newRow("zero stays set") << "0,00" << true << 0.0 << "0,00";
    // The comma is the decimal mark, so the point in "1.234,5" goes and the text written back has
    // no grouping.
    QTest::newRow("points between groups dropped") << "1.234,5" << true << 1234.5 << "1234,5";
    QTest::newRow("empty") << "" << false << 0.0 << "";
    // An unreadable text becomes an unset value: it is written back empty, not as "abc".
    QTest::newRow("not a number") << "abc" << false << 0.0 << "";
}

void TestPriceRules::amountText()
{
    QFETCH(QString, stored);
    QFETCH(bool, set);
    QFETCH(double, value);
    QFETCH(QString, written);
    const ConditionAmount a = ConditionAmount::fromText(stored);
    QCOMPARE(a.isSet, set);
    QCOMPARE(a.number(), value);
    QCOMPARE(a.text(), written);
}

QTEST_GUILESS_MAIN(TestPriceRules)
#include "tst_pricerules.moc"
