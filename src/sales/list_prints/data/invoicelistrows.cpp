/*
 * Builds the SQL for one period of a register, runs it, and works out the quarter that a page
 * header names. The statement builder adds a year filter, a month filter and an order to a given
 * select list. The reader runs the result and turns the rows round for code -1, so statement and
 * reader must be given the same period code. The quarter functions work on month texts alone and
 * need no connection.
 */
#include "sales/list_prints/data/invoicelistrows.h"

#include "core/sharedroutines.h"

#include <algorithm>

// Column names are put into the text itself, because a placeholder can stand only for a value. The
// year is bound first and the months after it, in the order of the question marks.
InvoiceListStatement mPeriodListStatement(const QString &strSelect, const QString &strYearCol,
                                          const QString &strMonthCol, const QString &strDayCol,
                                          const QString &strNumberCol, int intYear, int lngPeriodo)
{
    InvoiceListStatement s;
    s.sql = strSelect + QStringLiteral(" WHERE %1 = ?").arg(strYearCol);
    s.params << intYear;
    // Descending order makes LIMIT keep the highest numbers; ascending order would keep the
    // lowest.
    if (lngPeriodo == -1) {
        s.sql += mstrOrderBy(strNumberCol + QStringLiteral(" DESC")) + QStringLiteral(" LIMIT 50");
        return s;
    }
    if (lngPeriodo == 0) {
        // The casts make "3" and "03" sort as equals and keep "10" after "2", which a text order
        // would not.
        s.sql += mstrOrderBy(QStringLiteral("CAST(%1 AS INTEGER), CAST(%2 AS INTEGER), %3")
                                 .arg(strMonthCol, strDayCol, strNumberCol));
        return s;
    }
    QStringList months = mlstPeriodMonthTexts(lngPeriodo);
    // Code 13 gives "13" twice; a repeated value in IN returns no row twice.
    if (months.isEmpty())  // a code that is no period: taken as a month all the same
        months = {QString::number(lngPeriodo), QStringLiteral("%1").arg(lngPeriodo, 2, 10, QLatin1Char('0'))};
    s.sql += QStringLiteral(" AND %1 IN (%2)").arg(strMonthCol, mstrPlaceholders(int(months.size())))
             + mstrOrderBy(strNumberCol);
    for (const QString &m : months)
        s.params << m;
    return s;
}

// The columns follow InvoiceListField, which readers use as positions. The month is selected again
// at the end because the quarter breaks need it apart from the joined date. IFNULL keeps one Null
// part from turning the whole date Null: without a day the date reads "/3/2024".
InvoiceListStatement mInvoiceListStatement(int intYear, int lngPeriodo)
{
    return mPeriodListStatement(
        QStringLiteral(
            "SELECT I_NumFattura, "
            "IFNULL(A_FattGiorno, '') || '/' || IFNULL(A_FattMese, '') || '/' || IFNULL(CAST(N_FattAnno AS TEXT), ''), "
            "A_FattCliente, A_FattImponibileTot, A_FattIvaTot, A_FattTotale, A_FattMese "
            "FROM tb_fatture_main"),
        QStringLiteral("N_FattAnno"), QStringLiteral("A_FattMese"), QStringLiteral("A_FattGiorno"),
        QStringLiteral("I_NumFattura"), intYear, lngPeriodo);
}

bool mblnReadPeriodList(const InvoiceListStatement &s, int lngPeriodo, DbRows &rows, DbError &err)
{
    rows.clear();
    err.clear();
    DbConn conn;
    if (!dbOpen(conn, err))
        return false;
    dbQuery(conn, s.sql, s.params, rows, err);
    // Closed before the error is looked at, so a failed query releases the connection too.
    mCloseDb(conn);
    if (err.failed()) {
        rows.clear();
        return false;
    }
    if (lngPeriodo == -1 && rows.isArray()) {
        // The highest numbers, printed from the lowest up.
        QList<QList<QVariant>> cols;
        // Every column is reversed alike, or fields of different invoices would end up in one row.
        // Numbers 12, 11, 10 become 10, 11, 12.
        for (int c = 0; c < rows.colCount(); ++c) {
            QList<QVariant> col = rows.column(c);
            std::reverse(col.begin(), col.end());
            cols << col;
        }
        rows = DbRows::fromColumns(cols);
    }
    return true;
}

bool mblnReadInvoiceList(int intYear, int lngPeriodo, DbRows &rows, DbError &err)
{
    return mblnReadPeriodList(mInvoiceListStatement(intYear, lngPeriodo), lngPeriodo, rows, err);
}

int mintQuarterOfMonth(const QString &strMonth)
{
    bool ok = false;
    const int m = strMonth.trimmed().toInt(&ok);
    // Integer division groups the months by three: month 3 gives 2 / 3 + 1 = 1, month 4 gives 3 /
    // 3 + 1 = 2.
    return ok && m >= 1 && m <= 12 ? (m - 1) / 3 + 1 : 0;
}

QString mstrQuarterLabel(int intQuarter)
{
    if (intQuarter < 1 || intQuarter > 4)
        return QString();
    return QString::number(intQuarter) + QStringLiteral("° Trimestre");
}

// "03" followed by "05" goes from quarter 1 to 2 and is a change; "04" followed by "05" is none.
bool mblnQuarterChange(const QString &strPrevMonth, const QString &strMonth)
{
    const int q = mintQuarterOfMonth(strMonth);
    if (q < 2)
        return false;
    // A previous month outside 1 to 12: below 4 when it is lower than 1,
    // never below any bound when it is higher than 12.
    bool ok = false;
    const int prev = strPrevMonth.trimmed().toInt(&ok);
    const int prevQuarter = (!ok || prev < 1) ? 0 : (prev > 12 ? 5 : mintQuarterOfMonth(strPrevMonth));
    return q > prevQuarter;
}

QString mstrQuarterCaptionAt(int lngPeriodo, const DbRows &rows, int intMonthField, int intPrevRow, int intRow)
{
    if (lngPeriodo != 0 || intRow < 0 || intRow >= rows.rowCount() || intMonthField >= rows.colCount())
        return QString();
    const QString month = rows.text(intMonthField, intRow);
    // Without a previous row the change test is skipped, so the first page can also name quarter
    // 1, which that test never reports.
    if (intPrevRow >= 0 && !mblnQuarterChange(rows.text(intMonthField, intPrevRow), month))
        return QString();
    return mstrQuarterLabel(mintQuarterOfMonth(month));
}
