// Export of the lists, the customer import template and the customer import:
// files written are read back through the same reader the import uses.
#include "data/workbookfixture.h"
#include "filemodes.h"
#include "windowdriver.h"

#include "admin/adminwiring.h"
#include "admin/frmimportaesporta.h"
#include "admin/data/importexport.h"
#include "core/globals.h"
#include "core/variant.h"
#include "masters/frmlistclienti.h"
#include "ui/filedialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Twelve headings whose order is relied on everywhere below: the customer export and the blank
// template must produce exactly this row, and the filled rows follow it. Index 2 is the Cap and
// index 11 the Note, which other tests address by number.
const QStringList kCustomerHeads{"Ragione Sociale", "Indirizzo", "Cap", "Comune", "Provincia",
                                 "Codice fiscale", "Partita Iva", "Telefono", "Fax", "EMail",
                                 "Cellulare", "Note"};

// A failed read is logged and does not stop the test: whatever rows came back are returned, so a
// caller has to check the size before it takes a row with at(). The sheet name matters for
// workbooks; the text cases pass either a name or an empty string and expect the same rows.
QList<QStringList> readBack(const QString &path, const QString &ext, const QString &sheet)
{
    QList<QStringList> rows;
    int cols = 0;
    QString err;
    if (!mblnReadSource(path, ext, sheet, rows, cols, err))
        qWarning() << "read failed:" << err;
    return rows;
}

// Row 0 is the heading, so the loop starts at 1 and gives an empty list for an empty file or a
// heading alone. value(0) returns an empty string for a row without cells, where at(0) would
// assert.
QStringList firstColumn(const QList<QStringList> &rows)
{
    QStringList out;
    for (int i = 1; i < rows.size(); ++i)
        out << rows.at(i).value(0);
    return out;
}

// The three rows with which the template is filled: the second has no name.
const QList<QStringList> kFilled{
    {"Rossi Srl", "Via Roma 1", "201234", "Milano", "MIL", "RSSMRA", "IT0123", "02 1", "02 2",
     "a@b.it", "333", "prima"},
    {"", "Via Vuota 3", "10100", "Torino", "TO", "", "", "", "", "", "", ""},
    {"Bianchi Spa", "Corso Italia 2", "00100", "Roma", "RM", "BNC", "IT0456", "06 1", "06 2",
     "c@d.it", "334", QString(300, u'n')},
};

// The headings with the three rows under them.
QList<QStringList> filledRows()
{
    // The braces make a list of one row, and the append below adds the elements of kFilled one by
    // one, so the result has four rows of twelve cells.
    QList<QStringList> rows{kCustomerHeads};
    rows << kFilled;
    return rows;
}

// The 28 columns stand in the same order as the expected lists in templateFilledAndImported, so a
// column added or moved here must be added or moved there too. Sorting by I_CodCliente gives the
// customers in the order in which their codes were given out. Phone, fax, mail and mobile are not
// selected.
const char *kStoredCustomers =
    "SELECT A_CliRagioneSociale, A_CliIndirizzo, A_CliCap, A_CliComune, A_CliProvincia, "
    "A_CliCodiceFiscale, A_CliPartitaIva, A_CliNote, A_CliIndirizzoDest, A_CliCapDest, A_CliComuneDest, "
    "A_CliProvinciaDest, A_CliIndirizzoInvioFatt, A_CliCapInvioFatt, A_CliComuneInvioFatt, "
    "A_CliProvinciaInvioFatt, A_CliTipo, I_CodBanca, A_CodPagamento, A_CodListino, A_CodIva, "
    "A_CliFido, A_CodAgente, A_CliProvvigione, A_CodVettore, A_CodPorto, A_CodConto, A_CodContoFor "
    "FROM tb_clienti ORDER BY I_CodCliente";

