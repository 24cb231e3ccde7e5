/*
 * Saves and loads purchase documents found by identity, protocol and year. insert and update both
 * go through inTransaction, which opens a transaction, has dbSaveNumbered ask protocolTaken about
 * the number, runs the write and commits. They differ in the write itself and in whether the
 * journal is asked about the protocol. Outcomes travel back as a result carrying a status or an
 * error, and load fills the same PurchaseRow that the saves take.
 */
#include "purchases/data/purchasestore.h"

#include "core/numbering.h"
#include "core/storetransaction.h"
#include "core/variant.h"

namespace {

PurchaseSaveResult failedWith(const DbError &err)
{
    PurchaseSaveResult r;
    r.error = err;
    return r;
}

// Runs the write in a transaction of its own, the protocol checked first
// inside it; a failed begin or commit is never taken as saved.
template <typename Write>
PurchaseSaveResult inTransaction(const DbConn &conn, const PurchaseRow &row, std::optional<qint64> editedId,
                                 bool blnNewProtocol, Write &&write)
{
    // Opened before the number check so that check and write belong to one transaction; the scope
    // must live until the commit below.
    TransactionScope scope(conn);
    if (!scope.active())
        return failedWith(scope.error());
    PurchaseSaveResult r = dbSaveNumbered(
        conn,
        [&](NumberingCheck &check, DbError &err) {
            return PurchaseStore::protocolTaken(conn, row, editedId, blnNewProtocol, check, err);
        },
        write, [](const PurchaseSaveResult &r) { return r.ok(); }, failedWith,
        [](const NumberingCheck &check) {
            PurchaseSaveResult taken;
            taken.status = PurchaseStatus::NumberTaken;
            taken.taken = check;
            return taken;
        });
    // A result that is not ok leaves here without reaching the commit.
    if (!r.ok())
        return r;
    // The write may already have set Saved, so a failed commit has to replace the whole result
    // with an error.
    if (!scope.commit())
        return failedWith(scope.error());
    return r;
}

} // namespace

