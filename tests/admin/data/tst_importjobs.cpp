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
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

const QStringList kHeads{"Ragione Sociale", "Indirizzo", "Cap", "Comune", "Provincia", "Codice fiscale",
                         "Partita Iva", "Telefono", "Fax", "EMail", "Cellulare", "Note"};

QStringList storedNames()
{
    const DbRows rows = TestEnv::query("SELECT A_CliRagioneSociale FROM tb_clienti ORDER BY A_CliRagioneSociale");
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r)
        out << rows.text(0, r);
    return out;
}

qint64 customers() { return TestEnv::query("SELECT COUNT(*) FROM tb_clienti").number(0, 0); }

} // namespace

class TestImportJobs : public QObject
{
    Q_OBJECT
private slots:
    void badSources_data();
    void badSources();
    void nothingToImport_data();
    void nothingToImport();
    void sheetNameInAnyCase_data();
    void sheetNameInAnyCase();
    void textSourceFillsMissingCells();
    void failedInsertRollsBack();
    void dataFileThatDoesNotOpen();
    void exportFailures();
    void exportOnFullDisk_data();
    void exportOnFullDisk();
    void workbookWithFarCells();
    void textLinesThatDoNotParse_data();
    void textLinesThatDoNotParse();
    void textEncodings_data();
    void textEncodings();
    void valuesCutToTheColumnWidths();
    void valuesCutByCharacters_data();
    void valuesCutByCharacters();
};

void TestImportJobs::nothingToImport_data()
{
    QTest::addColumn<QString>("source");  // what the test writes
    QTest::addColumn<QString>("ext");
    QTest::newRow("empty text file") << "empty.txt" << "TXT";
    QTest::newRow("text of a byte-order mark alone") << "mark.txt" << "TXT";
    QTest::newRow("text template") << "template.txt" << "TXT";
    QTest::newRow("text rows without a name") << "noname.txt" << "txt";
    QTest::newRow("workbook template") << "template.xlsx" << "XLSX";
    QTest::newRow("workbook with an empty sheet") << "empty.xlsx" << "xlsx";
    QTest::newRow("workbook rows without a name") << "noname.xlsx" << "XLSX";
    QTest::newRow("spreadsheet with an empty sheet") << "empty.ods" << "ODS";
    QTest::newRow("spreadsheet of headings alone") << "heads.ods" << "ods";
    QTest::newRow("old workbook with an empty sheet") << "empty.xls" << "XLS";
    QTest::newRow("old workbook of headings alone") << "heads.xls" << "xls";
}

// A source that holds no customer ends the job as done, with nothing to
// show and nothing written: nothing to import is no failure.
void TestImportJobs::nothingToImport()
{
    QFETCH(QString, source);
    QFETCH(QString, ext);
    TestEnv env;
    TestEnv::exec("INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliTipo) VALUES ('Primo', 'CLI')");
    const DbRows before = TestEnv::query("SELECT * FROM tb_clienti");
    QTemporaryDir dir;
    const QString path = dir.filePath(source);
    const QList<QStringList> noName{kHeads, {"", "Via Roma 1", "20100"}, {"", "", "", "Milano"}};
    if (source == "empty.txt")
        writeFile(path, {});
    else if (source == "mark.txt")
        writeFile(path, "\xEF\xBB\xBF");
    else if (source.startsWith("template"))
        QVERIFY(writeCustomerImportTemplate(path, ext).done);
    else if (source == "noname.txt")
        writeFile(path, kHeads.join('\t').toUtf8() + "\r\n\tVia Roma 1\t20100\r\n\t\r\n");
    else if (source == "empty.xlsx")
        writeWorkbook(path, "Clienti", {});
    else if (source == "noname.xlsx")
        writeWorkbook(path, "Clienti", noName);
    else if (source == "empty.ods")
        writeOds(path, "Clienti", {});
    else if (source == "heads.ods")
        writeOds(path, "Clienti", {kHeads});
    else if (source == "empty.xls")
        writeXls(path, "Clienti", {});
    else if (source == "heads.xls")
        writeXls(path, "Clienti", {kHeads});

    const ImportExportResult r = importCustomersFromFile(path, ext);
    QVERIFY2(!r.dbError.failed(), qPrintable(r.dbError.strDetails));
    QCOMPARE(r.message, 0);
    QVERIFY(r.done);
    QCOMPARE(env.messages().count(), 0);
    const DbRows after = TestEnv::query("SELECT * FROM tb_clienti");
    QCOMPARE(after.rowCount(), 1);
    for (int c = 0; c < after.colCount(); ++c)
        QCOMPARE(after.text(c, 0), before.text(c, 0));
    // Nothing left beside the source.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{source});
}

