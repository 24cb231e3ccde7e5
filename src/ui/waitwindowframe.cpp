#include "ui/waitwindowframe.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QList>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kBorder = 1;
constexpr int kCaptionPadding = 3;

QList<QPointer<QWidget>> &waitWindows()
{
    static QList<QPointer<QWidget>> list;
    return list;
}

bool isWaitWindow(const QWidget *w)
{
    for (const QPointer<QWidget> &p : waitWindows())
        if (p && p.data() == w)
            return true;
    return false;
}

xcb_connection_t *x11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    return c && !xcb_connection_has_error(c) ? c : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t *c)
{
    const xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(c));
    return screen.rem ? screen.data->root : XCB_NONE;
}

xcb_atom_t atomNamed(xcb_connection_t *c, const char *strName)
{
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(strName)), strName), nullptr);
    const xcb_atom_t atom = r ? r->atom : XCB_NONE;
    std::free(r);
    return atom;
}

// Asks the manager, as the window's own request, to add (1) or remove (0)
// a state of the window.
void askManagerState(xcb_connection_t *c, xcb_window_t window, uint32_t action, xcb_atom_t what)
{
    const xcb_atom_t state = atomNamed(c, "_NET_WM_STATE");
    const xcb_window_t root = rootWindow(c);
    if (state == XCB_NONE || what == XCB_NONE || root == XCB_NONE)
        return;
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = window;
    m.type = state;
    m.data.data32[0] = action;
    m.data.data32[1] = what;
    m.data.data32[3] = 1; // from the application
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&m));
}

// What the window lets the manager offer the user (the Motif hints every
// manager reads): moving it and nothing else, no decoration. A splash
// window alone leaves some managers offering to close or minimise it.
// Written before each map, as Qt drops the hints of a splash window when
// it makes its native window.
void declareMoveOnly(QWindow *handle)
{
    xcb_connection_t *c = x11Connection();
    if (!c)
        return;
    constexpr uint32_t kHintsFunctions = 1;
    constexpr uint32_t kHintsDecorations = 2;
    constexpr uint32_t kFunctionMove = 4;
    const uint32_t hints[5] = {kHintsFunctions | kHintsDecorations, kFunctionMove, 0, 0, 0};
    const xcb_atom_t motif = atomNamed(c, "_MOTIF_WM_HINTS");
    if (motif == XCB_NONE)
        return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(handle->winId()), motif, motif, 32, 5, hints);
    xcb_flush(c);
}

// On X11: transient for the program's group of windows (the root window,
// as the managers read it), so that a manager that stacks by belonging
// keeps it above each of the program's windows, not only above the one it
// opened from; Qt's own owner of the window stays as it is for Qt. Qt maps
// the window transient for the program's leader, a window no manager
// shows (belongToProgramWindow), and the group comes just after the map.
void belongToProgramGroup(QWindow *handle)
{
    xcb_connection_t *c = x11Connection();
    if (!c)
        return;
    const xcb_window_t root = rootWindow(c);
    if (root == XCB_NONE)
        return;
    const xcb_window_t window = xcb_window_t(handle->winId());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &root);
    xcb_flush(c);
}

// True when the manager holds the window iconic (minimised) or unmapped
// it.
bool hiddenByManager(xcb_connection_t *c, xcb_window_t window)
{
    bool blnHidden = false;
    const xcb_atom_t wmState = atomNamed(c, "WM_STATE");
    if (xcb_get_property_reply_t *r = xcb_get_property_reply(c, xcb_get_property(c, 0, window, wmState, wmState, 0, 1), nullptr)) {
        constexpr uint32_t kIconicState = 3;
        if (r->format == 32 && xcb_get_property_value_length(r) >= 4)
            blnHidden = *static_cast<const uint32_t *>(xcb_get_property_value(r)) == kIconicState;
        std::free(r);
    }
    if (xcb_get_window_attributes_reply_t *r = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr)) {
        blnHidden = blnHidden || r->map_state == XCB_MAP_STATE_UNMAPPED;
        std::free(r);
    }
    return blnHidden;
}

