#include "core/globals.h"
#include "core/registry.h"
#include "testharness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTest>

namespace {

QString settingsFile()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "Norvane", "MERVO").fileName();
}

// The settings file written by hand: the version's group holding the lines.
bool writeSettingsFile(const QByteArray &lines)
{
    QFile f(settingsFile());
    return QDir().mkpath(QFileInfo(f.fileName()).absolutePath()) && f.open(QIODevice::WriteOnly)
           && f.write(QStringLiteral("[%1]\n").arg(mstrRegGroup()).toUtf8() + lines) > 0;
}

} // namespace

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
    void numbersWrittenByHand_data();
    void numbersWrittenByHand();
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
        QVERIFY(writeSettingsFile(QStringLiteral("PIva=01234567890\n%1\n").arg(line).toUtf8()));
    }
    QVariant v;
    QVERIFY(mblnGetSetting(kHiveMachine, regCompany, v));
    QCOMPARE(v.metaType().id(), int(QMetaType::QString));
    QCOMPARE(v.toString(), text);
}

void TestRegistry::numbersWrittenByHand_data()
{
    // text: the value as written by hand into the settings file; read: the
    // number it gives, or an invalid value when it reads as not set.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("read");
    QTest::newRow("one") << "1" << QVariant(qint32(1));
    QTest::newRow("blanks and sign") << " -1 " << QVariant(qint32(-1));
    QTest::newRow("lowest of 32 bits") << "-2147483648" << QVariant(qint32(-2147483648LL));
    QTest::newRow("highest of 32 bits") << "2147483647" << QVariant(qint32(2147483647));
    QTest::newRow("2^32 + 1") << "4294967297" << QVariant();
    QTest::newRow("2^32 + 2") << "4294967298" << QVariant();
    QTest::newRow("just beyond 32 bits") << "2147483648" << QVariant();
    QTest::newRow("far below") << "-4294967295" << QVariant();
    QTest::newRow("fraction") << "1.5" << QVariant();
    QTest::newRow("text") << "uno" << QVariant();
}

// Every number setting is read in one place: a value that is no whole
// number of 32 bits reads as not set (0 to every caller) instead of
// wrapping, and the file keeps it as it was.
void TestRegistry::numbersWrittenByHand()
{
    QFETCH(QString, text);
    QFETCH(QVariant, read);
    TestEnv env(false);
    QByteArray lines;
    for (const char *name : {"FirstRun", "WinMainState", "SavePsw", "DBInstall"})
        lines += QStringLiteral("%1=%2\n").arg(QString::fromLatin1(name), text).toUtf8();
    QVERIFY(writeSettingsFile(lines));
    for (int index : {regFirstRun, regWinMainState, regSavePsw, regDBInstall}) {
        QVariant v = 5;
        QVERIFY(mblnGetSetting(kHiveMachine, index, v));
        QCOMPARE(v, read);
        QCOMPARE(v.toInt(), read.toInt());
    }
    QFile f(settingsFile());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QStringLiteral("[%1]\n").arg(mstrRegGroup()).toUtf8() + lines);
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
