// The sales statistics: the filter dialog frmFiltriStatistiche as its
// opener runs it (kind 1 the date range of the working year, kind 2 one
// customer; the eight texts after the kind), then the two reports opened
// from the main window's Ctrl+Shift+F1 and Ctrl+Shift+F2.
#include "app/mdifrmmain.h"
#include "app/wiring.h"
#include "core/dataenv.h"
#include "core/globals.h"
#include "core/openers.h"
#include "core/session.h"
#include "core/today.h"
#include "pagemodel.h"
#include "reports/frmfiltristatistiche.h"
#include "reports/statisticsreports.h"
#include "ui/print/printenv.h"
#include "ui/print/printtext.h"
#include "windowdriver.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace {

void setYear(int intYear)
{
    // The session is read, changed in one field and written back, so its other values survive the
    // change of year.
    SessionValues s = currentSession();
    s.intFiscalYear = intYear;
    setCurrentSession(s);
}

void addCustomer(int intCode, const QString &strName, const QString &strType)
{
    TestEnv::exec(QStringLiteral("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliTipo) "
                                 "VALUES (?, ?, ?)"),
                  {intCode, strName, strType});
}

// Runs the dialog's opener with kind intKind; steps runs inside it.
int runDialog(int intKind, QVariantList &args, std::function<void(QWidget *)> steps)
{
    // args starts with the kind alone, and the opener adds eight texts: start day, month and year
    // at 1 to 3, end day, month and year at 4 to 6, customer code at 7 and name at 8. The result
    // is -1 when the dialog was confirmed and 0 when it was cancelled.
    args = {intKind};
    // The steps must be registered before the opener runs, since it returns only once the dialog
    // is finished. That is also why callers may capture their local variables by reference.
    mWhenDialog("frmFiltriStatistiche", std::move(steps));
    return mintRunWindow(QStringLiteral("frmFiltriStatistiche"), args);
}

// What a cancelled dialog leaves after the kind: eight empty texts, even when dates or a customer
// were already set in it.
const QVariantList kNothing{"", "", "", "", "", "", "", ""};

