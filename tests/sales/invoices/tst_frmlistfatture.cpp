// The invoice register driven as a user drives it: periods over a year of
// invoices, the order by date (one-digit days and months included), the
// find, the keys of the family, the kind dialog and the wizards reached by
// name, the delete batch with its transactions and failures, the totals
// popup, the export, and the credit-note register beside it.
#include "windowdriver.h"

#include "core/db.h"
#include "core/globals.h"
#include "core/openers.h"
#include "sales/invoices/frmlistfatture.h"
#include "sales/invoices/frmlistnotecredito.h"
#include "ui/documentlistwindow.h"
#include "ui/filedialogs.h"

#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QHeaderView>
#include <QFileDialog>
#include <QStatusBar>

namespace {

// The year init() puts in gintFiscalYear and the default year of addInvoice, so rows added without
// a year belong to the register under test.
constexpr int kYear = 2025;

// Day and month are stored as the text given, so a test can mix "3" with "03". VAT and total stay
// 22,00 and 122,00 whatever the taxable amount, which is why totalsAndExport expects 44,00 and
// 244,00 from two invoices.
void addInvoice(qint64 number, const QString &day, const QString &month, const QString &kind,
                const QString &customer, const QString &taxable = QStringLiteral("100,00"), int year = kYear)
{
    // The reason is a literal between the sixth and seventh columns' values, so the bound list has
    // seven entries for eight question marks less one literal slot; its order must follow the
    // columns: number, day, month, year, kind, customer, taxable.
    TestEnv::exec("INSERT INTO tb_fatture_main (I_NumFattura, A_FattGiorno, A_FattMese, N_FattAnno, A_FattTipo, "
                  "A_FattCausale, A_FattCliente, A_FattImponibileTot, A_FattIvaTot, A_FattTotale) "
                  "VALUES (?, ?, ?, ?, ?, 'vendita', ?, ?, '22,00', '122,00')",
                  {number, day, month, year, kind, customer, taxable});
}

// 73 invoices of the year, one a month in turn, the month with its zero in
// every second round of the months; numbers 1 to 5 again in the year before.
void fillYear()
{
    // 73 is six rounds of twelve months and one more, so January gets seven invoices (1, 13, ...
    // 73) and every other month six. The row counts in periodsOverAYear rest on this.
    for (int n = 1; n <= 73; ++n) {
        const int m = (n - 1) % 12 + 1;
        // The integer division gives the round: invoice 3 is in round 0 and stores "3", invoice 15
        // is in round 1 and stores "03". A period has to find both spellings.
        addInvoice(n, QStringLiteral("10"), ((n - 1) / 12) % 2 == 1 ? QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')) : QString::number(m),
                   QStringLiteral("ACC"), QStringLiteral("cliente %1").arg(n));
        // These repeat numbers 1 to 5 under kYear - 1. A list that did not filter by year would
        // count 78 rows for "Tutte" instead of 73.
        if (n <= 5)
            addInvoice(n, QStringLiteral("10"), QString::number(m), QStringLiteral("ACC"), QStringLiteral("old"),
                       QStringLiteral("1,00"), kYear - 1);
    }
}

RegisterUi open(void (*fnRunMe)(), const char *name) { return mOpenRegister(fnRunMe, name); }

// What the screen shows each time the grid is painted: the wait sign, the
// grid enabled or not, its data rows, its first number and the period.
struct GridPaints : QObject
{
    // One snapshot per paint event, taken before the grid draws, so a test can check the states in
    // between and not just the final one.
    struct Shown
    {
        bool blnWait, blnEnabled;
        int intRows;
        QString strFirst, strPeriod;
    };
    // Held by reference: the RegisterUi and its grid must outlive this object, since the
    // destructor still uses the grid to take the filter off.
    const RegisterUi &ui;
    QList<Shown> shown;
    // The filter sits on the viewport because a scroll area such as a Qt item view receives its
    // paint events there and not on the outer widget.
    explicit GridPaints(const RegisterUi &u) : ui(u) { ui.grid->viewport()->installEventFilter(this); }
    ~GridPaints() override { ui.grid->viewport()->removeEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            // overrideCursor() returns null when no override cursor is set, so the pointer is
            // tested before its shape is read.
            const QCursor *c = QGuiApplication::overrideCursor();
            // Row 0 is the heading, so rows() - 1 counts data rows and cell (1, 1) is the number
            // of the first one.
            shown.append({c && c->shape() == Qt::WaitCursor, ui.grid->isEnabled(), ui.grid->rows() - 1,
                          ui.grid->textMatrix(1, 1), ui.period->currentText()});
        }
        // False lets the event go on to the grid, so it still paints and watching does not change
        // what is watched.
        return false;
    }
};

