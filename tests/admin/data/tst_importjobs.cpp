// The import and export jobs answer with what their window is to show and
// show nothing themselves: a table of bad sources for the customer import,
// and the failures of the export.
#include "admin/data/importexport.h"
#include "admin/data/textsource.h"
#include "core/db.h"
#include "core/globals.h"
#include "filemodes.h"
#include "testharness.h"
#include "workbookfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <xlsxwriter.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Twelve headings in the order of the import's columns. Tests rely on the positions: cell 0 is the
// name, 2 the postcode, 4 the province and 11 the notes, and a row shorter than this leaves its
// last cells out.
const QStringList kHeads{"Ragione Sociale", "Indirizzo", "Cap", "Comune", "Provincia", "Codice fiscale",
                         "Partita Iva", "Telefono", "Fax", "EMail", "Cellulare", "Note"};

QStringList storedNames()
{
    // DbRows takes the column first and the row second, here and throughout. The names come back
    // sorted, so a comparison does not depend on the order of insertion.
    const DbRows rows = TestEnv::query("SELECT A_CliRagioneSociale FROM tb_clienti ORDER BY A_CliRagioneSociale");
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r)
        out << rows.text(0, r);
    return out;
}

qint64 customers() { return TestEnv::query("SELECT COUNT(*) FROM tb_clienti").number(0, 0); }

} // namespace

// The tests share one pattern: a TestEnv with its data file, a temporary folder, a source written
// there, one call of the job, then checks of the result and of the table. A failure shows up in
// dbError.intMessage or in message, and env.messages() must stay at 0 because the job opens no
// window itself.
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
    void textSourcesRefused_data();
    void textSourcesRefused();
    void textBounds_data();
    void textBounds();
    void textExportImportedBack();
    void textSplitAcrossPieces_data();
    void textSplitAcrossPieces();
    void byteOrderMarksKept_data();
    void byteOrderMarksKept();
    void workbookWriterErrors();
    void writtenFilesHaveTheUsersPermissions_data();
    void writtenFilesHaveTheUsersPermissions();
};

