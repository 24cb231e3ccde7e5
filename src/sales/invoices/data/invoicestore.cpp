/*
 * Reads and writes sales invoices as one header row plus its rows, leaving the transaction and
 * numbering steps to the salesdocument helpers. Two column lists pair each database column with a
 * record field, and the table objects built from them supply both the statements and the values
 * bound to them, so the two keep one order. An update first turns the header's kind into the set
 * of columns to leave alone, then uses that same kind for the statement and for the values. The
 * table objects, statements and sets are constants shared by all calls; the store itself holds no
 * state.
 */
#include "sales/invoices/data/invoicestore.h"

#include "sales/invoices/data/invoicenumbering.h"
#include "sales/invoices/data/salesdocumentstore.h"

#include <QSet>
#include <QStringList>

#include <optional>

namespace {

// Calls f(column, field) for the 86 columns of the header, in the table's
// order; H is InvoiceHeader or const InvoiceHeader.
template <typename H, typename F>
void forEachHeaderColumn(H &h, F &&f)
{
    f("I_NumFattura", h.number);
    f("A_FattGiorno", h.day);
    f("A_FattMese", h.month);
    f("N_FattAnno", h.year);
    f("A_FattTipo", h.kind);
    f("A_CodCausale", h.reasonCode);
    f("A_FattCausale", h.reason);
    f("I_CodCliente", h.customerId);
    f("A_FattCliente", h.customerName);
    f("A_FattIndirizzo", h.customerAddress);
    f("A_FattCap", h.customerPostcode);
    f("A_FattComune", h.customerTown);
    f("A_FattProvincia", h.customerProvince);
    f("A_FattTelefono", h.customerPhone);
    f("A_FattPIva", h.customerVatNumber);
    f("A_FattIndirizzoDest", h.deliveryAddress);
    f("A_FattCapDest", h.deliveryPostcode);
    f("A_FattComuneDest", h.deliveryTown);
    f("A_FattProvinciaDest", h.deliveryProvince);
    f("A_CodPagamento", h.paymentCode);
    f("A_FattPagamento", h.payment);
    f("I_CodBanca", h.bankId);
    f("A_FattBanca", h.bank);
    f("A_FattABI", h.bankAbi);
    f("A_FattCAB", h.bankCab);
    f("A_FattCC", h.bankAccount);
    f("A_FattCIN", h.bankCin);
    f("A_CodIva", h.vatCode);
    f("A_FattIva", h.vatDescription);
    f("A_FattRifOrdine", h.orderReference);
    f("A_CodPorto", h.freightCode);
    f("A_FattPorto", h.freight);
    f("A_CodVettore", h.carrierCode);
    f("A_FattVettore", h.carrier);
    f("A_CodDestinazione", h.destinationCode);
    f("A_FattDestinazione", h.destination);
    f("A_CodSpedizione", h.shipmentCode);
    f("A_FattSpedizione", h.shipment);
    f("A_CodAspettoBene", h.goodsAppearanceCode);
    f("A_FattAspettoBene", h.goodsAppearance);
    f("A_FattNote", h.notes);
    f("A_FattGiornoRitiro", h.pickupDay);
    f("A_FattMeseRitiro", h.pickupMonth);
    f("A_FattAnnoRitiro", h.pickupYear);
    f("A_FattPeso", h.weight);
    f("N_FattColli", h.packages);
    f("B_FattAllegaDDTAutom", h.attachDeliveryNotes);
    f("A_FattTotMerce", h.goodsTotal);
    f("A_FattSpeseBanca", h.bankExpenses);
    f("A_FattSpeseTrasporto", h.transportExpenses);
    // The three VAT slots are spread over the table by quantity, not by slot: first the taxable
    // amounts, then the rates, the VAT amounts and, much further down, the shown rates. Slot
    // indexes start at 0 while the column names start at 1, so A_FattAlIva2 belongs to
    // vatSlots[1].
    f("A_FattImponibile1", h.vat.vatSlots[0].taxable);
    f("A_FattImponibile2", h.vat.vatSlots[1].taxable);
    f("A_FattImponibile3", h.vat.vatSlots[2].taxable);
    f("A_FattImponibileTot", h.vat.taxableTotal);
    f("A_FattAlIva1", h.vat.vatSlots[0].rate);
    f("A_FattAlIva2", h.vat.vatSlots[1].rate);
    f("A_FattAlIva3", h.vat.vatSlots[2].rate);
    f("A_FattIva1", h.vat.vatSlots[0].vat);
    f("A_FattIva2", h.vat.vatSlots[1].vat);
    f("A_FattIva3", h.vat.vatSlots[2].vat);
    f("A_FattIvaTot", h.vat.vatTotal);
    f("A_FattTotale", h.total);
    f("A_CodListino", h.priceListCode);
    f("A_FattIndirizzoInvio", h.dispatchAddress);
    f("A_FattCapInvio", h.dispatchPostcode);
    f("A_FattComuneInvio", h.dispatchTown);
    f("A_FattProvinciaInvio", h.dispatchProvince);
    f("I_NumPreventivo", h.quoteNumber);
    f("N_PreAnno", h.quoteYear);
    f("A_FattPreventivo", h.quote);
    f("B_FattSommaQuantitaArt", h.sumQuantitiesIntoWeight);
    f("B_FattRitAcc", h.withholding);
    f("A_FattImpRitAcc", h.withholdingBase);
    f("A_FattAlRitAcc", h.withholdingRate);
    f("A_FattRitAcc", h.withholdingAmount);
    f("A_FattNettoDaPagare", h.netToPay);
    f("A_FattDescAlIva1", h.vat.vatSlots[0].rateShown);
    f("A_FattDescAlIva2", h.vat.vatSlots[1].rateShown);
    f("A_FattDescAlIva3", h.vat.vatSlots[2].rateShown);
    f("B_FattContabilizzata", h.posted);
    f("A_FattCliCodFisc", h.customerTaxCode);
    f("B_FattStampaScadenze", h.printDueDates);
    f("A_FattDataInizioTrasporto", h.transportStartDate);
    f("A_FattOraInizioTrasporto", h.transportStartTime);
    f("A_FattSiglaPaese", h.bankCountryCode);
    f("A_FattCodiceControllo", h.bankCheckDigits);
}

// Calls f(column, field) for the columns of a row after the invoice's number
// and year, in the table's order; R is InvoiceRow or const InvoiceRow.
template <typename R, typename F>
void forEachRowColumn(R &r, F &&f)
{
    f("I_NumBolla", r.deliveryNoteNumber);
    f("A_BollaData", r.deliveryNoteDate);
    f("A_CodArticolo", r.articleCode);
    f("A_DescBollaArticolo", r.description);
    f("A_DescBollaUnitaMisura", r.unit);
    f("A_DescBollaQuantita", r.quantity);
    f("A_DescBollaPrezzo", r.price);
    f("A_DescBollaImpTot", r.amount);
    f("A_DescBollaColli", r.packages);
    f("A_DescBollaTipoArticolo", r.kind);
    f("A_DescBollaSconto", r.discount);
}

// The columns an update leaves as stored, for every kind and by kind.
const QSet<QString> kKeptOnUpdate{"A_FattTipo",      "N_FattAnno", "B_FattAllegaDDTAutom", "I_NumPreventivo",
                                  "N_PreAnno",       "A_FattPreventivo", "B_FattContabilizzata"};
// The names are matched as text against those in forEachHeaderColumn, so a misspelt one compiles
// without a complaint. Of the 86 columns, the 7 common names leave 79 to rewrite; the 4 here bring
// that to 75 for an accompanying invoice, and the 5 of the next set to 74 for an immediate one.
const QSet<QString> kKeptOnUpdateAcc{"A_FattIndirizzoInvio", "A_FattCapInvio", "A_FattComuneInvio",
                                     "A_FattProvinciaInvio"};
const QSet<QString> kKeptOnUpdateImm{"A_FattIndirizzoDest", "A_FattCapDest", "A_FattComuneDest",
                                     "A_FattProvinciaDest", "B_FattSommaQuantitaArt"};

// The header: a Null flag is false, except that a Null B_FattStampaScadenze
// prints.
const auto &headerTable()
{
    // Built on the first call and shared afterwards, which is why a reference can be returned. The
    // lambda is generic because the same list serves a header being filled by a load and a const
    // header being saved.
    static const auto t = salesdocument::headerTable<InvoiceHeader>(
        {QStringLiteral("tb_fatture_main"), QStringLiteral("I_CodFattura"), QStringLiteral("I_NumFattura"),
         QStringLiteral("N_FattAnno")},
        [](auto &h, auto &&f) { forEachHeaderColumn(h, f); }, kKeptOnUpdate, {QStringLiteral("B_FattStampaScadenze")});
    return t;
}

// The rows: an update leaves the delivery note and the kind as stored.
const auto &rowTable()
{
    // The number and year are named apart from the column list, since a row record does not hold
    // them: the save and load routines pass them in from the header.
    static const auto t = salesdocument::rowTable<InvoiceRow>(
        {QStringLiteral("tb_fatture_descrizione"), QStringLiteral("I_CodDescFattura"), QStringLiteral("I_NumFattura"),
         QStringLiteral("N_FattAnno")},
        [](auto &r, auto &&f) { forEachRowColumn(r, f); },
        {QStringLiteral("I_NumBolla"), QStringLiteral("A_BollaData"), QStringLiteral("A_DescBollaTipoArticolo")});
    return t;
}

// The columns an update of an invoice of the kind leaves as stored besides
// those of every kind, and its statement.
const QSet<QString> &keptOnUpdateOf(std::optional<InvoiceKind> kind)
{
    // A static empty set, because the function returns a reference and a local one would be gone
    // by then. A kind of nullopt equals neither enumerator and ends here too, so both address
    // groups are rewritten for it.
    static const QSet<QString> none;
    return kind == InvoiceKind::Accompanying ? kKeptOnUpdateAcc : kind == InvoiceKind::Immediate ? kKeptOnUpdateImm : none;
}

// Must choose by the same cases as keptOnUpdateOf. If the statement left out the four dispatch
// columns and the values did not, every value after them would be bound to the wrong place. A new
// kind therefore needs a branch in both functions.
const QString &updateStatementOf(std::optional<InvoiceKind> kind)
{
    static const QString acc = headerTable().updateStatement(kKeptOnUpdateAcc);
    static const QString imm = headerTable().updateStatement(kKeptOnUpdateImm);
    static const QString other = headerTable().updateStatement();
    return kind == InvoiceKind::Accompanying ? acc : kind == InvoiceKind::Immediate ? imm : other;
}

// priceCondition reads these three columns by position and binds the list code before the article
// code, so a change of order here has to be made there as well.
const QString kPriceCondition = QStringLiteral(
    "SELECT A_LisPrezzoListino, A_LisRibasso, A_LisPrezzo FROM tb_listini_base WHERE A_CodListino = ? AND "
    "A_CodArticolo = ?");

using salesdocument::onOwnConnection;

} // namespace

