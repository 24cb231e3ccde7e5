// The agents' commissions: the invoices of an agent's customers in a range
// of months, and the commission of each with the running total.
#include "reports/data/commissions.h"
#include "testharness.h"
#include "../reportfixture.h"

#include <QTest>

// Checks the commissions in two layers: AddCommission alone on literal texts, then
// LoadCommissionInvoices on invoices in the test's data file, whose rows go back through
// AddCommission. The environment made in initTestCase serves the whole run and is not emptied
// between tests.
class TestCommissions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void commission_data();
    void commission();
    void runningTotal();
    void invoicesOfTheAgentsCustomers();
    void unopenableDataFile();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestCommissions::initTestCase()
{
    m_env = std::make_unique<TestEnv>();
}

void TestCommissions::commission_data()
{
    QTest::addColumn<QString>("taxable");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("commission");
    QTest::newRow("grouped taxable") << "1.234,56" << "5,00" << "61,73";
    // 2,50 at 5,00 % is 0,125, which must print as 0,13.
    QTest::newRow("a final 5 goes up") << "2,50" << "5,00" << "0,13";
    QTest::newRow("rounded to cents") << "99,99" << "10,00" << "10,00";
    QTest::newRow("empty percentage") << "500,00" << "" << "0,00";
    QTest::newRow("no number, blanks") << " abc " << " 5,00 " << "0,00";
    QTest::newRow("large, grouped") << "123.456,78" << "10" << "12.345,68";
}

void TestCommissions::commission()
{
    QFETCH(QString, taxable);
    QFETCH(QString, percent);
    QFETCH(QString, commission);
    // The text starts with a leftover, so the rows expecting 0,00 pass only if the call overwrites
    // it even when there is nothing to earn.
    QString text = "stale";
    double total = 1;
    AddCommission(taxable, percent, true, text, total);
    QCOMPARE(text, commission);
}

void TestCommissions::runningTotal()
{
    QString text;
    double total = 0;
    for (int i = 0; i < 10; ++i)
        AddCommission("2,50", "5,00", true, text, total);
    // The total adds the rounded cents: ten times 0,13 is 1,30, while ten times the exact 0,125
    // would be 1,25.
    QCOMPARE(total, 1.30);
    // A card moved to the next page: added, taken back, added again.
    AddCommission("1.234,56", "5,00", true, text, total);
    AddCommission("1.234,56", "5,00", false, text, total);
    QCOMPARE(total, 1.30);
    AddCommission("1.234,56", "5,00", true, text, total);
    QCOMPARE(total, 63.03);
}

void TestCommissions::invoicesOfTheAgentsCustomers()
{
    const qint64 a1 = reportfixture::commissionExample();

    DbRows rows;
    DbError err;
    // Invoices 2 (February), 8 (July), the one of 2023 and Delta's number 4 must stay out. Gamma's
    // must come in although its agent is stored as "a1".
    QVERIFY(LoadCommissionInvoices({QString::number(a1), 2024, 3, 6}, rows, err));
    QStringList cards;
    double total = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QString text;
        AddCommission(rows.text(kComImponibile, r), rows.text(kComProvvigione, r), true, text, total);
        cards << mstrCommissionInvoiceText(rows, r) + " " + rows.text(kComCliente, r) + " "
                     + rows.text(kComProvvigione, r) + " " + text;
    }
    // Invoice 7 was inserted first, so the order is the load's own. Beta's empty percentage leaves
    // two blanks in a row.
    QCOMPARE(cards, QStringList({"Nr. 3 del 05/03/2024 Alfa 5,00 61,73", "Nr. 5 del 07/3/2024 Beta  0,00",
                                 "Nr. 6 del 10/4/2024 Alfa 5,00 0,13", "Nr. 7 del 15/06/2024 Gamma 10,00 10,00"}));
    QCOMPARE(total, 71.86);

    // One month, and a range without invoices: no rows, no failure.
    QVERIFY(LoadCommissionInvoices({QString::number(a1), 2024, 4, 4}, rows, err));
    // Alfa's April 2024 credit note and April 2023 invoice must not count, and the four rows of
    // the previous load must be gone.
    QCOMPARE(rows.rowCount(), 1);
    QVERIFY(LoadCommissionInvoices({QString::number(a1), 2024, 9, 12}, rows, err));
    QVERIFY(rows.isEmpty());
    QVERIFY(!err.failed());
}

void TestCommissions::unopenableDataFile()
{
    DbRows rows;
    DbError err;
    UnopenableDataFolder bad;
    QVERIFY(!LoadCommissionInvoices({"1", 2024, 1, 12}, rows, err));
    QCOMPARE(err.intMessage, 100);
}

QTEST_GUILESS_MAIN(TestCommissions)
#include "tst_commissions.moc"
