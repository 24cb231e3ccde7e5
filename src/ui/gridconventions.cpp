#include "ui/gridconventions.h"

#include "ui/flexgrid.h"
#include "ui/windowkeys.h"

#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>

void mSelectGridRow(FlexGrid *grid, bool blnSelect, int intFirstCol)
{
    if (!grid)
        return;
    grid->setHighLight(flexHighlightAlways);
    if (!blnSelect)
        return;
    const int row = grid->row();
    grid->setTopRow(row);
    grid->setCol(intFirstCol);
    grid->setColSel(grid->cols() - 1);
    grid->setRowSel(row);
}

void mGridLayout(FlexGrid *grid, const QString &strFormat, const QList<int> &widthsTwips)
{
    // The header hears of the headings once they are laid out.
    FlexHeadingsHeld held(grid);
    // The rows go first: a long list is not emptied row by row to be dropped.
    grid->setRows(2);
    grid->clear();
    grid->setFormatString(strFormat);
    for (int c = 0; c < widthsTwips.size() && c < grid->cols(); ++c)
        grid->setColWidth(c, widthsTwips.at(c));
}

void mGridSetEmpty(FlexGrid *grid)
{
    grid->setRows(2);
    grid->setTag(QString::fromLatin1(kGridEmptyTag));
    grid->setHighLight(flexHighlightNever);
}

bool mblnGridIsEmpty(const FlexGrid *grid)
{
    return grid && grid->tag() == QLatin1String(kGridEmptyTag);
}

void mGridSelectFirst(FlexGrid *grid)
{
    grid->setTag(QString());
    if (grid->rows() < 2)
        return;
    grid->setRow(1);
    grid->setCol(0);
    grid->setColSel(grid->cols() - 1);
    grid->setRowSel(1);
    mSelectGridRow(grid, true, 0);
}

void mGridGoToRow(FlexGrid *grid, int intRow)
{
    grid->setTopRow(intRow);
    grid->setCol(0);
    grid->setRow(intRow);
    grid->setColSel(grid->cols() - 1);
    grid->setRowSel(intRow);
}

int mintGridRecordCount(const FlexGrid *grid)
{
    if (!grid || mblnGridIsEmpty(grid))
        return 0;
    return grid->rows() - 1;
}

int mintGridAddRecord(FlexGrid *grid, const QStringList &cells)
{
    int row;
    if (mblnGridIsEmpty(grid) && grid->rows() >= 2) {
        row = 1;
        for (int c = 0; c < grid->cols(); ++c)
            grid->setTextMatrix(row, c, c < cells.size() ? cells.at(c) : QString());
        grid->setTag(QString());
    } else {
        grid->addItem(cells);
        row = grid->rows() - 1;
    }
    grid->setRow(row);
    mSelectGridRow(grid, true, 0);
    return row;
}

namespace {
void boldBlueCell(FlexGrid *grid, int intRow, int intCol, double dblPoints)
{
    if (!grid || intRow < 1 || intRow >= grid->rows() || intCol < 0 || intCol >= grid->cols())
        return;
    grid->setCellFontSize(intRow, intCol, dblPoints);
    grid->setCellFontBold(intRow, intCol, true);
    grid->setCellForeColor(intRow, intCol, QColor(0, 0, 255));
}
} // namespace

void mGridMarkerCell(FlexGrid *grid, int intRow, int intCol)
{
    boldBlueCell(grid, intRow, intCol, 12);
}

void mGridStatusCell(FlexGrid *grid, int intRow, int intCol)
{
    boldBlueCell(grid, intRow, intCol, 9);
}

void mGridRewriteRecord(FlexGrid *grid, int intRow, const QStringList &cells)
{
    if (intRow < 1 || intRow >= grid->rows())
        return;
    for (int c = 0; c < grid->cols(); ++c)
        grid->setTextMatrix(intRow, c, c < cells.size() ? cells.at(c) : QString());
    grid->setRow(intRow);
    mSelectGridRow(grid, true, 0);
}

void mInstallGridFocusColours(FlexGrid *grid)
{
    auto focused = [grid] {
        grid->setBackColorSel(grid->palette().color(QPalette::Active, QPalette::Highlight));
        grid->setForeColorSel(QColor(Qt::white));
    };
    auto unfocused = [grid] {
        grid->setBackColorSel(kGridNoFocusBack);
        grid->setForeColorSel(QColor(Qt::black));
    };
    QObject::connect(grid, &FlexGrid::gotFocus, grid, focused);
    QObject::connect(grid, &FlexGrid::lostFocus, grid, unfocused);
    if (grid->hasFocus())
        focused();
    else
        unfocused();
}

