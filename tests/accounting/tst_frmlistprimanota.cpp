// The journal list driven as a user drives it: the periods over a year of
// registrations (months with and without their zero, the last 50 by
// identity, a registration whose reason is gone), the criteria in both
// directions, the find, RunMe with a registration number, the delete batch
// checked in the data file, the wizard reached by name, the totals popup,
// the list print's arguments, and the main window's menu key and toolbar.
#include "windowdriver.h"
#include "journalfixture.h"

#include "accounting/accountingwiring.h"
#include "accounting/frmlistprimanota.h"
#include "app/mdifrmmain.h"
#include "core/globals.h"
#include "core/openers.h"
#include "ui/documentlistwindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolBar>

using namespace journalfixture;

namespace {

// A year of 60 registrations entered from number 60 down to 1 (so the
// identities run against the numbers): 1 a posted sale of 1.270,00 (month
// "3"), 2 a purchase of 122,00 with its instalments and purchase row (month
// "03"), 3 a customer credit note of 999,99 (month "3"), 4 a "GE" on a
// customer and a supplier, 5 whose reason was deleted; the others "GE" in
// every month but March and August, every second one stored with its zero.
// Numbers 1 to 10 again in the year before.
void fillYear()
{
    // The order of entry matters: rows go in from 60 down to 1, so whatever picks "the last" by
    // identity gets the low numbers, and a mix-up of number and identity shows at once.
    chart();
    documents();
    static const int months[] = {1, 2, 4, 5, 6, 7, 9, 10, 11, 12};
    for (int n = 60; n >= 1; --n) {
        switch (n) {
        case 1: addRegistration(1, kYear, "VE", 15, {"CLI:42", "RIC:R01"}, {}, "3", "1.270,00"); break;
        case 2: addRegistration(2, kYear, "AC", 15, {"FOR:5", "RIC:R01"}, {}, "03", "122,00"); break;
        case 3: addRegistration(3, kYear, "NC", 4, {"CLI:42", "RIC:R01"}, {}, "3", "999,99"); break;
        case 4: addRegistration(4, kYear, "GE", 0, {"CLI:42", "FOR:5"}, {}, "4"); break;
        case 5: addRegistration(5, kYear, "GE", 0, {}, "GONE", "3"); break;
        default: {
            // The last digit picks the month and the number's parity picks the zero. Number 11
            // takes months[1] and is stored as "2"; number 20 takes months[0] and is stored as
            // "01". March is left to registrations 1, 2, 3 and 5, and August to none.
            const int m = months[n % 10];
            addRegistration(n, kYear, "GE", 0, {"RIC:R01"}, {},
                            n % 2 ? QString::number(m) : QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
        }
        }
    }
    // The same numbers in another year: a load or a delete that went by number without the year
    // would touch these rows too.
    for (int n = 1; n <= 10; ++n)
        addRegistration(n, kYear - 1, "VE", 15, {"CLI:42"}, {}, "3");
}

// The list window and the widgets the tests work on, looked up once by attach(). The pointers are
// borrowed from the window and are no longer valid once it is closed.
struct Ui
{
    DocumentListWindow *w = nullptr;
    FlexGrid *grid = nullptr;
    QComboBox *period = nullptr;
    QComboBox *criterio = nullptr;
    QComboBox *order = nullptr;
    QLabel *rows = nullptr;
    QAction *button(const char *key) const { return w->toolButton(QString::fromLatin1(key)); }
    // A text that is not in the combo gives index -1 and clears the choice. Choosing the period
    // already shown emits no change signal, so it loads nothing.
    void choosePeriod(const QString &text) const { period->setCurrentIndex(period->findText(text)); }
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the signal is emitted by hand after the index is set.
    void chooseCriterion(int i) const
    {
        criterio->setCurrentIndex(i);
        Q_EMIT criterio->activated(i);
    }
    // Item 0 is ascending and item 1 descending. The signal is emitted by hand for the same reason
    // as in chooseCriterion().
    void chooseOrder(bool blnAscending) const
    {
        order->setCurrentIndex(blnAscending ? 0 : 1);
        Q_EMIT order->activated(order->currentIndex());
    }
    // Column 6 holds the registration number as shown. Column 0 is the hidden identity, and the
    // columns between carry the sortable forms of the values.
    QString numbers() const { return mGridColumn(grid, 6).join(','); }
    QString current() const { return grid->textMatrix(grid->row(), 6); }
    // Makes "from" the current row and "to" the other end of the selection, both included. Row 0
    // is the header, so the data starts at 1.
    void selectRows(int from, int to) const
    {
        grid->setRow(from);
        grid->setRowSel(to);
    }
};

// Finds the list as a window of its own. Inside the main window it is a child of the MDI area and
// not top level, which is why mainWindowMenuAndToolbar() looks it up with findChild() instead.
DocumentListWindow *findList()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *l = qobject_cast<DocumentListWindow *>(w); l && l->objectName() == QLatin1String("frmListPrimaNota"))
            return l;
    return nullptr;
}

