// Every picker over the fixture data file: what it lists and in which order,
// what the find searches, and the cells of the chosen row that RunMe hands
// back; the account picker's lists and groups, the quote picker's years,
// the article picker's double click, and the pickers that stay hidden when
// the data file does not open.
#include "searchfixture.h"
#include "windowdriver.h"

#include "core/globals.h"
#include "search/searchwindows.h"

#include <QDir>

#include <functional>

namespace {

// Calls a picker's RunMe with as many outputs as it has; the outputs start
// as "stale" so that every one of them must be written.
using Runner = std::function<int(QStringList &)>;

// Wraps a call with N outputs as a Runner, so that pickers with two to six outputs fit in one
// column of test data. N has to cover the highest o[] index that the lambda uses.
template <int N, class F> Runner runner(F f)
{
    return [f](QStringList &o) {
        // Sized before the call, because f binds references to o[0] up to o[N-1]. A cell that
        // RunMe leaves alone stays "stale" and fails the comparison.
        o = QStringList(N, QStringLiteral("stale"));
        return f(o);
    };
}

} // namespace

// Lets a Runner travel in a QVariant, which addColumn and QFETCH need. The macro specialises a Qt
// template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Runner)

class TestPickers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void choosesTheRightCells_data();
    void choosesTheRightCells();
    void accountPickerLists_data();
    void accountPickerLists();
    void accountPickerSwitchReloads();
    void quotePickerReloadsWhenTheYearChanges();
    void articleDoubleClickCanBeTurnedOff();
    void unreachableDataFile_data();
    void unreachableDataFile();
};

