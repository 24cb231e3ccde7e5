#pragma once
// TableStore: reads and writes the records of one table of master data that
// is known by an identity, a code and a description (payment terms, VAT
// codes, units of measure, articles, ...). A TableDef describes the table:
// its columns, the list and load queries, the columns no two records share,
// the rows of other tables that keep a record (usage) and those that go
// with it when it is deleted.
//
// The operations are silent: they answer with a StoreResult (done with the
// identity of a new record, duplicate, not found, in use, or failed with the
// DbError) and show nothing. Each takes an optional open connection: given,
// the operation runs on it (also inside the caller's TransactionScope) and
// leaves it open; not given, it opens and closes its own.
#include "core/db.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class DbTexts;

// One written column and its value.
using TableColumn = QPair<QString, QVariant>;

// The rows of another table that name a record through one column.
struct TableLink
{
    QString strTable;
    QString strColumn;
};

struct TableDef
{
    QString strTable;
    QString strIdColumn;
    QString strCodeColumn;
    QString strDescColumn;
    // The record key of load and update: the identity, bound as a number
    // (true), or a text bound as it is.
    bool blnNumericKey = true;
    // The column that holds the record key of the update and of the
    // duplicate test's own-record exclusion: empty for the identity, or the
    // code column of a table whose records are known by their text code.
    QString strKeyColumn;
    // The columns whose values together no two records share: the save
    // refuses a record that repeats them (usually the code). Empty: no test.
    QStringList lstUniqueColumns;
    // A fixed condition added to the update's WHERE after the key, e.g.
    // " AND UPPER(A_CliTipo) IN ('CLI', 'CLIFOR')"; never user text.
    QString strUpdateFilter;

    // Reads one record: the key as its one parameter.
    QString strLoadSql;
    // Every record: identity first, code second, description third, then
    // further columns.
    QString strListSql;
    QVariantList vntListParams;

    // The column that a delete's key names (the identity or the code).
    QString strDeleteColumn;
    // Rows that keep a record from being deleted (matched on the delete key).
    QList<TableLink> usedBy;
    // Rows deleted together with the record (matched on the delete key), in
    // one transaction with it.
    QList<TableLink> ownedRows;
};

// A record to write: a new one (inserted) or the one with the key (updated).
struct TableRecord
{
    bool blnNew = true;
    QString strKey;
    QList<TableColumn> columns;
};

struct StoreResult
{
    enum class Status { Done, Duplicate, NotFound, InUse, Failed };
    Status status = Status::Done;
    // A new record inserted: its identity.
    qint64 lngIdentity = -1;
    // Failed: what the data file said.
    DbError error;
    // Failed in the begin or the commit of the transaction the store opened
    // itself (not in a statement).
    bool blnTransaction = false;

    bool ok() const { return status == Status::Done; }
    bool failed() const { return status == Status::Failed; }
};

class TableStore
{
public:
    explicit TableStore(TableDef def) : m_def(std::move(def)) {}
    const TableDef &def() const { return m_def; }

    // The record with the key: Done with its row, NotFound, Failed.
    StoreResult load(const QString &strKey, DbRows &rows, const DbConn &conn = {}) const;
    // Every record (rows Empty when there is none): Done or Failed.
    StoreResult list(DbRows &rows, const DbConn &conn = {}) const;
    // The same as the texts a list window shows (texts empty when there is
    // no record).
    StoreResult listTexts(DbTexts &texts, const DbConn &conn = {}) const;
    // Another record with the record's values of the unique columns (a
    // unique column the record does not write is not compared): Duplicate,
    // Done when there is none, Failed.
    StoreResult findDuplicate(const TableRecord &record, const DbConn &conn = {}) const;
    // Inserts or updates without the duplicate test: Done (with the new
    // identity), NotFound (no row has the key), Failed.
    StoreResult write(const TableRecord &record, const DbConn &conn = {}) const;
    // findDuplicate, then write.
    StoreResult save(const TableRecord &record, const DbConn &conn = {}) const;
    // A row of usedBy names the key: InUse, Done when none, Failed.
    StoreResult inUse(const QString &strKey, const DbConn &conn = {}) const;
    // Deletes the record whose delete column holds the key, with its owned
    // rows, unless it is in use: Done, InUse, NotFound (no such record; its
    // owned rows are deleted all the same), Failed. Several statements run in
    // one transaction: the caller's when its connection is in one, else the
    // store's own.
    StoreResult remove(const QString &strKey, const DbConn &conn = {}) const;

    // The key as it is bound to the statements, and its column.
    QVariant keyValue(const QString &strKey) const;
    const QString &keyColumn() const;

private:
    // The delete's statements on an open connection.
    StoreResult deleteRows(const DbConn &conn, const QString &strKey) const;

    TableDef m_def;
};
