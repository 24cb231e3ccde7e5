/*
 * Builds SQL statements from a TableDef and runs them, putting table and column names into the
 * text and passing values as bound parameters. Each public operation that reaches the data file
 * works through a Session, which borrows the caller's open connection or opens one for the call.
 * save chains findDuplicate and write, and remove chains inUse and deleteRows. They pass on the
 * session's connection, so the inner steps borrow it and the whole operation stays on one
 * connection.
 */
#include "core/tablestore.h"

#include "core/dbtexts.h"

namespace {

using Status = StoreResult::Status;

// The caller's open connection, or one of its own for the life of the
// session.
class Session
{
public:
    // A null or closed connection counts as not given. When opening fails, result already holds
    // Failed and the error, so an operation only has to test open() and return its result.
    Session(const DbConn &given, StoreResult &result)
    {
        if (given && given->isOpen()) {
            m_conn = given;
        } else if (dbOpen(m_conn, result.error)) {
            m_own = true;
        } else {
            result.status = Status::Failed;
        }
    }
    ~Session()
    {
        // A borrowed connection stays open, because the caller goes on using it.
        if (m_own)
            mCloseDb(m_conn);
    }
    // A copy would carry m_own along and close the same connection a second time.
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    bool open() const { return m_conn && m_conn->isOpen(); }
    const DbConn &conn() const { return m_conn; }

private:
    DbConn m_conn;
    bool m_own = false;
};

StoreResult failed(const DbError &err, bool blnTransaction = false)
{
    StoreResult r;
    r.status = Status::Failed;
    r.error = err;
    r.blnTransaction = blnTransaction;
    return r;
}

StoreResult status(Status s)
{
    StoreResult r;
    r.status = s;
    return r;
}

// A query that answers whether it reads a row: Done when it reads none.
StoreResult findsRow(const DbConn &conn, const QString &sql, const QVariantList &params, Status whenFound)
{
    DbRows rows;
    DbError err;
    // A false answer from dbQuery covers both no rows and a failure; err tells the two apart.
    if (dbQuery(conn, sql, params, rows, err))
        return status(whenFound);
    return err.failed() ? failed(err) : status(Status::Done);
}

} // namespace

QVariant TableStore::keyValue(const QString &strKey) const
{
    // A numeric key loses its outer spaces before conversion, while a text key is bound with its
    // spaces, so "A" and "A " are different keys.
    return m_def.blnNumericKey ? mvntLong(strKey.trimmed()) : QVariant(strKey);
}

const QString &TableStore::keyColumn() const
{
    return m_def.strKeyColumn.isEmpty() ? m_def.strIdColumn : m_def.strKeyColumn;
}

StoreResult TableStore::load(const QString &strKey, DbRows &rows, const DbConn &conn) const
{
    // An empty key names no record.
    if (strKey.trimmed().isEmpty())
        return status(Status::NotFound);
    StoreResult r;
    Session session(conn, r);
    if (!session.open())
        return r;
    if (dbQuery(session.conn(), m_def.strLoadSql, {keyValue(strKey)}, rows, r.error))
        return r;
    return r.error.failed() ? failed(r.error) : status(Status::NotFound);
}

StoreResult TableStore::list(DbRows &rows, const DbConn &conn) const
{
    // Cleared before the connection is opened, so that a failed open does not leave the caller
    // with rows of an earlier list.
    rows.clear();
    StoreResult r;
    Session session(conn, r);
    if (!session.open())
        return r;
    // No rows is still Done here, whereas load answers NotFound for it.
    if (!dbQuery(session.conn(), m_def.strListSql, m_def.vntListParams, rows, r.error) && r.error.failed()) {
        rows.clear();
        return failed(r.error);
    }
    return r;
}

StoreResult TableStore::listTexts(DbTexts &texts, const DbConn &conn) const
{
    texts = DbTexts();
    StoreResult r;
    Session session(conn, r);
    if (!session.open())
        return r;
    if (!dbQueryTexts(session.conn(), m_def.strListSql, m_def.vntListParams, texts, r.error) && r.error.failed())
        return failed(r.error);
    return r;
}

StoreResult TableStore::findDuplicate(const TableRecord &record, const DbConn &conn) const
{
    QStringList conditions;
    QVariantList params;
    // Conditions follow the order of lstUniqueColumns. With two unique columns written, their
    // values are parameters 1 and 2, and on an update the record's own key becomes ?3. When the
    // record writes none of them, no query runs and the answer is Done.
    for (const QString &column : m_def.lstUniqueColumns) {
        for (const TableColumn &c : record.columns) {
            if (c.first == column) {
                // The number is taken before the value is appended, so it is the position the
                // value is about to fill.
                conditions << mstrColumnEquals(column, int(params.size()) + 1);
                params << c.second;
                break;
            }
        }
    }
    if (conditions.isEmpty())
        return status(Status::Done);
    // A record being updated already holds its own values and would otherwise be reported as a
    // duplicate of itself.
    if (!record.blnNew) {
        conditions << keyColumn() + QStringLiteral(" <> ?%1").arg(params.size() + 1);
        params << keyValue(record.strKey);
    }

    StoreResult r;
    Session session(conn, r);
    if (!session.open())
        return r;
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                            .arg(m_def.strIdColumn, m_def.strTable, conditions.join(QStringLiteral(" AND ")));
    return findsRow(session.conn(), sql, params, Status::Duplicate);
}

