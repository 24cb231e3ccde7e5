#include "ui/windowkeys.h"

#include "ui/uncheckedfocus.h"
#include "ui/waitjob.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHash>
#include <QWidget>

namespace {

// One application-wide filter that hands key presses to the handlers of the
// window in which they happen. A key event that a control ignores travels up
// to the control's parents; the filter sees it again at every step and must
// act once only, at the first receiver.
class KeyPreviewFilter : public QObject
{
public:
    static KeyPreviewFilter &instance()
    {
        static KeyPreviewFilter *f = [] {
            auto *p = new KeyPreviewFilter;
            qApp->installEventFilter(p);
            return p;
        }();
        return *f;
    }

    void add(QWidget *window, KeyPreviewFn fn)
    {
        if (!m_handlers.contains(window))
            connect(window, &QObject::destroyed, this,
                    [this, window] { m_handlers.remove(window); });
        m_handlers[window].append(std::move(fn));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (WaitJob::refuses(watched, event))
            return true;
        const QEvent::Type t = event->type();
        if (t == QEvent::KeyRelease) {
            m_last = nullptr;
            m_lastReceiver = nullptr;
            return false;
        }
        if (t != QEvent::KeyPress || !watched->isWidgetType() || m_handlers.isEmpty())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        // The same event handed on to the parent of the last receiver is the
        // propagation of a key already seen.
        if (event == m_last && m_lastReceiver && w == m_lastReceiver->parentWidget()) {
            m_lastReceiver = w;
            return false;
        }
        m_last = event;
        m_lastReceiver = w;
        for (QWidget *p = w; p; p = p->parentWidget()) {
            auto it = m_handlers.constFind(p);
            if (it != m_handlers.constEnd()) {
                QPointer<QWidget> guard(p);
                auto *ke = static_cast<QKeyEvent *>(event);
                const QList<KeyPreviewFn> fns = *it;
                for (const KeyPreviewFn &fn : fns) {
                    fn(ke);
                    if (!guard)
                        break;
                }
                // A handler that ran a modal window saw other keys meanwhile;
                // the rest of this key's way up the parents is still this key.
                m_last = event;
                m_lastReceiver = w;
                break;
            }
            if (p->isWindow())
                break;
        }
        return false;
    }

private:
    QHash<QWidget *, QList<KeyPreviewFn>> m_handlers;
    const QEvent *m_last = nullptr;
    QPointer<QWidget> m_lastReceiver;
};

} // namespace

void mAddKeyPreview(QWidget *window, KeyPreviewFn fn)
{
    if (!window || !fn)
        return;
    KeyPreviewFilter::instance().add(window, std::move(fn));
}

bool mblnPlainKey(const QKeyEvent *e)
{
    return (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                              Qt::MetaModifier)) == 0;
}

KeyButtons::KeyButtons(QWidget *window) : QObject(window), m_window(window)
{
    QPointer<KeyButtons> self(this);
    mAddKeyPreview(window, [self](QKeyEvent *e) {
        if (self)
            self->handle(e);
    });
}

void KeyButtons::bind(int intKey, QAbstractButton *button, QWidget *onlyWhileFocused)
{
    Binding b;
    b.key = intKey;
    b.button = button;
    b.field = onlyWhileFocused;
    b.hasField = onlyWhileFocused != nullptr;
    m_bindings.append(b);
}

void KeyButtons::bind(int intKey, QAction *action, QWidget *onlyWhileFocused)
{
    Binding b;
    b.key = intKey;
    b.action = action;
    b.field = onlyWhileFocused;
    b.hasField = onlyWhileFocused != nullptr;
    m_bindings.append(b);
}

void KeyButtons::unbind(int intKey)
{
    m_bindings.removeIf([intKey](const Binding &b) { return b.key == intKey; });
}

bool KeyButtons::handle(QKeyEvent *e)
{
    if (!mblnPlainKey(e))
        return false;
    const int key = e->key();
    // A key runs its action without asking the focused field's leave check
    // first, and the focus moves that the action makes are not checked
    // either: the action (a save, a new record) makes its own checks in its
    // own order and puts the focus where they say. Clicking the button with
    // the mouse still leaves the field first.
    // Enter of the numeric keypad is the same key as Return.
    const QList<Binding> bindings = m_bindings;
    for (const Binding &b : bindings) {
        const bool match = b.key == key || (b.key == Qt::Key_Return && key == Qt::Key_Enter);
        if (!match)
            continue;
        if (b.hasField && (!b.field || QApplication::focusWidget() != b.field))
            continue;
        if (b.button) {
            if (!b.button->isEnabled())
                continue;
            UncheckedFocusScope unchecked(m_window ? m_window->window() : nullptr);
            b.button->click();
            return true;
        }
        if (b.action) {
            if (!b.action->isEnabled())
                continue;
            UncheckedFocusScope unchecked(m_window ? m_window->window() : nullptr);
            b.action->trigger();
            return true;
        }
    }
    return false;
}
