// The due-date schedule driven as a user drives it: the main window's keys
// for both kinds (one window), the periods and paid states, the row commands
// by their keys checked in the data file (paid, not paid, renew, amount),
// the instalment gone meanwhile, the sorts and finds, the refresh that
// clears the criterion, the totals popup and the printed list reached by
// name.
#include "windowdriver.h"
#include "duedatesfixture.h"

#include "app/mdifrmmain.h"
#include "core/openers.h"
#include "due_dates/data/schedulestore.h"
#include "due_dates/duedateswiring.h"
#include "due_dates/frmlistscadenze.h"
#include "ui/documentlistwindow.h"
#include "ui/inputbox.h"

#include <QAbstractItemView>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>

using namespace duefixture;

namespace {

// The colour that the grid gives to the date of an unpaid instalment whose day has come, today
// included.
const QColor kRed{255, 0, 0};

// 1 opens the sales schedule and 2 the purchases. Both go through the same window name, because
// one window serves both kinds.
RegisterUi openSchedule(int eTipo)
{
    return eTipo == 1 ? mOpenRegister([] { frmListScadenze::RunMe(1); }, "frmListScadenze")
                      : mOpenRegister([] { frmListScadenze::RunMe(2); }, "frmListScadenze");
}

// The flag as the data file holds it: "-1" paid, "0" not paid. The tests wait on it before they
// look at the grid, so a row that merely looks paid is not enough.
QString paidOf(qint64 code)
{
    return mlstFirstRow("SELECT B_ScaPagata FROM tb_scadenze WHERE I_CodScadenza = ?", {code}).value(0);
}

// Makes the row of the instalment current, as a click on it does.
void goToCode(const RegisterUi &ui, qint64 code)
{
    // indexOf counts from 0 and the grid's rows from 1, below the header. A code that is not
    // listed gives -1 + 1 = 0, which the next check rejects. A failed check leaves only this
    // helper, and the calling test runs on.
    const int row = int(mGridColumn(ui.grid, 0).indexOf(QString::number(code))) + 1;
    QVERIFY(row > 0);
    mClickCell(ui.grid, row, 3);
    QTRY_COMPARE_WITH_TIMEOUT(ui.grid->row(), row, kWaitBoundMs);
}

// Answers the date dialog of rinnova with the date given (or cancels it).
void whenDate(const QDate &date)
{
    // The date is captured by value because the handler runs later, when the dialog opens and this
    // function has already returned. It must therefore be called before the key that opens the
    // dialog.
    mWhenDialog("frmSelData", [date](QWidget *w) {
        if (!w)
            return;
        // An invalid QDate stands for a user who cancels.
        if (!date.isValid()) {
            mClick(w, "cmdAnnulla");
            return;
        }
        mChild<QDateEdit>(w, "dtpData")->setDate(date);
        mClick(w, "cmdOK");
    });
}

// Replaces the input box for as long as the object lives: it answers with the given text and keeps
// the prompt, title and default it was asked with. It has to stay in scope while the command runs.
struct InputAnswer
{
    QString strPrompt, strTitle, strDefault;
    explicit InputAnswer(const QString &strAnswer)
    {
        // The answerer writes into this very object, so it must not outlive it; the destructor
        // therefore takes it out again.
        mSetInputBoxAnswerer([this, strAnswer](const QString &p, const QString &t, const QString &d) {
            strPrompt = p;
            strTitle = t;
            strDefault = d;
            return strAnswer;
        });
    }
    ~InputAnswer() { mSetInputBoxAnswerer({}); }
};

} // namespace

// Tests of the schedule window for sales and purchases. As init() builds the data file anew for
// each test and each data row, a test can pay, renew or re-key instalments without putting them
// back.
class TestFrmListScadenze : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_f = mBuildFixture();
        mUseWorkingYear(kYear);
    }
    void cleanup()
    {
        // Closing comes before the environment is released, since the open lists still belong to
        // it.
        mCloseLists();
        // The two reports are opened by name. Emptying both entries keeps an opener of one test
        // from receiving the calls of another.
        for (const char *n : {"rptListScadenze", "rptListScadenzeAcquisti"})
            mRegisterWindow(QString::fromLatin1(n), {});
        m_env.reset();
    }

    void periodsAndPaidStates_data();
    void periodsAndPaidStates();
    void emptyMonthLeavesTheKeysInert();
    void paidAndUnpaidInTheFile();
    void keysFromTheSearchBox();
    void unusualRowsShownAndMarkedAsStored();
    void renew_data();
    void renew();
    void amount_data();
    void amount();
    void instalmentGoneMeanwhile();
    void sortsAndFinds_data();
    void sortsAndFinds();
    void refreshClearsTheCriterion();
    void totalsAndPrintedList();
    void periodListOpensWholeInDecember();
    // Last: the main window stays the area of the child windows.
    void mainWindowKeysOpenOneWindowForBothKinds();

private:
    std::unique_ptr<TestEnv> m_env;
    // The keys of the fixture's instalments under the names used in the data tables, such as
    // today, tomorrow or buyMarch. It is replaced together with the environment.
    Fixture m_f;
};

