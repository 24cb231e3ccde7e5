// The main window: its menus and toolbar as designed, the commands that open
// the windows of other subsystems (by menu, toolbar and shortcut key), the
// selection-then-window sequences, the change of working year and of data
// folder closing every list, the window state, help and the about box, and
// what the user does while a long job runs.
#include "foreigndatafiles.h"
#include "windowdriver.h"

#include "core/emptydb.h"
#include "core/globals.h"
#include "app/mainmenu.h"
#include "app/mdifrmmain.h"
#include "app/wiring.h"
#include "core/jobprogress.h"
#include "core/openers.h"
#include "core/registry.h"
#include "ui/childwindow.h"
#include "ui/filedialogs.h"
#include "ui/flexgrid.h"
#include "ui/listwindow.h"
#include "ui/twips.h"
#include "ui/waitanimation.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// A list window with a find box.
template <int N>
class TestList : public ChildWindow
{
public:
    TestList()
    {
        setWindowTitle(QStringLiteral("Lista %1").arg(N));
        auto *lay = new QVBoxLayout(this);
        auto *txt = new QLineEdit(this);
        txt->setObjectName(QStringLiteral("txtFind"));
        lay->addWidget(txt);
    }
    // Each N is a type of its own, so TestList<1> and TestList<2> can be open side by side, while
    // a second call with the same N brings no second window: windowsOpenFromMenuToolbarAndKeys
    // runs TestList<0> twice and counts one.
    static TestList *RunMe() { return openOnce<TestList<N>>(); }
};

// Reads a machine-wide setting back as text, so a state saved as the number 2 is compared with
// "2". The outcome of the read is not reported: a value that is left unset comes back as an empty
// string.
QString setting(int index)
{
    QVariant v;
    mblnGetSetting(kHiveMachine, index, v);
    return v.toString();
}

} // namespace

// Qt Test runs init and cleanup around every test function and every data row. The main window is
// not opened by init, because a test first registers the windows it needs and only then calls
// openMain; menu entries are enabled according to what is registered at that moment.
class TestMainWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void menusAndToolbarAsDesigned();
    void windowsOpenFromMenuToolbarAndKeys();
    void menuKeysReachedFromAnOpenList();
    void selectionThenWindow_data();
    void selectionThenWindow();
    void changeOfYearClosesEveryList();
    void changeOfDataFolderClosesEveryList();
    void changeOfDataFolderRefusesUnusableFile();
    void changeOfDataFolderLeavesForeignFileAsItWas_data();
    void changeOfDataFolderLeavesForeignFileAsItWas();
    void windowStateIsRemembered();
    void helpAndAboutBox();
    void nothingDoneDuringAnImportActsAfterwards();

private:
    mdifrmMain *openMain();
    QAction *action(const QString &name) const
    {
        // Works only while the main window exists, so openMain has to come first. An unknown name
        // gives a null pointer.
        return mdifrmMain::instance()->findChild<QAction *>(name);
    }
    void openThreeLists();
    std::unique_ptr<TestEnv> m_env;
};

void TestMainWindow::init()
{
    m_env = std::make_unique<TestEnv>();
    // The year is a global that outlives a test: changeOfYearClosesEveryList leaves it at 2010,
    // and the toolbar check expects "ESERCIZIO 2009".
    gintFiscalYear = 2009;
}

void TestMainWindow::cleanup()
{
    // The window goes first, while the environment it works on still exists. When a test has
    // already closed it, the delete gets a null pointer and does nothing.
    delete mdifrmMain::instance();
    // The openers registered by the tests capture local variables by reference, and those are gone
    // once the test function has returned. Replacing each with an empty one keeps a later test
    // from calling into them.
    for (const QString &name : mlstAvailableWindows())
        mRegisterWindow(name, {});
    m_env.reset();
}

mdifrmMain *TestMainWindow::openMain()
{
    mdifrmMain::RunMe();
    // The window is fetched after RunMe because RunMe hands nothing back here. The result is null
    // if no window came up, which some callers check with QVERIFY.
    mdifrmMain *frm = mdifrmMain::instance();
    if (frm)
        (void)QTest::qWaitForWindowExposed(frm, kWaitBoundMs);
    return frm;
}

void TestMainWindow::openThreeLists()
{
    TestList<1>::RunMe();
    TestList<2>::RunMe();
    TestList<3>::RunMe();
    // A failed QCOMPARE returns from this helper only. The failure is recorded, but the calling
    // test goes on with its next line.
    QCOMPARE(mdifrmMain::instance()->mdiArea()->subWindowList().size(), 3);
}

