/*
 * Checks how a total is split into instalments and how their due dates follow from a document
 * date. The parts are compared as texts with a decimal comma, and their sum in whole cents. The
 * dates come from two calls made in turn for each instalment: mGetDueBase gives a start date and
 * an offset, and mCalcDueDate turns them into day, month and year texts. Those texts are the start
 * of the next instalment, so the calls must follow the order of the due days. The last tests cover
 * dates and months that do not exist.
 */
#include "core/amounts.h"
#include "core/duedates.h"
#include "core/globals.h"

#include <QTest>

class TestDueDates : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void splitAmount_data();
    void splitAmount();
    void splitAddsUpToTotal();
    void schedule_data();
    void schedule();
    void baseOfNoDate();
    void lastDayOfMonth();
};

void TestDueDates::splitAmount_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("instalments");
    QTest::newRow("100 in 3") << "100,00" << 3 << QStringList{"33,33", "33,33", "33,34"};
    // Each part is rounded to the nearest cent and the last one takes what is left: 99,99 / 2 is
    // 49,995, so 50,00 comes first and 49,99 remains.
    QTest::newRow("99,99 in 2") << "99,99" << 2 << QStringList{"50,00", "49,99"};
    QTest::newRow("1.000 in 3") << "1.000,00" << 3 << QStringList{"333,33", "333,33", "333,34"};
    QTest::newRow("1000 in 3 without points") << "1000,00" << 3 << QStringList{"333,33", "333,33", "333,34"};
    QTest::newRow("1.234,56 in 4") << "1.234,56" << 4
                                   << QStringList{"308,64", "308,64", "308,64", "308,64"};
    QStringList million(6, QStringLiteral("142.857,14"));
    million << QStringLiteral("142.857,16");
    QTest::newRow("million in 7") << "1.000.000,00" << 7 << million;
    QTest::newRow("0,01 in 3") << "0,01" << 3 << QStringList{"0,00", "0,00", "0,01"};
    QTest::newRow("negative") << "-100,00" << 3 << QStringList{"-33,33", "-33,33", "-33,34"};
    QTest::newRow("in 1") << "100" << 1 << QStringList{"100,00"};
    // A count of 0 still gives one part, the whole total rounded to 2 decimals.
    QTest::newRow("in 0") << "1.234,567" << 0 << QStringList{"1.234,57"};
    QTest::newRow("not a number") << "abc" << 2 << QStringList{"0,00", "0,00"};
    QTest::newRow("empty") << "" << 1 << QStringList{"0,00"};
}

void TestDueDates::splitAmount()
{
    QFETCH(QString, total);
    QFETCH(int, count);
    QFETCH(QStringList, instalments);
    gintDecMoney = 4;  // instalments always have 2 decimals
    QCOMPARE(mvntSplitAmount(total, count), instalments);
    // The setting is shared by the whole process, so it goes back to 2 after the comparison.
    gintDecMoney = 2;
}

void TestDueDates::splitAddsUpToTotal()
{
    const char *totals[] = {"0,07", "10,00", "99,99", "1.234,56", "7.777,77", "123.456,78", "-55,55"};
    for (const char *t : totals) {
        const QString strTotal = QString::fromLatin1(t);
        // Rounded to whole cents because a double can miss them slightly; whole numbers then add
        // up exactly, as 3333 + 3333 + 3334 does for 100,00.
        const qint64 cents = qRound64(mdblFromAmount(strTotal) * 100);
        for (int n = 1; n <= 12; ++n) {
            qint64 sum = 0;
            for (const QString &s : mvntSplitAmount(strTotal, n))
                sum += qRound64(mdblFromAmount(s) * 100);
            QVERIFY2(sum == cents, qPrintable(strTotal + QStringLiteral(" in ") + QString::number(n)));
        }
    }
}

