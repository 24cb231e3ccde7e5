// The entry routine: the installation step on a machine where the program
// never ran, the first start, and the process-wide values.
#include "app/wiring.h"
#include "otherprogram.h"
#include "windowdriver.h"

#include "core/appconfig.h"
#include "core/datafilelock.h"
#include "core/db.h"
#include "core/pointer.h"
#include "core/emptydb.h"
#include "app/frmsplash.h"
#include "admin/frmimpostazioni.h"
#include "core/globals.h"
#include "core/openers.h"
#include "core/registry.h"
#include "app/startup.h"
#include "ui/frmattesa.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <sqlite3.h>

class TestStartup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void freshMachineInstallsAndGoesToLogin();
    void firstStartWindows_data();
    void firstStartWindows();
    void garbledNumbersStartAsUsual();
    void existingDataFileIsKeptAtInstallation();
    void companyTypedAtFirstStartShowsAtLogin();
    void lostSettingsWithDataGoStraightToLogin();
    void interruptedInstallationIsMadeAgain_data();
    void interruptedInstallationIsMadeAgain();
    void busyDataFileShowsTheWaitSign();

private:
    QTemporaryDir m_home;
    QStringList m_opened;
    int m_intAccountResult = 0;
    static int setting(int index)
    {
        QVariant v;
        mblnGetSetting(kHiveMachine, index, v);
        return v.toInt();
    }
    static QStringList rawSettings()
    {
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Norvane"),
                    QStringLiteral("MERVO"));
        s.beginGroup(mstrRegGroup());
        return s.allKeys();
    }
    static QString installedFile()
    {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QDir().mkpath(folder);
        return QDir(folder).filePath(QStringLiteral("MERVO.MDB"));
    }
    static bool writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
    static QString text(int index)
    {
        QVariant v;
        mblnGetSetting(kHiveMachine, index, v);
        return v.toString();
    }
};

void TestStartup::initTestCase()
{
    // The user's data folder lives in a folder of this test.
    qputenv("HOME", m_home.path().toLocal8Bit());
    // The windows of the subsystems; the first start's two are replaced by
    // each test.
    mWireWindowsOnce();
}

void TestStartup::init()
{
    m_opened.clear();
    // The account window is cancelled unless a test confirms it.
    m_intAccountResult = 0;
    for (const char *name : {"frmCreateAccount", "frmImpostazioni"})
        mRegisterWindow(QString::fromLatin1(name), [this, name](QVariantList &) {
            m_opened << QString::fromLatin1(name);
            return name == QByteArray("frmCreateAccount") ? m_intAccountResult : 0;
        });
}

void TestStartup::cleanup()
{
    delete frmSplash::instance();
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
}

void TestStartup::freshMachineInstallsAndGoesToLogin()
{
    TestEnv env(false);
    gstrDbPassword.clear();
    QVERIFY(mblnSettingsAreEmpty());

    QVERIFY(Main());

    QCOMPARE(gstrRegKey, QStringLiteral("Software\\Norvane\\MERVO\\1.0\\"));
    QCOMPARE(gstrTitleSuffix, QStringLiteral("MERVO"));
    QVERIFY(gstrHelpFile.endsWith(QStringLiteral("/MERVO.chm")));
    // The data-file password: a setting of its own with the default value.
    QCOMPARE(gstrDbPassword, mstrTestPassword());
    QCOMPARE(mstrConfiguredDbPassword(), mstrTestPassword());
    // The default is read, never written into the settings file.
    QVERIFY(!rawSettings().contains(QStringLiteral("DbPassword")));

    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QVERIFY(folder.startsWith(m_home.path()));
    QCOMPARE(text(regDBPath), folder);
    QCOMPARE(setting(regDBInstall), 1);
    QCOMPARE(setting(regFirstRun), 0);  // the first start has run

    // The installed data file opens with the data-file password only.
    const QString file = QDir(folder).filePath(QStringLiteral("MERVO.MDB"));
    QString err;
    sqlite3 *db = mhOpenDataFile(file, mstrTestPassword(), false, err);
    QVERIFY2(db, qPrintable(err));
    mCloseDataFile(db);
    QVERIFY(!mhOpenDataFile(file, QStringLiteral("altro"), false, err));

    // The first start with the installed data file: the account window
    // (cancelled here), then the login on the installed folder.
    QCOMPARE(m_opened, QStringList{QStringLiteral("frmCreateAccount")});
    QVERIFY(frmSplash::instance());
    QVERIFY(frmSplash::instance()->isVisible());
    QCOMPARE(gstrDbFolder, folder);
    QVERIFY(env.messages().ids().isEmpty());
}

