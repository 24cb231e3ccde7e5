// The bank-receipt presentation list driven as a user drives it: the own
// banks read at opening, the filters with the bank, the enabling of the two
// marking buttons, marking selected ranges both ways checked in the data
// file, the marking that fails whole, the totals popup, the sheet's and the
// assignment dialog's arguments.
#include "windowdriver.h"
#include "duedatesfixture.h"

#include "app/mdifrmmain.h"
#include "core/amounts.h"
#include "core/openers.h"
#include "due_dates/duedateswiring.h"
#include "due_dates/frmlistpresentazioneriba.h"
#include "ui/documentlistwindow.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QToolBar>

using namespace duefixture;

namespace {

// Each test opens the list through this helper and checks ui.w straight afterwards, because the
// grid, the combo boxes and the buttons are all reached through the returned RegisterUi.
RegisterUi openList() { return mOpenRegister([] { frmListPresentazioneRiBa::RunMe(); }, "frmListPresentazioneRiBa"); }

// Reads the presented flag from the data file, not from the grid, one query per code. The result
// follows the order of the codes, so three marked receipts give "-1,-1,-1" and three unmarked ones
// "0,0,0". A receipt that has no row leaves an empty entry, since value(0) of an empty list is an
// empty string.
QString presented(const QList<qint64> &codes)
{
    QStringList out;
    for (qint64 c : codes)
        out << mlstFirstRow("SELECT B_ScaRiBaPresentata FROM tb_scadenze WHERE I_CodScadenza = ?", {c}).value(0);
    return out.join(',');
}

// Clicks the cell in column 4 of the row. A plain click starts a new selection there; with
// Qt::ShiftModifier the selection stretches from the row clicked before to this one.
void clickRow(const RegisterUi &ui, int row, Qt::KeyboardModifiers mods = {})
{
    mClickCell(ui.grid, row, 4, mods);
}

// "Tutte" and "&Entrambe" with every bank: paidYesterday (presented), today,
// tomorrow, next1, next2.
void showAll(const RegisterUi &ui)
{
    ui.choosePeriod(QStringLiteral("Tutte"));
    mClick(ui.w, "optTipo_2");
    // Six rows are the header and five receipts. "Tutte" with the opening option "&Non Presentate"
    // gives five rows, so the wait ends only once the option click has taken effect as well.
    QTRY_COMPARE_WITH_TIMEOUT(ui.grid->rows(), 6, kWaitBoundMs);
}

} // namespace

// Each test gets its own environment, fixture and working year from init(), so a test may change
// or delete receipts freely without disturbing the next one.
class TestFrmListPresentazioneRiBa : public QObject
{
    Q_OBJECT
private slots:
    // The environment comes first because the fixture is built inside it; the working year is set
    // last, before a test opens the list that is filtered by it.
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_f = mBuildFixture();
        mUseWorkingYear(kYear);
    }
    void cleanup()
    {
        // The lists are closed while the environment they were opened in still exists; m_env goes
        // last.
        mCloseLists();
        // Registers an empty opener under both names, so that an opener put there by one test does
        // not answer in the next.
        for (const char *n : {"frmStampaPresentazioneRiBa", "frmRiBaImpBanca"})
            mRegisterWindow(QString::fromLatin1(n), {});
        m_env.reset();
    }

    void opensOnTheMonthWithTheOwnBanks();
    void filtersAndBank_data();
    void filtersAndBank();
    void presentButtons_data();
    void presentButtons();
    void markingRangesBothWays();
    void upAndDownFromTheSearchBox();
    void markingFailsWhole_data();
    void markingFailsWhole();
    void totalsSheetAndAssignment();
    void sortsByDueDateAndInvoice();
    // Qt Test runs the slots in the order of their declaration, so this one, which brings up the
    // main window, comes after the tests that open the list on its own.
    void mainWindowKey();

private:
    // Held by pointer so that cleanup() can destroy the environment and init() can build a new one
    // between two tests of the same object.
    std::unique_ptr<TestEnv> m_env;
    Fixture m_f;
};