// With a null window the other members stay null as well, so a test has to check ui.w before it
// uses anything else.
Ui attach(DocumentListWindow *w)
{
    Ui ui;
    ui.w = w;
    if (!w)
        return ui;
    ui.grid = mChild<FlexGrid>(w, "flexMain");
    ui.period = mChild<QComboBox>(w, "cmbVisualizza");
    ui.criterio = mChild<QComboBox>(w, "cmbCriterio");
    ui.order = mChild<QComboBox>(w, "imcTipoOrdinamento");
    ui.rows = mChild<QLabel>(mChild<QStatusBar>(w, "staMain"), "rows");
    return ui;
}

// Goes through RunMe() as the program does, then waits for the window before handing it out. The
// result of the wait is dropped; the caller's QVERIFY(ui.w) tells whether a list was found.
Ui openList(const QString &strNumber = QString())
{
    frmListPrimaNota::RunMe(strNumber);
    Ui ui = attach(findList());
    if (ui.w)
        (void)mWaitWindow(ui.w->objectName());
    return ui;
}

// Records the arguments a window receives by name; act runs before it answers.
struct Recorder
{
    // One entry per call, in order. The arguments are copied before act runs, so what act changes
    // in them is not seen here.
    QList<QVariantList> calls;
    void install(const QString &name, int result = 0, std::function<void(QVariantList &)> act = {})
    {
        // The opener keeps a pointer to this Recorder, which therefore has to be alive whenever
        // the name is opened. An opener registered under the same name is replaced, as cleanup()
        // does with an empty one.
        mRegisterWindow(name, [this, result, act](QVariantList &args) {
            calls << args;
            if (act)
                act(args);
            return result;
        });
    }
};

// Both ends are included: range(6, 9) gives "6,7,8,9". With from above to the result is empty.
QString range(int from, int to)
{
    QStringList out;
    for (int n = from; n <= to; ++n)
        out << QString::number(n);
    return out.join(',');
}

} // namespace

class TestFrmListPrimaNota : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs init() and cleanup() around each test and also around each data row, so every
    // row starts from a new environment.
    void init()
    {
        // The fiscal year is a global that outlives a test, so it is set again each time.
        gintFiscalYear = kYear;
        m_env = std::make_unique<TestEnv>();
    }
    void cleanup()
    {
        // Windows go first and the environment last, so that no list is still open when the
        // environment it was opened under is destroyed.
        mCloseLists();
        // Objects released with deleteLater() go when their event is delivered. Delivering it here
        // keeps findList() in the next test from meeting the old window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Registered openers outlive the test and may point to a Recorder that was local to it; an
        // empty function takes their place.
        for (const char *n : {"frmWizAnaPrimaNota", "frmStampaListPrimaNota", "frmListPrimaNota"})
            mRegisterWindow(QString::fromLatin1(n), {});
        m_env.reset();
    }
    // A slot whose name ends in _data supplies the rows for the slot without the ending, which
    // then runs once per row.
    void periods_data();
    void periods();
    void emptyState();
    void criteria_data();
    void criteria();
    void findAndPeriodChange();
    void runMeWithANumber();
    void deletes();
    void deleteBatchWithAFailure_data();
    void deleteBatchWithAFailure();
    void deleteTheOnlyRowAndFailures();
    void wizardThroughItsOpener();
    void totalsAndPrint();
    void mainWindowMenuAndToolbar();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestFrmListPrimaNota::periods_data()
{
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("numbers");
    // Fifty rows: 1 to 4 make four and 6 to 51 make forty-six. Registration 5, whose reason is
    // gone, does not use up one of the fifty, otherwise the list would end at 50. The ten rows of
    // the year before were entered last of all and do not count either.
    QTest::newRow("Ultime 50: highest identities, by number") << "Ultime 50" << "1,2,3,4," + range(6, 51);
    QTest::newRow("Tutte") << "Tutte" << "1,2,3,4," + range(6, 60);
    // Registration 5 is stored in March too, but is not listed because its reason is missing.
    QTest::newRow("Marzo: 3 and 03") << "Marzo" << "1,2,3";
    // The March rows plus those whose number ends in 0 (January, "01") or 1 (February, "2"), in
    // order of number and not of month.
    QTest::newRow("1° Trimestre") << QString::fromUtf8("1° Trimestre") << "1,2,3,10,11,20,21,30,31,40,41,50,51,60";
    QTest::newRow("Agosto: none") << "Agosto" << "";
}

