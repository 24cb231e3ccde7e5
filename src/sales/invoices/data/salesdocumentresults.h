#pragma once
// The outcomes of the stores of the sales documents (invoices, credit
// notes, delivery notes, quotes): a status, the DbError of a failure and
// what the routine read or wrote; each store names them after its document.
// And the routines every such store offers on a connection of its own.
#include "core/db.h"
#include "core/numbering.h"
#include "core/storetransaction.h"

#include <QList>

enum class SalesDocumentStatus {
    Saved,     // written; id holds the document's identity
    Found,     // read
    NotFound,  // no such document (in an update, the header or a stored row is gone): nothing written
    Failed,    // a statement, the begin or the commit failed (error says which): nothing written
    NumberTaken,  // another document of the year has the number (taken says how): nothing written
};

struct SalesDocumentSaveResult
{
    SalesDocumentStatus status = SalesDocumentStatus::Failed;
    // The header's identity. A new document whose identity could not be
    // read is saved all the same with id -1 (the caller's message for the
    // list's row).
    qint64 id = -1;
    DbError error;
    // NumberTaken: the message of the taken number and, for a new
    // document, the proposal of the next one.
    NumberingCheck taken;

    bool ok() const { return status == SalesDocumentStatus::Saved; }
};

template <typename Header>
struct SalesDocumentLoadResult
{
    SalesDocumentStatus status = SalesDocumentStatus::Failed;
    Header header;  // as stored, with its identity
    DbError error;
};

template <typename Row>
struct SalesDocumentRowsResult
{
    SalesDocumentStatus status = SalesDocumentStatus::Failed;  // NotFound: the document has no row
    QList<Row> rows;  // by identity, texts as stored
    DbError error;
};

namespace salesdocument {

// Runs a routine of a store on a connection of its own; a failed open
// answers Failed.
template <typename Result, typename Work>
Result onOwnConnection(Work &&work)
{
    return dbOnOwnConnection(work, [](const DbError &err) {
        Result r;
        r.status = decltype(r.status)::Failed;
        r.error = err;
        return r;
    });
}

} // namespace salesdocument

// The store's routines on a connection of their own, opened for the call and
// closed after it; a connection that does not open answers Failed with its
// error. Store gives each on the caller's connection (insert(conn,
// document), update(conn, document), load(conn, number, year),
// loadRows(conn, number, year)) and brings these in with using-declarations.
template <typename Store, typename Document, typename Header, typename Row>
class SalesDocumentStore
{
public:
    static SalesDocumentSaveResult insert(const Document &document)
    {
        return salesdocument::onOwnConnection<SalesDocumentSaveResult>(
            [&](const DbConn &conn) { return Store::insert(conn, document); });
    }
    static SalesDocumentSaveResult update(const Document &document)
    {
        return salesdocument::onOwnConnection<SalesDocumentSaveResult>(
            [&](const DbConn &conn) { return Store::update(conn, document); });
    }
    static SalesDocumentLoadResult<Header> load(qint64 lngNumber, int intYear)
    {
        return salesdocument::onOwnConnection<SalesDocumentLoadResult<Header>>(
            [&](const DbConn &conn) { return Store::load(conn, lngNumber, intYear); });
    }
    static SalesDocumentRowsResult<Row> loadRows(qint64 lngNumber, int intYear)
    {
        return salesdocument::onOwnConnection<SalesDocumentRowsResult<Row>>(
            [&](const DbConn &conn) { return Store::loadRows(conn, lngNumber, intYear); });
    }
};
