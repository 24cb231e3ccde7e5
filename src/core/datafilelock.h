#pragma once
// The lock that tells running copies of the program apart from a data file
// nobody uses. Every copy that works on a data file holds a shared lock on
// the lock file beside it (MERVO.LCK in the data folder); a step that
// replaces the data file (the compaction) needs the lock alone, so it is
// refused while another copy, on this machine or on another one sharing the
// folder, works on the file. The lock goes with the process: a copy that
// ends or is killed leaves no lock behind.
#include <QString>

inline constexpr const char *kDbLockFileName = "MERVO.LCK";

// The lock file of a data folder.
QString mstrDataFileLockPath(const QString &strFolder);

// Holds the shared lock on the data file of strFolder for the rest of the
// run, giving up the lock held on another folder. Nothing is created or held
// when the folder has no data file. False when the lock cannot be taken
// (the file is being replaced at this moment, or the folder is read-only).
bool mblnHoldDataFileLock(const QString &strFolder);
// Gives up the shared lock (the program leaves its data file).
void mReleaseDataFileLock();

// The data file of a folder, held alone while it is replaced. acquire() is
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