void TestFrmListPrimaNota::periods()
{
    QFETCH(QString, period);
    QFETCH(QString, numbers);
    fillYear();
    Ui ui = openList();
    QVERIFY(ui.w);
    // A new list opens on "Ultime 50"; the check of currentText() below confirms that for the row
    // that skips the choice.
    if (period != u"Ultime 50")
        ui.choosePeriod(period);
    QCOMPARE(ui.period->currentText(), period);
    QCOMPARE(ui.numbers(), numbers);
    // The expected count comes from the commas: "1,2,3" has two, so 3. An empty string has none as
    // well and needs its own case, or it would count as 1.
    const int n = numbers.isEmpty() ? 0 : int(numbers.count(',')) + 1;
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale registrazioni: %1").arg(n));
    // The grid's tag marks the empty state. The number of rows cannot, because an empty list keeps
    // one blank row.
    QCOMPARE(ui.grid->tag(), n ? QString() : QStringLiteral("empty"));
    if (n == 0)
        return;
    // A load leaves the first data row current. The comparison after it skips the identity in
    // field 0, then expects the hidden values (20250305, 1270,00) followed by the shown ones
    // (5/3/2025, 1.270,00).
    QCOMPARE(ui.grid->row(), 1);
    // The sale's row as the list shows it.
    QCOMPARE(mGridRows(ui.w).first().section('|', 1),
             QStringLiteral("VE|20250305|Vendita|15|1270,00|1|5/3/2025|Vendita|15|1.270,00"));
}

void TestFrmListPrimaNota::emptyState()
{
    chart();
    // The one registration belongs to the year before, so the list is empty because of the year
    // and not because the table is.
    addRegistration(1, kYear - 1, "GE", 0, {});
    Recorder wizard;
    wizard.install(QStringLiteral("frmWizAnaPrimaNota"));
    Ui ui = openList();
    QVERIFY(ui.w);
    QCOMPARE(ui.w->windowTitle(), QStringLiteral("Lista Registrazioni Prima Nota"));
    QCOMPARE(ui.period->count(), 18);
    QCOMPARE(mChild<QLabel>(ui.w, "Label4")->text(), QStringLiteral("Visualizza registr. di:"));
    QCOMPARE(mChild<QLabel>(ui.w, "Label3")->text(), QStringLiteral("REGISTRAZIONI PRIMA NOTA"));
    QStringList buttons;
    // The order of the buttons counts as well as their names and texts; separators are passed
    // over.
    for (QAction *a : mChild<QToolBar>(ui.w, "tlbMain")->actions())
        if (!a->isSeparator())
            buttons << a->objectName() + "|" + a->text() + "|" + a->toolTip();
    QCOMPARE(buttons, (QStringList{"nuovo|Nuova|Nuova Registrazione", "modifica|Modifica|Modifica Registrazione",
                                   "elimina|Elimina|Elimina Registrazione", "aggiorna|Aggiorna|Aggiorna Lista",
                                   "anteprima_lista|Lista|Anteprima Lista Registrazioni", "totali|Totali|Totali",
                                   "chiudi|Chiudi|Chiudi Finestra"}));
    QCOMPARE(mChild<QWidget>(ui.w, "cmdTrova")->toolTip(), QStringLiteral("Trova Registrazione"));
    QCOMPARE(mChild<QLabel>(mChild<QStatusBar>(ui.w, "staMain"), "trova")->toolTip(),
             QStringLiteral("F7 - Trova Registrazione"));
    QCOMPARE(ui.grid->tag(), QStringLiteral("empty"));
    // The header and one blank row.
    QCOMPARE(ui.grid->rows(), 2);
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale registrazioni: 0"));
    // These four need a registration to work on, the three below do not.
    for (const char *k : {"modifica", "elimina", "anteprima_lista", "totali"})
        QVERIFY2(!ui.button(k)->isEnabled(), k);
    for (const char *k : {"nuovo", "aggiorna", "chiudi"})
        QVERIFY2(ui.button(k)->isEnabled(), k);
    // A load ends with the grid enabled, also an empty one.
    QVERIFY(ui.grid->isEnabled());
    // The blank row is still a current row, so both keys and the double click have to see that it
    // holds no registration: no wizard opens and no question is asked.
    mKey(Qt::Key_F2);
    mKey(Qt::Key_Delete);
    Q_EMIT ui.grid->dblClick();
    QVERIFY(wizard.calls.isEmpty());
    QCOMPARE(m_env->messages().count(), 0);
}