// The states of the window a manager may put it in whatever it declares
// (full screen, maximised, shaded) that it holds now.
QList<xcb_atom_t> statesToUndo(xcb_connection_t *c, xcb_window_t window)
{
    QList<xcb_atom_t> undo;
    const xcb_atom_t state = atomNamed(c, "_NET_WM_STATE");
    xcb_get_property_reply_t *r = xcb_get_property_reply(c, xcb_get_property(c, 0, window, state, XCB_ATOM_ATOM, 0, 32), nullptr);
    if (!r)
        return undo;
    if (r->format == 32) {
        const auto *held = static_cast<const xcb_atom_t *>(xcb_get_property_value(r));
        const int intHeld = xcb_get_property_value_length(r) / 4;
        for (const char *name : {"_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ",
                                 "_NET_WM_STATE_SHADED"}) {
            const xcb_atom_t atom = atomNamed(c, name);
            if (std::find(held, held + intHeld, atom) != held + intHeld)
                undo << atom;
        }
    }
    std::free(r);
    return undo;
}

// A wait window shown can be neither minimised nor made larger, and
// nothing the user (or a panel, a pager) asks of the manager changes that:
// one the manager iconified or unmapped anyway is mapped again, which a
// manager reads as the request to show it normal, and raised, the windows
// that opened over it after it; a state that would make it larger is asked
// away again.
void undoManagerState(QWidget *window)
{
    xcb_connection_t *c = x11Connection();
    if (!c || !window->isVisible() || !window->internalWinId())
        return;
    const xcb_window_t id = xcb_window_t(window->internalWinId());
    constexpr uint32_t kRemove = 0;
    for (const xcb_atom_t atom : statesToUndo(c, id))
        askManagerState(c, id, kRemove, atom);
    if (hiddenByManager(c, id)) {
        xcb_map_window(c, id);
        const uint32_t stackAbove = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(c, id, XCB_CONFIG_WINDOW_STACK_MODE, &stackAbove);
        for (QObject *o : window->children())
            if (auto *w = qobject_cast<QWidget *>(o); w && w->isWindow() && w->isVisible() && w->internalWinId())
                xcb_configure_window(c, xcb_window_t(w->internalWinId()), XCB_CONFIG_WINDOW_STACK_MODE, &stackAbove);
    }
    xcb_flush(c);
}

// Hears the manager unmap a wait window, or change its state, as it
// happens.
class HiddenWatch : public QAbstractNativeEventFilter
{
public:
    explicit HiddenWatch(xcb_connection_t *c)
        : m_wmState(atomNamed(c, "WM_STATE")), m_netWmState(atomNamed(c, "_NET_WM_STATE"))
    {
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *e = static_cast<const xcb_generic_event_t *>(message);
        xcb_window_t window = XCB_NONE;
        switch (e->response_type & 0x7f) {
        case XCB_UNMAP_NOTIFY:
            window = reinterpret_cast<const xcb_unmap_notify_event_t *>(e)->window;
            break;
        case XCB_PROPERTY_NOTIFY: {
            const auto *p = reinterpret_cast<const xcb_property_notify_event_t *>(e);
            if (p->atom == m_wmState || p->atom == m_netWmState)
                window = p->window;
            break;
        }
        default:
            break;
        }
        if (window == XCB_NONE)
            return false;
        for (const QPointer<QWidget> &p : waitWindows())
            if (p && p->isVisible() && p->internalWinId() == WId(window)) {
                QMetaObject::invokeMethod(p.data(), [w = p] { if (w) undoManagerState(w.data()); }, Qt::QueuedConnection);
                break;
            }
        return false;
    }

private:
    xcb_atom_t m_wmState;
    xcb_atom_t m_netWmState;
};

void watchHidden()
{
    static HiddenWatch *watch = nullptr;
    xcb_connection_t *c = x11Connection();
    if (watch || !c)
        return;
    watch = new HiddenWatch(c);
    qApp->installNativeEventFilter(watch);
}