RegisterUi openInvoices() { return open(&frmListFatture::RunMe, "frmListFatture"); }

QStringList column(const RegisterUi &ui, int col) { return mGridColumn(ui.grid, col); }

} // namespace

class TestFrmListFatture : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { gintFiscalYear = kYear; }
    // Qt Test runs this after a failed check too, when the test has left early, so whatever a test
    // hooked in is undone here. The test's own TestEnv, a local, is already destroyed by then.
    void cleanup()
    {
        mCloseLists();
        // Every window name a test here hands to an OpenerRecorder is in this list. A test that
        // records another name should add it, or its registration could reach the next test.
        for (const char *n : {"frmWizAnaFatturaAccImm", "frmWizAnaFatturaDiff", "frmStampaFatturaAcc",
                              "frmStampaFatturaDiffImm", "frmImportaEsporta", "frmWizAnaNotaCredito"})
            mRegisterWindow(QString::fromLatin1(n), {});
        mSetFileDialogAnswer({});
    }
    void periodsOverAYear();
    void emptyYear();
    void dateOrderAndFind();
    void keysOfTheFamily();
    void newInvoiceThroughKindDialogAndWizard();
    void modifyPassesKindNumberAndIdentity();
    void deleteBatch();
    void failedDeleteAsksToGoOn_data();
    void failedDeleteAsksToGoOn();
    void totalsAndExport();
    void creditNotes();
};