// Needs a live TestEnv, because it writes straight into the test database. The rows go in out of
// order on purpose, so that an export without its ORDER BY would not match the expected lists by
// luck.
void fillLists()
{
    // The exports of documents take the year from this shared variable. Delivery note 9 and
    // invoice 4 belong to 2025 and must therefore be absent from the lists.
    gintFiscalYear = 2026;
    // Four records but three customers: "Fornitore" has type FOR and is left out of the export,
    // while "CLIFOR" and the lower-case "cli" count as customers. Insertion order is Zeta, Alfa,
    // Beta and name order is Alfa, Beta, Zeta, which tells the two sort orders apart.
    for (const QVariantList &c : QList<QVariantList>{{"Zeta", "CLI"}, {"Alfa", "CLIFOR"},
                                                     {"Fornitore", "FOR"}, {"Beta", "cli"}})
        TestEnv::exec("INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliCap, A_CliTipo) VALUES (?, '20100', ?)", c);
    // By code the order is A01, B02, C03; by description it is Bullone, Vite, Zinco, that is C03,
    // B02, A01. Neither is the order of insertion.
    for (const QVariantList &a : QList<QVariantList>{{"B02", "Vite"}, {"A01", "Zinco"}, {"C03", "Bullone"}})
        TestEnv::exec("INSERT INTO tb_articoli (A_CodArticolo, A_ArtDescrizione, A_CodIva) VALUES (?, ?, '22')", a);
    // number, year, customer
    for (const QVariantList &b : QList<QVariantList>{{3, 2026, "Alfa"}, {1, 2026, "Beta"}, {2, 2026, "Alfa"},
                                                     {9, 2025, "Alfa"}})
        TestEnv::exec("INSERT INTO tb_bolle_main (I_NumBolla, A_BollaGiorno, A_BollaMese, N_BollaAnno, "
                      "A_BollaCausale, A_BollaCliente) VALUES (?, '05', '03', ?, 'Vendita', ?)", b);
    // Number 10 is there to prove a numeric sort: sorted as text it would come straight after 1
    // and before 2. The three types of Alfa's invoices settle the order inside one customer.
    for (const QVariantList &f : QList<QVariantList>{{1, "IMM", "Beta"}, {2, "DIF", "Alfa"}, {3, "ACC", "Alfa"},
                                                     {10, "IMM", "Alfa"}})
        TestEnv::exec("INSERT INTO tb_fatture_main (I_NumFattura, A_FattGiorno, A_FattMese, N_FattAnno, "
                      "A_FattTipo, A_FattCliente, A_FattTotale) VALUES (?, '01', '12', 2026, ?, ?, '1.220,00')", f);
    TestEnv::exec("INSERT INTO tb_fatture_main (I_NumFattura, A_FattGiorno, A_FattMese, N_FattAnno, A_FattTipo, "
                  "A_FattCliente) VALUES (4, '01', '01', 2025, 'IMM', 'Alfa')");
    // Number order gives Gamma, Beta and customer order gives Beta, Gamma, so two rows are enough
    // to tell the sorts apart.
    for (const QVariantList &n : QList<QVariantList>{{2, "Beta"}, {1, "Gamma"}})
        TestEnv::exec("INSERT INTO tb_notecredito_main (I_NumNotaCredito, A_NotCrGiorno, A_NotCrMese, "
                      "N_NotCrAnno, A_NotCrCliente) VALUES (?, '07', '08', 2026, ?)", n);
}

// The file dialogs answer strPath and note the forms they offer.
struct FileAnswer
{
    // Name filters of the last dialog answered; the list stays empty when no dialog was opened,
    // which makes a check on it fail as it should.
    QStringList filters;
    // The installed answer captures this, so the object must stay where it was built for as long
    // as the answer is in place. The tests build it as a local in a block of its own around the
    // one click that opens the dialog.
    explicit FileAnswer(const QString &strPath)
    {
        mSetFileDialogAnswer([this, strPath](QFileDialog &dlg) {
            filters = dlg.nameFilters();
            return strPath;
        });
    }
    // Removing the answer here keeps a later dialog from calling a lambda whose object is gone.
    ~FileAnswer() { mSetFileDialogAnswer(nullptr); }
};

} // namespace

// QTest runs the private slots in the order of declaration, and a slot ending in _data feeds the
// rows to the test of the same name. The test functions build their own TestEnv and count
// customers from an empty table, so they do not depend on what another test stored.
class TestImportExport : public QObject
{
    Q_OBJECT
private slots:
    // The customer list opens the import window through its opener.
    void initTestCase() { mWireAdminWindows(); }
    void exportLists_data();
    void exportLists();
    void exportDates();
    void exportUnknownExtensionWritesNothing();
    void exportFailureKeepsExistingFile();
    void templateFilledAndImported_data();
    void templateFilledAndImported();
    void textExportReadsBackAwkwardValues();
    void importFailureLeavesNoCustomer();
    void importWorkbookTooNarrow();
    void importWorkbookWithoutSheet();
    void importHeadingsOnly();
    void windowRunsJobAfterShowing_data();
    void windowRunsJobAfterShowing();
    void windowCannotBeClosedByUser();
    void spreadsheetImportedFromTheCustomerList();
    void textImportedFromTheCustomerList();
    void exportFromTheCustomerListIsTheUsers();
};

