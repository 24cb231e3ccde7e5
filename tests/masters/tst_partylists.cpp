// The customer and supplier lists: what each shows and counts, sorting and
// finding, the delete of a party (a side taken away from "CLIFOR", the
// journal check that stops the batch), export, import and template through
// the import/export window, driven from the lists and checked in the data
// file and the files written.
#include "core/variant.h"
#include "windowdriver.h"

#include "admin/adminwiring.h"
#include "admin/data/importexport.h"
#include "core/openers.h"
#include "masters/partieswiring.h"
#include "masters/frmlistclienti.h"
#include "masters/frmlistfornitori.h"
#include "ui/filedialogs.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QMenu>
#include <QPushButton>

namespace {

// The window name goes along with RunMe because mOpenList hands back the ListWindow itself. The
// tests check that pointer with QVERIFY before using it, so a list that did not open ends the test
// there.
ListWindow *openCustomers() { return mOpenList(&frmListClienti::RunMe, "frmListClienti"); }
ListWindow *openSuppliers() { return mOpenList(&frmListFornitori::RunMe, "frmListFornitori"); }

// Address and VAT number are derived from the name and the code, so a test can predict them: code
// 1 named "Verdi" gets "Via Verdi" and "IT1". The type is stored exactly as given, which lets a
// test plant odd spellings such as "cli" or a type like "XYZ" that belongs to neither list.
void addParty(int intCode, const QString &strName, const QString &strType, const QString &strComune = QString())
{
    TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliTipo, A_CliComune, A_CliIndirizzo, "
                  "A_CliPartitaIva) VALUES (?, ?, ?, ?, ?, ?)",
                  {intCode, strName, strType, strComune, QStringLiteral("Via ") + strName,
                   QStringLiteral("IT%1").arg(intCode)});
}

// A journal line naming party intCode on a group of kind strKind ("C", "F").
void addJournalLine(int intCode, const QString &strKind)
{
    // The kind gives the group code, "C" making "ZZC" and "F" making "ZZF". The group is inserted
    // when it is not there yet, so a test can add several lines of one kind without creating the
    // group twice.
    const QString strGroup = QStringLiteral("ZZ") + strKind;
    if (TestEnv::query("SELECT A_CodGruppo FROM tb_gruppi WHERE A_CodGruppo = ?", {strGroup}).rowCount() == 0)
        TestEnv::exec("INSERT INTO tb_gruppi (A_CodGruppo, A_GruppoDescrizione, A_GruppoTipo) VALUES (?, ?, ?)",
                      {strGroup, QStringLiteral("Gruppo ") + strKind, strKind});
    // The party is named by its code written as text in A_CodConto, next to the group. The group's
    // A_GruppoTipo tells a customer line from a supplier line: code 2 under "ZZF" is supplier 2,
    // and under "ZZC" it would be customer 2.
    TestEnv::exec("INSERT INTO tb_prima_nota_descrizione (I_NumRegistrazione, N_RegAnno, A_CodGruppo, A_CodConto) "
                  "VALUES (1, 2026, ?, ?)",
                  {strGroup, QString::number(intCode)});
}

// Reads the type from the data file and not from the grid, so a check on it proves what was really
// stored. A deleted party gives "<gone>", which cannot be mistaken for a stored type or for an
// empty one.
QString typeOf(int intCode)
{
    const DbRows r = TestEnv::query("SELECT A_CliTipo FROM tb_clienti WHERE I_CodCliente = ?", {intCode});
    return r.rowCount() ? r.text(0, 0) : QStringLiteral("<gone>");
}

// An action that does not exist counts as disabled, so asking for a button by a wrong key fails a
// check that expects it enabled.
bool enabled(ListWindow *list, const char *key)
{
    QAction *a = list->findChild<QAction *>(QString::fromLatin1(key));
    return a && a->isEnabled();
}

// The rows of a file written by the export or the template, headings first.
QList<QStringList> readFile(const QString &strPath, const QString &strExt)
{
    // Reads back through mblnReadSource for both the txt and the xlsx files, so one set of checks
    // serves the two formats. A failed read is logged and whatever rows were filled in are
    // returned; the row count checks in the test then catch it.
    QList<QStringList> rows;
    int cols = 0;
    QString err;
    if (!mblnReadSource(strPath, strExt, QStringLiteral("Clienti"), rows, cols, err))
        qWarning() << "read failed:" << err;
    return rows;
}

// The file dialogs answer strPath (and note their titles).
struct FileAnswer
{
    QStringList titles;
    // The path is copied into the handler, while the titles are collected through "this". The
    // object must therefore stay where it was built for as long as the handler is set. An empty
    // path plays the part of a cancelled dialog.
    explicit FileAnswer(const QString &strPath)
    {
        mSetFileDialogAnswer([this, strPath](QFileDialog &dlg) {
            titles << dlg.windowTitle();
            return strPath;
        });
    }
    // Takes the handler away before the object it points to disappears. It sets no handler at all
    // and does not restore an earlier one, so two of these must not overlap; the tests give each
    // its own block.
    ~FileAnswer() { mSetFileDialogAnswer(nullptr); }
};

} // namespace

// Qt Test runs the private slots in the order of their declaration. Each test builds its own
// TestEnv and its own parties, so no test relies on rows left by another.
class TestPartyLists : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The lists open the import and export window through its opener.
    void initTestCase() { mWireAdminWindows(); }
    // Qt Test calls this after every test and every data row, also when a check has failed and
    // returned early. List windows left open would otherwise still be there when the next test
    // opens its own.
    void cleanup() { mCloseLists(); }
    void eachListShowsAndCountsItsSide();
    void noCustomerAtAll();
    void criteriaSortAndFind();
    void cliforLosesOneSideAtATime();
    // Qt Test finds this by its name, the test's name plus "_data", and runs it first to fill the
    // table of cases. Renaming one of the two without the other breaks the link.
    void journalUseStopsTheBatch_data();
    void journalUseStopsTheBatch();
    void staleRowsLeaveTheGrid();
    void deletingEveryRowEmptiesTheList();
    void failedDeleteAsksWhetherToGoOn();
    void unreadableDataFileShowsTheEmptyList();
    void exportImportAndTemplateFromTheList();
    void supplierListHasNoExportOrImport();
    void newAndModifyThroughTheEntryWindows();
    void wiringOpensBothListsByName();
};