// Each row drives one picker from opening to choice. In the grid column a row is written as its
// cells joined with "|", with an empty text for an empty cell.
void TestPickers::choosesTheRightCells_data()
{
    QTest::addColumn<Runner>("run");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("grid");     // expected rows; empty: not checked
    QTest::addColumn<QStringList>("finds");    // texts found with F7 in turn, then F2
    QTest::addColumn<QStringList>("outputs");

    // Party 3 is stored as "beta spa" with a NULL address: the name comes back with a capital and
    // the address as an empty text.
    QTest::newRow("customers: NULL address")
        << runner<6>([](QStringList &o) { return frmListSearchClienti::RunMe(o[0], o[1], o[2], o[3], o[4], o[5]); })
        << "Lista Clienti" << QStringList() << QStringList{"beta"}
        << QStringList{"3", "Beta spa", "", "00100", "Roma", "RM"};
    // The customers whose names contain Acme must not appear here. Party 5, a clifor, is listed on
    // this side as well.
    QTest::newRow("suppliers: FOR and clifor")
        << runner<6>([](QStringList &o) { return frmListSearchFornitore::RunMe(o[0], o[1], o[2], o[3], o[4], o[5]); })
        << "Lista Fornitori"
        << QStringList{"4|Fornitore Acme|Via Verdi 2|40100|Bologna|BO", "5|Zeta srl|Via Dante 9|50100|Firenze|FI"}
        << QStringList{"acme"} << QStringList{"4", "Fornitore Acme", "Via Verdi 2", "40100", "Bologna", "BO"};
    // "20121" finds nothing and leaves the first row current; the first "mil" stops at Milano
    // 20121, the second at 20122. Were postcodes searched, the first find would already move to
    // 20121 and the last would end on another row. The province XX is listed without a town, while
    // Nessuno, whose province is missing, is not.
    QTest::newRow("towns: outer joins, a postcode is not searched")
        << runner<3>([](QStringList &o) { return frmListSearchComuni::RunMe(o[0], o[1], o[2]); })
        << "Lista Comuni"
        << QStringList{"|XX|", "Milano|MI|20121", "Milano|MI|20122", "Rho |MI|", "Torino|TO|10121"}
        << QStringList{"20121", "mil", "mil"} << QStringList{"Milano", "MI", "20122"};
    // The name is stored as "Rho " and the grid keeps the blank; RunMe hands it back trimmed.
    QTest::newRow("towns: a town without postcode")
        << runner<3>([](QStringList &o) { return frmListSearchComuni::RunMe(o[0], o[1], o[2]); })
        << "Lista Comuni" << QStringList() << QStringList{"rho"} << QStringList{"Rho", "MI", ""};
    QTest::newRow("destinations")
        << runner<6>([](QStringList &o) {
               return frmListSearchDestinazioni::RunMe(o[0], o[1], o[2], o[3], o[4], o[5]);
           })
        << "Lista Destinazioni" << QStringList() << QStringList{"sud"}
        << QStringList{"D2", "Magazzino sud", "Via Sud 2", "70100", "Bari", "BA"};
    // The two Mario Rossi differ only in case, so AG1 precedes AG2, and the second find moves on
    // to AG2. Only the first letter is raised: "mario rossi" becomes "Mario rossi". The leading
    // blank puts AG3 on top.
    QTest::newRow("agents: equal names by code")
        << runner<2>([](QStringList &o) { return frmListSearchAgenti::RunMe(o[0], o[1]); }) << "Lista Agenti"
        << QStringList{"AG3| bianchi|Pisa|PI", "AG1|Mario Rossi|Milano|MI", "AG2|Mario rossi|Roma|RM"}
        << QStringList{"rossi", "rossi"} << QStringList{"AG2", "Mario rossi"};
    // Because of the blank in front, the name gets no capital: the grid shows " bianchi" and the
    // output is the trimmed "bianchi".
    QTest::newRow("agents: a name that starts with a blank")
        << runner<2>([](QStringList &o) { return frmListSearchAgenti::RunMe(o[0], o[1]); }) << "Lista Agenti"
        << QStringList() << QStringList{"bianchi"} << QStringList{"AG3", "bianchi"};
    // The code comes back exactly as stored, in lower case; only the name is capitalised.
    QTest::newRow("carriers: a lower-case code")
        << runner<2>([](QStringList &o) { return frmListSearchVettori::RunMe(o[0], o[1]); }) << "Lista Vettori"
        << QStringList() << QStringList{"veloce"} << QStringList{"vet1", "Corriere veloce"};
    // Sorted by name without regard to case, so Agricola precedes centrale. Agency and town get a
    // capital too, and the numeric code 7 comes out as the text "7".
    QTest::newRow("banks: own banks listed, number as text")
        << runner<3>([](QStringList &o) { return frmListSearchBanche::RunMe(o[0], o[1], o[2]); }) << "Lista Banche"
        << QStringList{"9|Banca Agricola||Lodi|02222|03333|000222|Y",
                       "7|Banca centrale|Agenzia 3|Milano|01234|05678|000111|X"}
        << QStringList{"centrale"} << QStringList{"7", "Banca centrale", "Agenzia 3"};
    // Milano is the town of bank 7. As towns are not searched, the find matches nothing and F2
    // takes the first row, bank 9.
    QTest::newRow("banks: the town is not searched")
        << runner<3>([](QStringList &o) { return frmListSearchBanche::RunMe(o[0], o[1], o[2]); }) << "Lista Banche"
        << QStringList() << QStringList{"milano"} << QStringList{"9", "Banca Agricola", ""};
    QTest::newRow("price lists: dates as stored")
        << runner<2>([](QStringList &o) { return frmListSearchListini::RunMe(o[0], o[1]); }) << "Lista Listini"
        << QStringList{"lis1|Listino base|05/03/2024", "LIS2|Listino Ingrosso|"} << QStringList{"base"}
        << QStringList{"lis1", "Listino base"};
    // The fixture inserts no classes; this one comes with the data file that TestEnv provides.
    QTest::newRow("classes")
        << runner<2>([](QStringList &o) { return frmListSearchClassi::RunMe(o[0], o[1]); }) << "Lista Classi"
        << QStringList() << QStringList{"costi"} << QStringList{"CO", "Costi"};
    // The order is that of the descriptions: by code, 02 would stand before m01.
    QTest::newRow("masters")
        << runner<2>([](QStringList &o) { return frmListSearchMastri::RunMe(o[0], o[1]); }) << "Lista Mastri"
        << QStringList{"m01|Crediti", "02|Debiti"} << QStringList{"debiti"} << QStringList{"02", "Debiti"};
    // The group's code stays g10 while its master's m01 is shown and returned as M01. G99 is left
    // out because its master M77 does not exist.
    QTest::newRow("groups: stored code, capitalised master code")
        << runner<4>([](QStringList &o) { return frmListSearchGruppi::RunMe(o[0], o[1], o[2], o[3]); })
        << "Lista Gruppi"
        << QStringList{"G05|Clienti esteri|M01|Crediti", "g10|Clienti italia|M01|Crediti", "G20|Fornitori|02|Debiti"}
        << QStringList{"italia"} << QStringList{"g10", "Clienti italia", "M01", "Crediti"};
    // The last argument of RunMe leaves the double click on; articleDoubleClickCanBeTurnedOff
    // covers false.
    QTest::newRow("articles")
        << runner<3>([](QStringList &o) { return frmListSearchArticoli::RunMe(o[0], o[1], o[2], true); })
        << "Lista Articoli" << QStringList{"A1|Bullone 8mm|KG", "A2|Vite 4mm|PZ"} << QStringList{"vite"}
        << QStringList{"A2", "Vite 4mm", "PZ"};
    // The stored movement is turned into a word without regard to case: "ve" gives Vendita and
    // "GE" Generico. The unknown "ZZ" gives an empty cell, not an error.
    QTest::newRow("accounting reasons: movement words")
        << runner<3>([](QStringList &o) { return frmListSearchCausaliCont::RunMe(o[0], o[1], o[2]); })
        << "Lista Causali Contabili"
        << QStringList{"XX|Altro|", "FV|Fattura di vendita|Vendita", "GC|Giroconto|Generico"}
        << QStringList{"vendita"} << QStringList{"FV", "Fattura di vendita", "Vendita"};
    // One find is enough to reach RB60: the search begins below the current row, so RB30, which
    // matches as well, is passed over.
    QTest::newRow("payment terms: equal descriptions by code")
        << runner<2>([](QStringList &o) { return frmListSearchPagamenti::RunMe(o[0], o[1]); }) << "Lista Pagamenti"
        << QStringList{"RB30|Riba 60 gg", "RB60|Riba 60 gg"} << QStringList{"riba"}
        << QStringList{"RB60", "Riba 60 gg"};
    // The rows keep the order in which they were inserted. Were the description searched, "KG"
    // would move on to MT, "metri kg"; searching the code leaves kg chosen.
    QTest::newRow("units: unsorted, the code is searched")
        << runner<2>([](QStringList &o) { return frmListSearchUnitaMisura::RunMe(o[0], o[1]); })
        << "Lista Unità di Misura" << QStringList{"kg|chilogrammi", "PZ|pezzi", "MT|metri kg"}
        << QStringList{"KG"} << QStringList{"kg", "chilogrammi"};
    // Sorted without regard to case, but shown as stored: "vendita" keeps its small letter, unlike
    // the names in most other pickers.
    QTest::newRow("transport reasons: not capitalised")
        << runner<2>([](QStringList &o) { return frmListSearchCausali::RunMe(o[0], o[1]); }) << "Lista Causali"
        << QStringList{"R|Reso", "V|vendita"} << QStringList{"vend"} << QStringList{"V", "vendita"};
    QTest::newRow("shipment kinds")
        << runner<2>([](QStringList &o) { return frmListSearchSpedizioni::RunMe(o[0], o[1]); })
        << "Lista Spedizioni" << QStringList() << QStringList{"corr"} << QStringList{"S1", "Corriere"};
    // The blank sorts " scatole" before Pacchi and keeps it from being capitalised; the output is
    // trimmed.
    QTest::newRow("goods appearance: a leading blank")
        << runner<2>([](QStringList &o) { return frmListSearchAspettoBeni::RunMe(o[0], o[1]); })
        << "Lista Aspetto Beni" << QStringList{"B1| scatole", "B2|Pacchi"} << QStringList{"scat"}
        << QStringList{"B1", "scatole"};
    QTest::newRow("freight terms")
        << runner<2>([](QStringList &o) { return frmListSearchPorti::RunMe(o[0], o[1]); }) << "Lista Porti"
        << QStringList{"P2|Assegnato", "P1|Franco"} << QStringList{"fran"} << QStringList{"P1", "Franco"};
    // The second "22" would go on to code 10, "Aliquota 22 ridotta", if descriptions were
    // searched. With only the code searched it comes back to 22.
    QTest::newRow("VAT codes: unsorted, the code is searched")
        << runner<2>([](QStringList &o) { return frmListSearchCodiciIva::RunMe(o[0], o[1]); })
        << "Lista Codici Iva" << QStringList{"4|Iva 4%", "22|Iva 22%", "10|Aliquota 22 ridotta"}
        << QStringList{"22", "22"} << QStringList{"22", "Iva 22%"};
    // Two finds in turn: the second goes on from where the first stopped. These rows too come with
    // TestEnv, not from the fixture.
    QTest::newRow("payment kinds")
        << runner<2>([](QStringList &o) { return frmListSearchTipoPagamento::RunMe(o[0], o[1]); })
        << "Lista Tipo Pagamento" << QStringList() << QStringList{"bancari", "bancari"}
        << QStringList{"RIBA", "Ricevuta bancaria"};
    QTest::newRow("due-date kinds")
        << runner<2>([](QStringList &o) { return frmListSearchTipoScadenza::RunMe(o[0], o[1]); })
        << "Lista Tipo Scadenza" << QStringList{"DF|Data fattura", "FM|Fine mese"} << QStringList{"mese"}
        << QStringList{"FM", "Fine mese"};
}

