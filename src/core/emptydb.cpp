#include "core/emptydb.h"

#include "core/db.h"
#include "core/schema.h"

#include <QFile>
#include <QFileInfo>

bool mblnCreateEmptyDataFile(const QString &strPath, const QString &strPassword, QString &strError)
{
    if (QFileInfo::exists(strPath)) {
        strError = QStringLiteral("Il file '%1' esiste già.").arg(strPath);
        return false;
    }
    sqlite3 *db = mhOpenDataFile(strPath, strPassword, true, strError);
    if (!db)
        return false;
    bool ok = mblnExecRaw(db, QStringLiteral("BEGIN"), strError);
    const QStringList schema = mlstSchemaStatements();
    for (const QString &stmt : schema) {
        if (!ok)
            break;
        ok = mblnExecRaw(db, stmt, strError);
    }
    ok = ok && mblnInsertReferenceRows(db, strError);
    ok = ok && mblnExecRaw(db, QStringLiteral("PRAGMA user_version = %1").arg(kDataFileVersion), strError);
    ok = ok && mblnExecRaw(db, QStringLiteral("COMMIT"), strError);
    mCloseDataFile(db);
    if (!ok)
        QFile::remove(strPath);
    return ok;
}
