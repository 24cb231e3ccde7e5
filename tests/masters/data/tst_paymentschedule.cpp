// The schedule of a payment term: the number of instalments, a series, one
// added day and what the save writes.
#include "masters/data/paymentschedule.h"

#include <QTest>

// The data tables carry these enums in QVariant columns; the declarations make them known to the
// meta type system, which addColumn and QFETCH rely on.
Q_DECLARE_METATYPE(InstalmentCount::Fault)
Q_DECLARE_METATYPE(DueDayFault)

class TestPaymentSchedule : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void instalmentCount_data();
    void instalmentCount();
    void seriesOfEveryPeriod();
    void seriesLimits();
    void oneDay_data();
    void oneDay();
    void scheduleToSave();
};

// Qt Test pairs this slot with instalmentCount() through the _data ending and runs the test once
// per row. Column names and types must match the QFETCH lines exactly.
void TestPaymentSchedule::instalmentCount_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<InstalmentCount::Fault>("fault");
    QTest::addColumn<int>("count");
    using F = InstalmentCount::Fault;
    QTest::newRow("empty") << "" << F::NotNumber << 0;
    QTest::newRow("blank") << "  " << F::NotNumber << 0;
    // A sign makes the text not a number at all, so -1 is never reported as out of range.
    QTest::newRow("sign") << "-1" << F::NotNumber << 0;
    // Zero is a valid count, unlike an empty box, although both give 0: callers have to look at
    // the fault to tell them apart.
    QTest::newRow("zero") << "0" << F::None << 0;
    QTest::newRow("leading zeros") << "007" << F::None << 7;
    QTest::newRow("trimmed") << " 12 " << F::None << 12;
    QTest::newRow("180") << "180" << F::None << 180;
    // The number is kept even when it is refused, so the count may be used only after the fault
    // has been checked.
    QTest::newRow("181") << "181" << F::OutOfRange << 181;
    QTest::newRow("999") << "999" << F::OutOfRange << 999;
}

void TestPaymentSchedule::instalmentCount()
{
    QFETCH(QString, typed);
    QFETCH(InstalmentCount::Fault, fault);
    QFETCH(int, count);
    const InstalmentCount c = readInstalmentCount(typed);
    QCOMPARE(c.fault, fault);
    QCOMPARE(c.intCount, count);
}

void TestPaymentSchedule::seriesOfEveryPeriod()
{
    // The first argument is the number of a period, not a count of months. Period 1 steps by 30
    // days, but period 6 steps by 360, so two instalments fall on 360 and 720.
    QCOMPARE(dueDaySeries(QStringLiteral("1"), 3), (QStringList{"30", "60", "90"}));
    QCOMPARE(dueDaySeries(QStringLiteral("6"), 2), (QStringList{"360", "720"}));
    QCOMPARE(dueDaySeries(QStringLiteral("3"), 0), QStringList());
    // An unknown period gives the same empty list as a count of zero.
    QCOMPARE(dueDaySeries(QStringLiteral("7"), 3), QStringList());
    // The longest series of each period ends on the last due day.
    for (const DuePeriod &p : duePeriods()) {
        const QStringList days = dueDaySeries(QString::number(p.intValue), p.intMaxCount);
        QCOMPARE(days.size(), p.intMaxCount);
        // For period 1 that is 180 steps of 30 days, which is 5400.
        QCOMPARE(days.constLast().toInt(), kMaxDueDay);
    }
}

void TestPaymentSchedule::seriesLimits()
{
    // Written out here rather than taken from duePeriods(), so a change in that table is noticed.
    const struct
    {
        int period, max;
    } limits[] = {{1, 180}, {2, 90}, {3, 60}, {4, 45}, {5, 30}, {6, 15}};
    for (const auto &l : limits) {
        QVERIFY(seriesAllowed(l.period, 0));
        QVERIFY(seriesAllowed(l.period, l.max));
        // One more instalment would pass the last due day: for period 6, 16 × 360 = 5760, beyond
        // 5400.
        QVERIFY(!seriesAllowed(l.period, l.max + 1));
    }
    // A period that does not exist allows not even one instalment.
    QVERIFY(!seriesAllowed(7, 1));
}

