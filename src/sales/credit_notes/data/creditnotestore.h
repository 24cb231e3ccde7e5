#pragma once
// The storage of the credit notes: the header row in tb_notecredito_main and
// the rows in tb_notecredito_descrizione. Nothing here shows a message:
// every routine answers with a result that carries the DbError of a failure.
//
// A save writes the header, its rows and the deletes of the removed rows
// together or not at all. The routines that take a connection run inside the
// caller's transaction when one is open on it (the caller commits or rolls
// back), and inside one of their own otherwise, whose begin and commit are
// checked; the others open a connection of their own. The checks of a save
// (number taken, date, posted) are in creditnotenumbering.h and run before;
// the save checks the number again inside its transaction.
#include "core/db.h"
#include "core/numbering.h"
#include "sales/credit_notes/data/creditnoterecord.h"

enum class CreditNoteStatus {
    Saved,     // written; id holds the credit note's identity
    Found,     // read
    NotFound,  // no such credit note (an update: the header or a stored row is gone); nothing written
    Failed,    // a statement, the begin or the commit failed (error says which); nothing written
    NumberTaken,  // another credit note of the year has the number (taken says how); nothing written
};

struct CreditNoteSaveResult
{
    CreditNoteStatus status = CreditNoteStatus::Failed;
    // The header's identity. A new credit note whose identity could not be
    // read is saved all the same with id -1 (message 226 for the list's row).
    qint64 id = -1;
    DbError error;
    // NumberTaken: the message of the taken number and, for a new credit note,
    // the proposal of the next one.
    NumberingCheck taken;

    bool ok() const { return status == CreditNoteStatus::Saved; }
};

struct CreditNoteLoadResult
{
    CreditNoteStatus status = CreditNoteStatus::Failed;
    CreditNoteHeader header;  // as stored, with its identity
    DbError error;
};

struct CreditNoteRowsResult
{
    CreditNoteStatus status = CreditNoteStatus::Failed;  // NotFound: the credit note has no row
    QList<CreditNoteRow> rows;  // by identity, texts as stored
    DbError error;
};

class CreditNoteStore
{
public:
    // A new credit note: the header with its 57 columns (posted 0), then one
    // row with 9 values per row in order (the rows' ids are ignored).
    static CreditNoteSaveResult insert(const DbConn &conn, const CreditNote &note);
    static CreditNoteSaveResult insert(const CreditNote &note);

    // A stored credit note, by its identity header.id: the header's columns
    // but the year and the posted flag (55); rows with id 0 are inserted,
    // the others rewritten by their identity (number, code, description,
    // unit, quantity, price, amount: 7); then removedRowIds are deleted.
    // NotFound, with nothing written, when the header or a stored row to
    // rewrite is no longer there.
    static CreditNoteSaveResult update(const DbConn &conn, const CreditNote &note);
    static CreditNoteSaveResult update(const CreditNote &note);

    // The header of credit note lngNumber of the year.
    static CreditNoteLoadResult load(const DbConn &conn, qint64 lngNumber, int intYear);
    static CreditNoteLoadResult load(qint64 lngNumber, int intYear);

    // The rows of credit note lngNumber of the year, ordered by identity.
    static CreditNoteRowsResult loadRows(const DbConn &conn, qint64 lngNumber, int intYear);
    static CreditNoteRowsResult loadRows(qint64 lngNumber, int intYear);
};
