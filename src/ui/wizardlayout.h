#pragma once
// The controls of a document wizard's steps as its members place them: a
// named one-line box, a caption, a button that is no default button, and
// the half hours of the day in a combo box (the start of transport).
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace WizardLayout {

// A one-line box of 21 pixels' height; intMax > 0 limits what is typed.
QLineEdit *box(QWidget *parent, const char *name, int x, int y, int w, int intMax = 0);
// A caption; named when name is given.
QLabel *label(QWidget *parent, const QString &strText, int x, int y, int w = 120, const char *name = nullptr);
// A button of 24 pixels' height that Enter does not press.
QPushButton *button(QWidget *parent, const char *name, const QString &strCaption, int x, int y, int w = 90);
// Writes a text into a box whole, even when it is longer than the box's
// maximum length (a stored quantity of three decimals in a box of two): the
// maximum limits what is typed, and comes back once the text is short
// enough again.
void showWhole(QLineEdit *box, const QString &strText);
// An empty entry, then "00:00", "00:30", ... "23:30"; the empty one selected.
void fillHalfHours(QComboBox *cmb);

} // namespace WizardLayout
