#include "due_dates/data/schedulestore.h"

#include "core/amounts.h"
#include "core/sharedroutines.h"

namespace {

bool isSales(int eTipoScadenze) { return eTipoScadenze == 1; }

QString table(int eTipoScadenze)
{
    return isSales(eTipoScadenze) ? QStringLiteral("tb_scadenze") : QStringLiteral("tb_scadenze_acquisti");
}

// The month and paid conditions of a load (the year is the caller's).
QString filterConditions(const DueScheduleFilter &filter, const QString &strAlias, QVariantList &params)
{
    QString sql = mstrPeriodMonthCondition(strAlias + QStringLiteral(".A_ScaMese"), filter.lngPeriodo, params);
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
    if (lngChanged == 0)
        res.status = StoreResult::Status::NotFound;
    return res;
}

} // namespace

QString dueScheduleSql(int eTipoScadenze, const DueScheduleFilter &filter, QVariantList &params)
{
    params.clear();
    QString sql;
    if (isSales(eTipoScadenze)) {
        sql = QStringLiteral("SELECT s.I_CodScadenza, s.A_ScaGiorno, s.A_ScaMese, s.N_ScaAnno, s.A_ScaCliente, "
                             "s.I_NumFattura, s.N_FattAnno, s.A_ScaImportoTot, s.B_ScaPagata, s.N_ScaOrdine "
                             "FROM tb_scadenze s WHERE s.N_ScaAnno = ?");
        params << filter.intYear;
        sql += filterConditions(filter, QStringLiteral("s"), params);
        sql += QStringLiteral(" ORDER BY s.N_ScaOrdine, s.N_FattAnno, s.I_NumFattura");
    } else {
        sql = QStringLiteral("SELECT s.I_CodScadenza, s.A_ScaGiorno, s.A_ScaMese, s.N_ScaAnno, s.A_ScaFornitore, "
                             "s.I_NumProtocollo, s.N_DocAnno, s.A_ScaImportoTot, s.B_ScaPagata, s.N_ScaOrdine, "
                             "p.A_RegNumDocumento || ' - ' || p.A_RegDocGiorno || '/' || p.A_RegDocMese || '/' || "
                             "p.A_RegDocAnno "
                             "FROM tb_scadenze_acquisti s INNER JOIN tb_prima_nota_main p "
                             "ON s.I_NumProtocollo = p.N_RegNumProtocollo "
                             "WHERE s.N_ScaAnno = ? AND p.N_RegAnno = s.N_DocAnno "
                             "AND p.A_RegCausaleContMovimento = 'AC'");
        params << filter.intYear;
        sql += filterConditions(filter, QStringLiteral("s"), params);
        sql += QStringLiteral(" ORDER BY s.N_ScaOrdine, s.N_DocAnno, s.I_NumProtocollo");
    }
    return sql;
}

bool readDueSchedule(const DbConn &conn, int eTipoScadenze, const DueScheduleFilter &filter, DbRows &rows,
                     DbError &err)
{
    QVariantList params;
    const QString sql = dueScheduleSql(eTipoScadenze, filter, params);
    return dbQuery(conn, sql, params, rows, err);
}

QString mstrJoinedColumns(const DbRows &rows, int r, std::initializer_list<int> cols, QLatin1StringView sep)
{
    // Built in one allocation: it runs for every row of a list of a whole
    // year.
    QString parts[3];
    Q_ASSERT(cols.size() <= std::size(parts));
    qsizetype size = 0;
    int i = 0;
    for (int c : cols) {
        const QVariant &v = rows.at(c, r);
        if (v.isNull())
            return QString();
        parts[i] = rows.text(c, r);
        size += parts[i].size() + (i > 0 ? sep.size() : 0);
        ++i;
    }
    QString out;
    out.reserve(size);
    for (int k = 0; k < i; ++k) {
        if (k > 0)
            out += sep;
        out += parts[k];
    }
    return out;
}

QStringList dueScheduleCells(int eTipoScadenze, const DbRows &rows, int r)
{
    constexpr QLatin1StringView slash("/");
    QStringList cells;
    cells.reserve(8);
    cells << rows.text(0, r) << rows.text(9, r) << mstrJoinedColumns(rows, r, {1, 2, 3}, slash)
          << rows.text(4, r) << mstrJoinedColumns(rows, r, {5, 6}, slash);
    // The purchase's document ("number - dd/mm/yyyy") comes joined by the
    // statement: NULL, hence empty, when any of its parts is missing.
    cells << (isSales(eTipoScadenze) || rows.colCount() < 11 ? QString() : rows.text(10, r));
    cells << rows.text(7, r);
    const QVariant &paid = rows.at(8, r);
    cells << (!paid.isNull() && paid.toLongLong() != 0 ? QStringLiteral("*") : QString());
    return cells;
}

bool mblnDueReached(const QString &strDay, const QString &strMonth, const QString &strYear, const QDate &datToday)
{
    const QDate d = mdatFromParts(strDay, strMonth, strYear);
    return d.isValid() && d <= datToday;
}

StoreResult setDuePaid(const DbConn &conn, int eTipoScadenze, const QString &strCodice, bool blnPaid)
{
    return updateOne(conn,
                     QStringLiteral("UPDATE %1 SET B_ScaPagata = ? WHERE I_CodScadenza = ?").arg(table(eTipoScadenze)),
                     {blnPaid ? -1 : 0, mvntLong(strCodice.trimmed())});
}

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
    s.remove(QLatin1Char('.'));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = s.toDouble(&ok);
    if (!ok)
        return false;
    strStored = mstrMoneyText(mdblRound(value, true));
    return true;
}

qint64 mlngNumberYearKey(const QString &strRef)
{
    const qsizetype slash = strRef.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return 0;
    const QString number = strRef.left(slash).trimmed();
    const QString key = strRef.mid(slash + 1).trimmed() + number.rightJustified(5, QLatin1Char('0'));
    return key.toLongLong();
}

double mdblAmountKey(const QString &strAmount)
{
    QString s = strAmount;
    s.remove(QLatin1Char('.'));
    return mdblFromAmountText(s);
}
