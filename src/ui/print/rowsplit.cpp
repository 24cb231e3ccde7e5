/*
 * Hands out the wrapped lines of one table row part by part. The constructor wraps the cells once;
 * blnFits or takeLineEach then sets how many lines the current part takes, the height and texts
 * are read from those counts, and next moves past them. After next, the counts stay those of the
 * old part until one of the two sets them again.
 */
#include "ui/print/rowsplit.h"

#include "ui/print/printtext.h"

#include <algorithm>
#include <cmath>

PrintRowSplit::PrintRowSplit(const PrintTable &tbl, int intRow)
    : m_table(tbl), m_row(intRow), m_cells(tbl.cols()), m_take(tbl.cols(), 0), m_above(tbl.row(intRow).above)
{
    for (int c = 1; c <= tbl.cols(); ++c) {
        if (tbl.isCovered(intRow, c) || tbl.text(intRow, c).isEmpty())
            continue;
        const double pt = tbl.cellPoints(intRow, c);
        const bool bold = tbl.cellBold(intRow, c);
        m_cells[c - 1].lines =
            mlstPrintWrapText(tbl.text(intRow, c), pt, bold, tbl.cellWidth(intRow, c) - 2 * PrintTable::kCellPadding);
        m_cells[c - 1].lineHeight = mdblPrintLineHeight(pt, bold);
    }
}

bool PrintRowSplit::blnFits(double dblRoom)
{
    constexpr double kEps = 1e-6;
    m_room = dblRoom;
    bool any = false;
    m_last = true;
    for (int i = 0; i < m_cells.size(); ++i) {
        const qsizetype n = left(i);
        // With 1000 of room, 100 above and lines of 190, 900 / 190 gives 4 lines. The clamp covers
        // room smaller than the space above, and a cell with no lines left skips the division, as
        // its line height may be 0.
        m_take[i] = n > 0 ? std::clamp<qsizetype>(
                                qsizetype(std::floor((dblRoom - m_above + kEps) / m_cells.at(i).lineHeight)), 0, n)
                          : 0;
        any = any || m_take.at(i) > 0;
        m_last = m_last && m_take.at(i) == n;
    }
    return any || m_last;
}

void PrintRowSplit::takeLineEach()
{
    m_last = true;
    for (int i = 0; i < m_cells.size(); ++i) {
        m_take[i] = std::min<qsizetype>(1, left(i));
        m_last = m_last && m_take.at(i) == left(i);
    }
}

double PrintRowSplit::height() const
{
    double used = m_above;
    for (int i = 0; i < m_cells.size(); ++i)
        used = std::max(used, m_above + m_take.at(i) * m_cells.at(i).lineHeight);
    // The outer maximum matters after takeLineEach, whose line may be taller than the room.
    return m_last ? std::max(used, std::min(used + m_table.row(m_row).below, m_room)) : std::max(used, m_room);
}

bool PrintRowSplit::isWhole(int intCol) const
{
    const CellLines &cl = m_cells.at(intCol - 1);
    return cl.next == 0 && lines(intCol) == cl.lines.size();
}

QString PrintRowSplit::text(int intCol) const
{
    const qsizetype n = lines(intCol);
    // Tested before isWhole, which also holds for a covered cell: the text under the span would
    // print otherwise.
    if (n == 0)
        return QString();
    if (isWhole(intCol))
        return m_table.text(m_row, intCol);
    const CellLines &cl = m_cells.at(intCol - 1);
    return QStringList(cl.lines.mid(cl.next, n)).join(u'\n');
}

Qt::Alignment PrintRowSplit::align(int intCol) const
{
    return (m_table.cellAlign(m_row, intCol) & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
}

void PrintRowSplit::next()
{
    for (int i = 0; i < m_cells.size(); ++i)
        m_cells[i].next += m_take.at(i);
    m_above = 0;
}