void TestImportExport::exportLists_data()
{
    // Kind and order are plain numbers handed unchanged to mblnExportData: 1 to 5 choose the list,
    // and 1 or 2 choose sorting by code or number, or by name, description or customer.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QStringList>("heads");
    QTest::addColumn<QStringList>("first");  // first column, in order
    QTest::addColumn<int>("keyColumn");       // a second column checked in order
    QTest::addColumn<QStringList>("second");

    const QStringList noteHeads{"Numero", "Data", "Causale", "Cliente"};
    // Column 2 is the Cap, the same for the three customers, so here the second list proves that
    // the value lands under its heading rather than proving the order.
    QTest::newRow("customers by code") << 1 << 1 << "Clienti" << kCustomerHeads
                                       << QStringList{"Zeta", "Alfa", "Beta"} << 2 << QStringList{"20100", "20100", "20100"};
    QTest::newRow("customers by name") << 1 << 2 << "Clienti" << kCustomerHeads
                                       << QStringList{"Alfa", "Beta", "Zeta"} << 2 << QStringList{"20100", "20100", "20100"};
    const QStringList artHeads{"Codice", "Descrizione", "Desc UnitaMisura", "Cod UnitaMisura", "Cod IVA"};
    QTest::newRow("articles by code") << 2 << 1 << "Articoli" << artHeads << QStringList{"A01", "B02", "C03"}
                                      << 1 << QStringList{"Zinco", "Vite", "Bullone"};
    // Column 4 is the VAT code. Its text "22" must come back as "22" from both formats, not as a
    // number with decimals.
    QTest::newRow("articles by description") << 2 << 2 << "Articoli" << artHeads
                                             << QStringList{"C03", "B02", "A01"} << 4 << QStringList{"22", "22", "22"};
    QTest::newRow("delivery notes by number") << 3 << 1 << "DDT" << noteHeads << QStringList{"1", "2", "3"}
                                              << 3 << QStringList{"Beta", "Alfa", "Alfa"};
    // Notes 2 and 3 are both Alfa's and must keep their number order ahead of Beta's note 1.
    QTest::newRow("delivery notes by customer") << 3 << 2 << "DDT" << noteHeads << QStringList{"2", "3", "1"}
                                                << 3 << QStringList{"Alfa", "Alfa", "Beta"};
    const QStringList invHeads{"Numero", "Data", "Tipo", "Causale", "Cliente", "Imponibile €", "Iva €", "Totale €"};
    // The totals are stored as the text "1.220,00" and must be read back with the same separators,
    // from the workbook as well.
    QTest::newRow("invoices by number") << 4 << 1 << "Fatture" << invHeads << QStringList{"1", "2", "3", "10"}
                                        << 7 << QStringList{"1.220,00", "1.220,00", "1.220,00", "1.220,00"};
    // Inside Alfa the invoices follow the type and not the number: 3 is ACC, 2 is DIF and 10 is
    // IMM. Sorted by number they would come as 2, 3, 10. Beta's invoice 1 closes the list.
    QTest::newRow("invoices by customer") << 4 << 2 << "Fatture" << invHeads << QStringList{"3", "2", "10", "1"}
                                          << 2 << QStringList{"ACC", "DIF", "IMM", "IMM"};
    const QStringList crHeads{"Numero", "Data", "Causale", "Cliente", "Imponibile €", "Iva €", "Totale €"};
    QTest::newRow("credit notes by number") << 5 << 1 << "Note_di_Credito" << crHeads << QStringList{"1", "2"}
                                            << 3 << QStringList{"Gamma", "Beta"};
    QTest::newRow("credit notes by customer") << 5 << 2 << "Note_di_Credito" << crHeads << QStringList{"2", "1"}
                                              << 3 << QStringList{"Beta", "Gamma"};
}

// One pass per format over the same data: both files must give identical rows through the reader,
// so a difference between the two writers shows up here.
void TestImportExport::exportLists()
{
    QFETCH(int, kind);
    QFETCH(int, order);
    QFETCH(QString, sheet);
    QFETCH(QStringList, heads);
    QFETCH(QStringList, first);
    QFETCH(int, keyColumn);
    QFETCH(QStringList, second);
    TestEnv env;
    fillLists();
    QTemporaryDir out;
    for (const QString &ext : {QStringLiteral("xlsx"), QStringLiteral("txt")}) {
        const QString path = out.filePath("lista." + ext);
        // The extension is passed in capitals while the file name has it in small letters, which
        // proves that the format is chosen without regard to case.
        QVERIFY(mblnExportData(kind, order, path, ext.toUpper()));
        const QList<QStringList> rows = readBack(path, ext, sheet);
        // Guards the at(0) on the next line: a file that could not be read gives no rows, and the
        // message then names the format that failed.
        QVERIFY2(!rows.isEmpty(), qPrintable(ext));
        QCOMPARE(rows.at(0), heads);
        QCOMPARE(firstColumn(rows), first);
        QStringList got;
        for (int i = 1; i < rows.size(); ++i) {
            // The width is checked first because at(keyColumn) needs the cell to exist. It also
            // proves that empty cells at the end of a row, such as a missing Note, are kept.
            QCOMPARE(rows.at(i).size(), heads.size());
            got << rows.at(i).at(keyColumn);
        }
        QCOMPARE(got, second);
    }
    QCOMPARE(env.messages().count(), 0);
    // The two exports and no other listed file may remain in the folder. Entries are sorted by
    // name, hence txt before xlsx.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files), (QStringList{"lista.txt", "lista.xlsx"}));
}

