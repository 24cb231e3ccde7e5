// The purchase document register driven as a user drives it: opened from
// the main window once, its periods over a year of documents (with another
// year of the same protocols), the sorts and the find, the wizard for a new
// and a modified document, the delete batch with its failures, and the
// totals and prints reached from it.
#include "windowdriver.h"

#include "app/mdifrmmain.h"
#include "core/db.h"
#include "core/globals.h"
#include "core/openers.h"
#include "core/session.h"
#include "purchases/frmlistdocumentiacquisto.h"
#include "purchases/purchaseswiring.h"
#include "ui/documentlistwindow.h"

#include <QAction>
#include <QComboBox>
#include <QMdiArea>

namespace {

// The register's date texts and some of the SQL conditions below spell 2025 out, so changing this
// constant alone breaks those checks.
constexpr int kYear = 2025;

// Filled by position: a test writes the leading fields and leaves the rest at their defaults.
// Nearly every field is a QString, so reordering them would still compile and put the texts in the
// wrong columns.
struct Doc
{
    // Not unique by itself: the tests store the same protocol again under another year, and a
    // document is then told apart by its identity or by protocol and year.
    qint64 protocol;
    QString day;
    // Stored as written, with or without the leading zero: "2" and "03" both occur, and the
    // periods and the date sort have to take either form.
    QString month;
    QString supplier = QStringLiteral("fornitore");
    QString kind = QStringLiteral("FATT");
    int year = kYear;
    QString taxable = QStringLiteral("100,00");
    QString vat = QStringLiteral("22,00");
    QString total = QStringLiteral("122,00");
    // Left empty, the document has no withholding; addDoc derives the flag from this.
    QString withholding = QString();
    QString net = QString();
};

// Writes one document straight into the table, behind the back of an open register. The flag
// B_DocRitAcc follows the withholding text: empty gives 0, "200,00" gives -1. The out-of-scope
// amount is fixed at "0,00". The bound values follow the column list, not the field order of Doc,
// so the two lists must be changed together.
void addDoc(const Doc &d)
{
    TestEnv::exec("INSERT INTO tb_documenti_acquisto (I_NumProtocollo, A_DocGiornoReg, A_DocMeseReg, N_DocAnnoReg, "
                  "A_DocTipo, A_DocFornitore, A_DocImponibileTot, A_DocFuoriCampoIva, A_DocIvaTot, A_DocTotale, "
                  "B_DocRitAcc, A_DocRitAcc, A_DocNettoDaPagare) VALUES (?, ?, ?, ?, ?, ?, ?, '0,00', ?, ?, ?, ?, ?)",
                  {d.protocol, d.day, d.month, d.year, d.kind, d.supplier, d.taxable, d.vat, d.total,
                   d.withholding.isEmpty() ? 0 : -1, d.withholding, d.net});
}

// The three documents of the totals: an invoice, a credit note, an invoice
// with withholding.
void addThree()
{
    addDoc({1, "10", "01", "rossi"});
    // Without a WHERE this rewrites every row of the table, so it has to run while document 1 is
    // the only one.
    TestEnv::exec("UPDATE tb_documenti_acquisto SET A_DocImponibileTot = '150,00', A_DocIvaTot = '24,00', "
                  "A_DocTotale = '174,00'");
    addDoc({2, "20", "2", "bianchi", "NOTA", kYear, "30,00", "6,60", "36,60"});
    addDoc({3, "05", "08", "verdi", "FATT", kYear, "1.000,00", "220,00", "1.220,00", "200,00", "1.020,00"});
}

RegisterUi openRegister() { return mOpenRegister(&frmListDocumentiAcquisto::RunMe, "frmListDocumentiAcquisto"); }

// The condition is appended as it stands and covers both years unless it names one.
qint64 count(const QString &where)
{
    return TestEnv::query(QStringLiteral("SELECT COUNT(*) FROM tb_documenti_acquisto WHERE ") + where).number(0, 0);
}

// The print with partials is left out because it also works over an empty list, as totalsAndPrints
// shows.
const char *const kRecordCommands[] = {"modifica", "elimina", "anteprima_lista", "totali"};

// The record commands on or off; the grid stays enabled after a load, and
// goes off with them when a delete empties the list.
void checkCommands(const RegisterUi &ui, bool blnOn, bool blnGrid = true)
{
    // A failing check returns from this helper only: the test is marked as failed, but its
    // remaining steps still run.
    for (const char *key : kRecordCommands)
        QVERIFY2(ui.button(key)->isEnabled() == blnOn, key);
    QCOMPARE(ui.grid->isEnabled(), blnGrid);
    for (const char *key : {"nuovo", "aggiorna", "chiudi"})
        QVERIFY2(ui.button(key)->isEnabled(), key);
}

} // namespace

