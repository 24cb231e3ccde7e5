#pragma once
// AmountField: a decimal number typed in two boxes side by side, the whole
// part ("txt" + name + "Int") and the decimals ("txt" + name + "Dec"), with a
// label "," between them, and handed over as one amount text in Italian form
// without thousands points ("20,50"; the empty text for an empty field).
//
// The field keeps the caret moving across the two boxes:
//  - whole part: focus puts the caret at the end, nothing selected (unless
//    the variant without the caret move); only digits (the signed variant
//    also one leading "-") are typed; "," or "." with the caret at the end
//    empties the decimals and moves there, caret at 0, and is never inserted;
//    Right arrow at the end moves to the end of the decimals;
//  - decimals: only digits are typed; Left arrow or Backspace at position 0
//    with nothing selected moves to the end of the whole part, deleting
//    nothing. The decimals box has no tab stop.
// Text pasted into a box is not filtered: the read catches it.
//
// The field carries a change mark: every change of either box's text sets
// it, whatever made it (a key typed in the box, the comma key of the whole
// part emptying the decimals, Backspace or Delete over a selection, a cut,
// a paste, the context menu, an undo, or the window's own writes). A window
// that wants its figures to follow the field gives it a leave handler, which
// runs when the focus leaves either box while the field is marked.
//
// The boxes are plain line edits, either made by the window (attach them) or
// made here with create(); the field is a child object of the whole-part box.
#include "core/typedamount.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QWidget;

class AmountField : public QObject
{
    Q_OBJECT
public:
    enum class Sign { Plain, Signed };
    enum class FocusCaret { MoveToEnd, Keep };

    // Attaches the behaviour to two existing boxes. intDecimals is the
    // number of decimals (also the decimals box's maximum length).
    AmountField(QLineEdit *txtInt, QLineEdit *txtDec, int intDecimals, Sign enmSign = Sign::Plain,
                FocusCaret enmFocus = FocusCaret::MoveToEnd);

    // Makes the two boxes and the comma label as children of parent, named
    // "txt" + strName + "Int", "txt" + strName + "Dec" and "lbl" + strName +
    // "Virgola"; the whole part holds at most intIntLength characters.
    static AmountField *create(QWidget *parent, const QString &strName, int intIntLength,
                               int intDecimals, Sign enmSign = Sign::Plain,
                               FocusCaret enmFocus = FocusCaret::MoveToEnd);

    QLineEdit *txtInt() const { return m_int; }
    QLineEdit *txtDec() const { return m_dec; }
    QLabel *lblComma() const { return m_comma; }

    int decimals() const { return m_decimals; }
    // Sets the number of decimals and the decimals box's maximum length (a
    // window does so at its load for gintDecMoney or gintDecQty fields).
    void setDecimals(int intDecimals);
    Sign sign() const { return m_sign; }

    // Shows a value: the text before its first comma in the whole part, the
    // text after it in the decimals (a value without comma: all in the whole
    // part, decimals empty).
    void mShowValue(const QString &strValue);

    // Reads the value. A whole part or decimals that is not a number calls
    // fnInvalid (the window's own message), then puts the focus in that box
    // with its text selected, and the read fails. Otherwise strValue is the
    // whole part without leading zeros ("0" when empty), "," and the trimmed
    // decimals, completed with zeros to the field's decimals; the empty text
    // when both boxes are empty.
    bool mblnReadValue(QString &strValue, const std::function<void()> &fnInvalid) const;

    // The box that was at fault in the last failed read (nullptr after a
    // successful one).
    QLineEdit *faultBox() const { return m_fault; }

    // The box a read's fault names: the decimals for a fault in them, else
    // the whole part.
    QLineEdit *boxOf(TypedAmount::Fault fault) const
    {
        return fault == TypedAmount::Fault::Decimals ? m_dec.data() : m_int.data();
    }
    // Writes the two boxes, each only where its text changes (its caret
    // stays otherwise).
    void mShowBoxes(const QString &strWhole, const QString &strDecimals);

    // The change mark (see above). A window clears it once it has shown a
    // stored value, so that a document opened counts as unchanged, and once
    // it has computed from the boxes as they stand.
    bool blnChanged() const { return m_blnChanged; }
    void mClearChanged() { m_blnChanged = false; }

    // fnLeave runs each time the focus leaves a box of the field for another
    // control of the same window (one that causes the leave checks) while
    // the field is marked changed, whatever moved the focus: Tab, a click, a
    // key that runs a button's action. The mark is cleared after fnLeave,
    // whatever it did; the focus moves that fnLeave makes itself (a message,
    // the focus put on a faulty box) run it no second time. A message box or
    // a context menu taking the focus is no leave.
    void mSetLeaveWhenChanged(std::function<void()> fnLeave);

    // Puts the focus in a box and selects its whole text.
    static void mFocusAndSelect(QLineEdit *box);

    // The two key rules on their own, for boxes that are not an amount field:
    // only the digits 0 to 9 (and Backspace) are typed into the box.
    static void mSetDigitsOnly(QLineEdit *box);

    // True when the text is digits only (at least one).
    static bool mblnIsDigits(const QString &strText);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool wholeKey(QKeyEvent *k);
    bool decimalsKey(QKeyEvent *k);
    bool leave(QLineEdit *box, QEvent *e);

    QPointer<QLineEdit> m_int;
    QPointer<QLineEdit> m_dec;
    QPointer<QLabel> m_comma;
    int m_decimals = 2;
    Sign m_sign = Sign::Plain;
    FocusCaret m_focus = FocusCaret::MoveToEnd;
    mutable QPointer<QLineEdit> m_fault;
    bool m_blnChanged = false;
    bool m_blnLeaving = false;
    std::function<void()> m_fnLeave;
};

// Position of the caret as the key rules see it: the start of the selection
// when text is selected.
int mintCaretPos(const QLineEdit *box);