// The dialog's steps are registered before RunMe is called, because RunMe returns only once its
// modal window has closed. What the window shows is copied into locals and compared afterwards.
void TestPickers::choosesTheRightCells()
{
    QFETCH(Runner, run);
    QFETCH(QString, caption);
    QFETCH(QStringList, grid);
    QFETCH(QStringList, finds);
    QFETCH(QStringList, outputs);
    // Has to come before the fixtures, which insert through it; the town fixture then replaces the
    // reference towns with its own few.
    TestEnv env;
    mFillSearchFixture();
    mFillTownFixture();
    QString shownCaption;
    QStringList shownRows;
    mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
        QVERIFY(w);
        // The keys that follow go to the focused widget, so wait until the window has one.
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget(), kWaitBoundMs);
        shownCaption = w->windowTitle();
        // Read before the finds, so that the rows are those of the freshly opened list.
        shownRows = mGridRows(w);
        for (const QString &f : finds)
            mFind(w, f);
        mKey(Qt::Key_F2);
    });
    QStringList out;
    // RunMe gives -1 when a row was chosen and 0 when the window closed without a choice.
    QCOMPARE(run(out), -1);
    QCOMPARE(shownCaption, caption);
    if (!grid.isEmpty())
        QCOMPARE(shownRows, grid);
    QCOMPARE(out, outputs);
    QCOMPARE(env.messages().count(), 0);
}

