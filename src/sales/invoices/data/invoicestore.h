#pragma once
// The storage of the sales invoices: the header row in tb_fatture_main and
// the rows in tb_fatture_descrizione. Nothing here shows a message: every
// routine answers with a result that carries the DbError of a failure.
//
// A save writes the header and its rows together or not at all. The
// routines that take a connection run inside the caller's transaction when
// one is open on it (the caller commits or rolls back), and inside one of
// their own otherwise, whose commit is checked; the others open a
// connection of their own. The checks of a save (number taken, date, posted)
// are in invoicenumbering.h and run before it; the save checks the number
// again inside its transaction, which holds the write lock from its begin,
// so that two copies saving at once never store one number twice.
#include "core/db.h"
#include "core/numbering.h"
#include "sales/invoices/data/salesdocumentresults.h"
#include "sales/invoices/data/invoicerecord.h"

// A new invoice whose identity could not be read is saved with id -1
// (message 178 for the list's row).
using InvoiceStatus = SalesDocumentStatus;
using InvoiceSaveResult = SalesDocumentSaveResult;
using InvoiceLoadResult = SalesDocumentLoadResult<InvoiceHeader>;
using InvoiceRowsResult = SalesDocumentRowsResult<InvoiceRow>;

// The condition of an article in a price list, as stored.
struct PriceConditionResult
{
    InvoiceStatus status = InvoiceStatus::Failed;  // NotFound: the list does not price the article
    QString listPrice;  // A_LisPrezzoListino
    QString markdown;   // A_LisRibasso
    QString netPrice;   // A_LisPrezzo
    DbError error;
};

class InvoiceStore : public SalesDocumentStore<InvoiceStore, Invoice, InvoiceHeader, InvoiceRow>
{
public:
    // Each routine also on a connection of its own (SalesDocumentStore).
    using SalesDocumentStore::insert;
    using SalesDocumentStore::update;
    using SalesDocumentStore::load;
    using SalesDocumentStore::loadRows;

    // A new invoice: the header with its 86 columns, then one row record per
    // row in order (rows' ids are ignored). Saved with the new identity.
    static InvoiceSaveResult insert(const DbConn &conn, const Invoice &invoice);

    // A stored invoice, by its identity header.id: the header is rewritten
    // except the kind, the year, the attached-notes flag, the quote
    // reference, the posted flag and, for "ACC", the dispatch address, for
    // "IMM", the delivery address and the quantities-into-weight flag. Rows
    // with id 0 are inserted; the others are rewritten (code, description,
    // unit, quantity, price, amount, packages, discount) and follow the
    // header's number; removedRowIds are deleted. NotFound when the header
    // or a row to rewrite is no longer there.
    static InvoiceSaveResult update(const DbConn &conn, const Invoice &invoice);

    // The header of invoice lngNumber of the year. Null columns read as the
    // empty text and 0, the flags as false except B_FattStampaScadenze
    // (true).
    static InvoiceLoadResult load(const DbConn &conn, qint64 lngNumber, int intYear);

    // The rows of invoice lngNumber of the year, texts as stored.
    static InvoiceRowsResult loadRows(const DbConn &conn, qint64 lngNumber, int intYear);

    // The condition of the article in the price list (tb_listini_base), from
    // which a new article row takes its default price (defaultRowPrice).
    // NotFound without a list code or an article code.
    static PriceConditionResult priceCondition(const DbConn &conn, const QString &strList,
                                               const QString &strArticle);
    static PriceConditionResult priceCondition(const QString &strList, const QString &strArticle);
};
