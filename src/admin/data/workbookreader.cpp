#include "admin/data/workbookreader.h"

#include "admin/data/sheetpipe.h"
#include "core/jobprogress.h"
#include "core/systemerror.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// The sanitizer build: the reader is built with the sanitizers too.
#if defined(__SANITIZE_ADDRESS__)
#define MERVO_SANITIZED_READER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MERVO_SANITIZED_READER 1
#endif
#endif

namespace {

WorkbookReaderBounds g_bounds;
QString g_strProgram;

constexpr const char *kProgramName = "mervo-sheetreader";

QString mstrExecutable(const QString &strPath)
{
    const QFileInfo fi(strPath);
    return fi.isFile() && fi.isExecutable() ? fi.absoluteFilePath() : QString();
}

QString mstrSeconds(qint64 lngMs)
{
    return QString::number(double(lngMs) / 1000.0, 'f', lngMs % 1000 ? 1 : 0);
}

// The reader's process: its standard output a pipe read here, its input
// and its errors the null device. It is started without copying this
// process (posix_spawn), whose memory may be large: the start costs the
// same whatever the program holds. It is stopped and waited for when it
// goes out of scope.
class ReaderProcess
{
public:
    ReaderProcess() = default;
    ReaderProcess(const ReaderProcess &) = delete;
    ReaderProcess &operator=(const ReaderProcess &) = delete;
    ~ReaderProcess()
    {
        if (m_pid > 0 && !m_blnEnded)
            kill();
        if (m_fd >= 0)
            ::close(m_fd);
        if (m_pidfd >= 0)
            ::close(m_pidfd);
    }

    // 0, or the error number of the start.
    int start(const QString &strProgram, const QStringList &lstArguments, const QProcessEnvironment &env)
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return errno;
        std::vector<QByteArray> args{QFile::encodeName(strProgram)}, vars;
        for (const QString &a : lstArguments)
            args.push_back(QFile::encodeName(a));
        for (const QString &v : env.toStringList())
            vars.push_back(v.toLocal8Bit());
        std::vector<char *> argv, envp;
        for (QByteArray &a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (QByteArray &v : vars)
            envp.push_back(v.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        // The reader starts with no signal blocked and every one as the
        // system has it, whatever this process does with them.
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attr, &none);
        posix_spawnattr_setsigdefault(&attr, &all);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        const int rc = ::posix_spawn(&m_pid, argv[0], &actions, &attr, argv.data(), envp.data());
        posix_spawnattr_destroy(&attr);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (rc != 0) {
            ::close(fds[0]);
            m_pid = -1;
            return rc;
        }
        m_fd = fds[0];
        ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
#ifdef SYS_pidfd_open
        m_pidfd = int(::syscall(SYS_pidfd_open, m_pid, 0));
        if (m_pidfd >= 0)
            ::fcntl(m_pidfd, F_SETFD, FD_CLOEXEC);
#endif
        return 0;
    }

    // What the reader wrote and this process has not read yet, at most a
    // few pieces at a time: a reader that writes without end is read as it
    // is checked.
    QByteArray readAll()
    {
        QByteArray out;
        if (m_fd < 0)
            return out;
        constexpr qsizetype kPiece = 256 * 1024;
        for (int i = 0; i < 4; ++i) {
            const qsizetype at = out.size();
            out.resize(at + kPiece);
            const ssize_t n = ::read(m_fd, out.data() + at, std::size_t(kPiece));
            out.resize(at + std::max<qsizetype>(0, n));
            if (n > 0)
                continue;
            if (n < 0 && errno == EINTR)
                continue;
            if (n == 0) {
                ::close(m_fd);  // the reader closed its output
                m_fd = -1;
            }
            break;
        }
        m_blnMore = out.size() == 4 * kPiece;
        return out;
    }
    // True when the last read stopped with more left to read.
    bool blnMore() const { return m_blnMore; }

    // Waits at most intMs for output or for the reader's end (its process
    // readable through its descriptor, where the system gives one).
    void wait(int intMs)
    {
        pollfd p[2];
        nfds_t n = 0;
        if (m_fd >= 0)
            p[n++] = {m_fd, POLLIN, 0};
        if (m_pidfd >= 0)
            p[n++] = {m_pidfd, POLLIN, 0};
        if (n > 0 || running())
            ::poll(n > 0 ? p : nullptr, n, intMs);
    }

    bool running()
    {
        if (m_pid <= 0 || m_blnEnded)
            return false;
        int status = 0;
        const pid_t r = ::waitpid(m_pid, &status, WNOHANG);
        if (r == m_pid) {
            m_blnEnded = true;
            m_status = status;
        }
        return !m_blnEnded;
    }

