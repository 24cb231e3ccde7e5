#pragma once
// The scaffolding the stores of the sales documents (invoices, credit notes,
// delivery notes, quotes) share. Each document is a header row and rows of
// its own keyed by identity, each table described by its store (its name,
// its columns and how an update treats them), from which the statements
// are made; the outcomes are those of salesdocumentresults.h.
#include "core/db.h"
#include "core/numbering.h"
#include "core/storetransaction.h"
#include "core/variant.h"
#include "sales/invoices/data/salesdocumentresults.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <type_traits>
#include <utility>

namespace salesdocument {

// A field as the statements take it; a yes/no goes as every one is stored
// (-1 or 0).
template <typename T>
QVariant valueOf(const T &v)
{
    return QVariant(v);
}

// A stored value into a field: Null gives the empty text or 0.
inline void readInto(const QVariant &v, QString &field) { field = mstrText(v); }
inline void readInto(const QVariant &v, qint64 &field) { field = v.toLongLong(); }
inline void readInto(const QVariant &v, int &field) { field = v.toInt(); }
// A stored yes/no: a number other than 0; a Null gives blnNull.
inline bool flagOf(const QVariant &v, bool blnNull)
{
    return !v.isValid() || mblnIsNull(v) ? blnNull : v.toLongLong() != 0;
}

// The names of a document's table: the table, its identity, and the
// columns of the document's number and year.
struct TableNames
{
    QString table, id, number, year;
};

// The columns as eachColumn(item, f) names them, calling f(column, field)
// in the table's order.
template <typename Item, typename EachColumn>
QStringList columnsOf(const EachColumn &eachColumn)
{
    QStringList cols;
    const Item item;
    eachColumn(item, [&](const char *col, const auto &) { cols << QLatin1String(col); });
    return cols;
}

// The item's values in the columns' order, leaving out those in left.
template <typename Item, typename EachColumn>
QVariantList valuesOf(const Item &item, const EachColumn &eachColumn, const QSet<QString> &left = {})
{
    QVariantList values;
    eachColumn(item, [&](const char *col, const auto &field) {
        if (!left.contains(QLatin1String(col)))
            values << valueOf(field);
    });
    return values;
}

// "UPDATE table SET c1 = ?, ... WHERE id = ?".
inline QString updateStatementOf(const QString &strTable, const QStringList &set, const QString &strIdColumn)
{
    QStringList assignments;
    for (const QString &c : set)
        assignments << c + QStringLiteral(" = ?");
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
        .arg(strTable, assignments.join(QStringLiteral(", ")), strIdColumn);
}

// The columns less those left out.
inline QStringList columnsBut(const QStringList &cols, const QSet<QString> &left)
{
    QStringList set;
    for (const QString &c : cols)
        if (!left.contains(c))
            set << c;
    return set;
}

// A document's header table: its columns, after the identity, as
// eachColumn(header, f) names them (the number and the year among them).
// An update leaves keptOnUpdate as stored; a yes/no read as Null is false,
// but true in the columns of nullIsYes. strLoadTail follows the load's
// condition (an order, a limit).
template <typename Header, typename EachColumn>
class HeaderTable
{
public:
    HeaderTable(TableNames names, EachColumn eachColumn, QSet<QString> keptOnUpdate, QSet<QString> nullIsYes = {},
                const QString &strLoadTail = QString())
        : m_names(std::move(names)), m_each(std::move(eachColumn)), m_kept(std::move(keptOnUpdate)),
          m_nullIsYes(std::move(nullIsYes)), m_columns(columnsOf<Header>(m_each))
    {
        const QString cols = m_columns.join(QStringLiteral(", "));
        m_insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(m_names.table, cols, mstrPlaceholders(int(m_columns.size())));
        m_load = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? AND %5 = ?%6")
                     .arg(m_names.id, cols, m_names.table, m_names.number, m_names.year, strLoadTail);
    }

    const QString &insertStatement() const { return m_insert; }
    QVariantList insertValues(const Header &h) const { return valuesOf(h, m_each); }