void TestPartyLists::eachListShowsAndCountsItsSide()
{
    TestEnv env;
    // Seven parties cover the type rules. "CLI", "cli", "CLIFOR" and "Clifor" are customers (1, 3,
    // 4, 5), "FOR", "for" and both "CLIFOR" spellings are suppliers (2, 3, 5, 6), and "XYZ" is in
    // neither list. Each side counts 4, though the members differ.
    addParty(1, QStringLiteral("Verdi"), QStringLiteral("CLI"), QStringLiteral("Roma"));
    addParty(2, QStringLiteral("Bianchi"), QStringLiteral("FOR"));
    addParty(3, QStringLiteral("Azzurri"), QStringLiteral("CLIFOR"));
    addParty(4, QStringLiteral("neri"), QStringLiteral("cli"));
    addParty(5, QStringLiteral("Gialli"), QStringLiteral("Clifor"));
    addParty(6, QStringLiteral("Azzurri"), QStringLiteral("for"));
    addParty(7, QStringLiteral("Altro"), QStringLiteral("XYZ"));

    ListWindow *cli = openCustomers();
    QVERIFY(cli);
    QCOMPARE(cli->windowTitle(), QStringLiteral("Lista Clienti"));
    QCOMPARE(mChild<QLabel>(cli, "Label3")->text(), QStringLiteral("CLIENTI"));
    FlexGrid *g = mMainGrid(cli);
    QCOMPARE(g->cols(), 12);
    QCOMPARE(g->textMatrix(0, 7), QStringLiteral("P.Iva "));
    // Name order as the data file compares names, equal names by code.
    QCOMPARE(mGridColumn(g, 0), (QStringList{"3", "5", "4", "1"}));
    // Row 0 holds the headings, so the four customers are in rows 1 to 4 and Verdi, last by name,
    // is in row 4. The lower-case "neri" comes before it, which shows that this order ignores
    // case.
    QCOMPARE(g->textMatrix(4, 1), QStringLiteral("Verdi"));
    QCOMPARE(g->textMatrix(4, 2), QStringLiteral("Via Verdi"));
    QCOMPARE(g->textMatrix(4, 4), QStringLiteral("Roma"));
    QCOMPARE(g->textMatrix(4, 7), QStringLiteral("IT1"));
    QCOMPARE(g->textMatrix(4, 11), QString());
    // The tag is blank while the grid holds real parties and "empty" when its single row is just a
    // filler.
    QCOMPARE(g->tag(), QString());
    QCOMPARE(mRowsPanelText(cli), QStringLiteral("Totale clienti: 4"));
    for (const char *k : {"modifica", "elimina", "anteprima_lista", "esporta", "importa"})
        QVERIFY2(enabled(cli, k), k);
    QCOMPARE(mChild<QPushButton>(cli, "cmdTrova")->toolTip(), QStringLiteral("Trova Cliente"));
    // Folds the toolbar into one list, with "|" for a separator, so that a single comparison
    // covers the order of the buttons, their grouping and their tooltips.
    QStringList keys;
    for (QAction *a : mChild<QToolBar>(cli, "tlbMain")->actions())
        keys << (a->isSeparator() ? QStringLiteral("|") : a->objectName() + u'=' + a->toolTip());
    QCOMPARE(keys, (QStringList{"nuovo=Nuovo Cliente", "modifica=Modifica Cliente", "elimina=Elimina Cliente",
                                "aggiorna=Aggiorna Lista", "|", "anteprima_lista=Anteprima Lista Clienti",
                                "esporta=Esporta Clienti", "importa=Importa Clienti", "|",
                                "chiudi=Chiudi Finestra"}));

    ListWindow *forn = openSuppliers();
    QVERIFY(forn);
    QCOMPARE(forn->windowTitle(), QStringLiteral("Lista Fornitori"));
    // Parties 3 and 6 are both named "Azzurri", so the code decides between them and 3 comes
    // first. Bianchi (2) and Gialli (5) follow.
    QCOMPARE(mGridColumn(mMainGrid(forn), 0), (QStringList{"3", "6", "2", "5"}));
    QCOMPARE(mRowsPanelText(forn), QStringLiteral("Totale fornitori: 4"));
    QCOMPARE(mChild<QPushButton>(forn, "cmdTrova")->toolTip(), QStringLiteral("Trova Fornitore"));

    // A second "&Clienti" brings the same window back without reading again.
    addParty(8, QStringLiteral("Nuovo"), QStringLiteral("CLI"));
    // Party 8 is already in the data file at this point. The count staying at 4 is what proves
    // that the second call brought the window back and did not read again.
    frmListClienti::RunMe();
    QCOMPARE(mFindWindow(QStringLiteral("frmListClienti")), static_cast<QWidget *>(cli));
    QCOMPARE(mRowsPanelText(cli), QStringLiteral("Totale clienti: 4"));
    // F5 reads it again.
    mRefocus(mChild<QLineEdit>(cli, "txtValore"));
    // mKey is given no widget, so the focus has to be in the customer list first: the supplier
    // list is open as well and answers to F5 too.
    mKey(Qt::Key_F5);
    QCOMPARE(mRowsPanelText(cli), QStringLiteral("Totale clienti: 5"));
    QCOMPARE(env.messages().count(), 0);
}