// Passes nullopt where update passes h.id, as a new invoice has no identity yet. The rows are
// written through the callback, with the number and year of the header, so that they join the
// header's own save.
InvoiceSaveResult InvoiceStore::insert(const DbConn &conn, const Invoice &invoice)
{
    const InvoiceHeader &h = invoice.header;
    return salesdocument::insertDocument<InvoiceSaveResult>(
        conn, {salesInvoiceNumbering(), h.year, h.number, std::nullopt}, headerTable().insertStatement(),
        headerTable().insertValues(h),
        [&](DbError &err) { return rowTable().insertAll(conn, h.number, h.year, invoice.rows, err); });
}

// The kind comes from the header passed in, not from the database. It is not rewritten itself, yet
// it decides which address columns are, so the caller must hand over the header with the kind it
// was stored with.
InvoiceSaveResult InvoiceStore::update(const DbConn &conn, const Invoice &invoice)
{
    const InvoiceHeader &h = invoice.header;
    const std::optional<InvoiceKind> kind = invoiceKindFromText(h.kind);
    // The identity is appended after the column values and is therefore the last value bound. The
    // callback receives the result being built, so the outcome of the row writes ends up in the
    // same answer as the header's.
    return salesdocument::updateDocument<InvoiceSaveResult>(
        conn, {salesInvoiceNumbering(), h.year, h.number, h.id}, updateStatementOf(kind),
        headerTable().updateValues(h, keptOnUpdateOf(kind)) << h.id, h.id, [&](InvoiceSaveResult &out) {
            return rowTable().write(conn, h.number, h.year, invoice.rows, invoice.removedRowIds, out);
        });
}

