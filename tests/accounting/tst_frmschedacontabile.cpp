// The account cards from the main window: Shift+F4, F5, F6 run the card
// selection then the card window, Shift+F7 the balance dialog then its
// preview; the card window on the worked example (every cell and box, the
// stale year written back), "Ricalcola", the keys, the empty card, the
// switch of subject and the journal list on a double click; the two
// dialogs' lists, messages and results.
#include "accounting/frmschedacontabile.h"
#include "accounting/frmselsaldocontabile.h"
#include "accounting/frmstampasaldocontabile.h"
#include "app/mdifrmmain.h"
#include "app/wiring.h"
#include "cardfixture.h"
#include "core/openers.h"
#include "core/session.h"
#include "core/today.h"
#include "pagemodel.h"
#include "ui/print/printenv.h"
#include "mainwindowdriver.h"
#include "windowdriver.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRadioButton>

#include <memory>

using namespace cardfixture;

namespace {

// Null while no card is open, or when the window found under that name is of another type; the
// waits and cleanup() rely on that null.
frmSchedaContabile *cardWindow()
{
    return qobject_cast<frmSchedaContabile *>(mFindWindow("frmSchedaContabile"));
}

// Opens a card from the menu: the dialog of the key, the subject and months.
frmSchedaContabile *openCard(int key, const QString &subject, const QString &from = QStringLiteral("Gennaio"),
                             const QString &to = QStringLiteral("Dicembre"))
{
    // The answer is set up before the key is pressed, so it is ready when the dialog comes up.
    // Return accepts the dialog once subject and months are chosen.
    mWhenDialog("frmSelDareAvere", [=](QWidget *w) {
        QVERIFY(w);
        mChoose(w, "cmbSelezione", subject);
        mChoose(w, "cmbMeseStart", from);
        mChoose(w, "cmbMeseEnd", to);
        mKey(Qt::Key_Return);
    });
    mPressInMain(key);
    // A card already open is reused, so waiting for a window alone could end with the old subject
    // still showing; the label tells when the new one is in. Reopening the same subject meets this
    // condition at once, so such a caller must also wait for the rows.
    mblnWaitFor([&] { return cardWindow() && cardWindow()->lblCliFor->text() == subject; });
    return cardWindow();
}

// Order: opening balance, debit, credit, closing balance. Debit already contains the opening
// balance, so the last box is debit less credit: 2.719,80 - 2.819,50 = -99,70.
QStringList boxes(frmSchedaContabile *w)
{
    return {w->txtSaldoPrecedente->text(), w->txtDare->text(), w->txtAvere->text(), w->txtSaldo->text()};
}

} // namespace

// One environment and one main window serve every test. Only the rows, the messages and the child
// windows are renewed around each, so whatever else a test changes (session, today's date,
// triggers, table names) it must put back itself.
class TestFrmSchedaContabile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_env = std::make_unique<TestEnv>();
        mStartMainWindow(kYear, QDate());
    }
    void cleanupTestCase()
    {
        // Reverse of initTestCase(): the main window goes while the environment it was started in
        // still exists.
        mStopMainWindow();
        m_env.reset();
    }
    void init()
    {
        // Filled again for each test, since cleanup() empties the tables.
        workedExample();
        accountChart();
    }
    void cleanup()
    {
        // Windows are closed before the tables are emptied, so none is left open over deleted
        // rows.
        mClosePreviews();
        if (QWidget *w = cardWindow())
            static_cast<ChildWindow *>(w)->closeWindow();
        if (QWidget *l = mFindWindow("frmListPrimaNota"))
            static_cast<ChildWindow *>(l)->closeWindow();
        // Runs the pending deleteLater() calls now; a window still waiting for deletion could
        // otherwise be found by name in the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Every table that a test or its fixtures fill has to be listed here, or its rows leak
        // into the next test.
        for (const char *t : {"tb_clienti", "tb_gruppi", "tb_conti", "tb_causali_contabili_main",
                              "tb_prima_nota_main", "tb_prima_nota_descrizione", "tb_scheda_contabile",
                              "tb_scheda_contabile_acquisti", "tb_saldo", "tb_saldo_acquisti"})
            TestEnv::exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // Tests compare the whole list of message ids, so each has to start with none.
        m_env->messages().clear();
    }

    void workedExampleFromTheMenu();
    void escapeInTheDialogOpensNothing();
    void recalculateMarksAndReloads();
    void switchingSubjectAndKind();
    void emptyCardAndKeys();
    void doubleClickOpensTheJournalList();
    void selectionDialogListsAndMessages();
    void balanceDialog();
    void balanceReportFromTheMenu();

