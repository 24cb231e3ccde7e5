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
#include <QStringList>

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

// GridLineEditor: a line editor over a grid of lines whose column 0 is the
// line number ("1" to "n"), as the journal wizard's two editors (and the
// purchase wizard's VAT lines) use it. The family part keeps:
//  - the mode: add (the save button appends the editor's line) or edit (it
//    rewrites the current row); the modify button opens the current row or
//    drops the edit, with its caption and tooltip per mode and the two
//    marker pictures;
//  - the grid's states: "empty" (2 rows, row 1 numbered "1", disabled, no
//    highlight, the four line buttons off) and filled;
//  - previous and next going round from the first row to the last and back,
//    saving an open edit first and staying when the save refused it;
//  - a row chosen in the grid dropping an open edit unsaved;
//  - the removal of the current row with the renumbering of the others;
//  - the grid given back 500 ms after a search window of the editor closed.
// The member supplies what empties its editor, what copies a row into it
// and where the focus goes after a row is shown.
class QTimer;

class GridLineEditor : public QObject
{
    Q_OBJECT
public:
    struct Controls
    {
        FlexGrid *grid = nullptr;
        QAbstractButton *save = nullptr;
        QAbstractButton *modify = nullptr;
        QAbstractButton *remove = nullptr;
        QAbstractButton *previous = nullptr;
        QAbstractButton *next = nullptr;
        QWidget *markerAdd = nullptr;   // shown in add mode
        QWidget *markerEdit = nullptr;  // shown in edit mode, at the first one's place
    };
    struct ModifyTexts
    {
        QString addCaption;
        QString addTip;
        QString editCaption;
        QString editTip;
    };

    GridLineEditor(const Controls &controls, const ModifyTexts &texts, QObject *parent);

    FlexGrid *grid() const { return m_c.grid; }
    bool blnEditing() const { return m_blnEditing; }

    // Empties the editor (the member's part of the add mode).
    void setClearEditor(std::function<void()> fn) { m_fnClear = std::move(fn); }
    // Copies the grid's current row into the editor.
    void setCopyRow(std::function<void(int intRow)> fn) { m_fnCopy = std::move(fn); }
    // Called with the mode each time it is set (labels, frame captions).
    void setModeShown(std::function<void(bool blnEditing)> fn) { m_fnMode = std::move(fn); }
    // The editor's first field: takes the focus after a row is shown.
    void setFirstField(QWidget *field) { m_first = field; }

    // The grid laid out anew ("empty").
    void resetGrid(const QString &strFormat, const QList<int> &widthsTwips);
    void setGridEmpty();
    // Writes a line (cells from column 1 on): into row 1 of an "empty" grid,
    // which becomes filled, else into a new last row numbered after the
    // others; the new row becomes current. Every cell is written on its own.
    int appendLine(const QStringList &cellsFromCol1);
    // Rewrites the cells from intFirstCol on of the current row.
    void rewriteCurrent(const QStringList &cells, int intFirstCol);
    // Removes the current row: the only one leaves the grid "empty"; any
    // other goes, the rows are renumbered and row 1 becomes current. The
    // editor returns to add mode.
    void removeCurrent();
    void setLineButtonsEnabled(bool blnEnabled);

    // Add mode: the editor emptied; edit mode: the current row copied in.
    void SetLineAddMode();
    void SetLineEditMode();
    // The modify button: opens the current row, or drops the edit.
    void modifyClick();
    // Previous (-1) or next (+1) row, round; an open edit saved first.
    void moveLine(int intDelta);
    // The current row selected from column 1 and scrolled to the top; the
    // focus to the first field when it is enabled.
    void HighlightLine(bool blnScroll);
    // The grid disabled now (a search window opens) and enabled again
    // 500 ms after giveGridBackLater (unless it is "empty").
    void takeGrid();
    void giveGridBackLater();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void setMode(bool blnEditing);

    Controls m_c;
    ModifyTexts m_texts;
    QPointer<QWidget> m_first;
    QTimer *m_tmrGiveBack = nullptr;
    std::function<void()> m_fnClear;
    std::function<void(int)> m_fnCopy;
    std::function<void(bool)> m_fnMode;
    bool m_blnEditing = false;
};
