/*
 * Saves and loads credit notes by describing the two tables once, as walks over column and field
 * pairs, and leaving statements, transactions and number checks to the shared sales document code.
 * headerTable() and rowTable() wrap these walks together with the key columns and the columns an
 * update must not touch. Rows hold no header identity: they belong to a note through its number
 * and year, so each save passes both from the header to the row table.
 */
#include "sales/credit_notes/data/creditnotestore.h"

#include "sales/invoices/data/salesdocumentstore.h"

#include <QSet>
#include <QStringList>

namespace {

// Calls f(column, field) for the 57 columns of the header, in the insert's
// order; H is CreditNoteHeader or const CreditNoteHeader.
template <typename H, typename F>
void forEachHeaderColumn(H &h, F &&f)
{
    // The same walk serves a const header, whose fields can only be read, and a mutable one, whose
    // fields can be filled. Each column name must stay beside its own field: a swapped pair of
    // texts would still compile and would store values in the wrong columns.
    f("I_NumNotaCredito", h.number);
    f("A_NotCrGiorno", h.day);
    f("A_NotCrMese", h.month);
    f("N_NotCrAnno", h.year);
    f("A_CodCausale", h.reasonCode);
    f("A_NotCrCausale", h.reason);
    f("I_CodCliente", h.customerId);
    f("A_NotCrCliente", h.customerName);
    f("A_NotCrIndirizzo", h.customerAddress);
    f("A_NotCrCap", h.customerPostcode);
    f("A_NotCrComune", h.customerTown);
    f("A_NotCrProvincia", h.customerProvince);
    f("A_NotCrTelefono", h.customerPhone);
    f("A_NotCrPIva", h.customerVatNumber);
    f("A_CodPagamento", h.paymentCode);
    f("A_NotCrPagamento", h.payment);
    f("I_CodBanca", h.bankId);
    f("A_NotCrBanca", h.bank);
    f("A_NotCrABI", h.bankAbi);
    f("A_NotCrCAB", h.bankCab);
    f("A_NotCrCC", h.bankAccount);
    f("A_NotCrCIN", h.bankCin);
    f("A_CodIva", h.vatCode);
    f("A_NotCrIva", h.vatDescription);
    f("A_NotCrRifOrdine", h.orderReference);
    f("A_NotCrTotMerce", h.goodsTotal);
    f("A_NotCrSpeseBanca", h.bankExpenses);
    f("A_NotCrSpeseTrasporto", h.transportExpenses);
    f("A_NotCrImponibile1", h.vat.vatSlots[0].taxable);
    f("A_NotCrImponibile2", h.vat.vatSlots[1].taxable);
    f("A_NotCrImponibile3", h.vat.vatSlots[2].taxable);
    f("A_NotCrImponibileTot", h.vat.taxableTotal);
    f("A_NotCrAlIva1", h.vat.vatSlots[0].rate);
    f("A_NotCrAlIva2", h.vat.vatSlots[1].rate);
    f("A_NotCrAlIva3", h.vat.vatSlots[2].rate);
    f("A_NotCrIva1", h.vat.vatSlots[0].vat);
    f("A_NotCrIva2", h.vat.vatSlots[1].vat);
    f("A_NotCrIva3", h.vat.vatSlots[2].vat);
    f("A_NotCrIvaTot", h.vat.vatTotal);
    f("A_NotCrTotale", h.total);
    f("A_CodListino", h.priceListCode);
    f("A_NotCrIndirizzoInvio", h.dispatchAddress);
    f("A_NotCrCapInvio", h.dispatchPostcode);
    f("A_NotCrComuneInvio", h.dispatchTown);
    f("A_NotCrProvinciaInvio", h.dispatchProvince);
    f("B_NotCrRitAcc", h.withholding);
    f("A_NotCrImpRitAcc", h.withholdingBase);
    f("A_NotCrAlRitAcc", h.withholdingRate);
    f("A_NotCrRitAcc", h.withholdingAmount);
    f("A_NotCrNettoDaPagare", h.netToPay);
    // These three names begin with A_NorCr, unlike their neighbours, and the print statement
    // spells them the same way. They stand here, away from the other VAT columns, to keep the
    // table's order.
    f("A_NorCrDescAlIva1", h.vat.vatSlots[0].rateShown);
    f("A_NorCrDescAlIva2", h.vat.vatSlots[1].rateShown);
    f("A_NorCrDescAlIva3", h.vat.vatSlots[2].rateShown);
    f("B_NotCrContabilizzata", h.posted);
    f("A_NotCrCliCodFisc", h.customerTaxCode);
    f("A_NotCrSiglaPaese", h.bankCountryCode);
    f("A_NotCrCodiceControllo", h.bankCheckDigits);
}

// Calls f(column, field) for the columns of a row after the credit note's
// number and year, in the table's order; R is CreditNoteRow or const
// CreditNoteRow.
template <typename R, typename F>
void forEachRowColumn(R &r, F &&f)
{
    f("A_CodArticolo", r.articleCode);
    f("A_DescNotCrArticolo", r.description);
    f("A_DescNotCrUnitaMisura", r.unit);
    f("A_DescNotCrQuantita", r.quantity);
    f("A_DescNotCrPrezzo", r.price);
    f("A_DescNotCrImpTot", r.amount);
    f("A_DescNotCrTipoArticolo", r.kind);
}

// The header: an update leaves the year and the posted flag as stored.
const auto &headerTable()
{
    // Built on the first call and shared by all later ones. The second list names the columns left
    // out of an update, so 57 columns less these 2 leave 55 to write.
    static const auto t = salesdocument::headerTable<CreditNoteHeader>(
        {QStringLiteral("tb_notecredito_main"), QStringLiteral("I_CodNotaCredito"), QStringLiteral("I_NumNotaCredito"),
         QStringLiteral("N_NotCrAnno")},
        [](auto &h, auto &&f) { forEachHeaderColumn(h, f); },
        {QStringLiteral("N_NotCrAnno"), QStringLiteral("B_NotCrContabilizzata")});
    return t;
}

// The rows: an update leaves the kind as stored.
const auto &rowTable()
{
    static const auto t = salesdocument::rowTable<CreditNoteRow>(
        {QStringLiteral("tb_notecredito_descrizione"), QStringLiteral("I_CodDescNotaCredito"),
         QStringLiteral("I_NumNotaCredito"), QStringLiteral("N_NotCrAnno")},
        [](auto &r, auto &&f) { forEachRowColumn(r, f); }, {QStringLiteral("A_DescNotCrTipoArticolo")});
    return t;
}

using salesdocument::onOwnConnection;

} // namespace