void TestImportJobs::sheetNameInAnyCase_data()
{
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("sheet");
    for (const QString &sheet : {QStringLiteral("Clienti"), QStringLiteral("CLIENTI"), QStringLiteral("clienti"),
                                 QStringLiteral("cLiEnTi")}) {
        QTest::addRow("workbook %s", qPrintable(sheet)) << "xlsx" << sheet;
        QTest::addRow("workbook of inline texts %s", qPrintable(sheet)) << "XLSX" << sheet;
        QTest::addRow("spreadsheet %s", qPrintable(sheet)) << "ods" << sheet;
        QTest::addRow("old workbook %s", qPrintable(sheet)) << "xls" << sheet;
    }
}

// The customers' sheet is found whatever the case of its name, and read
// whole: texts stored in their cells ("inlineStr", as other producers write
// them) as well as shared ones.
void TestImportJobs::sheetNameInAnyCase()
{
    QFETCH(QString, ext);
    QFETCH(QString, sheet);
    TestEnv env;
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti." + ext.toLower());
    const QList<QStringList> rows{kHeads,
                                  {"Rossi & Figli", "Via Roma 1", "20100", "Milano", "MI", "RSS", "IT01", "02 1",
                                   "02 2", "r@f.it", "333", "nota"}};
    if (ext == "ods")
        writeOds(path, sheet, rows);
    else if (ext == "xls")
        writeXls(path, sheet, rows);
    else if (ext == "XLSX")
        writeInlineStringWorkbook(path, rows, sheet);
    else
        writeWorkbook(path, sheet, rows);
    const ImportExportResult r = importCustomersFromFile(path, ext);
    QVERIFY2(r.done, qPrintable(r.dbError.strDetails));
    const DbRows got = TestEnv::query("SELECT A_CliRagioneSociale, A_CliComune, A_CliNote FROM tb_clienti");
    QCOMPARE(got.rowCount(), 1);
    QCOMPARE(got.text(0, 0), QString("Rossi & Figli"));
    QCOMPARE(got.text(1, 0), QString("Milano"));
    QCOMPARE(got.text(2, 0), QString("nota"));
    QCOMPARE(env.messages().count(), 0);
}

