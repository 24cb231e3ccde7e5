// The backup of the data file, from the main menu: the names it refuses, the
// copy that opens with the data-file password, the replacement of an older
// backup, a failed copy, and a copy never taken in the middle of another
// program's write, whose commit the backup's wait never keeps out.
#include "filemodes.h"
#include "lockrefusalwatch.h"
#include "otherprogram.h"
#include "windowdriver.h"

#include "app/backup.h"
#include "core/datafilelock.h"
#include "core/db.h"
#include "core/globals.h"
#include "app/mdifrmmain.h"
#include "ui/frmattesa.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QPushButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

class TestBackup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void copyOpensWithDataFilePassword();
    void namesAndFolders_data();
    void namesAndFolders();
    void declinedOrCancelledDoesNothing();
    void failedCopyShows328();
    void backupHasTheUsersPermissions_data();
    void backupHasTheUsersPermissions();
    void neverCopiesAnotherProgramsWriteHalfDone();
    void anotherProgramCommitsWhileTheBackupWaits();

private:
    // "Bac&kup database", answering Yes, with the name typed in the dialog
    // (an empty name cancels it).
    void backupAs(const QString &strFolder, const QString &strTyped);
    QStringList files(const QString &folder) const
    {
        return QDir(folder).entryList(QDir::Files, QDir::Name);
    }
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<QTemporaryDir> m_dest;
};

namespace {

// The other program begins a save too large for its memory (300 customers
// "Altro ..."): part of it goes to the data file on disk before the commit,
// and the program holds the file alone meanwhile.
void beginLargeSave(OtherProgram &other)
{
    QCOMPARE(other.ask(QStringLiteral("PRAGMA cache_size = 5")), QStringLiteral("ok"));
    QCOMPARE(other.ask(QStringLiteral("BEGIN")), QStringLiteral("ok"));
    QCOMPARE(other.ask(QStringLiteral("INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliNote, A_CliTipo) "
                                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                      "SELECT 'Altro ' || i, hex(randomblob(1000)), 'CLI' FROM n")),
             QStringLiteral("ok"));
}

} // namespace

void TestBackup::init()
{
    m_env = std::make_unique<TestEnv>();
    m_dest = std::make_unique<QTemporaryDir>();
    mdifrmMain::RunMe();
}

void TestBackup::cleanup()
{
    mSetDataFileBusyWaitMs(0);
    delete mdifrmMain::instance();
    m_dest.reset();
    m_env.reset();
}

void TestBackup::backupAs(const QString &strFolder, const QString &strTyped)
{
    mWhenDialog(WindowQuery::anyModal(), [strFolder, strTyped](QWidget *w) {
        auto *dlg = qobject_cast<QFileDialog *>(w);
        QVERIFY(dlg);
        QCOMPARE(dlg->objectName(), QStringLiteral("dlgMain"));
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Inserire il percorso e il nome del file di backup"));
        if (strTyped.isEmpty()) {
            dlg->reject();
            return;
        }
        auto *name = dlg->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        QCOMPARE(name->text(), QStringLiteral("MERVO_BACKUP"));
        // The user goes to the folder and types the name.
        dlg->setDirectory(strFolder);
        name->selectAll();
        QTest::keyClicks(name, strTyped);
        // The completion list of the name closes first, as a click elsewhere
        // would close it.
        if (QCompleter *c = name->completer(); c && c->popup()->isVisible())
            c->popup()->hide();
        auto *box = dlg->findChild<QDialogButtonBox *>();
        QVERIFY(box);
        QTest::mouseClick(box->button(QDialogButtonBox::Save), Qt::LeftButton);
    });
    mdifrmMain::instance()->findChild<QAction *>(QStringLiteral("mnuOpzioni_3"))->trigger();
}

void TestBackup::copyOpensWithDataFilePassword()
{
    TestEnv::exec(QStringLiteral("UPDATE tb_account SET A_AccUserName = 'copiato'"));
    const QString dest = m_dest->path();
    backupAs(dest, QStringLiteral("ARCHIVIO"));
    QCOMPARE(m_env->messages().ids(), (QList<int>{329, 330}));
    QCOMPARE(m_env->messages().last().kind, int(MsgKind::Information));
    QCOMPARE(files(dest), QStringList{QStringLiteral("ARCHIVIO.MDB")});

    QString err;
    const QString copy = dest + QStringLiteral("/ARCHIVIO.MDB");
    QVERIFY(!mhOpenDataFile(copy, QStringLiteral("altra"), false, err));
    const QString saved = gstrDbFolder;
    gstrDbFolder = dest;
    QVERIFY(QFile::rename(copy, dest + QStringLiteral("/MERVO.MDB")));
    QCOMPARE(TestEnv::query(QStringLiteral("SELECT A_AccUserName FROM tb_account")).text(0, 0),
             QStringLiteral("copiato"));
    mDbPoolClear();
    QVERIFY(QFile::rename(dest + QStringLiteral("/MERVO.MDB"), copy));
    gstrDbFolder = saved;

    // A second backup to the same name replaces the first; no numbered
    // copy stays behind.
    TestEnv::exec(QStringLiteral("UPDATE tb_account SET A_AccUserName = 'secondo'"));
    m_env->messages().clear();
    backupAs(dest, QStringLiteral("ARCHIVIO"));
    QCOMPARE(m_env->messages().ids(), (QList<int>{329, 330}));
    QCOMPARE(files(dest), QStringList{QStringLiteral("ARCHIVIO.MDB")});
    QFile a(copy), b(m_env->dataFile());
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QVERIFY(a.readAll() == b.readAll());
}

