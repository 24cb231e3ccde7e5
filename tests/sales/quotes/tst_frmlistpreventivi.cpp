// The quote register driven as a user drives it: its periods over a year of
// quotes, the order by date, the delete batch over header, rows and notes
// with its failures, the wizard and the prints reached from it, and its
// entries in the main window's menu and toolbar.
#include "windowdriver.h"

#include "app/mdifrmmain.h"
#include "core/globals.h"
#include "core/openers.h"
#include "core/session.h"
#include "sales/quotes/frmlistpreventivi.h"
#include "sales/quotes/quoteswiring.h"
#include "ui/documentlistwindow.h"

#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QStatusBar>
#include <QToolBar>

namespace {

// The expected dates and the raw invoice insert below write 2025 out, so they have to change along
// with this.
constexpr int kYear = 2025;

// Stores one header, one row and one note, so the three tables hold equal counts as long as quotes
// are deleted whole. Day and month go in as text exactly as given, with or without a leading zero.
void addQuote(qint64 number, const QString &day, const QString &month, const QString &customer, int year = kYear)
{
    TestEnv::exec("INSERT INTO tb_preventivi_main (I_NumPreventivo, A_PreGiorno, A_PreMese, N_PreAnno, A_PreCliente, "
                  "A_PreOggetto, A_PreTotale, A_PreDescIva) VALUES (?, ?, ?, ?, ?, 'Oggetto', '10,00', 'Esclusa')",
                  {number, day, month, year, customer});
    TestEnv::exec("INSERT INTO tb_preventivi_descrizione (I_NumPreventivo, N_PreAnno, A_DescPreArticolo) "
                  "VALUES (?, ?, 'riga')",
                  {number, year});
    TestEnv::exec("INSERT INTO tb_preventivi_note (I_NumPreventivo, N_PreAnno, A_NotePreTitolo) VALUES (?, ?, 'n')",
                  {number, year});
}

RegisterUi openQuotes() { return mOpenRegister(&frmListPreventivi::RunMe, "frmListPreventivi"); }

// The table name is put into the text because SQL cannot bind a name as a parameter; callers pass
// fixed literals.
qint64 count(const char *table)
{
    return TestEnv::query(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).number(0, 0);
}

} // namespace

class TestFrmListPreventivi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test. The fiscal year is held both in the global and in the session, and
    // both are set so they agree; the session is copied first so its other values are kept.
    void init()
    {
        gintFiscalYear = kYear;
        SessionValues s = currentSession();
        s.intFiscalYear = kYear;
        setCurrentSession(s);
    }
    // Runs after each test, also when a check has ended it early. The print handlers of
    // wizardAndPrintsFromTheList refer to local lists of that test, so they are replaced with
    // empty ones before anything can call them again.
    void cleanup()
    {
        mCloseLists();
        mRegisterWindow(QStringLiteral("frmStampaPreventivo"), {});
        mRegisterWindow(QStringLiteral("frmStampaListPreventivi"), {});
    }
    void periodsOverAYear();
    void dateOrder();
    void deleteBatch();
    void wizardAndPrintsFromTheList();
    void openedFromMenuAndToolbar();
};

void TestFrmListPreventivi::periodsOverAYear()
{
    TestEnv env;
    // Months go round from 1 to 12, ten quotes each, and the dozens alternate in spelling: quote 3
    // is stored with month "3", quote 15 with "03". Both must count as March.
    for (int n = 1; n <= 120; ++n) {
        const int m = (n - 1) % 12 + 1;
        const QString month = ((n - 1) / 12) % 2 ? QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')) : QString::number(m);
        addQuote(n, QStringLiteral("10"), month, QStringLiteral("cliente %1").arg(n));
    }
    // Quotes of the year before, also in March, which must not turn up under any of the periods
    // chosen below.
    for (int n = 1; n <= 3; ++n)
        addQuote(n + 200, QStringLiteral("10"), QStringLiteral("3"), QStringLiteral("vecchio"), kYear - 1);
    RegisterUi ui = openQuotes();
    QVERIFY(ui.w);
    QCOMPARE(ui.w->windowTitle(), QStringLiteral("Lista Preventivi"));
    QCOMPARE(ui.period->count(), 14);
    QCOMPARE(ui.period->itemText(1), QStringLiteral("Tutti"));
    QCOMPARE(ui.period->currentText(), QStringLiteral("Ultimi 50"));
    // The last 50 of 120 quotes are 71 to 120, listed in rising order.
    QCOMPARE(mGridColumn(ui.grid, 1), mlstNumbers(71, 120));
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale preventivi: 50"));
    // Stored as "cliente 71"; the grid shows the name with its first letter raised.
    QCOMPARE(ui.grid->textMatrix(1, 3), QStringLiteral("Cliente 71"));
    QVERIFY(!ui.button("totali") && !ui.button("esporta"));
    ui.choosePeriod(QStringLiteral("Marzo"));
    // Quotes 3, 15, 27 and so on up to 111, ten in all.
    QStringList march;
    for (int n = 3; n <= 120; n += 12)
        march << QString::number(n);
    QCOMPARE(mGridColumn(ui.grid, 1), march);
    QCOMPARE(ui.grid->textMatrix(2, 2), QStringLiteral("10/03/2025"));
    ui.choosePeriod(QStringLiteral("Tutti"));
    // Row 0 of the grid is the heading, hence the minus one.
    QCOMPARE(ui.grid->rows() - 1, 120);
}