void TestPaymentSchedule::oneDay_data()
{
    QTest::addColumn<QString>("day");
    // The days already in the list, in ascending order; count is how many instalments the term
    // has, and so how many days the list may hold.
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<int>("count");
    QTest::addColumn<DueDayFault>("fault");
    const QStringList two{"30", "60"};
    QTest::newRow("appended") << "90" << two << 3 << DueDayFault::None;
    // The day is compared as a number, not as text: 0090 is 90 and comes after 60.
    QTest::newRow("leading zeros") << "0090" << two << 3 << DueDayFault::None;
    QTest::newRow("first day") << "1" << QStringList() << 1 << DueDayFault::None;
    QTest::newRow("5400") << "5400" << QStringList() << 1 << DueDayFault::None;
    QTest::newRow("5401") << "5401" << QStringList() << 1 << DueDayFault::OutOfRange;
    QTest::newRow("0") << "0" << QStringList() << 1 << DueDayFault::OutOfRange;
    QTest::newRow("not digits") << "3a" << QStringList() << 1 << DueDayFault::NotNumber;
    QTest::newRow("empty") << "" << QStringList() << 1 << DueDayFault::NotNumber;
    // The days must strictly increase, so repeating the last one is refused like an earlier one.
    QTest::newRow("equal to the last") << "60" << two << 3 << DueDayFault::NotAfterLast;
    QTest::newRow("before the last") << "45" << two << 3 << DueDayFault::NotAfterLast;
    // A full list refuses any day, before the order is looked at.
    QTest::newRow("list full, later day") << "90" << two << 2 << DueDayFault::ListFull;
    QTest::newRow("list full, earlier day") << "10" << two << 2 << DueDayFault::ListFull;
    // The range comes before the list.
    QTest::newRow("list full, out of range") << "6000" << two << 2 << DueDayFault::OutOfRange;
}

void TestPaymentSchedule::oneDay()
{
    QFETCH(QString, day);
    QFETCH(QStringList, listed);
    QFETCH(int, count);
    QFETCH(DueDayFault, fault);
    QCOMPARE(checkDueDay(day, listed, count), fault);
}

void TestPaymentSchedule::scheduleToSave()
{
    // The spaces around the count are ignored. In the saved text every day is followed by a
    // semicolon, the last one included.
    ScheduleToSave s = readScheduleToSave(QStringLiteral(" 3 "), {"30", "60", "90"});
    QCOMPARE(s.intCount, 3);
    QVERIFY(!s.blnCountCleared);
    QVERIFY(!s.blnCountMismatch);
    QCOMPARE(s.strDueDays, QStringLiteral("30;60;90;"));

    // Two typed against three listed: the difference is only flagged, and the caller decides what
    // to do about it.
    s = readScheduleToSave(QStringLiteral("2"), {"30", "60", "90"});
    QVERIFY(s.blnCountMismatch);

    // Nothing typed and nothing listed: no instalments, the box emptied.
    s = readScheduleToSave(QString(), {});
    QCOMPARE(s.intCount, 0);
    QVERIFY(s.blnCountCleared);
    // The unreadable count is taken as 0, which agrees with the empty list.
    QVERIFY(!s.blnCountMismatch);
    QCOMPARE(s.strDueDays, QString());

    // Here too the count becomes 0, but one day is listed, so both flags are set.
    s = readScheduleToSave(QStringLiteral("x"), {"30"});
    QVERIFY(s.blnCountCleared);
    QVERIFY(s.blnCountMismatch);
}

QTEST_GUILESS_MAIN(TestPaymentSchedule)
#include "tst_paymentschedule.moc"