InvoiceLoadResult InvoiceStore::load(const DbConn &conn, qint64 lngNumber, int intYear)
{
    return headerTable().load(conn, lngNumber, intYear);
}

InvoiceRowsResult InvoiceStore::loadRows(const DbConn &conn, qint64 lngNumber, int intYear)
{
    return rowTable().load(conn, lngNumber, intYear);
}

PriceConditionResult InvoiceStore::priceCondition(const DbConn &conn, const QString &strList,
                                                  const QString &strArticle)
{
    PriceConditionResult r;
    // Without both codes there is nothing to look up, so the answer comes before any query and its
    // error stays unset. The status has to be set on each path, because a fresh result starts as
    // Failed.
    if (strList.isEmpty() || strArticle.isEmpty()) {
        r.status = InvoiceStatus::NotFound;
        return r;
    }
    DbRows rows;
    // A false return covers both a database error and a query that found no row; only the error
    // object tells them apart. Testing the return value alone would report an article missing from
    // the list as a failure.
    if (!dbQuery(conn, kPriceCondition, {strList, strArticle}, rows, r.error)) {
        r.status = r.error.failed() ? InvoiceStatus::Failed : InvoiceStatus::NotFound;
        return r;
    }
    // The first argument is the column of kPriceCondition and the second the row; only the first
    // row is read.
    r.listPrice = rows.text(0, 0);
    r.markdown = rows.text(1, 0);
    r.netPrice = rows.text(2, 0);
    r.status = InvoiceStatus::Found;
    return r;
}

PriceConditionResult InvoiceStore::priceCondition(const QString &strList, const QString &strArticle)
{
    // The lambda passes a connection, so the call inside it resolves to the three-argument
    // overload and does not call itself again.
    return onOwnConnection<PriceConditionResult>(
        [&](const DbConn &conn) { return priceCondition(conn, strList, strArticle); });
}