void TestPartyLists::noCustomerAtAll()
{
    TestEnv env;
    addParty(1, QStringLiteral("Solo fornitore"), QStringLiteral("FOR"));
    ListWindow *cli = openCustomers();
    QVERIFY(cli);
    FlexGrid *g = mMainGrid(cli);
    // An empty list still has two rows, the headings and one blank row. The row count alone
    // therefore cannot tell an empty list from a list with one party; the tag can.
    QCOMPARE(g->rows(), 2);
    QCOMPARE(g->tag(), QStringLiteral("empty"));
    // Twelve empty cells joined by a bar give eleven bars, so this one string proves that every
    // column of the blank row is empty.
    QCOMPARE(mGridTexts(g), QStringList{QString(11, u'|')});
    QCOMPARE(mRowsPanelText(cli), QStringLiteral("Totale clienti: 0"));
    QVERIFY(!g->isEnabled());
    for (const char *k : {"modifica", "elimina", "anteprima_lista", "esporta"})
        QVERIFY2(!enabled(cli, k), k);
    for (const char *k : {"nuovo", "aggiorna", "importa", "chiudi"})
        QVERIFY2(enabled(cli, k), k);
    // F2, Canc and F7 do nothing.
    mType(cli, "txtValore", QStringLiteral("s"));
    // Each key would leave a trace if it acted: F2 would open the entry window and Canc would ask
    // question 117. No message and no modal window afterwards mean that they were ignored.
    mKey(Qt::Key_F2);
    mKey(Qt::Key_Delete);
    mKey(Qt::Key_F7);
    QCOMPARE(env.messages().count(), 0);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestPartyLists::criteriaSortAndFind()
{
    TestEnv env;
    addParty(10, QStringLiteral("Alfa"), QStringLiteral("CLI"), QStringLiteral("torino"));
    addParty(9, QStringLiteral("beta"), QStringLiteral("CLI"), QStringLiteral("Milano"));
    addParty(112, QStringLiteral("Gamma"), QStringLiteral("CLI"), QStringLiteral("Bari"));
    addParty(12, QStringLiteral("Delta"), QStringLiteral("CLIFOR"), QStringLiteral("Roma"));
    addParty(120, QStringLiteral("Epsilon"), QStringLiteral("CLI"), QStringLiteral("Como"));
    int intCap = 0;
    // Postcodes and codes are paired by position, with intCap stepping along the second list: "A1"
    // goes to party 10, "9" to party 9, "00100" to 112, "10100" to 12 and "20121" to 120.
    for (const char *cap : {"A1", "9", "00100", "10100", "20121"})
        TestEnv::exec("UPDATE tb_clienti SET A_CliCap = ? WHERE I_CodCliente = ?",
                      {QString::fromLatin1(cap), QList<int>{10, 9, 112, 12, 120}.at(intCap++)});
    ListWindow *cli = openCustomers();
    QVERIFY(cli);
    FlexGrid *g = mMainGrid(cli);
    auto *cmb = mChild<QComboBox>(cli, "cmbCriterio");
    QCOMPARE(cmb->count(), 11);
    QCOMPARE(cmb->currentIndex(), -1);
    // The position in the combo is not the grid column. "P.Iva" is entry 2 here but column 7 in
    // the grid, and the town and postcode entries 5 and 6 belong to columns 4 and 3.
    QCOMPARE(cmb->itemText(2), QStringLiteral("P.Iva"));
    QCOMPARE(cmb->itemText(10), QStringLiteral("Note"));

    // No criterion: the code column is searched as text; F7 steps down
    // through 112, 12 and 120 (name order), then starts again from the top.
    QCOMPARE(mGridColumn(g, 1), (QStringList{"Alfa", "beta", "Delta", "Epsilon", "Gamma"}));
    // The blanks around 12 are part of the test: no code contains them, so a match shows that the
    // text is trimmed before the search.
    mType(cli, "txtValore", QStringLiteral(" 12 "));
    QStringList found;
    for (int i = 0; i < 4; ++i) {
        // A successful find moves the focus to the grid, as the check after the loop confirms, so
        // the value box needs the focus again before the next F7.
        mRefocus(mChild<QLineEdit>(cli, "txtValore"));
        mKey(Qt::Key_F7);
        found << g->textMatrix(g->row(), 0);
    }
    // In name order the codes read 10, 9, 12, 120, 112. Looking for "12" anywhere in the code
    // passes over 10 and 9 and stops at 12, 120 and 112; the fourth press finds nothing further
    // down and wraps round to 12.
    QCOMPARE(found, (QStringList{"12", "120", "112", "12"}));
    QCOMPARE(mFocusName(), QStringLiteral("flexMain"));

    // "Codice" sorts numerically: 9 before 10.
    cmb->setCurrentIndex(0);
    // Setting the index from code does not make a QComboBox emit activated, which stands for a
    // choice by the user. The signal is sent by hand so that the list sorts.
    emit cmb->activated(0);
    QCOMPARE(mGridColumn(g, 0), (QStringList{"9", "10", "12", "112", "120"}));
    // After a sort the first row is current and the focus is in the value box, ready for typing
    // the text to look for.
    QCOMPARE(g->row(), 1);
    QCOMPARE(mFocusName(), QStringLiteral("txtValore"));
    // "Ragione sociale" sorts case-sensitively: "beta" after the capitals.
    cmb->setCurrentIndex(1);
    emit cmb->activated(1);
    QCOMPARE(mGridColumn(g, 1), (QStringList{"Alfa", "Delta", "Epsilon", "Gamma", "beta"}));
    // "Comune" finds ignoring case, in its own column only.
    cmb->setCurrentIndex(5);
    emit cmb->activated(5);
    mType(cli, "txtValore", QStringLiteral("MILANO"));
    mKey(Qt::Key_F7);
    QCOMPARE(g->textMatrix(g->row(), 1), QStringLiteral("beta"));
    // A text that is nowhere changes nothing and shows nothing.
    const int before = g->row();
    // "Via" is in every party's address, but the chosen criterion is still "Comune" and no town
    // contains it. A search across all columns would have moved the row.
    mType(cli, "txtValore", QStringLiteral("Via"));
    mKey(Qt::Key_F7);
    QCOMPARE(g->row(), before);
    QCOMPARE(env.messages().count(), 0);
    // Up on row 1 from the value box wraps to the last row.
    g->setRow(1);
    mRefocus(mChild<QLineEdit>(cli, "txtValore"));
    mKey(Qt::Key_Up);
    QCOMPARE(g->row(), 5);
    // "Cap" sorts two postcodes as numbers, a postcode and a text as texts.
    cmb->setCurrentIndex(6);
    emit cmb->activated(6);
    // As numbers 9 comes before 00100, which is 100; a plain text sort would put "00100" first and
    // "9" after "20121". "A1" is no number, so it is compared as text and ends up last.
    QCOMPARE(mGridColumn(g, 3), (QStringList{"9", "00100", "10100", "20121", "A1"}));
    // "Aggiorna" reads the name order again and leaves no criterion chosen.
    mKey(Qt::Key_F5);
    // A criterion left showing would claim an order that the rows no longer have.
    QCOMPARE(cmb->currentIndex(), -1);
    QCOMPARE(mGridColumn(g, 1), (QStringList{"Alfa", "beta", "Delta", "Epsilon", "Gamma"}));
}

void TestPartyLists::cliforLosesOneSideAtATime()
{
    TestEnv env;
    addParty(1, QStringLiteral("Anna"), QStringLiteral("CLI"));
    addParty(2, QStringLiteral("Bruno"), QStringLiteral("CLIFOR"));
    addParty(3, QStringLiteral("Carla"), QStringLiteral("FOR"));
    TestEnv::exec("UPDATE tb_clienti SET A_CliNote = 'nota', A_CodPagamento = 'P30' WHERE I_CodCliente = 2");
    // Journal lines on a supplier group do not keep it in the customer list.
    addJournalLine(2, QStringLiteral("F"));

    ListWindow *cli = openCustomers();
    QVERIFY(cli);
    FlexGrid *g = mMainGrid(cli);
    g->setRow(2);
    QCOMPARE(g->textMatrix(2, 0), QStringLiteral("2"));
    // No answer was queued for question 117 and the delete goes ahead. A test that needs a refusal
    // has to queue vbNo itself.
    mKey(Qt::Key_Delete);
    QCOMPARE(env.messages().ids(), QList<int>{117});
    QCOMPARE(env.messages().last().text, QStringLiteral("Eliminare i record(1) selezionati?"));
    // Deleting from one list takes that side away. "CLIFOR" minus the customer side is "FOR", so
    // the row is updated and not removed.
    QCOMPARE(typeOf(2), QStringLiteral("FOR"));
    // Every other column as it was.
    const DbRows r = TestEnv::query("SELECT A_CliRagioneSociale, A_CliNote, A_CodPagamento FROM tb_clienti "
                                    "WHERE I_CodCliente = 2");
    // DbRows::text takes the column first and the row second, so these are the three columns of
    // the one row, joined into a single string.
    QCOMPARE(r.text(0, 0) + r.text(1, 0) + r.text(2, 0), QStringLiteral("BrunonotaP30"));
    QCOMPARE(mGridColumn(g, 0), (QStringList{"1"}));
    QCOMPARE(mRowsPanelText(cli), QStringLiteral("Totale clienti: 1"));

    // The supplier list still shows it; deleted there, the row goes (its
    // journal line is on a supplier group: refused with 317 first).
    ListWindow *forn = openSuppliers();
    QVERIFY(forn);
    FlexGrid *gf = mMainGrid(forn);
    QCOMPARE(mGridColumn(gf, 0), (QStringList{"2", "3"}));
    // Drops the messages noted so far, so that the next check on the ids sees just this delete.
    env.messages().clear();
    gf->setRow(1);
    mKey(Qt::Key_Delete);
    QCOMPARE(env.messages().ids(), (QList<int>{117, 317}));
    QCOMPARE(env.messages().last().text,
             QString::fromUtf8("Il fornitore con codice 2 è utilizzato in prima nota, impossibile eliminarlo."));
    QCOMPARE(typeOf(2), QStringLiteral("FOR"));
    TestEnv::exec("DELETE FROM tb_prima_nota_descrizione");
    // The refused delete left Bruno's row current, so the same key acts on him again. He is "FOR"
    // alone by now, and with his last side taken away the whole row is deleted.
    mKey(Qt::Key_Delete);
    QCOMPARE(typeOf(2), QStringLiteral("<gone>"));
    QCOMPARE(mGridColumn(gf, 0), (QStringList{"3"}));
    QCOMPARE(mRowsPanelText(forn), QStringLiteral("Totale fornitori: 1"));

    // A "CLIFOR" deleted from the supplier list stays a customer ("CLI").
    addParty(4, QStringLiteral("Dario"), QStringLiteral("clifor"));
    // The line is on a customer group, so it must not hold back the delete of the supplier side
    // that follows.
    addJournalLine(4, QStringLiteral("C"));
    mKey(Qt::Key_F5);
    gf->setRow(1);
    QCOMPARE(gf->textMatrix(1, 0), QStringLiteral("3"));
    gf->setRow(2);
    QCOMPARE(gf->textMatrix(2, 0), QStringLiteral("4"));
    mKey(Qt::Key_Delete);
    // The type was stored as "clifor" and comes out as "CLI", so the sides are recognised whatever
    // the case and the remaining one is written in capitals.
    QCOMPARE(typeOf(4), QStringLiteral("CLI"));
    QCOMPARE(typeOf(1), QStringLiteral("CLI"));
    QCOMPARE(typeOf(3), QStringLiteral("FOR"));
}

void TestPartyLists::journalUseStopsTheBatch_data()
{
    QTest::addColumn<bool>("customers");
    QTest::addColumn<bool>("upwards");
    // The two cases change the side and the direction of the selection together, so both lists and
    // both directions are covered in two runs.
    QTest::newRow("customers, selected downwards") << true << false;
    QTest::newRow("suppliers, selected upwards") << false << true;
}

void TestPartyLists::journalUseStopsTheBatch()
{
    QFETCH(bool, customers);
    QFETCH(bool, upwards);
    TestEnv env;
    const QString strType = customers ? QStringLiteral("CLI") : QStringLiteral("FOR");
    addParty(11, QStringLiteral("Primo"), strType);
    addParty(12, QStringLiteral("Secondo"), strType);
    addParty(13, QStringLiteral("Terzo"), strType);
    addParty(14, QStringLiteral("Ultimo"), strType);
    addJournalLine(12, customers ? QStringLiteral("C") : QStringLiteral("F"));
    // A line of the other side's group alone would not block.
    addJournalLine(11, customers ? QStringLiteral("F") : QStringLiteral("C"));
    // Documents naming a party do not block either.
    TestEnv::exec("INSERT INTO tb_scheda_contabile (I_CodCliente) VALUES (11)");

    ListWindow *list = customers ? openCustomers() : openSuppliers();
    QVERIFY(list);
    FlexGrid *g = mMainGrid(list);
    // Row and RowSel are the two ends of the selection and may be given either way round. Both
    // settings cover rows 1 to 3 (codes 11, 12, 13); code 14 in row 4 stays outside.
    g->setRow(upwards ? 3 : 1);
    g->setRowSel(upwards ? 1 : 3);
    mKey(Qt::Key_Delete);
    // The batch works from the top of the grid down, whichever way the rows were selected: 11 is
    // deleted, 12 is refused, and 13 is never tried. Working upwards it would have deleted 13
    // first.
    QCOMPARE(env.messages().ids(), (QList<int>{117, customers ? 316 : 317}));
    QCOMPARE(env.messages().shown().first().text, QStringLiteral("Eliminare i record(3) selezionati?"));
    QCOMPARE(env.messages().last().kind, int(MsgKind::Information));
    QCOMPARE(env.messages().last().text,
             customers ? QString::fromUtf8("Il cliente con codice 12 è utilizzato in prima nota, impossibile eliminarlo.")
                       : QString::fromUtf8("Il fornitore con codice 12 è utilizzato in prima nota, impossibile eliminarlo."));
    // The first is gone, the refused one and the rest stay.
    QCOMPARE(typeOf(11), QStringLiteral("<gone>"));
    QCOMPARE(typeOf(12), strType);
    QCOMPARE(typeOf(13), strType);
    QCOMPARE(mGridColumn(g, 0), (QStringList{"12", "13", "14"}));
    QCOMPARE(mRowsPanelText(list), customers ? QStringLiteral("Totale clienti: 3") : QStringLiteral("Totale fornitori: 3"));
    // The controls are back.
    QVERIFY(g->isEnabled());
    QVERIFY(mChild<QComboBox>(list, "cmbCriterio")->isEnabled());
    QVERIFY(enabled(list, "elimina"));
}

void TestPartyLists::staleRowsLeaveTheGrid()
{
    TestEnv env;
    addParty(1, QStringLiteral("Anna"), QStringLiteral("CLI"));
    addParty(2, QStringLiteral("Bruno"), QStringLiteral("CLI"));
    addParty(3, QStringLiteral("Carla"), QStringLiteral("CLI"));
    ListWindow *cli = openCustomers();
    QVERIFY(cli);
    // Meanwhile Anna became a supplier only and Bruno was removed.
    TestEnv::exec("UPDATE tb_clienti SET A_CliTipo = 'FOR' WHERE I_CodCliente = 1");
    // The grid was filled before these two changes, so it still shows Anna and Bruno as customers
    // when the delete starts.
    TestEnv::exec("DELETE FROM tb_clienti WHERE I_CodCliente = 2");
    FlexGrid *g = mMainGrid(cli);
    g->setRow(1);
    g->setRowSel(2);
    env.messages().answerNext(vbYes);
    mKey(Qt::Key_Delete);
    QCOMPARE(env.messages().ids(), QList<int>{117});
    // Anna has no customer side left to take away, so her row in the data file stays as it is. She
    // and Bruno just leave the grid, with no error message for either.
    QCOMPARE(typeOf(1), QStringLiteral("FOR"));
    QCOMPARE(mGridColumn(g, 0), (QStringList{"3"}));
    QCOMPARE(mRowsPanelText(cli), QStringLiteral("Totale clienti: 1"));

    // No to 117 changes nothing.
    env.messages().clear();
    // Carla's is the one row left, so she is the one this delete would hit if the answer were not
    // respected.
    env.messages().answerNext(vbNo);
    mKey(Qt::Key_Delete);
    QCOMPARE(typeOf(3), QStringLiteral("CLI"));
    QCOMPARE(mGridColumn(g, 0), (QStringList{"3"}));
    QVERIFY(enabled(cli, "elimina"));
}

void TestPartyLists::deletingEveryRowEmptiesTheList()
{
    TestEnv env;
    addParty(1, QStringLiteral("Anna"), QStringLiteral("CLI"));
    addParty(2, QStringLiteral("Bruno"), QStringLiteral("CLIFOR"));
    ListWindow *cli = openCustomers();
    QVERIFY(cli);
    FlexGrid *g = mMainGrid(cli);
    g->setRow(1);
    g->setRowSel(2);
    mKey(Qt::Key_Delete);
    QCOMPARE(typeOf(1), QStringLiteral("<gone>"));
    // The two parties go different ways in the data file, Anna deleted and Bruno kept as a
    // supplier, yet both leave the customer grid.
    QCOMPARE(typeOf(2), QStringLiteral("FOR"));
    // The list ends in the same state as one opened without any customer: one blank row, the
    // "empty" tag, and the buttons that need a party disabled.
    QCOMPARE(g->rows(), 2);
    QCOMPARE(g->tag(), QStringLiteral("empty"));
    QCOMPARE(mGridTexts(g), QStringList{QString(11, u'|')});
    QCOMPARE(mRowsPanelText(cli), QStringLiteral("Totale clienti: 0"));
    for (const char *k : {"modifica", "elimina", "anteprima_lista", "esporta"})
        QVERIFY2(!enabled(cli, k), k);
    QVERIFY(!g->isEnabled());
}

void TestPartyLists::failedDeleteAsksWhetherToGoOn()
{
    TestEnv env;
    for (int i = 1; i <= 5; ++i)
        addParty(i, QStringLiteral("Party %1").arg(i), i == 4 ? QStringLiteral("CLIFOR") : QStringLiteral("CLI"));
    // The data file refuses to change parties 2 and 4.
    TestEnv::exec("CREATE TRIGGER keep_del BEFORE DELETE ON tb_clienti WHEN OLD.I_CodCliente = 2 "
                  "BEGIN SELECT RAISE(ABORT, 'locked'); END");
    // Two triggers are needed because the delete reaches the data file in two ways. Party 2 is
    // "CLI" and goes through DELETE, while party 4 is "CLIFOR" and goes through an UPDATE of its
    // type.
    TestEnv::exec("CREATE TRIGGER keep_upd BEFORE UPDATE ON tb_clienti WHEN OLD.I_CodCliente = 4 "
                  "BEGIN SELECT RAISE(ABORT, 'locked'); END");
    ListWindow *cli = openCustomers();
    QVERIFY(cli);
    FlexGrid *g = mMainGrid(cli);

    // Yes to 118: the failed party stays and the batch goes on with the row
    // below it.
    g->setRow(1);
    g->setRowSel(3);
    env.messages().answerNext(vbYes);   // 117
    env.messages().answerNext(vbYes);   // 118
    mKey(Qt::Key_Delete);
    // Three messages but two queued answers: 100 reports the error and uses up none of them, so
    // the second answer reaches 118.
    QCOMPARE(env.messages().ids(), (QList<int>{117, 100, 118}));
    QCOMPARE(env.messages().last().text,
             QString::fromUtf8("Si è verificato un errore durante l'eliminazione di un record. Continuare?"));
    QCOMPARE(env.messages().last().kind, int(MsgKind::ErrorQuestion));
    QCOMPARE(typeOf(1), QStringLiteral("<gone>"));
    QCOMPARE(typeOf(2), QStringLiteral("CLI"));
    QCOMPARE(typeOf(3), QStringLiteral("<gone>"));
    // Party 2 failed and stays, while 3 went after it. The batch has to step over the failed row,
    // or it would try party 2 again instead of moving on.
    QCOMPARE(mGridColumn(g, 0), (QStringList{"2", "4", "5"}));
    QCOMPARE(mRowsPanelText(cli), QStringLiteral("Totale clienti: 3"));

    // No to 118 ends the batch: the rows after the failed one stay.
    env.messages().clear();
    // After the first batch rows 2 and 3 hold parties 4 and 5, so the selection starts on the one
    // whose update is refused.
    g->setRow(2);
    g->setRowSel(3);
    env.messages().answerNext(vbYes);
    env.messages().answerNext(vbNo);
    mKey(Qt::Key_Delete);
    QCOMPARE(env.messages().ids(), (QList<int>{117, 100, 118}));
    QCOMPARE(typeOf(4), QStringLiteral("CLIFOR"));
    // Party 5 has no trigger guarding it and would have been deleted, so its presence shows that
    // the batch really ended at the No.
    QCOMPARE(typeOf(5), QStringLiteral("CLI"));
    QCOMPARE(mGridColumn(g, 0), (QStringList{"2", "4", "5"}));
    QCOMPARE(mRowsPanelText(cli), QStringLiteral("Totale clienti: 3"));
    QVERIFY(g->isEnabled());
    QVERIFY(enabled(cli, "elimina"));
}

void TestPartyLists::unreadableDataFileShowsTheEmptyList()
{
    TestEnv env(false);
    ListWindow *cli = openCustomers();
    QVERIFY(cli);
    // Message 100 is shown once and the window still opens, so a failed read must end in the same
    // blank state as an empty list and not in a missing window.
    QCOMPARE(env.messages().ids(), QList<int>{100});
    FlexGrid *g = mMainGrid(cli);
    QCOMPARE(g->rows(), 2);
    QCOMPARE(g->tag(), QStringLiteral("empty"));
    QCOMPARE(mRowsPanelText(cli), QStringLiteral("Totale clienti: 0"));
    for (const char *k : {"modifica", "elimina", "anteprima_lista", "esporta"})
        QVERIFY2(!enabled(cli, k), k);
    QVERIFY(enabled(cli, "importa"));
}

void TestPartyLists::exportImportAndTemplateFromTheList()
{
    TestEnv env;
    addParty(2, QStringLiteral("Zeta"), QStringLiteral("CLI"));
    addParty(1, QStringLiteral("Alfa"), QStringLiteral("CLIFOR"));
    addParty(3, QStringLiteral("Beta"), QStringLiteral("FOR"));
    ListWindow *cli = openCustomers();
    QVERIFY(cli);
    QTemporaryDir dir;

    // "Esporta": the customers by name, the supplier left out.
    const QString byName = dir.filePath(QStringLiteral("clienti.txt"));
    {
        // The block limits the answer to this one dialog and starts a fresh list of titles.
        // Comparing that list with a single title also proves that the dialog was shown exactly
        // once.
        FileAnswer answer(byName);
        cli->toolButton(QStringLiteral("esporta"))->trigger();
        QCOMPARE(answer.titles, QStringList{"Esportazione - Inserire il nome del file"});
    }
    QList<QStringList> rows = readFile(byName, QStringLiteral("txt"));
    QCOMPARE(rows.size(), 3);
    // The first column of the file is the name and not the code. QList::value gives an empty
    // string past the end, so a short row fails the comparison instead of stopping the program.
    QCOMPARE(rows.at(0).value(0), QStringLiteral("Ragione Sociale"));
    QCOMPARE(rows.at(1).value(0), QStringLiteral("Alfa"));
    QCOMPARE(rows.at(2).value(0), QStringLiteral("Zeta"));
    QCOMPARE(rows.at(1).value(1), QStringLiteral("Via Alfa"));

    // "Ordina per Codice": Zeta (2) after Alfa (1) too, so reverse the codes.
    TestEnv::exec("UPDATE tb_clienti SET I_CodCliente = 9 WHERE I_CodCliente = 1");
    // Alfa now has code 9 and Zeta code 2, so sorting by code puts Zeta first where the name order
    // puts Alfa first. The grid goes on showing Alfa as 1, which later proves that it was not
    // reloaded.
    const QString byCode = dir.filePath(QStringLiteral("percodice.xlsx"));
    {
        FileAnswer answer(byCode);
        cli->findChild<QAction *>(QStringLiteral("esp_codice"))->trigger();
    }
    rows = readFile(byCode, QStringLiteral("xlsx"));
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(1).value(0), QStringLiteral("Zeta"));
    QCOMPARE(rows.at(2).value(0), QStringLiteral("Alfa"));

    // The template: the headings alone.
    const QString tpl = dir.filePath(QStringLiteral("modello.txt"));
    {
        FileAnswer answer(tpl);
        cli->findChild<QAction *>(QStringLiteral("modello_import"))->trigger();
        QCOMPARE(answer.titles, QStringList{"Modello Importazione - Inserire il nome del file"});
    }
    rows = readFile(tpl, QStringLiteral("txt"));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).size(), 12);
    QCOMPARE(env.messages().count(), 0);
    // Neither export nor template reloads the list.
    QCOMPARE(mGridColumn(mMainGrid(cli), 0), (QStringList{"1", "2"}));

    // "Importa" the first export: two new customers of kind "CLI", and the
    // list reads them at once with no criterion chosen.
    auto *cmb = mChild<QComboBox>(cli, "cmbCriterio");
    // Choosing a criterion beforehand makes the later check for -1 meaningful, since the combo
    // would otherwise have been at -1 all along.
    cmb->setCurrentIndex(0);
    {
        FileAnswer answer(byName);
        cli->toolButton(QStringLiteral("importa"))->trigger();
        QCOMPARE(answer.titles, QStringList{"Importazione - Selezionare il file"});
    }
    QCOMPARE(env.messages().count(), 0);
    const DbRows imported = TestEnv::query("SELECT A_CliRagioneSociale, A_CliTipo, A_CliIndirizzo FROM tb_clienti "
                                           "WHERE I_CodCliente > 9 ORDER BY I_CodCliente");
    // The highest code before the import was 9, so the codes above it are the imported parties.
    // They come in as new rows, and the existing Alfa and Zeta are neither matched nor
    // overwritten.
    QCOMPARE(imported.rowCount(), 2);
    QCOMPARE(imported.text(0, 0), QStringLiteral("Alfa"));
    // The exported Alfa was a "CLIFOR", but an import started from the customer list stores the
    // new party as "CLI".
    QCOMPARE(imported.text(1, 0), QStringLiteral("CLI"));
    QCOMPARE(imported.text(2, 0), QStringLiteral("Via Alfa"));
    QCOMPARE(imported.text(0, 1), QStringLiteral("Zeta"));
    // Two customers from before and two imported make 4. Beta is a supplier and not counted here,
    // which is why the whole table holds 5 rows at the end.
    QCOMPARE(mRowsPanelText(cli), QStringLiteral("Totale clienti: 4"));
    QCOMPARE(mGridColumn(mMainGrid(cli), 1), (QStringList{"Alfa", "Alfa", "Zeta", "Zeta"}));
    QCOMPARE(cmb->currentIndex(), -1);

    // A cancelled dialog does nothing.
    {
        // The braces matter: with round brackets, answer(QString()) would be read as the
        // declaration of a function and no handler would be set.
        FileAnswer answer{QString()};
        cli->toolButton(QStringLiteral("importa"))->trigger();
        cli->toolButton(QStringLiteral("esporta"))->trigger();
    }
    QCOMPARE(env.messages().count(), 0);
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_clienti").number(0, 0), 5);
}

