// The data file stays readable by a standard SQLite tool, and a file of the
// older layout (text declared with the program's own collation) is brought to
// the current one once, after a copy is kept beside it.
#include "core/db.h"
#include "core/globals.h"
#include "core/schema.h"
#include "testharness.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

QString runShell(const QString &file, const QString &script)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStandardPaths::findExecutable(QStringLiteral("sqlcipher")), {file});
    p.write(script.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(kWaitBoundMs);
    return QString::fromUtf8(p.readAll());
}

} // namespace

class TestDataFileUpgrade : public QObject
{
    Q_OBJECT
private slots:
    void standardShellReadsTheFile();
    void oldLayoutUpgradedOnce();
};

void TestDataFileUpgrade::standardShellReadsTheFile()
{
    if (QStandardPaths::findExecutable(QStringLiteral("sqlcipher")).isEmpty())
        QSKIP("The sqlcipher shell is not installed (scripts/install-deps.sh installs it).");
    TestEnv env;
    for (const char *name : {"Società Èlite", "zeta", "ÀBACO"})
        TestEnv::exec(QStringLiteral("INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliTipo) VALUES (?, 'CLI')"),
                      {QString::fromUtf8(name)});
    TestEnv::exec(QStringLiteral("INSERT INTO tb_articoli (A_CodArticolo) VALUES (?)"), {QString::fromUtf8("ART-È1")});
    mDbPoolClear();
    QString script = QStringLiteral("PRAGMA key='%1';\nPRAGMA integrity_check;\n")
                         .arg(mstrTestPassword().replace(u'\'', QStringLiteral("''")));
    const QStringList tables = mlstTableNames();
    for (const QString &t : tables)
        script += QStringLiteral("SELECT '%1=' || count(*) FROM %1;\n").arg(t);
    const QString out = runShell(env.dataFile(), script);
    QVERIFY2(!out.contains(QLatin1String("Error")), qPrintable(out));
    const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
    QVERIFY2(!lines.isEmpty() && lines.first().trimmed() == QLatin1String("ok"), qPrintable(out));
    for (const QString &t : tables)
        QVERIFY2(out.contains(u'\n' + t + u'='), qPrintable(t + QStringLiteral(": ") + out));
    QVERIFY2(out.contains(QLatin1String("\ntb_clienti=3")), qPrintable(out));
}

void TestDataFileUpgrade::oldLayoutUpgradedOnce()
{
    TestEnv env;
    const QString path = env.dataFile();
    mDbPoolClear();
    QVERIFY(QFile::remove(path));
    // A file as the earlier builds made it.
    QString err;
    sqlite3 *db = mhOpenDataFile(path, mstrTestPassword(), true, err);
    QVERIFY2(db, qPrintable(err));
    for (QString stmt : mlstSchemaStatements())
        QVERIFY2(mblnExecRaw(db, stmt.replace(QStringLiteral("COLLATE NOCASE"), QStringLiteral("COLLATE ITNOCASE")), err),
                 qPrintable(err));
    QVERIFY2(mblnExecRaw(db, QString::fromUtf8(
                                 "INSERT INTO tb_articoli (A_CodArticolo, A_ArtDescrizione) VALUES "
                                 "('B1', 'zeta'), ('ART-È1', 'Èlite'), ('a2', 'abaco'), ('X9', 'gone');"
                                 "DELETE FROM tb_articoli WHERE A_CodArticolo = 'X9';"
                                 "INSERT INTO tb_saldo (N_SaldoAnno, I_CodCliente, M_SaldoTotale, B_SaldoUpdate) "
                                 "VALUES (2024, 1, 10.5, 0)"),
                         err),
             qPrintable(err));
    mCloseDataFile(db);

    const QString copy = QFileInfo(path).dir().filePath(QStringLiteral("MERVO_PRE_MIGRATION.MDB"));
    DbConn conn;
    DbError dbErr;
    QVERIFY2(dbOpen(conn, dbErr), qPrintable(dbErr.strDetails));
    QVERIFY(QFileInfo::exists(copy));
    QCOMPARE(TestEnv::query(QStringLiteral("PRAGMA user_version")).number(0, 0), qint64(kDataFileVersion));
    QCOMPARE(TestEnv::query(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE sql LIKE '%ITNOCASE%'"))
                 .number(0, 0),
             qint64(0));
    const DbRows rows = TestEnv::query(QStringLiteral("SELECT I_CodArticolo, A_CodArticolo FROM tb_articoli "
                                                      "ORDER BY A_ArtDescrizione COLLATE ITNOCASE"));
    QCOMPARE(rows.ubound(), 2);
    QCOMPARE(rows.text(1, 0), QStringLiteral("a2"));
    QCOMPARE(rows.text(1, 1), QString::fromUtf8("ART-È1"));
    QCOMPARE(rows.number(0, 1), qint64(2));
    QCOMPARE(TestEnv::query(QStringLiteral("SELECT count(*) FROM tb_articoli WHERE ")
                                + mstrTextEquals(QStringLiteral("A_CodArticolo"), 1),
                            {QString::fromUtf8("art-è1")})
                 .number(0, 0),
             qint64(1));
    // The counter goes on past the deleted row; the triggers are back.
    TestEnv::exec(QStringLiteral("INSERT INTO tb_articoli (A_CodArticolo) VALUES ('N1')"));
    QCOMPARE(TestEnv::query(QStringLiteral("SELECT max(I_CodArticolo) FROM tb_articoli")).number(0, 0), qint64(5));
    QCOMPARE(TestEnv::query(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'")).number(0, 0),
             qint64(4));
    QCOMPARE(TestEnv::query(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index'")).number(0, 0),
             TestEnv::query(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"))
                 .number(0, 0));
    mCloseDb(conn);

    // A second open changes nothing and keeps no further copy.
    mDbPoolClear();
    const QDateTime modified = QFileInfo(path).lastModified();
    QVERIFY2(dbOpen(conn, dbErr), qPrintable(dbErr.strDetails));
    mCloseDb(conn);
    QCOMPARE(QDir(QFileInfo(path).path()).entryList({QStringLiteral("*PRE_MIGRATION*")}),
             QStringList{QStringLiteral("MERVO_PRE_MIGRATION.MDB")});
    QCOMPARE(QFileInfo(path).lastModified(), modified);
}

QTEST_GUILESS_MAIN(TestDataFileUpgrade)
#include "tst_datafileupgrade.moc"
