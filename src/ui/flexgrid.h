#pragma once
// FlexGrid: the grid of every list, search window, wizard and card window.
// It keeps the addressing that the windows use: row 0 is the fixed heading
// row, data rows start at 1; Rows counts the heading row; Row/Col is the
// current cell and RowSel/ColSel the other corner of the selection; TopRow is
// the first data row on screen; TextMatrix(row, col) is a cell's text;
// FormatString sets the columns, their headings and alignment ("<" left,
// "^" centred, ">" right, entries separated by "|"); ColWidth is in twips and
// 0 hides a column (its cells keep their data); Tag is free text ("empty"
// marks a grid that holds no record).
//
// The grid keeps its cells in a light model of its own (one text per cell,
// styles only on the cells that have one), so that a list of 100,000 rows
// fills and scrolls without delay; changes of the row count reach the view
// in one step. Rows are appended cell by cell (addItem with a list of
// cells). The grid never edits: F2, Enter and the other keys belong to the
// window.
//
// Signals are emitted for changes made by the user (mouse and keyboard),
// never for changes made by code, so that a handler that moves the current
// row does not call itself again.
#include <QByteArrayView>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTableView>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Sort kinds (the values of the grid's Sort property).
enum FlexSort : int {
    flexSortNone = 0,
    flexSortGenericAscending = 1,      // numbers as numbers, other texts as text
    flexSortGenericDescending = 2,
    flexSortNumericAscending = 3,      // texts read as numbers
    flexSortNumericDescending = 4,
    flexSortStringNoCaseAscending = 5,
    flexSortStringNoCaseDescending = 6,
    flexSortStringAscending = 7,       // character by character, case-sensitive
    flexSortStringDescending = 8,
    flexSortCustom = 9,                // the window's compare function
};

// Highlight of the selection.
enum FlexHighLight : int { flexHighlightNever = 0, flexHighlightAlways = 1, flexHighlightWithFocus = 2 };

// Alignment of a column.
enum FlexAlign : int {
    flexAlignLeftTop = 0, flexAlignLeftCenter = 1, flexAlignLeftBottom = 2,
    flexAlignCenterTop = 3, flexAlignCenterCenter = 4, flexAlignCenterBottom = 5,
    flexAlignRightTop = 6, flexAlignRightCenter = 7, flexAlignRightBottom = 8,
    flexAlignGeneral = 9,
};

// Whether a cell property set without coordinates applies to the current
// cell only or to every selected cell.
enum FlexFill : int { flexFillSingle = 0, flexFillRepeat = 1 };

// A three-way comparison of two rows (grid row numbers): negative when the
// first comes before the second, 0 when they are equal, positive otherwise.
// The rows are read as they were before the sort began.
using FlexCompareFn = std::function<int(int intRow1, int intRow2)>;

class DbTexts;
class FlexModel;

// The rows of a list as read, kept in their block of texts: a row's cells are
// made (fnCells with the row of the block) only when something asks for them
// (the view painting it, textMatrix, a sort on a column made by fnCells, a
// change by code), so that a list of tens of thousands of rows shows without
// a QString per cell. A column that shows a column of the block as read is
// answered from the block without making the row: lstTextCols gives, per grid
// column, that block column (-1: made by fnCells only); with lstWhenDigits
// true the column shows the block's text as read only when it is a whole
// number's digits (another text is made by fnCells).
struct FlexTextRows
{
    std::shared_ptr<const DbTexts> texts;
    std::function<QStringList(int intBlockRow)> fnCells;
    QList<int> lstTextCols;
    QList<bool> lstWhenDigits;
};

class FlexGrid : public QTableView
{
    Q_OBJECT
public:
    explicit FlexGrid(QWidget *parent = nullptr);
    ~FlexGrid() override;

    // --- shape -----------------------------------------------------------
    int rows() const { return int(m_rows.size()); }
    void setRows(int intRows);                 // at least 1 (the heading row)
    int cols() const { return m_intCols; }
    void setCols(int intCols);
    int fixedRows() const { return 1; }

    // --- cells -----------------------------------------------------------
    QString textMatrix(int intRow, int intCol) const;
    void setTextMatrix(int intRow, int intCol, const QString &strText);
    // Cells 0.. of a row at once (a list filling thousands of rows); cells
    // past the grid's columns are dropped.
    void setRowTexts(int intRow, QStringList cells);
    // Every data row anew from a block of read rows (the rows of the block,
    // in its order, without styles); an empty block leaves one empty data
    // row, as setRows(2) does.
    void setTextRows(FlexTextRows textRows);
    // The current cell's text.
    QString text() const { return textMatrix(m_intRow, m_intCol); }
    void setText(const QString &strText);
    // Empties every cell (headings included) and drops the cell styles; the
    // shape stays.
    void clear();
    // Adds a row with the cells given, at the end or before intRow; the
    // cells beyond the column count are ignored.
    void addItem(const QStringList &cells, int intRow = -1);
    // Removes a data row. The last data row is not removed: its cells are
    // emptied instead (a grid keeps one data row).
    void removeItem(int intRow);