private:
    std::unique_ptr<TestEnv> m_env;
    RecordingPresenter &messages() { return m_env->messages(); }
};

void TestFrmSchedaContabile::workedExampleFromTheMenu()
{
    frmSchedaContabile *w = openCard(Qt::Key_F4, QStringLiteral("Rossi"), QStringLiteral("Marzo"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Scheda Contabile Cliente"));
    QCOMPARE(mChild<QLabel>(w, "lblEtCliFor")->text(), QStringLiteral("CLIENTE:"));
    QCOMPARE(w->lblDescrizione->text(), QStringLiteral("SCHEDA CONTABILE CLIENTE  -  [Periodo: Marzo - Dicembre]"));
    const QStringList rows = mGridTexts(w->flexMain);
    QCOMPARE(rows.size(), 5);
    // Section 1 onwards drops cell 0 and compares the rest. The last amount is the running
    // balance: 1.499,50 brought forward + 1.220,00 debit = 2.719,50.
    QCOMPARE(QStringList(rows.mid(0, 1)).join(QString()).section(u'|', 1),
             QStringLiteral("4|05/03/2024|||01/01/2024|Fattura|1.220,00|0|2.719,50|"));
    // Column 9 is the balance after each row; its last value must equal the closing balance box.
    QCOMPARE(mGridColumn(w->flexMain, 9), QStringList({"2.719,50", "0", "0,10", "0,30", "-99,70"}));
    QCOMPARE(boxes(w), QStringList({"1.499,50", "2.719,80", "2.819,50", "-99,70"}));
    QCOMPARE(mRowsPanelText(w), QStringLiteral("Totale registrazioni: 5"));
    // Opening the card has recomputed 2023 and cleared its flag. The opening balance depends on
    // it: 500 of 2022 + 899,50 of 2023 = 1.399,50 at 1 January.
    QCOMPARE(mlstFirstRow("SELECT M_SaldoTotale, B_SaldoUpdate FROM tb_saldo WHERE I_CodCliente = 7 "
                          "AND N_SaldoAnno = 2023"),
             QStringList({"899.5", "0"}));
    // The years that were not stale keep their totals. The 300 stored for 2024, the card's own
    // year, does not enter the opening balance.
    QCOMPARE(mstrRowsOf("SELECT N_SaldoAnno, M_SaldoTotale, B_SaldoUpdate FROM tb_saldo WHERE I_CodCliente = 7 "
                        "AND N_SaldoAnno <> 2023 ORDER BY 1"),
             QStringLiteral("2022|500|0,2024|300|0"));

    // The same window, January to December, from the menu again.
    frmSchedaContabile *again = openCard(Qt::Key_F4, QStringLiteral("Rossi"));
    QCOMPARE(again, w);
    // The subject has not changed, so openCard() may return before the reload; the sixth row,
    // dated before March, shows that it is done.
    QTRY_COMPARE_WITH_TIMEOUT(mGridTexts(w->flexMain).size(), 6, kWaitBoundMs);
    // With January as first month the opening balance is the earlier years alone, 500 + 899,50.
    // The row before March, worth 100, is now listed instead of being brought forward, so the
    // closing balance stays the same.
    QCOMPARE(boxes(w).first(), QStringLiteral("1.399,50"));
    QCOMPARE(boxes(w).last(), QStringLiteral("-99,70"));
    QCOMPARE(messages().count(), 0);
}

void TestFrmSchedaContabile::escapeInTheDialogOpensNothing()
{
    for (int key : {Qt::Key_F4, Qt::Key_F5, Qt::Key_F6}) {
        // Set only by the handler. Waiting for it first matters: before the dialog appears there
        // is no modal widget either, and the next wait would pass too early.
        bool seen = false;
        mWhenDialog("frmSelDareAvere", [&](QWidget *w) {
            seen = w != nullptr;
            mKey(Qt::Key_Escape);
        });
        mPressInMain(key);
        QTRY_VERIFY_WITH_TIMEOUT(seen, kWaitBoundMs);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), kWaitBoundMs);
        QVERIFY(!cardWindow());
    }
    bool seen = false;
    mWhenDialog("frmSelSaldoContabile", [&](QWidget *w) {
        seen = w != nullptr;
        mKey(Qt::Key_Escape);
    });
    mPressInMain(Qt::Key_F7);
    QTRY_VERIFY_WITH_TIMEOUT(seen, kWaitBoundMs);
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), kWaitBoundMs);
    QVERIFY(!mOpenPreview<frmStampaSaldoContabile>());
}