void TestFrmListPreventivi::dateOrder()
{
    TestEnv env;
    // Compared as text, "1/4/2025" would come before "12/3/2025" and "5/3/2025". Quotes 2 and 3
    // share a day in two spellings, so they tie on the date.
    addQuote(1, "12", "3", "b");
    addQuote(2, "5", "3", "a");
    addQuote(3, "05", "03", "c");
    addQuote(4, "1", "4", "d");
    RegisterUi ui = openQuotes();
    QVERIFY(ui.w);
    // "5/3/2025" is 5 March; the same day goes by number.
    ui.criterio->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is raised by hand.
    QMetaObject::invokeMethod(ui.criterio, "activated", Q_ARG(int, 1));
    QCOMPARE(mGridColumn(ui.grid, 1), (QStringList{"2", "3", "1", "4"}));
    auto *dir = mChild<QComboBox>(ui.w, "imcTipoOrdinamento");
    dir->setCurrentIndex(1);
    QMetaObject::invokeMethod(dir, "activated", Q_ARG(int, 1));
    // The descending order is the exact reverse, the two quotes of the same day included: 3 now
    // comes before 2.
    QCOMPARE(mGridColumn(ui.grid, 1), (QStringList{"4", "1", "3", "2"}));
}

void TestFrmListPreventivi::deleteBatch()
{
    TestEnv env;
    for (int n = 1; n <= 6; ++n)
        addQuote(n, "10", "3", "c");
    // An invoice made from quote 4 keeps its reference.
    TestEnv::exec("INSERT INTO tb_fatture_main (I_NumFattura, N_FattAnno, I_NumPreventivo, N_PreAnno) "
                  "VALUES (1, 2025, 4, 2025)");
    RegisterUi ui = openQuotes();
    QVERIFY(ui.w);
    // Rows 5 up to 3.
    ui.deleteRows(5, 3);
    QCOMPARE(env.messages().ids(), QList<int>{117});
    QCOMPARE(env.messages().last().text, QStringLiteral("Eliminare i record(3) selezionati?"));
    // Grid rows 3 to 5 held quotes 3 to 5. The selection was made upwards and must still cover all
    // three, with a single question for the batch.
    QCOMPARE(mGridColumn(ui.grid, 1), (QStringList{"1", "2", "6"}));
    QCOMPARE(count("tb_preventivi_main"), 3);
    QCOMPARE(count("tb_preventivi_descrizione"), 3);
    QCOMPARE(count("tb_preventivi_note"), 3);
    QCOMPARE(TestEnv::query("SELECT I_NumPreventivo FROM tb_fatture_main").number(0, 0), 4);
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale preventivi: 3"));

    // A failing middle one: 118, Yes goes on past it, No stops.
    TestEnv::exec("CREATE TRIGGER keep2 BEFORE DELETE ON tb_preventivi_note WHEN OLD.I_NumPreventivo = 2 "
                  "BEGIN SELECT RAISE(ABORT, 'kept'); END");
    // Forgets the messages recorded so far, so the ids compared below belong to this batch alone.
    env.messages().clear();
    ui.grid->setRow(1);
    ui.grid->setRowSel(3);
    // The first Yes confirms the batch, the second answers 118 after quote 2 has failed. Message
    // 100, which comes between them, takes no queued answer.
    env.messages().answerNext(vbYes);
    env.messages().answerNext(vbYes);
    mKey(Qt::Key_Delete);
    QCOMPARE(env.messages().ids(), (QList<int>{117, 100, 118}));
    // Quotes 1 and 6 are gone although 2, which lay between them, could not be deleted.
    QCOMPARE(mGridColumn(ui.grid, 1), QStringList{"2"});
    QCOMPARE(count("tb_preventivi_descrizione"), 1);  // quote 2 kept whole

    env.messages().clear();
    env.messages().answerNext(vbYes);
    env.messages().answerNext(vbNo);
    mKey(Qt::Key_Delete);
    QCOMPARE(env.messages().ids(), (QList<int>{117, 100, 118}));
    QCOMPARE(mGridColumn(ui.grid, 1), QStringList{"2"});

    // The last one: the empty state and the commands off.
    TestEnv::exec("DROP TRIGGER keep2");
    mKey(Qt::Key_Delete);
    QCOMPARE(ui.grid->tag(), QStringLiteral("empty"));
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale preventivi: 0"));
    // The commands that need a quote go off, while the one for a new quote stays on as the way out
    // of the empty list.
    for (const char *key : {"modifica", "elimina", "anteprima_lista", "stampa_preventivo", "anteprima_preventivo"})
        QVERIFY2(!ui.button(key)->isEnabled(), key);
    QVERIFY(ui.button("nuovo")->isEnabled());
    QVERIFY(!ui.grid->isEnabled());
}