void TestImportJobs::nothingToImport_data()
{
    QTest::addColumn<QString>("source");  // what the test writes
    QTest::addColumn<QString>("ext");
    QTest::newRow("empty text file") << "empty.txt" << "TXT";
    QTest::newRow("text of a byte-order mark alone") << "mark.txt" << "TXT";
    // The template is written by the program's own job, so an unfilled template must read back as
    // a list of no customers.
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
    // A copy of the whole row from before the import; comparing every column afterwards also
    // reveals a row that was rewritten, which a count alone would miss.
    const DbRows before = TestEnv::query("SELECT * FROM tb_clienti");
    QTemporaryDir dir;
    const QString path = dir.filePath(source);
    // Rows with an address or a town but an empty first cell. Without a name they make no
    // customer, and they must not make an error either.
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
    // Checked before the rest so that a failure prints the database's own details.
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
    // Four spellings under four kinds of file give sixteen rows, each with a name of its own.
    for (const QString &sheet : {QStringLiteral("Clienti"), QStringLiteral("CLIENTI"), QStringLiteral("clienti"),
                                 QStringLiteral("cLiEnTi")}) {
        QTest::addRow("workbook %s", qPrintable(sheet)) << "xlsx" << sheet;
        // The capitals in the kind do double duty: they tell the test to write inline strings, and
        // they check that the import takes the kind in either case.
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
    // The ampersand has to be escaped in the XML of the newer formats, so this name also shows
    // that it is read back as one character.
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
    // The first, fourth and last cells are checked, so a row that is cut short or shifted would
    // not pass.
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
    // The answer has two separate channels: dbMessage for the database error window and message
    // for the error box. In each row of a failed import exactly one of them is set.
    QTest::addColumn<QString>("source");  // what the test writes
    QTest::addColumn<QString>("ext");
    QTest::addColumn<bool>("done");
    QTest::addColumn<int>("dbMessage");   // database error window, 0 none
    QTest::addColumn<int>("message");     // error box, 0 none
    QTest::addColumn<int>("stored");      // customers afterwards

    QTest::newRow("zip that is no workbook") << "plainzip.xlsx" << "XLSX" << false << 103 << 0 << 0;
    // The file opens as a workbook and the sheet is found, so lacking a column is answered in the
    // error box, unlike the 103 of a file that cannot be read as a workbook.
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
    // The kind is refused whatever the file holds, by the same message as a workbook that lacks a
    // column.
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
    // mid(0, 11) leaves out the last heading, so the sheet has eleven columns where twelve are
    // needed.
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
        // When the folder is missing, the folder's path is looked for in the details; in the other
        // cases it is the path of the source.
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
    // Ordering by the code shows the order of insertion: the file has zeta first, yet Alfa got the
    // lower code, so the import sorts by name before it stores.
    const DbRows rows = TestEnv::query("SELECT A_CliRagioneSociale, A_CliIndirizzo, A_CliNote, A_CliTipo "
                                       "FROM tb_clienti ORDER BY I_CodCliente");
    QCOMPARE(rows.rowCount(), 2);
    QCOMPARE(rows.text(0, 0), QString("Alfa"));
    // QString() equals an empty text as well as a null one, so this holds whichever of the two a
    // missing cell becomes.
    QCOMPARE(rows.text(1, 0), QString());
    QCOMPARE(rows.text(0, 1), QString("zeta"));
    QCOMPARE(rows.text(1, 1), QString("Via Z"));
    // The source has no column for the type; the import fills it in itself.
    QCOMPARE(rows.text(3, 1), QString("CLI"));
    QCOMPARE(env.messages().count(), 0);
}

void TestImportJobs::failedInsertRollsBack()
{
    TestEnv env;
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti.txt");
    // Stored by name, the order is Due, Tre, Uno. The trigger below stops Tre when Due is already
    // in, so a count of 0 afterwards proves that Due was rolled back and not merely that nothing
    // was tried.
    writeFile(path, kHeads.join('\t').toUtf8() + "\r\nUno\r\nDue\r\nTre\r\n");
    TestEnv::exec("CREATE TRIGGER tr_fail BEFORE INSERT ON tb_clienti "
                  "WHEN NEW.A_CliRagioneSociale = 'Tre' BEGIN SELECT RAISE(ABORT, 'forced'); END");
    const ImportExportResult r = importCustomersFromFile(path, "TXT");
    QVERIFY(!r.done);
    QCOMPARE(r.message, 0);
    QCOMPARE(r.dbError.intMessage, 100);
    // The details carry both the statement that failed and the trigger's own text.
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
    // Changed after the data file was made with the right password, so from here on opening it
    // fails.
    gstrDbPassword = "sbagliata";
    // The data file is opened first, whatever the source.
    for (const QString &ext : {QStringLiteral("TXT"), QStringLiteral("CSV")}) {
        const ImportExportResult r = importCustomersFromFile(path, ext);
        QVERIFY(!r.done);
        QCOMPARE(r.dbError.intMessage, 100);
        QCOMPARE(r.message, 0);
    }
    // The export too stops at the opening, before it creates the target.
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
    // No list has the number 9. The result is neither done nor a failure with a text, so a caller
    // has to look at done and not just at the errors.
    r = exportListToFile(9, ordByCode, dir.filePath("lista.txt"), "TXT");
    QVERIFY(!r.done);
    QVERIFY(!r.dbError.failed());
    QVERIFY(QDir(dir.path()).isEmpty());

    // A file that cannot be written: the database error window with the path.
    const QString blocked = dir.filePath("cartella.txt");
    // A folder already stands under the target's name, which makes the writing fail whatever the
    // user's rights are.
    QVERIFY(QDir().mkpath(blocked));
    r = writeCustomerImportTemplate(blocked, "txt");
    QVERIFY(!r.done);
    QCOMPARE(r.dbError.intMessage, 100);
    QVERIFY(r.dbError.strDetails.startsWith("Errore:\r\n" + QDir::toNativeSeparators(blocked) + "\r\n"));
    QVERIFY2(r.dbError.strDetails.endsWith(": è una cartella"), qPrintable(r.dbError.strDetails));

    // Another program writing the same file at this moment (its temporary
    // file locked): the file is in use, and that program's file stays.
    const QString busy = dir.filePath("occupato.txt");
    // The job writes through a file named after the target plus .TMP, so that is the file to lock.
    // An flock belongs to the open file description, not to the process, so this descriptor shuts
    // out the job's own one although both live in the same program.
    const int held = ::open(QFile::encodeName(busy + ".TMP").constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    QVERIFY(held >= 0);
    QCOMPARE(::flock(held, LOCK_EX), 0);
    r = exportListToFile(datCustomers, ordByCode, busy, "TXT");
    ::close(held);
    QVERIFY2(r.dbError.strDetails.endsWith(": il file è in uso da parte di un altro programma"),
             qPrintable(r.dbError.strDetails));
    // The job must neither delete a temporary file that it does not hold nor create the target.
    QVERIFY(QFile::exists(busy + ".TMP") && !QFile::exists(busy));

    // A text longer than a workbook's cell holds: the writer's reason.
    TestEnv::exec("INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliNote, A_CliTipo) VALUES ('Rossi', ?, 'CLI')",
                  {QString(40000, u'x')});
    // The note has 40,000 characters, above the 32,767 that a workbook's cell can hold. The writer
    // refuses it, and no half-made workbook may remain under the target's name.
    r = exportListToFile(datCustomers, ordByCode, dir.filePath("lunga.xlsx"), "XLSX");
    QCOMPARE(r.dbError.intMessage, 100);
    QVERIFY2(r.dbError.strDetails.endsWith("\r\nImpossibile scrivere la cartella di lavoro: un testo supera i "
                                           "32.767 caratteri che una cella può contenere."),
             qPrintable(r.dbError.strDetails));
    QVERIFY(!QFile::exists(dir.filePath("lunga.xlsx")));
    // The long note goes away here, so that the next failure can come from the renamed table
    // alone.
    TestEnv::exec("DELETE FROM tb_clienti");

    // The list's table cannot be read.
    TestEnv::exec("ALTER TABLE tb_articoli RENAME TO tb_altro");
    // With the table renamed the query itself fails, and the details must name the table it asked
    // for.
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
    // Each limit must lie below the size of the finished file, or nothing would fail; the size
    // check at the end of the test proves that it does. The text template is little more than a
    // line of headings, hence 64 where the others have 1024.
    QTest::addColumn<int>("limit");  // bytes the process may write into a file
    QTest::addColumn<QString>("reason");
    const QString tooLarge = "il file supera la dimensione massima consentita";
    // A workbook's failure is told in the words for the zip archive, while the text files give the
    // system's own reason.
    const QString workbook = "Impossibile scrivere la cartella di lavoro: errore di scrittura dell'archivio zip sul disco.";
    QTest::newRow("text export") << "lista.txt" << false << 1024 << tooLarge;
    QTest::newRow("workbook export") << "lista.xlsx" << false << 1024 << workbook;
    QTest::newRow("text template") << "modello.txt" << true << 64 << tooLarge;
    QTest::newRow("workbook template") << "modello.xlsx" << true << 1024 << workbook;
}

// A disk that fills up while the file is written: the user's earlier file
// stays byte for byte and the failure is reported with the file's path.
void TestImportJobs::exportOnFullDisk()
{
    QFETCH(QString, file);
    QFETCH(bool, blnTemplate);
    QFETCH(int, limit);
    QFETCH(QString, reason);
    TestEnv env;
    for (int i = 0; i < 100; ++i)
        TestEnv::exec("INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliIndirizzo, A_CliTipo) VALUES (?, ?, 'CLI')",
                      {QString("Cliente numero %1 con un nome lungo").arg(i), "Via della Repubblica 1"});
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    const QByteArray earlier = "il file di prima\r\n";
    writeFile(path, earlier);
    const QString ext = QFileInfo(file).suffix();
    // The same job runs twice, first under the limit and then without it, so the two outcomes
    // differ by the room on the disk alone.
    const auto run = [&] {
        return blnTemplate ? writeCustomerImportTemplate(path, ext)
                           : exportListToFile(datCustomers, ordByCode, path, ext);
    };

    rlimit old{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write fails with an error instead, as it would on a full disk.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // The soft limit alone is lowered. The hard one stays as it was, so an ordinary user can raise
    // the soft limit again.
    small.rlim_cur = rlim_t(limit);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const ImportExportResult r = run();
    // Limit and signal are put back before the first check: a failed QVERIFY leaves the function
    // at once and would otherwise keep the limit on for the tests that follow.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);

    QVERIFY(!r.done);
    QCOMPARE(r.dbError.intMessage, 100);
    QVERIFY2(r.dbError.strDetails.startsWith("Errore:\r\n" + QDir::toNativeSeparators(path) + "\r\n"),
             qPrintable(r.dbError.strDetails));
    QVERIFY2(r.dbError.strDetails.endsWith(reason), qPrintable(r.dbError.strDetails));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), earlier);
    f.close();
    // Hidden files are listed too, so a temporary file left behind would show up here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{file});
    // With room on the disk the same job replaces the file.
    QVERIFY(run().done);
    // Proves that the limit really was too small for this file.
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
    // Rows are counted from 0, so this is row 100,003 of the sheet, with empty rows between it and
    // the table.
    worksheet_write_string(ws, 100002, 0, "Lontano", nullptr);
    // The last cell a sheet can have: 1,048,576 rows by 16,384 columns. Reading the used range as
    // one block would mean some 17 thousand million cells. Its row has no name in the first
    // column, so it adds no customer.
    worksheet_write_string(ws, 1048575, 16383, "fine del foglio", nullptr);
    // libxlsxwriter assembles the file on closing, so this result tells whether the fixture was
    // written at all.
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
    // The euro sign is there to tell Windows-1252, where it is byte 80, from Latin-1, which has no
    // such character; the accented letters are the same in both.
    const QString name = QString::fromUtf8("Caffè à è ì ò ù €");
    const QByteArray lines = "Ragione Sociale\tIndirizzo\r\n" + name.toUtf8() + "\tVia\r\n";
    // Made this way QStringEncoder writes no mark of its own, so the caller passes the mark as
    // bytes, or nothing for the rows without one.
    const auto utf16 = [&](QStringConverter::Encoding enc, const QByteArray &bom) {
        QStringEncoder encoder(enc);
        // The encoder's call gives a proxy object; naming the type QByteArray makes it convert
        // here, while the encoder still exists.
        const QByteArray body = encoder(QString::fromUtf8(lines));
        return bom + body;
    };
    QTest::addColumn<QByteArray>("bytes");
    // An E8 followed by a space is no valid UTF-8, which is what leaves Windows-1252 as the
    // reading.
    QTest::newRow("Windows-1252") << QByteArray("Ragione Sociale\tIndirizzo\r\nCaff\xE8 \xE0 \xE8 \xEC \xF2 \xF9 \x80\tVia\r\n");
    QTest::newRow("UTF-8") << lines;
    QTest::newRow("UTF-8 with mark") << "\xEF\xBB\xBF" + lines;
    QTest::newRow("UTF-16 LE with mark") << utf16(QStringConverter::Utf16LE, "\xFF\xFE");
    QTest::newRow("UTF-16 BE with mark") << utf16(QStringConverter::Utf16BE, "\xFE\xFF");
    // With no mark, the byte order has to be worked out from the text's own bytes.
    QTest::newRow("UTF-16 LE without mark") << utf16(QStringConverter::Utf16LE, {});
    QTest::newRow("UTF-16 BE without mark") << utf16(QStringConverter::Utf16BE, {});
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
    // Each value is longer than its column: six characters for a postcode of five, three for a
    // province of two, 300 for notes of 255.
    const QStringList row{QString(120, u'R'), QString(60, u'I'), "123456", QString(60, u'C'), "MIL",
                          QString(60, u'F'), QString(60, u'P'), QString(32, u'1'), QString(32, u'2'),
                          QString(60, u'e'), QString(60, u'3'), QString(300, u'n')};
    writeFile(path, kHeads.join('\t').toUtf8() + "\r\n" + row.join('\t').toUtf8() + "\r\n");
    QVERIFY(importCustomersFromFile(path, "TXT").done);
    // SQLite's length() counts characters for a text, not bytes, which is the unit the widths are
    // given in.
    const DbRows stored = TestEnv::query(
        "SELECT length(A_CliRagioneSociale), length(A_CliIndirizzo), length(A_CliCap), length(A_CliComune), "
        "length(A_CliProvincia), length(A_CliCodiceFiscale), length(A_CliPartitaIva), length(A_CliTelefono), "
        "length(A_CliFax), length(A_CliEmail), length(A_CliCellulare), length(A_CliNote) FROM tb_clienti");
    // In the order of the SELECT above; the two lists must change together.
    const QList<int> widths{100, 50, 5, 50, 2, 20, 20, 20, 20, 50, 50, 255};
    for (int c = 0; c < widths.size(); ++c)
        QCOMPARE(qint64(stored.number(c, 0)), qint64(widths.at(c)));
}

void TestImportJobs::valuesCutByCharacters_data()
{
    // One character, but two units in a QString and four bytes in UTF-8. A cut that counts units
    // would be a place short, or would split the pair.
    const QString smile = QString::fromUcs4(U"\U0001F600");   // outside the basic plane
    const QString clef = QString::fromUcs4(U"\U0001D11E");
    QTest::addColumn<int>("cell");          // 0-based cell of the source row
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("stored");
    // The emoji is the hundredth character but fills units 100 and 101. Cutting at 100 units would
    // keep the first half of its pair; cutting by characters keeps it whole.
    QTest::newRow("name: the hundredth character outside the plane")
        << 0 << "A_CliRagioneSociale" << QString(99, u'a') + smile + "bc" << QString(99, u'a') + smile;
    // 120 emoji are 240 units. The hundred that are kept take 200 units, twice what a limit
    // counted in units would allow.
    QTest::newRow("name: such characters throughout")
        << 0 << "A_CliRagioneSociale" << smile.repeated(120) << smile.repeated(100);
    QTest::newRow("name: the hundred-and-first character outside the plane")
        << 0 << "A_CliRagioneSociale" << QString(100, u'a') + smile << QString(100, u'a');
    // 98 + 2 characters are exactly 100 although they take 102 units, so nothing is cut.
    QTest::newRow("name: a hundred characters kept whole")
        << 0 << "A_CliRagioneSociale" << QString(98, u'a') + smile + clef << QString(98, u'a') + smile + clef;
    QTest::newRow("province") << 4 << "A_CliProvincia" << "M" + smile + "I" << "M" + smile;
    // Four digits and the clef fill the five places, and the 9 is dropped.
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
    // Twelve empty cells. The name is set first because a row without one is not imported; in the
    // rows for cell 0 the tested value then replaces it.
    QStringList row(12);
    row[0] = "Nome";
    row[cell] = value;
    writeFile(path, kHeads.join('\t').toUtf8() + "\r\n" + row.join('\t').toUtf8() + "\r\n");
    QVERIFY(importCustomersFromFile(path, "TXT").done);
    // The hex shows the bytes as stored, so half a character in the data file cannot be hidden by
    // the conversion back to QString. Both %1 take the column's name.
    const DbRows got = TestEnv::query(QString("SELECT %1, hex(%1) FROM tb_clienti").arg(column));
    QCOMPARE(got.rowCount(), 1);
    QCOMPARE(got.text(0, 0), stored);
    QCOMPARE(got.text(1, 0), QString::fromLatin1(stored.toUtf8().toHex().toUpper()));
}

// Sources that are no text file, or go past the bounds of one: message 104
// with the reason, the file left as it was and nothing imported. None of
// them is read whole, and none keeps the program waiting.
void TestImportJobs::textSourcesRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    const QString notText = "Non è un file di testo";
    // Opening a pipe that has no writer would block, so the kind of the file has to be known
    // before a plain read.
    QTest::newRow("named pipe") << "fifo" << notText;
    // /dev/zero never ends, so a reader that waited for the end of the file would not return.
    QTest::newRow("link to /dev/zero") << "zero" << notText;
    QTest::newRow("folder") << "folder" << notText;
    QTest::newRow("socket") << "socket" << notText;
    // 256 x 1,048,576 = 268,435,456 bytes is the most allowed; the file is one byte longer.
    QTest::newRow("256 MiB and one byte") << "huge" << "supera 268.435.456 byte";
    QTest::newRow("a line of 1 MiB of tabs") << "tabs" << "Riga 2: la riga ha più di 16.384 valori";
    QTest::newRow("2 MiB of empty lines") << "empty lines" << "più di 1.048.576 righe";
    QTest::newRow("a value of 32,768 characters") << "long value" << "Riga 2: un valore supera 32.767 caratteri";
    // The count of characters stops the reading at the bound, so a quote that is never closed does
    // not gather the rest of the file.
    QTest::newRow("a quote left open on 64 KiB") << "open quote" << "Riga 2: un valore supera 32.767 caratteri";
    QTest::newRow("NUL characters in UTF-8") << "nul" << "Riga 2: il file contiene caratteri nulli";
    QTest::newRow("UTF-16 of an odd length") << "odd utf16" << "non corrisponde alla sua codifica (UTF-16 LE)";
    QTest::newRow("UTF-8 mark on other text") << "bad utf8" << "non corrisponde alla sua codifica (UTF-8)";
    QTest::newRow("no file") << "missing" << "Impossibile aprire il file: il file o la cartella non esiste.";
    QTest::newRow("a link to itself")
        << "loop" << "Impossibile aprire il file: troppi collegamenti simbolici nel percorso.";
}