void TestMainWindow::menusAndToolbarAsDesigned()
{
    mdifrmMain *frm = openMain();
    QVERIFY(frm);
    QCOMPARE(frm->windowTitle(), QStringLiteral("MERVO - Gestione vendite, acquisti e prima nota"));

    const QList<QAction *> menus = frm->menuBar()->actions();
    QCOMPARE(menus.size(), 11);
    QStringList captions;
    for (QAction *m : menus)
        captions << m->text();
    QCOMPARE(captions, (QStringList{"&File", "&Archivi", "&Vendite", "Ac&quisti", QString::fromUtf8("Conta&bilià"),
                                    "Magaz&zino", "Sc&hede e partitari", "&Statistiche e totali",
                                    QString::fromUtf8("&Opzioni e utilità"), "Fi&nestre", "&?"}));
    QVERIFY(!frm->findChild<QMenu *>(QStringLiteral("mnuMagazzino"))->isEnabled());

    // Every entry with its caption and key; the ones switched off by design
    // never run; with no other subsystem wired only the main window's own
    // commands can be chosen.
    const QStringList own{"mnuFile_0", "mnuOpzioni_3", "mnuOpzioni_6", "mnuOpzioni_7", "mnuFinestre_0",
                          "mnuFinestre_1", "mnuFinestre_2", "mnuFinestre_3", "mnuHelp_0", "mnuHelp_2"};
    // Counts the real entries, separators left out. The loop checks only what the table lists, so
    // an entry dropped from the table would pass unnoticed without the total compared below.
    int entries = 0;
    for (const MenuEntryDef &e : mlstMenuEntries()) {
        QAction *a = action(e.objectName());
        QVERIFY2(a, qPrintable(e.objectName()));
        if (e.isSeparator()) {
            QVERIFY(a->isSeparator());
            continue;
        }
        ++entries;
        QCOMPARE(a->text(), e.caption);
        QCOMPARE(a->shortcut(), e.shortcut);
        // Compares in both directions: one of the main window's own commands that is disabled
        // fails, and so does any other entry that is enabled.
        QCOMPARE(a->isEnabled(), own.contains(e.objectName()));
    }
    QCOMPARE(entries, 54);
    QCOMPARE(action("mnuArchivi_0")->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
    QCOMPARE(action("mnuStatistiche_2")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+F2")));
    QCOMPARE(action("mnuMagazzino_2")->shortcut(), QKeySequence(QStringLiteral("Shift+F12")));

    // "&Mastri" is lit by its wired window (without masters no group could
    // be kept); the warehouse entries stay switched off by design.
    mRegisterWindow(QStringLiteral("frmListMastri"), [](QVariantList &) { return 0; });
    // The main window is already open here, so the new registration has to be made known to its
    // menus. Tests that register before openMain do without this call.
    frm->mRefreshAvailability();
    QVERIFY(action("mnuContabilita_2")->isEnabled());
    QVERIFY(!action("mnuMagazzino_1")->isEnabled());
    QVERIFY(!action("mnuMagazzino_3")->isEnabled());

    // Wide enough for the whole toolbar.
    frm->showNormal();
    frm->resize(1400, 700);
    QTRY_VERIFY_WITH_TIMEOUT(frm->width() >= 1400, kWaitBoundMs);
    // Delivers the pending layout requests now, so that the button positions read below belong to
    // the new width.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    auto *tlbMain = frm->findChild<QToolBar *>(QStringLiteral("tlbMain"));
    QStringList buttons, tips;
    // Right edge of the rightmost captioned button, built up in the loop; the year box must start
    // at least 700 twips beyond it.
    int lastRight = 0;
    for (QAction *a : tlbMain->actions()) {
        if (a->isSeparator()) {
            buttons << QStringLiteral("|");
            continue;
        }
        if (a->text().isEmpty())
            continue;  // the year box
        buttons << a->text();
        tips << a->toolTip();
        lastRight = qMax(lastRight, tlbMain->widgetForAction(a)->geometry().right());
    }
    QCOMPARE(buttons, (QStringList{"Fatture", "DDT", "Not. Cr.", "Preventivi", "Doc. Acq.", "P. Nota", "|",
                                   "Clienti", "Fornitori", "Articoli", "Listini", "Pagamenti"}));
    QCOMPARE(tips.first(), QStringLiteral("Fatture di vendita"));
    QCOMPARE(tips.at(4), QStringLiteral("Documenti di acquisto"));

    // The distances are given in twips, 1/1440 of an inch, and go through the same conversion to
    // pixels as the program's helper offers, so the check does not hang on one screen resolution.
    auto *fraAnno = frm->findChild<QWidget *>(QStringLiteral("fraAnno"));
    QVERIFY(fraAnno->geometry().left() >= lastRight + mintTwipsToPixels(700));
    QCOMPARE(fraAnno->width(), mintTwipsToPixels(1700));
    QCOMPARE(frm->findChild<QLabel *>(QStringLiteral("lblAnno"))->text(), QStringLiteral("ESERCIZIO 2009"));
}

void TestMainWindow::windowsOpenFromMenuToolbarAndKeys()
{
    int clienti = 0, scadenze = 0;
    QVariantList scadenzeArgs;
    // The counter tells how often the command ran, the TestList how many windows came of it. After
    // one button click and one menu trigger that is 2 runs but 1 window.
    mRegisterWindow(QStringLiteral("frmListClienti"), [&](QVariantList &) {
        ++clienti;
        TestList<0>::RunMe();
        return 0;
    });
    mRegisterWindow(QStringLiteral("frmListScadenze"), [&](QVariantList &args) {
        ++scadenze;
        scadenzeArgs = args;
        return 0;
    });
    mdifrmMain *frm = openMain();
    QVERIFY(action("mnuArchivi_0")->isEnabled());
    QVERIFY(!action("mnuArchivi_1")->isEnabled());

    // The toolbar button and the menu entry run the same command; the list
    // opens once.
    auto *tlbMain = frm->findChild<QToolBar *>(QStringLiteral("tlbMain"));
    // Clicks the button's widget rather than triggering its action, so the path from the mouse to
    // the command is covered too.
    QTest::mouseClick(tlbMain->widgetForAction(frm->findChild<QAction *>(QStringLiteral("clienti"))),
                      Qt::LeftButton);
    action("mnuArchivi_0")->trigger();
    QCOMPARE(clienti, 2);
    QCOMPARE(frm->mdiArea()->subWindowList().size(), 1);

    // Ctrl+C with the focus in a text box of a list opens the customer list.
    auto *txt = frm->mdiArea()->subWindowList().first()->findChild<QLineEdit *>(QStringLiteral("txtFind"));
    QVERIFY(txt);
    txt->setFocus();
    // A QLineEdit takes Ctrl+C as "copy" by itself. The counter going from 2 to 3 shows that the
    // menu's shortcut wins over the text box.
    QTest::keyClick(txt, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clienti, 3);
    // Two entries share one window and differ in the argument they pass: Shift+F2 hands over 2,
    // Shift+F1 hands over 1.
    QTest::keyClick(txt, Qt::Key_F2, Qt::ShiftModifier);
    QCOMPARE(scadenze, 1);
    QCOMPARE(scadenzeArgs, QVariantList{2});
    QTest::keyClick(txt, Qt::Key_F1, Qt::ShiftModifier);
    QCOMPARE(scadenzeArgs, QVariantList{1});
    // A key not wired to an available window does nothing.
    QTest::keyClick(txt, Qt::Key_F, Qt::ControlModifier);
    // 3 customer openings and 2 of the due dates; Ctrl+F has added nothing.
    QCOMPARE(clienti + scadenze, 5);

    // In a modal dialog the menu keys do nothing.
    bool blnDialogSeen = false;
    // The handler has to be set up before the dialog is opened, because the trigger below comes
    // back only when the modal dialog has closed. The flag proves that the handler ran with a
    // dialog; otherwise the unchanged counter would prove nothing.
    mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
        blnDialogSeen = w != nullptr;
        auto *cmb = mChild<QComboBox>(w, "cmbAnno");
        QTest::keyClick(cmb, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    action("mnuOpzioni_7")->trigger();
    QVERIFY(blnDialogSeen);
    QCOMPARE(clienti, 3);

    // The window list of "Fi&nestre".
    TestList<1>::RunMe();
    QMenu *mnuFinestre = frm->findChild<QMenu *>(QStringLiteral("mnuFinestre"));
    // Stands in for the user opening the menu, whose window entries are read right after the
    // signal, without a popup that would have to be closed again.
    QMetaObject::invokeMethod(mnuFinestre, "aboutToShow");
    QStringList listed;
    // The checkable entries are those of the open windows, and a star is added to the checked one.
    // "Lista 1" was opened last and is therefore the active one, which gives "&2 Lista 1*".
    for (QAction *a : mnuFinestre->actions())
        if (a->isCheckable())
            listed << a->text() + (a->isChecked() ? QStringLiteral("*") : QString());
    QCOMPARE(listed, (QStringList{"&1 Lista 0", "&2 Lista 1*"}));
    // This entry sets the windows side by side: equal tops, and the first ends before the second
    // begins.
    action("mnuFinestre_1")->trigger();
    const QList<QMdiSubWindow *> subs = frm->mdiArea()->subWindowList();
    QCOMPARE(subs[0]->geometry().top(), subs[1]->geometry().top());
    QVERIFY(subs[0]->geometry().right() < subs[1]->geometry().left());
}

void TestMainWindow::menuKeysReachedFromAnOpenList()
{
    // Ctrl+F4 and Ctrl+W are the keys of "Preventivi" and "Causali
    // contabili" also while a list has the focus: the list's frame claims
    // neither of them.
    QStringList opened;
    // The lambda copies name, since the loop variable is gone by the time a key calls it; opened
    // lives in the test and is captured by reference.
    for (const char *name : {"frmListPreventivi", "frmListCausaliContabili"})
        mRegisterWindow(QString::fromLatin1(name), [&opened, name](QVariantList &) {
            opened << QString::fromLatin1(name);
            return 0;
        });
    mdifrmMain *frm = openMain();
    TestList<0>::RunMe();
    auto *txt = frm->mdiArea()->subWindowList().first()->findChild<QLineEdit *>(QStringLiteral("txtFind"));
    QVERIFY(txt);
    txt->setFocus();
    QTest::keyClick(txt, Qt::Key_F4, Qt::ControlModifier);
    QTest::keyClick(txt, Qt::Key_W, Qt::ControlModifier);
    QCOMPARE(opened, (QStringList{"frmListPreventivi", "frmListCausaliContabili"}));
    // Both keys are also common keys for closing an inner window. The list still being there shows
    // that they only reached the menu.
    QCOMPARE(frm->mdiArea()->subWindowList().size(), 1);
}

// Each row names a menu entry, the selection dialog it asks first, what that dialog returns and
// fills in, and the window that should follow with its arguments. A result of -1 goes on to the
// window; 0 and 1 both stop the sequence.
void TestMainWindow::selectionThenWindow_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("result");
    QTest::addColumn<QVariantList>("outs");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QVariantList>("expected");  // empty: the window is not opened

    // Shared by several rows. The card entries put a number of their own in front: mnuSchede_5
    // passes 1, mnuSchede_7 passes 4 and mnuMagazzino_2 passes 6, so the first window receives 1,
    // "C01", "Rossi", 1, 12, "Gennaio", "Dicembre".
    const QVariantList card{"C01", "Rossi", 1, 12, "Gennaio", "Dicembre"};
    QTest::newRow("customer card") << "mnuSchede_5" << "frmSelDareAvere" << -1 << card
                                   << "frmSchedaContabile" << (QVariantList{1} + card);
    QTest::newRow("account card") << "mnuSchede_7" << "frmSelDareAvere" << -1 << card
                                  << "frmSchedaContabile" << (QVariantList{4} + card);
    QTest::newRow("card cancelled") << "mnuSchede_6" << "frmSelDareAvere" << 0 << card
                                    << "frmSchedaContabile" << QVariantList{};
    // The selection is passed on unchanged with false added at the end.
    QTest::newRow("balance") << "mnuSchede_9" << "frmSelSaldoContabile" << -1
                             << QVariantList{"C", "12", "31", "12", "2009"} << "frmStampaSaldoContabile"
                             << QVariantList{"C", "12", "31", "12", "2009", false};
    QTest::newRow("commissions") << "mnuSchede_13" << "frmSelProvAgenti" << -1 << card
                                 << "frmStampaProvAgenti"
                                 << QVariantList{"C01", "Rossi", "1", "12", "Gennaio", "Dicembre", false};
    // Day, month and year arrive as separate texts and are joined without leading zeros: "1", "2",
    // "2009" becomes "1/2/2009". The last two values, empty here, are not passed on.
    QTest::newRow("statistics by date") << "mnuStatistiche_0" << "frmFiltriStatistiche" << -1
                                        << QVariantList{"1", "2", "2009", "31", "12", "2009", "", ""}
                                        << "rptStatData" << QVariantList{"1/2/2009", "31/12/2009"};
    // Same dialog as the row before, but this entry drops the six date parts and passes only the
    // last two values.
    QTest::newRow("statistics by customer") << "mnuStatistiche_2" << "frmFiltriStatistiche" << -1
                                            << QVariantList{"1", "2", "2009", "31", "12", "2009", "7", "Bianchi"}
                                            << "rptStatCliente" << QVariantList{"7", "Bianchi"};
    QTest::newRow("posting") << "mnuContabilita_7" << "frmContabilizzazione" << -1 << QVariantList{"docs"}
                             << "frmContabilizzazioneEsito" << QVariantList{"docs"};
    QTest::newRow("posting not confirmed") << "mnuContabilita_7" << "frmContabilizzazione" << 1
                                           << QVariantList{"docs"} << "frmContabilizzazioneEsito"
                                           << QVariantList{};
    QTest::newRow("article card by its key") << "mnuMagazzino_2" << "frmSelMovimentiMagazzino" << -1 << card
                                             << "frmSaldoArticolo" << (QVariantList{6} + card);
}

void TestMainWindow::selectionThenWindow()
{
    QFETCH(QString, entry);
    QFETCH(QString, dialog);
    QFETCH(int, result);
    QFETCH(QVariantList, outs);
    QFETCH(QString, window);
    QFETCH(QVariantList, expected);

    QVariantList received;
    bool opened = false;
    // Stands in for the selection dialog. It appends to the list instead of replacing it, so
    // whatever the command placed there beforehand stays in front.
    mRegisterWindow(dialog, [&](QVariantList &args) {
        args += outs;
        return result;
    });
    mRegisterWindow(window, [&](QVariantList &args) {
        opened = true;
        received = args;
        return 0;
    });
    // Opened after both registrations, which is why the entry is already enabled.
    openMain();
    QAction *a = action(entry);
    QVERIFY(a->isEnabled());
    // Entries with a shortcut are run by pressing it in the main window, the others by triggering
    // the action, so the rows cover both ways in.
    if (!a->shortcut().isEmpty())
        QTest::keySequence(mdifrmMain::instance(), a->shortcut());
    else
        a->trigger();
    QCOMPARE(opened, !expected.isEmpty());
    // When the window must not open, received was never assigned and is compared with an empty
    // list.
    QCOMPARE(received, expected);
}

void TestMainWindow::changeOfYearClosesEveryList()
{
    mdifrmMain *frm = openMain();
    openThreeLists();

    // Cancelled: no message, no list closed.
    mWhenDialog(WindowQuery::anyModal(), [](QWidget *w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Esercizio"));
        QTest::mouseClick(mChild<QPushButton>(w, "cmdAnnulla"), Qt::LeftButton);
    });
    action("mnuOpzioni_7")->trigger();
    QVERIFY(m_env->messages().ids().isEmpty());
    QCOMPARE(frm->mdiArea()->subWindowList().size(), 3);

    mWhenDialog(WindowQuery::anyModal(), [](QWidget *w) {
        auto *cmb = mChild<QComboBox>(w, "cmbAnno");
        cmb->setCurrentIndex(cmb->findText(QStringLiteral("2010")));
        QTest::mouseClick(mChild<QPushButton>(w, "cmdOK"), Qt::LeftButton);
    });
    action("mnuOpzioni_7")->trigger();
    // Exactly one warning, however many lists were open. The cancelled attempt above left the
    // message list empty, so no clearing is needed in between.
    QCOMPARE(m_env->messages().ids(), QList<int>{255});
    QCOMPARE(m_env->messages().last().kind, int(MsgKind::Warning));
    QVERIFY(frm->mdiArea()->subWindowList().isEmpty());
    QCOMPARE(frm->findChild<QLabel *>(QStringLiteral("lblAnno"))->text(), QStringLiteral("ESERCIZIO 2010"));
    QCOMPARE(gintFiscalYear, 2010);
    QVERIFY(frm->isEnabled());
}

void TestMainWindow::changeOfDataFolderClosesEveryList()
{
    QTemporaryDir other;
    QString err;
    const QString otherFile = QDir(other.path()).filePath(QStringLiteral("MERVO.MDB"));
    // A copy of the data file in use is one the program can open, so only the folder changes.
    QVERIFY(QFile::copy(m_env->dataFile(), otherFile));

    mdifrmMain *frm = openMain();
    openThreeLists();
    mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Imposta Database"));
        auto *txt = mChild<QLineEdit>(w, "txtDatabase");
        txt->selectAll();
        QTest::keyClicks(txt, otherFile);
        QTest::mouseClick(mChild<QPushButton>(w, "cmdOK"), Qt::LeftButton);
    });
    action("mnuOpzioni_6")->trigger();
    QCOMPARE(m_env->messages().ids(), QList<int>{255});
    QVERIFY(frm->mdiArea()->subWindowList().isEmpty());
    // The user types the full path of the file, but what is kept, both in the global and in the
    // settings, is its folder without "MERVO.MDB".
    QCOMPARE(gstrDbFolder, other.path());
    QCOMPARE(setting(regDBPath), other.path());

    // The folder already in use, confirmed again: 255 and the lists close.
    TestList<1>::RunMe();
    m_env->messages().clear();
    mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
        QCOMPARE(mChild<QLineEdit>(w, "txtDatabase")->text(), otherFile);
        // Confirms with the Return key from the text box, where the first round clicked the
        // button.
        QTest::keyClick(mChild<QLineEdit>(w, "txtDatabase"), Qt::Key_Return);
    });
    action("mnuOpzioni_6")->trigger();
    QCOMPARE(m_env->messages().ids(), QList<int>{255});
    QVERIFY(frm->mdiArea()->subWindowList().isEmpty());
}