// An invoice of a customer: number, day and month texts, year, kind, total.
void addInvoice(int intNumber, const QString &strDay, const QString &strMonth, int intYear, const QString &strKind,
                const QString &strTotal, int intCustomer = 1, const QString &strCustomer = QStringLiteral("Rossi"))
{
    // Day and month are stored as the texts given, so "2" and "02" both occur in the data, while
    // the year is a number. Callers that leave out the customer get number 1, Rossi.
    TestEnv::exec(QStringLiteral("INSERT INTO tb_fatture_main (I_NumFattura, A_FattGiorno, A_FattMese, N_FattAnno, "
                                 "A_FattTipo, A_FattTotale, I_CodCliente, A_FattCliente) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {intNumber, strDay, strMonth, intYear, strKind, strTotal, intCustomer, strCustomer});
}

void addCreditNote(int intNumber, int intYear, const QString &strTotal, int intCustomer)
{
    // The date is fixed at 9/9 of the year given, which lets a test recognise the credit note by
    // "9/9/2025" on the page.
    TestEnv::exec(QStringLiteral("INSERT INTO tb_notecredito_main (I_NumNotaCredito, A_NotCrGiorno, A_NotCrMese, "
                                 "N_NotCrAnno, A_NotCrTotale, I_CodCliente) VALUES (?, '9', '9', ?, ?, ?)"),
                  {intNumber, intYear, strTotal, intCustomer});
}

void addDeliveryNote(int intNumber, int intYear, int intCustomer)
{
    // The date is fixed at 3/10 and the total at 99,00. The total is there to show that the
    // customer's report leaves it out for delivery notes.
    TestEnv::exec(QStringLiteral("INSERT INTO tb_bolle_main (I_NumBolla, A_BollaGiorno, A_BollaMese, N_BollaAnno, "
                                 "A_BollaTotale, I_CodCliente) VALUES (?, '3', '10', ?, '99,00', ?)"),
                  {intNumber, intYear, intCustomer});
}

void pressInMain(int key)
{
    // The shortcut belongs to the main window, so that window has to be active before the key is
    // sent. The wait is bounded and its result is not checked here; a key that went elsewhere
    // shows up as a missing dialog or report in the caller.
    mdifrmMain::instance()->activateWindow();
    mblnWaitFor([] { return QApplication::activeWindow() == mdifrmMain::instance(); });
    mKey(key, Qt::ControlModifier | Qt::ShiftModifier);
}

template <class T>
T *waitReport()
{
    // An already open preview satisfies this wait at once. A caller that runs the same report
    // again may therefore have to wait for the new content itself. If nothing opens in time the
    // result is null, which callers check.
    mblnWaitFor([] { return mOpenPreview<T>() && mOpenPreview<T>()->isVisible(); });
    return mOpenPreview<T>();
}

// Ctrl+Shift+F1 with the range chosen in the dialog.
rptStatData *reportByDate(const QDate &datStart, const QDate &datEnd)
{
    // The dates are captured by value because the handler runs later, from inside the dialog. A
    // QVERIFY in it leaves only the lambda, not the test function.
    mWhenDialog("frmFiltriStatistiche", [=](QWidget *w) {
        QVERIFY(w);
        mChild<QDateEdit>(w, "dtpStart")->setDate(datStart);
        mChild<QDateEdit>(w, "dtpEnd")->setDate(datEnd);
        // Return has to take the same way as the OK button; no click is made here.
        mKey(Qt::Key_Return);
    });
    pressInMain(Qt::Key_F1);
    return waitReport<rptStatData>();
}

// Ctrl+Shift+F2 with the customer chosen in the dialog.
rptStatCliente *reportByCustomer(const QString &strName)
{
    mWhenDialog("frmFiltriStatistiche", [=](QWidget *w) {
        QVERIFY(w);
        auto *c = mChild<QComboBox>(w, "cmbSelezione");
        // findText gives -1 for a name that is not listed, which leaves the box without a choice,
        // and the dialog then refuses to close with OK.
        c->setCurrentIndex(c->findText(strName));
        mKey(Qt::Key_Return);
    });
    pressInMain(Qt::Key_F2);
    return waitReport<rptStatCliente>();
}

// The invoice numbers and the document rows ("number kind amount") printed.
QStringList invoiceNumbers(const PrintKit &kit) { return mlstReportColumn(kit, 113, 1695, 9); }
QStringList documentRows(const PrintKit &kit)
{
    // Numbers and kinds are read as two columns and paired by position. Amounts stay out because
    // delivery notes print none: six documents with two of them delivery notes give only four
    // amounts, and pairing by index would shift.
    const QStringList numbers = mlstReportColumn(kit, 0, 1928, 9);
    const QStringList kinds = mlstReportColumn(kit, 4195, 1814, 9);
    QStringList out;
    // value(i) gives an empty text if a kind is missing, so the comparison fails readably instead
    // of stopping on an index out of range.
    for (int i = 0; i < numbers.size(); ++i)
        out << numbers.at(i) + u' ' + kinds.value(i);
    return out;
}

}  // namespace

// The main window is created once and lives through all tests, while init and cleanup give each
// test and data row its own environment and database. Records added in one test are therefore
// never seen by another.
class TestStatistics : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void dateDialogProposesTodayInTheWorkingYear_data();
    void dateDialogProposesTodayInTheWorkingYear();
    void dateDialogRefusesAnEndBeforeTheStart();
    void dialogCancelled_data();
    void dialogCancelled();
    void customerDialog();
    void customerDialogWithoutCustomers();
    void invoicesOfARange();
    void documentsOfACustomer();
    void pageFlow_data();
    void pageFlow();
    void unopenableDataFileAndNoPrinter();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestStatistics::initTestCase()
{
    m_env = std::make_unique<TestEnv>();
    mWireWindowsOnce();
    mdifrmMain::RunMe();
    // The shortcut tests need a main window that is really on screen, because they activate it
    // before sending keys.
    QVERIFY(QTest::qWaitForWindowExposed(mdifrmMain::instance(), kWaitBoundMs));
    mSetPrinterCheck([] { return false; });
}

void TestStatistics::cleanupTestCase()
{
    mSetPrinterCheck({});
    // The main window is deleted before the environment is let go. m_env is normally empty by
    // then, as cleanup resets it after each test.
    delete mdifrmMain::instance();
    m_env.reset();
}

void TestStatistics::init()
{
    m_env = std::make_unique<TestEnv>();
    // Set again for each test, since the date dialog rows move the working year to 2023 and 2024.
    // The records of the other tests are written for 2025.
    setYear(2025);
}

void TestStatistics::cleanup()
{
    // Previews go first because an open report keeps the shared connection open; only then can the
    // next check tell whether a test left it behind.
    mClosePreviews();
    QVERIFY(!deMERVO().isOpen());
    // Passing a null date keeps the "today" fixed by one row from reaching the next test.
    mSetTodayOverride(QDate());
    m_env.reset();
}

void TestStatistics::dateDialogProposesTodayInTheWorkingYear_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("year");
    QTest::addColumn<QDate>("proposed");
    QTest::newRow("this year") << QDate(2025, 5, 7) << 2025 << QDate(2025, 5, 7);
    QTest::newRow("another working year") << QDate(2026, 12, 17) << 2023 << QDate(2023, 12, 17);
    QTest::newRow("29 February of a leap year") << QDate(2028, 2, 29) << 2024 << QDate(2024, 2, 29);
    // 2025 has no 29 February, so day 29 runs one day past the 28 of the month and the proposal
    // becomes 1 March. In 2024, a leap year, the same today stays 29 February.
    QTest::newRow("29 February without it") << QDate(2028, 2, 29) << 2025 << QDate(2025, 3, 1);
}

