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
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class FlexGrid;
class QAbstractButton;
class QPushButton;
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

    // The table of a list editor: Ins adds or stores, F6/Up the previous
    // item, F8/Down the next (both left to the multi-line description),
    // F10 removes, F12 changes.
    static StepKeys listEditor(QAbstractButton *add, QAbstractButton *previous, QAbstractButton *next,
                               QAbstractButton *remove, QAbstractButton *modify, QWidget *description);
    // The table of a price editor: F6/Up and F8/Down price and move, F12
    // prices.
    static StepKeys priceEditor(QAbstractButton *previous, QAbstractButton *next, QAbstractButton *apply);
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

// ListRowEditor: the editor of a list of items shown in a grid (the rows of
// a document, its notes), as configuration plus hooks. It keeps:
//
// - the mode in the Tags of its INS and F12 buttons, "ADD" with "MOD" while
//   adding and "UPD" with "ANN" while changing the current item, with the
//   captions, tool tips and markers of each mode;
// - INS: the member stores the editor's item (added, or written over the
//   item being changed); a refused item leaves mode and list as they were;
// - F12: the current item into the editor, or the change dropped;
// - F10: the current item taken out, its identity appended to the removed
//   list (0 for an item never stored), row 1 current afterwards;
// - F6/F8: a pending change stored first (a refused one stops the move),
//   then the previous or next item, from the first round to the last and
//   back;
// - a selection change of the grid by the user drops a pending change;
// - the empty state: the grid "empty", disabled and without highlight while
//   the list holds nothing, and F12, F10, F6 and F8 enabled exactly while it
//   holds items.
//
// The member keeps the items; the grid shows them through the show hook.
class ListRowEditor : public QObject
{
    Q_OBJECT
public:
    struct Buttons
    {
        QPushButton *add = nullptr;     // INS
        QPushButton *modify = nullptr;  // F12
        QPushButton *remove = nullptr;  // F10
        QPushButton *previous = nullptr;  // F6
        QPushButton *next = nullptr;      // F8
    };
    // The captions and tool tips of the two buttons in each mode; the noun
    // of the tips ("l'articolo", "la nota").
    struct Texts
    {
        QString addCaption, addTip, modifyCaption, modifyTip;     // add mode
        QString storeCaption, storeTip, cancelCaption, cancelTip; // edit mode
    };
    struct Hooks
    {
        std::function<int()> count;
        // Stores the editor's item: intIndex -1 adds it, else it is written
        // over that item. False after the member's message: nothing changed.
        std::function<bool(int intIndex)> store;
        // Takes item intIndex out of the list; its identity (0: never stored).
        std::function<qint64(int intIndex)> take;
        // The editor filled from item intIndex (edit mode).
        std::function<void(int intIndex)> edit;
        // The editor emptied for a new item (add mode).
        std::function<void()> clear;
        // The items into the grid(s), item intCurrent (0-based) current;
        // blnScroll scrolls it to the top.
        std::function<void(int intCurrent, bool blnScroll)> show;
    };

    ListRowEditor(FlexGrid *grid, const Buttons &buttons, const Texts &texts, const Hooks &hooks,
                  QObject *parent = nullptr);

    // The markers of the two modes: shown in add mode, shown in edit mode.
    void setMarkers(const QList<QWidget *> &lstAdd, const QList<QWidget *> &lstEdit);

    bool blnEditing() const { return m_state.blnEditing(); }
    int intEditIndex() const { return m_state.intEditRow(); }
    const QList<qint64> &removedIds() const { return m_removed; }
    // The grid's current item (0-based), -1 without items.
    int intCurrent() const;

    void mAddOrStore();     // INS
    void mToggleEdit();     // F12
    void mRemove();         // F10
    void mMove(int intDelta);  // F6 (-1), F8 (+1)
    // Add mode, editor emptied.
    void mSetAddMode();
    // The items shown again (after the member changed them), item
    // intCurrent current; the empty state and the buttons follow.
    void mRefresh(int intCurrent, bool blnScroll = true);

private:
    void setModeLook(bool blnEdit);
    void gridSelChange();

    FlexGrid *m_grid = nullptr;
    Buttons m_buttons;
    Texts m_texts;
    Hooks m_hooks;
    RowEditState m_state;
    QList<qint64> m_removed;
    QList<QWidget *> m_addMarkers, m_editMarkers;
    bool m_blnBusy = false;
};
