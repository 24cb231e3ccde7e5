#pragma once
// A piece of work killed at a chosen moment: the test executable started
// once more as a child that does the work, every file it writes limited to
// a number of bytes. At its first write past them it dies by SIGKILL, at
// once, with nothing cleaned up: a kill after exactly that many bytes of
// any file it writes (a copy, a journal, the data file itself) reached the
// disk. A limit larger than all it writes lets it end by itself.
//
// A test executable takes the part with MERVO_TEST_MAIN_WITH_CHILD_WORK
// in place of QTEST_MAIN, naming the function that does the work in the
// child, int fnWork(int argc, char *argv[]) over the arguments after
// kChildWorkArg, returning the exit code; the other program of
// otherprogram.h is there too.
#include "otherprogram.h"

#include "core/globals.h"

#include <QProcess>
#include <QTest>

#include <csignal>
#include <cstring>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

inline constexpr const char *kChildWorkArg = "--child-work";

// The child's side: a write past the limit kills the process.
inline void mDieAtTheFileSizeLimit()
{
    std::signal(SIGXFSZ, [](int) { ::kill(::getpid(), SIGKILL); });
}

// For the child's work: the data folder and the password given as its
// first two arguments become the program's; false when they are missing.
inline bool mblnUseDataFolderOfArgs(int argc, char *argv[])
{
    if (argc < 2)
        return false;
    gstrDbFolder = QString::fromLocal8Bit(argv[0]);
    gstrDbPassword = QString::fromLocal8Bit(argv[1]);
    return true;
}

#define MERVO_TEST_MAIN_WITH_CHILD_WORK(TestObject, fnWork)                                                 \
    QTEST_MAIN_WRAPPER(TestObject, if (argc > 1 && std::strcmp(argv[1], kOtherProgramArg) == 0) return     \
                                       mintRunOtherProgram(argc, argv);                                      \
                       if (argc > 1 && std::strcmp(argv[1], kChildWorkArg) == 0) {                           \
                           mDieAtTheFileSizeLimit();                                                         \
                           return fnWork(argc - 2, argv + 2);                                                \
                       } QTEST_MAIN_SETUP())

// How the child ended.
struct ChildEnd
{
    bool blnKilled = false;  // by SIGKILL, at the limit
    int intExitCode = -1;    // when it ended by itself
};

// Runs the work in the child with the arguments, its files limited to
// lngBytes.
inline ChildEnd mRunChildWork(qint64 lngBytes, const QStringList &lstArgs)
{
    QProcess p;
    p.setProgram(QCoreApplication::applicationFilePath());
    p.setArguments(QStringList{QString::fromLatin1(kChildWorkArg)} + lstArgs);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.setChildProcessModifier([lngBytes] {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = rlim_t(lngBytes);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    p.start();
    ChildEnd end;
    if (!p.waitForStarted(kWaitBoundMs) || !p.waitForFinished(kWaitBoundMs))
        return end;
    end.blnKilled = p.exitStatus() == QProcess::CrashExit;
    if (!end.blnKilled)
        end.intExitCode = p.exitCode();
    return end;
}

// The columns of a table of moments to kill the child at: after a share of
// a size (the data file's) plus a number of bytes written; killed: whether
// the child surely dies there rather than perhaps.
inline void mAddKillMomentColumns()
{
    QTest::addColumn<double>("share");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("killed");
}

// Runs the work in the child, killed at the moment of the current row of
// such a table, for a size of lngSize bytes. True when it was killed, or
// ended by itself with intDone where it need not die.
inline bool mblnChildKilledAtMoment(qint64 lngSize, const QStringList &lstArgs, int intDone)
{
    QFETCH(double, share);
    QFETCH(int, bytes);
    QFETCH(bool, killed);
    const ChildEnd end = mRunChildWork(qint64(double(lngSize) * share) + bytes, lstArgs);
    return end.blnKilled || (!killed && end.intExitCode == intDone);
}