void TestImportJobs::textSourcesRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    TestEnv env;
    QTemporaryDir dir;
    const QString path = dir.filePath("Clienti.txt");
    const QByteArray head = kHeads.join('\t').toUtf8() + "\r\n";
    const QByteArray name = QFile::encodeName(path);
    int listener = -1;
    if (kind == "fifo") {
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    } else if (kind == "zero") {
        QVERIFY(QFile::link("/dev/zero", path));
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == "socket") {
        // bind creates the socket's file at the path. The descriptor stays open until the import
        // has returned.
        listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // Strictly less, so that a byte is left for the closing NUL, which the zeroed structure
        // provides since just the name's own bytes are copied.
        QVERIFY(size_t(name.size()) < sizeof addr.sun_path);
        std::memcpy(addr.sun_path, name.constData(), size_t(name.size()));
        QCOMPARE(::bind(listener, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    } else if (kind == "huge") {
        // A file of holes: no byte of it is ever on the disk.
        writeFile(path, head + "Rossi\r\n");
        QVERIFY(QFile::resize(path, (qint64(256) << 20) + 1));
    } else if (kind == "tabs") {
        // 1,048,576 tabs make that many values and one more, far above the 16,384 allowed on a
        // line.
        writeFile(path, head + "Rossi" + QByteArray(1 << 20, '\t') + "\r\n");
    } else if (kind == "empty lines") {
        // 2,097,152 line ends, twice the number of lines allowed, in a file of about 2 MiB that is
        // well inside the bound on bytes.
        writeFile(path, head + "Rossi\r\n" + QByteArray(1 << 21, '\n') + "Bianchi\r\n");
    } else if (kind == "long value") {
        writeFile(path, head + "Rossi\t" + QByteArray(32768, 'x') + "\r\n");
    } else if (kind == "open quote") {
        writeFile(path, head + "\"Rossi\tVia\r\n" + QByteArray(1 << 16, 'x'));
    } else if (kind == "nul") {
        // The length is given because a plain C string would stop at the NUL: 8 bytes for the
        // first line with its end and 9 for the second make 17.
        writeFile(path, head + QByteArray("Ros\0si\r\nBianchi\r\n", 17));
    } else if (kind == "odd utf16") {
        QStringEncoder encoder(QStringConverter::Utf16LE);
        // One byte too many after whole two-byte units, so the last character of the UTF-16 text
        // is incomplete.
        writeFile(path, QByteArray(encoder(QString::fromUtf8(head + "Rossi\r\n"))) + "x");
    } else if (kind == "bad utf8") {
        // The same E8 in a file without a mark would make it Windows-1252. The mark declares
        // UTF-8, so here it is an error and not a reason to try another encoding.
        writeFile(path, "\xEF\xBB\xBF" + head + "Caff\xE8\r\n");
    } else if (kind == "loop") {
        QVERIFY(QFile::link(path, path));
    }
    // Taken just for regular files of modest size. Reading the pipe or /dev/zero would hang the
    // test, and the huge file would fill memory; for those the comparison below is skipped.
    const QByteArray before = QFileInfo(path).isFile() && kind != "zero" && kind != "huge" ? readFile(path) : QByteArray();

    const ImportExportResult r = importCustomersFromFile(path, "TXT");
    // Closed before the checks, because a failing one returns at once and would leave the
    // descriptor open.
    if (listener >= 0)
        ::close(listener);
    QVERIFY(!r.done);
    QCOMPARE(r.dbError.intMessage, 104);
    QCOMPARE(r.message, 0);
    QVERIFY2(r.dbError.strDetails.startsWith("Errore:\r\n" + QDir::toNativeSeparators(path) + "\r\n"),
             qPrintable(r.dbError.strDetails));
    QVERIFY2(r.dbError.strDetails.contains(reason), qPrintable(r.dbError.strDetails));
    QCOMPARE(customers(), 0);
    if (!before.isEmpty())
        QCOMPARE(readFile(path), before);
    QCOMPARE(env.messages().count(), 0);
}

// Each bound holds a source exactly at it, and refuses one past it, naming
// the line. Small bounds stand for the real ones.
void TestImportJobs::textBounds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");  // empty: read
    // A refused source is expected to give no rows at all, hence the zeros beside the errors.
    QTest::addColumn<int>("rows");
    // Bounds: 64 bytes, 4 lines, 3 values on a line, 5 characters a value.
    QTest::newRow("four lines") << QByteArray("H\r\na\r\nb\r\nc\r\n") << "" << 4;
    QTest::newRow("four lines, the last without its end") << QByteArray("H\r\na\r\nb\r\nc") << "" << 4;
    // A last line without its line end still counts as a line, so this is the fifth.
    QTest::newRow("five lines") << QByteArray("H\r\na\r\nb\r\nc\r\nd") << "più di 4 righe" << 0;
    QTest::newRow("empty lines count") << QByteArray("H\r\n\r\n\r\n\r\nd\r\n") << "più di 4 righe" << 0;
    QTest::newRow("line breaks inside a value count") << QByteArray("H\r\n\"\n\n\n\"\r\n") << "più di 4 righe" << 0;
    QTest::newRow("three values") << QByteArray("H\r\na\tb\tc\r\n") << "" << 2;
    // The tab after c opens a fourth value, empty but counted.
    QTest::newRow("four values") << QByteArray("H\r\na\tb\tc\t\r\n") << "Riga 2: la riga ha più di 3 valori" << 0;
    // The second value takes seven characters in the file but four when read: the enclosing quotes
    // do not count, and a doubled quote counts once.
    QTest::newRow("five characters") << QByteArray("H\r\nabcde\t\"ab\"\"c\"\r\n") << "" << 2;
    QTest::newRow("six characters") << QByteArray("H\r\nabcdef\r\n") << "Riga 2: un valore supera 5 caratteri" << 0;
    // The line break inside the quotes counts as two characters, so ab, CR LF and cd make six. The
    // line named is 3, where the value starts.
    QTest::newRow("six characters quoted")
        << QByteArray("H\r\nx\r\n\"ab\r\ncd\"\r\n") << "Riga 3: un valore supera 5 caratteri" << 0;
    // 7 bytes of headings and 3 x 19 of rows make 64. The source stands at all four bounds at
    // once: 64 bytes, 4 lines, 3 values and 5 characters.
    QTest::newRow("64 bytes") << "Habcd\r\n" + QByteArray("abcde\tabcde\tabcde\r\n").repeated(3) << "" << 4;
    // The 65 tabs also go past the number of values, so the message shows that the size is judged
    // first.
    QTest::newRow("65 bytes") << QByteArray(65, '\t') << "supera 64 byte" << 0;
}

