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

// The columns an update never rewrites, and the link it rewrites last and
// only while the stored link allows it.
const QSet<QString> kKeptOnUpdate{"N_BollaAnno", "I_NumPreventivo", "N_PreAnno", "A_BollaPreventivo",
                                  "N_BollaNumFattura", "N_BollaFatturaAnno"};

using salesdocument::valueOf;
QVariant valueOf(bool v) { return v; }

using salesdocument::readInto;
void readInto(const QVariant &v, bool &field) { field = v.isValid() && !mblnIsNull(v) && v.toLongLong() != 0; }

const auto kEachColumn = [](auto &h, auto &&f) { forEachHeaderColumn(h, f); };

struct HeaderStatements
{
    QString insert, load, update, updateWithLink;
};

const HeaderStatements &headerStatements()
{
    static const HeaderStatements s = [] {
        HeaderStatements st;
        const QStringList cols = salesdocument::headerColumns<DeliveryNoteHeader>(kEachColumn);
        const QStringList set = salesdocument::columnsBut(cols, kKeptOnUpdate);
        const QString table = QStringLiteral("tb_bolle_main");
        const QString id = QStringLiteral("I_CodBolla");
        st.insert = salesdocument::insertStatement(table, cols);
        st.load = salesdocument::loadStatement(table, id, cols, QStringLiteral("I_NumBolla"),
                                               QStringLiteral("N_BollaAnno"));
        st.update = salesdocument::updateStatement(table, set, id);
        st.updateWithLink = salesdocument::updateStatement(
            table, set + QStringList{QStringLiteral("N_BollaNumFattura"), QStringLiteral("N_BollaFatturaAnno")}, id);
        return st;
    }();
    return s;
}

QVariantList headerValues(const DeliveryNoteHeader &h, bool blnUpdate)
{
    return salesdocument::headerValues(h, kEachColumn, [](const auto &field) { return valueOf(field); },
                                       blnUpdate ? kKeptOnUpdate : QSet<QString>());
}

const QString kInsertRow = QStringLiteral(
    "INSERT INTO tb_bolle_descrizione (I_NumBolla, N_BollaAnno, A_CodArticolo, A_DescBollaArticolo, "
    "A_DescBollaUnitaMisura, A_DescBollaQuantita, A_DescBollaColli, A_DescBollaTipoArticolo, A_DescBollaPrezzo, "
    "A_DescBollaImpTot, A_DescBollaSconto) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kUpdateRow = QStringLiteral(
    "UPDATE tb_bolle_descrizione SET I_NumBolla = ?, A_CodArticolo = ?, A_DescBollaArticolo = ?, "
    "A_DescBollaUnitaMisura = ?, A_DescBollaQuantita = ?, A_DescBollaColli = ?, A_DescBollaPrezzo = ?, "
    "A_DescBollaImpTot = ?, A_DescBollaSconto = ? WHERE I_CodDescBolla = ?");
const QString kDeleteRow = QStringLiteral("DELETE FROM tb_bolle_descrizione WHERE I_CodDescBolla = ?");
const QString kLoadRows = QStringLiteral(
    "SELECT I_CodDescBolla, A_CodArticolo, A_DescBollaArticolo, A_DescBollaUnitaMisura, A_DescBollaQuantita, "
    "A_DescBollaColli, A_DescBollaTipoArticolo, A_DescBollaPrezzo, A_DescBollaImpTot, A_DescBollaSconto "
    "FROM tb_bolle_descrizione WHERE I_NumBolla = ? AND N_BollaAnno = ? ORDER BY I_CodDescBolla");
const QString kLinkWritable = QStringLiteral(
    "SELECT I_CodBolla FROM tb_bolle_main WHERE I_CodBolla = ? AND IFNULL(N_BollaNumFattura, 0) IN (0, -1)");

bool insertRow(const DbConn &conn, const DeliveryNoteHeader &h, const DeliveryNoteRow &row, DbError &err)
{
    return dbExec(conn, kInsertRow,
                  {h.number, h.year, row.articleCode, row.description, row.unit, row.quantity, row.packages, row.kind,
                   row.price, row.amount, row.discount},
                  err);
}

