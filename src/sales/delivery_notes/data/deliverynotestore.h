#pragma once
// The storage of the delivery notes: the header row in tb_bolle_main and
// the rows in tb_bolle_descrizione. Nothing here shows a message: every
// routine answers with a result that carries the DbError of a failure.
//
// A save writes the header and its rows together or not at all. The
// routines that take a connection run inside the caller's transaction when
// one is open on it (the caller commits or rolls back), and inside one of
// their own otherwise, whose commit is checked; the others open a
// connection of their own. The checks of a save (number taken, date, the
// invoice link) run before it (deliverynotenumbering.h, linkOpen); the save
// checks the number again inside its transaction.
#include "core/db.h"
#include "core/numbering.h"
#include "sales/invoices/data/salesdocumentresults.h"
#include "sales/delivery_notes/data/deliverynoterecord.h"

// A new note whose identity could not be read is saved with id -1
// (message 168 for the list's row).
using DdtStatus = SalesDocumentStatus;
using DdtSaveResult = SalesDocumentSaveResult;
using DdtLoadResult = SalesDocumentLoadResult<DeliveryNoteHeader>;
using DdtRowsResult = SalesDocumentRowsResult<DeliveryNoteRow>;

class DeliveryNoteStore : public SalesDocumentStore<DeliveryNoteStore, DeliveryNote, DeliveryNoteHeader, DeliveryNoteRow>
{
public:
    // Each routine also on a connection of its own (SalesDocumentStore).
    using SalesDocumentStore::insert;
    using SalesDocumentStore::load;
    using SalesDocumentStore::loadRows;

    // A new note: the header's 48 columns, then every row in order (the
    // rows' ids are ignored). Saved with the new identity.
    static DdtSaveResult insert(const DbConn &conn, const DeliveryNote &note);

    // A stored note, by its identity header.id: every header column but the
    // year and the source quote (number, year, date) is rewritten, the
    // invoice link only with blnWriteLink (the stored link was 0 or -1 when
    // the save began). Rows with id 0 are inserted with the note's number
    // and year, the others rewritten (number, code, description, unit,
    // quantity, packages, price, amount, discount; kind and year stay);
    // removedRowIds other than 0 are deleted. NotFound when the header or a
    // row to rewrite is no longer there.
    static DdtSaveResult update(const DbConn &conn, const DeliveryNote &note, bool blnWriteLink);
    static DdtSaveResult update(const DeliveryNote &note, bool blnWriteLink);

    // Whether the stored note lngId is open or not to be attached (its
    // invoice link 0 or -1): only then does a modification write the link.
    static bool linkWritable(const DbConn &conn, qint64 lngId, bool &blnWritable, DbError &err);

    // The header of note lngNumber of the year.
    static DdtLoadResult load(const DbConn &conn, qint64 lngNumber, int intYear);

    // The rows of note lngNumber of the year, by identity, texts as stored.
    static DdtRowsResult loadRows(const DbConn &conn, qint64 lngNumber, int intYear);
};