// Each test builds its own TestEnv, fills the table first and then opens the register, which reads
// the documents as it opens. Documents added later show only after "aggiorna" or a new choice of
// period. The expected counts and protocols hold only if the table starts empty.
class TestFrmListDocumentiAcquisto : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before the test body, so the working year is set before the register is opened.
    void init() { mUseWorkingYear(kYear); }
    // Also runs when a check has returned early from a test, and after the test's local objects,
    // its TestEnv among them, are gone.
    void cleanup() { mCloseLists(); }
    void openedOnceFromMenuAndToolbar();
    void periods();
    void sortsAndFind();
    void newAndModifyThroughTheWizard();
    void deleteBatch();
    void deleteCommitFault();
    void totalsAndPrints();
};

void TestFrmListDocumentiAcquisto::openedOnceFromMenuAndToolbar()
{
    TestEnv env;
    addThree();
    mWirePurchases();
    mdifrmMain::RunMe();
    mdifrmMain *frm = mdifrmMain::instance();
    QVERIFY(frm);
    QVERIFY(QTest::qWaitForWindowExposed(frm, kWaitBoundMs));
    // The menu entry is looked up by its Ctrl+F5 shortcut, not by its text; without a match the
    // pointer stays null and the check below stops the test.
    QAction *entry = nullptr;
    for (QAction *a : frm->findChildren<QAction *>())
        if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_F5))
            entry = a;
    QVERIFY(entry && entry->isEnabled());
    entry->trigger();
    QVERIFY(mblnWaitFor([] { return mFindWindow("frmListDocumentiAcquisto"); }));
    QWidget *w = mFindWindow("frmListDocumentiAcquisto");
    QCOMPARE(w->windowTitle(), QStringLiteral("Lista Documenti di Acquisto"));
    QCOMPARE(mChild<QLabel>(w, "Label4")->text(), QStringLiteral("Visualizza doc. di:"));
    // rows() counts the header row as well, hence the minus one.
    QCOMPARE(mMainGrid(w)->rows() - 1, 3);
    // A second call brings it forward as it is: not read again.
    addDoc({4, "01", "09"});
    frm->mToolbarClick(QStringLiteral("doc_acq"));
    QCOMPARE(frm->mdiArea()->subWindowList().size(), 1);
    // The table holds four documents by now, so a register that had been read again would give 4
    // here.
    QCOMPARE(mMainGrid(w)->rows() - 1, 3);
    // Takes the register down with it, as a child of its MDI area, while env still exists.
    delete frm;
}

