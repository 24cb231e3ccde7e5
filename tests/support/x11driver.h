#pragma once
// The test programs that run under an X server of their own with a window
// manager (tests/support/x11session.sh; CTest label x11): they drive the
// program with real X events through xdotool and read what the window
// manager made of the windows through xprop.
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

// Why the tests cannot run here (no X server could start); empty when they
// can.
inline QString mstrX11Unavailable() { return qEnvironmentVariable("MERVO_X11_UNAVAILABLE"); }

// Runs a tool of the X session to its end (without serving the program's
// windows, as the user's events are sent while the program works) and
// returns what it printed; a tool that fails returns nothing.
inline QString mstrX11Tool(const QString &strTool, const QStringList &args)
{
    QProcess p;
    p.start(strTool, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning() << strTool << args << "failed:" << p.readAllStandardError();
        return QString();
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// Sends the user's events (xdotool commands, chained in one run).
inline bool mblnXdo(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

inline QString mstrHex(WId id) { return QStringLiteral("0x") + QString::number(quint64(id), 16); }

// A property of a window as xprop shows it ("NAME(TYPE) = ..."), the empty
// text when the window has none.
inline QString mstrXProp(const QWidget *w, const char *strName)
{
    const QString out = mstrX11Tool(QStringLiteral("xprop"),
                                    {QStringLiteral("-id"), mstrHex(w->winId()), QString::fromLatin1(strName)});
    return out.contains(QLatin1String("not found")) ? QString() : out.trimmed();
}

// The windows the manager shows, from the bottom to the top.
inline QList<WId> mlstX11Stacking()
{
    const QString out = mstrX11Tool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    QList<WId> ids;
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto it = hex.globalMatch(out); it.hasNext();)
        ids << WId(it.next().captured().toULongLong(nullptr, 16));
    return ids;
}

// Where a window is on screen, as the X server has it (the toolkit may not
// have heard yet where the manager put it).
inline QRect mrectX11GeometryOf(const QString &strId)
{
    const QString out = mstrX11Tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), strId});
    auto field = [&out](const char *name) {
        const QRegularExpression re(QString::fromLatin1(name) + QStringLiteral(":\\s*(-?\\d+)"));
        return re.match(out).captured(1).toInt();
    };
    return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"));
}

inline QRect mrectX11Geometry(const QWidget *w) { return mrectX11GeometryOf(mstrHex(w->winId())); }

// The window as the root window holds it: the manager's frame round it, if
// any (the outermost of its ancestors below the root window), else itself.
inline QString mstrX11TopAncestor(const QWidget *w)
{
    static const QRegularExpression root(QStringLiteral("Root window id:\\s*(0x[0-9a-fA-F]+)"));
    static const QRegularExpression parent(QStringLiteral("Parent window id:\\s*(0x[0-9a-fA-F]+)"));
    QString id = mstrHex(w->winId());
    for (int i = 0; i < 8; ++i) {
        const QString tree = mstrX11Tool(QStringLiteral("xwininfo"), {QStringLiteral("-children"), QStringLiteral("-id"), id});
        const QString up = parent.match(tree).captured(1);
        if (up.isEmpty() || up == root.match(tree).captured(1))
            break;
        id = up;
    }
    return id;
}

inline QRect mrectX11FrameGeometry(const QWidget *w) { return mrectX11GeometryOf(mstrX11TopAncestor(w)); }

// True when the upper window shows above the lower one, as the X server
// stacks the windows (the root window's children, which xwininfo lists
// from the top down), whatever the manager tells of it.
inline bool mblnX11Above(const QWidget *upper, const QWidget *lower)
{
    const QString tree = mstrX11Tool(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")});
    QStringList order;
    static const QRegularExpression child(QStringLiteral("^\\s+(0x[0-9a-fA-F]+)"), QRegularExpression::MultilineOption);
    for (auto it = child.globalMatch(tree); it.hasNext();)
        order << it.next().captured(1);
    const qsizetype intUpper = order.indexOf(mstrX11TopAncestor(upper));
    return intUpper >= 0 && order.indexOf(mstrX11TopAncestor(lower)) > intUpper;
}

// True once the window manager has taken the window in (it names what the
// user may do with it); with no manager, once the window is on screen.
inline bool mblnX11Managed(const QWidget *w)
{
    if (qEnvironmentVariable("MERVO_X11_MANAGER") == QLatin1String("none"))
        return mstrX11Tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), mstrHex(w->winId())})
            .contains(QLatin1String("IsViewable"));
    return !mstrXProp(w, "WM_STATE").isEmpty() || !mstrXProp(w, "_NET_WM_ALLOWED_ACTIONS").isEmpty();
}

// --- windows that load while the user acts ------------------------------------

#include "core/pointer.h"
#include "ui/childwindow.h"
#include "windowdriver.h"

#include <QMainWindow>
#include <QMdiArea>

#include <functional>

// The main window with its area, where the lists and the cards open; the
// area is handed back when it goes.
class X11MainArea
{
public:
    X11MainArea() : m_area(new QMdiArea(&m_main))
    {
        m_main.setCentralWidget(m_area);
        mSetMdiArea(m_area);
        m_main.setGeometry(40, 40, 1000, 700);
        m_main.show();
    }
    ~X11MainArea() { mSetMdiArea(nullptr); }
    X11MainArea(const X11MainArea &) = delete;
    X11MainArea &operator=(const X11MainArea &) = delete;

    // True once the window is on screen and active.
    bool active() { return QTest::qWaitForWindowActive(&m_main, kWaitBoundMs); }

private:
    QMainWindow m_main;
    QMdiArea *m_area;
};

// Runs work (a window that loads under the hourglass) and sends the user's
// events (send, xdotool's runs) the first time the hourglass comes, while
// the work runs: true when they were sent and every run took them.
inline bool mblnSendUnderHourglass(const std::function<bool()> &send, const std::function<void()> &work)
{
    bool blnSent = false;
    bool blnSentOk = false;
    const PointerHook previous = mSetPointerHook({});
    mSetPointerHook([&](bool blnHourglass) {
        if (previous)
            previous(blnHourglass);
        if (blnHourglass && !blnSent) {
            blnSent = true;
            blnSentOk = send();
        }
    });
    work();
    mSetPointerHook(previous);
    return blnSent && blnSentOk;
}
