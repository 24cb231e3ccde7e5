/*
 * Turns step keys into button clicks and runs the add and edit modes of editors that work on the
 * rows of a grid. RowEditorCore holds the mode, its look and the move between lines, and calls
 * virtual methods for storing, counting and showing. ListRowEditor answers them through hooks on a
 * list the member keeps; GridLineEditor answers them from the grid itself. Both share m_state,
 * whose row is -1 in add mode, and a store counts as refused when that state is still editing
 * afterwards.
 */
#include "ui/roweditor.h"

#include "core/pointer.h"
#include "ui/flexgrid.h"
#include "ui/gridconventions.h"
#include "ui/windowkeys.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <algorithm>

StepKeys &StepKeys::bind(int intKey, QAbstractButton *button, const QList<QWidget *> &lstExcept)
{
    Binding b;
    b.key = intKey;
    b.button = button;
    // Held as guarded pointers: a control that is null or deleted later simply never counts as
    // focused.
    for (QWidget *w : lstExcept)
        b.except.append(w);
    m_bindings.append(b);
    return *this;
}

bool StepKeys::handle(const QKeyEvent *e) const
{
    if (!mblnPlainKey(e))
        return false;
    for (const Binding &b : m_bindings) {
        // A key may be bound more than once. A binding whose button is gone or disabled is passed
        // over, and the first usable one decides.
        if (b.key != e->key() || !b.button || !b.button->isEnabled())
            continue;
        bool blnExcepted = false;
        for (const QPointer<QWidget> &w : b.except)
            blnExcepted = blnExcepted || (w && w->hasFocus());
        // The excepted control keeps the key: the search ends here and later bindings of the same
        // key are not tried.
        if (blnExcepted)
            return false;
        b.button->click();
        return true;
    }
    return false;
}

StepKeys StepKeys::listEditor(QAbstractButton *add, QAbstractButton *previous, QAbstractButton *next,
                              QAbstractButton *remove, QAbstractButton *modify, QWidget *description)
{
    return StepKeys()
        .bind(Qt::Key_Insert, add)
        .bind(Qt::Key_F6, previous, {description})
        .bind(Qt::Key_Up, previous, {description})
        .bind(Qt::Key_F8, next, {description})
        .bind(Qt::Key_Down, next, {description})
        .bind(Qt::Key_F10, remove)
        .bind(Qt::Key_F12, modify);
}

StepKeys StepKeys::priceEditor(QAbstractButton *previous, QAbstractButton *next, QAbstractButton *apply)
{
    return StepKeys()
        .bind(Qt::Key_F6, previous)
        .bind(Qt::Key_Up, previous)
        .bind(Qt::Key_F8, next)
        .bind(Qt::Key_Down, next)
        .bind(Qt::Key_F12, apply);
}

int RowEditState::wrappedRow(int intRow, int intDelta, int intCount)
{
    if (intCount < 1)
        return 1;
    // With 5 rows, row 5 + 1 = 6 becomes 1 and row 1 - 1 = 0 becomes 5. A larger step is not
    // carried over: row 4 + 3 = 7 also becomes 1.
    int r = intRow + intDelta;
    if (r < 1)
        r = intCount;
    if (r > intCount)
        r = 1;
    return r;
}

// --- RowEditorCore ------------------------------------------------------------------

namespace {
const QString kTagAdd = QStringLiteral("ADD");
const QString kTagModify = QStringLiteral("MOD");
const QString kTagStore = QStringLiteral("UPD");
const QString kTagCancel = QStringLiteral("ANN");
} // namespace

