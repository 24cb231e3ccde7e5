#include "core/wholefile.h"

#include "core/systemerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
// The temporary file opened and locked alone: -1 when it cannot be opened or
// another process holds it. The lock is taken on the file that the name
// still shows afterwards, so that a file renamed into its place meanwhile
// (another run that just ended) is never taken for it.
int openLocked(const QByteArray &path, bool blnCreate)
{
    const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC | (blnCreate ? O_CREAT : 0), 0666);
    if (fd < 0)
        return -1;
    struct stat held {};
    struct stat named {};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &held) != 0 || ::stat(path.constData(), &named) != 0
        || held.st_dev != named.st_dev || held.st_ino != named.st_ino) {
        // A lock held elsewhere is a file in use.
        const int saved = errno;
        ::close(fd);
        errno = saved == 0 || saved == EWOULDBLOCK ? EBUSY : saved;
        return -1;
    }
    return fd;
}

// The user's file mask, read without changing it (setting it to learn it
// would change it for every thread meanwhile); 022 when the system does not
// tell it.
mode_t userFileMask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // The file tells no size: it is read line by line to its end.
        for (int i = 0; i < 64; ++i) {
            const QByteArray line = status.readLine(256);
            if (line.isEmpty())
                break;
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok && mask <= 0777)
                    return mode_t(mask);
                break;
            }
        }
    }
    return 022;
}

// Flushes the folder, so that the rename outlives a power cut.
void syncFolder(const QString &strFolder)
{
    const int fd = ::open(QFile::encodeName(strFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
#endif

} // namespace

QString mstrPartialFilePath(const QString &strTarget) { return strTarget + QLatin1String(kPartialFileSuffix); }

bool mblnWriteWholeFile(const QString &strTarget, const std::function<bool(QFile &, QString &)> &fnWrite,
                        QString &strError)
{
    strError.clear();
    const QString temp = mstrPartialFilePath(strTarget);
    const QByteArray tempName = QFile::encodeName(temp);
    auto cannotWrite = [&strError, &strTarget](const QString &why) {
        strError = QStringLiteral("Impossibile scrivere il file '%1': %2").arg(QDir::toNativeSeparators(strTarget), why);
        return false;
    };
#ifdef Q_OS_UNIX
    const int fd = openLocked(tempName, true);
    if (fd < 0)
        return cannotWrite(mstrSystemError(errno));
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return cannotWrite(mstrFileError(file));
    }
    bool ok = file.resize(0);
    if (!ok)
        cannotWrite(mstrFileError(file));
    QString why;
    if (ok && !mblnGiveTargetPermissions(fd, strTarget, why))
        ok = cannotWrite(why);
    ok = ok && fnWrite(file, strError);
    if (ok && !file.flush())
        ok = cannotWrite(mstrFileError(file));
    if (ok && ::fsync(fd) != 0)
        ok = cannotWrite(mstrSystemError(errno));
    // Renamed while still locked: nobody takes the file for a leftover.
    if (ok && std::rename(tempName.constData(), QFile::encodeName(strTarget).constData()) != 0)
        ok = cannotWrite(mstrSystemError(errno));
    if (ok)
        syncFolder(QFileInfo(strTarget).absolutePath());
    else
        ::unlink(tempName.constData());
    file.close();
    return ok;
#else
    QFile file(temp);
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (!ok)
        cannotWrite(mstrFileError(file));
    ok = ok && fnWrite(file, strError);
    if (ok && !file.flush())
        ok = cannotWrite(mstrFileError(file));
    file.close();
    if (ok && QFileInfo::exists(strTarget) && !QFile::remove(strTarget))
        ok = cannotWrite(QStringLiteral("il file non può essere sostituito."));
    if (ok && !QFile::rename(temp, strTarget))
        ok = cannotWrite(QStringLiteral("il file non può essere sostituito."));
    if (!ok)
        QFile::remove(temp);
    return ok;
#endif
}

void mRemovePartialFile(const QString &strTarget)
{
    const QByteArray tempName = QFile::encodeName(mstrPartialFilePath(strTarget));
#ifdef Q_OS_UNIX
    const int fd = openLocked(tempName, false);
    if (fd < 0)
        return;
    ::unlink(tempName.constData());
    ::close(fd);
#else
    QFile::remove(QFile::decodeName(tempName));
#endif
}

bool mblnGiveTargetPermissions(int fd, const QString &strTarget, QString &strError)
{
#ifdef Q_OS_UNIX
    struct stat target {};
    // A replaced file keeps its own permissions (never a set-id bit).
    const mode_t mode = ::stat(QFile::encodeName(strTarget).constData(), &target) == 0 && S_ISREG(target.st_mode)
        ? target.st_mode & 0777
        : 0666 & ~userFileMask();
    if (::fchmod(fd, mode) != 0) {
        strError = mstrSystemError(errno);
        return false;
    }
#else
    Q_UNUSED(fd);
    Q_UNUSED(strTarget);
    Q_UNUSED(strError);
#endif
    return true;
}
