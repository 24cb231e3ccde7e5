#pragma once
// The row editors of the document wizards, as parts a member configures
// instead of writing them again:
//
// StepKeys: a step's key table. Each key presses its button while the step
// is shown, when the key comes without Shift, Ctrl or Alt and the button is
// enabled; a key may leave alone the controls that use it themselves (Up
// and Down in a multi-line description move the caret). DocumentWizard
// routes the keys of the step shown through its table (setStepKeys).
//
// RowEditState: the pending edit of one row of a rows grid (-1 while the
// editor adds rows), and the move from row to row that goes round from the
// last row to the first and back.
#include <QList>
#include <QPointer>

class QAbstractButton;
class QKeyEvent;
class QWidget;

class StepKeys
{
public:
    // The key presses the button, except while one of the controls given
    // has the focus.
    StepKeys &bind(int intKey, QAbstractButton *button, const QList<QWidget *> &lstExcept = {});
    // Presses the key's button; true when one was pressed.
    bool handle(const QKeyEvent *e) const;
    bool isEmpty() const { return m_bindings.isEmpty(); }

private:
    struct Binding
    {
        int key = 0;
        QPointer<QAbstractButton> button;
        QList<QPointer<QWidget>> except;
    };
    QList<Binding> m_bindings;
};

// The keys of a rows step: Ins saves the row, F6 or Up goes to the
// previous row and F8 or Down to the next (except in the multi-line
// description, where they move the caret), F10 removes the row, F12 edits it.
StepKeys rowStepKeys(QAbstractButton *save, QAbstractButton *previous, QAbstractButton *next,
                     QAbstractButton *remove, QAbstractButton *edit, QWidget *description);
// The keys of a prices step: F6 or Up the previous row, F8 or Down the
// next, F12 prices the row.
StepKeys priceStepKeys(QAbstractButton *previous, QAbstractButton *next, QAbstractButton *price);

class RowEditState
{
public:
    bool blnEditing() const { return m_intEditRow >= 0; }
    // The model index of the row being edited; -1 while adding.
    int intEditRow() const { return m_intEditRow; }
    void beginEdit(int intRow) { m_intEditRow = intRow; }
    void endEdit() { m_intEditRow = -1; }

    // The grid row (1 to intCount) before or after intRow by intDelta, from
    // the last round to the first and back; 1 without rows.
    static int wrappedRow(int intRow, int intDelta, int intCount);

private:
    int m_intEditRow = -1;
};
