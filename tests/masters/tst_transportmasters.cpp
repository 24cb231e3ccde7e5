// The masters that documents name by code: banks, carriers, agents,
// destinations, freight terms and the three small transport codes. Every
// list is opened from the "Archivi" menu of the main window and driven with
// keys; the messages are answered by the harness and the tb_* rows read
// back. One table of cases runs over the eight lists and entry windows;
// the cases that only one member has follow it.
#include "app/mdifrmmain.h"
#include "app/wiring.h"
#include "core/openers.h"
#include "core/variant.h"
#include "masters/transportmasters.h"
#include "windowdriver.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QPlainTextEdit>

#include <memory>

namespace {

using EntryFn = int (*)(int, FlexGrid *, QLabel *, const QString &);

// One master as the tests see it.
struct Master
{
    // Window name of the list. It also serves as the name of the data row and as the key by which
    // master() finds the case again.
    const char *list;
    const char *entry;
    int intMenu;                 // its "Archivi" entry
    Qt::Key key;                 // with Ctrl
    const char *table;
    const char *idCol;
    // Where this is null, insertRecord and typeRecord leave the code out and nameCol moves one
    // column to the left.
    const char *codeCol;         // nullptr: banks, known by their identity
    const char *nameCol;
    const char *nameBox;
    const char *count;           // "Totale banche: "
    // Column 0 holds the identity and, for the masters with a code, column 1 holds the code. With
    // 1 the modify passes a code such as "C1", with 0 the identity.
    int intKeyCol;               // the grid column that modify passes
    // Message shown when the record to modify is no longer in the table. The three small windows
    // open without it, and there the number serves to tell them apart in the refresh case.
    int intNotFound;
    const char *designer;
    // Three commands in the order of triggering. The button repeats one of the two menu entries:
    // for banks by name, for agents by code.
    QStringList reports;         // the button's command, then each menu entry's
    EntryFn runMe;
    // The default lets the rows of the five large masters leave this value out.
    bool blnSmall = false;       // a small entry window: it always opens
};

// The order matters to menuKeysOpenTheLists: it starts from the first row and presses each key in
// the list opened just before.
const Master kMasters[] = {
    {"frmListBanche", "frmAnaBanca", 13, Qt::Key_H, "tb_banche", "I_CodBanca", nullptr, "A_BanDescrizione",
     "txtNome", "Totale banche: ", 0, 121, "rptListBanche",
     {"ListBanche_Order_Nome", "ListBanche_Order_Codice", "ListBanche_Order_Nome"}, &Banche::RunMe},
    {"frmListVettori", "frmAnaVettore", 15, Qt::Key_T, "tb_vettori", "I_CodVettore", "A_CodVettore",
     "A_VetRagioneSociale", "txtRagioneSociale", "Totale vettori: ", 1, 135, "rptListVettori",
     {"ListVettori_Order_RagSoc", "ListVettori_Order_Codice", "ListVettori_Order_RagSoc"}, &Vettori::RunMe},
    {"frmListAgenti", "frmAnaAgente", 2, Qt::Key_G, "tb_agenti", "I_CodAgente", "A_CodAgente", "A_AgeNome",
     "txtNome", "Totale agenti: ", 1, 146, "rptListAgenti",
     {"ListAgenti_Order_Codice", "ListAgenti_Order_Codice", "ListAgenti_Order_Nome"}, &Agenti::RunMe},
    {"frmListDestinazioni", "frmAnaDestinazione", 16, Qt::Key_D, "tb_destinazioni", "I_CodDestinazione",
     "A_CodDestinazione", "A_DestDescrizione", "txtDestinazione", "Totale destinazioni: ", 1, 139,
     "rptListDestinazioni",
     {"ListDestinazioni_Order_Dest", "ListDestinazioni_Order_Codice", "ListDestinazioni_Order_Dest"},
     &Destinazioni::RunMe},
    {"frmListPorti", "frmAnaPorto", 17, Qt::Key_O, "tb_porti", "I_CodPorto", "A_CodPorto", "A_PortoDescrizione",
     "txtDescrizione", "Totale porti: ", 1, 142, "rptListPorti",
     {"ListPorti_Order_Desc", "ListPorti_Order_Codice", "ListPorti_Order_Desc"}, &Porti::RunMe},
    {"frmListAspettoBeni", "frmAnaAspettoBene", 6, Qt::Key_B, "tb_aspetto_beni", "I_CodAspettoBene",
     "A_CodAspettoBene", "A_AbDescrizione", "txtDescrizione", "Totale aspetto beni: ", 0, 158,
     "rptListAspettoBeni",
     {"ListAspettoBeni_Order_Desc", "ListAspettoBeni_Order_Codice", "ListAspettoBeni_Order_Desc"},
     &AspettoBeni::RunMe, true},
    {"frmListSpedizioni", "frmAnaSpedizione", 18, Qt::Key_Z, "tb_spedizioni", "I_CodSpedizione", "A_CodSpedizione",
     "A_SpeDescrizione", "txtDescrizione", "Totale spedizioni: ", 0, 157, "rptListSpedizioni",
     {"ListSpedizioni_Order_Desc", "ListSpedizioni_Order_Codice", "ListSpedizioni_Order_Desc"},
     &Spedizioni::RunMe, true},
    {"frmListCausali", "frmAnaCausale", 10, Qt::Key_S, "tb_causali", "I_CodCausale", "A_CodCausale",
     "A_CauDescrizione", "txtDescrizione", "Totale causali: ", 0, 155, "rptListCausali",
     {"ListCausali_Order_Desc", "ListCausali_Order_Codice", "ListCausali_Order_Desc"}, &Causali::RunMe, true},
};

const Master &master(const char *list)
{
    for (const Master &m : kMasters)
        if (qstrcmp(m.list, list) == 0)
            return m;
    // An unknown name falls back to the banks instead of failing, so a misspelt name in a data row
    // would run the bank case a second time.
    return kMasters[0];
}

QAction *menuEntry(int intEntry)
{
    // Entry 13 is looked up as "mnuArchivi_13". The result is null when the main window has no
    // action of that name, and callers check for it.
    return mdifrmMain::instance()->findChild<QAction *>(QStringLiteral("mnuArchivi_%1").arg(intEntry));
}

// Chooses the master's "Archivi" entry; the list, its search box focused.
ListWindow *openFromMenu(const Master &m)
{
    QAction *a = menuEntry(m.intMenu);
    if (!a || !a->isEnabled())
        return nullptr;
    // A disabled action would ignore the trigger, and a list left open could then be taken for a
    // new one; hence the check before it. The result is also null if the window found is not a
    // ListWindow.
    a->trigger();
    auto *w = qobject_cast<ListWindow *>(mFindWindow(QString::fromLatin1(m.list)));
    if (w)
        mRefocus(mChild<QLineEdit>(w, "txtValore"));
    return w;
}

// Empties the rows only. The identity counter of the table in sqlite_sequence stays, so the next
// record does not restart at 1.
void clearTable(const Master &m) { TestEnv::exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(m.table))); }