void TestBackup::namesAndFolders_data()
{
    QTest::addColumn<bool>("dataFolder");     // the data folder, or another one
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("messages");
    QTest::addColumn<QString>("written");     // the file in the destination, or empty
    QTest::newRow("MERVO in another folder") << false << "MERVO" << QList<int>{329, 332} << "";
    QTest::newRow("mervo.mdb in another folder") << false << "mervo.mdb" << QList<int>{329, 332} << "";
    QTest::newRow("the data folder") << true << "COPIA" << QList<int>{329, 331} << "";
    QTest::newRow("three letters") << false << "ABC" << QList<int>{329, 330} << "ABC.MDB";
    QTest::newRow("another extension") << false << "BACKUP.TXT" << QList<int>{329, 330} << "BACKUP.TXT.MDB";
    QTest::newRow("lower-case extension") << false << "archivio.mdb" << QList<int>{329, 330} << "archivio.mdb";
}

void TestBackup::namesAndFolders()
{
    QFETCH(bool, dataFolder);
    QFETCH(QString, typed);
    QFETCH(QList<int>, messages);
    QFETCH(QString, written);
    backupAs(dataFolder ? m_env->dataFolder() : m_dest->path(), typed);
    QCOMPARE(m_env->messages().ids(), messages);
    QCOMPARE(files(m_dest->path()), written.isEmpty() ? QStringList() : QStringList{written});
    QCOMPARE(files(m_env->dataFolder()), QStringList{QStringLiteral("MERVO.MDB")});
}

void TestBackup::declinedOrCancelledDoesNothing()
{
    m_env->messages().answerNext(vbNo);
    mdifrmMain::instance()->findChild<QAction *>(QStringLiteral("mnuOpzioni_3"))->trigger();
    QCOMPARE(m_env->messages().ids(), QList<int>{329});
    QVERIFY(!QApplication::activeModalWidget());

    m_env->messages().clear();
    backupAs(m_dest->path(), QString());
    QCOMPARE(m_env->messages().ids(), QList<int>{329});
    QVERIFY(files(m_dest->path()).isEmpty());

    // The data folder written in other letter case is the data folder.
    m_env->messages().clear();
    QVERIFY(!mblnBackupDatabaseTo(m_env->dataFolder().toUpper() + QStringLiteral("/COPIA")));
    QCOMPARE(m_env->messages().ids(), QList<int>{331});
    QVERIFY(!mblnBackupDatabaseTo(QStringLiteral("   ")));
    QVERIFY(!mblnBackupDatabaseTo(QStringLiteral("COPIA")));
    QCOMPARE(m_env->messages().ids(), QList<int>{331});
}

void TestBackup::failedCopyShows328()
{
    // A folder of the chosen name cannot be replaced by the copy.
    QVERIFY(QDir(m_dest->path()).mkpath(QStringLiteral("ARCHIVIO.MDB/dentro")));
    QVERIFY(mblnBackupDatabaseTo(m_dest->path() + QStringLiteral("/ARCHIVIO")) == false);
    QCOMPARE(m_env->messages().ids(), QList<int>{328});
    QCOMPARE(m_env->messages().last().kind, int(MsgKind::Error));
    QVERIFY(!frmAttesa::instance());
    // The temporary copy does not stay behind.
    QCOMPARE(QDir(m_dest->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("ARCHIVIO.MDB")});
}

// A new backup has the permissions of any new file of the user; one that
// replaces an earlier backup keeps that file's.
void TestBackup::backupHasTheUsersPermissions_data() { addFileModeRows({QStringLiteral("backup")}); }

