#include "core/globals.h"
#include "core/registry.h"
#include "testharness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTest>

class TestRegistry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaultsCreatedOnRead();
    void writtenValuesReadBack_data();
    void writtenValuesReadBack();
    void rootAndIndexChecked();
    void versionKeepsItsOwnGroup();
    void textsReadBackWhole_data();
    void textsReadBackWhole();
    void readOnlySettings();
};

void TestRegistry::defaultsCreatedOnRead()
{
    TestEnv env(false);
    QVERIFY(mblnSettingsAreEmpty());
    QVariant v;
    QVERIFY(mblnGetSetting(kHiveMachine, regFirstRun, v));
    QCOMPARE(v.toInt(), 0);
    QCOMPARE(v.metaType().id(), int(QMetaType::Int));
    QVERIFY(mblnGetSetting(kHiveMachine, regDBPath, v));
    QCOMPARE(v.metaType().id(), int(QMetaType::QString));
    QCOMPARE(v.toString(), QString());
    QVERIFY(!mblnSettingsAreEmpty());
    // The value now exists in the file, under the version's group.
    QSettings s(QSettings::IniFormat, QSettings::UserScope, "Norvane", "MERVO");
    QVERIFY(s.contains(mstrRegGroup() + "/FirstRun"));
    QVERIFY(s.contains(mstrRegGroup() + "/DBPath"));
    QVERIFY(!s.contains(mstrRegGroup() + "/UserName"));
}

void TestRegistry::writtenValuesReadBack_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QVariant>("read");
    QTest::newRow("WinMainState") << int(regWinMainState) << QVariant(2) << QVariant(qint32(2));
    QTest::newRow("DBPath") << int(regDBPath) << QVariant("/home/u/Dati MERVO") << QVariant("/home/u/Dati MERVO");
    QTest::newRow("dword -1") << int(regSavePsw) << QVariant(-1) << QVariant(qint32(-1));
    QTest::newRow("dword from text") << int(regFirstRun) << QVariant("1") << QVariant(qint32(1));
    QTest::newRow("text from number") << int(regUserName) << QVariant(12) << QVariant("12");
}

void TestRegistry::writtenValuesReadBack()
{
    QFETCH(int, index);
    QFETCH(QVariant, written);
    QFETCH(QVariant, read);
    TestEnv env(false);
    QVERIFY(mblnSaveSetting(kHiveMachine, index, written));
    QVariant v;
    QVERIFY(mblnGetSetting(kHiveMachine, index, v));
    QCOMPARE(v, read);
}

void TestRegistry::rootAndIndexChecked()
{
    TestEnv env(false);
    QVariant v = 5;
    QVERIFY(!mblnGetSetting(1, regFirstRun, v));
    QVERIFY(!v.isValid());
    QVERIFY(!mblnGetSetting(kHiveMachine, 4, v));
    QVERIFY(!mblnSaveSetting(kHiveMachine, 8, 1));
    QVERIFY(!mblnSaveSetting(3, regFirstRun, 1));
    QVERIFY(mblnSettingsAreEmpty());
}

void TestRegistry::versionKeepsItsOwnGroup()
{
    TestEnv env(false);
    QCOMPARE(mstrRegKeyFor(1, 6), QStringLiteral("Software\\Norvane\\MERVO\\1.6\\"));
    const QString saved = gstrRegKey;
    gstrRegKey = mstrRegKeyFor(1, 6);
    QVERIFY(mblnSaveSetting(kHiveMachine, regDBPath, "/old"));
    gstrRegKey = mstrRegKeyFor(2, 0);
    QVariant v;
    QVERIFY(mblnGetSetting(kHiveMachine, regDBPath, v));
    QCOMPARE(v.toString(), QString());
    gstrRegKey = mstrRegKeyFor(1, 6);
    QVERIFY(mblnGetSetting(kHiveMachine, regDBPath, v));
    QCOMPARE(v.toString(), QStringLiteral("/old"));
    gstrRegKey = saved;
}

void TestRegistry::textsReadBackWhole_data()
{
    // line: the value's line as written by hand into the settings file;
    // without one the text is saved through mblnSaveSetting.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("text");
    QTest::newRow("comma written by hand")
        << "Company=Rossi, Bianchi & C. S.r.l." << "Rossi, Bianchi & C. S.r.l.";
    QTest::newRow("commas with uneven blanks") << "Company= a,b ,\tc  " << "a,b ,\tc";
    QTest::newRow("comma in quotes") << "Company=\"Rossi, Bianchi\"" << "Rossi, Bianchi";
    QTest::newRow("saved with commas") << "" << "Rossi,  Bianchi, Verdi";
    QTest::newRow("1,024 bytes") << "" << QString(512, QChar(0xE8));
    QTest::newRow("1,500 characters") << "" << QString(1500, u'x');
}

void TestRegistry::textsReadBackWhole()
{
    QFETCH(QString, line);
    QFETCH(QString, text);
    TestEnv env(false);
    if (line.isEmpty()) {
        QVERIFY(mblnSaveSetting(kHiveMachine, regCompany, text));
    } else {
        const QString file = QSettings(QSettings::IniFormat, QSettings::UserScope, "Norvane", "MERVO").fileName();
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[%1]\nPIva=01234567890\n%2\n").arg(mstrRegGroup(), line).toUtf8());
    }
    QVariant v;
    QVERIFY(mblnGetSetting(kHiveMachine, regCompany, v));
    QCOMPARE(v.metaType().id(), int(QMetaType::QString));
    QCOMPARE(v.toString(), text);
}

void TestRegistry::readOnlySettings()
{
    if (geteuid() == 0)
        QSKIP("file permissions do not bind the superuser");
    TestEnv env(false);
    QVERIFY(mblnSaveSetting(kHiveMachine, regUserName, "anna"));
    QSettings probe(QSettings::IniFormat, QSettings::UserScope, "Norvane", "MERVO");
    const QString file = probe.fileName();
    QFile::setPermissions(file, QFile::ReadOwner);
    QFile::setPermissions(QFileInfo(file).absolutePath(), QFile::ReadOwner | QFile::ExeOwner);
    QVariant v;
    QVERIFY(mblnGetSetting(kHiveMachine, regUserName, v));
    QCOMPARE(v.toString(), QStringLiteral("anna"));
    QVERIFY(!mblnGetSetting(kHiveMachine, regWinMainState, v));
    QVERIFY(!mblnSaveSetting(kHiveMachine, regUserName, "bruno"));
    QFile::setPermissions(QFileInfo(file).absolutePath(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
}

QTEST_MAIN(TestRegistry)
#include "tst_registry.moc"
