#pragma once
// A table of the print kit: rows and columns with widths, alignments, texts
// and fonts per cell, column spans, fixed or measured row heights and the
// three border styles. A table is laid out on a page by PrintKit::endTable,
// which draws it at the kit's current vertical position and moves that
// position below it.
//
// Rows and columns count from 1, as the printed layouts number them.
// Lengths are twips.
#include <QColor>
#include <QList>
#include <QString>
#include <Qt>

class PrintTable
{
public:
    enum Border {
        NoBorder = 0,     // no lines
        ColumnLines = 5,  // the lines between the columns only
        AllLines = 7,     // outer frame and every line between rows and columns
    };

    // Horizontal room kept between a cell's edges and its text.
    static constexpr double kCellPadding = 60.0;

    // A table whose cells without a font of their own use dblPoints/blnBold
    // (the kit's current font when the kit makes the table).
    PrintTable(int intRows = 0, int intCols = 0, double dblPoints = 8.25, bool blnBold = false);

    int rows() const { return int(m_rows.size()); }
    int cols() const { return int(m_cols.size()); }
    // Changing the shape keeps the cells that remain.
    void setRows(int intRows);
    void setCols(int intCols);

    void setBorder(Border enmBorder) { m_border = enmBorder; }
    Border border() const { return m_border; }

    // Columns.
    void setColumnWidth(int intCol, double dblWidth);
    double columnWidth(int intCol) const;
    double width() const;
    // Widens column intCol so that each of its texts keeps to the lines its
    // own line breaks give (a label is not broken), taking the room from
    // column intSpareCol as far as that one's own texts leave it: the table
    // keeps its width. Call it once the texts are set.
    void fitColumn(int intCol, int intSpareCol);
    // The width column intCol needs for that: its widest line of a cell of
    // its own (not spanning) and the padding on both sides; 0 without text.
    double columnTextWidth(int intCol) const;
    void setColumnAlign(int intCol, Qt::Alignment align);
    // The line on the right-hand side of the column (between it and the next;
    // for the last column the right edge of the frame). On by default.
    void setColumnLine(int intCol, bool blnOn);

    // Rows. A row without a set height takes what its tallest cell needs.
    // A set height of 0 hides the row.
    void setRowHeight(int intRow, double dblHeight);
    void clearRowHeight(int intRow);
    bool isRowHeightSet(int intRow) const;
    // Space kept above and below the text of a row.
    void setRowSpacing(int intRow, double dblAbove, double dblBelow);
    void setSpacing(double dblAbove, double dblBelow);  // every row
    // The line above the row (AllLines style). On by default.
    void setRowTopLine(int intRow, bool blnOn);

    // Cells.
    void setText(int intRow, int intCol, const QString &strText);
    QString text(int intRow, int intCol) const;
    void clearTexts();
    void setCellAlign(int intRow, int intCol, Qt::Alignment align);
    // The cell spans intSpan columns from intCol; the covered cells print nothing.
    void setColSpan(int intRow, int intCol, int intSpan);
    // Font and colour of a range of cells (rows r1..r2, columns c1..c2).
    void setFontSize(int r1, int c1, int r2, int c2, double dblPoints);
    void setBold(int r1, int c1, int r2, int c2, bool blnBold);
    void setTextColor(int r1, int c1, int r2, int c2, const QColor &color);
    void setAlign(int r1, int c1, int r2, int c2, Qt::Alignment align);
    // The same for one whole row.
    void setRowFontSize(int intRow, double dblPoints) { setFontSize(intRow, 1, intRow, cols(), dblPoints); }
    void setRowBold(int intRow, bool blnBold) { setBold(intRow, 1, intRow, cols(), blnBold); }

    // Height the row takes with its texts as they are now (its set height
    // when it has one): exactly the height the row is drawn with.
    double rowHeight(int intRow) const;
    // Sum of the row heights.
    double height() const;

    // What the layout reads.
    struct Cell
    {
        QString text;
        double points = -1;    // < 0: the table's font
        int bold = -1;         // < 0: the table's font
        QColor color;          // invalid: black
        Qt::Alignment align;   // 0: the column's alignment
        bool alignSet = false;
        int span = 1;
    };
    struct Column
    {
        double width = 1000;
        Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
        bool rightLine = true;
    };
    struct Row
    {
        QList<Cell> cells;
        double height = -1;  // < 0: measured
        double above = 0;
        double below = 0;
        bool topLine = true;
    };
    const Cell &cell(int intRow, int intCol) const { return m_rows.at(intRow - 1).cells.at(intCol - 1); }
    const Row &row(int intRow) const { return m_rows.at(intRow - 1); }
    const Column &column(int intCol) const { return m_cols.at(intCol - 1); }
    double cellPoints(int intRow, int intCol) const;
    bool cellBold(int intRow, int intCol) const;
    Qt::Alignment cellAlign(int intRow, int intCol) const;
    // True when the cell lies under the span of a cell on its left.
    bool isCovered(int intRow, int intCol) const;
    // Width of the cell with its span.
    double cellWidth(int intRow, int intCol) const;
    double basePoints() const { return m_points; }
    bool baseBold() const { return m_bold; }

private:
    bool validCell(int r, int c) const { return r >= 1 && r <= rows() && c >= 1 && c <= cols(); }
    Cell *cellAt(int r, int c) { return validCell(r, c) ? &m_rows[r - 1].cells[c - 1] : nullptr; }

    QList<Row> m_rows;
    QList<Column> m_cols;
    Border m_border = NoBorder;
    double m_points = 8.25;
    bool m_bold = false;
};
