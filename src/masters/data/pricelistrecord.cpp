/*
 * Converts the values of a sale condition between amount text and number, carrying the count of
 * decimals along with each value.
 */
#include "masters/data/pricelistrecord.h"

#include "core/amounts.h"

#include <algorithm>

ConditionAmount ConditionAmount::fromText(const QString &strAmount)
{
    const QString strText = strAmount.trimmed();
    if (strText.isEmpty() || !mblnIsNumeric(strText))
        return {};
    const int comma = int(strText.indexOf(QLatin1Char(',')));
    // For "12,5" the comma is at 2 and the size is 4, so 4 - 2 - 1 gives one decimal.
    return of(mdblFromAmount(strText), comma < 0 ? 0 : int(strText.size()) - comma - 1);
}

QString ConditionAmount::text() const
{
    if (!isSet)
        return QString();
    return QString::number(value, 'f', std::max(decimals, 0)).replace(QLatin1Char('.'), QLatin1Char(','));
}

ConditionAmount ConditionAmount::withDecimalsAtLeast(int n) const
{
    ConditionAmount a = *this;
    if (a.isSet)
        a.decimals = std::max(a.decimals, n);
    return a;
}