    void kill()
    {
        if (m_pid <= 0 || m_blnEnded)
            return;
        ::kill(m_pid, SIGKILL);
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_blnEnded = true;
        m_status = status;
    }

    bool blnCrashed() const { return m_blnEnded && WIFSIGNALED(m_status); }
    int exitCode() const { return WIFSIGNALED(m_status) ? WTERMSIG(m_status) : WEXITSTATUS(m_status); }

private:
    pid_t m_pid = -1;
    int m_fd = -1;
    int m_pidfd = -1;  // readable once the reader has ended
    bool m_blnEnded = false;
    bool m_blnMore = false;
    int m_status = 0;
};

#ifdef MERVO_SANITIZED_READER
// Under the address sanitizer the reader's address space is no measure of
// what it uses: the bound is the sanitizer's, on the memory it holds
// (its own shadow and quarantine counted, hence the margin), with an
// allocation that finds no room failing as it does under the address-space
// limit, and the hard limit as the last stop.
QString mstrSanitizerOptions(int intMemoryMb)
{
    const int soft = intMemoryMb * 2 + 256;
    return QStringLiteral("soft_rss_limit_mb=%1:hard_rss_limit_mb=%2:allocator_may_return_null=1")
        .arg(soft)
        .arg(soft + intMemoryMb);
}

// The reader's sanitizer reports, written to files of their own in a
// folder of the program's (its standard error goes nowhere). A report that
// the reader's memory ran out is its bound reached; any other is a fault
// of the reader or of its libraries, which ends this process with the
// report, as the sanitizer ends the process it finds one in.
class SanitizerReports
{
public:
    bool valid() const { return m_dir.isValid(); }
    QString logPath() const { return m_dir.filePath(QStringLiteral("report")); }

    // True when the reports tell of the memory bound reached.
    bool blnOutOfMemory() const
    {
        bool blnMemory = false;
        for (const QFileInfo &fi : QDir(m_dir.path()).entryInfoList(QDir::Files)) {
            QFile f(fi.absoluteFilePath());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QByteArray report = f.read(1 << 20);
            // The first line of the report that names its kind.
            qsizetype at = -1;
            for (const char *kind : {"ERROR: ", "runtime error:"})
                if (const qsizetype i = report.indexOf(kind); i >= 0 && (at < 0 || i < at))
                    at = i;
            if (at < 0)
                continue;
            const QByteArray line = report.mid(at, report.indexOf('\n', at) - at);
            if (line.contains("out of memory") || line.contains("allocation-size-too-big")
                || line.contains("rss limit exhausted") || line.contains("requested allocation size")) {
                blnMemory = true;
                continue;
            }
            qFatal("The workbook reader met a fault under the sanitizers:\n%s", report.constData());
        }
        return blnMemory;
    }

private:
    QTemporaryDir m_dir;
};

void mAddOption(QProcessEnvironment &env, const QString &strName, const QString &strOptions)
{
    const QString old = env.value(strName);
    env.insert(strName, (old.isEmpty() ? QString() : old + u':') + strOptions);
}
#endif

} // namespace

WorkbookReaderBounds mWorkbookReaderBounds()
{
    return g_bounds;
}

void mSetWorkbookReaderBounds(const WorkbookReaderBounds &bounds)
{
    g_bounds = bounds;
}

void mSetWorkbookReaderProgram(const QString &strProgram)
{
    g_strProgram = strProgram;
}

QString mstrWorkbookReaderProgram()
{
    if (!g_strProgram.isEmpty())
        return g_strProgram;
    if (QCoreApplication::instance()) {
        const QString beside
            = mstrExecutable(QCoreApplication::applicationDirPath() + u'/' + QLatin1String(kProgramName));
        if (!beside.isEmpty())
            return beside;
    }
    return QString();
}