void TestPartyLists::supplierListHasNoExportOrImport()
{
    TestEnv env;
    addParty(1, QStringLiteral("Anna"), QStringLiteral("FOR"));
    ListWindow *forn = openSuppliers();
    QVERIFY(forn);
    // The search goes by object name through all the children of the window, so it covers the
    // entries of drop-down menus such as "esp_codice" as well as the toolbar buttons.
    for (const char *k : {"esporta", "importa", "esp_codice", "esp_ragsoc", "modello_import"})
        QVERIFY2(!forn->findChild<QAction *>(QString::fromLatin1(k)), k);
    QStringList keys;
    for (QAction *a : mChild<QToolBar>(forn, "tlbMain")->actions())
        keys << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    QCOMPARE(keys, (QStringList{"nuovo", "modifica", "elimina", "aggiorna", "|", "anteprima_lista", "|", "chiudi"}));
    QStringList menu;
    for (QAction *a : forn->toolButton(QStringLiteral("anteprima_lista"))->menu()->actions())
        menu << a->objectName() + u'=' + a->text();
    QCOMPARE(menu, (QStringList{"anteprima_lista_codice=Ordina per Codice",
                                "anteprima_lista_ragsoc=Ordina per Ragione Sociale",
                                "anteprima_lista_fatturato=Per Fatturato"}));
}

