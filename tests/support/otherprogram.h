#pragma once
// Another program on the data file: the test executable started once more,
// acting as a plain SQLCipher client that knows nothing of this program (no
// lock file, no wait of its own). It opens the file given on its command
// line, keys it with the password, answers "ready", then runs each line it
// reads as one statement and answers "ok", followed by the first value of
// the last row read when there was one, or "error: " and the reason.
//
// A test executable takes the part with MERVO_TEST_MAIN_WITH_OTHER_PROGRAM
// in place of QTEST_MAIN; the test drives it through OtherProgram:
//
//     OtherProgram other(env.dataFile(), gstrDbPassword);
//     QCOMPARE(other.ask("BEGIN IMMEDIATE"), "ok");
//     ...
//     QCOMPARE(other.ask("COMMIT"), "ok");
#include "testharness.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstring>

inline constexpr const char *kOtherProgramArg = "--other-program";

// The part of the other program: argv = {exe, kOtherProgramArg, file, password}.
inline int mintRunOtherProgram(int argc, char *argv[])
{
    if (argc < 4)
        return 2;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(argv[2], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::printf("error: %s\n", sqlite3_errmsg(db));
        return 1;
    }
    QByteArray key = QByteArray(argv[3]).replace('\'', "''");
    const QByteArray pragma = "PRAGMA key = '" + key + "'";
    auto run = [db](const char *sql) {
        QByteArray last;
        bool blnRow = false;
        sqlite3_stmt *st = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                blnRow = true;
                last = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
            }
            if (rc == SQLITE_DONE)
                rc = SQLITE_OK;
        }
        const QByteArray answer = rc == SQLITE_OK ? (blnRow ? "ok " + last : QByteArray("ok"))
                                                  : "error: " + QByteArray(sqlite3_errmsg(db));
        sqlite3_finalize(st);
        return answer;
    };
    run(pragma.constData());
    QByteArray answer = run("SELECT count(*) FROM sqlite_master");
    std::printf("%s\n", answer.startsWith("ok") ? "ready" : answer.constData());
    std::fflush(stdout);
    char line[4096];
    while (std::fgets(line, sizeof line, stdin)) {
        line[std::strcspn(line, "\r\n")] = '\0';
        if (std::strcmp(line, "quit") == 0)
            break;
        std::printf("%s\n", run(line).constData());
        std::fflush(stdout);
    }
    sqlite3_close(db);
    return 0;
}

// QTEST_MAIN, and the other program when the executable is started as one.
#define MERVO_TEST_MAIN_WITH_OTHER_PROGRAM(TestObject)                                                     \
    QTEST_MAIN_WRAPPER(TestObject, if (argc > 1 && std::strcmp(argv[1], kOtherProgramArg) == 0) return   \
                                       mintRunOtherProgram(argc, argv);                                    \
                       QTEST_MAIN_SETUP())

// The test's side: starts the other program on a data file and talks to it.
// Every wait is for its answer, bounded by kWaitBoundMs.
class OtherProgram
{
public:
    OtherProgram(const QString &strDataFile, const QString &strPassword)
    {
        m_proc.setProgram(QCoreApplication::applicationFilePath());
        m_proc.setArguments({QString::fromLatin1(kOtherProgramArg), strDataFile, strPassword});
        m_proc.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_proc.start();
        m_blnReady = m_proc.waitForStarted(kWaitBoundMs) && answer() == QLatin1String("ready");
    }
    ~OtherProgram()
    {
        if (m_proc.state() == QProcess::NotRunning)
            return;
        m_proc.write("quit\n");
        m_proc.closeWriteChannel();
        if (!m_proc.waitForFinished(kWaitBoundMs)) {
            m_proc.kill();
            m_proc.waitForFinished(kWaitBoundMs);
        }
    }
    OtherProgram(const OtherProgram &) = delete;
    OtherProgram &operator=(const OtherProgram &) = delete;

    // The file opened and keyed.
    bool isReady() const { return m_blnReady; }

    // Sends one statement without waiting for its answer.
    void send(const QString &strSql)
    {
        m_proc.write(strSql.toUtf8() + '\n');
        m_proc.waitForBytesWritten(kWaitBoundMs);
    }
    // The next answer; empty when none came within the bound.
    QString answer()
    {
        const QDeadlineTimer deadline(kWaitBoundMs);
        while (!m_proc.canReadLine() && !deadline.hasExpired())
            if (!m_proc.waitForReadyRead(int(deadline.remainingTime())))
                break;
        return m_proc.canReadLine() ? QString::fromUtf8(m_proc.readLine()).trimmed() : QString();
    }
    QString ask(const QString &strSql)
    {
        send(strSql);
        return answer();
    }

private:
    QProcess m_proc;
    bool m_blnReady = false;
};
