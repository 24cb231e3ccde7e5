#include "core/globals.h"
#include "core/registry.h"
#include "testharness.h"

#include <QDir>
#include <QFile>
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
    void longTextNotReplaced();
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

void TestRegistry::longTextNotReplaced()
{
    TestEnv env(false);
    const QString longText(1500, QChar('x'));
    QVERIFY(mblnSaveSetting(kHiveMachine, regDBPath, longText));
    QVariant v;
    QVERIFY(!mblnGetSetting(kHiveMachine, regDBPath, v));
    QVERIFY(!v.isValid());
    QSettings s(QSettings::IniFormat, QSettings::UserScope, "Norvane", "MERVO");
    QCOMPARE(s.value(mstrRegGroup() + "/DBPath").toString(), longText);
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
