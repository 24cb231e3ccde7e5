#include "sales/credit_notes/data/creditnotestore.h"

#include "core/storetransaction.h"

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
QVariant valueOf(const QString &v) { return v; }
QVariant valueOf(qint64 v) { return v; }
QVariant valueOf(int v) { return v; }
QVariant valueOf(bool v) { return v ? -1 : 0; }

void readInto(const QVariant &v, QString &field) { field = mstrText(v); }
void readInto(const QVariant &v, qint64 &field) { field = v.toLongLong(); }
void readInto(const QVariant &v, int &field) { field = v.toInt(); }
void readInto(const QVariant &v, bool &field) { field = v.isValid() && !mblnIsNull(v) && v.toLongLong() != 0; }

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
        QStringList cols, set;
        const CreditNoteHeader h;
        forEachHeaderColumn(h, [&](const char *col, const auto &) {
            const QString c = QLatin1String(col);
            cols << c;
            if (!kKeptOnUpdate.contains(c))
                set << c + QStringLiteral(" = ?");
        });
        st.insert = QStringLiteral("INSERT INTO tb_notecredito_main (%1) VALUES (%2)")
                        .arg(cols.join(QStringLiteral(", ")), mstrPlaceholders(int(cols.size())));
        st.update = QStringLiteral("UPDATE tb_notecredito_main SET %1 WHERE I_CodNotaCredito = ?")
                        .arg(set.join(QStringLiteral(", ")));
        st.load = QStringLiteral("SELECT I_CodNotaCredito, %1 FROM tb_notecredito_main "
                                 "WHERE I_NumNotaCredito = ? AND N_NotCrAnno = ?")
                      .arg(cols.join(QStringLiteral(", ")));
        return st;
    }();
    return s;
}

QVariantList headerValues(const CreditNoteHeader &h, bool blnUpdate)
{
    QVariantList values;
    forEachHeaderColumn(h, [&](const char *col, const auto &field) {
        if (!blnUpdate || !kKeptOnUpdate.contains(QLatin1String(col)))
            values << valueOf(field);
    });
    return values;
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

CreditNoteSaveResult failed(const DbError &err)
{
    CreditNoteSaveResult r;
    r.error = err;
    return r;
}

CreditNoteSaveResult withStatus(CreditNoteStatus status, qint64 id = -1)
{
    CreditNoteSaveResult r;
    r.status = status;
    r.id = id;
    return r;
}

bool insertRow(const DbConn &conn, const CreditNoteHeader &h, const CreditNoteRow &row, DbError &err)
{
    return dbExec(conn, kInsertRow,
                  {h.number, h.year, row.articleCode, row.description, row.unit, row.quantity, row.price,
                   row.amount, row.kind},
                  err);
}

template <typename Work>
CreditNoteSaveResult inTransaction(const DbConn &conn, Work work)
{
    return dbInCallersOrOwnTransaction(
        conn, work, [](const CreditNoteSaveResult &r) { return r.ok(); }, failed);
}

template <typename Result, typename Work>
Result onOwnConnection(Work work)
{
    return dbOnOwnConnection(work, [](const DbError &err) {
        Result r;
        r.status = CreditNoteStatus::Failed;
        r.error = err;
        return r;
    });
}

} // namespace

CreditNoteSaveResult CreditNoteStore::insert(const DbConn &conn, const CreditNote &note)
{
    return inTransaction(conn, [&] {
        CreditNoteHeader h = note.header;
        h.posted = false;
        DbError err;
        if (!dbExec(conn, headerStatements().insert, headerValues(h, false), err))
            return failed(err);
        const qint64 id = dbLastIdentity(conn);
        for (const CreditNoteRow &row : note.rows)
            if (!insertRow(conn, h, row, err))
                return failed(err);
        return withStatus(CreditNoteStatus::Saved, id > 0 ? id : -1);
    });
}

CreditNoteSaveResult CreditNoteStore::update(const DbConn &conn, const CreditNote &note)
{
    return inTransaction(conn, [&] {
        const CreditNoteHeader &h = note.header;
        DbError err;
        qint64 changed = 0;
        if (!dbExec(conn, headerStatements().update, headerValues(h, true) << h.id, err, &changed))
            return failed(err);
        if (changed == 0)
            return withStatus(CreditNoteStatus::NotFound);
        for (const CreditNoteRow &row : note.rows) {
            if (row.id == 0) {
                if (!insertRow(conn, h, row, err))
                    return failed(err);
                continue;
            }
            if (!dbExec(conn, kUpdateRow,
                        {h.number, row.articleCode, row.description, row.unit, row.quantity, row.price, row.amount,
                         row.id},
                        err, &changed))
                return failed(err);
            if (changed == 0)
                return withStatus(CreditNoteStatus::NotFound);
        }
        for (qint64 removed : note.removedRowIds)
            if (removed != 0 && !dbExec(conn, kDeleteRow, {removed}, err))
                return failed(err);
        return withStatus(CreditNoteStatus::Saved, h.id);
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
    CreditNoteLoadResult r;
    DbRows rows;
    if (!dbQuery(conn, headerStatements().load, {lngNumber, intYear}, rows, r.error)) {
        r.status = r.error.failed() ? CreditNoteStatus::Failed : CreditNoteStatus::NotFound;
        return r;
    }
    CreditNoteHeader &h = r.header;
    h.id = rows.number(0, 0);
    int col = 1;
    forEachHeaderColumn(h, [&](const char *, auto &field) { readInto(rows.at(col++, 0), field); });
    r.status = CreditNoteStatus::Found;
    return r;
}

CreditNoteLoadResult CreditNoteStore::load(qint64 lngNumber, int intYear)
{
    return onOwnConnection<CreditNoteLoadResult>([&](const DbConn &conn) { return load(conn, lngNumber, intYear); });
}

CreditNoteRowsResult CreditNoteStore::loadRows(const DbConn &conn, qint64 lngNumber, int intYear)
{
    CreditNoteRowsResult r;
    DbRows rows;
    if (!dbQuery(conn, kLoadRows, {lngNumber, intYear}, rows, r.error)) {
        r.status = r.error.failed() ? CreditNoteStatus::Failed : CreditNoteStatus::NotFound;
        return r;
    }
    for (int i = 0; i < rows.rowCount(); ++i) {
        CreditNoteRow row;
        row.id = rows.number(0, i);
        row.articleCode = rows.text(1, i);
        row.description = rows.text(2, i);
        row.unit = rows.text(3, i);
        row.quantity = rows.text(4, i);
        row.price = rows.text(5, i);
        row.amount = rows.text(6, i);
        row.kind = rows.text(7, i);
        r.rows << row;
    }
    r.status = CreditNoteStatus::Found;
    return r;
}

CreditNoteRowsResult CreditNoteStore::loadRows(qint64 lngNumber, int intYear)
{
    return onOwnConnection<CreditNoteRowsResult>(
        [&](const DbConn &conn) { return loadRows(conn, lngNumber, intYear); });
}
