/*
 * Builds the SELECT of the instalments due in a year, turns its rows into grid cells and writes
 * the changes of a single instalment. The reading of values and the reading of texts share
 * dueScheduleSql, and dueScheduleTextCells makes the cells for both, so a row looks the same
 * either way. This holds as long as the column positions agree in the statement, in the
 * DueTextColumns given to mJoinDueTextCells and in dueScheduleTextColumns. The updates go through
 * updateOne, which tells a missing row from a failure. The remaining functions check typed amounts
 * and make sort keys.
 */
#include "due_dates/data/schedulestore.h"

#include "core/amounts.h"
#include "core/sharedroutines.h"

namespace {

bool isSales(int eTipoScadenze) { return eTipoScadenze == 1; }

// The result goes into the statements by arg(), as a table name cannot be bound; it is one of two
// fixed names, whatever the kind.
QString table(int eTipoScadenze)
{
    return isSales(eTipoScadenze) ? QStringLiteral("tb_scadenze") : QStringLiteral("tb_scadenze_acquisti");
}

// The month and paid conditions of a load (the year is the caller's).
QString filterConditions(const DueScheduleFilter &filter, const QString &strAlias, QVariantList &params)
{
    // The placeholders are positional: the year must already be in params when the month condition
    // is added, since its "?" comes first in the statement.
    QString sql = mstrPeriodMonthCondition(strAlias + QStringLiteral(".A_ScaMese"), filter.lngPeriodo, params);
    // Any value but 0 and 1 adds no condition. A NULL flag satisfies neither comparison in SQL, so
    // such a row appears only when both states are asked for.
    if (filter.intPaid == 0)
        sql += QStringLiteral(" AND %1.B_ScaPagata = 0").arg(strAlias);
    else if (filter.intPaid == 1)
        sql += QStringLiteral(" AND %1.B_ScaPagata <> 0").arg(strAlias);
    return sql;
}

StoreResult updateOne(const DbConn &conn, const QString &sql, const QVariantList &params)
{
    StoreResult res;
    qint64 lngChanged = 0;
    if (!dbExec(conn, sql, params, res.error, &lngChanged)) {
        res.status = StoreResult::Status::Failed;
        return res;
    }
    // An UPDATE that matches no row is no error for the data file; the count of changed rows is
    // what reveals a code that is gone.
    if (lngChanged == 0)
        res.status = StoreResult::Status::NotFound;
    return res;
}

} // namespace

QString dueScheduleSql(int eTipoScadenze, const DueScheduleFilter &filter, QVariantList &params)
{
    params.clear();
    const bool sales = isSales(eTipoScadenze);
    const QString party = sales ? QStringLiteral("A_ScaCliente") : QStringLiteral("A_ScaFornitore");
    const QString number = sales ? QStringLiteral("I_NumFattura") : QStringLiteral("I_NumProtocollo");
    const QString docYear = sales ? QStringLiteral("N_FattAnno") : QStringLiteral("N_DocAnno");
    // Sales select a literal NULL here so that the later columns keep the same positions for both
    // kinds. For purchases "||" gives NULL as soon as one part is NULL.
    const QString document =
        sales ? QStringLiteral("NULL")
              : QStringLiteral("p.A_RegNumDocumento || ' - ' || p.A_RegDocGiorno || '/' || p.A_RegDocMese || '/' || "
                               "p.A_RegDocAnno");
    // The last column adds up two yes/no results: 0 when all parts are there, 1 when the date
    // lacks a part, 2 when the number or its year is NULL, 3 for both.
    QString sql = QStringLiteral("SELECT s.I_CodScadenza, s.N_ScaOrdine, s.A_ScaGiorno, s.%1, s.%2, %4, "
                                 "s.A_ScaImportoTot, s.B_ScaPagata, s.A_ScaMese, s.N_ScaAnno, s.%3, "
                                 "(s.A_ScaGiorno IS NULL OR s.A_ScaMese IS NULL OR s.N_ScaAnno IS NULL) "
                                 "+ 2 * (s.%2 IS NULL OR s.%3 IS NULL) ")
                      .arg(party, number, docYear, document);
    // The inner join drops a purchase instalment without its registration. The year is compared
    // too, so that the same protocol number of another year does not bring in a second row.
    if (sales)
        sql += QStringLiteral("FROM tb_scadenze s WHERE s.N_ScaAnno = ?");
    else
        sql += QStringLiteral("FROM tb_scadenze_acquisti s INNER JOIN tb_prima_nota_main p "
                              "ON s.I_NumProtocollo = p.N_RegNumProtocollo "
                              "WHERE s.N_ScaAnno = ? AND p.N_RegAnno = s.N_DocAnno "
                              "AND p.A_RegCausaleContMovimento = 'AC'");
    params << filter.intYear;
    sql += filterConditions(filter, QStringLiteral("s"), params);
    // The order key is month * 100 + day (7 May is 507, 12 January 112), so within the one year
    // read it sorts by due date.
    sql += mstrOrderBy(QStringLiteral("s.N_ScaOrdine, s.%1, s.%2").arg(docYear, number));
    return sql;
}

