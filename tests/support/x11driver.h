#pragma once
// The test programs that run under an X server of their own with a window
// manager (tests/support/x11session.sh; CTest label x11): they drive the
// program with real X events through xdotool and read what the window
// manager made of the windows through xprop.
#include "windowdriver.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>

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

// True when a window manager runs (x11session.sh MANAGER other than none).
inline bool mblnX11HasManager() { return qEnvironmentVariable("MERVO_X11_MANAGER") != QLatin1String("none"); }

// True when the window has the input focus as the manager names it (the
// active window), or with no manager as the X server holds it.
inline bool mblnX11Active(const QWidget *w)
{
    if (!mblnX11HasManager())
        return mstrX11Tool(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}).trimmed().toULongLong() == quint64(w->winId());
    const QString out = mstrX11Tool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
    return out.contains(mstrHex(w->winId()));
}

// Brings the window to the front and makes it the active one, as a pager
// does, and waits until it is active. With no manager it only gets the
// focus: nothing but the program itself raises a window there.
inline bool mblnX11Activate(QWidget *w)
{
    const QString id = QString::number(quint64(w->winId()));
    const QStringList ask = mblnX11HasManager() ? QStringList{QStringLiteral("windowraise"), id, QStringLiteral("windowactivate"), id}
                                                : QStringList{QStringLiteral("windowfocus"), id};
    bool blnAsked = false;
    return mblnWaitFor([&] {
        if (blnAsked && mblnX11Active(w))
            return true;
        blnAsked = mblnXdo(ask);
        return false;
    });
}

// The program's connection to the X server (the tests' own requests go
// through it as another client's would).
inline xcb_connection_t *mpX11Connection()
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

inline uint32_t muintX11Atom(const char *strName)
{
    xcb_connection_t *c = mpX11Connection();
    if (!c)
        return XCB_NONE;
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(strName)), strName), nullptr);
    const uint32_t atom = r ? r->atom : XCB_NONE;
    std::free(r);
    return atom;
}

// Sends the manager a request about a window as a panel or a pager does (a
// client message of the given type to the root window), and waits until the
// X server has it.
inline bool mblnX11AskManager(const QWidget *w, const char *strType, const std::array<uint32_t, 5> &data)
{
    xcb_connection_t *c = mpX11Connection();
    if (!c)
        return false;
    const xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(c));
    if (!screen.rem)
        return false;
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = xcb_window_t(w->winId());
    m.type = muintX11Atom(strType);
    for (size_t i = 0; i < data.size(); ++i)
        m.data.data32[i] = data[i];
    xcb_send_event(c, 0, screen.data->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&m));
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return true;
}

// Waits until the manager has handled what it was asked before: it moves
// the marker window (a program window of no other use) by one pixel and
// the move shows, twice, so that a manager that acts on a request once it
// is idle has acted too.
inline bool mblnX11ManagerCaughtUp(const QWidget *marker)
{
    for (int i = 0; i < 2; ++i) {
        const QRect was = mrectX11Geometry(marker);
        const QPoint to = was.topLeft() + QPoint(was.x() % 2 ? -1 : 1, 0);
        if (!mblnXdo({QStringLiteral("windowmove"), mstrHex(marker->winId()), QString::number(to.x()), QString::number(to.y())})
            || !mblnWaitFor([&] { return mrectX11Geometry(marker).topLeft() != was.topLeft(); }))
            return false;
    }
    return true;
}

// True when the window is on screen (mapped and not iconic).
inline bool mblnX11OnScreen(const QWidget *w)
{
    if (!mstrX11Tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), mstrHex(w->winId())}).contains(QLatin1String("IsViewable")))
        return false;
    return !mstrXProp(w, "WM_STATE").contains(QLatin1String("Iconic"));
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
    bool active() { return mblnX11Activate(&m_main) && QTest::qWaitForWindowActive(&m_main, kWaitBoundMs); }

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
