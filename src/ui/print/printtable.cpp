/*
 * Holds a printed table as a grid of rows, columns and cells, and works out the sizes it needs on
 * paper. Setters store values by row and column number from 1 and let numbers outside the grid
 * pass without effect. Font and alignment are resolved when read: a cell's own setting wins,
 * otherwise the table's font or the column's alignment applies. Measuring runs from those resolved
 * values and the column widths to wrapped lines, then to row heights and the table's height, so
 * widths, texts and fonts must be set before a height is asked for.
 */
#include "ui/print/printtable.h"

#include "ui/print/printtext.h"

#include <algorithm>
#include <cmath>

PrintTable::PrintTable(int intRows, int intCols, double dblPoints, bool blnBold)
    : m_points(dblPoints), m_bold(blnBold)
{
    setCols(intCols);
    setRows(intRows);
}

// Grows or shrinks at the bottom: the rows that remain keep their content, and a negative count
// acts as 0.
void PrintTable::setRows(int intRows)
{
    intRows = std::max(0, intRows);
    while (rows() > intRows)
        m_rows.removeLast();
    while (rows() < intRows) {
        Row r;
        r.cells = QList<Cell>(cols());
        m_rows.append(r);
    }
}

// Resizes every row along with the column list, so that a row's cells and the columns share the
// same indices.
void PrintTable::setCols(int intCols)
{
    intCols = std::max(0, intCols);
    m_cols.resize(intCols);
    for (Row &r : m_rows)
        r.cells.resize(intCols);
}

void PrintTable::setColumnWidth(int intCol, double dblWidth)
{
    if (intCol >= 1 && intCol <= cols())
        m_cols[intCol - 1].width = std::max(0.0, dblWidth);
}

double PrintTable::columnWidth(int intCol) const
{
    return (intCol >= 1 && intCol <= cols()) ? m_cols.at(intCol - 1).width : 0.0;
}

double PrintTable::width() const
{
    double w = 0;
    for (const Column &c : m_cols)
        w += c.width;
    return w;
}

// Width the column needs to show its texts without word wrap, padding included; 0 when it has no
// text to measure. Cells that span several columns, or are covered by such a span, don't count,
// since their width isn't this column's alone.
double PrintTable::columnTextWidth(int intCol) const
{
    if (intCol < 1 || intCol > cols())
        return 0;
    double dblWidest = -1;
    for (int r = 1; r <= rows(); ++r) {
        const Cell &c = cell(r, intCol);
        if (c.text.isEmpty() || c.span > 1 || isCovered(r, intCol))
            continue;
        const double pt = cellPoints(r, intCol);
        const bool bold = cellBold(r, intCol);
        for (const QString &line : mlstPrintWrapText(c.text, pt, bold, 0, false))
            dblWidest = std::max(dblWidest, mdblPrintTextWidth(line, pt, bold));
    }
    // Whole twips, so that the width less the padding still holds the line.
    return dblWidest < 0 ? 0 : std::ceil(dblWidest) + 2 * kCellPadding;
}

// Widens a column towards its text width with room the spare column doesn't need, leaving the
// table's width unchanged. If the column is 200 short and the spare one has 100 left over, 100
// moves; if either figure is zero or negative, nothing changes.
void PrintTable::fitColumn(int intCol, int intSpareCol)
{
    if (intCol < 1 || intCol > cols() || intSpareCol < 1 || intSpareCol > cols() || intCol == intSpareCol)
        return;
    const double dblNeed = columnTextWidth(intCol) - columnWidth(intCol);
    const double dblSpare = columnWidth(intSpareCol) - columnTextWidth(intSpareCol);
    const double dblGrow = std::min(dblNeed, dblSpare);
    if (dblGrow <= 0)
        return;
    m_cols[intCol - 1].width += dblGrow;
    m_cols[intSpareCol - 1].width -= dblGrow;
}

void PrintTable::setColumnAlign(int intCol, Qt::Alignment align)
{
    if (intCol >= 1 && intCol <= cols())
        m_cols[intCol - 1].align = align;
}

void PrintTable::setColumnLine(int intCol, bool blnOn)
{
    if (intCol >= 1 && intCol <= cols())
        m_cols[intCol - 1].rightLine = blnOn;
}

void PrintTable::setRowHeight(int intRow, double dblHeight)
{
    // Clamped at 0 because a negative height marks a row that is measured from its text.
    if (intRow >= 1 && intRow <= rows())
        m_rows[intRow - 1].height = std::max(0.0, dblHeight);
}

void PrintTable::clearRowHeight(int intRow)
{
    if (intRow >= 1 && intRow <= rows())
        m_rows[intRow - 1].height = -1;
}

bool PrintTable::isRowHeightSet(int intRow) const
{
    return intRow >= 1 && intRow <= rows() && m_rows.at(intRow - 1).height >= 0;
}

void PrintTable::setRowSpacing(int intRow, double dblAbove, double dblBelow)
{
    if (intRow >= 1 && intRow <= rows()) {
        m_rows[intRow - 1].above = dblAbove;
        m_rows[intRow - 1].below = dblBelow;
    }
}

// Reaches only the rows that exist now; rows added later start with their default spacing.
void PrintTable::setSpacing(double dblAbove, double dblBelow)
{
    for (Row &r : m_rows) {
        r.above = dblAbove;
        r.below = dblBelow;
    }
}