void TestPickers::accountPickerLists_data()
{
    QTest::addColumn<QString>("codGruppo");
    QTest::addColumn<QString>("tipoGruppo");
    QTest::addColumn<bool>("disable");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("switchEnabled");
    QTest::addColumn<QStringList>("grid");
    QTest::addColumn<QString>("find");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("outputs");

    // Sorted by description. Account C3 is missing because its group G00 does not exist.
    const QStringList accounts{"C2|Banca c/c|g10|Clienti italia", "C1|Cassa|G20|Fornitori"};
    // The group given is not a filter of a party list; the group of the
    // type comes back (the lowest code), its description as stored.
    QTest::newRow("C: customers") << "G20" << "C" << false << "Lista Clienti" << false << QStringList() << "zeta"
                                  << -1 << QStringList{"5", "Zeta srl", "G05", "Clienti esteri", "C"};
    // No group is passed in, yet G20 comes back, as the group of type F.
    QTest::newRow("F: suppliers") << "" << "F" << false << "Lista Fornitori" << false << QStringList() << "acme" << -1
                                  << QStringList{"4", "Fornitore Acme", "G20", "Fornitori", "F"};
    // The type is compared with its case: "c" is not "C", so the accounts are listed, the switch
    // stays enabled and the type comes back empty.
    QTest::newRow("lower-case c: accounts of every group")
        << "" << "c" << false << "Lista Conti" << true << accounts << "cassa" << -1
        << QStringList{"C1", "Cassa", "G20", "Fornitori", ""};
    // The disable flag is what greys the switch here; in the rows for C and F it is the type,
    // since they pass false.
    QTest::newRow("blank group: every group") << "  " << "" << true << "Lista Conti" << false << accounts << "banca"
                                              << -1 << QStringList{"C2", "Banca c/c", "g10", "Clienti italia", ""};
    QTest::newRow("group filter") << "g10" << "" << false << "Lista Conti" << true
                                  << QStringList{"C2|Banca c/c|g10|Clienti italia"} << "" << -1
                                  << QStringList{"C2", "Banca c/c", "g10", "Clienti italia", ""};
    // Nothing to choose: F2 does nothing, the close empties the inputs too.
    QTest::newRow("group without accounts") << "GX" << "" << false << "Lista Conti" << true << QStringList{"|||"}
                                            << "" << 0 << QStringList(5);
}