void TestImportJobs::textBounds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QFETCH(int, rows);
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti.txt");
    writeFile(path, bytes);
    TextSourceBounds bounds;
    bounds.intMaxBytes = 64;
    bounds.intMaxLines = 4;
    bounds.intMaxFields = 3;
    bounds.intMaxChars = 5;
    QList<QStringList> got;
    int columns = 0;
    QString why;
    const bool ok = mblnReadTextSource(path, 0, got, columns, why, bounds);
    // Reading must succeed exactly when the row expects no error.
    QVERIFY2(ok == error.isEmpty(), qPrintable(why));
    if (ok) {
        if (rows)
            QCOMPARE(got.size(), rows);
    } else {
        QVERIFY2(why.contains(error), qPrintable(why));
        // A refusal hands back no rows, not even the lines read before the one at fault.
        QVERIFY(got.isEmpty());
    }
}

// The text the export writes (UTF-8 without a mark, values with a tab, a
// line break or a leading quote enclosed in quotes) imports back as it was,
// also through a link to it.
void TestImportJobs::textExportImportedBack()
{
    TestEnv env;
    // One name for each reason to enclose a value: a leading quote, a tab and a line break; the
    // first tests the encoding instead. The notes end in a quoted word, so quotes in the middle of
    // a value are covered too.
    const QStringList names{QString::fromUtf8("Caffè Società €"), "\"Quoted\" name", "Tab\there", "Multi\r\nline"};
    for (const QString &n : names)
        TestEnv::exec("INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliNote, A_CliTipo) VALUES (?, ?, 'CLI')",
                      {n, n + " \"nota\""});
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti.txt");
    QVERIFY(exportListToFile(datCustomers, ordByCode, path, "txt").done);
    // Importing back then depends on recognising UTF-8 by its bytes alone.
    QVERIFY(!readFile(path).startsWith("\xEF\xBB\xBF"));
    // A link to a regular file is accepted, unlike the link to /dev/zero among the refused
    // sources.
    const QString link = dir.filePath("collegamento.txt");
    QVERIFY(QFile::link(path, link));
    TestEnv::exec("DELETE FROM tb_clienti");
    const ImportExportResult r = importCustomersFromFile(link, "TXT");
    QVERIFY2(r.done, qPrintable(r.dbError.strDetails));
    // No order is asked for, so each row is matched on its own: its name must be one of the list,
    // and its note must be built from that same name.
    const DbRows got = TestEnv::query("SELECT A_CliRagioneSociale, A_CliNote FROM tb_clienti");
    QCOMPARE(got.rowCount(), names.size());
    for (int i = 0; i < got.rowCount(); ++i) {
        QVERIFY2(names.contains(got.text(0, i)), qPrintable(got.text(0, i)));
        QCOMPARE(got.text(1, i), got.text(0, i) + " \"nota\"");
    }
    QCOMPARE(env.messages().count(), 0);
}

