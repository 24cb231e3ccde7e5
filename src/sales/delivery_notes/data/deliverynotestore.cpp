/*
 * Maps a delivery note to its header table and its rows table, and runs the saves and reads on
 * them. Two templates pair the column names with the record's fields, and two table descriptions
 * turn those pairs into statements and value lists, so both follow one order. insert and update
 * hand these to the shared salesdocument routines with a callback that writes the rows under the
 * header's number and year. The caller asks linkWritable before an update and passes the answer on
 * as blnWriteLink.
 */
#include "sales/delivery_notes/data/deliverynotestore.h"

#include "sales/invoices/data/salesdocumentstore.h"

#include <QSet>
#include <QStringList>

namespace {

// Calls f(column, field) for the 48 columns of the header, in the order of
// the insert; H is DeliveryNoteHeader or const DeliveryNoteHeader.
template <typename H, typename F>
void forEachHeaderColumn(H &h, F &&f)
{
    // Name and field travel in one call, so a column added here reaches the statement and its
    // values together. The values are bound by position, and a name paired with the wrong field
    // would be stored in the wrong column without an error.
    f("I_NumBolla", h.number);
    f("A_BollaGiorno", h.day);
    f("A_BollaMese", h.month);
    f("N_BollaAnno", h.year);
    f("A_CodCausale", h.reasonCode);
    f("A_BollaCausale", h.reason);
    f("I_CodCliente", h.customerId);
    f("A_BollaCliente", h.customerName);
    f("A_BollaIndirizzo", h.customerAddress);
    f("A_BollaCap", h.customerPostcode);
    f("A_BollaComune", h.customerTown);
    f("A_BollaProvincia", h.customerProvince);
    f("A_BollaTelefono", h.customerPhone);
    f("A_BollaPIva", h.customerVatNumber);
    f("A_BollaIndirizzoDest", h.deliveryAddress);
    f("A_BollaCapDest", h.deliveryPostcode);
    f("A_BollaComuneDest", h.deliveryTown);
    f("A_BollaProvinciaDest", h.deliveryProvince);
    f("A_CodPorto", h.freightCode);
    f("A_BollaPorto", h.freight);
    f("A_CodPagamento", h.paymentCode);
    f("A_BollaPagamento", h.payment);
    f("A_CodVettore", h.carrierCode);
    f("A_BollaVettore", h.carrier);
    f("A_CodDestinazione", h.destinationCode);
    f("A_BollaDestinazione", h.destination);
    f("A_CodSpedizione", h.shipmentCode);
    f("A_BollaSpedizione", h.shipment);
    f("A_CodAspettoBene", h.goodsAppearanceCode);
    f("A_BollaAspettoBene", h.goodsAppearance);
    f("A_BollaNote", h.notes);
    f("A_BollaGiornoRitiro", h.pickupDay);
    f("A_BollaMeseRitiro", h.pickupMonth);
    f("A_BollaAnnoRitiro", h.pickupYear);
    f("A_BollaPeso", h.weight);
    f("N_BollaColli", h.packages);
    f("N_BollaNumFattura", h.invoiceNumber);
    f("N_BollaFatturaAnno", h.invoiceYear);
    f("I_NumPreventivo", h.quoteNumber);
    f("N_PreAnno", h.quoteYear);
    f("A_BollaPreventivo", h.quote);
    f("B_BollaSommaQuantitaArt", h.sumQuantitiesIntoWeight);
    f("A_CodListino", h.priceListCode);
    f("B_BollaStampaPrezzi", h.printPrices);
    f("A_BollaTotale", h.total);
    f("A_BollaCliCodFisc", h.customerTaxCode);
    f("A_BollaDataInizioTrasporto", h.transportStartDate);
    f("A_BollaOraInizioTrasporto", h.transportStartTime);
}

// Calls f(column, field) for the columns of a row after the note's number
// and year, in the table's order; R is DeliveryNoteRow or const
// DeliveryNoteRow.
template <typename R, typename F>
void forEachRowColumn(R &r, F &&f)
{
    // The number and the year are absent because a row does not hold them: insertAll and write
    // receive them from the header.
    f("A_CodArticolo", r.articleCode);
    f("A_DescBollaArticolo", r.description);
    f("A_DescBollaUnitaMisura", r.unit);
    f("A_DescBollaQuantita", r.quantity);
    f("A_DescBollaColli", r.packages);
    f("A_DescBollaTipoArticolo", r.kind);
    f("A_DescBollaPrezzo", r.price);
    f("A_DescBollaImpTot", r.amount);
    f("A_DescBollaSconto", r.discount);
}

// The header: an update never rewrites the year and the source quote, and
// rewrites the invoice link last and only while the stored link allows it.
const QStringList kLinkColumns{QStringLiteral("N_BollaNumFattura"), QStringLiteral("N_BollaFatturaAnno")};

const auto &headerTable()
{
    // Built at the first call and then kept. The first braces give the table and its identity,
    // number and year columns; the last list holds the six columns a plain update leaves out, so
    // 42 of the 48 are rewritten.
    static const auto t = salesdocument::headerTable<DeliveryNoteHeader>(
        {QStringLiteral("tb_bolle_main"), QStringLiteral("I_CodBolla"), QStringLiteral("I_NumBolla"),
         QStringLiteral("N_BollaAnno")},
        [](auto &h, auto &&f) { forEachHeaderColumn(h, f); },
        {"N_BollaAnno", "I_NumPreventivo", "N_PreAnno", "A_BollaPreventivo", "N_BollaNumFattura",
         "N_BollaFatturaAnno"});
    return t;
}

// The rows: an update leaves the kind and the year as stored.
const auto &rowTable()
{
    // The kind stays in forEachRowColumn, so an insert stores it; naming it in the last list keeps
    // it out of the update.
    static const auto t = salesdocument::rowTable<DeliveryNoteRow>(
        {QStringLiteral("tb_bolle_descrizione"), QStringLiteral("I_CodDescBolla"), QStringLiteral("I_NumBolla"),
         QStringLiteral("N_BollaAnno")},
        [](auto &r, auto &&f) { forEachRowColumn(r, f); }, {QStringLiteral("A_DescBollaTipoArticolo")});
    return t;
}

// IFNULL counts a link that was never set as 0, so NULL, 0 and -1 return the row and a note on
// invoice 57 returns none. An identity no longer stored returns none either.
const QString kLinkWritable = QStringLiteral(
    "SELECT I_CodBolla FROM tb_bolle_main WHERE I_CodBolla = ? AND IFNULL(N_BollaNumFattura, 0) IN (0, -1)");

using salesdocument::onOwnConnection;

} // namespace

