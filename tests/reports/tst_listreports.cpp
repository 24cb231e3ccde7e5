// The printed lists of the master files laid out over small fixtures: the
// page model of each (title, labels, rows in order, page footer, date and
// time), the page flow, the chosen parties and the chart's orders, message
// 100 on a data file that cannot be opened, and one list written to PDF.
#include "core/dataenv.h"
#include "listorder.h"
#include "pagemodel.h"
#include "reports/listreports.h"
#include "testharness.h"
#include "ui/filedialogs.h"
#include "ui/print/printenv.h"
#include "ui/print/printkit.h"

#include <QFileDialog>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Deletions asked for with deleteLater() are carried out here by name, because processEvents()
// alone may leave them waiting when no event loop is running. After this a guarded pointer to an
// unloaded window is null.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Runs a list by name with its argument (command, or order key) and returns
// the open window (nullptr when none stayed).
ReportDesigner *runList(const QString &strName, const QString &strArg)
{
// Each use compares the name with the spelling of the type, runs that list and returns. The
// guarded pointer is read after settle(), so a window that unloaded itself during RunMe comes back
// as nullptr.
#define MERVO_RUN(T)                                          \
    if (strName == QLatin1String(#T)) {                       \
        QPointer<T> w = PrintPreviewWindow::instance<T>();    \
        w->RunMe(strArg);                                     \
        settle();                                             \
        return w.data();                                      \
    }
    // A list has to be entered here to be reached by name; an unknown name falls through to
    // nullptr. Customers and suppliers are missing because their RunMe also takes the chosen
    // codes, see runParties.
    MERVO_RUN(rptListAgenti)
    MERVO_RUN(rptListArticoli)
    MERVO_RUN(rptListUnitaMisura)
    MERVO_RUN(rptListListini)
    MERVO_RUN(rptListCodiciIva)
    MERVO_RUN(rptListPagamenti)
    MERVO_RUN(rptListBanche)
    MERVO_RUN(rptListVettori)
    MERVO_RUN(rptListDestinazioni)
    MERVO_RUN(rptListPorti)
    MERVO_RUN(rptListAspettoBeni)
    MERVO_RUN(rptListCausali)
    MERVO_RUN(rptListSpedizioni)
    MERVO_RUN(rptListMastri)
    MERVO_RUN(rptListGruppi)
    MERVO_RUN(rptListConti)
    MERVO_RUN(rptListCausaliContabili)
#undef MERVO_RUN
    return nullptr;
}

// Writes the rows of the fixture, then runs the list as runList does.
ReportDesigner *runOverFixture(const QString &strName, const QString &strArg, const QStringList &fixture)
{
    // The rows must be in place before the run, since the list reads its data when RunMe is
    // called.
    for (const QString &sql : fixture)
        TestEnv::exec(sql);
    return runList(strName, strArg);
}

// A null vntCodes means that no choice was made and prints everyone of the report's types, while a
// list of codes restricts the print to those codes.
ReportDesigner *runParties(bool blnSuppliers, const QString &strCommand, const QVariant &vntCodes)
{
    if (blnSuppliers) {
        QPointer<rptListFornitori> w = PrintPreviewWindow::instance<rptListFornitori>();
        w->RunMe(strCommand, vntCodes);
        settle();
        return w.data();
    }
    QPointer<rptListClienti> w = PrintPreviewWindow::instance<rptListClienti>();
    w->RunMe(strCommand, vntCodes);
    settle();
    return w.data();
}

void closeAll()
{
    // Unload() leaves the deletion pending until settle(), so the loop goes over a list of widgets
    // that are still there.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *r = qobject_cast<ReportDesigner *>(w))
            r->Unload();
    settle();
}

// Address and telephone are the same for everybody, so parties differ by code, name and type. The
// e-mail is a variant so that NULL can be stored. The type is passed as text and decides which of
// the two lists takes the party.
void addParty(int intCode, const QString &strName, const QString &strType, const QVariant &vntEmail = "e@x.it")
{
    TestEnv::exec(QStringLiteral("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliIndirizzo, "
                                 "A_CliCap, A_CliComune, A_CliProvincia, A_CliTelefono, A_CliEmail, A_CliTipo) "
                                 "VALUES (?, ?, 'Via Roma 1', '00100', 'Roma', 'RM', '06 1', ?, ?)"),
                  {intCode, strName, vntEmail, strType});
}

}  // namespace

// The environment is made anew for every test and every data row, so fixtures can use the same
// codes without clashing. The windows are created directly by type, so no openers need to be
// wired.
class TestListReports : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void listsOverFixtures_data();
    void listsOverFixtures();
    void namesInTheProgramsOrder_data();
    void namesInTheProgramsOrder();
    void pageFlow_data();
    void pageFlow();
    void growingNotesPushTheNextBlock();
    void parties();
    void thousandsOfChosenParties();
    void chartOrders();
    void unopenableDataFile();
    void noPrinterAndPdf();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestListReports::init()
{
    m_env = std::make_unique<TestEnv>();
    // With a check that answers false the lists are laid out and shown as on a machine without a
    // printer, independent of the one running the test.
    mSetPrinterCheck([] { return false; });
}

void TestListReports::cleanup()
{
    // The windows go first because they hold the shared connection; the next line then proves that
    // none of them left it open.
    closeAll();
    QVERIFY(!deMERVO().isOpen());
    mSetPrinterCheck({});
    m_env.reset();
}

