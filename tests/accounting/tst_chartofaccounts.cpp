// The chart of accounts: masters, groups and accounts, each list opened
// from the "Contabilità" menu and driven with keys; the messages answered
// by the harness and the tb_* rows read back.
#include "accounting/chartofaccounts.h"
#include "app/mdifrmmain.h"
#include "app/wiring.h"
#include "core/variant.h"
#include "windowdriver.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QKeySequence>

#include <memory>

namespace {

// Finds the action by object name, so 2 looks for "mnuContabilita_2". The result is null when the
// main window has no such child, which is why callers test it before use.
QAction *menuEntry(int intEntry)
{
    return mdifrmMain::instance()->findChild<QAction *>(QStringLiteral("mnuContabilita_%1").arg(intEntry));
}

// A list of the chart as the tests see it.
struct Chart
{
    const char *list;
    const char *entry;
    // Number at the end of the action's object name, as menuEntry() builds it.
    int intMenu;       // its "Contabilità" entry
    Qt::Key key;       // with Ctrl
    const char *table;
    const char *codeCol;
    int intInUse;      // the delete guard's message
    // Expected when F2 is pressed on a record whose row was deleted meanwhile; see recordGone()
    // for which windows report it, and when.
    int intNotFound;   // the record gone
};

const Chart kMasters{"frmListMastri", "frmAnaMastro", 2, Qt::Key_M, "tb_mastri", "A_CodMastro", 291, 289};
const Chart kGroups{"frmListGruppi", "frmAnaGruppo", 3, Qt::Key_K, "tb_gruppi", "A_CodGruppo", 292, 298};
const Chart kAccounts{"frmListConti", "frmAnaConto", 4, Qt::Key_N, "tb_conti", "A_CodConto", 293, 299};
// The reasons' list takes part in the delete and record-gone cases. menuKeysOpenTheLists() leaves
// it out, so its key is not checked there.
const Chart kReasons{"frmListCausaliContabili", "frmAnaCausaleContabile", 5, Qt::Key_W,
                     "tb_causali_contabili_main", "A_CodCausale", 294, 307};

// Turns the list name of a data row back into its constant. It returns a reference to one of the
// four objects above, and the callers rely on that: they tell the subjects apart by address, as in
// &c == &kMasters.
const Chart &chart(const QString &list)
{
    for (const Chart *c : {&kMasters, &kGroups, &kAccounts, &kReasons})
        if (list == QLatin1String(c->list))
            return *c;
    // A name that matches none ends up here, so a misspelt data row would run against the masters.
    return kMasters;
}

// Opens the list by triggering its menu action, not by its key. Returns null when the action is
// missing or disabled, or when the window found is not a ListWindow, so callers verify the result
// before going on.
ListWindow *openFromMenu(const Chart &c)
{
    QAction *a = menuEntry(c.intMenu);
    if (!a || !a->isEnabled())
        return nullptr;
    a->trigger();
    auto *w = qobject_cast<ListWindow *>(mFindWindow(QString::fromLatin1(c.list)));
    // The cases then press keys through mKey(), which names no target window; the focus is put in
    // the search box first so that the keys reach this list.
    if (w)
        mRefocus(mChild<QLineEdit>(w, "txtValore"));
    return w;
}

void exec(const QString &sql, const QList<QVariant> &params = {}) { TestEnv::exec(sql, params); }

void addMaster(const QString &code, const QString &desc, const QString &cls = QStringLiteral("AT"))
{
    exec(QStringLiteral("INSERT INTO tb_mastri (A_CodMastro, A_MastroDescrizione, A_CodClasse) VALUES (?, ?, ?)"),
         {code, desc, cls});
}

// By default the group goes under master "1", which init() inserts, and has no type.
void addGroup(const QString &code, const QString &desc, const QString &type = QString(),
              const QString &master = QStringLiteral("1"))
{
    exec(QStringLiteral("INSERT INTO tb_gruppi (A_CodGruppo, A_GruppoDescrizione, A_CodMastro, A_GruppoTipo) "
                        "VALUES (?, ?, ?, ?)"),
         {code, desc, master, type});
}

// By default the account goes under group "G1" of the fixture, with type "N".
void addAccount(const QString &code, const QString &desc, const QString &group = QStringLiteral("G1"),
                const QString &type = QStringLiteral("N"))
{
    exec(QStringLiteral("INSERT INTO tb_conti (A_CodConto, A_ContoDescrizione, A_CodGruppo, A_ContoTipo) "
                        "VALUES (?, ?, ?, ?)"),
         {code, desc, group, type});
}

QStringList row(const QString &sql, const QList<QVariant> &params = {}) { return mlstFirstRow(sql, params); }

// The table name is put into the text because SQL parameters stand for values, not for
// identifiers. Rows of the fixture are counted too, so expected totals must include them.
qint64 count(const char *table)
{
    return TestEnv::query(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).number(0, 0);
}

// Three records of the subject under test, listed in this order (by
// description, before the fixture's): X1 "Alfa 1", X2 "Alfa 2", X3 "Alfa 3".
void threeRecords(const Chart &c)
{
    const QStringList descs{QStringLiteral("Alfa 1"), QStringLiteral("Alfa 2"), QStringLiteral("Alfa 3")};
    for (int i = 0; i < 3; ++i) {
        const QString code = QStringLiteral("X%1").arg(i + 1);
        // The subject is recognised by address, so c has to be one of the four constants. A copy
        // with equal fields would match none of these tests and drop into the last branch, which
        // inserts accounting reasons.
        if (&c == &kMasters)
            addMaster(code, descs.at(i));
        else if (&c == &kGroups)
            addGroup(code, descs.at(i));
        else if (&c == &kAccounts)
            addAccount(code, descs.at(i));
        else
            exec(QStringLiteral("INSERT INTO tb_causali_contabili_main (A_CodCausale, A_CauDescrizione, "
                                "A_CauMovimento, B_CauPredefinita) VALUES (?, ?, 'GE', 0)"),
                 {code, descs.at(i)});
    }
}

} // namespace

