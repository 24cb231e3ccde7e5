// The compaction routine answers with its result and shows nothing; the
// file as it was stays whenever it answers other than Done.
#include "admin/data/compaction.h"
#include "core/db.h"
#include "core/globals.h"
#include "testharness.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// The folder is read from the global at each call, so the path follows the folder in force at that
// moment.
QString inFolder(const char *name) { return QDir(gstrDbFolder).filePath(QString::fromLatin1(name)); }

} // namespace

class TestCompactDataFile : public QObject
{
    Q_OBJECT
private slots:
    void results_data();
    void results();
};

void TestCompactDataFile::results_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("result");
    QTest::newRow("file in use") << "in use" << int(CompactionResult::Failed);
    QTest::newRow("stale copy cannot be removed") << "stale copy" << int(CompactionResult::Failed);
    QTest::newRow("no data file") << "missing" << int(CompactionResult::DataFileMissing);
    QTest::newRow("compacted") << "free" << int(CompactionResult::Done);
}

void TestCompactDataFile::results()
{
    QFETCH(QString, situation);
    QFETCH(int, result);
    TestEnv env;
    TestEnv::exec("INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliTipo) VALUES ('Rossi', 'CLI')");
    // The INSERT went through a connection. Emptying the pool here leaves the one opened below as
    // the connection that the "in use" row is about.
    mDbPoolClear();
    DbConn open;
    DbError err;
    if (situation == "in use")
        QVERIFY(dbOpen(open, err));
    // A folder with another inside it takes the temporary copy's name: removing it as a file
    // fails, so the routine cannot clear its way.
    if (situation == "stale copy")
        QVERIFY(QDir().mkpath(inFolder(kCompactTempName) + "/inside"));
    if (situation == "missing")
        QVERIFY(QFile::remove(env.dataFile()));

    // Both sides are plain int, so a mismatch prints the two numbers.
    QCOMPARE(int(compactDataFile()), result);
    QCOMPARE(env.messages().count(), 0);
    mCloseDb(open);
    if (situation == "missing")
        return;
    // The data file opens and holds its row either way.
    QCOMPARE(TestEnv::query("SELECT A_CliRagioneSociale FROM tb_clienti").text(0, 0), QString("Rossi"));
    // The comparison works both ways: the old file must be there after Done and must be absent
    // after a failure.
    QCOMPARE(QFile::exists(inFolder(kCompactOldName)), result == int(CompactionResult::Done));
    if (situation == "in use")
        QVERIFY(!QFile::exists(inFolder(kCompactTempName)));
}

QTEST_GUILESS_MAIN(TestCompactDataFile)
#include "tst_compactdatafile.moc"
