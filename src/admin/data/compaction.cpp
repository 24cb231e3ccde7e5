#include "admin/data/compaction.h"

#include "core/datafilelock.h"
#include "core/dataenv.h"
#include "core/db.h"
#include "core/globals.h"
#include "core/jobprogress.h"
#include "core/wholefile.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The database's steps between two reports of progress: a fraction of a
// millisecond of work.
constexpr int kStepsPerProgress = 10000;

bool run(sqlite3 *db, const char *sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Every page of every table and index reads back and fits together.
bool readsWhole(sqlite3 *db)
{
    sqlite3_stmt *st = nullptr;
    bool ok = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &st, nullptr) == SQLITE_OK
              && sqlite3_step(st) == SQLITE_ROW
              && qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), "ok") == 0;
    sqlite3_finalize(st);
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
    // A copy left half written by a compaction cut short goes first.
    mRemovePartialFile(oldFile);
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

    // A file that is not a data file of this program (empty, another
    // password, not encrypted, no tables) does not open.
    QString err;
    sqlite3 *db = mhOpenDataFile(dataFile, gstrDbPassword, false, err);
    if (!db)
        return fail();
    // The check, the copy and the compaction each run as one call of the
    // database: it reports their progress as they go. The handle is this
    // routine's own, so nothing served meanwhile can reach it.
    sqlite3_progress_handler(db, kStepsPerProgress, [](void *) { mJobProgress(); return 0; }, nullptr);
    // The file is compacted where it lies, under the database's write lock,
    // taken as every save takes it and kept to the end: another program that
    // is writing finishes its write first (the wait holds no lock that would
    // keep its commit out), and finds its rows in the compacted file; one
    // that writes later waits until the compaction is over. A write still
    // under way when the wait ends refuses the compaction. Once the lock is
    // held, the exclusive locking mode keeps it after the commit below.
    bool ok;
    {
        DataFileWaitScope wait(db, false);
        ok = run(db, "BEGIN IMMEDIATE");
    }
    ok = ok && run(db, "PRAGMA locking_mode = EXCLUSIVE");
    // A file that does not read back whole (cut short, damaged) is neither
    // compacted nor copied over the file kept from the last compaction.
    ok = ok && readsWhole(db);
    // The file as it is now, kept as MERVO_OLD.MDB: the earlier one is
    // replaced only by the complete copy.
    ok = ok && (!QFileInfo::exists(tempFile) || QFile::remove(tempFile)) && mblnCopyDataFile(db, oldFile, err);
    ok = run(db, "COMMIT") && ok;
    // The compaction rewrites every table and index in one transaction of
    // its own, keyed with the same password; a failure leaves the file as
    // it was. It waits for the readers of the moment to finish.
    {
        DataFileWaitScope wait(db, false);
        ok = ok && run(db, "VACUUM");
    }
    mCloseDataFile(db);
    return ok ? CompactionResult::Done : fail();
}
