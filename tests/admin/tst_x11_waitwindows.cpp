// Under an X server with a window manager: the wait windows (frmAttesa, the
// import and export window, the compaction window) as the manager shows
// them. It draws no box on them and offers neither close, minimise nor
// maximise; the window draws its caption itself, and a drag of that caption
// moves it. Each stays above the program's windows when the user clicks on
// one of them, and a message opens over it; minimised, closed, made full
// screen or shaded by a panel or a pager, it is on screen above the program
// again as it was.
#include "windowdriver.h"
#include "x11driver.h"

#include "admin/frmcompattadb.h"
#include "admin/frmimportaesporta.h"
#include "ui/frmattesa.h"

#include "core/jobprogress.h"
#include "core/pointer.h"
#include "ui/modaldialog.h"
#include "ui/waitjob.h"


#include <QElapsedTimer>
#include <QScreen>

#include <optional>

namespace {

// The window under test, shown: frmAttesa by its own RunMe, the two modal
// ones (whose jobs are not the point here) as they are built.
// beforeModal runs once the window is built and before a modal one shows
// (after frmAttesa shows, which blocks no window).
QWidget *showWaitWindow(const QString &strName, std::unique_ptr<QWidget> &owned,
                        const std::function<void()> &beforeModal = {})
{
    if (strName == QLatin1String("frmAttesa")) {
        frmAttesa::RunMe();
        if (beforeModal)
            beforeModal();
        return frmAttesa::instance();
    }
    if (strName == QLatin1String("frmImportaEsporta"))
        owned = std::make_unique<frmImportaEsporta>();
    else
        owned = std::make_unique<frmCompattaDB>();
    owned->setWindowTitle(QStringLiteral("Attendere..."));
    // Modal, as its RunMe shows it.
    owned->setWindowModality(Qt::ApplicationModal);
    if (beforeModal)
        beforeModal();
    owned->show();
    return owned.get();
}

bool above(const QWidget *upper, const QWidget *lower) { return mblnX11Above(upper, lower); }

// A window of the program (the main window, say), on screen and active.
bool showActive(QWidget &main)
{
    main.setGeometry(20, 40, 1000, 800);
    main.show();
    return QTest::qWaitForWindowExposed(&main, kWaitBoundMs) && mblnX11Activate(&main);
}

// The actions a manager lists for a window whatever the window declares of
// itself: each is asked of it in hiddenOrClosedStaysOnScreen, where the
// window refuses or undoes it.
QStringList actionsListedAnyway()
{
    const QString manager = qEnvironmentVariable("MERVO_X11_MANAGER");
    if (manager == QLatin1String("xfwm4"))
        return {QStringLiteral("_NET_WM_ACTION_CLOSE"), QStringLiteral("_NET_WM_ACTION_FULLSCREEN")};
    if (manager == QLatin1String("fluxbox"))
        return {QStringLiteral("_NET_WM_ACTION_SHADE")};
    return {};
}

// True when the manager names what it lets the user do with a window such
// as the wait windows (icewm names it of no splash window).
bool managerListsActions()
{
    return mblnX11HasManager() && qEnvironmentVariable("MERVO_X11_MANAGER") != QLatin1String("icewm");
}

} // namespace

class TestX11WaitWindows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (!mstrX11Unavailable().isEmpty())
            QSKIP(qPrintable(mstrX11Unavailable()));
    }
    void cleanup() { frmAttesa::Unload(); }
    void noBoxesCaptionOnly_data();
    void noBoxesCaptionOnly();
    void staysAboveWhenProgramWindowClicked_data();
    void staysAboveWhenProgramWindowClicked();
    void messageOpensOverWait_data();
    void messageOpensOverWait();
    void captionDragMovesWindow_data();
    void captionDragMovesWindow();
    void windowsRepaintedDuringJob();
    void hiddenOrClosedStaysOnScreen_data();
    void hiddenOrClosedStaysOnScreen();
};

