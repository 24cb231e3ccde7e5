#include "sales/quotes/data/quotestore.h"

#include "core/variant.h"
#include "sales/invoices/data/salesdocumentstore.h"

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

using salesdocument::valueOf;
QVariant valueOf(bool v) { return v; }

using salesdocument::readInto;
// A Null signature flag asks for the signature, as the print reads it.
void readInto(const QVariant &v, bool &field) { field = !v.isValid() || mblnIsNull(v) || v.toLongLong() != 0; }

const QString kYearColumn = QStringLiteral("N_PreAnno");

const auto kEachColumn = [](auto &h, auto &&f) { forEachHeaderColumn(h, f); };

struct HeaderStatements
{
    QString insert, update, load;
};

const HeaderStatements &headerStatements()
{
    static const HeaderStatements s = [] {
        HeaderStatements st;
        const QStringList cols = salesdocument::headerColumns<QuoteHeader>(kEachColumn);
        const QStringList set = salesdocument::columnsBut(cols, {kYearColumn});
        const QString table = QStringLiteral("tb_preventivi_main");
        const QString id = QStringLiteral("I_CodPreventivo");
        st.insert = salesdocument::insertStatement(table, cols);
        // The header is found by its identity: nothing keeps number and year
        // unique, so a match by them could rewrite another quote.
        st.update = salesdocument::updateStatement(table, set, id);
        st.load = salesdocument::loadStatement(table, id, cols, QStringLiteral("I_NumPreventivo"), kYearColumn,
                                               QStringLiteral(" ORDER BY I_CodPreventivo LIMIT 1"));
        return st;
    }();
    return s;
}

QVariantList headerValues(const QuoteHeader &h, bool blnUpdate)
{
    return salesdocument::headerValues(h, kEachColumn, [](const auto &field) { return valueOf(field); },
                                       blnUpdate ? QSet<QString>{kYearColumn} : QSet<QString>());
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

using salesdocument::onOwnConnection;

using salesdocument::readByNumber;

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
    const QuoteHeader &h = quote.header;
    return salesdocument::insertDocument<QuoteSaveResult>(
        conn, {salesQuoteNumbering(), h.year, h.number, std::nullopt}, headerStatements().insert, headerValues(h, false), [&](DbError &err) {
            return salesdocument::insertAll(
                       quote.rows, [&](const QuoteRow &row, DbError &e) { return insertRow(conn, h, row, e); },
                       err) &&
                   salesdocument::insertAll(
                       quote.notes, [&](const QuoteNote &note, DbError &e) { return insertNote(conn, h, note, e); },
                       err);
        });
}

QuoteSaveResult QuoteStore::update(const DbConn &conn, const Quote &quote)
{
    const QuoteHeader &h = quote.header;
    return salesdocument::updateDocument<QuoteSaveResult>(
        conn, {salesQuoteNumbering(), h.year, h.number, h.id}, headerStatements().update,
        headerValues(h, true) << h.id, h.id, [&](QuoteSaveResult &out) {
            return salesdocument::writeByIdentity(
                       conn, quote.rows, quote.removedRowIds,
                       [&](const QuoteRow &row, DbError &err) { return insertRow(conn, h, row, err); }, kUpdateRow,
                       [&](const QuoteRow &row) {
                           return QVariantList{h.number,  row.articleCode, row.description, row.unit,
                                               row.quantity, row.price,    row.amount,      row.discount, row.id};
                       },
                       kDeleteRow, out) &&
                   salesdocument::writeByIdentity(
                       conn, quote.notes, quote.removedNoteIds,
                       [&](const QuoteNote &note, DbError &err) { return insertNote(conn, h, note, err); },
                       kUpdateNote,
                       [&](const QuoteNote &note) {
                           return QVariantList{h.number, note.title, note.description, note.id};
                       },
                       kDeleteNote, out);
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
    return salesdocument::loadHeader<QuoteLoadResult>(conn, headerStatements().load, lngNumber, intYear,
                                                    [](const DbRows &rows, QuoteHeader &h) {
        salesdocument::readHeaderColumns(rows, h, kEachColumn,
                                         [](const QVariant &v, const char *, auto &field) { readInto(v, field); });
    });
}

QuoteLoadResult QuoteStore::load(qint64 lngNumber, int intYear)
{
    return onOwnConnection<QuoteLoadResult>([&](const DbConn &conn) { return load(conn, lngNumber, intYear); });
}

QuoteRowsResult QuoteStore::loadRows(const DbConn &conn, qint64 lngNumber, int intYear)
{
    return salesdocument::loadRows<QuoteRowsResult>(conn, kLoadRows, lngNumber, intYear,
                                                  [](const DbRows &rows, int i) {
        QuoteRow row;
        row.id = rows.number(0, i);
        salesdocument::readTexts(rows, i, 1,
                                 {&row.articleCode, &row.description, &row.unit, &row.quantity, &row.price,
                                  &row.amount, &row.kind, &row.discount});
        return row;
    });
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
