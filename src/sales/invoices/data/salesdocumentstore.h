#pragma once
// The scaffolding the stores of the sales documents (invoices, credit notes,
// delivery notes, quotes) share. Each document is a header row and rows of
// its own keyed by identity; each store has its own results, all with a
// status (Saved, Found, NotFound, Failed) and the DbError of a failure, and
// the results of a save also the saved identity and, with the status
// NumberTaken, the check that found the document's number taken. The
// statements stay in the stores: these routines take them with the values
// to bind.
#include "core/db.h"
#include "core/numbering.h"
#include "core/storetransaction.h"
#include "core/variant.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <initializer_list>
#include <optional>

namespace salesdocument {

// A header's field as the statements take it. Flags are left to each
// store: their stored form and their Null differ by document.
inline QVariant valueOf(const QString &v) { return v; }
inline QVariant valueOf(qint64 v) { return v; }
inline QVariant valueOf(int v) { return v; }

// A stored value into a header's field: Null gives the empty text or 0.
inline void readInto(const QVariant &v, QString &field) { field = mstrText(v); }
inline void readInto(const QVariant &v, qint64 &field) { field = v.toLongLong(); }
inline void readInto(const QVariant &v, int &field) { field = v.toInt(); }

// The columns of a header table as forEach(header, f) names them, calling
// f(column, field) in the statements' order.
template <typename Header, typename ForEach>
QStringList headerColumns(ForEach &&forEach)
{
    QStringList cols;
    const Header h;
    forEach(h, [&](const char *col, const auto &) { cols << QLatin1String(col); });
    return cols;
}

// The columns less those an update leaves as stored.
inline QStringList columnsBut(const QStringList &cols, const QSet<QString> &kept)
{
    QStringList set;
    for (const QString &c : cols)
        if (!kept.contains(c))
            set << c;
    return set;
}

// The header's values in the columns' order, each as valueOf(field) gives
// it, leaving out the columns in kept.
template <typename Header, typename ForEach, typename ValueOf>
QVariantList headerValues(const Header &h, ForEach &&forEach, ValueOf &&valueOf, const QSet<QString> &kept = {})
{
    QVariantList values;
    forEach(h, [&](const char *col, const auto &field) {
        if (kept.isEmpty() || !kept.contains(QLatin1String(col)))
            values << valueOf(field);
    });
    return values;
}

// Reads a loaded header's columns, after the identity in the first column,
// each by readField(value, column, field).
template <typename Header, typename ForEach, typename ReadField>
void readHeaderColumns(const DbRows &rows, Header &h, ForEach &&forEach, ReadField &&readField)
{
    int col = 1;
    forEach(h, [&](const char *name, auto &field) { readField(rows.at(col++, 0), name, field); });
}

// Reads the texts of row i from column intFirst on into fields, in order.
inline void readTexts(const DbRows &rows, int i, int intFirst, std::initializer_list<QString *> fields)
{
    int col = intFirst;
    for (QString *field : fields)
        *field = rows.text(col++, i);
}

// The statements of a header table, from its columns in order.
inline QString insertStatement(const QString &strTable, const QStringList &columns)
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(strTable, columns.join(QStringLiteral(", ")), mstrPlaceholders(int(columns.size())));
}

// Rewrites the columns set of the row whose identity is the last value.
inline QString updateStatement(const QString &strTable, const QStringList &set, const QString &strIdColumn)
{
    QStringList assignments;
    for (const QString &c : set)
        assignments << c + QStringLiteral(" = ?");
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
        .arg(strTable, assignments.join(QStringLiteral(", ")), strIdColumn);
}

// Reads the identity and the columns by number and year; strTail follows
// the condition (an order, a limit).
inline QString loadStatement(const QString &strTable, const QString &strIdColumn, const QStringList &columns,
                             const QString &strNumberColumn, const QString &strYearColumn,
                             const QString &strTail = QString())
{
    return QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? AND %5 = ?%6")
        .arg(strIdColumn, columns.join(QStringLiteral(", ")), strTable, strNumberColumn, strYearColumn, strTail);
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

// A new document whose rows are inserted in order by insertOne(row, err).
template <typename SaveResult, typename Row, typename InsertOne>
SaveResult insertDocumentWithRows(const DbConn &conn, const NumberToWrite &number, const QString &headerSql,
                                  const QVariantList &headerValues, const QList<Row> &rows, InsertOne &&insertOne)
{
    return insertDocument<SaveResult>(conn, number, headerSql, headerValues,
                                      [&](DbError &err) { return insertAll(rows, insertOne, err); });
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

} // namespace salesdocument
