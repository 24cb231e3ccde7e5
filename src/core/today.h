#pragma once
// Today's date as the windows propose it. Tests fix it with
// mSetTodayOverride, so that a proposed date does not depend on the day the
// suite runs; an invalid date goes back to the system's clock.
#include <QDate>

QDate mdatToday();
void mSetTodayOverride(const QDate &datToday);