void TestFrmListPresentazioneRiBa::opensOnTheMonthWithTheOwnBanks()
{
    RegisterUi ui = openList();
    QVERIFY(ui.w);
    QCOMPARE(ui.w->windowTitle(), QStringLiteral("Lista Presentazione RiBa"));
    QCOMPARE(ui.period->currentText(), QStringLiteral("Marzo"));
    // The list opens on the month of the fixture's today, 15/03/2025, with "&Non Presentate"
    // chosen.
    QVERIFY(mChild<QRadioButton>(ui.w, "optTipo_0")->isChecked());
    // The state options show their captions whole, each clear of the next.
    for (int i = 0; i < 3; ++i) {
        auto *opt = mChild<QRadioButton>(ui.w, QStringLiteral("optTipo_%1").arg(i).toLatin1().constData());
        // A size hint wider than the button would mean a caption cut off. The second check adds
        // the hint to the button's left edge and requires the next option to start beyond it.
        QVERIFY2(opt->sizeHint().width() <= opt->width(), qPrintable(opt->text()));
        if (i < 2)
            QVERIFY(opt->x() + opt->sizeHint().width() <
                    mChild<QRadioButton>(ui.w, QStringLiteral("optTipo_%1").arg(i + 1).toLatin1().constData())->x());
    }
    auto *banks = mChild<QComboBox>(ui.w, "cmbBanca");
    // "Qualsiasi" and the two own banks of the fixture. The item data carries the bank's key,
    // which filters and arguments need, while the text is only what the user sees.
    QCOMPARE(banks->count(), 3);
    QCOMPARE(banks->itemText(0), QStringLiteral("Qualsiasi"));
    QCOMPARE(banks->itemText(1), QStringLiteral("Banca Alfa - Ag. Centro"));
    QCOMPARE(banks->itemText(2), QStringLiteral("Banca Beta"));
    QCOMPARE(banks->itemData(2).toLongLong(), m_f.banks.beta);
    const QString nul(QChar(0));
    // The Tag holds the bank names without "Qualsiasi", with a null character before, between and
    // after them: two names, three nulls. The null is built from QChar(0) because a plain string
    // literal would end at it.
    QCOMPARE(banks->property("Tag").toString(),
             nul + QStringLiteral("Banca Alfa - Ag. Centro") + nul + QStringLiteral("Banca Beta") + nul);
    // Yesterday's receipt also falls in March but is already presented, so the opening filter
    // leaves it out.
    QCOMPARE(mGridColumn(ui.grid, 0).join(','), mCodesText(mCodesOf(m_f, "today,tomorrow")));
    // The second row, cell by cell: key, year, order key, date, customer, invoice, amount,
    // presented flag, bank. The order key is month times 100 plus day, here 3 * 100 + 16 = 316,
    // and the flag cell is empty because the receipt is not presented.
    QCOMPARE(mGridTexts(ui.grid).at(1),
             QStringLiteral("%1|2025|316|16/03/2025|Bianchi|12/2025|980,50||Banca Beta").arg(m_f.tomorrow));
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale RiBa: 2"));
    QVERIFY(!ui.w->findChild<QWidget *>(QStringLiteral("picFocus")));
    // Receipts are not created, edited or deleted from this list, so the buttons must be absent,
    // not merely disabled.
    for (const char *k : {"nuovo", "modifica", "elimina"})
        QVERIFY(!ui.button(k));
    QCOMPARE(ui.button("anteprima_lista")->text(), QStringLiteral("Anteprima"));
    // A filter click keeps the focus where it was.
    auto *opt = mChild<QRadioButton>(ui.w, "optTipo_2");
    mClick(ui.w, "optTipo_2");
    // Yesterday's, today's and tomorrow's receipts plus the header make four rows. Waiting for
    // them means the focus is read after the reload, when it must still be on the option that was
    // clicked.
    QTRY_COMPARE_WITH_TIMEOUT(ui.grid->rows(), 4, kWaitBoundMs);
    QCOMPARE(mFocusName(), opt->objectName());
}

