// The delivery-note register driven as a user drives it: its periods over a
// year of notes with the invoicing state drawn in bold blue, the sorts and
// the find, the keys over a full and an empty register, the delete batch
// over notes and rows with its failures, the wizard, the prints and the
// export reached from it, and its entries in the main window.
#include "windowdriver.h"

#include "app/mdifrmmain.h"
#include "core/globals.h"
#include "core/openers.h"
#include "core/session.h"
#include "sales/delivery_notes/deliverynoteswiring.h"
#include "sales/delivery_notes/frmlistbolle.h"
#include "ui/documentlistwindow.h"
#include "ui/documentwizard.h"
#include "ui/filedialogs.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QMdiArea>
#include <QStatusBar>

namespace {

// Drives the real register window with keys, buttons and dialogs, then checks what the grid shows
// against what the database holds. Each test builds a TestEnv, adds its notes by SQL and works
// through the RegisterUi that openDdts returns. Message boxes are recorded and answered by the
// environment, while print and export windows are replaced by recorders that keep their arguments.
// Data written by SQL appears in an open register only after a reload, so the order of inserting,
// reloading and checking matters throughout. Row 0 of the grid is its heading, which makes rows()
// one more than the number of lines.
constexpr int kYear = 2025;

// Adds a header and one row for it. A positive link is an invoice number and gets the note's own
// year as invoice year; 0 and -1 are written to both columns unchanged.
void addDdt(qint64 number, const QString &day, const QString &month, const QString &customer, int link = 0,
            int year = kYear)
{
    TestEnv::exec("INSERT INTO tb_bolle_main (I_NumBolla, A_BollaGiorno, A_BollaMese, N_BollaAnno, A_BollaCausale, "
                  "A_BollaCliente, N_BollaNumFattura, N_BollaFatturaAnno) VALUES (?, ?, ?, ?, 'vendita', ?, ?, ?)",
                  {number, day, month, year, customer, link, link > 0 ? year : link});
    TestEnv::exec("INSERT INTO tb_bolle_descrizione (I_NumBolla, N_BollaAnno, A_DescBollaArticolo) "
                  "VALUES (?, ?, 'riga')",
                  {number, year});
}

// Opens the window through its own RunMe, as the program does. The tests check ui.w before they
// use the rest.
RegisterUi openDdts() { return mOpenRegister(&frmListBolle::RunMe, "frmListBolle"); }

// Both texts go straight into the SQL, so a condition has to be complete SQL; the default 1 = 1
// keeps the WHERE valid when the whole table is counted.
qint64 count(const char *table, const char *where = "1 = 1")
{
    return TestEnv::query(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(QLatin1String(table),
                                                                                 QLatin1String(where)))
        .number(0, 0);
}

// Buttons that need a note to work on: they are expected off while the register is empty and on as
// soon as it has a line. New and refresh are not among them, as they must work on an empty
// register too.
const char *const kRecordCommands[] = {"modifica",     "elimina",         "anteprima_lista",
                                       "stampa_bolla", "anteprima_bolla", "esporta"};

} // namespace

class TestFrmListBolle : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test, and so before its TestEnv exists. The tests depend on this year for
    // which notes are listed and for the year of a new note.
    void init() { mUseWorkingYear(kYear); }
    // Runs after every test, even a failed one, so a register left open by an early return does
    // not reach the next test. By then the test's local TestEnv has been destroyed.
    void cleanup() { mCloseLists(); }
    void periodsAndInvoicingState();
    void sortsAndFind();
    void keysOverFullAndEmptyRegister();
    void deleteBatch();
    void wizardPrintsAndExportFromTheList();
    void openedFromMenuAndToolbar();
};

