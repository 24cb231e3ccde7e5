#pragma once
// The frame of the wait windows (frmAttesa, the import and export window,
// the compaction window): a caption and a border and no box of any kind, so
// that the user can neither close, minimise nor maximise them, and no
// window menu opens on them. A window manager that draws a title bar puts
// a close box on it whatever the window asks, so the window asks for no
// frame at all (a splash window, which the manager lets the user move and
// nothing else) and draws its caption, the window's title, and its border
// itself.
//
// While one is shown it stays above every window of the program (it belongs
// to the program's windows as a whole, not to one of them), and the windows
// that open meanwhile (a message of the job) open over it: they belong to it
// (mpDialogOwner).
class QWidget;

// Gives the window its frame. Call it last in the window's constructor: the
// client area and the controls as placed so far move inside the frame.
void mSetWaitWindowFrame(QWidget *window);

// The window a dialog opening now belongs to: the wait window on screen, if
// any, otherwise the active window.
QWidget *mpDialogOwner();