void TestFrmListFatture::periodsOverAYear()
{
    TestEnv env;
    fillYear();
    RegisterUi ui = openInvoices();
    QVERIFY(ui.w);
    QCOMPARE(ui.w->windowTitle(), QStringLiteral("Lista Fatture di Vendita"));
    QCOMPARE(ui.period->count(), 18);
    QCOMPARE(ui.period->currentText(), QStringLiteral("Ultime 50"));
    QCOMPARE(ui.criterio->currentIndex(), -1);
    // The last 50 of 73 are numbers 24 to 73 (73 - 50 + 1 = 24), and they are listed in ascending
    // order.
    QCOMPARE(column(ui, 1), mlstNumbers(24, 73));
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale fatture: 50"));
    QCOMPARE(ui.grid->textMatrix(1, 3), QStringLiteral("Accompagnatoria"));
    // Stored as "cliente 24": the register shows the customer with its first letter in upper case.
    QCOMPARE(ui.grid->textMatrix(1, 5), QStringLiteral("Cliente 24"));

    ui.choosePeriod(QStringLiteral("Tutte"));
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale fatture: 73"));
    QCOMPARE(mFocusName(), QStringLiteral("picFocus"));
    {
        // A read too short to be seen: the grid is painted once the rows
        // are in, never with the wait sign, disabled or empty on the way;
        // its heading row, the same before and after, is not painted again.
        ui.choosePeriod(QStringLiteral("Gennaio"));
        // Paints still pending from "Gennaio" are used up before the recorder is installed;
        // otherwise one of them could be recorded and fail the checks for "Febbraio".
        QCoreApplication::processEvents();
        GridPaints paints(ui);
        {
            PaintCount headings(ui.grid->horizontalHeader()->viewport());
            ui.choosePeriod(QStringLiteral("Febbraio"));
            QTRY_VERIFY_WITH_TIMEOUT(!paints.shown.isEmpty(), kWaitBoundMs);
            // Another round of events after the first paint, so a late repaint of the heading or
            // of the grid is also seen by the checks below.
            QCoreApplication::processEvents();
            QCOMPARE(headings.n, 0);
        }
        for (const GridPaints::Shown &s : std::as_const(paints.shown)) {
            QVERIFY(!s.blnWait);
            QVERIFY(s.blnEnabled);
            QCOMPARE(s.strPeriod, QStringLiteral("Febbraio"));
            // February holds 2, 14, 26, 38, 50 and 62, so the first number is 2.
            QCOMPARE(s.intRows, 6);
            QCOMPARE(s.strFirst, QStringLiteral("2"));
        }
    }
    {
        // A read long enough to be seen (any, here): before the rows arrive
        // the screen shows the new period, the wait sign and the grid
        // disabled, the rows of the period left behind gone; then the rows.
        const int intWas = DbLongWait::mintDbLongWaitMs();
        // With a threshold of 0 any read counts as long, so the waiting state can be tested
        // without a slow database.
        DbLongWait::mSetDbLongWaitMs(0);
        GridPaints paints(ui);
        ui.choosePeriod(QStringLiteral("Marzo"));
        // Put back before the first check: a failing check returns from the test at once and would
        // leave the 0 in force for the tests after it.
        DbLongWait::mSetDbLongWaitMs(intWas);
        // The first paint may still be the waiting one, so the wait goes on until the latest paint
        // shows the grid enabled again.
        QTRY_VERIFY_WITH_TIMEOUT(!paints.shown.isEmpty() && paints.shown.last().blnEnabled, kWaitBoundMs);
        const GridPaints::Shown &first = paints.shown.first();
        QVERIFY(first.blnWait);
        QVERIFY(!first.blnEnabled);
        QCOMPARE(first.strPeriod, QStringLiteral("Marzo"));
        // An emptied grid keeps one blank data row below the heading, hence 1 and not 0, with an
        // empty first number.
        QCOMPARE(first.intRows, 1);
        QCOMPARE(first.strFirst, QString());
        QCOMPARE(paints.shown.last().intRows, 6);
        QCOMPARE(paints.shown.last().strFirst, QStringLiteral("3"));
    }
    QCOMPARE(column(ui, 1), (QStringList{"3", "15", "27", "39", "51", "63"}));
    // The date is shown with the month as stored: invoice 3 has "3" and invoice 15 has "03", yet
    // both are found in March and stand in number order.
    QCOMPARE(column(ui, 2).mid(0, 2), (QStringList{"10/3/2025", "10/03/2025"}));
    ui.choosePeriod(QStringLiteral("4° Trimestre"));
    // Three months of six invoices each. Months 10, 11 and 12 have two digits in either spelling,
    // so each date below begins with "10/1".
    QCOMPARE(ui.grid->rows() - 1, 18);
    for (const QString &date : column(ui, 2))
        QVERIFY2(date.startsWith(QLatin1String("10/1")), qPrintable(date));

    // "Cliente" descending, then another period: back in number order.
    ui.criterio->setCurrentIndex(4);
    // QComboBox emits activated for a choice made by the user and not for setCurrentIndex, so the
    // signal is invoked by hand to make the register sort.
    QMetaObject::invokeMethod(ui.criterio, "activated", Q_ARG(int, 4));
    ui.choosePeriod(QStringLiteral("1° Trimestre"));
    QCOMPARE(ui.criterio->currentText(), QStringLiteral("Cliente"));
    QCOMPARE(column(ui, 1).mid(0, 3), (QStringList{"1", "2", "3"}));

    // A second RunMe brings the same window forward without reloading.
    TestEnv::exec("DELETE FROM tb_fatture_main");
    // The table was emptied just before, so the old rows still standing in the grid show that this
    // call did not read again.
    frmListFatture::RunMe();
    QCOMPARE(ui.period->currentText(), QStringLiteral("1° Trimestre"));
    QCOMPARE(column(ui, 1).mid(0, 3), (QStringList{"1", "2", "3"}));
}