void TestFrmListScadenze::mainWindowKeysOpenOneWindowForBothKinds()
{
    mWireDueDates();
    mdifrmMain::RunMe();
    mdifrmMain *frm = mdifrmMain::instance();
    QVERIFY(frm);
    (void)QTest::qWaitForWindowExposed(frm, kWaitBoundMs);
    // Keyboard shortcuts of a window fire only while it is active, so the test asks for activation
    // before it sends the keys.
    frm->activateWindow();
    (void)QTest::qWaitForWindowActive(frm, kWaitBoundMs);
    QAction *sales = frm->findChild<QAction *>(QStringLiteral("mnuSchede_0"));
    QVERIFY(sales && sales->isEnabled());
    QTest::keySequence(frm, QKeySequence(Qt::SHIFT | Qt::Key_F1));
    QVERIFY(mblnWaitFor([&] { return frm->findChild<frmListScadenze *>() != nullptr; }));
    auto *w = frm->findChild<frmListScadenze *>();
    auto *grid = mChild<FlexGrid>(w, "flexMain");
    // Opening shows March and the unpaid state: two instalments and the header.
    QTRY_COMPARE_WITH_TIMEOUT(grid->rows(), 3, kWaitBoundMs);
    QCOMPARE(w->windowTitle(), QStringLiteral("Lista Scadenze Vendite"));
    QCOMPARE(mChild<QLabel>(w, "lblDescrizione")->text(), QStringLiteral("SCADENZE VENDITE"));
    QCOMPARE(mChild<QComboBox>(w, "cmbVisualizza")->currentText(), QStringLiteral("Marzo"));
    // "Tutte" and the twelve months.
    QCOMPARE(mChild<QComboBox>(w, "cmbVisualizza")->count(), 13);
    QVERIFY(mChild<QRadioButton>(w, "optTipo_0")->isChecked());
    QCOMPARE(mGridColumn(grid, 0).join(','), mCodesText(mCodesOf(m_f, "today,tomorrow")));
    QCOMPARE(mRowsPanelText(w), QStringLiteral("Totale scadenze: 2"));
    QCOMPARE(grid->row(), 1);

    // Shift+F2 turns the same window to purchases.
    QTest::keySequence(frm, QKeySequence(Qt::SHIFT | Qt::Key_F2));
    QTRY_COMPARE_WITH_TIMEOUT(w->windowTitle(), QStringLiteral("Lista Scadenze Acquisti"), kWaitBoundMs);
    // The title alone could come from a second window; the count shows that the first one was
    // turned to purchases.
    QCOMPARE(frm->findChildren<frmListScadenze *>().size(), 1);
    QCOMPARE(mChild<QLabel>(w, "lblDescrizione")->text(), QStringLiteral("SCADENZE ACQUISTI"));
    auto *criterio = mChild<QComboBox>(w, "cmbCriterio");
    // The second and third criteria are renamed with the kind. The positions keep their meaning,
    // so index 1 sorts by the other party in both schedules.
    QCOMPARE((QStringList{criterio->itemText(0), criterio->itemText(1), criterio->itemText(2), criterio->itemText(3)}),
             (QStringList{"Data", "Fornitore", "Protocollo", "Importo Totale"}));
    QCOMPARE(grid->textMatrix(0, 3).trimmed(), QStringLiteral("Fornitore"));
    // Key, order key, due date, supplier, registration number, the supplier's document with its
    // date, amount and paid flag. The order key 310 is 3 * 100 + 10 for 10 March, and the last
    // cell is empty because the instalment is unpaid.
    QCOMPARE(mGridTexts(grid), (QStringList{QStringLiteral("%1|310|10/03/2025|FORNITORE UNO|5/2025|F-77 - "
                                                           "01/03/2025|300,00|")
                                                .arg(m_f.buyMarch)}));
    QCOMPARE(grid->colWidth(5), 2000);
    w->closeWindow();
    // closeWindow() may leave the window waiting for deletion, and no event loop runs here to
    // finish it. The pending deletions are carried out before the main window goes, and again for
    // whatever its own deletion leaves behind.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete frm;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestFrmListScadenze::periodsAndPaidStates_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("period");
    // The state option by widget name: optTipo_0 unpaid, optTipo_1 paid, optTipo_2 both.
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Marzo pagate") << 1 << "Marzo" << "optTipo_1" << "paidYesterday";
    QTest::newRow("Marzo entrambe") << 1 << "Marzo" << "optTipo_2" << "paidYesterday,today,tomorrow";
    // "Tutte" lifts the limit to one month: January's and April's instalments join the two unpaid
    // ones of March, and yesterday's paid one stays out.
    QTest::newRow("Tutte non pagate") << 1 << "Tutte" << "optTipo_0" << "january,today,tomorrow,april";
    QTest::newRow("Gennaio entrambe") << 1 << "Gennaio" << "optTipo_2" << "january";
    QTest::newRow("acquisti Tutte entrambe") << 2 << "Tutte" << "optTipo_2" << "buyMarch,buyMay";
    QTest::newRow("acquisti Marzo non pagate") << 2 << "Marzo" << "optTipo_0" << "buyMarch";
}

void TestFrmListScadenze::periodsAndPaidStates()
{
    QFETCH(int, kind);
    QFETCH(QString, period);
    QFETCH(QString, option);
    QFETCH(QString, expected);
    RegisterUi ui = openSchedule(kind);
    QVERIFY(ui.w);
    ui.choosePeriod(period);
    mClick(ui.w, option.toLatin1().constData());
    const QString want = mCodesText(mCodesOf(m_f, expected));
    // Waits for the exact codes in their order, so an intermediate list between the change of
    // period and the click on the option does not pass.
    QTRY_COMPARE_WITH_TIMEOUT(mGridColumn(ui.grid, 0).join(','), want, kWaitBoundMs);
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale scadenze: %1").arg(mCodesOf(m_f, expected).size()));
    // Paid rows show "*" in the marker style and are never red.
    for (int r = 1; r < ui.grid->rows(); ++r) {
        // The marker style belongs to the whole column, also to the empty cells of unpaid rows, so
        // a "*" set later by F3 needs no formatting of its own.
        QVERIFY(ui.grid->cellFontBold(r, 7));
        if (ui.grid->textMatrix(r, 7) == QLatin1String("*"))
            QVERIFY(ui.grid->cellForeColor(r, 2) != kRed);
    }
}

