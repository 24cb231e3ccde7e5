/*
 * Reads and updates the instalments paid by RIBA. One set of filter conditions serves both the
 * list and the printed sheet, so the two pick the same instalments for the same filter. List rows
 * come from the query with raw columns, which ribaListTextCells turns into nine cells by position;
 * the select and those positions must change together. The two updates run through inTransaction,
 * so a list of codes is changed as a whole or not at all.
 */
#include "due_dates/data/ribastore.h"

#include "core/amounts.h"
#include "core/sharedroutines.h"
#include "core/storetransaction.h"
#include "due_dates/data/schedulestore.h"

namespace {

// The conditions the list and the sheet share, on the invoice f and the
// instalment s.
QString ribaConditions(const RibaFilter &filter, QVariantList &params)
{
    // Year and month are those of the invoice, not of the due date. Values are appended to params
    // in the order of their placeholders, so a condition and its value must move together.
    QString sql = QStringLiteral(" WHERE f.N_FattAnno = ? AND s.A_CodTipoPagamento = 'RIBA'");
    params << filter.intYear;
    sql += mstrPeriodMonthCondition(QStringLiteral("f.A_FattMese"), filter.intMese, params);
    // Any intTipo other than 0 and 1 adds no condition: presented and not presented receipts both
    // come.
    if (filter.intTipo == 0)
        sql += QStringLiteral(" AND s.B_ScaRiBaPresentata = 0");
    else if (filter.intTipo == 1)
        sql += QStringLiteral(" AND s.B_ScaRiBaPresentata <> 0");
    // Bank code 0 means no filter on the bank.
    if (filter.lngCodBanca != 0) {
        sql += QStringLiteral(" AND s.I_CodBanca = ?");
        params << filter.lngCodBanca;
    }
    return sql;
}

// Runs fnSteps (which fills res) inside the transaction the caller has open
// on conn, or else inside one of its own that is committed when it left res
// ok; any other outcome rolls back.
template <class Steps> StoreResult inTransaction(const DbConn &conn, Steps &&fnSteps)
{
    return dbInCallersOrOwnTransaction(
        conn,
        [&] {
            StoreResult res;
            fnSteps(res);
            return res;
        },
        [](const StoreResult &res) { return res.ok(); },
        [](const DbError &err) {
            // An error of the transaction itself, which blnTransaction tells apart from a failed
            // statement reported by fnSteps.
            StoreResult res;
            res.status = StoreResult::Status::Failed;
            res.error = err;
            res.blnTransaction = true;
            return res;
        });
}

} // namespace

QString ribaListSql(const RibaFilter &filter, QVariantList &params)
{
    params.clear();
    // The last column, 12, is a mask: 1 when a part of the due date is null, plus 2 when the
    // invoice number or year is. The left join keeps instalments without a matching bank, with
    // empty bank texts.
    QString sql = QStringLiteral(
        "SELECT s.I_CodScadenza, s.N_ScaAnno, s.N_ScaOrdine, s.A_ScaGiorno, s.A_ScaCliente, s.I_NumFattura, "
        "s.A_ScaImportoTot, s.B_ScaRiBaPresentata, COALESCE(b.A_BanDescrizione, ''), s.A_ScaMese, s.N_FattAnno, "
        "COALESCE(b.A_BanAgenzia, ''), "
        "(s.A_ScaGiorno IS NULL OR s.A_ScaMese IS NULL OR s.N_ScaAnno IS NULL) "
        "+ 2 * (s.I_NumFattura IS NULL OR s.N_FattAnno IS NULL) "
        "FROM (tb_scadenze s INNER JOIN tb_fatture_main f "
        "ON s.I_NumFattura = f.I_NumFattura AND s.N_FattAnno = f.N_FattAnno) "
        "LEFT JOIN tb_banche b ON s.I_CodBanca = b.I_CodBanca");
    sql += ribaConditions(filter, params);
    sql += QStringLiteral(" ORDER BY s.N_ScaAnno, s.N_ScaOrdine, s.N_FattAnno, s.I_NumFattura");
    return sql;
}

bool readRibaList(const DbConn &conn, const RibaFilter &filter, DbRows &rows, DbError &err)
{
    QVariantList params;
    const QString sql = ribaListSql(filter, params);
    return dbQuery(conn, sql, params, rows, err);
}

bool readRibaListTexts(const DbConn &conn, const RibaFilter &filter, DbTexts &texts, DbError &err)
{
    QVariantList params;
    const QString sql = ribaListSql(filter, params);
    return dbQueryTexts(conn, sql, params, texts, err);
}

void ribaListTextCells(QStringList &cells, DueTextsMemo &memo)
{
    // The indexes are positions in ribaListSql: 12 the null mask, 3, 9 and 1 the day, month and
    // year due, 5 and 10 the invoice number and year, 7 the presented flag. The row must still
    // have all its columns, so a row already converted cannot be passed again.
    mJoinDueTextCells(cells, {13, 12, 3, 9, 1, 5, 10, 7}, memo);
    // The bank text is built again only when bank or agency differs from the previous row's. The
    // isNull test covers the first row, whose empty texts would otherwise match a new memo.
    if (cells.at(8) != memo.strBank || cells.at(11) != memo.strAgency || memo.strBankText.isNull()) {
        memo.strBank = cells.at(8);
        memo.strAgency = cells.at(11);
        memo.strBankText = mstrOwnBankText(memo.strBank, memo.strAgency);
    }
    cells[8] = memo.strBankText;
    // Cut last, since the agency in column 11 is needed above.
    cells.resize(9);
}