void TestFrmListDocumentiAcquisto::periods()
{
    TestEnv env;
    // 120 documents, one a month in turn, months "3" and "03" in alternate
    // rounds; protocols 1 to 40 again in 2024.
    for (int n = 1; n <= 120; ++n) {
        // Months run 1 to 12 and start over: n = 12 gives 12, n = 13 gives 1 again.
        const int m = (n - 1) % 12 + 1;
        // The round (n - 1) / 12 picks the form: n = 3 is in round 0 and stores "3", n = 15 is in
        // round 1 and stores "03". From October on the two forms are the same.
        const QString month = ((n - 1) / 12) % 2 ? QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'))
                                                 : QString::number(m);
        addDoc({n, "10", month, QStringLiteral("fornitore %1").arg(n)});
        if (n <= 40)
            addDoc({n, "10", month, QStringLiteral("vecchio"), "FATT", kYear - 1});
    }
    RegisterUi ui = openRegister();
    QVERIFY(ui.w);
    QCOMPARE(ui.period->count(), 18);
    QCOMPARE(ui.period->itemText(2), QStringLiteral("1° Trimestre"));
    QCOMPARE(ui.period->currentText(), QStringLiteral("Ultimi 50"));
    QCOMPARE(ui.criterio->currentIndex(), -1);
    QCOMPARE(ui.grid->textMatrix(0, 12), QStringLiteral("Rit. Acc. € "));
    struct Case
    {
        const char *period;
        QStringList protocols;
    };
    // March gets protocols 3, 15, 27 up to 111, ten documents in both spellings of the month. The
    // fourth quarter gets the remainders 9 to 11, which are months 10 to 12: 10, 11, 12, 22 and so
    // on, thirty documents.
    QStringList march, q4;
    for (int n = 3; n <= 120; n += 12)
        march << QString::number(n);
    for (int n = 1; n <= 120; ++n)
        if ((n - 1) % 12 >= 9)
            q4 << QString::number(n);
    // "Ultimi 50" means the 50 highest protocols of the working year, 71 to 120, still shown in
    // ascending order. The fourth quarter has to stay last, because the check after the loop reads
    // its first row.
    const Case cases[] = {{"Ultimi 50", mlstNumbers(71, 120)},
                          {"Tutti", mlstNumbers(1, 120)},
                          {"Marzo", march},
                          {"4° Trimestre", q4}};
    for (const Case &c : cases) {
        ui.choosePeriod(QString::fromUtf8(c.period));
        QCOMPARE(mGridColumn(ui.grid, 3), c.protocols);
        QCOMPARE(ui.rows->text(), QStringLiteral("Totale documenti: %1").arg(c.protocols.size()));
        QCOMPARE(ui.grid->row(), 1);
    }
    // The fourth quarter is still shown and begins with protocol 10. The name was stored as
    // "fornitore 10"; the grid shows it with a capital.
    QCOMPARE(ui.grid->textMatrix(1, 8), QStringLiteral("Fornitore 10"));
    // The 2024 documents were stored as "vecchio" but would be shown with a capital, so the check
    // must look for that form; the lower-case one would never be found.
    QVERIFY(!mGridColumn(ui.grid, 8).contains(QStringLiteral("Vecchio")));
    checkCommands(ui, true);

    // An empty month: one blank row, the commands off, F2, Del and a
    // double click doing nothing.
    TestEnv::exec("DELETE FROM tb_documenti_acquisto WHERE A_DocMeseReg IN ('5', '05') AND N_DocAnnoReg = 2025");
    // Takes the wizard's place before the keys are sent, so an F2 or double click that got through
    // would be recorded in calls.
    OpenerRecorder wizard(QStringLiteral("frmWizAnaDocumentoAcquisto"));
    ui.choosePeriod(QStringLiteral("Maggio"));
    QCOMPARE(ui.grid->tag(), QStringLiteral("empty"));
    // The header and one blank row. A list of one document has two rows as well, so it is the tag
    // that tells the two apart.
    QCOMPARE(ui.grid->rows(), 2);
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale documenti: 0"));
    checkCommands(ui, false);
    mRefocus(ui.period);
    mKey(Qt::Key_F2);
    mKey(Qt::Key_Delete);
    QMetaObject::invokeMethod(ui.grid, "dblClick");
    QVERIFY(env.messages().ids().isEmpty());
    QVERIFY(wizard.calls.isEmpty());
}