void TestDueDates::schedule_data()
{
    QTest::addColumn<QString>("docDate");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("dueDays");
    QTest::addColumn<QString>("fixedDay");
    QTest::addColumn<QStringList>("dates");
    const QString me = QStringLiteral("FM");  // a month-end kind
    const QString df = QStringLiteral("DF");
    // A month-end kind counts from day 20 of the month and then goes to the end of the month
    // reached: 20/01 + 30 days is 19/02, so 28/02.
    QTest::newRow("ME 31/01/2023") << "31/01/2023" << me << "30;" << "" << QStringList{"28/02/2023"};
    QTest::newRow("ME 31/01/2024") << "31/01/2024" << me << "30;" << "" << QStringList{"29/02/2024"};
    QTest::newRow("ME 30/04/2023") << "30/04/2023" << me << "30;" << "" << QStringList{"31/05/2023"};
    // DF counts from the day itself: 31/01 + 30 days is 02/03, or 01/03 in a leap year.
    QTest::newRow("DF 31/01/2023") << "31/01/2023" << df << "30;" << "" << QStringList{"02/03/2023"};
    QTest::newRow("DF 31/01/2024") << "31/01/2024" << df << "30;" << "" << QStringList{"01/03/2024"};
    QTest::newRow("DF 30/04/2023") << "30/04/2023" << df << "30;" << "" << QStringList{"30/05/2023"};
    QTest::newRow("ME 30-60-90") << "31/01/2023" << me << "30;60;90;" << ""
                       << QStringList{"28/02/2023", "31/03/2023", "30/04/2023"};
    QTest::newRow("DF 30-60-90") << "31/01/2023" << df << "30;60;90;" << ""
                       << QStringList{"02/03/2023", "01/04/2023", "01/05/2023"};
    QTest::newRow("ME over the year end") << "05/12/2023" << me << "30;60;" << ""
                                << QStringList{"31/01/2024", "29/02/2024"};
    // From 20/01, 10 days reach 30/01 and stay in January; 12 days reach 01/02 and so go to the
    // end of February.
    QTest::newRow("ME 10 days") << "15/01/2023" << me << "10;" << "" << QStringList{"31/01/2023"};
    QTest::newRow("ME 12 days") << "15/01/2023" << me << "12;" << "" << QStringList{"28/02/2023"};
    QTest::newRow("ME 0 days") << "15/01/2023" << me << "0;" << "" << QStringList{"31/01/2023"};
    QTest::newRow("DF 0 days") << "15/01/2023" << df << "0;" << "" << QStringList{"15/01/2023"};
    QTest::newRow("ME same days twice") << "15/01/2023" << me << "30;30;" << ""
                              << QStringList{"28/02/2023", "28/02/2023"};
    QTest::newRow("ME fixed 5") << "15/01/2023" << me << "30;" << "5" << QStringList{"05/02/2023"};
    QTest::newRow("ME fixed 30 Feb") << "15/01/2023" << me << "30;" << "30" << QStringList{"28/02/2023"};
    QTest::newRow("ME fixed 30 Feb leap") << "15/01/2024" << me << "30;" << "30" << QStringList{"29/02/2024"};
    QTest::newRow("ME fixed 30 April") << "15/03/2023" << me << "30;" << "30" << QStringList{"30/04/2023"};
    // The fixed day replaces the day within the month reached, and the next instalment counts from
    // there: 15/01 + 30 is 14/02, so 10/02; 10/02 + 30 is 12/03, so 10/03.
    QTest::newRow("DF fixed 10") << "15/01/2023" << df << "30;60;" << "10"
                       << QStringList{"10/02/2023", "10/03/2023"};
    QTest::newRow("DF fixed later") << "31/01/2023" << df << "30;" << "29" << QStringList{"29/03/2023"};
    // Beyond the examples.
    QTest::newRow("df lower case") << "31/01/2023" << "df" << "30;" << "" << QStringList{"02/03/2023"};
    QTest::newRow("DF with spaces is month-end") << "31/01/2023" << " DF " << "30;" << ""
                                       << QStringList{"28/02/2023"};
    QTest::newRow("fixed 31 in April") << "15/03/2023" << me << "30;" << "31" << QStringList{"30/04/2023"};
    QTest::newRow("fixed 29 Feb DF") << "10/01/2023" << df << "30;" << "29" << QStringList{"28/02/2023"};
}

