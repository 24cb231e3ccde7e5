#pragma once
// The controls the document wizards lay out on their steps, made in one
// line each: a named box, label, button or grid at its place (pixels).
#include <QString>

class FlexGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace WizardControls {

// A line box; intMax > 0 limits its length.
QLineEdit *box(QWidget *parent, const char *name, int x, int y, int w, int intMax = 0);
QLabel *label(QWidget *parent, const QString &strText, int x, int y, int w = 120, const char *name = nullptr);
// A button that Enter does not press.
QPushButton *button(QWidget *parent, const char *name, const QString &strCaption, int x, int y, int w = 90);
// A grid of intCols columns with its format string, its Tag "empty".
FlexGrid *grid(QWidget *parent, const char *name, int intCols, const QString &strFormat, int x, int y, int w, int h);
// Writes a text into a box whole, even when it is longer than the box's
// maximum length (a stored quantity of three decimals in a box of two): the
// maximum limits what is typed, and comes back once the text is short
// enough again.
void showWhole(QLineEdit *box, const QString &strText);
// An empty entry, then "00:00", "00:30", ... "23:30"; the empty one selected
// (the start of transport).
void fillHalfHours(QComboBox *cmb);

} // namespace WizardControls