bool readDueSchedule(const DbConn &conn, int eTipoScadenze, const DueScheduleFilter &filter, DbRows &rows,
                     DbError &err)
{
    QVariantList params;
    const QString sql = dueScheduleSql(eTipoScadenze, filter, params);
    return dbQuery(conn, sql, params, rows, err);
}

bool readDueScheduleTexts(const DbConn &conn, int eTipoScadenze, const DueScheduleFilter &filter, DbTexts &texts,
                          DbError &err)
{
    QVariantList params;
    const QString sql = dueScheduleSql(eTipoScadenze, filter, params);
    return dbQueryTexts(conn, sql, params, texts, err);
}

QStringList mlstRowTexts(const DbRows &rows, int r)
{
    QStringList texts;
    texts.reserve(rows.colCount());
    for (int c = 0; c < rows.colCount(); ++c)
        texts.append(rows.text(c, r));
    return texts;
}

namespace {

// The texts joined by sep, or the empty text when blnNullPart. Built in one
// allocation: it runs for every row of a list of a whole year.
QString joinedTexts(bool blnNullPart, std::initializer_list<QStringView> parts, QLatin1Char sep)
{
    if (blnNullPart)
        return QString();
    // Room for the separators first, one fewer than the parts: "07", "05" and "2025" need 2 + 8 =
    // 10 characters.
    qsizetype size = qsizetype(parts.size()) - 1;
    for (QStringView p : parts)
        size += p.size();
    QString out;
    out.reserve(size);
    bool first = true;
    for (QStringView p : parts) {
        if (!first)
            out += sep;
        out += p;
        first = false;
    }
    return out;
}

// As the value would read: a whole number as it is, a real rounded, a text
// that is no number 0.
bool flagSet(const QString &strText)
{
    // The two commonest texts of an unset flag leave before any conversion. Of the others, "-1" is
    // set, "0.4" rounds to 0 and is not, and "abc" converts to 0 and is not.
    if (strText.isEmpty() || strText == QLatin1String("0"))
        return false;
    bool ok = false;
    const qint64 lngValue = strText.toLongLong(&ok);
    return ok ? lngValue != 0 : qRound64(strText.toDouble()) != 0;
}

QString flagCell(const QString &strText) { return flagSet(strText) ? QStringLiteral("*") : QString(); }

} // namespace

// Answers "", "0" and "-1" on the raw bytes, without building a QString; the rest goes to flagSet,
// so the answer matches the flag cell's.
bool mblnFlagText(QByteArrayView utf8)
{
    if (utf8.isEmpty() || utf8 == "0")
        return false;
    if (utf8 == "-1")
        return true;
    return flagSet(QString::fromUtf8(utf8));
}