void TestFrmListPresentazioneRiBa::filtersAndBank_data()
{
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("option");
    // An index into the bank box, not a bank key: 0 is "Qualsiasi", 1 Banca Alfa, 2 Banca Beta.
    QTest::addColumn<int>("bank");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Tutte entrambe Qualsiasi") << "Tutte" << "optTipo_2" << 0 << "paidYesterday,today,tomorrow,next1,next2";
    QTest::newRow("Tutte presentate") << "Tutte" << "optTipo_1" << 0 << "paidYesterday";
    QTest::newRow("Tutte presentate Alfa") << "Tutte" << "optTipo_1" << 1 << "paidYesterday";
    // The single presented receipt belongs to Banca Alfa, so the same filter under Beta gives an
    // empty list and takes the test into its branch for disabled buttons.
    QTest::newRow("Tutte presentate Beta") << "Tutte" << "optTipo_1" << 2 << "";
    QTest::newRow("Marzo entrambe Beta") << "Marzo" << "optTipo_2" << 2 << "tomorrow";
    QTest::newRow("Dicembre non presentate") << "Dicembre" << "optTipo_0" << 0 << "next1,next2";
    QTest::newRow("Novembre (2024 invoice)") << "Novembre" << "optTipo_2" << 0 << "";
}

void TestFrmListPresentazioneRiBa::filtersAndBank()
{
    QFETCH(QString, period);
    QFETCH(QString, option);
    QFETCH(int, bank);
    QFETCH(QString, expected);
    RegisterUi ui = openList();
    QVERIFY(ui.w);
    ui.choosePeriod(period);
    mClick(ui.w, option.toLatin1().constData());
    mChild<QComboBox>(ui.w, "cmbBanca")->setCurrentIndex(bank);
    const QList<qint64> want = mCodesOf(m_f, expected);
    // Period, option and bank are changed one after the other, so the grid may pass through other
    // contents; the wait is for the list that fits all three.
    QTRY_COMPARE_WITH_TIMEOUT(mGridColumn(ui.grid, 0).join(','), want.isEmpty() ? QString() : mCodesText(want),
                              kWaitBoundMs);
    // The tag is what tells an empty list from a filled one, and it must be blank again as soon as
    // there are receipts.
    QCOMPARE(ui.grid->tag(), want.isEmpty() ? QStringLiteral("empty") : QString());
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale RiBa: %1").arg(want.size()));
    // With no receipts there is nothing to mark or print, but the totals and the bank assignment
    // stay available. The schedule list differs here: it disables its totals too.
    if (want.isEmpty()) {
        QVERIFY(!ui.button("presentata")->isEnabled());
        QVERIFY(!ui.button("non_presentata")->isEnabled());
        QVERIFY(!ui.button("stampa_lista")->isEnabled());
        QVERIFY(ui.button("totali")->isEnabled());
        QVERIFY(ui.button("imp_banca")->isEnabled());
    }
}

void TestFrmListPresentazioneRiBa::presentButtons_data()
{
    QTest::addColumn<QString>("option");
    // Grid rows, counted from 1 because row 0 is the header. Equal values of from and to stand for
    // a single click.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("presentata");
    QTest::addColumn<bool>("nonPresentata");
    // Under "Tutte" (the December receipts presented too): row 1 is the
    // presented receipt when "&Entrambe" shows it.
    QTest::newRow("one presented row") << "optTipo_2" << 1 << 1 << false << true;
    QTest::newRow("one row not presented") << "optTipo_2" << 2 << 2 << true << false;
    // Rows 1 to 3 are presented, not presented, not presented. A mixed selection enables both
    // buttons, since each of them has at least one row to change.
    QTest::newRow("several, entrambe") << "optTipo_2" << 1 << 3 << true << true;
    QTest::newRow("several, non presentate") << "optTipo_0" << 1 << 2 << true << false;
    // Needs three presented receipts: yesterday's and the two December ones that the test marks
    // before it opens the list.
    QTest::newRow("several, presentate") << "optTipo_1" << 1 << 3 << false << true;
}

void TestFrmListPresentazioneRiBa::presentButtons()
{
    QFETCH(QString, option);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, presentata);
    QFETCH(bool, nonPresentata);
    // Written before the list is opened, so the first load already sees the December receipts as
    // presented.
    TestEnv::exec("UPDATE tb_scadenze SET B_ScaRiBaPresentata = -1 WHERE I_CodScadenza IN (?, ?)", {m_f.next1, m_f.next2});
    RegisterUi ui = openList();
    QVERIFY(ui.w);
    ui.choosePeriod(QStringLiteral("Tutte"));
    mClick(ui.w, option.toLatin1().constData());
    QTRY_VERIFY_WITH_TIMEOUT(ui.grid->rows() >= 2 && ui.grid->tag().isEmpty(), kWaitBoundMs);
    clickRow(ui, from);
    if (to != from)
        clickRow(ui, to, Qt::ShiftModifier);
    // rowSel is the far end of the selection. The buttons are checked only after it has arrived,
    // because their state depends on the whole range.
    QTRY_COMPARE_WITH_TIMEOUT(ui.grid->rowSel(), to, kWaitBoundMs);
    QCOMPARE(ui.button("presentata")->isEnabled(), presentata);
    QCOMPARE(ui.button("non_presentata")->isEnabled(), nonPresentata);
}

