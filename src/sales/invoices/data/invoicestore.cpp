#include "sales/invoices/data/invoicestore.h"

#include "sales/invoices/data/invoicenumbering.h"
#include "sales/invoices/data/salesdocumentstore.h"

#include <QSet>
#include <QStringList>

#include <type_traits>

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

// The columns an update leaves as stored, for every kind and by kind.
const QSet<QString> kKeptOnUpdate{"A_FattTipo",      "N_FattAnno", "B_FattAllegaDDTAutom", "I_NumPreventivo",
                                  "N_PreAnno",       "A_FattPreventivo", "B_FattContabilizzata"};
const QSet<QString> kKeptOnUpdateAcc{"A_FattIndirizzoInvio", "A_FattCapInvio", "A_FattComuneInvio",
                                     "A_FattProvinciaInvio"};
const QSet<QString> kKeptOnUpdateImm{"A_FattIndirizzoDest", "A_FattCapDest", "A_FattComuneDest",
                                     "A_FattProvinciaDest", "B_FattSommaQuantitaArt"};

using salesdocument::valueOf;
QVariant valueOf(bool v) { return v; }

// A stored value into a field. Null gives the empty text, 0 or false.
using salesdocument::readInto;
void readInto(const QVariant &v, bool &field)
{
    field = v.isValid() && !mblnIsNull(v) && v.toLongLong() != 0;
}

const auto kEachColumn = [](auto &h, auto &&f) { forEachHeaderColumn(h, f); };

struct HeaderStatements
{
    QString insert;
    QString load;
    QString updateAcc, updateImm, updateOther;
};

QString updateStatement(const QSet<QString> &kept)
{
    const QStringList set = salesdocument::columnsBut(salesdocument::headerColumns<InvoiceHeader>(kEachColumn),
                                                      kKeptOnUpdate + kept);
    return salesdocument::updateStatement(QStringLiteral("tb_fatture_main"), set, QStringLiteral("I_CodFattura"));
}

const HeaderStatements &headerStatements()
{
    static const HeaderStatements s = [] {
        HeaderStatements st;
        const QStringList cols = salesdocument::headerColumns<InvoiceHeader>(kEachColumn);
        const QString table = QStringLiteral("tb_fatture_main");
        st.insert = salesdocument::insertStatement(table, cols);
        st.load = salesdocument::loadStatement(table, QStringLiteral("I_CodFattura"), cols,
                                               QStringLiteral("I_NumFattura"), QStringLiteral("N_FattAnno"));
        st.updateAcc = updateStatement(kKeptOnUpdateAcc);
        st.updateImm = updateStatement(kKeptOnUpdateImm);
        st.updateOther = updateStatement({});
        return st;
    }();
    return s;
}

// The values of the header's columns, leaving out those kept.
QVariantList headerValues(const InvoiceHeader &h, const QSet<QString> &kept = {}, bool blnUpdate = false)
{
    return salesdocument::headerValues(h, kEachColumn, [](const auto &field) { return valueOf(field); },
                                       blnUpdate ? kKeptOnUpdate + kept : QSet<QString>());
}

const QString kInsertRow = QStringLiteral(
    "INSERT INTO tb_fatture_descrizione (I_NumFattura, N_FattAnno, I_NumBolla, A_BollaData, A_CodArticolo, "
    "A_DescBollaArticolo, A_DescBollaUnitaMisura, A_DescBollaQuantita, A_DescBollaPrezzo, A_DescBollaImpTot, "
    "A_DescBollaColli, A_DescBollaTipoArticolo, A_DescBollaSconto) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kUpdateRow = QStringLiteral(
    "UPDATE tb_fatture_descrizione SET I_NumFattura = ?, A_CodArticolo = ?, A_DescBollaArticolo = ?, "
    "A_DescBollaUnitaMisura = ?, A_DescBollaQuantita = ?, A_DescBollaPrezzo = ?, A_DescBollaImpTot = ?, "
    "A_DescBollaColli = ?, A_DescBollaSconto = ? WHERE I_CodDescFattura = ?");
const QString kDeleteRow = QStringLiteral("DELETE FROM tb_fatture_descrizione WHERE I_CodDescFattura = ?");
const QString kLoadRows = QStringLiteral(
    "SELECT I_CodDescFattura, I_NumBolla, A_BollaData, A_CodArticolo, A_DescBollaArticolo, "
    "A_DescBollaUnitaMisura, A_DescBollaQuantita, A_DescBollaPrezzo, A_DescBollaImpTot, A_DescBollaColli, "
    "A_DescBollaTipoArticolo, A_DescBollaSconto FROM tb_fatture_descrizione WHERE I_NumFattura = ? AND "
    "N_FattAnno = ? ORDER BY I_CodDescFattura");
const QString kPriceCondition = QStringLiteral(
    "SELECT A_LisPrezzoListino, A_LisRibasso, A_LisPrezzo FROM tb_listini_base WHERE A_CodListino = ? AND "
    "A_CodArticolo = ?");

bool insertRow(const DbConn &conn, const InvoiceHeader &h, const InvoiceRow &row, DbError &err)
{
    return dbExec(conn, kInsertRow,
                  {h.number, h.year, row.deliveryNoteNumber, row.deliveryNoteDate, row.articleCode, row.description,
                   row.unit, row.quantity, row.price, row.amount, row.packages, row.kind, row.discount},
                  err);
}