void insertRecord(const Master &m, const QString &strCode, const QString &strName)
{
    // For banks strCode is ignored, because the identity is their only code, and the own-bank flag
    // is written as 0 instead.
    if (m.codeCol)
        TestEnv::exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                          .arg(QLatin1String(m.table), QLatin1String(m.codeCol), QLatin1String(m.nameCol)),
                      {strCode, strName});
    else
        TestEnv::exec(QStringLiteral("INSERT INTO %1 (%2, B_BanPropria) VALUES (?, 0)")
                          .arg(QLatin1String(m.table), QLatin1String(m.nameCol)),
                      {strName});
}

qint64 recordCount(const Master &m)
{
    return TestEnv::query(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(m.table))).number(0, 0);
}

// Types a new record into the entry window: the code (not for banks) and
// the name.
void typeRecord(QWidget *w, const Master &m, const QString &strCode, const QString &strName)
{
    // The name is typed last, so the focus ends in the name box and a following F2 or Esc reaches
    // the entry window from there.
    if (m.codeCol)
        mType(w, "txtCodice", strCode);
    mType(w, m.nameBox, strName);
}

bool buttonOn(ListWindow *list, const char *key) { return list->toolButton(QString::fromLatin1(key))->isEnabled(); }

// The label is looked up inside the status bar widget. The cases that call runMe directly hand it
// over, as they do the grid.
QLabel *rowsPanel(ListWindow *list) { return mChild<QLabel>(mChild<QWidget>(list, "staMain"), "rows"); }

// The grid cell that holds the record's name.
int nameCol(const Master &m) { return m.codeCol ? 2 : 1; }

// Chooses a town in the town picker by a text of its name; an empty text
// closes the picker without a choice.
void pickTown(const QString &strFind)
{
    // Call this before the click that opens the picker, since the click returns only after the
    // picker has closed. The text is captured by value because the handler runs when this function
    // has already returned.
    mWhenDialog(QStringLiteral("frmListSearchComuni"), [strFind](QWidget *p) {
        QVERIFY(p);
        if (strFind.isEmpty()) {
            mKey(Qt::Key_Escape);
            return;
        }
        mFind(p, strFind);
        mKey(Qt::Key_F2);
    });
}

} // namespace

// One TestEnv and one main window serve all the cases, so what a case leaves behind would reach
// the next one. cleanup therefore closes the lists, empties the eight tables and clears the
// messages after each data row.
class TestTransportMasters : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void menuKeysOpenTheLists();
    // Qt Test pairs each function with the slot of the same name plus "_data" and runs it once for
    // each row added there, here once for each of the eight masters.
    void emptyListAndFirstSave_data() { masterRows(); }
    void emptyListAndFirstSave();
    void deleteThreeThenTheLast_data() { masterRows(); }
    void deleteThreeThenTheLast();
    void reportsReachTheirCommands_data() { masterRows(); }
    void reportsReachTheirCommands();
    void recordGoneBeforeOpening_data() { masterRows(); }
    void recordGoneBeforeOpening();
    void recordGoneAfterOpening_data() { masterRows(); }
    void recordGoneAfterOpening();
    void refreshWhenTheDataFileDoesNotOpen_data() { masterRows(); }
    void refreshWhenTheDataFileDoesNotOpen();

    void notesKeepTheirLineBreaks_data();
    void notesKeepTheirLineBreaks();

    void storedWithoutItsIdentity_data();
    void storedWithoutItsIdentity();
    void duplicateCodeSelectedForRetyping_data();
    void duplicateCodeSelectedForRetyping();

    void bankOwnMarkerTownAndNotes();
    void agentCodeProposalAndDuplicate();
    void carrierNameAsTypedThenCapitalised();
    void transportReasonRenamedAndIns();

private:
    static void masterRows();
    std::unique_ptr<TestEnv> m_env;
    // Valid from initTestCase to cleanupTestCase, while m_env exists.
    RecordingPresenter &messages() { return m_env->messages(); }
};

void TestTransportMasters::masterRows()
{
    // Only the list's name goes into the row; the test function fetches the whole case again with
    // master().
    QTest::addColumn<QString>("list");
    for (const Master &m : kMasters)
        QTest::newRow(m.list) << QString::fromLatin1(m.list);
}

void TestTransportMasters::initTestCase()
{
    // The order counts: the data environment first, then the wiring of the windows, then the main
    // window that uses both. The menu keys need a window that is really shown, hence the bounded
    // wait for its exposure.
    m_env = std::make_unique<TestEnv>();
    mWireWindowsOnce();
    mdifrmMain::RunMe();
    QVERIFY(mdifrmMain::instance());
    QVERIFY(QTest::qWaitForWindowExposed(mdifrmMain::instance(), kWaitBoundMs));
}

void TestTransportMasters::cleanupTestCase()
{
    // The main window goes before the environment it was opened on, the reverse of initTestCase.
    delete mdifrmMain::instance();
    m_env.reset();
}

void TestTransportMasters::cleanup()
{
    // The lists live in the main window's area.
    for (ListWindow *list : mdifrmMain::instance()->findChildren<ListWindow *>())
        list->closeWindow();
    // Objects released with deleteLater stay alive until their deferred delete event is handled.
    // Sending these events now makes sure that no closed list is still found by name in the next
    // case.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The tables are emptied after the lists have closed. Counters below 1, such as the -999 that
    // storedWithoutItsIdentity leaves, are removed as well, as they would give later records
    // negative identities; counters from 1 upwards stay.
    for (const Master &m : kMasters)
        clearTable(m);
    // Identities start again from 1.
    TestEnv::exec("DELETE FROM sqlite_sequence WHERE seq < 1");
    // Last, so that a message caused by the cleaning itself does not count in the next case.
    messages().clear();
}

