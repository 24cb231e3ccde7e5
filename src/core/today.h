#pragma once
// Today's date as the windows propose it. Tests fix it with
// mSetTodayOverride, so that a proposed date does not depend on the day the
// suite runs; an invalid date goes back to the system's clock.
#include <QDate>

QDate mdatToday();
void mSetTodayOverride(const QDate &datToday);

// Today's day and month in the year intYear, as the date pickers of a working
// year propose it; a day the month does not have there runs on into the next
// month (29 February in a year without it gives 1 March).
QDate mdatTodayInYear(int intYear);
