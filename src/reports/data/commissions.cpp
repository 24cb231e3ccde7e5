/*
 * Reads agents and their invoices and works out commissions on the texts as stored. The agents
 * come through the caller's connection, while the invoice query opens and closes its own.
 * AddCommission touches no database: the caller runs it once per row and carries the total between
 * calls.
 */
#include "reports/data/commissions.h"

#include "core/amounts.h"
#include "core/documentamounts.h"

bool readCommissionAgents(const DbConn &conn, DbRows &rows, DbError &err)
{
    return dbQuery(conn,
                   QStringLiteral("SELECT I_CodAgente, A_AgeNome FROM tb_agenti")
                       + mstrOrderBy(QStringLiteral("A_AgeNome, I_CodAgente")),
                   {}, rows, err);
}

bool LoadCommissionInvoices(const CommissionQuery &q, DbRows &rows, DbError &err)
{
    rows.clear();
    err.clear();
    DbConn conn;
    if (!dbOpen(conn, err))
        return false;
    // The month is cast because text comparison would put "10" before "9". BETWEEN includes both
    // ends, so equal months select a single month.
    static const QString sql = QStringLiteral(
        "SELECT f.I_NumFattura, f.A_FattGiorno, f.A_FattMese, f.N_FattAnno, f.A_FattImponibileTot, "
        "c.A_CliRagioneSociale, c.A_CliProvvigione "
        "FROM tb_agenti a INNER JOIN tb_clienti c ON UPPER(c.A_CodAgente) = UPPER(a.A_CodAgente) "
        "INNER JOIN tb_fatture_main f ON f.I_CodCliente = c.I_CodCliente "
        "WHERE a.I_CodAgente = ? AND f.N_FattAnno = ? AND CAST(f.A_FattMese AS INTEGER) BETWEEN ? AND ? "
        "ORDER BY f.I_NumFattura");
    // A code that is no number names no agent.
    bool blnNumber = false;
    const qlonglong lngAgent = q.strCodAgente.trimmed().toLongLong(&blnNumber);
    const QVariant vntAgent = blnNumber ? QVariant(lngAgent) : QVariant(q.strCodAgente);
    // The result is not used, since dbQuery's false can also mean no rows; err alone decides
    // below, after the connection is closed on either path.
    dbQuery(conn, sql, {vntAgent, q.intYear, q.intNumMeseStart, q.intNumMeseEnd}, rows, err);
    mCloseDb(conn);
    if (err.failed()) {
        rows.clear();
        return false;
    }
    return true;
}

void AddCommission(const QString &strImponibile, const QString &strProvvigione, bool blnAdd,
                   QString &strCommission, double &dblTotal)
{
    strCommission.clear();
    // "1.200,00" at "5" gives 1200 x 5 / 100 = 60, returned as "60,00"; a total of 100 becomes
    // 160, or 40 when blnAdd is false.
    const double dblCommission =
        mdblRound(n15(shownAmountValue(strImponibile) * shownAmountValue(strProvvigione) / 100), true);
    dblTotal = mdblRound(n15(blnAdd ? dblTotal + dblCommission : dblTotal - dblCommission), true);
    strCommission = mstrMoneyText(dblCommission);
}

QString mstrCommissionInvoiceText(const DbRows &rows, int intRow)
{
    return QStringLiteral("Nr. ") + rows.text(kComNumFattura, intRow) + QStringLiteral(" del ")
           + rows.text(kComGiorno, intRow) + u'/' + rows.text(kComMese, intRow) + u'/'
           + rows.text(kComAnno, intRow);
}
