#include "core/datafilelock.h"

#include "core/globals.h"
#include "core/jobprogress.h"
#include "core/systemerror.h"
#include "core/wholefile.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <chrono>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {

struct HeldLock
{
    QString folder;
    int fd = -1;
};

HeldLock &held()
{
    static HeldLock lock;
    return lock;
}

QString canonicalFolder(const QString &strFolder)
{
    const QString c = QFileInfo(strFolder).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(strFolder) : c;
}

// Opens the lock file of a folder holding a data file; -1 otherwise.
int openLockFile(const QString &strFolder)
{
#ifdef Q_OS_UNIX
    if (!QFileInfo(QDir(strFolder).filePath(QString::fromLatin1(kDbFileName))).isFile())
        return -1;
    const QByteArray path = QFile::encodeName(mstrDataFileLockPath(strFolder));
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    return fd;
#else
    Q_UNUSED(strFolder);
    return -1;
#endif
}

bool lockFd(int fd, bool blnExclusive)
{
#ifdef Q_OS_UNIX
    return fd >= 0 && ::flock(fd, (blnExclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0;
#else
    Q_UNUSED(fd);
    Q_UNUSED(blnExclusive);
    return false;
#endif
}

void closeFd(int &fd)
{
#ifdef Q_OS_UNIX
    if (fd >= 0)
        ::close(fd);
#endif
    fd = -1;
}

} // namespace

QString mstrDataFileLockPath(const QString &strFolder)
{
    return QDir(strFolder).filePath(QString::fromLatin1(kDbLockFileName));
}

bool mblnHoldDataFileLock(const QString &strFolder)
{
    HeldLock &h = held();
    const QString folder = canonicalFolder(strFolder);
    if (h.fd >= 0 && h.folder == folder)
        return true;
    mReleaseDataFileLock();
    int fd = openLockFile(folder);
    if (!lockFd(fd, false)) {
        closeFd(fd);
        return false;
    }
    h.fd = fd;
    h.folder = folder;
    return true;
}

void mReleaseDataFileLock()
{
    HeldLock &h = held();
    closeFd(h.fd);
    h.folder.clear();
}

DataFileExclusiveLock::DataFileExclusiveLock(const QString &strFolder)
    : m_folder(canonicalFolder(strFolder))
{
}

DataFileExclusiveLock::~DataFileExclusiveLock() { release(); }

bool DataFileExclusiveLock::acquire()
{
#ifdef Q_OS_UNIX
    if (m_fd >= 0)
        return true;
    // The own shared lock would stand in the way of the exclusive one.
    if (held().fd >= 0 && held().folder == m_folder) {
        m_blnHadShared = true;
        mReleaseDataFileLock();
    }
    m_fd = openLockFile(m_folder);
    if (lockFd(m_fd, true))
        return true;
    closeFd(m_fd);
    if (m_blnHadShared) {
        m_blnHadShared = false;
        mblnHoldDataFileLock(m_folder);
    }
    return false;
#else
    // Without a lock of the system every copy is taken for the only one.
    return true;
#endif
}

void DataFileExclusiveLock::release()
{
    if (m_fd < 0)
        return;
    closeFd(m_fd);
    if (m_blnHadShared) {
        m_blnHadShared = false;
        mblnHoldDataFileLock(m_folder);
    }
}

namespace {

int g_intBusyWaitMs = 0;

DataFileWaitHook &waitHook()
{
    static DataFileWaitHook hook;
    return hook;
}

// A wait shorter than this passes without a sign: another copy's commit
// usually holds the file for a few milliseconds.
constexpr int kSignAfterMs = 250;

qint64 nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The pause before the next try: short at first, when the other side is
// about to finish, then a tenth of a second.
int pauseBefore(int intTries)
{
    static constexpr int kPauses[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50};
    return intTries < int(std::size(kPauses)) ? kPauses[intTries] : 100;
}

} // namespace

int mintDataFileBusyWaitMs() { return g_intBusyWaitMs > 0 ? g_intBusyWaitMs : kDataFileBusyWaitMs; }

void mSetDataFileBusyWaitMs(int intMs) { g_intBusyWaitMs = std::max(intMs, 0); }

void mSetDataFileWaitHook(DataFileWaitHook hook) { waitHook() = std::move(hook); }

DataFileWaitScope::DataFileWaitScope(sqlite3 *db, bool blnShowSign) : m_db(db), m_blnShowSign(blnShowSign)
{
    sqlite3_busy_handler(m_db, &DataFileWaitScope::busy, this);
}

DataFileWaitScope::~DataFileWaitScope()
{
    sqlite3_busy_timeout(m_db, kStatementBusyWaitMs);
    if (m_blnSignShown && waitHook())
        waitHook()(DataFileWait::Ended, int(nowMs() - m_lngStart));
}

int DataFileWaitScope::busy(void *pScope, int intTries)
{
    auto *scope = static_cast<DataFileWaitScope *>(pScope);
    const qint64 now = nowMs();
    if (!scope->m_blnStarted) {
        scope->m_blnStarted = true;
        scope->m_lngStart = now;
    }
    const int elapsed = int(now - scope->m_lngStart);
    const int bound = mintDataFileBusyWaitMs();
    if (elapsed >= bound)
        return 0;
    if (scope->m_blnShowSign && waitHook()) {
        if (!scope->m_blnSignShown && elapsed >= kSignAfterMs) {
            scope->m_blnSignShown = true;
            waitHook()(DataFileWait::Started, elapsed);
        } else if (scope->m_blnSignShown) {
            waitHook()(DataFileWait::Going, elapsed);
        }
    }
    QThread::msleep(std::clamp(std::min(pauseBefore(intTries), bound - elapsed), 1, 100));
    return 1;
}

bool mblnCopyDataFile(sqlite3 *db, const QString &strTarget, QString &strError)
{
    strError.clear();
    auto exec = [db, &strError](const char *sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
            return true;
        strError = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    };
    // A read holds the file: writers stay out until the transaction ends.
    const bool blnOwnTransaction = sqlite3_get_autocommit(db) != 0;
    if (blnOwnTransaction) {
        DataFileWaitScope wait(db, true);
        if (!(exec("BEGIN") && exec("SELECT count(*) FROM sqlite_master"))) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    }
    // A file that another program turned to write-ahead logging keeps
    // committed rows beside it: its own bytes are not the whole of it.
    bool ok = true;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA main.journal_mode", -1, &st, nullptr) == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW
        && qstricmp(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), "wal") == 0) {
        ok = false;
        strError = QStringLiteral("Il file di dati è scritto con un registro a parte (WAL): la copia non sarebbe "
                                  "completa.");
    }
    sqlite3_finalize(st);
    sqlite3_file *file = nullptr;
    ok = ok && sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK && file
         && file->pMethods;
    sqlite3_int64 size = 0;
    if (ok && file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        ok = false;
    if (!ok && strError.isEmpty())
        strError = QStringLiteral("Impossibile leggere il file di dati.");
    // Written whole or not at all: an earlier file of the name stays until
    // the copy is complete on the disk.
    ok = ok && mblnWriteWholeFile(
                   strTarget,
                   [file, size, &strTarget](QFile &target, QString &why) {
                       QByteArray chunk;
                       for (sqlite3_int64 at = 0; at < size;) {
                           const int n = int(std::min<sqlite3_int64>(size - at, 1 << 20));
                           chunk.resize(n);
                           if (file->pMethods->xRead(file, chunk.data(), n, at) != SQLITE_OK) {
                               why = QStringLiteral("Impossibile leggere il file di dati.");
                               return false;
                           }
                           if (target.write(chunk) != n) {
                               why = QStringLiteral("Impossibile scrivere il file '%1': %2")
                                         .arg(QDir::toNativeSeparators(strTarget), mstrFileError(target));
                               return false;
                           }
                           at += n;
                           mJobProgress();
                       }
                       return true;
                   },
                   strError);
    if (blnOwnTransaction && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
}
