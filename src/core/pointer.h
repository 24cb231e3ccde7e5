#pragma once
// The mouse pointer during long operations: the hourglass while the work
// runs, the normal arrow again when it ends or fails.
//
// Every pointer the program shows over its windows goes through here, so
// that one hook learns each time the hourglass comes or goes: what the user
// clicks while it shows is aimed at a screen that is not yet the one the
// work will leave, and is dropped (ui/waitjob.h).
#include <QtCore/qnamespace.h>

#include <functional>

void mSetPointerHourglass();
void mSetPointerNormal();
bool mblnPointerIsHourglass();

// Shows a pointer on top of the ones shown (a message's arrow over the
// caller's hourglass) and takes the last one shown away again.
void mPushPointer(Qt::CursorShape shape);
void mPopPointer();

// Told true when the hourglass comes on screen and false when it goes (an
// arrow shown over it, or the pointers taken away). Returns the hook it
// replaces, so that a hook can hand each change on to the one before it.
using PointerHook = std::function<void(bool blnHourglass)>;
PointerHook mSetPointerHook(PointerHook hook);

// Sets the hourglass for the life of the object, and the normal arrow after.
class HourglassScope
{
public:
    HourglassScope() { mSetPointerHourglass(); }
    ~HourglassScope() { mSetPointerNormal(); }
    HourglassScope(const HourglassScope &) = delete;
    HourglassScope &operator=(const HourglassScope &) = delete;
};