// The file is read in pieces of 1 MiB: a character, a line end or a pair of
// UTF-16 units across the end of a piece reads as whole, and a byte that is
// no UTF-8 past the first piece still makes the file Windows-1252.
void TestImportJobs::textSplitAcrossPieces_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("at");  // bytes of the name's line in the first piece
    // Caff takes four bytes and è two, so five bytes leave the second half of è to the next piece.
    QTest::newRow("è after its first byte") << "UTF-8" << QString::fromUtf8("Caffè") << 5;
    QTest::newRow("€ after its first byte") << "UTF-8" << QString::fromUtf8("€uro") << 1;
    QTest::newRow("€ after its second byte") << "UTF-8" << QString::fromUtf8("€uro") << 2;
    // Rossi, a tab, Via and CR are 5 + 1 + 3 + 1 = 10 bytes, so the LF opens the second piece and
    // must not count as another line.
    QTest::newRow("CR LF split") << "UTF-8" << QString("Rossi") << 10;
    // The whole first piece is plain ASCII and so would pass as UTF-8; the byte that decides comes
    // first in the second piece.
    QTest::newRow("è of Windows-1252 in the second piece") << "Windows-1252" << QString::fromUtf8("Caffè") << 4;
    // "Sol " is four units, 8 bytes, and the first half of the clef's pair makes 10; the other
    // half lies in the next piece.
    QTest::newRow("UTF-16 LE pair split") << "UTF-16LE" << QString::fromUtf8("Sol 𝄞 sì") << 10;
    QTest::newRow("UTF-16 BE pair split") << "UTF-16BE" << QString::fromUtf8("Sol 𝄞 sì") << 10;
    // A zero-width no-break space (the character of a byte-order mark) is
    // the file's mark only at its very start.
    const QString marked = QString(QChar(0xFEFF)) + "Rossi";
    // In UTF-8 the character is the three bytes EF BB BF, so 0 to 3 covers every place a piece can
    // end at; in UTF-16 it is one unit, which lies wholly before or after the split.
    QTest::newRow("U+FEFF opening the second piece") << "UTF-8" << marked << 0;
    QTest::newRow("U+FEFF after its first byte") << "UTF-8" << marked << 1;
    QTest::newRow("U+FEFF after its second byte") << "UTF-8" << marked << 2;
    QTest::newRow("U+FEFF closing the first piece") << "UTF-8" << marked << 3;
    QTest::newRow("U+FEFF opening the second piece, UTF-16 LE") << "UTF-16LE" << marked << 0;
    QTest::newRow("U+FEFF closing the first piece, UTF-16 LE") << "UTF-16LE" << marked << 2;
    QTest::newRow("U+FEFF opening the second piece, UTF-16 BE") << "UTF-16BE" << marked << 0;
    QTest::newRow("U+FEFF closing the first piece, UTF-16 BE") << "UTF-16BE" << marked << 2;
}