// Checks the raw bytes instead of reading back, since a reader could hide a wrong separator or
// line ending.
void TestImportExport::exportDates()
{
    TestEnv env;
    fillLists();
    QTemporaryDir out;
    const QString path = out.filePath("ddt.txt");
    QVERIFY(mblnExportData(datDeliveryNotes, ordByCode, path, "txt"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Day '05', month '03' and year 2026 are stored in three columns and leave as 05/03/2026.
    // Cells are parted by a tab, rows end in CR LF including the last one, there is no byte order
    // mark, and plain values carry no quotes. Note 9 of 2025 does not appear.
    QCOMPARE(f.readAll(), QByteArray("Numero\tData\tCausale\tCliente\r\n1\t05/03/2026\tVendita\tBeta\r\n"
                                     "2\t05/03/2026\tVendita\tAlfa\r\n3\t05/03/2026\tVendita\tAlfa\r\n"));
    // No rows of the year: the heading alone.
    gintFiscalYear = 2030;
    const QString empty = out.filePath("vuoto.xlsx");
    QVERIFY(mblnExportData(datCreditNotes, ordByCode, empty, "XLSX"));
    QCOMPARE(readBack(empty, "xlsx", "Note_di_Credito").size(), 1);
}

// An extension that names no known format, or an empty one, is refused through the return value
// alone: no file and no message, so a caller that wants to tell the user must do so itself.
void TestImportExport::exportUnknownExtensionWritesNothing()
{
    TestEnv env;
    QTemporaryDir out;
    QVERIFY(!mblnExportData(datCustomers, ordByCode, out.filePath("lista.csv"), "csv"));
    QVERIFY(!mblnCreateImportTemplate(out.filePath("modello"), ""));
    QVERIFY(QDir(out.path()).isEmpty());
    QCOMPARE(env.messages().count(), 0);
}

void TestImportExport::exportFailureKeepsExistingFile()
{
    TestEnv env;
    fillLists();
    QTemporaryDir out;
    // A folder in the place of the file: the rename over it fails.
    const QString path = out.filePath("lista.xlsx");
    // mkpath creates both the folder lista.xlsx and a folder inside it. A folder with something in
    // it cannot be replaced by a rename, so the failure comes at the last step, after the new
    // content has been prepared.
    QVERIFY(QDir().mkpath(path + "/inside"));
    QVERIFY(!mblnExportData(datCustomers, ordByCode, path, "xlsx"));
    QCOMPARE(env.messages().ids(), QList<int>{100});
    QCOMPARE(env.messages().last().kind, int(MsgKind::DbErrorWindow));
    // What stood at the target before the export must still be there, down to its content.
    QVERIFY(QFileInfo(path + "/inside").isDir());
    // Hidden entries are listed too, so that a temporary file with a leading dot left behind by
    // the failed export is noticed.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

void TestImportExport::templateFilledAndImported_data()
{
    QTest::addColumn<QString>("ext");
    QTest::newRow("workbook") << "xlsx";
    QTest::newRow("text") << "txt";
}

// Goes the whole way a user goes: create the template, fill it, import it, and import it again.
// The extension is given in small letters for the template and in capitals for the first import,
// and both must work.
void TestImportExport::templateFilledAndImported()
{
    QFETCH(QString, ext);
    TestEnv env;
    QTemporaryDir out;
    const QString path = out.filePath("modello." + ext);
    QVERIFY(mblnCreateImportTemplate(path, ext));
    const QList<QStringList> tmpl = readBack(path, ext, "Clienti");
    // The template holds the heading row and no sample row, which an import would otherwise take
    // for a customer.
    QCOMPARE(tmpl, QList<QStringList>{kCustomerHeads});

    // The user fills the template.
    if (ext == "xlsx") {
        // The workbook is written anew by the fixture with the same sheet name and headings, since
        // rows cannot simply be appended to its bytes.
        writeWorkbook(path, "Clienti", filledRows());
    } else {
        // The text template is opened for appending, so its own first line is what the import
        // meets. This works because that line already ends in a line break; otherwise Rossi would
        // end up on the heading line.
        QFile f(path);
        QVERIFY(f.open(QIODevice::Append));
        for (const QStringList &r : kFilled)
            f.write(r.join('\t').toUtf8() + "\r\n");
    }
    QVERIFY(mblnImportCustomers(path, ext.toUpper()));
    QCOMPARE(env.messages().count(), 0);

    const DbRows got = TestEnv::query(kStoredCustomers);
    // Three rows were filled in and two are stored: the row with an empty name is skipped without
    // a message and does not stop the import.
    QCOMPARE(got.rowCount(), 2);
    // Stored by name: Bianchi before Rossi.
    const QStringList bianchi{"Bianchi Spa", "Corso Italia 2", "00100", "Roma", "RM", "BNC", "IT0456",
                              QString(255, u'n'), "Corso Italia 2", "00100", "Roma", "RM", "Corso Italia 2",
                              "00100", "Roma", "RM", "CLI", "0", "", "", "", "", "", "", "", "", "", ""};
    // Values too long for their column are cut, not refused: "201234" becomes "20123" and "MIL"
    // becomes "MI", and Bianchi's note of 300 characters keeps 255. The address is copied to the
    // delivery and the invoice address after the cut. The type becomes CLI, the bank code 0, and
    // the remaining columns are empty.
    const QStringList rossi{"Rossi Srl", "Via Roma 1", "20123", "Milano", "MI", "RSSMRA", "IT0123", "prima",
                            "Via Roma 1", "20123", "Milano", "MI", "Via Roma 1", "20123", "Milano", "MI",
                            "CLI", "0", "", "", "", "", "", "", "", "", "", ""};
    // text() takes the column first and the row second, so the loops build one list per customer
    // from left to right.
    for (int r = 0; r < 2; ++r) {
        QStringList row;
        for (int c = 0; c < got.colCount(); ++c)
            row << got.text(c, r);
        QCOMPARE(row, r == 0 ? bianchi : rossi);
    }
    // The same file again: every customer once more, with new codes.
    QVERIFY(mblnImportCustomers(path, ext));
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_clienti").number(0, 0), 4);
}

void TestImportExport::textExportReadsBackAwkwardValues()
{
    TestEnv env;
    // One name for each character with a meaning in the text format: the quote, the tab that parts
    // cells and the CR LF that ends rows.
    const QStringList names{"\"Quoted\" name", "Tab\there", "Multi\r\nline"};
    for (const QString &n : names)
        TestEnv::exec("INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliNote, A_CliTipo) VALUES (?, ?, 'CLI')",
                      {n, n + " \"note\""});
    QTemporaryDir out;
    const QString path = out.filePath("clienti.txt");
    // The writer has to quote these values and the reader has to undo it; the test fixes that the
    // two agree, not how the quoting looks.
    QVERIFY(mblnExportData(datCustomers, ordByCode, path, "txt"));
    const QList<QStringList> rows = readBack(path, "txt", "");
    // Heading plus three customers. A line break taken as the end of a row would give more than
    // four.
    QCOMPARE(rows.size(), 4);
    for (int i = 0; i < 3; ++i) {
        // A tab taken as a separator would give more than twelve cells and push the note away from
        // index 11.
        QCOMPARE(rows.at(i + 1).size(), 12);
        QCOMPARE(rows.at(i + 1).at(0), names.at(i));
        QCOMPARE(rows.at(i + 1).at(11), names.at(i) + " \"note\"");
    }
}

// An import is all or nothing: the customer stored before the failure has to disappear as well.
void TestImportExport::importFailureLeavesNoCustomer()
{
    TestEnv env;
    QTemporaryDir out;
    const QString path = out.filePath("clienti.xlsx");
    writeWorkbook(path, "Clienti", filledRows());
    // The second insert fails.
    TestEnv::exec("CREATE TRIGGER tr_fail BEFORE INSERT ON tb_clienti "
                  "WHEN (SELECT COUNT(*) FROM tb_clienti) >= 1 BEGIN SELECT RAISE(ABORT, 'forced'); END");
    // The trigger lets the first insert through, because the table is still empty, and aborts the
    // next one. The count of 0 at the end therefore shows that a row already inserted was taken
    // back.
    QVERIFY(!mblnImportCustomers(path, "XLSX"));
    QCOMPARE(env.messages().ids(), QList<int>{100});
    QCOMPARE(env.messages().last().kind, int(MsgKind::DbErrorWindow));
    // The details carry the statement that failed, so that the error window shows which step went
    // wrong.
    QVERIFY(env.messages().last().details.contains("INSERT INTO tb_clienti"));
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_clienti").number(0, 0), 0);
}

void TestImportExport::importWorkbookTooNarrow()
{
    TestEnv env;
    QTemporaryDir out;
    const QString path = out.filePath("clienti.xlsx");
    // Five headings and five cells where twelve columns are expected. A workbook this narrow is
    // refused as a whole, whereas short rows in a text file under twelve headings are accepted, as
    // the window and list tests show.
    writeWorkbook(path, "Clienti", {kCustomerHeads.mid(0, 5), {"Rossi", "Via", "20100", "Milano", "MI"}});
    QVERIFY(!mblnImportCustomers(path, "xlsx"));
    QCOMPARE(env.messages().ids(), QList<int>{100});
    // Same number 100 as a failed write but a different kind: a plain error here, the database
    // error window there. Checking the number alone would not tell them apart.
    QCOMPARE(env.messages().last().kind, int(MsgKind::Error));
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_clienti").number(0, 0), 0);
}

void TestImportExport::importWorkbookWithoutSheet()
{
    TestEnv env;
    QTemporaryDir out;
    const QString path = out.filePath("clienti.xlsx");
    // The rows are good and the sheet has another name: the import looks for "Clienti" and does
    // not fall back on the first sheet.
    writeWorkbook(path, "Foglio1", filledRows());
    QVERIFY(!mblnImportCustomers(path, "xlsx"));
    QCOMPARE(env.messages().ids(), QList<int>{103});
    // A file that is not there.
    env.messages().clear();
    // A file that does not exist ends in the same message 103 as a missing sheet. The list of
    // messages was cleared before, so the single entry belongs to this call.
    QVERIFY(!mblnImportCustomers(out.filePath("manca.xlsx"), "xlsx"));
    QCOMPARE(env.messages().ids(), QList<int>{103});
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_clienti").number(0, 0), 0);
}

void TestImportExport::importHeadingsOnly()
{
    TestEnv env;
    QTemporaryDir out;
    const QString path = out.filePath("modello.txt");
    QVERIFY(mblnCreateImportTemplate(path, "TXT"));
    // The blank template imported as it is: nothing to add, nothing to say.
    QVERIFY(mblnImportCustomers(path, "TXT"));
    QCOMPARE(env.messages().count(), 0);
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_clienti").number(0, 0), 0);
}

void TestImportExport::windowRunsJobAfterShowing_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("customers");  // stored after the job
    // The last value counts the customers after the job: one is stored beforehand, and the import
    // alone brings it to two.
    QTest::newRow("export") << 2 << "clienti.xlsx" << "Esportazione in corso..." << 1;
    QTest::newRow("template") << 3 << "modello.txt" << "Creazione modello importazione in corso..." << 1;
    QTest::newRow("import") << 1 << "nuovi.txt" << "Importazione in corso..." << 2;
    // A command outside the known ones still shows the window, with the general text, and then
    // ends without writing a file or touching the table.
    QTest::newRow("unknown command") << 7 << "clienti.xlsx" << "Attendere..." << 1;
}

// Fixes the order of events: the window is visible with its status text first, the job runs after
// that, and RunMe returns when the job is done, which is why the results can be checked right
// behind the call.
void TestImportExport::windowRunsJobAfterShowing()
{
    QFETCH(int, command);
    QFETCH(QString, file);
    QFETCH(QString, status);
    QFETCH(int, customers);
    TestEnv env;
    TestEnv::exec("INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliTipo) VALUES ('Primo', 'CLI')");
    QTemporaryDir out;
    const QString path = out.filePath(file);
    // The import needs its source before the window opens. The row has two of the twelve cells;
    // the rest count as empty.
    if (command == cmdImport) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kCustomerHeads.join('\t').toUtf8() + "\r\nSecondo\tVia\r\n");
    }
    const bool blnExisted = QFile::exists(path);
    // The second flag starts as true, so the test also fails when the callback never looked at the
    // file.
    bool blnShown = false, blnWrittenWhenShown = true;
    QString strStatus, strTitle;
    // Registered before RunMe, because control does not come back here until the window is gone. A
    // null widget means the window did not appear.
    mWhenDialog("frmImportaEsporta", [&](QWidget *w) {
        blnShown = w != nullptr;
        if (!w)
            return;
        // For the import the file is there from the start and says nothing about the job, so it is
        // left out through blnExisted. For the export and the template a file at this moment would
        // mean the job ran before the window was shown.
        blnWrittenWhenShown = QFile::exists(path) && !blnExisted;
        strTitle = w->windowTitle();
        strStatus = mChild<QLabel>(w, "lblStato")->text();
    });
    const QString ext = QFileInfo(path).suffix();
    frmImportaEsporta::RunMe(command, datCustomers, ordByName, path, QFileInfo(path).fileName(), ext);
    QVERIFY(blnShown);
    QVERIFY(!blnWrittenWhenShown);
    QCOMPARE(strTitle, QString("Attendere..."));
    QCOMPARE(strStatus, status);
    QCOMPARE(env.messages().count(), 0);
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_clienti").number(0, 0), customers);
    // Holds for the import too, whose source file must survive the job.
    QCOMPARE(QFile::exists(path), command != 7);
    // The export gives the heading and 'Primo', two rows; the template gives the heading alone.
    if (command == cmdExport || command == cmdTemplate)
        QCOMPARE(readBack(path, ext, "Clienti").size(), command == cmdExport ? 2 : 1);
}