void TestListReports::listsOverFixtures_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("arg");
    QTest::addColumn<QStringList>("fixture");
    QTest::addColumn<QStringList>("expected");  // title, labels, then the rows' texts in order
    QTest::addColumn<QStringList>("absent");

    // Adds two data rows, by code and by description, for a list with just these two columns. The
    // codes are texts, so they sort 10, 2, 9, and the descriptions sort Alfa, Beta, Gamma. The
    // rows are inserted in neither order, so a list that does not sort fails both.
    const auto two = [](const char *report, const char *table, const char *code, const char *desc, const char *title,
                        const char *byCode, const char *byDesc) {
        const QStringList fixture{QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('9', 'Alfa'), ('10', 'Gamma'), "
                                                 "('2', 'Beta')")
                                      .arg(QLatin1String(table), QLatin1String(code), QLatin1String(desc))};
        // One title has an accented letter, so it is read as UTF-8 and not as Latin-1 like the
        // plain names.
        const QString t = QString::fromUtf8(title);
        QTest::addRow("%s code", report) << QString::fromLatin1(report) << QString::fromLatin1(byCode) << fixture
                                         << QStringList{t, "Codice", "Descrizione", "10", "Gamma", "2", "Beta", "9",
                                                        "Alfa"}
                                         << QStringList{};
        // The codes are left out of this expectation; the order of the three descriptions alone
        // proves the sorting.
        QTest::addRow("%s desc", report) << QString::fromLatin1(report) << QString::fromLatin1(byDesc) << fixture
                                         << QStringList{t, "Codice", "Descrizione", "Alfa", "Beta", "Gamma"}
                                         << QStringList{};
    };
    two("rptListCausali", "tb_causali", "A_CodCausale", "A_CauDescrizione", "Lista Causali", "ListCausali_Order_Codice",
        "ListCausali_Order_Desc");
    two("rptListUnitaMisura", "tb_unita_misura", "A_CodUnitaMisura", "A_UmDescrizione", "Lista Unità di Misura",
        "ListUnitaMisura_Order_Codice", "ListUnitaMisura_Order_Desc");
    two("rptListPagamenti", "tb_pagamenti", "A_CodPagamento", "A_PagDescrizione", "Lista Pagamenti",
        "ListPagamenti_Order_Codice", "ListPagamenti_Order_Desc");
    two("rptListAspettoBeni", "tb_aspetto_beni", "A_CodAspettoBene", "A_AbDescrizione", "Lista Aspetto Beni",
        "ListAspettoBeni_Order_Codice", "ListAspettoBeni_Order_Desc");
    two("rptListSpedizioni", "tb_spedizioni", "A_CodSpedizione", "A_SpeDescrizione", "Lista Spedizioni",
        "ListSpedizioni_Order_Codice", "ListSpedizioni_Order_Desc");

    // Agents: a NULL fax leaves the line empty, an empty fax prints "Fax. ".
    const QStringList agents{QStringLiteral(
        "INSERT INTO tb_agenti (A_CodAgente, A_AgeNome, A_AgeIndirizzo, A_AgeCap, A_AgeComune, A_AgeProvincia, "
        "A_AgeCodiceFiscale, A_AgePartitaIva, A_AgeTelefono, A_AgeFax, A_AgeEmail, A_AgeNote) VALUES "
        "('A2', 'Bianchi', 'Via Po 3', '10100', 'Torino', 'TO', 'BNC', '0123', '011 1', NULL, 'b@x.it', 'nota b'), "
        "('A1', 'Rossi', 'Via Roma 1', '00100', 'Roma', 'RM', 'RSS', '0456', '06 2', '', 'r@x.it', 'nota r')")};
    // A2 is inserted before A1, so the insertion order cannot pass for the code order. Where the
    // fax is NULL the whole telephone line is missing, which the absent text checks.
    QTest::newRow("agents code") << "rptListAgenti" << "ListAgenti_Order_Codice" << agents
                                 << QStringList{"Lista Agenti", "Codice", "Nome", "Indirizzo",
                                                "Cap   Comune   Provincia", "Codice Fiscale - Partita Iva",
                                                "Telefono - Fax", "EMail", "Note", "A1", "Rossi", "Via Roma 1",
                                                "00100   Roma   RM", "Cod fisc. RSS - P.Iva 0456", "Tel. 06 2 - Fax. ",
                                                "r@x.it", "nota r", "A2", "Bianchi", "Cod fisc. BNC - P.Iva 0123",
                                                "b@x.it"}
                                 << QStringList{"Tel. 011 1 - Fax. "};
    QTest::newRow("agents name") << "rptListAgenti" << "ListAgenti_Order_Nome" << agents
                                 << QStringList{"Bianchi", "Rossi"} << QStringList{};
    // V2 has no province, and one NULL part blanks the whole "Cap Comune Provincia" line, so not
    // even "2   Pisa   " may appear. The NULL note of V1 affects nothing but itself.
    const QStringList carriers{QStringLiteral(
        "INSERT INTO tb_vettori (A_CodVettore, A_VetRagioneSociale, A_VetIndirizzo, A_VetCap, A_VetComune, "
        "A_VetProvincia, A_VetCodiceFiscale, A_VetPartitaIva, A_VetTelefono, A_VetFax, A_VetEmail, A_VetNote) VALUES "
        "('V1', 'Zeta Trasporti', 'Via A', '1', 'Bari', 'BA', 'Z', '9', '080', '081', 'z@x.it', NULL), "
        "('V2', 'Alfa Trasporti', 'Via B', '2', 'Pisa', NULL, 'A', '8', '050', '051', 'a@x.it', 'n')")};
    QTest::newRow("carriers code") << "rptListVettori" << "ListVettori_Order_Codice" << carriers
                                   << QStringList{"Lista Vettori", "Ragione Sociale", "V1", "Zeta Trasporti",
                                                  "1   Bari   BA", "Tel. 080 - Fax. 081", "V2", "Alfa Trasporti"}
                                   << QStringList{"2   Pisa   "};
    // The two names are in the reverse order of their codes, V1 being Zeta and V2 Alfa, so each
    // order needs its own sorting.
    QTest::newRow("carriers ragsoc") << "rptListVettori" << "ListVettori_Order_RagSoc" << carriers
                                     << QStringList{"Alfa Trasporti", "Zeta Trasporti"} << QStringList{};

    // Articles: the unit from the article's own columns; an unknown VAT code
    // prints the code and three blanks.
    const QStringList articles{
        QStringLiteral("INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione) VALUES ('22', 'Ordinaria')"),
        QStringLiteral("INSERT INTO tb_articoli (A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura, "
                       "A_DesUnitaMisura, A_CodIva) VALUES ('B', 'Bullone', 'PZ', 'Pezzi', '22'), "
                       "('A', 'Vite', 'KG', 'Chili', 'X9')")};
    // Article A has the VAT code X9, which the VAT table lacks. It must still be listed, with an
    // empty description after the three blanks, instead of dropping out of the join.
    QTest::newRow("articles code") << "rptListArticoli" << "ListArticoli_Order_Codice" << articles
                                   << QStringList{"Lista Articoli", "Descrizione", "Unità di misura", "IVA", "A",
                                                  "Vite", "KG   Chili", "X9   ", "B", "Bullone", "PZ   Pezzi",
                                                  "22   Ordinaria"}
                                   << QStringList{};
    QTest::newRow("articles desc") << "rptListArticoli" << "ListArticoli_Order_Desc" << articles
                                   << QStringList{"Bullone", "Vite"} << QStringList{};

    // VAT codes: equal descriptions in code order; out of scope "Si".
    const QStringList vat{QStringLiteral(
        "INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo) VALUES "
        "('22', 'Ordinaria', '22', 0), ('04', 'Ordinaria', '4', 0), ('FC', 'Art. 15', '0', -1)")};
    // The codes sort as texts, so "04" comes before "22" although it was inserted after it. The
    // flag is stored as -1 for yes and 0 for no and printed as "Si" and "No".
    QTest::newRow("vat code") << "rptListCodiciIva" << "ListCodiciIva_Order_Codice" << vat
                              << QStringList{"Lista Codici IVA", "Percentuale", "Fuori campo iva", "04", "Ordinaria",
                                             "4", "No", "22", "Ordinaria", "22", "No", "FC", "Art. 15", "0", "Si"}
                              << QStringList{};
    // "Art. 15" comes first, then the two codes called "Ordinaria". Their tie is settled by code,
    // 04 before 22, against the order of insertion.
    QTest::newRow("vat desc") << "rptListCodiciIva" << "ListCodiciIva_Order_Desc" << vat
                              << QStringList{"FC", "Si", "04", "No", "22", "No"} << QStringList{};

    // Banks: the code sorts as a number.
    const QStringList banks{QStringLiteral(
        "INSERT INTO tb_banche (I_CodBanca, A_BanDescrizione, A_BanAgenzia, A_BanIndirizzo, A_BanCap, A_BanComune, "
        "A_BanProvincia, A_BanTelefono, A_BanFax, A_BanContoCorrente, A_BanABI, A_BanCAB) VALUES "
        "(10, 'Banca Alfa', 'Ag. 1', 'Via X', '1', 'Roma', 'RM', '06', '07', '123', '01005', '03200'), "
        "(2, 'Banca Zeta', 'Ag. 2', 'Via Y', '2', 'Bari', 'BA', '08', '09', '456', '02008', '04000')")};
    // Bank 2 comes before bank 10, the reverse of what the text codes of the lists above give for
    // the same digits.
    QTest::newRow("banks code") << "rptListBanche" << "ListBanche_Order_Codice" << banks
                                << QStringList{"Lista Banche", "Nome", "Agenzia", "CC - ABI - CAB", "2", "Banca Zeta",
                                               "Ag. 2", "10", "Banca Alfa", "Ag. 1", "Via X", "1   Roma   RM",
                                               "Tel. 06 - Fax. 07", "CC 123 - ABI 01005 - CAB 03200"}
                                << QStringList{};
    QTest::newRow("banks name") << "rptListBanche" << "ListBanche_Order_Nome" << banks
                                << QStringList{"Banca Alfa", "Banca Zeta"} << QStringList{};

    const QStringList destinations{QStringLiteral(
        "INSERT INTO tb_destinazioni (A_CodDestinazione, A_DestDescrizione, A_DestIndirizzo, A_DestCap, "
        "A_DestComune, A_DestProvincia, A_DestNote) VALUES ('D1', 'Magazzino', 'Via M', '1', 'Como', 'CO', 'n1'), "
        "('D2', 'Deposito', 'Via D', NULL, 'Lodi', 'LO', NULL)")};
    // D2 has no postal code, so its whole town line is blank. The absent text is what would be
    // printed if NULL were taken as an empty text.
    QTest::newRow("destinations code") << "rptListDestinazioni" << "ListDestinazioni_Order_Codice" << destinations
                                       << QStringList{"Lista Destinazioni", "Destinazione", "D1", "Magazzino",
                                                      "1   Como   CO", "n1", "D2", "Deposito", "Via D"}
                                       << QStringList{"   Lodi   LO"};
    QTest::newRow("destinations dest") << "rptListDestinazioni" << "ListDestinazioni_Order_Dest" << destinations
                                       << QStringList{"Deposito", "Magazzino"} << QStringList{};

    const QStringList ports{QStringLiteral("INSERT INTO tb_porti (A_CodPorto, A_PortoDescrizione, A_PortoNote) "
                                           "VALUES ('F', 'Franco', 'a carico nostro'), ('A', 'Assegnato', NULL)")};
    // F is inserted first and must come second. The note of A is NULL and leaves no text between
    // the two blocks.
    QTest::newRow("ports code") << "rptListPorti" << "ListPorti_Order_Codice" << ports
                                << QStringList{"Lista Porti", "Note", "A", "Assegnato", "F", "Franco",
                                               "a carico nostro"}
                                << QStringList{};
    QTest::newRow("ports desc") << "rptListPorti" << "ListPorti_Order_Desc" << ports
                                << QStringList{"Assegnato", "Franco"} << QStringList{};

    const QStringList priceLists{QStringLiteral(
        "INSERT INTO tb_listini (A_CodListino, A_LisDescrizione, A_LisDataCrezione) VALUES "
        "('L2', 'Dettaglio', '01/02/2026'), ('L1', 'Ingrosso', '15/01/2026')")};
    // The creation date is a text column and is printed as stored, so it needs no conversion here.
    QTest::newRow("price lists code") << "rptListListini" << "ListListini_Order_Codice" << priceLists
                                      << QStringList{"Lista Listini", "Data creazione", "L1", "Ingrosso",
                                                     "15/01/2026", "L2", "Dettaglio", "01/02/2026"}
                                      << QStringList{};
    QTest::newRow("price lists desc") << "rptListListini" << "ListListini_Order_Desc" << priceLists
                                      << QStringList{"Dettaglio", "Ingrosso"} << QStringList{};

    // The chart: descriptions printed, never the parents' codes.
    const QStringList chart{
        QStringLiteral("INSERT INTO tb_classi (A_CodClasse, A_ClasseDescrizione) VALUES ('P', 'Patrimoniale')"),
        QStringLiteral("INSERT INTO tb_mastri (A_CodMastro, A_MastroDescrizione, A_CodClasse) VALUES "
                       "('01', 'Attivo', 'P'), ('02', 'Passivo', 'P'), ('03', 'Orfano', 'Z')"),
        QStringLiteral("INSERT INTO tb_gruppi (A_CodGruppo, A_GruppoDescrizione, A_CodMastro, A_GruppoTipo) VALUES "
                       "('0101', 'Crediti', '01', 'C'), ('0102', 'Banche', '01', ''), ('0201', 'Debiti', '02', 'F')"),
        QStringLiteral("INSERT INTO tb_conti (A_CodConto, A_ContoDescrizione, A_CodGruppo, A_ContoTipo) VALUES "
                       "('9', 'Cassa contanti', '0102', 'C'), ('10', 'Banca di Roma', '0102', 'B'), "
                       "('11', 'Senza gruppo', '0999', 'N')"),
        QStringLiteral("INSERT INTO tb_causali_contabili_main (A_CodCausale, A_CauDescrizione, A_CauMovimento) VALUES "
                       "('VE', 'Vendita', 'VE'), ('AC', 'Acquisto', 'AC')")};
    // "Orfano" belongs to class Z, which does not exist, and is therefore not listed at all.
    // Absent texts are compared as a whole, so "P" rules out a printed class code and not the
    // letter inside a word.
    QTest::newRow("masters code") << "rptListMastri" << "Codice" << chart
                                  << QStringList{"Lista Mastri", "Classe", "01", "Attivo", "Patrimoniale", "02",
                                                 "Passivo", "Patrimoniale"}
                                  << QStringList{"Orfano", "Legenda:", "P"};
    QTest::newRow("masters desc") << "rptListMastri" << "Desc" << chart << QStringList{"Passivo"}
                                  << QStringList{"Orfano"};
    // "01" and "02" are the codes of the masters, which must not be printed in place of their
    // descriptions; "0101" is a different text and does not count as a match. Group 0102 has an
    // empty type and prints nothing there.
    QTest::newRow("groups code") << "rptListGruppi" << "Codice" << chart
                                 << QStringList{"Lista Gruppi", "Mastro", "Tipo", "Legenda:",
                                                "C = CLIENTE   -   F = FORNITORE", "0101", "Crediti", "Attivo", "C",
                                                "0102", "Banche", "Attivo", "0201", "Debiti", "Passivo", "F"}
                                 << QStringList{"01", "02"};
    // Sorted by description, "Banche" with code 0102 moves ahead of "Crediti" with 0101.
    QTest::newRow("groups desc") << "rptListGruppi" << "Desc" << chart << QStringList{"Banche", "Crediti", "Debiti"}
                                 << QStringList{};
    // An account names just its group, so the master "Attivo" is found through group 0102. Code
    // "10" comes before "9" because the codes are texts. The account of the missing group 0999 is
    // dropped.
    QTest::newRow("accounts code") << "rptListConti" << "Codice" << chart
                                   << QStringList{"Lista Conti", "Gruppo", "Mastro", "Tipo",
                                                  "N = NORMALE   -   B = BANCA   -   C = CASSA   -   I = IVA", "10",
                                                  "Banca di Roma", "Banche", "Attivo", "B", "9", "Cassa contanti"}
                                   << QStringList{"Senza gruppo", "0102"};
    QTest::newRow("accounts desc") << "rptListConti" << "Desc" << chart
                                   << QStringList{"Banca di Roma", "Cassa contanti"} << QStringList{"Senza gruppo"};
    // "AC" is expected twice around its description, once as the code and once as the movement
    // printed after it.
    QTest::newRow("reasons code") << "rptListCausaliContabili" << "Codice" << chart
                                  << QStringList{"Lista Causali Contabili", "Movimento",
                                                 "GE = GENERICO   -   VE = VENDITA   -   AC = ACQUISTO",
                                                 "NC = NOTA DI CREDITO CLIENTE   -   NF = NOTA DI CREDITO FORNITORE",
                                                 "AC", "Acquisto", "AC", "VE", "Vendita", "VE"}
                                  << QStringList{};
    QTest::newRow("reasons desc") << "rptListCausaliContabili" << "Desc" << chart
                                  << QStringList{"Acquisto", "Vendita"} << QStringList{};
}

