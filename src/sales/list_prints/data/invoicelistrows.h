#pragma once
// The invoices of one period of the working year as the list with partial
// totals prints them: fields 0 number, 1 date (day/month/year as stored),
// 2 customer, 3 taxable, 4 VAT, 5 total (amount texts), 6 month text.
//
// Period codes as the invoice register's: -1 the 50 highest numbers, given
// in ascending order; 0 the whole year by month and day (as numbers), then
// number; -10 to -13 a quarter and any other code the month of that number,
// by number. A month stored as "3" or "03" is the same month.
#include "core/db.h"
#include "core/variant.h"

#include <QString>
#include <QVariantList>

enum InvoiceListField { ilfNumber = 0, ilfDate, ilfCustomer, ilfTaxable, ilfVat, ilfTotal, ilfMonth };

struct InvoiceListStatement
{
    QString sql;
    QVariantList params;
};

// The statement of a period: the year and every month text are bound.
InvoiceListStatement mInvoiceListStatement(int intYear, int lngPeriodo);

// The statement of a period over any register printed with partial totals:
// strSelect the select list and source ("SELECT ... FROM t"), then the
// year, month, day and number columns. -1 the 50 highest numbers
// (descending: mblnReadPeriodList puts them in ascending order); 0 the
// year by month and day as numbers, then number; a quarter or a month (its
// one- and two-digit texts), by number.
InvoiceListStatement mPeriodListStatement(const QString &strSelect, const QString &strYearCol,
                                          const QString &strMonthCol, const QString &strDayCol,
                                          const QString &strNumberCol, int intYear, int lngPeriodo);
// Runs a period statement on a connection of its own; for -1 the rows come
// back in ascending number order. True when it ran (rows may be empty, no
// array); false on failure, err says why.
bool mblnReadPeriodList(const InvoiceListStatement &s, int lngPeriodo, DbRows &rows, DbError &err);

// Reads a period on a connection of its own: true when it ran (rows may be
// empty, no array); false on failure, err says why.
bool mblnReadInvoiceList(int intYear, int lngPeriodo, DbRows &rows, DbError &err);

// The quarter of a month text: 1 to 4; 0 for a month outside 1 to 12.
int mintQuarterOfMonth(const QString &strMonth);
// "1° Trimestre" to "4° Trimestre"; empty for any other quarter.
QString mstrQuarterLabel(int intQuarter);
// True when a row of month strMonth starts a new quarter after a row of
// month strPrevMonth: its quarter is the 2nd to the 4th and comes after the
// previous row's (months outside 1 to 12 never start one).
bool mblnQuarterChange(const QString &strPrevMonth, const QString &strMonth);

// The quarter a page of a list with partial totals names, for the whole
// year (lngPeriodo 0) only: with intPrevRow -1 the quarter of row intRow
// (the first page's); otherwise the quarter that row intRow starts after
// row intPrevRow, empty when it starts none. The month text is field
// intMonthField of the rows.
QString mstrQuarterCaptionAt(int lngPeriodo, const DbRows &rows, int intMonthField, int intPrevRow, int intRow);
