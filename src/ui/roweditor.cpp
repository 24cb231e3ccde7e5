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
        if (b.key != e->key() || !b.button || !b.button->isEnabled())
            continue;
        bool blnExcepted = false;
        for (const QPointer<QWidget> &w : b.except)
            blnExcepted = blnExcepted || (w && w->hasFocus());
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
    int r = intRow + intDelta;
    if (r < 1)
        r = intCount;
    if (r > intCount)
        r = 1;
    return r;
}

// --- ListRowEditor ------------------------------------------------------------------

namespace {
const QString kTagAdd = QStringLiteral("ADD");
const QString kTagModify = QStringLiteral("MOD");
const QString kTagStore = QStringLiteral("UPD");
const QString kTagCancel = QStringLiteral("ANN");
} // namespace

ListRowEditor::ListRowEditor(FlexGrid *grid, const Buttons &buttons, const Texts &texts, const Hooks &hooks,
                             QObject *parent)
    : QObject(parent), m_grid(grid), m_buttons(buttons), m_texts(texts), m_hooks(hooks)
{
    connect(m_buttons.add, &QPushButton::clicked, this, [this] { mAddOrStore(); });
    connect(m_buttons.modify, &QPushButton::clicked, this, [this] { mToggleEdit(); });
    connect(m_buttons.remove, &QPushButton::clicked, this, [this] { mRemove(); });
    connect(m_buttons.previous, &QPushButton::clicked, this, [this] { mMove(-1); });
    connect(m_buttons.next, &QPushButton::clicked, this, [this] { mMove(1); });
    connect(m_grid, &FlexGrid::selChange, this, [this] { gridSelChange(); });
    setModeLook(false);
    // The window opens without items: the grid in its empty state.
    for (QPushButton *b : {m_buttons.modify, m_buttons.remove, m_buttons.previous, m_buttons.next})
        b->setEnabled(false);
}

void ListRowEditor::setMarkers(const QList<QWidget *> &lstAdd, const QList<QWidget *> &lstEdit)
{
    m_addMarkers = lstAdd;
    m_editMarkers = lstEdit;
    setModeLook(m_state.blnEditing());
}

int ListRowEditor::intCurrent() const
{
    const int n = m_hooks.count();
    return n == 0 ? -1 : std::clamp(m_grid->row(), 1, n) - 1;
}

void ListRowEditor::setModeLook(bool blnEdit)
{
    m_buttons.add->setProperty("Tag", blnEdit ? kTagStore : kTagAdd);
    m_buttons.modify->setProperty("Tag", blnEdit ? kTagCancel : kTagModify);
    m_buttons.add->setText(blnEdit ? m_texts.storeCaption : m_texts.addCaption);
    m_buttons.add->setToolTip(blnEdit ? m_texts.storeTip : m_texts.addTip);
    m_buttons.modify->setText(blnEdit ? m_texts.cancelCaption : m_texts.modifyCaption);
    m_buttons.modify->setToolTip(blnEdit ? m_texts.cancelTip : m_texts.modifyTip);
    for (QWidget *w : m_addMarkers)
        w->setVisible(!blnEdit);
    for (QWidget *w : m_editMarkers)
        w->setVisible(blnEdit);
}

void ListRowEditor::mSetAddMode()
{
    m_state.endEdit();
    setModeLook(false);
    m_hooks.clear();
}

void ListRowEditor::mRefresh(int intCurrent, bool blnScroll)
{
    const bool blnWasBusy = m_blnBusy;
    m_blnBusy = true;
    const int n = m_hooks.count();
    m_hooks.show(n == 0 ? 0 : std::clamp(intCurrent, 0, n - 1), blnScroll);
    if (n == 0) {
        mGridSetEmpty(m_grid);
        m_grid->setEnabled(false);
    } else {
        m_grid->setTag(QString());
        m_grid->setEnabled(true);
        mSelectGridRow(m_grid, blnScroll, 0);
        m_grid->setRowSel(m_grid->row());
    }
    for (QPushButton *b : {m_buttons.modify, m_buttons.remove, m_buttons.previous, m_buttons.next})
        b->setEnabled(n > 0);
    m_blnBusy = blnWasBusy;
}

void ListRowEditor::mAddOrStore()
{
    const int intIndex = m_state.blnEditing() ? m_state.intEditRow() : -1;
    if (!m_hooks.store(intIndex))
        return;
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
    m_state.beginEdit(i);
    setModeLook(true);
    m_hooks.edit(i);
}

void ListRowEditor::mRemove()
{
    const int i = intCurrent();
    if (i < 0)
        return;
    m_removed.append(m_hooks.take(i));
    m_state.endEdit();
    setModeLook(false);
    mRefresh(0, true);
    m_hooks.clear();
}

void ListRowEditor::mMove(int intDelta)
{
    if (m_state.blnEditing()) {
        mAddOrStore();
        if (m_state.blnEditing())
            return;
    }
    const int n = m_hooks.count();
    if (n == 0)
        return;
    mRefresh(RowEditState::wrappedRow(intCurrent() + 1, intDelta, n) - 1, true);
}

void ListRowEditor::gridSelChange()
{
    if (m_blnBusy)
        return;
    // Another row chosen in the grid drops the change in progress.
    if (m_state.blnEditing())
        mSetAddMode();
}

// --- GridLineEditor -------------------------------------------------------------

