/*
 * Lists a customer's delivery notes, reads their rows as priced invoice rows, and saves deferred
 * invoices while keeping the notes' links in step. A note is held by an invoice through
 * N_BollaNumFattura and N_BollaFatturaAnno in tb_bolle_main, where number 0 means free. The
 * invoice itself is written by InvoiceStore; insert and update add the link changes around that
 * call within one transaction. In update the order matters: notes are released, remaining links
 * renumbered, new notes linked, and only then are the rows stored.
 */
#include "sales/invoices/data/deferredinvoicestore.h"

#include "core/sharedroutines.h"
#include "core/storetransaction.h"
#include "sales/invoices/data/invoicestore.h"
#include "sales/invoices/data/salesdocumentstore.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

namespace {

// Ends in an open AND: the caller must add a condition on the link and then kNoteOrder. The column
// order is what readNotes relies on.
const QString kNoteColumns = QStringLiteral(
    "SELECT I_NumBolla, A_BollaGiorno, A_BollaMese, N_BollaAnno, A_BollaCausale FROM tb_bolle_main "
    "WHERE I_CodCliente = ? AND N_BollaAnno = ? AND ");
const QString kNoteOrder = QStringLiteral(" ORDER BY I_NumBolla");

const QString kNoteLink = QStringLiteral(
    "SELECT N_BollaNumFattura FROM tb_bolle_main WHERE I_NumBolla = ? AND N_BollaAnno = ?");
const QString kLinkNote = QStringLiteral(
    "UPDATE tb_bolle_main SET N_BollaNumFattura = ?, N_BollaFatturaAnno = ? WHERE I_NumBolla = ? AND N_BollaAnno = ?");
// The flag of notes gathered by themselves is 1, not the -1 of the other
// flags (earlier versions wrote -1: readers take any value but 0).
const QString kMarkGatheredByItself = QStringLiteral(
    "UPDATE tb_fatture_main SET B_FattAllegaDDTAutom = 1 WHERE I_NumFattura = ? AND N_FattAnno = ?");
// Only the number changes, so the invoice keeps its year. Released notes carry 0 in both link
// columns and are not matched by an old number above 0.
const QString kMoveLinks = QStringLiteral(
    "UPDATE tb_bolle_main SET N_BollaNumFattura = ? WHERE N_BollaNumFattura = ? AND N_BollaFatturaAnno = ?");

// The notes the statement reads, the numbers excluded left out, then those
// dated up to datUpTo.
DeliveryNoteListResult readNotes(const DbConn &conn, const QString &sql, const QVariantList &params,
                                 const QDate &datUpTo, const QSet<qint64> &excluded = {})
{
    DeliveryNoteListResult r;
    DbRows rows;
    // dbQuery also answers false when there is simply no row, so the error decides. A customer
    // without notes gets Found with an empty list, not Failed.
    if (!dbQuery(conn, sql, params, rows, r.error)) {
        r.status = r.error.failed() ? DeferredStatus::Failed : DeferredStatus::Found;
        return r;
    }
    for (int i = 0; i < rows.rowCount(); ++i) {
        if (excluded.contains(rows.number(0, i)))
            continue;
        // Counted before the date test, so a caller can tell "no notes" from "notes, but none up
        // to that date": three notes read with one too late give intRead 3 and two entries.
        ++r.intRead;
        DeliveryNoteEntry e;
        e.number = rows.number(0, i);
        e.day = rows.text(1, i);
        e.month = rows.text(2, i);
        e.year = int(rows.number(3, i));
        e.reason = rows.text(4, i);
        // Day and month are stored as text, so the limit is applied here to a real date instead of
        // in the SQL. A note whose parts form no valid date is counted but not listed.
        const QDate d = e.date();
        if (d.isValid() && d <= datUpTo)
            r.notes << e;
    }
    r.status = DeferredStatus::Found;
    return r;
}

DeferredSaveResult failedWith(const DbError &err)
{
    DeferredSaveResult r;
    r.status = DeferredStatus::Failed;
    r.error = err;
    return r;
}

DeferredSaveResult answered(DeferredStatus status, qint64 id = -1)
{
    DeferredSaveResult r;
    r.status = status;
    r.id = id;
    return r;
}

// Carries the outcome of InvoiceStore over to DeferredStatus. NumberTaken keeps the details of the
// clash in taken, and a status without a case of its own becomes Failed with the error it came
// with.
DeferredSaveResult fromInvoiceSave(const InvoiceSaveResult &s)
{
    switch (s.status) {
    case InvoiceStatus::Saved: return answered(DeferredStatus::Saved, s.id);
    case InvoiceStatus::NotFound: return answered(DeferredStatus::NotFound);
    case InvoiceStatus::NumberTaken: {
        DeferredSaveResult r = answered(DeferredStatus::NumberTaken);
        r.taken = s.taken;
        return r;
    }
    default: return failedWith(s.error);
    }
}

// Links the delivery notes of rows (each group once, free rows left out)
// to invoice lngNumber of the year; a note held by an invoice stops it.
bool linkNotes(const DbConn &conn, const QList<InvoiceRow> &rows, qint64 lngNumber, int intYear,
               DeferredSaveResult &out)
{
    // Needed for more than speed: after the first row of a note has linked it, a second look would
    // find a number above 0 and report the note as taken by this very invoice.
    QList<qint64> done;
    DbError err;
    for (const InvoiceRow &row : rows) {
        const qint64 note = row.deliveryNoteNumber;
        if (note == kFreeRowsGroup || done.contains(note))
            continue;
        done << note;
        DbRows link;
        if (!dbQuery(conn, kNoteLink, {note, intYear}, link, err) && err.failed()) {
            out = failedWith(err);
            return false;
        }
        // The check makes no exception for lngNumber itself, so callers must pass only rows of
        // notes not yet linked to the invoice. Notes linked earlier in the loop stay linked when
        // this returns false; undoing them is left to the surrounding transaction.
        if (!link.isEmpty() && link.number(0, 0) > 0) {
            out = answered(DeferredStatus::NoteTaken);
            out.takenNote = note;
            out.takenNoteDate = row.deliveryNoteDate;
            return false;
        }
        // intYear is bound twice, as the year of the invoice and as that of the note: a note is
        // looked for only in the invoice's own year.
        if (!dbExec(conn, kLinkNote, {lngNumber, intYear, note, intYear}, err)) {
            out = failedWith(err);
            return false;
        }
    }
    return true;
}

QVariantList listValues(const QList<qint64> &numbers)
{
    QVariantList values;
    for (qint64 n : numbers)
        values << n;
    return values;
}

// A statement binds at most 999 values: a longer list is bound in slices,
// one statement each, in the list's order; false as soon as one fails.
constexpr int kSlice = 900;

template <typename Fn>
bool forEachSlice(const QList<qint64> &values, Fn &&fn)
{
    // 2000 values go out as 900, 900 and 200. An empty list calls fn not once and counts as
    // success, so callers need no test for it.
    for (qsizetype i = 0; i < values.size(); i += kSlice)
        if (!fn(values.mid(i, kSlice)))
            return false;
    return true;
}

// Releases the delivery notes the stored rows ids came from.
bool releaseNotesOf(const DbConn &conn, const QList<qint64> &ids, int intYear, DbError &err)
{
    // Grid removals also report -1 for header lines and 0 for unsaved rows; neither names a stored
    // row. The note numbers are read from tb_fatture_descrizione, so this must run while the
    // removed rows are still stored.
    QList<qint64> stored;
    for (qint64 id : ids)
        if (id > 0 && !stored.contains(id))
            stored << id;
    QList<qint64> notes;
    const bool blnRead = forEachSlice(stored, [&](const QList<qint64> &slice) {
        DbRows rows;
        if (!dbQuery(conn,
                     QStringLiteral("SELECT DISTINCT I_NumBolla FROM tb_fatture_descrizione "
                                    "WHERE I_CodDescFattura IN (%1)")
                         .arg(mstrPlaceholders(int(slice.size()))),
                     listValues(slice), rows, err))
            return !err.failed();
        // DISTINCT works within one slice only, so a note whose rows fall into two slices is
        // caught by the contains test.
        for (int i = 0; i < rows.rowCount(); ++i)
            if (rows.number(0, i) != kFreeRowsGroup && !notes.contains(rows.number(0, i)))
                notes << rows.number(0, i);
        return true;
    });
    return blnRead && forEachSlice(notes, [&](const QList<qint64> &slice) {
        // The year follows the numbers because its placeholder comes last in the statement. A full
        // slice then binds 901 values, still under the limit.
        QVariantList params = listValues(slice);
        params << intYear;
        return dbExec(conn,
                      QStringLiteral("UPDATE tb_bolle_main SET N_BollaNumFattura = 0, N_BollaFatturaAnno = 0 "
                                     "WHERE I_NumBolla IN (%1) AND N_BollaAnno = ?")
                          .arg(mstrPlaceholders(int(slice.size()))),
                      params, err);
    });
}

template <typename Work>
DeferredSaveResult inTransaction(const DbConn &conn, Work &&work)
{
    // ok() is the test of success handed to the helper, and failedWith turns a database error into
    // a result. Work must therefore report a problem through its status, as a result that is ok()
    // counts as done.
    return dbInCallersOrOwnTransaction(
        conn, work, [](const DeferredSaveResult &r) { return r.ok(); }, failedWith);
}

// The rows of the notes lstNumbers (at most a slice) appended to r.rows;
// false with r Failed when the statement fails.
bool readNoteRows(const DbConn &conn, const QList<qint64> &lstNumbers, const QString &strPriceList, int intYear,
                  int intDecMoney, NoteRowsResult &r)
{
    // The loop below reads the columns by position, so a column added in the middle shifts the
    // indexes after it. The LEFT JOIN keeps rows whose article is not in the price list. Sorting
    // by note and then by row code gives the adjacent groups that appendNoteRows needs.
    const QString sql = QStringLiteral(
        "SELECT d.I_NumBolla, m.A_BollaGiorno, m.A_BollaMese, m.N_BollaAnno, d.A_CodArticolo, "
        "d.A_DescBollaArticolo, d.A_DescBollaUnitaMisura, d.A_DescBollaQuantita, l.A_LisPrezzo, "
        "d.A_DescBollaTipoArticolo, l.A_LisPrezzoListino, l.A_LisRibasso, d.A_DescBollaPrezzo, "
        "d.A_DescBollaSconto, l.A_CodListino "
        "FROM tb_bolle_main m INNER JOIN tb_bolle_descrizione d ON m.I_NumBolla = d.I_NumBolla "
        "AND m.N_BollaAnno = d.N_BollaAnno "
        "LEFT JOIN tb_listini_base l ON l.A_CodListino = ? AND l.A_CodArticolo = d.A_CodArticolo "
        "WHERE d.I_NumBolla IN (%1) AND m.N_BollaAnno = ? AND d.N_BollaAnno = ? "
        "ORDER BY d.I_NumBolla, d.I_CodDescBolla").arg(mstrPlaceholders(int(lstNumbers.size())));
    // Bound in the order the placeholders stand in the text: the price list in the JOIN, then the
    // numbers, then the year once for each table. That makes 903 values at most.
    QVariantList params{strPriceList};
    params << listValues(lstNumbers) << intYear << intYear;
    DbRows rows;
    if (!dbQuery(conn, sql, params, rows, r.error)) {
        if (!r.error.failed())
            return true;  // no row
        r.status = DeferredStatus::Failed;
        return false;
    }
    for (int i = 0; i < rows.rowCount(); ++i) {
        // The id is not set, so the row keeps that of a new one; update picks the rows whose notes
        // it must link by id 0.
        InvoiceRow row;
        row.deliveryNoteNumber = rows.number(0, i);
        row.deliveryNoteDate = rows.text(1, i) + QLatin1Char('/') + rows.text(2, i) + QLatin1Char('/')
                               + QString::number(rows.number(3, i));
        row.articleCode = rows.text(4, i);
        row.description = rows.text(5, i);
        row.unit = rows.text(6, i);
        row.quantity = rows.text(7, i);
        row.kind = rows.text(9, i);
        NoteRowPriceInput in;
        in.netPrice = rows.text(8, i);
        in.listPrice = rows.text(10, i);
        in.markdown = rows.text(11, i);
        in.ownPrice = rows.text(12, i);
        in.ownDiscount = rows.text(13, i);
        // Asks whether the join found a row, by its key column. An empty list price would not
        // tell, as an article can be listed without one.
        in.listed = !mblnIsNull(rows.at(14, i));
        const DefaultRowPrice price = noteRowPrice(in, intDecMoney);
        row.price = price.price;
        row.discount = price.discount;
        r.rows << row;
    }
    return true;
}

} // namespace

