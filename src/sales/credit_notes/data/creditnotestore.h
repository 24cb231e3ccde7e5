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
#include "sales/invoices/data/salesdocumentresults.h"
#include "sales/credit_notes/data/creditnoterecord.h"

// A new credit note whose identity could not be read is saved with id -1
// (message 226 for the list's row).
using CreditNoteStatus = SalesDocumentStatus;
using CreditNoteSaveResult = SalesDocumentSaveResult;
using CreditNoteLoadResult = SalesDocumentLoadResult<CreditNoteHeader>;
using CreditNoteRowsResult = SalesDocumentRowsResult<CreditNoteRow>;

class CreditNoteStore : public SalesDocumentStore<CreditNoteStore, CreditNote, CreditNoteHeader, CreditNoteRow>
{
public:
    // Each routine also on a connection of its own (SalesDocumentStore).
    using SalesDocumentStore::insert;
    using SalesDocumentStore::update;
    using SalesDocumentStore::load;
    using SalesDocumentStore::loadRows;

    // A new credit note: the header with its 57 columns (posted 0), then one
    // row with 9 values per row in order (the rows' ids are ignored).
    static CreditNoteSaveResult insert(const DbConn &conn, const CreditNote &note);

    // A stored credit note, by its identity header.id: the header's columns
    // but the year and the posted flag (55); rows with id 0 are inserted,
    // the others rewritten by their identity (number, code, description,
    // unit, quantity, price, amount: 7); then removedRowIds are deleted.
    // NotFound, with nothing written, when the header or a stored row to
    // rewrite is no longer there.
    static CreditNoteSaveResult update(const DbConn &conn, const CreditNote &note);

    // The header of credit note lngNumber of the year.
    static CreditNoteLoadResult load(const DbConn &conn, qint64 lngNumber, int intYear);

    // The rows of credit note lngNumber of the year, ordered by identity.
    static CreditNoteRowsResult loadRows(const DbConn &conn, qint64 lngNumber, int intYear);
};