// The order in buttons is fixed: store, modify, remove, previous, next. The store button stays out
// of m_lineButtons because adding must remain possible while there are no lines.
RowEditorCore::RowEditorCore(FlexGrid *grid, const std::array<QAbstractButton *, 5> &buttons,
                             const RowModeTexts &texts, bool blnStoreLook, QObject *parent)
    : QObject(parent), m_grid(grid), m_store(buttons[0]), m_modify(buttons[1]),
      m_lineButtons{buttons[1], buttons[2], buttons[3], buttons[4]}, m_modeTexts(texts), m_blnStoreLook(blnStoreLook)
{
    // A row chosen in the grid by the user drops an open edit, unstored.
    connect(m_grid, &FlexGrid::selChange, this, [this] {
        // Row changes made while the editor itself shows or moves items are not the user's choice
        // and must not drop an edit.
        if (blnMovingGrid())
            return;
        // With AlwaysAddMode this also runs in add mode, so whatever was typed for a new line is
        // cleared.
        if (m_state.blnEditing() || m_enmMoveRule == MoveRule::AlwaysAddMode)
            dropEdit();
        lineChosen();
    });
}

void RowEditorCore::setLineButtonsEnabled(bool blnEnabled)
{
    for (QAbstractButton *b : m_lineButtons)
        b->setEnabled(blnEnabled);
}

void RowEditorCore::setModeLook(bool blnEdit)
{
    const RowModeTexts &t = m_modeTexts;
    // An editor without the store look supplies no store texts (see modifyOnly()), so writing them
    // would blank the member's button.
    if (m_blnStoreLook) {
        m_store->setProperty("Tag", blnEdit ? kTagStore : kTagAdd);
        m_modify->setProperty("Tag", blnEdit ? kTagCancel : kTagModify);
        m_store->setText(blnEdit ? t.storeCaption : t.addCaption);
        m_store->setToolTip(blnEdit ? t.storeTip : t.addTip);
    }
    m_modify->setText(blnEdit ? t.cancelCaption : t.modifyCaption);
    m_modify->setToolTip(blnEdit ? t.cancelTip : t.modifyTip);
    for (QWidget *w : m_addMarkers)
        w->setVisible(!blnEdit);
    for (QWidget *w : m_editMarkers)
        w->setVisible(blnEdit);
    // Called last, so an override finds captions and markers already in the new mode.
    modeShown(blnEdit);
}

void RowEditorCore::moveRound(int intDelta)
{
    const bool blnAlwaysAddMode = m_enmMoveRule == MoveRule::AlwaysAddMode;
    if (m_state.blnEditing()) {
        storeOpenEdit();
        // The store returns no result; an edit still open means it was refused. AlwaysAddMode
        // moves on all the same.
        if (m_state.blnEditing() && !blnAlwaysAddMode)
            return;
    }
    // Counted after the store, which may have changed the lines.
    const int n = intLineCount();
    if (n == 0)
        return;
    goToLine(RowEditState::wrappedRow(intCurrentLine(), intDelta, n));
    // Only after the move, so the editor ends up empty on the new line; an edit whose store was
    // refused is lost here.
    if (blnAlwaysAddMode)
        dropEdit();
}

void RowEditorCore::setGridEmptyLook()
{
    mGridSetEmpty(m_grid);
    m_grid->setEnabled(false);
}

void RowEditorCore::setGridFilledLook()
{
    m_grid->setTag(QString());
    m_grid->setEnabled(true);
}

// --- ListRowEditor ------------------------------------------------------------------

ListRowEditor::ListRowEditor(FlexGrid *grid, const Buttons &buttons, const Texts &texts, const Hooks &hooks,
                             QObject *parent)
    : RowEditorCore(grid, {buttons.add, buttons.modify, buttons.remove, buttons.previous, buttons.next}, texts,
                    true, parent),
      m_hooks(hooks)
{
    connect(buttons.add, &QPushButton::clicked, this, [this] { mAddOrStore(); });
    connect(buttons.modify, &QPushButton::clicked, this, [this] { mToggleEdit(); });
    connect(buttons.remove, &QPushButton::clicked, this, [this] { mRemove(); });
    connect(buttons.previous, &QPushButton::clicked, this, [this] { mMove(-1); });
    connect(buttons.next, &QPushButton::clicked, this, [this] { mMove(1); });
    // Only the look is set: no hook runs during construction, so the member's list need not be
    // ready until the first mRefresh().
    setModeLook(false);
    // The window opens without items: the grid in its empty state.
    setLineButtonsEnabled(false);
}