StoreResult TableStore::write(const TableRecord &record, const DbConn &conn) const
{
    QStringList names;
    QVariantList values;
    // Names and values are filled in step, since the placeholders are matched to the values by
    // position.
    for (const TableColumn &c : record.columns) {
        names << c.first;
        values << c.second;
    }

    StoreResult r;
    Session session(conn, r);
    if (!session.open())
        return r;
    if (record.blnNew) {
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(m_def.strTable, names.join(QStringLiteral(", ")),
                                     mstrPlaceholders(int(names.size())));
        if (!dbExec(session.conn(), sql, values, r.error))
            return failed(r.error);
        r.lngIdentity = dbLastIdentity(session.conn());
        return r;
    }
    // The join puts " = ?" after each name but the last, and the template supplies that one:
    // columns A and B give "SET A = ?, B = ?". The record must therefore have at least one column.
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                            .arg(m_def.strTable, names.join(QStringLiteral(" = ?, ")), keyColumn()) +
                        m_def.strUpdateFilter;
    // The key goes last because its placeholder stands in the WHERE, after those of the columns.
    values << keyValue(record.strKey);
    qint64 changed = 0;
    if (!dbExec(session.conn(), sql, values, r.error, &changed))
        return failed(r.error);
    // No row changed means that the key is unknown or that strUpdateFilter excludes its row.
    return changed == 0 ? status(Status::NotFound) : r;
}

StoreResult TableStore::save(const TableRecord &record, const DbConn &conn) const
{
    StoreResult r;
    Session session(conn, r);
    if (!session.open())
        return r;
    // Any result but Done, a failed test included, ends the save before anything is written.
    r = findDuplicate(record, session.conn());
    if (!r.ok())
        return r;
    return write(record, session.conn());
}

StoreResult TableStore::inUse(const QString &strKey, const DbConn &conn) const
{
    StoreResult r;
    Session session(conn, r);
    if (!session.open())
        return r;
    // The first link with a matching row decides, and LIMIT 1 is enough because only its existence
    // matters. An empty usedBy leaves the result Done.
    for (const TableLink &link : m_def.usedBy) {
        r = findsRow(session.conn(),
                     QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1")
                         .arg(link.strTable, mstrColumnEquals(link.strColumn, 1)),
                     {strKey}, Status::InUse);
        if (!r.ok())
            return r;
    }
    return r;
}

StoreResult TableStore::remove(const QString &strKey, const DbConn &conn) const
{
    StoreResult r;
    Session session(conn, r);
    if (!session.open())
        return r;
    r = inUse(strKey, session.conn());
    if (!r.ok())
        return r;
    // Without owned rows the delete is a single statement and needs no transaction. Inside the
    // caller's transaction the commit is left to the caller.
    if (m_def.ownedRows.isEmpty() || session.conn()->inTransaction())
        return deleteRows(session.conn(), strKey);

    TransactionScope scope(session.conn());
    if (!scope.active())
        return failed(scope.error(), true);
    // Only Failed returns without the commit. NotFound goes on to it, so that the deletion of
    // owned rows is kept even when the record itself was missing.
    r = deleteRows(session.conn(), strKey);
    if (r.failed())
        return r;
    if (!scope.commit())
        return failed(scope.error(), true);
    return r;
}

StoreResult TableStore::deleteRows(const DbConn &conn, const QString &strKey) const
{
    // The key is bound as the list shows it: a column of numbers compares it
    // as a number.
    DbError err;
    const auto drop = [&](const TableLink &rows, qint64 *changed) {
        return dbExec(conn, QStringLiteral("DELETE FROM %1 WHERE %2").arg(rows.strTable, mstrColumnEquals(rows.strColumn, 1)),
                      {strKey}, err, changed);
    };
    // Only the count of the record's own table decides between Done and NotFound; the owned rows
    // are not counted.
    qint64 changed = 0;
    if (!drop({m_def.strTable, m_def.strDeleteColumn}, &changed))
        return failed(err);
    for (const TableLink &owned : m_def.ownedRows)
        if (!drop(owned, nullptr))
            return failed(err);
    return status(changed == 0 ? Status::NotFound : Status::Done);
}