// The left button as it is now, not as the events read so far tell: a
// press read long after it was made (a job that served the windows late)
// may have been let go meanwhile.
bool leftButtonHeldNow()
{
    if (xcb_connection_t *c = x11Connection()) {
        if (const xcb_window_t root = rootWindow(c); root != XCB_NONE) {
            xcb_query_pointer_reply_t *r = xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr);
            if (r) {
                const bool blnHeld = (r->mask & XCB_KEY_BUT_MASK_BUTTON_1) != 0;
                std::free(r);
                return blnHeld;
            }
        }
    }
    return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
}

// The caption and the border, under every control of the window; the drag
// of the caption.
class WaitFrame : public QWidget
{
public:
    explicit WaitFrame(QWidget *window) : QWidget(window)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        window->installEventFilter(this);
    }

    static int captionHeight(const QWidget *window)
    {
        QFont f = window->font();
        f.setBold(true);
        return QFontMetrics(f).height() + 2 * kCaptionPadding;
    }

    static WaitFrame *of(QObject *o)
    {
        QWidget *window = nullptr;
        if (o->isWidgetType())
            window = static_cast<QWidget *>(o);
        else if (auto *handle = qobject_cast<QWindow *>(o))
            for (const QPointer<QWidget> &p : waitWindows())
                if (p && p->windowHandle() == handle)
                    window = p.data();
        if (!window || !isWaitWindow(window))
            return nullptr;
        return window->findChild<WaitFrame *>(QString(), Qt::FindDirectChildrenOnly);
    }

    // The press on the caption and what follows it while the drag lasts.
    bool takes(const QEvent *e) const
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto *m = static_cast<const QMouseEvent *>(e);
            return m->button() == Qt::LeftButton && onCaption(m->position());
        }
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            return m_drag != Drag::None;
        default:
            return false;
        }
    }

    // Once mapped: the owner for Qt, the program's group for the manager.
    void mapped(QWindow *handle)
    {
        if (m_owner && !handle->transientParent())
            handle->setTransientParent(m_owner);
        belongToProgramGroup(handle);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o != parentWidget())
            return false;
        switch (e->type()) {
        case QEvent::WindowTitleChange:
            update();
            break;
        case QEvent::Resize:
            setGeometry(parentWidget()->rect());
            break;
        case QEvent::Show:
            // Before Qt maps the window.
            if (QWindow *handle = parentWidget()->windowHandle()) {
                belongToProgramWindow(handle);
                declareMoveOnly(handle);
            }
            break;
        case QEvent::Hide:
            endDrag();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            if (!takes(e))
                return false;
            drag(static_cast<QMouseEvent *>(e));
            return true;
        default:
            break;
        }
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QRect all = rect();
        const QRect caption = captionRect();
        p.fillRect(caption, palette().color(QPalette::Active, QPalette::Highlight));
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        p.setPen(palette().color(QPalette::Active, QPalette::HighlightedText));
        p.drawText(caption.adjusted(2 * kCaptionPadding, 0, -2 * kCaptionPadding, 0),
                   Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, parentWidget()->windowTitle());
        p.setPen(palette().color(QPalette::Shadow));
        p.setBrush(Qt::NoBrush);
        p.drawRect(all.adjusted(0, 0, -1, -1));
    }