// How each source is made, and what the import answers.
void TestImportJobs::badSources_data()
{
    QTest::addColumn<QString>("source");  // what the test writes
    QTest::addColumn<QString>("ext");
    QTest::addColumn<bool>("done");
    QTest::addColumn<int>("dbMessage");   // database error window, 0 none
    QTest::addColumn<int>("message");     // error box, 0 none
    QTest::addColumn<int>("stored");      // customers afterwards

    QTest::newRow("zip that is no workbook") << "plainzip.xlsx" << "XLSX" << false << 103 << 0 << 0;
    QTest::newRow("workbook missing columns") << "narrow.xlsx" << "XLSX" << false << 0 << 100 << 0;
    QTest::newRow("workbook without the sheet") << "othersheet.xlsx" << "XLSX" << false << 103 << 0 << 0;
    QTest::newRow("text posing as a workbook") << "notabook.xlsx" << "xlsx" << false << 103 << 0 << 0;
    QTest::newRow("text posing as an old workbook") << "notabook.xls" << "xls" << false << 103 << 0 << 0;
    QTest::newRow("workbook missing") << "missing.xlsx" << "XLSX" << false << 103 << 0 << 0;
    // An empty file is no workbook (unlike an empty text file, which holds
    // no line).
    QTest::newRow("empty file posing as a workbook") << "zero.xlsx" << "XLSX" << false << 103 << 0 << 0;
    QTest::newRow("empty file posing as an old workbook") << "zero.xls" << "XLS" << false << 103 << 0 << 0;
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
    if (source == "narrow.xlsx")
        writeWorkbook(path, "Clienti", {kHeads.mid(0, 11), {"Rossi", "Via"}});
    else if (source == "othersheet.xlsx")
        writeWorkbook(path, "Foglio1", {kHeads, {"Rossi"}});
    else if (source.startsWith("notabook"))
        writeFile(path, "Ragione Sociale\tIndirizzo\r\nRossi\tVia\r\n");
    else if (source.startsWith("zero"))
        writeFile(path, {});
    else if (source == "clienti.csv")
        writeFile(path, "Rossi;Via\r\n");
    else if (source == "plainzip.xlsx")
        writeZip(path, {{"note.txt", "niente"}});
    else if (source == "good.xlsx")
        writeWorkbook(path, "Clienti", {kHeads, {"Rossi Srl", "Via Roma 1"}});

    const ImportExportResult r = importCustomersFromFile(path, ext);
    QCOMPARE(r.done, done);
    QCOMPARE(r.dbError.intMessage, dbMessage);
    QCOMPARE(r.message, message);
    if (dbMessage) {
        QVERIFY2(r.dbError.strDetails.startsWith("Errore:\r\n"), qPrintable(r.dbError.strDetails));
        QVERIFY(r.dbError.strDetails.contains(QDir::toNativeSeparators(source.startsWith("nofolder") ? dir.filePath("nofolder")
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

void TestImportJobs::exportOnFullDisk_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("blnTemplate");
    QTest::addColumn<int>("limit");  // bytes the process may write into a file
    QTest::newRow("text export") << "lista.txt" << false << 1024;
    QTest::newRow("workbook export") << "lista.xlsx" << false << 1024;
    QTest::newRow("text template") << "modello.txt" << true << 64;
    QTest::newRow("workbook template") << "modello.xlsx" << true << 1024;
}

// A disk that fills up while the file is written: the user's earlier file
// stays byte for byte and the failure is reported with the file's path.
void TestImportJobs::exportOnFullDisk()
{
    QFETCH(QString, file);
    QFETCH(bool, blnTemplate);
    QFETCH(int, limit);
    TestEnv env;
    for (int i = 0; i < 100; ++i)
        TestEnv::exec("INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliIndirizzo, A_CliTipo) VALUES (?, ?, 'CLI')",
                      {QString("Cliente numero %1 con un nome lungo").arg(i), "Via della Repubblica 1"});
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    const QByteArray earlier = "il file di prima\r\n";
    writeFile(path, earlier);
    const QString ext = QFileInfo(file).suffix();
    const auto run = [&] {
        return blnTemplate ? writeCustomerImportTemplate(path, ext)
                           : exportListToFile(datCustomers, ordByCode, path, ext);
    };

    rlimit old{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = rlim_t(limit);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const ImportExportResult r = run();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);

    QVERIFY(!r.done);
    QCOMPARE(r.dbError.intMessage, 100);
    QVERIFY2(r.dbError.strDetails.startsWith("Errore:\r\n" + QDir::toNativeSeparators(path) + "\r\n"),
             qPrintable(r.dbError.strDetails));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), earlier);
    f.close();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{file});
    // With room on the disk the same job replaces the file.
    QVERIFY(run().done);
    QVERIFY(QFileInfo(path).size() > limit);
    QCOMPARE(env.messages().count(), 0);
}

// One value far from the table (100,000 rows down; the last cell of the
// sheet): the rows are read as they come, not as a block of empty cells.
void TestImportJobs::workbookWithFarCells()
{
    TestEnv env;
    QTemporaryDir dir;
    const QString path = dir.filePath("lontano.xlsx");
    lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Clienti");
    for (int c = 0; c < kHeads.size(); ++c)
        worksheet_write_string(ws, 0, c, kHeads.at(c).toUtf8().constData(), nullptr);
    worksheet_write_string(ws, 1, 0, "Beta", nullptr);
    worksheet_write_string(ws, 2, 0, "Alfa", nullptr);
    worksheet_write_string(ws, 2, 11, "nota", nullptr);
    worksheet_write_string(ws, 100002, 0, "Lontano", nullptr);
    worksheet_write_string(ws, 1048575, 16383, "fine del foglio", nullptr);
    QCOMPARE(workbook_close(wb), LXW_NO_ERROR);

    const ImportExportResult r = importCustomersFromFile(path, "xlsx");
    QVERIFY(r.done);
    QCOMPARE(storedNames(), (QStringList{"Alfa", "Beta", "Lontano"}));
    QCOMPARE(TestEnv::query("SELECT A_CliNote FROM tb_clienti WHERE A_CliRagioneSociale = 'Alfa'").text(0, 0),
             QString("nota"));
    QCOMPARE(env.messages().count(), 0);
}

void TestImportJobs::textLinesThatDoNotParse_data()
{
    QTest::addColumn<QByteArray>("body");  // the lines after the headings
    QTest::addColumn<QString>("line");
    QTest::newRow("quote never closed") << QByteArray("Uno\tVia 1\r\n\"Due\tVia 2\r\nTre\tVia 3\r\n") << "Riga 3";
    QTest::newRow("text after the closing quote") << QByteArray("\"Uno\" Srl\tVia 1\r\nDue\r\n") << "Riga 2";
}

// A line that does not parse refuses the whole file, naming the line, with
// the text file's message; nothing is imported.
void TestImportJobs::textLinesThatDoNotParse()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, line);
    TestEnv env;
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti.txt");
    writeFile(path, kHeads.join('\t').toUtf8() + "\r\n" + body);
    const ImportExportResult r = importCustomersFromFile(path, "TXT");
    QVERIFY(!r.done);
    QCOMPARE(r.dbError.intMessage, 104);
    QVERIFY2(r.dbError.strDetails.contains(line + ":"), qPrintable(r.dbError.strDetails));
    QCOMPARE(customers(), 0);
    QCOMPARE(env.messages().count(), 0);
}