void TestFrmListPrimaNota::criteria_data()
{
    QTest::addColumn<int>("criterion");
    QTest::addColumn<QString>("ascending");
    QTest::addColumn<QString>("descending");
    QTest::newRow("Numero") << 0 << "1,2,3,4,5" << "5,4,3,2,1";
    // 5 is of 1 January and 3 of 2 December. The other three share 10 March, stored as "3" or
    // "03": the "GE" (2) comes before the two "VE", which then go by protocol, 2 (registration 4)
    // before 7 (registration 1).
    QTest::newRow("Data: then reason, then protocol") << 1 << "5,2,4,1,3" << "3,1,4,2,5";
    // The two "VE" tie on the reason and again go by protocol, 4 before 1, not by number.
    QTest::newRow("Causale Contabile") << 2 << "3,2,5,4,1" << "1,4,5,2,3";
    // Protocols 0, 2, 3, 7 and 9. The "GE" shows a blank cell but sorts as 0, ahead of the rest.
    QTest::newRow("Protocollo: GE as 0") << 3 << "2,4,3,1,5" << "5,1,3,4,2";
    // 0,50, 50,00, 999,99, 1.234,56 and 10.000,00. Sorted as text, 10.000,00 would come before
    // 50,00 and 999,99 would be last.
    QTest::newRow("Totale Reg.: as numbers") << 4 << "5,3,2,1,4" << "4,1,2,3,5";
}

void TestFrmListPrimaNota::criteria()
{
    QFETCH(int, criterion);
    QFETCH(QString, ascending);
    QFETCH(QString, descending);
    chart();
    // Dates, protocols and totals are chosen so that each criterion gives a different order; the
    // totals are stored as text with Italian separators.
    const struct
    {
        const char *movement;
        int protocol;
        const char *day;
        const char *month;
        const char *total;
    } regs[] = {{"VE", 7, "10", "3", "1.234,56"}, {"GE", 0, "10", "03", "999,99"}, {"AC", 3, "2", "12", "50,00"},
                {"VE", 2, "10", "3", "10.000,00"}, {"NC", 9, "1", "1", "0,50"}};
    for (int i = 0; i < 5; ++i) {
        addRegistration(i + 1, kYear, regs[i].movement, regs[i].protocol, {}, {}, regs[i].month, regs[i].total);
        // addRegistration() is given no day here, so the day is written afterwards. The number
        // alone identifies the row because this test has a single year.
        TestEnv::exec("UPDATE tb_prima_nota_main SET A_RegGiorno = ? WHERE I_NumRegistrazione = ?",
                      {regs[i].day, i + 1});
    }
    Ui ui = openList();
    QVERIFY(ui.w);
    QCOMPARE(ui.grid->textMatrix(2, 9), QString());  // the "GE" registration's protocol
    ui.chooseCriterion(criterion);
    QCOMPARE(ui.numbers(), ascending);
    // After a sort the first row is current again and the focus is in the search field, ready for
    // a value to find.
    QCOMPARE(ui.grid->row(), 1);
    QCOMPARE(mFocusName(), QStringLiteral("txtValore"));
    // The expected descending order is the exact reverse, ties included. Going back to ascending
    // checks that the change of direction works both ways.
    ui.chooseOrder(false);
    QCOMPARE(ui.numbers(), descending);
    ui.chooseOrder(true);
    QCOMPARE(ui.numbers(), ascending);
}

void TestFrmListPrimaNota::findAndPeriodChange()
{
    fillYear();
    Ui ui = openList();
    QVERIFY(ui.w);
    ui.choosePeriod(QStringLiteral("Tutte"));
    // No criterion: the hidden identity. Registration 30 was entered 31st.
    const QString strId = mlstFirstRow("SELECT I_CodRegistrazione FROM tb_prima_nota_main WHERE I_NumRegistrazione = 30 "
                                       "AND N_RegAnno = ?",
                                       {kYear})
                              .value(0);
    // The identity is read from the table instead of assumed. Counting from 1, registration 30 has
    // identity 31, so a search that looked at the numbers would stop at row 31 instead.
    mType(ui.w, "txtValore", strId);
    mKey(Qt::Key_F7);
    QCOMPARE(ui.current(), QStringLiteral("30"));
    // An empty value finds nothing.
    mType(ui.w, "txtValore", QString());
    // The row found before stays current.
    mKey(Qt::Key_F7);
    QCOMPARE(ui.current(), QStringLiteral("30"));
    // "Protocollo": the "GE" registrations show none.
    ui.chooseCriterion(3);
    // Protocol 4 belongs to registration 3. Registration 4 is a "GE" without a protocol, so
    // landing on 3 shows that the search reads the protocol and not the number.
    mType(ui.w, "txtValore", QStringLiteral("4"));
    mKey(Qt::Key_F7);
    QCOMPARE(ui.current(), QStringLiteral("3"));

    // "Totale Reg." descending, then another period: by number again.
    ui.chooseCriterion(4);
    ui.chooseOrder(false);
    QCOMPARE(ui.grid->textMatrix(1, 6), QStringLiteral("1"));  // 1.270,00 the highest
    ui.choosePeriod(QStringLiteral("Marzo"));
    // The combo still names the criterion chosen last, although the new load is sorted by number.
    // The focus goes to picFocus, not to the search field as after a choice of criterion.
    QCOMPARE(ui.criterio->currentText(), QStringLiteral("Totale Reg."));
    QCOMPARE(ui.numbers(), QStringLiteral("1,2,3"));
    QCOMPARE(mFocusName(), QStringLiteral("picFocus"));
}