void TestTransportMasters::menuKeysOpenTheLists()
{
    // This pass checks all the entries and their shortcuts before any key is pressed, so a wrong
    // shortcut shows up by the name of its master and not as a list that fails to appear.
    for (const Master &m : kMasters) {
        QAction *a = menuEntry(m.intMenu);
        QVERIFY2(a && a->isEnabled(), m.list);
        QCOMPARE(a->shortcut(), QKeySequence(Qt::CTRL | m.key));
    }
    // Each key, pressed in the search box of the list opened before.
    ListWindow *w = openFromMenu(kMasters[0]);
    QVERIFY(w);
    for (const Master &m : kMasters) {
        // The first key is pressed in the bank list and names that same list; from then on each
        // key starts from the list before. This shows that the search box lets the menu shortcuts
        // through.
        QTest::keyClick(w->findChild<QLineEdit *>(QStringLiteral("txtValore")), m.key, Qt::ControlModifier);
        QVERIFY2(mblnWaitFor([&] { return mFindWindow(QString::fromLatin1(m.list)) != nullptr; }), m.list);
        w = qobject_cast<ListWindow *>(mFindWindow(QString::fromLatin1(m.list)));
        QVERIFY(w);
    }
}

void TestTransportMasters::emptyListAndFirstSave()
{
    QFETCH(QString, list);
    const Master &m = master(list.toLatin1().constData());
    ListWindow *w = openFromMenu(m);
    QVERIFY(w);
    FlexGrid *g = mMainGrid(w);
    // An empty list still has two rows, the heading and one blank row. The tag "empty" is what
    // tells this blank row from a record, as the row count alone would not.
    QCOMPARE(g->rows(), 2);
    QCOMPARE(g->tag(), QStringLiteral("empty"));
    QCOMPARE(mRowsPanelText(w), QString::fromLatin1(m.count) + u'0');
    QVERIFY(!buttonOn(w, "modifica") && !buttonOn(w, "elimina") && !buttonOn(w, "anteprima_lista"));
    // The bank list's load enables its grid also when it found no bank; the
    // other lists keep an empty grid disabled. F5 loads it the same way.
    const bool blnGridOn = list == QLatin1String("frmListBanche");
    QCOMPARE(g->isEnabled(), blnGridOn);
    mKey(Qt::Key_F5);
    QCOMPARE(g->tag(), QStringLiteral("empty"));
    QCOMPARE(g->isEnabled(), blnGridOn);
    QVERIFY(!buttonOn(w, "modifica") && !buttonOn(w, "elimina") && !buttonOn(w, "anteprima_lista"));
    // F2, Del and a double click do nothing on the empty list.
    QVERIFY(!mblnOpensModal([&] {
        mKey(Qt::Key_F2);
        mKey(Qt::Key_Delete);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton);
    }));
    QCOMPARE(messages().count(), 0);

    // Ins opens the entry window; its first save fills the blank row.
    mWhenDialog(QString::fromLatin1(m.entry), [&](QWidget *e) {
        QVERIFY(e);
        // F2 saves and the window stays open for another new record, so Esc is needed to close it
        // and let the Insert key press below return.
        typeRecord(e, m, QStringLiteral("K1"), QStringLiteral("Primo"));
        mKey(Qt::Key_F2);
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_Insert);
    QCOMPARE(messages().ids(), QList<int>{});
    QCOMPARE(recordCount(m), 1);
    // Still two rows: the first record took over the blank row instead of being added under it,
    // and the tag was removed.
    QCOMPARE(g->rows(), 2);
    QCOMPARE(g->tag(), QString());
    QCOMPARE(g->textMatrix(1, nameCol(m)), QStringLiteral("Primo"));
    // Column 0 must hold the identity that the table gave the record, which the entry window has
    // to read back after the insert.
    QCOMPARE(g->textMatrix(1, 0),
             TestEnv::query(QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(m.idCol), QLatin1String(m.table)))
                 .text(0, 0));
    QCOMPARE(mRowsPanelText(w), QString::fromLatin1(m.count) + u'1');
    QVERIFY(buttonOn(w, "modifica") && buttonOn(w, "elimina") && buttonOn(w, "anteprima_lista"));
    QVERIFY(g->isEnabled());
}

void TestTransportMasters::refreshWhenTheDataFileDoesNotOpen()
{
    QFETCH(QString, list);
    const Master &m = master(list.toLatin1().constData());
    insertRecord(m, QStringLiteral("C1"), QStringLiteral("Alfa"));
    insertRecord(m, QStringLiteral("C2"), QStringLiteral("Beta"));
    ListWindow *w = openFromMenu(m);
    QVERIFY(w);
    FlexGrid *g = mMainGrid(w);
    QCOMPARE(mGridColumn(g, nameCol(m)), (QStringList{"Alfa", "Beta"}));

    // F5 while the data file cannot be opened (another file put in its
    // place); the file comes back after.
    QFile file(QDir(m_env->dataFolder()).filePath(QStringLiteral("MERVO.MDB")));
    // The whole data file is held in memory while another takes its place. The contents of the
    // grid are checked only after the original is back, so that a failure there does not leave the
    // later cases without their data.
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray kept = file.readAll();
    file.close();
    QVERIFY(file.remove());
    mWriteUnopenableDataFile(m_env->dataFolder());
    mKey(Qt::Key_F5);
    QVERIFY(file.remove());
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(kept), kept.size());
    file.close();
    // The number of messages is left open, since the refresh may report the failure more than
    // once.
    QVERIFY(messages().count() > 0);

    // The five large lists show the empty list; the three small ones keep
    // the rows they showed.
    const bool blnSmall = m.intNotFound == 155 || m.intNotFound == 157 || m.intNotFound == 158;
    // Two records were loaded before the failure. A large list drops them and counts 0, a small
    // one goes on showing Alfa and Beta and counts 2.
    if (blnSmall) {
        QCOMPARE(mGridColumn(g, nameCol(m)), (QStringList{"Alfa", "Beta"}));
        QCOMPARE(mRowsPanelText(w), QString::fromLatin1(m.count) + u'2');
    } else {
        QCOMPARE(g->tag(), QStringLiteral("empty"));
        QCOMPARE(mRowsPanelText(w), QString::fromLatin1(m.count) + u'0');
    }
}