// One environment and one main window serve all the cases. What separates the cases is init(),
// which inserts the fixture, and cleanup(), which closes the lists, empties the tables and forgets
// the messages.
class TestChartOfAccounts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void menuKeysOpenTheLists();
    void masterSave_data();
    void masterSave();
    void groupSave();
    void groupTypeSavedBackUpperCased();
    void accountGroupAndChecks();
    void deleteRunStopsAtRecordInUse_data();
    void deleteRunStopsAtRecordInUse();
    void recordGone_data();
    void recordGone();

private:
    std::unique_ptr<TestEnv> m_env;
    RecordingPresenter &messages() { return m_env->messages(); }
};

void TestChartOfAccounts::initTestCase()
{
    // The environment comes first because wiring and main window are set up on top of it;
    // cleanupTestCase() undoes this in reverse, deleting the window before the environment.
    m_env = std::make_unique<TestEnv>();
    mWireWindowsOnce();
    mdifrmMain::RunMe();
    QVERIFY(mdifrmMain::instance());
    QVERIFY(QTest::qWaitForWindowExposed(mdifrmMain::instance(), kWaitBoundMs));
}

void TestChartOfAccounts::cleanupTestCase()
{
    delete mdifrmMain::instance();
    m_env.reset();
}

void TestChartOfAccounts::init()
{
    // Master "1" and group "G1" under it: the fixture most cases build on.
    addMaster(QStringLiteral("1"), QStringLiteral("Attivo"));
    // Relies on the default master of addGroup(), the "1" inserted just above.
    addGroup(QStringLiteral("G1"), QStringLiteral("Generale"));
}