namespace PurchaseStore {

QString nextProtocol(const DbConn &conn, int intYear, DbError &err)
{
    qint64 lngNext = 0;
    return nextDocumentNumber(conn, purchaseProtocolNumbering(), intYear, lngNext, err) ? QString::number(lngNext)
                                                                                        : QString();
}

bool protocolOfJournal(const DbConn &conn, int intYear, qint64 lngProtocol, const QString &strSupplier,
                       const QString &strKind, bool &blnHeld, DbError &err)
{
    DbRows rows;
    // An entry blocks the protocol when it is of the opposite kind, or of the same kind with a
    // type F line on another supplier's account. For a FATT of supplier 7, an AC entry whose only
    // F account is 7 does not block; an NF entry, or an AC entry with F account 9, does.
    blnHeld = dbQuery(
        conn,
        QStringLiteral(
            "SELECT 1 FROM tb_prima_nota_main m WHERE m.N_RegAnno = ? AND m.N_RegNumProtocollo = ? AND "
            "UPPER(m.A_RegCausaleContMovimento) IN ('AC', 'NF') AND (UPPER(m.A_RegCausaleContMovimento) <> ? OR "
            "EXISTS (SELECT 1 FROM tb_prima_nota_descrizione d JOIN tb_gruppi g ON g.A_CodGruppo = d.A_CodGruppo "
            "WHERE d.I_NumRegistrazione = m.I_NumRegistrazione AND d.N_RegAnno = m.N_RegAnno AND "
            "UPPER(g.A_GruppoTipo) = 'F' AND CAST(TRIM(d.A_CodConto) AS INTEGER) <> ?)) LIMIT 1"),
        {intYear, lngProtocol, strKind == u"FATT" ? QStringLiteral("AC") : QStringLiteral("NF"),
         strSupplier.trimmed().toLongLong()},
        rows, err);
    // Finding no entry is a normal answer: blnHeld is false and the call still succeeds. False
    // means the query failed, and blnHeld then says nothing.
    return !err.failed();
}

// The return value tells whether the checks could run, not whether the number is free; that answer
// is in check.blnApplies.
bool protocolTaken(const DbConn &conn, const PurchaseRow &row, std::optional<qint64> editedId, bool blnNewProtocol,
                   NumberingCheck &check, DbError &err)
{
    // When editing, the document's own identity goes along, so that its present number can be told
    // from one held by another document.
    const NumberedDocument edited{QStringLiteral("tb_documenti_acquisto"), editedId.value_or(0)};
    if (!documentNumberTaken(conn, purchaseProtocolNumbering(), row.year, row.protocol, editedId ? &edited : nullptr,
                             check, err))
        return false;
    // A number found among the documents keeps that check's message and proposal. The journal is
    // asked only about a protocol being newly given, so an edit that keeps its protocol is not
    // stopped by a journal entry.
    if (check.blnApplies || !blnNewProtocol)
        return true;
    bool blnHeld = false;
    if (!protocolOfJournal(conn, row.year, row.protocol, row.supplier.code, row.kind, blnHeld, err))
        return false;
    if (blnHeld) {
        check.blnApplies = true;
        check.intMessage = 310;
        // The journal case offers no replacement number, so none may remain from the first check.
        check.strProposal.clear();
    }
    return true;
}

PurchaseSaveResult insert(const DbConn &conn, const PurchaseRow &row)
{
    return inTransaction(conn, row, std::nullopt, true, [&] {
        PurchaseSaveResult r;
        if (!PurchaseRowStore::insert(conn, row, r.error))
            return r;
        r.status = PurchaseStatus::Saved;
        const qint64 id = dbLastIdentity(conn);
        // An identity that is not positive is handed on as -1, while the document still counts as
        // saved.
        r.id = id > 0 ? id : -1;
        return r;
    });
}

PurchaseSaveResult update(const DbConn &conn, const PurchaseRow &row, qint64 lngIdentity, qint64 lngOriginalProtocol)
{
    // Changing the protocol from 12 to 15 makes it a new one and brings in the journal check;
    // saving again under 12 does not.
    return inTransaction(conn, row, lngIdentity, row.protocol != lngOriginalProtocol, [&] {
        PurchaseSaveResult r;
        qint64 changed = 0;
        // The row is matched by the protocol it had before the edit, since row.protocol may
        // already hold the new one. The year is matched as row.year, so it must be the year under
        // which the document is stored.
        if (!PurchaseRowStore::update(conn, row, PurchaseRowUpdate::Document,
                                      QStringLiteral("I_CodDocumento = ? AND I_NumProtocollo = ? AND N_DocAnnoReg = ?"),
                                      {lngIdentity, lngOriginalProtocol, row.year}, changed, r.error))
            return r;
        // No changed row means the identity, old protocol and year no longer meet in one document,
        // which is reported apart from a database error.
        r.status = changed > 0 ? PurchaseStatus::Saved : PurchaseStatus::NotFound;
        r.id = lngIdentity;
        return r;
    });
}

PurchaseLoadResult load(const DbConn &conn, qint64 lngIdentity, qint64 lngProtocol, int intYear)
{
    // The reads below go by position, so this order and the order of the assignments must change
    // together.
    static const QString kColumns = QStringLiteral(
        "I_NumProtocollo, A_DocGiornoReg, A_DocMeseReg, N_DocAnnoReg, A_NumDocumento, A_DocGiorno, A_DocMese, "
        "A_DocAnno, I_CodFornitore, A_DocFornitore, A_DocIndirizzo, A_DocCap, A_DocComune, A_DocProvincia, "
        "A_DocTelefono, A_DocPIva, A_CodPagamento, A_DocPagamento, I_CodBanca, A_DocBanca, A_DocABI, A_DocCAB, "
        "A_DocCC, A_DocCIN, A_DocSiglaPaese, A_DocCodiceControllo, A_CodIva, A_DocIva, A_DocAlIva, A_DocAlIvaInd, "
        "A_DocNote, A_DocImponibileTot, A_DocIvaTot, A_DocFuoriCampoIva, A_DocTotale, B_DocRitAcc, A_DocImpRitAcc, "
        "A_DocAlRitAcc, A_DocRitAcc, A_DocNettoDaPagare, A_DocTipo, B_DocContabilizzato, "
        "A_DocAlIva1, A_DocImponibile1, A_DocDescAlIva1, A_DocIva1, A_DocAlIvaInd1, "
        "A_DocAlIva2, A_DocImponibile2, A_DocDescAlIva2, A_DocIva2, A_DocAlIvaInd2, "
        "A_DocAlIva3, A_DocImponibile3, A_DocDescAlIva3, A_DocIva3, A_DocAlIvaInd3");
    PurchaseLoadResult out;
    DbRows rows;
    if (!dbQuery(conn,
                 QStringLiteral("SELECT %1 FROM tb_documenti_acquisto WHERE I_CodDocumento = ? AND "
                                "I_NumProtocollo = ? AND N_DocAnnoReg = ?")
                     .arg(kColumns),
                 {lngIdentity, lngProtocol, intYear}, rows, out.error)) {
        // dbQuery also returns false when there is no row; only a result without an error becomes
        // NotFound.
        if (!out.error.failed())
            out.status = PurchaseStatus::NotFound;
        return out;
    }
    // Each call of text or number moves c on by one, so a read left out or added would shift every
    // later field.
    int c = 0;
    const auto text = [&] { return rows.text(c++, 0); };
    const auto number = [&] { return rows.number(c++, 0); };
    PurchaseRow &r = out.loaded.row;
    r.protocol = number();
    r.day = text();
    r.month = text();
    r.year = int(number());
    r.documentNumber = text();
    r.docDay = text();
    r.docMonth = text();
    r.docYear = text();
    r.supplier.code = text();
    r.supplier.name = text();
    r.supplier.street = text();
    r.supplier.postCode = text();
    r.supplier.town = text();
    r.supplier.province = text();
    r.supplier.phone = text();
    r.supplier.vatNumber = text();
    r.paymentCode = text();
    r.paymentDescription = text();
    r.bankCode = number();
    r.bank = text();
    r.abi = text();
    r.cab = text();
    r.account = text();
    r.cin = text();
    r.countryCode = text();
    r.checkDigits = text();
    r.vatCode = text();
    r.vatDescription = text();
    r.vatRate = text();
    r.vatShare = text();
    r.notes = text();
    r.taxableTotal = text();
    r.vatTotal = text();
    r.outOfScopeTotal = text();
    r.total = text();
    r.blnWithholding = number() == -1;
    r.withholdingBase = text();
    r.withholdingRate = text();
    r.withholdingAmount = text();
    r.netToPay = text();
    r.kind = text();
    out.loaded.blnPosted = number() != 0;
    // The slots fill columns 42 to 56, five for each: slot 1 starts at 42, slot 2 at 47 and slot 3
    // at 52.
    for (JournalVatSlot &sl : r.vatSlots) {
        sl.rate = text();
        sl.taxable = text();
        sl.description = text();
        sl.vat = text();
        sl.share = text();
    }
    out.status = PurchaseStatus::Found;
    return out;
}

} // namespace PurchaseStore
