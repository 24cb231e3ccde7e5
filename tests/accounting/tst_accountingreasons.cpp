// The accounting reasons: the list opened from the "Contabilità" menu, the
// entry window and its model-line editor driven with keys; the messages
// answered by the harness and the reason tables read back.
#include "accounting/chartofaccounts.h"
#include "app/mdifrmmain.h"
#include "app/wiring.h"
#include "core/variant.h"
#include "reasontables.h"
#include "windowdriver.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QRegularExpression>

#include <memory>

namespace {

void exec(const QString &sql, const QList<QVariant> &params = {}) { TestEnv::exec(sql, params); }

// Returns null when the menu action is missing or disabled, or when no such list window appears,
// so callers check the result before using it. The focus goes to the search box so that the keys a
// test presses next reach this window.
ListWindow *openReasons()
{
    QAction *a = mdifrmMain::instance()->findChild<QAction *>(QStringLiteral("mnuContabilita_5"));
    if (!a || !a->isEnabled())
        return nullptr;
    a->trigger();
    auto *w = qobject_cast<ListWindow *>(mFindWindow("frmListCausaliContabili"));
    if (w)
        mRefocus(mChild<QLineEdit>(w, "txtValore"));
    return w;
}

// Writes straight to the tables, past the entry window's checks, so a test can store values such
// as an unknown movement. Each line is given as "group/account/sign".
void addReason(const QString &code, const QString &desc, const QString &movement, const QStringList &lineSpecs,
               int flag = 0)
{
    exec(QStringLiteral("INSERT INTO tb_causali_contabili_main (A_CodCausale, A_CauDescrizione, A_CauMovimento, "
                        "B_CauPredefinita) VALUES (?, ?, ?, ?)"),
         {code, desc, movement, flag});
    for (const QString &l : lineSpecs) {
        // split() keeps empty parts, so "40//A" still gives three: group 40, no account, sign A. A
        // text with fewer than two slashes would break the at() calls below.
        const QStringList p = l.split(u'/');
        exec(QStringLiteral("INSERT INTO tb_causali_contabili_descrizione (A_CodCausale, A_CodGruppo, A_CodConto, "
                            "A_ScritturaSegno) VALUES (?, ?, ?, ?)"),
             {code, p.at(0), p.at(1), p.at(2)});
    }
}

// Types a line into the editor (each code confirmed with F9), picks the
// sign and presses F3.
void addLine(QWidget *e, const QString &group, const QString &account, const QString &sign)
{
    // The group is confirmed before the account is typed because confirming a group empties the
    // account, as accountLookups() checks.
    mType(e, "txtCodGruppo", group);
    mKey(Qt::Key_F9);
    if (!account.isEmpty()) {
        mType(e, "txtCodConto", account);
        mKey(Qt::Key_F9);
    }
    // Position 0 of the box is "D"; whatever else is passed selects position 1, "A". An empty sign
    // leaves the box as it was.
    if (!sign.isEmpty())
        mChild<QComboBox>(e, "cmbSegno")->setCurrentIndex(sign == QLatin1String("D") ? 0 : 1);
    // Changing the box from code does not move the focus, so it is put back in the line editor
    // before F3 is pressed.
    mRefocus(mChild<QLineEdit>(e, "txtCodGruppo"));
    mKey(Qt::Key_F3);
}

// intMovement is a position in the box, normally a Movement value; -1 leaves no movement chosen.
void typeHeader(QWidget *e, const QString &code, const QString &desc, int intMovement)
{
    mType(e, "txtCodice", code);
    mType(e, "txtDescrizione", desc);
    mChild<QComboBox>(e, "cmbMovimento")->setCurrentIndex(intMovement);
}

QCheckBox *defaultBox(QWidget *e) { return mChild<QCheckBox>(e, "chkPredefinita"); }

// Positions in "cmbMovimento", not stored values: VE is 1 here, while the table receives the text
// "VE".
enum Movement { GE = 0, VE = 1, AC = 2, NC = 3, NF = 4 };

} // namespace

// Drives the real windows over one environment and one main window shared by all tests; init()
// seeds the accounts and cleanup() empties the tables. A test registers its dialog handler with
// mWhenDialog() first and then presses the key that opens the window. Handlers copy what they see
// into locals, which are checked once the key call has returned. A QVERIFY that fails inside a
// handler leaves the handler but not the test, so those later checks still run.
class TestAccountingReasons : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void listShowsMovementAndDefault();
    void workedExampleAndSecondDefault();
    void defaultNeedsCustomerAndVatLines();
    void partyRules_data();
    void partyRules();
    void accountLookups();
    void accountPickerBringsPartyGroup();
    void lineKeys();
    void modifyRemovesChangesAndAdds();
    void longReasonKeepsItsCurrentLineOnScreen();
    void failedLineStatementChangesNothing();
    void reasonDeletedBeforeSave();
    void deleteWhoseLinesFailKeepsHeader();

private:
    std::unique_ptr<TestEnv> m_env;
    // Valid between initTestCase() and cleanupTestCase(), while m_env is set.
    RecordingPresenter &messages() { return m_env->messages(); }
};