void TestX11WaitWindows::noBoxesCaptionOnly_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"frmAttesa", "frmImportaEsporta", "frmCompattaDB"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestX11WaitWindows::noBoxesCaptionOnly()
{
    QFETCH(QString, name);
    TestEnv env;
    std::unique_ptr<QWidget> owned;
    QWidget *w = showWaitWindow(name, owned);
    QVERIFY(w);
    QVERIFY(mblnWaitFor([w] { return mblnX11Managed(w); }));

    // The manager lets the user do nothing with it (moving it aside is up
    // to the caption: captionDragMovesWindow), where it lists what it lets
    // the user do; what it lists whatever the window declares is refused or
    // undone by the window (hiddenOrClosedStaysOnScreen).
    if (managerListsActions()) {
        QVERIFY(mblnWaitFor([w] { return !mstrXProp(w, "_NET_WM_ALLOWED_ACTIONS").isEmpty(); }));
        const QString actions = mstrXProp(w, "_NET_WM_ALLOWED_ACTIONS");
        const QStringList anyway = actionsListedAnyway();
        for (const char *action : {"_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                                   "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_FULLSCREEN", "_NET_WM_ACTION_SHADE",
                                   "_NET_WM_ACTION_RESIZE"})
            if (!anyway.contains(QLatin1String(action)))
                QVERIFY2(!actions.contains(QLatin1String(action)), qPrintable(actions));
    }
    // It draws no title bar, so no box and no window menu: the manager
    // frames it with nothing (where it names the frame's extents, they are
    // nought), its parent window no larger than itself.
    const QString extents = mstrXProp(w, "_NET_FRAME_EXTENTS");
    QVERIFY2(extents.isEmpty() || extents == QLatin1String("_NET_FRAME_EXTENTS(CARDINAL) = 0, 0, 0, 0"), qPrintable(extents));
    const QRect own = mrectX11Geometry(w);
    const QRect framed = mrectX11FrameGeometry(w);
    QVERIFY2(framed.size() == own.size(), qPrintable(QStringLiteral("%1x%2 in %3x%4").arg(own.width()).arg(own.height())
                                                          .arg(framed.width()).arg(framed.height())));

    // The window's own caption on screen: a strip of the caption colour
    // along its top, its title in it.
    const QColor caption = w->palette().color(QPalette::Active, QPalette::Highlight);
    QScreen *screen = w->screen();
    QVERIFY(mblnWaitFor([&] {
        const QRect r = mrectX11Geometry(w);
        const QImage shot = screen->grabWindow(0, r.x(), r.y(), r.width(), 12).toImage();
        return !shot.isNull() && shot.width() == w->width() && shot.pixelColor(w->width() - 8, 6) == caption;
    }));
    QVERIFY(w->isVisible());
}

void TestX11WaitWindows::staysAboveWhenProgramWindowClicked_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("clickOwner");
    for (const char *name : {"frmAttesa", "frmImportaEsporta", "frmCompattaDB"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, the window it opened from").arg(QLatin1String(name))))
            << QString::fromLatin1(name) << true;
        QTest::newRow(qPrintable(QStringLiteral("%1, another window").arg(QLatin1String(name))))
            << QString::fromLatin1(name) << false;
    }
}

void TestX11WaitWindows::staysAboveWhenProgramWindowClicked()
{
    QFETCH(QString, name);
    QFETCH(bool, clickOwner);
    TestEnv env;
    // Two windows of the program side by side (the main window and a print
    // preview); the wait window opens from one of them, the active one.
    QWidget left;
    left.setGeometry(20, 40, 600, 900);
    left.show();
    QWidget right;
    right.setGeometry(660, 40, 600, 900);
    right.show();
    QVERIFY(QTest::qWaitForWindowExposed(&left, kWaitBoundMs));
    QVERIFY(QTest::qWaitForWindowExposed(&right, kWaitBoundMs));
    QWidget *owner = clickOwner ? &left : &right;
    QVERIFY(mblnX11Activate(owner));

    // The window to click lies under the other one, so that the click
    // raises it.
    std::unique_ptr<QWidget> owned;
    bool blnRightOnTop = !clickOwner;
    QWidget *wait = showWaitWindow(name, owned, [&] {
        if (!clickOwner)
            return;
        blnRightOnTop = mblnX11Activate(&right) && mblnWaitFor([&] { return above(&right, &left); });
    });
    QVERIFY(wait);
    QVERIFY(blnRightOnTop);
    QVERIFY(mblnWaitFor([wait] { return mblnX11Managed(wait); }));
    QVERIFY(mblnWaitFor([&] { return above(wait, &left) && above(wait, &right); }));

    // A click on the left window, away from the wait window: the manager
    // brings it forward (with no manager, nothing does), and the wait
    // window stays above it.
    const QPoint at = left.mapToGlobal(QPoint(40, 40));
    QVERIFY(!mrectX11Geometry(wait).contains(at));
    QVERIFY(mblnXdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                     QStringLiteral("click"), QStringLiteral("1")}));
    if (mblnX11HasManager())
        QVERIFY(mblnWaitFor([&] { return above(&left, &right); }));
    QVERIFY(mblnX11ManagerCaughtUp(&right));
    QVERIFY(above(wait, &left));
    QVERIFY(above(wait, &right));
    QVERIFY(wait->isVisible());
}

