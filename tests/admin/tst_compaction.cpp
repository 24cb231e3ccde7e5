// Compaction of the data file through its wait window: the compacted file
// opens with the password and holds the same rows, the earlier file is kept
// as MERVO_OLD.MDB, the work is refused while the file is in use, and
// another program that has the file open never loses a row to it.
#include "killedchild.h"
#include "lockrefusalwatch.h"
#include "windowdriver.h"

#include "admin/data/compaction.h"
#include "admin/frmcompattadb.h"
#include "core/datafilelock.h"
#include "core/dataenv.h"
#include "core/db.h"
#include "core/globals.h"
#include "core/schema.h"

#include <sqlite3.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

QString inFolder(const char *name) { return QDir(gstrDbFolder).filePath(QString::fromLatin1(name)); }

QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Customers with long notes, half of them deleted again, so that the file
// holds free pages.
void fillAndThin()
{
    const QString note(2000, u'x');
    for (int i = 0; i < 200; ++i)
        TestEnv::exec("INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliNote, A_CliTipo) VALUES (?, ?, 'CLI')",
                      {QStringLiteral("Cliente %1").arg(i), note});
    TestEnv::exec("DELETE FROM tb_clienti WHERE I_CodCliente % 2 = 0");
    mDbPoolClear();
}

// Every table of a file (opened with the data-file password) with its rows,
// as one text per table; empty when the file does not open.
QStringList contents(const QString &path)
{
    QString err;
    sqlite3 *db = mhOpenDataFile(path, gstrDbPassword, false, err);
    if (!db)
        return {};
    QStringList out;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &st, nullptr);
    QStringList tables;
    while (sqlite3_step(st) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const QString &t : std::as_const(tables)) {
        QString text = t + u':';
        sqlite3_prepare_v2(db, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t).toUtf8().constData(), -1,
                           &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                text += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c))) + u'|';
        sqlite3_finalize(st);
        out << text;
    }
    mCloseDataFile(db);
    return out;
}

// Runs the window as the menu does after Yes to message 152, noting its
// caption and label while it is on screen.
QStringList runCompaction()
{
    QObject guard;
    QStringList seen;
    mWhenDialog(
        QStringLiteral("frmCompattaDB"),
        [&](QWidget *w) {
            if (w)
                seen << w->windowTitle() << mChild<QLabel>(w, "lblStato")->text();
        },
        &guard);
    frmCompattaDB::RunMe(frmCompattaDB::eCompatta);
    return seen;
}

// The lock file of a data folder opened on its own, as another running copy
// of the program opens it. A lock taken through it stands against every
// other opening of the file, in this process too.
class LockFileOpening
{
public:
    explicit LockFileOpening(const QString &folder)
        : m_fd(::open(QFile::encodeName(mstrDataFileLockPath(folder)).constData(), O_RDWR | O_CREAT | O_CLOEXEC,
                      0666))
    {
    }
    ~LockFileOpening()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    LockFileOpening(const LockFileOpening &) = delete;
    LockFileOpening &operator=(const LockFileOpening &) = delete;

    bool lockShared() { return m_fd >= 0 && ::flock(m_fd, LOCK_SH | LOCK_NB) == 0; }
    bool lockExclusive() { return m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0; }

private:
    int m_fd;
};

} // namespace

class TestCompaction : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void compactsAndKeepsTheOldFile();
    void secondRunReplacesTheOldFileAndRemovesAStaleTemp();
    void refusedWhileAConnectionIsOpen_data();
    void refusedWhileAConnectionIsOpen();
    void refusedWhileAnotherCopyHoldsTheFile();
    void anotherProgramWritingKeepsItsRow();
    void anotherProgramIdleGoesOnWithTheCompactedFile();
    void anotherProgramCommitsWhileTheCompactionWaits();
    void notADataFileRefusedAsItIs_data();
    void notADataFileRefusedAsItIs();
    void killedWhileCopyingLeavesWholeFiles_data();
    void killedWhileCopyingLeavesWholeFiles();
    void cleanup();
    void missingDataFile();
    void closedBeforeTheWorkStarts();
};