void TestImportJobs::textSplitAcrossPieces()
{
    QFETCH(QString, encoding);
    QFETCH(QString, name);
    QFETCH(int, at);
    const int unit = encoding.startsWith("UTF-16") ? 2 : 1;
    const auto encode = [&](const QString &text) {
        // Latin-1 stands in for Windows-1252 because the one such row has è, the same byte in
        // both. A name with a euro sign would need another way.
        if (encoding == "Windows-1252")
            return text.toLatin1();
        QStringEncoder encoder(encoding == "UTF-8"      ? QStringConverter::Utf8
                               : encoding == "UTF-16LE" ? QStringConverter::Utf16LE
                                                        : QStringConverter::Utf16BE);
        return QByteArray(encoder(text));
    };
    // The headings, padded, and lines of tabs alone (no value: left out)
    // bring the name's line to its place.
    const int before = ((1 << 20) - at) / unit;
    // 999 tabs and a line end make 1,000 characters, which keeps the sums easy and the line below
    // the bound of 16,384 values.
    const QString tabs = QString(999, u'\t') + u'\n';
    // The 40 held back keep the padding of the headings from going negative. With 524,283
    // characters there are 524 tab lines.
    const int intTabLines = (before - 40) / int(tabs.size());
    // The 16 are "Ragione Sociale" and its line end. The spaces take up the rest: 524,283 - 16 -
    // 524,000 = 267.
    const QString heads = "Ragione Sociale" + QString(before - 16 - intTabLines * int(tabs.size()), u' ') + u'\n';
    QString text = heads;
    for (int i = 0; i < intTabLines; ++i)
        text += tabs;
    // Guards the sums above: if they were off, the split would fall elsewhere and the test would
    // pass without testing it.
    QCOMPARE(encode(text).size(), (1 << 20) - at);
    text += name + "\tVia\r\n\"Aperta";
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti.txt");
    writeFile(path, encode(text));
    QList<QStringList> rows;
    int columns = 0;
    QString why;
    // The quote left open at the end names its line: every line end was
    // counted once.
    QVERIFY(!mblnReadSource(path, "TXT", QString(), rows, columns, why));
    QVERIFY2(why.startsWith(QString("Riga %1:").arg(intTabLines + 3)), qPrintable(why));
    // The seven characters are the quote and the word Aperta; without them the same text is well
    // formed.
    writeFile(path, encode(text.chopped(7)));
    QVERIFY2(mblnReadSource(path, "TXT", QString(), rows, columns, why), qPrintable(why));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(1), (QStringList{name, "Via"}));
    QCOMPARE(columns, 2);
}