void TestFrmListDocumentiAcquisto::sortsAndFind()
{
    TestEnv env;
    addDoc({1, "20", "2", "rossi"});  // 20 February, one-digit month
    addDoc({2, "05", "03", "Bianchi"});
    addDoc({10, "05", "03", "alfa"});
    addDoc({11, "28", "01", "Zeta"});
    addDoc({12, "1", "3", "ALFA"});
    RegisterUi ui = openRegister();
    QVERIFY(ui.w);
    // Protocols are ordered as numbers; as text, 10, 11 and 12 would come before 2.
    QCOMPARE(mGridColumn(ui.grid, 3), (QStringList{"1", "2", "10", "11", "12"}));

    // The criterion is 0 for protocol, 1 for date and 2 for supplier; direction 0 is ascending, 1
    // descending. The column is the one read back: the date cases read the protocol, which also
    // shows how equal dates are ordered.
    struct Case
    {
        int criterion;
        int direction;
        int column;
        QStringList order;
    };
    // By date the documents run 28/01 (11), 20/02 (1), 01/03 (12) and 05/03 (2 and 10). "20" with
    // "2" and "1" with "3" fall into place only when compared as dates, not as the texts stored.
    const Case cases[] = {
        {0, 1, 3, {"12", "11", "10", "2", "1"}},
        {0, 0, 3, {"1", "2", "10", "11", "12"}},
        // Latest first, the same date by the higher protocol first.
        {1, 1, 3, {"10", "2", "12", "1", "11"}},
        {1, 0, 3, {"11", "1", "12", "2", "10"}},
        // Case-sensitive: "ALFA" before "Alfa" (protocols 12 and 10).
        {2, 0, 8, {"ALFA", "Alfa", "Bianchi", "Rossi", "Zeta"}},
        {2, 1, 8, {"Zeta", "Rossi", "Bianchi", "Alfa", "ALFA"}},
    };
    for (const Case &c : cases) {
        ui.chooseDirection(c.direction);
        ui.chooseCriterion(c.criterion);
        QCOMPARE(mGridColumn(ui.grid, c.column), c.order);
        QCOMPARE(ui.grid->row(), 1);
    }
    // A reload goes back to protocol order, the criterion kept; "aggiorna"
    // clears it.
    ui.choosePeriod(QStringLiteral("Tutti"));
    QCOMPARE(mGridColumn(ui.grid, 3), (QStringList{"1", "2", "10", "11", "12"}));
    QCOMPARE(ui.criterio->currentIndex(), 2);
    ui.button("aggiorna")->trigger();
    QCOMPARE(ui.criterio->currentIndex(), -1);
    QCOMPARE(mGridColumn(ui.grid, 3), (QStringList{"1", "2", "10", "11", "12"}));

    // "1" under "Protocollo" from row 1: protocol 10, then 11, 12, and from
    // the last row round to 1 again.
    ui.chooseDirection(0);
    ui.chooseCriterion(0);
    // The current row is tried last: row 1 holds protocol 1, which matches too, yet the first hit
    // is 10. Protocol 2 in row 2 is passed over, and a part of the number is enough for a match.
    const QStringList found = [&] {
        QStringList out;
        for (int i = 0; i < 4; ++i) {
            mType(ui.w, "txtValore", QStringLiteral("1"));
            mKey(Qt::Key_F7);
            out << ui.grid->textMatrix(ui.grid->row(), 3);
        }
        return out;
    }();
    QCOMPARE(found, (QStringList{"10", "11", "12", "1"}));
    // Nothing matches: nothing moves, no message.
    mType(ui.w, "txtValore", QStringLiteral("99"));
    mKey(Qt::Key_F7);
    QCOMPARE(ui.grid->textMatrix(ui.grid->row(), 3), QStringLiteral("1"));
    // No criterion: the hidden identity.
    ui.criterio->setCurrentIndex(-1);
    // In the order 1, 2, 10, 11, 12 row 4 is protocol 11. The database gives out the identity, so
    // it is read from the grid and not written here.
    const QString id11 = ui.grid->textMatrix(4, 0);
    mType(ui.w, "txtValore", id11);
    mKey(Qt::Key_F7);
    QCOMPARE(ui.grid->textMatrix(ui.grid->row(), 3), QStringLiteral("11"));
    QVERIFY(env.messages().ids().isEmpty());
}

