/*
 * Drives Qt's stack of override cursors and reports through one hook when the hourglass appears or
 * disappears. Each change to the stack ends in pointerChanged, which compares the top cursor with
 * the last state recorded and calls the hook only on a difference. Without an application object
 * the stack is left alone.
 */
#include "core/pointer.h"

#include <QCursor>
#include <QGuiApplication>

#include <utility>

namespace {

struct PointerState
{
    PointerHook hook;
    bool blnHourglass = false;
};

PointerState &pointerState()
{
    static PointerState s;
    return s;
}

bool hourglassShown()
{
    const QCursor *c = QGuiApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor;
}

// Tells the hook when the pointer on screen went from or to the hourglass.
void pointerChanged()
{
    PointerState &s = pointerState();
    const bool blnNow = hourglassShown();
    if (blnNow == s.blnHourglass)
        return;
    // Recorded before the call, so a hook that changes the pointer itself is compared with the new
    // state.
    s.blnHourglass = blnNow;
    if (s.hook) {
        // The copy keeps the running function alive if it installs another hook.
        const PointerHook hook = s.hook;
        hook(blnNow);
    }
}

} // namespace

void mSetPointerHourglass()
{
    if (!QGuiApplication::instance())
        return;
    // Repeated calls leave one entry, and a pointer already pushed stays on top.
    if (QGuiApplication::overrideCursor() == nullptr)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    pointerChanged();
}

void mSetPointerNormal()
{
    if (!QGuiApplication::instance())
        return;
    while (QGuiApplication::overrideCursor() != nullptr)
        QGuiApplication::restoreOverrideCursor();
    pointerChanged();
}

bool mblnPointerIsHourglass()
{
    return QGuiApplication::instance() && QGuiApplication::overrideCursor() != nullptr;
}

void mPushPointer(Qt::CursorShape shape)
{
    if (!QGuiApplication::instance())
        return;
    QGuiApplication::setOverrideCursor(QCursor(shape));
    pointerChanged();
}

void mPopPointer()
{
    if (!QGuiApplication::instance())
        return;
    if (QGuiApplication::overrideCursor() != nullptr)
        QGuiApplication::restoreOverrideCursor();
    pointerChanged();
}

PointerHook mSetPointerHook(PointerHook hook)
{
    return std::exchange(pointerState().hook, std::move(hook));
}
