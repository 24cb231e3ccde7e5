// A day of work on the master files, as a user keeps them: every window is
// opened from the "Archivi" menu of the main window and driven with keys;
// after each save the data file is read as a later document would read it
// (the stored codes and their forms, the lookups of the masters), and the
// deletes a user would try are checked against what stays behind.
#include "app/wiring.h"
#include "core/variant.h"
#include "mainwindowdriver.h"

#include "core/globals.h"
#include "app/mdifrmmain.h"
#include "core/openers.h"
#include "ui/lookups.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>

#include <memory>

namespace {

// The "Archivi" entries the walk uses.
enum ArchiviEntry { mnuClienti = 0, mnuFornitori = 1, mnuAgenti = 2, mnuArticoli = 4, mnuUnita = 5,
                    // The values are passed on unchanged as positions in the menu, so they must
                    // match its order. They are written out because 3, 7, 11 and 14 have no entry
                    // here; letting the enum count by itself would shift every name after
                    // mnuAgenti.
                    mnuAspettoBeni = 6, mnuListini = 8, mnuIva = 9, mnuCausali = 10, mnuPagamenti = 12,
                    mnuBanche = 13, mnuVettori = 15, mnuDestinazioni = 16, mnuPorti = 17, mnuSpedizioni = 18 };

// Chooses an "Archivi" entry of the main window and gives the list's search
// box the focus; the list window, or nullptr.
ListWindow *openFromMenu(int intEntry, const char *name) { return mOpenListFromMenu("mnuArchivi", intEntry, name); }

// The cells of one row of a query, joined by "|".
QString rowOf(const QString &sql, const QList<QVariant> &params = {})
{
    // DbRows is addressed column first, then row, and just row 0 is looked at. A query that can
    // match several rows therefore needs a WHERE or a table known to hold one record, or the
    // result depends on the row order.
    const DbRows r = TestEnv::query(sql, params);
    // A marker instead of an empty string, so that a missing row can't be taken for a row whose
    // single cell is empty.
    if (r.isEmpty())
        return QStringLiteral("<none>");
    // Empty cells keep their place between the bars: a VAT row with no text in its fourth column
    // gives "R7|Ridotta|7,5||0".
    QStringList cells;
    for (int c = 0; c < r.colCount(); ++c)
        cells << r.text(c, 0);
    return cells.join(u'|');
}

// Customers and suppliers share tb_clienti, so this finds either kind by name. The name has to be
// unique in the data file, as the first match is taken; callers check for an id above 0 before
// they use it.
qint64 partyId(const QString &strName)
{
    return TestEnv::query("SELECT I_CodCliente FROM tb_clienti WHERE A_CliRagioneSociale = ?", {strName})
        .number(0, 0);
}

} // namespace

// Qt Test runs the slots in the order they are declared, and here that order matters: they share
// one data file and one main window, and the second and third slot use records the one before has
// left. The last slot enters what it needs itself and doesn't look at the step counter.
class TestMastersFlow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test. If a check fails in it, Qt Test runs none of the test
    // functions.
    void initTestCase();
    void cleanupTestCase();
    void mastersEnteredFromTheMenus();
    void partiesTakeTheMasters();
    void deletesAUserWouldTry();
    void transportMastersAndTheAgentOfACustomer();

private:
    // Owned here rather than in a test function, because the records must outlive the single step.
    // It has to be released after the main window, which cleanupTestCase() sees to.
    std::unique_ptr<TestEnv> m_env;
    // How far the walk got: each step needs the records of the one before.
    int m_intStepsDone = 0;
    // Messages pile up until clear() is called, so a comparison with an empty list covers
    // everything since the last clear, not just the last key.
    RecordingPresenter &messages() { return m_env->messages(); }
};

void TestMastersFlow::initTestCase()
{
    // The environment is set up before any window exists, and the wiring is done before the main
    // window is run, so that the window starts with both in place.
    m_env = std::make_unique<TestEnv>();
    mWireWindowsOnce();
    mdifrmMain::RunMe();
    QVERIFY(mdifrmMain::instance());
    // Keys go to the focused window, so the walk can't start until the main window is really on
    // screen. The wait is bounded and fails the setup instead of hanging.
    QVERIFY(QTest::qWaitForWindowExposed(mdifrmMain::instance(), kWaitBoundMs));
}

void TestMastersFlow::cleanupTestCase()
{
    // The window goes first, while the environment it worked on still exists. If the setup failed
    // before there was a window, the pointer is null and delete does nothing.
    delete mdifrmMain::instance();
    m_env.reset();
}