void TestFrmListPrimaNota::runMeWithANumber()
{
    fillYear();
    Ui ui = openList();
    QVERIFY(ui.w);
    QCOMPARE(ui.period->currentText(), QStringLiteral("Ultime 50"));
    // "Ultime 50" switches to "Tutte" and selects the registration.
    frmListPrimaNota::RunMe(QStringLiteral("57"));
    // RunMe() on an open list uses the same window again. Number 57 is outside "Ultime 50", which
    // ends at 51, so the period has to change before the row can be found.
    QCOMPARE(findList(), ui.w);
    QCOMPARE(ui.period->currentText(), QStringLiteral("Tutte"));
    // Sixty registrations less number 5.
    QCOMPARE(ui.grid->rows() - 1, 59);
    QCOMPARE(ui.current(), QStringLiteral("57"));
    // One row is selected, not a range left over from the row that was current before.
    QCOMPARE(ui.grid->rowSel(), ui.grid->row());
    QVERIFY(ui.grid->isEnabled());
    // Already "Tutte": no reload, the row selected in the list shown.
    TestEnv::exec("DELETE FROM tb_prima_nota_main");
    // The table has just been emptied, so the 59 rows still shown can only be those loaded
    // earlier.
    frmListPrimaNota::RunMe(QStringLiteral("12"));
    QCOMPARE(ui.grid->rows() - 1, 59);
    QCOMPARE(ui.current(), QStringLiteral("12"));
    // An unknown number keeps the current row; no number loads nothing.
    frmListPrimaNota::RunMe(QStringLiteral("999"));
    QCOMPARE(ui.current(), QStringLiteral("12"));
    frmListPrimaNota::RunMe();
    QCOMPARE(ui.grid->rows() - 1, 59);
    // The opener by name takes the number too.
    mWireAccounting();
    // Leaving "Tutte" is needed here: with "Tutte" already shown, RunMe() does not reload and the
    // rows entered again below would not be read. The table is still empty at this point, so
    // "Marzo" has nothing to show until the opener switches the period.
    ui.choosePeriod(QStringLiteral("Marzo"));
    fillYear();
    QVariantList args{QStringLiteral("40")};
    mintRunWindow(QStringLiteral("frmListPrimaNota"), args);
    QCOMPARE(ui.period->currentText(), QStringLiteral("Tutte"));
    QCOMPARE(ui.current(), QStringLiteral("40"));
}