void TestFrmListPreventivi::wizardAndPrintsFromTheList()
{
    TestEnv env;
    TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliTipo) VALUES (7, 'rossi', 'CLI')");
    // Handlers registered under the names of the two print windows collect the arguments of each
    // call here, in order.
    QList<QVariantList> prints, lists;
    mRegisterWindow(QStringLiteral("frmStampaPreventivo"), [&](QVariantList &args) {
        prints << args;
        return 0;
    });
    mRegisterWindow(QStringLiteral("frmStampaListPreventivi"), [&](QVariantList &args) {
        lists << args;
        return 0;
    });
    RegisterUi ui = openQuotes();
    QVERIFY(ui.w);
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale preventivi: 0"));
    // A new quote saved from the empty list: its row, the commands on, the preview.
    mWhenDialog(QStringLiteral("frmWizAnaPreventivo"), [&](QWidget *w) {
        // These steps run when the wizard appears, so they have to be registered before the Insert
        // key below opens it.
        mType(w, "txtCodCliente", QStringLiteral("7"));
        mKey(Qt::Key_F9);
        mKey(Qt::Key_F2);
        mChild<QComboBox>(w, "cmbTipoArticolo")->setCurrentIndex(1);
        mTypeInto(w, "txtDescArticolo", QStringLiteral("lavoro"));
        mType(w, "txtUnitaMisura", QStringLiteral("h"));
        mType(w, "txtQuantitaInt", QStringLiteral("2"));
        mKey(Qt::Key_Insert);
        mKey(Qt::Key_F2);
        mType(w, "txtPrezzoInt", QStringLiteral("30"));
        mKey(Qt::Key_F12);
        for (int i = 0; i < 3; ++i)
            mKey(Qt::Key_F2);
    });
    mRefocus(ui.grid);
    mKey(Qt::Key_Insert);
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale preventivi: 1"));
    QCOMPARE(ui.grid->textMatrix(1, 1), QStringLiteral("1"));
    // The quantity 2 at a price of 30 typed in the wizard gives 60,00.
    QCOMPARE(ui.grid->textMatrix(1, 5), QStringLiteral("60,00"));
    QVERIFY(ui.button("stampa_preventivo")->isEnabled());
    // Saving has called the print window once, with the quote's number and false for a preview.
    // The print button below passes true for the same quote.
    QCOMPARE(prints, (QList<QVariantList>{{QStringLiteral("1"), false}}));
    ui.button("stampa_preventivo")->trigger();
    ui.button("anteprima_lista")->trigger();
    QCOMPARE(prints.last(), (QVariantList{QStringLiteral("1"), true}));
    QCOMPARE(lists.size(), 1);
    // The list print receives the period chosen in the register, then the same flag, false here
    // because the preview button was used.
    QCOMPARE(lists[0].value(1).toString(), QStringLiteral("Ultimi 50"));
    QCOMPARE(lists[0].value(2).toBool(), false);
}

void TestFrmListPreventivi::openedFromMenuAndToolbar()
{
    TestEnv env;
    mWireQuotes();
    mdifrmMain::RunMe();
    mdifrmMain *frm = mdifrmMain::instance();
    QVERIFY(frm);
    QVERIFY(QTest::qWaitForWindowExposed(frm, kWaitBoundMs));
    QAction *entry = frm->findChild<QAction *>(QStringLiteral("mnuVendite_6"));
    QVERIFY(entry && entry->isEnabled());
    QCOMPARE(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));
    entry->trigger();
    // The window is waited for, since it need not be there as soon as the menu entry is triggered.
    QVERIFY(mblnWaitFor([] { return mFindWindow("frmListPreventivi"); }));
    // The register is already open, so the toolbar must lead to that same window and not add a
    // second one.
    frm->mToolbarClick(QStringLiteral("preventivi"));
    QCOMPARE(frm->mdiArea()->subWindowList().size(), 1);
    // Deleted while env still exists, as env goes only at the end of the function.
    delete frm;
}

// These tests drive real windows, so a full widget application is needed.
QTEST_MAIN(TestFrmListPreventivi)
#include "tst_frmlistpreventivi.moc"