void TestMainWindow::changeOfDataFolderRefusesUnusableFile()
{
    QTemporaryDir foreign, noAccount;
    QString err;
    // A data file keyed with another password, and one without its account.
    QVERIFY(mblnCreateEmptyDataFile(QDir(foreign.path()).filePath(QStringLiteral("MERVO.MDB")),
                                    QStringLiteral("altra chiave"), err));
    QVERIFY(QFile::copy(m_env->dataFile(), QDir(noAccount.path()).filePath(QStringLiteral("MERVO.MDB"))));
    const QString saved = gstrDbFolder;
    // The current folder points at the copy just for the DELETE and is put back at once, so that
    // the account disappears from the copy and not from the file in use.
    gstrDbFolder = noAccount.path();
    TestEnv::exec(QStringLiteral("DELETE FROM tb_account"));
    gstrDbFolder = saved;
    // Gives the stored setting a known value, against which every refusal below is compared.
    mblnSaveSetting(kHiveMachine, regDBPath, saved);

    mdifrmMain *frm = openMain();
    TestList<1>::RunMe();
    struct Case
    {
        QString path;
        int message;
    };
    // The path typed and the one message expected: 100 for a file with another password, 110 for a
    // file without its account and likewise for a file that does not exist, 111 for an empty path.
    const QList<Case> cases{{QDir(foreign.path()).filePath(QStringLiteral("MERVO.MDB")), 100},
                            {QDir(noAccount.path()).filePath(QStringLiteral("MERVO.MDB")), 110},
                            {QDir(noAccount.path()).filePath(QStringLiteral("NESSUNO.MDB")), 110},
                            {QString(), 111}};
    for (const Case &c : cases) {
        m_env->messages().clear();
        mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
            auto *txt = mChild<QLineEdit>(w, "txtDatabase");
            txt->selectAll();
            // Typing an empty path sends no keys at all, so the selected text must be deleted
            // explicitly; otherwise the last case would confirm the path already in the box.
            QTest::keyClick(txt, Qt::Key_Delete);
            QTest::keyClicks(txt, c.path);
            QTest::mouseClick(mChild<QPushButton>(w, "cmdOK"), Qt::LeftButton);
            // Still open after the message; then cancelled.
            QVERIFY(w->isVisible());
            QTest::mouseClick(mChild<QPushButton>(w, "cmdAnnulla"), Qt::LeftButton);
        });
        action("mnuOpzioni_6")->trigger();
        QCOMPARE(m_env->messages().ids(), QList<int>{c.message});
        // The details of an error must not show the data file's password.
        QVERIFY(!m_env->messages().last().details.contains(mstrTestPassword()));
        QCOMPARE(gstrDbFolder, saved);
        QCOMPARE(setting(regDBPath), saved);
        QCOMPARE(frm->mdiArea()->subWindowList().size(), 1);
    }
}