using salesdocument::onOwnConnection;

} // namespace

InvoiceSaveResult InvoiceStore::insert(const DbConn &conn, const Invoice &invoice)
{
    const InvoiceHeader &h = invoice.header;
    return salesdocument::insertDocumentWithRows<InvoiceSaveResult>(
        conn, {salesInvoiceNumbering(), h.year, h.number, std::nullopt}, headerStatements().insert, headerValues(h),
        invoice.rows,
        [&](const InvoiceRow &row, DbError &err) { return insertRow(conn, h, row, err); });
}

InvoiceSaveResult InvoiceStore::update(const DbConn &conn, const Invoice &invoice)
{
    const InvoiceHeader &h = invoice.header;
    const std::optional<InvoiceKind> kind = invoiceKindFromText(h.kind);
    const QSet<QString> &kept = kind == InvoiceKind::Accompanying ? kKeptOnUpdateAcc
                                : kind == InvoiceKind::Immediate  ? kKeptOnUpdateImm
                                                                  : QSet<QString>();
    const QString &sql = kind == InvoiceKind::Accompanying ? headerStatements().updateAcc
                         : kind == InvoiceKind::Immediate  ? headerStatements().updateImm
                                                           : headerStatements().updateOther;
    return salesdocument::updateDocument<InvoiceSaveResult>(
        conn, {salesInvoiceNumbering(), h.year, h.number, h.id}, sql, headerValues(h, kept, true) << h.id, h.id,
        [&](InvoiceSaveResult &out) {
            return salesdocument::writeByIdentity(
                conn, invoice.rows, invoice.removedRowIds,
                [&](const InvoiceRow &row, DbError &err) { return insertRow(conn, h, row, err); }, kUpdateRow,
                [&](const InvoiceRow &row) {
                    return QVariantList{h.number,     row.articleCode, row.description, row.unit,    row.quantity,
                                        row.price,    row.amount,      row.packages,    row.discount, row.id};
                },
                kDeleteRow, out);
        });
}

InvoiceSaveResult InvoiceStore::insert(const Invoice &invoice)
{
    return onOwnConnection<InvoiceSaveResult>([&](const DbConn &conn) { return insert(conn, invoice); });
}

InvoiceSaveResult InvoiceStore::update(const Invoice &invoice)
{
    return onOwnConnection<InvoiceSaveResult>([&](const DbConn &conn) { return update(conn, invoice); });
}

InvoiceLoadResult InvoiceStore::load(const DbConn &conn, qint64 lngNumber, int intYear)
{
    return salesdocument::loadHeader<InvoiceLoadResult>(conn, headerStatements().load, lngNumber, intYear,
                                                    [](const DbRows &rows, InvoiceHeader &h) {
        salesdocument::readHeaderColumns(rows, h, kEachColumn, [](const QVariant &v, const char *name, auto &field) {
            readInto(v, field);
            // A Null flag is false, except that a Null B_FattStampaScadenze prints.
            if constexpr (std::is_same_v<std::decay_t<decltype(field)>, bool>)
                if (!v.isValid() || mblnIsNull(v))
                    field = qstrcmp(name, "B_FattStampaScadenze") == 0;
        });
    });
}

InvoiceLoadResult InvoiceStore::load(qint64 lngNumber, int intYear)
{
    return onOwnConnection<InvoiceLoadResult>([&](const DbConn &conn) { return load(conn, lngNumber, intYear); });
}

InvoiceRowsResult InvoiceStore::loadRows(const DbConn &conn, qint64 lngNumber, int intYear)
{
    return salesdocument::loadRows<InvoiceRowsResult>(conn, kLoadRows, lngNumber, intYear,
                                                  [](const DbRows &rows, int i) {
        InvoiceRow row;
        row.id = rows.number(0, i);
        row.deliveryNoteNumber = rows.number(1, i);
        salesdocument::readTexts(rows, i, 2,
                                 {&row.deliveryNoteDate, &row.articleCode, &row.description, &row.unit, &row.quantity,
                                  &row.price, &row.amount, &row.packages, &row.kind, &row.discount});
        return row;
    });
}

InvoiceRowsResult InvoiceStore::loadRows(qint64 lngNumber, int intYear)
{
    return onOwnConnection<InvoiceRowsResult>(
        [&](const DbConn &conn) { return loadRows(conn, lngNumber, intYear); });
}

PriceConditionResult InvoiceStore::priceCondition(const DbConn &conn, const QString &strList,
                                                  const QString &strArticle)
{
    PriceConditionResult r;
    if (strList.isEmpty() || strArticle.isEmpty()) {
        r.status = InvoiceStatus::NotFound;
        return r;
    }
    DbRows rows;
    if (!dbQuery(conn, kPriceCondition, {strList, strArticle}, rows, r.error)) {
        r.status = r.error.failed() ? InvoiceStatus::Failed : InvoiceStatus::NotFound;
        return r;
    }
    r.listPrice = rows.text(0, 0);
    r.markdown = rows.text(1, 0);
    r.netPrice = rows.text(2, 0);
    r.status = InvoiceStatus::Found;
    return r;
}

PriceConditionResult InvoiceStore::priceCondition(const QString &strList, const QString &strArticle)
{
    return onOwnConnection<PriceConditionResult>(
        [&](const DbConn &conn) { return priceCondition(conn, strList, strArticle); });
}