void TestFrmListScadenze::emptyMonthLeavesTheKeysInert()
{
    RegisterUi ui = openSchedule(1);
    QVERIFY(ui.w);
    ui.choosePeriod(QStringLiteral("Luglio"));
    QTRY_COMPARE_WITH_TIMEOUT(ui.grid->tag(), QStringLiteral("empty"), kWaitBoundMs);
    // An empty list keeps one blank row under the header, so the row count alone can't tell it
    // from a list with one instalment; the tag can.
    QCOMPARE(ui.grid->rows(), 2);
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale scadenze: 0"));
    // Without this the blank row would be drawn as a selected one.
    QCOMPARE(ui.grid->highLight(), flexHighlightNever);
    for (const char *k : {"rinnova", "pagata", "non_pagata", "importo", "anteprima_lista", "totali"})
        QVERIFY2(!ui.button(k)->isEnabled(), k);
    // The refresh stays available, since an empty month may have gained instalments in the
    // meantime.
    QVERIFY(ui.button("aggiorna")->isEnabled());
    const QString before = mstrRowsOf("SELECT * FROM tb_scadenze ORDER BY 1");
    mRefocus(mChild<QLineEdit>(ui.w, "txtValore"));
    // Sends the row commands and the arrows from the search box and reports whether a dialog
    // appeared. On the blank row there is no instalment to act on, so no key may open a dialog,
    // raise a message, move the row or write.
    const bool opened = mblnOpensModal([&] {
        for (int key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F6, Qt::Key_F8, Qt::Key_Up, Qt::Key_Down})
            mKey(key);
    });
    QVERIFY(!opened);
    QCOMPARE(m_env->messages().count(), 0);
    QCOMPARE(ui.grid->row(), 1);
    QCOMPARE(mstrRowsOf("SELECT * FROM tb_scadenze ORDER BY 1"), before);
}

void TestFrmListScadenze::paidAndUnpaidInTheFile()
{
    RegisterUi ui = openSchedule(1);
    QVERIFY(ui.w);
    mClick(ui.w, "optTipo_2");
    // Yesterday's, today's and tomorrow's instalments with the header. "&Entrambe" is needed so
    // that a row keeps its place after it is paid.
    QTRY_COMPARE_WITH_TIMEOUT(ui.grid->rows(), 4, kWaitBoundMs);

    // Today's row: red until paid, red again when unpaid.
    goToCode(ui, m_f.today);
    const int row = ui.grid->row();
    QCOMPARE(ui.grid->cellForeColor(row, 2), kRed);
    // The selection has a text colour of its own, which would hide the red of the current row; it
    // has to follow that row.
    QCOMPARE(ui.grid->foreColorSel(), kRed);
    mKey(Qt::Key_F3);
    QTRY_COMPARE_WITH_TIMEOUT(paidOf(m_f.today), QStringLiteral("-1"), kWaitBoundMs);
    QCOMPARE(ui.grid->textMatrix(row, 7), QStringLiteral("*"));
    // Set explicitly to black, not just cleared, once the instalment is paid.
    QCOMPARE(ui.grid->cellForeColor(row, 2), QColor(Qt::black));
    QCOMPARE(ui.grid->foreColorSel(), QColor(Qt::white));
    // The two payment buttons are opposites on a single row, and they swap as soon as the command
    // is done, without the row being left and entered again.
    QVERIFY(!ui.button("pagata")->isEnabled());
    QVERIFY(ui.button("non_pagata")->isEnabled());
    // No reload: the row stays where it was.
    QCOMPARE(ui.grid->textMatrix(row, 0), QString::number(m_f.today));
    mKey(Qt::Key_F6);
    QTRY_COMPARE_WITH_TIMEOUT(paidOf(m_f.today), QStringLiteral("0"), kWaitBoundMs);
    QCOMPARE(ui.grid->textMatrix(row, 7), QString());
    QCOMPARE(ui.grid->cellForeColor(row, 2), kRed);
    QCOMPARE(ui.grid->foreColorSel(), kRed);

    // Tomorrow's row only loses its "*".
    goToCode(ui, m_f.tomorrow);
    mKey(Qt::Key_F3);
    QTRY_COMPARE_WITH_TIMEOUT(paidOf(m_f.tomorrow), QStringLiteral("-1"), kWaitBoundMs);
    mKey(Qt::Key_F6);
    QTRY_COMPARE_WITH_TIMEOUT(paidOf(m_f.tomorrow), QStringLiteral("0"), kWaitBoundMs);
    // Unpaid again, but due only tomorrow, so neither the cell nor the selection turns red.
    QVERIFY(ui.grid->cellForeColor(ui.grid->row(), 2) != kRed);
    QCOMPARE(ui.grid->foreColorSel(), QColor(Qt::white));

    // On a paid row F2 and F3 do nothing.
    goToCode(ui, m_f.paidYesterday);
    const QString before = mstrRowsOf("SELECT * FROM tb_scadenze ORDER BY 1");
    // F2 would open the date dialog and F3 would write. The file comparison covers the whole
    // table, so a write to any other row would show as well.
    QVERIFY(!mblnOpensModal([] {
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F3);
    }));
    QCOMPARE(mstrRowsOf("SELECT * FROM tb_scadenze ORDER BY 1"), before);
    QCOMPARE(m_env->messages().count(), 0);
}

