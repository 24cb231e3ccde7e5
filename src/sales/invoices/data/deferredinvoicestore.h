#pragma once
// The storage of the deferred invoices ("DIF"): the reads of the customer's
// delivery notes they gather, and the saves that write the invoice through
// InvoiceStore together with the links of its delivery notes
// (tb_bolle_main.N_BollaNumFattura, N_BollaFatturaAnno) in one transaction.
// Nothing here shows a message.
#include "core/db.h"
#include "core/numbering.h"
#include "sales/invoices/data/deferredinvoice.h"
#include "sales/invoices/data/invoicerecord.h"

#include <QDate>
#include <QList>
#include <QString>

// A delivery note as the gathering lists it.
struct DeliveryNoteEntry
{
    qint64 number = 0;
    QString day;    // as stored
    QString month;
    int year = 0;
    QString reason; // A_BollaCausale

    // "05/03/2025" from the stored texts.
    QString dateText() const;
    // Invalid when day, month and year make no date.
    QDate date() const;
    bool operator==(const DeliveryNoteEntry &) const = default;
};

enum class DeferredStatus {
    Found,     // read
    Saved,     // written; id holds the invoice's identity
    NotFound,  // nothing read; in a save, the header or a stored row is no longer there: nothing written
    NoteTaken, // a delivery note to link is held by another invoice: nothing written
    Failed,    // a statement, the begin or the commit failed: nothing written
    NumberTaken,  // another invoice of the year has the number (taken says how): nothing written
};

struct DeliveryNoteListResult
{
    DeferredStatus status = DeferredStatus::Failed;
    QList<DeliveryNoteEntry> notes;  // by number
    // How many notes the read found before their dates were compared: a
    // picker whose notes all come after the invoice date still offers its
    // buttons.
    int intRead = 0;
    DbError error;
};

struct NoteRowsResult
{
    DeferredStatus status = DeferredStatus::Failed;  // NotFound: the notes hold no row
    // The notes' rows by number, then in each note's order, priced by
    // noteRowPrice; id 0, amount empty.
    QList<InvoiceRow> rows;
    DbError error;
};

struct DeferredSaveResult
{
    DeferredStatus status = DeferredStatus::Failed;
    qint64 id = -1;         // the header's identity (-1 when it could not be read)
    qint64 takenNote = 0;   // NoteTaken: the note's number and date
    QString takenNoteDate;
    DbError error;
    // NumberTaken: the message of the taken number and, for a new invoice,
    // the proposal of the next one.
    NumberingCheck taken;

    bool ok() const { return status == DeferredStatus::Saved; }
};

class DeferredInvoiceStore
{
public:
    // The customer's open delivery notes of the year dated up to datUpTo
    // (a note whose date is no date is left out).
    static DeliveryNoteListResult uninvoicedNotes(const DbConn &conn, qint64 lngCustomer, int intYear,
                                                  const QDate &datUpTo);
    // The notes a picker offers: open, or held by invoice lngInvoice of the
    // year (0 for a new invoice), dated up to datUpTo, except the numbers
    // lstExcluded.
    static DeliveryNoteListResult pickableNotes(const DbConn &conn, qint64 lngCustomer, int intYear,
                                                const QDate &datUpTo, qint64 lngInvoice,
                                                const QList<qint64> &lstExcluded);
    static DeliveryNoteListResult pickableNotes(qint64 lngCustomer, int intYear, const QDate &datUpTo,
                                                qint64 lngInvoice, const QList<qint64> &lstExcluded);

    // The rows of the notes lstNumbers of the year in one read, with the
    // article's row of price list strPriceList.
    static NoteRowsResult noteRows(const DbConn &conn, const QList<qint64> &lstNumbers, const QString &strPriceList,
                                   int intYear, int intDecMoney);
    static NoteRowsResult noteRows(const QList<qint64> &lstNumbers, const QString &strPriceList, int intYear,
                                   int intDecMoney);

    // A new invoice: header and rows (InvoiceStore::insert), and every
    // delivery note of its rows linked to it; a note already held by an
    // invoice (N_BollaNumFattura > 0) answers NoteTaken.
    static DeferredSaveResult insert(const DbConn &conn, const Invoice &invoice);

    // A stored invoice opened as number lngOldNumber: the notes of the
    // removed rows released, the notes it keeps moved to its (new) number,
    // the notes of its new rows tested and linked, then the header (by its
    // identity) and rows by InvoiceStore::update. NotFound when the header
    // or a row to rewrite is gone.
    static DeferredSaveResult update(const DbConn &conn, const Invoice &invoice, qint64 lngOldNumber);
};