void TestCompaction::compactsAndKeepsTheOldFile()
{
    TestEnv env;
    fillAndThin();
    const QStringList before = contents(env.dataFile());
    const QByteArray hashBefore = fileHash(env.dataFile());
    const qint64 sizeBefore = QFileInfo(env.dataFile()).size();

    QCOMPARE(runCompaction(), (QStringList{"Attendere...", "Compattazione in corso..."}));

    QCOMPARE(env.messages().count(), 0);
    QCOMPARE(fileHash(inFolder("MERVO_OLD.MDB")), hashBefore);
    QVERIFY(!QFileInfo::exists(inFolder("MERVO_TEMP.MDB")));
    // The compacted file opens with the password and holds the same rows.
    QCOMPARE(contents(env.dataFile()), before);
    QVERIFY(QFileInfo(env.dataFile()).size() < sizeBefore);
    // Without the password it does not open.
    QString err;
    QVERIFY(!mhOpenDataFile(env.dataFile(), QStringLiteral("altra"), false, err));
    // The usual routines go on with it: autonumbers continue after the
    // highest ever given.
    TestEnv::exec("INSERT INTO tb_clienti (A_CliRagioneSociale) VALUES ('Nuovo')");
    QCOMPARE(TestEnv::query("SELECT MAX(I_CodCliente) FROM tb_clienti").number(0, 0), qint64(201));
}

void TestCompaction::secondRunReplacesTheOldFileAndRemovesAStaleTemp()
{
    TestEnv env;
    fillAndThin();
    runCompaction();
    const QByteArray afterFirst = fileHash(env.dataFile());
    TestEnv::exec("INSERT INTO tb_clienti (A_CliRagioneSociale) VALUES ('Dopo')");
    mDbPoolClear();
    const QStringList before = contents(env.dataFile());
    QFile stale(inFolder("MERVO_TEMP.MDB"));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("resto di una compattazione interrotta");
    stale.close();

    runCompaction();

    QCOMPARE(env.messages().count(), 0);
    QVERIFY(!QFileInfo::exists(inFolder("MERVO_TEMP.MDB")));
    QCOMPARE(contents(inFolder("MERVO_OLD.MDB")).size(), before.size());
    QVERIFY(fileHash(inFolder("MERVO_OLD.MDB")) != afterFirst);
    QCOMPARE(contents(env.dataFile()), before);
}

void TestCompaction::refusedWhileAConnectionIsOpen_data()
{
    QTest::addColumn<bool>("dataEnvironment");
    QTest::newRow("a connection of a window") << false;
    QTest::newRow("the data environment under a preview") << true;
}

void TestCompaction::refusedWhileAConnectionIsOpen()
{
    QFETCH(bool, dataEnvironment);
    TestEnv env;
    fillAndThin();
    const QByteArray hashBefore = fileHash(env.dataFile());
    DbConn conn;
    if (dataEnvironment) {
        deMERVO().setConnectionFolder(env.dataFolder());
        QVERIFY(deMERVO().openConnection());
    } else {
        QVERIFY(mblnOpenDb(conn));
    }

    runCompaction();

    if (dataEnvironment)
        deMERVO().closeConnection();
    else
        mCloseDb(conn);
    QCOMPARE(env.messages().ids(), QList<int>{154});
    QCOMPARE(env.messages().last().kind, int(MsgKind::Error));
    QCOMPARE(fileHash(env.dataFile()), hashBefore);
    QVERIFY(!QFileInfo::exists(inFolder("MERVO_TEMP.MDB")));
    QVERIFY(!QFileInfo::exists(inFolder("MERVO_OLD.MDB")));

    // Once the connection is closed the compaction runs.
    env.messages().clear();
    runCompaction();
    QCOMPARE(env.messages().count(), 0);
    QVERIFY(QFileInfo::exists(inFolder("MERVO_OLD.MDB")));
}

void TestCompaction::refusedWhileAnotherCopyHoldsTheFile()
{
    TestEnv env;
    fillAndThin();
    // This copy works on the file too, as after its login.
    QVERIFY(mblnHoldDataFileLock(env.dataFolder()));
    const QByteArray hashBefore = fileHash(env.dataFile());

    // Another copy holds the data file as a running copy does.
    auto other = std::make_unique<LockFileOpening>(env.dataFolder());
    QVERIFY(other->lockShared());

    runCompaction();

    QCOMPARE(env.messages().ids(), QList<int>{154});
    QCOMPARE(fileHash(env.dataFile()), hashBefore);
    QVERIFY(!QFileInfo::exists(inFolder("MERVO_TEMP.MDB")));
    QVERIFY(!QFileInfo::exists(inFolder("MERVO_OLD.MDB")));

    // The other copy ends: the compaction runs, and this copy holds the
    // data file again afterwards.
    other.reset();
    env.messages().clear();
    runCompaction();
    QCOMPARE(env.messages().count(), 0);
    QVERIFY(QFileInfo::exists(inFolder("MERVO_OLD.MDB")));
    QVERIFY(!LockFileOpening(env.dataFolder()).lockExclusive());
    mReleaseDataFileLock();
    QVERIFY(LockFileOpening(env.dataFolder()).lockExclusive());
}