void ListRowEditor::setMarkers(const QList<QWidget *> &lstAdd, const QList<QWidget *> &lstEdit)
{
    m_addMarkers = lstAdd;
    m_editMarkers = lstEdit;
    // Applied at once, because the constructor set the look before there were any markers.
    setModeLook(m_state.blnEditing());
}

int ListRowEditor::intCurrent() const
{
    const int n = m_hooks.count();
    // The test for 0 must come first, as std::clamp needs its upper bound not below the lower.
    // With 4 items, grid row 0 gives item 0 and row 9 gives item 3.
    return n == 0 ? -1 : std::clamp(m_grid->row(), 1, n) - 1;
}

void ListRowEditor::mSetAddMode()
{
    m_state.endEdit();
    setModeLook(false);
    m_hooks.clear();
}

void ListRowEditor::mRefresh(int intCurrent, bool blnScroll)
{
    // The old value is put back at the end rather than false, so a refresh made from inside the go
    // hook does not end the outer move's protection.
    const bool blnWasBusy = m_blnBusy;
    m_blnBusy = true;
    const int n = m_hooks.count();
    // With 3 items, -1 becomes 0 and 7 becomes 2. An empty list passes 0 although no such item
    // exists, so the show hook has to cope with that.
    m_hooks.show(n == 0 ? 0 : std::clamp(intCurrent, 0, n - 1), blnScroll);
    if (n == 0) {
        setGridEmptyLook();
    } else {
        setGridFilledLook();
        mSelectGridRow(m_grid, blnScroll, 0);
        m_grid->setRowSel(m_grid->row());
    }
    setLineButtonsEnabled(n > 0);
    m_blnBusy = blnWasBusy;
}

void ListRowEditor::goToLine(int intLine)
{
    // Lines count from 1 and hook indexes from 0, hence the - 1 on both paths.
    if (!m_hooks.go) {
        mRefresh(intLine - 1, true);
        return;
    }
    const bool blnWasBusy = m_blnBusy;
    m_blnBusy = true;
    m_hooks.go(intLine - 1);
    m_blnBusy = blnWasBusy;
}

void ListRowEditor::mAddOrStore()
{
    // Read before endEdit() resets it; -1 asks the hook to add.
    const int intIndex = m_state.blnEditing() ? m_state.intEditRow() : -1;
    if (!m_hooks.store(intIndex))
        return;
    // A new item is taken to be the last one: with 4 items after the store, index 3. A changed
    // item stays current, so a following F8 starts from it.
    const int intCurrent = intIndex >= 0 ? intIndex : m_hooks.count() - 1;
    m_state.endEdit();
    setModeLook(false);
    mRefresh(intCurrent, true);
    m_hooks.clear();
}

void ListRowEditor::mToggleEdit()
{
    if (m_state.blnEditing()) {
        mSetAddMode();
        return;
    }
    const int i = intCurrent();
    if (i < 0)
        return;
    // The mode changes before the hook fills the editor, so the hook already sees blnEditing() as
    // true.
    m_state.beginEdit(i);
    setModeLook(true);
    m_hooks.edit(i);
}

void ListRowEditor::mRemove()
{
    const int i = intCurrent();
    if (i < 0)
        return;
    // Appended even when it is 0, so readers of removedIds() must expect zeros.
    m_removed.append(m_hooks.take(i));
    // An open edit is dropped unstored, even one of this very item. Its index could now name a
    // neighbour: once item 1 is taken, index 1 is the former item 2.
    m_state.endEdit();
    setModeLook(false);
    mRefresh(0, true);
    m_hooks.clear();
}