QString DeliveryNoteEntry::dateText() const
{
    return day + QLatin1Char('/') + month + QLatin1Char('/') + QString::number(year);
}

// Can be invalid when day or month hold no usable number, so test isValid before comparing.
QDate DeliveryNoteEntry::date() const
{
    return mdatFromParts(day, month, QString::number(year));
}

// A link that is NULL counts as free, just like 0.
DeliveryNoteListResult DeferredInvoiceStore::uninvoicedNotes(const DbConn &conn, qint64 lngCustomer, int intYear,
                                                             const QDate &datUpTo)
{
    return readNotes(conn, kNoteColumns + QStringLiteral("IFNULL(N_BollaNumFattura, 0) = 0") + kNoteOrder,
                     {lngCustomer, intYear}, datUpTo);
}

// Notes linked to lngInvoice are offered as well: one taken out of the grid but not yet saved
// still carries the link in the database and must be open to being picked again. lstExcluded keeps
// out those still in the grid, and they are not counted in intRead either.
DeliveryNoteListResult DeferredInvoiceStore::pickableNotes(const DbConn &conn, qint64 lngCustomer, int intYear,
                                                           const QDate &datUpTo, qint64 lngInvoice,
                                                           const QList<qint64> &lstExcluded)
{
    // The numbers in the grid are left out here: an invoice may hold more
    // of them than a statement binds.
    return readNotes(
        conn, kNoteColumns + QStringLiteral("(IFNULL(N_BollaNumFattura, 0) = 0 OR N_BollaNumFattura = ?)") + kNoteOrder,
        {lngCustomer, intYear, lngInvoice}, datUpTo, QSet<qint64>(lstExcluded.cbegin(), lstExcluded.cend()));
}