bool mblnGridShowsNoFocus(const FlexGrid *grid)
{
    return grid && grid->backColorSel() == kGridNoFocusBack;
}

bool mblnGridMoveRowWrap(FlexGrid *grid, const QKeyEvent *e)
{
    if (!grid || !mblnPlainKey(e))
        return false;
    const int key = e->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    if (!grid->isEnabled() || mblnGridIsEmpty(grid) || !mblnGridShowsNoFocus(grid) ||
        grid->rows() < 2)
        return false;
    grid->setRow(mintGridWrapRow(grid, key == Qt::Key_Up ? -1 : 1));
    mSelectGridRow(grid, true, 0);
    return true;
}

int mintGridWrapRow(const FlexGrid *grid, int intStep)
{
    const int last = grid->rows() - 1;
    const int row = grid->row();
    if (intStep < 0)
        return row <= 1 ? last : row - 1;
    return row >= last ? 1 : row + 1;
}

QString mstrRowsPanelText(const QString &strSubjectPlural, int intCount)
{
    return QStringLiteral("Totale ") + strSubjectPlural + QStringLiteral(": ") +
           QString::number(intCount);
}

namespace {
// The count panel keeps room for a count of six digits at a fixed size, so
// that a new count neither moves the panels after it (a period of 50 rows
// after one of 1,000) nor makes the status bar lay out and repaint all its
// panels: a widget of fixed size changes its text without asking its
// parent for room.
class RowsPanel : public QLabel
{
public:
    using QLabel::QLabel;
    QSize sizeHint() const override
    {
        QSize size = QLabel::sizeHint();
        size.setWidth(qMax(size.width(), room()));
        return size;
    }

protected:
    void paintEvent(QPaintEvent *e) override
    {
        // Fixed at the height the bar gave it; a text that needs other
        // room (another subject, a seventh digit) takes it before it is
        // painted.
        const QSize size(sizeHint().width(), height());
        if (minimumSize() != size || maximumSize() != size)
            setFixedSize(size);
        QLabel::paintEvent(e);
    }
    void changeEvent(QEvent *e) override
    {
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
            // Measured again, and laid out by the bar again before it is
            // fixed anew.
            m_strMeasured.clear();
            setMinimumSize(0, 0);
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
        QLabel::changeEvent(e);
    }

private:
    static constexpr qsizetype kCountRoom = 6;

    // The width of the text with a six-digit count (digits are all one
    // width), a pixel to spare for rounding, measured once per subject; 0
    // for a text without a count.
    int room() const
    {
        const QString t = text();
        qsizetype digits = 0;
        while (digits < t.size() && t.at(t.size() - 1 - digits).isDigit())
            ++digits;
        if (digits == 0 || digits > kCountRoom)
            return 0;
        const QString padded = t.left(t.size() - digits) + QString(kCountRoom, u'0');
        if (padded != m_strMeasured) {
            // The label's own measure (frame, margins, indent) of the text
            // as it stands, with the digits it lacks added.
            const QFontMetrics fm = fontMetrics();
            m_intRoom = QLabel::sizeHint().width() + 1 + fm.horizontalAdvance(padded) - fm.horizontalAdvance(t);
            m_strMeasured = padded;
        }
        return m_intRoom;
    }

    mutable QString m_strMeasured;
    mutable int m_intRoom = 0;
};
} // namespace

QLabel *mpAddRowsPanel(QStatusBar *bar)
{
    auto *panel = new RowsPanel(bar);
    panel->setObjectName(QStringLiteral("rows"));
    bar->addWidget(panel);
    return panel;
}

void mSetRowsPanel(QLabel *panel, const QString &strSubjectPlural, int intCount)
{
    if (panel)
        panel->setText(mstrRowsPanelText(strSubjectPlural, intCount));
}

void mUpdateRowsPanel(QLabel *panel, int intCount)
{
    if (!panel)
        return;
    const QString text = panel->text();
    const int at = int(text.lastIndexOf(QStringLiteral(": ")));
    const QString head = at >= 0 ? text.left(at + 2) : text;
    panel->setText(head + QString::number(intCount));
}