void ListRowEditor::mMove(int intDelta)
{
    moveRound(intDelta);
}

// --- GridLineEditor -------------------------------------------------------------

namespace {
RowModeTexts modifyOnly(const GridLineEditor::ModifyTexts &t)
{
    RowModeTexts out;
    // The modify button cancels while editing, so its edit texts go into the cancel fields.
    out.modifyCaption = t.addCaption;
    out.modifyTip = t.addTip;
    out.cancelCaption = t.editCaption;
    out.cancelTip = t.editTip;
    return out;
}
} // namespace

GridLineEditor::GridLineEditor(const Controls &controls, const ModifyTexts &texts, QObject *parent)
    : RowEditorCore(controls.grid, {controls.save, controls.modify, controls.remove, controls.previous, controls.next},
                    modifyOnly(texts), false, parent)
{
    m_tmrGiveBack = new QTimer(this);
    m_tmrGiveBack->setSingleShot(true);
    m_tmrGiveBack->setInterval(500);
    connect(m_tmrGiveBack, &QTimer::timeout, this, [this] {
        // Checked when the time is up, not when it starts: the grid may have become "empty" in
        // between and must then stay disabled.
        if (!mblnGridIsEmpty(m_grid))
            m_grid->setEnabled(true);
    });
    if (controls.markerAdd) {
        m_addMarkers = {controls.markerAdd};
        // Copied once, here; moving the first marker later does not take the second along.
        if (controls.markerEdit)
            controls.markerEdit->setGeometry(controls.markerAdd->geometry());
    }
    if (controls.markerEdit)
        m_editMarkers = {controls.markerEdit};
    connect(controls.modify, &QAbstractButton::clicked, this, &GridLineEditor::modifyClick);
    connect(controls.previous, &QAbstractButton::clicked, this, [this] { moveLine(-1); });
    connect(controls.next, &QAbstractButton::clicked, this, [this] { moveLine(1); });
    // Up and Down move the line through the window's keys only.
    m_grid->installEventFilter(this);
    setMode(false);
}

bool GridLineEditor::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_grid && e->type() == QEvent::KeyPress) {
        // Only the plain keys are swallowed; with Shift held, for example, they still reach the
        // grid.
        auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) && k->modifiers() == Qt::NoModifier)
            return true;
    }
    return QObject::eventFilter(o, e);
}

void GridLineEditor::setMode(bool blnEditing)
{
    // This is the grid row, counted from 1, where ListRowEditor keeps an index from 0.
    if (blnEditing)
        m_state.beginEdit(m_grid->row());
    else
        m_state.endEdit();
    setModeLook(blnEditing);
}

void GridLineEditor::modeShown(bool blnEditing)
{
    if (m_fnMode)
        m_fnMode(blnEditing);
}

// The member's save handler stores the line and returns to add mode; a
// refusal leaves the edit open.
void GridLineEditor::storeOpenEdit()
{
    // click() runs the handler before it returns, so moveRound() can test the mode straight away.
    // On a disabled button it does nothing and the edit stays open.
    m_store->click();
}

int GridLineEditor::intLineCount() const
{
    // The header row is left out. An "empty" grid still has its blank row 1 and counts as 1 line,
    // so it is the disabled buttons that prevent moves there.
    return m_grid->rows() - 1;
}

int GridLineEditor::intCurrentLine() const
{
    return m_grid->row();
}

void GridLineEditor::goToLine(int intLine)
{
    m_grid->setRow(intLine);
    m_grid->setRowSel(intLine);
    HighlightLine(true);
}

void GridLineEditor::resetGrid(const QString &strFormat, const QList<int> &widthsTwips)
{
    // Done while the old rows still exist, before the layout is replaced.
    if (blnEditing())
        SetLineAddMode();
    mGridLayout(m_grid, strFormat, widthsTwips);
    setGridEmpty();
}