void TestChartOfAccounts::cleanup()
{
    // A list left open would still be found by mFindWindow() in the next case and show rows read
    // before the tables were emptied.
    for (ListWindow *list : mdifrmMain::instance()->findChildren<ListWindow *>())
        list->closeWindow();
    // Windows that close through deleteLater() are destroyed only when this event is delivered. It
    // is sent here so that the next case does not find them among the children of the main window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const char *t : {"tb_mastri", "tb_gruppi", "tb_conti", "tb_causali_contabili_descrizione",
                          "tb_prima_nota_descrizione", "tb_clienti", "tb_causali_contabili_main",
                          "tb_prima_nota_main"})
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    // The harness keeps adding to its message list. Without this, the exact comparisons of ids()
    // would include those of the previous case.
    messages().clear();
}

void TestChartOfAccounts::menuKeysOpenTheLists()
{
    for (const Chart *c : {&kMasters, &kGroups, &kAccounts}) {
        QAction *a = menuEntry(c->intMenu);
        QVERIFY2(a && a->isEnabled(), c->list);
        QCOMPARE(a->shortcut(), QKeySequence(Qt::CTRL | c->key));
    }
    // The accounts list is opened from the menu, then the keys are chained: Ctrl+M is pressed in
    // the accounts list, Ctrl+K in the masters list that it opened. This shows that the shortcuts
    // work while a list has the focus, not just from the bare main window.
    ListWindow *w = openFromMenu(kAccounts);
    QVERIFY(w);
    for (const Chart *c : {&kMasters, &kGroups}) {
        QTest::keyClick(w->findChild<QLineEdit *>(QStringLiteral("txtValore")), c->key, Qt::ControlModifier);
        QVERIFY2(mblnWaitFor([&] { return mFindWindow(QString::fromLatin1(c->list)) != nullptr; }), c->list);
        // The next key has to start from the list just opened, so w moves on to it.
        w = qobject_cast<ListWindow *>(mFindWindow(QString::fromLatin1(c->list)));
        QVERIFY(w);
    }
}

void TestChartOfAccounts::masterSave_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("how");   // "F9" confirms the class, "Tab" leaves it, "" saves at once
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QStringList>("stored");   // the new master's row; empty: none
    // Blanks around the code are dropped and the class is stored in upper case: " M2 " and "at"
    // become "M2" and "AT".
    QTest::newRow("trimmed, class confirmed")
        << " M2 " << "at" << "F9" << QList<int>{} << QStringList{"M2", "Passivo", "AT"};
    QTest::newRow("class left, found")
        << "M3" << "co" << "Tab" << QList<int>{} << QStringList{"M3", "Passivo", "CO"};
    // The existing master is "M1", so "m1" being refused shows that the duplicate test ignores
    // case.
    QTest::newRow("code of another master, other case") << "m1" << "AT" << "F9" << QList<int>{129} << QStringList{};
    // The same unknown class gives two messages, depending on the way to the save. Saved at once,
    // "ZZ" is still in the box and is refused as unknown, 287. Left with Tab first, the box has
    // been emptied, so the save finds a required field blank, 159.
    QTest::newRow("unknown class saved at once") << "M4" << "ZZ" << "" << QList<int>{287} << QStringList{};
    QTest::newRow("unknown class left, then saved") << "M4" << "ZZ" << "Tab" << QList<int>{159} << QStringList{};
}