// With the focus in the search box: Down walks every row, wrapping to row 1,
// and each move sets the payment buttons for the new row; F3 marks the row
// paid and hands the focus to the grid.
void TestFrmListScadenze::keysFromTheSearchBox()
{
    RegisterUi ui = openSchedule(1);
    QVERIFY(ui.w);
    mClick(ui.w, "optTipo_2");
    QTRY_COMPARE_WITH_TIMEOUT(ui.grid->rows(), 4, kWaitBoundMs);
    auto *valore = mChild<QLineEdit>(ui.w, "txtValore");
    goToCode(ui, m_f.paidYesterday);
    mRefocus(valore);
    // The number of instalments without the header, here 3. It serves both as the count of moves
    // and as the modulus for the wrap.
    const int rows = ui.grid->rows() - 1;
    for (int i = 0; i < rows; ++i) {
        // With three instalments, row 1 gives 1 % 3 + 1 = 2, row 2 gives 3, and row 3 gives 3 % 3
        // + 1 = 1. It is worked out before the key is sent, since the key changes the current row.
        const int expected = ui.grid->row() % rows + 1;
        mKey(Qt::Key_Down);
        QTRY_COMPARE_WITH_TIMEOUT(ui.grid->row(), expected, kWaitBoundMs);
        const bool paid = ui.grid->textMatrix(expected, 7) == QStringLiteral("*");
        QCOMPARE(ui.button("pagata")->isEnabled(), !paid);
        QCOMPARE(ui.button("non_pagata")->isEnabled(), paid);
        QVERIFY(valore->hasFocus());
    }

    goToCode(ui, m_f.today);
    // goToCode() clicks in the grid and so takes the focus there; without this step F3 would not
    // come from the search box.
    mRefocus(valore);
    mKey(Qt::Key_F3);
    QTRY_COMPARE_WITH_TIMEOUT(paidOf(m_f.today), QStringLiteral("-1"), kWaitBoundMs);
    QTRY_VERIFY_WITH_TIMEOUT(ui.grid->hasFocus(), kWaitBoundMs);
    QCOMPARE(m_env->messages().count(), 0);
}

// Instalments with a missing or empty date part and flags stored as reals:
// the grid shows each row as the data file's read makes it, and marks red
// the date of the unpaid rows already due.
void TestFrmListScadenze::unusualRowsShownAndMarkedAsStored()
{
    // Inserts a sales instalment of 2025 from four values in this order: day, month, paid flag,
    // order key.
    const auto sale = [](const QVariantList &values) {
        TestEnv::exec(QStringLiteral("INSERT INTO tb_scadenze (I_NumFattura, N_FattAnno, A_ScaGiorno, A_ScaMese, "
                                     "N_ScaAnno, A_ScaCliente, A_ScaImportoTot, B_ScaPagata, N_ScaOrdine) "
                                     "VALUES (50, 2025, ?, ?, 2025, 'Alfa', '-1,00', ?, ?)"),
                      values);
    };
    sale({vntNull(), "02", 0, 200});
    sale({"", "02", 0, 201});
    sale({"1", "2", 0.4, 202});
    sale({"1", "2", 0.6, 203});
    // A missing paid flag counts as unpaid: this row, dated 05/03, is expected among the red ones
    // below.
    sale({"05", "03", vntNull(), 305});
    RegisterUi ui = openSchedule(1);
    QVERIFY(ui.w);
    ui.choosePeriod(QStringLiteral("Tutte"));
    mClick(ui.w, "optTipo_2");
    // The five sales instalments of the fixture, the five inserted here and the header.
    QTRY_COMPARE_WITH_TIMEOUT(ui.grid->rows(), 11, kWaitBoundMs);

    DbConn conn = mOpenConn();
    DbRows rows;
    DbError err;
    // Reads the same selection directly through the store: kind 1, the working year, month 0 for
    // all months, state 2 for both. The grid can then be compared with what the read returns, odd
    // dates included, without spelling out those cells here.
    QVERIFY(readDueSchedule(conn, 1, {kYear, 0, 2}, rows, err));
    mCloseDb(conn);
    QStringList read, red;
    for (int r = 0; r < rows.rowCount(); ++r)
        read << dueScheduleCells(rows, r).join('|');
    // The rows are compared after the connection is closed, and in order, so this also checks that
    // the grid leaves the read's order as it is.
    QCOMPARE(mGridTexts(ui.grid), read);
    for (int r = 1; r < ui.grid->rows(); ++r)
        if (ui.grid->cellForeColor(r, 2) == kRed)
            red << ui.grid->textMatrix(r, 2);
    // January's instalment, one of the two dated 1/2, the one without a flag and today's. The
    // flags 0.4 and 0.6 fall on different sides, so just one of that pair is unpaid, and the two
    // rows without a day are not marked as due.
    QCOMPARE(red, (QStringList{"20/01/2025", "1/2/2025", "05/03/2025", "15/03/2025"}));
}

void TestFrmListScadenze::renew_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("answer246");     // 0: not asked
    QTest::addColumn<QString>("stored");    // day|month|year|order; empty: unchanged
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("red");
    // The order key is rebuilt from the new date: 5 * 100 + 7 = 507. Day and month are stored with
    // two digits.
    QTest::newRow("later, not asked") << QDate(2025, 5, 7) << 0 << "07|05|2025|507" << "07/05/2025" << false;
    // The new date lies before the present one, 15/03, so the user is asked first. The row stays
    // red because 10/03 has already passed on the fixture's today.
    QTest::newRow("earlier, yes") << QDate(2025, 3, 10) << vbYes << "10|03|2025|310" << "10/03/2025" << true;
    QTest::newRow("earlier, no") << QDate(2025, 3, 10) << vbNo << "" << "15/03/2025" << true;
    // The order key holds no year: 9 January gives 109, lower than the old 315. The later year
    // still counts as a later date, so no question is asked.
    QTest::newRow("into next year") << QDate(2026, 1, 9) << 0 << "09|01|2026|109" << "09/01/2026" << false;
    QTest::newRow("cancelled") << QDate() << 0 << "" << "15/03/2025" << true;
}

