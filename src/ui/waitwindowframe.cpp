#include "ui/waitwindowframe.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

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

// On X11: transient for the program's group of windows (the root window,
// as the managers read it), so that a manager that stacks by belonging
// keeps it above each of the program's windows, not only above the one it
// opened from; Qt's own owner of the window stays as it was for Qt.
void belongToProgramGroup(QWindow *handle)
{
    xcb_connection_t *c = x11Connection();
    if (!c)
        return;
    const xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(c));
    if (!screen.rem)
        return;
    const xcb_window_t root = screen.data->root;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(handle->winId()), XCB_ATOM_WM_TRANSIENT_FOR,
                        XCB_ATOM_WINDOW, 32, 1, &root);
    xcb_flush(c);
}

// The left button as it is now, not as the events read so far tell: a
// press read long after it was made (a job that served the windows late)
// may have been let go meanwhile.
bool leftButtonHeldNow()
{
    if (xcb_connection_t *c = x11Connection()) {
        const xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(c));
        if (screen.rem) {
            xcb_query_pointer_reply_t *r = xcb_query_pointer_reply(c, xcb_query_pointer(c, screen.data->root), nullptr);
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
            belongToProgramWindow();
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
    void belongToProgramWindow()
    {
        QWidget *window = parentWidget();
        QWindow *handle = window->windowHandle();
        if (!handle || window->parentWidget())
            return;
        QWidget *active = QApplication::activeWindow();
        if (active && active != window && !isWaitWindow(active) && active->windowHandle())
            handle->setTransientParent(active->windowHandle());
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
    // Each time the window is shown Qt names its owner as the window it
    // belongs to: the group is named once Qt is done.
    window->winId();
    if (QWindow *handle = window->windowHandle())
        QObject::connect(handle, &QWindow::visibleChanged, window, [handle](bool blnVisible) {
            if (blnVisible)
                QMetaObject::invokeMethod(handle, [handle] { belongToProgramGroup(handle); }, Qt::QueuedConnection);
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
