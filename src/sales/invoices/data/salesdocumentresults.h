#pragma once
// The outcomes of the stores of the sales documents (invoices, credit
// notes, delivery notes, quotes): a status, the DbError of a failure and
// what the routine read or wrote. Each store names them after its document.
#include "core/db.h"
#include "core/numbering.h"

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