using salesdocument::onOwnConnection;

} // namespace

DdtSaveResult DeliveryNoteStore::insert(const DbConn &conn, const DeliveryNote &note)
{
    const DeliveryNoteHeader &h = note.header;
    return salesdocument::insertDocumentWithRows<DdtSaveResult>(
        conn, {deliveryNoteNumbering(), h.year, h.number, std::nullopt}, headerStatements().insert, headerValues(h, false), note.rows,
        [&](const DeliveryNoteRow &row, DbError &err) { return insertRow(conn, h, row, err); });
}

DdtSaveResult DeliveryNoteStore::insert(const DeliveryNote &note)
{
    return onOwnConnection<DdtSaveResult>([&](const DbConn &conn) { return insert(conn, note); });
}

DdtSaveResult DeliveryNoteStore::update(const DbConn &conn, const DeliveryNote &note, bool blnWriteLink)
{
    const DeliveryNoteHeader &h = note.header;
    QVariantList values = headerValues(h, true);
    if (blnWriteLink)
        values << h.invoiceNumber << h.invoiceYear;
    values << h.id;
    return salesdocument::updateDocument<DdtSaveResult>(
        conn, {deliveryNoteNumbering(), h.year, h.number, h.id}, blnWriteLink ? headerStatements().updateWithLink : headerStatements().update, values, h.id,
        [&](DdtSaveResult &out) {
            return salesdocument::writeByIdentity(
                conn, note.rows, note.removedRowIds,
                [&](const DeliveryNoteRow &row, DbError &err) { return insertRow(conn, h, row, err); }, kUpdateRow,
                [&](const DeliveryNoteRow &row) {
                    return QVariantList{h.number, row.articleCode, row.description, row.unit,     row.quantity,
                                        row.packages, row.price,   row.amount,      row.discount, row.id};
                },
                kDeleteRow, out);
        });
}

DdtSaveResult DeliveryNoteStore::update(const DeliveryNote &note, bool blnWriteLink)
{
    return onOwnConnection<DdtSaveResult>([&](const DbConn &conn) { return update(conn, note, blnWriteLink); });
}

bool DeliveryNoteStore::linkWritable(const DbConn &conn, qint64 lngId, bool &blnWritable, DbError &err)
{
    DbRows rows;
    blnWritable = dbQuery(conn, kLinkWritable, {lngId}, rows, err);
    return !err.failed();
}

DdtLoadResult DeliveryNoteStore::load(const DbConn &conn, qint64 lngNumber, int intYear)
{
    return salesdocument::loadHeader<DdtLoadResult>(conn, headerStatements().load, lngNumber, intYear,
                                                    [](const DbRows &rows, DeliveryNoteHeader &h) {
        salesdocument::readHeaderColumns(rows, h, kEachColumn,
                                         [](const QVariant &v, const char *, auto &field) { readInto(v, field); });
    });
}

DdtLoadResult DeliveryNoteStore::load(qint64 lngNumber, int intYear)
{
    return onOwnConnection<DdtLoadResult>([&](const DbConn &conn) { return load(conn, lngNumber, intYear); });
}

DdtRowsResult DeliveryNoteStore::loadRows(const DbConn &conn, qint64 lngNumber, int intYear)
{
    return salesdocument::loadRows<DdtRowsResult>(conn, kLoadRows, lngNumber, intYear,
                                                  [](const DbRows &rows, int i) {
        DeliveryNoteRow row;
        row.id = rows.number(0, i);
        salesdocument::readTexts(rows, i, 1,
                                 {&row.articleCode, &row.description, &row.unit, &row.quantity, &row.packages,
                                  &row.kind, &row.price, &row.amount, &row.discount});
        return row;
    });
}

DdtRowsResult DeliveryNoteStore::loadRows(qint64 lngNumber, int intYear)
{
    return onOwnConnection<DdtRowsResult>([&](const DbConn &conn) { return loadRows(conn, lngNumber, intYear); });
}
