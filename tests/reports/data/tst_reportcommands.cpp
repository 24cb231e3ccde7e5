// The rules under the due-date and statistics reports: the total the
// due-date lists print.
#include "reports/data/duedatecommands.h"
#include "testharness.h"

#include <QTest>

// Feeds columns of amount texts to mstrDueDateTotal and compares the printed total. The rows are
// built in memory, so no data file or test environment is needed.
class TestReportCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dueDateTotal_data();
    void dueDateTotal();
};

void TestReportCommands::dueDateTotal_data()
{
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<QString>("total");
    QTest::newRow("thousands and cents") << QStringList{"1.234,56", "0,44"} << "1.235,00";
    QTest::newRow("one decimal") << QStringList{"12,5"} << "12,50";
    QTest::newRow("none") << QStringList{} << "0,00";
    QTest::newRow("negative keeps its sign") << QStringList{"-20,00", "5,00"} << "-15,00";
    // The blanks around " 3 " are ignored, while "x" and the empty text add nothing and do not
    // stop the sum.
    QTest::newRow("no number counts 0") << QStringList{"x", "", " 3 "} << "3,00";
    QTest::newRow("millions") << QStringList{"999.999,99", "0,01", "1.000.000"} << "2.000.000,00";
}

void TestReportCommands::dueDateTotal()
{
    QFETCH(QStringList, amounts);
    QFETCH(QString, total);
    QList<QVariant> amountColumn;
    for (const QString &a : amounts)
        amountColumn << a;
    DbRows rows;
    // With no amounts the row set stays without columns, so the total must not rely on column 4
    // being there.
    if (!amounts.isEmpty()) {
        QList<QList<QVariant>> cols(6, QList<QVariant>(amounts.size()));
        // The total is taken from column 4; the other five columns hold null values.
        cols[4] = amountColumn;
        rows = DbRows::fromColumns(cols);
    }
    QCOMPARE(mstrDueDateTotal(rows), total);
}

QTEST_MAIN(TestReportCommands)
#include "tst_reportcommands.moc"