    // Rewrites, by the identity that ends the values, every column but
    // those kept and those in also; the columns of after follow.
    QString updateStatement(const QSet<QString> &also = {}, const QStringList &after = {}) const
    {
        return updateStatementOf(m_names.table, columnsBut(m_columns, m_kept + also) + after, m_names.id);
    }
    // The values of that update, before the columns of after and the
    // identity.
    QVariantList updateValues(const Header &h, const QSet<QString> &also = {}) const
    {
        return valuesOf(h, m_each, m_kept + also);
    }

    // The header of document lngNumber of the year, with its identity.
    SalesDocumentLoadResult<Header> load(const DbConn &conn, qint64 lngNumber, int intYear) const;

private:
    TableNames m_names;
    EachColumn m_each;
    QSet<QString> m_kept;
    QSet<QString> m_nullIsYes;
    QStringList m_columns;
    QString m_insert;
    QString m_load;
};

template <typename Header, typename EachColumn>
HeaderTable<Header, EachColumn> headerTable(TableNames names, EachColumn eachColumn, QSet<QString> keptOnUpdate,
                                            QSet<QString> nullIsYes = {}, const QString &strLoadTail = QString())
{
    return HeaderTable<Header, EachColumn>(std::move(names), std::move(eachColumn), std::move(keptOnUpdate),
                                           std::move(nullIsYes), strLoadTail);
}

// A save that failed with err; nothing written.
template <typename SaveResult>
SaveResult saveFailed(const DbError &err)
{
    SaveResult r;
    r.status = decltype(r.status)::Failed;
    r.error = err;
    return r;
}

// A save answered with status and, when saved, the identity.
template <typename SaveResult>
SaveResult saveAnswer(decltype(SaveResult::status) status, qint64 id = -1)
{
    SaveResult r;
    r.status = status;
    r.id = id;
    return r;
}

// The number a save writes: the document's number in its year, in the
// sequence cfg; a stored document is saved as the row of identity editedId.
struct NumberToWrite
{
    NumberingConfig cfg;
    int intYear = 0;
    qint64 lngNumber = 0;
    std::optional<qint64> editedId;
};

// A save that found its number taken (check): nothing written.
template <typename SaveResult>
SaveResult numberTaken(const NumberingCheck &check)
{
    SaveResult r;
    r.status = decltype(r.status)::NumberTaken;
    r.taken = check;
    return r;
}

// Runs work inside the transaction open on conn, or inside one of its own
// that is committed when work saved, with the number checked first inside
// it: taken by another document of the sequence (a stored document not
// compared with itself), it answers NumberTaken with the check's message
// and, for a new document, the next number as proposal.
template <typename SaveResult, typename Work>
SaveResult inNumberedTransaction(const DbConn &conn, const NumberToWrite &number, Work &&work)
{
    const NumberedDocument edited{number.cfg.tables.first().strTable, number.editedId.value_or(0)};
    return dbSaveNumbered(
        conn,
        [&](NumberingCheck &check, DbError &err) {
            return documentNumberTaken(conn, number.cfg, number.intYear, number.lngNumber,
                                       number.editedId ? &edited : nullptr, check, err);
        },
        work, [](const SaveResult &r) { return r.ok(); }, saveFailed<SaveResult>, numberTaken<SaveResult>);
}

// Reads the rows of a statement by number and year. False with r answered
// NotFound when there is no row, Failed when the statement failed.
template <typename Result>
bool readByNumber(const DbConn &conn, const QString &sql, qint64 lngNumber, int intYear, DbRows &rows, Result &r)
{
    if (dbQuery(conn, sql, {lngNumber, intYear}, rows, r.error))
        return true;
    r.status = r.error.failed() ? decltype(r.status)::Failed : decltype(r.status)::NotFound;
    return false;
}

// The header of document lngNumber of the year, read by sql: its identity
// in the first column, the others read by readColumns(rows, header).
template <typename LoadResult, typename ReadColumns>
LoadResult loadHeader(const DbConn &conn, const QString &sql, qint64 lngNumber, int intYear,
                      ReadColumns &&readColumns)
{
    LoadResult r;
    DbRows rows;
    if (!readByNumber(conn, sql, lngNumber, intYear, rows, r))
        return r;
    r.header.id = rows.number(0, 0);
    readColumns(rows, r.header);
    r.status = decltype(r.status)::Found;
    return r;
}

// The rows of document lngNumber of the year, read by sql, each by
// readRow(rows, i); NotFound when it has none.
template <typename RowsResult, typename ReadRow>
RowsResult loadRows(const DbConn &conn, const QString &sql, qint64 lngNumber, int intYear, ReadRow &&readRow)
{
    RowsResult r;
    DbRows rows;
    if (!readByNumber(conn, sql, lngNumber, intYear, rows, r))
        return r;
    r.rows.reserve(rows.rowCount());
    for (int i = 0; i < rows.rowCount(); ++i)
        r.rows << readRow(rows, i);
    r.status = decltype(r.status)::Found;
    return r;
}

// Inserts every item by insertOne(item, err); false at the first failure.
template <typename Item, typename InsertOne>
bool insertAll(const QList<Item> &items, InsertOne &&insertOne, DbError &err)
{
    for (const Item &item : items)
        if (!insertOne(item, err))
            return false;
    return true;
}

// A new document numbered number: the header by headerSql with
// headerValues, then its rows by writeRows(err). Saved with the header's new
// identity (-1 when it could not be read); NumberTaken when the number is.
template <typename SaveResult, typename WriteRows>
SaveResult insertDocument(const DbConn &conn, const NumberToWrite &number, const QString &headerSql,
                          const QVariantList &headerValues, WriteRows &&writeRows)
{
    return inNumberedTransaction<SaveResult>(conn, number, [&] {
        DbError err;
        if (!dbExec(conn, headerSql, headerValues, err))
            return saveFailed<SaveResult>(err);
        const qint64 id = dbLastIdentity(conn);
        if (!writeRows(err))
            return saveFailed<SaveResult>(err);
        return saveAnswer<SaveResult>(decltype(SaveResult::status)::Saved, id > 0 ? id : -1);
    });
}

// Writes the items of a stored document by identity: those with id 0 are
// inserted by insertOne(item, err), the others rewritten by updateSql with
// updateValues(item) (which ends with the item's identity), then the
// identities removed are deleted by deleteSql. False with out answered
// Failed, or NotFound when an item to rewrite is no longer there.
template <typename SaveResult, typename Item, typename InsertOne, typename UpdateValues>
bool writeByIdentity(const DbConn &conn, const QList<Item> &items, const QList<qint64> &removedIds,
                     InsertOne &&insertOne, const QString &updateSql, UpdateValues &&updateValues,
                     const QString &deleteSql, SaveResult &out)
{
    DbError err;
    for (const Item &item : items) {
        if (item.id == 0) {
            if (!insertOne(item, err)) {
                out = saveFailed<SaveResult>(err);
                return false;
            }
            continue;
        }
        qint64 changed = 0;
        if (!dbExec(conn, updateSql, updateValues(item), err, &changed)) {
            out = saveFailed<SaveResult>(err);
            return false;
        }
        if (changed == 0) {
            out = saveAnswer<SaveResult>(decltype(SaveResult::status)::NotFound);
            return false;
        }
    }
    for (qint64 removed : removedIds)
        if (removed != 0 && !dbExec(conn, deleteSql, {removed}, err)) {
            out = saveFailed<SaveResult>(err);
            return false;
        }
    return true;
}

// A stored document numbered number: the header rewritten by headerSql
// with headerValues (which end with its identity id), NotFound when it is no
// longer there; then its rows by writeRows(out), which answers out when it
// fails. Saved with id; NumberTaken when another document has the number.
template <typename SaveResult, typename WriteRows>
SaveResult updateDocument(const DbConn &conn, const NumberToWrite &number, const QString &headerSql,
                          const QVariantList &headerValues, qint64 id, WriteRows &&writeRows)
{
    return inNumberedTransaction<SaveResult>(conn, number, [&] {
        DbError err;
        qint64 changed = 0;
        if (!dbExec(conn, headerSql, headerValues, err, &changed))
            return saveFailed<SaveResult>(err);
        if (changed == 0)
            return saveAnswer<SaveResult>(decltype(SaveResult::status)::NotFound);
        SaveResult out;
        if (!writeRows(out))
            return out;
        return saveAnswer<SaveResult>(decltype(SaveResult::status)::Saved, id);
    });
}

template <typename Header, typename EachColumn>
SalesDocumentLoadResult<Header> HeaderTable<Header, EachColumn>::load(const DbConn &conn, qint64 lngNumber,
                                                                      int intYear) const
{
    return loadHeader<SalesDocumentLoadResult<Header>>(conn, m_load, lngNumber, intYear,
                                                       [this](const DbRows &rows, Header &h) {
        int col = 1;
        m_each(h, [&](const char *name, auto &field) {
            const QVariant &v = rows.at(col++, 0);
            if constexpr (std::is_same_v<std::decay_t<decltype(field)>, bool>)
                field = flagOf(v, m_nullIsYes.contains(QLatin1String(name)));
            else
                readInto(v, field);
        });
    });
}

// A document's row table (or notes table): its columns, after the
// identity, as eachColumn(row, f) names them; every row carries the
// document's number and year before them and is read back by identity. An
// update rewrites, by the row's identity, the document's number and every
// column but keptOnUpdate (the year stays).
template <typename Row, typename EachColumn>
class RowTable
{
public:
    RowTable(TableNames names, EachColumn eachColumn, QSet<QString> keptOnUpdate = {})
        : m_each(std::move(eachColumn)), m_kept(std::move(keptOnUpdate))
    {
        const QStringList cols = columnsOf<Row>(m_each);
        const QStringList inserted = QStringList{names.number, names.year} + cols;
        m_insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(names.table, inserted.join(QStringLiteral(", ")), mstrPlaceholders(int(inserted.size())));
        m_update = updateStatementOf(names.table, QStringList{names.number} + columnsBut(cols, m_kept), names.id);
        m_delete = QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(names.table, names.id);
        m_load = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? AND %5 = ?")
                     .arg(names.id, cols.join(QStringLiteral(", ")), names.table, names.number, names.year)
                 + mstrOrderBy(names.id);
    }

