#include "core/dataenv.h"

#include "core/globals.h"
#include "core/pointer.h"

#include <sqlite3.h>

void DataEnvironment::setConnectionFolder(const QString &strFolder)
{
    if (isOpen())
        closeConnection();
    m_folder = strFolder;
}

bool DataEnvironment::openConnection()
{
    DbError err;
    if (openSilently(err))
        return true;
    mSetPointerNormal();
    mShowDbError(err);
    return false;
}

bool DataEnvironment::openSilently(DbError &err)
{
    if (isOpen())
        return true;
    // The connection opens the data file of the folder it was given; the
    // routines of the data file read the current folder, so point them at it
    // for the moment of the open.
    const QString saved = gstrDbFolder;
    if (!m_folder.isEmpty())
        gstrDbFolder = m_folder;
    const bool ok = dbOpen(m_conn, err);
    gstrDbFolder = saved;
    if (!ok)
        m_conn.reset();
    return ok;
}

void DataEnvironment::closeConnection()
{
    m_results.clear();
    mCloseDb(m_conn);
    m_conn.reset();
}

bool DataEnvironment::reopenConnection()
{
    closeConnection();
    return openConnection();
}

bool DataEnvironment::reopenConnection(DbError &err)
{
    closeConnection();
    return openSilently(err);
}

void DataEnvironment::registerCommand(const QString &strName, const QString &strSql,
                                      const QStringList &lstParameters)
{
    m_commands.insert(strName, Command{strName, strSql, lstParameters});
}

QStringList DataEnvironment::commandNames() const
{
    QStringList names = m_commands.keys();
    names.sort();
    return names;
}

const DataEnvironment::Command *DataEnvironment::command(const QString &strName) const
{
    auto it = m_commands.constFind(strName);
    return it == m_commands.constEnd() ? nullptr : &it.value();
}

bool DataEnvironment::setCommandText(const QString &strName, const QString &strSql)
{
    auto it = m_commands.find(strName);
    if (it == m_commands.end())
        return false;
    it->commandText = strSql;
    return true;
}

QString DataEnvironment::commandText(const QString &strName) const
{
    const Command *c = command(strName);
    return c ? c->commandText : QString();
}

bool DataEnvironment::run(const QString &strName, const QVariantList &vntParams, bool &blnError)
{
    DbError err;
    const bool found = run(strName, vntParams, blnError, err);
    if (err.failed()) {
        mSetPointerNormal();
        mShowDbError(err);
    }
    return found;
}

bool DataEnvironment::run(const QString &strName, const QVariantList &vntParams, bool &blnError, DbError &err)
{
    blnError = false;
    err.clear();
    m_results.remove(strName);
    const Command *c = command(strName);
    if (!c || !isOpen()) {
        blnError = true;
        return false;
    }
    DbRows rows;
    const bool found = dbQuery(m_conn, c->commandText, vntParams, rows, err);
    blnError = err.failed();
    if (found)
        m_results.insert(strName, rows);
    return found;
}

QStringList DataEnvironment::commandColumns(const QString &strName) const
{
    QStringList names;
    const Command *cmd = command(strName);
    if (!cmd || !isOpen() || !m_conn->handle())
        return names;
    sqlite3_stmt *stmt = nullptr;
    const QByteArray sql = cmd->commandText.toUtf8();
    if (sqlite3_prepare_v2(m_conn->handle(), sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
        return names;
    for (int i = 0; i < sqlite3_column_count(stmt); ++i)
        names << QString::fromUtf8(sqlite3_column_name(stmt, i));
    sqlite3_finalize(stmt);
    return names;
}

DataEnvironment &deMERVO()
{
    static DataEnvironment env;
    return env;
}