void TestDueDates::schedule()
{
    QFETCH(QString, docDate);
    QFETCH(QString, kind);
    QFETCH(QString, dueDays);
    QFETCH(QString, fixedDay);
    QFETCH(QStringList, dates);

    QString strDay = docDate.mid(0, 2), strMonth = docDate.mid(3, 2), strYear = docDate.mid(6);
    int intPrev = 0;
    QStringList got;
    // Each figure ends in a semicolon and the rows expect one date for each figure, so the split
    // must not return an empty piece after the last.
    for (const QString &strDays : mlstSplit(dueDays, QLatin1Char(';'))) {
        const int intCur = strDays.toInt();
        QDate datBase;
        int intOffset = -1;
        mGetDueBase(kind, strDay, strMonth, strYear, intPrev, intCur, false, datBase, intOffset);
        QCOMPARE(intOffset, intCur - intPrev);
        // Writes the due date into the three texts, which the next round reads as its start.
        // Offsets are therefore differences: 30;60; gives 30 and 30, not 30 and 60.
        mCalcDueDate(datBase, kind, intOffset, fixedDay, strDay, strMonth, strYear);
        got << strDay + QLatin1Char('/') + strMonth + QLatin1Char('/') + strYear;
        intPrev = intCur;
    }
    QCOMPARE(got, dates);
}

void TestDueDates::baseOfNoDate()
{
    // A valid date to begin with, so that the check shows it was cleared. 31 April does not exist,
    // yet the offset 60 - 30 is still set.
    QDate datBase(2000, 1, 1);
    int intOffset = 0;
    mGetDueBase(QStringLiteral("DF"), QStringLiteral("31"), QStringLiteral("04"), QStringLiteral("2023"),
                30, 60, true, datBase, intOffset);
    QVERIFY(!datBase.isValid());
    QCOMPARE(intOffset, 30);
    // A month-end base takes day 20 whatever the day was.
    mGetDueBase(QStringLiteral("FM"), QStringLiteral("31"), QStringLiteral("04"), QStringLiteral("2023"),
                0, 30, false, datBase, intOffset);
    QCOMPARE(datBase, QDate(2023, 4, 20));
    mGetDueBase(QStringLiteral("FM"), QStringLiteral("01"), QStringLiteral("xx"), QStringLiteral("2023"),
                0, 30, false, datBase, intOffset);
    QVERIFY(!datBase.isValid());

    QString d = QStringLiteral("1"), m = QStringLiteral("1"), y = QStringLiteral("1");
    mCalcDueDate(QDate(), QStringLiteral("DF"), 30, QString(), d, m, y);
    QVERIFY(d.isEmpty() && m.isEmpty() && y.isEmpty());
    // A negative offset counts as 0.
    mCalcDueDate(QDate(2023, 3, 15), QStringLiteral("DF"), -10, QString(), d, m, y);
    QCOMPARE(d + m + y, QStringLiteral("15032023"));
}

void TestDueDates::lastDayOfMonth()
{
    QCOMPARE(mintLastDayOfMonth(2, 2024), 29);
    QCOMPARE(mintLastDayOfMonth(2, 2023), 28);
    // A century year is a leap year only when 400 divides it: 1900 is not, 2000 is.
    QCOMPARE(mintLastDayOfMonth(2, 1900), 28);
    QCOMPARE(mintLastDayOfMonth(2, 2000), 29);
    QCOMPARE(mintLastDayOfMonth(1, 2023), 31);
    QCOMPARE(mintLastDayOfMonth(4, 2023), 30);
    QCOMPARE(mintLastDayOfMonth(12, 2023), 31);
    // A month outside 1 to 12 gives 0, which can't be mistaken for a number of days.
    QCOMPARE(mintLastDayOfMonth(13, 2023), 0);
    QCOMPARE(mintLastDayOfMonth(0, 2023), 0);
}

QTEST_GUILESS_MAIN(TestDueDates)
#include "tst_duedates.moc"
