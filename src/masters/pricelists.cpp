/*
 * Works out the net price of a sale condition and stores a price list with its article rows. The
 * price functions work on amounts held as text and don't touch the database. menmSavePriceList
 * opens its own connection and does all its writing in one transaction. Its statements go through
 * run, apart from the identity query, and a failure that ends the save after the transaction has
 * begun goes through fail, so a list is stored whole or not at all.
 */
#include "masters/pricelists.h"

#include "core/amounts.h"
#include "core/db.h"
#include "core/globals.h"
#include "core/messages.h"

// Empty text stays empty, so a blank condition doesn't turn into a zero amount.
QString mstrConditionPad(const QString &strAmount, int intDecimals)
{
    if (strAmount.isEmpty() || intDecimals <= 0)
        return strAmount;
    return mstrPadDecimals(strAmount, intDecimals);
}

// Discounts apply one after another to the already reduced price. List price 100 less 10 is 90;
// 10% leaves 81 and a further 5% leaves 76.95, where a single 15% would give 76.50.
QString mstrConditionNetPrice(const QString &strPrezzoListino, const QString &strRibasso,
                              const QString &strSconto1, const QString &strSconto2,
                              const QString &strSconto3)
{
    double dblNet = mdblFromAmount(strPrezzoListino) - mdblFromAmount(strRibasso);
    for (const QString *s : {&strSconto1, &strSconto2, &strSconto3}) {
        const double dblSconto = mdblFromAmount(*s);
        // Zero and negative discounts are skipped, so a negative one can't raise the price.
        if (dblSconto > 0)
            dblNet = dblNet - dblNet * dblSconto / 100.0;
    }
    dblNet = mdblRound(dblNet, false);
    // Tested after rounding, so an amount that rounds to zero also gives empty text, as does a
    // reduction above the list price (5 less 8).
    if (!(dblNet > 0))
        return QString();
    return mstrConditionPad(mstrFromNumber(dblNet), gintDecMoney);
}

namespace {

// One statement of the save; false after the database error window.
bool run(const DbConn &conn, const QString &sql, const QVariantList &params, DbRows &rows,
         bool blnGetRows = false)
{
    // A query is judged by the error flag alone, whatever mblnExecute returns, which leaves
    // callers to test for an empty result themselves.
    bool blnError = false;
    const bool ok = mblnExecute(conn, sql, rows, blnGetRows, blnError, true, params);
    return blnGetRows ? !blnError : ok;
}

// Rolls back before closing and hands the result through, so callers can leave with one return
// statement.
PriceListSave fail(DbConn &conn, PriceListSave result)
{
    conn->rollbackTrans();
    mCloseDb(conn);
    return result;
}

QVariantList rowValues(const QString &strCode, const PriceListRow &r)
{
    // The order must match the columns of kInsertRow; the update also relies on the two keys
    // coming first.
    QVariantList v{strCode, r.strCodArticolo};
    for (int i = 0; i < 6; ++i)
        v << r.lstCondition.value(i);
    return v;
}

} // namespace

// Action 1 inserts; any other value updates. strDate is stored only for a new list. An update
// leaves alone the stored articles that rows doesn't name.
PriceListSave menmSavePriceList(int enmAction, const QString &strCode, const QString &strDesc,
                                const QString &strDate, bool blnRows, const QList<PriceListRow> &rows,
                                qint64 &lngIdentity)
{
    lngIdentity = -1;
    DbConn conn;
    if (!mblnOpenDb(conn))
        return PriceListSave::Failed;
    // No transaction exists yet at this point, so the connection is just closed, without the
    // rollback in fail.
    if (!conn->beginTrans()) {
        mCloseDb(conn);
        mintShowMessageAs(100, MsgKind::Error);
        return PriceListSave::Failed;
    }

    static const QString kInsertRow = QStringLiteral(
        "INSERT INTO tb_listini_base (A_CodListino, A_CodArticolo, A_LisPrezzoListino, A_LisRibasso, "
        "A_LisSconto1, A_LisSconto2, A_LisSconto3, A_LisPrezzo) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    DbRows vntRows;
    if (enmAction == 1) {
        if (!run(conn, QStringLiteral("SELECT I_CodListino FROM tb_listini WHERE A_CodListino = ?"),
                 {strCode}, vntRows, true))
            return fail(conn, PriceListSave::Failed);
        if (vntRows.rowCount() > 0)
            return fail(conn, PriceListSave::DuplicateCode);
        if (!run(conn,
                 QStringLiteral("INSERT INTO tb_listini (A_CodListino, A_LisDescrizione, A_LisDataCrezione) "
                                "VALUES (?, ?, ?)"),
                 {strCode, strDesc, strDate}, vntRows))
            return fail(conn, PriceListSave::Failed);
        // Read before the article rows go in, because @@identity reports the connection's latest
        // insert. If the query fails, the save continues and lngIdentity stays -1.
        DbRows id;
        bool blnIdError = false;
        if (mblnExecute(conn, QStringLiteral("SELECT @@identity"), id, true, blnIdError, false) &&
            id.rowCount() > 0)
            lngIdentity = id.number(0, 0);
        if (blnRows)
            for (const PriceListRow &r : rows)
                if (!run(conn, kInsertRow, rowValues(strCode, r), vntRows))
                    return fail(conn, PriceListSave::Failed);
    } else {
        if (!run(conn, QStringLiteral("UPDATE tb_listini SET A_LisDescrizione = ? WHERE A_CodListino = ?"),
                 {strDesc, strCode}, vntRows))
            return fail(conn, PriceListSave::Failed);
        // Here scalar() holds the number of rows the UPDATE touched; 0 means no list has this
        // code.
        if (vntRows.scalar() == 0)
            return fail(conn, PriceListSave::NotFound);
        // Each article's row is rewritten where the list has it and
        // inserted where it has none: one statement for a row already there.
        if (blnRows) {
            static const QString kUpdateRow = QStringLiteral(
                "UPDATE tb_listini_base SET A_LisPrezzoListino = ?, A_LisRibasso = ?, A_LisSconto1 = ?, "
                "A_LisSconto2 = ?, A_LisSconto3 = ?, A_LisPrezzo = ? "
                "WHERE A_CodListino = ? AND A_CodArticolo = ?");
            // An article named twice ends up with its last values, since the second UPDATE finds
            // the row already there.
            for (const PriceListRow &r : rows) {
                // Drops the two keys from the front and appends them again, because the WHERE
                // parameters come last.
                QVariantList v = rowValues(strCode, r).mid(2);
                v << strCode << r.strCodArticolo;
                if (!run(conn, kUpdateRow, v, vntRows))
                    return fail(conn, PriceListSave::Failed);
                if (vntRows.scalar() == 0 && !run(conn, kInsertRow, rowValues(strCode, r), vntRows))
                    return fail(conn, PriceListSave::Failed);
            }
        }
    }
    if (!conn->commitTrans()) {
        // Rolls back and closes first, so no transaction stays open while the message waits.
        fail(conn, PriceListSave::Failed);
        mintShowMessageAs(100, MsgKind::Error);
        return PriceListSave::Failed;
    }
    mCloseDb(conn);
    return PriceListSave::Saved;
}
