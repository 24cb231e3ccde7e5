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
    f("A_NorCrDescAlIva1", h.vat.vatSlots[0].rateShown);
    f("A_NorCrDescAlIva2", h.vat.vatSlots[1].rateShown);
    f("A_NorCrDescAlIva3", h.vat.vatSlots[2].rateShown);
    f("B_NotCrContabilizzata", h.posted);
    f("A_NotCrCliCodFisc", h.customerTaxCode);
    f("A_NotCrSiglaPaese", h.bankCountryCode);
    f("A_NotCrCodiceControllo", h.bankCheckDigits);
}

// The columns an update leaves as stored.
const QSet<QString> kKeptOnUpdate{QStringLiteral("N_NotCrAnno"), QStringLiteral("B_NotCrContabilizzata")};

// The values as the statements take them: the withholding flag as -1 or 0.
using salesdocument::valueOf;
QVariant valueOf(bool v) { return v ? -1 : 0; }

using salesdocument::readInto;
void readInto(const QVariant &v, bool &field) { field = v.isValid() && !mblnIsNull(v) && v.toLongLong() != 0; }

const auto kEachColumn = [](auto &h, auto &&f) { forEachHeaderColumn(h, f); };

struct HeaderStatements
{
    QString insert;
    QString update;
    QString load;
};

const HeaderStatements &headerStatements()
{
    static const HeaderStatements s = [] {
        HeaderStatements st;
        const QStringList cols = salesdocument::headerColumns<CreditNoteHeader>(kEachColumn);
        const QStringList set = salesdocument::columnsBut(cols, kKeptOnUpdate);
        const QString table = QStringLiteral("tb_notecredito_main");
        const QString id = QStringLiteral("I_CodNotaCredito");
        st.insert = salesdocument::insertStatement(table, cols);
        st.update = salesdocument::updateStatement(table, set, id);
        st.load = salesdocument::loadStatement(table, id, cols, QStringLiteral("I_NumNotaCredito"),
                                               QStringLiteral("N_NotCrAnno"));
        return st;
    }();
    return s;
}

QVariantList headerValues(const CreditNoteHeader &h, bool blnUpdate)
{
    return salesdocument::headerValues(h, kEachColumn, [](const auto &field) { return valueOf(field); },
                                       blnUpdate ? kKeptOnUpdate : QSet<QString>());
}

const QString kInsertRow = QStringLiteral(
    "INSERT INTO tb_notecredito_descrizione (I_NumNotaCredito, N_NotCrAnno, A_CodArticolo, A_DescNotCrArticolo, "
    "A_DescNotCrUnitaMisura, A_DescNotCrQuantita, A_DescNotCrPrezzo, A_DescNotCrImpTot, A_DescNotCrTipoArticolo) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kUpdateRow = QStringLiteral(
    "UPDATE tb_notecredito_descrizione SET I_NumNotaCredito = ?, A_CodArticolo = ?, A_DescNotCrArticolo = ?, "
    "A_DescNotCrUnitaMisura = ?, A_DescNotCrQuantita = ?, A_DescNotCrPrezzo = ?, A_DescNotCrImpTot = ? "
    "WHERE I_CodDescNotaCredito = ?");
const QString kDeleteRow = QStringLiteral("DELETE FROM tb_notecredito_descrizione WHERE I_CodDescNotaCredito = ?");
const QString kLoadRows = QStringLiteral(
    "SELECT I_CodDescNotaCredito, A_CodArticolo, A_DescNotCrArticolo, A_DescNotCrUnitaMisura, "
    "A_DescNotCrQuantita, A_DescNotCrPrezzo, A_DescNotCrImpTot, A_DescNotCrTipoArticolo "
    "FROM tb_notecredito_descrizione WHERE I_NumNotaCredito = ? AND N_NotCrAnno = ? "
    "ORDER BY I_CodDescNotaCredito");

bool insertRow(const DbConn &conn, const CreditNoteHeader &h, const CreditNoteRow &row, DbError &err)
{
    return dbExec(conn, kInsertRow,
                  {h.number, h.year, row.articleCode, row.description, row.unit, row.quantity, row.price,
                   row.amount, row.kind},
                  err);
}

using salesdocument::onOwnConnection;

} // namespace

CreditNoteSaveResult CreditNoteStore::insert(const DbConn &conn, const CreditNote &note)
{
    CreditNoteHeader h = note.header;
    h.posted = false;
    return salesdocument::insertDocumentWithRows<CreditNoteSaveResult>(
        conn, {creditNoteNumbering(), h.year, h.number, std::nullopt}, headerStatements().insert, headerValues(h, false), note.rows,
        [&](const CreditNoteRow &row, DbError &err) { return insertRow(conn, h, row, err); });
}

CreditNoteSaveResult CreditNoteStore::update(const DbConn &conn, const CreditNote &note)
{
    const CreditNoteHeader &h = note.header;
    return salesdocument::updateDocument<CreditNoteSaveResult>(
        conn, {creditNoteNumbering(), h.year, h.number, h.id}, headerStatements().update,
        headerValues(h, true) << h.id, h.id, [&](CreditNoteSaveResult &out) {
            return salesdocument::writeByIdentity(
                conn, note.rows, note.removedRowIds,
                [&](const CreditNoteRow &row, DbError &err) { return insertRow(conn, h, row, err); }, kUpdateRow,
                [&](const CreditNoteRow &row) {
                    return QVariantList{h.number, row.articleCode, row.description, row.unit,
                                        row.quantity, row.price,     row.amount,      row.id};
                },
                kDeleteRow, out);
        });
}

CreditNoteSaveResult CreditNoteStore::insert(const CreditNote &note)
{
    return onOwnConnection<CreditNoteSaveResult>([&](const DbConn &conn) { return insert(conn, note); });
}

CreditNoteSaveResult CreditNoteStore::update(const CreditNote &note)
{
    return onOwnConnection<CreditNoteSaveResult>([&](const DbConn &conn) { return update(conn, note); });
}

CreditNoteLoadResult CreditNoteStore::load(const DbConn &conn, qint64 lngNumber, int intYear)
{
    return salesdocument::loadHeader<CreditNoteLoadResult>(conn, headerStatements().load, lngNumber, intYear,
                                                    [](const DbRows &rows, CreditNoteHeader &h) {
        salesdocument::readHeaderColumns(rows, h, kEachColumn,
                                         [](const QVariant &v, const char *, auto &field) { readInto(v, field); });
    });
}

CreditNoteLoadResult CreditNoteStore::load(qint64 lngNumber, int intYear)
{
    return onOwnConnection<CreditNoteLoadResult>([&](const DbConn &conn) { return load(conn, lngNumber, intYear); });
}

CreditNoteRowsResult CreditNoteStore::loadRows(const DbConn &conn, qint64 lngNumber, int intYear)
{
    return salesdocument::loadRows<CreditNoteRowsResult>(conn, kLoadRows, lngNumber, intYear,
                                                  [](const DbRows &rows, int i) {
        CreditNoteRow row;
        row.id = rows.number(0, i);
        salesdocument::readTexts(rows, i, 1,
                                 {&row.articleCode, &row.description, &row.unit, &row.quantity, &row.price,
                                  &row.amount, &row.kind});
        return row;
    });
}

CreditNoteRowsResult CreditNoteStore::loadRows(qint64 lngNumber, int intYear)
{
    return onOwnConnection<CreditNoteRowsResult>(
        [&](const DbConn &conn) { return loadRows(conn, lngNumber, intYear); });
}