void TestPickers::accountPickerLists()
{
    QFETCH(QString, codGruppo);
    QFETCH(QString, tipoGruppo);
    QFETCH(bool, disable);
    QFETCH(QString, caption);
    QFETCH(bool, switchEnabled);
    QFETCH(QStringList, grid);
    QFETCH(QString, find);
    QFETCH(int, result);
    QFETCH(QStringList, outputs);
    TestEnv env;
    mFillSearchFixture();
    QString shownCaption;
    QStringList shownRows;
    // Starts as the opposite of what is expected, so the comparison fails if the dialog's steps
    // never ran.
    bool shownSwitch = !switchEnabled;
    mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
        QVERIFY(w);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget(), kWaitBoundMs);
        shownCaption = w->windowTitle();
        shownRows = mGridRows(w);
        shownSwitch = mChild<QComboBox>(w, "cmbLista")->isEnabled();
        if (!find.isEmpty())
            mFind(w, find);
        mKey(Qt::Key_F2);
        // After a choice the window is already closed. With nothing to choose F2 leaves it open,
        // and without this Escape RunMe would not return.
        if (w->isVisible())
            mKey(Qt::Key_Escape);
    });
    QString cod = QStringLiteral("stale"), desc = cod, descGruppo = cod;
    // Group and type are inputs that RunMe also overwrites, so it gets copies; the other three
    // start as "stale" to show that they are written.
    QString codGr = codGruppo, tipo = tipoGruppo;
    QCOMPARE(frmListSearchConti::RunMe(cod, desc, codGr, descGruppo, tipo, disable), result);
    QCOMPARE(shownCaption, caption);
    QCOMPARE(shownSwitch, switchEnabled);
    if (!grid.isEmpty())
        QCOMPARE(shownRows, grid);
    QCOMPARE((QStringList{cod, desc, codGr, descGruppo, tipo}), outputs);
}