void TestStartup::firstStartWindows_data()
{
    QTest::addColumn<int>("firstRun");
    QTest::addColumn<int>("dbInstall");
    QTest::addColumn<int>("accountResult");
    QTest::addColumn<QStringList>("expected");
    const QString acc = QStringLiteral("frmCreateAccount"), imp = QStringLiteral("frmImpostazioni"),
                  set = QStringLiteral("frmSetDatabase");
    QTest::newRow("account confirmed") << 1 << 1 << -1 << QStringList{acc, imp};
    QTest::newRow("account cancelled") << 1 << 1 << 0 << QStringList{acc};
    QTest::newRow("folder window") << 1 << 0 << 0 << QStringList{set};
    QTest::newRow("folder window, DBInstall 2") << 1 << 2 << -1 << QStringList{set};
    QTest::newRow("second start") << 0 << 1 << -1 << QStringList{};
}

void TestStartup::firstStartWindows()
{
    QFETCH(int, firstRun);
    QFETCH(int, dbInstall);
    QFETCH(int, accountResult);
    QFETCH(QStringList, expected);

    TestEnv env;
    mblnSaveSetting(kHiveMachine, regFirstRun, firstRun);
    mblnSaveSetting(kHiveMachine, regDBInstall, dbInstall);
    mblnSaveSetting(kHiveMachine, regDBPath, env.dataFolder());

    m_intAccountResult = accountResult;
    QStringList &opened = m_opened;
    // The database folder window, cancelled with Esc.
    bool blnLoginBeforeFolder = false;
    if (expected.contains(QStringLiteral("frmSetDatabase")))
        mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
            QVERIFY(w);
            blnLoginBeforeFolder = frmSplash::instance() != nullptr;
            opened << w->objectName();
            QTest::keyClick(w, Qt::Key_Escape);
        });

    QVERIFY(Main());
    QCOMPARE(opened, expected);
    QVERIFY(!blnLoginBeforeFolder);
    QCOMPARE(setting(regFirstRun), 0);
    QVERIFY(frmSplash::instance() && frmSplash::instance()->isVisible());
    // The installation step ran only on an empty settings file.
    QVERIFY(!QFileInfo::exists(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                               + QStringLiteral("/MERVO.MDB")));
}

