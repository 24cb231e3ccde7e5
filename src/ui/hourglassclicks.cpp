#include "ui/hourglassclicks.h"

#include "core/pointer.h"
#include "ui/waitwindowframe.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// The hourglass as the program shows it now.
bool &hourglassNow()
{
    static bool bln = false;
    return bln;
}

// The modal window on screen when the hourglass came.
QPointer<QWidget> &modalAtHourglass()
{
    static QPointer<QWidget> p;
    return p;
}

// The native window of a modal window opened since the hourglass came.
WId newModalWindow()
{
    QWidget *modal = QApplication::activeModalWidget();
    return modal && modal != modalAtHourglass().data() ? modal->internalWinId() : 0;
}

// --- X11 --------------------------------------------------------------------
//
// The server hands the program its events in the order it took them. When
// the hourglass comes and goes the program sends itself a mark through the
// server (an event of its own, to a window of its own that nobody sees);
// the marks come back in that order among the user's events, so that a
// button event read between a mark "on" and a mark "off" was made under the
// hourglass, even when it is read long after the hourglass went. The mark
// has the form of a button event, which Qt keeps in its place among the
// user's input when a caller leaves that input for later.

constexpr uint8_t kSentEvent = 0x80;
// XInput 2 events of the pointer (XI_ButtonPress, XI_ButtonRelease,
// XI_Motion).
constexpr uint16_t kXiButtonPress = 4;
constexpr uint16_t kXiButtonRelease = 5;
constexpr uint16_t kXiMotion = 6;
// In a generic event as xcb hands it over, what the server sent after its
// first 32 bytes follows a field of xcb's own (4 bytes).
constexpr size_t kXcbGenericShift = 4;
constexpr size_t kXiDetailAt = 16;
constexpr size_t kXiEventWindowAt = 24;
constexpr size_t kXiButtonsLenAt = 48 + kXcbGenericShift;
constexpr size_t kXiButtonsAt = 80 + kXcbGenericShift;

// The wheel's buttons turn it: they are no clicks.
bool isWheel(uint32_t button) { return button >= 4 && button <= 7; }

uint32_t buttonBit(uint32_t button) { return button < 32 ? (1u << button) : 0u; }

class X11Marks : public QAbstractNativeEventFilter
{
public:
    bool start()
    {
        auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        m_c = x11 ? x11->connection() : nullptr;
        if (!m_c || xcb_connection_has_error(m_c))
            return false;
        const xcb_setup_t *setup = xcb_get_setup(m_c);
        const xcb_screen_iterator_t screen = xcb_setup_roots_iterator(setup);
        if (!screen.rem)
            return false;
        m_root = screen.data->root;
        m_window = xcb_generate_id(m_c);
        xcb_create_window(m_c, 0, m_window, m_root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        static const char kXInput[] = "XInputExtension";
        xcb_query_extension_reply_t *ext =
            xcb_query_extension_reply(m_c, xcb_query_extension(m_c, sizeof kXInput - 1, kXInput), nullptr);
        if (ext) {
            if (ext->present)
                m_xinputOpcode = ext->major_opcode;
            std::free(ext);
        }
        xcb_flush(m_c);
        qApp->installNativeEventFilter(this);
        return true;
    }

    void mark(bool blnOn)
    {
        xcb_button_press_event_t ev;
        std::memset(&ev, 0, sizeof ev);
        ev.response_type = XCB_BUTTON_PRESS;
        ev.detail = 0; // no button has this number
        ev.root = m_root;
        ev.event = m_window;
        ev.root_x = blnOn ? 1 : 0;
        xcb_send_event(m_c, 0, m_window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&ev));
        xcb_flush(m_c);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *ev = static_cast<const xcb_generic_event_t *>(message);
        const uint8_t type = ev->response_type & ~kSentEvent;
        if (type == XCB_BUTTON_PRESS || type == XCB_BUTTON_RELEASE || type == XCB_MOTION_NOTIFY) {
            const auto *b = static_cast<const xcb_button_press_event_t *>(message);
            if ((ev->response_type & kSentEvent) && b->event == m_window && b->detail == 0) {
                m_blnMarkedOn = b->root_x != 0;
                return true;
            }
            if (type == XCB_MOTION_NOTIFY)
                return dropsMotion(coreHeld(b->state));
            return dropsButton(type == XCB_BUTTON_PRESS, b->detail, b->event);
        }
        if (type == XCB_GE_GENERIC && m_xinputOpcode != 0) {
            const auto *ge = static_cast<const xcb_ge_generic_event_t *>(message);
            if (ge->extension != m_xinputOpcode)
                return false;
            const auto *bytes = static_cast<const uint8_t *>(message);
            if (ge->event_type == kXiButtonPress || ge->event_type == kXiButtonRelease) {
                uint32_t detail = 0;
                uint32_t window = 0;
                std::memcpy(&detail, bytes + kXiDetailAt, sizeof detail);
                std::memcpy(&window, bytes + kXiEventWindowAt, sizeof window);
                return dropsButton(ge->event_type == kXiButtonPress, detail, window);
            }
            if (ge->event_type == kXiMotion && m_dropped != 0)
                return dropsMotion(xiHeld(ge, bytes));
        }
        return false;
    }

private:
    // Under the hourglass, but in a modal window opened since.
    bool dropping(xcb_window_t window) const
    {
        if (!m_blnMarkedOn && !hourglassNow())
            return false;
        // A wait window judges its clicks itself: its caption moves it.
        if (mblnIsWaitWindow(WId(window)))
            return false;
        const WId modal = newModalWindow();
        return modal == 0 || WId(window) != modal;
    }

