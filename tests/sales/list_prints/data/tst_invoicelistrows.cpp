// The quarter rules of the invoice list with partial totals: a row starts a
// new quarter only when its quarter (2nd to 4th) comes after the previous
// row's, whatever the months' leading zeros.
#include "sales/list_prints/data/invoicelistrows.h"

#include <QTest>

// Gives pairs of month texts to mblnQuarterChange and compares the answer with a table of expected
// flags, then checks the label that mstrQuarterLabel returns for the number from
// mintQuarterOfMonth. The tests share no state and need neither a database nor a window.
class TestInvoiceListRows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void quarterChange_data();
    void quarterChange();
    void quarterLabels();
};

void TestInvoiceListRows::quarterChange_data()
{
    QTest::addColumn<QString>("prev");
    QTest::addColumn<QString>("month");
    QTest::addColumn<bool>("change");
    QTest::newRow("same quarter, other month") << "1" << "03" << false;
    QTest::newRow("first quarter never") << "12" << "1" << false;
    QTest::newRow("into the 2nd") << "03" << "4" << true;
    QTest::newRow("2nd to 2nd") << "04" << "6" << false;
    // February lies in quarter 1 and August in quarter 3: the empty 2nd quarter between them does
    // not hide the change.
    QTest::newRow("skipping a quarter") << "2" << "08" << true;
    QTest::newRow("into the 4th") << "9" << "10" << true;
    // From quarter 4 back to quarter 2 is a difference but no change, since the order counts.
    QTest::newRow("back to an earlier quarter") << "11" << "5" << false;
    QTest::newRow("previous month 0") << "0" << "5" << true;
    QTest::newRow("previous month 13") << "13" << "5" << false;
    QTest::newRow("month 13") << "3" << "13" << false;
}

void TestInvoiceListRows::quarterChange()
{
    QFETCH(QString, prev);
    QFETCH(QString, month);
    QFETCH(bool, change);
    QCOMPARE(mblnQuarterChange(prev, month), change);
}

void TestInvoiceListRows::quarterLabels()
{
    QCOMPARE(mstrQuarterLabel(mintQuarterOfMonth(QStringLiteral("03"))), QStringLiteral("1° Trimestre"));
    QCOMPARE(mstrQuarterLabel(mintQuarterOfMonth(QStringLiteral("4"))), QStringLiteral("2° Trimestre"));
    QCOMPARE(mstrQuarterLabel(mintQuarterOfMonth(QStringLiteral("9"))), QStringLiteral("3° Trimestre"));
    QCOMPARE(mstrQuarterLabel(mintQuarterOfMonth(QStringLiteral("12"))), QStringLiteral("4° Trimestre"));
    // A month past 12, like an empty one below, must give an empty label instead of a wrong
    // quarter.
    QCOMPARE(mstrQuarterLabel(mintQuarterOfMonth(QStringLiteral("13"))), QString());
    QCOMPARE(mstrQuarterLabel(mintQuarterOfMonth(QString())), QString());
}

QTEST_MAIN(TestInvoiceListRows)
#include "tst_invoicelistrows.moc"