// Joins the parts and splits them again on purpose: the decision is then taken on the text the
// cell shows, and not on the separate columns.
bool mblnDueTextsReached(bool blnNullPart, QByteArrayView day, QByteArrayView month, QByteArrayView year,
                         const QDate &datToday)
{
    const QString strCell = blnNullPart ? QString()
                                        : joinedTexts(false,
                                                      {QString::fromUtf8(day), QString::fromUtf8(month),
                                                       QString::fromUtf8(year)},
                                                      QLatin1Char('/'));
    QString d, m, y;
    SplitDateText(strCell, d, m, y);
    return mblnDueReached(d, m, y, datToday);
}

// Works once per row: the cells it overwrites are also its sources. A second pass would join the
// date onto itself and read "*" as no number, which empties the flag.
void mJoinDueTextCells(QStringList &cells, const DueTextColumns &cols, DueTextsMemo &memo)
{
    if (cells.size() < cols.intColumns)
        cells.resize(cols.intColumns);
    // The mask is a single digit from 0 to 3, so subtracting the character '0' gives its value; an
    // empty text counts as no NULL part.
    const QString &nulls = cells.at(cols.intNullParts);
    const int intNulls = nulls.isEmpty() ? 0 : nulls.at(0).unicode() - u'0';
    constexpr QLatin1Char slash('/');
    // These are references into the list, not copies: once the day's cell is assigned, day reads
    // the joined date. The memo must therefore take the parts before the cell is written.
    const QString &day = cells.at(cols.intDay), &month = cells.at(cols.intMonth), &year = cells.at(cols.intYear);
    if (intNulls & 1) {
        // The memo is left alone here, so the next row can still reuse the last complete date.
        cells[cols.intDay] = QString();
    } else if (day == memo.strDay && month == memo.strMonth && year == memo.strYear && !memo.strDate.isNull()) {
        // A fresh memo has empty parts and would match a row of empty texts; the isNull test above
        // sends that row to the join.
        cells[cols.intDay] = memo.strDate;
    } else {
        memo.strDay = day;
        memo.strMonth = month;
        memo.strYear = year;
        memo.strDate = joinedTexts(false, {day, month, year}, slash);
        cells[cols.intDay] = memo.strDate;
    }
    cells[cols.intNumber] = joinedTexts(intNulls & 2, {cells.at(cols.intNumber), cells.at(cols.intDocYear)}, slash);
    cells[cols.intFlag] = flagCell(cells.at(cols.intFlag));
}

void dueScheduleTextCells(QStringList &cells, DueTextsMemo &memo)
{
    // In the order of DueTextColumns: 12 columns, NULL mask in 11, day 2, month 8, year 9, number
    // 4, document year 10, flag 7.
    mJoinDueTextCells(cells, {12, 11, 2, 8, 9, 4, 10, 7}, memo);
    // Month, year, document year and mask have served the join and are cut off; doing this earlier
    // would lose the parts.
    cells.resize(8);
}

// The -1 entries are the cells the join rewrites: date 2, number 4 and flag 7.
QList<int> dueScheduleTextColumns() { return {0, 1, -1, 3, -1, 5, 6, -1}; }

QStringList dueScheduleCells(const DbRows &rows, int r)
{
    QStringList cells = mlstRowTexts(rows, r);
    DueTextsMemo memo;
    dueScheduleTextCells(cells, memo);
    return cells;
}

bool mblnDueReached(const QString &strDay, const QString &strMonth, const QString &strYear, const QDate &datToday)
{
    const QDate d = mdatFromParts(strDay, strMonth, strYear);
    // A date equal to datToday counts as reached.
    return d.isValid() && d <= datToday;
}

// Stores -1 for paid; the filter compares with 0, so any other non-zero value reads as paid too.
StoreResult setDuePaid(const DbConn &conn, int eTipoScadenze, const QString &strCodice, bool blnPaid)
{
    return updateOne(conn,
                     QStringLiteral("UPDATE %1 SET B_ScaPagata = ? WHERE I_CodScadenza = ?").arg(table(eTipoScadenze)),
                     {blnPaid ? -1 : 0, mvntLong(strCodice.trimmed())});
}