void TestX11WaitWindows::messageOpensOverWait_data() { noBoxesCaptionOnly_data(); }

void TestX11WaitWindows::messageOpensOverWait()
{
    QFETCH(QString, name);
    TestEnv env;
    QWidget main;
    QVERIFY(showActive(main));
    std::unique_ptr<QWidget> owned;
    QWidget *wait = showWaitWindow(name, owned);
    QVERIFY(mblnWaitFor([wait] { return mblnX11Managed(wait); }));

    // A dialog that opens during the job (a message, a question) opens over
    // the wait window, which stays above the program's other windows.
    ModalDialog message;
    message.setWindowModality(Qt::ApplicationModal);
    message.resize(300, 120);
    message.show();
    QVERIFY(mblnWaitFor([&] { return mblnX11Managed(&message); }));
    QVERIFY(mblnWaitFor([&] { return above(&message, wait) && above(wait, &main); }));
}

void TestX11WaitWindows::captionDragMovesWindow_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("job");
    // frmAttesa holds its job while it is open; the import and export
    // window's job runs under the hourglass.
    QTest::newRow("frmAttesa, its job running") << QStringLiteral("frmAttesa") << false;
    QTest::newRow("frmImportaEsporta, job under the hourglass") << QStringLiteral("frmImportaEsporta") << true;
    QTest::newRow("frmCompattaDB") << QStringLiteral("frmCompattaDB") << false;
}

void TestX11WaitWindows::captionDragMovesWindow()
{
    QFETCH(QString, name);
    QFETCH(bool, job);
    TestEnv env;
    std::unique_ptr<QWidget> owned;
    QWidget *wait = showWaitWindow(name, owned);
    QVERIFY(wait);
    QVERIFY(mblnWaitFor([wait] { return mblnX11Managed(wait); }));
    QVERIFY(QTest::qWaitForWindowExposed(wait, kWaitBoundMs));
    std::optional<WaitJob> running;
    std::optional<HourglassScope> hourglass;
    if (job) {
        running.emplace();
        hourglass.emplace();
    }

    // The left button pressed on the caption and the pointer taken away
    // with it, and let go: the window follows the pointer as a title bar
    // takes it, the point pressed staying under the pointer.
    const QRect was = mrectX11Geometry(wait);
    const QPoint press = was.topLeft() + QPoint(was.width() / 2, 6);
    const QPoint drop = press + QPoint(140, 110);
    const QPoint should = was.topLeft() + (drop - press);
    auto xy = [](const QPoint &p) { return QStringList{QString::number(p.x()), QString::number(p.y())}; };
    QVERIFY(mblnXdo(QStringList{QStringLiteral("mousemove")} + xy(press) + QStringList{QStringLiteral("mousedown"), QStringLiteral("1")}));
    // The pointer moves on until the window follows it (the moves made
    // before the manager took the pointer go by unseen).
    int intStep = 0;
    QVERIFY(mblnWaitFor([&] {
        const QPoint to = drop + QPoint(++intStep % 2, 0);
        mblnXdo(QStringList{QStringLiteral("mousemove")} + xy(to));
        return (mrectX11Geometry(wait).topLeft() - should).manhattanLength() <= 1;
    }));
    QVERIFY(mblnXdo(QStringList{QStringLiteral("mousemove")} + xy(drop) + QStringList{QStringLiteral("mouseup"), QStringLiteral("1")}));
    QVERIFY(mblnWaitFor([&] { return mrectX11Geometry(wait).topLeft() == should; }));

    // Let go, it stays where it was dropped while the pointer moves on.
    QVERIFY(mblnXdo(QStringList{QStringLiteral("mousemove")} + xy(drop + QPoint(-200, 60))));
    QVERIFY(mblnWaitFor([&] { return wait->geometry().topLeft() == should; }));
    QCOMPARE(mrectX11Geometry(wait).topLeft(), should);
    QVERIFY(wait->isVisible());
}