// For callers without a connection: the overload above does the work on one supplied by
// onOwnConnection.
DeliveryNoteListResult DeferredInvoiceStore::pickableNotes(qint64 lngCustomer, int intYear, const QDate &datUpTo,
                                                           qint64 lngInvoice, const QList<qint64> &lstExcluded)
{
    return salesdocument::onOwnConnection<DeliveryNoteListResult>([&](const DbConn &conn) {
        return pickableNotes(conn, lngCustomer, intYear, datUpTo, lngInvoice, lstExcluded);
    });
}

NoteRowsResult DeferredInvoiceStore::noteRows(const DbConn &conn, const QList<qint64> &lstNumbers,
                                              const QString &strPriceList, int intYear, int intDecMoney)
{
    NoteRowsResult r;
    // Answered before any SQL is built, as there would be no number to put into the IN list.
    if (lstNumbers.isEmpty()) {
        r.status = DeferredStatus::NotFound;
        return r;
    }
    // In number order, so that the rows of the slices follow one another as
    // one statement would give them.
    QList<qint64> numbers = lstNumbers;
    std::sort(numbers.begin(), numbers.end());
    // unique drops only neighbours, which is why the sort comes first. Without it a number given
    // twice could land in two slices and its rows would be read twice.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    const bool blnRead = forEachSlice(numbers, [&](const QList<qint64> &slice) {
        return readNoteRows(conn, slice, strPriceList, intYear, intDecMoney, r);
    });
    // The status is already Failed here, but r.rows may hold the rows of earlier slices, so the
    // status has to be looked at first.
    if (!blnRead)
        return r;
    r.status = r.rows.isEmpty() ? DeferredStatus::NotFound : DeferredStatus::Found;
    return r;
}