void TestImportExport::windowCannotBeClosedByUser()
{
    TestEnv env;
    QTemporaryDir out;
    const QString path = out.filePath("clienti.txt");
    bool blnVisibleAfterClose = false;
    mWhenDialog("frmImportaEsporta", [&](QWidget *w) {
        // Inside a lambda a failed QVERIFY leaves the lambda and not the test. The flag then stays
        // false and the check after RunMe fails.
        QVERIFY(w);
        // Two ways of closing are tried, the Escape key and close(), and visibility is read after
        // both.
        QTest::keyClick(w, Qt::Key_Escape);
        w->close();
        blnVisibleAfterClose = w->isVisible();
    });
    frmImportaEsporta::RunMe(cmdExport, datCustomers, ordByCode, path, "clienti.txt", "txt");
    QVERIFY(blnVisibleAfterClose);
    // The job still ran.
    QCOMPARE(readBack(path, "txt", "").size(), 1);
}

// "Lista Clienti", "Importa": the spreadsheet a spreadsheet program saved
// with its columns formatted as text adds its customers with their zeros,
// and the list shows them; a damaged copy of it shows message 103 and adds
// nothing.
void TestImportExport::spreadsheetImportedFromTheCustomerList()
{
    TestEnv env;
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti.ods");
    writeSpreadsheetProgramOds(path, {kCustomerHeads,
                                      {"Rossi Srl", "Via Roma 1", "00184", "Roma", "RM", "01234567890",
                                       "01234567890", "06 1", "", "", "", ""}});
    ListWindow *cli = mOpenList(&frmListClienti::RunMe, "frmListClienti");
    QVERIFY(cli);
    {
        FileAnswer answer(path);
        cli->toolButton(QStringLiteral("importa"))->trigger();
        // The dialog must offer *.ods, otherwise the user could not pick the file at all.
        QVERIFY2(answer.filters.join(' ').contains("*.ods"), qPrintable(answer.filters.join(", ")));
    }
    QCOMPARE(env.messages().count(), 0);
    // "00184" and the codes starting with 0 must arrive with their zeros, so the cells may not
    // pass through a number on the way. The Cap is checked in the delivery and invoice address as
    // well.
    QCOMPARE(mlstFirstRow("SELECT A_CliRagioneSociale, A_CliCap, A_CliCodiceFiscale, A_CliPartitaIva, A_CliCapDest, "
                          "A_CliCapInvioFatt, A_CliTelefono, A_CliTipo FROM tb_clienti"),
             (QStringList{"Rossi Srl", "00184", "01234567890", "01234567890", "00184", "00184", "06 1", "CLI"}));
    // The list that started the import is reloaded by it: the count and the grid are read without
    // opening the list again.
    QCOMPARE(mRowsPanelText(cli), QStringLiteral("Totale clienti: 1"));
    QCOMPARE(mGridColumn(mMainGrid(cli), 1), QStringList{"Rossi Srl"});

    const QString damaged = dir.filePath("danneggiato.ods");
    QByteArray bytes = readFile(path);
    // Inverting the bits changes the byte whatever its value was. The copy is damaged and the good
    // file stays as it is.
    bytes[bytes.size() / 2] = char(~bytes[bytes.size() / 2]);
    writeFile(damaged, bytes);
    {
        FileAnswer answer(damaged);
        cli->toolButton(QStringLiteral("importa"))->trigger();
    }
    // The first import left no message, so the one entry comes from the damaged file. Count and
    // panel below must stay at 1.
    QCOMPARE(env.messages().ids(), QList<int>{103});
    QCOMPARE(env.messages().last().kind, int(MsgKind::DbErrorWindow));
    QVERIFY(env.messages().last().details.contains(QDir::toNativeSeparators(damaged)));
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_clienti").number(0, 0), 1);
    QCOMPARE(mRowsPanelText(cli), QStringLiteral("Totale clienti: 1"));
    // The lists are closed while the TestEnv still exists, since locals are destroyed at the end
    // of the function.
    mCloseLists();
}