void TestListReports::listsOverFixtures()
{
    QFETCH(QString, report);
    QFETCH(QString, arg);
    QFETCH(QStringList, fixture);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, absent);
    // The data row decides which list runs and how it is sorted, so a new list needs a row in the
    // data function and an entry in runList, but no new test code.
    ReportDesigner *w = runOverFixture(report, arg, fixture);
    QVERIFY(w);
    QVERIFY(m_env->messages().ids().isEmpty());
    QVERIFY(w->isVisible());
    QVERIFY(w->windowTitle().startsWith(QStringLiteral("Anteprima di stampa - Lista ")));
    QCOMPARE(w->kit().pageCount(), 1);
    // The texts are compared in page order. The expected list may skip some of them, as the rows
    // by name do, but those it gives must follow one another as written.
    const QStringList texts = mlstAllTexts(w->kit());
    QString why;
    QVERIFY2(mblnInOrder(texts, expected, &why), qPrintable(why));
    for (const QString &a : absent)
        QVERIFY2(!texts.contains(a), qPrintable(a));
    // The fixtures are small enough for one page, so the footer reads "Pagina 1 di 1" throughout;
    // longer lists are left to pageFlow().
    QCOMPARE(mlstReportPageFooter(w->kit().page(1)), (QStringList{"Pagina", "1", "di", "1"}));
    QVERIFY(texts.contains(QStringLiteral("Data:")) && texts.contains(QStringLiteral("Ora:")));
}