void TestImportJobs::textEncodings_data()
{
    const QString name = QString::fromUtf8("Caffè à è ì ò ù €");
    const QByteArray lines = "Ragione Sociale\tIndirizzo\r\n" + name.toUtf8() + "\tVia\r\n";
    const auto utf16 = [&](QStringConverter::Encoding enc, const QByteArray &bom) {
        QStringEncoder encoder(enc);
        const QByteArray body = encoder(QString::fromUtf8(lines));
        return bom + body;
    };
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Windows-1252") << QByteArray("Ragione Sociale\tIndirizzo\r\nCaff\xE8 \xE0 \xE8 \xEC \xF2 \xF9 \x80\tVia\r\n");
    QTest::newRow("UTF-8") << lines;
    QTest::newRow("UTF-8 with mark") << "\xEF\xBB\xBF" + lines;
    QTest::newRow("UTF-16 LE with mark") << utf16(QStringConverter::Utf16LE, "\xFF\xFE");
    QTest::newRow("UTF-16 BE with mark") << utf16(QStringConverter::Utf16BE, "\xFE\xFF");
}

void TestImportJobs::textEncodings()
{
    QFETCH(QByteArray, bytes);
    TestEnv env;
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti.txt");
    writeFile(path, bytes);
    QVERIFY(importCustomersFromFile(path, "txt").done);
    QCOMPARE(storedNames(), QStringList{QString::fromUtf8("Caffè à è ì ò ù €")});
    QCOMPARE(TestEnv::query("SELECT A_CliIndirizzo FROM tb_clienti").text(0, 0), QString("Via"));
}

