#pragma once
// Pieces shared by the two account windows.
//
// A box that is not in use is disabled with the button-face background, a box
// in use enabled with a white one; its text stays either way.
#include "core/db.h"

#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QWidget;

void mSetBoxInUse(QLineEdit *box, bool blnInUse);

// A refused entry: message intMsgId as a warning, then the focus on field.
void mWarnAt(int intMsgId, QWidget *field);

// A box of the account windows: at most 20 characters, shown as "*" when
// blnPassword.
QLineEdit *mNewAccountBox(QWidget *parent, const char *name, bool blnPassword);

// A caption label placed in twips (one line high).
QLabel *mNewCaption(const QString &strText, QWidget *parent, int intLeft, int intTop, int intWidth);

// The work of a window with the account row, under the hourglass. An
// unexpected failure inside the work shows intFailureMsg as an error. The
// result is fnWork's (false on such a failure).
bool mblnAccountWork(int intFailureMsg, const std::function<bool()> &fnWork);

// Shows a failed connection or statement of the account store in the
// database error window, the pointer back to normal.
void mShowAccountFailure(const DbError &err);