    // A press under the hourglass is dropped, and so is its release, when
    // it comes, and every move made with that button held.
    bool dropsButton(bool blnPress, uint32_t button, xcb_window_t window)
    {
        if (isWheel(button))
            return false;
        const uint32_t bit = buttonBit(button);
        if (blnPress) {
            if (!dropping(window))
                return false;
            m_dropped |= bit;
            return true;
        }
        const bool blnOrphan = (m_dropped & bit) != 0;
        m_dropped &= ~bit;
        return blnOrphan || dropping(window);
    }

    bool dropsMotion(uint32_t held) const { return (held & m_dropped) != 0; }

    // Buttons 1 to 5 held, from a core event's state (Button1Mask on).
    static uint32_t coreHeld(uint16_t state)
    {
        uint32_t held = 0;
        for (uint32_t n = 1; n <= 5; ++n)
            if (state & (1u << (7 + n)))
                held |= buttonBit(n);
        return held;
    }

    // The buttons an XInput 2 move names as held (the first 32).
    static uint32_t xiHeld(const xcb_ge_generic_event_t *ge, const uint8_t *bytes)
    {
        uint16_t words = 0;
        std::memcpy(&words, bytes + kXiButtonsLenAt, sizeof words);
        const size_t size = 32 + kXcbGenericShift + size_t(ge->length) * 4;
        if (words == 0 || kXiButtonsAt + 4 > size)
            return 0;
        uint32_t held = 0;
        std::memcpy(&held, bytes + kXiButtonsAt, sizeof held);
        return held;
    }

    xcb_connection_t *m_c = nullptr;
    xcb_window_t m_root = 0;
    xcb_window_t m_window = 0;
    uint8_t m_xinputOpcode = 0;
    bool m_blnMarkedOn = false;
    uint32_t m_dropped = 0;
};

X11Marks *&x11Marks()
{
    static X11Marks *p = nullptr;
    return p;
}

} // namespace

bool HourglassClicks::isClick(const QEvent *e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

void HourglassClicks::install()
{
    static bool blnInstalled = false;
    if (blnInstalled || !qApp)
        return;
    blnInstalled = true;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        auto *marks = new X11Marks;
        if (marks->start())
            x11Marks() = marks;
        else
            delete marks;
    }
    hourglassNow() = mblnPointerIsHourglass();
    const PointerHook previous = mSetPointerHook({});
    mSetPointerHook([previous](bool blnHourglass) {
        hourglassNow() = blnHourglass;
        if (blnHourglass)
            modalAtHourglass() = QApplication::activeModalWidget();
        if (X11Marks *marks = x11Marks())
            marks->mark(blnHourglass);
        if (previous)
            previous(blnHourglass);
    });
}

bool HourglassClicks::refuses(QObject *o, const QEvent *e)
{
    return hourglassNow() && e->spontaneous() && isClick(e) && !inModalOpenedSince(o, modalAtHourglass().data())
           && !mblnWaitCaptionDrag(o, e);
}

bool HourglassClicks::belongsTo(QObject *o, const QWidget *window)
{
    if (!window)
        return false;
    if (o->isWidgetType()) {
        for (QWidget *w = static_cast<QWidget *>(o); w; w = w->parentWidget())
            if (w == window)
                return true;
        return false;
    }
    if (auto *handle = qobject_cast<QWindow *>(o))
        for (QWindow *w = handle; w; w = w->transientParent())
            if (w == window->windowHandle())
                return true;
    return false;
}

bool HourglassClicks::inModalOpenedSince(QObject *o, const QWidget *modalBefore)
{
    QWidget *modal = QApplication::activeModalWidget();
    return modal && modal != modalBefore && belongsTo(o, modal);
}
