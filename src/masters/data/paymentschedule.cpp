/*
 * Checks typed instalment counts and due days and returns faults as codes, leaving messages to the
 * caller. One period table drives both the building of a series and its length limit. Reading for
 * the save only compares count with list and joins the days; it repeats no range or order check.
 */
#include "masters/data/paymentschedule.h"

#include "core/typedamount.h"

const QList<DuePeriod> &duePeriods()
{
    // In each row the step times the most instalments gives 5400 (60 * 90), so a changed step
    // needs a new maximum.
    static const QList<DuePeriod> periods = {
        {1, 30, 180}, {2, 60, 90}, {3, 90, 60}, {4, 120, 45}, {5, 180, 30}, {6, 360, 15},
    };
    return periods;
}

InstalmentCount readInstalmentCount(const QString &strTyped)
{
    InstalmentCount c;
    const QString strText = strTyped.trimmed();
    if (!mblnIsDigitsOnly(strText)) {
        c.fault = InstalmentCount::Fault::NotNumber;
        return c;
    }
    bool ok = false;
    c.intCount = strText.toInt(&ok);
    // Digits too long for an int clear ok; a count of 0 passes without a fault.
    if (!ok || c.intCount > kMaxInstalments)
        c.fault = InstalmentCount::Fault::OutOfRange;
    return c;
}

QStringList dueDaySeries(const QString &strPeriod, int intCount)
{
    QStringList days;
    for (const DuePeriod &p : duePeriods()) {
        if (strPeriod != QString::number(p.intValue))
            continue;
        for (int i = 1; i <= intCount; ++i)
            days << QString::number(p.intStep * i);
    }
    return days;
}

bool seriesAllowed(int intPeriod, int intCount)
{
    for (const DuePeriod &p : duePeriods())
        if (p.intValue == intPeriod)
            return intCount <= p.intMaxCount;
    return false;
}

DueDayFault checkDueDay(const QString &strDay, const QStringList &listedDays, int intCount)
{
    if (!mblnIsDigitsOnly(strDay))
        return DueDayFault::NotNumber;
    bool ok = false;
    const int intDay = strDay.toInt(&ok);
    if (!ok || intDay < 1 || intDay > kMaxDueDay)
        return DueDayFault::OutOfRange;
    if (listedDays.size() >= intCount)
        return DueDayFault::ListFull;
    for (const QString &listed : listedDays)
        if (listed.toInt() >= intDay)
            return DueDayFault::NotAfterLast;
    return DueDayFault::None;
}

ScheduleToSave readScheduleToSave(const QString &strTypedCount, const QStringList &listedDays)
{
    ScheduleToSave s;
    const QString strText = strTypedCount.trimmed();
    if (mblnIsDigitsOnly(strText))
        s.intCount = strText.toInt();
    else
        s.blnCountCleared = true;
    // The count is still 0 when the text was not digits: two listed days then mismatch, an empty
    // list does not.
    s.blnCountMismatch = listedDays.size() != s.intCount;
    for (const QString &day : listedDays)
        s.strDueDays += day + u';';
    return s;
}