void TestFrmListScadenze::renew()
{
    QFETCH(QDate, date);
    QFETCH(int, answer246);
    QFETCH(QString, stored);
    QFETCH(QString, cell);
    QFETCH(bool, red);
    RegisterUi ui = openSchedule(1);
    QVERIFY(ui.w);
    goToCode(ui, m_f.today);
    const int row = ui.grid->row();
    const QString sql = QStringLiteral(
        "SELECT A_ScaGiorno, A_ScaMese, N_ScaAnno, N_ScaOrdine FROM tb_scadenze WHERE I_CodScadenza = ?");
    // Read before the command, so that the refused and the cancelled case can be compared with the
    // stored date itself.
    const QString before = mlstFirstRow(sql, {m_f.today}).join('|');
    // Both the answer to the question and the handler of the date dialog must be in place before
    // F2, because the command asks for them while it runs.
    if (answer246)
        m_env->messages().answerNext(answer246);
    whenDate(date);
    mKey(Qt::Key_F2);
    QTRY_COMPARE_WITH_TIMEOUT(ui.grid->textMatrix(row, 2), cell, kWaitBoundMs);
    QCOMPARE(mlstFirstRow(sql, {m_f.today}).join('|'), stored.isEmpty() ? before : stored);
    // The exact list of messages: 246 once when the date moves back, otherwise none. The question
    // must have "No" as its default, so that a hasty Enter does not bring the date forward.
    QCOMPARE(m_env->messages().ids(), answer246 ? QList<int>{246} : QList<int>{});
    if (answer246)
        QCOMPARE(m_env->messages().last().kind, int(MsgKind::WarningQuestionDefaultNo));
    QCOMPARE(ui.grid->cellForeColor(row, 2) == kRed, red);
    // The hidden order key and the row's place stay until the next load.
    QCOMPARE(ui.grid->textMatrix(row, 1), QStringLiteral("315"));
    QCOMPARE(ui.grid->textMatrix(row, 0), QString::number(m_f.today));
    // Only a reload applies the year filter again: an instalment moved to 2026 then leaves the
    // 2025 schedule. A cancelled date has year 0 and skips this step.
    if (date.year() == 2026) {
        ui.w->toolButton("aggiorna")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!mGridColumn(ui.grid, 0).contains(QString::number(m_f.today)), kWaitBoundMs);
    }
}

void TestFrmListScadenze::amount_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");   // empty: unchanged
    QTest::addColumn<int>("message");
    QTest::newRow("comma") << "1234,5" << "1.234,50" << 0;
    QTest::newRow("points and comma") << "1.234,5" << "1.234,50" << 0;
    // A point is read as a thousands separator and dropped, so "12.5" becomes 125 and not twelve
    // and a half.
    QTest::newRow("point dropped") << "12.5" << "125,00" << 0;
    QTest::newRow("negative") << "-10" << "-10,00" << 0;
    // The third decimal is rounded, half away from zero: 0,005 gives 0,01.
    QTest::newRow("third decimal") << "0,005" << "0,01" << 0;
    QTest::newRow("letters") << "abc" << "" << 358;
    // Blanks and a cancelled box, which returns an empty text, both leave the amount alone without
    // a message. Text that is not a number gives message 358.
    QTest::newRow("blank") << "   " << "" << 0;
    QTest::newRow("cancel") << "" << "" << 0;
}

void TestFrmListScadenze::amount()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(int, message);
    RegisterUi ui = openSchedule(1);
    QVERIFY(ui.w);
    goToCode(ui, m_f.today);
    const int row = ui.grid->row();
    // Must be in place before F8 and live to the end of the test, since the prompt and the default
    // it caught are checked below.
    InputAnswer answer(typed);
    mKey(Qt::Key_F8);
    const QString want = stored.isEmpty() ? QStringLiteral("1.200,00") : stored;
    // The grid shows the amount in its stored form, with point and two decimals. Where nothing is
    // to change, the fixture's 1.200,00 is expected in both places.
    QTRY_COMPARE_WITH_TIMEOUT(ui.grid->textMatrix(row, 6), want, kWaitBoundMs);
    QCOMPARE(answer.strPrompt, QStringLiteral("Modifica Importo Totale  €\n(formato importo: 0,00)"));
    QCOMPARE(answer.strDefault, QStringLiteral("1.200,00"));
    QCOMPARE(mlstFirstRow("SELECT A_ScaImportoTot FROM tb_scadenze WHERE I_CodScadenza = ?", {m_f.today}),
             QStringList{want});
    QCOMPARE(m_env->messages().ids(), message ? QList<int>{message} : QList<int>{});
}