// Moves the list box between accounts, customers and suppliers, noting the OK button, caption and
// label after each stop, and then chooses from the last list.
void TestPickers::accountPickerSwitchReloads()
{
    TestEnv env;
    mFillSearchFixture();
    QList<bool> okEnabled;
    QStringList captions;
    QStringList listNames;
    mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
        QVERIFY(w);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget(), kWaitBoundMs);
        auto *cmb = mChild<QComboBox>(w, "cmbLista");
        auto *ok = mChild<QPushButton>(w, "cmdOK");
        const auto note = [&] {
            okEnabled << ok->isEnabled();
            captions << w->windowTitle();
            listNames << mChild<QLabel>(w, "lblLista")->text();
        };
        note();                   // the accounts of a group without accounts
        // The arrow keys reach the box only when it has the focus; each press then changes the
        // list at once, without opening the drop-down.
        cmb->setFocus(Qt::TabFocusReason);
        mKey(Qt::Key_Down);     // customers
        note();
        // Back on the accounts, the group GX still applies: the list is empty again and OK is
        // disabled.
        mKey(Qt::Key_Up);       // accounts again
        note();
        // Two presses: the first passes through the customers, the second reaches the suppliers.
        mKey(Qt::Key_Down);
        mKey(Qt::Key_Down);     // suppliers
        note();
        mKey(Qt::Key_F2);
    });
    QString cod, desc, codGr = QStringLiteral("GX"), descGr, tipo;
    // The outputs belong to the list in view when F2 is pressed: the GX passed in is replaced by
    // G20 and the empty type by F.
    QCOMPARE(frmListSearchConti::RunMe(cod, desc, codGr, descGr, tipo, false), -1);
    QCOMPARE(okEnabled, (QList<bool>{false, true, false, true}));
    QCOMPARE(captions, (QStringList{"Lista Conti", "Lista Clienti", "Lista Conti", "Lista Fornitori"}));
    QCOMPARE(listNames, (QStringList{"CONTI", "CLIENTI", "CONTI", "FORNITORI"}));
    QCOMPARE((QStringList{cod, desc, codGr, descGr, tipo}),
             (QStringList{"4", "Fornitore Acme", "G20", "Fornitori", "F"}));
}

void TestPickers::quotePickerReloadsWhenTheYearChanges()
{
    TestEnv env;
    mFillSearchFixture();
    // A year between the fixture's quotes of 2023 and 2025, so the picker opens on an empty list
    // and one step down reaches a full one.
    gintFiscalYear = 2024;
    QStringList years;
    QList<bool> okEnabled, gridEnabled;
    QList<QStringList> rows;
    int yearItems = 0;
    mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
        QVERIFY(w);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget(), kWaitBoundMs);
        auto *cmb = mChild<QComboBox>(w, "cmbYear");
        auto *g = mChild<FlexGrid>(w, "flexMain");
        yearItems = cmb->count();
        // Each call adds one entry to all four lists, so position i in each describes the same
        // moment.
        const auto note = [&] {
            years << cmb->currentText();
            okEnabled << mChild<QPushButton>(w, "cmdOK")->isEnabled();
            gridEnabled << g->isEnabled();
            rows << mGridRows(w);
        };
        note();                   // the working year has no quotes
        cmb->setFocus(Qt::TabFocusReason);
        mKey(Qt::Key_Down);     // 2025: the box moves, not the grid
        note();
        // Going back to the empty year shows that the reload also clears the old rows and disables
        // the grid and OK again.
        mKey(Qt::Key_Up);
        note();
        mKey(Qt::Key_Down);
        // The find searches the quote numbers.
        mFind(w, QStringLiteral("2"));
        note();
        mKey(Qt::Key_F2);
    });
    QString num, data, anno;
    QCOMPARE(frmListSearchPreventivi::RunMe(num, data, anno), -1);
    QCOMPARE(yearItems, 51);
    QCOMPARE(years, (QStringList{"2024", "2025", "2024", "2025"}));
    QCOMPARE(okEnabled, (QList<bool>{false, true, false, true}));
    QCOMPARE(gridEnabled, (QList<bool>{false, true, false, true}));
    // The quote of 2023 also has the number 1, so it would show up here if the year were not part
    // of the query.
    const QStringList of2025{"1|10/01/2025|Ditta Bianchi|Impianto", "2|05/03/2025|Ditta verdi|Fornitura viti"};
    QCOMPARE(rows, (QList<QStringList>{{"|||"}, of2025, {"|||"}, of2025}));
    // The year handed back is the one chosen in the box, 2025, not the working year.
    QCOMPARE((QStringList{num, data, anno}), (QStringList{"2", "05/03/2025", "2025"}));
    // Browsing another year in the picker must not change the program's working year.
    QCOMPARE(gintFiscalYear, 2024);
}

