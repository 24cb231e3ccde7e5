#include "ui/typeahead.h"

#include "ui/hourglassclicks.h"
#include "ui/waitjob.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstring>
#include <deque>

namespace {

constexpr uint8_t kSentEvent = 0x80;
// The keys the program hands back to the X server for a window carry this
// in a byte the server passes on as it is: they come back as sent events,
// and are known from the ones another program might send.
constexpr uint8_t kHandedBack = 0x4d;
// The keys held at most; a user types far fewer while a window opens.
constexpr size_t kMaxHeld = 4096;
// A window that is still not active this long after it began to show is
// given the keyboard by the program; after as long again its keys go to
// the window then active.
constexpr int kActivationBoundMs = 1500;

// A window that takes the keyboard when it shows: a window or a dialog of
// the program, not a menu, a tip or a wait window (a splash window, which
// takes no keys).
bool takesKeyboard(const QWidget *w)
{
    if (!w->isWindow() || w->isActiveWindow() || w->testAttribute(Qt::WA_ShowWithoutActivating) ||
        (w->windowFlags() & Qt::WindowDoesNotAcceptFocus))
        return false;
    switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
        return true;
    default:
        return false;
    }
}

bool isUserClickOrWheel(const QEvent *e)
{
    return e->spontaneous() && (HourglassClicks::isClick(e) || e->type() == QEvent::Wheel ||
                                e->type() == QEvent::ContextMenu);
}

class KeyHolder : public QObject, public QAbstractNativeEventFilter
{
public:
    bool start()
    {
        auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        m_c = x11 ? x11->connection() : nullptr;
        if (!m_c || xcb_connection_has_error(m_c))
            return false;
        const xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(m_c));
        if (!screen.rem)
            return false;
        m_root = screen.data->root;
        m_window = xcb_generate_id(m_c);
        xcb_create_window(m_c, 0, m_window, m_root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_flush(m_c);
        m_bound.setSingleShot(true);
        connect(&m_bound, &QTimer::timeout, this, [this] { boundReached(); });
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { check(); });
        qApp->installNativeEventFilter(this);
        qApp->installEventFilter(this);
        return true;
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *ev = static_cast<const xcb_generic_event_t *>(message);
        const uint8_t type = ev->response_type & ~kSentEvent;
        if (type == XCB_CLIENT_MESSAGE &&
            static_cast<const xcb_client_message_event_t *>(message)->window == m_window) {
            // Every key handed back before the mark has come back (or gone
            // with its window).
            if (m_intMarksOut > 0)
                --m_intMarksOut;
            release();
            return true;
        }
        if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
            return false;
        const auto *key = static_cast<const xcb_key_press_event_t *>(message);
        const bool blnOurs = (ev->response_type & kSentEvent) && key->pad0 == kHandedBack;
        // During a long job the keys are refused (ui/waitjob.h), not kept;
        // past the bound they are left in the order they come.
        if (WaitJob::running() || m_held.size() >= kMaxHeld)
            return false;
        // A key handed back passes unless keys read before it wait for a
        // window; the user's keys wait behind any key still held or on its
        // way back.
        const bool blnHold = m_awaited || m_intReturnedEnd > 0 ||
                             (!blnOurs && (m_intMarksOut > 0 || !m_held.empty()));
        if (blnHold) {
            xcb_key_press_event_t held;
            std::memcpy(&held, key, sizeof held);
            if (blnOurs)
                m_held.insert(m_held.begin() + qsizetype(m_intReturnedEnd++), held);
            else
                m_held.push_back(held);
        }
        release();
        return blnHold;
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (WaitJob::refuses(o, e))
            return true;
        switch (e->type()) {
        case QEvent::Show:
            if (o->isWidgetType() && takesKeyboard(static_cast<QWidget *>(o)))
                await(static_cast<QWidget *>(o));
            break;
        case QEvent::Hide:
            if (o == m_awaited.data())
                QTimer::singleShot(0, this, [this] { check(); });
            break;
        case QEvent::WindowActivate:
            if (o == m_awaited.data())
                check();
            break;
        case QEvent::Expose:
            // Shown on screen and still without the keyboard: the window
            // asks for it (with no manager nobody else gives it).
            if (m_awaited && !m_blnActivationAsked && o == m_awaited->windowHandle() &&
                m_awaited->windowHandle()->isExposed() && !m_awaited->isActiveWindow()) {
                m_blnActivationAsked = true;
                m_awaited->activateWindow();
            }
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // A key Qt read before the window began to show, on its way to
            // the window behind it.
            if (m_awaited && e->spontaneous() && qobject_cast<QWindow *>(o)) {
                const auto *k = static_cast<const QKeyEvent *>(e);
                if (k->nativeScanCode() != 0 && m_held.size() < kMaxHeld) {
                    holdRead(k);
                    return true;
                }
            }
            break;
        default:
            // The clicks read while the keys are gathered in would act on
            // the window behind the one opening.
            if (m_blnGathering && isUserClickOrWheel(e)) {
                e->ignore();
                return true;
            }
            break;
        }
        return false;
    }

