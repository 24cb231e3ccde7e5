#pragma once
// The data environment deMERVO: one application-wide connection ("MERVO")
// shared in turn by the document previews and the list reports, and a set of
// named commands (statement plus positional parameters) whose rows are read
// as the record set "rs" + name. The statements of the commands are
// registered by the subsystems that print through them.
#include "core/db.h"

#include <QHash>
#include <QString>
#include <QStringList>

class DataEnvironment
{
public:
    struct Command
    {
        QString name;
        QString commandText;       // statement with "?" placeholders
        QStringList parameters;    // names of the positional parameters
    };

    // The data folder whose MERVO.MDB the connection opens (set by the login
    // and the database folder window; closes an open connection first when
    // the folder changes).
    void setConnectionFolder(const QString &strFolder);
    QString connectionFolder() const { return m_folder; }

    // The connection MERVO. Open shows the database error window on failure.
    bool openConnection();
    void closeConnection();
    bool isOpen() const { return m_conn && m_conn->isOpen(); }
    const DbConn &connection() const { return m_conn; }
    // Close when open, then open (what every preview and report does first).
    bool reopenConnection();
    // The same, silent: a failure fills err and shows nothing (the previews
    // and reports that answer a failed data step with their own message).
    bool reopenConnection(DbError &err);

    // Registers (or replaces) a named command.
    void registerCommand(const QString &strName, const QString &strSql,
                         const QStringList &lstParameters = {});
    bool hasCommand(const QString &strName) const { return m_commands.contains(strName); }
    QStringList commandNames() const;
    const Command *command(const QString &strName) const;
    // The statement of a command may be replaced before it runs; the new text
    // stays until it is set again.
    bool setCommandText(const QString &strName, const QString &strSql);
    QString commandText(const QString &strName) const;
    // The columns a command returns, in order, read from its statement on
    // the open connection (empty when the command is unknown, the connection
    // is closed or the statement cannot be prepared).
    QStringList commandColumns(const QString &strName) const;

    // Runs a command on the open connection with its parameter values and
    // leaves its rows in the record set "rs" + name (read with rows()).
    // Returns false and sets blnError when the command is unknown, the
    // connection is not open or the statement failed (shown in the database
    // error window); false with blnError false when it found no rows.
    bool run(const QString &strName, const QVariantList &vntParams, bool &blnError);
    // The same, silent: a failure fills err (blnError set) and shows nothing.
    bool run(const QString &strName, const QVariantList &vntParams, bool &blnError, DbError &err);
    // Rows left by the last run of a command (Empty when none came back).
    DbRows rows(const QString &strName) const { return m_results.value(strName); }
    // Releases the rows of a command (closing its record set).
    void closeRecordset(const QString &strName) { m_results.remove(strName); }

private:
    bool openSilently(DbError &err);

    QString m_folder;
    DbConn m_conn;
    QHash<QString, Command> m_commands;
    QHash<QString, DbRows> m_results;
};

// The one instance of the application.
DataEnvironment &deMERVO();
