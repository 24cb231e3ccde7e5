#include "ui/waitwindowframe.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

namespace {

constexpr int kBorder = 1;
constexpr int kCaptionPadding = 3;

QList<QPointer<QWidget>> &waitWindows()
{
    static QList<QPointer<QWidget>> list;
    return list;
}

// The caption and the border, under every control of the window.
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

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == parentWidget()) {
            if (e->type() == QEvent::WindowTitleChange)
                update();
            else if (e->type() == QEvent::Resize)
                setGeometry(parentWidget()->rect());
        }
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QRect all = rect();
        const int intCaption = captionHeight(parentWidget());
        const QRect caption(kBorder, kBorder, all.width() - 2 * kBorder, intCaption);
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
};

// On X11: transient for the program's group of windows (for the root
// window, as the window managers read it), so that the manager keeps it
// above each of them.
void keepAboveProgramWindows(QWindow *handle)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c || xcb_connection_has_error(c))
        return;
    const xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(c));
    if (!screen.rem)
        return;
    const xcb_window_t root = screen.data->root;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(handle->winId()), XCB_ATOM_WM_TRANSIENT_FOR,
                        XCB_ATOM_WINDOW, 32, 1, &root);
    xcb_flush(c);
}

} // namespace

void mSetWaitWindowFrame(QWidget *window)
{
    window->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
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
    // Each time the window is shown Qt names the program's leader window as
    // the one it belongs to, which no manager takes for the program's
    // windows: the group is named once Qt is done.
    window->winId();
    if (QWindow *handle = window->windowHandle())
        QObject::connect(handle, &QWindow::visibleChanged, window, [handle](bool blnVisible) {
            if (blnVisible)
                QMetaObject::invokeMethod(handle, [handle] { keepAboveProgramWindows(handle); }, Qt::QueuedConnection);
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