NoteRowsResult DeferredInvoiceStore::noteRows(const QList<qint64> &lstNumbers, const QString &strPriceList,
                                              int intYear, int intDecMoney)
{
    return salesdocument::onOwnConnection<NoteRowsResult>(
        [&](const DbConn &conn) { return noteRows(conn, lstNumbers, strPriceList, intYear, intDecMoney); });
}


DeferredSaveResult DeferredInvoiceStore::insert(const DbConn &conn, const Invoice &invoice)
{
    return inTransaction(conn, [&] {
        const InvoiceHeader &h = invoice.header;
        // The invoice goes first: if its number is taken or the write fails, no note has been
        // touched. The result is kept because it carries the new id, which is returned once the
        // notes are linked.
        const DeferredSaveResult saved = fromInvoiceSave(InvoiceStore::insert(conn, invoice));
        if (!saved.ok())
            return saved;
        DbError err;
        if (h.attachDeliveryNotes && !dbExec(conn, kMarkGatheredByItself, {h.number, h.year}, err))
            return failedWith(err);
        DeferredSaveResult out;
        if (!linkNotes(conn, invoice.rows, h.number, h.year, out))
            return out;
        return saved;
    });
}

DeferredSaveResult DeferredInvoiceStore::update(const DbConn &conn, const Invoice &invoice, qint64 lngOldNumber)
{
    return inTransaction(conn, [&] {
        const InvoiceHeader &h = invoice.header;
        DbError err;
        // Releasing comes before linking, so a note removed and picked again in the same edit is
        // free when linkNotes looks at it.
        if (!releaseNotesOf(conn, invoice.removedRowIds, h.year, err))
            return failedWith(err);
        // The notes it keeps follow a new number, so that the register's
        // delete and the picker find them under it.
        if (lngOldNumber != h.number && !dbExec(conn, kMoveLinks, {h.number, lngOldNumber, h.year}, err))
            return failedWith(err);
        // Only new rows are passed on. Notes of rows already stored hold this invoice's number,
        // and linkNotes would answer NoteTaken for them.
        QList<InvoiceRow> added;
        for (const InvoiceRow &row : invoice.rows)
            if (row.id == 0)
                added << row;
        DeferredSaveResult out;
        if (!linkNotes(conn, added, h.number, h.year, out))
            return out;
        // InvoiceStore gets a copy whose removed ids are real row ids: {-1, 11, 12, 0} becomes
        // {11, 12}. It runs last because releaseNotesOf had to read those rows first.
        Invoice stored = invoice;
        stored.removedRowIds.clear();
        for (qint64 id : invoice.removedRowIds)
            if (id > 0)
                stored.removedRowIds << id;
        return fromInvoiceSave(InvoiceStore::update(conn, stored));
    });
}