// Marks and unmarks the same five receipts in three stages, each starting from what the one before
// left in the data file: first under "&Entrambe", where rows stay, then under the two narrower
// options, where the changed rows drop out. The stages can't be reordered.
void TestFrmListPresentazioneRiBa::markingRangesBothWays()
{
    RegisterUi ui = openList();
    QVERIFY(ui.w);
    showAll(ui);
    // The "Presentata" column centred, every cell in the marker style.
    QCOMPARE(ui.grid->colAlignment(7), flexAlignCenterCenter);
    for (int r = 1; r < ui.grid->rows(); ++r)
        QVERIFY(ui.grid->cellFontBold(r, 7));
    const QList<qint64> range = mCodesOf(m_f, "paidYesterday,today,tomorrow");
    // Rows 1 to 3 by Shift+click: a presented and two not presented.
    clickRow(ui, 1);
    clickRow(ui, 3, Qt::ShiftModifier);
    QTRY_COMPARE_WITH_TIMEOUT(ui.grid->rowSel(), 3, kWaitBoundMs);
    // F3 marks the selected rows as presented and F6 takes the mark away. The first row is marked
    // already, and F3 over the mixed range must accept it without a message.
    mKey(Qt::Key_F3);
    QTRY_COMPARE_WITH_TIMEOUT(presented(range), QStringLiteral("-1,-1,-1"), kWaitBoundMs);
    QCOMPARE(mGridColumn(ui.grid, 7).mid(0, 3), (QStringList{"*", "*", "*"}));
    QCOMPARE(mGridColumn(ui.grid, 0).size(), 5);   // "&Entrambe": no reload
    // The same range back by Shift+Down from row 1.
    clickRow(ui, 1);
    // The plain click has shrunk the selection to row 1, so two steps with Shift held reach row 3.
    mKey(Qt::Key_Down, Qt::ShiftModifier);
    mKey(Qt::Key_Down, Qt::ShiftModifier);
    QTRY_COMPARE_WITH_TIMEOUT(ui.grid->rowSel(), 3, kWaitBoundMs);
    mKey(Qt::Key_F6);
    QTRY_COMPARE_WITH_TIMEOUT(presented(range), QStringLiteral("0,0,0"), kWaitBoundMs);
    QCOMPARE(mGridColumn(ui.grid, 7).mid(0, 3), (QStringList{"", "", ""}));
    QCOMPARE(m_env->messages().count(), 0);

    // Under "&Non Presentate" the marked rows leave the list.
    mClick(ui.w, "optTipo_0");
    // F6 has left all five receipts unmarked, so this option lists them all: five rows and the
    // header.
    QTRY_COMPARE_WITH_TIMEOUT(ui.grid->rows(), 6, kWaitBoundMs);
    ui.chooseCriterion(1);
    clickRow(ui, 1);
    clickRow(ui, 2, Qt::ShiftModifier);
    QTRY_COMPARE_WITH_TIMEOUT(ui.grid->rowSel(), 2, kWaitBoundMs);
    // The criterion has re-sorted the rows, so the two codes are read from the grid instead of
    // being named from the fixture. They are also what the later checks look for in the data file.
    const QStringList taken = mGridColumn(ui.grid, 0).mid(0, 2);
    ui.button("presentata")->trigger();
    // Two of five receipts leave, and three rows plus the header remain. Unlike the marking under
    // "&Entrambe", this one reloads the list and so clears the criterion.
    QTRY_COMPARE_WITH_TIMEOUT(ui.grid->rows(), 4, kWaitBoundMs);
    QCOMPARE(ui.criterio->currentIndex(), -1);
    for (const QString &c : taken)
        QVERIFY(!mGridColumn(ui.grid, 0).contains(c));
    QCOMPARE(presented({taken.at(0).toLongLong(), taken.at(1).toLongLong()}), QStringLiteral("-1,-1"));

    // Under "&Presentate" F6 on both: written, and they leave the list.
    mClick(ui.w, "optTipo_1");
    QTRY_COMPARE_WITH_TIMEOUT(ui.grid->rows(), 3, kWaitBoundMs);
    ui.chooseCriterion(1);
    clickRow(ui, 1);
    clickRow(ui, 2, Qt::ShiftModifier);
    QTRY_COMPARE_WITH_TIMEOUT(ui.grid->rowSel(), 2, kWaitBoundMs);
    mKey(Qt::Key_F6);
    // Both presented receipts are unmarked, so nothing is left under this option and the list goes
    // to its empty state.
    QTRY_COMPARE_WITH_TIMEOUT(ui.grid->tag(), QStringLiteral("empty"), kWaitBoundMs);
    QCOMPARE(ui.criterio->currentIndex(), -1);
    QCOMPARE(presented({taken.at(0).toLongLong(), taken.at(1).toLongLong()}), QStringLiteral("0,0"));
    QCOMPARE(m_env->messages().count(), 0);
}