// Checks what the dialog proposes, then tries to push the start out of the year, sets an end and
// confirms with Return. The texts handed back to the caller are compared last.
void TestStatistics::dateDialogProposesTodayInTheWorkingYear()
{
    QFETCH(QDate, today);
    QFETCH(int, year);
    QFETCH(QDate, proposed);
    mSetTodayOverride(today);
    setYear(year);
    QVariantList args;
    const int r = runDialog(1, args, [&](QWidget *w) {
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Statistiche"));
        QVERIFY(mChild<QGroupBox>(w, "fraData")->isVisible());
        QVERIFY(!mChild<QGroupBox>(w, "fraSelezione")->isVisible());
        // Start and end begin with the same proposed day and the same limits, 1 January to 31
        // December of the working year.
        for (const char *name : {"dtpStart", "dtpEnd"}) {
            auto *dtp = mChild<QDateEdit>(w, name);
            QCOMPARE(dtp->minimumDate(), QDate(year, 1, 1));
            QCOMPARE(dtp->maximumDate(), QDate(year, 12, 31));
            QCOMPARE(dtp->date(), proposed);
        }
        // The pickers cannot leave the working year.
        mChild<QDateEdit>(w, "dtpStart")->setDate(QDate(year - 1, 12, 31));
        // A date below the minimum is pulled up to it: for 2025, setting 31/12/2024 leaves
        // 1/1/2025. This is also the start day expected in the result.
        QCOMPARE(mChild<QDateEdit>(w, "dtpStart")->date(), QDate(year, 1, 1));
        mChild<QDateEdit>(w, "dtpEnd")->setDate(QDate(year, 3, 5));
        mKey(Qt::Key_Return);
    });
    QCOMPARE(r, -1);
    // Plain numbers, no leading zeros; no customer.
    const QString y = QString::number(year);
    // Start 1/1 and end 5/3 come back as separate texts in the order day, month, year. The last
    // two places belong to the customer and stay empty for kind 1.
    QCOMPARE(args, (QVariantList{1, "1", "1", y, "5", "3", y, "", ""}));
    QVERIFY(m_env->messages().ids().isEmpty());
}