void TestFrmListBolle::periodsAndInvoicingState()
{
    TestEnv env;
    for (int n = 1; n <= 120; ++n) {
        // The months repeat every twelve notes, and each block of twelve changes the way they are
        // written: note 3 is stored with 3, note 15 with 03.
        const int m = (n - 1) % 12 + 1;
        // Months stored with and without the leading zero.
        const QString month = ((n - 1) / 12) % 2 ? QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'))
                                                 : QString::number(m);
        // The last three notes have the three link states side by side: 118 attached, 119 not to
        // be attached, 120 open.
        const int link = n == 118 ? 12 : n == 119 ? -1 : 0;
        addDdt(n, QStringLiteral("10"), month, QStringLiteral("cliente %1").arg(n), link);
    }
    // Three notes of the previous year, also in March, with numbers that exist this year too. They
    // must not appear in the March list or in the full one.
    for (int n = 1; n <= 3; ++n)
        addDdt(n, QStringLiteral("10"), QStringLiteral("3"), QStringLiteral("vecchio"), 0, kYear - 1);
    RegisterUi ui = openDdts();
    QVERIFY(ui.w);
    QCOMPARE(ui.w->windowTitle(), QStringLiteral("Lista DDT"));
    QCOMPARE(mChild<QLabel>(ui.w, "Label5")->text(),
             QStringLiteral("Stato DDT:   A - Allegato a fattura   |   N - Da non allegare a fattura"));
    QCOMPARE(ui.period->count(), 14);
    QCOMPARE(ui.period->currentText(), QStringLiteral("Ultimi 50"));
    // The fifty highest numbers, 71 to 120, shown in ascending order.
    QCOMPARE(mGridColumn(ui.grid, 1), mlstNumbers(71, 120));
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale DDT: 50"));
    QCOMPARE(ui.grid->textMatrix(1, 4), QStringLiteral("Cliente 71"));
    QVERIFY(!ui.button("totali"));

    // "A", "N" and blank, bold blue 9 pt on every row, also after "aggiorna".
    auto checkState = [&] {
        // The search position counts from 0 and the grid's first line is row 1, so one is added. A
        // note that is not found would give row 0, the heading.
        const int r118 = mGridColumn(ui.grid, 1).indexOf(QStringLiteral("118")) + 1;
        QCOMPARE(ui.grid->textMatrix(r118, 5), QStringLiteral("A"));
        QCOMPARE(ui.grid->textMatrix(r118 + 1, 5), QStringLiteral("N"));
        QCOMPARE(ui.grid->textMatrix(r118 + 2, 5), QString());
        for (int r = 1; r < ui.grid->rows(); ++r) {
            QVERIFY(ui.grid->cellFontBold(r, 5));
            QCOMPARE(ui.grid->cellFontSize(r, 5), 9.0);
            QCOMPARE(ui.grid->cellForeColor(r, 5), QColor(0, 0, 255));
        }
    };
    checkState();
    // A reload fills the grid again, so the bold blue cells have to be formatted anew and not just
    // on opening.
    ui.button("aggiorna")->trigger();
    checkState();

    ui.choosePeriod(QStringLiteral("Marzo"));
    QStringList march;
    // Notes 3, 15, 27 and so on up to 111, ten in all. A filter on just one way of writing the
    // month would find only half of them.
    for (int n = 3; n <= 120; n += 12)
        march << QString::number(n);
    QCOMPARE(mGridColumn(ui.grid, 1), march);
    // Row 2 is note 15. Day, month and year come from separate columns and are shown as one date.
    QCOMPARE(ui.grid->textMatrix(2, 2), QStringLiteral("10/03/2025"));
    ui.choosePeriod(QStringLiteral("Tutti"));
    QCOMPARE(mGridColumn(ui.grid, 1), mlstNumbers(1, 120));
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale DDT: 120"));
    checkState();
}