void TestFrmListScadenze::instalmentGoneMeanwhile()
{
    RegisterUi ui = openSchedule(1);
    QVERIFY(ui.w);
    goToCode(ui, m_f.today);
    const int row = ui.grid->row();
    // The grid as it was loaded. The key is then changed behind its back, so the row on screen
    // refers to a code that no longer exists.
    const QStringList cells = mGridTexts(ui.grid);
    // Rewritten under a new key by a modified registration.
    TestEnv::exec("UPDATE tb_scadenze SET I_CodScadenza = 900 WHERE I_CodScadenza = ?", {m_f.today});

    mKey(Qt::Key_F3);
    // Each command reports the lost row with a message of its own: 245 for the payment, 247 for
    // the renewal, 357 for the amount. The list grows from check to check, so a second message
    // from one command would show.
    QTRY_COMPARE_WITH_TIMEOUT(m_env->messages().ids(), QList<int>{245}, kWaitBoundMs);
    QCOMPARE(m_env->messages().last().kind, int(MsgKind::Error));
    // The date dialog still opens, as the loss is noticed only when the new date is written.
    whenDate(QDate(2025, 4, 1));
    mKey(Qt::Key_F2);
    QTRY_COMPARE_WITH_TIMEOUT(m_env->messages().ids(), (QList<int>{245, 247}), kWaitBoundMs);
    {
        // The block ends the life of the answerer as soon as the amount command has been checked.
        InputAnswer answer(QStringLiteral("5,00"));
        mRefocus(ui.grid);
        mKey(Qt::Key_F8);
        QTRY_COMPARE_WITH_TIMEOUT(m_env->messages().ids(), (QList<int>{245, 247, 357}), kWaitBoundMs);
    }
    // A failed command must leave the row as it was, cells and red date alike, and must not reload
    // the list.
    QCOMPARE(mGridTexts(ui.grid), cells);
    QCOMPARE(ui.grid->cellForeColor(row, 2), kRed);
    // The re-keyed row is still unpaid, with its old day and amount: the commands look for the
    // instalment by key and do not fall back on another match.
    QCOMPARE(mstrRowsOf("SELECT B_ScaPagata, A_ScaGiorno, A_ScaImportoTot FROM tb_scadenze WHERE I_CodScadenza = 900"),
             QStringLiteral("0|15|1.200,00"));
    QVERIFY(ui.grid->isEnabled());
}

void TestFrmListScadenze::sortsAndFinds_data()
{
    QTest::addColumn<int>("criterion");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QString>("expected");   // the fixture's names, top to bottom
    // "Tutte" and "&Entrambe": january 500,00 3/2024; paidYesterday 900,00
    // 12/2025; today 1.200,00 7/2025; tomorrow 980,50 12/2025; april
    // 1.250,00 12/2025.
    QTest::newRow("Data asc") << 0 << false << "january,paidYesterday,today,tomorrow,april";
    QTest::newRow("Data desc") << 0 << true << "april,tomorrow,today,paidYesterday,january";
    QTest::newRow("Fattura asc, equal keys keep their order")
        << 2 << false << "january,today,paidYesterday,tomorrow,april";
    // Descending turns the invoices round, but not the rows of one invoice: the three instalments
    // of 12/2025 keep the order in which they were loaded. Sorting by year before number puts
    // 3/2024 last.
    QTest::newRow("Fattura desc") << 2 << true << "paidYesterday,tomorrow,april,today,january";
    QTest::newRow("Importo asc") << 3 << false << "january,paidYesterday,tomorrow,today,april";
    // Compared as numbers: 1.250,00, 1.200,00, 980,50, 900,00, 500,00. As text, 980,50 would come
    // first.
    QTest::newRow("Importo desc") << 3 << true << "april,today,tomorrow,paidYesterday,january";
    QTest::newRow("Cliente asc (case-sensitive)") << 1 << false << "paidYesterday,tomorrow,april,today,january";
}