// One dialog run covers both outcomes: OK with 15/2 to 14/2 must be refused with the dialog left
// open, then OK with 15/2 to 15/2 must pass.
void TestStatistics::dateDialogRefusesAnEndBeforeTheStart()
{
    QVariantList args;
    const int r = runDialog(1, args, [&](QWidget *w) {
        QVERIFY(w);
        auto *start = mChild<QDateEdit>(w, "dtpStart");
        auto *end = mChild<QDateEdit>(w, "dtpEnd");
        start->setDate(QDate(2025, 2, 15));
        end->setDate(QDate(2025, 2, 14));
        mClick(w, "cmdOK");
        QCOMPARE(m_env->messages().ids(), QList<int>{192});
        QCOMPARE(m_env->messages().last().kind, int(MsgKind::Warning));
        QVERIFY(w->isVisible());
        // After the refusal the focus is on the start date and both dates keep what was entered,
        // so the user can correct either one.
        QCOMPARE(mFocusNameIn(w), QStringLiteral("dtpStart"));
        QCOMPARE(start->date(), QDate(2025, 2, 15));
        QCOMPARE(end->date(), QDate(2025, 2, 14));
        // One day is a range.
        end->setDate(QDate(2025, 2, 15));
        mClick(w, "cmdOK");
    });
    QCOMPARE(r, -1);
    QCOMPARE(args, (QVariantList{1, "15", "2", "2025", "15", "2", "2025", "", ""}));
    // Still a single 192, so the second click on OK raised no further message.
    QCOMPARE(m_env->messages().ids(), QList<int>{192});
}

void TestStatistics::dialogCancelled_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("how");
    // Two kinds times three ways out give six rows.
    for (int kind : {1, 2})
        for (const char *how : {"Annulla", "Esc", "close box"})
            QTest::addRow("kind %d, %s", kind, how) << kind << QString::fromLatin1(how);
}

void TestStatistics::dialogCancelled()
{
    QFETCH(int, kind);
    QFETCH(QString, how);
    // With a customer and an invoice of the year in the database, a report that stays closed does
    // so because of the cancel and not for want of data.
    addCustomer(1, QStringLiteral("Rossi"), QStringLiteral("CLI"));
    addInvoice(1, "1", "1", 2025, "IMM", "1,00");
    // The same steps serve both halves of the test, first through the opener and then from the
    // shortcut. how and kind are copied into the lambda.
    const auto cancel = [how, kind](QWidget *w) {
        QVERIFY(w);
        // For a customer the first entry is chosen before leaving, which shows that a cancel also
        // discards a choice already made.
        if (kind == 2)
            mChild<QComboBox>(w, "cmbSelezione")->setCurrentIndex(0);
        if (how == QLatin1String("Annulla"))
            mClick(w, "cmdAnnulla");
        else if (how == QLatin1String("Esc"))
            mKey(Qt::Key_Escape);
        else
            w->close();
    };
    QVariantList args;
    QCOMPARE(runDialog(kind, args, cancel), 0);
    // For kind 1 the pickers already show a proposed date, yet none of it may come back.
    QCOMPARE(args, QVariantList{kind} + kNothing);
    // From the main window's key: the dialog closes and nothing opens.
    bool seen = false;
    mWhenDialog("frmFiltriStatistiche", [&](QWidget *w) {
        seen = true;
        cancel(w);
    });
    pressInMain(kind == 1 ? Qt::Key_F1 : Qt::Key_F2);
    // Both conditions are needed. Before the dialog has opened it cannot be found either, so
    // without seen the wait would end at once and prove nothing.
    QVERIFY(mblnWaitFor([&] { return seen && !mFindWindow("frmFiltriStatistiche"); }));
    // Gives a report that would open late the time to do so before the next check looks for one.
    mSettlePreviews();
    QVERIFY(!mOpenPreview<rptStatData>() && !mOpenPreview<rptStatCliente>());
    QVERIFY(!deMERVO().isOpen());
}