// -1 marks the cells not taken straight from a query column, among them 8, the bank text; the
// others keep the column of the same number.
QList<int> ribaListTextColumns() { return {0, 1, 2, -1, 4, -1, 6, -1, -1}; }

QStringList ribaListCells(const DbRows &rows, int r)
{
    QStringList cells = mlstRowTexts(rows, r);
    // A new memo for each call, so nothing is reused from row to row here.
    DueTextsMemo memo;
    ribaListTextCells(cells, memo);
    return cells;
}

bool readOwnBanks(const DbConn &conn, DbRows &rows, DbError &err)
{
    // The code ends the order, so that banks with equal description and agency still come in a
    // fixed sequence.
    return dbQuery(conn,
                   QStringLiteral("SELECT I_CodBanca, A_BanDescrizione, A_BanAgenzia FROM tb_banche "
                                  "WHERE B_BanPropria <> 0")
                       + mstrOrderBy(QStringLiteral("A_BanDescrizione, A_BanAgenzia, I_CodBanca")),
                   {}, rows, err);
}

QString mstrOwnBankText(const QString &strDescrizione, const QString &strAgenzia)
{
    // An agency of blanks counts as none. Agency "3" appends " - Ag. 3" to the description.
    if (strAgenzia.trimmed().isEmpty())
        return strDescrizione;
    return strDescrizione + QStringLiteral(" - Ag. ") + strAgenzia;
}

StoreResult setRibaPresented(const DbConn &conn, const QStringList &lstCodes, bool blnPresented)
{
    return inTransaction(conn, [&](StoreResult &res) {
        qint64 lngChangedAll = 0;
        // The codes go in slices to bound the placeholders of one statement; the transaction
        // around the loop makes the slices one change. An empty list runs no statement and ends
        // ok.
        for (qsizetype i = 0; i < lstCodes.size(); i += kRibaCodesPerStatement) {
            const QStringList chunk = lstCodes.mid(i, kRibaCodesPerStatement);
            // The flag comes first because SET stands before the IN list. True is stored as -1,
            // and the filter tests for <> 0.
            QVariantList params{blnPresented ? -1 : 0};
            for (const QString &c : chunk)
                params << mvntLong(c.trimmed());
            qint64 lngChanged = 0;
            if (!dbExec(conn,
                        QStringLiteral("UPDATE tb_scadenze SET B_ScaRiBaPresentata = ? WHERE I_CodScadenza IN (%1)")
                            .arg(mstrPlaceholders(int(chunk.size()))),
                        params, res.error, &lngChanged)) {
                res.status = StoreResult::Status::Failed;
                return;
            }
            lngChangedAll += lngChanged;
        }
        // A receipt deleted or rewritten meanwhile: nothing is kept.
        if (lngChangedAll != lstCodes.size())
            res.status = StoreResult::Status::NotFound;
    });
}

StoreResult assignOwnBank(const DbConn &conn, const QStringList &lstCodes, qint64 lngCodBanca)
{
    return inTransaction(conn, [&](StoreResult &res) {
        for (const QString &c : lstCodes) {
            // The count of changed rows is not asked for: unlike in setRibaPresented, a code that
            // matches no instalment does not fail the call.
            if (!dbExec(conn, QStringLiteral("UPDATE tb_scadenze SET I_CodBanca = ? WHERE I_CodScadenza = ?"),
                        {lngCodBanca, mvntLong(c.trimmed())}, res.error)) {
                res.status = StoreResult::Status::Failed;
                return;
            }
        }
    });
}

QString ribaSheetSql(const RibaFilter &filter, QVariantList &params)
{
    params.clear();
    // Bank, ABI and CAB are the ones written on the invoice, not those of the tb_banche row that
    // the list shows. A date with a null part comes out null as a whole, as || does in SQL.
    QString sql = QStringLiteral(
        "SELECT s.A_ScaGiorno || '/' || s.A_ScaMese || '/' || s.N_ScaAnno, s.A_ScaCliente, f.A_FattIndirizzo, "
        "f.A_FattCap, f.A_FattComune, f.A_FattProvincia, s.A_ScaImportoTot, f.I_NumFattura, "
        "f.A_FattGiorno || '/' || f.A_FattMese || '/' || f.N_FattAnno, f.A_FattBanca, f.A_FattABI, f.A_FattCAB, "
        "f.A_FattPIva FROM tb_fatture_main f INNER JOIN tb_scadenze s "
        "ON f.I_NumFattura = s.I_NumFattura AND s.N_FattAnno = f.N_FattAnno");
    sql += ribaConditions(filter, params);
    sql += QStringLiteral(" ORDER BY s.N_ScaOrdine, f.N_FattAnno, f.I_NumFattura");
    return sql;
}

bool readRibaSheet(const DbConn &conn, const RibaFilter &filter, DbRows &rows, DbError &err)
{
    QVariantList params;
    const QString sql = ribaSheetSql(filter, params);
    return dbQuery(conn, sql, params, rows, err);
}

QString mstrAbiCabLine(const QString &strAbi, const QString &strCab)
{
    // Each label appears only with a code that is not blank: "01234" and "05678" give "ABI 01234
    // CAB 05678". Without an ABI the line begins with the four spaces before CAB.
    QString out;
    if (!strAbi.trimmed().isEmpty())
        out += QStringLiteral("ABI ");
    out += strAbi;
    if (!strCab.trimmed().isEmpty())
        out += QStringLiteral("    CAB ");
    out += strCab;
    return out;
}

QString mstrSheetTotalText(double dblTotal) { return mstrMoneyText(dblTotal); }