void TestFrmListScadenze::sortsAndFinds()
{
    QFETCH(int, criterion);
    QFETCH(bool, descending);
    QFETCH(QString, expected);
    RegisterUi ui = openSchedule(1);
    QVERIFY(ui.w);
    ui.choosePeriod(QStringLiteral("Tutte"));
    mClick(ui.w, "optTipo_2");
    QTRY_COMPARE_WITH_TIMEOUT(ui.grid->rows(), 6, kWaitBoundMs);
    // Each row keeps its own look through the load, the sort and a reload:
    // the unpaid reached dates (january, today) in red, the others black;
    // the paid column in 12-point bold blue.
    const QList<qint64> red = mCodesOf(m_f, QStringLiteral("january,today"));
    // Called after the load, after the sort and after the reload. It finds the red rows by code
    // and not by position, so a format that stayed behind while its row moved is noticed.
    auto checkLook = [&] {
        for (int r = 1; r < ui.grid->rows(); ++r) {
            const bool blnRed = red.contains(ui.grid->textMatrix(r, 0).toLongLong());
            QVERIFY2((ui.grid->cellForeColor(r, 2) == kRed) == blnRed, qPrintable(ui.grid->textMatrix(r, 0)));
            QVERIFY(!ui.grid->cellFontBold(r, 2));
            // Size 0 means that the cell has no font size of its own, and the invalid colour
            // checked further down likewise means no colour of its own.
            QCOMPARE(ui.grid->cellFontSize(r, 2), 0.0);
            QVERIFY(ui.grid->cellFontBold(r, 7));
            QCOMPARE(ui.grid->cellFontSize(r, 7), 12.0);
            QCOMPARE(ui.grid->cellForeColor(r, 7), QColor(0, 0, 255));
            QVERIFY(!ui.grid->cellForeColor(r, 3).isValid());
        }
    };
    checkLook();
    if (descending)
        ui.chooseDirection(1);
    ui.chooseCriterion(criterion);
    QCOMPARE(mGridColumn(ui.grid, 0).join(','), mCodesText(mCodesOf(m_f, expected)));
    // A sort selects the first row and does not follow the row that was current before.
    QCOMPARE(ui.grid->row(), 1);
    checkLook();
    // Going to another month and back loads the rows again, which drops the sorted order. Choosing
    // the same criterion afterwards must sort them once more.
    ui.choosePeriod(QStringLiteral("Marzo"));
    ui.choosePeriod(QStringLiteral("Tutte"));
    QTRY_COMPARE_WITH_TIMEOUT(ui.grid->rows(), 6, kWaitBoundMs);
    checkLook();
    ui.chooseCriterion(criterion);
    QCOMPARE(mGridColumn(ui.grid, 0).join(','), mCodesText(mCodesOf(m_f, expected)));
    checkLook();
    // The finds depend on the order of the rows, so they run for a single data row, "Data asc".
    if (criterion != 0 || descending)
        return;

    // Finds, in the "Data" order: "/03/" from the current row on, wrapping once.
    auto find = [&](const QString &text) {
        mType(ui.w, "txtValore", text);
        mKey(Qt::Key_F7);
    };
    // Starts from row 1, January's instalment, and stops at today's. The second find with the same
    // text has to go on from there to tomorrow's and not stop on the same row again.
    find(QStringLiteral("/03/"));
    QTRY_COMPARE_WITH_TIMEOUT(ui.grid->textMatrix(ui.grid->row(), 0), QString::number(m_f.today), kWaitBoundMs);
    find(QStringLiteral("/03/"));
    QTRY_COMPARE_WITH_TIMEOUT(ui.grid->textMatrix(ui.grid->row(), 0), QString::number(m_f.tomorrow), kWaitBoundMs);
    // From the last row the find starts again at the top ("14/3/2025" is
    // no match).
    ui.grid->setRow(5);
    find(QStringLiteral("/03/"));
    QTRY_COMPARE_WITH_TIMEOUT(ui.grid->textMatrix(ui.grid->row(), 0), QString::number(m_f.today), kWaitBoundMs);
    // "rossi" finds "ROSSI SPA" under "Cliente".
    ui.chooseCriterion(1);
    find(QStringLiteral("rossi"));
    QTRY_COMPARE_WITH_TIMEOUT(ui.grid->textMatrix(ui.grid->row(), 3), QStringLiteral("ROSSI SPA"), kWaitBoundMs);
    // Without a criterion the find searches the hidden key.
    ui.w->toolButton("aggiorna")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(ui.criterio->currentIndex(), -1, kWaitBoundMs);
    // The typed text is the instalment's key, which appears in column 0.
    find(QString::number(m_f.april));
    QTRY_COMPARE_WITH_TIMEOUT(ui.grid->textMatrix(ui.grid->row(), 0), QString::number(m_f.april), kWaitBoundMs);
}

// F5 with a criterion chosen reloads in the loader's order and clears the
// criterion as a change to none: row 1 selected, the search box emptied and
// focused. With none chosen the search box keeps its text and the focus
// stays where it was.
void TestFrmListScadenze::refreshClearsTheCriterion()
{
    RegisterUi ui = openSchedule(1);
    QVERIFY(ui.w);
    ui.choosePeriod(QStringLiteral("Tutte"));
    mClick(ui.w, "optTipo_2");
    QTRY_COMPARE_WITH_TIMEOUT(ui.grid->rows(), 6, kWaitBoundMs);
    // The loader's order, kept before any sort, to recognise it again after F5.
    const QString byDate = mGridColumn(ui.grid, 0).join(',');
    ui.chooseCriterion(1);
    // Makes sure that the sort has really moved rows; otherwise the comparison after F5 would hold
    // without a reload.
    QVERIFY(mGridColumn(ui.grid, 0).join(',') != byDate);
    mType(ui.w, "txtValore", QStringLiteral("rossi"));
    // Puts the focus in the grid and row 3 under the cursor, so that the later checks on row 1 and
    // on the search box show a real change.
    mClickCell(ui.grid, 3, 3);
    QTRY_COMPARE_WITH_TIMEOUT(mFocusName(), QStringLiteral("flexMain"), kWaitBoundMs);
    mKey(Qt::Key_F5);
    QCOMPARE(ui.criterio->currentIndex(), -1);
    QCOMPARE(mGridColumn(ui.grid, 0).join(','), byDate);
    QCOMPARE(ui.grid->row(), 1);
    QCOMPARE(ui.grid->rowSel(), 1);
    // The selection runs to the last column, so the whole of row 1 is selected and not a single
    // cell.
    QCOMPARE(ui.grid->colSel(), ui.grid->cols() - 1);
    QCOMPARE(mText(ui.w, "txtValore"), QString());
    QCOMPARE(mFocusName(), QStringLiteral("txtValore"));

    mType(ui.w, "txtValore", QStringLiteral("bianchi"));
    mClickCell(ui.grid, 3, 3);
    QTRY_COMPARE_WITH_TIMEOUT(mFocusName(), QStringLiteral("flexMain"), kWaitBoundMs);
    // The criterion is already at none, so this refresh brings no change of criterion, and it is
    // that change which empties and focuses the search box.
    mKey(Qt::Key_F5);
    QCOMPARE(mText(ui.w, "txtValore"), QStringLiteral("bianchi"));
    QCOMPARE(mFocusName(), QStringLiteral("flexMain"));
}

