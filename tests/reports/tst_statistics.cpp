// The sales statistics: the filter dialog frmFiltriStatistiche as its
// opener runs it (kind 1 the date range of the working year, kind 2 one
// customer; the eight texts after the kind), then the two reports opened
// from the main window's Ctrl+Shift+F1 and Ctrl+Shift+F2.
#include "core/globals.h"
#include "core/openers.h"
#include "core/session.h"
#include "core/today.h"
#include "reports/frmfiltristatistiche.h"
#include "reports/reportswiring.h"
#include "windowdriver.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

namespace {

void setYear(int intYear)
{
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
    args = {intKind};
    mWhenDialog("frmFiltriStatistiche", std::move(steps));
    return mintRunWindow(QStringLiteral("frmFiltriStatistiche"), args);
}

const QVariantList kNothing{"", "", "", "", "", "", "", ""};

}  // namespace

class TestStatistics : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void dateDialogProposesTodayInTheWorkingYear_data();
    void dateDialogProposesTodayInTheWorkingYear();
    void dateDialogRefusesAnEndBeforeTheStart();
    void dialogCancelled_data();
    void dialogCancelled();
    void customerDialog();
    void customerDialogWithoutCustomers();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestStatistics::initTestCase()
{
    mWireReports();
}

void TestStatistics::init()
{
    m_env = std::make_unique<TestEnv>();
    setYear(2025);
}

void TestStatistics::cleanup()
{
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
    QTest::newRow("29 February without it") << QDate(2028, 2, 29) << 2025 << QDate(2025, 3, 1);
}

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
        for (const char *name : {"dtpStart", "dtpEnd"}) {
            auto *dtp = mChild<QDateEdit>(w, name);
            QCOMPARE(dtp->minimumDate(), QDate(year, 1, 1));
            QCOMPARE(dtp->maximumDate(), QDate(year, 12, 31));
            QCOMPARE(dtp->date(), proposed);
        }
        // The pickers cannot leave the working year.
        mChild<QDateEdit>(w, "dtpStart")->setDate(QDate(year - 1, 12, 31));
        QCOMPARE(mChild<QDateEdit>(w, "dtpStart")->date(), QDate(year, 1, 1));
        mChild<QDateEdit>(w, "dtpEnd")->setDate(QDate(year, 3, 5));
        mKey(Qt::Key_Return);
    });
    QCOMPARE(r, -1);
    // Plain numbers, no leading zeros; no customer.
    const QString y = QString::number(year);
    QCOMPARE(args, (QVariantList{1, "1", "1", y, "5", "3", y, "", ""}));
    QVERIFY(m_env->messages().ids().isEmpty());
}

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
        QCOMPARE(mFocusNameIn(w), QStringLiteral("dtpStart"));
        QCOMPARE(start->date(), QDate(2025, 2, 15));
        QCOMPARE(end->date(), QDate(2025, 2, 14));
        // One day is a range.
        end->setDate(QDate(2025, 2, 15));
        mClick(w, "cmdOK");
    });
    QCOMPARE(r, -1);
    QCOMPARE(args, (QVariantList{1, "15", "2", "2025", "15", "2", "2025", "", ""}));
    QCOMPARE(m_env->messages().ids(), QList<int>{192});
}

void TestStatistics::dialogCancelled_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("how");
    for (int kind : {1, 2})
        for (const char *how : {"Annulla", "Esc", "close box"})
            QTest::addRow("kind %d, %s", kind, how) << kind << QString::fromLatin1(how);
}

void TestStatistics::dialogCancelled()
{
    QFETCH(int, kind);
    QFETCH(QString, how);
    addCustomer(1, QStringLiteral("Rossi"), QStringLiteral("CLI"));
    QVariantList args;
    const int r = runDialog(kind, args, [&](QWidget *w) {
        QVERIFY(w);
        if (kind == 2)
            mChild<QComboBox>(w, "cmbSelezione")->setCurrentIndex(0);
        if (how == QLatin1String("Annulla"))
            mClick(w, "cmdAnnulla");
        else if (how == QLatin1String("Esc"))
            mKey(Qt::Key_Escape);
        else
            w->close();
    });
    QCOMPARE(r, 0);
    QCOMPARE(args, QVariantList{kind} + kNothing);
}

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
        QCOMPARE(fraSelezione->pos(), fraData->pos());
        QCOMPARE(fraSelezione->title(), QStringLiteral("Selezionare un cliente"));
        QCOMPARE(mChild<QLabel>(w, "lblSelezione")->text(), QStringLiteral("Clienti:"));
        QCOMPARE(mComboItems(w, "cmbSelezione"), (QStringList{"Alfa", "Mezzo", "Zeta"}));
        auto *combo = mChild<QComboBox>(w, "cmbSelezione");
        QCOMPARE(combo->currentIndex(), -1);
        mClick(w, "cmdOK");
        QCOMPARE(m_env->messages().ids(), QList<int>{249});
        QCOMPARE(m_env->messages().last().text, QStringLiteral("Selezionare un cliente."));
        QCOMPARE(m_env->messages().last().kind, int(MsgKind::Warning));
        QVERIFY(w->isVisible());
        QCOMPARE(mFocusNameIn(w), QStringLiteral("cmbSelezione"));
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
        QCOMPARE(m_env->messages().ids(), QList<int>{100});
        QCOMPARE(mComboItems(w, "cmbSelezione"), QStringList{});
        mClick(w, "cmdOK");
        QCOMPARE(m_env->messages().ids(), (QList<int>{100, 249}));
        mClick(w, "cmdAnnulla");
    });
    TestEnv::exec(QStringLiteral("ALTER TABLE tb_clienti_away RENAME TO tb_clienti"));
    QCOMPARE(r, 0);
}

QTEST_MAIN(TestStatistics)
#include "tst_statistics.moc"