// "Lista Clienti", "Importa": a text file saved as UTF-16 without its mark
// adds its four customers as they are written; a named pipe called
// Clienti.txt is refused at once with message 104 and its reason, and adds
// nothing.
void TestImportExport::textImportedFromTheCustomerList()
{
    TestEnv env;
    TestEnv::exec("INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliTipo) VALUES ('Primo', 'CLI')");
    QTemporaryDir dir;
    const QString path = dir.filePath("Clienti.txt");
    // The accented letters and the euro sign lie outside ASCII, so a file read in the wrong
    // encoding would show in the names. They are already in alphabetical order, which makes file
    // order and name order the same.
    const QStringList names{QString::fromUtf8("Caffè Nero"), "Rossi Srl", QString::fromUtf8("Società €uro"), "Verdi"};
    QString text = kCustomerHeads.join('\t') + "\r\n";
    for (const QString &n : names)
        text += n + "\tVia Roma 1\t20100\tMilano\tMI\r\n";
    // The encoder writes no byte order mark unless asked to, so the reader has to recognise UTF-16
    // from the content.
    QStringEncoder encoder(QStringConverter::Utf16LE);
    writeFile(path, encoder(text));
    ListWindow *cli = mOpenList(&frmListClienti::RunMe, "frmListClienti");
    QVERIFY(cli);
    {
        FileAnswer answer(path);
        cli->toolButton(QStringLiteral("importa"))->trigger();
    }
    QCOMPARE(env.messages().count(), 0);
    // 'Primo' was stored before the import and is left out, which lines up row r of the result
    // with names.at(r).
    const DbRows got = TestEnv::query("SELECT A_CliRagioneSociale, A_CliComune, A_CliProvinciaDest FROM tb_clienti "
                                      "WHERE A_CliRagioneSociale <> 'Primo' ORDER BY I_CodCliente");
    QCOMPARE(got.rowCount(), 4);
    for (int r = 0; r < 4; ++r) {
        QCOMPARE(got.text(0, r), names.at(r));
        QCOMPARE(got.text(1, r), QString("Milano"));
        QCOMPARE(got.text(2, r), QString("MI"));
    }
    QCOMPARE(mRowsPanelText(cli), QStringLiteral("Totale clienti: 5"));

    // The text file has to go first, because mkfifo fails when the path already exists.
    QVERIFY(QFile::remove(path));
    // Opening a pipe for reading normally waits until somebody opens it for writing, and nobody
    // does here. An import that opened it like a common file would hang the test instead of
    // failing it.
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    {
        FileAnswer answer(path);
        cli->toolButton(QStringLiteral("importa"))->trigger();
    }
    QCOMPARE(env.messages().ids(), QList<int>{104});
    QCOMPARE(env.messages().last().kind, int(MsgKind::DbErrorWindow));
    QVERIFY(env.messages().last().details.contains(QDir::toNativeSeparators(path)));
    QVERIFY2(env.messages().last().details.contains(QString::fromUtf8("Non è un file di testo")),
             qPrintable(env.messages().last().details));
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_clienti").number(0, 0), 5);
    QCOMPARE(mRowsPanelText(cli), QStringLiteral("Totale clienti: 5"));
    mCloseLists();
}