// Numbers beyond 32 bits written into the settings file by hand would wrap
// to 1: they read as not set, so that the start goes straight to the login
// with the box unticked, and the file keeps them.
void TestStartup::garbledNumbersStartAsUsual()
{
    TestEnv env;
    const QString settingsFile =
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Norvane"), QStringLiteral("MERVO"))
            .fileName();
    QVERIFY(QDir().mkpath(QFileInfo(settingsFile).absolutePath()));
    const QByteArray lines = QStringLiteral("FirstRun=4294967297\nDBInstall=4294967297\nSavePsw=4294967297\n"
                                            "DBPath=%1\n")
                                 .arg(env.dataFolder())
                                 .toUtf8();
    QVERIFY(writeFile(settingsFile, QStringLiteral("[%1]\n").arg(mstrRegGroup()).toUtf8() + lines));
    QFile data(env.dataFile());
    QVERIFY(data.open(QIODevice::ReadOnly));
    const QByteArray dataBefore = data.readAll();
    data.close();
    ModalWatch modals;   // the database folder window, were it to open

    QVERIFY(Main());

    QCOMPARE(m_opened, QStringList{});
    QCOMPARE(modals.opened(), QStringList{});
    QVERIFY(frmSplash::instance() && frmSplash::instance()->isVisible());
    QVERIFY(!mChild<QCheckBox>(frmSplash::instance(), "chkSavePsw")->isChecked());
    QVERIFY(env.messages().ids().isEmpty());
    QFile file(settingsFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray after = file.readAll();
    for (const QByteArray &line : lines.split('\n'))
        QVERIFY2(after.contains(line + '\n'), after.constData());
    QVERIFY(data.open(QIODevice::ReadOnly));
    QVERIFY(data.readAll() == dataBefore);
}

void TestStartup::existingDataFileIsKeptAtInstallation()
{
    TestEnv env(false);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(QStringLiteral("MERVO.MDB"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("data of an earlier installation");
    f.close();

    QCOMPARE(mstrInstallDataFile(), QDir::cleanPath(folder));
    QFile g(file);
    QVERIFY(g.open(QIODevice::ReadOnly));
    QCOMPARE(g.readAll(), QByteArray("data of an earlier installation"));
    // The first start belongs to a data file made now only.
    QCOMPARE(setting(regFirstRun), 0);
    QCOMPARE(setting(regDBInstall), 1);
    QCOMPARE(text(regDBPath), QDir::cleanPath(folder));
}

void TestStartup::companyTypedAtFirstStartShowsAtLogin()
{
    TestEnv env(false);
    // The account window confirmed (it records the installed folder as the
    // data folder), then the real settings window, filled in by the user.
    mRegisterWindow(QStringLiteral("frmCreateAccount"), [](QVariantList &) {
        gstrDbFolder = mstrInstallFolder();
        return -1;
    });
    mRegisterWindow(QStringLiteral("frmImpostazioni"), [](QVariantList &) {
        frmImpostazioni::RunMe();
        return 0;
    });
    QObject guard;
    bool blnSaved = false;
    mWhenDialog(
        QStringLiteral("frmImpostazioni"),
        [&](QWidget *w) {
            QVERIFY(w);
            mType(w, "txtRagSoc", QStringLiteral("Rossi Forniture S.r.l."));
            mType(w, "txtPIva", QStringLiteral("01234567890"));
            mClick(w, "cmdOK");
            blnSaved = !w->isVisible();
        },
        &guard);

    QVERIFY(Main());

    QVERIFY(blnSaved);
    QVERIFY(env.messages().ids().isEmpty());
    QVERIFY(frmSplash::instance() && frmSplash::instance()->isVisible());
    QCOMPARE(mChild<QLabel>(frmSplash::instance(), "lblSocieta")->text(), QStringLiteral("Rossi Forniture S.r.l."));
    QCOMPARE(mChild<QLabel>(frmSplash::instance(), "lblPIva")->text(), QStringLiteral("PIVA: 01234567890"));

    // Changed later through the menu: the next login shows the new values.
    delete frmSplash::instance();
    mWhenDialog(
        QStringLiteral("frmImpostazioni"),
        [&](QWidget *w) {
            QVERIFY(w);
            mType(w, "txtRagSoc", QStringLiteral("Rossi Group S.p.A."));
            mClick(w, "cmdOK");
        },
        &guard);
    frmImpostazioni::RunMe();
    frmSplash::RunMe();
    QCOMPARE(mChild<QLabel>(frmSplash::instance(), "lblSocieta")->text(), QStringLiteral("Rossi Group S.p.A."));
    QCOMPARE(mChild<QLabel>(frmSplash::instance(), "lblPIva")->text(), QStringLiteral("PIVA: 01234567890"));
}

void TestStartup::lostSettingsWithDataGoStraightToLogin()
{
    TestEnv env(false);
    // A data file in use: its account is the user's own.
    QString err;
    QVERIFY2(mblnCreateEmptyDataFile(installedFile(), mstrTestPassword(), err), qPrintable(err));
    sqlite3 *db = mhOpenDataFile(installedFile(), mstrTestPassword(), false, err);
    QVERIFY2(db, qPrintable(err));
    QVERIFY2(mblnExecRaw(db, QStringLiteral("UPDATE tb_account SET A_AccUserName = 'mario'"), err), qPrintable(err));
    mCloseDataFile(db);
    QVERIFY(mblnSettingsAreEmpty());

    QVERIFY(Main());

    // No first-start window: the login, on the data file that was there.
    QCOMPARE(m_opened, QStringList{});
    QVERIFY(frmSplash::instance() && frmSplash::instance()->isVisible());
    QCOMPARE(gstrDbFolder, QDir::cleanPath(QFileInfo(installedFile()).path()));
    QCOMPARE(setting(regFirstRun), 0);
    db = mhOpenDataFile(installedFile(), mstrTestPassword(), false, err);
    QVERIFY2(db, qPrintable(err));
    mCloseDataFile(db);
    QCOMPARE(mlstFirstRow("SELECT A_AccUserName FROM tb_account"), QStringList{QStringLiteral("mario")});
}

void TestStartup::interruptedInstallationIsMadeAgain_data()
{
    QTest::addColumn<bool>("passwordLeftInSettings");
    QTest::addColumn<bool>("halfMadeCopy");
    QTest::newRow("settings empty") << false << false;
    QTest::newRow("settings holding the data-file password") << true << false;
    QTest::newRow("a half-made copy beside it") << false << true;
}

void TestStartup::interruptedInstallationIsMadeAgain()
{
    QFETCH(bool, passwordLeftInSettings);
    QFETCH(bool, halfMadeCopy);
    TestEnv env(false);
    // What a first start killed while making the data file left behind.
    QVERIFY(writeFile(installedFile(), {}));
    if (halfMadeCopy)
        QVERIFY(writeFile(installedFile() + QStringLiteral(".new"), "half a data file"));
    if (passwordLeftInSettings) {
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Norvane"),
                    QStringLiteral("MERVO"));
        s.beginGroup(mstrRegGroup());
        s.setValue(QStringLiteral("DbPassword"), mstrTestPassword());
    }

    m_intAccountResult = -1;

    QVERIFY(Main());

    // The data file is made again and a normal first start runs on it: the
    // account window, confirmed, then the settings window.
    QString err;
    sqlite3 *db = mhOpenDataFile(installedFile(), mstrTestPassword(), false, err);
    QVERIFY2(db, qPrintable(err));
    mCloseDataFile(db);
    QVERIFY(!QFileInfo::exists(installedFile() + QStringLiteral(".new")));
    QCOMPARE(m_opened, (QStringList{QStringLiteral("frmCreateAccount"), QStringLiteral("frmImpostazioni")}));
    QCOMPARE(gstrDbFolder, QDir::cleanPath(QFileInfo(installedFile()).path()));
    QCOMPARE(setting(regFirstRun), 0);
}

void TestStartup::busyDataFileShowsTheWaitSign()
{
    TestEnv env;
    mInstallDataFileWaitSign();
    // Another copy commits a long save while this one opens the file.
    OtherProgram other(env.dataFile(), gstrDbPassword);
    QVERIFY(other.isReady());
    QCOMPARE(other.ask(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));

    // The only events handled during the wait are those that let the sign
    // paint: the save ends once the sign is on screen.
    bool blnWindow = false;
    bool blnHourglass = false;
    QTimer::singleShot(0, [&] {
        blnWindow = frmAttesa::instance() && frmAttesa::instance()->isVisible();
        blnHourglass = mblnPointerIsHourglass();
        other.send(QStringLiteral("COMMIT"));
    });
    DbConn c;
    const bool blnOpened = mblnOpenDb(c);
    mCloseDb(c);
    mSetDataFileWaitHook({});
    QVERIFY(blnOpened);
    QCOMPARE(other.answer(), QStringLiteral("ok"));
    QVERIFY(blnWindow);
    QVERIFY(blnHourglass);
    // The sign goes with the wait.
    QVERIFY(!frmAttesa::instance());
    QVERIFY(!mblnPointerIsHourglass());
    QVERIFY(env.messages().ids().isEmpty());
}

MERVO_TEST_MAIN_WITH_OTHER_PROGRAM(TestStartup)
#include "tst_startup.moc"
