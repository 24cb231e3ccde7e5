// The data file stays readable by a standard SQLite tool, and a file of the
// older layout (text declared with the program's own collation) is brought to
// the current one once, after a copy is kept beside it: the opening waits for
// another program's write as every opening does, and a kill at any moment
// leaves the data file and the copy whole. A file that marked its default
// deposit with -1 has it marked 1 once opened, and one without a later index
// gets it. A file that is not the program's is refused before anything is
// written to it.
#define SQLITE_HAS_CODEC 1  // sqlite3_key
#include "core/datafilelock.h"
#include "core/db.h"
#include "core/globals.h"
#include "core/schema.h"
#include "foreigndatafiles.h"
#include "killedchild.h"
#include "testharness.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <sqlite3.h>

namespace {

// The first column of every row of sql read through a bare connection of the
// SQLite library, keyed with the data-file password and with none of the
// program's functions or collations; "error: ..." when it fails.
QStringList bareRead(const QString &file, const QString &sql)
{
    sqlite3 *db = nullptr;
    QStringList out;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray key = mstrTestPassword().toUtf8();
    sqlite3_key(db, key.constData(), int(key.size()));
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        out << QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        if (rc != SQLITE_DONE)
            out << QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// A data file at path as the earlier builds made it (text declared with the
// program's own collation), with four articles of which the last deleted.
void writeOldLayout(const QString &path, const QString &extra = QString())
{
    mDbPoolClear();
    QFile::remove(path);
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
                                 "VALUES (2024, 1, 10.5, 0)")
                                 + extra,
                         err),
             qPrintable(err));
    mCloseDataFile(db);
}

// A data file at path of the current tables and indexes but those named,
// marked with layout intLayout, holding what strRows inserts.
void writeLayoutWithout(const QString &path, int intLayout, const QStringList &lstMissing, const QString &strRows)
{
    mDbPoolClear();
    QFile::remove(path);
    QString err;
    sqlite3 *db = mhOpenDataFile(path, mstrTestPassword(), true, err);
    QVERIFY2(db, qPrintable(err));
    for (const QString &stmt : mlstSchemaStatements()) {
        bool missing = false;
        for (const QString &index : lstMissing)
            missing = missing || stmt.contains(u' ' + index + u' ');
        if (!missing)
            QVERIFY2(mblnExecRaw(db, stmt, err), qPrintable(err));
    }
    QVERIFY2(mblnExecRaw(db, strRows + QStringLiteral(";PRAGMA user_version = %1").arg(intLayout), err),
             qPrintable(err));
    mCloseDataFile(db);
}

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
    void standardToolsReadTheFile();
    void oldLayoutUpgradedOnce();
    void failedUpgradeLeavesTheFileAsItWas();
    void missingGuardIndexesCreatedOnce();
    void stockCardIndexAddedToLayoutFour();
    void defaultDepositMarkedOne_data();
    void defaultDepositMarkedOne();
    void upgradeWaitsForAnotherProgramsWrite();
    void killedWhileUpgradingLeavesWholeFiles_data();
    void killedWhileUpgradingLeavesWholeFiles();
    void foreignFileRefusedAsItWas_data();
    void foreignFileRefusedAsItWas();
};