// Enters the masters in the order they depend on each other: the VAT code and the unit before the
// articles that name them, the articles before the price list that prices them. The payment term
// is used by the next step.
void TestMastersFlow::mastersEnteredFromTheMenus()
{
    // A VAT code of 7,5 %.
    ListWindow *iva = openFromMenu(mnuIva, "frmListCodiciIva");
    QVERIFY(iva);
    QCOMPARE(mRowsPanelText(iva), QStringLiteral("Totale codici iva: 0"));
    // The handler is armed before the key that opens the window, because mKey() below returns when
    // the window has been closed again. A QVERIFY inside the handler leaves just the handler; the
    // test function goes on to its own checks.
    mWhenDialog(QStringLiteral("frmAnaCodiciIva"), [&](QWidget *w) {
        QVERIFY(w);
        mType(w, "txtCodice", QStringLiteral("R7"));
        mType(w, "txtDescrizione", QStringLiteral("Ridotta"));
        mType(w, "txtPercentualeInt", QStringLiteral("7"));
        mType(w, "txtPercentualeDec", QStringLiteral("5"));
        // F2 saves and the window stays open for another record, so Escape is needed to close it.
        mKey(Qt::Key_F2);
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_Insert);
    QCOMPARE(messages().ids(), QList<int>{});
    // The id is given by the data file, so it is read back to build the grid row expected below,
    // whose first column shows it.
    const QString ivaId = TestEnv::query("SELECT I_CodIva FROM tb_codici_iva").text(0, 0);
    // The percentage typed in two boxes, 7 and 5, is stored as one text with a decimal comma. The
    // code has no non-deductible part, so that cell reads as empty.
    QCOMPARE(rowOf("SELECT A_CodIva, A_IvaDescrizione, A_IvaPercentuale, A_IvaIndetraibile, B_IvaFuoriCampo "
                   "FROM tb_codici_iva"),
             QStringLiteral("R7|Ridotta|7,5||0"));
    QCOMPARE(mGridTexts(mMainGrid(iva)), QStringList{ivaId + "|R7|Ridotta|7,5"});
    QCOMPARE(mRowsPanelText(iva), QStringLiteral("Totale codici iva: 1"));

    // A payment term of three monthly instalments by bank receipt.
    ListWindow *pag = openFromMenu(mnuPagamenti, "frmListPagamenti");
    QVERIFY(pag);
    QCOMPARE(mRowsPanelText(pag), QStringLiteral("Totale pagamenti: 0"));
    mWhenDialog(QStringLiteral("frmAnaPagamento"), [&](QWidget *w) {
        QVERIFY(w);
        // The helper also has to list the due days and save, since the handler does nothing more
        // than close the window afterwards. The kind is given in lower case to see it stored as
        // "RIBA".
        mTypePaymentTerm(w, QStringLiteral("P30"), QStringLiteral("Riba 30 60 90"), QStringLiteral("riba"),
                         QStringLiteral("FM"), QStringLiteral("3"));
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_Insert);
    QCOMPARE(messages().ids(), QList<int>{});
    // The days are kept in one text with a semicolon after each, the last included. Three
    // instalments must match three days in it: 30, 60 and 90.
    QCOMPARE(rowOf("SELECT A_CodPagamento, A_CodTipoPagamento, A_CodTipoScadenza, N_PagNumScadenze, A_PagScadenze, "
                   "N_PagAnnoCommerciale FROM tb_pagamenti"),
             QStringLiteral("P30|RIBA|FM|3|30;60;90;|1"));
    QCOMPARE(mRowsPanelText(pag), QStringLiteral("Totale pagamenti: 1"));

    // A unit of measure.
    ListWindow *um = openFromMenu(mnuUnita, "frmListUnitaMisura");
    QVERIFY(um);
    mWhenDialog(QStringLiteral("frmAnaUnitaMisura"), [&](QWidget *w) {
        QVERIFY(w);
        mType(w, "txtCodice", QStringLiteral("PZ"));
        mType(w, "txtDescrizione", QStringLiteral("Pezzi"));
        // Enter in the description box saves here, where the other entry windows of this walk use
        // F2.
        mKey(Qt::Key_Return);
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_Insert);
    QCOMPARE(messages().ids(), QList<int>{});
    QCOMPARE(rowOf("SELECT A_CodUnitaMisura, A_UmDescrizione FROM tb_unita_misura"), QStringLiteral("PZ|Pezzi"));
    QCOMPARE(mGridTexts(mMainGrid(um)).size(), 1);

    // Two articles in that unit; the second with the VAT code typed in lower
    // case, which takes the stored form.
    ListWindow *art = openFromMenu(mnuArticoli, "frmListArticoli");
    QVERIFY(art);
    QStringList shown;
    mWhenDialog(QStringLiteral("frmAnaArticolo"), [&](QWidget *w) {
        QVERIFY(w);
        const QList<QStringList> articles{{"A1", "Bullone testa esagonale", "PZ", "R7"},
                                          {"A2", "Dado M8", "pz", "r7"}};
        // Both articles are entered in one opening of the window: after F2 it is ready for the
        // next code, and Escape comes after the loop.
        for (const QStringList &a : articles) {
            mType(w, "txtCodice", a[0]);
            auto *desc = mChild<QPlainTextEdit>(w, "txtDescrizione");
            desc->setFocus(Qt::MouseFocusReason);
            QTest::keyClicks(desc, a[1]);
            mType(w, "txtCodUnitaMisura", a[2]);
            // Leaving the box with Tab starts the lookup, which puts the stored form in place of
            // "pz" and, for the VAT code, fills the description beside it.
            mTab();
            mType(w, "txtCodIva", a[3]);
            mTab();
            // Read before F2, so that the texts show the work of the lookup and not something done
            // by the save.
            shown << mText(w, "txtCodUnitaMisura") + "|" + mText(w, "txtCodIva") + "|" + mText(w, "txtDesIva");
            mKey(Qt::Key_F2);
        }
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_Insert);
    QCOMPARE(messages().ids(), QList<int>{});
    QCOMPARE(shown, (QStringList{"PZ|R7|Ridotta", "PZ|R7|Ridotta"}));
    // Sorted by code so that row 0 is A1 and row 1 is A2. The article keeps the unit's description
    // beside its code, which is why column 3 is checked as well.
    const DbRows a = TestEnv::query("SELECT A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura, A_DesUnitaMisura, "
                                    "A_CodIva FROM tb_articoli ORDER BY A_CodArticolo");
    QCOMPARE(a.rowCount(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(a.text(2, i), QStringLiteral("PZ"));
        QCOMPARE(a.text(3, i), QStringLiteral("Pezzi"));
        QCOMPARE(a.text(4, i), QStringLiteral("R7"));
        // What a document line reads: the article, then its VAT code.
        QCOMPARE(mvntGetArticolo(a.text(0, i)).text(2, 0), QStringLiteral("PZ"));
        // The stored code is passed on as it was read, the way a document would follow it:
        // article, then VAT code, then the percentage "7,5".
        QCOMPARE(mvntGetCodiceIva(a.text(4, i)).text(2, 0), QStringLiteral("7,5"));
    }
    QCOMPARE(mRowsPanelText(art), QStringLiteral("Totale articoli: 2"));
    QCOMPARE(mGridTexts(mMainGrid(art)).size(), 2);

    // A price list with conditions for both articles, entered with the keys
    // of its second tab: F8 prices the row and goes to the next one, F12
    // prices the row in place.
    ListWindow *lis = openFromMenu(mnuListini, "frmListListini");
    QVERIFY(lis);
    QCOMPARE(mRowsPanelText(lis), QStringLiteral("Totale listini: 0"));
    QStringList conditions;
    mWhenDialog(QStringLiteral("frmAnaListino"), [&](QWidget *w) {
        QVERIFY(w);
        mType(w, "txtAnaCodice", QStringLiteral("L01"));
        mType(w, "txtAnaDescrizione", QStringLiteral("Rivenditori"));
        mShowTab(w, 1);
        // Showing the tab must put the focus in the list price box and choose the first article by
        // itself; nothing here selects a row.
        conditions << mFocusName() << mChild<QLabel>(w, "lblCondVenArticolo")->text();
        // Bullone: 100 less 10 markdown, then 10 % and 5 %.
        mType(w, "txtCondVenPrezzoLisInt", QStringLiteral("100"));
        mType(w, "txtCondVenRibassoInt", QStringLiteral("10"));
        mType(w, "txtCondVenSconto1Int", QStringLiteral("10"));
        mType(w, "txtCondVenSconto2Int", QStringLiteral("5"));
        // The markdown is an amount and comes off first: 100 - 10 = 90. The discounts then follow
        // one after the other: 90 less 10 % is 81, less 5 % is 76,95. Added up to 15 % they would
        // give 76,50, so the stored price tells the two ways apart.
        mKey(Qt::Key_F8);
        conditions << mChild<QLabel>(w, "lblCondVenArticolo")->text();
        // Dado: 20,00 less 10 %.
        mType(w, "txtCondVenPrezzoLisInt", QStringLiteral("20"));
        mType(w, "txtCondVenPrezzoLisDec", QStringLiteral("00"));
        mType(w, "txtCondVenSconto1Int", QStringLiteral("10"));
        // 20 less 10 % is 18. The row stays current after F12, so the price label read next still
        // belongs to this article.
        mKey(Qt::Key_F12);
        conditions << mChild<QLabel>(w, "lblCondVenPrezzo")->text();
        // One F2 saves the header from the first tab and the conditions of both articles.
        mKey(Qt::Key_F2);
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_Insert);
    QCOMPARE(messages().ids(), QList<int>{});
    // In order: the focused box, the article on showing the tab, the article after F8, and the
    // price after F12. The second article proves that F8 moved on.
    QCOMPARE(conditions, (QStringList{"txtCondVenPrezzoLisInt", "Bullone testa esagonale", "Dado M8", "18,00"}));
    QCOMPARE(rowOf("SELECT A_CodListino, A_LisDescrizione FROM tb_listini"), QStringLiteral("L01|Rivenditori"));
    const DbRows p = TestEnv::query("SELECT A_CodArticolo, A_LisPrezzoListino, A_LisRibasso, A_LisSconto1, "
                                    "A_LisSconto2, A_LisSconto3, A_LisPrezzo FROM tb_listini_base "
                                    "WHERE A_CodListino = ? ORDER BY A_CodArticolo",
                                    {QStringLiteral("L01")});
    QCOMPARE(p.rowCount(), 2);
    QStringList prices;
    for (int i = 0; i < 2; ++i) {
        QStringList cells;
        // Seven columns: the article code, list price, markdown, three discounts and the final
        // price.
        for (int c = 0; c < 7; ++c)
            cells << p.text(c, i);
        prices << cells.join(u'|');
    }
    // Amounts typed without decimals are stored with two, "100" as "100,00". Conditions left blank
    // read as empty text and not as "0,00".
    QCOMPARE(prices, (QStringList{"A1|100,00|10,00|10,00|5,00||76,95", "A2|20,00||10,00|||18,00"}));
    QCOMPARE(mRowsPanelText(lis), QStringLiteral("Totale listini: 1"));
    QCOMPARE(mMainGrid(lis)->textMatrix(1, 1), QStringLiteral("L01"));

    // Opened again with F2, the list shows the stored conditions.
    QStringList loaded;
    mWhenDialog(QStringLiteral("frmAnaListino"), [&](QWidget *w) {
        QVERIFY(w);
        mShowTab(w, 1);
        loaded = mGridTexts(mChild<FlexGrid>(w, "flexCondVenArticoli"));
        mKey(Qt::Key_Escape);
    });
    // The focus goes back to the list's search box, so that F2 reaches the list, where it opens
    // the current record. In the entry window the same key saves.
    mRefocus(mChild<QLineEdit>(lis, "txtValore"));
    mKey(Qt::Key_F2);
    QCOMPARE(messages().ids(), QList<int>{});
    // Compared with the stored rows, the grid has the article's description as its second column.
    QCOMPARE(loaded, (QStringList{"A1|Bullone testa esagonale|100,00|10,00|10,00|5,00||76,95",
                                  "A2|Dado M8|20,00||10,00|||18,00"}));
    // Set at the very end: a failed check above returns from the function and leaves the counter
    // at 0, so the next step is skipped instead of failing for want of records.
    m_intStepsDone = 1;
}

// Enters a customer and a supplier that is also a customer, then reads them back through the
// lookups by kind. It needs the term P30, the VAT code R7 and the price list L01.
void TestMastersFlow::partiesTakeTheMasters()
{
    if (m_intStepsDone < 1)
        QSKIP("the masters were not entered");
    // A customer: the payment term typed and confirmed with F9, the VAT code
    // typed and left with Tab, the price list chosen with its picker.
    ListWindow *cli = openFromMenu(mnuClienti, "frmListClienti");
    QVERIFY(cli);
    QCOMPARE(mRowsPanelText(cli), QStringLiteral("Totale clienti: 0"));
    QStringList seen, picked;
    mWhenDialog(QStringLiteral("frmAnaCliente"), [&](QWidget *w) {
        QVERIFY(w);
        // Fills the first tab. The helper also types an address, which is why "via Roma 1" is
        // expected in the destination address below.
        mTypePartyMain(w, QStringLiteral("Bianchi srl"), QStringLiteral("01234567890"));
        mShowTab(w, 1);
        mType(w, "txtCondVenCodPagamento", QStringLiteral("p30"));
        // F9 confirms the code without leaving the box, and the code and description are read
        // straight afterwards.
        mKey(Qt::Key_F9);
        seen << mText(w, "txtCondVenCodPagamento") << mText(w, "txtCondVenDescPagamento");
        mType(w, "txtCondVenCodIva", QStringLiteral("r7"));
        mTab();
        seen << mText(w, "txtCondVenCodIva") << mText(w, "txtCondVenDescIva");
        // Armed before F11 opens the picker, and told to take row 1, the one price list entered so
        // far. F11 needs the focus in the code box to know which picker is wanted, hence the line
        // after this.
        mWhenPicker(QStringLiteral("frmListSearchListini"), 1, picked);
        mChild<QLineEdit>(w, "txtCondVenCodListino")->setFocus(Qt::MouseFocusReason);
        mKey(Qt::Key_F11);
        seen << mText(w, "txtCondVenCodListino") << mText(w, "txtCondVenDescListino");
        // The picker has had the focus; it is given back to the entry window before F2, or the
        // save key could go astray.
        mRefocus(mChild<QLineEdit>(w, "txtCondVenCodListino"));
        mKey(Qt::Key_F2);
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_Insert);
    QCOMPARE(messages().ids(), QList<int>{});
    QCOMPARE(picked.size(), 1);
    // Pairs of code and description for the term, the VAT code and the price list. "p30" and "r7"
    // were typed, so the capitals come from the stored codes.
    QCOMPARE(seen, (QStringList{"P30", "Riba 30 60 90", "R7", "Ridotta", "L01", "Rivenditori"}));
    const qint64 bianchi = partyId(QStringLiteral("Bianchi srl"));
    QVERIFY(bianchi > 0);
    QCOMPARE(rowOf("SELECT A_CodPagamento, A_CodIva, A_CodListino, A_CliTipo, A_CliPartitaIva, A_CliIndirizzoDest "
                   "FROM tb_clienti WHERE I_CodCliente = ?",
                   {bianchi}),
             QStringLiteral("P30|R7|L01|CLI|01234567890|via Roma 1"));
    // What an invoice reads of the customer: the masters its codes name.
    const DbRows c = mvntGetCliente(QString::number(bianchi), false);
    // The columns are read by position: 14 the term's description, 19 the price list's, 21 the VAT
    // code's, 34 its percentage and 46 the due days. A change in the column order of that lookup
    // has to be followed here.
    QCOMPARE(c.rowCount(), 1);
    QCOMPARE(c.text(14, 0), QStringLiteral("Riba 30 60 90"));
    QCOMPARE(c.text(19, 0), QStringLiteral("Rivenditori"));
    QCOMPARE(c.text(21, 0), QStringLiteral("Ridotta"));
    QCOMPARE(c.text(34, 0), QStringLiteral("7,5"));
    QCOMPARE(c.text(46, 0), QStringLiteral("30;60;90;"));
    QCOMPARE(mRowsPanelText(cli), QStringLiteral("Totale clienti: 1"));
    QCOMPARE(mMainGrid(cli)->textMatrix(1, 0), QString::number(bianchi));

    // A supplier also saved as customer.
    ListWindow *forn = openFromMenu(mnuFornitori, "frmListFornitori");
    QVERIFY(forn);
    mWhenDialog(QStringLiteral("frmAnaFornitore"), [&](QWidget *w) {
        QVERIFY(w);
        mTypePartyMain(w, QStringLiteral("Verdi spa"), QStringLiteral("09876543210"));
        // A real click instead of setChecked(), so that the box is ticked as a user does it.
        QTest::mouseClick(mChild<QCheckBox>(w, "chkCliente"), Qt::LeftButton);
        mKey(Qt::Key_F2);
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_Insert);
    QCOMPARE(messages().ids(), QList<int>{});
    const qint64 verdi = partyId(QStringLiteral("Verdi spa"));
    QVERIFY(verdi > 0);
    // One record with the type "CLIFOR" serves both kinds; the party is not stored twice.
    QCOMPARE(rowOf("SELECT A_CliTipo FROM tb_clienti WHERE I_CodCliente = ?", {verdi}), QStringLiteral("CLIFOR"));
    QCOMPARE(mRowsPanelText(forn), QStringLiteral("Totale fornitori: 1"));
    QCOMPARE(mvntGetCliente(QString::number(verdi), false).rowCount(), 1);
    QCOMPARE(mvntGetFornitore(QString::number(verdi), false).rowCount(), 1);
    // The counterpart of the two lines above: a plain "CLI" party must not be found as a supplier.
    QVERIFY(mvntGetFornitore(QString::number(bianchi), false).isEmpty());

    // The customer list, reloaded with F5, shows both.
    cli = openFromMenu(mnuClienti, "frmListClienti");
    QVERIFY(cli);
    mKey(Qt::Key_F5);
    QCOMPARE(mRowsPanelText(cli), QStringLiteral("Totale clienti: 2"));
    // The supplier opens in the customer window too, marked as both.
    QVERIFY(mblnSelectRow(cli, 0, QString::number(verdi)));
    QString opened;
    mWhenDialog(QStringLiteral("frmAnaCliente"), [&](QWidget *w) {
        QVERIFY(w);
        // The tick becomes "1" or "0", so name and mark are compared in one text.
        opened = mText(w, "txtAnaRagSoc") + "|" + QString::number(mChild<QCheckBox>(w, "chkFornitore")->isChecked());
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_F2);
    QCOMPARE(opened, QStringLiteral("Verdi spa|1"));
    QCOMPARE(messages().ids(), QList<int>{});
    m_intStepsDone = 2;
}

// Deletes the masters the parties use, then one of the two parties. It shows that only journal
// registrations hold back a VAT code, and that the codes kept in other records stay as plain text
// when their master goes.
void TestMastersFlow::deletesAUserWouldTry()
{
    if (m_intStepsDone < 2)
        QSKIP("the parties were not entered");
    // Looked up again by name, as the ids of the step before were local to it.
    const qint64 bianchi = partyId(QStringLiteral("Bianchi srl"));
    const qint64 verdi = partyId(QStringLiteral("Verdi spa"));
    QVERIFY(bianchi > 0 && verdi > 0);

    // The VAT code: refused while a journal registration names it, deleted
    // once none does, though articles and customers still carry it.
    ListWindow *iva = openFromMenu(mnuIva, "frmListCodiciIva");
    QVERIFY(iva);
    // The registration is written straight to the table: all the delete check needs is a journal
    // row that names R7.
    TestEnv::exec("INSERT INTO tb_prima_nota_main (I_NumRegistrazione, N_RegAnno, A_CodIva) VALUES (1, 2024, 'R7')");
    // Cleared so that the comparison below sees the messages of this delete and no older ones.
    messages().clear();
    QVERIFY(mblnSelectRow(iva, 1, QStringLiteral("R7")));
    mKey(Qt::Key_Delete);
    // The question 117 comes first and is answered with yes; the refusal 319 follows. The check
    // against the journal is thus made after the user has confirmed.
    QCOMPARE(messages().ids(), (QList<int>{117, 319}));
    QCOMPARE(messages().shown().first().text, QStringLiteral("Eliminare i record(1) selezionati?"));
    QCOMPARE(messages().last().text,
             QString::fromUtf8("Il codice iva con codice R7 è utilizzato in prima nota, impossibile eliminarlo."));
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_codici_iva").number(0, 0), 1);
    TestEnv::exec("DELETE FROM tb_prima_nota_main");
    messages().clear();
    // The row is not selected again: after the refusal the list must still have it current and
    // still take the keys.
    mKey(Qt::Key_Delete);
    QCOMPARE(messages().ids(), QList<int>{117});
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_codici_iva").number(0, 0), 0);
    QCOMPARE(mRowsPanelText(iva), QStringLiteral("Totale codici iva: 0"));
    // Both articles keep "R7" although that code no longer exists, so a reader of tb_articoli
    // can't count on finding the master.
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_articoli WHERE A_CodIva = 'R7'").number(0, 0), 2);
    QCOMPARE(rowOf("SELECT A_CodIva FROM tb_clienti WHERE I_CodCliente = ?", {bianchi}), QStringLiteral("R7"));

    // The payment term the customer uses: only the journal keeps a term, so
    // it goes and the customer keeps its code.
    ListWindow *pag = openFromMenu(mnuPagamenti, "frmListPagamenti");
    QVERIFY(pag);
    messages().clear();
    QVERIFY(mblnSelectRow(pag, 1, QStringLiteral("P30")));
    mKey(Qt::Key_Delete);
    QCOMPARE(messages().ids(), QList<int>{117});
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_pagamenti").number(0, 0), 0);
    QCOMPARE(mRowsPanelText(pag), QStringLiteral("Totale pagamenti: 0"));
    QCOMPARE(rowOf("SELECT A_CodPagamento FROM tb_clienti WHERE I_CodCliente = ?", {bianchi}),
             QStringLiteral("P30"));

    // The price list: header and rows go together; the customer keeps it.
    ListWindow *lis = openFromMenu(mnuListini, "frmListListini");
    QVERIFY(lis);
    messages().clear();
    QVERIFY(mblnSelectRow(lis, 1, QStringLiteral("L01")));
    mKey(Qt::Key_Delete);
    QCOMPARE(messages().ids(), QList<int>{117});
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_listini").number(0, 0), 0);
    // The conditions of A1 and A2 must go with the header, or they would be left without a price
    // list to belong to.
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_listini_base").number(0, 0), 0);
    QCOMPARE(mRowsPanelText(lis), QStringLiteral("Totale listini: 0"));
    QCOMPARE(rowOf("SELECT A_CodListino FROM tb_clienti WHERE I_CodCliente = ?", {bianchi}), QStringLiteral("L01"));

    // The "CLIFOR" party deleted from the customer list stays a supplier.
    ListWindow *cli = openFromMenu(mnuClienti, "frmListClienti");
    QVERIFY(cli);
    messages().clear();
    QVERIFY(mblnSelectRow(cli, 0, QString::number(verdi)));
    mKey(Qt::Key_Delete);
    QCOMPARE(messages().ids(), QList<int>{117});
    // Deleting from the customer list takes the customer half away: "CLIFOR" becomes "FOR" and the
    // other data stays. The record itself is kept for the supplier list.
    QCOMPARE(rowOf("SELECT A_CliTipo, A_CliRagioneSociale, A_CliPartitaIva FROM tb_clienti WHERE I_CodCliente = ?",
                   {verdi}),
             QStringLiteral("FOR|Verdi spa|09876543210"));
    QCOMPARE(mRowsPanelText(cli), QStringLiteral("Totale clienti: 1"));
    QCOMPARE(mMainGrid(cli)->textMatrix(1, 0), QString::number(bianchi));
    // The lookups follow the type at once: the same id is no longer found as a customer but still
    // is as a supplier.
    QVERIFY(mvntGetCliente(QString::number(verdi), false).isEmpty());
    QCOMPARE(mvntGetFornitore(QString::number(verdi), false).rowCount(), 1);
    ListWindow *forn = openFromMenu(mnuFornitori, "frmListFornitori");
    QVERIFY(forn);
    mKey(Qt::Key_F5);
    QCOMPARE(mRowsPanelText(forn), QStringLiteral("Totale fornitori: 1"));
    QCOMPARE(mMainGrid(forn)->textMatrix(1, 0), QString::number(verdi));

    // The customer opened again: codes whose masters are gone show nothing,
    // and closing the window leaves the stored codes as they were.
    cli = openFromMenu(mnuClienti, "frmListClienti");
    QVERIFY(cli);
    QStringList boxes;
    mWhenDialog(QStringLiteral("frmAnaCliente"), [&](QWidget *w) {
        QVERIFY(w);
        // The name is read as well, to show that the right record was loaded; without it, five
        // empty boxes could also come from a window that loaded nothing.
        for (const char *b : {"txtAnaRagSoc", "txtCondVenCodPagamento", "txtCondVenDescPagamento",
                              "txtCondVenCodListino", "txtCondVenCodIva", "txtCondVenDescIva"})
            boxes << mText(w, b);
        mKey(Qt::Key_Escape);
    });
    // No row is selected first: Bianchi srl is the one customer left, so F2 opens that record.
    mKey(Qt::Key_F2);
    QCOMPARE(boxes, (QStringList{"Bianchi srl", "", "", "", "", ""}));
    // The boxes are empty but the window was closed with Escape, so nothing is written back and
    // the three codes are still in the record.
    QCOMPARE(rowOf("SELECT A_CodPagamento, A_CodListino, A_CodIva FROM tb_clienti WHERE I_CodCliente = ?", {bianchi}),
             QStringLiteral("P30|L01|R7"));
}

// Runs without the counter check, since it enters every record it uses. The tables of the masters
// must be empty when it starts, because each list is expected to end up with a single record.
void TestMastersFlow::transportMastersAndTheAgentOfACustomer()
{
    // One record into each master that documents name by code, from the
    // "Archivi" menu.
    const struct
    {
        // Each row drives one turn of the loop. The text in "stored" serves twice: split at the
        // bar it is what gets typed, and whole it is what the table must give back.
        int intEntry;
        const char *list;
        const char *entry;
        const char *nameBox;   // the code box too, unless a bank
        const char *check;     // what the table holds afterwards
        const char *stored;
    } masters[] = {
        {mnuAgenti, "frmListAgenti", "frmAnaAgente", "txtNome", "SELECT A_CodAgente, A_AgeNome FROM tb_agenti",
         "A1|Mario Rossi"},
        {mnuBanche, "frmListBanche", "frmAnaBanca", nullptr, "SELECT A_BanDescrizione FROM tb_banche",
         "Banca del lago"},
        {mnuVettori, "frmListVettori", "frmAnaVettore", "txtRagioneSociale",
         "SELECT A_CodVettore, A_VetRagioneSociale FROM tb_vettori", "V1|Corriere rapido"},
        {mnuDestinazioni, "frmListDestinazioni", "frmAnaDestinazione", "txtDestinazione",
         "SELECT A_CodDestinazione, A_DestDescrizione FROM tb_destinazioni", "D1|Magazzino nord"},
        {mnuPorti, "frmListPorti", "frmAnaPorto", "txtDescrizione", "SELECT A_CodPorto, A_PortoDescrizione FROM tb_porti",
         "PF|Porto franco"},
        {mnuAspettoBeni, "frmListAspettoBeni", "frmAnaAspettoBene", "txtDescrizione",
         "SELECT A_CodAspettoBene, A_AbDescrizione FROM tb_aspetto_beni", "SC|Scatole"},
        {mnuSpedizioni, "frmListSpedizioni", "frmAnaSpedizione", "txtDescrizione",
         "SELECT A_CodSpedizione, A_SpeDescrizione FROM tb_spedizioni", "CV|Corriere"},
        {mnuCausali, "frmListCausali", "frmAnaCausale", "txtDescrizione",
         "SELECT A_CodCausale, A_CauDescrizione FROM tb_causali", "VE|Vendita"},
    };
    // Cleared once for the whole test. Each later comparison covers all the turns so far, and the
    // single 117 after the agent's delete shows that nothing else was reported.
    messages().clear();
    for (const auto &m : masters) {
        ListWindow *list = openFromMenu(m.intEntry, m.list);
        // The list's name goes into the failure text, since the line alone doesn't tell which turn
        // of the loop failed.
        QVERIFY2(list, m.list);
        // "V1|Corriere rapido" gives the code and the name. The bank's text has no bar, so first
        // and last are the same, and the bank branch types just the name.
        const QStringList typed = QString::fromLatin1(m.stored).split(u'|');
        mWhenDialog(QString::fromLatin1(m.entry), [&](QWidget *w) {
            QVERIFY(w);
            if (m.nameBox) {
                mType(w, "txtCodice", typed.first());
                mType(w, m.nameBox, typed.last());
            } else {
                mType(w, "txtNome", typed.last());
            }
            mKey(Qt::Key_F2);
            mKey(Qt::Key_Escape);
        });
        mKey(Qt::Key_Insert);
        QCOMPARE(messages().ids(), QList<int>{});
        QCOMPARE(rowOf(QString::fromLatin1(m.check)), QString::fromLatin1(m.stored));
        // rows() counts the heading row too, so 2 means one record.
        QCOMPARE(mMainGrid(list)->rows(), 2);
    }

    // A customer takes the agent, typed in lower case and confirmed with F9.
    ListWindow *cli = openFromMenu(mnuClienti, "frmListClienti");
    QVERIFY(cli);
    QStringList seen;
    mWhenDialog(QStringLiteral("frmAnaCliente"), [&](QWidget *w) {
        QVERIFY(w);
        mTypePartyMain(w, QStringLiteral("Neri e figli"), QStringLiteral("05556667778"));
        mShowTab(w, 1);
        mType(w, "txtCondVenCodAgente", QStringLiteral("a1"));
        mKey(Qt::Key_F9);
        seen << mText(w, "txtCondVenCodAgente") << mText(w, "txtCondVenDescAgente");
        mKey(Qt::Key_F2);
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_Insert);
    QCOMPARE(messages().ids(), QList<int>{});
    QCOMPARE(seen, (QStringList{"A1", "Mario Rossi"}));
    const qint64 neri = partyId(QStringLiteral("Neri e figli"));
    QVERIFY(neri > 0);
    QCOMPARE(rowOf("SELECT A_CodAgente FROM tb_clienti WHERE I_CodCliente = ?", {neri}), QStringLiteral("A1"));

    // The agent is deleted after the one question; the customer keeps it.
    ListWindow *age = openFromMenu(mnuAgenti, "frmListAgenti");
    QVERIFY(age);
    QVERIFY(mblnSelectRow(age, 1, QStringLiteral("A1")));
    mKey(Qt::Key_Delete);
    QCOMPARE(messages().ids(), QList<int>{117});
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_agenti").number(0, 0), 0);
    QCOMPARE(mRowsPanelText(age), QStringLiteral("Totale agenti: 0"));
    // The customer's code is not emptied with the agent, just as with the term and the price list.
    QCOMPARE(rowOf("SELECT A_CodAgente FROM tb_clienti WHERE I_CodCliente = ?", {neri}), QStringLiteral("A1"));
}

// Builds the main function with a QApplication. The moc file is included below because the class
// with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestMastersFlow)
#include "tst_mastersflow.moc"
