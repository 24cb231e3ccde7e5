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