void TestFrmListFatture::emptyYear()
{
    TestEnv env;
    RegisterUi ui = openInvoices();
    QVERIFY(ui.w);
    // The tag "empty" marks the state without rows. On opening, the grid stays enabled in that
    // state, while deleteBatch finds it disabled after the last rows are deleted.
    QCOMPARE(ui.grid->tag(), QStringLiteral("empty"));
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale fatture: 0"));
    QVERIFY(ui.grid->isEnabled());
    for (const char *k : {"modifica", "elimina", "anteprima_lista", "stampa_fattura", "anteprima_fattura", "esporta",
                          "totali"})
        QVERIFY2(!ui.button(k)->isEnabled(), k);
    // These three commands need no current row, so they stay available on an empty list.
    for (const char *k : {"nuovo", "aggiorna", "chiudi"})
        QVERIFY2(ui.button(k)->isEnabled(), k);
    // A double-click on the empty list opens nothing.
    OpenerRecorder wizard(QStringLiteral("frmWizAnaFatturaAccImm"));
    Q_EMIT ui.grid->dblClick();
    QVERIFY(wizard.calls.isEmpty());
}

void TestFrmListFatture::dateOrderAndFind()
{
    TestEnv env;
    addInvoice(1, "31", "12", "ACC", "Bianchi");
    addInvoice(2, "01", "12", "IMM", "ROSSI mario");
    addInvoice(3, "5", "3", "dif", "verdi");
    addInvoice(4, "01", "12", "ACC", "rossi luca");
    addInvoice(5, "15", "03", "XYZ", "Neri");
    RegisterUi ui = openInvoices();
    QVERIFY(ui.w);
    // The kind is matched without regard to case ("dif" gives "Differita"), and an unknown code
    // such as "XYZ" gives an empty cell, not an error.
    QCOMPARE(column(ui, 3), (QStringList{"Accompagnatoria", "Immediata", "Differita", "Accompagnatoria", ""}));

    ui.criterio->setCurrentIndex(1);
    QMetaObject::invokeMethod(ui.criterio, "activated", Q_ARG(int, 1));
    // By calendar: 5/3, 15/03, 01/12 twice, 31/12. Sorted as text, "01/12" would come first and
    // "5/3" last. Invoices 2 and 4 share a date and follow their numbers.
    QCOMPARE(column(ui, 1), (QStringList{"3", "5", "2", "4", "1"}));
    QCOMPARE(mFocusName(), QStringLiteral("txtValore"));
    auto *dir = mChild<QComboBox>(ui.w, "imcTipoOrdinamento");
    dir->setCurrentIndex(1);
    QMetaObject::invokeMethod(dir, "activated", Q_ARG(int, 1));
    // Descending is the exact reverse, the tie included: 4 now comes before 2.
    QCOMPARE(column(ui, 1), (QStringList{"1", "4", "2", "5", "3"}));

    // "Cliente" ascending (case-sensitive), then a lower-case find.
    dir->setCurrentIndex(0);
    ui.criterio->setCurrentIndex(4);
    QMetaObject::invokeMethod(ui.criterio, "activated", Q_ARG(int, 4));
    // In a case-sensitive order "ROSSI" comes before "Rossi", as upper-case letters sort first.
    // This puts the two matches for the find on rows 3 and 4.
    QCOMPARE(column(ui, 5), (QStringList{"Bianchi", "Neri", "ROSSI mario", "Rossi luca", "Verdi"}));
    mType(ui.w, "txtValore", QStringLiteral("rossi"));
    mKey(Qt::Key_F7);
    QCOMPARE(ui.grid->row(), 3);
    QCOMPARE(mFocusName(), QStringLiteral("flexMain"));
    // The focus is now in the grid, and F7 there goes on from the row after the current one with
    // the same search text.
    mKey(Qt::Key_F7);
    QCOMPARE(ui.grid->row(), 4);
    mKey(Qt::Key_F7);
    QCOMPARE(ui.grid->row(), 3);  // from the top again

    // No criterion: the hidden identity is searched.
    mKey(Qt::Key_F5);
    QCOMPARE(ui.criterio->currentIndex(), -1);
    // Column 0 holds the record's identity. It is read from the grid, so the test does not depend
    // on which identities the database gives out.
    const QString id4 = ui.grid->textMatrix(4, 0);
    mType(ui.w, "txtValore", id4);
    mKey(Qt::Key_F7);
    QCOMPARE(ui.grid->row(), 4);
}