void TestDataFileUpgrade::standardToolsReadTheFile()
{
    TestEnv env;
    for (const char *name : {"Società Èlite", "zeta", "ÀBACO"})
        TestEnv::exec(QStringLiteral("INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliTipo) VALUES (?, 'CLI')"),
                      {QString::fromUtf8(name)});
    TestEnv::exec(QStringLiteral("INSERT INTO tb_articoli (A_CodArticolo) VALUES (?)"), {QString::fromUtf8("ART-È1")});
    mDbPoolClear();
    const QStringList tables = mlstTableNames();

    // The library alone, as any program built on it sees the file.
    QCOMPARE(bareRead(env.dataFile(), QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
    for (const QString &t : tables) {
        const QStringList n = bareRead(env.dataFile(), QStringLiteral("SELECT count(*) FROM %1").arg(t));
        QVERIFY2(n.size() == 1 && !n.first().startsWith(QLatin1String("error")), qPrintable(t + u' ' + n.join(u' ')));
    }
    QCOMPARE(bareRead(env.dataFile(), QStringLiteral("SELECT count(*) FROM tb_clienti")), QStringList{"3"});

    // The standard shell.
    if (QStandardPaths::findExecutable(QStringLiteral("sqlcipher")).isEmpty())
        QSKIP("The sqlcipher shell is not installed (scripts/install-deps.sh installs it).");
    QString script = QStringLiteral("PRAGMA key='%1';\nPRAGMA integrity_check;\n")
                         .arg(mstrTestPassword().replace(u'\'', QStringLiteral("''")));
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
    writeOldLayout(path);
    if (QTest::currentTestFailed())
        return;

    const QString copy = QFileInfo(path).dir().filePath(QStringLiteral("MERVO_PRE_MIGRATION.MDB"));
    DbConn conn;
    DbError dbErr;
    QVERIFY2(dbOpen(conn, dbErr), qPrintable(dbErr.strDetails));
    // The copy is the file as it was.
    QVERIFY(QFileInfo::exists(copy));
    QCOMPARE(bareRead(copy, QStringLiteral("PRAGMA user_version")), QStringList{"0"});
    QVERIFY(bareRead(copy, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'tb_articoli'"))
                .join(u' ')
                .contains(QLatin1String("COLLATE ITNOCASE")));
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

void TestDataFileUpgrade::failedUpgradeLeavesTheFileAsItWas()
{
    TestEnv env;
    const QString path = env.dataFile();
    // A table in the way of the rebuild of tb_articoli, after other tables
    // were already rebuilt.
    writeOldLayout(path, QStringLiteral(";CREATE TABLE old_tb_articoli (x)"));
    if (QTest::currentTestFailed())
        return;
    QString err;
    sqlite3 *db = mhOpenDataFile(path, mstrTestPassword(), false, err);
    QVERIFY2(db, qPrintable(err));
    const auto layout = [&db] {
        QStringList out;
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "SELECT type || name || IFNULL(sql, '') FROM sqlite_master ORDER BY name", -1, &st,
                           nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return out;
    };
    const QStringList before = layout();
    QVERIFY(!mblnUpgradeDataFile(db, path, err));
    QVERIFY2(err.contains(QLatin1String("old_tb_articoli")), qPrintable(err));
    QCOMPARE(layout(), before);
    mCloseDataFile(db);
    QCOMPARE(bareRead(path, QStringLiteral("PRAGMA user_version")), QStringList{"0"});

    // The program refuses the file with the data-file message, and keeps it.
    DbConn conn;
    DbError dbErr;
    QVERIFY(!dbOpen(conn, dbErr));
    QCOMPARE(dbErr.intMessage, 100);
    db = mhOpenDataFile(path, mstrTestPassword(), false, err);
    QVERIFY2(db, qPrintable(err));
    QCOMPARE(layout(), before);
    mCloseDataFile(db);
}

void TestDataFileUpgrade::missingGuardIndexesCreatedOnce()
{
    // The columns that the delete guards of the chart of accounts search, as
    // a file of the first built-in layout lacks their indexes.
    const QList<QPair<QString, QString>> guards = {
        {QStringLiteral("tb_prima_nota_descrizione"), QStringLiteral("A_CodGruppo")},
        {QStringLiteral("tb_prima_nota_main"), QStringLiteral("A_CodCausaleCont")},
        {QStringLiteral("tb_clienti"), QStringLiteral("A_CodConto")},
        {QStringLiteral("tb_clienti"), QStringLiteral("A_CodContoFor")},
        {QStringLiteral("tb_causali_contabili_descrizione"), QStringLiteral("A_CodGruppo")},
        {QStringLiteral("tb_causali_contabili_descrizione"), QStringLiteral("A_CodConto")},
    };
    const auto indexName = [](const QPair<QString, QString> &g) { return QStringLiteral("ix_%1_%2").arg(g.first, g.second); };
    TestEnv env;
    const QString path = env.dataFile();
    QStringList missing;
    for (const auto &g : guards)
        missing << indexName(g);
    writeLayoutWithout(path, 1, missing,
                       QStringLiteral("INSERT INTO tb_clienti (A_CliRagioneSociale, A_CodConto) VALUES "
                                      "('Rossi', '0101'); INSERT INTO tb_prima_nota_main (A_CodCausaleCont) "
                                      "VALUES ('VEN')"));
    if (QTest::currentTestFailed())
        return;
    const QString indexes = QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name");
    const QStringList before = bareRead(path, indexes);
    for (const auto &g : guards)
        QVERIFY(!before.contains(indexName(g)));

    DbConn conn;
    DbError dbErr;
    QVERIFY2(dbOpen(conn, dbErr), qPrintable(dbErr.strDetails));
    mCloseDb(conn);
    mDbPoolClear();
    const QStringList after = bareRead(path, indexes);
    QCOMPARE(after.size(), before.size() + guards.size());
    QCOMPARE(bareRead(path, QStringLiteral("PRAGMA user_version")), QStringList{QString::number(kDataFileVersion)});
    QCOMPARE(bareRead(path, QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
    QCOMPARE(bareRead(path, QStringLiteral("SELECT A_CliRagioneSociale || A_CodConto FROM tb_clienti")),
             QStringList{QStringLiteral("Rossi0101")});
    QCOMPARE(bareRead(path, QStringLiteral("SELECT A_CodCausaleCont FROM tb_prima_nota_main")),
             QStringList{QStringLiteral("VEN")});
    // Nothing rebuilt, so no copy kept.
    QVERIFY(QDir(QFileInfo(path).path()).entryList({QStringLiteral("*PRE_MIGRATION*")}).isEmpty());

    // The guards' statement finds rows through its index.
    for (const auto &g : guards) {
        const DbRows plan = TestEnv::query(QStringLiteral("EXPLAIN QUERY PLAN SELECT 1 FROM %1 WHERE %2 LIMIT 1")
                                               .arg(g.first, mstrColumnEquals(g.second, 1)),
                                           {QStringLiteral("x")});
        QVERIFY2(plan.text(3, 0).contains(indexName(g)), qPrintable(indexName(g) + QStringLiteral(": ") + plan.text(3, 0)));
    }

    // A second open changes nothing.
    mDbPoolClear();
    const QDateTime modified = QFileInfo(path).lastModified();
    QVERIFY2(dbOpen(conn, dbErr), qPrintable(dbErr.strDetails));
    mCloseDb(conn);
    mDbPoolClear();
    QCOMPARE(bareRead(path, indexes), after);
    QCOMPARE(QFileInfo(path).lastModified(), modified);
}

// A file of layout 4 lacks the index through which the stock card reads an
// article's movements of a year: the open adds it, rows as they were.
void TestDataFileUpgrade::stockCardIndexAddedToLayoutFour()
{
    const QString card = QStringLiteral("ix_tb_movimenti_magazzino_N_MovAnno_A_CodArticolo_N_MovData");
    TestEnv env;
    const QString path = env.dataFile();
    writeLayoutWithout(path, 4, {card},
                       QStringLiteral("INSERT INTO tb_movimenti_magazzino (N_MovNumero, A_CodArticolo, N_MovAnno, "
                                      "N_MovData, A_MovQuantita) VALUES (7, 'A1', 2025, 20250105, '2,50')"));
    if (QTest::currentTestFailed())
        return;
    const QString indexes = QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name");
    const QStringList before = bareRead(path, indexes);
    QVERIFY(!before.contains(card));

    DbConn conn;
    DbError dbErr;
    QVERIFY2(dbOpen(conn, dbErr), qPrintable(dbErr.strDetails));
    mCloseDb(conn);
    mDbPoolClear();
    QStringList expected = before;
    expected << card;
    expected.sort();
    QCOMPARE(bareRead(path, indexes), expected);
    QCOMPARE(bareRead(path, QStringLiteral("PRAGMA user_version")), QStringList{QString::number(kDataFileVersion)});
    QCOMPARE(bareRead(path, QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
    QCOMPARE(bareRead(path, QStringLiteral("SELECT N_MovNumero || A_CodArticolo || N_MovData || A_MovQuantita "
                                           "FROM tb_movimenti_magazzino")),
             QStringList{QStringLiteral("7A1202501052,50")});
}

void TestDataFileUpgrade::defaultDepositMarkedOne_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("markers");  // of the deposits 1, 2, ... before the open
    QTest::addColumn<QString>("expected"); // after it
    QTest::newRow("the delivered deposit") << 3 << "-1" << "1";
    QTest::newRow("beside another deposit") << 3 << "0,-1,0" << "0,1,0";
    QTest::newRow("one already marked 1 keeps the choice") << 3 << "-1,1" << "-1,1";
    QTest::newRow("older layout, rebuilt") << 0 << "-1,0" << "1,0";
    QTest::newRow("a current file is left alone") << kDataFileVersion << "-1" << "-1";
}

// A file of an earlier layout marked its delivered deposit default with -1,
// which the warehouse no longer proposes: the open marks it 1.
void TestDataFileUpgrade::defaultDepositMarkedOne()
{
    QFETCH(int, layout);
    QFETCH(QString, markers);
    TestEnv env;
    const QString path = env.dataFile();
    QString rows;
    const QStringList values = markers.split(u',');
    for (int i = 0; i < values.size(); ++i)
        rows += QStringLiteral(";INSERT INTO tb_depositi (I_CodDeposito, A_DepNome, B_DepPredefinito) "
                               "VALUES (%1, 'Deposito %1', %2)")
                    .arg(i + 1)
                    .arg(values.at(i));
    if (layout == 0)
        writeOldLayout(path, rows);
    else
        writeLayoutWithout(path, layout, {}, rows.mid(1));
    if (QTest::currentTestFailed())
        return;

    DbConn conn;
    DbError dbErr;
    QVERIFY2(dbOpen(conn, dbErr), qPrintable(dbErr.strDetails));
    mCloseDb(conn);
    mDbPoolClear();
    const QString read = QStringLiteral("SELECT B_DepPredefinito FROM tb_depositi ORDER BY I_CodDeposito");
    QTEST(bareRead(path, read).join(u','), "expected");
    QCOMPARE(bareRead(path, QStringLiteral("PRAGMA user_version")), QStringList{QString::number(kDataFileVersion)});
}

void TestDataFileUpgrade::upgradeWaitsForAnotherProgramsWrite()
{
    TestEnv env;
    const QString path = env.dataFile();
    writeOldLayout(path);
    if (QTest::currentTestFailed())
        return;
    // Another program, waiting for locks as any program does, writes for
    // longer than a statement waits.
    OtherProgram other(path, mstrTestPassword());
    QVERIFY(other.isReady());
    QCOMPARE(other.ask(QStringLiteral("PRAGMA busy_timeout = %1").arg(kWaitBoundMs)),
             QStringLiteral("ok %1").arg(kWaitBoundMs));
    QCOMPARE(other.ask(QStringLiteral("BEGIN IMMEDIATE")), QStringLiteral("ok"));
    QCOMPARE(other.ask(QStringLiteral("CREATE TABLE altro_programma (x)")), QStringLiteral("ok"));
    QCOMPARE(other.ask(QStringLiteral("INSERT INTO altro_programma VALUES ('sua riga')")), QStringLiteral("ok"));

    // The opening that upgrades the file waits for it with the wait sign,
    // and the other program commits past a statement's wait.
    QList<DataFileWait> seen;
    bool blnCommitSent = false;
    mSetDataFileWaitHook([&](DataFileWait eWait, int intElapsedMs) {
        seen << eWait;
        if (eWait == DataFileWait::Going && !blnCommitSent && intElapsedMs > kStatementBusyWaitMs) {
            blnCommitSent = true;
            other.send(QStringLiteral("COMMIT"));
        }
    });
    DbConn conn;
    DbError err;
    const bool opened = dbOpen(conn, err);
    mSetDataFileWaitHook({});
    QVERIFY2(opened, qPrintable(err.strDetails));
    mCloseDb(conn);
    QCOMPARE(other.answer(), QStringLiteral("ok"));
    QVERIFY(!seen.isEmpty());
    QCOMPARE(seen.first(), DataFileWait::Started);
    QCOMPARE(seen.last(), DataFileWait::Ended);
    // The file is upgraded with the other program's row, which the copy kept
    // before the upgrade holds too.
    mDbPoolClear();
    QCOMPARE(bareRead(path, QStringLiteral("PRAGMA user_version")), QStringList{QString::number(kDataFileVersion)});
    QCOMPARE(bareRead(path, QStringLiteral("SELECT x FROM altro_programma")), QStringList{QStringLiteral("sua riga")});
    const QString copy = QFileInfo(path).dir().filePath(QStringLiteral("MERVO_PRE_MIGRATION.MDB"));
    QCOMPARE(bareRead(copy, QStringLiteral("SELECT x FROM altro_programma")), QStringList{QStringLiteral("sua riga")});
}

namespace {

// The child's work: opens the data file of the folder argv[0] with the
// password argv[1], upgrading it; 0 when it opened.
int openInChild(int argc, char *argv[])
{
    if (!mblnUseDataFolderOfArgs(argc, argv))
        return 99;
    DbConn conn;
    DbError err;
    return dbOpen(conn, err) ? 0 : 1;
}

// What a file holds, as far as the test tells files apart: whole, of the
// older layout, its articles. Read through the program's own opening
// without the upgrade (the older layout needs its collation).
QString contentsOf(const QString &path)
{
    QString err;
    sqlite3 *db = mhOpenDataFile(path, mstrTestPassword(), false, err);
    if (!db)
        return err;
    QString out;
    sqlite3_stmt *st = nullptr;
    for (const char *sql : {"PRAGMA integrity_check", "PRAGMA user_version",
                            "SELECT group_concat(A_CodArticolo) FROM tb_articoli"}) {
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            out += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        out += u'|';
        sqlite3_finalize(st);
    }
    mCloseDataFile(db);
    return out;
}

} // namespace

void TestDataFileUpgrade::killedWhileUpgradingLeavesWholeFiles_data()
{
    // Where the kill falls, by the bytes written against the data file's size.
    mAddKillMomentColumns();
    QTest::newRow("at the first byte of the copy") << 0.0 << 1 << true;
    QTest::newRow("halfway through the copy") << 0.5 << 0 << true;
    QTest::newRow("at the last byte of the copy") << 1.0 << -1 << true;
    QTest::newRow("while the upgrade is written") << 1.0 << 4096 << false;
    QTest::newRow("never") << 100.0 << 0 << false;
}

void TestDataFileUpgrade::killedWhileUpgradingLeavesWholeFiles()
{
    TestEnv env;
    const QString path = env.dataFile();
    writeOldLayout(path);
    if (QTest::currentTestFailed())
        return;
    const QString before = contentsOf(path);
    const QDir folder = QFileInfo(path).dir();
    const qint64 size = QFileInfo(path).size();

    QVERIFY(mblnChildKilledAtMoment(size, {folder.path(), mstrTestPassword()}, 0));

    // A copy kept beside the data file is the file as it was, whole.
    const auto copies = [&] { return folder.entryList({QStringLiteral("*PRE_MIGRATION*.MDB")}, QDir::Files); };
    const auto notWhole = [&] {
        QStringList out;
        for (const QString &c : copies())
            if (contentsOf(folder.filePath(c)) != before)
                out << c;
        return out;
    };
    QCOMPARE(notWhole(), QStringList());
    // The next opening upgrades the file with its rows, and leaves nothing
    // of the one cut short.
    mDbPoolClear();
    DbConn conn;
    DbError err;
    QVERIFY2(dbOpen(conn, err), qPrintable(err.strDetails));
    mCloseDb(conn);
    QCOMPARE(TestEnv::query(QStringLiteral("PRAGMA user_version")).number(0, 0), qint64(kDataFileVersion));
    QCOMPARE(TestEnv::query(QStringLiteral("SELECT count(*) FROM tb_articoli")).number(0, 0), qint64(3));
    QVERIFY(!copies().isEmpty());
    QCOMPARE(notWhole(), QStringList());
    QCOMPARE(folder.entryList({QStringLiteral("*.TMP"), QStringLiteral("*-journal")}, QDir::Files | QDir::Hidden),
             QStringList());
}

void TestDataFileUpgrade::foreignFileRefusedAsItWas_data()
{
    mAddForeignDataFileRows();
}

// The opening refuses a file that is not the program's with message 100 and
// writes nothing: not the upgrade's version or indexes, not the copy kept
// before a rebuild, not a journal.
void TestDataFileUpgrade::foreignFileRefusedAsItWas()
{
    QFETCH(int, index);
    TestEnv env(false);
    mDbPoolClear();
    const QString written = mlstForeignDataFiles().at(index).write(env.dataFile());
    QVERIFY2(written.isEmpty(), qPrintable(written));
    const FolderBytes before = mFolderBytes(env.dataFolder());
    QVERIFY(before.value(QStringLiteral("MERVO.MDB")).size() > 0);

    for (int attempt = 0; attempt < 2; ++attempt) {
        DbConn conn;
        QVERIFY(!mblnOpenDb(conn));
        mCloseDb(conn);
        QCOMPARE(env.messages().ids(), QList<int>{100});
        QVERIFY2(env.messages().last().details.startsWith(QLatin1String("Errore:")),
                 qPrintable(env.messages().last().details));
        env.messages().clear();
        QCOMPARE(mlstFolderChanges(before, mFolderBytes(env.dataFolder())), QStringList());
    }
    QCOMPARE(mintDbConnectionsInUse(), 0);
}

MERVO_TEST_MAIN_WITH_CHILD_WORK(TestDataFileUpgrade, openInChild)
#include "tst_datafileupgrade.moc"
