/*
 * Reads the data of a printed document, either through a named command of the data environment or
 * through a list of statements on a connection. Both ways fill the caller's rows and report a
 * failure through err.
 */
#include "sales/invoices/data/salesprintread.h"

#include "core/dataenv.h"

DocumentPrintRead readPrintCommand(DataEnvironment &de, const QString &strCommand, const QVariantList &params,
                                   DbRows &rows, DbError &err)
{
    bool blnError = false;
    const bool found = de.run(strCommand, params, blnError, err);
    // The rows are taken before the record set closes, and replace the caller's old ones even
    // after a failed run.
    rows = de.rows(strCommand);
    de.closeRecordset(strCommand);
    // Tested before found, so a failure is not reported as NotFound.
    if (blnError)
        return DocumentPrintRead::Failed;
    return found ? DocumentPrintRead::Found : DocumentPrintRead::NotFound;
}

bool readPrintStatements(const DbConn &conn, const QVariantList &params,
                         const QList<std::pair<QString, DbRows *>> &statements, DbError &err)
{
    for (const auto &[sql, rows] : statements) {
        // The return value is left aside: err alone stops the loop, so a statement without rows
        // lets the next one run.
        dbQuery(conn, sql, params, *rows, err);
        if (err.failed())
            return false;
    }
    return true;
}
