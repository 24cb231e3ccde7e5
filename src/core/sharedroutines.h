#pragma once
// Small routines shared by the windows: short dates, the five column totals
// of a document list, yyyymmdd dates as day/month/year text, random numbers,
// the trim of the stored texts and their cut to a number of characters.
#include "core/variant.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// The date that day, month and year texts make; invalid when a text is not a
// number or the three make no date (31 April, a year outside 1601-9999).
QDate mdatFromParts(const QString &strDay, const QString &strMonth, const QString &strYear);

// The date as Italian short-date text (dd/mm/yyyy, "05/03/2024"); the empty
// text when a part is not a number or the parts make no date.
QString mstrFormatShortDate(const QString &strDay, const QString &strMonth, const QString &strYear);

// A date's cell in a register: the day, month and year texts as they are,
// joined by "/" ("5/3/2025" for a day and month typed as 5 and 3).
QString mstrJoinDate(const QString &strDay, const QString &strMonth, const QString &strYear);

// Sums columns 0 to 4 (taxable, VAT, total, outside the scope of VAT,
// withholding) of a (column, row) array of amount texts. With kind 1 or 3
// every row adds; with any other kind a row adds when column 5 is "FATT" or
// "SCA" and subtracts otherwise. The five totals come back as money texts
// ("1.234,50"). Rows that are not an array give five "0" and False.
bool mblnSumTotals(int intKind, const DbRows &rows, QStringList &lstTotals);
// The same sums over rows held elsewhere (a grid): the amount of column c of
// row r, and row r's mark.
QStringList msumTotals(int intKind, int intRows, const std::function<double(int, int)> &amountAt,
                       const std::function<QString(int)> &markAt);

// A yyyymmdd value (number or text) as "dd/mm/yyyy" ("20240105" -> "05/01/2024").
QString mvntYmdToDmy(const QVariant &vntValue);

// The text without its leading and trailing spaces: what the windows mean by
// "trimmed" for the texts they store. Tabs and line breaks at the ends stay.
QString mstrTrimSpaces(const QString &strText);

// The first intChars characters of the text (the whole text when it is no
// longer), counted as the data file counts them: a character outside the
// basic plane is one character and is never cut in half.
QString mstrLeftChars(const QString &strText, int intChars);
// The number of characters of the text, counted the same way.
int mintCharCount(QStringView strText);

// A random whole number from lngMin to lngMax; 0 when the result does not fit
// in 32 bits.
int mlngRandom(int lngMax, int lngMin);

// The month texts a register's period code matches (-10 to -13 the
// quarters, 1 to 12 the months; a month stored as text is matched with and
// without its leading zero: "3" and "03"); empty for -1 and 0 (no month
// condition) and for any code that is no period.
QStringList mlstPeriodMonthTexts(int lngPeriodo);

// A date text "d/m/y" split at its first two "/" into day, month and year,
// each kept as written ("05" stays "05"); an empty text gives three empty
// parts, a text without a second "/" an empty year.
void SplitDateText(const QString &strText, QString &strDay, QString &strMonth, QString &strYear);

// Adds (blnAdd) or subtracts the amount text to the running total: points
// removed, read as a decimal (a text that is no number counts as 0), the
// total rounded half up to 2 decimals after each step.
void AddAmountToTotal(const QString &strAmount, bool blnAdd, double &dblTotal);