// With the focus in the search box, Up from row 1 wraps to the last row and
// every move sets the two marking buttons for the row it lands on.
void TestFrmListPresentazioneRiBa::upAndDownFromTheSearchBox()
{
    RegisterUi ui = openList();
    QVERIFY(ui.w);
    showAll(ui);
    clickRow(ui, 1);
    QTRY_COMPARE_WITH_TIMEOUT(ui.grid->row(), 1, kWaitBoundMs);
    auto *valore = mChild<QLineEdit>(ui.w, "txtValore");
    mRefocus(valore);
    const int last = ui.grid->rows() - 1;
    // From row 1 of 5 the moves go 1 to 5, 5 to 1, 1 to 2 and 2 to 1, so the wrap is crossed in
    // both directions, and the buttons change between a presented row and others.
    for (const auto &[key, expected] : {std::pair{Qt::Key_Up, last}, std::pair{Qt::Key_Down, 1},
                                        std::pair{Qt::Key_Down, 2}, std::pair{Qt::Key_Up, 1}}) {
        mKey(key);
        QTRY_COMPARE_WITH_TIMEOUT(ui.grid->row(), expected, kWaitBoundMs);
        const bool presentedRow = ui.grid->textMatrix(expected, 7) == QStringLiteral("*");
        QCOMPARE(ui.button("presentata")->isEnabled(), !presentedRow);
        QCOMPARE(ui.button("non_presentata")->isEnabled(), presentedRow);
        // If a move took the focus to the grid, the next key would no longer test the search box.
        QVERIFY(valore->hasFocus());
    }
    QCOMPARE(m_env->messages().count(), 0);
}

void TestFrmListPresentazioneRiBa::markingFailsWhole_data()
{
    QTest::addColumn<bool>("deleted");   // else a trigger refuses the second row
    QTest::newRow("receipt deleted meanwhile") << true;
    QTest::newRow("statement refused") << false;
}