DdtSaveResult DeliveryNoteStore::insert(const DbConn &conn, const DeliveryNote &note)
{
    const DeliveryNoteHeader &h = note.header;
    return salesdocument::insertDocument<DdtSaveResult>(
        conn, {deliveryNoteNumbering(), h.year, h.number, std::nullopt}, headerTable().insertStatement(),
        headerTable().insertValues(h),
        [&](DbError &err) { return rowTable().insertAll(conn, h.number, h.year, note.rows, err); });
}

DdtSaveResult DeliveryNoteStore::update(const DbConn &conn, const DeliveryNote &note, bool blnWriteLink)
{
    // Both texts depend on the table description alone, so they are built once. The second adds
    // the two link columns after the others, which fixes the order of the values below.
    static const QString sql = headerTable().updateStatement();
    static const QString sqlWithLink = headerTable().updateStatement({}, kLinkColumns);
    const DeliveryNoteHeader &h = note.header;
    QVariantList values = headerTable().updateValues(h);
    // The values must follow the statement's marks: 42 columns, then the two of the link if it is
    // written, then the identity that selects the row. That makes 45 values with the link and 43
    // without.
    if (blnWriteLink)
        values << h.invoiceNumber << h.invoiceYear;
    values << h.id;
    return salesdocument::updateDocument<DdtSaveResult>(
        conn, {deliveryNoteNumbering(), h.year, h.number, h.id}, blnWriteLink ? sqlWithLink : sql, values, h.id,
        [&](DdtSaveResult &out) {
            return rowTable().write(conn, h.number, h.year, note.rows, note.removedRowIds, out);
        });
}

DdtSaveResult DeliveryNoteStore::update(const DeliveryNote &note, bool blnWriteLink)
{
    return onOwnConnection<DdtSaveResult>([&](const DbConn &conn) { return update(conn, note, blnWriteLink); });
}

// Two answers: the return value tells whether the query ran, blnWritable whether it found the row.
// A caller must test the first before using the second.
bool DeliveryNoteStore::linkWritable(const DbConn &conn, qint64 lngId, bool &blnWritable, DbError &err)
{
    DbRows rows;
    blnWritable = dbQuery(conn, kLinkWritable, {lngId}, rows, err);
    return !err.failed();
}

DdtLoadResult DeliveryNoteStore::load(const DbConn &conn, qint64 lngNumber, int intYear)
{
    return headerTable().load(conn, lngNumber, intYear);
}

// Rows are tied to their header by number and year, not by its identity. This is why an update
// rewrites the number in the rows: after a renumbering they would otherwise no longer be found
// here.
DdtRowsResult DeliveryNoteStore::loadRows(const DbConn &conn, qint64 lngNumber, int intYear)
{
    return rowTable().load(conn, lngNumber, intYear);
}

