#pragma once
// The frame of the wait windows (frmAttesa, the import and export window,
// the compaction window): a caption and a border and no box of any kind, so
// that the user can neither close, minimise nor maximise them, and no
// window menu opens on them. A window manager that draws a title bar puts
// a close box on it whatever the window asks, so the window asks for no
// frame at all (a splash window, which a manager lets the user do nothing
// with but, at most, move it) and draws its caption, the window's title,
// and its border itself.
//
// The drawn caption moves the window as a title bar does: a press on it
// hands the move to the window system (the manager's own move, the pointer
// held by the manager until the button is let go); where no manager takes
// it, the window follows the pointer itself. The caption takes the press
// also while a job runs and under the hourglass, when every other click is
// refused: moving the wait sign acts on nothing.
//
// It tells the window manager so (it may be moved, nothing else), and while
// it is shown it undoes what a manager does anyway, asked by a panel or a
// pager: minimised or unmapped it shows again at once, above the program,
// and made full screen, maximised or shaded it is asked back.
//
// While one is shown it stays above every window of the program: it belongs
// to the window the user was working in (transient for it, so that it
// counts as one of the program's windows and no modal window there blocks
// it) and asks to be kept above the others, so that a click on any window
// of the program leaves it in front. The windows that open meanwhile (a
// message of the job) open over it: they belong to it (mpDialogOwner) and
// are kept above as it is (mKeepOverWaitWindow).
class QEvent;
class QObject;
class QWidget;

#include <QtGui/qwindowdefs.h>

// Gives the window its frame. Call it last in the window's constructor: the
// client area and the controls as placed so far move inside the frame.
void mSetWaitWindowFrame(QWidget *window);

// The window a dialog opening now belongs to: the wait window on screen, if
// any, otherwise the active window.
QWidget *mpDialogOwner();
// A dialog that belongs to a wait window (mpDialogOwner) is kept above the
// program's windows as the wait window is, or a manager might leave it
// under the wait window; call it once its flags are set, before it shows.
void mKeepOverWaitWindow(QWidget *dialog);

// True when the event belongs to the drag of a wait window's caption (the
// press on the caption, the moves and the release that follow): the
// filters that refuse the user's input let it through.
bool mblnWaitCaptionDrag(QObject *o, const QEvent *e);
// True when the native window is a wait window shown now: its clicks are
// left to it (mblnWaitCaptionDrag) under the hourglass.
bool mblnIsWaitWindow(WId id);