void TestFrmListPresentazioneRiBa::markingFailsWhole()
{
    QFETCH(bool, deleted);
    RegisterUi ui = openList();
    QVERIFY(ui.w);
    showAll(ui);
    // Rows 2 to 5 are today, tomorrow, next1 and next2. The receipt that fails is the second or
    // the third of the range, so there are rows before and after it that could be written by
    // mistake.
    clickRow(ui, 2);
    clickRow(ui, 5, Qt::ShiftModifier);
    QTRY_COMPARE_WITH_TIMEOUT(ui.grid->rowSel(), 5, kWaitBoundMs);
    const QStringList cells = mGridTexts(ui.grid);
    if (deleted)
        TestEnv::exec("DELETE FROM tb_scadenze WHERE I_CodScadenza = ?", {m_f.next1});
    else
        mFailUpdatesOf(m_f.tomorrow);
    // Taken after the receipt is deleted or the trigger set, so it is the file as F3 finds it.
    // Today's receipt comes before the failing one; if its mark were kept, the comparison below
    // would differ.
    const QString before = mstrRowsOf("SELECT * FROM tb_scadenze ORDER BY 1");
    mKey(Qt::Key_F3);
    QTRY_VERIFY_WITH_TIMEOUT(m_env->messages().contains(268), kWaitBoundMs);
    QCOMPARE(m_env->messages().last().kind, int(MsgKind::Error));
    // A receipt that is gone gives 268 alone. A refused statement gives 100 first and then 268, so
    // 268 closes both cases.
    QCOMPARE(m_env->messages().ids().first(), deleted ? 268 : 100);
    QCOMPARE(mstrRowsOf("SELECT * FROM tb_scadenze ORDER BY 1"), before);
    QVERIFY(ui.grid->isEnabled());
    QVERIFY(ui.w->findChild<QToolBar *>("tlbMain")->isEnabled());
    if (!deleted) {
        QCOMPARE(mGridTexts(ui.grid), cells);
        return;
    }
    // The list is read again without the receipt that is gone, so that the
    // next try marks the ones that are there.
    QStringList remaining = cells;
    // The separator belongs to the prefix: without it code 1 would also match a row that starts
    // with 12.
    remaining.removeIf([&](const QString &row) { return row.startsWith(QString::number(m_f.next1) + '|'); });
    QCOMPARE(remaining.size(), cells.size() - 1);
    QCOMPARE(mGridTexts(ui.grid), remaining);
    // With next1 gone, rows 2 to 4 are today, tomorrow and next2.
    clickRow(ui, 2);
    clickRow(ui, 4, Qt::ShiftModifier);
    QTRY_COMPARE_WITH_TIMEOUT(ui.grid->rowSel(), 4, kWaitBoundMs);
    mKey(Qt::Key_F3);
    const QList<qint64> marked = mCodesOf(m_f, "today,tomorrow,next2");
    QTRY_COMPARE_WITH_TIMEOUT(presented(marked), QStringLiteral("-1,-1,-1"), kWaitBoundMs);
    // Still the one message of the failed try, so the second try has gone through silently.
    QCOMPARE(m_env->messages().ids(), QList<int>{268});
    QCOMPARE(mGridColumn(ui.grid, 0).mid(1, 3).join(','), mCodesText(marked));
    QCOMPARE(mGridColumn(ui.grid, 7).mid(1, 3), (QStringList{"*", "*", "*"}));
}

void TestFrmListPresentazioneRiBa::totalsSheetAndAssignment()
{
    RegisterUi ui = openList();
    QVERIFY(ui.w);
    showAll(ui);
    clickRow(ui, 2);

    QString strTotal, strCaption;
    // The handler is set before the button is triggered, because the popup has to be read and
    // closed while it is open. If no popup appears, w is null, both strings stay empty and the
    // comparisons fail.
    mWhenDialog("frmTotali", [&](QWidget *w) {
        if (!w)
            return;
        strTotal = mChild<QLineEdit>(w, "txtTotale")->text();
        strCaption = mChild<QLabel>(w, "lblEtichettaPeriodo")->text();
        mClick(w, "cmdChiudi");
    });
    ui.button("totali")->trigger();
    QCOMPARE(strCaption, QStringLiteral("RiBa di:"));
    // 900,00 + 1.200,00 + 980,50 + 100,00 + 100,00 = 3.280,50, while the selected row alone would
    // give 1.200,00.
    QCOMPARE(strTotal, QStringLiteral("3.280,50"));   // every row, not the selection

    OpenerRecorder sheet(QStringLiteral("frmStampaPresentazioneRiBa"));
    ui.button("stampa_lista")->trigger();
    ui.button("anteprima_lista")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(sheet.calls.size(), 2, kWaitBoundMs);
    // Period caption, month number (0 for "Tutte"), state option, bank key as text, bank name. The
    // last value is true for the print button and false for the preview. "Qualsiasi" is passed as
    // key "0" with an empty name.
    QCOMPARE(sheet.calls.at(0), (QVariantList{"Tutte", 0, 2, "0", "", true}));
    QCOMPARE(sheet.calls.at(1), (QVariantList{"Tutte", 0, 2, "0", "", false}));
    ui.choosePeriod(QStringLiteral("Marzo"));
    mChild<QComboBox>(ui.w, "cmbBanca")->setCurrentIndex(1);
    QTRY_COMPARE_WITH_TIMEOUT(ui.grid->rows(), 2, kWaitBoundMs);
    ui.button("anteprima_lista")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(sheet.calls.size(), 3, kWaitBoundMs);
    QCOMPARE(sheet.calls.at(2),
             (QVariantList{"Marzo", 3, 2, QString::number(m_f.banks.alfa), "Banca Alfa - Ag. Centro", false}));

    // The assignment dialog gets the list's indexes; 0 leaves the list as
    // it was, -1 reloads it and clears the criterion.
    ui.chooseCriterion(1);
    for (int result : {0, -1}) {
        // While the dialog is supposedly open, the callback takes the bank off every receipt.
        // Under the Banca Alfa filter a reload therefore shows an empty list, and a list that
        // still has its row proves that no reload took place.
        OpenerRecorder dialog(QStringLiteral("frmRiBaImpBanca"), result, {},
                              [](QVariantList &) { TestEnv::exec("UPDATE tb_scadenze SET I_CodBanca = 0"); });
        ui.button("imp_banca")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(dialog.calls.size(), 1, kWaitBoundMs);
        // Month 3, option 2 and bank index 1. The dialog receives the position in the bank box,
        // whereas the printed sheet receives the bank's key.
        QCOMPARE(dialog.calls.at(0).mid(0, 3), (QVariantList{3, 2, 1}));
        QCOMPARE(ui.grid->tag(), result == 0 ? QString() : QStringLiteral("empty"));
        QCOMPARE(ui.criterio->currentIndex(), result == 0 ? 1 : -1);
    }
}