void TestChartOfAccounts::masterSave()
{
    QFETCH(QString, code);
    QFETCH(QString, cls);
    QFETCH(QString, how);
    QFETCH(QList<int>, ids);
    QFETCH(QStringList, stored);
    // With "1" from init() this makes two masters: the total expected after a refused save, and
    // one less than after a good one.
    addMaster(QStringLiteral("M1"), QStringLiteral("Esistente"));
    ListWindow *w = openFromMenu(kMasters);
    QVERIFY(w);
    QString strDesClasse, strCodClasse, strFocus;
    // Registered before the Insert key that opens the window. The callback fills the local
    // variables, which are compared after that key press has returned.
    mWhenDialog(QStringLiteral("frmAnaMastro"), [&](QWidget *e) {
        QVERIFY(e);
        mType(e, "txtCodice", code);
        mType(e, "txtDescrizione", QStringLiteral("Passivo"));
        mType(e, "txtCodClasse", cls);
        if (how == QLatin1String("F9"))
            mKey(Qt::Key_F9);
        else if (how == QLatin1String("Tab"))
            mTab();
        // Read before F2, so the texts show what F9 or Tab did to the class and not what the save
        // did.
        strCodClasse = mText(e, "txtCodClasse");
        strDesClasse = mText(e, "txtDesClasse");
        mKey(Qt::Key_F2);
        strFocus = mFocusName();
        // A refused save leaves the window open, and Escape closes it so that the Insert key press
        // can return.
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_Insert);
    QCOMPARE(messages().ids(), ids);
    if (cls == QLatin1String("ZZ") && how == QLatin1String("Tab")) {
        // Left with an unknown class: both boxes emptied, no message.
        QCOMPARE(strCodClasse, QString());
        QCOMPARE(messages().last().text, QStringLiteral("Inserire un valore nel campo denominato 'classe'."));
    }
    // The duplicate code, 129, is left out because its error does not concern the class box; the
    // other refusals must bring the focus back to the class.
    if (!ids.isEmpty() && ids.first() != 129)
        QCOMPARE(strFocus, QStringLiteral("txtCodClasse"));
    if (stored.isEmpty()) {
        QCOMPARE(count("tb_mastri"), 2);
        return;
    }
    QCOMPARE(strDesClasse.isEmpty(), false);
    QCOMPARE(row(QStringLiteral("SELECT A_CodMastro, A_MastroDescrizione, A_CodClasse FROM tb_mastri "
                                "WHERE A_CodMastro = ?"),
                 {stored.first()}),
             stored);
    // "Passivo" comes after "Attivo" and "Esistente" in a list ordered by description, so the new
    // master is expected on the last row, and the panel counts three.
    QCOMPARE(mGridColumn(mMainGrid(w), 0).last(), stored.first());
    QCOMPARE(mRowsPanelText(w), QStringLiteral("Totale mastri: 3"));
}

void TestChartOfAccounts::groupSave()
{
    // With master "1": stored under it, typed "C", listed as "Cliente".
    ListWindow *w = openFromMenu(kGroups);
    QVERIFY(w);
    QString strMaster;
    mWhenDialog(QStringLiteral("frmAnaGruppo"), [&](QWidget *e) {
        QVERIFY(e);
        // Read before anything is typed: master "1" is already filled in when the window for a new
        // group opens.
        strMaster = mText(e, "txtCodMastro") + u'|' + mText(e, "txtDesMastro");
        mType(e, "txtCodice", QStringLiteral("01"));
        mType(e, "txtDescrizione", QStringLiteral("Clienti Italia"));
        mChild<QComboBox>(e, "cmbTipo")->setCurrentIndex(1);
        mKey(Qt::Key_F2);
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_Insert);
    QCOMPARE(messages().ids(), QList<int>{});
    QCOMPARE(strMaster, QStringLiteral("1|Attivo"));
    QCOMPARE(row(QStringLiteral("SELECT A_CodMastro, A_GruppoTipo FROM tb_gruppi WHERE A_CodGruppo = '01'")),
             (QStringList{"1", "C"}));
    QVERIFY(mGridTexts(mMainGrid(w)).contains(QStringLiteral("01|Clienti Italia|Attivo|Cliente")));

    // Without master "1" the save is refused with 289 and writes nothing.
    exec(QStringLiteral("DELETE FROM tb_mastri"));
    mRefocus(mChild<QLineEdit>(w, "txtValore"));
    mWhenDialog(QStringLiteral("frmAnaGruppo"), [&](QWidget *e) {
        QVERIFY(e);
        mType(e, "txtCodice", QStringLiteral("02"));
        mType(e, "txtDescrizione", QStringLiteral("Fornitori"));
        mKey(Qt::Key_F2);
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_Insert);
    // The first half left no messages, so this list holds just those of the second save.
    QCOMPARE(messages().ids(), QList<int>{289});
    // "G1" of the fixture and "01" saved above; "02" was not written.
    QCOMPARE(count("tb_gruppi"), 2);
}

void TestChartOfAccounts::groupTypeSavedBackUpperCased()
{
    // The type is stored in lower case on purpose. The list still shows "Fornitore", and a save
    // without touching the type must write it back as "F".
    addGroup(QStringLiteral("G2"), QStringLiteral("Zeta fornitori"), QStringLiteral("f"));
    ListWindow *w = openFromMenu(kGroups);
    QVERIFY(w);
    FlexGrid *g = mMainGrid(w);
    QCOMPARE(mGridTexts(g), (QStringList{"G1|Generale|Attivo|", "G2|Zeta fornitori|Attivo|Fornitore"}));
    // Grid rows count from 1 here: the second entry of mGridTexts(), G2, is row 2.
    g->setRow(2);
    QString strTipo;
    mWhenDialog(QStringLiteral("frmAnaGruppo"), [&](QWidget *e) {
        QVERIFY(e);
        strTipo = mText(e, "txtTipo");
        mKey(Qt::Key_F2);
    });
    mKey(Qt::Key_F2);
    QCOMPARE(messages().ids(), QList<int>{});
    QCOMPARE(strTipo, QStringLiteral("Fornitore"));
    QCOMPARE(row(QStringLiteral("SELECT A_GruppoTipo FROM tb_gruppi WHERE A_CodGruppo = 'G2'")), QStringList{"F"});
}

// One window goes through three saves, two refused and one good. The messages are collected and
// cleared after each refusal, so every group of ids belongs to a single save.
void TestChartOfAccounts::accountGroupAndChecks()
{
    ListWindow *w = openFromMenu(kAccounts);
    QVERIFY(w);
    QString strMaster, strAfterUnknown;
    QList<QList<int>> ids;
    mWhenDialog(QStringLiteral("frmAnaConto"), [&](QWidget *e) {
        QVERIFY(e);
        mType(e, "txtCodice", QStringLiteral("C1"));
        mType(e, "txtDescrizione", QStringLiteral("Cassa contanti"));
        // A group typed and left fills the master boxes.
        mType(e, "txtCodGruppo", QStringLiteral("g1"));
        mTab();
        // Typed as "g1", the code is read back as "G1", with the description and the master of
        // that group filled in beside it.
        strMaster = mText(e, "txtCodGruppo") + u'|' + mText(e, "txtDesGruppo") + u'|' + mText(e, "txtCodMastro") +
                    u'|' + mText(e, "txtDesMastro");
        // No type chosen.
        mKey(Qt::Key_F2);
        ids << messages().ids();
        messages().clear();
        // An unknown group saved before it was confirmed.
        mChild<QComboBox>(e, "cmbTipo")->setCurrentIndex(2);
        mType(e, "txtCodGruppo", QStringLiteral("NOPE"));
        mKey(Qt::Key_F2);
        ids << messages().ids();
        messages().clear();
        // The focus is read before Tab moves it on. The texts are read after, when leaving the box
        // has emptied it: together they give "txtCodGruppo||".
        strAfterUnknown = mFocusName();
        // Left: group and master boxes emptied.
        mTab();
        strAfterUnknown += u'|' + mText(e, "txtCodGruppo") + u'|' + mText(e, "txtCodMastro");
        mType(e, "txtCodGruppo", QStringLiteral("G1"));
        // F9 confirms the group this time, after which the save goes through without a message.
        mKey(Qt::Key_F9);
        mKey(Qt::Key_F2);
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_Insert);
    QCOMPARE(strMaster, QStringLiteral("G1|Generale|1|Attivo"));
    QCOMPARE(ids, (QList<QList<int>>{{159}, {290}}));
    QCOMPARE(strAfterUnknown, QStringLiteral("txtCodGruppo||"));
    QCOMPARE(messages().ids(), QList<int>{});
    // No WHERE is needed: init() adds no account, so the row read must be the one saved here.
    QCOMPARE(row(QStringLiteral("SELECT A_CodConto, A_ContoDescrizione, A_CodGruppo, A_ContoTipo FROM tb_conti")),
             (QStringList{"C1", "Cassa contanti", "G1", "C"}));
    QCOMPARE(mGridTexts(mMainGrid(w)), QStringList{"C1|Cassa contanti|Generale|Attivo|Cassa"});
}

void TestChartOfAccounts::deleteRunStopsAtRecordInUse_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("use");   // the statement that makes X2 in use
    // The 'x2' in lower case, here and in the registration row below, checks that the guard finds
    // the use whatever the case of the code.
    QTest::newRow("master by a group") << "frmListMastri"
                                       << "INSERT INTO tb_gruppi (A_CodGruppo, A_CodMastro) VALUES ('GX', 'x2')";
    QTest::newRow("group by an account") << "frmListGruppi"
                                         << "INSERT INTO tb_conti (A_CodConto, A_CodGruppo) VALUES ('CX', 'X2')";
    QTest::newRow("group by a reason line")
        << "frmListGruppi"
        << "INSERT INTO tb_causali_contabili_descrizione (A_CodCausale, A_CodGruppo) VALUES ('R', 'X2')";
    QTest::newRow("group by a journal line")
        << "frmListGruppi" << "INSERT INTO tb_prima_nota_descrizione (N_RegAnno, A_CodGruppo) VALUES (2024, 'X2')";
    QTest::newRow("account by a reason line")
        << "frmListConti"
        << "INSERT INTO tb_causali_contabili_descrizione (A_CodCausale, A_CodConto) VALUES ('R', 'X2')";
    QTest::newRow("account by a journal line")
        << "frmListConti" << "INSERT INTO tb_prima_nota_descrizione (N_RegAnno, A_CodConto) VALUES (2024, 'X2')";
    QTest::newRow("account by a customer")
        << "frmListConti" << "INSERT INTO tb_clienti (A_CliTipo, A_CodConto) VALUES ('CLI', 'X2')";
    QTest::newRow("account by a supplier")
        << "frmListConti" << "INSERT INTO tb_clienti (A_CliTipo, A_CodContoFor) VALUES ('FOR', 'X2')";
    QTest::newRow("reason by a registration")
        << "frmListCausaliContabili"
        << "INSERT INTO tb_prima_nota_main (N_RegAnno, A_CodCausaleCont) VALUES (2024, 'x2')";
}

void TestChartOfAccounts::deleteRunStopsAtRecordInUse()
{
    QFETCH(QString, list);
    QFETCH(QString, use);
    const Chart &c = chart(list);
    // Masters: the fixture's group names master "1", kept out of the run.
    threeRecords(c);
    exec(use);
    ListWindow *w = openFromMenu(c);
    QVERIFY(w);
    FlexGrid *g = mMainGrid(w);
    const QStringList before = mGridColumn(g, 0);
    // indexOf() counts from 0 and the grid rows from 1. A missing X1 gives -1 + 1 = 0, which the
    // next check rejects.
    const int first = int(before.indexOf(QStringLiteral("X1"))) + 1;
    QVERIFY(first > 0);
    QCOMPARE(before.mid(first - 1, 3), (QStringList{"X1", "X2", "X3"}));
    g->setRow(first);
    // Selects three rows, for example 1 to 3, so that the record in use is in the middle, with one
    // before it to delete and one after it that must not be reached.
    g->setRowSel(first + 2);
    mKey(Qt::Key_Delete);
    // One 117 for the whole selection, then the guard's message for X2 and nothing about X3.
    QCOMPARE(messages().ids(), (QList<int>{117, c.intInUse}));
    QCOMPARE(messages().last().kind, int(MsgKind::Information));
    QVERIFY(messages().last().text.contains(QStringLiteral(" X2 ")));
    // X1 was deleted before the stop and stays deleted; X2 and X3 remain in grid and table. With
    // the masters, four rows become three and the panel ends with ": 3".
    QStringList after = before;
    after.removeAll(QStringLiteral("X1"));
    QCOMPARE(mGridColumn(g, 0), after);
    QCOMPARE(TestEnv::query(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IN ('X1', 'X2', 'X3')")
                                .arg(QLatin1String(c.table), QLatin1String(c.codeCol)))
                 .number(0, 0),
             2);
    QVERIFY(mRowsPanelText(w).endsWith(QStringLiteral(": %1").arg(after.size())));
}

void TestChartOfAccounts::recordGone_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("beforeOpening");
    for (const Chart *c : {&kMasters, &kGroups, &kAccounts, &kReasons}) {
        QTest::newRow(QByteArray(c->list) + " before opening") << QString::fromLatin1(c->list) << true;
        QTest::newRow(QByteArray(c->list) + " before saving") << QString::fromLatin1(c->list) << false;
    }
}

// Deletes X2 behind the list's back, either before its window is opened or while it is open, and
// checks the message, the rows still shown and the rows left in the table.
void TestChartOfAccounts::recordGone()
{
    QFETCH(QString, list);
    QFETCH(bool, beforeOpening);
    const Chart &c = chart(list);
    threeRecords(c);
    ListWindow *w = openFromMenu(c);
    QVERIFY(w);
    FlexGrid *g = mMainGrid(w);
    const int r = int(mGridColumn(g, 0).indexOf(QStringLiteral("X2"))) + 1;
    g->setRow(r);
    // Taken before the deletion: the list is expected to keep showing X2 afterwards, since neither
    // path reloads it.
    const QStringList rows = mGridTexts(g);
    const QString drop = QStringLiteral("DELETE FROM %1 WHERE %2 = 'X2'").arg(QLatin1String(c.table),
                                                                               QLatin1String(c.codeCol));
    // The small windows of masters, groups and accounts open all the same
    // on a record gone before opening, with empty boxes and no message; the
    // reasons' window says so and stays closed.
    const bool blnOpens = &c != &kReasons;
    if (beforeOpening) {
        exec(drop);
        if (blnOpens) {
            QStringList seen;
            mWhenDialog(QString::fromLatin1(c.entry), [&](QWidget *e) {
                QVERIFY(e);
                seen << mChild<QLabel>(e, "lblAction")->text().section(u' ', 0, 0) << mText(e, "txtCodice")
                     << mText(e, "txtDescrizione");
                mKey(Qt::Key_Escape);
            });
            mKey(Qt::Key_F2);
            // Also proves that the window opened, because seen stays empty if the callback does
            // not run.
            QCOMPARE(seen, (QStringList{"Modifica", "", ""}));
        } else {
            QVERIFY(!mblnOpensModal([] { mKey(Qt::Key_F2); }));
        }
    } else {
        // Starts false, so a window that never opens fails the check below as surely as one that
        // closes on the refused save.
        bool blnOpen = false;
        mWhenDialog(QString::fromLatin1(c.entry), [&](QWidget *e) {
            QVERIFY(e);
            // The window has already loaded X2 here, so it is the save that meets the missing row.
            exec(drop);
            mType(e, "txtDescrizione", QStringLiteral("Cambiata"));
            mKey(Qt::Key_F2);
            blnOpen = e->isVisible();
            mKey(Qt::Key_Escape);
        });
        mKey(Qt::Key_F2);
        QVERIFY(blnOpen);
    }
    QCOMPARE(messages().ids(), beforeOpening && blnOpens ? QList<int>{} : QList<int>{c.intNotFound});
    QCOMPARE(mGridTexts(g), rows);
    // The fixture's own row is taken off for masters and groups. For groups, G1 and X1 to X3 make
    // four, three are left after the deletion, and 3 - 1 = 2: the refused save did not insert X2
    // again.
    QCOMPARE(count(c.table) - (&c == &kMasters ? 1 : &c == &kGroups ? 1 : 0), 2);
}

// The class is declared in this source file, so its moc output is included below; without it the
// meta-object code that Q_OBJECT declares would be undefined at link time.
QTEST_MAIN(TestChartOfAccounts)
#include "tst_chartofaccounts.moc"
