#include "core/datafilelock.h"

#include "core/globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