void TestListReports::namesInTheProgramsOrder_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("arg");
    QTest::addColumn<QStringList>("fixture");

    // Builds one data row for a list sorted by name, with the shared set of names written into the
    // given table. The same names and the same expected order thus serve lists of quite different
    // tables.
    const auto byName = [](const char *report, const char *table, const char *code, const char *name,
                           const char *command) {
        // Code columns whose name starts with "I_" hold numbers and get a bare value; the others
        // hold text and get it in quotes.
        const bool blnNumber = QLatin1String(code).startsWith(QLatin1String("I_"));
        QStringList fixture;
        for (const OrderName &o : mlstOrderNamesInserted())
            fixture << QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4, '%5')")
                           .arg(QLatin1String(table), QLatin1String(code), QLatin1String(name),
                                blnNumber ? QString::number(o.intCode) : QStringLiteral("'%1'").arg(o.intCode),
                                o.strName);
        QTest::addRow("%s", report) << QString::fromLatin1(report) << QString::fromLatin1(command) << fixture;
    };
    byName("rptListBanche", "tb_banche", "I_CodBanca", "A_BanDescrizione", "ListBanche_Order_Nome");
    byName("rptListDestinazioni", "tb_destinazioni", "A_CodDestinazione", "A_DestDescrizione",
           "ListDestinazioni_Order_Dest");
    byName("rptListVettori", "tb_vettori", "A_CodVettore", "A_VetRagioneSociale", "ListVettori_Order_RagSoc");
    byName("rptListArticoli", "tb_articoli", "A_CodArticolo", "A_ArtDescrizione", "ListArticoli_Order_Desc");
    byName("rptListCausali", "tb_causali", "A_CodCausale", "A_CauDescrizione", "ListCausali_Order_Desc");
    // The chart lists take a short order key such as "Desc", whereas the lists above take the name
    // of a command.
    byName("rptListCausaliContabili", "tb_causali_contabili_main", "A_CodCausale", "A_CauDescrizione", "Desc");
}