void TestFrmListPrimaNota::deletes()
{
    fillYear();
    Ui ui = openList();
    QVERIFY(ui.w);
    ui.choosePeriod(QStringLiteral("Marzo"));
    QCOMPARE(ui.numbers(), QStringLiteral("1,2,3"));
    // The grid's movement says "GE": the stored "VE" decides all the same.
    ui.grid->setTextMatrix(1, 1, QStringLiteral("GE"));
    // Registration 3 goes meanwhile: its row leaves all the same.
    TestEnv::exec("DELETE FROM tb_prima_nota_main WHERE I_NumRegistrazione = 3 AND N_RegAnno = ?", {kYear});
    // All three rows are selected, the one whose registration is already gone included; the
    // question below therefore still counts 3.
    ui.selectRows(1, 3);
    // No answer is queued, and the deletion goes ahead all the same; a refusal has to be queued
    // with answerNext(), as further down.
    mKey(Qt::Key_Delete);
    // Just the question: a registration that no longer exists is not reported as a failure.
    QCOMPARE(m_env->messages().ids(), QList<int>{117});
    QCOMPARE(m_env->messages().last().text, QStringLiteral("Eliminare i record(3) selezionati?"));
    QCOMPARE(ui.grid->tag(), QStringLiteral("empty"));
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale registrazioni: 0"));
    QVERIFY(!ui.button("elimina")->isEnabled());
    // The sale's and the purchase's instalments of the year, their card rows;
    // the year before's registrations, the invoice's flag, the purchase row stay.
    QCOMPARE(count("SELECT COUNT(*) FROM tb_scadenze WHERE N_FattAnno = ?", {kYear}), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM tb_scadenze_acquisti WHERE N_DocAnno = ?", {kYear}), 0);
    // The delete goes by number and year, so the instalment and the ten registrations of the year
    // before are still there.
    QCOMPARE(count("SELECT COUNT(*) FROM tb_scadenze WHERE N_FattAnno = ?", {kYear - 1}), 1);
    QCOMPARE(count("SELECT COUNT(*) FROM tb_prima_nota_main WHERE N_RegAnno = ?", {kYear - 1}), 10);
    QCOMPARE(count("SELECT COUNT(*) FROM tb_prima_nota_main WHERE N_RegAnno = ? AND I_NumRegistrazione <= 3", {kYear}),
             0);
    QCOMPARE(count("SELECT COUNT(*) FROM tb_saldo WHERE I_CodCliente = 42 AND B_SaldoUpdate = -1"), 3);
    QCOMPARE(count("SELECT COUNT(*) FROM tb_saldo_acquisti WHERE B_SaldoUpdate = -1"), 3);
    QCOMPARE(mstrRowsOf("SELECT B_FattContabilizzata FROM tb_fatture_main"), QStringLiteral("-1"));
    QCOMPARE(count("SELECT COUNT(*) FROM tb_documenti_acquisto"), 1);
    // "No" to the question deletes nothing.
    ui.choosePeriod(QStringLiteral("Tutte"));
    // ids() collects since the last clear(), so the earlier question must go before the next
    // check.
    m_env->messages().clear();
    m_env->messages().answerNext(vbNo);
    // Taken before the key, to compare the data as a whole and not table by table.
    const QString before = snapshot();
    mKey(Qt::Key_Delete);
    QCOMPARE(m_env->messages().ids(), QList<int>{117});
    QCOMPARE(snapshot(), before);
    // 59 rows less the three deleted.
    QCOMPARE(ui.grid->rows() - 1, 56);
}

void TestFrmListPrimaNota::deleteBatchWithAFailure_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("left");
    // The answer to the second question, 118, decides whether the batch goes on after the failure
    // on 12. Registration 11 is gone in both cases: what was deleted before the failure is not
    // taken back.
    QTest::newRow("Yes: the third goes") << int(vbYes) << "1,12";
    QTest::newRow("No: both stay") << int(vbNo) << "1,12,13";
}

void TestFrmListPrimaNota::deleteBatchWithAFailure()
{
    QFETCH(int, answer);
    QFETCH(QString, left);
    chart();
    for (int n : {1, 11, 12, 13})
        addRegistration(n, kYear, "GE", 0, {"RIC:R01"});
    // The trigger makes the database refuse registration 12 alone, the middle one of the three
    // selected, so that there is one before it and one after it.
    TestEnv::exec("CREATE TRIGGER keep12 BEFORE DELETE ON tb_prima_nota_main WHEN OLD.I_NumRegistrazione = 12 "
                  "BEGIN SELECT RAISE(ABORT, 'kept'); END");
    Ui ui = openList();
    QVERIFY(ui.w);
    // Row 1 is registration 1 and stays out; rows 2 to 4 are 11, 12 and 13.
    ui.selectRows(2, 4);
    // Two answers for three messages: the first is for 117, the second for 118. Message 100 takes
    // none, otherwise the "No" would be spent on it.
    m_env->messages().answerNext(vbYes);
    m_env->messages().answerNext(answer);
    mKey(Qt::Key_Delete);
    // A database failure shows 100 before 118.
    QCOMPARE(m_env->messages().ids(), (QList<int>{117, 100, 118}));
    QCOMPARE(ui.numbers(), left);
    // One more than the commas: "1,12" is 2 registrations. The same number is expected in the
    // grid, the status bar and the table.
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale registrazioni: %1").arg(left.count(',') + 1));
    QCOMPARE(count("SELECT COUNT(*) FROM tb_prima_nota_main"), left.count(',') + 1);
    // The failed registration's lines came back with the rollback.
    QCOMPARE(count("SELECT COUNT(*) FROM tb_prima_nota_descrizione WHERE I_NumRegistrazione = 12"), 1);
    // A batch that ends in a failure must still leave the list usable.
    QVERIFY(ui.button("elimina")->isEnabled());
    QVERIFY(ui.grid->isEnabled());
}

