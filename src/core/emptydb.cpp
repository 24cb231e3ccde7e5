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
    // The file is made under a name of its own beside its place and takes
    // its name only when complete: a run cut short leaves no half-made data
    // file under the real name.
    const QString temp = strPath + QStringLiteral(".new");
    if (QFileInfo::exists(temp) && !QFile::remove(temp)) {
        strError = QStringLiteral("Impossibile eliminare il file '%1'.").arg(temp);
        return false;
    }
    sqlite3 *db = mhOpenDataFile(temp, strPassword, true, strError);
    if (!db) {
        QFile::remove(temp);
        return false;
    }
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
    // QFile::rename never replaces a file that appeared meanwhile.
    if (ok && !QFile::rename(temp, strPath)) {
        strError = QStringLiteral("Impossibile creare il file '%1'.").arg(strPath);
        ok = false;
    }
    if (!ok)
        QFile::remove(temp);
    return ok;
}