void TestCompaction::cleanup() { mSetDataFileBusyWaitMs(0); }

namespace {

const QString kOtherRow = QStringLiteral("INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliTipo) "
                                         "VALUES ('Altro programma', 'CLI')");

qint64 otherRows()
{
    mDbPoolClear();
    return TestEnv::query("SELECT COUNT(*) FROM tb_clienti WHERE A_CliRagioneSociale = 'Altro programma'")
        .number(0, 0);
}

} // namespace

void TestCompaction::anotherProgramWritingKeepsItsRow()
{
    TestEnv env;
    fillAndThin();
    // Another program, with a plain connection, is in the middle of a write.
    OtherProgram other(env.dataFile(), gstrDbPassword);
    QVERIFY(other.isReady());
    QCOMPARE(other.ask(QStringLiteral("BEGIN IMMEDIATE")), QStringLiteral("ok"));
    QCOMPARE(other.ask(kOtherRow), QStringLiteral("ok"));
    const QByteArray hashBefore = fileHash(env.dataFile());

    // Its write lasts longer than the compaction waits for it.
    mSetDataFileBusyWaitMs(500);
    runCompaction();
    QCOMPARE(env.messages().ids(), QList<int>{154});
    QCOMPARE(fileHash(env.dataFile()), hashBefore);
    QVERIFY(!QFileInfo::exists(inFolder("MERVO_TEMP.MDB")));

    // Its commit lands in the data file, which a later compaction keeps.
    QCOMPARE(other.ask(QStringLiteral("COMMIT")), QStringLiteral("ok"));
    QCOMPARE(otherRows(), qint64(1));
    env.messages().clear();
    runCompaction();
    QCOMPARE(env.messages().count(), 0);
    QCOMPARE(otherRows(), qint64(1));
    QCOMPARE(other.ask(QStringLiteral("SELECT COUNT(*) FROM tb_clienti WHERE A_CliRagioneSociale = "
                                      "'Altro programma'")),
             QStringLiteral("ok 1"));
}

void TestCompaction::anotherProgramIdleGoesOnWithTheCompactedFile()
{
    TestEnv env;
    fillAndThin();
    // Another program has the file open and has read it; it holds no lock
    // between its statements.
    OtherProgram other(env.dataFile(), gstrDbPassword);
    QVERIFY(other.isReady());
    QCOMPARE(other.ask(QStringLiteral("SELECT COUNT(*) FROM tb_clienti")), QStringLiteral("ok 100"));
    const QStringList before = contents(env.dataFile());
    const QByteArray hashBefore = fileHash(env.dataFile());
    const qint64 sizeBefore = QFileInfo(env.dataFile()).size();

    runCompaction();
    QCOMPARE(env.messages().count(), 0);
    QVERIFY(QFileInfo(env.dataFile()).size() < sizeBefore);
    QCOMPARE(contents(env.dataFile()), before);
    QCOMPARE(fileHash(inFolder("MERVO_OLD.MDB")), hashBefore);

    // Its next write goes into the compacted data file.
    QCOMPARE(other.ask(kOtherRow), QStringLiteral("ok"));
    QCOMPARE(otherRows(), qint64(1));
    QCOMPARE(other.ask(QStringLiteral("SELECT COUNT(*) FROM tb_clienti")), QStringLiteral("ok 101"));
}

