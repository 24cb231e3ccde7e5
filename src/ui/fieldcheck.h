#pragma once
// Controls of the entry windows: the "leave the field" check, the locked look
// (read-only with the button-face colour, distinct from disabled), tab stops
// and a tab order that windows change per step or tab.
#include <QList>

#include <functional>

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

// Runs the check of the focused field as if the focus moved to target (used
// before a key runs a button's action); true when there is no check, target
// does not cause it, or the check passed.
bool mblnLeaveCheckAllows(QWidget *target);

// Locked: the text cannot be changed but can be selected and copied, and the
// background is the button-face colour. Works on line edits, text edits,
// spin and date boxes and combo boxes.
void mSetLocked(QWidget *control, bool blnLocked);
bool mblnIsLocked(const QWidget *control);

// Tab stop off: the control is passed over by Tab but still takes the focus
// from a click.
void mSetTabStop(QWidget *control, bool blnTabStop);

// Chains the tab order through the controls in the order given.
void mSetTabOrder(const QList<QWidget *> &controls);