// Fornitore, of type FOR, must not be offered; "cli" in small letters and CLIFOR must be. The
// entries are ordered by name, Alfa, Mezzo, Zeta, where an order by code would give Mezzo (5),
// Zeta (7), Alfa (12).
void TestStatistics::customerDialog()
{
    addCustomer(7, QStringLiteral("Zeta"), QStringLiteral("cli"));
    addCustomer(3, QStringLiteral("Fornitore"), QStringLiteral("FOR"));
    addCustomer(12, QStringLiteral("Alfa"), QStringLiteral("CLIFOR"));
    addCustomer(5, QStringLiteral("Mezzo"), QStringLiteral("CLI"));
    QVariantList args;
    const int r = runDialog(2, args, [&](QWidget *w) {
        QVERIFY(w);
        auto *fraData = mChild<QGroupBox>(w, "fraData");
        auto *fraSelezione = mChild<QGroupBox>(w, "fraSelezione");
        QVERIFY(!fraData->isVisible() && fraSelezione->isVisible());
        // The customer frame takes the place of the hidden date frame, so both have the same
        // position.
        QCOMPARE(fraSelezione->pos(), fraData->pos());
        QCOMPARE(fraSelezione->title(), QStringLiteral("Selezionare un cliente"));
        QCOMPARE(mChild<QLabel>(w, "lblSelezione")->text(), QStringLiteral("Clienti:"));
        QCOMPARE(mComboItems(w, "cmbSelezione"), (QStringList{"Alfa", "Mezzo", "Zeta"}));
        auto *combo = mChild<QComboBox>(w, "cmbSelezione");
        // Nothing is chosen beforehand, so a plain OK has to be refused with 249, with the dialog
        // still open and the focus on the box.
        QCOMPARE(combo->currentIndex(), -1);
        mClick(w, "cmdOK");
        QCOMPARE(m_env->messages().ids(), QList<int>{249});
        QCOMPARE(m_env->messages().last().text, QStringLiteral("Selezionare un cliente."));
        QCOMPARE(m_env->messages().last().kind, int(MsgKind::Warning));
        QVERIFY(w->isVisible());
        QCOMPARE(mFocusNameIn(w), QStringLiteral("cmbSelezione"));
        // Index 2 is Zeta in name order, and her code 7 comes back in the seventh place after the
        // kind, followed by the name. The six date texts stay empty.
        combo->setCurrentIndex(2);
        mKey(Qt::Key_Return);
    });
    QCOMPARE(r, -1);
    QCOMPARE(args, (QVariantList{2, "", "", "", "", "", "", "7", "Zeta"}));
}

void TestStatistics::customerDialogWithoutCustomers()
{
    // A failed read: the database error window, then the dialog, empty.
    TestEnv::exec(QStringLiteral("ALTER TABLE tb_clienti RENAME TO tb_clienti_away"));
    QVariantList args;
    const int r = runDialog(2, args, [&](QWidget *w) {
        QVERIFY(w);
        // The message is already there when the dialog appears, so the read failed while the
        // dialog was being prepared and did not stop it from opening.
        QCOMPARE(m_env->messages().ids(), QList<int>{100});
        QCOMPARE(mComboItems(w, "cmbSelezione"), QStringList{});
        mClick(w, "cmdOK");
        // An empty box behaves like one without a choice: OK adds 249 and the dialog stays, which
        // leaves cancelling as the way out.
        QCOMPARE(m_env->messages().ids(), (QList<int>{100, 249}));
        mClick(w, "cmdAnnulla");
    });
    // The table gets its name back before the result is compared, because a failed comparison
    // leaves the function there.
    TestEnv::exec(QStringLiteral("ALTER TABLE tb_clienti_away RENAME TO tb_clienti"));
    QCOMPARE(r, 0);
}