void PrintTable::setRowTopLine(int intRow, bool blnOn)
{
    if (intRow >= 1 && intRow <= rows())
        m_rows[intRow - 1].topLine = blnOn;
}

void PrintTable::setText(int intRow, int intCol, const QString &strText)
{
    if (Cell *c = cellAt(intRow, intCol))
        c->text = strText;
}

QString PrintTable::text(int intRow, int intCol) const
{
    return validCell(intRow, intCol) ? cell(intRow, intCol).text : QString();
}

void PrintTable::clearTexts()
{
    for (Row &r : m_rows)
        for (Cell &c : r.cells)
            c.text.clear();
}

void PrintTable::setCellAlign(int intRow, int intCol, Qt::Alignment align)
{
    if (Cell *c = cellAt(intRow, intCol)) {
        c->align = align;
        // Marks the cell's alignment as its own, so that a later change to the column's alignment
        // doesn't affect it.
        c->alignSet = true;
    }
}

void PrintTable::setColSpan(int intRow, int intCol, int intSpan)
{
    if (Cell *c = cellAt(intRow, intCol))
        c->span = std::clamp(intSpan, 1, cols() - intCol + 1);
}

namespace {
template <class F>
void forRange(int r1, int c1, int r2, int c2, int rows, int cols, F f)
{
    // The corners may come in either order and are cut to the grid: rows 5 to 2 of a 4-row table
    // visit 2, 3 and 4. The callers rely on this when they use the cell pointer unchecked.
    for (int r = std::max(1, std::min(r1, r2)); r <= std::min(rows, std::max(r1, r2)); ++r)
        for (int c = std::max(1, std::min(c1, c2)); c <= std::min(cols, std::max(c1, c2)); ++c)
            f(r, c);
}
}  // namespace

void PrintTable::setFontSize(int r1, int c1, int r2, int c2, double dblPoints)
{
    forRange(r1, c1, r2, c2, rows(), cols(), [&](int r, int c) { cellAt(r, c)->points = dblPoints; });
}

void PrintTable::setBold(int r1, int c1, int r2, int c2, bool blnBold)
{
    forRange(r1, c1, r2, c2, rows(), cols(), [&](int r, int c) { cellAt(r, c)->bold = blnBold ? 1 : 0; });
}

void PrintTable::setTextColor(int r1, int c1, int r2, int c2, const QColor &color)
{
    forRange(r1, c1, r2, c2, rows(), cols(), [&](int r, int c) { cellAt(r, c)->color = color; });
}

void PrintTable::setAlign(int r1, int c1, int r2, int c2, Qt::Alignment align)
{
    forRange(r1, c1, r2, c2, rows(), cols(), [&](int r, int c) { setCellAlign(r, c, align); });
}

double PrintTable::cellPoints(int intRow, int intCol) const
{
    const Cell &c = cell(intRow, intCol);
    return c.points > 0 ? c.points : m_points;
}

bool PrintTable::cellBold(int intRow, int intCol) const
{
    const Cell &c = cell(intRow, intCol);
    // Three states: negative takes the table's weight, 0 is plain even in a bold table, 1 is bold.
    return c.bold < 0 ? m_bold : c.bold == 1;
}

Qt::Alignment PrintTable::cellAlign(int intRow, int intCol) const
{
    const Cell &c = cell(intRow, intCol);
    return c.alignSet ? c.align : m_cols.at(intCol - 1).align;
}

// True when a cell further left spans over this one. A covered cell's own span doesn't count,
// hence the recursion: with spans of 2 at columns 1 and 2, column 2 is covered but column 3 is
// not.
bool PrintTable::isCovered(int intRow, int intCol) const
{
    const Row &r = m_rows.at(intRow - 1);
    for (int c = 1; c < intCol; ++c)
        if (c + r.cells.at(c - 1).span - 1 >= intCol && !isCovered(intRow, c))
            return true;
    return false;
}

double PrintTable::cellWidth(int intRow, int intCol) const
{
    const int span = cell(intRow, intCol).span;
    double w = 0;
    // The column limit matters when columns were removed after the span was set.
    for (int c = intCol; c < intCol + span && c <= cols(); ++c)
        w += columnWidth(c);
    return w;
}

double PrintTable::rowHeight(int intRow) const
{
    if (intRow < 1 || intRow > rows())
        return 0;
    const Row &r = m_rows.at(intRow - 1);
    // A set height, 0 included, is final: neither the text nor the spacing above and below adds to
    // it.
    if (r.height >= 0)
        return r.height;
    double text = 0;
    for (int c = 1; c <= cols(); ++c) {
        if (isCovered(intRow, c))
            continue;
        const double pt = cellPoints(intRow, c);
        const bool bold = cellBold(intRow, c);
        const double inner = cellWidth(intRow, c) - 2 * kCellPadding;
        const int lines = int(mlstPrintWrapText(r.cells.at(c - 1).text, pt, bold, inner).size());
        // The tallest cell decides, each measured with its own font: at equal fonts, cells of 1
        // and 3 lines give a row of 3 lines.
        text = std::max(text, lines * mdblPrintLineHeight(pt, bold));
    }
    if (cols() == 0)
        text = mdblPrintLineHeight(m_points, m_bold);
    return r.above + text + r.below;
}

// Wraps the texts of measured rows again on every call, so the result follows later changes to
// texts, fonts and widths.
double PrintTable::height() const
{
    double h = 0;
    for (int r = 1; r <= rows(); ++r)
        h += rowHeight(r);
    return h;
}