void TestListReports::namesInTheProgramsOrder()
{
    // The lists by name print accented letters among the plain ones and
    // names that differ only in case in the order of their codes, on every
    // page the list takes.
    QFETCH(QString, report);
    QFETCH(QString, arg);
    QFETCH(QStringList, fixture);
    ReportDesigner *w = runOverFixture(report, arg, fixture);
    QVERIFY(w);
    QVERIFY(m_env->messages().ids().isEmpty());
    const QStringList texts = mlstAllTexts(w->kit());
    // Keeps the names in the order they are printed and drops headings, codes and dates. Comparing
    // the whole list also catches a name that is missing or printed twice, for instance at a page
    // break.
    QStringList names;
    for (const QString &t : texts)
        if (mlstOrderNamesListed().contains(t))
            names << t;
    QCOMPARE(names, mlstOrderNamesListed());
}

void TestListReports::pageFlow_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");
    // The counts sit on both sides of a break: 22 rows fill one page with the footer, 23 need a
    // second, and 49 and 50 do the same for the third. Zero rows still make one page.
    for (const auto &[n, p] : {std::pair{0, 1}, {22, 1}, {23, 2}, {49, 2}, {50, 3}})
        QTest::addRow("causali %d", n) << "rptListCausali" << n << p;
    QTest::newRow("customers 8") << "rptListClienti" << 8 << 1;
    QTest::newRow("customers 9") << "rptListClienti" << 9 << 2;
    // The blocks differ in height from list to list, so the same number of rows takes a different
    // number of pages; 14 accounts already need three.
    QTest::newRow("accounts 14") << "rptListConti" << 14 << 3;
    QTest::newRow("masters 30") << "rptListMastri" << 30 << 3;
}