void TestFrmSchedaContabile::recalculateMarksAndReloads()
{
    frmSchedaContabile *w = openCard(Qt::Key_F4, QStringLiteral("Rossi"));
    // Snapshot of another customer's yearly totals, compared at the end to show that the recompute
    // touches only the card's own subject.
    const QString other = mstrRowsOf("SELECT * FROM tb_saldo WHERE I_CodCliente = 9");
    // A year set by hand, which the recompute replaces.
    TestEnv::exec("UPDATE tb_saldo SET M_SaldoTotale = 1 WHERE I_CodCliente = 7 AND N_SaldoAnno = 2022");
    // "Aggiorna" reads the stored totals as they are: 1 + 899,50 = 900,50.
    w->toolButton(QStringLiteral("aggiorna"))->trigger();
    QCOMPARE(boxes(w).first(), QStringLiteral("900,50"));
    // "Ricalcola" has every earlier year worked out again from its rows, so 2022 returns to 500
    // and the box to 1.399,50.
    w->toolButton(QStringLiteral("ricalcola"))->trigger();
    QCOMPARE(boxes(w).first(), QStringLiteral("1.399,50"));
    QCOMPARE(mstrRowsOf("SELECT N_SaldoAnno, M_SaldoTotale, B_SaldoUpdate FROM tb_saldo WHERE I_CodCliente = 7 "
                        "ORDER BY 1"),
             QStringLiteral("2022|500|0,2023|899.5|0,2024|300|0"));
    QCOMPARE(mstrRowsOf("SELECT * FROM tb_saldo WHERE I_CodCliente = 9"), other);

    // The mark fails: message 100, the card is not loaded again.
    TestEnv::exec("CREATE TRIGGER fail_mark BEFORE UPDATE OF B_SaldoUpdate ON tb_saldo BEGIN "
                  "SELECT RAISE(ABORT, 'no'); END");
    // A seventh row that a reload would bring in; the count of 6 below therefore proves that the
    // card was not loaded again.
    cardRow(false, 7, {"01/06/2024", "5,00"});
    w->toolButton(QStringLiteral("ricalcola"))->trigger();
    // Dropped before the comparisons: a failed QCOMPARE leaves the test at once, and cleanup()
    // deletes rows, not triggers.
    TestEnv::exec("DROP TRIGGER fail_mark");
    QCOMPARE(messages().ids(), QList<int>{100});
    QCOMPARE(mGridTexts(w->flexMain).size(), 6);
}