void TestFrmListFatture::keysOfTheFamily()
{
    TestEnv env;
    for (int n = 1; n <= 4; ++n)
        addInvoice(n, "10", "3", "ACC", "c");
    RegisterUi ui = openInvoices();
    QVERIFY(ui.w);
    // Up on row 1 from picFocus goes to the last row; in the grid it stays.
    ui.choosePeriod(QStringLiteral("Tutte"));
    QCOMPARE(mFocusName(), QStringLiteral("picFocus"));
    QCOMPARE(ui.grid->row(), 1);
    mKey(Qt::Key_Up);
    QCOMPARE(ui.grid->row(), 4);
    mKey(Qt::Key_Down);
    QCOMPARE(ui.grid->row(), 1);
    mRefocus(ui.grid);
    mKey(Qt::Key_Up);
    QCOMPARE(ui.grid->row(), 1);

    // Del typed in the search box runs "elimina"; No keeps everything.
    mType(ui.w, "txtValore", QStringLiteral("ab"));
    // The answer is queued before the key is pressed, because the question is asked while the key
    // is being handled.
    env.messages().answerNext(vbNo);
    mKey(Qt::Key_Delete);
    QCOMPARE(env.messages().ids(), QList<int>{117});
    QCOMPARE(ui.grid->rows() - 1, 4);

    // Shift+Esc does nothing; Esc closes; the next RunMe opens fresh.
    ui.choosePeriod(QStringLiteral("Marzo"));
    mKey(Qt::Key_Escape, Qt::ShiftModifier);
    QVERIFY(mFindWindow("frmListFatture"));
    mKey(Qt::Key_Escape);
    QVERIFY(mblnWaitFor([] { return !mFindWindow("frmListFatture"); }));
    // The closed window is discarded before the menu can be used again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The pointers in the old RegisterUi belong to the window just destroyed, so the whole
    // structure is replaced. The new window starts at its default period, not at "Marzo".
    ui = openInvoices();
    QVERIFY(ui.w);
    QCOMPARE(ui.period->currentText(), QStringLiteral("Ultime 50"));
}