void TestStatistics::invoicesOfARange()
{
    // For 1/2 to 15/2 the records lie on and around the limits: 31/1 and 1/3 fall just outside,
    // 1/2 and 15/02 are the two limits themselves and count. Number 9 has a February date but
    // belongs to 2024.
    addInvoice(4, "31", "1", 2025, "IMM", "100,00", 1, "Rossi");
    addInvoice(3, "15", "02", 2025, "DIF", "300,00", 3, "Verdi");
    addInvoice(2, "1", "2", 2025, "ACC", "200,00", 2, "Bianchi");
    addInvoice(1, "01", "03", 2025, "IMM", "400,00", 4, "Neri");
    addInvoice(9, "10", "2", 2024, "IMM", "900,00", 5, "Anno prima");
    addDeliveryNote(8, 2025, 1);

    rptStatData *w = reportByDate(QDate(2025, 2, 1), QDate(2025, 2, 15));
    QVERIFY(w);
    QVERIFY(m_env->messages().ids().isEmpty());
    QCOMPARE(w->windowTitle(), QStringLiteral("Report fatture per data"));
    // Number 3 was inserted before number 2 and still prints after it.
    QCOMPARE(invoiceNumbers(w->kit()), (QStringList{"2", "3"}));
    const PrintPage &page = w->kit().page(1);
    QString why;
    // The dates print with the day and month texts as stored, "1/2/2025" but "15/02/2025".
    QVERIFY2(mblnInOrder(page.texts(),
                         {"Report fatture per data", "Cliente", "Numero Fattura", "Data Fattura", "Tipo", "Importo €",
                          "Legenda:",
                          "DIF = FATTURA DIFFERITA   -   ACC = FATTURA ACCOMPAGNATORIA   -   IMM = FATTURA IMMEDIATA",
                          "Bianchi", "2", "1/2/2025", "ACC", "200,00", "Verdi", "3", "15/02/2025", "DIF", "300,00",
                          "Data:", "Ora:"},
                         &why),
             qPrintable(why));
    // The legend under the report header, the first block under the legend.
    QCOMPARE(mdblTopOf(page, QStringLiteral("Legenda:")), 1440 + 2160 + 113.0);
    // Top margin 1440, report header 2160 and legend 1125 add up to 4725, where the rows begin.
    // The name lies 227 below that, at 4952.
    QCOMPARE(mdblTopOf(page, QStringLiteral("Bianchi")), 1440 + 2160 + 1125 + 227.0);
    // Two rows of 1005 follow the start at 4725 and the label lies 565 into the report footer:
    // 4725 + 2010 + 565 = 7300.
    QCOMPARE(mdblTopOf(page, QStringLiteral("Data:")), 1440 + 2160 + 1125 + 2 * 1005 + 565.0);
    // Neither a total nor the range prints.
    QVERIFY(!page.findText(QStringLiteral("Totale")) && !page.findText(QStringLiteral("01/02/2025")));

    // One day; the window is the same.
    QCOMPARE(reportByDate(QDate(2025, 1, 31), QDate(2025, 1, 31)), w);
    // 31/1 is the only date with an invoice in this one-day range, so both ends of the range
    // count.
    QCOMPARE(invoiceNumbers(w->kit()), QStringList{"4"});
    // The whole year: the other year's invoice and the delivery note never.
    reportByDate(QDate(2025, 1, 1), QDate(2025, 12, 31));
    // The window was open already, so reportByDate can return before the new rows are in it. The
    // wait looks at the content instead.
    QVERIFY(mblnWaitFor([w] { return invoiceNumbers(w->kit()).size() == 4; }));
    // The order is by number. By date it would be 4, 2, 3, 1 and by customer name 2, 1, 4, 3.
    QCOMPARE(invoiceNumbers(w->kit()), (QStringList{"1", "2", "3", "4"}));
}

