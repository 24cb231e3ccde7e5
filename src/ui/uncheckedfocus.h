#pragma once
// The focus moves that a window's own routine makes are not the user leaving
// a field: while an UncheckedFocusScope lives, the leave-the-field checks of
// the window's fields do not run when the focus moves between its controls.
// The keys that run a button's action use it, so that the action makes its
// checks in its own order and puts the focus where they say.
class QWidget;

class UncheckedFocusScope
{
public:
    explicit UncheckedFocusScope(QWidget *window);
    ~UncheckedFocusScope();
    UncheckedFocusScope(const UncheckedFocusScope &) = delete;
    UncheckedFocusScope &operator=(const UncheckedFocusScope &) = delete;

private:
    QWidget *m_window;
};