void TestFrmListDocumentiAcquisto::newAndModifyThroughTheWizard()
{
    TestEnv env;
    // The wizard stands in: it writes its saved row and the count, as the
    // real one does, and answers -1.
    const QStringList saved{"7", "3", "FATT", "1", "10/01/2025", "Fattura", "A1", "08/01/2025", "Rossi",
                            "100,00", "0,00", "22,00", "-0,00", "122,00"};
    // The arguments are the mode (1 new, 2 modify), the grid, the label with the count, the
    // protocol and the identity. The function writes only to the grid and the label, so nothing it
    // "saves" reaches the table.
    OpenerRecorder wizard(QStringLiteral("frmWizAnaDocumentoAcquisto"), -1, {}, [&](QVariantList &args) {
        auto *grid = qobject_cast<FlexGrid *>(args.value(1).value<QObject *>());
        auto *panel = qobject_cast<QLabel *>(args.value(2).value<QObject *>());
        QVERIFY(grid && panel);
        QStringList cells = saved;
        if (args.value(0).toInt() == 2)
            cells[8] = QStringLiteral("Rossi Modificato");
        // The blank row of the empty list becomes the document's row, so the "empty" mark has to
        // go with it.
        grid->setTag(QString());
        grid->setRowTexts(grid->row(), cells);
        panel->setText(QStringLiteral("Totale documenti: %1").arg(grid->rows() - 1));
    });
    RegisterUi ui = openRegister();
    QVERIFY(ui.w);
    checkCommands(ui, false);
    mRefocus(ui.period);
    mKey(Qt::Key_Insert);
    QCOMPARE(wizard.calls.size(), 1);
    QCOMPARE(wizard.calls[0].value(0).toInt(), 1);
    QCOMPARE(wizard.calls[0].value(3).toString(), QString());
    QCOMPARE(wizard.calls[0].value(4).toString(), QString());
    QCOMPARE(mGridRows(ui.w), QStringList{saved.join(u'|')});
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale documenti: 1"));
    checkCommands(ui, true);

    // Three rows, rows 1 to 3 selected with row 2 current: the selection
    // shrinks to row 2, whose protocol and identity the wizard receives.
    for (int n = 1; n <= 4; ++n)
        addDoc({n, "10", "01"});
    ui.button("aggiorna")->trigger();
    // setRow places the current row and setRowSel the other end of the block: rows 2 to 4 are
    // selected, with row 2 current.
    ui.grid->setRow(2);
    ui.grid->setRowSel(4);
    const QString id2 = ui.grid->textMatrix(2, 0);
    mRefocus(ui.grid);
    mKey(Qt::Key_F2);
    QCOMPARE(wizard.calls.size(), 2);
    QCOMPARE(wizard.calls[1].value(0).toInt(), 2);
    QCOMPARE(wizard.calls[1].value(3).toString(), QStringLiteral("2"));
    QCOMPARE(wizard.calls[1].value(4).toString(), id2);
    QCOMPARE(ui.grid->rowSel(), 2);
    QCOMPARE(ui.grid->textMatrix(2, 8), QStringLiteral("Rossi Modificato"));
}