void TestMainWindow::changeOfDataFolderLeavesForeignFileAsItWas_data()
{
    mAddForeignDataFileRows();
}

// A file that is not the program's, chosen with "..." as a user finds it,
// is refused by "&OK" as the login would refuse it, and left byte for byte
// as it was with nothing beside it; the data folder in use stays.
void TestMainWindow::changeOfDataFolderLeavesForeignFileAsItWas()
{
    QFETCH(int, index);
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(QStringLiteral("MERVO.MDB"));
    // Returns an error text, empty on success.
    const QString written = mlstForeignDataFiles().at(index).write(file);
    QVERIFY2(written.isEmpty(), qPrintable(written));
    // Taken before the main window opens, so the comparison at the end covers everything done to
    // the folder since then.
    const FolderBytes before = mFolderBytes(folder.path());
    const QString saved = gstrDbFolder;
    mblnSaveSetting(kHiveMachine, regDBPath, saved);

    openMain();
    QString chosen;
    bool blnStillOpen = false;
    mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
        QVERIFY(w);
        // Nested handlers: the file dialog opens inside the click on "cmdDatabase", which returns
        // only once that dialog is closed. This one must therefore be set up before the click.
        mWhenDialog("dlgMain", [&](QWidget *dlg) {
            QVERIFY(dlg);
            auto *name = mChild<QLineEdit>(dlg, "fileNameEdit");
            QTest::keyClicks(name, file);
            QTest::keyClick(name, Qt::Key_Return);
        });
        QTest::mouseClick(mChild<QPushButton>(w, "cmdDatabase"), Qt::LeftButton);
        chosen = mChild<QLineEdit>(w, "txtDatabase")->text();
        QTest::mouseClick(mChild<QPushButton>(w, "cmdOK"), Qt::LeftButton);
        // Noted between OK and Cancel, since after the trigger below returns the dialog is closed
        // in any case.
        blnStillOpen = w->isVisible();
        QTest::mouseClick(mChild<QPushButton>(w, "cmdAnnulla"), Qt::LeftButton);
    });
    action("mnuOpzioni_6")->trigger();
    QCOMPARE(chosen, QDir::toNativeSeparators(file));
    QVERIFY(blnStillOpen);
    QCOMPARE(m_env->messages().ids(), QList<int>{100});
    QCOMPARE(gstrDbFolder, saved);
    QCOMPARE(setting(regDBPath), saved);
    // An empty list means that no file was altered, and none added or removed.
    QCOMPARE(mlstFolderChanges(before, mFolderBytes(folder.path())), QStringList());
}

