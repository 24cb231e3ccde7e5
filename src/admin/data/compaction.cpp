#include "admin/data/compaction.h"

#include "core/datafilelock.h"
#include "core/dataenv.h"
#include "core/db.h"
#include "core/globals.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <filesystem>

namespace {

// Runs one statement with text values bound in order; false on failure.
bool run(sqlite3 *db, const char *sql, const QStringList &values = {})
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        return false;
    QList<QByteArray> bytes;
    for (const QString &v : values)
        bytes << v.toUtf8();
    for (int i = 0; i < bytes.size(); ++i)
        sqlite3_bind_text(st, i + 1, bytes.at(i).constData(), int(bytes.at(i).size()), SQLITE_STATIC);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

// The first column of every row of a statement, as text; false on failure.
bool column(sqlite3 *db, const QString &sql, QStringList &out)
{
    out.clear();
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

QString quoted(QString name) { return u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"'; }

// Writes the compacted copy of the data file into strTarget, keyed with the
// same password: the export rewrites every table, index and row page by
// page, leaving no free space behind.
bool writeCompactedCopy(const QString &strSource, const QString &strTarget)
{
    // The data file's connection does not create files: the copy starts as
    // an empty file, which the engine takes for a new database.
    {
        QFile target(strTarget);
        if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return false;
    }
    QString err;
    sqlite3 *db = mhOpenDataFile(strSource, gstrDbPassword, false, err);
    if (!db)
        return false;
    QStringList version;
    bool ok = column(db, QStringLiteral("PRAGMA main.user_version"), version) && version.size() == 1;
    ok = ok
         && run(db, "ATTACH DATABASE ? AS compacted KEY ?",
                {QDir::toNativeSeparators(strTarget), gstrDbPassword});
    if (ok) {
        ok = run(db, "SELECT sqlcipher_export('compacted')")
             && run(db, QStringLiteral("PRAGMA compacted.user_version = %1")
                            .arg(version.constFirst().toLongLong())
                            .toUtf8()
                            .constData());
        ok = run(db, "DETACH DATABASE compacted") && ok;
    }
    mCloseDataFile(db);
    return ok;
}

// The copy opens with the password, is sound, and holds the same tables
// with the same number of rows as the data file.
bool copyIsComplete(const QString &strSource, const QString &strCopy)
{
    QString err;
    sqlite3 *src = mhOpenDataFile(strSource, gstrDbPassword, false, err);
    sqlite3 *copy = src ? mhOpenDataFile(strCopy, gstrDbPassword, false, err) : nullptr;
    bool ok = src && copy;
    const QString tables = QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    QStringList srcTables, copyTables, check;
    ok = ok && column(src, tables, srcTables) && column(copy, tables, copyTables)
         && srcTables == copyTables;
    ok = ok && column(copy, QStringLiteral("PRAGMA integrity_check"), check)
         && check == QStringList{QStringLiteral("ok")};
    for (int i = 0; ok && i < srcTables.size(); ++i) {
        const QString count = QStringLiteral("SELECT COUNT(*) FROM ") + quoted(srcTables.at(i));
        QStringList a, b;
        ok = column(src, count, a) && column(copy, count, b) && a == b;
    }
    mCloseDataFile(copy);
    mCloseDataFile(src);
    return ok;
}

} // namespace

CompactionResult compactDataFile()
{
    const QDir folder(gstrDbFolder);
    const QString dataFile = folder.filePath(QString::fromLatin1(kDbFileName));
    const QString tempFile = folder.filePath(QString::fromLatin1(kCompactTempName));
    const QString oldFile = folder.filePath(QString::fromLatin1(kCompactOldName));

    if (!QFileInfo(dataFile).isFile())
        return CompactionResult::DataFileMissing;
    auto fail = [&tempFile] {
        if (QFileInfo::exists(tempFile))
            QFile::remove(tempFile);
        return CompactionResult::Failed;
    };
    // The file is rewritten only while nothing uses it.
    if (mintDbConnectionsInUse() > 0 || deMERVO().isOpen())
        return fail();
    // Nor while another copy of the program works on it.
    DataFileExclusiveLock lock(gstrDbFolder);
    if (!lock.acquire())
        return fail();
    mDbPoolClear();

    if (QFileInfo::exists(tempFile) && !QFile::remove(tempFile))
        return fail();
    if (QFileInfo::exists(oldFile) && !QFile::remove(oldFile))
        return fail();
    if (!QFile::copy(dataFile, oldFile))
        return fail();
    if (!writeCompactedCopy(dataFile, tempFile) || !copyIsComplete(dataFile, tempFile))
        return fail();

    // One step: the checked copy replaces the data file.
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(tempFile.toStdU16String()),
                            std::filesystem::path(dataFile.toStdU16String()), ec);
    if (ec)
        return fail();
    return CompactionResult::Done;
}
