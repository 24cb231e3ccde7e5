#pragma once
// The message table (texts by id) and the one seam through which every
// message box of the system is shown. Tests install their own presenter to
// record what is shown and to answer questions; the application uses the
// message boxes of the window layer. Nothing here draws a window.
#include <QString>

// Kinds of message box (the icon and buttons), by their style value.
namespace MsgKind {
enum : int {
    Warning = 48,
    Error = 16,
    Information = 64,
    Question = 36,
    QuestionDefaultNo = 292,
    WarningQuestion = 52,
    WarningQuestionDefaultNo = 308,
    ErrorQuestion = 20,
    // The database error window (frmMsgBox) rather than a message box.
    DbErrorWindow = -1,
};
}

// Answers of a box.
inline constexpr int vbOK = 1;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

// Kinds of the database error window (enumMsgBox); the database routines
// always open it as critical.
enum enumMsgBox : int { msgCritical = 0, msgExclamation = 1, msgInformation = 2 };

// Text of a message, placeholders unfilled; the empty text for an unknown id.
QString mstrLoadMessage(int intId);
// True when the table holds that id.
bool mblnMessageExists(int intId);
// The kind with which the system shows that message (warning unless the
// table of kinds says otherwise). 129 and 257 are shown as their caller says.
int mintMessageKind(int intId);
// All ids of the table, ascending.
QList<int> mlstMessageIds();

// Fills "@" with strAt and "#" with strHash in one left-to-right pass: an
// inserted value is never searched for placeholders again.
QString mstrFillMessage(const QString &strText, const QString &strAt = QString(),
                        const QString &strHash = QString());

// What a presenter is asked to show.
struct ShownMessage
{
    int id = 0;          // message id, 0 for a text not from the table
    int kind = 0;        // MsgKind value
    QString text;        // the filled text
    QString details;     // database error window: the text behind "Dettagli"
    int dbWindowKind = msgCritical;  // database error window: its enumMsgBox
};

class MessagePresenter
{
public:
    virtual ~MessagePresenter() = default;
    // Shows the message and returns vbOK, vbYes or vbNo.
    virtual int present(const ShownMessage &msg) = 0;
};

// Installs the presenter (nullptr: back to the default one).
void mSetMessagePresenter(MessagePresenter *presenter);
// The presenter used when none is installed: the window layer's message
// boxes once the application has set them up (ui/frmmsgbox.h); before that,
// and in work without windows, the error stream (a question then takes its
// default button).
void mSetDefaultMessagePresenter(MessagePresenter *presenter);
MessagePresenter *mpMessagePresenter();

// Shows message intId with its table kind (or the kind given) and returns
// the answer (vbOK, vbYes or vbNo).
int mintShowMessage(int intId, const QString &strAt = QString(), const QString &strHash = QString());
int mintShowMessageAs(int intId, int intKind, const QString &strAt = QString(),
                      const QString &strHash = QString());
// Shows a text that is not in the table (kept for the few captions that are
// built at run time).
int mintShowText(const QString &strText, int intKind);

// The database error window: message intId (100, 103 or 104) with the
// details behind "&Dettagli >>". Waits until it is closed.
void mShowDbError(int intId, const QString &strDetails, int enmKind = msgCritical);

// The window that shows database errors; installed by the window layer so
// that the core routines need not know it. Without one, a plain box with the
// details is shown.
using DbErrorWindowFn = void (*)(int enmKind, const QString &strMsg, const QString &strDetails);
void mSetDbErrorWindow(DbErrorWindowFn fn);
DbErrorWindowFn mpfnDbErrorWindow();
