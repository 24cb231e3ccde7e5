/*
 * Dates start from mdatToday, which prefers a valid s_override to the clock.
 */
#include "core/today.h"

namespace {
QDate s_override;
}

QDate mdatToday()
{
    return s_override.isValid() ? s_override : QDate::currentDate();
}

void mSetTodayOverride(const QDate &datToday)
{
    s_override = datToday;
}

QDate mdatTodayInYear(int intYear)
{
    const QDate today = mdatToday();
    // From 29 February, 1 February 2023 plus 28 days gives 1 March.
    return QDate(intYear, today.month(), 1).addDays(today.day() - 1);
}
