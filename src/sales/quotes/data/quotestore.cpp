#include "sales/quotes/data/quotestore.h"

#include "core/variant.h"
#include "core/storetransaction.h"

#include <QStringList>

namespace {

// Calls f(column, field) for the 36 written columns of the header, in the
// table's order; H is QuoteHeader or const QuoteHeader.
template <typename H, typename F>
void forEachHeaderColumn(H &h, F &&f)
{
    f("I_NumPreventivo", h.number);
    f("A_PreGiorno", h.day);
    f("A_PreMese", h.month);
    f("N_PreAnno", h.year);
    f("I_CodCliente", h.customerId);
    f("A_PreCliente", h.customer.name);
    f("A_PreIndirizzo", h.customer.address);
    f("A_PreCap", h.customer.postcode);
    f("A_PreComune", h.customer.town);
    f("A_PreProvincia", h.customer.province);
    f("A_PreTelefono", h.customer.phone);
    f("A_PrePIva", h.customer.vatNumber);
    f("A_CodPagamento", h.paymentCode);
    f("A_PrePagamento", h.payment.description);
    f("A_PreOggetto", h.subject);
    f("A_PreAttenzione", h.attention);
    f("A_PreConsegna", h.delivery);
    f("A_PreIva", h.vatMode);
    f("A_PreDescIva", h.vatText);
    f("A_PreTotale", h.total);
    f("A_CodListino", h.customer.priceListCode);
    f("A_PreIndirizzoInvio", h.customer.sendAddress);
    f("A_PreCapInvio", h.customer.sendPostcode);
    f("A_PreComuneInvio", h.customer.sendTown);
    f("A_PreProvinciaInvio", h.customer.sendProvince);
    f("A_PreIndirizzoDest", h.customer.destAddress);
    f("A_PreCapDest", h.customer.destPostcode);
    f("A_PreComuneDest", h.customer.destTown);
    f("A_PreProvinciaDest", h.customer.destProvince);
    f("B_PreFirma", h.signature);
    f("A_PreNotaChiusura", h.closingNote);
    f("A_CodTipoPagamento", h.payment.paymentKind);
    f("A_CodTipoScadenza", h.payment.dueDateKind);
    f("A_PagScadenze", h.payment.dueDays);
    f("N_PagAnnoCommerciale", h.payment.commercialYear);
    f("A_PagGiornoFisso", h.payment.fixedDay);
    f("A_PreCliCodFisc", h.customer.taxCode);
}

QVariant valueOf(const QString &v) { return v; }
QVariant valueOf(qint64 v) { return v; }
QVariant valueOf(int v) { return v; }
QVariant valueOf(bool v) { return v; }

void readInto(const QVariant &v, QString &field) { field = mstrText(v); }
void readInto(const QVariant &v, qint64 &field) { field = v.toLongLong(); }
void readInto(const QVariant &v, int &field) { field = v.toInt(); }
// A Null signature flag asks for the signature, as the print reads it.
void readInto(const QVariant &v, bool &field) { field = !v.isValid() || mblnIsNull(v) || v.toLongLong() != 0; }

const QString kYearColumn = QStringLiteral("N_PreAnno");

struct HeaderStatements
{
    QString insert, update, load;
};

const HeaderStatements &headerStatements()
{
    static const HeaderStatements s = [] {
        HeaderStatements st;
        QStringList cols, set;
        const QuoteHeader h;
        forEachHeaderColumn(h, [&](const char *col, const auto &) {
            const QString c = QLatin1String(col);
            cols << c;
            if (c != kYearColumn)
                set << c + QStringLiteral(" = ?");
        });
        st.insert = QStringLiteral("INSERT INTO tb_preventivi_main (%1) VALUES (%2)")
                        .arg(cols.join(QStringLiteral(", ")), mstrPlaceholders(int(cols.size())));
        // The header is found by its identity: nothing keeps number and year
        // unique, so a match by them could rewrite another quote.
        st.update = QStringLiteral("UPDATE tb_preventivi_main SET %1 WHERE I_CodPreventivo = ?")
                        .arg(set.join(QStringLiteral(", ")));
        st.load = QStringLiteral("SELECT I_CodPreventivo, %1 FROM tb_preventivi_main WHERE I_NumPreventivo = ? "
                                 "AND N_PreAnno = ? ORDER BY I_CodPreventivo LIMIT 1")
                      .arg(cols.join(QStringLiteral(", ")));
        return st;
    }();
    return s;
}

QVariantList headerValues(const QuoteHeader &h, bool blnUpdate)
{
    QVariantList values;
    forEachHeaderColumn(h, [&](const char *col, const auto &field) {
        if (!blnUpdate || kYearColumn != QLatin1String(col))
            values << valueOf(field);
    });
    return values;
}

const QString kInsertRow = QStringLiteral(
    "INSERT INTO tb_preventivi_descrizione (I_NumPreventivo, N_PreAnno, A_CodArticolo, A_DescPreArticolo, "
    "A_DescPreUnitaMisura, A_DescPreQuantita, A_DescPrePrezzo, A_DescPreImpTot, A_DescPreTipoArticolo, "
    "A_DescPreSconto) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kUpdateRow = QStringLiteral(
    "UPDATE tb_preventivi_descrizione SET I_NumPreventivo = ?, A_CodArticolo = ?, A_DescPreArticolo = ?, "
    "A_DescPreUnitaMisura = ?, A_DescPreQuantita = ?, A_DescPrePrezzo = ?, A_DescPreImpTot = ?, "
    "A_DescPreSconto = ? WHERE I_CodDescPreventivo = ?");
const QString kDeleteRow = QStringLiteral("DELETE FROM tb_preventivi_descrizione WHERE I_CodDescPreventivo = ?");
const QString kLoadRows = QStringLiteral(
    "SELECT I_CodDescPreventivo, A_CodArticolo, A_DescPreArticolo, A_DescPreUnitaMisura, A_DescPreQuantita, "
    "A_DescPrePrezzo, A_DescPreImpTot, A_DescPreTipoArticolo, A_DescPreSconto FROM tb_preventivi_descrizione "
    "WHERE I_NumPreventivo = ? AND N_PreAnno = ? ORDER BY I_CodDescPreventivo");
const QString kInsertNote = QStringLiteral(
    "INSERT INTO tb_preventivi_note (I_NumPreventivo, N_PreAnno, A_NotePreTitolo, A_NotePreDescrizione) "
    "VALUES (?, ?, ?, ?)");
const QString kUpdateNote = QStringLiteral(
    "UPDATE tb_preventivi_note SET I_NumPreventivo = ?, A_NotePreTitolo = ?, A_NotePreDescrizione = ? "
    "WHERE I_CodNotePreventivo = ?");
const QString kDeleteNote = QStringLiteral("DELETE FROM tb_preventivi_note WHERE I_CodNotePreventivo = ?");
const QString kLoadNotes = QStringLiteral(
    "SELECT I_CodNotePreventivo, A_NotePreTitolo, A_NotePreDescrizione FROM tb_preventivi_note "
    "WHERE I_NumPreventivo = ? AND N_PreAnno = ? ORDER BY I_CodNotePreventivo");
const QStringList kDeleteQuote = {
    QStringLiteral("DELETE FROM tb_preventivi_descrizione WHERE I_NumPreventivo = ? AND N_PreAnno = ?"),
    QStringLiteral("DELETE FROM tb_preventivi_note WHERE I_NumPreventivo = ? AND N_PreAnno = ?"),
    QStringLiteral("DELETE FROM tb_preventivi_main WHERE I_NumPreventivo = ? AND N_PreAnno = ?")};

QuoteSaveResult failed(const DbError &err)
{
    QuoteSaveResult r;
    r.error = err;
    return r;
}

QuoteSaveResult withStatus(QuoteStatus status, qint64 id = -1)
{
    QuoteSaveResult r;
    r.status = status;
    r.id = id;
    return r;
}

bool insertRow(const DbConn &conn, const QuoteHeader &h, const QuoteRow &row, DbError &err)
{
    return dbExec(conn, kInsertRow,
                  {h.number, h.year, row.articleCode, row.description, row.unit, row.quantity, row.price, row.amount,
                   row.kind, row.discount},
                  err);
}

bool insertNote(const DbConn &conn, const QuoteHeader &h, const QuoteNote &note, DbError &err)
{
    return dbExec(conn, kInsertNote, {h.number, h.year, note.title, note.description}, err);
}

template <typename Work>
QuoteSaveResult inTransaction(const DbConn &conn, Work work)
{
    return dbInCallersOrOwnTransaction(
        conn, work, [](const QuoteSaveResult &r) { return r.ok(); }, failed);
}

template <typename Result, typename Work>
Result onOwnConnection(Work work)
{
    return dbOnOwnConnection(work, [](const DbError &err) {
        Result r;
        r.status = QuoteStatus::Failed;
        r.error = err;
        return r;
    });
}

// Reads the rows of a statement by number and year: Found, NotFound
// without rows, Failed.
template <typename Result>
bool readByNumber(const DbConn &conn, const QString &sql, qint64 lngNumber, int intYear, DbRows &rows, Result &r)
{
    if (dbQuery(conn, sql, {lngNumber, intYear}, rows, r.error))
        return true;
    r.status = r.error.failed() ? QuoteStatus::Failed : QuoteStatus::NotFound;
    return false;
}

DocumentDeleteResult deleteFailed(const DbError &err)
{
    DocumentDeleteResult r;
    r.status = DocumentDeleteStatus::Failed;
    r.error = err;
    return r;
}

} // namespace