void TestFrmListPrimaNota::deleteTheOnlyRowAndFailures()
{
    chart();
    documents();
    addRegistration(7, kYear, "VE", 15, {"CLI:42", "RIC:R01"});
    // Card rows cannot go: the lines deleted before are rolled back.
    TestEnv::exec("CREATE TRIGGER keep BEFORE DELETE ON tb_scheda_contabile BEGIN SELECT RAISE(ABORT, 'kept'); END");
    Ui ui = openList();
    QVERIFY(ui.w);
    // The snapshot shows that a registration goes completely or not at all: the refusal comes at
    // the card rows, after other rows were already deleted.
    const QString before = snapshot();
    m_env->messages().answerNext(vbYes);
    m_env->messages().answerNext(vbNo);
    mKey(Qt::Key_Delete);
    QCOMPARE(m_env->messages().ids(), (QList<int>{117, 100, 118}));
    QCOMPARE(snapshot(), before);
    QCOMPARE(ui.numbers(), QStringLiteral("7"));

    // Without the fault the only row is blanked: the empty state.
    TestEnv::exec("DROP TRIGGER keep");
    m_env->messages().clear();
    // The same row, still current after the failure, is deleted at the second try.
    mKey(Qt::Key_Delete);
    QCOMPARE(m_env->messages().ids(), QList<int>{117});
    QCOMPARE(ui.grid->tag(), QStringLiteral("empty"));
    QCOMPARE(ui.grid->rows(), 2);
    // Also the hidden columns are blank, the identity among them, so the row cannot be taken for a
    // registration.
    QCOMPARE(mGridRows(ui.w).join(QString()).remove('|'), QString());
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale registrazioni: 0"));
    for (const char *k : {"modifica", "elimina", "anteprima_lista", "totali"})
        QVERIFY2(!ui.button(k)->isEnabled(), k);
    // The opposite of a load that finds nothing: emptyState() expects the grid enabled there,
    // while deleting the last row leaves it disabled.
    QVERIFY(!ui.grid->isEnabled());
    QCOMPARE(count("SELECT COUNT(*) FROM tb_scadenze WHERE N_FattAnno = ?", {kYear}), 0);
}

void TestFrmListPrimaNota::wizardThroughItsOpener()
{
    chart();
    Recorder wizard;
    // A new registration written into the empty list, as the wizard does.
    wizard.install(QStringLiteral("frmWizAnaPrimaNota"), -1, [](QVariantList &args) {
        // The wizard receives the list's own grid and status label as object pointers and writes
        // into them directly; it does not hand a row back.
        auto *g = qobject_cast<FlexGrid *>(args.value(1).value<QObject *>());
        auto *panel = qobject_cast<QLabel *>(args.value(2).value<QObject *>());
        // 1 asks for a new registration. The later calls pass 2, so they are recorded but leave
        // the grid as it is.
        if (!g || !panel || args.value(0).toInt() != 1)
            return;
        // Eleven cells, identity first. The protocol is 0 in the hidden column 4 and blank in the
        // shown column 9, as for any "GE".
        const QStringList cells = QStringLiteral("77|GE|20250305|Giroconto|0|10,00|1|5/3/2025|Giroconto||10,00").split('|');
        for (int c = 0; c < cells.size(); ++c)
            g->setTextMatrix(1, c, cells.at(c));
        // Clearing the tag ends the empty state. The buttons are not touched here, so finding them
        // enabled below shows that the list updates them itself after the wizard returns.
        g->setTag(QString());
        panel->setText(QStringLiteral("Totale registrazioni: 1"));
    });
    Ui ui = openList();
    QVERIFY(ui.w);
    QCOMPARE(ui.grid->tag(), QStringLiteral("empty"));
    mKey(Qt::Key_Insert);
    QCOMPARE(wizard.calls.size(), 1);
    // A reference into the recorder's list, which grows with the next call; it is read completely
    // before F2 is sent.
    const QVariantList &n = wizard.calls.first();
    QCOMPARE(n.value(0).toInt(), 1);
    QCOMPARE(n.value(1).value<QObject *>(), static_cast<QObject *>(ui.grid));
    QCOMPARE(n.value(2).value<QObject *>(), static_cast<QObject *>(ui.rows));
    // A new registration has neither number nor identity, so both arguments are empty.
    QCOMPARE(n.value(3).toString() + n.value(4).toString(), QString());
    for (const char *k : {"modifica", "elimina", "anteprima_lista", "totali"})
        QVERIFY2(ui.button(k)->isEnabled(), k);
    QVERIFY(ui.grid->isEnabled());

    // F2 and a double click: the row's number and identity.
    mKey(Qt::Key_F2);
    Q_EMIT ui.grid->dblClick();
    QCOMPARE(wizard.calls.size(), 3);
    for (int i : {1, 2}) {
        const QVariantList &m = wizard.calls.at(i);
        QCOMPARE(m.value(0).toInt(), 2);
        // The number from column 6, then the identity 77 from column 0.
        QCOMPARE(m.value(3).toString(), QStringLiteral("1"));
        QCOMPARE(m.value(4).toString(), QStringLiteral("77"));
    }
}

