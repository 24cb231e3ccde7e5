/*
 * Runs every lookup through one template, shown, which takes the search itself as a callable and
 * handles the connection, the errors and the not-found message around it. Most functions only pair
 * a CodeLookup kind with a message number and go through shownCode. The account, quote and
 * accounting-reason lookups call shown directly, because their reads take further arguments or
 * fill further row sets.
 */
#include "ui/lookups.h"

#include "core/messages.h"
#include "core/pointer.h"

namespace {

// One silent lookup on a connection of its own, then what the user sees: the
// database error window on a failure, the not-found message (intMsg, its "@"
// replaced by strAt) when nothing was found and blnShowMsg says so.
template <typename Read>
DbRows shown(int intMsg, bool blnShowMsg, const QString &strAt, Read &&read)
{
    HourglassScope hourglass;
    DbConn conn;
    // Nothing was searched on this path, so intMsg is not shown.
    if (!mblnOpenDb(conn))
        return DbRows();
    DbRows rows;
    DbError err;
    const bool found = read(conn, rows, err);
    // Tested before found, so that a failed statement is not reported as a missing record.
    if (err.failed()) {
        // The hourglass scope lasts until the return, so the pointer is reset before the user gets
        // a window to answer.
        mSetPointerNormal();
        mShowDbError(err);
        mCloseDb(conn);
        return DbRows();
    }
    // Closed before the not-found message, so the connection is not held while the user reads it.
    mCloseDb(conn);
    if (found)
        return rows;
    if (blnShowMsg) {
        mSetPointerNormal();
        mintShowMessageAs(intMsg, MsgKind::Warning, strAt);
    }
    return DbRows();
}

DbRows shownCode(CodeLookup kind, const QString &code, int intMsg, bool blnShowMsg = true)
{
    // Capturing by reference is sound here, since shown runs the callable before it returns.
    return shown(intMsg, blnShowMsg, QString(), [&](const DbConn &conn, DbRows &rows, DbError &err) {
        return lookupRows(conn, kind, code, rows, err);
    });
}

} // namespace

// A code without a record, say "7", gives message 147 and empty rows.
DbRows mvntGetAgente(const QString &c) { return shownCode(CodeLookup::Agent, c, 147); }
DbRows mvntGetListino(const QString &c) { return shownCode(CodeLookup::PriceList, c, 132); }
DbRows mvntGetPagamento(const QString &c) { return shownCode(CodeLookup::PaymentTerm, c, 151); }
DbRows mvntGetBanca(const QString &c) { return shownCode(CodeLookup::Bank, c, 124); }
DbRows mvntGetVettore(const QString &c) { return shownCode(CodeLookup::Carrier, c, 136); }
DbRows mvntGetDestinazione(const QString &c) { return shownCode(CodeLookup::Destination, c, 140); }
DbRows mvntGetPorto(const QString &c) { return shownCode(CodeLookup::FreightTerm, c, 143); }
DbRows mvntGetCodiceIva(const QString &c) { return shownCode(CodeLookup::VatCode, c, 150); }
DbRows mvntGetCausale(const QString &c) { return shownCode(CodeLookup::TransportReason, c, 155); }
DbRows mvntGetSpedizione(const QString &c) { return shownCode(CodeLookup::Shipping, c, 157); }
DbRows mvntGetAspettoBene(const QString &c) { return shownCode(CodeLookup::GoodsAppearance, c, 158); }
DbRows mvntGetArticolo(const QString &c) { return shownCode(CodeLookup::Article, c, 162); }
DbRows mvntGetUnitaMisura(const QString &c) { return shownCode(CodeLookup::Unit, c, 149); }
DbRows mvntGetGruppo(const QString &c) { return shownCode(CodeLookup::Group, c, 298); }
DbRows mvntGetTipoPagamento(const QString &c) { return shownCode(CodeLookup::PaymentType, c, 321); }
DbRows mvntGetTipoScadenza(const QString &c) { return shownCode(CodeLookup::DueDateType, c, 322); }

// With blnShowMsg false a miss returns empty rows silently, but a database error is still shown.
DbRows mvntGetCliente(const QString &c, bool blnShowMsg)
{
    return shownCode(CodeLookup::Customer, c, 156, blnShowMsg);
}

DbRows mvntGetFornitore(const QString &c, bool blnShowMsg)
{
    return shownCode(CodeLookup::Supplier, c, 274, blnShowMsg);
}

DbRows mvntGetConto(const QString &strCodConto, const QString &strCodGruppo)
{
    // Without a group (empty or blanks) a miss is message 299; with one,
    // message 300 names the group as passed.
    const bool blnGroup = !strCodGruppo.trimmed().isEmpty();
    return shown(blnGroup ? 300 : 299, true, blnGroup ? strCodGruppo : QString(),
                 [&](const DbConn &conn, DbRows &rows, DbError &err) {
                     // The group is passed on untrimmed; trimming only chose the message: "  "
                     // leads to 299, "12" to 300 with "12" as its "@" text.
                     return accountRows(conn, strCodConto, strCodGruppo, rows, err);
                 });
}

DbRows mvntGetPreventivo(const QString &strNumPreventivo, const QString &strAnno, DbRows &vntRows)
{
    // The read fills the caller's vntRows directly, while the returned header tells whether the
    // quote was found. If the connection does not open, vntRows keeps what it held.
    return shown(231, true, QString(), [&](const DbConn &conn, DbRows &header, DbError &err) {
        return quoteRows(conn, strNumPreventivo, strAnno, header, vntRows, err);
    });
}

DbRows mvntGetCausaleContabile(const QString &strCodCausale, DbRows &vntLines, DbRows &vntAccounts,
                               bool blnShowMsg)
{
    // Both vntLines and vntAccounts bypass shown in the same way, so test the returned header
    // before using them.
    return shown(295, blnShowMsg, QString(), [&](const DbConn &conn, DbRows &header, DbError &err) {
        return accountingReasonRows(conn, strCodCausale, header, vntLines, vntAccounts, err);
    });
}