void TestImportJobs::byteOrderMarksKept_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QStringList>>("rows");
    const QString feff(QChar(0xFEFF));
    const QString heads = "Ragione Sociale\tIndirizzo\r\n";
    const QStringList head{"Ragione Sociale", "Indirizzo"};
    struct Case
    {
        const char *name;
        QString text;  // after the file's own mark, when it has one
        QList<QStringList> rows;
        // Without the file's own mark, a leading U+FEFF in the text would itself be taken for that
        // mark, so the first two cases make sense in marked files alone.
        bool blnMarkedOnly;  // a case only of a file with its own mark
    };
    const QList<Case> cases{
        {"the file's own mark", heads + "Rossi\tRoma\r\n", {head, {"Rossi", "Roma"}}, true},
        {"a second mark after the file's own", feff + heads + "Rossi\r\n",
         {{feff + "Ragione Sociale", "Indirizzo"}, {"Rossi"}}, true},
        {"a mark inside a value", heads + "Ros" + feff + "si\tRoma\r\n", {head, {"Ros" + feff + "si", "Roma"}}, false},
        {"a mark opening a line", heads + feff + "Rossi\tRoma\r\n", {head, {feff + "Rossi", "Roma"}}, false},
        {"a mark ending the file", heads + "Rossi\tRoma" + feff, {head, {"Rossi", "Roma" + feff}}, false},
        {"a mark alone on the last line", heads + "Rossi\r\n" + feff, {head, {"Rossi"}, {feff}}, false},
    };
    // Three encodings with six cases marked and four unmarked give thirty rows.
    for (const QString &encoding : {QStringLiteral("UTF-8"), QStringLiteral("UTF-16LE"), QStringLiteral("UTF-16BE")})
        for (const bool blnMark : {true, false})
            for (const Case &c : cases) {
                if (c.blnMarkedOnly && !blnMark)
                    continue;
                QStringEncoder encoder(encoding == "UTF-8"      ? QStringConverter::Utf8
                                       : encoding == "UTF-16LE" ? QStringConverter::Utf16LE
                                                                : QStringConverter::Utf16BE);
                // Encoding U+FEFF yields the mark's bytes in the right order for each encoding; an
                // empty text yields none.
                const QByteArray mark = encoder(blnMark ? feff : QString());
                QTest::addRow("%s, %s%s", c.name, qPrintable(encoding), blnMark ? " with its mark" : "")
                    << mark + QByteArray(encoder(c.text)) << c.rows;
            }
    // E8 followed by EF is no valid UTF-8, so the file is read as Windows-1252 and the three bytes
    // after it are three ordinary characters.
    QTest::newRow("the bytes of a UTF-8 mark in Windows-1252 text")
        << QByteArray("Ragione Sociale\r\nCaff\xE8\xEF\xBB\xBF\r\n")
        << QList<QStringList>{{"Ragione Sociale"}, {QString::fromUtf8("Caffèï»¿")}};
}