void TestListReports::pageFlow()
{
    QFETCH(QString, report);
    QFETCH(int, rows);
    QFETCH(int, pages);
    ReportDesigner *w = nullptr;
    // Padding to three digits, as in "R007", makes the text order the numeric order and gives
    // every key four characters, by which the loop over the pages recognises it.
    const auto key = [](int i) { return QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0')); };
    // For the customers the key is the name, for the other lists it is the code; either way it is
    // printed once in each block.
    if (report == QLatin1String("rptListClienti")) {
        for (int i = 1; i <= rows; ++i)
            addParty(i, key(i), QStringLiteral("CLI"));
        w = runParties(false, QStringLiteral("ListClienti_Order_Codice"), QVariant());
    } else {
        // Accounts and masters without their parents would not be listed, so one class, one master
        // and one group come first. Master M is itself a row of the masters list, where "M" sorts
        // ahead of the "R" keys, so 30 rows print 31 blocks.
        TestEnv::exec(QStringLiteral("INSERT INTO tb_classi VALUES ('P', 'Classe')"));
        TestEnv::exec(QStringLiteral("INSERT INTO tb_mastri VALUES ('M', 'Mastro', 'P')"));
        TestEnv::exec(QStringLiteral("INSERT INTO tb_gruppi VALUES ('G', 'Gruppo', 'M', 'C')"));
        for (int i = 1; i <= rows; ++i) {
            if (report == QLatin1String("rptListCausali"))
                TestEnv::exec(QStringLiteral("INSERT INTO tb_causali (A_CodCausale, A_CauDescrizione) VALUES (?, ?)"),
                              {key(i), QStringLiteral("Causale %1").arg(i)});
            else if (report == QLatin1String("rptListConti"))
                TestEnv::exec(QStringLiteral("INSERT INTO tb_conti VALUES (?, ?, 'G', 'N')"),
                              {key(i), QStringLiteral("Conto %1").arg(i)});
            else
                TestEnv::exec(QStringLiteral("INSERT INTO tb_mastri VALUES (?, ?, 'P')"),
                              {key(i), QStringLiteral("Mastro %1").arg(i)});
        }
        // The transport reasons are sorted by naming a command, the two chart lists by the key
        // "Codice".
        w = runList(report, report == QLatin1String("rptListCausali") ? QStringLiteral("ListCausali_Order_Codice")
                                                                       : QStringLiteral("Codice"));
    }
    QVERIFY(w);
    const PrintKit &kit = w->kit();
    QCOMPARE(kit.pageCount(), pages);
    // Runs on across the pages, so the keys must continue without a gap or a repeat from one page
    // to the next.
    int seen = 0;
    for (int p = 1; p <= pages; ++p) {
        const PrintPage &page = kit.page(p);
        QCOMPARE(mlstReportPageFooter(page), (QStringList{"Pagina", QString::number(p), "di", QString::number(pages)}));
        // The legend on every page of the accounts, never in the masters.
        QCOMPARE(bool(page.findText(QStringLiteral("Legenda:"))), report == QLatin1String("rptListConti"));
        // The date belongs to the report footer, which is printed once at the end, so it must be
        // on the last page and on no other.
        QCOMPARE(page.textItems(QStringLiteral("Data:")).size(), p == pages ? 1 : 0);
        for (const QString &t : page.texts())
            if (t.size() == 4 && t.startsWith(u'R'))
                QCOMPARE(t, key(++seen));
        // The limit is the top of the bottom margin of 1440. The small allowance is for the
        // rounding of added positions.
        for (const PrintItem &it : page.items)
            QVERIFY(it.rect.bottom() <= kA4Height - 1440 + 1e-6);
    }
    // Together with the comparison in the loop this shows that the list did not stop early: the
    // keys came in order and all of them were printed.
    QCOMPARE(seen, rows);
    // 23 transport reasons: the report footer alone on page 2.
    if (report == QLatin1String("rptListCausali") && rows == 23)
        QCOMPARE(kit.page(2).texts().filter(QStringLiteral("Causale")).size(), 0);
}

void TestListReports::growingNotesPushTheNextBlock()
{
    // The line breaks are real characters in the stored note, not the two-letter escapes, so the
    // field has three lines to lay out.
    TestEnv::exec(QStringLiteral("INSERT INTO tb_porti (A_CodPorto, A_PortoDescrizione, A_PortoNote) VALUES "
                                 "('A', 'Primo', 'riga uno\r\nriga due\r\nriga tre'), ('B', 'Secondo', 'breve')"));
    ReportDesigner *w = runList(QStringLiteral("rptListPorti"), QStringLiteral("ListPorti_Order_Codice"));
    QVERIFY(w);
    const PrintPage &page = w->kit().page(1);
    const PrintItem *notes = page.findText(QStringLiteral("riga uno"));
    // value(0) gives nullptr when the text is not on the page, so a missing block fails the check
    // below instead of reading past the list.
    const PrintItem *first = page.textItems(QStringLiteral("A")).value(0);
    const PrintItem *second = page.textItems(QStringLiteral("B")).value(0);
    QVERIFY(notes && first && second);
    // One item with three runs: the note stays a single field that has grown, and is not split
    // into separate texts.
    QCOMPARE(notes->runs.size(), 3);
    // 225 is the height of the field with a single line. A note 675 high, for example, has grown
    // by 450, and the next block would start 1155 + 450 = 1605 below the first.
    const double grown = notes->rect.height() - 225;
    QVERIFY(grown > 0);
    // The second block starts one detail height (1155) plus the growth below the first.
    QCOMPARE(second->rect.top(), first->rect.top() + 1155 + grown);
    // The growth has to be passed on to the next block, or the last lines of the note would run
    // into it.
    QVERIFY(second->rect.top() >= notes->rect.bottom());
}

void TestListReports::parties()
{
    // The type is in lower case and Zeta is still expected among the customers, so the comparison
    // must ignore case.
    addParty(5, QStringLiteral("Zeta"), QStringLiteral("cli"));
    // CLIFOR makes this party both customer and supplier, so it must turn up in both lists.
    addParty(9, QStringLiteral("Alfa"), QStringLiteral("CLIFOR"));
    addParty(7, QStringLiteral("Fornitore"), QStringLiteral("FOR"));
    addParty(3, QStringLiteral("Alfa"), QStringLiteral("CLI"), QVariant());  // no e-mail: empty line
    // Picks out the party names by their look, bold and smaller than 9 points, so a change of font
    // in the report would have to be followed here.
    const auto names = [](ReportDesigner *w) {
        QStringList out;
        for (const PrintItem &it : w->kit().page(1).items)
            if (it.bold && it.points < 9)
                out << it.text + QLatin1Char('#') + QString::number(it.rect.top());
        QStringList plain;
        for (const QString &s : out)
            plain << s.section(u'#', 0, 0);
        return plain;
    };

    // Codes {5, 9, 7} in name order: only those of the report's types.
    ReportDesigner *w = runParties(false, QStringLiteral("ListClienti_Order_RagSoc"), QStringList{"5", "9", "7"});
    QVERIFY(w);
    // Code 7 was chosen but is a supplier, so it is dropped, and 3 was not chosen, which leaves
    // one "Alfa", the party with code 9.
    QCOMPARE(names(w), (QStringList{"Alfa", "Zeta"}));
    QCOMPARE(w->windowTitle(), QStringLiteral("Anteprima di stampa - Lista Clienti"));
    QString why;
    QVERIFY2(mblnInOrder(mlstAllTexts(w->kit()), {"Lista Clienti", "Ragione Sociale", "Indirizzo  -  Cap   Comune   Provincia",
                                          "Telefono  -  EMail", "Alfa", "Via Roma 1  -  00100   Roma   RM",
                                          "Tel. 06 1  -  EMail: e@x.it", "Data:"}, &why),
             qPrintable(why));
    QCOMPARE(mlstReportPageFooter(w->kit().page(1)), (QStringList{"Pagina", "1", "di", "1"}));
    // Then no choice: everyone of the types, equal names by code.
    w = runParties(false, QStringLiteral("ListClienti_Order_RagSoc"), QVariant());
    QCOMPARE(names(w), (QStringList{"Alfa", "Alfa", "Zeta"}));
    // Three customers but two e-mail lines: the NULL address of code 3 removes its whole line,
    // telephone included.
    QCOMPARE(mlstAllTexts(w->kit()).filter(QStringLiteral("EMail: ")).size(), 2);
    // By code.
    w = runParties(false, QStringLiteral("ListClienti_Order_Codice"), QVariant());
    // By code the order is 3 Alfa, 5 Zeta, 9 Alfa, so Zeta stands before the last Alfa. In name
    // order it would come after both.
    QCOMPARE(w->kit().page(1).texts().indexOf(QStringLiteral("Zeta")) <
                 w->kit().page(1).texts().lastIndexOf(QStringLiteral("Alfa")),
             true);
    // The suppliers: FOR and CLIFOR.
    w = runParties(true, QStringLiteral("ListFornitori_Order_RagSoc"), QStringList{"9", "7", "5"});
    // The choice is cut down by type here too: 5 is a customer and goes, 7 and 9 stay.
    QCOMPARE(names(w), (QStringList{"Alfa", "Fornitore"}));
    QCOMPARE(w->windowTitle(), QStringLiteral("Anteprima di stampa - Lista Fornitori"));
    // "0" matches nobody.
    w = runParties(true, QStringLiteral("ListFornitori_Order_Codice"), QStringList{"0"});
    // A choice that matches nobody is no error: the window opens with an empty list and without a
    // message.
    QCOMPARE(names(w), QStringList{});
    QVERIFY(m_env->messages().ids().isEmpty());

    // A code that is no whole number: 100 once and no window.
    closeAll();
    QPointer<ReportDesigner> bad = runParties(false, QStringLiteral("ListClienti_Order_RagSoc"), QStringList{"5", "x"});
    QCOMPARE(m_env->messages().ids(), QList<int>{100});
    QVERIFY(bad.isNull());
    // The failed run has to close the connection it may have opened, since no window is left that
    // would do so later.
    QVERIFY(!deMERVO().isOpen());
}

void TestListReports::thousandsOfChosenParties()
{
    // More codes than one statement takes as parameters: every chosen party
    // prints, in name order.
    TestEnv::exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1600) "
                                 "INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliTipo) "
                                 "SELECT i, 'Cliente ' || printf('%04d', 3000 - i), 'CLI' FROM n"));
    // The names run against the codes: code 1 is "Cliente 2999" and code 1500 is "Cliente 1500".
    // Joining batches of codes one after the other would therefore print a wrong order. Codes 1501
    // to 1600 exist but are not chosen.
    QStringList codes;
    for (int i = 1; i <= 1500; ++i)
        codes << QString::number(i);
    ReportDesigner *w = runParties(false, QStringLiteral("ListClienti_Order_RagSoc"), codes);
    QVERIFY(w);
    QVERIFY(m_env->messages().ids().isEmpty());
    const QStringList printed = mlstAllTexts(w->kit()).filter(QStringLiteral("Cliente "));
    QCOMPARE(printed.size(), 1500);
    // The customers left out have the names 1400 to 1499 and would come first, so this line also
    // shows that none of them slipped in.
    QCOMPARE(printed.first(), QStringLiteral("Cliente 1500"));
    QCOMPARE(printed.last(), QStringLiteral("Cliente 2999"));
    // Sorted over the full length, not just at the two ends. The four-digit numbers make the text
    // order the numeric one.
    QVERIFY(std::is_sorted(printed.begin(), printed.end()));
}