void TestCompaction::anotherProgramCommitsWhileTheCompactionWaits()
{
    TestEnv env;
    fillAndThin();
    // Another program, waiting for locks as any program does, is in the
    // middle of a write when the compaction starts.
    OtherProgram other(env.dataFile(), gstrDbPassword);
    QVERIFY(other.isReady());
    QCOMPARE(other.ask(QStringLiteral("PRAGMA busy_timeout = %1").arg(kWaitBoundMs)),
             QStringLiteral("ok %1").arg(kWaitBoundMs));
    QCOMPARE(other.ask(QStringLiteral("BEGIN IMMEDIATE")), QStringLiteral("ok"));
    QCOMPARE(other.ask(kOtherRow), QStringLiteral("ok"));

    // It commits once the compaction waits for the file.
    bool blnCommitSent = false;
    {
        LockRefusalWatch watch([&] {
            other.send(QStringLiteral("COMMIT"));
            blnCommitSent = true;
        });
        runCompaction();
        QVERIFY(watch.refusals() > 0);
    }
    QVERIFY(blnCommitSent);
    // Its commit went through, and the compaction ran after it: the row is
    // in the compacted file and in the copy kept before the compaction.
    QCOMPARE(other.answer(), QStringLiteral("ok"));
    QCOMPARE(env.messages().count(), 0);
    QCOMPARE(otherRows(), qint64(1));
    QVERIFY(contents(inFolder("MERVO_OLD.MDB")).join(u'\n').contains(QLatin1String("Altro programma")));
    QCOMPARE(other.ask(QStringLiteral("SELECT COUNT(*) FROM tb_clienti WHERE A_CliRagioneSociale = "
                                      "'Altro programma'")),
             QStringLiteral("ok 1"));
}

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A file of the program's tables at path, keyed with strPassword (none: not
// encrypted), holding one customer.
void writeDataFileKeyed(const QString &path, const QString &strPassword)
{
    QFile::remove(path);
    QString err;
    sqlite3 *db = mhOpenDataFile(path, strPassword, true, err);
    QVERIFY2(db, qPrintable(err));
    for (const QString &stmt : mlstSchemaStatements())
        QVERIFY2(mblnExecRaw(db, stmt, err), qPrintable(err));
    QVERIFY2(mblnExecRaw(db, QStringLiteral("INSERT INTO tb_clienti (A_CliRagioneSociale) VALUES ('Rossi')"), err),
             qPrintable(err));
    mCloseDataFile(db);
}

// The files of the data folder that a run cut short or a failed one could
// leave behind.
QStringList leftovers()
{
    return QDir(gstrDbFolder).entryList({QStringLiteral("*.TMP"), QStringLiteral("MERVO_TEMP.MDB"),
                                         QStringLiteral("*-journal")},
                                        QDir::Files | QDir::Hidden);
}

} // namespace

void TestCompaction::notADataFileRefusedAsItIs_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("opens");  // a damage that the opening does not look for
    QTest::newRow("empty") << "empty" << false;
    QTest::newRow("cut in half") << "half" << false;
    QTest::newRow("cut inside its last page") << "last page" << false;
    QTest::newRow("keyed with another password") << "password" << false;
    QTest::newRow("plain SQLite") << "plain" << false;
    QTest::newRow("a page damaged") << "damaged" << true;
}

void TestCompaction::notADataFileRefusedAsItIs()
{
    QFETCH(QString, kind);
    QFETCH(bool, opens);
    TestEnv env;
    for (int i = 0; i < 60; ++i)
        TestEnv::exec("INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliNote, A_CliTipo) VALUES (?, ?, 'CLI')",
                      {QStringLiteral("Cliente %1").arg(i), QString(300, u'n')});
    mDbPoolClear();
    // The copy kept by an earlier compaction.
    runCompaction();
    QCOMPARE(env.messages().count(), 0);
    const QByteArray keptBefore = fileBytes(inFolder("MERVO_OLD.MDB"));
    QVERIFY(!keptBefore.isEmpty());

    const QByteArray good = fileBytes(env.dataFile());
    if (kind == "empty")
        writeBytes(env.dataFile(), QByteArray());
    else if (kind == "half")
        writeBytes(env.dataFile(), good.left(good.size() / 2));
    else if (kind == "last page")
        writeBytes(env.dataFile(), good.chopped(100));
    else if (kind == "damaged")
        writeBytes(env.dataFile(), QByteArray(good).replace(good.size() / 2 / 1024 * 1024 + 200, 16, QByteArray(16, 'x')));
    else if (kind == "password")
        writeDataFileKeyed(env.dataFile(), QStringLiteral("un'altra password"));
    else
        writeDataFileKeyed(env.dataFile(), QString());
    const QByteArray bad = fileBytes(env.dataFile());

    // The login's opening refuses it as no data file.
    DbConn conn;
    DbError err;
    QCOMPARE(dbOpen(conn, err), opens);
    mCloseDb(conn);
    mDbPoolClear();
    if (!opens) {
        QCOMPARE(err.intMessage, 100);
        QVERIFY2(err.strDetails.contains(QStringLiteral("non è un file di dati valido")), qPrintable(err.strDetails));
    }
    QCOMPARE(fileBytes(env.dataFile()), bad);

    // The compaction refuses it, and touches neither it nor the kept copy.
    runCompaction();
    QCOMPARE(env.messages().ids(), QList<int>{154});
    QCOMPARE(fileBytes(env.dataFile()), bad);
    QCOMPARE(fileBytes(inFolder("MERVO_OLD.MDB")), keptBefore);
    QCOMPARE(leftovers(), QStringList());
}