void TestAccountingReasons::initTestCase()
{
    // The environment comes first, before the windows are wired and the main window is started.
    m_env = std::make_unique<TestEnv>();
    mWireWindowsOnce();
    mdifrmMain::RunMe();
    QVERIFY(mdifrmMain::instance());
    QVERIFY(QTest::qWaitForWindowExposed(mdifrmMain::instance(), kWaitBoundMs));
}

void TestAccountingReasons::cleanupTestCase()
{
    // The reverse of the start: the main window goes while the environment it was built on still
    // exists.
    delete mdifrmMain::instance();
    m_env.reset();
}

void TestAccountingReasons::init()
{
    // A customers group, a suppliers group, revenue and VAT groups with an
    // account each; a customer (5), a supplier only (6).
    exec(QStringLiteral("INSERT INTO tb_mastri (A_CodMastro, A_MastroDescrizione, A_CodClasse) "
                        "VALUES ('1', 'Attivo', 'AT')"));
    // Types C and F mark the customers and suppliers groups; 40 and 22 are ordinary ones. The
    // descriptions are in lower case on purpose: the tests expect them on screen with a capital,
    // "clienti" as "Clienti".
    for (const auto &g : {QStringList{"01", "clienti", "C"}, QStringList{"02", "fornitori", "F"},
                          QStringList{"40", "ricavi", ""}, QStringList{"22", "erario", ""}})
        exec(QStringLiteral("INSERT INTO tb_gruppi (A_CodGruppo, A_GruppoDescrizione, A_CodMastro, A_GruppoTipo) "
                            "VALUES (?, ?, '1', ?)"),
             {g.at(0), g.at(1), g.at(2)});
    exec(QStringLiteral("INSERT INTO tb_conti (A_CodConto, A_ContoDescrizione, A_CodGruppo, A_ContoTipo) VALUES "
                        "('4001', 'vendite merci', '40', 'N'), ('2201', 'iva vendite', '22', 'I')"));
    // Customer 5 is accepted under group 01, while code 6 exists but is a supplier, which is what
    // accountLookups() needs for message 156.
    exec(QStringLiteral("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliTipo) VALUES "
                        "(5, 'rossi spa', 'CLI'), (6, 'bianchi srl', 'FOR')"));
}

void TestAccountingReasons::cleanup()
{
    for (ListWindow *list : mdifrmMain::instance()->findChildren<ListWindow *>())
        list->closeWindow();
    // Deletions put off with deleteLater() are carried out now, so a closed list is not still
    // there to be found by the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Dropped before the tables are emptied: the trigger of deleteWhoseLinesFailKeepsHeader()
    // would refuse the DELETE of the lines left under R1.
    exec(QStringLiteral("DROP TRIGGER IF EXISTS refuse_lines"));
    for (const char *t : {"tb_mastri", "tb_gruppi", "tb_conti", "tb_clienti", "tb_causali_contabili_main",
                          "tb_causali_contabili_descrizione", "tb_prima_nota_main"})
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    // The tests compare the whole list of message ids, so each must start from an empty one.
    messages().clear();
}

void TestAccountingReasons::listShowsMovementAndDefault()
{
    QAction *a = mdifrmMain::instance()->findChild<QAction *>(QStringLiteral("mnuContabilita_5"));
    QVERIFY(a && a->isEnabled());
    QCOMPARE(a->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));
    // Three cases for the list: a known movement, an unknown one ("XX"), whose label stays empty,
    // and a lower-case "ve", which still reads "Vendita". Flag -1 shows as "*".
    addReason(QStringLiteral("A1"), QStringLiteral("Acquisti"), QStringLiteral("AC"), {});
    addReason(QStringLiteral("B1"), QStringLiteral("Boh"), QStringLiteral("XX"), {});
    addReason(QStringLiteral("V1"), QStringLiteral("Vendite"), QStringLiteral("ve"), {}, -1);
    ListWindow *w = openReasons();
    QVERIFY(w);
    FlexGrid *g = mMainGrid(w);
    QCOMPARE(mGridTexts(g), (QStringList{"A1|Acquisti|Acquisto|", "B1|Boh||", "V1|Vendite|Vendita|*"}));
    // Row 0 holds the headings, so row 3 is V1, and column 3 is the default mark.
    QVERIFY(g->cellFontBold(3, 3));
    QCOMPARE(g->cellForeColor(3, 3), QColor(0, 0, 255));
    QCOMPARE(mRowsPanelText(w), QStringLiteral("Totale causali contabili: 3"));
    QCOMPARE(w->toolButton(QStringLiteral("nuovo"))->text(), QStringLiteral("Nuova"));
    // Found by the movement's label.
    auto *criterio = mChild<QComboBox>(w, "cmbCriterio");
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the signal is emitted by hand.
    criterio->setCurrentIndex(2);
    Q_EMIT criterio->activated(2);
    mType(w, "txtValore", QStringLiteral("vend"));
    mKey(Qt::Key_F7);
    QCOMPARE(g->textMatrix(g->row(), 0), QStringLiteral("V1"));
}