void TestBackup::backupHasTheUsersPermissions()
{
    QFETCH(int, intMask);
    QFETCH(int, intExisting);
    QFETCH(int, intExpected);
    const QString target = m_dest->path() + QStringLiteral("/ARCHIVIO.MDB");
    QVERIFY(placeExistingFile(target, intExisting));
    {
        FileMaskScope mask(intMask);
        QVERIFY(mblnBackupDatabaseTo(target));
    }
    QCOMPARE(m_env->messages().ids(), QList<int>{330});
    QCOMPARE(fileMode(target), intExpected);
    QCOMPARE(QFileInfo(target).size(), QFileInfo(m_env->dataFile()).size());
    QCOMPARE(files(m_dest->path()), QStringList{QStringLiteral("ARCHIVIO.MDB")});
}

void TestBackup::neverCopiesAnotherProgramsWriteHalfDone()
{
    QFile data(m_env->dataFile());
    QVERIFY(data.open(QIODevice::ReadOnly));
    const QByteArray before = data.readAll();
    data.close();
    // Another program writes a save too large for its memory: part of it
    // is already in the data file on disk, not yet committed.
    OtherProgram other(m_env->dataFile(), gstrDbPassword);
    QVERIFY(other.isReady());
    beginLargeSave(other);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(data.open(QIODevice::ReadOnly));
    QVERIFY(data.readAll() != before);
    data.close();

    // The write outlasts the wait: no backup, and nothing in the folder.
    mSetDataFileBusyWaitMs(500);
    const QString target = m_dest->path() + QStringLiteral("/ARCHIVIO");
    QVERIFY(!mblnBackupDatabaseTo(target));
    QCOMPARE(m_env->messages().ids(), QList<int>{328});
    QVERIFY(files(m_dest->path()).isEmpty());

    // The other program gives its write up: the backup is the data file as
    // it lies on disk, whole, without a row of the abandoned write.
    QCOMPARE(other.ask(QStringLiteral("ROLLBACK")), QStringLiteral("ok"));
    m_env->messages().clear();
    QVERIFY(mblnBackupDatabaseTo(target));
    QCOMPARE(m_env->messages().ids(), QList<int>{330});
    QFile copy(target + QStringLiteral(".MDB"));
    QVERIFY(copy.open(QIODevice::ReadOnly) && data.open(QIODevice::ReadOnly));
    QVERIFY(copy.readAll() == data.readAll());
    copy.close();
    const QString saved = gstrDbFolder;
    gstrDbFolder = m_dest->path();
    QVERIFY(copy.rename(m_dest->path() + QStringLiteral("/MERVO.MDB")));
    QCOMPARE(TestEnv::query(QStringLiteral("PRAGMA integrity_check")).text(0, 0), QStringLiteral("ok"));
    QCOMPARE(TestEnv::query(QStringLiteral("SELECT COUNT(*) FROM tb_clienti WHERE A_CliRagioneSociale LIKE 'Altro %'"))
                 .number(0, 0),
             qint64(0));
    mDbPoolClear();
    gstrDbFolder = saved;
}

void TestBackup::anotherProgramCommitsWhileTheBackupWaits()
{
    // Another program, waiting for locks as any program does, writes a save
    // too large for its memory: it holds the file alone.
    OtherProgram other(m_env->dataFile(), gstrDbPassword);
    QVERIFY(other.isReady());
    QCOMPARE(other.ask(QStringLiteral("PRAGMA busy_timeout = %1").arg(kWaitBoundMs)),
             QStringLiteral("ok %1").arg(kWaitBoundMs));
    beginLargeSave(other);
    if (QTest::currentTestFailed())
        return;

    // It commits once the backup waits for the file: the wait keeps no lock
    // that would hold its commit up, and the backup holds its rows.
    const QString target = m_dest->path() + QStringLiteral("/ARCHIVIO");
    {
        LockRefusalWatch watch([&other] { other.send(QStringLiteral("COMMIT")); }, SQLITE_LOCK_SHARED);
        QVERIFY(mblnBackupDatabaseTo(target));
        QVERIFY(watch.refusals() > 0);
    }
    QCOMPARE(other.answer(), QStringLiteral("ok"));
    QCOMPARE(m_env->messages().ids(), QList<int>{330});
    const QString saved = gstrDbFolder;
    gstrDbFolder = m_dest->path();
    QVERIFY(QFile::rename(target + QStringLiteral(".MDB"), m_dest->path() + QStringLiteral("/MERVO.MDB")));
    QCOMPARE(TestEnv::query(QStringLiteral("SELECT COUNT(*) FROM tb_clienti WHERE A_CliRagioneSociale LIKE 'Altro %'"))
                 .number(0, 0),
             qint64(300));
    mDbPoolClear();
    gstrDbFolder = saved;
}

MERVO_TEST_MAIN_WITH_OTHER_PROGRAM(TestBackup)
#include "tst_backup.moc"