void TestTransportMasters::deleteThreeThenTheLast()
{
    QFETCH(QString, list);
    const Master &m = master(list.toLatin1().constData());
    int i = 0;
    // Stored as Alfa, Beta, Gamma, Delta with the codes C1 to C4. By name Delta comes before
    // Gamma, so rows 1 to 3 are Alfa, Beta and Delta, and Gamma in row 4 is the one that must
    // remain.
    for (const char *name : {"Alfa", "Beta", "Gamma", "Delta"})
        insertRecord(m, QStringLiteral("C%1").arg(++i), QString::fromLatin1(name));
    ListWindow *w = openFromMenu(m);
    QVERIFY(w);
    FlexGrid *g = mMainGrid(w);
    QCOMPARE(mGridColumn(g, nameCol(m)), (QStringList{"Alfa", "Beta", "Delta", "Gamma"}));
    QCOMPARE(mRowsPanelText(w), QString::fromLatin1(m.count) + u'4');

    // Three rows selected upwards: one question, three deletes by the key.
    g->setRow(3);
    // The selection runs from row 3 up to row 1, so the end lies above the start. Code that walked
    // from the start downwards would miss the rows.
    g->setRowSel(1);
    mKey(Qt::Key_Delete);
    QCOMPARE(messages().ids(), QList<int>{117});
    // The question names the number of selected rows, which shows that it was asked once for all
    // three.
    QVERIFY(messages().last().text.contains(QStringLiteral("(3)")));
    QCOMPARE(mGridColumn(g, nameCol(m)), QStringList{"Gamma"});
    QCOMPARE(mRowsPanelText(w), QString::fromLatin1(m.count) + u'1');
    // Read from the table as well, because the grid alone could drop rows that were not deleted.
    QCOMPARE(TestEnv::query(QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(m.nameCol), QLatin1String(m.table)))
                 .text(0, 0),
             QStringLiteral("Gamma"));

    // The only row: the empty state.
    messages().clear();
    // No row is selected first: after the deletion above the current row must already be the
    // remaining record, or this key would do nothing.
    mKey(Qt::Key_Delete);
    QCOMPARE(messages().ids(), QList<int>{117});
    QCOMPARE(recordCount(m), 0);
    QCOMPARE(g->tag(), QStringLiteral("empty"));
    QCOMPARE(g->rows(), 2);
    QCOMPARE(g->textMatrix(1, nameCol(m)), QString());
    QCOMPARE(mRowsPanelText(w), QString::fromLatin1(m.count) + u'0');
    QVERIFY(!buttonOn(w, "modifica") && !buttonOn(w, "elimina") && !buttonOn(w, "anteprima_lista"));
}

void TestTransportMasters::reportsReachTheirCommands()
{
    QFETCH(QString, list);
    const Master &m = master(list.toLatin1().constData());
    insertRecord(m, QStringLiteral("C1"), QStringLiteral("Alfa"));
    QStringList recorded;
    mRegisterWindow(QString::fromLatin1(m.designer), [&recorded](QVariantList &args) {
        recorded << args.value(0).toString();
        return 0;
    });
    ListWindow *w = openFromMenu(m);
    QVERIFY(w);
    w->toolButton(QStringLiteral("anteprima_lista"))->trigger();
    // The entries come from the list's own configuration, so an entry added to or taken from the
    // menu changes the number of recorded commands and fails the comparison.
    for (const ListReportEntry &e : w->config().report.menu)
        w->toolButton(e.strKey)->trigger();
    QCOMPARE(recorded, m.reports);
    mRegisterWindow(QString::fromLatin1(m.designer), [](QVariantList &) { return 0; });
}

void TestTransportMasters::recordGoneBeforeOpening()
{
    QFETCH(QString, list);
    const Master &m = master(list.toLatin1().constData());
    insertRecord(m, QStringLiteral("C1"), QStringLiteral("Alfa"));
    ListWindow *w = openFromMenu(m);
    QVERIFY(w);
    FlexGrid *g = mMainGrid(w);
    // The key is what the list itself would pass: the identity for banks, "C1" for carriers. The
    // grid keeps its row when the table is emptied behind it.
    const QString strKey = g->textMatrix(1, m.intKeyCol);
    clearTable(m);

    if (m.blnSmall) {
        // A small window opens all the same, to modify, with empty boxes and
        // no message; the key of the row or none.
        QStringList seen;
        // The same look at the window serves both openings. The label's first word shows the mode,
        // and the last value, 0, says that the code box is not locked.
        const auto look = [&](QWidget *e) {
            QVERIFY(e);
            seen << mChild<QLabel>(e, "lblAction")->text().section(u' ', 0, 0) << mText(e, "txtCodice")
                 << mText(e, "txtDescrizione") << QString::number(mChild<QLineEdit>(e, "txtCodice")->isReadOnly());
            mKey(Qt::Key_Escape);
        };
        mWhenDialog(QString::fromLatin1(m.entry), look);
        mKey(Qt::Key_F2);
        mWhenDialog(QString::fromLatin1(m.entry), look);
        // The second opening bypasses the list and passes an empty key, with 2 for modify. It must
        // look the same as the opening with the key of the missing record.
        m.runMe(2, g, rowsPanel(w), QString());
        QCOMPARE(seen, (QStringList{"Modifica", "", "", "0", "Modifica", "", "", "0"}));
        QVERIFY(messages().ids().isEmpty());
        // Looking and leaving with Esc neither removes the stale row from the grid nor brings the
        // record back.
        QCOMPARE(g->textMatrix(1, nameCol(m)), QStringLiteral("Alfa"));
        QCOMPARE(recordCount(m), 0);
        return;
    }
    // Modify from the list: the message, no window.
    QVERIFY(!mblnOpensModal([] { mKey(Qt::Key_F2); }));
    QCOMPARE(messages().ids(), QList<int>{m.intNotFound});
    QCOMPARE(g->textMatrix(1, nameCol(m)), QStringLiteral("Alfa"));

    // The entry window's result is 0, also for a modify without a key.
    messages().clear();
    for (const QString &key : {strKey, QString()}) {
        // Starts at 1 so that the 0 checked below can only come from runMe.
        int intResult = 1;
        QVERIFY(!mblnOpensModal([&] { intResult = m.runMe(2, g, rowsPanel(w), key); }));
        QCOMPARE(intResult, 0);
    }
    // One message for the key of the vanished record and one for the empty key.
    QCOMPARE(messages().ids(), (QList<int>{m.intNotFound, m.intNotFound}));
}

