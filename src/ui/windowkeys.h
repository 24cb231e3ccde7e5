#pragma once
// Window-level keys. A window's key handler sees every key pressed in the
// window before the control that has the focus, and does not consume it: the
// control still gets the key afterwards. Buttons and toolbar actions are
// bound to their keys (KeyButtons): a bound key runs the button's action when
// it is pressed with no Shift, Ctrl or Alt and the button is enabled.
#include <QKeyEvent>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractButton;
class QAction;
class QWidget;

using KeyPreviewFn = std::function<void(QKeyEvent *)>;

// Adds a handler that sees every key pressed inside the window (its own
// controls, not other top-level windows such as the list of an open combo
// box) before the focused control. A child window inside the main window's
// area counts as a window of its own: its handlers see its keys, the main
// window's do not. Handlers run in the order added; the registration ends
// with the window.
void mAddKeyPreview(QWidget *window, KeyPreviewFn fn);

// True when the key was pressed with none of Shift, Ctrl and Alt.
bool mblnPlainKey(const QKeyEvent *e);

class KeyButtons : public QObject
{
    Q_OBJECT
public:
    // The bindings of one window; the object is a child of that window and
    // watches its keys itself.
    explicit KeyButtons(QWidget *window);

    // Key -> button. With onlyWhileFocused the key acts only while that
    // control has the focus (a key that belongs to one field).
    void bind(int intKey, QAbstractButton *button, QWidget *onlyWhileFocused = nullptr);
    // Key -> toolbar action (runs when the action is enabled).
    void bind(int intKey, QAction *action, QWidget *onlyWhileFocused = nullptr);
    // Removes every binding of the key.
    void unbind(int intKey);

    // Runs the binding of the key, as the window's handler does; true when an
    // action ran. Exposed for windows that forward keys of their own.
    bool handle(QKeyEvent *e);

private:
    struct Binding
    {
        int key = 0;
        QPointer<QAbstractButton> button;
        QPointer<QAction> action;
        QPointer<QWidget> field;
        bool hasField = false;
    };
    QList<Binding> m_bindings;
    QPointer<QWidget> m_window;
};