void TestFrmListPresentazioneRiBa::sortsByDueDateAndInvoice()
{
    RegisterUi ui = openList();
    QVERIFY(ui.w);
    showAll(ui);
    // The direction is set first, so that the choice of the criterion already sorts downwards.
    ui.chooseDirection(1);
    ui.chooseCriterion(0);
    QCOMPARE(mGridColumn(ui.grid, 0).join(','), mCodesText(mCodesOf(m_f, "next2,next1,tomorrow,today,paidYesterday")));
    ui.chooseDirection(0);
    ui.chooseCriterion(2);
    // 7/2025 first; the instalments of one invoice keep their order.
    QCOMPARE(mGridColumn(ui.grid, 0).join(','), mCodesText(mCodesOf(m_f, "today,paidYesterday,tomorrow,next1,next2")));
    ui.chooseCriterion(3);
    // Sorted as numbers: as text, "1.200,00" would come before "100,00". The commas inside the
    // amounts are decimal signs, so the string holds five amounts.
    QCOMPARE(mGridColumn(ui.grid, 6).join(','), QStringLiteral("100,00,100,00,900,00,980,50,1.200,00"));
    // A filter reload shows the loaded order again, the criterion still chosen.
    mClick(ui.w, "optTipo_0");
    QTRY_COMPARE_WITH_TIMEOUT(mGridColumn(ui.grid, 0).join(','),
                              mCodesText(mCodesOf(m_f, "today,tomorrow,next1,next2")), kWaitBoundMs);
    // A change of filter leaves the criterion box alone, unlike marking or assigning, which clear
    // it.
    QCOMPARE(ui.criterio->currentIndex(), 3);
}

void TestFrmListPresentazioneRiBa::mainWindowKey()
{
    // Wired before the main window is brought up; the test then requires the menu entry to exist
    // and to be enabled before it tries the key.
    mWireDueDates();
    mdifrmMain::RunMe();
    mdifrmMain *frm = mdifrmMain::instance();
    QVERIFY(frm);
    (void)QTest::qWaitForWindowExposed(frm, kWaitBoundMs);
    QAction *entry = frm->findChild<QAction *>(QStringLiteral("mnuSchede_3"));
    QVERIFY(entry && entry->isEnabled());
    QTest::keySequence(frm, QKeySequence(Qt::SHIFT | Qt::Key_F3));
    QVERIFY(mblnWaitFor([&] { return frm->findChild<frmListPresentazioneRiBa *>() != nullptr; }));
    frm->findChild<frmListPresentazioneRiBa *>()->closeWindow();
    // Nothing returns to the event loop here, so objects handed to deleteLater() would stay alive;
    // the pending deletions are carried out by hand, for the list before the main window is
    // deleted and once more after it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete frm;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_MAIN(TestFrmListPresentazioneRiBa)
#include "tst_frmlistpresentazioneriba.moc"
