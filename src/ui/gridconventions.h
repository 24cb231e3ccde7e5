#pragma once
// The conventions of the grids that show records.
//
// EmptyGrid: a grid is loaded by mGridLayout (clear, 2 rows, headings and
// widths), then filled; with no record it keeps the heading row and a blank
// row 1 and its Tag reads "empty" (mGridSetEmpty); every action on the
// current row first asks mblnGridIsEmpty. A window that adds a record to its
// caller's grid uses mintGridAddRecord: row 1 of an "empty" grid, else a new
// row at the end; the row becomes current, selected and scrolled to the top.
//
// GridFocusColours: the selection is drawn in the system highlight colour
// with white text while the grid has the focus, in light grey (224, 224, 224)
// with black text while it has not; list windows read the grey as "the grid
// does not have the focus" (mblnGridMoveRowWrap).
//
// RowsPanel: the status-bar panel "rows" of a list: "Totale " + the plural of
// the subject + ": " + the count. The windows that a list opens rewrite the
// count of the panel they received (mUpdateRowsPanel).
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class FlexGrid;
class QKeyEvent;
class QLabel;
class QStatusBar;

inline constexpr const char *kGridEmptyTag = "empty";

// The current row selected as the windows want it: the highlight always on;
// with blnSelect the current row scrolls to the top and is selected from
// intFirstCol to the last column.
void mSelectGridRow(FlexGrid *grid, bool blnSelect, int intFirstCol);

// --- EmptyGrid -------------------------------------------------------------
// Clears the grid, sets 2 rows, the format string and the widths (twips) of
// the first columns given.
void mGridLayout(FlexGrid *grid, const QString &strFormat, const QList<int> &widthsTwips);
// No record: 2 rows, Tag "empty", no highlight.
void mGridSetEmpty(FlexGrid *grid);
bool mblnGridIsEmpty(const FlexGrid *grid);
// Records found: Tag emptied, row 1 current and selected across all columns,
// scrolled to the top and highlighted.
void mGridSelectFirst(FlexGrid *grid);
// A found row: scrolled to the top, current and selected across all columns.
void mGridGoToRow(FlexGrid *grid, int intRow);
// Number of records: 0 when "empty", else rows minus the heading row.
int mintGridRecordCount(const FlexGrid *grid);
// Writes a record (its cells in column order): into row 1 of an "empty"
// grid (whose Tag is then emptied), else into a new last row. The row
// becomes current and selected from column 0; returns its number.
int mintGridAddRecord(FlexGrid *grid, const QStringList &cells);
// A cell of a marker column ("*" or nothing): 12-point bold type in pure
// blue, whatever the cell holds.
void mGridMarkerCell(FlexGrid *grid, int intRow, int intCol);
// A cell of a register's status column ("A", "N" or nothing) on a row a
// wizard added: 9-point bold type in pure blue.
void mGridStatusCell(FlexGrid *grid, int intRow, int intCol);
// Rewrites the cells of a row and makes it current and selected.
void mGridRewriteRecord(FlexGrid *grid, int intRow, const QStringList &cells);

// --- GridFocusColours --------------------------------------------------------
inline const QColor kGridNoFocusBack{224, 224, 224};   // colour value 14737632
// Sets the no-focus colours now and switches them with the focus.
void mInstallGridFocusColours(FlexGrid *grid);
// True when the grid shows the no-focus colours.
bool mblnGridShowsNoFocus(const FlexGrid *grid);
// Up and Down pressed (no Shift, Ctrl or Alt) while another control of the
// window has the focus: moves the current row of an enabled grid that is
// not "empty", Up from row 1 to the last row and Down from the last to row 1,
// and selects it; true when it moved. The key is not consumed.
bool mblnGridMoveRowWrap(FlexGrid *grid, const QKeyEvent *e);
// The row above the current one (intStep < 0) or below it, from row 1 to
// the last row and back.
int mintGridWrapRow(const FlexGrid *grid, int intStep);

// --- RowsPanel -----------------------------------------------------------------
QString mstrRowsPanelText(const QString &strSubjectPlural, int intCount);
// Adds the panel (a label named "rows") to the status bar.
QLabel *mpAddRowsPanel(QStatusBar *bar);
void mSetRowsPanel(QLabel *panel, const QString &strSubjectPlural, int intCount);
// Keeps the text of the panel up to ": " and writes the count after it.
void mUpdateRowsPanel(QLabel *panel, int intCount);