NumberingConfig salesQuoteNumbering()
{
    return quoteNumbering();
}

const RegisterTable &quoteRegisterTable()
{
    static const RegisterTable t{QStringLiteral("tb_preventivi_main"),
                                 QStringLiteral("I_CodPreventivo"),
                                 QStringLiteral("I_NumPreventivo"),
                                 QStringLiteral("A_PreGiorno"),
                                 QStringLiteral("A_PreMese"),
                                 QStringLiteral("N_PreAnno"),
                                 {QStringLiteral("A_PreCliente"), QStringLiteral("A_PreOggetto"),
                                  QStringLiteral("A_PreTotale"), QStringLiteral("A_PreDescIva")}};
    return t;
}

bool QuoteStore::nextNumber(const DbConn &conn, int intYear, qint64 &lngNext, DbError &err)
{
    return nextDocumentNumber(conn, salesQuoteNumbering(), intYear, lngNext, err);
}

QString QuoteStore::nextNumberText(int intYear)
{
    DbConn conn;
    DbError err;
    qint64 next = 0;
    if (!dbOpen(conn, err) || !nextNumber(conn, intYear, next, err))
        return QString();
    return QString::number(next);
}

bool QuoteStore::numberTaken(const DbConn &conn, int intYear, qint64 lngNumber, std::optional<qint64> editedId,
                             NumberingCheck &out, DbError &err)
{
    const NumberingConfig cfg = salesQuoteNumbering();
    NumberedDocument edited{cfg.tables.first().strTable, editedId.value_or(0)};
    return documentNumberTaken(conn, cfg, intYear, lngNumber, editedId ? &edited : nullptr, out, err);
}