GridLineEditor::GridLineEditor(const Controls &controls, const ModifyTexts &texts, QObject *parent)
    : QObject(parent), m_c(controls), m_texts(texts)
{
    m_tmrGiveBack = new QTimer(this);
    m_tmrGiveBack->setSingleShot(true);
    m_tmrGiveBack->setInterval(500);
    connect(m_tmrGiveBack, &QTimer::timeout, this, [this] {
        if (!mblnGridIsEmpty(m_c.grid))
            m_c.grid->setEnabled(true);
    });
    if (m_c.markerAdd && m_c.markerEdit)
        m_c.markerEdit->setGeometry(m_c.markerAdd->geometry());
    connect(m_c.modify, &QAbstractButton::clicked, this, &GridLineEditor::modifyClick);
    connect(m_c.previous, &QAbstractButton::clicked, this, [this] { moveLine(-1); });
    connect(m_c.next, &QAbstractButton::clicked, this, [this] { moveLine(1); });
    // A row chosen in the grid drops an open edit, unsaved.
    connect(m_c.grid, &FlexGrid::selChange, this, [this] {
        if (m_blnEditing)
            SetLineAddMode();
        HighlightLine(true);
    });
    // Up and Down move the line through the window's keys only.
    m_c.grid->installEventFilter(this);
    setMode(false);
}

bool GridLineEditor::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_c.grid && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) && k->modifiers() == Qt::NoModifier)
            return true;
    }
    return QObject::eventFilter(o, e);
}

void GridLineEditor::setMode(bool blnEditing)
{
    m_blnEditing = blnEditing;
    m_c.modify->setText(blnEditing ? m_texts.editCaption : m_texts.addCaption);
    m_c.modify->setToolTip(blnEditing ? m_texts.editTip : m_texts.addTip);
    if (m_c.markerAdd)
        m_c.markerAdd->setVisible(!blnEditing);
    if (m_c.markerEdit)
        m_c.markerEdit->setVisible(blnEditing);
    if (m_fnMode)
        m_fnMode(blnEditing);
}

void GridLineEditor::resetGrid(const QString &strFormat, const QList<int> &widthsTwips)
{
    if (m_blnEditing)
        SetLineAddMode();
    mGridLayout(m_c.grid, strFormat, widthsTwips);
    setGridEmpty();
}

void GridLineEditor::setGridEmpty()
{
    FlexGrid *g = m_c.grid;
    mGridSetEmpty(g);
    for (int c = 0; c < g->cols(); ++c)
        g->setTextMatrix(1, c, QString());
    g->setTextMatrix(1, 0, QStringLiteral("1"));
    g->setEnabled(false);
    setLineButtonsEnabled(false);
}

void GridLineEditor::setLineButtonsEnabled(bool blnEnabled)
{
    for (QAbstractButton *b : {m_c.modify, m_c.remove, m_c.previous, m_c.next})
        b->setEnabled(blnEnabled);
}

int GridLineEditor::appendLine(const QStringList &cellsFromCol1)
{
    FlexGrid *g = m_c.grid;
    int row = 1;
    if (mblnGridIsEmpty(g)) {
        g->setTag(QString());
        g->setEnabled(true);
        g->setHighLight(flexHighlightAlways);
    } else {
        row = g->rows();
        g->setRows(row + 1);
    }
    g->setTextMatrix(row, 0, QString::number(row));
    for (int c = 0; c < cellsFromCol1.size() && c + 1 < g->cols(); ++c)
        g->setTextMatrix(row, c + 1, cellsFromCol1.at(c));
    g->setRow(row);
    g->setRowSel(row);
    return row;
}

void GridLineEditor::rewriteCurrent(const QStringList &cells, int intFirstCol)
{
    FlexGrid *g = m_c.grid;
    const int row = g->row();
    for (int c = 0; c < cells.size() && intFirstCol + c < g->cols(); ++c)
        g->setTextMatrix(row, intFirstCol + c, cells.at(c));
}

void GridLineEditor::removeCurrent()
{
    FlexGrid *g = m_c.grid;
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
        m_fnCopy(m_c.grid->row());
    setMode(true);
    if (m_first && m_first->isEnabled()) {
        m_first->setFocus(Qt::OtherFocusReason);
        if (auto *box = qobject_cast<QLineEdit *>(m_first.data()))
            box->end(false);
    }
}

void GridLineEditor::modifyClick()
{
    if (m_blnEditing)
        SetLineAddMode();
    else
        SetLineEditMode();
}

void GridLineEditor::moveLine(int intDelta)
{
    if (m_blnEditing) {
        m_c.save->click();
        if (m_blnEditing)
            return;
    }
    const int row = RowEditState::wrappedRow(m_c.grid->row(), intDelta, m_c.grid->rows() - 1);
    m_c.grid->setRow(row);
    m_c.grid->setRowSel(row);
    HighlightLine(true);
}

void GridLineEditor::HighlightLine(bool blnScroll)
{
    HourglassScope hourglass;
    mSelectGridRow(m_c.grid, blnScroll, 1);
    m_c.grid->setRowSel(m_c.grid->row());
    if (m_first && m_first->isEnabled())
        m_first->setFocus(Qt::OtherFocusReason);
}

void GridLineEditor::takeGrid()
{
    m_c.grid->setEnabled(false);
}

void GridLineEditor::giveGridBackLater()
{
    m_tmrGiveBack->start();
}