void TestListReports::chartOrders()
{
    TestEnv::exec(QStringLiteral("INSERT INTO tb_causali_contabili_main (A_CodCausale, A_CauDescrizione, "
                                 "A_CauMovimento) VALUES ('VE', 'Alfa', 'VE'), ('AC', 'Beta', 'AC')"));
    // Returns the codes printed just before "Alfa" and "Beta", which ties each code to its own
    // description whatever the order of the rows.
    const auto rows = [](ReportDesigner *w) {
        QStringList t = w->kit().page(1).texts();
        return QStringList{t.value(t.indexOf(QStringLiteral("Alfa")) - 1), t.value(t.indexOf(QStringLiteral("Beta")) - 1)};
    };
    // The key is in lower case here and "Codice" in the data rows above, and both must sort. Code
    // and description run in opposite directions in this fixture, so the two orders cannot be
    // confused.
    ReportDesigner *w = runList(QStringLiteral("rptListCausaliContabili"), QStringLiteral("codice"));
    QVERIFY(mblnInOrder(w->kit().page(1).texts(), {"AC", "Beta", "VE", "Alfa"}));
    QCOMPARE(w->dataMember(), QStringLiteral("ListCausaliContabili"));
    w = runList(QStringLiteral("rptListCausaliContabili"), QStringLiteral("desc"));
    QVERIFY(mblnInOrder(w->kit().page(1).texts(), {"VE", "Alfa", "AC", "Beta"}));
    QCOMPARE(rows(w), (QStringList{"VE", "AC"}));
    // Any other key: no order, no message; the list still prints.
    for (const QString &key : {QStringLiteral("Descrizione"), QString()}) {
        w = runList(QStringLiteral("rptListCausaliContabili"), key);
        QVERIFY(w);
        QVERIFY(w->kit().page(1).findText(QStringLiteral("Alfa")) && w->kit().page(1).findText(QStringLiteral("Beta")));
        // The command is rebuilt by each run, so the ORDER clause of the run before must not
        // survive in it.
        QVERIFY(!deMERVO().commandText(QStringLiteral("ListCausaliContabili")).contains(QStringLiteral("ORDER")));
    }
    QVERIFY(m_env->messages().ids().isEmpty());
}