bool QuoteStore::dateBeforePrevious(const DbConn &conn, int intYear, qint64 lngNumber, const QDate &datQuote,
                                    NumberingCheck &out, DbError &err)
{
    return documentDateBeforePrevious(conn, salesQuoteNumbering(), intYear, lngNumber, datQuote, out, err);
}

QuoteSaveResult QuoteStore::insert(const DbConn &conn, const Quote &quote)
{
    return inTransaction(conn, [&] {
        const QuoteHeader &h = quote.header;
        DbError err;
        if (!dbExec(conn, headerStatements().insert, headerValues(h, false), err))
            return failed(err);
        const qint64 id = dbLastIdentity(conn);
        for (const QuoteRow &row : quote.rows)
            if (!insertRow(conn, h, row, err))
                return failed(err);
        for (const QuoteNote &note : quote.notes)
            if (!insertNote(conn, h, note, err))
                return failed(err);
        return withStatus(QuoteStatus::Saved, id > 0 ? id : -1);
    });
}

QuoteSaveResult QuoteStore::update(const DbConn &conn, const Quote &quote)
{
    return inTransaction(conn, [&] {
        const QuoteHeader &h = quote.header;
        DbError err;
        qint64 changed = 0;
        if (!dbExec(conn, headerStatements().update, headerValues(h, true) << h.id, err, &changed))
            return failed(err);
        if (changed == 0)
            return withStatus(QuoteStatus::NotFound);
        for (const QuoteRow &row : quote.rows) {
            if (row.id == 0) {
                if (!insertRow(conn, h, row, err))
                    return failed(err);
                continue;
            }
            if (!dbExec(conn, kUpdateRow,
                        {h.number, row.articleCode, row.description, row.unit, row.quantity, row.price, row.amount,
                         row.discount, row.id},
                        err, &changed))
                return failed(err);
            if (changed == 0)
                return withStatus(QuoteStatus::NotFound);
        }
        for (qint64 removed : quote.removedRowIds)
            if (removed != 0 && !dbExec(conn, kDeleteRow, {removed}, err))
                return failed(err);
        for (const QuoteNote &note : quote.notes) {
            if (note.id == 0) {
                if (!insertNote(conn, h, note, err))
                    return failed(err);
                continue;
            }
            if (!dbExec(conn, kUpdateNote, {h.number, note.title, note.description, note.id}, err, &changed))
                return failed(err);
            if (changed == 0)
                return withStatus(QuoteStatus::NotFound);
        }
        for (qint64 removed : quote.removedNoteIds)
            if (removed != 0 && !dbExec(conn, kDeleteNote, {removed}, err))
                return failed(err);
        return withStatus(QuoteStatus::Saved, h.id);
    });
}

