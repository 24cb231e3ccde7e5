#pragma once
// Controls of the entry windows: the "leave the field" check, the locked look
// (read-only with the button-face colour, distinct from disabled), tab stops
// and a tab order that windows change per step or tab.
#include <QList>

#include <functional>

class QLineEdit;
class QString;
class QTabWidget;
class QWidget;

// The check that runs when the focus is about to leave the field for another
// control of the same window; returning false keeps the focus in the field.
// The check may show a message box: the focus changes it causes are not
// checked again. A mouse click that moved the focus to a button whose check
// then failed does not click that button. nullptr removes the check.
using LeaveCheckFn = std::function<bool()>;
void mSetLeaveCheck(QWidget *field, LeaveCheckFn fn);

// Controls that do not cause the check when they take the focus (the
// cancelling buttons). Every control causes it unless set otherwise.
void mSetCausesValidation(QWidget *control, bool blnCauses);
bool mblnCausesValidation(const QWidget *control);

// Locked: the text cannot be changed but can be selected and copied, and the
// background is the button-face colour. Works on line edits, text edits,
// spin and date boxes and combo boxes.
void mSetLocked(QWidget *control, bool blnLocked);
bool mblnIsLocked(const QWidget *control);

// Tab stop off: the control is passed over by Tab but still takes the focus
// from a click.
void mSetTabStop(QWidget *control, bool blnTabStop);

// A field's second box: the decimals of an amount, the month and the year of
// a date. It is never a tab stop, whatever a window's order lists: it is
// reached through the moves of its field (typing, the arrow keys) or by a
// click. mSetTabStop, mSetTabOrder and mSetFocusStop keep it so.
void mSetSecondBox(QWidget *box);
bool mblnIsSecondBox(const QWidget *control);

// Puts a control in the tab order (a tab stop; a second box only takes the
// focus from a click) or out of it altogether (blnIn false: no focus from
// Tab or a click), as a wizard does with the controls of its steps.
void mSetFocusStop(QWidget *control, bool blnIn);

// Chains the tab order through the controls in the order given (null ones
// left out); a split date's day box stands for the date, its month and year
// boxes following it, and an amount's whole part for the amount, its
// decimals following it. A second box in the list stays out of the tab
// stops.
void mSetTabOrder(const QList<QWidget *> &controls);

// Loaded values are shown whole: a one-line box's maximum length limits
// what the user types and pastes, never what the window loads into it.
// While the scope lives, the limit of every one-line box of the window is
// lifted; at its end each box gets back its own limit (or the limit that the
// window set meanwhile), raised to the length of the text it now holds.
class LoadedTextScope
{
public:
    explicit LoadedTextScope(QWidget *window);
    ~LoadedTextScope();
    LoadedTextScope(const LoadedTextScope &) = delete;
    LoadedTextScope &operator=(const LoadedTextScope &) = delete;

private:
    QWidget *m_window;
};

// One box's text shown whole, as the scope does for a window.
void mSetLoadedText(QLineEdit *box, const QString &strText);

// A one-line box's length limit counted in characters, as the data file's
// text columns count them (a box's own maximum length counts UTF-16 units):
// a character outside the basic plane counts once, and what is typed or
// pasted is taken in whole characters, as many as fit, never half of one.
// Lifted and settled as the maximum length is (LoadedTextScope).
void mSetCharLimit(QLineEdit *box, int intChars);
// The box's limit in characters (its maximum length when it counts none).
int mintCharLimit(const QLineEdit *box);
// Every one-line box of the window that has a maximum length counts it in
// characters from now on (mSetCharLimit); a maximum length set on one of
// them later is taken as its limit in characters when a load next lifts or
// settles it.
void mCountLimitsInCharacters(QWidget *window);

// A tab chosen by the user (its Alt+letter or a click on the tab strip)
// puts the focus into the first control of the shown page that Tab would
// stop at, following the window's tab order from the tab control. Call it
// after connecting the window's own handler of the tab change, which may
// set that order; on the pages listed in lstOwnFocus the window's handler
// places the focus itself.
void mFocusFirstFieldOnTabSwitch(QTabWidget *tabs, const QList<int> &lstOwnFocus = {});
// The first control of the tab widget's current page in the tab order (a
// tab stop, visible and enabled), nullptr when there is none.
QWidget *mpFirstTabStopOfPage(QTabWidget *tabs);