void TestPickers::articleDoubleClickCanBeTurnedOff()
{
    TestEnv env;
    mFillSearchFixture();
    bool openAfterDoubleClick = false;
    mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
        QVERIFY(w);
        auto *g = mChild<FlexGrid>(w, "flexMain");
        // A cell has a valid rectangle only once the grid is laid out; before that the click would
        // have no point to land on. Row 2 is the second article, A2.
        QTRY_VERIFY_WITH_TIMEOUT(g->visualRect(g->cellIndex(2, 1)).isValid(), kWaitBoundMs);
        const QPoint at = g->visualRect(g->cellIndex(2, 1)).center();
        // The plain click makes row 2 current, so the F2 below returns A2 rather than A1, the
        // first row.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
        // Noted before F2, which closes the window in any case.
        openAfterDoubleClick = w->isVisible();
        mKey(Qt::Key_F2);
    });
    QString cod, desc, um;
    QCOMPARE(frmListSearchArticoli::RunMe(cod, desc, um, false), -1);
    QVERIFY(openAfterDoubleClick);
    QCOMPARE((QStringList{cod, desc, um}), (QStringList{"A2", "Vite 4mm", "PZ"}));
}

// The pickers answer a data file that cannot be opened in two ways: the first two never appear,
// the others open with an empty list. Both give 0, empty outputs and one message.
void TestPickers::unreachableDataFile_data()
{
    QTest::addColumn<Runner>("run");
    QTest::addColumn<bool>("shown");
    QTest::newRow("units: never shown")
        << runner<2>([](QStringList &o) { return frmListSearchUnitaMisura::RunMe(o[0], o[1]); }) << false;
    QTest::newRow("VAT codes: never shown")
        << runner<2>([](QStringList &o) { return frmListSearchCodiciIva::RunMe(o[0], o[1]); }) << false;
    QTest::newRow("payment kinds: empty list")
        << runner<2>([](QStringList &o) { return frmListSearchTipoPagamento::RunMe(o[0], o[1]); }) << true;
    QTest::newRow("quotes: empty list")
        << runner<3>([](QStringList &o) { return frmListSearchPreventivi::RunMe(o[0], o[1], o[2]); }) << true;
}

void TestPickers::unreachableDataFile()
{
    QFETCH(Runner, run);
    QFETCH(bool, shown);
    TestEnv env;
    // A folder that does not exist inside the test's own data folder, so opening the data file
    // fails without touching a real one.
    gstrDbFolder = QDir(env.dataFolder()).filePath(QStringLiteral("missing"));
    // Only watches whether a window appears, as for half of these cases none does.
    ModalWatch watch;
    QStringList out;
    QCOMPARE(run(out), 0);
    QCOMPARE(watch.shown(), shown);
    // The runner sized the list and filled it with "stale", so this shows that every output was
    // emptied even though nothing could be read.
    QCOMPARE(out, QStringList(out.size()));
    // Exactly one message: the failure is neither passed over in silence nor reported twice.
    QCOMPARE(env.messages().ids(), QList<int>{100});
}

QTEST_MAIN(TestPickers)
#include "tst_pickers.moc"