QuoteSaveResult QuoteStore::insert(const Quote &quote)
{
    return onOwnConnection<QuoteSaveResult>([&](const DbConn &conn) { return insert(conn, quote); });
}

QuoteSaveResult QuoteStore::update(const Quote &quote)
{
    return onOwnConnection<QuoteSaveResult>([&](const DbConn &conn) { return update(conn, quote); });
}

QuoteLoadResult QuoteStore::load(const DbConn &conn, qint64 lngNumber, int intYear)
{
    QuoteLoadResult r;
    DbRows rows;
    if (!readByNumber(conn, headerStatements().load, lngNumber, intYear, rows, r))
        return r;
    QuoteHeader &h = r.header;
    h.id = rows.number(0, 0);
    int col = 1;
    forEachHeaderColumn(h, [&](const char *, auto &field) { readInto(rows.at(col++, 0), field); });
    r.status = QuoteStatus::Found;
    return r;
}

QuoteLoadResult QuoteStore::load(qint64 lngNumber, int intYear)
{
    return onOwnConnection<QuoteLoadResult>([&](const DbConn &conn) { return load(conn, lngNumber, intYear); });
}

QuoteRowsResult QuoteStore::loadRows(const DbConn &conn, qint64 lngNumber, int intYear)
{
    QuoteRowsResult r;
    DbRows rows;
    if (!readByNumber(conn, kLoadRows, lngNumber, intYear, rows, r))
        return r;
    for (int i = 0; i < rows.rowCount(); ++i) {
        QuoteRow row;
        row.id = rows.number(0, i);
        row.articleCode = rows.text(1, i);
        row.description = rows.text(2, i);
        row.unit = rows.text(3, i);
        row.quantity = rows.text(4, i);
        row.price = rows.text(5, i);
        row.amount = rows.text(6, i);
        row.kind = rows.text(7, i);
        row.discount = rows.text(8, i);
        r.rows << row;
    }
    r.status = QuoteStatus::Found;
    return r;
}

QuoteRowsResult QuoteStore::loadRows(qint64 lngNumber, int intYear)
{
    return onOwnConnection<QuoteRowsResult>([&](const DbConn &conn) { return loadRows(conn, lngNumber, intYear); });
}

QuoteNotesResult QuoteStore::loadNotes(const DbConn &conn, qint64 lngNumber, int intYear)
{
    QuoteNotesResult r;
    DbRows rows;
    if (!readByNumber(conn, kLoadNotes, lngNumber, intYear, rows, r)) {
        // A quote without notes is read all the same.
        if (r.status == QuoteStatus::NotFound)
            r.status = QuoteStatus::Found;
        return r;
    }
    for (int i = 0; i < rows.rowCount(); ++i)
        r.notes << QuoteNote{rows.number(0, i), rows.text(1, i), rows.text(2, i)};
    r.status = QuoteStatus::Found;
    return r;
}

QuoteNotesResult QuoteStore::loadNotes(qint64 lngNumber, int intYear)
{
    return onOwnConnection<QuoteNotesResult>(
        [&](const DbConn &conn) { return loadNotes(conn, lngNumber, intYear); });
}

DocumentDeleteResult QuoteStore::deleteQuote(const DbConn &conn, qint64 lngNumber, int intYear)
{
    return dbInCallersOrOwnTransaction(
        conn,
        [&] {
            DocumentDeleteResult r;
            for (const QString &sql : kDeleteQuote)
                if (!dbExec(conn, sql, {lngNumber, intYear}, r.error))
                    return deleteFailed(r.error);
            r.status = DocumentDeleteStatus::Deleted;
            return r;
        },
        [](const DocumentDeleteResult &r) { return r.ok(); }, deleteFailed);
}

DocumentDeleteResult QuoteStore::deleteQuote(qint64 lngNumber, int intYear)
{
    return dbOnOwnConnection([&](const DbConn &conn) { return deleteQuote(conn, lngNumber, intYear); },
                             deleteFailed);
}