void TestFrmListBolle::sortsAndFind()
{
    TestEnv env;
    addDdt(9, "05", "03", "Bianchi");
    addDdt(10, "28", "02", "alfa", 4);
    addDdt(11, "05", "03", "Alfa");
    addDdt(12, "01", "04", "Rossi", -1);
    addDdt(13, "02", "04", "Verdi", 6);
    // In the date sort this note has to fall between 28/02 and 05/03, so the order must follow the
    // real date and not the stored texts.
    addDdt(14, "1", "3", "Zeta");  // 1 March, day and month of one digit
    RegisterUi ui = openDdts();
    QVERIFY(ui.w);
    QCOMPARE(mGridColumn(ui.grid, 1), (QStringList{"9", "10", "11", "12", "13", "14"}));

    struct Case
    {
        int criterion;
        int direction;
        QStringList order;
    };
    // Each case is criterion index, direction (0 ascending, 1 descending) and expected column.
    // Descending by date also reverses notes of the same day: 9, 11 becomes 11, 9.
    const Case cases[] = {
        {0, 1, {"14", "13", "12", "11", "10", "9"}},  // Numero: 9 before 10, descending reverses
        {0, 0, {"9", "10", "11", "12", "13", "14"}},
        {1, 0, {"10", "14", "9", "11", "12", "13"}},  // Data: 28/02, 1/3, then the same day by number
        {1, 1, {"13", "12", "11", "9", "14", "10"}},
        {3, 1, {"Zeta", "Verdi", "Rossi", "Bianchi", "Alfa", "Alfa"}},  // Cliente, capitalised as shown
    };
    for (const Case &c : cases) {
        ui.chooseDirection(c.direction);
        ui.chooseCriterion(c.criterion);
        // For the customer the names are compared instead of the numbers, because alfa and Alfa
        // look the same once capitalised and the order of those two is left open.
        QCOMPARE(mGridColumn(ui.grid, c.criterion == 3 ? 4 : 1), c.order);
        // Every sort puts the cursor back on the first line instead of following the note it was
        // on.
        QCOMPARE(ui.grid->row(), 1);
    }
    // A period change goes back to number order, the criterion kept.
    ui.chooseDirection(0);
    ui.choosePeriod(QStringLiteral("Tutti"));
    QCOMPARE(mGridColumn(ui.grid, 1), (QStringList{"9", "10", "11", "12", "13", "14"}));
    QCOMPARE(ui.criterio->currentIndex(), 3);

    // "a" under Stato: the next attached note, wrapping to the top once.
    ui.criterio->setCurrentIndex(4);
    ui.grid->setRow(2);  // note 10, attached
    // The search starts below the current row and ignores case: from note 10 it reaches 13,
    // passing 12, whose state is N. From 13 it has to wrap round to find 10 again.
    mType(ui.w, "txtValore", QStringLiteral("a"));
    mKey(Qt::Key_F7);
    QCOMPARE(ui.grid->textMatrix(ui.grid->row(), 1), QStringLiteral("13"));
    mType(ui.w, "txtValore", QStringLiteral("a"));
    mKey(Qt::Key_F7);
    QCOMPARE(ui.grid->textMatrix(ui.grid->row(), 1), QStringLiteral("10"));
    // No criterion: the hidden identity; an empty value finds nothing.
    ui.criterio->setCurrentIndex(-1);
    const QString id12 = ui.grid->textMatrix(4, 0);
    mType(ui.w, "txtValore", id12);
    mKey(Qt::Key_F7);
    QCOMPARE(ui.grid->textMatrix(ui.grid->row(), 1), QStringLiteral("12"));
    mType(ui.w, "txtValore", QString());
    mKey(Qt::Key_F7);
    // The cursor was already on note 12, so an empty value has to leave it there and not move to
    // the first cell that happens to be empty.
    QCOMPARE(ui.grid->textMatrix(ui.grid->row(), 1), QStringLiteral("12"));
}

