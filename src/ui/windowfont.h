#pragma once
// The font of every window: the sans-serif face of the printed pages at
// 8 points, the size for which the windows' positions and column widths (in
// twips) were drawn. Set once, after the application object exists.
void mSetWindowFont();

class QLabel;
class QWidget;

// The width that a caption's text takes (its size hint's width). A plain
// one-line caption is measured once per text, font and screen resolution for
// the whole process; one with a frame, margins, an indent, a picture or
// wrapped lines is measured each time.
int mintCaptionWidth(const QLabel *caption);

// A caption that the window's font makes wider than its place is widened to
// its text. The box to its right on the same line then moves right by what
// the caption took from it (with blnShrinkBox it also narrows, so that its
// right edge stays).
void mFitCaption(QLabel *caption, QWidget *box = nullptr, bool blnShrinkBox = false);
