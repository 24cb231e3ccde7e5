#pragma once
// The keys typed ahead of a window the user asked for. A key or a click
// opens a window (Ins on a list opens the card, a menu entry its window),
// and the user goes on typing before the window is on screen: those keys
// are the window's. The window system hands them to the window that had
// the keyboard when they were typed, and, until the window manager gives
// the keyboard to the new window, to the window behind it, which a modal
// window blocks: Qt drops them there, and the new window would miss the
// first letters of a name.
//
// So from the moment a window of the program is about to show until it is
// the active window, every key is held, in its order, both the ones Qt has
// already read and the ones still coming from the X server; once the
// window is active they are handed back to the window system for it, as
// the user's own keys, and act there in their order. A key among them that
// opens a window of its own holds the keys after it again, for that one.
// A window that no manager activates is activated by the program itself;
// one that goes away before it is active leaves its keys to the window
// then active.
//
// Only on X11, where the keys come through an X server; elsewhere a window
// takes the keyboard when it shows. While a long job runs (ui/waitjob.h)
// the keys are refused, not held.
namespace TypeAhead {

// Starts to hold the keys typed ahead; the application's start calls it.
void install();

} // namespace TypeAhead