void TestFrmListDocumentiAcquisto::deleteBatch()
{
    TestEnv env;
    for (int n = 1; n <= 6; ++n)
        addDoc({n, "10", "3"});
    // Same protocol as a document deleted below, but of the year before; it must survive, so the
    // delete may not go by protocol alone.
    addDoc({3, "10", "3", "anno prima", "FATT", kYear - 1});
    // Document 4's journal registration and instalments stay.
    TestEnv::exec("INSERT INTO tb_prima_nota_main (I_NumRegistrazione, N_RegAnno, N_RegNumProtocollo) VALUES (9, ?, 4)",
                  {kYear});
    TestEnv::exec("INSERT INTO tb_scadenze_acquisti (I_NumProtocollo, N_DocAnno) VALUES (4, ?)", {kYear});
    RegisterUi ui = openRegister();
    QVERIFY(ui.w);

    // Rows 5 up to 3: documents 3, 4 and 5.
    ui.deleteRows(5, 3);
    // No answer was queued for the question 117, and the delete goes on all the same.
    QCOMPARE(env.messages().ids(), QList<int>{117});
    QCOMPARE(env.messages().last().text, QStringLiteral("Eliminare i record(3) selezionati?"));
    QCOMPARE(mGridColumn(ui.grid, 3), (QStringList{"1", "2", "6"}));
    QCOMPARE(count("N_DocAnnoReg = 2025"), 3);
    QCOMPARE(count("N_DocAnnoReg = 2024 AND I_NumProtocollo = 3"), 1);
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_prima_nota_main").number(0, 0), 1);
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_scadenze_acquisti").number(0, 0), 1);
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale documenti: 3"));

    // The middle one of three failing: 118; Yes goes on with the third, No
    // keeps both.
    TestEnv::exec("CREATE TRIGGER keep2 BEFORE DELETE ON tb_documenti_acquisto WHEN OLD.I_NumProtocollo = 2 "
                  "BEGIN SELECT RAISE(ABORT, 'kept'); END");
    addDoc({7, "10", "3"});
    ui.button("aggiorna")->trigger();
    env.messages().clear();
    // The two answers are for the question 117 and for 118, which asks whether to go on; 100
    // reports the failed delete.
    env.messages().answerNext(vbYes);
    env.messages().answerNext(vbYes);
    // Rows 2 to 4 hold protocols 2, 6 and 7. The trigger refuses only 2, so after the Yes to 118
    // the other two are gone and 2 stays in both table and grid.
    ui.deleteRows(2, 4);
    QCOMPARE(env.messages().ids(), (QList<int>{117, 100, 118}));
    QCOMPARE(mGridColumn(ui.grid, 3), (QStringList{"1", "2"}));
    QCOMPARE(count("I_NumProtocollo IN (2, 6, 7) AND N_DocAnnoReg = 2025"), 1);

    addDoc({8, "10", "3"});
    ui.button("aggiorna")->trigger();
    env.messages().clear();
    // Rows 2 and 3 are protocols 2 and 8. The delete of 2 fails first, and the No to 118 stops the
    // batch before 8 is touched.
    ui.grid->setRow(2);
    ui.grid->setRowSel(3);
    env.messages().answerNext(vbYes);
    env.messages().answerNext(vbNo);
    mKey(Qt::Key_Delete);
    QCOMPARE(env.messages().ids(), (QList<int>{117, 100, 118}));
    QCOMPARE(mGridColumn(ui.grid, 3), (QStringList{"1", "2", "8"}));
    QCOMPARE(count("I_NumProtocollo = 8"), 1);

    // A document gone meanwhile leaves without a word; down to the last:
    // the empty state, the commands and the grid off.
    TestEnv::exec("DROP TRIGGER keep2");
    // Removed behind the register's back: the grid still shows 1, 2 and 8, and deleting the row of
    // 8 finds nothing in the table. That counts as done, not as an error.
    TestEnv::exec("DELETE FROM tb_documenti_acquisto WHERE I_NumProtocollo = 8");
    env.messages().clear();
    ui.grid->setRow(1);
    ui.grid->setRowSel(3);
    mKey(Qt::Key_Delete);
    QCOMPARE(env.messages().ids(), QList<int>{117});
    QCOMPARE(ui.grid->tag(), QStringLiteral("empty"));
    QCOMPARE(ui.grid->rows(), 2);
    QCOMPARE(ui.grid->textMatrix(1, 3), QString());
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale documenti: 0"));
    // Here the grid goes off too, unlike after loading an empty period, where it stays enabled.
    checkCommands(ui, false, false);
    QCOMPARE(count("N_DocAnnoReg = 2025"), 0);
}

void TestFrmListDocumentiAcquisto::deleteCommitFault()
{
    TestEnv env;
    addDoc({1, "10", "3"});
    addDoc({2, "10", "3"});
    RegisterUi ui = openRegister();
    QVERIFY(ui.w);
    // The connection the delete takes fails at its commit.
    mDbPoolClear();
    // The pool was emptied just before, so the connection armed here and then closed is the one
    // the delete gets from it. Afterwards it is taken out again, disarmed, and the pool cleared,
    // so the fault does not reach later queries.
    DbConn conn;
    DbError err;
    QVERIFY(dbOpen(conn, err));
    QVERIFY(mblnArmCommitFault(conn, QStringLiteral("tb_documenti_acquisto")));
    mCloseDb(conn);
    env.messages().answerNext(vbYes);
    env.messages().answerNext(vbYes);
    ui.deleteRows(2, 2);
    QVERIFY(dbOpen(conn, err));
    mDisarmCommitFault(conn);
    mCloseDb(conn);
    mDbPoolClear();
    QCOMPARE(env.messages().ids(), (QList<int>{117, 100, 118}));
    // The row may leave the grid only once the commit has succeeded; here the document is still in
    // the table, so it stays listed.
    QCOMPARE(mGridColumn(ui.grid, 3), (QStringList{"1", "2"}));
    QCOMPARE(count("I_NumProtocollo = 2"), 1);
}

