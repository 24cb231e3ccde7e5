#pragma once
// A statement of a data-file connection prepared once and run again with new
// values: a batch that writes one row after another (a posting run) binds
// and resets it per row instead of looking it up by its text each time. The
// values are bound as dbExec binds them; a failure fills DbError as dbExec
// does. The connection must stay open while the statement lives.
#include "core/db.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>

class DbStatement
{
public:
    DbStatement(const DbConn &conn, const QString &sql);
    ~DbStatement();
    DbStatement(const DbStatement &) = delete;
    DbStatement &operator=(const DbStatement &) = delete;

    // Runs the statement to its end with the values bound (prepared at its
    // first run): true when it ran; *changed receives the rows an INSERT,
    // UPDATE or DELETE changed.
    bool exec(const QVariantList &params, DbError &err, qint64 *changed = nullptr);

private:
    DbConn m_conn;
    QString m_sql;
    bool m_blnChange = false;
    sqlite3_stmt *m_st = nullptr;
    // The UTF-8 of the run's text values, bound in place until the run ends.
    QByteArray m_utf8;
};
