// The login, the main window, the about box, the customer list (maximised,
// with the application's icon), the customer entry window, the settings
// window, two pickers and the export file dialog (in Italian) on screen with
// their texts.
// With MERVO_SCREENSHOT_DIR set (scripts/screenshots.sh, under a virtual X
// server with a window manager) each window is also saved there as a PNG,
// frame and title bar included.
#include "app/wiring.h"
#include "screenshots.h"

#include "app/frmsplash.h"
#include "core/globals.h"
#include "app/mdifrmmain.h"
#include "core/openers.h"
#include "core/registry.h"
#include "search/searchwindows.h"
#include "ui/appsetup.h"
#include "ui/filedialogs.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QTest>

class TestScreens : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void loginMainWindowAndAboutBox();
};

void TestScreens::loginMainWindowAndAboutBox()
{
    TestEnv env;
    // The application's icon and the toolkit's Italian texts, as at start-up.
    const bool blnItalian = mSetUpApplication();
    // The menus as far as the subsystems are wired.
    mWireWindowsOnce();
    mblnSaveSetting(kHiveMachine, regDBPath, env.dataFolder());
    mblnSaveSetting(kHiveMachine, regCompany, QStringLiteral("Rossi Forniture S.r.l."));
    mblnSaveSetting(kHiveMachine, regPIva, QStringLiteral("01234567890"));
    mblnSaveSetting(kHiveMachine, regUserName, QStringLiteral("mervo"));

    frmSplash::RunMe();
    frmSplash *login = frmSplash::instance();
    QVERIFY(QTest::qWaitForWindowExposed(login, kWaitBoundMs));
    QVERIFY(mblnShowsSomething(mShot(login)));
    QCOMPARE(login->findChild<QPushButton *>(QStringLiteral("cmdEntra"))->text(), QStringLiteral("&Entra"));
    QCOMPARE(login->findChild<QLabel *>(QStringLiteral("lblPIva"))->text(), QStringLiteral("PIVA: 01234567890"));

    // The delivered account, as a new user enters.
    QTest::mouseClick(login->findChild<QPushButton *>(QStringLiteral("cmdEntra")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(mdifrmMain::instance(), kWaitBoundMs);
    mdifrmMain *main = mdifrmMain::instance();
    QVERIFY(QTest::qWaitForWindowExposed(main, kWaitBoundMs));
    QCOMPARE(main->windowTitle(), QStringLiteral("MERVO - Gestione vendite, acquisti e prima nota"));
    QCOMPARE(main->findChild<QLabel *>(QStringLiteral("lblAnno"))->text(),
             QStringLiteral("ESERCIZIO ") + QString::number(QDate::currentDate().year()));
    QVERIFY(mblnShowsSomething(mShot(main)));

    QString title;
    bool shown = false;
    mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
        QVERIFY(w);
        title = w->windowTitle();
        shown = mblnShowsSomething(mShot(w));
        QTest::mouseClick(mChild<QPushButton>(w, "cmdOK"), Qt::LeftButton);
    });
    main->findChild<QAction *>(QStringLiteral("mnuHelp_2"))->trigger();
    QCOMPARE(title, QStringLiteral("Informazioni su MERVO"));
    QVERIFY(shown);

    // The customer list over a few customers, in the main window.
    const QList<QStringList> parties{
        {"Rossi Forniture S.r.l.", "Via Roma 12", "20121", "Milano", "MI", "01234567890", "CLI"},
        {"Bianchi & Figli S.n.c.", "Corso Italia 3", "10128", "Torino", "TO", "09876543210", "CLIFOR"},
        {"Verdi Ufficio S.p.A.", "Piazza Dante 7", "00185", "Roma", "RM", "11223344556", "CLI"},
        {"Ferramenta Neri", "Via Garibaldi 40", "50123", "Firenze", "FI", "66778899001", "CLI"}};
    for (const QStringList &p : parties)
        TestEnv::exec("INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliIndirizzo, A_CliCap, A_CliComune, "
                      "A_CliProvincia, A_CliPartitaIva, A_CliTipo) VALUES (?, ?, ?, ?, ?, ?, ?)",
                      {p[0], p[1], p[2], p[3], p[4], p[5], p[6]});
    main->findChild<QAction *>(QStringLiteral("mnuArchivi_0"))->trigger();
    QMdiArea *mdi = main->findChild<QMdiArea *>();
    QTRY_VERIFY_WITH_TIMEOUT(mdi->activeSubWindow(), kWaitBoundMs);
    QWidget *list = mdi->activeSubWindow()->widget();
    QCOMPARE(list->objectName(), QStringLiteral("frmListClienti"));
    QVERIFY(mdi->activeSubWindow()->isMaximized());
    QCOMPARE(mdi->activeSubWindow()->windowIcon().cacheKey(), mAppIcon().cacheKey());
    QTRY_COMPARE_WITH_TIMEOUT(list->findChild<QLabel *>(QStringLiteral("rows"))->text(), QStringLiteral("Totale clienti: 4"), kWaitBoundMs);
    QVERIFY(mblnShowsSomething(mShot(main, QStringLiteral("frmListClienti"))));

    // The entry window of the current customer, as F2 opens it.
    QString name;
    mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
        QVERIFY(w);
        if (auto *box = mFindChild<QLineEdit>(w, "txtAnaRagSoc"))
            name = box->text();
        shown = mblnShowsSomething(mShot(w));
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w, &esc);
    });
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(list, &f2);
    QVERIFY(!name.isEmpty());
    QVERIFY(shown);

    // Modal windows shot as they open, then closed with Esc.
    const auto shootModal = [&](const std::function<void()> &fnOpen) {
        QString seen;
        mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
            QVERIFY(w);
            seen = w->objectName();
            QVERIFY(mblnShowsSomething(mShot(w)));
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(w, &esc);
        });
        fnOpen();
        return seen;
    };
    QCOMPARE(shootModal([] { mintRunWindow(QStringLiteral("frmImpostazioni")); }), QStringLiteral("frmImpostazioni"));
    QString c, d;
    QCOMPARE(shootModal([&] { frmListSearchTipoScadenza::RunMe(c, d); }), QStringLiteral("frmListSearchTipoScadenza"));
    QCOMPARE(shootModal([&] { frmListSearchListini::RunMe(c, d); }), QStringLiteral("frmListSearchListini"));

    // The export file dialog, in Italian where the toolkit's texts are there.
    QString cancel;
    mSetFileDialogAnswer([&](QFileDialog &dlg) {
        dlg.setObjectName(QStringLiteral("dlgEsporta"));
        dlg.show();
        mShot(&dlg);
        if (auto *box = dlg.findChild<QDialogButtonBox *>())
            if (QPushButton *b = box->button(QDialogButtonBox::Cancel))
                cancel = b->text();
        return QString();
    });
    QString ext, file;
    QVERIFY(mstrGetExportFileName(ext, file, main).isEmpty());
    mSetFileDialogAnswer(nullptr);
    if (blnItalian)
        QCOMPARE(cancel, QStringLiteral("Annulla"));
    delete main;
}

QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