    // --- layout ------------------------------------------------------------
    QString formatString() const { return m_strFormat; }
    void setFormatString(const QString &strFormat);
    int colWidth(int intCol) const;                      // twips
    void setColWidth(int intCol, int intTwips);          // 0 hides the column
    FlexAlign colAlignment(int intCol) const;
    void setColAlignment(int intCol, FlexAlign enmAlign);
    // While held (calls nest), the heading row tells its header nothing of
    // its changes (texts, alignments, column widths); on the last release
    // the header takes the widths as they stand and hears of the headings
    // that differ from what it was last told. A load that lays out the same
    // headings again (emptied, set to the format's widths, then to its own,
    // aligned) then costs the header nothing: each change of a heading or
    // a width makes it lay out and measure every heading text again.
    void holdHeadings(bool blnHold);
    int rowHeight(int intRow) const;                     // twips
    void setRowHeight(int intRow, int intTwips);

    // --- current cell and selection ----------------------------------------
    int row() const { return m_intRow; }
    void setRow(int intRow);
    int col() const { return m_intCol; }
    void setCol(int intCol);
    int rowSel() const { return m_intRowSel; }
    void setRowSel(int intRow);
    int colSel() const { return m_intColSel; }
    void setColSel(int intCol);
    int topRow() const;
    void setTopRow(int intRow);
    FlexHighLight highLight() const { return m_enmHighLight; }
    void setHighLight(FlexHighLight enmHighLight);
    QColor backColorSel() const { return m_clrBackSel; }
    void setBackColorSel(const QColor &clr);
    QColor foreColorSel() const { return m_clrForeSel; }
    void setForeColorSel(const QColor &clr);
    // True when the cell lies in the selection block.
    bool isSelected(int intRow, int intCol) const;
    // Whole-row selection by the user: a click or a move selects the whole
    // row (columns 0 to Cols - 1); Shift or Ctrl with a click, Shift with
    // Up, Down, Page Up, Page Down, Home or End, and dragging with the
    // button held move RowSel and so extend the block from Row.
    bool rowBlockSelection() const { return m_blnRowBlock; }
    void setRowBlockSelection(bool blnOn) { m_blnRowBlock = blnOn; }

    // --- cell styles ---------------------------------------------------------
    void setCellFontBold(int intRow, int intCol, bool blnBold);
    bool cellFontBold(int intRow, int intCol) const;
    void setCellFontSize(int intRow, int intCol, double dblPoints);
    double cellFontSize(int intRow, int intCol) const;   // 0 when not set
    void setCellForeColor(int intRow, int intCol, const QColor &clr);
    QColor cellForeColor(int intRow, int intCol) const;  // invalid when not set
    void setCellBackColor(int intRow, int intCol, const QColor &clr);
    QColor cellBackColor(int intRow, int intCol) const;
    // The same, on the current cell or (fill style repeat) the selection.
    FlexFill fillStyle() const { return m_enmFill; }
    void setFillStyle(FlexFill enmFill) { m_enmFill = enmFill; }
    void setCellFontBold(bool blnBold);
    void setCellFontSize(double dblPoints);
    void setCellForeColor(const QColor &clr);
    void setCellBackColor(const QColor &clr);

    // --- sorting -----------------------------------------------------------
    // Sorts rows Row..RowSel (every data row when the two are equal) by the
    // columns Col..ColSel, left to right, with the kind given.
    void setSort(int intSort);
    void setCompare(FlexCompareFn fn) { m_fnCompare = std::move(fn); }

    // --- state ---------------------------------------------------------------
    QString tag() const { return m_strTag; }
    void setTag(const QString &strTag) { m_strTag = strTag; }

