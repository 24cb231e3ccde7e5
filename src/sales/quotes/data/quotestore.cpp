/*
 * Keeps quotes in three tables and numbers, loads, saves and deletes them. The forEach templates
 * pair columns with fields, and the table objects built on them supply both the SQL and its
 * values, so the two stay in the same order. A save passes the header to a shared salesdocument
 * routine, with a callback that writes the rows and notes under the same number and year. A delete
 * runs its three statements as one unit of work. The class holds no state: the table objects are
 * built on first use and then only read.
 */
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
    // The order of the calls is the order of the values, so a new column needs just one line here.
    // The customer's and the payment's texts are columns of the quote itself, next to their codes.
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

// Calls f(column, field) for the columns of a row after the quote's number
// and year, in the table's order; R is QuoteRow or const QuoteRow.
template <typename R, typename F>
void forEachRowColumn(R &r, F &&f)
{
    // The quote's number and year are absent because they are no fields of a row: the store passes
    // them separately when it writes, taken from the header.
    f("A_CodArticolo", r.articleCode);
    f("A_DescPreArticolo", r.description);
    f("A_DescPreUnitaMisura", r.unit);
    f("A_DescPreQuantita", r.quantity);
    f("A_DescPrePrezzo", r.price);
    f("A_DescPreImpTot", r.amount);
    f("A_DescPreTipoArticolo", r.kind);
    f("A_DescPreSconto", r.discount);
}

// Pairs the two note columns with their fields; N is const when a note is written and non-const
// when it is read.
template <typename N, typename F>
void forEachNoteColumn(N &n, F &&f)
{
    f("A_NotePreTitolo", n.title);
    f("A_NotePreDescrizione", n.description);
}

// All three tables use the same name for the year; in the header's table it serves both as key and
// as the column an update skips.
const QString kYearColumn = QStringLiteral("N_PreAnno");

// The header: an update leaves the year as stored and finds the header by
// its identity (nothing keeps number and year unique, so a match by them
// could rewrite another quote); a Null signature flag asks for the
// signature, as the print reads it.
const auto &headerTable()
{
    // The generic lambda lets one column list serve a const header being written and a mutable one
    // being read. The ordering at the end makes a load repeatable: if identities 12 and 40 shared
    // a number and year, 12 would be the one read.
    static const auto t = salesdocument::headerTable<QuoteHeader>(
        {QStringLiteral("tb_preventivi_main"), QStringLiteral("I_CodPreventivo"), QStringLiteral("I_NumPreventivo"),
         kYearColumn},
        [](auto &h, auto &&f) { forEachHeaderColumn(h, f); }, {kYearColumn}, {QStringLiteral("B_PreFirma")},
        QStringLiteral(" ORDER BY I_CodPreventivo LIMIT 1"));
    return t;
}

// The rows (an update leaves the kind as stored) and the notes.
const auto &rowTable()
{
    // Number and year are the key that ties a row to its header, while the identity column tells
    // the rows of one quote apart.
    static const auto t = salesdocument::rowTable<QuoteRow>(
        {QStringLiteral("tb_preventivi_descrizione"), QStringLiteral("I_CodDescPreventivo"),
         QStringLiteral("I_NumPreventivo"), kYearColumn},
        [](auto &r, auto &&f) { forEachRowColumn(r, f); }, {QStringLiteral("A_DescPreTipoArticolo")});
    return t;
}

// Unlike the rows, the notes name no column to leave alone, so an update rewrites both title and
// description.
const auto &noteTable()
{
    static const auto t = salesdocument::rowTable<QuoteNote>(
        {QStringLiteral("tb_preventivi_note"), QStringLiteral("I_CodNotePreventivo"), QStringLiteral("I_NumPreventivo"),
         kYearColumn},
        [](auto &n, auto &&f) { forEachNoteColumn(n, f); });
    return t;
}

// The placeholders are positional: number first, year second, as deleteQuote binds them. A
// statement added here must keep that order, or it would look for the year among the numbers.
const QStringList kDeleteQuote = {
    QStringLiteral("DELETE FROM tb_preventivi_descrizione WHERE I_NumPreventivo = ? AND N_PreAnno = ?"),
    QStringLiteral("DELETE FROM tb_preventivi_note WHERE I_NumPreventivo = ? AND N_PreAnno = ?"),
    QStringLiteral("DELETE FROM tb_preventivi_main WHERE I_NumPreventivo = ? AND N_PreAnno = ?")};

using salesdocument::onOwnConnection;

// Gives every failed delete one shape. It is called directly when a statement fails and also
// handed to the transaction and connection helpers, which use it for failures of their own.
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
    // The date is spread over day, month and year columns. The texts in the last list follow the
    // order of the quote list's grid columns 3 to 6: customer, subject, total, VAT text.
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

// Works on the caller's connection, so it also counts quotes written in a transaction still open
// there.
bool QuoteStore::nextNumber(const DbConn &conn, int intYear, qint64 &lngNext, DbError &err)
{
    return nextDocumentNumber(conn, salesQuoteNumbering(), intYear, lngNext, err);
}