void TestFrmListFatture::newInvoiceThroughKindDialogAndWizard()
{
    TestEnv env;
    RegisterUi ui = openInvoices();
    QVERIFY(ui.w);
    // The wizard writes the saved invoice into the register's grid.
    OpenerRecorder wizard(QStringLiteral("frmWizAnaFatturaAccImm"), -1, {true}, [](QVariantList &args) {
        auto *grid = qobject_cast<FlexGrid *>(args.value(2).value<QObject *>());
        auto *panel = qobject_cast<QLabel *>(args.value(3).value<QObject *>());
        mintGridAddRecord(grid, {"9", "12", "01/02/2025", "Accompagnatoria", "Vendita", "Rossi", "1,00", "0,22", "1,22"});
        mUpdateRowsPanel(panel, grid->rows() - 1);
    });
    OpenerRecorder preview(QStringLiteral("frmStampaFatturaAcc"));

    // Esc in the kind dialog: nothing.
    mWhenDialog("frmSelTipoFattura", [](QWidget *d) {
        QVERIFY(d);
        // The three kinds show their captions whole.
        for (const char *name : {"optTipoFattura_0", "optTipoFattura_1", "optTipoFattura_2"}) {
            auto *opt = mChild<QRadioButton>(d, name);
            // A size hint wider than the button would mean that its caption is cut.
            QVERIFY2(opt->sizeHint().width() <= opt->width(), qPrintable(opt->text()));
        }
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_Insert);
    QVERIFY(wizard.calls.isEmpty());

    // F2 with nothing ticked: 185; then Alt+A and F2 give "ACC".
    mWhenDialog("frmSelTipoFattura", [&](QWidget *d) {
        QVERIFY(d);
        mKey(Qt::Key_F2);
        QCOMPARE(env.messages().ids(), QList<int>{185});
        QVERIFY(d->isVisible());
        QTest::keyClick(d, Qt::Key_A, Qt::AltModifier);
        // A mnemonic presses its button a moment later, as a click drawn on screen.
        auto *opt = mChild<QRadioButton>(d, "optTipoFattura_1");
        QVERIFY(mblnWaitFor([opt] { return opt->isChecked(); }));
        QTest::keyClick(d, Qt::Key_F2);
    });
    mRefocus(ui.grid);
    mKey(Qt::Key_Insert);
    QCOMPARE(wizard.calls.size(), 1);
    const QVariantList args = wizard.calls.first();
    // The first argument is 1 for a new invoice and 2 for a change, as the next test shows. A new
    // invoice has no number yet, so argument 4 is empty.
    QCOMPARE(args.value(0).toInt(), 1);
    QCOMPARE(args.value(1).toString(), QStringLiteral("ACC"));
    QCOMPARE(args.value(2).value<QObject *>(), ui.grid);
    QCOMPARE(args.value(4).toString(), QString());
    QCOMPARE(ui.grid->tag(), QString());
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale fatture: 1"));
    for (const char *k : {"modifica", "elimina", "totali", "esporta"})
        QVERIFY2(ui.button(k)->isEnabled(), k);
    QVERIFY(ui.grid->isEnabled());
    QCOMPARE(preview.calls.size(), 1);
    // The preview gets number 12 from the row the wizard wrote; false asks for a preview and not
    // for printing.
    QCOMPARE(preview.calls.first(), (QVariantList{QStringLiteral("12"), false}));
}

void TestFrmListFatture::modifyPassesKindNumberAndIdentity()
{
    TestEnv env;
    addInvoice(7, "10", "3", "ACC", "a");
    addInvoice(8, "10", "3", "DIF", "b");
    RegisterUi ui = openInvoices();
    QVERIFY(ui.w);
    OpenerRecorder acc(QStringLiteral("frmWizAnaFatturaAccImm"));
    OpenerRecorder dif(QStringLiteral("frmWizAnaFatturaDiff"), -1, {true});
    OpenerRecorder print(QStringLiteral("frmStampaFatturaDiffImm"));
    const QString id7 = ui.grid->textMatrix(1, 0), id8 = ui.grid->textMatrix(2, 0);
    mRefocus(ui.grid);
    mKey(Qt::Key_F2);
    QCOMPARE(acc.calls.size(), 1);
    QCOMPARE(acc.calls.first().mid(0, 2), (QVariantList{2, QStringLiteral("ACC")}));
    // This wizard serves more than one kind and takes the kind as its second argument. The
    // deferred one below does not, so its grid, panel, number and identity each stand one place
    // earlier.
    QCOMPARE(acc.calls.first().mid(4, 2), (QVariantList{QStringLiteral("7"), id7}));

    ui.grid->setRow(2);
    mKey(Qt::Key_F2);
    QCOMPARE(dif.calls.size(), 1);
    const QVariantList d = dif.calls.first();
    QCOMPARE(d.value(0).toInt(), 2);
    QCOMPARE(d.value(1).value<QObject *>(), ui.grid);
    QCOMPARE(d.value(2).value<QObject *>(), ui.rows);
    QCOMPARE(d.mid(3, 2), (QVariantList{QStringLiteral("8"), id8}));
    // Saved with the preview asked: the deferred invoice's preview.
    QCOMPARE(print.calls, (QList<QVariantList>{{QStringLiteral("DIF"), QStringLiteral("8"), false}}));

    // Print and preview of the current row by its kind.
    mRefocus(ui.grid);
    ui.button("stampa_fattura")->trigger();
    // The same opener as for the preview; the last argument, now true, asks for printing.
    QCOMPARE(print.calls.last(), (QVariantList{QStringLiteral("DIF"), QStringLiteral("8"), true}));
}

void TestFrmListFatture::deleteBatch()
{
    TestEnv env;
    for (int n = 1; n <= 6; ++n)
        addInvoice(n, "10", "3", "ACC", "c");
    TestEnv::exec("INSERT INTO tb_fatture_descrizione (I_NumFattura, N_FattAnno) VALUES (3, ?), (4, ?), (6, ?)",
                  {kYear, kYear, kYear});
    RegisterUi ui = openInvoices();
    QVERIFY(ui.w);
    // Rows 5 to 3: current row 5, selection end 3.
    ui.deleteRows(5, 3);
    QCOMPARE(env.messages().ids(), QList<int>{117});
    QCOMPARE(env.messages().last().text, QStringLiteral("Eliminare i record(3) selezionati?"));
    QCOMPARE(column(ui, 1), (QStringList{"1", "2", "6"}));
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_fatture_main").number(0, 0), 3);
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_fatture_descrizione").number(0, 0), 1);
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale fatture: 3"));
    // Row 1 is the current one, as the delete leaves it.
    QCOMPARE(ui.grid->row(), 1);

    // Every invoice: the empty state and the commands off.
    ui.grid->setRow(1);
    ui.grid->setRowSel(3);
    mKey(Qt::Key_Delete);
    QCOMPARE(ui.grid->tag(), QStringLiteral("empty"));
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale fatture: 0"));
    QVERIFY(!ui.button("totali")->isEnabled());
    QVERIFY(!ui.grid->isEnabled());
}

void TestFrmListFatture::failedDeleteAsksToGoOn_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("left");
    // Invoice 1 is deleted before the failure and stays deleted with either answer, so each record
    // stands on its own. Invoice 2 is kept by the trigger, and 4 was never selected.
    QTest::newRow("Yes deletes the third") << int(vbYes) << QStringList{"2", "4"};
    QTest::newRow("No keeps both") << int(vbNo) << QStringList{"2", "3", "4"};
}

