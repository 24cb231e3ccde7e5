#pragma once
// A table row taller than the room left on a page, split into parts line by
// line per cell: each part takes of every cell the lines that fit the room
// it is given, the next part goes on with the lines after them, so that
// every line prints once. The caller places the parts (the print kit draws
// them itself, a document's row flow prints each as a table of one row) and
// starts the pages between them.
#include "ui/print/printtable.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

class PrintRowSplit
{
public:
    // The wrapped lines of the cells of row intRow (a covered or empty cell
    // has none). The table must outlive the split.
    PrintRowSplit(const PrintTable &tbl, int intRow);

    // Takes of each cell the lines left that fit within dblRoom below the
    // part's space above. False when not one line fits while some are left:
    // the caller starts a new page and tries again, or, where the page is
    // empty already, calls takeLineEach().
    bool blnFits(double dblRoom);
    // Not one line fits an empty page: a line of each cell all the same, so
    // that the print comes to an end.
    void takeLineEach();

    // The part taken ends the row.
    bool isLast() const { return m_last; }
    // The space above the part's lines: the row's own on its first part only.
    double above() const { return m_above; }
    // A part that goes on reaches the end of the room; the last one ends
    // below its lines (the row's spacing below as far as the room allows).
    double height() const;

    // The lines the part takes of cell intCol and their height.
    qsizetype lines(int intCol) const { return m_take.at(intCol - 1); }
    double lineHeight(int intCol) const { return m_cells.at(intCol - 1).lineHeight; }
    // The part takes the cell's whole text.
    bool isWhole(int intCol) const;
    // The part's text of the cell: the cell's own when whole, else its lines
    // taken; empty when it takes none.
    QString text(int intCol) const;
    // The cell's alignment across, its lines at the top of the part.
    Qt::Alignment align(int intCol) const;

    // The part is placed: the next one takes the lines after its own, with
    // no space above.
    void next();

private:
    struct CellLines
    {
        QStringList lines;
        qsizetype next = 0;
        double lineHeight = 0;
    };
    qsizetype left(int i) const { return m_cells.at(i).lines.size() - m_cells.at(i).next; }

    const PrintTable &m_table;
    int m_row;
    QList<CellLines> m_cells;
    QList<qsizetype> m_take;
    double m_above;
    double m_room = 0;
    bool m_last = false;
};