void TestFrmListBolle::keysOverFullAndEmptyRegister()
{
    TestEnv env;
    OpenerRecorder print(QStringLiteral("frmStampaBolla"));
    RegisterUi ui = openDdts();
    QVERIFY(ui.w);
    // Empty: one blank row, the record commands off, F2, Del and a double
    // click doing nothing.
    QCOMPARE(ui.grid->tag(), QStringLiteral("empty"));
    QCOMPARE(ui.grid->rows(), 2);
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale DDT: 0"));
    for (const char *key : kRecordCommands)
        QVERIFY2(!ui.button(key)->isEnabled(), key);
    QVERIFY(ui.button("nuovo")->isEnabled() && ui.button("aggiorna")->isEnabled());
    // The focus goes to the period box so that the keys are handled by the window itself and not
    // by the grid.
    mRefocus(ui.period);
    mKey(Qt::Key_F2);
    mKey(Qt::Key_Delete);
    QMetaObject::invokeMethod(ui.grid, "dblClick");
    // No message at all: Del must not even ask for confirmation when there is nothing to delete.
    QVERIFY(env.messages().ids().isEmpty());
    QVERIFY(mFindWindow("frmListBolle"));
    QVERIFY(!mFindWindow("frmWizAnaBolla"));
    ui.w->close();
    // Qt frees a window closed with deleteLater only when the event loop handles it. Sending the
    // event here makes sure that the old register is gone before another one is opened.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Three notes: Up and Down wrap outside the grid; F5 reloads; Esc
    // closes and a reopening shows "Ultimi 50" afresh.
    for (int n = 1; n <= 3; ++n)
        addDdt(n, "01", "03", "c");
    ui = openDdts();
    QVERIFY(ui.w);
    for (const char *key : kRecordCommands)
        QVERIFY2(ui.button(key)->isEnabled(), key);
    mRefocus(ui.period);
    ui.grid->setRow(1);
    // Up from the first line goes to the last, 3, and Down from there back to 1, though the focus
    // is not in the grid.
    mKey(Qt::Key_Up);
    QCOMPARE(ui.grid->row(), 3);
    mKey(Qt::Key_Down);
    QCOMPARE(ui.grid->row(), 1);
    // The period is moved away from its default, so that the Ultimi 50 found after reopening shows
    // that the choice is not remembered.
    ui.choosePeriod(QStringLiteral("Tutti"));
    // Written past the window, so the fourth line can only come from the reload by F5, pressed
    // here while the cursor is in the search box.
    addDdt(4, "01", "03", "c");
    mRefocus(mChild<QLineEdit>(ui.w, "txtValore"));
    mKey(Qt::Key_F5);
    QCOMPARE(ui.grid->rows() - 1, 4);
    mKey(Qt::Key_Escape);
    // Closing may finish only after further events, so the test waits for the window to disappear
    // instead of checking at once.
    QVERIFY(mblnWaitFor([] { return !mFindWindow("frmListBolle"); }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui = openDdts();
    QVERIFY(ui.w);
    QCOMPARE(ui.period->currentText(), QStringLiteral("Ultimi 50"));
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale DDT: 4"));
}

void TestFrmListBolle::deleteBatch()
{
    TestEnv env;
    for (int n = 1; n <= 6; ++n)
        addDdt(n, "10", "3", "c", n == 4 ? 2 : 0);
    // Invoice 2 names note 4 among its rows.
    TestEnv::exec("INSERT INTO tb_fatture_main (I_NumFattura, N_FattAnno, A_FattTipo) VALUES (2, 2025, 'DIF')");
    // This row belongs to the invoice, not to the note, and must still be there after note 4 is
    // deleted.
    TestEnv::exec("INSERT INTO tb_fatture_descrizione (I_NumFattura, N_FattAnno, I_NumBolla) VALUES (2, 2025, 4)");
    // The same number as a note in the batch but in another year; a delete that matched by number
    // alone would take it along.
    addDdt(3, "10", "3", "anno prima", 0, kYear - 1);
    RegisterUi ui = openDdts();
    QVERIFY(ui.w);
    // Rows 5 up to 3: notes 3, 4 (attached) and 5 with their rows.
    ui.deleteRows(5, 3);
    QCOMPARE(env.messages().ids(), QList<int>{117});
    QCOMPARE(env.messages().last().text, QStringLiteral("Eliminare i record(3) selezionati?"));
    QCOMPARE(mGridColumn(ui.grid, 1), (QStringList{"1", "2", "6"}));
    // Three of the six notes are left, and their rows have gone with them: three headers and three
    // rows, as every note here has one row.
    QCOMPARE(count("tb_bolle_main", "N_BollaAnno = 2025"), 3);
    QCOMPARE(count("tb_bolle_descrizione", "N_BollaAnno = 2025"), 3);
    QCOMPARE(count("tb_bolle_main", "N_BollaAnno = 2024 AND I_NumBolla = 3"), 1);
    QCOMPARE(count("tb_bolle_descrizione", "N_BollaAnno = 2024"), 1);
    QCOMPARE(count("tb_fatture_descrizione", "I_NumBolla = 4"), 1);
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale DDT: 3"));

    // The middle one failing: 118; Yes goes on past it, No stops.
    TestEnv::exec("CREATE TRIGGER keep2 BEFORE DELETE ON tb_bolle_descrizione WHEN OLD.I_NumBolla = 2 "
                  "BEGIN SELECT RAISE(ABORT, 'kept'); END");
    // The register now holds 1, 2, 6 and 7 after the refresh, so rows 1 to 3 are notes 1, 2 and 6,
    // and the blocked note 2 is in the middle.
    addDdt(7, "10", "3", "c");
    ui.button("aggiorna")->trigger();
    env.messages().clear();
    // Two answers for three messages: the first accepts the deletion (117), the second decides
    // after the failure whether the batch goes on.
    env.messages().answerNext(vbYes);
    env.messages().answerNext(vbYes);
    ui.deleteRows(1, 3);
    QCOMPARE(env.messages().ids(), (QList<int>{117, 100, 118}));
    // Notes 1 and 6 are deleted although 2 failed between them, so every note is deleted on its
    // own and a failure does not undo the others.
    QCOMPARE(mGridColumn(ui.grid, 1), (QStringList{"2", "7"}));
    // The trigger blocks only the row, yet the header has to stay too: a note is deleted whole or
    // not at all.
    QCOMPARE(count("tb_bolle_main", "I_NumBolla = 2"), 1);
    QCOMPARE(count("tb_bolle_descrizione", "I_NumBolla = 2"), 1);  // note 2 kept whole

    env.messages().clear();
    // setRow and setRowSel mark both ends of the selection, here notes 2 and 7, and the Del key is
    // used in place of the button.
    ui.grid->setRow(1);
    ui.grid->setRowSel(2);
    env.messages().answerNext(vbYes);
    env.messages().answerNext(vbNo);
    mKey(Qt::Key_Delete);
    QCOMPARE(env.messages().ids(), (QList<int>{117, 100, 118}));
    QCOMPARE(mGridColumn(ui.grid, 1), (QStringList{"2", "7"}));
    // Note 7 could have been deleted, but the No came before its turn.
    QCOMPARE(count("tb_bolle_main", "I_NumBolla = 7"), 1);

    // Down to the last one: the empty state and the commands off.
    TestEnv::exec("DROP TRIGGER keep2");
    // Without the trigger both remaining notes go, again on the default answer.
    ui.grid->setRow(1);
    ui.grid->setRowSel(2);
    mKey(Qt::Key_Delete);
    QCOMPARE(ui.grid->tag(), QStringLiteral("empty"));
    QCOMPARE(ui.grid->rows(), 2);
    // The line that stays is blank: it must not go on showing the number of the last deleted note.
    QCOMPARE(ui.grid->textMatrix(1, 1), QString());
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale DDT: 0"));
    for (const char *key : kRecordCommands)
        QVERIFY2(!ui.button(key)->isEnabled(), key);
    QCOMPARE(count("tb_bolle_main", "N_BollaAnno = 2025"), 0);
}

void TestFrmListBolle::wizardPrintsAndExportFromTheList()
{
    TestEnv env;
    TestEnv::exec("INSERT INTO tb_causali (A_CodCausale, A_CauDescrizione) VALUES ('V', 'vendita')");
    TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliTipo) VALUES (7, 'rossi', 'CLI')");
    TestEnv::exec("INSERT INTO tb_articoli (A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura) "
                  "VALUES ('A1', 'bullone', 'pz')");
    // The recorders take the place of the openers for the life of the test, so no print or export
    // window opens and calls keeps the arguments of each attempt.
    OpenerRecorder print(QStringLiteral("frmStampaBolla"));
    OpenerRecorder list(QStringLiteral("frmStampaListBolle"));
    OpenerRecorder exporter(QStringLiteral("frmImportaEsporta"));
    RegisterUi ui = openDdts();
    QVERIFY(ui.w);

    // A new note from the empty register, the preview ticked: the blank row
    // filled, the commands on, the printed note opened on its number.
    mWhenDialog(QStringLiteral("frmWizAnaBolla"), [&](QWidget *w) {
        mType(w, "txtGiornoDDT", QStringLiteral("05"));
        mType(w, "txtMeseDDT", QStringLiteral("03"));
        mType(w, "txtCodCausale", QStringLiteral("V"));
        // F9 follows each typed code, here the reason V. The codes for customer and article work
        // the same way, which is why all three were added to their tables first.
        mKey(Qt::Key_F9);
        mType(w, "txtCodCliente", QStringLiteral("7"));
        mKey(Qt::Key_F9);
        mKey(Qt::Key_F2);
        mType(w, "txtCodArticolo", QStringLiteral("A1"));
        mKey(Qt::Key_F9);
        mType(w, "txtQuantitaInt", QStringLiteral("2"));
        mKey(Qt::Key_Insert);
        auto *wiz = static_cast<DocumentWizard *>(w);
        // The loop is bounded, so a step that refuses to go on ends in a failed check and not in
        // an endless run of F2.
        for (int i = 0; i < 5 && wiz->intCurrentStep() != wiz->intLastStep(); ++i)
            mKey(Qt::Key_F2);
        mChild<QAbstractButton>(w, "chkAnteprimaDDT")->setChecked(true);
        // On the last step F2 completes the wizard. If it is still open afterwards, Esc closes it,
        // and the checks below then report the note that was not saved.
        mKey(Qt::Key_F2);
        if (w->isVisible())
            mKey(Qt::Key_Escape);
    });
    mRefocus(ui.grid);
    mKey(Qt::Key_Insert);
    QCOMPARE(env.messages().ids(), QList<int>());
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale DDT: 1"));
    // Still two rows: the new note takes over the blank line of the empty register instead of
    // being added below it.
    QCOMPARE(ui.grid->rows(), 2);
    QCOMPARE(ui.grid->textMatrix(1, 1), QStringLiteral("1"));
    QCOMPARE(ui.grid->textMatrix(1, 2), QStringLiteral("05/03/2025"));
    for (const char *key : kRecordCommands)
        QVERIFY2(ui.button(key)->isEnabled(), key);
    // Exactly one call, with the note's number as text and false for a preview. The print button
    // further down passes true.
    QCOMPARE(print.calls, (QList<QVariantList>{{QStringLiteral("1"), false}}));

    // Modifica: the wizard on the row's number; renumbered, the row is
    // rewritten. A note attached to an invoice keeps its "A".
    auto modify = [&](const QString &strNewNumber) {
        // Filled from inside the dialog steps, so modify returns the number the wizard showed on
        // opening and not the one typed afterwards.
        QString number;
        mWhenDialog(QStringLiteral("frmWizAnaBolla"), [&](QWidget *w) {
            number = mText(w, "txtNumeroDDT");
            if (!strNewNumber.isEmpty()) {
                // The button for changing the number is pressed before typing. With an empty
                // argument both are skipped and the note is saved under its old number.
                mClick(w, "cmdModificaNumeroDDT");
                mType(w, "txtNumeroDDT", strNewNumber);
            }
            // The preview is unticked so that saving adds no further call to print; the count
            // checked after both changes has to remain 1.
            mChild<QAbstractButton>(w, "chkAnteprimaDDT")->setChecked(false);
            auto *wiz = static_cast<DocumentWizard *>(w);
            for (int i = 0; i < 6 && wiz->intCurrentStep() != wiz->intLastStep(); ++i)
                mKey(Qt::Key_F2);
            mKey(Qt::Key_F2);
            if (w->isVisible())
                mKey(Qt::Key_Escape);
        });
        mRefocus(ui.grid);
        mKey(Qt::Key_F2);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return number;
    };
    QCOMPARE(modify(QStringLiteral("4")), QStringLiteral("1"));
    // The grid shows the new number without a refresh, so the line is rewritten when the wizard
    // closes.
    QCOMPARE(ui.grid->textMatrix(1, 1), QStringLiteral("4"));
    QCOMPARE(count("tb_bolle_main", "I_NumBolla = 4"), 1);
    // The link is set by SQL as an invoice would set it, and the refresh is needed before the grid
    // can show its A.
    TestEnv::exec("UPDATE tb_bolle_main SET N_BollaNumFattura = 3, N_BollaFatturaAnno = 2025");
    ui.button("aggiorna")->trigger();
    QCOMPARE(ui.grid->textMatrix(1, 5), QStringLiteral("A"));
    QCOMPARE(modify(QString()), QStringLiteral("4"));
    QCOMPARE(ui.grid->textMatrix(1, 5), QStringLiteral("A"));
    // Saving through the wizard must also leave the invoice number in the database alone, not just
    // the letter in the grid.
    QCOMPARE(count("tb_bolle_main", "I_NumBolla = 4 AND N_BollaNumFattura = 3"), 1);
    QCOMPARE(print.calls.size(), 1);

    // Print, preview and the list's preview with the period's text.
    ui.button("stampa_bolla")->trigger();
    ui.button("anteprima_bolla")->trigger();
    // The first recorded call came from the wizard and is skipped. Both buttons pass the current
    // number 4, with true for print and false for preview.
    QCOMPARE(print.calls.mid(1), (QList<QVariantList>{{QStringLiteral("4"), true}, {QStringLiteral("4"), false}}));
    ui.button("anteprima_lista")->trigger();
    QCOMPARE(list.calls.size(), 1);
    QCOMPARE(list.calls[0].value(1).toString(), QStringLiteral("Ultimi 50"));
    QCOMPARE(list.calls[0].value(2).toBool(), false);

    // Export: the button and "per Numero" order 1, "per Cliente" 2, kind 3;
    // a cancelled dialog opens nothing.
    const QString path = env.dataFolder() + QStringLiteral("/ddt.txt");
    // The file dialog is answered by a function set in advance, which holds for all three exports
    // until it is replaced.
    mSetFileDialogAnswer([path](QFileDialog &) { return path; });
    for (const char *key : {"esporta", "esp_numero", "esp_cliente"})
        ui.button(key)->trigger();
    QCOMPARE(exporter.calls.size(), 3);
    // The third value is the order and the fourth the chosen file. The plain button and the entry
    // by number must give the same order, 1.
    QCOMPARE(exporter.calls.at(0).mid(0, 4), (QVariantList{2, 3, 1, path}));
    QCOMPARE(exporter.calls.at(1).value(2).toInt(), 1);
    QCOMPARE(exporter.calls.at(2).value(2).toInt(), 2);
    // An empty path is what a cancelled dialog returns, and the number of calls must then stay at
    // 3.
    mSetFileDialogAnswer([](QFileDialog &) { return QString(); });
    ui.button("esporta")->trigger();
    QCOMPARE(exporter.calls.size(), 3);
    // The answer function is removed again, as it would otherwise outlast this test and go on
    // answering dialogs in the next one.
    mSetFileDialogAnswer({});
}

void TestFrmListBolle::openedFromMenuAndToolbar()
{
    TestEnv env;
    // The module is wired before the main window is opened, and the menu entry is then expected to
    // be enabled.
    mWireDeliveryNotes();
    mdifrmMain::RunMe();
    mdifrmMain *frm = mdifrmMain::instance();
    QVERIFY(frm);
    QVERIFY(QTest::qWaitForWindowExposed(frm, kWaitBoundMs));
    QAction *entry = nullptr;
    // The entry is found by its shortcut Ctrl+F2 and not by its caption, so changing the shortcut
    // breaks this test while renaming the entry does not.
    for (QAction *a : frm->findChildren<QAction *>())
        if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_F2))
            entry = a;
    QVERIFY(entry && entry->isEnabled());
    entry->trigger();
    QVERIFY(mblnWaitFor([] { return mFindWindow("frmListBolle"); }));
    // The register is already open from the menu, so the toolbar has to reuse it: the count stays
    // at one window.
    frm->mToolbarClick(QStringLiteral("DDT"));
    QCOMPARE(frm->mdiArea()->subWindowList().size(), 1);
    // The main window is deleted here by hand, while TestEnv still exists.
    delete frm;
}

// The full main is needed because the test opens real widgets, which require a QApplication.
QTEST_MAIN(TestFrmListBolle)
#include "tst_frmlistbolle.moc"