void TestListReports::unopenableDataFile()
{
    QTemporaryDir other;
    mWriteUnopenableDataFile(other.path());
    // Only the connection of the reports is redirected; the test's own database stays usable.
    deMERVO().setConnectionFolder(other.path());
    for (const QString &name : {QStringLiteral("rptListCausali"), QStringLiteral("rptListConti")}) {
        m_env->messages().clear();
        // One list takes a command name and the other an order key, so both ways of starting a
        // list are seen to fail alike: one message 100 and no window.
        QPointer<ReportDesigner> w =
            runList(name, name == QLatin1String("rptListCausali") ? QStringLiteral("ListCausali_Order_Desc")
                                                                   : QStringLiteral("Desc"));
        QCOMPARE(m_env->messages().ids(), QList<int>{100});
        QCOMPARE(m_env->messages().last().kind, int(MsgKind::Error));
        QVERIFY(w.isNull());
    }
    m_env->messages().clear();
    // The party lists have their own RunMe with the codes, so their failure is tried separately.
    QPointer<ReportDesigner> w = runParties(false, QStringLiteral("ListClienti_Order_RagSoc"), QVariant());
    QCOMPARE(m_env->messages().ids(), QList<int>{100});
    QVERIFY(w.isNull());
    // The folder is deleted when this function ends, so the connection must be turned away from it
    // before cleanup() and the next test.
    deMERVO().setConnectionFolder(QString());
}

void TestListReports::noPrinterAndPdf()
{
    TestEnv::exec(QStringLiteral("INSERT INTO tb_spedizioni (A_CodSpedizione, A_SpeDescrizione) VALUES "
                                 "('P', 'Pacco postale')"));
    ReportDesigner *w = runList(QStringLiteral("rptListSpedizioni"), QStringLiteral("ListSpedizioni_Order_Desc"));
    QVERIFY(w && w->isVisible());
    QVERIFY(m_env->messages().ids().isEmpty());
    // No printer: the window shows; only printing says 209.
    QTest::mouseClick(w->findChild<QAbstractButton *>(QStringLiteral("cmdStampa")), Qt::LeftButton);
    QCOMPARE(m_env->messages().ids(), QList<int>{209});
    QVERIFY(w->isVisible());

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("poppler-utils is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("spedizioni.pdf"));
    // The answer replaces the file dialog, which would otherwise wait for a user. The path is
    // captured by value, so the function does not depend on the local variable.
    mSetFileDialogAnswer([path](QFileDialog &) { return path; });
    // Drops the 209 of the print attempt, so that the check below sees the message of the PDF
    // alone.
    m_env->messages().clear();
    QTest::mouseClick(w->findChild<QAbstractButton *>(QStringLiteral("cmdPDF")), Qt::LeftButton);
    // The prepared answer is global and would otherwise reply to the file dialogs of later tests
    // as well.
    mSetFileDialogAnswer({});
    QCOMPARE(m_env->messages().ids(), QList<int>{258});
    QProcess p;
    // "-layout" keeps the columns of the page side by side, and "-" sends the text to standard
    // output, from where it is read below.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    QVERIFY(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(text.contains(QStringLiteral("Lista Spedizioni")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Pacco postale")));
    // The four parts of the page footer are separate texts with wide gaps in the extracted layout;
    // simplified() reduces each gap to one blank so that the phrase can be found.
    QVERIFY(text.simplified().contains(QStringLiteral("Pagina 1 di 1")));
}

QTEST_MAIN(TestListReports)
#include "tst_listreports.moc"