void TestStatistics::documentsOfACustomer()
{
    addCustomer(1, QStringLiteral("Rossi"), QStringLiteral("CLI"));
    addCustomer(2, QStringLiteral("Bianchi"), QStringLiteral("CLI"));
    // The documents are inserted out of order and number 1 occurs as invoice, credit note and
    // delivery note, so a report that sorted or matched by number alone would show it.
    addInvoice(3, "5", "3", 2025, "ACC", "30,00");
    addInvoice(1, "6", "3", 2025, "IMM", "10,00");
    addInvoice(5, "7", "3", 2025, "DIF", "50,00");
    addCreditNote(1, 2025, "-5,00", 1);
    addDeliveryNote(7, 2025, 1);
    addDeliveryNote(1, 2025, 1);
    // Other years and customers stay out.
    addInvoice(2, "1", "1", 2024, "ACC", "20,00");
    // Each excluded record differs in one respect: Rossi's documents of 2024 have the wrong year,
    // Bianchi's of 2025 the wrong customer.
    addInvoice(4, "1", "1", 2025, "ACC", "40,00", 2, "Bianchi");
    addCreditNote(2, 2024, "-2,00", 1);
    addDeliveryNote(9, 2025, 2);

    rptStatCliente *w = reportByCustomer(QStringLiteral("Rossi"));
    QVERIFY(w);
    QVERIFY(m_env->messages().ids().isEmpty());
    QCOMPARE(w->windowTitle(), QStringLiteral("Report documenti di vendita"));
    const PrintKit &kit = w->kit();
    // Rows are ordered by the text of the kind and, within a kind, by number. The delivery notes 7
    // and 1 were inserted in that order and print as 1, then 7.
    QCOMPARE(documentRows(kit),
             (QStringList{"3 ACC", "1 DDT", "7 DDT", "5 DIF", "1 IMM", "1 NOT CRED"}));
    // The delivery notes print no amount.
    QCOMPARE(mlstReportColumn(kit, 6236, 2490, 9), (QStringList{"30,00", "50,00", "10,00", "-5,00"}));
    const PrintPage &page = kit.page(1);
    QString why;
    QVERIFY2(mblnInOrder(page.texts(),
                         {"Report documenti di vendita", "Cliente:  Rossi", "Numero documento", "Data documento",
                          "Tipo documento", "Importo €", "Legenda:", "NOT CRED = NOTA DI CREDITO",
                          "DDT = DOCUMENTO DI TRASPORTO", "3", "5/3/2025", "ACC", "30,00", "9/9/2025", "Data:"},
                         &why),
             qPrintable(why));
    // The customer's name is part of the report header, 567 below the top margin of 1440.
    QCOMPARE(mdblTopOf(page, QStringLiteral("Cliente:  Rossi")), 1440 + 567.0);
    // 3/10/2025 is the date of the delivery notes, and the first of them is the second row. Margin
    // 1440, header 1815 and legend 1800 give 5055, one row adds 675 and the text lies 227 further
    // down, at 5957.
    QCOMPARE(mdblTopOf(page, QStringLiteral("3/10/2025")), 1440 + 1815 + 1800 + 675 + 227.0);

    // A customer without documents of the year: no detail.
    addCustomer(6, QStringLiteral("Nuovo"), QStringLiteral("CLIFOR"));
    QCOMPARE(reportByCustomer(QStringLiteral("Nuovo")), w);
    QVERIFY(mblnWaitFor([w] { return w->kit().page(1).findText(QStringLiteral("Cliente:  Nuovo")); }));
    QCOMPARE(documentRows(w->kit()), QStringList{});
    // Without rows the report still has its one page, with the customer in the header and the page
    // footer counted as usual.
    QCOMPARE(w->kit().pageCount(), 1);
    QCOMPARE(mlstReportPageFooter(w->kit().page(1)), (QStringList{"Pagina", "1", "di", "1"}));
}

void TestStatistics::pageFlow_data()
{
    QTest::addColumn<bool>("byCustomer");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");
    // By date, nine rows end at 4725 + 9 * 1005 = 13770 and still fit, but a report footer of 1020
    // after them would reach 14790. That makes the second page at 9 rows, while 8 rows with the
    // footer end at 13785.
    for (const auto &[n, p] : {std::pair{8, 1}, {9, 2}, {19, 2}, {20, 3}})
        QTest::addRow("by date %d", n) << false << n << p;
    // By customer, 12 rows and the report footer end at 14175. With 13 rows they would reach
    // 14850, so a second page is needed.
    for (const auto &[n, p] : {std::pair{12, 1}, {13, 2}})
        QTest::addRow("by customer %d", n) << true << n << p;
}