// The order key is written along with the date because the list sorts by it: 7 May stores "07",
// "05" and 507. An instalment moved to another year leaves the list of the old one.
StoreResult renewDueDate(const DbConn &conn, int eTipoScadenze, const QString &strCodice, int intDay, int intMonth,
                         int intYear)
{
    const QString strDay = QStringLiteral("%1").arg(intDay, 2, 10, QLatin1Char('0'));
    const QString strMonth = QStringLiteral("%1").arg(intMonth, 2, 10, QLatin1Char('0'));
    return updateOne(conn,
                     QStringLiteral("UPDATE %1 SET A_ScaGiorno = ?, A_ScaMese = ?, N_ScaAnno = ?, N_ScaOrdine = ? "
                                    "WHERE I_CodScadenza = ?")
                         .arg(table(eTipoScadenze)),
                     {strDay, strMonth, intYear, intMonth * 100 + intDay, mvntLong(strCodice.trimmed())});
}

// The text is stored as given; mblnNormaliseDueAmount makes the form that belongs here.
StoreResult setDueAmount(const DbConn &conn, int eTipoScadenze, const QString &strCodice, const QString &strAmount)
{
    return updateOne(
        conn, QStringLiteral("UPDATE %1 SET A_ScaImportoTot = ? WHERE I_CodScadenza = ?").arg(table(eTipoScadenze)),
        {strAmount, mvntLong(strCodice.trimmed())});
}

QString mstrDueDateText(int intDay, int intMonth, int intYear)
{
    return QStringLiteral("%1/%2/%3")
        .arg(intDay, 2, 10, QLatin1Char('0'))
        .arg(intMonth, 2, 10, QLatin1Char('0'))
        .arg(intYear);
}

// Points may stand anywhere before the comma but not after it, and a second comma fails as a
// non-digit among the decimals. At least one digit is needed: ",5" passes, "," and "-" do not. The
// limit of 128 keeps out the digits of other scripts.
bool mblnIsItalianNumber(const QString &strTyped)
{
    QString s = strTyped.trimmed();
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+')))
        s = s.mid(1).trimmed();
    const qsizetype comma = s.indexOf(QLatin1Char(','));
    const QString whole = comma < 0 ? s : s.left(comma);
    const QString decimals = comma < 0 ? QString() : s.mid(comma + 1);
    int digits = 0;
    for (QChar c : whole) {
        if (c.isDigit() && c.unicode() < 128)
            ++digits;
        else if (c != QLatin1Char('.'))
            return false;
    }
    for (QChar c : decimals) {
        if (!(c.isDigit() && c.unicode() < 128))
            return false;
        ++digits;
    }
    return digits > 0;
}

bool mblnNormaliseDueAmount(const QString &strTyped, QString &strStored)
{
    if (!mblnIsItalianNumber(strTyped))
        return false;
    QString s = strTyped.trimmed();
    // The points must go before the comma becomes one: the other way round "1234,5" would end as
    // 12345.
    s.remove(QLatin1Char('.'));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = s.toDouble(&ok);
    if (!ok)
        return false;
    strStored = mstrMoneyText(mdblRound(value, true));
    return true;
}

// "12/2025" gives "2025" and "00012", so 202500012. Without the padding "10/2024" (202410) would
// sort after "9/2025" (20259). The order holds for numbers of up to five digits; a key that is no
// whole number reads 0.
qint64 mlngNumberYearKey(const QString &strRef)
{
    const qsizetype slash = strRef.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return 0;
    const QString number = strRef.left(slash).trimmed();
    const QString key = strRef.mid(slash + 1).trimmed() + number.rightJustified(5, QLatin1Char('0'));
    return key.toLongLong();
}

// Compared as texts, "900,00" would come after "1.234,50"; with the points dropped the value
// decides.
double mdblAmountKey(const QString &strAmount)
{
    QString s = strAmount;
    s.remove(QLatin1Char('.'));
    return mdblFromAmountText(s);
}