void TestPartyLists::newAndModifyThroughTheEntryWindows()
{
    TestEnv env;
    addParty(1, QStringLiteral("Solo fornitore"), QStringLiteral("FOR"));
    ListWindow *cli = openCustomers();
    QVERIFY(cli);
    FlexGrid *g = mMainGrid(cli);
    QCOMPARE(g->tag(), QStringLiteral("empty"));

    // Ins on an empty list: the saved customer fills the blank row and the
    // list is enabled again, "esporta" included.
    bool opened = false;
    // The handler has to be set before the key that opens the window, because it runs while that
    // key press is still being handled.
    mWhenDialog(QStringLiteral("frmAnaCliente"), [&](QWidget *w) {
        QVERIFY(w);
        // A QVERIFY that fails inside the handler leaves the handler and not the test. The flag
        // carries the result out, and the check on it after the key press ends the test if the
        // window never came.
        opened = true;
        mType(w, "txtAnaRagSoc", QStringLiteral("rossi srl"));
        mType(w, "txtAnaIndirizzo", QStringLiteral("via Roma 1"));
        mType(w, "txtAnaCap", QStringLiteral("00100"));
        mType(w, "txtAnaComune", QStringLiteral("roma"));
        mType(w, "txtAnaProvincia", QStringLiteral("RM"));
        mType(w, "txtAnaPIva", QStringLiteral("01234567890"));
        mKey(Qt::Key_F2);
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_Insert);
    QVERIFY(opened);
    const DbRows r = TestEnv::query("SELECT I_CodCliente, A_CliTipo FROM tb_clienti WHERE A_CliRagioneSociale = ?",
                                    {QStringLiteral("rossi srl")});
    QCOMPARE(r.rowCount(), 1);
    QCOMPARE(r.text(1, 0), QStringLiteral("CLI"));
    // The program picks the code of a new customer, so it is read back from the data file and not
    // assumed.
    const QString strCode = r.text(0, 0);
    QCOMPARE(g->rows(), 2);
    QCOMPARE(g->tag(), QString());
    QCOMPARE(g->textMatrix(1, 0), strCode);
    // The name was typed as "rossi srl" and is shown with a capital first letter; the entry window
    // loads it in that form later on.
    QCOMPARE(g->textMatrix(1, 1), QStringLiteral("Rossi srl"));
    QCOMPARE(mRowsPanelText(cli), QStringLiteral("Totale clienti: 1"));
    for (const char *k : {"modifica", "elimina", "anteprima_lista", "esporta"})
        QVERIFY2(enabled(cli, k), k);
    QVERIFY(g->isEnabled());

    // F2 opens the current customer; the change is written into its row,
    // ticking "Salva anche come fornitore" makes it a "CLIFOR".
    mRefocus(mChild<QLineEdit>(cli, "txtValore"));
    QString loaded;
    mWhenDialog(QStringLiteral("frmAnaCliente"), [&](QWidget *w) {
        QVERIFY(w);
        // The old name is taken before it is typed over, and compared after the window has closed,
        // where a failed check can end the test itself.
        loaded = mChild<QLineEdit>(w, "txtAnaRagSoc")->text();
        mType(w, "txtAnaRagSoc", QStringLiteral("Rossi e figli"));
        QTest::mouseClick(mChild<QAbstractButton>(w, "chkFornitore"), Qt::LeftButton);
        mKey(Qt::Key_F2);
    });
    mKey(Qt::Key_F2);
    QCOMPARE(loaded, QStringLiteral("Rossi srl"));
    QCOMPARE(g->textMatrix(1, 1), QStringLiteral("Rossi e figli"));
    QCOMPARE(mRowsPanelText(cli), QStringLiteral("Totale clienti: 1"));
    QCOMPARE(typeOf(strCode.toInt()), QStringLiteral("CLIFOR"));

    // The supplier list shows it beside the supplier; its Ins opens the
    // supplier window.
    ListWindow *forn = openSuppliers();
    QVERIFY(forn);
    // "Rossi e figli" comes before "Solo fornitore" by name, so the new party is listed first
    // whatever code it was given.
    QCOMPARE(mGridColumn(mMainGrid(forn), 0), (QStringList{strCode, "1"}));
    bool supplierOpened = false;
    mWhenDialog(QStringLiteral("frmAnaFornitore"), [&](QWidget *w) {
        // The handler may be called with a null pointer, so the flag records whether a window
        // really arrived and not merely that the handler ran.
        supplierOpened = w != nullptr;
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_Insert);
    QVERIFY(supplierOpened);
    QCOMPARE(mRowsPanelText(forn), QStringLiteral("Totale fornitori: 2"));
}

void TestPartyLists::wiringOpensBothListsByName()
{
    TestEnv env;
    addParty(1, QStringLiteral("Anna"), QStringLiteral("CLIFOR"));
    // Makes both lists known by name. From here on the test opens them through mintRunWindow and
    // does not call their RunMe.
    mWireParties();
    for (const char *name : {"frmListClienti", "frmListFornitori"}) {
        QVERIFY2(mblnWindowAvailable(QString::fromLatin1(name)), name);
        QCOMPARE(mintRunWindow(QString::fromLatin1(name)), 0);
        auto *list = qobject_cast<ListWindow *>(mFindWindow(QString::fromLatin1(name)));
        QVERIFY2(list, name);
        // The single party is a "CLIFOR", so the same row must turn up in both lists and one
        // expected value serves for the two.
        QCOMPARE(mGridColumn(mMainGrid(list), 0), QStringList{"1"});
    }
}

// Supplies main() with the application object that the windows need. The moc file is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestPartyLists)
#include "tst_partylists.moc"
