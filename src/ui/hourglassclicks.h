#pragma once
// The clicks made while the hourglass shows. The work under the hourglass
// runs on the program's one thread, so what the user does meanwhile waits
// in the window system until the work is over and then acts on the screen
// the work left, which the user never saw when aiming: a press, a release
// or a double click made under the hourglass is dropped, wherever it is
// handled, but on a wait window, whose caption moves it
// (ui/waitwindowframe.h). The keys typed meanwhile are kept (type-ahead) and act in their
// order once the work is over; so does the wheel.
//
// On X11 the hourglass puts a mark in the stream of events of the X server
// each time it comes and goes, so that a click the server took before the
// hourglass went is known as such when it is read, however late; elsewhere
// the clicks handled while the hourglass shows are dropped.
//
// A modal window that opens under the hourglass (a question of the work)
// takes the user's clicks as usual: the windows under it are blocked by it.
class QEvent;
class QObject;
class QWidget;

namespace HourglassClicks {

// Starts to follow the hourglass; the application's start calls it.
void install();
// A mouse press, release or double click, in a window or on its frame.
bool isClick(const QEvent *e);
// True when the event is a click to drop: a mouse press, release or double
// click while the hourglass shows, but in a modal window opened since.
bool refuses(QObject *o, const QEvent *e);

// The event goes to the window or to one of its controls.
bool belongsTo(QObject *o, const QWidget *window);
// The event goes to the modal window on screen, and that is not the one
// that was on screen before (modalBefore).
bool inModalOpenedSince(QObject *o, const QWidget *modalBefore);

} // namespace HourglassClicks