void TestAccountingReasons::workedExampleAndSecondDefault()
{
    ListWindow *w = openReasons();
    QVERIFY(w);
    QString strCaption, strFocusAfterSave;
    // Both start at the opposite of the value expected, so a handler that stops early makes the
    // checks fail.
    bool blnShownAgain = false, blnTickedAfter = true;
    mWhenDialog("frmAnaCausaleContabile", [&](QWidget *e) {
        QVERIFY(e);
        typeHeader(e, QStringLiteral("VEN"), QStringLiteral("Vendite"), VE);
        // No sale reason is the default yet, so the box is offered. isHidden() looks at the box's
        // own state and does not depend on its parents being visible.
        QVERIFY(!defaultBox(e)->isHidden());
        strCaption = defaultBox(e)->text();
        mClick(e, "chkPredefinita");
        addLine(e, QStringLiteral("01"), QStringLiteral("5"), QStringLiteral("D"));
        addLine(e, QStringLiteral("40"), QStringLiteral("4001"), QStringLiteral("A"));
        addLine(e, QStringLiteral("22"), QStringLiteral("2201"), QStringLiteral("A"));
        mKey(Qt::Key_F2);
        // Saved from the line editor: once the window has settled, the
        // next reason's code is typed straight into "Codice".
        QCoreApplication::processEvents();
        mKeys(QStringLiteral("VE2"));
        strFocusAfterSave = mFocusName() + u'|' + mText(e, "txtCodice") + u'|' + mText(e, "txtCodGruppo");
        // The same opening: the marks are not read again.
        typeHeader(e, QStringLiteral("VE2"), QStringLiteral("Altre vendite"), VE);
        // VEN has just been saved as the default, yet the box is still offered for a second sale,
        // because this opening keeps the marks it read at its start.
        blnShownAgain = !defaultBox(e)->isHidden();
        defaultBox(e)->setChecked(true);
        addLine(e, QStringLiteral("01"), QStringLiteral("5"), QStringLiteral("D"));
        addLine(e, QStringLiteral("22"), QStringLiteral("2201"), QStringLiteral("A"));
        // The save itself finds the existing default: message 341 appears, the tick is removed and
        // VE2 is not stored.
        mKey(Qt::Key_F2);
        blnTickedAfter = defaultBox(e)->isChecked();
        // After a new reason is saved the window stays open for the next one, so it has to be
        // closed here.
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_Insert);
    QCOMPARE(strCaption, QStringLiteral("Causale predefinita per contabili&zzazione fatture di vendita"));
    QCOMPARE(mlstReasonHeader(QStringLiteral("VEN")), (QStringList{"VEN", "Vendite", "VE", "-1"}));
    QCOMPARE(mlstReasonLines(QStringLiteral("VEN")), (QStringList{"01/5/D", "40/4001/A", "22/2201/A"}));
    QCOMPARE(strFocusAfterSave, QStringLiteral("txtCodice|VE2|"));
    QVERIFY(blnShownAgain);
    QCOMPARE(messages().ids(), QList<int>{341});
    QVERIFY(!blnTickedAfter);
    QCOMPARE(mlstReasonHeader(QStringLiteral("VE2")), QStringList{});
    QCOMPARE(mGridTexts(mMainGrid(w)), QStringList{"VEN|Vendite|Vendita|*"});
    QCOMPARE(mRowsPanelText(w), QStringLiteral("Totale causali contabili: 1"));
    QVERIFY(w->toolButton(QStringLiteral("modifica"))->isEnabled());

    // A new opening: the box stays hidden for a sale, the flag is 0.
    messages().clear();
    // The focus returns to the list so that the next Insert opens the window from there.
    mRefocus(mChild<QLineEdit>(w, "txtValore"));
    bool blnHidden = false;
    mWhenDialog("frmAnaCausaleContabile", [&](QWidget *e) {
        QVERIFY(e);
        typeHeader(e, QStringLiteral("VE3"), QStringLiteral("Terza"), VE);
        blnHidden = defaultBox(e)->isHidden();
        // Ticking the hidden box from code shows that a hidden tick does not count: the reason is
        // saved without a message and with flag 0.
        defaultBox(e)->setChecked(true);
        mKey(Qt::Key_F2);
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_Insert);
    QVERIFY(blnHidden);
    QCOMPARE(messages().ids(), QList<int>{});
    QCOMPARE(mlstReasonHeader(QStringLiteral("VE3")), (QStringList{"VE3", "Terza", "VE", "0"}));
}

void TestAccountingReasons::defaultNeedsCustomerAndVatLines()
{
    ListWindow *w = openReasons();
    QVERIFY(w);
    QStringList focus;
    QString strCaption;
    mWhenDialog("frmAnaCausaleContabile", [&](QWidget *e) {
        QVERIFY(e);
        typeHeader(e, QStringLiteral("NC1"), QStringLiteral("Note"), NC);
        strCaption = defaultBox(e)->text();
        // The longest of the box's captions shows whole, inside the window.
        QCheckBox *box = defaultBox(e);
        // The size hint is the width the whole caption needs; a box narrower than that would cut
        // it.
        QVERIFY2(box->sizeHint().width() <= box->width(),
                 qPrintable(QStringLiteral("needs %1 px, has %2").arg(box->sizeHint().width()).arg(box->width())));
        QVERIFY(box->geometry().right() < e->width());
        mClick(e, "chkPredefinita");
        // First attempt, with no lines at all: message 342, and the focus goes to the group.
        mKey(Qt::Key_F2);
        focus << mFocusName();
        addLine(e, QStringLiteral("01"), QStringLiteral("5"), QStringLiteral("A"));
        addLine(e, QStringLiteral("40"), QStringLiteral("4001"), QStringLiteral("D"));
        // Second attempt, with a customer line and a revenue line but none on a VAT account:
        // message 343, and the focus goes to the account. Account 4001 has type N, while 2201 has
        // type I.
        mKey(Qt::Key_F2);
        focus << mFocusName();
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_Insert);
    QCOMPARE(strCaption, QStringLiteral("Causale predefinita per contabili&zzazione note di credito clienti"));
    QCOMPARE(messages().ids(), (QList<int>{342, 343}));
    QCOMPARE(focus, (QStringList{"txtCodGruppo", "txtCodConto"}));
    QCOMPARE(mlstReasonHeader(QStringLiteral("NC1")), QStringList{});
}

// Each row gives a movement, the groups added in order, the messages expected and the number of
// lines left in the grid. A line on the wrong kind of party is refused at once (0 left); a second
// one of the right kind is refused after the first went in (1 left).
void TestAccountingReasons::partyRules_data()
{
    QTest::addColumn<int>("movement");   // -1 none chosen
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("rows");
    QTest::newRow("sale, second customer") << int(VE) << QStringList{"01", "01"} << QList<int>{334} << 1;
    QTest::newRow("customer credit note, supplier") << int(NC) << QStringList{"02"} << QList<int>{337} << 0;
    QTest::newRow("purchase, customer") << int(AC) << QStringList{"01"} << QList<int>{335} << 0;
    QTest::newRow("supplier credit note, second supplier")
        << int(NF) << QStringList{"02", "02"} << QList<int>{336} << 1;
    // A generic reason has no limit on party lines: two customers and two suppliers all stay.
    QTest::newRow("generic, any number") << int(GE) << QStringList{"01", "01", "02", "02"} << QList<int>{} << 4;
    // Without a movement there is no limit either; -1 is the box's "nothing chosen".
    QTest::newRow("no movement, any number") << -1 << QStringList{"01", "01", "02"} << QList<int>{} << 3;
    // The limit concerns party groups, so group 40 may appear twice in a sale.
    QTest::newRow("sale, ordinary groups") << int(VE) << QStringList{"40", "40", "01"} << QList<int>{} << 3;
}

void TestAccountingReasons::partyRules()
{
    QFETCH(int, movement);
    QFETCH(QStringList, groups);
    QFETCH(QList<int>, ids);
    QFETCH(int, rows);
    ListWindow *w = openReasons();
    QVERIFY(w);
    QStringList grid;
    mWhenDialog("frmAnaCausaleContabile", [&](QWidget *e) {
        QVERIFY(e);
        typeHeader(e, QStringLiteral("R"), QStringLiteral("Regole"), movement);
        // No account is given: the group alone decides whether the line is accepted.
        for (const QString &g : groups)
            addLine(e, g, QString(), QStringLiteral("D"));
        // Read before Escape, while the window's grid is still there.
        grid = mGridTexts(mMainGrid(e));
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_Insert);
    QCOMPARE(messages().ids(), ids);
    // An empty grid still yields one row of eight empty cells, so its size would be 1; the text is
    // compared instead.
    if (rows == 0)
        QCOMPARE(grid, QStringList{QStringLiteral("|||||||")});
    else
        QCOMPARE(grid.size(), rows);
}

void TestAccountingReasons::accountLookups()
{
    ListWindow *w = openReasons();
    QVERIFY(w);
    QStringList seen;
    QString strMsg300;
    mWhenDialog("frmAnaCausaleContabile", [&](QWidget *e) {
        QVERIFY(e);
        // A supplier only under the customers group: 156, F9 sends the
        // focus to the find button, leaving keeps it in the box.
        mType(e, "txtCodGruppo", QStringLiteral("01"));
        // The group has to be confirmed first, since the account is then looked up inside it.
        mKey(Qt::Key_F9);
        mType(e, "txtCodConto", QStringLiteral("6"));
        mKey(Qt::Key_F9);
        // The refused code is also removed from the box, hence "cmdTrovaConto|" with nothing after
        // the bar.
        seen << mFocusName() + u'|' + mText(e, "txtCodConto");
        mType(e, "txtCodConto", QStringLiteral("6"));
        // Leaving the box with Tab runs the same check and gives a second 156, but the focus does
        // not move on.
        mTab();
        seen << mFocusName();
        mType(e, "txtCodConto", QStringLiteral("5"));
        mKey(Qt::Key_F9);
        seen << mText(e, "txtDescConto");
        // Confirming a group empties the account.
        mType(e, "txtCodGruppo", QStringLiteral("40"));
        mKey(Qt::Key_F9);
        seen << mText(e, "txtDescGruppo") + u'|' + mText(e, "txtCodConto") + u'|' + mText(e, "txtDescConto");
        // An account of another group: 300 naming the group.
        mType(e, "txtCodConto", QStringLiteral("2201"));
        mKey(Qt::Key_F9);
        // Kept now because the text names the group, 40, and the ids alone would not show that.
        strMsg300 = messages().last().text;
        // An account under no group brings its group.
        mType(e, "txtCodGruppo", QString());
        // Confirming an empty group lifts the restriction, so 2201 is found this time and fills in
        // group 22 by itself.
        mKey(Qt::Key_F9);
        mType(e, "txtCodConto", QStringLiteral("2201"));
        mKey(Qt::Key_F9);
        seen << mText(e, "txtCodGruppo") + u'|' + mText(e, "txtDescGruppo") + u'|' + mText(e, "txtDescConto");
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_Insert);
    QCOMPARE(messages().ids(), (QList<int>{156, 156, 300}));
    QCOMPARE(seen, (QStringList{"cmdTrovaConto|", "txtCodConto", "Rossi spa", "Ricavi||", "22|Erario|Iva vendite"}));
    QCOMPARE(strMsg300, QStringLiteral("Il conto corrispondente al codice inserito è stato eliminato o non esiste "
                                       "all'interno del gruppo 40."));
}

void TestAccountingReasons::accountPickerBringsPartyGroup()
{
    addReason(QStringLiteral("R1"), QStringLiteral("Generica"), QStringLiteral("GE"), {"40/4001/A"});
    ListWindow *w = openReasons();
    QVERIFY(w);
    QString strAfter;
    bool blnDisabled = false, blnEnabledAgain = false;
    QStringList listed;
    mWhenDialog("frmAnaCausaleContabile", [&](QWidget *e) {
        QVERIFY(e);
        FlexGrid *g = mMainGrid(e);
        mType(e, "txtCodGruppo", QStringLiteral("40"));
        mKey(Qt::Key_F9);
        // The customers list chosen in the picker of an ordinary group.
        mWhenDialog("frmListSearchConti", [&](QWidget *p) {
            QVERIFY(p);
            // The line grid must not be usable while a picker is open.
            blnDisabled = !g->isEnabled();
            // Position 1 lists the customers. It shows a single row, since party 6 is a supplier.
            mChild<QComboBox>(p, "cmbLista")->setCurrentIndex(1);
            auto *list = mChild<FlexGrid>(p, "flexMain");
            listed = mGridTexts(list);
            list->setFocus(Qt::MouseFocusReason);
            list->setRow(1);
            mKey(Qt::Key_F2);
        });
        // Empties the account and leaves the focus there; F11 opens the picker that belongs to the
        // focused box.
        mType(e, "txtCodConto", QString());
        mKey(Qt::Key_F11);
        // Group 40 was confirmed, but choosing a customer replaces it with the customers group:
        // "01|Clienti|5|Rossi spa", with the focus back on the account.
        strAfter = mText(e, "txtCodGruppo") + u'|' + mText(e, "txtDescGruppo") + u'|' + mText(e, "txtCodConto") +
                   u'|' + mText(e, "txtDescConto") + u'|' + mFocusNameIn(e);
        // The grid may be enabled again a little after the picker closes, so this waits for it
        // instead of testing once.
        blnEnabledAgain = mblnWaitFor([g] { return g->isEnabled(); });
        // A group chosen in the groups' picker empties the account.
        mWhenDialog("frmListSearchGruppi", [&](QWidget *p) {
            QVERIFY(p);
            auto *list = mChild<FlexGrid>(p, "flexMain");
            int row = -1;
            // Starts at 1 to skip the headings. The row is searched by code so that the test does
            // not rely on the order of the groups.
            for (int r = 1; r < list->rows(); ++r)
                if (list->textMatrix(r, 0) == QLatin1String("22"))
                    row = r;
            QVERIFY(row > 0);
            list->setFocus(Qt::MouseFocusReason);
            list->setRow(row);
            mKey(Qt::Key_F2);
        });
        mRefocus(mChild<QLineEdit>(e, "txtCodGruppo"));
        mKey(Qt::Key_F11);
        strAfter += u'/' + mText(e, "txtCodGruppo") + u'|' + mText(e, "txtDescGruppo") + u'|' +
                    mText(e, "txtCodConto") + u'|' + mText(e, "txtDescConto");
        // Combined with the first result, so one failure after either picker is enough to fail the
        // check.
        blnEnabledAgain = blnEnabledAgain && mblnWaitFor([g] { return g->isEnabled(); });
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_F2);
    QVERIFY(blnDisabled);
    QCOMPARE(listed.size(), 1);
    QCOMPARE(strAfter, QStringLiteral("01|Clienti|5|Rossi spa|txtCodConto/22|Erario||"));
    QVERIFY(blnEnabledAgain);
    QCOMPARE(messages().ids(), QList<int>{});
}

void TestAccountingReasons::lineKeys()
{
    addReason(QStringLiteral("R1"), QStringLiteral("Vendite"), QStringLiteral("VE"),
              {"01/5/D", "40/4001/A", "22/2201/A"});
    ListWindow *w = openReasons();
    QVERIFY(w);
    QStringList steps;
    QString strCaptions, strEditCaptions;
    bool blnEditLabel = false;
    mWhenDialog("frmAnaCausaleContabile", [&](QWidget *e) {
        QVERIFY(e);
        FlexGrid *g = mMainGrid(e);
        // Column 4 of the line grid is the group code, which identifies each of the three lines
        // here.
        const auto rowOf = [g] { return g->textMatrix(g->row(), 4); };
        strCaptions = mChild<QPushButton>(e, "cmdSalvaScri")->text() + u'|' +
                      mChild<QPushButton>(e, "cmdModificaScri")->text() + u'|' +
                      mChild<QPushButton>(e, "cmdCancellaScri")->text();
        mRefocus(mChild<QLineEdit>(e, "txtCodGruppo"));
        // Up from the first line wraps to the last, Down back to the first.
        mKey(Qt::Key_Up);
        steps << rowOf();
        mKey(Qt::Key_Down);
        steps << rowOf();
        // F12 opens the line; its change is stored by Down before moving.
        mKey(Qt::Key_F12);
        strEditCaptions = mChild<QPushButton>(e, "cmdSalvaScri")->text() + u'|' +
                          mChild<QPushButton>(e, "cmdModificaScri")->text();
        blnEditLabel = !mChild<QLabel>(e, "lblAzione")->isHidden();
        steps << mText(e, "txtCodGruppo") + u'|' + mText(e, "txtCodConto");
        mChild<QComboBox>(e, "cmbSegno")->setCurrentIndex(1);
        mRefocus(mChild<QLineEdit>(e, "txtCodGruppo"));
        mKey(Qt::Key_Down);
        steps << rowOf() + u'|' + g->textMatrix(1, 7) + u'|' + mChild<QPushButton>(e, "cmdSalvaScri")->text();
        // F12 twice: the change dropped.
        mKey(Qt::Key_F12);
        mChild<QComboBox>(e, "cmbSegno")->setCurrentIndex(0);
        mKey(Qt::Key_F12);
        steps << g->textMatrix(2, 7) + u'|' + mText(e, "txtCodGruppo");
        // The second customer line refused, the only one changed accepted.
        g->setRow(1);
        // A sale takes one customer line, and saving that same line again must not count it as a
        // second: the number of messages stays 0.
        mKey(Qt::Key_F12);
        mKey(Qt::Key_F3);
        steps << QString::number(messages().ids().size());
        // F10 removes the current line; the first line becomes current.
        g->setRow(2);
        mKey(Qt::Key_F10);
        steps << mGridColumn(g, 4).join(u',') + u'|' + rowOf();
        // F3 adds a line at the end.
        addLine(e, QStringLiteral("40"), QStringLiteral("4001"), QStringLiteral("D"));
        // Column 0 is the line's stored number, which depends on earlier inserts, so "7,9,0"
        // becomes "n,n,0". The pattern needs a first digit from 1 to 9 and so leaves the 0 of the
        // unsaved line alone.
        steps << mGridColumn(g, 0).join(u',').replace(QRegularExpression(QStringLiteral("[1-9][0-9]*")),
                                                      QStringLiteral("n"));
        // Ins: a new reason, the grid emptied; saved under its own code.
        mKey(Qt::Key_Insert);
        // The grid's tag reads "empty" when it holds no lines.
        steps << e->windowTitle() + u'|' + mText(e, "txtCodice") + u'|' + g->tag();
        typeHeader(e, QStringLiteral("R2"), QStringLiteral("Seconda"), GE);
        addLine(e, QStringLiteral("40"), QString(), QStringLiteral("A"));
        mKey(Qt::Key_F2);
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_F2);
    QCOMPARE(strCaptions, QStringLiteral("       F3 - A&ggiungi|      F12 - &Modifica|      F10 - &Rimuovi"));
    QCOMPARE(strEditCaptions, QStringLiteral("       F3 - Sal&va|       F12 - Annu&lla"));
    QVERIFY(blnEditLabel);
    QCOMPARE(steps, (QStringList{"22", "01", "01|5", "40|A|       F3 - A&ggiungi", "A|", "0",
                                 "01,22|01", "n,n,0", "Nuova Causale Contabile||empty"}));
    QCOMPARE(messages().ids(), QList<int>{});
    // The changes made to R1 were never saved with F2, so Ins dropped them and the stored lines
    // are as they were.
    QCOMPARE(mlstReasonLines(QStringLiteral("R1")), (QStringList{"01/5/D", "40/4001/A", "22/2201/A"}));
    QCOMPARE(mlstReasonHeader(QStringLiteral("R2")), (QStringList{"R2", "Seconda", "GE", "0"}));
    QCOMPARE(mlstReasonLines(QStringLiteral("R2")), QStringList{"40//A"});
}

void TestAccountingReasons::modifyRemovesChangesAndAdds()
{
    addReason(QStringLiteral("R1"), QStringLiteral("vendite"), QStringLiteral("VE"),
              {"01/5/D", "40/4001/A", "22/2201/A"});
    ListWindow *w = openReasons();
    QVERIFY(w);
    QStringList loaded;
    mWhenDialog("frmAnaCausaleContabile", [&](QWidget *e) {
        QVERIFY(e);
        loaded = mGridTexts(mMainGrid(e));
        mType(e, "txtDescrizione", QStringLiteral("vendite italia"));
        // The first line removed, the (new) first changed, one added.
        mRefocus(mChild<QLineEdit>(e, "txtCodGruppo"));
        // Removing the customer line also makes room for the one added below; with it still there,
        // a sale would refuse a second.
        mKey(Qt::Key_F10);
        mKey(Qt::Key_F12);
        mChild<QComboBox>(e, "cmbSegno")->setCurrentIndex(0);
        mRefocus(mChild<QLineEdit>(e, "txtCodGruppo"));
        // With a line open for change, F3 stores it instead of adding another.
        mKey(Qt::Key_F3);
        addLine(e, QStringLiteral("01"), QStringLiteral("5"), QStringLiteral("A"));
        // Saving a modified reason closes the window, so no Escape follows.
        mKey(Qt::Key_F2);
    });
    mKey(Qt::Key_F2);
    QCOMPARE(messages().ids(), QList<int>{});
    QCOMPARE(loaded.size(), 3);
    // Only the end of the row is compared, because its first cell is the line's stored number. The
    // last cells are group, account, description and sign.
    QVERIFY(loaded.first().endsWith(QStringLiteral("|C||Clienti|01|5|Rossi spa|D")));
    QCOMPARE(mlstReasonHeader(QStringLiteral("R1")), (QStringList{"R1", "vendite italia", "VE", "0"}));
    QCOMPARE(mlstReasonLines(QStringLiteral("R1")), (QStringList{"40/4001/D", "22/2201/A", "01/5/A"}));
    QCOMPARE(mGridTexts(mMainGrid(w)), QStringList{"R1|Vendite italia|Vendita|"});
}

// A reason of 30 lines, more than its grid shows: Up from the first line
// and a line added at the end bring the line they make current on screen.
void TestAccountingReasons::longReasonKeepsItsCurrentLineOnScreen()
{
    QStringList lines;
    for (int i = 0; i < 30; ++i)
        lines << QStringLiteral("40/4001/") + (i % 2 ? u'A' : u'D');
    // A generic reason, so no rule on the lines gets in the way.
    addReason(QStringLiteral("R1"), QStringLiteral("Giroconti"), QStringLiteral("GE"), lines);
    ListWindow *w = openReasons();
    QVERIFY(w);
    QStringList seen;
    mWhenDialog("frmAnaCausaleContabile", [&](QWidget *e) {
        QVERIFY(e);
        FlexGrid *g = mMainGrid(e);
        // Gives "current/last shown" or "hidden", for example "1/30 shown"; the headings are not
        // counted.
        const auto where = [g] {
            return QStringLiteral("%1/%2 %3").arg(g->row()).arg(g->rows() - 1).arg(
                mblnRowOnScreen(g, g->row()) ? QStringLiteral("shown") : QStringLiteral("hidden"));
        };
        seen << where();
        // The last line is below the visible part.
        seen << (mblnRowOnScreen(g, 30) ? QStringLiteral("30 shown") : QStringLiteral("30 hidden"));
        mRefocus(mChild<QLineEdit>(e, "txtCodGruppo"));
        mKey(Qt::Key_Up);
        seen << where();
        mKey(Qt::Key_Down);
        seen << where();
        addLine(e, QStringLiteral("40"), QStringLiteral("4001"), QStringLiteral("D"));
        seen << where();
        mKey(Qt::Key_F2);
    });
    mKey(Qt::Key_F2);
    QCOMPARE(messages().ids(), QList<int>{});
    // In order: at opening, the last line before any key, after Up, after Down, after the added
    // line. "30 hidden" proves that the grid had to scroll for the third entry.
    QCOMPARE(seen, (QStringList{"1/30 shown", "30 hidden", "30/30 shown", "1/30 shown", "31/31 shown"}));
    QCOMPARE(mlstReasonLines(QStringLiteral("R1")).size(), 31);
    QCOMPARE(mlstReasonLines(QStringLiteral("R1")).last(), QStringLiteral("40/4001/D"));
}

void TestAccountingReasons::failedLineStatementChangesNothing()
{
    addReason(QStringLiteral("R1"), QStringLiteral("Vendite"), QStringLiteral("VE"), {"01/5/D", "40/4001/A"});
    // The trigger refuses the change of a line to account 2201 and nothing else, so the save
    // breaks at that statement, with the header also changed and a line waiting to be added.
    exec(QStringLiteral("CREATE TRIGGER refuse_lines BEFORE UPDATE ON tb_causali_contabili_descrizione "
                        "WHEN NEW.A_CodConto = '2201' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ListWindow *w = openReasons();
    QVERIFY(w);
    bool blnOpen = false;
    mWhenDialog("frmAnaCausaleContabile", [&](QWidget *e) {
        QVERIFY(e);
        mType(e, "txtDescrizione", QStringLiteral("Cambiata"));
        FlexGrid *g = mMainGrid(e);
        g->setRow(2);
        mRefocus(mChild<QLineEdit>(e, "txtCodGruppo"));
        mKey(Qt::Key_F12);
        mType(e, "txtCodGruppo", QStringLiteral("22"));
        mKey(Qt::Key_F9);
        mType(e, "txtCodConto", QStringLiteral("2201"));
        mKey(Qt::Key_F9);
        mChild<QComboBox>(e, "cmbSegno")->setCurrentIndex(1);
        // This stores the change in the grid; the database is not touched until F2, where the
        // trigger fires.
        mKey(Qt::Key_F3);
        addLine(e, QStringLiteral("40"), QString(), QStringLiteral("D"));
        mKey(Qt::Key_F2);
        // After a failed save the window must remain, so that what was typed is not lost.
        blnOpen = e->isVisible();
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_F2);
    QVERIFY(blnOpen);
    QCOMPARE(messages().ids(), QList<int>{100});
    // The description "Cambiata" is not there either: header and lines are saved together or not
    // at all.
    QCOMPARE(mlstReasonHeader(QStringLiteral("R1")), (QStringList{"R1", "Vendite", "VE", "0"}));
    QCOMPARE(mlstReasonLines(QStringLiteral("R1")), (QStringList{"01/5/D", "40/4001/A"}));
}

void TestAccountingReasons::reasonDeletedBeforeSave()
{
    addReason(QStringLiteral("R1"), QStringLiteral("Vendite"), QStringLiteral("VE"), {"01/5/D"});
    ListWindow *w = openReasons();
    QVERIFY(w);
    bool blnOpen = false;
    mWhenDialog("frmAnaCausaleContabile", [&](QWidget *e) {
        QVERIFY(e);
        // The reason vanishes from the tables while its window is open, as if another user had
        // deleted it.
        exec(QStringLiteral("DELETE FROM tb_causali_contabili_main"));
        exec(QStringLiteral("DELETE FROM tb_causali_contabili_descrizione"));
        addLine(e, QStringLiteral("40"), QStringLiteral("4001"), QStringLiteral("A"));
        mKey(Qt::Key_F2);
        blnOpen = e->isVisible();
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_F2);
    QVERIFY(blnOpen);
    QCOMPARE(messages().ids(), QList<int>{307});
    // The line added in the window must not be stored under a header that no longer exists.
    QCOMPARE(TestEnv::query(QStringLiteral("SELECT COUNT(*) FROM tb_causali_contabili_descrizione")).number(0, 0),
             0);
    // The list was not read again after the refused save, so it still shows R1.
    QCOMPARE(mGridTexts(mMainGrid(w)), QStringList{"R1|Vendite|Vendita|"});
}

void TestAccountingReasons::deleteWhoseLinesFailKeepsHeader()
{
    addReason(QStringLiteral("R1"), QStringLiteral("Alfa"), QStringLiteral("GE"), {"40/4001/A"});
    addReason(QStringLiteral("R2"), QStringLiteral("Beta"), QStringLiteral("GE"), {"40/4001/D"});
    // Refuses the lines of R1 and lets those of R2 go, so one deletion shows both outcomes.
    exec(QStringLiteral("CREATE TRIGGER refuse_lines BEFORE DELETE ON tb_causali_contabili_descrizione "
                        "WHEN OLD.A_CodCausale = 'R1' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ListWindow *w = openReasons();
    QVERIFY(w);
    FlexGrid *g = mMainGrid(w);
    g->setRow(1);
    // Rows 1 to 2 are selected, so a single Delete covers both reasons.
    g->setRowSel(2);
    // The answers are queued before Delete, as the messages appear during that key press. The
    // error, 100, comes between the two questions and takes none of them.
    messages().answerNext(vbYes);   // 117
    messages().answerNext(vbYes);   // 118: go on
    mKey(Qt::Key_Delete);
    QCOMPARE(messages().ids(), (QList<int>{117, 100, 118}));
    // Four cells mean the header is still stored; a missing one would give an empty list.
    QCOMPARE(mlstReasonHeader(QStringLiteral("R1")).size(), 4);
    QCOMPARE(mlstReasonLines(QStringLiteral("R1")), QStringList{"40/4001/A"});
    QCOMPARE(mlstReasonHeader(QStringLiteral("R2")), QStringList{});
    QCOMPARE(mlstReasonLines(QStringLiteral("R2")), QStringList{});
    QCOMPARE(mGridColumn(g, 0), QStringList{"R1"});
    QCOMPARE(mRowsPanelText(w), QStringLiteral("Totale causali contabili: 1"));
}

// The class with Q_OBJECT is defined in this source file, so its generated code has to be included
// after it.
QTEST_MAIN(TestAccountingReasons)
#include "tst_accountingreasons.moc"