void TestTransportMasters::recordGoneAfterOpening()
{
    QFETCH(QString, list);
    const Master &m = master(list.toLatin1().constData());
    insertRecord(m, QStringLiteral("C1"), QStringLiteral("Alfa"));
    ListWindow *w = openFromMenu(m);
    QVERIFY(w);
    FlexGrid *g = mMainGrid(w);
    const QStringList before = mGridTexts(g);
    QStringList seen;
    mWhenDialog(QString::fromLatin1(m.entry), [&](QWidget *e) {
        QVERIFY(e);
        // The record vanishes while its window is open, so loading succeeded and it is the save
        // that finds nothing to change.
        clearTable(m);
        mType(e, m.nameBox, QStringLiteral("Nuovo nome"));
        mKey(Qt::Key_F2);
        // The window stays, with what was typed.
        seen << QString::number(e->isVisible()) << mText(e, m.nameBox);
        // Needed because the refused save leaves the window open; the list's F2 below returns
        // after it closes.
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_F2);
    QCOMPARE(messages().ids(), QList<int>{m.intNotFound});
    QCOMPARE(seen, (QStringList{"1", "Nuovo nome"}));
    // All the cells are compared with the state before, since a failed save must not write the new
    // name into the grid.
    QCOMPARE(mGridTexts(g), before);
    QCOMPARE(recordCount(m), 0);
}

void TestTransportMasters::notesKeepTheirLineBreaks_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("notes");
    // The five masters whose entry windows have a notes box; the column differs in each table.
    QTest::newRow("banks") << "frmListBanche" << "A_BanNote";
    QTest::newRow("carriers") << "frmListVettori" << "A_VetNote";
    QTest::newRow("agents") << "frmListAgenti" << "A_AgeNote";
    QTest::newRow("destinations") << "frmListDestinazioni" << "A_DestNote";
    QTest::newRow("freight terms") << "frmListPorti" << "A_PortoNote";
}