bool mblnReadWorkbook(const QString &strPath, const QString &strForm, const QString &strSheet, int intMaxColumns,
                      QList<QStringList> &lstRows, int &intColumns, QString &strError)
{
    lstRows.clear();
    intColumns = 0;
    const QString program = mstrWorkbookReaderProgram();
    if (program.isEmpty()) {
        strError = QStringLiteral("Il lettore dei fogli di lavoro (%1) non si trova.").arg(QLatin1String(kProgramName));
        return false;
    }
    const WorkbookReaderBounds bounds = g_bounds;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
#ifdef MERVO_SANITIZED_READER
    const SanitizerReports reports;
    if (!reports.valid()) {
        strError = QStringLiteral("Impossibile creare la cartella dei rapporti del lettore.");
        return false;
    }
    mAddOption(env, QStringLiteral("ASAN_OPTIONS"),
               mstrSanitizerOptions(bounds.intMemoryMb) + QStringLiteral(":log_path=") + reports.logPath());
    mAddOption(env, QStringLiteral("UBSAN_OPTIONS"), QStringLiteral("log_path=") + reports.logPath());
#endif
    const QString strMemory = QStringLiteral("La lettura del file richiede più memoria di quella concessa al lettore "
                                             "(%1 MiB).")
                                  .arg(bounds.intMemoryMb);

    // Its output is taken as it comes and read as it is taken: nothing is
    // kept beyond what the stream's bounds allow. The time allowed grows
    // with the work the reader reports, up to the longest; the reader that
    // does not go forward for the idle time is stopped.
    sheetpipe::Reader stream(intMaxColumns);
    QElapsedTimer clock;
    clock.start();
    qint64 lngProgress = 0, lngForwardMs = 0;
    const auto allowedMs = [&] {
        return std::min<qint64>(bounds.intMaxTimeoutMs,
                                bounds.intBaseTimeoutMs + stream.progress() * bounds.intTimeoutUsPerWork / 1000);
    };
    ReaderProcess reader;
    const auto feed = [&] {
        if (!stream.feed(reader.readAll()))
            return false;
        if (stream.progress() > lngProgress) {
            lngProgress = stream.progress();
            lngForwardMs = clock.elapsed();
        }
        return true;
    };
    const auto stop = [&](const QString &strWhy) {
        reader.kill();
#ifdef MERVO_SANITIZED_READER
        reports.blnOutOfMemory();
#endif
        strError = strWhy;
        return false;
    };
    if (const int rc = reader.start(program,
                                    {strForm.toLower(), QString::number(std::max(0, intMaxColumns)),
                                     QString::number(bounds.intMemoryMb), strSheet,
                                     QFileInfo(strPath).absoluteFilePath()},
                                    env);
        rc != 0) {
        strError = QStringLiteral("Il lettore dei fogli di lavoro non si avvia: %1.")
                       .arg(mstrSystemError(rc));
        return false;
    }
    for (;;) {
        mJobProgress();
        if (!feed())
            return stop(stream.error());
        if (!reader.running())
            break;
        const qint64 lngNow = clock.elapsed(), lngAllowed = allowedMs();
        if (lngNow >= lngAllowed)
            return stop(QStringLiteral("La lettura del file ha superato il tempo concesso (%1 secondi).")
                            .arg(mstrSeconds(lngAllowed)));
        if (lngNow - lngForwardMs >= bounds.intIdleTimeoutMs)
            return stop(QStringLiteral("La lettura del file non è andata avanti per %1 secondi: il lettore è stato "
                                       "fermato.")
                            .arg(mstrSeconds(bounds.intIdleTimeoutMs)));
        const qint64 lngWait = std::min(lngAllowed, lngForwardMs + bounds.intIdleTimeoutMs) - lngNow;
        // The waits are short, so that the job reports its progress while
        // the reader works.
        reader.wait(int(std::clamp<qint64>(lngWait, 1, 5)));
    }
    do {
        if (!feed())
            return stop(stream.error());
    } while (reader.blnMore());
#ifdef MERVO_SANITIZED_READER
    if (reports.blnOutOfMemory()) {
        strError = strMemory;
        return false;
    }
#endif

    if (reader.blnCrashed()) {
        strError = QStringLiteral("Il lettore si è interrotto leggendo il file (segnale %1): il file è danneggiato "
                                  "o non è un foglio di lavoro che si possa leggere.")
                       .arg(reader.exitCode());
        return false;
    }
    switch (reader.exitCode()) {
    case 0:
        if (!stream.complete()) {
            strError = QStringLiteral("Il lettore è terminato senza consegnare il foglio.");
            return false;
        }
        lstRows = stream.takeRows();
        intColumns = stream.columns();
        return true;
    case 2:
        strError = stream.refused() ? stream.error()
                                    : QStringLiteral("Il lettore ha rifiutato il file senza dirne il motivo.");
        return false;
    case 3:
        strError = strMemory;
        return false;
    default:
        strError = QStringLiteral("Il lettore si è interrotto leggendo il file (codice %1): il file è danneggiato "
                                  "o non è un foglio di lavoro che si possa leggere.")
                       .arg(reader.exitCode());
        return false;
    }
}
