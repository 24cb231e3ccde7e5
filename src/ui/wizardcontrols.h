#pragma once
// The controls the document wizards lay out on their steps, made in one
// line each: a named box, label, button or grid at its place (pixels).
#include "ui/amountfield.h"
#include "ui/codefield.h"

#include <QString>

class FlexGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace WizardControls {

// A line box; intMax > 0 limits its length.
QLineEdit *box(QWidget *parent, const char *name, int x, int y, int w, int intMax = 0);
QLabel *label(QWidget *parent, const QString &strText, int x, int y, int w = 120, const char *name = nullptr);
// A title over a grid ("ARTICOLI:"), bold.
QLabel *gridTitle(QWidget *parent, const QString &strText, int x, int y, int w = 120);
// A button that Enter does not press.
QPushButton *button(QWidget *parent, const char *name, const QString &strCaption, int x, int y, int w = 90);
// A grid of intCols columns with its format string, its Tag "empty".
FlexGrid *grid(QWidget *parent, const char *name, int intCols, const QString &strFormat, int x, int y, int w, int h);
// Column intCol of a row grid (its description) takes the room the other
// columns leave across the grid's width, room kept for the vertical scroll
// bar; never less than the width it has. Run once the other widths are set.
void fillWithColumn(FlexGrid *g, int intCol);
// A check box.
QCheckBox *check(QWidget *parent, const char *name, const QString &strCaption, int x, int y, int w = 260);
// Where a code field's controls stand on its row y: the code box at codeX
// (codeW wide), the description at desX (desW wide) and the find button at
// findX, 24 wide; with blnNameDesc the description box is named "txtDesc" +
// the field's name.
struct CodeFieldPlace
{
    int codeX = 0;
    int codeW = 70;
    int desX = 0;
    int desW = 0;
    int findX = 0;
    bool blnNameDesc = false;
};
// A code field of a step, made, placed and given its lookup and search.
CodeField *codeField(QWidget *parent, CodeFieldHost *host, LookupKind kind, const char *name, int y,
                     const CodeFieldPlace &at, CodeField::LookupFn fn, CodeField::SearchFn search);
// An amount field at (x, y): the whole part intW wide, the comma, the
// decimals decW wide.
AmountField *amount(QWidget *parent, const QString &strName, int intLen, int intDec, int x, int y, int intW,
                    int decW, AmountField::Sign sign = AmountField::Sign::Plain);
// Writes a text into a box whole, even when it is longer than the box's
// maximum length (a stored quantity of three decimals in a box of two): the
// maximum limits what is typed, and comes back once the text is short
// enough again.
void showWhole(QLineEdit *box, const QString &strText);
// An empty entry, then "00:00", "00:30", ... "23:30"; the empty one selected
// (the start of transport).
void fillHalfHours(QComboBox *cmb);

} // namespace WizardControls