// Runs both reports directly, without the dialog, and checks the arrangement on every page: page
// numbers, the place of the legend, the bottom margin and where the rows start.
void TestStatistics::pageFlow()
{
    QFETCH(bool, byCustomer);
    QFETCH(int, rows);
    QFETCH(int, pages);
    // Each invoice gets its own number as amount, so "10,00" can later be looked up as the tenth
    // row.
    for (int i = 1; i <= rows; ++i)
        addInvoice(i, "2", "5", 2025, "IMM", QStringLiteral("%1,00").arg(i));
    // The two previews have different types; the cast to the common base lets one pointer serve
    // both cases.
    ReportDesigner *w = byCustomer ? static_cast<ReportDesigner *>(mRunPreview<rptStatCliente>(
                                         QStringLiteral("1"), QStringLiteral("Rossi")))
                                   : mRunPreview<rptStatData>(QStringLiteral("1/5/2025"), QStringLiteral("31/5/2025"));
    QVERIFY(w);
    const PrintKit &kit = w->kit();
    QCOMPARE(kit.pageCount(), pages);
    // Counted over all pages, so no row may be lost or printed twice at a page break.
    QCOMPARE(mlstReportColumn(kit, byCustomer ? 6236 : 6349, byCustomer ? 2490 : 2495, 9).size(), rows);
    const double legend = byCustomer ? 1800 : 1125;
    for (int p = 1; p <= pages; ++p) {
        const PrintPage &page = kit.page(p);
        QCOMPARE(mlstReportPageFooter(page), (QStringList{"Pagina", QString::number(p), "di", QString::number(pages)}));
        // The legend on every page: under the report header on page 1, at
        // the top margin after.
        QCOMPARE(mdblTopOf(page, QStringLiteral("Legenda:")), (p == 1 ? 1440 + (byCustomer ? 1815 : 2160) : 1440) + 113.0);
        // Texts and lines alike must end above the bottom margin of 1440. The small allowance only
        // absorbs rounding in the doubles.
        for (const PrintItem &it : page.items)
            QVERIFY(it.rect.bottom() <= kA4Height - 1440 + 1e-6);
    }
    const double detail = byCustomer ? 675 : 1005;
    // The start of the first row on page 1, as margin, report header and legend: 1440 + 1815 +
    // 1800 = 5055 by customer, 1440 + 2160 + 1125 = 4725 by date.
    const double first = byCustomer ? 5055 : 4725;
    // How many rows page 1 takes. With exactly this many, page 2 carries no row, so its first row
    // is looked up only when there are more, as number 10 or 14.
    const int onFirst = byCustomer ? 13 : 9;
    // One page: the report footer ends where the table says (13785, 14175).
    if (pages == 1)
        QCOMPARE(mdblTopOf(kit.page(1), QStringLiteral("Data:")) - 565 + 1020, first + rows * detail + 1020);
    // Page 2 starts below its legend.
    if (pages > 1 && rows > onFirst)
        QCOMPARE(mdblTopOf(kit.page(2), QStringLiteral("%1,00").arg(onFirst + 1)),
                 1440 + legend + (byCustomer ? 226 : 566));
}

void TestStatistics::unopenableDataFileAndNoPrinter()
{
    addInvoice(1, "2", "5", 2025, "IMM", "1,00");
    // No printer: the report opens; only "Stampa" says 209.
    rptStatData *w = mRunPreview<rptStatData>(QStringLiteral("1/1/2025"), QStringLiteral("31/12/2025"));
    QVERIFY(w && w->isVisible());
    // The button is looked up as QAbstractButton, so the test does not depend on which kind of
    // button it is.
    QTest::mouseClick(w->findChild<QAbstractButton *>(QStringLiteral("cmdStampa")), Qt::LeftButton);
    QCOMPARE(m_env->messages().ids(), QList<int>{209});
    QVERIFY(w->isVisible());
    // The open report holds the shared connection, so it is closed before the connection is
    // pointed at another folder.
    mClosePreviews();

    QTemporaryDir other;
    mWriteUnopenableDataFile(other.path());
    deMERVO().setConnectionFolder(other.path());
    m_env->messages().clear();
    // When the data file cannot be opened the run gives back no window, and message 100 of kind
    // Error is the only sign.
    QVERIFY(!mRunPreview<rptStatData>(QStringLiteral("1/1/2025"), QStringLiteral("31/12/2025")));
    QCOMPARE(m_env->messages().ids(), QList<int>{100});
    QCOMPARE(m_env->messages().last().kind, int(MsgKind::Error));
    // Emptied between the two reports so that each is shown to raise its own single message.
    m_env->messages().clear();
    QVERIFY(!mRunPreview<rptStatCliente>(QStringLiteral("1"), QStringLiteral("Rossi")));
    QCOMPARE(m_env->messages().ids(), QList<int>{100});
    // deMERVO() is shared by all tests, so the folder setting is taken back here; the temporary
    // folder it named is removed when the function ends.
    deMERVO().setConnectionFolder(QString());
}

// QTEST_MAIN supplies main(), and the include after it the meta-object code of the test class
// defined in this .cpp file.
QTEST_MAIN(TestStatistics)
#include "tst_statistics.moc"
