// Under an X server with a window manager: the wait windows (frmAttesa, the
// import and export window, the compaction window) as the manager shows
// them. It draws no box on them and offers neither close, minimise nor
// maximise; the window draws its caption itself. The PDF's wait window stays
// above the program's windows when the user clicks on one of them.
#include "windowdriver.h"
#include "x11driver.h"

#include "admin/frmcompattadb.h"
#include "admin/frmimportaesporta.h"
#include "ui/frmattesa.h"

#include "core/jobprogress.h"

#include <QElapsedTimer>
#include <QScreen>

namespace {

// The window under test, shown: frmAttesa by its own RunMe, the two modal
// ones (whose jobs are not the point here) as they are built.
QWidget *showWaitWindow(const QString &strName, std::unique_ptr<QWidget> &owned)
{
    if (strName == QLatin1String("frmAttesa")) {
        frmAttesa::RunMe();
        return frmAttesa::instance();
    }
    if (strName == QLatin1String("frmImportaEsporta"))
        owned = std::make_unique<frmImportaEsporta>();
    else
        owned = std::make_unique<frmCompattaDB>();
    owned->setWindowTitle(QStringLiteral("Attendere..."));
    owned->show();
    return owned.get();
}

bool isActive(const QWidget *w)
{
    const QString out = mstrX11Tool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
    return out.contains(mstrHex(w->winId()));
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
    void pdfWaitStaysAboveAfterClick();
    void windowsRepaintedDuringJob();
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

    // The manager lets the user move it and do nothing else with it.
    const QString actions = mstrXProp(w, "_NET_WM_ALLOWED_ACTIONS");
    for (const char *action : {"_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                               "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_FULLSCREEN", "_NET_WM_ACTION_SHADE",
                               "_NET_WM_ACTION_RESIZE"})
        QVERIFY2(!actions.contains(QLatin1String(action)), qPrintable(actions));
    QVERIFY2(actions.contains(QLatin1String("_NET_WM_ACTION_MOVE")), qPrintable(actions));
    // It draws no title bar, so no box and no window menu.
    QVERIFY(mblnWaitFor([w] { return !mstrXProp(w, "_NET_FRAME_EXTENTS").isEmpty(); }));
    QCOMPARE(mstrXProp(w, "_NET_FRAME_EXTENTS"), QStringLiteral("_NET_FRAME_EXTENTS(CARDINAL) = 0, 0, 0, 0"));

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

void TestX11WaitWindows::pdfWaitStaysAboveAfterClick()
{
    TestEnv env;
    // The preview and another window of the program, side by side; the other
    // one is active.
    QWidget preview;
    preview.setObjectName(QStringLiteral("preview"));
    preview.setGeometry(20, 40, 600, 900);
    preview.show();
    QWidget other;
    other.setGeometry(660, 40, 600, 900);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview, kWaitBoundMs));
    QVERIFY(QTest::qWaitForWindowExposed(&other, kWaitBoundMs));
    other.activateWindow();
    QVERIFY(mblnWaitFor([&] { return isActive(&other); }));

    frmAttesa::RunMe();
    frmAttesa *wait = frmAttesa::instance();
    QVERIFY(wait);
    QVERIFY(mblnWaitFor([wait] { return mblnX11Managed(wait); }));
    auto above = [&](const QWidget *upper, const QWidget *lower) {
        const QList<WId> stack = mlstX11Stacking();
        return stack.indexOf(upper->winId()) > stack.indexOf(lower->winId()) && stack.indexOf(lower->winId()) >= 0;
    };
    QVERIFY(mblnWaitFor([&] { return above(wait, &preview) && above(wait, &other); }));

    // A click on the preview, away from the wait window: the manager brings
    // the preview forward, and the wait window stays above it.
    const QPoint at = preview.mapToGlobal(QPoint(40, 40));
    QVERIFY(!mrectX11Geometry(wait).contains(at));
    QVERIFY(mblnXdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                     QStringLiteral("click"), QStringLiteral("1")}));
    QVERIFY(mblnWaitFor([&] { return isActive(&preview); }));
    QVERIFY(above(&preview, &other));
    QVERIFY(above(wait, &preview));
    QVERIFY(wait->isVisible());
    frmAttesa::Unload();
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

QTEST_MAIN(TestX11WaitWindows)
#include "tst_x11_waitwindows.moc"