void GridLineEditor::setGridEmpty()
{
    FlexGrid *g = m_grid;
    setGridEmptyLook();
    for (int c = 0; c < g->cols(); ++c)
        g->setTextMatrix(1, c, QString());
    g->setTextMatrix(1, 0, QStringLiteral("1"));
    setLineButtonsEnabled(false);
}

int GridLineEditor::appendLine(const QStringList &cellsFromCol1)
{
    FlexGrid *g = m_grid;
    int row = 1;
    if (mblnGridIsEmpty(g)) {
        setGridFilledLook();
        g->setHighLight(flexHighlightAlways);
    } else {
        row = g->rows();
        g->setRows(row + 1);
    }
    g->setTextMatrix(row, 0, QString::number(row));
    // Column 0 holds the number, so cell 0 goes to column 1; cells beyond the last column are
    // ignored.
    for (int c = 0; c < cellsFromCol1.size() && c + 1 < g->cols(); ++c)
        g->setTextMatrix(row, c + 1, cellsFromCol1.at(c));
    g->setRow(row);
    g->setRowSel(row);
    return row;
}

void GridLineEditor::rewriteCurrent(const QStringList &cells, int intFirstCol)
{
    FlexGrid *g = m_grid;
    const int row = g->row();
    // An intFirstCol of 0 would overwrite the line number.
    for (int c = 0; c < cells.size() && intFirstCol + c < g->cols(); ++c)
        g->setTextMatrix(row, intFirstCol + c, cells.at(c));
}

void GridLineEditor::removeCurrent()
{
    FlexGrid *g = m_grid;
    // The last line is blanked, not removed, which keeps the row that appendLine() reuses.
    if (g->rows() <= 2) {
        setGridEmpty();
        SetLineAddMode();
        return;
    }
    // Row 1 current before the removal: the view, shrinking later, then has
    // no current row to move.
    const int row = g->row();
    g->setRow(1);
    g->setRowSel(1);
    g->removeItem(row);
    for (int r = 1; r < g->rows(); ++r)
        g->setTextMatrix(r, 0, QString::number(r));
    SetLineAddMode();
    HighlightLine(true);
}

void GridLineEditor::SetLineAddMode()
{
    HourglassScope hourglass;
    // Runs before the mode changes: during this callback blnEditing() still gives the old mode.
    if (m_fnClear)
        m_fnClear();
    setMode(false);
    if (m_first && m_first->isEnabled())
        m_first->setFocus(Qt::OtherFocusReason);
}

void GridLineEditor::SetLineEditMode()
{
    HourglassScope hourglass;
    if (m_fnCopy)
        m_fnCopy(m_grid->row());
    setMode(true);
    if (m_first && m_first->isEnabled()) {
        m_first->setFocus(Qt::OtherFocusReason);
        // Puts the caret behind the copied text without selecting it, so typing does not replace
        // the text.
        if (auto *box = qobject_cast<QLineEdit *>(m_first.data()))
            box->end(false);
    }
}

void GridLineEditor::modifyClick()
{
    if (blnEditing())
        SetLineAddMode();
    else
        SetLineEditMode();
}

void GridLineEditor::moveLine(int intDelta)
{
    moveRound(intDelta);
}

void GridLineEditor::HighlightLine(bool blnScroll)
{
    HourglassScope hourglass;
    // Starting at column 1 leaves the line number out of the selection.
    mSelectGridRow(m_grid, blnScroll, 1);
    m_grid->setRowSel(m_grid->row());
    if (m_first && m_first->isEnabled())
        m_first->setFocus(Qt::OtherFocusReason);
}

void GridLineEditor::takeGrid()
{
    m_grid->setEnabled(false);
}

void GridLineEditor::giveGridBackLater()
{
    // Starting a running timer begins the 500 ms anew, so of several calls the last one counts.
    m_tmrGiveBack->start();
}