void TestFrmSchedaContabile::switchingSubjectAndKind()
{
    frmSchedaContabile *w = openCard(Qt::Key_F4, QStringLiteral("Verdi"));
    QVERIFY(w->toolButton(QStringLiteral("ricalcola"))->isVisible());
    QCOMPARE(w->flexMain->tag(), QStringLiteral("empty"));  // Verdi's rows are of 2023
    TestEnv::exec("INSERT INTO tb_conti (A_CodConto, A_ContoDescrizione, A_CodGruppo) VALUES ('1234', 'Merci', '05')");
    accountLine({.number = 5, .day = "12", .month = "3"});
    // Another kind of subject in the window already open: title, caption, toolbar and rows must
    // all change, not just the data.
    frmSchedaContabile *a = openCard(Qt::Key_F6, QStringLiteral("Merci"));
    QCOMPARE(a, w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Scheda Contabile Conto"));
    QCOMPARE(mChild<QLabel>(w, "lblEtCliFor")->text(), QStringLiteral("CONTO:"));
    // An account card has no recompute; the action must come back when the same window turns to a
    // supplier.
    QVERIFY(!w->toolButton(QStringLiteral("ricalcola"))->isVisible());
    QCOMPARE(mGridColumn(w->flexMain, 1), QStringList({"5"}));
    openCard(Qt::Key_F5, QStringLiteral("Verdi"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Scheda Contabile Fornitore"));
    QVERIFY(w->toolButton(QStringLiteral("ricalcola"))->isVisible());
}

void TestFrmSchedaContabile::emptyCardAndKeys()
{
    frmSchedaContabile *w = openCard(Qt::Key_F4, QStringLiteral("Verdi"));
    QCOMPARE(w->flexMain->tag(), QStringLiteral("empty"));
    // An empty grid still has its header and one blank row, so emptiness is told by the tag and
    // not by the row count.
    QCOMPARE(w->flexMain->rows(), 2);
    QVERIFY(!w->flexMain->isEnabled());
    for (const char *key : {"view_reg", "stampa_scheda", "anteprima_scheda"})
        QVERIFY2(!w->toolButton(QString::fromLatin1(key))->isEnabled(), key);
    // Refreshing stays possible on an empty card, as it is the way to bring in rows entered later.
    QVERIFY(w->toolButton(QStringLiteral("aggiorna"))->isEnabled());
    QCOMPARE(mRowsPanelText(w), QStringLiteral("Totale registrazioni: 0"));
    // Verdi's 2023 has a stale yearly row of 2022 without rows: 0.
    QCOMPARE(boxes(w), QStringList({"0", "0", "0", "0"}));
    // "Aggiorna" brings rows that came meanwhile.
    cardRow(false, 9, {"01/06/2024", "5,00"});
    mRefocus(w->txtSaldo);
    // Shift+F5 is not the card's key (the main menu's supplier card answers it).
    mWhenDialog("frmSelDareAvere", [](QWidget *) { mKey(Qt::Key_Escape); });
    mKey(Qt::Key_F5, Qt::ShiftModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), kWaitBoundMs);
    // The new row is already in the table, so a grid still empty shows that Shift+F5 did not
    // refresh the card.
    QCOMPARE(w->flexMain->tag(), QStringLiteral("empty"));
    // The dialog took the focus; it goes back to a box of the card so that the next key reaches
    // this window.
    mRefocus(w->txtSaldo);
    mKey(Qt::Key_F5);
    QTRY_COMPARE_WITH_TIMEOUT(mGridTexts(w->flexMain).size(), 1, kWaitBoundMs);
    QVERIFY(w->flexMain->isEnabled());

    // Up and Down wrap only while the grid lacks the focus.
    openCard(Qt::Key_F4, QStringLiteral("Rossi"), QStringLiteral("Marzo"));
    // Five rows, numbered from 1 because row 0 is the header. From a box, Up on row 1 goes to 5
    // and Down on row 5 goes back to 1; inside the grid, Up on row 1 stays there.
    mRefocus(w->txtSaldo);
    QCOMPARE(w->flexMain->row(), 1);
    mKey(Qt::Key_Up);
    QTRY_COMPARE_WITH_TIMEOUT(w->flexMain->row(), 5, kWaitBoundMs);
    mKey(Qt::Key_Down);
    QTRY_COMPARE_WITH_TIMEOUT(w->flexMain->row(), 1, kWaitBoundMs);
    mRefocus(w->flexMain);
    mKey(Qt::Key_Up);
    QCOMPARE(w->flexMain->row(), 1);
    // A window narrower than the box's label and lower than the grid's top:
    // positions and the grid's height stop at 0.
    QWidget *frame = w->subWindow() ? static_cast<QWidget *>(w->subWindow()) : w;
    // Taken out of the maximized state first, so that the size set next takes effect.
    frame->showNormal();
    frame->resize(200, 120);
    // Twips to pixels at 15 to the pixel: 4325 / 15 = 288 in whole numbers, so the window has to
    // be narrower than 288 pixels before the positions are checked.
    QTRY_VERIFY_WITH_TIMEOUT(w->width() < 4325 / 15, kWaitBoundMs);
    QCOMPARE(w->lblEtSaldoPrecedente->x(), 0);
    QCOMPARE(w->flexMain->height(), 0);
    frame->showMaximized();
    mRefocus(w->txtSaldo);
    // Esc closes.
    mKey(Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!cardWindow(), kWaitBoundMs);
}

void TestFrmSchedaContabile::doubleClickOpensTheJournalList()
{
    TestEnv::exec("INSERT INTO tb_causali_contabili_main (A_CodCausale, A_CauDescrizione, A_CauMovimento) "
                  "VALUES ('FV', 'fattura', 'VE')");
    // The card's five rows from March on carry registrations 4 to 8, so each needs its journal
    // entry here.
    for (int n = 4; n <= 8; ++n)
        TestEnv::exec("INSERT INTO tb_prima_nota_main (I_NumRegistrazione, N_RegAnno, A_RegGiorno, A_RegMese, "
                      "A_CodCausaleCont) VALUES (?, 2024, '5', '3', 'FV')",
                      {n});
    frmSchedaContabile *w = openCard(Qt::Key_F4, QStringLiteral("Rossi"), QStringLiteral("Marzo"));
    // The signal is emitted without a mouse position, so the current row decides what opens: row 3
    // is registration 6 (4, 5, 6).
    w->flexMain->setRow(3);
    emit w->flexMain->dblClick();
    QWidget *list = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((list = mFindWindow("frmListPrimaNota")), kWaitBoundMs);
    QTRY_COMPARE_WITH_TIMEOUT(mChild<QComboBox>(list, "cmbVisualizza")->currentText(), QStringLiteral("Tutte"),
                              kWaitBoundMs);
    FlexGrid *g = mMainGrid(list);
    // Column 6 of the journal list is the registration number; the list must have moved its
    // current row to the one clicked in the card.
    QTRY_COMPARE_WITH_TIMEOUT(g->textMatrix(g->row(), 6), QStringLiteral("6"), kWaitBoundMs);
    QVERIFY(cardWindow());
}

void TestFrmSchedaContabile::selectionDialogListsAndMessages()
{
    // "Banca" is inserted last and must be listed first. The two accounts named "Cassa" differ
    // only in their code.
    TestEnv::exec("INSERT INTO tb_conti (A_CodConto, A_ContoDescrizione) VALUES ('2001', 'Cassa'), "
                  "('2002', 'Cassa'), ('1001', 'Banca')");
    // Written "For" here and "FOR" in balanceDialog(): the supplier lists must find the party in
    // either spelling.
    party(11, QStringLiteral("Alfa"), QStringLiteral("For"));
    // For each key, the subjects expected in the list and the message shown when OK is pressed
    // with none chosen.
    struct Case
    {
        int key;
        QStringList listed;
        int message;
    } cases[] = {{Qt::Key_F4, {"Rossi", "Verdi"}, 249},
                 {Qt::Key_F5, {"Alfa", "Verdi"}, 285},
                 {Qt::Key_F6, {"Banca", "Cassa", "Cassa"}, 320}};
    for (const Case &c : cases) {
        // Copied out of the handler and compared once the dialog is closed: inside the lambda a
        // failed QCOMPARE would end only the lambda, not the test.
        QStringList listed;
        QList<int> shown;
        mWhenDialog("frmSelDareAvere", [&](QWidget *w) {
            QVERIFY(w);
            listed = mComboItems(w, "cmbSelezione");
            QCOMPARE(mChild<QComboBox>(w, "cmbSelezione")->currentIndex(), -1);
            QCOMPARE(mChild<QLabel>(w, "lblAnno")->text(), QStringLiteral("2024"));
            QCOMPARE(mChild<QComboBox>(w, "cmbMeseStart")->currentText(), QStringLiteral("Gennaio"));
            QCOMPARE(mChild<QComboBox>(w, "cmbMeseEnd")->currentText(), QStringLiteral("Dicembre"));
            // Nothing is chosen yet, so Return must show the message, leave the dialog open and
            // put the focus on the list to be filled in.
            mKey(Qt::Key_Return);
            shown = messages().ids();
            QCOMPARE(mFocusNameIn(w), QStringLiteral("cmbSelezione"));
            mKey(Qt::Key_Escape);
        });
        mPressInMain(c.key);
        // No expected list is empty, so a filled one means that the handler has run.
        QTRY_VERIFY_WITH_TIMEOUT(!listed.isEmpty(), kWaitBoundMs);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), kWaitBoundMs);
        QCOMPARE(listed, c.listed);
        QCOMPARE(shown, QList<int>{c.message});
        messages().clear();
    }

    // Message 250 keeps the choices; the second "Cassa" gives its own code.
    QVariantList args{4};
    mWhenDialog("frmSelDareAvere", [&](QWidget *w) {
        QVERIFY(w);
        // Chosen by index because the text "Cassa" fits two entries: 0 is Banca, 1 is account
        // 2001, 2 is account 2002.
        mChild<QComboBox>(w, "cmbSelezione")->setCurrentIndex(2);
        // May to April is refused because the first month comes after the last. May to May, tried
        // next, is accepted: a period of one month is valid.
        mChoose(w, "cmbMeseStart", QStringLiteral("Maggio"));
        mChoose(w, "cmbMeseEnd", QStringLiteral("Aprile"));
        mKey(Qt::Key_Return);
        QCOMPARE(messages().ids(), QList<int>{250});
        QCOMPARE(mFocusNameIn(w), QStringLiteral("cmbMeseStart"));
        QCOMPARE(mChild<QComboBox>(w, "cmbSelezione")->currentIndex(), 2);
        mChoose(w, "cmbMeseEnd", QStringLiteral("Maggio"));
        mKey(Qt::Key_Return);
    });
    // The arguments go in and come out: the kind (4 accounts, 1 customers) is passed, and the
    // dialog adds code, description, month numbers and month names. The result is -1 for OK and 0
    // for cancel.
    QCOMPARE(mintRunWindow(QStringLiteral("frmSelDareAvere"), args), -1);
    QCOMPARE(args, QVariantList({4, "2002", "Cassa", 5, 5, "Maggio", "Maggio"}));

    // Cancel: empty texts and months 0.
    args = {1};
    mWhenDialog("frmSelDareAvere", [&](QWidget *w) {
        QVERIFY(w);
        // A choice is made before cancelling, to show that none of it reaches the results; only
        // the kind passed in remains.
        mChoose(w, "cmbSelezione", QStringLiteral("Rossi"));
        mClick(w, "cmdAnnulla");
    });
    QCOMPARE(mintRunWindow(QStringLiteral("frmSelDareAvere"), args), 0);
    QCOMPARE(args, QVariantList({1, "", "", 0, 0, "", ""}));

    // The accounts cannot be read: message 100, and the dialog opens empty,
    // no month chosen and the year not written; OK asks for an account.
    TestEnv::exec("ALTER TABLE tb_conti RENAME TO tb_conti_away");
    messages().clear();
    args = {4};
    // A value no list would contain: finding it replaced by an empty list proves that the handler
    // ran and that the dialog had no entries.
    QStringList listed{"?"};
    QString strOpened;
    mWhenDialog("frmSelDareAvere", [&](QWidget *w) {
        QVERIFY(w);
        listed = mComboItems(w, "cmbSelezione");
        // First month index, last month index, year label and number of months, joined so that one
        // comparison covers the whole opening state. The twelve months are there even though none
        // is chosen.
        strOpened = QString::number(mChild<QComboBox>(w, "cmbMeseStart")->currentIndex()) + u'|'
                    + QString::number(mChild<QComboBox>(w, "cmbMeseEnd")->currentIndex()) + u'|'
                    + mChild<QLabel>(w, "lblAnno")->text() + u'|'
                    + QString::number(mChild<QComboBox>(w, "cmbMeseEnd")->count());
        mKey(Qt::Key_Return);
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(mintRunWindow(QStringLiteral("frmSelDareAvere"), args), 0);
    // Renamed back before the comparisons, since a failing one ends the test and cleanup() needs
    // the table under its own name.
    TestEnv::exec("ALTER TABLE tb_conti_away RENAME TO tb_conti");
    QCOMPARE(listed, QStringList());
    QCOMPARE(strOpened, QStringLiteral("-1|-1|2000|12"));
    QCOMPARE(messages().ids(), (QList<int>{100, 320}));
}

void TestFrmSchedaContabile::balanceDialog()
{
    // The date proposed is today's day and month in the fiscal year. 2024 is a leap year, so 29
    // February 2028 becomes 29/2/2024.
    mSetTodayOverride(QDate(2028, 2, 29));
    party(11, QStringLiteral("Alfa"), QStringLiteral("FOR"));
    QVariantList args;
    mWhenDialog("frmSelSaldoContabile", [&](QWidget *w) {
        QVERIFY(w);
        QCOMPARE(mChild<QDateEdit>(w, "dtpData")->minimumDate(), QDate(2024, 1, 1));
        QCOMPARE(mChild<QDateEdit>(w, "dtpData")->maximumDate(), QDate(2024, 12, 31));
        mKey(Qt::Key_Return);
    });
    QCOMPARE(mintRunWindow(QStringLiteral("frmSelSaldoContabile"), args), -1);
    // Kind, subject code ("0" for all), then day, month and year as texts without leading zeros.
    QCOMPARE(args, QVariantList({"CLI", "0", "29", "2", "2024"}));

    // 2023 has no 29 February: 1 March.
    SessionValues s = currentSession();
    // The session is changed in a local copy and takes effect only through setCurrentSession();
    // the same copy puts the year back afterwards.
    s.intFiscalYear = 2023;
    setCurrentSession(s);
    args.clear();
    QStringList customers, suppliers;
    QString label;
    mWhenDialog("frmSelSaldoContabile", [&](QWidget *w) {
        QVERIFY(w);
        QVERIFY(!mChild<QComboBox>(w, "cmbCliFor")->isEnabled());
        mClick(w, "optTipoCliFor_1");
        customers = mComboItems(w, "cmbCliFor");
        QCOMPARE(mFocusNameIn(w), QStringLiteral("cmbCliFor"));
        mKey(Qt::Key_Return);
        QCOMPARE(messages().ids(), QList<int>{159});
        QCOMPARE(messages().last().text, QStringLiteral("Inserire un valore nel campo denominato 'Cliente'."));
        mChoose(w, "cmbCliFor", QStringLiteral("Rossi"));
        // With a single subject selected, changing the kind fills the list again and drops the
        // choice, so a customer's code cannot be returned for a supplier.
        mClick(w, "optTipoSaldo_1");
        suppliers = mComboItems(w, "cmbCliFor");
        label = mChild<QLabel>(w, "lblCliFor")->text();
        QCOMPARE(mChild<QComboBox>(w, "cmbCliFor")->currentIndex(), -1);
        mChoose(w, "cmbCliFor", QStringLiteral("Alfa"));
        mKey(Qt::Key_Return);
    });
    QCOMPARE(mintRunWindow(QStringLiteral("frmSelSaldoContabile"), args), -1);
    // Year and date are restored before the results are compared, so that a failed comparison does
    // not leave 2023 to the tests that follow.
    s.intFiscalYear = kYear;
    setCurrentSession(s);
    mSetTodayOverride(QDate());
    QCOMPARE(customers, QStringList({"Rossi", "Verdi"}));
    QCOMPARE(suppliers, QStringList({"Alfa", "Verdi"}));
    QCOMPARE(label, QStringLiteral("Fornitore:"));
    QCOMPARE(args, QVariantList({"FOR", "11", "1", "3", "2023"}));

    // Back to "Tutti": "0" whatever was chosen; the kind alone changes the label.
    args.clear();
    mWhenDialog("frmSelSaldoContabile", [&](QWidget *w) {
        QVERIFY(w);
        mClick(w, "optTipoCliFor_1");
        mChoose(w, "cmbCliFor", QStringLiteral("Verdi"));
        mClick(w, "optTipoCliFor_0");
        QVERIFY(!mChild<QComboBox>(w, "cmbCliFor")->isEnabled());
        mClick(w, "optTipoSaldo_1");
        QCOMPARE(mChild<QLabel>(w, "lblCliFor")->text(), QStringLiteral("Fornitore:"));
        // While "Tutti" is selected the list is not refilled: it still holds the customers, though
        // the label already says supplier.
        QCOMPARE(mComboItems(w, "cmbCliFor"), QStringList({"Rossi", "Verdi"}));
        mClick(w, "cmdOK");
    });
    QCOMPARE(mintRunWindow(QStringLiteral("frmSelSaldoContabile"), args), -1);
    // Only kind and code are compared, because the date part now follows the real day on which the
    // test runs.
    QCOMPARE(args.mid(0, 2), QVariantList({"FOR", "0"}));
}

void TestFrmSchedaContabile::balanceReportFromTheMenu()
{
    // The last day of March carried into the fiscal year must be printed as 31/03/2024. The
    // override is lifted only once the preview exists, as the dialog takes its date from it.
    mSetTodayOverride(QDate(2026, 3, 31));
    mWhenDialog("frmSelSaldoContabile", [&](QWidget *w) {
        QVERIFY(w);
        mKey(Qt::Key_Return);
    });
    mPressInMain(Qt::Key_F7);
    frmStampaSaldoContabile *p = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((p = mOpenPreview<frmStampaSaldoContabile>()), kWaitBoundMs);
    mSetTodayOverride(QDate());
    const PrintPage &page = p->kit().page(1);
    QVERIFY(mPageItem(page, QStringLiteral("Data: 31/03/2024  -  Pagina 1")));
    QVERIFY(mPageItem(page, QStringLiteral("4.140,00")));
    QVERIFY(mPageItem(page, QStringLiteral("869,50")));
}

// Supplies main() with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(TestFrmSchedaContabile)
#include "tst_frmschedacontabile.moc"