void TestMainWindow::windowStateIsRemembered()
{
    // 2 stands for maximized and 0 for normal. It has to be stored before the window opens,
    // because the state is read on opening.
    mblnSaveSetting(kHiveMachine, regWinMainState, 2);
    mdifrmMain *frm = openMain();
    QVERIFY(frm->isMaximized());
    frm->showNormal();
    openThreeLists();
    // "Chi&udi finestra" closes the main window itself, lists and all,
    // without a question.
    QPointer<mdifrmMain> guard(frm);
    action("mnuFile_0")->trigger();
    // The pointer turns null by itself when the window is destroyed. That may happen only after
    // events have been processed, hence the wait instead of a plain check.
    QTRY_VERIFY_WITH_TIMEOUT(!guard, kWaitBoundMs);
    QVERIFY(m_env->messages().ids().isEmpty());
    QCOMPARE(setting(regWinMainState), QStringLiteral("0"));

    frm = openMain();
    QVERIFY(!frm->isMaximized());
    frm->showMaximized();
    guard = frm;
    frm->close();
    QTRY_VERIFY_WITH_TIMEOUT(!guard, kWaitBoundMs);
    QCOMPARE(setting(regWinMainState), QStringLiteral("2"));
}

void TestMainWindow::helpAndAboutBox()
{
    openMain();
    // A path that does not exist, so the help command has to fail with its message.
    gstrHelpFile = QStringLiteral("/nessuna/cartella/MERVO.chm");
    action("mnuHelp_0")->trigger();
    QCOMPARE(m_env->messages().ids(), QList<int>{122});
    QCOMPARE(m_env->messages().last().kind, int(MsgKind::Error));

    m_env->messages().clear();
    // Copied out of the dialog while it is open, because its widgets may no longer exist after the
    // trigger returns.
    QString title, label, sysInfo;
    bool stillOpen = false;
    mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
        title = w->windowTitle();
        label = mChild<QLabel>(w, "lblTitle")->text();
        QTest::mouseClick(mChild<QPushButton>(w, "cmdSysInfo"), Qt::LeftButton);
        QTest::mouseClick(mChild<QPushButton>(w, "cmdSitoWeb"), Qt::LeftButton);
        stillOpen = w->isVisible();
        QTest::mouseClick(mChild<QPushButton>(w, "cmdOK"), Qt::LeftButton);
    });
    action("mnuHelp_2")->trigger();
    QCOMPARE(title, QStringLiteral("Informazioni su MERVO"));
    QCOMPARE(label, QString::fromUtf8("MERVO ®  (1.0.0)"));
    // No system information tool; no web address configured.
    QCOMPARE(m_env->messages().ids(), (QList<int>{215, 213}));
    QVERIFY(stillOpen);
    QVERIFY(!QApplication::activeModalWidget());
}