void TestFrmListFatture::failedDeleteAsksToGoOn()
{
    QFETCH(int, answer);
    QFETCH(QStringList, left);
    TestEnv env;
    for (int n = 1; n <= 4; ++n)
        addInvoice(n, "10", "3", "ACC", "c");
    // RAISE(ABORT) makes SQLite fail the delete of invoice 2 and of no other, which gives a real
    // database error in the middle of the batch.
    TestEnv::exec("CREATE TRIGGER keep2 BEFORE DELETE ON tb_fatture_main WHEN OLD.I_NumFattura = 2 "
                  "BEGIN SELECT RAISE(ABORT, 'kept'); END");
    RegisterUi ui = openInvoices();
    QVERIFY(ui.w);
    ui.grid->setRow(1);
    ui.grid->setRowSel(3);
    mRefocus(ui.grid);
    // The queue is used in order: first the yes to the delete question 117, then the choice
    // whether to go on after the failure is reported.
    env.messages().answerNext(vbYes);
    env.messages().answerNext(answer);
    mKey(Qt::Key_Delete);
    QCOMPARE(env.messages().ids(), (QList<int>{117, 100, 118}));
    QCOMPARE(column(ui, 1), left);
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_fatture_main").number(0, 0), left.size());
}

void TestFrmListFatture::totalsAndExport()
{
    TestEnv env;
    addInvoice(1, "10", "3", "ACC", "a", QStringLiteral("1.000,50"));
    addInvoice(2, "10", "3", "IMM", "b", QStringLiteral("0,25"));
    RegisterUi ui = openInvoices();
    QVERIFY(ui.w);
    // The values are copied out and compared after the dialog has closed: a failing compare inside
    // the handler would return before Esc and leave the dialog open.
    QString caption, period, taxable, vat, total;
    // Starts as true, so a dialog that never opened fails the check instead of passing it.
    bool fciShown = true;
    mWhenDialog("frmTotali", [&](QWidget *d) {
        QVERIFY(d);
        caption = mChild<QLabel>(d, "lblEtichettaPeriodo")->text();
        period = mChild<QLabel>(d, "lblPeriodo")->text();
        taxable = mText(d, "txtImponibile");
        vat = mText(d, "txtIva");
        total = mText(d, "txtTotale");
        fciShown = mChild<QWidget>(d, "txtFCI")->isVisible();
        mKey(Qt::Key_Escape);
    });
    mRefocus(ui.grid);
    ui.button("totali")->trigger();
    QCOMPARE(caption, QStringLiteral("Fatture di:"));
    QCOMPARE(period, QStringLiteral("Ultime 50"));
    // 1.000,50 + 0,25: the sum must read the dot as thousands and the comma as decimals.
    QCOMPARE(taxable, QStringLiteral("1.000,75"));
    QCOMPARE(vat, QStringLiteral("44,00"));
    QCOMPARE(total, QStringLiteral("244,00"));
    QVERIFY(!fciShown);
    QVERIFY(ui.w->isEnabled());

    // Export: the button and "per Numero" order 1, "per Cliente" 2; a
    // cancelled dialog writes nothing.
    OpenerRecorder exporter(QStringLiteral("frmImportaEsporta"));
    const QString path = env.dataFolder() + QStringLiteral("/fatture.txt");
    mSetFileDialogAnswer([path](QFileDialog &) { return path; });
    for (const char *key : {"esporta", "esp_numero", "esp_cliente"})
        ui.button(key)->trigger();
    QCOMPARE(exporter.calls.size(), 3);
    QCOMPARE(exporter.calls.at(0).mid(0, 4), (QVariantList{2, 4, 1, path}));
    QCOMPARE(exporter.calls.at(1).value(2).toInt(), 1);
    QCOMPARE(exporter.calls.at(2).value(2).toInt(), 2);
    QCOMPARE(exporter.calls.at(2).value(5).toString(), QStringLiteral("txt"));
    // An empty path stands for a cancelled dialog, so the count of calls must stay at 3.
    mSetFileDialogAnswer([](QFileDialog &) { return QString(); });
    ui.button("esporta")->trigger();
    QCOMPARE(exporter.calls.size(), 3);
}