// Each value is kept as far as the width of its column.
void TestImportJobs::valuesCutToTheColumnWidths()
{
    TestEnv env;
    QTemporaryDir dir;
    const QString path = dir.filePath("larghi.txt");
    const QStringList row{QString(120, u'R'), QString(60, u'I'), "123456", QString(60, u'C'), "MIL",
                          QString(60, u'F'), QString(60, u'P'), QString(32, u'1'), QString(32, u'2'),
                          QString(60, u'e'), QString(60, u'3'), QString(300, u'n')};
    writeFile(path, kHeads.join('\t').toUtf8() + "\r\n" + row.join('\t').toUtf8() + "\r\n");
    QVERIFY(importCustomersFromFile(path, "TXT").done);
    const DbRows stored = TestEnv::query(
        "SELECT length(A_CliRagioneSociale), length(A_CliIndirizzo), length(A_CliCap), length(A_CliComune), "
        "length(A_CliProvincia), length(A_CliCodiceFiscale), length(A_CliPartitaIva), length(A_CliTelefono), "
        "length(A_CliFax), length(A_CliEmail), length(A_CliCellulare), length(A_CliNote) FROM tb_clienti");
    const QList<int> widths{100, 50, 5, 50, 2, 20, 20, 20, 20, 50, 50, 255};
    for (int c = 0; c < widths.size(); ++c)
        QCOMPARE(qint64(stored.number(c, 0)), qint64(widths.at(c)));
}

void TestImportJobs::valuesCutByCharacters_data()
{
    const QString smile = QString::fromUcs4(U"\U0001F600");   // outside the basic plane
    const QString clef = QString::fromUcs4(U"\U0001D11E");
    QTest::addColumn<int>("cell");          // 0-based cell of the source row
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("stored");
    QTest::newRow("name: the hundredth character outside the plane")
        << 0 << "A_CliRagioneSociale" << QString(99, u'a') + smile + "bc" << QString(99, u'a') + smile;
    QTest::newRow("name: such characters throughout")
        << 0 << "A_CliRagioneSociale" << smile.repeated(120) << smile.repeated(100);
    QTest::newRow("name: the hundred-and-first character outside the plane")
        << 0 << "A_CliRagioneSociale" << QString(100, u'a') + smile << QString(100, u'a');
    QTest::newRow("name: a hundred characters kept whole")
        << 0 << "A_CliRagioneSociale" << QString(98, u'a') + smile + clef << QString(98, u'a') + smile + clef;
    QTest::newRow("province") << 4 << "A_CliProvincia" << "M" + smile + "I" << "M" + smile;
    QTest::newRow("postcode") << 2 << "A_CliCap" << "2010" + clef + "9" << "2010" + clef;
    QTest::newRow("notes") << 11 << "A_CliNote" << QString(254, u'n') + smile + "x" << QString(254, u'n') + smile;
}

// A value is cut after its column's number of characters, never inside
// one: a character outside the basic plane is kept whole or left out whole.
void TestImportJobs::valuesCutByCharacters()
{
    QFETCH(int, cell);
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(QString, stored);
    TestEnv env;
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti.txt");
    QStringList row(12);
    row[0] = "Nome";
    row[cell] = value;
    writeFile(path, kHeads.join('\t').toUtf8() + "\r\n" + row.join('\t').toUtf8() + "\r\n");
    QVERIFY(importCustomersFromFile(path, "TXT").done);
    const DbRows got = TestEnv::query(QString("SELECT %1, hex(%1) FROM tb_clienti").arg(column));
    QCOMPARE(got.rowCount(), 1);
    QCOMPARE(got.text(0, 0), stored);
    QCOMPARE(got.text(1, 0), QString::fromLatin1(stored.toUtf8().toHex().toUpper()));
}

QTEST_GUILESS_MAIN(TestImportJobs)
#include "tst_importjobs.moc"
