#include "ui/roweditor.h"

#include "core/pointer.h"
#include "ui/flexgrid.h"
#include "ui/gridconventions.h"
#include "ui/windowkeys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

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