// "Lista Clienti", "Esporta": under the usual mask 022 the new file is
// rw-r--r--, so a colleague can open it; an export over a file of the
// group's (rw-rw----) leaves it the group's.
void TestImportExport::exportFromTheCustomerListIsTheUsers()
{
    TestEnv env;
    TestEnv::exec("INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliTipo) VALUES ('Rossi', 'CLI')");
    QTemporaryDir dir;
    ListWindow *cli = mOpenList(&frmListClienti::RunMe, "frmListClienti");
    QVERIFY(cli);
    // The mask is set after the list is open and lasts to the end of the function. A new file
    // asked for with 0666 becomes 0666 without 022, that is 0644.
    const FileMaskScope mask(022);
    const QString xlsx = dir.filePath("clienti.xlsx");
    const QString txt = dir.filePath("clienti.txt");
    // Under this mask a file created with 0660 would come out as 0640. Finding 0660 after the
    // export thus shows that the mode of the replaced file was carried over.
    QVERIFY(placeExistingFile(txt, 0660));
    for (const QString &path : {xlsx, txt}) {
        FileAnswer answer(path);
        cli->toolButton(QStringLiteral("esporta"))->trigger();
    }
    QCOMPARE(env.messages().count(), 0);
    QCOMPARE(fileMode(xlsx), 0644);
    QCOMPARE(fileMode(txt), 0660);
    // The content is checked as well, since right permissions on an old or empty file would prove
    // nothing.
    QCOMPARE(firstColumn(readBack(xlsx, "xlsx", "Clienti")), QStringList{"Rossi"});
    QCOMPARE(firstColumn(readBack(txt, "txt", "")), QStringList{"Rossi"});
    mCloseLists();
}

// The macro supplies a main with a QApplication, which the windows need. The moc file is included
// below because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestImportExport)
#include "tst_importexport.moc"