    // The view's cell area of a grid cell (for tests and tooltips).
    QModelIndex cellIndex(int intRow, int intCol) const;

Q_SIGNALS:
    void selChange();
    void rowColChange();
    void dblClick();
    void gotFocus();
    void lostFocus();

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    QModelIndex moveCursor(CursorAction enmAction, Qt::KeyboardModifiers modifiers) override;
    bool viewportEvent(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    friend class FlexModel;
    struct CellStyle
    {
        QColor fore;
        QColor back;
        int bold = -1;          // -1 not set
        double size = 0;        // 0 not set
    };
    using StyleList = std::vector<std::pair<int, CellStyle>>;
    struct RowData
    {
        // Made from the block's row `source` when first asked for (-1: made).
        mutable QList<QString> cells;
        mutable int source = -1;
        // (column, style) of the styled cells of the row, in no order: a row
        // has one or two of them (a marker, a status), so a short list. The
        // lists are the grid's (m_styleLists), each content once, and rows
        // styled alike point to the same one; nullptr: no style.
        const StyleList *styles = nullptr;
        int heightTwips = -1;   // -1 the default height
    };
    // One change of a row's styles: the list a row had, the cell and the
    // property changed (what, value) and the list that resulted. A load that
    // styles thousands of rows alike finds each change's list once.
    struct StyleStep
    {
        const StyleList *from = nullptr;
        const StyleList *to = nullptr;
        int col = -1;
        int what = -1;
        CellStyle value;
    };
    // The headings, alignments and starting widths of a format string, read
    // once for the header's font.
    struct FormatParts;

    // The cells of a data row, made from the block when still there.
    const QList<QString> &cellsOf(const RowData &rd) const;
    QList<QString> &cellsOf(RowData &rd);
    // The block's text of a cell that shows it as read (false: the cell is
    // made by the row's cells, or the row is made already).
    bool readCell(const RowData &rd, int intCol, QByteArrayView &utf8) const;
    void makeAllRows();
    bool readCellNumber(int intRow, int intCol, double &out) const;
    // Sets one property (what, taken from value) of a cell's style.
    void changeStyle(int intRow, int intCol, int what, const CellStyle &value);
    // The grid's list with the content given (made when there is none).
    const StyleList *styleList(StyleList &&list);
    // Drops the lists no row points to any more.
    void dropUnusedStyles();
    const CellStyle *styleOf(int intRow, int intCol) const;
    template <class F> void forFilled(F fn);
    void structureChanged();
    void syncView() const;
    void applyColumns() const;
    void applyRowHeights() const;
    void placeCurrent() const;
    void repaintCells() const;
    bool inRange(int intRow, int intCol) const;
    void clampSelection();
    // The column the view's current cell and scrolling use for intCol: the
    // first shown one from it on, else the last shown before it.
    int shownColumn(int intCol) const;
    // Scrolls data row intRow into view by the hint, the columns staying.
    void scrollToRow(int intRow, QAbstractItemView::ScrollHint enmHint);
    void selectWholeRows();
    // Moves RowSel to a data row by a user's action (the block grows or
    // shrinks from Row).
    void extendTo(int intRow);

    std::vector<RowData> m_rows;
    int m_intCols = 2;
    QString m_strFormat;
    QList<int> m_colWidths;           // twips, -1 default
    QList<FlexAlign> m_colAligns;
    int m_intRow = 1, m_intCol = 0, m_intRowSel = 1, m_intColSel = 0;
    mutable int m_intTopRow = 1;
    FlexHighLight m_enmHighLight = flexHighlightAlways;
    QColor m_clrBackSel;
    QColor m_clrForeSel;
    FlexFill m_enmFill = flexFillSingle;
    FlexCompareFn m_fnCompare;
    FlexTextRows m_textRows;
    std::vector<StyleStep> m_styleSteps;
    size_t m_nextStyleStep = 0;
    std::vector<std::unique_ptr<StyleList>> m_styleLists;
    size_t m_intStyleListsKept = 0;   // after the last drop of unused ones
    std::shared_ptr<const FormatParts> m_formatParts;
    QString m_strTag;
    int m_intCustomHeights = 0;
    bool m_blnRowBlock = false;
    bool m_blnDragging = false;

    FlexModel *m_model = nullptr;
    mutable bool m_blnDirty = false;
    mutable bool m_blnSyncQueued = false;
    mutable bool m_blnColumnsPending = false;  // widths held back (holdHeadings)
    mutable bool m_blnPlacing = false;
    // A repaint of the cells is asked of the view and not yet done: a list
    // that fills thousands of cells asks once.
    mutable bool m_blnRepaintAsked = false;
};

// Holds a grid's heading notices for its life (FlexGrid::holdHeadings).
class FlexHeadingsHeld
{
public:
    explicit FlexHeadingsHeld(FlexGrid *grid) : m_grid(grid) { m_grid->holdHeadings(true); }
    ~FlexHeadingsHeld() { m_grid->holdHeadings(false); }
    FlexHeadingsHeld(const FlexHeadingsHeld &) = delete;
    FlexHeadingsHeld &operator=(const FlexHeadingsHeld &) = delete;

private:
    FlexGrid *m_grid;
};
