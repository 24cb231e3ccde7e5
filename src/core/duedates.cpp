/*
 * Splits a total into instalments and works out their due dates. For a schedule, mGetDueBase gives
 * a base date and a day offset, and mCalcDueDate turns them into day, month and year texts. Both
 * read the kind through isDayFromDate, so they must be given the same kind.
 */
#include "core/duedates.h"

#include "core/amounts.h"
#include "core/sharedroutines.h"

namespace {

// Blanks are not trimmed: " DF" counts as a month-end kind.
bool isDayFromDate(const QString &strKind) { return strKind.toUpper() == QLatin1String("DF"); }

} // namespace

QStringList mvntSplitAmount(const QString &strTotal, int intCount)
{
    QString strPlain = strTotal;
    strPlain.remove(QLatin1Char('.'));
    const double dblTotal = mdblFromAmount(strPlain);
    if (intCount <= 0)
        return {mstrMoneyText(dblTotal)};

    const double dblShare = dblTotal / intCount;
    QStringList lst;
    double dblSum = 0.0;
    for (int i = 1; i < intCount; ++i) {
        const double dblPart = mdblRound(dblShare, true);
        dblSum += dblPart;
        lst.append(mstrMoneyText(dblPart));
    }
    // The last part absorbs the rounding: with parts rounded to cents, 100,00 in 3 gives 33,33,
    // 33,33 and 33,34.
    lst.append(mstrMoneyText(dblTotal - dblSum));
    return lst;
}

void mGetDueBase(const QString &strKind, const QString &strDay, const QString &strMonth,
                 const QString &strYear, int intPrevDays, int intCurDays, bool blnCommercialYear,
                 QDate &datBase, int &intOffset)
{
    Q_UNUSED(blnCommercialYear);
    // Day 20 exists in every month and keeps 30-day steps in successive months: 20 January plus 30
    // days is 19 February, while 31 January plus 30 would skip to March.
    const QString strBaseDay = isDayFromDate(strKind) ? strDay : QStringLiteral("20");
    datBase = mdatFromParts(strBaseDay, strMonth, strYear);
    intOffset = intCurDays - intPrevDays;
}

void mCalcDueDate(const QDate &datBase, const QString &strKind, int intOffset,
                  const QString &strFixedDay, QString &strDay, QString &strMonth,
                  QString &strYear)
{
    if (!datBase.isValid()) {
        strDay.clear();
        strMonth.clear();
        strYear.clear();
        return;
    }
    const QDate datDue = intOffset > 0 ? datBase.addDays(intOffset) : datBase;
    const int intLast = mintLastDayOfMonth(datDue.month(), datDue.year());
    int intDay = isDayFromDate(strKind) ? datDue.day() : intLast;
    if (!strFixedDay.isEmpty()) {
        // The payment terms offer days 1 to 30; a day the month lacks (29 or
        // 30 in February, 31 in a month of 30) becomes its last day.
        const int intFixed = int(mdblFromAmount(strFixedDay));
        // The fixed day changes the day only, never the month: 25 March with fixed day 10 becomes
        // 10 March. A value below 1 leaves the computed day.
        if (intFixed >= 1)
            intDay = qMin(intFixed, intLast);
    }
    strDay = QStringLiteral("%1").arg(intDay, 2, 10, QLatin1Char('0'));
    strMonth = QStringLiteral("%1").arg(datDue.month(), 2, 10, QLatin1Char('0'));
    strYear = QString::number(datDue.year());
}

int mintLastDayOfMonth(int intMonth, int intYear)
{
    switch (intMonth) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    case 4: case 6: case 9: case 11:
        return 30;
    case 2:
        return QDate::isLeapYear(intYear) ? 29 : 28;
    default:
        return 0;
    }
}