private:
    enum class Drag { None, System, Own };

    QRect captionRect() const
    {
        return QRect(kBorder, kBorder, parentWidget()->width() - 2 * kBorder, captionHeight(parentWidget()));
    }

    bool onCaption(const QPointF &pos) const { return captionRect().contains(pos.toPoint()); }

    // A window of its own (frmAttesa has no owner) belongs to the window the
    // user works in as it opens; one with an owner belongs to it already.
    // For the manager it belongs to the program's group from the start: Qt
    // would name its owner as it maps the window, and a manager that read
    // that (fluxbox) would raise the owner with it whenever it raises the
    // window, over the program window the user clicked. So Qt maps it with
    // no owner of its own (only the program's leader, which no manager
    // shows) and is told of the owner once the window is mapped.
    void belongToProgramWindow(QWindow *handle)
    {
        QWidget *window = parentWidget();
        QWindow *owner = handle->transientParent();
        if (!window->parentWidget()) {
            QWidget *active = QApplication::activeWindow();
            if (active && active != window && !isWaitWindow(active) && active->windowHandle())
                owner = active->windowHandle();
        }
        m_owner = owner;
        handle->setTransientParent(nullptr);
    }

    void drag(const QMouseEvent *e)
    {
        QWidget *window = parentWidget();
        QWindow *handle = window->windowHandle();
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            endDrag();
            if (!handle || !leftButtonHeldNow())
                return;
            m_pressAt = e->globalPosition().toPoint();
            // Where the window stands as the press tells (the window
            // system's figures of the moment), not as Qt last heard it: a
            // placement by the manager may not have reached it yet.
            m_startAt = (e->globalPosition() - e->position()).toPoint();
            if (handle->startSystemMove()) {
                m_drag = Drag::System;
            } else {
                m_drag = Drag::Own;
                handle->setMouseGrabEnabled(true);
            }
            return;
        case QEvent::MouseMove:
            if (!e->buttons().testFlag(Qt::LeftButton)) {
                endDrag();
                return;
            }
            // While the manager moves the window it holds the pointer and
            // the window hears no move: one heard means that the manager
            // refused the move (or has yet to start it, and finds the pointer
            // taken). Whoever holds the pointer moves the window.
            if (m_drag == Drag::System) {
                if (!handle || !handle->setMouseGrabEnabled(true))
                    return;
                m_drag = Drag::Own;
            }
            window->move(m_startAt + e->globalPosition().toPoint() - m_pressAt);
            return;
        case QEvent::MouseButtonRelease:
            endDrag();
            return;
        default:
            return;
        }
    }

    void endDrag()
    {
        if (m_drag == Drag::Own)
            if (QWindow *handle = parentWidget()->windowHandle())
                handle->setMouseGrabEnabled(false);
        m_drag = Drag::None;
    }

    Drag m_drag = Drag::None;
    QPointer<QWindow> m_owner;
    QPoint m_pressAt;
    QPoint m_startAt;
};

} // namespace

void mSetWaitWindowFrame(QWidget *window)
{
    // A splash window (no frame, and nothing for the user to do with it but
    // move it, where the manager lets even that), kept above the others.
    window->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    const int intCaption = WaitFrame::captionHeight(window);
    const QPoint offset(kBorder, kBorder + intCaption);
    for (QObject *o : window->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow())
            w->move(w->pos() + offset);
    window->setFixedSize(window->size() + QSize(2 * kBorder, intCaption + 2 * kBorder));
    auto *frame = new WaitFrame(window);
    frame->setGeometry(window->rect());
    frame->lower();
    waitWindows().append(window);
    watchHidden();
    // Each time the window is shown: its owner and its group once Qt has
    // mapped it.
    window->winId();
    if (QWindow *handle = window->windowHandle())
        QObject::connect(handle, &QWindow::visibleChanged, frame, [handle, frame](bool blnVisible) {
            if (blnVisible)
                QMetaObject::invokeMethod(frame, [handle, frame] { frame->mapped(handle); }, Qt::QueuedConnection);
        });
}

QWidget *mpDialogOwner()
{
    QList<QPointer<QWidget>> &list = waitWindows();
    list.removeAll(nullptr);
    for (auto it = list.crbegin(); it != list.crend(); ++it)
        if ((*it)->isVisible())
            return it->data();
    return QApplication::activeWindow();
}

bool mblnWaitCaptionDrag(QObject *o, const QEvent *e)
{
    if (!o || !e->spontaneous())
        return false;
    const WaitFrame *frame = WaitFrame::of(o);
    return frame && frame->parentWidget()->isVisible() && frame->takes(e);
}

bool mblnIsWaitWindow(WId id)
{
    for (const QPointer<QWidget> &p : waitWindows())
        if (p && p->isVisible() && p->internalWinId() == id)
            return true;
    return false;
}

void mKeepOverWaitWindow(QWidget *dialog)
{
    if (dialog->parentWidget() && isWaitWindow(dialog->parentWidget()))
        dialog->setWindowFlag(Qt::WindowStaysOnTopHint, true);
}
