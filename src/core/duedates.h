#pragma once
// Due-date arithmetic: the split of a document total into instalments and
// the due date of each instalment from a payment term.
//
// A schedule is a chain: starting from the document date and a previous day
// count of 0, for each due day count of the payment term the caller asks
// mGetDueBase for the base date and the offset, then mCalcDueDate for the
// date of the instalment, which becomes the previous date of the next one.
#include <QDate>
#include <QString>
#include <QStringList>

// The total (amount text) split into intCount instalments, each an amount
// text with 2 decimals and its points; the last takes the rest so that they
// add up to the total. A count of 0 or less gives one instalment.
QStringList mvntSplitAmount(const QString &strTotal, int intCount);

// The base date of the next instalment: the previous date itself for the
// kind "DF" (any case), else day 20 of the previous date's month. Invalid
// when the parts make no date. The offset is intCurDays - intPrevDays.
// blnCommercialYear has no effect on any date.
void mGetDueBase(const QString &strKind, const QString &strDay, const QString &strMonth,
                 const QString &strYear, int intPrevDays, int intCurDays, bool blnCommercialYear,
                 QDate &datBase, int &intOffset);

// The due date intOffset days after the base (the base itself for 0 or
// less): that day for "DF", the last day of its month for the month-end
// kinds; a fixed day replaces the day, kept within the month. Day and month
// come back with two digits, the year as its number; all three empty when
// the base is not a date.
void mCalcDueDate(const QDate &datBase, const QString &strKind, int intOffset,
                  const QString &strFixedDay, QString &strDay, QString &strMonth,
                  QString &strYear);

// The last day of the month (1 to 12) of the year; 0 for any other month.
int mintLastDayOfMonth(int intMonth, int intYear);