void TestFrmListScadenze::totalsAndPrintedList()
{
    RegisterUi ui = openSchedule(1);
    QVERIFY(ui.w);
    // Both reports are recorded, so that a call to the wrong one is seen and not lost.
    OpenerRecorder sales(QStringLiteral("rptListScadenze"));
    OpenerRecorder purchases(QStringLiteral("rptListScadenzeAcquisti"));
    // Clicks the real tool button instead of triggering its action, so the button must also be
    // present and reachable on the toolbar.
    QTest::mouseClick(ui.w->findChild<QToolBar *>("tlbMain")->widgetForAction(ui.button("anteprima_lista")),
                      Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(sales.calls.size(), 1, kWaitBoundMs);
    // Period caption, month number and state option, here 0 for the unpaid ones.
    QCOMPARE(sales.calls.at(0), (QVariantList{QStringLiteral("Marzo"), 3, 0}));
    QCOMPARE(purchases.calls.size(), 0);

    QString strTotal, strPeriod;
    // Set before the button is triggered, as the popup must be read and closed from inside. Should
    // it not appear, the strings stay empty and the comparisons fail.
    mWhenDialog("frmTotali", [&](QWidget *w) {
        if (!w)
            return;
        strTotal = mChild<QLineEdit>(w, "txtTotale")->text();
        strPeriod = mChild<QLabel>(w, "lblPeriodo")->text();
        mClick(w, "cmdChiudi");
    });
    ui.button("totali")->trigger();
    QCOMPARE(strPeriod, QStringLiteral("Marzo"));
    // Today's 1.200,00 and tomorrow's 980,50. Yesterday's 900,00 is paid and does not count under
    // the opening filter.
    QCOMPARE(strTotal, QStringLiteral("2.180,50"));
    QVERIFY(ui.w->isEnabled());

    // RunMe(2) on the open window: purchases, the filters and the criterion kept.
    mClick(ui.w, "optTipo_2");
    QTRY_COMPARE_WITH_TIMEOUT(ui.grid->rows(), 4, kWaitBoundMs);
    ui.chooseCriterion(3);
    frmListScadenze::RunMe(2);
    QTRY_COMPARE_WITH_TIMEOUT(ui.w->windowTitle(), QStringLiteral("Lista Scadenze Acquisti"), kWaitBoundMs);
    QVERIFY(mChild<QRadioButton>(ui.w, "optTipo_2")->isChecked());
    QCOMPARE(ui.period->currentText(), QStringLiteral("Marzo"));
    QCOMPARE(ui.criterio->currentIndex(), 3);
    QCOMPARE(ui.criterio->itemText(1), QStringLiteral("Fornitore"));
    // March with both states holds one purchase, so the kept filters have been applied to the new
    // kind and not only left standing in the boxes.
    QCOMPARE(mGridColumn(ui.grid, 0), QStringList{QString::number(m_f.buyMarch)});
    ui.button("anteprima_lista")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(purchases.calls.size(), 1, kWaitBoundMs);
    // The same button now reaches the purchases report, with option 2 as chosen before the switch.
    QCOMPARE(purchases.calls.at(0), (QVariantList{QStringLiteral("Marzo"), 3, 2}));
}

// Opened in December, the period box shows "Dicembre" clear of its caption;
// its list drops below the box with every month in sight, and a click on
// "Tutte" lists the whole year.
void TestFrmListScadenze::periodListOpensWholeInDecember()
{
    // Set before the window opens, because the period box takes its first month from the current
    // day.
    mSetTodayOverride(QDate(kYear, 12, 15));
    RegisterUi ui = openSchedule(1);
    QVERIFY(ui.w);
    QCOMPARE(ui.period->currentText(), QStringLiteral("Dicembre"));
    auto *caption = mChild<QLabel>(ui.w, "Label4");
    QCOMPARE(caption->text(), QStringLiteral("Visualizza scadenze di:"));
    QVERIFY(caption->sizeHint().width() <= caption->width());
    // The caption's right edge must end short of the box with at least a pixel between them; the
    // message gives both positions when it fails.
    QVERIFY2(caption->geometry().right() < ui.period->x() - 1,
             qPrintable(QStringLiteral("caption ends at %1, box starts at %2")
                            .arg(caption->geometry().right())
                            .arg(ui.period->x())));
    QCOMPARE(ui.criterio->x(), ui.period->x());

    ui.period->showPopup();
    QAbstractItemView *view = ui.period->view();
    QVERIFY(mblnWaitFor([&] { return view->isVisible(); }));
    // The list is a window of its own, so its geometry is in screen coordinates. The lower edge of
    // the box is therefore mapped to the screen before the two are compared, with one pixel of
    // tolerance for the frames.
    const QRect list = view->window()->geometry();
    QVERIFY2(list.top() >= ui.period->mapToGlobal(QPoint(0, ui.period->height())).y() - 1,
             qPrintable(QStringLiteral("the list's top at %1").arg(list.top())));
    QVERIFY(ui.period->screen()->availableGeometry().contains(list));
    // Each entry's rectangle must lie wholly inside the visible part of the list, which rules out
    // scrolling even with December, the last entry, selected.
    for (int i = 0; i < ui.period->count(); ++i)
        QVERIFY2(view->viewport()->rect().contains(view->visualRect(ui.period->model()->index(i, 0))),
                 qPrintable(ui.period->itemText(i)));
    // Clicks in the middle of the first entry, as a user would, instead of setting the index.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(ui.period->model()->index(0, 0)).center());
    QTRY_COMPARE_WITH_TIMEOUT(ui.period->currentText(), QStringLiteral("Tutte"), kWaitBoundMs);
    // The state option is still the opening one, so the whole year comes without yesterday's paid
    // instalment.
    QTRY_COMPARE_WITH_TIMEOUT(mGridColumn(ui.grid, 0).join(','),
                              mCodesText(mCodesOf(m_f, "january,today,tomorrow,april")), kWaitBoundMs);
}

QTEST_MAIN(TestFrmListScadenze)
#include "tst_frmlistscadenze.moc"
