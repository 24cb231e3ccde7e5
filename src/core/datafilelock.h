#pragma once
// The locks of the data file.
//
// The lock that tells running copies of the program apart from a data file
// nobody uses. Every copy that works on a data file holds a shared lock on
// the lock file beside it (MERVO.LCK in the data folder); the compaction
// needs the lock alone, so it is refused while another copy, on this machine
// or on another one sharing the folder, works on the file. The lock goes
// with the process: a copy that ends or is killed leaves no lock behind.
//
// The database's own locks, which every program that uses the file honours:
// an opening waits for them as long as a save of another copy can take,
// with the wait sign on screen, and a copy of the file is read while they
// keep every writer out.
#include <QString>

#include <functional>

struct sqlite3;

inline constexpr const char *kDbLockFileName = "MERVO.LCK";

// The lock file of a data folder.
QString mstrDataFileLockPath(const QString &strFolder);

// Holds the shared lock on the data file of strFolder for the rest of the
// run, giving up the lock held on another folder. Nothing is created or held
// when the folder has no data file. False when the lock cannot be taken
// (another copy is compacting the file at this moment, or the folder is
// read-only).
bool mblnHoldDataFileLock(const QString &strFolder);
// Gives up the shared lock (the program leaves its data file).
void mReleaseDataFileLock();

// The data file of a folder, held alone while it is compacted. acquire() is
// false while another process holds a lock on the file; this process's own
// shared lock is set aside meanwhile and taken again at the end.
class DataFileExclusiveLock
{
public:
    explicit DataFileExclusiveLock(const QString &strFolder);
    ~DataFileExclusiveLock();
    DataFileExclusiveLock(const DataFileExclusiveLock &) = delete;
    DataFileExclusiveLock &operator=(const DataFileExclusiveLock &) = delete;

    bool acquire();
    void release();

private:
    QString m_folder;
    int m_fd = -1;
    bool m_blnHadShared = false;
};

// How long an opening of the data file waits for a lock that another copy or
// another program holds (a save being written): as long as an ordinary save
// can take. Only a file still locked after that is reported as held by
// another program.
inline constexpr int kDataFileBusyWaitMs = 15000;
// The wait in force: kDataFileBusyWaitMs, or what mSetDataFileBusyWaitMs set.
int mintDataFileBusyWaitMs();
// Shortens the wait (for the tests); 0 or less gives kDataFileBusyWaitMs back.
void mSetDataFileBusyWaitMs(int intMs);

// A wait for the data file's lock, as the hook of the wait sign hears it:
// Started once the wait lasts long enough to be seen, Going after every
// further try, Ended when the lock came or the wait gave up.
enum class DataFileWait { Started, Going, Ended };
using DataFileWaitHook = std::function<void(DataFileWait eWait, int intElapsedMs)>;
// The windows install the wait sign here; an empty hook shows nothing.
void mSetDataFileWaitHook(DataFileWaitHook hook);

// How long a statement of an open connection waits for a lock that another
// copy holds for a moment (its commit).
inline constexpr int kStatementBusyWaitMs = 5000;

// For the life of the scope every lock that db meets is waited for up to
// mintDataFileBusyWaitMs(), the wait sign shown (blnShowSign) while it lasts.
// Afterwards db waits up to kStatementBusyWaitMs again, as every open
// connection does.
class DataFileWaitScope
{
public:
    DataFileWaitScope(sqlite3 *db, bool blnShowSign);
    ~DataFileWaitScope();
    DataFileWaitScope(const DataFileWaitScope &) = delete;
    DataFileWaitScope &operator=(const DataFileWaitScope &) = delete;

    // The busy handler of the database (SQLite calls it).
    static int busy(void *pScope, int intTries);

private:
    sqlite3 *m_db;
    bool m_blnShowSign;
    bool m_blnStarted = false;
    bool m_blnSignShown = false;
    qint64 m_lngStart = 0;
};

// Copies the data file of db, as it lies on disk, to strTarget, written
// whole or not at all (mblnWriteWholeFile): a file of that name is replaced
// only by the complete copy, and a copy cut short by a kill leaves it as it
// was. The file is read through db's own handle inside a read transaction,
// so that no writer changes it meanwhile and no lock of db is lost to a
// second opening of the file; the caller's transaction, when one is open, is
// used instead. False with a description on failure.
bool mblnCopyDataFile(sqlite3 *db, const QString &strTarget, QString &strError);