private:
    // A window begins to show (before the window system is told): the keys
    // Qt has read meanwhile are gathered in now, while the window behind it
    // still takes them, and every key after them is held until it is active.
    void await(QWidget *w)
    {
        m_awaited = w;
        m_blnActivationAsked = false;
        m_blnFocusGiven = false;
        m_bound.start(kActivationBoundMs);
        // Only a modal window blocks the window behind it, where Qt drops
        // the keys it read for it; the others' keys are held as they come.
        if (m_blnGathering || !w->isModal())
            return;
        m_blnGathering = true;
        QGuiApplication::sync();
        m_blnGathering = false;
    }

    void holdRead(const QKeyEvent *k)
    {
        xcb_key_press_event_t held;
        std::memset(&held, 0, sizeof held);
        held.response_type = k->type() == QEvent::KeyPress ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
        held.detail = xcb_keycode_t(k->nativeScanCode());
        held.time = xcb_timestamp_t(k->timestamp());
        held.root = m_root;
        held.state = uint16_t(k->nativeModifiers());
        held.same_screen = 1;
        // Read before any key held at the X server's side.
        m_held.insert(m_held.begin() + qsizetype(m_intReadEnd++), held);
        ++m_intReturnedEnd;
    }

    // The window awaited is active, or gone.
    void check()
    {
        if (!m_awaited.isNull() && m_awaited->isVisible() &&
            (QApplication::activeWindow() != m_awaited.data() ||
             QGuiApplication::focusWindow() != m_awaited->windowHandle()))
            return;
        stopAwaiting();
    }

    void boundReached()
    {
        if (m_awaited.isNull() || !m_awaited->isVisible())
            return stopAwaiting();
        if (m_blnFocusGiven)
            return stopAwaiting();
        // The manager gave it no keyboard: the program gives it.
        m_blnFocusGiven = true;
        if (QWindow *h = m_awaited->windowHandle(); h && h->isExposed()) {
            xcb_set_input_focus(m_c, XCB_INPUT_FOCUS_PARENT, xcb_window_t(h->winId()), XCB_CURRENT_TIME);
            xcb_flush(m_c);
        }
        m_bound.start(kActivationBoundMs);
    }

    void stopAwaiting()
    {
        m_awaited = nullptr;
        m_bound.stop();
        release();
    }

    // The window the keys go to: the one Qt gives the keyboard now.
    xcb_window_t target() const
    {
        if (QWindow *w = QGuiApplication::focusWindow())
            return xcb_window_t(w->winId());
        if (QWidget *w = QApplication::activeModalWidget())
            return xcb_window_t(w->winId());
        if (QWidget *w = QApplication::activeWindow())
            return xcb_window_t(w->winId());
        return 0;
    }

    // Hands the keys held back to the X server, in their order, once no
    // window is awaited and none handed back before is still on its way;
    // a mark to the program's own window follows them, and comes back after
    // them.
    void release()
    {
        if (m_awaited || m_intMarksOut > 0 || m_held.empty())
            return;
        const xcb_window_t window = target();
        if (window != 0) {
            for (xcb_key_press_event_t &key : m_held) {
                key.event = window;
                key.child = 0;
                key.pad0 = kHandedBack;
                xcb_send_event(m_c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&key));
            }
            xcb_client_message_event_t mark;
            std::memset(&mark, 0, sizeof mark);
            mark.response_type = XCB_CLIENT_MESSAGE;
            mark.format = 32;
            mark.window = m_window;
            xcb_send_event(m_c, 0, m_window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&mark));
            ++m_intMarksOut;
            xcb_flush(m_c);
        }
        m_held.clear();
        m_intReadEnd = 0;
        m_intReturnedEnd = 0;
    }

    xcb_connection_t *m_c = nullptr;
    xcb_window_t m_root = 0;
    // The program's own window, which nobody sees, for the marks.
    xcb_window_t m_window = 0;
    // The window shown last and not yet active.
    QPointer<QWidget> m_awaited;
    bool m_blnActivationAsked = false;
    bool m_blnFocusGiven = false;
    bool m_blnGathering = false;
    QTimer m_bound;
    // The keys held, in their order: the ones Qt had read (up to
    // m_intReadEnd), the ones handed back that came back while a window was
    // awaited (up to m_intReturnedEnd), then the user's from the X server.
    std::deque<xcb_key_press_event_t> m_held;
    size_t m_intReadEnd = 0;
    size_t m_intReturnedEnd = 0;
    // Marks sent after keys handed back and not yet come back.
    int m_intMarksOut = 0;
};

} // namespace

void TypeAhead::install()
{
    static bool blnInstalled = false;
    if (blnInstalled || !qApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    blnInstalled = true;
    auto *holder = new KeyHolder;
    holder->setParent(qApp);
    if (!holder->start())
        delete holder;
}