void TestFrmListFatture::creditNotes()
{
    TestEnv env;
    // Note 2 has its month as "3" and the others as "03"; "Marzo" has to list all three.
    for (int n = 1; n <= 3; ++n)
        TestEnv::exec("INSERT INTO tb_notecredito_main (I_NumNotaCredito, A_NotCrGiorno, A_NotCrMese, N_NotCrAnno, "
                      "A_NotCrCausale, A_NotCrCliente, A_NotCrImponibileTot, A_NotCrIvaTot, A_NotCrTotale) "
                      "VALUES (?, '02', ?, ?, 'reso', 'bianchi', '10,00', '2,20', '12,20')",
                      {n, n == 2 ? QStringLiteral("3") : QStringLiteral("03"), kYear});
    RegisterUi ui = open(&frmListNoteCredito::RunMe, "frmListNoteCredito");
    QVERIFY(ui.w);
    QCOMPARE(ui.w->windowTitle(), QStringLiteral("Lista Note di Credito"));
    QCOMPARE(ui.grid->cols(), 8);
    QCOMPARE(ui.criterio->count(), 4);
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale note di credito: 3"));
    QCOMPARE(ui.grid->textMatrix(1, 3), QStringLiteral("Reso"));
    ui.choosePeriod(QStringLiteral("Marzo"));
    QCOMPARE(ui.grid->rows() - 1, 3);

    QString caption, total;
    mWhenDialog("frmTotali", [&](QWidget *d) {
        QVERIFY(d);
        caption = mChild<QLabel>(d, "lblEtichettaPeriodo")->text();
        total = mText(d, "txtTotale");
        mClick(d, "cmdChiudi");
    });
    ui.button("totali")->trigger();
    QCOMPARE(caption, QStringLiteral("Note Cr. di:"));
    // Three notes of 12,20 each.
    QCOMPARE(total, QStringLiteral("36,60"));

    mRefocus(ui.grid);
    ui.grid->setRow(2);
    mKey(Qt::Key_Delete);
    QCOMPARE(column(ui, 1), (QStringList{"1", "3"}));
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale note di credito: 2"));
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_notecredito_main").number(0, 0), 2);

    OpenerRecorder exporter(QStringLiteral("frmImportaEsporta"));
    mSetFileDialogAnswer([&](QFileDialog &) { return env.dataFolder() + QStringLiteral("/n.txt"); });
    ui.button("esp_cliente")->trigger();
    // value(0) gives an empty list when no call was recorded, so the compare fails instead of
    // reading past the end. The third argument, 2, is the order by customer, as for invoices.
    QCOMPARE(exporter.calls.value(0).mid(0, 3), (QVariantList{2, 5, 2}));
}

// Q_OBJECT is used in a .cpp file, so the generated .moc has to be included after the class for
// its slots to be found and linked.
QTEST_MAIN(TestFrmListFatture)
#include "tst_frmlistfatture.moc"