CreditNoteSaveResult CreditNoteStore::insert(const DbConn &conn, const CreditNote &note)
{
    // Works on a copy because the caller's note is const: a new note starts as not posted even if
    // its header was taken from a posted one.
    CreditNoteHeader h = note.header;
    h.posted = false;
    // With std::nullopt as edited identity no stored note is exempt from the number check. The
    // rows are written by the callback, under the same number and year as the header.
    return salesdocument::insertDocument<CreditNoteSaveResult>(
        conn, {creditNoteNumbering(), h.year, h.number, std::nullopt}, headerTable().insertStatement(),
        headerTable().insertValues(h),
        [&](DbError &err) { return rowTable().insertAll(conn, h.number, h.year, note.rows, err); });
}

// header.year must be the stored year: the update does not write N_NotCrAnno, while the rows are
// handled under h.year, so another year would part them from their header.
CreditNoteSaveResult CreditNoteStore::update(const DbConn &conn, const CreditNote &note)
{
    static const QString sql = headerTable().updateStatement();
    const CreditNoteHeader &h = note.header;
    // h.id serves twice: in the numbering key it keeps the note from being compared with itself,
    // and appended after the 55 column values it is the last one bound, the 56th.
    return salesdocument::updateDocument<CreditNoteSaveResult>(
        conn, {creditNoteNumbering(), h.year, h.number, h.id}, sql, headerTable().updateValues(h) << h.id, h.id,
        [&](CreditNoteSaveResult &out) {
            // Takes the whole result and not just an error, so that a stored row no longer there
            // can be answered as NotFound.
            return rowTable().write(conn, h.number, h.year, note.rows, note.removedRowIds, out);
        });
}

CreditNoteLoadResult CreditNoteStore::load(const DbConn &conn, qint64 lngNumber, int intYear)
{
    return headerTable().load(conn, lngNumber, intYear);
}

CreditNoteRowsResult CreditNoteStore::loadRows(const DbConn &conn, qint64 lngNumber, int intYear)
{
    return rowTable().load(conn, lngNumber, intYear);
}

