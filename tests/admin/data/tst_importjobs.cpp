// The import and export jobs answer with what their window is to show and
// show nothing themselves: a table of bad sources for the customer import,
// and the failures of the export.
#include "admin/data/importexport.h"
#include "core/db.h"
#include "core/globals.h"
#include "testharness.h"
#include "workbookfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QStringList kHeads{"Ragione Sociale", "Indirizzo", "Cap", "Comune", "Provincia", "Codice fiscale",
                         "Partita Iva", "Telefono", "Fax", "EMail", "Cellulare", "Note"};

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

qint64 customers() { return TestEnv::query("SELECT COUNT(*) FROM tb_clienti").number(0, 0); }

} // namespace

class TestImportJobs : public QObject
{
    Q_OBJECT
private slots:
    void badSources_data();
    void badSources();
    void textSourceFillsMissingCells();
    void failedInsertRollsBack();
    void dataFileThatDoesNotOpen();
    void exportFailures();
};

// How each source is made, and what the import answers.
void TestImportJobs::badSources_data()
{
    QTest::addColumn<QString>("source");  // what the test writes
    QTest::addColumn<QString>("ext");
    QTest::addColumn<bool>("done");
    QTest::addColumn<int>("dbMessage");   // database error window, 0 none
    QTest::addColumn<int>("message");     // error box, 0 none
    QTest::addColumn<int>("stored");      // customers afterwards

    QTest::newRow("empty text file") << "empty.txt" << "TXT" << true << 0 << 0 << 0;
    QTest::newRow("text of headings alone") << "heads.txt" << "TXT" << true << 0 << 0 << 0;
    QTest::newRow("rows without a name") << "noname.txt" << "TXT" << true << 0 << 0 << 0;
    QTest::newRow("workbook of headings alone") << "heads.xlsx" << "XLSX" << true << 0 << 0 << 0;
    QTest::newRow("workbook missing columns") << "narrow.xlsx" << "XLSX" << false << 0 << 100 << 0;
    QTest::newRow("workbook without the sheet") << "othersheet.xlsx" << "XLSX" << false << 103 << 0 << 0;
    QTest::newRow("text posing as a workbook") << "notabook.xlsx" << "xlsx" << false << 103 << 0 << 0;
    QTest::newRow("text posing as an old workbook") << "notabook.xls" << "xls" << false << 103 << 0 << 0;
    QTest::newRow("workbook missing") << "missing.xlsx" << "XLSX" << false << 103 << 0 << 0;
    QTest::newRow("text folder missing") << "nofolder/missing.txt" << "TXT" << false << 104 << 0 << 0;
    QTest::newRow("unknown kind") << "clienti.csv" << "CSV" << false << 0 << 100 << 0;
    QTest::newRow("good workbook") << "good.xlsx" << "XLSX" << true << 0 << 0 << 1;
}

void TestImportJobs::badSources()
{
    QFETCH(QString, source);
    QFETCH(QString, ext);
    QFETCH(bool, done);
    QFETCH(int, dbMessage);
    QFETCH(int, message);
    QFETCH(int, stored);
    TestEnv env;
    QTemporaryDir dir;
    const QString path = dir.filePath(source);
    const QByteArray headLine = kHeads.join('\t').toUtf8() + "\r\n";
    if (source == "empty.txt")
        writeFile(path, {});
    else if (source == "heads.txt")
        writeFile(path, headLine);
    else if (source == "noname.txt")
        writeFile(path, headLine + "\tVia Roma 1\t20100\r\n\t\r\n");
    else if (source == "heads.xlsx")
        writeWorkbook(path, "Clienti", {kHeads});
    else if (source == "narrow.xlsx")
        writeWorkbook(path, "Clienti", {kHeads.mid(0, 11), {"Rossi", "Via"}});
    else if (source == "othersheet.xlsx")
        writeWorkbook(path, "Foglio1", {kHeads, {"Rossi"}});
    else if (source.startsWith("notabook"))
        writeFile(path, "Ragione Sociale\tIndirizzo\r\nRossi\tVia\r\n");
    else if (source == "clienti.csv")
        writeFile(path, "Rossi;Via\r\n");
    else if (source == "good.xlsx")
        writeWorkbook(path, "Clienti", {kHeads, {"Rossi Srl", "Via Roma 1"}});

    const ImportExportResult r = importCustomersFromFile(path, ext);
    QCOMPARE(r.done, done);
    QCOMPARE(r.dbError.intMessage, dbMessage);
    QCOMPARE(r.message, message);
    if (dbMessage) {
        QVERIFY2(r.dbError.strDetails.startsWith("Errore:\r\n"), qPrintable(r.dbError.strDetails));
        QVERIFY(r.dbError.strDetails.contains(QDir::toNativeSeparators(dbMessage == 104 ? dir.filePath("nofolder")
                                                                                         : path)));
    }
    QCOMPARE(customers(), stored);
    QCOMPARE(env.messages().count(), 0);
}

