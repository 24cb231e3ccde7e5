#pragma once
// Test harness: a temporary data folder with a fresh data file, a temporary
// settings file, and a message presenter that records every message shown and
// answers questions as the test says, so that no test blocks on a modal box.
#include "core/db.h"
#include "core/messages.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// The bound of every wait of the tests. A test waits for a condition, which
// holds within moments on an idle machine; the bound only ends a hang, so it
// is long enough never to be reached by a test that passes on a busy one.
constexpr int kWaitBoundMs = 30000;

class RecordingPresenter : public MessagePresenter
{
public:
    int present(const ShownMessage &msg) override;

    // Answers of the next questions, in order; afterwards defaultAnswer.
    void answerNext(int answer) { m_answers.append(answer); }
    int defaultAnswer = vbYes;

    const QList<ShownMessage> &shown() const { return m_shown; }
    void clear() { m_shown.clear(); m_answers.clear(); }
    int count() const { return int(m_shown.size()); }
    // Ids of the messages shown, in order.
    QList<int> ids() const;
    bool contains(int id) const { return ids().contains(id); }
    const ShownMessage &last() const { return m_shown.constLast(); }

private:
    QList<ShownMessage> m_shown;
    QList<int> m_answers;
};

class TestEnv
{
public:
    // With blnDataFile a fresh MERVO.MDB is created in the data folder and
    // gstrDbFolder points at it; the settings file lives in a folder of its
    // own; the recording presenter is installed.
    explicit TestEnv(bool blnDataFile = true);
    ~TestEnv();
    TestEnv(const TestEnv &) = delete;
    TestEnv &operator=(const TestEnv &) = delete;

    QString dataFolder() const { return m_data.path(); }
    QString dataFile() const;
    QString settingsFolder() const { return m_settings.path(); }
    RecordingPresenter &messages() { return m_presenter; }

    // Runs a statement on the data file and fails the test on error;
    // returns the rows (Empty when none).
    static class DbRows query(const QString &sql, const QList<QVariant> &params = {});
    static qint64 exec(const QString &sql, const QList<QVariant> &params = {});
    // The highest value of a column: the identity a row just inserted got
    // (0 for an empty table).
    static qint64 maxOf(const char *table, const char *column);

private:
    QTemporaryDir m_data;
    QTemporaryDir m_settings;
    RecordingPresenter m_presenter;
};

// The password with which test data files are keyed.
QString mstrTestPassword();

// The first row of a statement as texts (Null as "<null>"); an empty list
// when there is no row.
QStringList mlstFirstRow(const QString &sql, const QList<QVariant> &params = {});
// Every row of a statement, cells joined by "|", rows by "," (Null as the
// empty text): a table's rows to compare before and after.
QString mstrRowsOf(const QString &sql, const QList<QVariant> &params = {});

// Writes into strFolder a MERVO.MDB that is no data file at all, so that
// opening it fails (the data file that cannot be opened).
void mWriteUnopenableDataFile(const QString &strFolder);

// For the life of the scope the data folder (gstrDbFolder) is one whose
// MERVO.MDB cannot be opened; then the folder that was set comes back.
class UnopenableDataFolder
{
public:
    UnopenableDataFolder();
    ~UnopenableDataFolder();
    UnopenableDataFolder(const UnopenableDataFolder &) = delete;
    UnopenableDataFolder &operator=(const UnopenableDataFolder &) = delete;

private:
    QTemporaryDir m_dir;
    QString m_strSaved;
};

// Makes the commit on conn fail after every statement ran: a delete from
// strTable leaves a row that a deferred foreign key rejects at the commit
// only. mDisarmCommitFault puts conn back as it was.
bool mblnArmCommitFault(const DbConn &conn, const QString &strTable);
void mDisarmCommitFault(const DbConn &conn);