    // The row of document lngNumber of the year.
    bool insert(const DbConn &conn, qint64 lngNumber, int intYear, const Row &row, DbError &err) const
    {
        return dbExec(conn, m_insert, QVariantList{lngNumber, intYear} + valuesOf(row, m_each), err);
    }
    bool insertAll(const DbConn &conn, qint64 lngNumber, int intYear, const QList<Row> &rows, DbError &err) const
    {
        return salesdocument::insertAll(
            rows, [&](const Row &row, DbError &e) { return insert(conn, lngNumber, intYear, row, e); }, err);
    }

    // The rows of a stored document numbered lngNumber: those with id 0
    // inserted, the others rewritten, the identities removed deleted
    // (writeByIdentity).
    template <typename SaveResult>
    bool write(const DbConn &conn, qint64 lngNumber, int intYear, const QList<Row> &rows,
               const QList<qint64> &removedIds, SaveResult &out) const
    {
        return writeByIdentity(
            conn, rows, removedIds,
            [&](const Row &row, DbError &err) { return insert(conn, lngNumber, intYear, row, err); }, m_update,
            [&](const Row &row) { return QVariantList{lngNumber} + valuesOf(row, m_each, m_kept) << row.id; },
            m_delete, out);
    }

    // The rows of document lngNumber of the year, by identity; NotFound
    // when it has none.
    SalesDocumentRowsResult<Row> load(const DbConn &conn, qint64 lngNumber, int intYear) const
    {
        return loadRows<SalesDocumentRowsResult<Row>>(conn, m_load, lngNumber, intYear,
                                                      [this](const DbRows &rows, int i) {
            Row row;
            row.id = rows.number(0, i);
            int col = 1;
            m_each(row, [&](const char *, auto &field) { readInto(rows.at(col++, i), field); });
            return row;
        });
    }

private:
    EachColumn m_each;
    QSet<QString> m_kept;
    QString m_insert;
    QString m_update;
    QString m_delete;
    QString m_load;
};

template <typename Row, typename EachColumn>
RowTable<Row, EachColumn> rowTable(TableNames names, EachColumn eachColumn, QSet<QString> keptOnUpdate = {})
{
    return RowTable<Row, EachColumn>(std::move(names), std::move(eachColumn), std::move(keptOnUpdate));
}

} // namespace salesdocument