void TestFrmListDocumentiAcquisto::totalsAndPrints()
{
    TestEnv env;
    addThree();
    OpenerRecorder list(QStringLiteral("frmStampaListDocumentiAcquisto"));
    // Hands back three rates as the real picker does, where -1 stands for a box left blank. They
    // must reach the print unchanged and in this order.
    OpenerRecorder picker(QStringLiteral("frmSelIva"), 0, {22.0, -1.0, 4.0});
    OpenerRecorder partials(QStringLiteral("frmStampaListDocumentiAcquistoParziali"));
    RegisterUi ui = openRegister();
    QVERIFY(ui.w);
    // mGridRows leaves out the header, so index 2 is the same row as textMatrix row 3. The "//" is
    // a document date whose day, month and year are empty, as addDoc does not fill them. The
    // withholding is shown negative, and the last cell is the net of 1.020,00, not the total of
    // 1.220,00.
    QCOMPARE(mGridRows(ui.w).value(2),
             QStringLiteral("||FATT|3|05/08/2025|Fattura||//|Verdi|1.000,00|0,00|220,00|-200,00|1.020,00")
                 .prepend(ui.grid->textMatrix(3, 0)));
    // The minus sign is put before an empty withholding too.
    QCOMPARE(ui.grid->textMatrix(1, 12), QStringLiteral("-0,00"));
    QCOMPARE(ui.grid->textMatrix(2, 5), QStringLiteral("Nota di Cr."));

    // The credit note is subtracted. Taxable: 150 - 30 + 1.000 = 1.120,00. VAT: 24 - 6,60 + 220 =
    // 237,40. The total takes the third document after its withholding: 174 - 36,60 + 1.020 =
    // 1.157,40. The order is that of the boxes read below.
    const QStringList totals{"1.120,00", "237,40", "1.157,40", "0,00", "-200,00"};
    QString caption, period;
    QStringList shown;
    // Registered before the command is triggered. The texts are only copied here and compared
    // later, because a failed comparison would return before Esc and leave the dialog open.
    mWhenDialog("frmTotali", [&](QWidget *d) {
        QVERIFY(d);
        caption = mChild<QLabel>(d, "lblEtichettaPeriodo")->text();
        period = mChild<QLabel>(d, "lblPeriodo")->text();
        for (const char *box : {"txtImponibile", "txtIva", "txtTotale", "txtFCI", "txtRitAcc"})
            shown << mText(d, box);
        mKey(Qt::Key_Escape);
    });
    mRefocus(ui.grid);
    ui.button("totali")->trigger();
    QCOMPARE(caption, QStringLiteral("Doc. di:"));
    QCOMPARE(period, QStringLiteral("Ultimi 50"));
    QCOMPARE(shown, totals);
    QVERIFY(ui.w->isEnabled());

    // "Lista": the grid, the period, the five totals, the preview.
    ui.button("anteprima_lista")->trigger();
    QCOMPARE(list.calls.size(), 1);
    QCOMPARE(list.calls[0].mid(1), (QVariantList{QStringLiteral("Ultimi 50"), totals[0], totals[1], totals[2],
                                                 totals[3], totals[4], false}));
    QVERIFY(ui.w->isEnabled());

    // "Con Parziali": the rates chosen, then the print of the period code,
    // also over an empty list.
    ui.choosePeriod(QStringLiteral("Aprile"));
    // The documents are of January, February and August, so April has none.
    QCOMPARE(ui.grid->tag(), QStringLiteral("empty"));
    ui.button("anteprima_lista_parziali")->trigger();
    QCOMPARE(picker.calls.size(), 1);
    QCOMPARE(partials.calls.size(), 1);
    const QVariantList &p = partials.calls[0];
    // The period goes over as its code, 4 for "Aprile", together with its text; the three rates
    // follow in the picker's order.
    QCOMPARE(p.mid(0, 6), (QVariantList{4, QStringLiteral("Aprile"), false, 22.0, -1.0, 4.0}));
    QCOMPARE(p.value(6).value<QObject *>(), static_cast<QObject *>(ui.grid));
}

// The windows need a full QApplication, which this macro creates.
QTEST_MAIN(TestFrmListDocumentiAcquisto)
#include "tst_frmlistdocumentiacquisto.moc"
