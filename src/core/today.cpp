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