// A customer import run from the customer list inside the main window, made
// slow: while it runs the user clicks the main window's close box, clicks
// "Elimina" with a customer selected, presses Space on it and Del in the
// list. Nothing of it acts, neither during the import nor afterwards: the
// program stays open, no deletion is asked, every customer is in the data
// file and in the list; the wait animation moved meanwhile.
void TestMainWindow::nothingDoneDuringAnImportActsAfterwards()
{
    mWireWindows();
    TestEnv::exec("INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliTipo) VALUES ('Primo', 'CLI')");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nuovi.txt"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A heading line and two rows, separated by tabs. With "Primo" inserted above, the import
        // must end with 1 + 2 = 3 customers.
        f.write("Ragione Sociale\tIndirizzo\r\nSecondo\tVia Uno\r\nTerzo\tVia Due\r\n");
    }
    mdifrmMain *frm = openMain();
    QVERIFY(frm);
    QPointer<mdifrmMain> guard(frm);
    action("clienti")->trigger();
    auto *cli = qobject_cast<ListWindow *>(mFindWindow("frmListClienti"));
    QVERIFY(cli);
    QVERIFY(mblnSelectRow(cli, 1, QStringLiteral("Primo")));
    // Looked up from the list, because the main window has a toolbar with the same name. The input
    // below is queued to a widget, so the button is needed and not just its action.
    QWidget *cmdElimina = cli->findChild<QToolBar *>(QStringLiteral("tlbMain"))
                              ->widgetForAction(cli->toolButton(QStringLiteral("elimina")));
    QVERIFY(cmdElimina && cmdElimina->isEnabled());

    int intReports = 0;
    bool blnInJob = false, blnMoved = false;
    // Runs whenever the job reports progress. The flag stops it from entering itself through the
    // mJobProgress calls below, and reports made while another window or none is modal are
    // ignored. The previous hook is kept so that it can be put back.
    const JobProgressHook previous = mSetJobProgressHook([&] {
        QWidget *job = QApplication::activeModalWidget();
        if (blnInJob || !job || job->objectName() != QLatin1String("frmImportaEsporta"))
            return;
        blnInJob = true;
        ++intReports;
        // The input is queued rather than sent, as real clicks and keys would be: it waits until
        // events are next processed, either during the job or after it.
        mQueueClose(frm);
        mQueueClick(cmdElimina);
        mQueueKey(cmdElimina, Qt::Key_Space, QStringLiteral(" "));
        mQueueKey(mMainGrid(cli), Qt::Key_Delete);
        // The job goes on, reporting its progress, until the animation moved.
        auto *ani = mChild<WaitAnimation>(job, "aniMain");
        const int intFrame = ani->frame();
        QElapsedTimer bound;
        bound.start();
        // The time bound keeps a standing animation from hanging the test; blnMoved then stays
        // false and fails the check below.
        while (!blnMoved && bound.elapsed() < kWaitBoundMs) {
            mJobProgress();
            blnMoved = ani->frame() != intFrame;
        }
        blnInJob = false;
    });
    mSetFileDialogAnswer([path](QFileDialog &) { return path; });
    cli->toolButton(QStringLiteral("importa"))->trigger();
    mSetFileDialogAnswer(nullptr);
    // Must be undone before the function ends, since the hook refers to its local variables.
    mSetJobProgressHook(previous);
    // Any input that had merely been held back during the import would be delivered here and act,
    // before the checks look at the outcome.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();

    QVERIFY(intReports > 0);
    QVERIFY(blnMoved);
    QVERIFY(guard && frm->isVisible());
    // 117 is the question asked before a deletion; its absence shows that neither the click nor
    // the keys got through.
    QVERIFY2(!m_env->messages().contains(117), qPrintable(QString::number(m_env->messages().count())));
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_clienti").number(0, 0), 3);
    QCOMPARE(mRowsPanelText(cli), QStringLiteral("Totale clienti: 3"));
}

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included at its end.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
