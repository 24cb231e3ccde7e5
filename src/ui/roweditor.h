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

#include <array>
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

// The captions and tool tips of a row editor's two mode buttons in each
// mode: the store button (INS) and the modify button (F12).
struct RowModeTexts
{
    QString addCaption, addTip, modifyCaption, modifyTip;     // add mode
    QString storeCaption, storeTip, cancelCaption, cancelTip; // edit mode
};

// RowEditorCore: the mechanics the family's row editors share, over a grid
// with one line per row (row 1 the first):
//  - the mode, add or edit, with the modify button's caption and tool tip
//    per mode, the markers shown per mode and, where the editor asks for
//    them, the store button's texts and the "ADD"/"MOD", "UPD"/"ANN" Tags;
//  - previous and next going round from the first line to the last and
//    back, an open edit stored first; what a refused store does to the move
//    is the editor's MoveRule;
//  - a row chosen in the grid dropping an open edit unstored;
//  - the grid's "empty" state (disabled, no highlight) with the four line
//    buttons off, and the filled state.
// The editor built on it says how a line is stored, shown and counted.
class RowEditorCore : public QObject
{
    Q_OBJECT
public:
    // What moving to another line (previous, next, a row chosen in the grid)
    // does to the editor.
    enum class MoveRule {
        // An open edit is stored first and a refused store stops previous
        // and next, the edit left open; a row chosen drops an open edit. In
        // add mode what is typed stays.
        StopOnRefusal,
        // Every move returns the editor to add mode, emptied: previous and
        // next store an open edit first and move on even when it is refused.
        AlwaysAddMode,
    };
    void setMoveRule(MoveRule enmRule) { m_enmMoveRule = enmRule; }

    // The modify, remove, previous and next buttons together.
    void setLineButtonsEnabled(bool blnEnabled);

protected:
    // blnStoreLook: the store button follows the mode too (texts and Tags).
    // The store (INS), modify (F12), remove (F10), previous (F6) and next
    // (F8) buttons.
    RowEditorCore(FlexGrid *grid, const std::array<QAbstractButton *, 5> &buttons, const RowModeTexts &texts,
                  bool blnStoreLook, QObject *parent);

    // The mode's captions, tool tips, Tags and markers; modeShown after.
    void setModeLook(bool blnEdit);
    // Previous (-1) or next (+1) line, round; an open edit stored first.
    void moveRound(int intDelta);
    // The grid "empty": disabled, no highlight (the line buttons are the
    // caller's).
    void setGridEmptyLook();
    // The grid filled: no "empty" mark, enabled.
    void setGridFilledLook();

    // Stores the open edit; a refused store leaves the edit open.
    virtual void storeOpenEdit() = 0;
    // The number of lines and the current one (1-based).
    virtual int intLineCount() const = 0;
    virtual int intCurrentLine() const = 0;
    // Line intLine (1-based) made current and shown.
    virtual void goToLine(int intLine) = 0;
    // Add mode, the edit dropped.
    virtual void dropEdit() = 0;
    // A row chosen in the grid, after an open edit was dropped.
    virtual void lineChosen() {}
    // True while the editor itself moves the grid's row.
    virtual bool blnMovingGrid() const { return false; }
    virtual void modeShown(bool blnEdit) { Q_UNUSED(blnEdit); }

    FlexGrid *m_grid = nullptr;
    QAbstractButton *m_store = nullptr;
    QAbstractButton *m_modify = nullptr;
    // Modify, remove, previous, next.
    std::array<QAbstractButton *, 4> m_lineButtons{};
    RowModeTexts m_modeTexts;
    RowEditState m_state;
    QList<QWidget *> m_addMarkers, m_editMarkers;

private:
    bool m_blnStoreLook = false;
    MoveRule m_enmMoveRule = MoveRule::StopOnRefusal;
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
// - F6/F8: a pending change stored first (a refused one stops the move,
//   unless the MoveRule is AlwaysAddMode), then the previous or next item,
//   from the first round to the last and back;
// - a selection change of the grid by the user drops a pending change (with
//   AlwaysAddMode it also empties the editor in add mode);
// - the empty state: the grid "empty", disabled and without highlight while
//   the list holds nothing, and F12, F10, F6 and F8 enabled exactly while it
//   holds items.
//
// The member keeps the items; the grid shows them through the show hook.
class ListRowEditor : public RowEditorCore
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
    using Texts = RowModeTexts;
    struct Hooks
    {
        std::function<int()> count{};
        // Stores the editor's item: intIndex -1 adds it, else it is written
        // over that item. False after the member's message: nothing changed.
        std::function<bool(int intIndex)> store{};
        // Takes item intIndex out of the list; its identity (0: never stored).
        std::function<qint64(int intIndex)> take{};
        // The editor filled from item intIndex (edit mode).
        std::function<void(int intIndex)> edit{};
        // The editor emptied for a new item (add mode).
        std::function<void()> clear{};
        // The items into the grid(s), item intCurrent (0-based) current;
        // blnScroll scrolls it to the top.
        std::function<void(int intCurrent, bool blnScroll)> show{};
        // Optional: item intCurrent made current by F6 or F8, where a move
        // must not show the items again (other grids keep their row).
        std::function<void(int intCurrent)> go{};
        // Optional: a row chosen in the grid by the user (after an open
        // change was dropped).
        std::function<void()> chosen{};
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

protected:
    void storeOpenEdit() override { mAddOrStore(); }
    int intLineCount() const override { return m_hooks.count(); }
    int intCurrentLine() const override { return intCurrent() + 1; }
    void goToLine(int intLine) override;
    void lineChosen() override
    {
        if (m_hooks.chosen)
            m_hooks.chosen();
    }
    void dropEdit() override { mSetAddMode(); }
    bool blnMovingGrid() const override { return m_blnBusy; }

private:
    Hooks m_hooks;
    QList<qint64> m_removed;
    bool m_blnBusy = false;
};

// GridLineEditor: a line editor over a grid of lines whose column 0 is the
// line number ("1" to "n"), as the journal wizard's two editors use it: the
// grid holds the lines. On the family's RowEditorCore (modes with the modify
// button's texts and the two marker pictures, previous and next going round
// with an open edit saved first, a row chosen in the grid dropping an open
// edit, the "empty" state with the line buttons off) it keeps the grid's own
// parts:
//  - the "empty" grid as 2 rows, row 1 numbered "1";
//  - the save button is the member's: it appends the editor's line or
//    rewrites the current row, and returns to add mode;
//  - the removal of the current row with the renumbering of the others;
//  - the grid given back 500 ms after a search window of the editor closed.
// The member supplies what empties its editor, what copies a row into it
// and where the focus goes after a row is shown.
class QTimer;

class GridLineEditor : public RowEditorCore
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

    FlexGrid *grid() const { return m_grid; }
    bool blnEditing() const { return m_state.blnEditing(); }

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
    void storeOpenEdit() override;
    int intLineCount() const override;
    int intCurrentLine() const override;
    void goToLine(int intLine) override;
    void dropEdit() override { SetLineAddMode(); }
    void lineChosen() override { HighlightLine(true); }
    void modeShown(bool blnEditing) override;

private:
    void setMode(bool blnEditing);

    QPointer<QWidget> m_first;
    QTimer *m_tmrGiveBack = nullptr;
    std::function<void()> m_fnClear;
    std::function<void(int)> m_fnCopy;
    std::function<void(bool)> m_fnMode;
};