QString QuoteStore::nextNumberText(int intYear, DbError &err)
{
    return mstrNextDocumentNumberText(salesQuoteNumbering(), intYear, err);
}

bool QuoteStore::numberTaken(const DbConn &conn, int intYear, qint64 lngNumber, std::optional<qint64> editedId,
                             NumberingCheck &out, DbError &err)
{
    const NumberingConfig cfg = salesQuoteNumbering();
    // The table name and identity together tell the check which stored quote to skip. For a new
    // quote the struct holds identity 0, but a null pointer is passed in its place, so that 0 is
    // never compared. The configuration must list at least one table, since first() needs an
    // element.
    NumberedDocument edited{cfg.tables.first().strTable, editedId.value_or(0)};
    return documentNumberTaken(conn, cfg, intYear, lngNumber, editedId ? &edited : nullptr, out, err);
}

bool QuoteStore::dateBeforePrevious(const DbConn &conn, int intYear, qint64 lngNumber, const QDate &datQuote,
                                    NumberingCheck &out, DbError &err)
{
    // With quotes 4 and 7 stored, a check for number 6 compares the date with that of quote 4;
    // quote 7 plays no part.
    return documentDateBeforePrevious(conn, salesQuoteNumbering(), intYear, lngNumber, datQuote, out, err);
}

QuoteSaveResult QuoteStore::insert(const DbConn &conn, const Quote &quote)
{
    const QuoteHeader &h = quote.header;
    // The nullopt says that there is no stored quote to leave out of the number check, so a match
    // with any quote of the year counts as taken.
    return salesdocument::insertDocument<QuoteSaveResult>(
        conn, {salesQuoteNumbering(), h.year, h.number, std::nullopt}, headerTable().insertStatement(),
        headerTable().insertValues(h), [&](DbError &err) {
            // The && stops at the first failure, with err telling which write failed; the false
            // result then makes the whole insert fail, header included.
            return rowTable().insertAll(conn, h.number, h.year, quote.rows, err) &&
                   noteTable().insertAll(conn, h.number, h.year, quote.notes, err);
        });
}

QuoteSaveResult QuoteStore::update(const DbConn &conn, const Quote &quote)
{
    // The statement depends only on the table's definition, never on the quote, so it is built
    // once.
    static const QString sql = headerTable().updateStatement();
    const QuoteHeader &h = quote.header;
    // The identity is appended last because it fills the placeholder that selects the header. The
    // header's year must be the stored one: the update does not write it, yet new rows and notes
    // are inserted with it, and under another year a load of this quote would not find them.
    return salesdocument::updateDocument<QuoteSaveResult>(
        conn, {salesQuoteNumbering(), h.year, h.number, h.id}, sql, headerTable().updateValues(h) << h.id, h.id,
        [&](QuoteSaveResult &out) {
            // Here out is the whole result rather than just an error, so a row or note that has
            // vanished can be reported as NotFound and not as a database failure.
            return rowTable().write(conn, h.number, h.year, quote.rows, quote.removedRowIds, out) &&
                   noteTable().write(conn, h.number, h.year, quote.notes, quote.removedNoteIds, out);
        });
}

// Takes the number before the year, the reverse of the numbering routines above. Both are
// integers, so a swapped call can compile unnoticed.
QuoteLoadResult QuoteStore::load(const DbConn &conn, qint64 lngNumber, int intYear)
{
    return headerTable().load(conn, lngNumber, intYear);
}

QuoteRowsResult QuoteStore::loadRows(const DbConn &conn, qint64 lngNumber, int intYear)
{
    return rowTable().load(conn, lngNumber, intYear);
}

// Differs from loadRows, which passes NotFound on when there are no rows. Here that status becomes
// Found with an empty list, while a failed read keeps its status and error.
QuoteNotesResult QuoteStore::loadNotes(const DbConn &conn, qint64 lngNumber, int intYear)
{
    const SalesDocumentRowsResult<QuoteNote> read = noteTable().load(conn, lngNumber, intYear);
    QuoteNotesResult r;
    // A quote without notes is read all the same.
    r.status = read.status == QuoteStatus::NotFound ? QuoteStatus::Found : read.status;
    r.notes = read.rows;
    r.error = read.error;
    return r;
}

QuoteNotesResult QuoteStore::loadNotes(qint64 lngNumber, int intYear)
{
    return onOwnConnection<QuoteNotesResult>(
        [&](const DbConn &conn) { return loadNotes(conn, lngNumber, intYear); });
}

DocumentDeleteResult QuoteStore::deleteQuote(const DbConn &conn, qint64 lngNumber, int intYear)
{
    // The helper gets the work, the test for success and the builder of a failed result. The test
    // matters because the work reports failure through its result and not by throwing.
    return dbInCallersOrOwnTransaction(
        conn,
        [&] {
            // The first statement that fails ends the loop, and its error travels in the result.
            // The number of deleted rows is not looked at, so a quote without notes passes the
            // second statement like any other.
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
    // The lambda calls the overload that takes a connection, so the transaction is handled in one
    // place for both ways of deleting.
    return dbOnOwnConnection([&](const DbConn &conn) { return deleteQuote(conn, lngNumber, intYear); },
                             deleteFailed);
}
