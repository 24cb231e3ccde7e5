#include "admin/data/compaction.h"

#include "core/datafilelock.h"
#include "core/dataenv.h"
#include "core/db.h"
#include "core/globals.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool run(sqlite3 *db, const char *sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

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
    // The file is compacted only while nothing of this process uses it.
    if (mintDbConnectionsInUse() > 0 || deMERVO().isOpen())
        return fail();
    // Nor while another copy of the program works on it.
    DataFileExclusiveLock lock(gstrDbFolder);
    if (!lock.acquire())
        return fail();
    mDbPoolClear();

    QString err;
    sqlite3 *db = mhOpenDataFile(dataFile, gstrDbPassword, false, err);
    if (!db)
        return fail();
    // The file is compacted where it lies, under the database's own lock
    // taken alone and kept to the end: any other program that uses the file
    // finishes its write first or waits until the compaction is over, and
    // finds its rows in the compacted file. A write still under way when
    // the wait ends refuses the compaction.
    bool ok = run(db, "PRAGMA locking_mode = EXCLUSIVE");
    {
        DataFileWaitScope wait(db, false);
        ok = ok && run(db, "BEGIN EXCLUSIVE");
    }
    if (!ok) {
        mCloseDataFile(db);
        return fail();
    }
    // The file as it is now, kept as MERVO_OLD.MDB.
    ok = (!QFileInfo::exists(tempFile) || QFile::remove(tempFile))
         && (!QFileInfo::exists(oldFile) || QFile::remove(oldFile)) && mblnCopyDataFile(db, oldFile, err);
    // The lock stays after the commit (exclusive locking mode): nobody
    // writes between the copy and the compaction.
    ok = run(db, "COMMIT") && ok;
    // The compaction rewrites every table and index in one transaction of
    // its own, keyed with the same password; a failure leaves the file as
    // it was.
    ok = ok && run(db, "VACUUM");
    mCloseDataFile(db);
    return ok ? CompactionResult::Done : fail();
}