namespace {

// The child's work: compacts the data file of the folder argv[0] with the
// password argv[1]; the result is the exit code.
int compactInChild(int argc, char *argv[])
{
    return mblnUseDataFolderOfArgs(argc, argv) ? int(compactDataFile()) : 99;
}

} // namespace

void TestCompaction::killedWhileCopyingLeavesWholeFiles_data()
{
    // Where the kill falls, by the bytes written against the data file's size.
    mAddKillMomentColumns();
    QTest::newRow("at the first byte") << 0.0 << 1 << true;
    QTest::newRow("after the first page") << 0.0 << 1024 << true;
    QTest::newRow("at a third") << 1.0 / 3 << 0 << true;
    QTest::newRow("at the last byte") << 1.0 << -1 << true;
    QTest::newRow("once the copy is whole") << 1.0 << 0 << false;
}

void TestCompaction::killedWhileCopyingLeavesWholeFiles()
{
    TestEnv env;
    fillAndThin();
    // The copy kept by an earlier compaction, then one more row.
    runCompaction();
    QCOMPARE(env.messages().count(), 0);
    TestEnv::exec(kOtherRow);
    mDbPoolClear();
    const QByteArray keptBefore = fileHash(inFolder("MERVO_OLD.MDB"));
    const QByteArray fileBefore = fileHash(env.dataFile());
    const QStringList rows = contents(env.dataFile());
    const qint64 size = QFileInfo(env.dataFile()).size();

    QVERIFY(mblnChildKilledAtMoment(size, {env.dataFolder(), gstrDbPassword}, int(CompactionResult::Done)));

    // The kept copy is the earlier one or the file as it was, whole.
    const QByteArray kept = fileHash(inFolder("MERVO_OLD.MDB"));
    QVERIFY(kept == keptBefore || kept == fileBefore);
    // The data file holds every row.
    QCOMPARE(contents(env.dataFile()), rows);

    // The next compaction runs, and leaves nothing of the one cut short.
    runCompaction();
    QCOMPARE(env.messages().count(), 0);
    QCOMPARE(contents(env.dataFile()), rows);
    QCOMPARE(contents(inFolder("MERVO_OLD.MDB")), rows);
    QCOMPARE(leftovers(), QStringList());
}

void TestCompaction::missingDataFile()
{
    TestEnv env(false);
    runCompaction();
    QCOMPARE(env.messages().ids(), QList<int>{153});
    QCOMPARE(env.messages().last().kind, int(MsgKind::Error));
    QCOMPARE(QDir(env.dataFolder()).entryList(QDir::Files), QStringList());
}

void TestCompaction::closedBeforeTheWorkStarts()
{
    TestEnv env;
    QObject guard;
    QPointer<QWidget> shown;
    mWhenDialog(
        QStringLiteral("frmCompattaDB"),
        [&shown](QWidget *w) {
            shown = w;
            if (w)
                w->close();
        },
        &guard);
    frmCompattaDB::RunMe(frmCompattaDB::eCompatta);
    // The window is gone, and with it the timer that would have started the
    // work.
    QTRY_VERIFY_WITH_TIMEOUT(shown.isNull(), kWaitBoundMs);
    QVERIFY(!QFileInfo::exists(inFolder("MERVO_OLD.MDB")));
    QCOMPARE(env.messages().count(), 0);
}

MERVO_TEST_MAIN_WITH_CHILD_WORK(TestCompaction, compactInChild)
#include "tst_compaction.moc"