// Every character of the text is kept, the zero-width no-break space too,
// but for the byte-order mark the file starts with.
void TestImportJobs::byteOrderMarksKept()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QStringList>, rows);
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti.txt");
    writeFile(path, bytes);
    QList<QStringList> got;
    int columns = 0;
    QString why;
    QVERIFY2(mblnReadSource(path, "TXT", QString(), got, columns, why), qPrintable(why));
    QCOMPARE(got, rows);
}

// Each failure of the workbook writer has its reason in Italian, none the
// writer's own English text, and no two the same words.
void TestImportJobs::workbookWriterErrors()
{
    QSet<QString> seen;
    // Runs over every code between the library's "no error" and its end marker, so a library that
    // adds a code makes this test ask for its words.
    for (int code = LXW_NO_ERROR + 1; code < LXW_MAX_ERRNO; ++code) {
        const QString why = mstrWorkbookWriterError(code);
        // This opening belongs to the fallback text, so meeting it means that the code has no
        // sentence of its own.
        QVERIFY2(!why.startsWith("errore n. "), qPrintable(QString("code %1 has no words").arg(code)));
        QVERIFY2(!why.contains(QString::fromUtf8(lxw_strerror(lxw_error(code))), Qt::CaseInsensitive), qPrintable(why));
        QVERIFY2(!seen.contains(why), qPrintable(why));
        seen.insert(why);
    }
    // A number past the library's list gets the fallback, which at least shows the number.
    QCOMPARE(mstrWorkbookWriterError(LXW_MAX_ERRNO + 5),
             QString("errore n. %1 del programma che scrive le cartelle di lavoro").arg(LXW_MAX_ERRNO + 5));
}

// Every file the jobs write: a new one has the permissions of any new file
// of the user, a replaced one keeps its own.
void TestImportJobs::writtenFilesHaveTheUsersPermissions_data()
{
    // The rows come from a shared helper, which also has to declare the four columns fetched in
    // the test; this file gives just the names of the writers.
    addFileModeRows({"text export", "workbook export", "text template", "workbook template"});
}

void TestImportJobs::writtenFilesHaveTheUsersPermissions()
{
    QFETCH(QString, writer);
    QFETCH(int, intMask);
    QFETCH(int, intExisting);
    QFETCH(int, intExpected);
    TestEnv env;
    TestEnv::exec("INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliTipo) VALUES ('Rossi', 'CLI')");
    QTemporaryDir dir;
    const QString ext = writer.startsWith("text") ? "txt" : "xlsx";
    const QString path = dir.filePath("lista." + ext);
    QVERIFY(placeExistingFile(path, intExisting));
    ImportExportResult r;
    {
        // The umask belongs to the whole process. The inner block ends the life of this object
        // right after the job, so the mask covers the writing and not the checks that follow.
        FileMaskScope mask(intMask);
        r = writer.endsWith("template") ? writeCustomerImportTemplate(path, ext)
                                        : exportListToFile(datCustomers, ordByCode, path, ext);
    }
    QVERIFY2(r.done, qPrintable(r.dbError.strDetails));
    QCOMPARE(fileMode(path), intExpected);
    // The file is read back with the import's own reader, so right permissions on a damaged or
    // empty file would not pass.
    QList<QStringList> rows;
    int columns = 0;
    QString why;
    QVERIFY2(mblnReadSource(path, ext, "Clienti", rows, columns, why), qPrintable(why));
    // A template holds its headings alone; an export holds the headings and the one customer.
    QCOMPARE(rows.size(), writer.endsWith("template") ? 1 : 2);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"lista." + ext});
}

// Runs under QCoreApplication, so the jobs are tested without a display; a job that opened a real
// window would not work here.
QTEST_GUILESS_MAIN(TestImportJobs)
#include "tst_importjobs.moc"