void TestX11WaitWindows::windowsRepaintedDuringJob()
{
    TestEnv env;
    // A window of one colour behind the wait window.
    QWidget behind;
    behind.setAutoFillBackground(true);
    QPalette pal = behind.palette();
    pal.setColor(QPalette::Window, QColor(20, 160, 60));
    behind.setPalette(pal);
    behind.setGeometry(20, 40, 1240, 960);
    behind.show();
    QVERIFY(QTest::qWaitForWindowExposed(&behind, kWaitBoundMs));

    frmAttesa::RunMe();
    frmAttesa *wait = frmAttesa::instance();
    QVERIFY(wait);
    QVERIFY(mblnWaitFor([wait] { return mblnX11Managed(wait); }));
    QScreen *screen = wait->screen();
    const QRect was = mrectX11Geometry(wait);
    const QPoint centre = was.center();
    auto colourAt = [screen](const QPoint &p) { return screen->grabWindow(0, p.x(), p.y(), 1, 1).toImage().pixelColor(0, 0); };
    QVERIFY(mblnWaitFor([&] { return colourAt(centre) != QColor(20, 160, 60); }));

    // The job runs, reporting its progress, while the user moves the wait
    // window away: the window behind shows again where it was.
    QVERIFY(mblnXdo({QStringLiteral("windowmove"), mstrHex(wait->winId()), QStringLiteral("40"), QStringLiteral("60")}));
    QElapsedTimer job;
    job.start();
    bool blnPainted = false;
    while (!blnPainted && job.elapsed() < kWaitBoundMs) {
        mJobProgress();
        blnPainted = colourAt(centre) == QColor(20, 160, 60) && mrectX11Geometry(wait).topLeft() != was.topLeft();
    }
    QVERIFY(blnPainted);
    frmAttesa::Unload();
}

void TestX11WaitWindows::hiddenOrClosedStaysOnScreen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("request");
    // What a panel or a pager asks of the manager: to minimise the window
    // (ICCCM's change to the iconic state, or the EWMH hidden state), to
    // close it, to show it full screen or to shade it. The compaction
    // window's close is not refused (it ends the window before its work
    // starts).
    for (const char *name : {"frmAttesa", "frmImportaEsporta", "frmCompattaDB"})
        for (const char *request : {"WM_CHANGE_STATE", "_NET_WM_STATE_HIDDEN", "_NET_CLOSE_WINDOW",
                                    "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_SHADED"})
            if (qstrcmp(name, "frmCompattaDB") != 0 || qstrcmp(request, "_NET_CLOSE_WINDOW") != 0)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(name), QLatin1String(request))))
                    << QString::fromLatin1(name) << QString::fromLatin1(request);
}

void TestX11WaitWindows::hiddenOrClosedStaysOnScreen()
{
    QFETCH(QString, name);
    QFETCH(QString, request);
    TestEnv env;
    QWidget main;
    QVERIFY(showActive(main));
    std::unique_ptr<QWidget> owned;
    QWidget *wait = showWaitWindow(name, owned);
    QVERIFY(wait);
    QVERIFY(mblnWaitFor([&] { return mblnX11Managed(wait) && above(wait, &main); }));
    const QRect was = mrectX11Geometry(wait);

    constexpr uint32_t kFromPager = 2;
    if (request == QLatin1String("WM_CHANGE_STATE")) {
        constexpr uint32_t kIconicState = 3;
        QVERIFY(mblnX11AskManager(wait, "WM_CHANGE_STATE", {kIconicState, 0, 0, 0, 0}));
    } else if (request == QLatin1String("_NET_CLOSE_WINDOW")) {
        QVERIFY(mblnX11AskManager(wait, "_NET_CLOSE_WINDOW", {0, kFromPager, 0, 0, 0}));
    } else {
        constexpr uint32_t kAdd = 1;
        QVERIFY(mblnX11AskManager(wait, "_NET_WM_STATE", {kAdd, muintX11Atom(qPrintable(request)), 0, kFromPager, 0}));
    }
    // Once the manager has done what it does with the request, the window is
    // on screen above the program's window, where it was and as large.
    QVERIFY(mblnX11ManagerCaughtUp(&main));
    QVERIFY(mblnWaitFor([&] { return mblnX11OnScreen(wait) && above(wait, &main) && mrectX11Geometry(wait) == was; }));
    QVERIFY(wait->isVisible());
}

QTEST_MAIN(TestX11WaitWindows)
#include "tst_x11_waitwindows.moc"