void TestImportJobs::textSourceFillsMissingCells()
{
    TestEnv env;
    QTemporaryDir dir;
    const QString path = dir.filePath("short.txt");
    // Rows shorter than the twelve columns; stored sorted by name.
    writeFile(path, kHeads.join('\t').toUtf8() + "\r\nzeta\tVia Z\r\nAlfa\r\n");
    const ImportExportResult r = importCustomersFromFile(path, "txt");
    QVERIFY(r.done);
    const DbRows rows = TestEnv::query("SELECT A_CliRagioneSociale, A_CliIndirizzo, A_CliNote, A_CliTipo "
                                       "FROM tb_clienti ORDER BY I_CodCliente");
    QCOMPARE(rows.rowCount(), 2);
    QCOMPARE(rows.text(0, 0), QString("Alfa"));
    QCOMPARE(rows.text(1, 0), QString());
    QCOMPARE(rows.text(0, 1), QString("zeta"));
    QCOMPARE(rows.text(1, 1), QString("Via Z"));
    QCOMPARE(rows.text(3, 1), QString("CLI"));
    QCOMPARE(env.messages().count(), 0);
}

void TestImportJobs::failedInsertRollsBack()
{
    TestEnv env;
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti.txt");
    writeFile(path, kHeads.join('\t').toUtf8() + "\r\nUno\r\nDue\r\nTre\r\n");
    TestEnv::exec("CREATE TRIGGER tr_fail BEFORE INSERT ON tb_clienti "
                  "WHEN NEW.A_CliRagioneSociale = 'Tre' BEGIN SELECT RAISE(ABORT, 'forced'); END");
    const ImportExportResult r = importCustomersFromFile(path, "TXT");
    QVERIFY(!r.done);
    QCOMPARE(r.message, 0);
    QCOMPARE(r.dbError.intMessage, 100);
    QVERIFY(r.dbError.strDetails.contains("INSERT INTO tb_clienti"));
    QVERIFY(r.dbError.strDetails.contains("forced"));
    QCOMPARE(customers(), 0);
    // The connection went back without an open transaction: the next import
    // runs.
    TestEnv::exec("DROP TRIGGER tr_fail");
    QVERIFY(importCustomersFromFile(path, "TXT").done);
    QCOMPARE(customers(), 3);
    QCOMPARE(env.messages().count(), 0);
}

void TestImportJobs::dataFileThatDoesNotOpen()
{
    TestEnv env;
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti.txt");
    writeFile(path, kHeads.join('\t').toUtf8() + "\r\nUno\r\n");
    gstrDbPassword = "sbagliata";
    // The data file is opened first, whatever the source.
    for (const QString &ext : {QStringLiteral("TXT"), QStringLiteral("CSV")}) {
        const ImportExportResult r = importCustomersFromFile(path, ext);
        QVERIFY(!r.done);
        QCOMPARE(r.dbError.intMessage, 100);
        QCOMPARE(r.message, 0);
    }
    const ImportExportResult e = exportListToFile(datCustomers, ordByCode, dir.filePath("lista.txt"), "TXT");
    QCOMPARE(e.dbError.intMessage, 100);
    QVERIFY(!QFile::exists(dir.filePath("lista.txt")));
    QCOMPARE(env.messages().count(), 0);
}

void TestImportJobs::exportFailures()
{
    TestEnv env;
    QTemporaryDir dir;
    // An unknown form: nothing to show, nothing written.
    ImportExportResult r = exportListToFile(datCustomers, ordByCode, dir.filePath("lista.csv"), "CSV");
    QVERIFY(!r.done);
    QVERIFY(!r.dbError.failed());
    QCOMPARE(r.message, 0);
    r = exportListToFile(9, ordByCode, dir.filePath("lista.txt"), "TXT");
    QVERIFY(!r.done);
    QVERIFY(!r.dbError.failed());
    QVERIFY(QDir(dir.path()).isEmpty());

    // A file that cannot be written: the database error window with the path.
    const QString blocked = dir.filePath("cartella.txt");
    QVERIFY(QDir().mkpath(blocked));
    r = writeCustomerImportTemplate(blocked, "txt");
    QVERIFY(!r.done);
    QCOMPARE(r.dbError.intMessage, 100);
    QVERIFY(r.dbError.strDetails.startsWith("Errore:\r\n" + QDir::toNativeSeparators(blocked) + "\r\n"));

    // The list's table cannot be read.
    TestEnv::exec("ALTER TABLE tb_articoli RENAME TO tb_altro");
    r = exportListToFile(datArticles, ordByCode, dir.filePath("articoli.xlsx"), "XLSX");
    QCOMPARE(r.dbError.intMessage, 100);
    QVERIFY(r.dbError.strDetails.contains("tb_articoli"));
    QVERIFY(!QFile::exists(dir.filePath("articoli.xlsx")));
    QCOMPARE(env.messages().count(), 0);
}

QTEST_GUILESS_MAIN(TestImportJobs)
#include "tst_importjobs.moc"