void TestFrmListPrimaNota::totalsAndPrint()
{
    fillYear();
    Ui ui = openList();
    QVERIFY(ui.w);
    ui.choosePeriod(QStringLiteral("Marzo"));
    // The popup's texts are gathered while the button's action runs, and compared after it has
    // returned.
    const QStringList seen = mShownTextsOf(QStringLiteral("frmTotali"), [&] { ui.button("totali")->trigger(); });
    QVERIFY2(seen.contains(QStringLiteral("Reg. di:")), qPrintable(seen.join('|')));
    QVERIFY(seen.contains(QStringLiteral("Marzo")));
    // 1.270,00 + 122,00 + 999,99 = 2.391,99: the credit note is added like the others, not
    // subtracted.
    QVERIFY(seen.contains(QStringLiteral("2.391,99")));
    QVERIFY(!seen.contains(QStringLiteral("Imponibile:")));
    QVERIFY(!seen.contains(QStringLiteral("IVA:")));
    // The list must be enabled again after the popup, and below after the print.
    QVERIFY(ui.w->isEnabled());

    Recorder print;
    // Stands in for the print window, so that its arguments can be checked without opening it.
    print.install(QStringLiteral("frmStampaListPrimaNota"));
    ui.button("anteprima_lista")->trigger();
    QCOMPARE(print.calls.size(), 1);
    const QVariantList &a = print.calls.first();
    QCOMPARE(a.value(0).value<QObject *>(), static_cast<QObject *>(ui.grid));
    QCOMPARE(a.value(1).toString(), QStringLiteral("Marzo"));
    // The print gets the same total, already formatted, as the popup shows.
    QCOMPARE(a.value(2).toString(), QStringLiteral("2.391,99"));
    QCOMPARE(a.value(3).toBool(), false);
    QVERIFY(ui.w->isEnabled());
}

void TestFrmListPrimaNota::mainWindowMenuAndToolbar()
{
    chart();
    // Without the wiring the accounting windows have no openers by name, which the menu and the
    // toolbar depend on here.
    mWireAccounting();
    mdifrmMain::RunMe();
    mdifrmMain *frm = mdifrmMain::instance();
    QVERIFY(frm);
    (void)QTest::qWaitForWindowExposed(frm, kWaitBoundMs);
    QAction *menu = frm->findChild<QAction *>(QStringLiteral("mnuContabilita_0"));
    QVERIFY(menu && menu->isEnabled());
    QCOMPARE(menu->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F6));
    // Sends the shortcut read from the action, so the keys reach the main window as they would
    // from a keyboard.
    QTest::keySequence(frm, menu->shortcut());
    QVERIFY(mblnWaitFor([&] { return frm->findChild<frmListPrimaNota *>() != nullptr; }));
    QCOMPARE(frm->mdiArea()->subWindowList().size(), 1);
    frm->findChild<frmListPrimaNota *>()->closeWindow();
    // The closed list must really be gone before the toolbar is tried; otherwise the last wait
    // would be met by the window the menu opened.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(mblnWaitFor([&] { return frm->findChild<frmListPrimaNota *>() == nullptr; }));
    auto *tlbMain = frm->findChild<QToolBar *>(QStringLiteral("tlbMain"));
    // Clicks the button itself instead of triggering the action, so a button that is hidden or not
    // connected would be noticed.
    QTest::mouseClick(tlbMain->widgetForAction(frm->findChild<QAction *>(QStringLiteral("prima_nota"))),
                      Qt::LeftButton);
    QVERIFY(mblnWaitFor([&] { return frm->findChild<frmListPrimaNota *>() != nullptr; }));
    // The main window takes the open list with it, before cleanup() destroys the environment.
    delete frm;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The test class is declared in a .cpp file, so the output of moc for it has to be included after
// the class, as the next line does.
QTEST_MAIN(TestFrmListPrimaNota)
#include "tst_frmlistprimanota.moc"
