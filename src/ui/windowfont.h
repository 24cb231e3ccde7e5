#pragma once
// The font of every window: the sans-serif face of the printed pages at
// 8 points, the size for which the windows' positions and column widths (in
// twips) were drawn. Set once, after the application object exists.
void mSetWindowFont();

#include <QSize>

class QLabel;
class QWidget;

// A label's size hint and least size hint as the label itself measures them
// (QLabel's own, not a subclass's), measured once for the whole process per
// text, font, screen resolution, frame, margins, indent, alignment, wrapping,
// text format, mnemonic and least size; a label showing a picture is measured
// each time.
struct LabelSizes
{
    QSize sizeHint;
    QSize minimumSizeHint;
};
LabelSizes mLabelSizes(const QLabel *label);

// The width that a caption's text takes (its size hint's width), measured
// as mLabelSizes does.
int mintCaptionWidth(const QLabel *caption);

// A caption that the window's font makes wider than its place is widened to
// its text. The box to its right on the same line then moves right by what
// the caption took from it (with blnShrinkBox it also narrows, so that its
// right edge stays).
void mFitCaption(QLabel *caption, QWidget *box = nullptr, bool blnShrinkBox = false);