// The notes lose their blanks at either end and keep their line breaks, the
// last one too: as typed and saved, and again after they were loaded back
// into the window and saved unchanged.
void TestTransportMasters::notesKeepTheirLineBreaks()
{
    QFETCH(QString, list);
    QFETCH(QString, notes);
    const Master &m = master(list.toLatin1().constData());
    const QString strStored = QStringLiteral("SELECT %1 FROM %2").arg(notes, QLatin1String(m.table));
    // The table holds a carriage return and a line feed for each break, while the edit box works
    // with a line feed alone. Both forms are compared below.
    const QString strKept = QStringLiteral("riga uno\r\nriga due\r\n");
    ListWindow *w = openFromMenu(m);
    QVERIFY(w);
    mWhenDialog(QString::fromLatin1(m.entry), [&](QWidget *e) {
        QVERIFY(e);
        typeRecord(e, m, QStringLiteral("N1"), QStringLiteral("Con note"));
        mRefocus(mChild<QPlainTextEdit>(e, "txtNote"));
        // Typed are two blanks, "riga uno", Enter, "riga due", Enter and two blanks. The blanks at
        // both ends go, but the last Enter stays; a plain trim of all white space would remove it
        // too.
        mKeys(QStringLiteral("  riga uno"));
        mKey(Qt::Key_Return);
        mKeys(QStringLiteral("riga due"));
        mKey(Qt::Key_Return);
        mKeys(QStringLiteral("  "));
        mKey(Qt::Key_F2);
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_Insert);
    QCOMPARE(messages().ids(), QList<int>{});
    QCOMPARE(mlstFirstRow(strStored), QStringList{strKept});

    QString strShown;
    mWhenDialog(QString::fromLatin1(m.entry), [&](QWidget *e) {
        QVERIFY(e);
        strShown = mChild<QPlainTextEdit>(e, "txtNote")->toPlainText();
        // No Esc follows: saving a change closes the window, unlike the save of a new record.
        mKey(Qt::Key_F2);
    });
    // The focus goes back to the list's search box so that F2 opens the record from there.
    mRefocus(mChild<QLineEdit>(w, "txtValore"));
    mKey(Qt::Key_F2);
    QCOMPARE(messages().ids(), QList<int>{});
    QCOMPARE(strShown, QStringLiteral("riga uno\nriga due\n"));
    // The second save must give the same text. Breaks converted twice, or a last break dropped on
    // loading, would show here.
    QCOMPARE(mlstFirstRow(strStored), QStringList{strKept});
}

void TestTransportMasters::bankOwnMarkerTownAndNotes()
{
    const Master &m = master("frmListBanche");
    // A town without a postcode.
    const qint64 province = TestEnv::query("SELECT I_CodProvincia FROM tb_province").number(0, 0);
    // The postcode column is left out, so the town has none. The high identity keeps the row clear
    // of the towns already in the table.
    TestEnv::exec("INSERT INTO tb_comuni (I_CodComune, A_ComNome, I_CodProvicia) VALUES (999001, 'Zzborgo', ?)",
                  {province});
    ListWindow *w = openFromMenu(m);
    QVERIFY(w);
    QCOMPARE(w->toolButton(QStringLiteral("nuovo"))->text(), QStringLiteral("Nuova"));
    FlexGrid *g = mMainGrid(w);
    QStringList seen;
    QList<int> ids;
    mWhenDialog(QStringLiteral("frmAnaBanca"), [&](QWidget *e) {
        QVERIFY(e);
        seen << e->windowTitle() << mChild<QLabel>(e, "lblAction")->text() << mFocusName();
        mType(e, "txtNome", QStringLiteral("   "));
        mKey(Qt::Key_F2);
        // The messages are copied at this point, so the list holds what the name of blanks alone
        // caused: one 119, the focus back in the name box and no record.
        ids = messages().ids();
        seen << mFocusName() << QString::number(recordCount(m));
        mType(e, "txtNome", QStringLiteral("banca di prova"));
        // The letter is dropped on the way in, so "03a069" is stored as 03069.
        mType(e, "txtABI", QStringLiteral("03a069"));
        // This postcode is there to be lost: the town chosen below has none, and an old postcode
        // left beside a new town would be wrong.
        mType(e, "txtCap", QStringLiteral("23100"));
        mClick(e, "chkPropria");
        // A chosen town with an empty postcode empties the postcode box.
        pickTown(QStringLiteral("zzborgo"));
        mClick(e, "cmdTrovaComune");
        seen << mText(e, "txtComune") << mText(e, "txtCap") << mFocusNameIn(e);
        // Enter in the notes starts a new line.
        mRefocus(mChild<QPlainTextEdit>(e, "txtNote"));
        mKeys(QStringLiteral("riga uno"));
        mKey(Qt::Key_Return);
        mKeys(QStringLiteral("riga due"));
        // Still 0 records: the Enter in the notes made a new line and did not save.
        seen << QString::number(recordCount(m));
        // Enter elsewhere saves.
        mRefocus(mChild<QLineEdit>(e, "txtAgenzia"));
        mKey(Qt::Key_Return);
        // After the save the name box is empty and has the focus, ready for the next bank.
        seen << mText(e, "txtNome") << mFocusName();
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_Insert);
    QCOMPARE(ids, QList<int>{119});
    QCOMPARE(seen, (QStringList{"Anagrafica Banca", "Nuova Banca", "txtNome", "txtNome", "0", "Zzborgo", "",
                                "txtComune", "0", "", "txtNome"}));
    const DbRows r = TestEnv::query("SELECT I_CodBanca, A_BanDescrizione, A_BanABI, A_BanCap, A_BanComune, "
                                    "A_BanNote, B_BanPropria, A_BanCIN FROM tb_banche");
    QCOMPARE(r.rowCount(), 1);
    const QString id = r.text(0, 0);
    // The table keeps the name as typed, in small letters; the capital is given when the name is
    // shown in the grid or loaded into the window.
    QCOMPARE(r.text(1, 0), QStringLiteral("banca di prova"));
    QCOMPARE(r.text(2, 0), QStringLiteral("03069"));
    QCOMPARE(r.text(3, 0), QString());
    QCOMPARE(r.text(4, 0), QStringLiteral("Zzborgo"));
    QCOMPARE(r.text(5, 0), QStringLiteral("riga uno\r\nriga due"));
    // A ticked box is stored as -1 and an unticked one as 0, so a test for the value 1 would miss
    // the own banks.
    QCOMPARE(r.number(6, 0), -1);
    // A box left empty is stored as an empty text, not as null.
    QVERIFY(!mblnIsNull(r.at(7, 0)) && r.text(7, 0).isEmpty());
    // The ten cells from 0 to 9: identity, name, an empty one, town, 03069, four empty ones and
    // the marker "*" in column 9.
    QCOMPARE(mGridTexts(g), QStringList{id + "|Banca di prova||Zzborgo|03069|||||*"});
    QCOMPARE(g->cellFontSize(1, 9), 12.0);
    QVERIFY(g->cellFontBold(1, 9));
    QCOMPARE(g->cellForeColor(1, 9), QColor(0, 0, 255));
    QCOMPARE(mRowsPanelText(w), QStringLiteral("Totale banche: 1"));

    // Unticked on a change: the cell empties, the flag is 0; the name loads
    // with its capital.
    mWhenDialog(QStringLiteral("frmAnaBanca"), [&](QWidget *e) {
        QVERIFY(e);
        seen = {mChild<QLabel>(e, "lblAction")->text(), mText(e, "txtNome")};
        mClick(e, "chkPropria");
        mKey(Qt::Key_F2);
    });
    mRefocus(mChild<QLineEdit>(w, "txtValore"));
    mKey(Qt::Key_F2);
    QCOMPARE(seen, (QStringList{"Modifica Banca", "Banca di prova"}));
    QCOMPARE(mGridTexts(g), QStringList{id + "|Banca di prova||Zzborgo|03069|||||"});
    // Only the flag is read here. The record was saved from a window that had loaded the
    // capitalised name.
    QCOMPARE(TestEnv::query("SELECT B_BanPropria, A_BanDescrizione FROM tb_banche").number(0, 0), 0);

    // The list draws every marker cell after a load.
    TestEnv::exec("INSERT INTO tb_banche (A_BanDescrizione, B_BanPropria) VALUES ('altra', -1)");
    mRefocus(mChild<QLineEdit>(w, "txtValore"));
    mKey(Qt::Key_F5);
    // "Altra" sorts before "Banca di prova", so the star of the new bank stands in row 1. The
    // lines below want the marker's font in both rows, also where the cell is empty.
    QCOMPARE(mGridColumn(g, 9), (QStringList{"*", ""}));
    QCOMPARE(mGridColumn(g, 1), (QStringList{"Altra", "Banca di prova"}));
    for (int row : {1, 2})
        QVERIFY(g->cellFontBold(row, 9) && g->cellFontSize(row, 9) == 12.0);
}

// The four large windows known by a text code, with the message of a new
// record whose identity cannot be read.
void TestTransportMasters::storedWithoutItsIdentity_data()
{
    // The message differs from intNotFound in kMasters: for carriers 134 is for the new record,
    // 135 for a missing one. Banks have no code column and are not among these rows.
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("message");
    QTest::newRow("carriers") << "frmListVettori" << 134;
    QTest::newRow("agents") << "frmListAgenti" << 145;
    QTest::newRow("destinations") << "frmListDestinazioni" << 138;
    QTest::newRow("freight terms") << "frmListPorti" << 141;
}

// The data file gives the new record an identity below 1: the record is
// stored, the list is not told of it, and the window reports the save, so
// that the empty list enables its commands for the record it now has.
void TestTransportMasters::storedWithoutItsIdentity()
{
    QFETCH(QString, list);
    QFETCH(int, message);
    const Master &m = master(list.toLatin1().constData());
    ListWindow *w = openFromMenu(m);
    QVERIFY(w);
    FlexGrid *g = mMainGrid(w);
    // Written behind the empty list: a record whose identity is below 1, so
    // that the next one's is too.
    TestEnv::exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (-1000, 'Z9', 'Vecchio')")
                      .arg(QLatin1String(m.table), QLatin1String(m.idCol), QLatin1String(m.codeCol),
                           QLatin1String(m.nameCol)));
    // The insert above has created the table's line in sqlite_sequence, so there is one to update.
    // With both the highest identity and the counter at -1000, the next record gets -999.
    TestEnv::exec("UPDATE sqlite_sequence SET seq = -1000 WHERE name = ?", {QString::fromLatin1(m.table)});
    QStringList seen;
    mWhenDialog(QString::fromLatin1(m.entry), [&](QWidget *e) {
        QVERIFY(e);
        typeRecord(e, m, QStringLiteral("N1"), QStringLiteral("Nuovo"));
        mKey(Qt::Key_F2);
        // The window treats the record as saved: both boxes are emptied and the focus returns to
        // the code for the next one.
        seen << mText(e, "txtCodice") << mText(e, m.nameBox) << mFocusName();
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_Insert);
    QCOMPARE(messages().ids(), QList<int>{message});
    QCOMPARE(seen, (QStringList{"", "", "txtCodice"}));
    QCOMPARE(mlstFirstRow(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %2 = 'N1'")
                              .arg(QLatin1String(m.idCol), QLatin1String(m.codeCol), QLatin1String(m.nameCol),
                                   QLatin1String(m.table))),
             (QStringList{"-999", "N1", "Nuovo"}));
    // The grid still shows its blank row and a count of 0, yet the commands are enabled, because
    // the window's result tells the list that something was saved.
    QCOMPARE(g->tag(), QStringLiteral("empty"));
    QCOMPARE(mRowsPanelText(w), QString::fromLatin1(m.count) + u'0');
    QVERIFY(buttonOn(w, "modifica") && buttonOn(w, "elimina") && buttonOn(w, "anteprima_lista"));
}

// The same four masters fit here. The message column comes along and is not fetched by this case.
void TestTransportMasters::duplicateCodeSelectedForRetyping_data() { storedWithoutItsIdentity_data(); }

// A code already used, typed with blanks and in another case: 129, then the
// whole code selected in its box, so that what the user types replaces it.
void TestTransportMasters::duplicateCodeSelectedForRetyping()
{
    QFETCH(QString, list);
    const Master &m = master(list.toLatin1().constData());
    insertRecord(m, QStringLiteral("C1"), QStringLiteral("Alfa"));
    ListWindow *w = openFromMenu(m);
    QVERIFY(w);
    QStringList seen;
    mWhenDialog(QString::fromLatin1(m.entry), [&](QWidget *e) {
        QVERIFY(e);
        typeRecord(e, m, QStringLiteral(" c1 "), QStringLiteral("Beta"));
        mKey(Qt::Key_F2);
        // The selection covers the text as typed, blanks included. Only the comparison with the
        // stored "C1" ignores blanks and letter case.
        seen << mFocusName() << mChild<QLineEdit>(e, "txtCodice")->selectedText();
        // Typed without clearing the box: it becomes "C2" only because the refused code is
        // selected. Otherwise the new letters would be added to the old ones.
        mKeys(QStringLiteral("C2"));
        mKey(Qt::Key_F2);
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_Insert);
    QCOMPARE(messages().ids(), QList<int>{129});
    QCOMPARE(seen, (QStringList{"txtCodice", " c1 "}));
    const DbRows r = TestEnv::query(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                                        .arg(QLatin1String(m.codeCol), QLatin1String(m.nameCol),
                                             QLatin1String(m.table)));
    QCOMPARE(r.rowCount(), 2);
    // Row 1 in code order is the second record. "Beta" was typed once, before the refusal, so the
    // name box must have kept it.
    QCOMPARE(r.text(0, 1) + u'|' + r.text(1, 1), QStringLiteral("C2|Beta"));
}

void TestTransportMasters::agentCodeProposalAndDuplicate()
{
    const Master &m = master("frmListAgenti");
    ListWindow *w = openFromMenu(m);
    QVERIFY(w);
    QStringList seen;
    QList<int> ids;
    mWhenDialog(QStringLiteral("frmAnaAgente"), [&](QWidget *e) {
        QVERIFY(e);
        seen << mFocusName();
        mKey(Qt::Key_F4);
        // The proposed code varies, so the case checks its range of four digits, 1000 to 9999, and
        // keeps the number for comparison. A box without a number would read as 0 and fail.
        const int proposed = mText(e, "txtCodice").toInt();
        seen << QString::number(proposed >= 1000 && proposed <= 9999);
        // F4 outside the code box does nothing.
        mRefocus(mChild<QLineEdit>(e, "txtNome"));
        mKey(Qt::Key_F4);
        // The same number as before: F4 pressed in the name box made no second proposal.
        seen << QString::number(mText(e, "txtCodice").toInt() == proposed);
        mType(e, "txtCodice", QStringLiteral("A1"));
        // Three saves follow. A1 with a blank name gives 144, A1 with "mario rossi" is stored, and
        // a1 with "altro" gives 129, because codes that differ only in letter case are the same
        // code.
        mType(e, "txtNome", QStringLiteral("  "));
        mKey(Qt::Key_F2);
        mType(e, "txtNome", QStringLiteral("mario rossi"));
        mKey(Qt::Key_F2);
        mType(e, "txtCodice", QStringLiteral("a1"));
        mType(e, "txtNome", QStringLiteral("altro"));
        mKey(Qt::Key_F2);
        ids = messages().ids();
        seen << mFocusName();
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_Insert);
    QCOMPARE(ids, (QList<int>{144, 129}));
    QCOMPARE(seen, (QStringList{"txtCodice", "1", "1", "txtCodice"}));
    QCOMPARE(TestEnv::query("SELECT A_CodAgente, A_AgeNome, A_AgeFax FROM tb_agenti").rowCount(), 1);
    QCOMPARE(mlstFirstRow("SELECT A_CodAgente, A_AgeNome, A_AgeFax FROM tb_agenti"),
             (QStringList{"A1", "mario rossi", ""}));

    // A change: the code locked (F4 inert), the focus on the name.
    messages().clear();
    mWhenDialog(QStringLiteral("frmAnaAgente"), [&](QWidget *e) {
        QVERIFY(e);
        seen = {mFocusName(), mText(e, "txtNome")};
        // A change starts in the name box, so the focus is put on the code by hand. F4 there would
        // propose a new code if the box were not locked.
        mChild<QLineEdit>(e, "txtCodice")->setFocus(Qt::MouseFocusReason);
        mKey(Qt::Key_F4);
        seen << mText(e, "txtCodice");
        mKey(Qt::Key_Escape);
    });
    mRefocus(mChild<QLineEdit>(w, "txtValore"));
    mKey(Qt::Key_F2);
    // The stored name is "mario rossi"; the window shows it with a capital as soon as it is
    // loaded.
    QCOMPARE(seen, (QStringList{"txtNome", "Mario rossi", "A1"}));
    QCOMPARE(messages().ids(), QList<int>{});
}

void TestTransportMasters::carrierNameAsTypedThenCapitalised()
{
    const Master &m = master("frmListVettori");
    ListWindow *w = openFromMenu(m);
    QVERIFY(w);
    FlexGrid *g = mMainGrid(w);
    QStringList seen;
    mWhenDialog(QStringLiteral("frmAnaVettore"), [&](QWidget *e) {
        QVERIFY(e);
        typeRecord(e, m, QStringLiteral("V1"), QStringLiteral("rossi trasporti"));
        mKey(Qt::Key_F2);
        // The window stays open after the first save, so the second carrier goes into the same
        // window and is added to a list that is no longer empty.
        typeRecord(e, m, QStringLiteral("V2"), QStringLiteral("bianchi spa"));
        mType(e, "txtComune", QStringLiteral("Lecco"));
        mType(e, "txtCap", QStringLiteral("23900"));
        // The picker closed without a choice changes nothing.
        pickTown(QString());
        mClick(e, "cmdTrovaComune");
        // Both boxes were filled before the picker opened, so a picker left with Esc that still
        // emptied them would show.
        seen << mText(e, "txtComune") << mText(e, "txtCap");
        mKey(Qt::Key_F2);
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_Insert);
    QCOMPARE(messages().ids(), QList<int>{});
    QCOMPARE(seen, (QStringList{"Lecco", "23900"}));
    // The two rows differ on purpose: the first save fills the blank row with the name as typed,
    // the second adds a row and capitalises it.
    QCOMPARE(mGridColumn(g, 2), (QStringList{"rossi trasporti", "Bianchi spa"}));
    QCOMPARE(mGridColumn(g, 5), (QStringList{"", "Lecco"}));
    // Ordered by code, row 1 is V2. The table has the small letters although the grid shows
    // "Bianchi spa".
    QCOMPARE(TestEnv::query("SELECT A_VetRagioneSociale FROM tb_vettori ORDER BY A_CodVettore").text(0, 1),
             QStringLiteral("bianchi spa"));
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_vettori WHERE A_VetFax IS NULL OR A_VetNote IS NULL")
                 .number(0, 0),
             0);

    // The name loads with its capital, so an unchanged save stores it; the
    // rewritten row shows it as saved.
    g->setRow(1);
    mWhenDialog(QStringLiteral("frmAnaVettore"), [&](QWidget *e) {
        QVERIFY(e);
        // Nothing is edited, yet the record changes: the box was loaded as "Rossi trasporti" and
        // the save writes what the box holds.
        mKey(Qt::Key_F2);
    });
    mRefocus(mChild<QLineEdit>(w, "txtValore"));
    mKey(Qt::Key_F2);
    QCOMPARE(mlstFirstRow("SELECT A_VetRagioneSociale FROM tb_vettori WHERE A_CodVettore = 'V1'"),
             QStringList{"Rossi trasporti"});
    QCOMPARE(g->textMatrix(1, 2), QStringLiteral("Rossi trasporti"));
}

void TestTransportMasters::transportReasonRenamedAndIns()
{
    TestEnv::exec("INSERT INTO tb_causali (I_CodCausale, A_CodCausale, A_CauDescrizione) VALUES "
                  "(1, 'V', 'Vendita'), (2, 'R', 'Reso')");
    const Master &m = master("frmListCausali");
    ListWindow *w = openFromMenu(m);
    QVERIFY(w);
    FlexGrid *g = mMainGrid(w);
    // Sorted by description, Reso before Vendita, so the identities run 2, 1. Row 2 is therefore
    // the record with identity 1, the one changed below.
    QCOMPARE(mGridTexts(g), (QStringList{"2|R|Reso", "1|V|Vendita"}));
    g->setRow(2);
    QStringList seen;
    mWhenDialog(QStringLiteral("frmAnaCausale"), [&](QWidget *e) {
        QVERIFY(e);
        seen << e->windowTitle() << mFocusName();
        // Another row's code, in another letter case: refused.
        mType(e, "txtCodice", QStringLiteral("r"));
        mKey(Qt::Key_F2);
        // The refused save returns the focus to the code box, with the window still open.
        seen << mFocusName();
        // Ins: a new record; the one being changed stays as it was.
        mKey(Qt::Key_Insert);
        // After Ins the window's title still reads "Modifica causale" while the label changes to
        // "Nuova causale"; the label is the one that shows the mode. The code box is empty.
        seen << e->windowTitle() << mChild<QLabel>(e, "lblAction")->text() << mText(e, "txtCodice");
        mType(e, "txtCodice", QStringLiteral("T"));
        mType(e, "txtDescrizione", QStringLiteral("trasferimento"));
        mKey(Qt::Key_F2);
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_F2);
    QCOMPARE(messages().ids(), QList<int>{129});
    QCOMPARE(messages().last().kind, int(MsgKind::Error));
    QCOMPARE(seen, (QStringList{"Modifica causale", "txtCodice", "txtCodice", "Modifica causale", "Nuova causale",
                                ""}));
    QCOMPARE(mGridTexts(g).mid(0, 2), (QStringList{"2|R|Reso", "1|V|Vendita"}));
    // The new row is added at the end and not sorted in: "trasferimento" would belong before
    // Vendita. Its identity is cut off, as it depends on the counter.
    QCOMPARE(mGridTexts(g).value(2).section(u'|', 1), QStringLiteral("T|trasferimento"));
    // Neither the refused "r" nor the later save of T may have reached the record that was being
    // changed when Ins was pressed.
    QCOMPARE(mlstFirstRow("SELECT A_CodCausale, A_CauDescrizione FROM tb_causali WHERE I_CodCausale = 1"),
             (QStringList{"V", "Vendita"}));

    // Its own code in another letter case is accepted; code and description
    // are rewritten in the grid.
    messages().clear();
    g->setRow(2);
    mWhenDialog(QStringLiteral("frmAnaCausale"), [&](QWidget *e) {
        QVERIFY(e);
        // The code differs from the stored "V" only in letter case, and the record that owns it is
        // the one being changed. The check for duplicates must therefore leave out the record
        // itself.
        mType(e, "txtCodice", QStringLiteral("v"));
        mType(e, "txtDescrizione", QStringLiteral("vendita al banco"));
        mKey(Qt::Key_F2);
    });
    mRefocus(mChild<QLineEdit>(w, "txtValore"));
    mKey(Qt::Key_F2);
    QCOMPARE(messages().ids(), QList<int>{});
    QCOMPARE(mlstFirstRow("SELECT A_CodCausale, A_CauDescrizione FROM tb_causali WHERE I_CodCausale = 1"),
             (QStringList{"v", "vendita al banco"}));
    // mGridTexts has no entry for the heading, so index 1 is grid row 2. The row is rewritten in
    // its place, with the description in small letters as typed.
    QCOMPARE(mGridTexts(g).value(1), QStringLiteral("1|v|vendita al banco"));
    QCOMPARE(mRowsPanelText(w), QStringLiteral("Totale causali: 3"));
}

QTEST_MAIN(TestTransportMasters)
#include "tst_transportmasters.moc"
