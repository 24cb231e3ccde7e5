/*
 * Implements a table view whose content lives in the grid: m_rows holds texts, styles and heights,
 * with row 0 as the heading, and FlexModel only reads it. Setters change this storage at once;
 * structureChanged marks the view stale, and syncView later gives the model the new counts and
 * reapplies widths, heights and the current cell. Rows from setTextRows stay in a shared text
 * block until cellsOf makes their lists. The selection is the rectangle from m_intRow and m_intCol
 * to m_intRowSel and m_intColSel, not the view's own.
 */
#include "ui/flexgrid.h"
#include "ui/flexgridpaint.h"

#include "ui/twips.h"

#include "core/dbtexts.h"

#include <QAbstractTableModel>
#include <QCache>
#include <QApplication>
#include <QFocusEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <numeric>

// The model shows the data rows (grid rows 1 to Rows - 1) as its rows and
// the heading row as its horizontal header. Its row and column counts are
// those the view was last told of: the grid changes its own storage at once
// and tells the view in one step (syncView).
class FlexModel : public QAbstractTableModel
{
public:
    explicit FlexModel(FlexGrid *grid) : QAbstractTableModel(grid), m_grid(grid) {}

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : exposedRows;
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : exposedCols;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // View row 0 is grid row 1, because the heading row is not a row of the model.
        const int r = index.row() + 1;
        const int c = index.column();
        // Between a change of the storage and syncView the view may still ask for cells that are
        // gone; they answer as empty.
        if (r >= m_grid->rows() || c >= m_grid->cols())
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return m_grid->textMatrix(r, c);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(alignment(m_grid->colAlignment(c)));
        case Qt::BackgroundRole: {
            // The selection's colour goes before the cell's own, here and for the text colour
            // below.
            if (selectionShown() && m_grid->isSelected(r, c))
                return m_grid->m_clrBackSel;
            if (auto *s = m_grid->styleOf(r, c); s && s->back.isValid())
                return s->back;
            return {};
        }
        case Qt::ForegroundRole: {
            if (selectionShown() && m_grid->isSelected(r, c))
                return m_grid->m_clrForeSel;
            if (auto *s = m_grid->styleOf(r, c); s && s->fore.isValid())
                return s->fore;
            return {};
        }
        case Qt::FontRole: {
            auto *s = m_grid->styleOf(r, c);
            // A bold below 0 and a size of 0 or less count as not set. With neither set no font is
            // returned, so the view uses its own without a QFont being built for the cell.
            if (!s || (s->bold < 0 && s->size <= 0))
                return {};
            QFont f = m_grid->font();
            if (s->bold >= 0)
                f.setBold(s->bold != 0);
            if (s->size > 0)
                f.setPointSizeF(s->size);
            return f;
        }
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || section >= m_grid->cols())
            return {};
        if (role == Qt::DisplayRole)
            return m_grid->textMatrix(0, section);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(alignment(m_grid->colAlignment(section)));
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    // The constant is read twice, once for its horizontal part and once for its vertical part:
    // flexAlignRightTop gives AlignRight in the first switch and AlignTop in the second. A value
    // that a switch does not name keeps left or vertically centred.
    static Qt::Alignment alignment(FlexAlign a)
    {
        Qt::Alignment h = Qt::AlignLeft;
        Qt::Alignment v = Qt::AlignVCenter;
        switch (a) {
        case flexAlignCenterTop: case flexAlignCenterCenter: case flexAlignCenterBottom:
            h = Qt::AlignHCenter; break;
        case flexAlignRightTop: case flexAlignRightCenter: case flexAlignRightBottom:
            h = Qt::AlignRight; break;
        default: break;
        }
        switch (a) {
        case flexAlignLeftTop: case flexAlignCenterTop: case flexAlignRightTop: v = Qt::AlignTop; break;
        case flexAlignLeftBottom: case flexAlignCenterBottom: case flexAlignRightBottom: v = Qt::AlignBottom; break;
        default: break;
        }
        return h | v;
    }

    // Asked while painting. With flexHighlightWithFocus the answer turns with the focus, which is
    // why focusInEvent and focusOutEvent ask for a repaint.
    bool selectionShown() const
    {
        switch (m_grid->m_enmHighLight) {
        case flexHighlightNever: return false;
        case flexHighlightWithFocus: return m_grid->hasFocus();
        default: return true;
        }
    }

    // Needed when the column count changes. The present headings are noted as already told, so the
    // headingsChanged call that follows in syncView finds no difference and sends no second
    // signal.
    void resetTo(int rows, int cols)
    {
        beginResetModel();
        exposedRows = rows;
        exposedCols = cols;
        endResetModel();
        // The header reads every heading again.
        m_announced.clear();
        for (int c = 0; c < cols; ++c)
            m_announced.append(heading(c));
    }
    // Needs rows greater than exposedRows. From 1 to 4 it announces model rows 1 to 3. A row
    // inserted in the middle of the grid is also reported as growth at the end; the repaint in
    // syncView then shows the shifted texts.
    void growTo(int rows)
    {
        beginInsertRows({}, exposedRows, rows - 1);
        exposedRows = rows;
        endInsertRows();
    }
    // Needs rows smaller than exposedRows. From 4 to 1 it takes model rows 1 to 3 away, at the
    // end, wherever the grid's own rows were removed.
    void shrinkTo(int rows)
    {
        beginRemoveRows({}, rows, exposedRows - 1);
        exposedRows = rows;
        endRemoveRows();
    }
    // Tells the header of the headings that differ from what it was last
    // told (none while the headings are held).
    void headingsChanged(int cols)
    {
        // While held, only the latest column count is kept; releaseHeadings makes the call again
        // with it.
        if (m_intHeld > 0) {
            m_intHeldCols = cols;
            return;
        }
        // One signal covers the span from the first to the last change: with headings 1 and 4
        // changed, the header reads 1 to 4 again.
        int first = -1;
        int last = -1;
        for (int c = 0; c < cols; ++c) {
            Heading h = heading(c);
            if (c < m_announced.size() && m_announced.at(c) == h)
                continue;
            if (c < m_announced.size())
                m_announced[c] = std::move(h);
            else
                m_announced.append(std::move(h));
            if (first < 0)
                first = c;
            last = c;
        }
        // Forgetting the columns that went makes one that comes back count as changed.
        if (m_announced.size() > cols)
            m_announced.resize(cols);
        if (first >= 0)
            Q_EMIT headerDataChanged(Qt::Horizontal, first, last);
    }
    // True on the last release (the caller applies what was held back).
    bool holdHeadings(bool blnHold)
    {
        // Holds nest: after two holds the first release returns false and the second true. A
        // release without a hold returns false and leaves the count at 0.
        if (blnHold) {
            ++m_intHeld;
            return false;
        }
        return m_intHeld > 0 && --m_intHeld == 0;
    }
    void releaseHeadings()
    {
        // -1 means that no heading change was asked for during the hold. It is put back before the
        // call, ready for the next hold.
        if (m_intHeldCols >= 0)
            headingsChanged(std::exchange(m_intHeldCols, -1));
    }
    bool headingsHeld() const { return m_intHeld > 0; }

    // The shape the view believes in. These may differ from the grid's rows() - 1 and cols() until
    // syncView; resetTo, growTo and shrinkTo change them between the model's begin and end calls,
    // as Qt requires.
    int exposedRows = 0;
    int exposedCols = 0;

private:
    // What the header shows of a heading (headerData's roles).
    struct Heading
    {
        QString strText;
        FlexAlign enmAlign = flexAlignLeftCenter;
        bool operator==(const Heading &) const = default;
    };
    Heading heading(int c) const { return {m_grid->textMatrix(0, c), m_grid->colAlignment(c)}; }

    FlexGrid *m_grid;
    // One entry per column, as last given to the header; headingsChanged compares against it.
    QList<Heading> m_announced;
    int m_intHeld = 0;
    int m_intHeldCols = -1;
};

namespace {

// Rows that a long list gives up (a reload, a shorter list) are freed on a
// worker: the texts of tens of thousands of rows take milliseconds to free,
// and the screen need not wait for them. The rows hold nothing but their own
// texts and styles.
constexpr size_t kRowsFreedAside = 2048;
// Takes the rows over from the caller. 2047 rows are freed here, 2048 on the thread pool.
template <class Row> void freeAside(std::vector<Row> &&rows)
{
    if (rows.size() < kRowsFreedAside) {
        rows.clear();
        return;
    }
    // The pool keeps the lambda as a copyable function object. Behind a shared pointer the rows
    // are not copied along with it.
    auto held = std::make_shared<std::vector<Row>>(std::move(rows));
    QThreadPool::globalInstance()->start([held] { held->clear(); });
}

// A cell text read as a number: "1.234,50", "-3", "12,5", "1234.5".
bool readNumber(const QString &s, double &out)
{
    // Plain whole numbers (document numbers, codes) need no text work.
    if (!s.isEmpty() && s.size() <= 15) {
        // Fifteen digits fit a qint64 without overflow and a double without rounding, so the limit
        // on the length keeps this way exact.
        qint64 v = 0;
        bool digitsOnly = true;
        for (QChar ch : s) {
            if (ch.unicode() < '0' || ch.unicode() > '9') {
                digitsOnly = false;
                break;
            }
            v = v * 10 + (ch.unicode() - '0');
        }
        if (digitsOnly) {
            out = double(v);
            return true;
        }
    }
    QString t = s.trimmed();
    if (t.isEmpty())
        return false;
    const QChar first = t.front();
    if (!(first.isDigit() || first == u'-' || first == u'+' || first == u',' || first == u'.'))
        return false;
    if (t.contains(u',')) {
        t.remove(u'.');
        t.replace(u',', u'.');
    } else {
        // Thousands points alone: 1.234 or 1.234.567.
        int dots = int(t.count(u'.'));
        // A single point is a thousands mark only with exactly three characters after it and a
        // digit's place before it: "1.234" reads as 1234, while "12.34" stays 12.34 and "-.234"
        // stays a fraction.
        if (dots > 1 || (dots == 1 && t.size() - t.indexOf(u'.') == 4 && t.indexOf(u'.') <= 4 &&
                         t.indexOf(u'.') > (t.front() == u'-' ? 1 : 0)))
            t.remove(u'.');
    }
    bool ok = false;
    out = t.toDouble(&ok);
    return ok && std::isfinite(out);
}

struct SortKey
{
    // num has a meaning only when this is true.
    bool isNum = false;
    double num = 0;
};

// The same, of a cell's text as read in UTF-8.
bool readNumber(QByteArrayView utf8, double &out)
{
    // The same short way on the bytes, so a column of codes is read without making a QString per
    // cell. Everything else is converted and read by the function above, so both give the same
    // number for the same text.
    if (!utf8.isEmpty() && utf8.size() <= 15) {
        qint64 v = 0;
        bool digitsOnly = true;
        for (char ch : utf8) {
            if (ch < '0' || ch > '9') {
                digitsOnly = false;
                break;
            }
            v = v * 10 + (ch - '0');
        }
        if (digitsOnly) {
            out = double(v);
            return true;
        }
    }
    return readNumber(QString::fromUtf8(utf8), out);
}

// Gives a consistent order because readNumber accepts finite values only; a NaN would compare as
// equal to everything.
int compareNumbers(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

// A column's width (twips, 0 hidden, -1 the default) given to the header.
void applyColumnWidth(QHeaderView *h, int intCol, int intTwips)
{
    // The section must exist already: the callers check that the exposed column count equals the
    // grid's before coming here.
    if (intTwips == 0) {
        h->setSectionHidden(intCol, true);
    } else {
        h->setSectionHidden(intCol, false);
        // A positive width that rounds to 0 pixels gets 1, so a very narrow column still differs
        // from a hidden one.
        h->resizeSection(intCol, intTwips > 0 ? std::max(1, mintTwipsToPixels(intTwips)) : h->defaultSectionSize());
    }
}

} // namespace

FlexGrid::FlexGrid(QWidget *parent) : QTableView(parent)
{
    m_model = new FlexModel(this);
    setModel(m_model);
    setItemDelegate(mNewFlexCellDelegate(this));
    setVerticalScrollBar(mNewFlexScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(mNewFlexScrollBar(Qt::Horizontal, this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view's own selection is off: the highlight is painted through the model's colour roles,
    // from isSelected.
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 4);
    // Lets rows be set lower than the style's own minimum height; the horizontal header gets the
    // same below for narrow columns.
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setMinimumSectionSize(1);
    mKeepHeaderLooks(horizontalHeader());
    m_clrBackSel = palette().color(QPalette::Highlight);
    m_clrForeSel = palette().color(QPalette::HighlightedText);
    // A new grid has its heading row and one empty data row.
    m_rows.resize(2);
    m_colWidths = QList<int>(m_intCols, -1);
    m_colAligns = QList<FlexAlign>(m_intCols, flexAlignLeftCenter);
    structureChanged();
    // Brings the model's counts into line at once, so the sections exist when the first widths are
    // set. The call that structureChanged queued then finds nothing to do.
    syncView();
}

FlexGrid::~FlexGrid() = default;

// ---------------------------------------------------------------- shape

void FlexGrid::setRows(int intRows)
{
    // The heading row cannot be removed, so rows() stays at 1 or more and m_rows[0] can be used
    // without a check.
    intRows = std::max(1, intRows);
    if (intRows == rows())
        return;
    const int old = rows();
    if (intRows < old) {
        // m_intCustomHeights counts the data rows with a height of their own, so that passes over
        // the heights can be skipped at 0. The rows about to go must leave the count while they
        // still exist.
        if (m_intCustomHeights > 0)
            for (int r = intRows; r < old; ++r)
                if (m_rows[r].heightTwips >= 0)
                    --m_intCustomHeights;
        if (size_t(old - intRows) >= kRowsFreedAside) {
            // The shorter part is moved: the rows kept into a vector of their
            // own, or the rows dropped out of it.
            if (intRows <= old - intRows) {
                // From 10000 rows to 100, the 100 are moved here and the old vector goes to the
                // worker whole. From 10000 to 6000, the other branch moves the 4000 dropped rows
                // out, and the resize below removes their emptied places.
                std::vector<RowData> kept;
                kept.reserve(size_t(intRows));
                std::move(m_rows.begin(), m_rows.begin() + intRows, std::back_inserter(kept));
                freeAside(std::exchange(m_rows, std::move(kept)));
            } else {
                freeAside(std::vector<RowData>(std::make_move_iterator(m_rows.begin() + intRows),
                                               std::make_move_iterator(m_rows.end())));
            }
        }
    }
    m_rows.resize(size_t(intRows));
    // With only the heading the current row was 0. The first data rows bring it to row 1, with no
    // block.
    if (old <= 1 && intRows > 1) {
        m_intRow = m_intRowSel = 1;
    }
    clampSelection();
    structureChanged();
}

void FlexGrid::setCols(int intCols)
{
    intCols = std::max(0, intCols);
    if (intCols == m_intCols)
        return;
    // Rows still in their block are made with the columns they had.
    makeAllRows();
    // Were the rows left in their block, a grid narrowed from 5 columns to 3 and widened again
    // would show the old texts of columns 3 and 4 in those rows but not in rows already made.
    m_intCols = intCols;
    for (RowData &rd : m_rows) {
        if (rd.cells.size() > intCols)
            rd.cells.resize(intCols);
        if (rd.styles && std::any_of(rd.styles->cbegin(), rd.styles->cend(),
                                     [intCols](const auto &cell) { return cell.first >= intCols; })) {
            // Style lists are shared between rows, so the row gets a shortened copy through
            // styleList; erasing in place would change the other rows too. A list left empty
            // becomes null, the mark for no styles.
            StyleList kept = *rd.styles;
            std::erase_if(kept, [intCols](const auto &cell) { return cell.first >= intCols; });
            rd.styles = kept.empty() ? nullptr : styleList(std::move(kept));
        }
    }
    // Columns added start with the default width (-1) and left alignment; those that remain keep
    // theirs.
    m_colWidths.resize(intCols, -1);
    m_colAligns.resize(intCols, flexAlignLeftCenter);
    clampSelection();
    structureChanged();
}

// ---------------------------------------------------------------- cells

bool FlexGrid::inRange(int intRow, int intCol) const
{
    // Row 0 is in range: the heading is read and written as a cell like the others.
    return intRow >= 0 && intRow < rows() && intCol >= 0 && intCol < m_intCols;
}

QString FlexGrid::textMatrix(int intRow, int intCol) const
{
    if (!inRange(intRow, intCol))
        return {};
    const RowData &rd = m_rows[size_t(intRow)];
    QByteArrayView utf8;
    // Reading from the block leaves the row unmade, so painting a long list builds cell lists only
    // where a column cannot be shown straight from the block.
    if (readCell(rd, intCol, utf8))
        return QString::fromUtf8(utf8);
    const QList<QString> &cells = cellsOf(rd);
    // A row's list may be shorter than the column count; the cells past its end read as empty.
    return intCol < cells.size() ? cells.at(intCol) : QString();
}

const QList<QString> &FlexGrid::cellsOf(const RowData &rd) const
{
    if (rd.source >= 0) {
        // The source is set to -1 before fnCells runs, so if that function reads this same row it
        // finds an empty list instead of coming back here without end. The line below does the
        // same for the case without fnCells.
        QStringList cells = m_textRows.fnCells ? m_textRows.fnCells(std::exchange(rd.source, -1)) : QStringList();
        rd.source = -1;
        if (cells.size() > m_intCols)
            cells.resize(m_intCols);
        rd.cells = std::move(cells);
    }
    return rd.cells;
}

QList<QString> &FlexGrid::cellsOf(RowData &rd)
{
    // For writing: once the row is made its source is -1, so readCell no longer answers from the
    // block and the change made to the list is what shows.
    cellsOf(std::as_const(rd));
    return rd.cells;
}

bool FlexGrid::readCell(const RowData &rd, int intCol, QByteArrayView &utf8) const
{
    // True only when the block's text is just what the cell shows. On false the caller must take
    // the row's cell list.
    if (rd.source < 0 || intCol >= m_textRows.lstTextCols.size())
        return false;
    // Maps the grid's column to the block's: with {0, -1, 2}, column 1 has no plain text in the
    // block and comes from fnCells.
    const int intBlockCol = m_textRows.lstTextCols.at(intCol);
    if (intBlockCol < 0 || intBlockCol >= m_textRows.texts->colCount())
        return false;
    utf8 = m_textRows.texts->utf8(rd.source, intBlockCol);
    // Such a column shows the block's text only when it is 1 to 18 digits. An empty or other text
    // goes through fnCells, which may show it differently.
    if (intCol < m_textRows.lstWhenDigits.size() && m_textRows.lstWhenDigits.at(intCol)) {
        if (utf8.isEmpty() || utf8.size() > 18)
            return false;
        for (char ch : utf8)
            if (ch < '0' || ch > '9')
                return false;
    }
    return true;
}

void FlexGrid::makeAllRows()
{
    if (!m_textRows.texts)
        return;
    for (RowData &rd : m_rows)
        cellsOf(rd);
    // The block is let go only now that no row has a source in it.
    m_textRows = {};
}

void FlexGrid::setTextRows(FlexTextRows textRows)
{
    // Without texts n is 0, and the grid still gets one empty data row, as a new grid has.
    const int n = textRows.texts ? textRows.texts->rowCount() : 0;
    const int old = rows();
    // The heading row stays; the data rows go whole.
    RowData heading = std::move(m_rows[0]);
    freeAside(std::exchange(m_rows, std::vector<RowData>(size_t(std::max(n, 1)) + 1)));
    m_rows[0] = std::move(heading);
    // Must follow the return of the heading row: dropUnusedStyles keeps just the lists that m_rows
    // points to, and would otherwise delete the heading's.
    dropUnusedStyles();
    // The data rows are new and setRowHeight refuses row 0, so no row has a height of its own.
    m_intCustomHeights = 0;
    if (n > 0) {
        m_textRows = std::move(textRows);
        // Block row r becomes grid row r + 1. No text is copied here; each row only notes where
        // its texts are.
        for (int r = 0; r < n; ++r)
            m_rows[size_t(r) + 1].source = r;
    } else {
        m_textRows = {};
    }
    if (old <= 1)
        m_intRow = m_intRowSel = 1;
    clampSelection();
    structureChanged();
    repaintCells();
}

void FlexGrid::setTextMatrix(int intRow, int intCol, const QString &strText)
{
    if (!inRange(intRow, intCol))
        return;
    QList<QString> &cells = cellsOf(m_rows[size_t(intRow)]);
    // An empty text for a cell that was never stored changes nothing, so no list is built for it.
    // Any other text first widens the list to the full column count.
    if (cells.size() <= intCol) {
        if (strText.isEmpty())
            return;
        cells.resize(m_intCols);
    }
    cells[intCol] = strText;
    if (intRow == 0)
        m_model->headingsChanged(m_intCols);
    else
        repaintCells();
}

void FlexGrid::setRowTexts(int intRow, QStringList cells)
{
    // Row 0 is refused: heading changes have to be told to the header, as setTextMatrix does.
    if (!inRange(intRow, 0) || intRow == 0)
        return;
    QList<QString> &row = cellsOf(m_rows[size_t(intRow)]);
    if (cells.size() > m_intCols)
        cells.resize(m_intCols);
    // Cells already there past the given ones stay.
    for (qsizetype c = cells.size(); c < row.size(); ++c)
        cells.append(row.at(c));
    row = std::move(cells);
    repaintCells();
}

void FlexGrid::setText(const QString &strText) { setTextMatrix(m_intRow, m_intCol, strText); }

void FlexGrid::clear()
{
    // Empties the texts and styles, the heading's too, but leaves rows, columns, widths and
    // heights as they are.
    if (m_rows.size() >= kRowsFreedAside) {
        // The same rows, empty, with their heights.
        std::vector<RowData> empty(m_rows.size());
        if (m_intCustomHeights > 0)
            for (size_t r = 0; r < m_rows.size(); ++r)
                empty[r].heightTwips = m_rows[r].heightTwips;
        freeAside(std::exchange(m_rows, std::move(empty)));
    } else {
        for (RowData &rd : m_rows) {
            rd.cells.clear();
            rd.source = -1;
            rd.styles = nullptr;
        }
    }
    // Comes after the rows have given up their pointers, so the lists can go. Rows being freed on
    // the worker still hold old pointers, but freeing a row does not follow them.
    dropUnusedStyles();
    m_textRows = {};
    m_model->headingsChanged(m_intCols);
    repaintCells();
}

void FlexGrid::addItem(const QStringList &cells, int intRow)
{
    RowData rd;
    if (!cells.isEmpty()) {
        // Cut or padded to the column count. With an empty cells the row stores no list and reads
        // as empty.
        rd.cells = cells.mid(0, m_intCols);
        if (rd.cells.size() < m_intCols)
            rd.cells.resize(m_intCols);
    }
    // A position of 0, a negative one or one past the last row appends, so no item takes the place
    // of the heading.
    if (intRow < 1 || intRow >= rows())
        m_rows.push_back(std::move(rd));
    else
        m_rows.insert(m_rows.begin() + intRow, std::move(rd));
    // This is the first data row, and the current row moves to it from the heading.
    if (rows() == 2)
        m_intRow = m_intRowSel = 1;
    structureChanged();
}

void FlexGrid::removeItem(int intRow)
{
    if (intRow < 1 || intRow >= rows())
        return;
    // The last data row is emptied instead of removed, so this call does not leave the grid with
    // the heading alone. Its height stays.
    if (rows() <= 2) {
        RowData &rd = m_rows[size_t(intRow)];
        rd.cells.clear();
        rd.source = -1;
        rd.styles = nullptr;
        repaintCells();
        return;
    }
    if (m_rows[size_t(intRow)].heightTwips >= 0)
        --m_intCustomHeights;
    // Rows still in a block remember their own block row, so moving up does not change the texts
    // they show.
    m_rows.erase(m_rows.begin() + intRow);
    clampSelection();
    structureChanged();
}

// ---------------------------------------------------------------- layout

struct FlexGrid::FormatParts
{
    // These first two members say what the rest was made from; setFormatString compares both
    // before it uses the parts again. Parts are not changed once built, so several grids can share
    // them.
    QString strFormat;
    QFont font;
    QStringList headings;
    QList<FlexAlign> aligns;
    QList<int> widths;   // twips, as wide as the heading
};

void FlexGrid::setFormatString(const QString &strFormat)
{
    m_strFormat = strFormat;
    const QFont font = horizontalHeader()->font();
    // A list that loads again lays out the same format, and a window opened
    // again makes its grids with the formats of the last time: each format
    // is read and measured once for the program, by its font.
    static QHash<QString, std::shared_ptr<const FormatParts>> s_formats;
    // Compares the stored format and font themselves, not just the key. It also answers false for
    // a null pointer, the state before the first format.
    const auto known = [&](const std::shared_ptr<const FormatParts> &p) {
        return p && p->strFormat == strFormat && p->font == font;
    };
    if (!known(m_formatParts)) {
        const QString strKey = strFormat + u'\x1f' + font.key();
        if (const auto it = s_formats.constFind(strKey); it != s_formats.cend() && known(*it))
            m_formatParts = *it;
    }
    if (!known(m_formatParts)) {
        auto parts = std::make_shared<FormatParts>();
        parts->strFormat = strFormat;
        parts->font = font;
        // Only the column part: what follows ";" would name row headings,
        // which no grid of the system has.
        parts->headings = strFormat.section(u';', 0, 0).split(u'|');
        const QFontMetrics fm(font);
        // The mark at the front is taken off, so the heading keeps only its text:
        // "<Nome|^Data|>Importo" gives Nome left, Data centred and Importo right. A heading
        // without a mark is left-aligned.
        for (QString &p : parts->headings) {
            FlexAlign a = flexAlignLeftCenter;
            if (p.startsWith(u'<')) {
                p.remove(0, 1);
            } else if (p.startsWith(u'^')) {
                a = flexAlignCenterCenter;
                p.remove(0, 1);
            } else if (p.startsWith(u'>')) {
                a = flexAlignRightCenter;
                p.remove(0, 1);
            }
            parts->aligns.append(a);
            // Each column starts as wide as its heading.
            parts->widths.append(mintPixelsToTwips(fm.horizontalAdvance(p) + 8));
        }
        // The formats of the program's windows are a few hundred at most;
        // a program that made ever new ones starts over.
        if (s_formats.size() >= 1024)
            s_formats.clear();
        // Grids hold their parts by shared pointer in m_formatParts, so clearing the table takes
        // nothing from a grid that uses them.
        s_formats.insert(strFormat + u'\x1f' + font.key(), parts);
        m_formatParts = std::move(parts);
    }
    const FormatParts &parts = *m_formatParts;
    // Comes first because it sizes m_colAligns and m_colWidths, which the loop writes by index. An
    // empty format still makes one column, since splitting an empty text gives one empty part.
    setCols(int(parts.headings.size()));
    QList<QString> &headings = cellsOf(m_rows[0]);
    for (int c = 0; c < parts.headings.size(); ++c) {
        m_colAligns[c] = parts.aligns.at(c);
        const QString &p = parts.headings.at(c);
        // An empty heading is written only where a list exists, to overwrite the old text; for a
        // heading row with no list yet, nothing is built.
        if (c < headings.size() || !p.isEmpty()) {
            if (headings.size() <= c)
                headings.resize(m_intCols);
            headings[c] = p;
        }
        m_colWidths[c] = parts.widths.at(c);
    }
    // Does nothing while the view still has the old column count; syncView then applies the widths
    // itself.
    applyColumns();
    m_model->headingsChanged(m_intCols);
    repaintCells();
}

int FlexGrid::colWidth(int intCol) const
{
    if (intCol < 0 || intCol >= m_intCols)
        return 0;
    const int w = m_colWidths.at(intCol);
    // -1 answers with the header's default width in twips; 0 is returned as it is and means
    // hidden.
    return w >= 0 ? w : mintPixelsToTwips(horizontalHeader()->defaultSectionSize());
}

void FlexGrid::setColWidth(int intCol, int intTwips)
{
    if (intCol < 0 || intCol >= m_intCols)
        return;
    // All negative widths become -1, the default.
    m_colWidths[intCol] = std::max(-1, intTwips);
    // While headings are held the width waits for the release. If the view does not have the new
    // columns yet, nothing is done here, and syncView sets the widths once it has them.
    if (m_model->headingsHeld())
        m_blnColumnsPending = true;
    else if (m_model->exposedCols == m_intCols)
        applyColumnWidth(horizontalHeader(), intCol, m_colWidths.at(intCol));
}

FlexAlign FlexGrid::colAlignment(int intCol) const
{
    return (intCol >= 0 && intCol < m_colAligns.size()) ? m_colAligns.at(intCol) : flexAlignLeftCenter;
}

void FlexGrid::holdHeadings(bool blnHold)
{
    // Goes on only at the outermost release. Widths changed meanwhile are applied in one pass,
    // then the held headings are announced.
    if (!m_model->holdHeadings(blnHold))
        return;
    if (std::exchange(m_blnColumnsPending, false))
        applyColumns();
    m_model->releaseHeadings();
}

void FlexGrid::setColAlignment(int intCol, FlexAlign enmAlign)
{
    if (intCol < 0 || intCol >= m_intCols)
        return;
    m_colAligns[intCol] = enmAlign;
    // The alignment is part of what the header shows of a heading, so it is compared and told like
    // the text.
    m_model->headingsChanged(m_intCols);
    repaintCells();
}

int FlexGrid::rowHeight(int intRow) const
{
    if (intRow == 0)
        return mintPixelsToTwips(horizontalHeader()->height());
    if (intRow < 1 || intRow >= rows())
        return 0;
    const int h = m_rows[size_t(intRow)].heightTwips;
    return h >= 0 ? h : mintPixelsToTwips(verticalHeader()->defaultSectionSize());
}

void FlexGrid::setRowHeight(int intRow, int intTwips)
{
    if (intRow < 1 || intRow >= rows())
        return;
    int &h = m_rows[size_t(intRow)].heightTwips;
    // Only a step between default and own height changes the count: from -1 to 300 adds one, from
    // 300 to 400 nothing, from 400 to -1 takes one away.
    if (h < 0 && intTwips >= 0)
        ++m_intCustomHeights;
    else if (h >= 0 && intTwips < 0)
        --m_intCustomHeights;
    h = std::max(-1, intTwips);
    // With a change of shape pending, the view's sections may not match the grid's rows, so none
    // is resized here.
    if (!m_blnDirty && intRow - 1 < m_model->exposedRows)
        verticalHeader()->resizeSection(intRow - 1, h >= 0 ? mintTwipsToPixels(h)
                                                          : verticalHeader()->defaultSectionSize());
}

// ------------------------------------------------------ current and selection

void FlexGrid::clampSelection()
{
    const int maxRow = rows() - 1;
    // With no columns the column numbers rest at 0; with only the heading the row numbers rest at
    // 0. No signal is sent for a number changed here.
    const int maxCol = std::max(0, m_intCols - 1);
    m_intRow = std::clamp(m_intRow, 0, maxRow);
    m_intRowSel = std::clamp(m_intRowSel, 0, maxRow);
    m_intCol = std::clamp(m_intCol, 0, maxCol);
    m_intColSel = std::clamp(m_intColSel, 0, maxCol);
}

void FlexGrid::setRow(int intRow)
{
    if (intRow < 0 || intRow >= rows())
        return;
    m_intRow = intRow;
    m_intRowSel = intRow;   // setting the row collapses the selection to it
    // Moves the view's current cell with m_blnPlacing set, so a row set by the program sends
    // neither rowColChange nor selChange.
    placeCurrent();
    repaintCells();
}

void FlexGrid::setCol(int intCol)
{
    if (intCol < 0 || intCol >= m_intCols)
        return;
    m_intCol = intCol;
    m_intColSel = intCol;
    placeCurrent();
    repaintCells();
}

void FlexGrid::setRowSel(int intRow)
{
    if (intRow < 0 || intRow >= rows())
        return;
    // Only the far end of the block moves. The current row, and with it the view's current cell,
    // stays.
    m_intRowSel = intRow;
    repaintCells();
}

void FlexGrid::setColSel(int intCol)
{
    if (intCol < 0 || intCol >= m_intCols)
        return;
    m_intColSel = intCol;
    repaintCells();
}

bool FlexGrid::isSelected(int intRow, int intCol) const
{
    // The block may run either way: Row 5 with RowSel 2 selects rows 2 to 5.
    return intRow >= std::min(m_intRow, m_intRowSel) && intRow <= std::max(m_intRow, m_intRowSel) &&
           intCol >= std::min(m_intCol, m_intColSel) && intCol <= std::max(m_intCol, m_intColSel);
}

int FlexGrid::topRow() const
{
    syncView();
    if (isVisible() && m_model->exposedRows > 0) {
        // rowAt works on the view's laid-out positions, so a layout still waiting is done first.
        const_cast<FlexGrid *>(this)->executeDelayedItemsLayout();
        const int r = rowAt(0);
        if (r >= 0)
            m_intTopRow = r + 1;
    }
    // A grid that is not visible answers with the last top row noted, brought within the present
    // rows.
    return std::clamp(m_intTopRow, 1, std::max(1, rows() - 1));
}

void FlexGrid::setTopRow(int intRow)
{
    if (intRow < 1 || intRow >= rows())
        return;
    m_intTopRow = intRow;
    // The view must know the new rows and have laid them out before it scrolls, or the row wanted
    // may lie outside the scroll range.
    syncView();
    executeDelayedItemsLayout();
    scrollToRow(intRow, QAbstractItemView::PositionAtTop);
}

int FlexGrid::shownColumn(int intCol) const
{
    // The first shown column from intCol on, else the last one before it.
    const int n = m_model->exposedCols;
    for (int c = std::max(0, intCol); c < n; ++c)
        if (!isColumnHidden(c))
            return c;
    // Of columns 0 to 3 with only 3 hidden, shownColumn(3) finds nothing to the right and gives 2.
    for (int c = std::min(intCol, n) - 1; c >= 0; --c)
        if (!isColumnHidden(c))
            return c;
    // Reached when no column shows: the number comes back as it was given.
    return intCol;
}

void FlexGrid::scrollToRow(int intRow, QAbstractItemView::ScrollHint enmHint)
{
    // The view scrolls to a cell only when its column shows: a grid whose
    // column 0 holds a hidden identity is scrolled by its first shown one.
    const QModelIndex idx = m_model->index(intRow - 1, shownColumn(0));
    // The heading row becomes model row -1, which has no index, so asking for it scrolls nothing.
    if (!idx.isValid())
        return;
    // Scroll rows only: the horizontal position stays.
    const int h = horizontalScrollBar()->value();
    scrollTo(idx, enmHint);
    horizontalScrollBar()->setValue(h);
}

void FlexGrid::setHighLight(FlexHighLight enmHighLight)
{
    m_enmHighLight = enmHighLight;
    repaintCells();
}

void FlexGrid::setBackColorSel(const QColor &clr)
{
    m_clrBackSel = clr;
    repaintCells();
}

void FlexGrid::setForeColorSel(const QColor &clr)
{
    m_clrForeSel = clr;
    repaintCells();
}

// ---------------------------------------------------------------- styles

namespace {
// Names the one property a change sets; changeStyle ignores the other members of the CellStyle it
// is given.
enum StyleWhat { kStyleBold, kStyleSize, kStyleFore, kStyleBack };
} // namespace

void FlexGrid::changeStyle(int intRow, int intCol, int what, const CellStyle &value)
{
    if (!inRange(intRow, intCol))
        return;
    const auto sameValue = [what, &value](const CellStyle &s) {
        switch (what) {
        case kStyleBold: return s.bold == value.bold;
        case kStyleSize: return s.size == value.size;
        case kStyleFore: return s.fore == value.fore;
        default: return s.back == value.back;
        }
    };
    // Styles are changed by pointing the row to another shared list, not by editing the list.
    // Setting column 2 bold in 5000 unstyled rows builds a list for the first; the others match
    // the step noted for it and take the same pointer.
    RowData &rd = m_rows[size_t(intRow)];
    // The same change of the same list as a row before: the same result.
    for (const StyleStep &step : m_styleSteps)
        if (step.from == rd.styles && step.col == intCol && step.what == what && sameValue(step.value)) {
            // The pointer is still good: dropUnusedStyles clears the steps before it deletes any
            // list.
            rd.styles = step.to;
            repaintCells();
            return;
        }
    // A copy, because other rows may point to the same list.
    StyleList list = rd.styles ? *rd.styles : StyleList();
    auto cell = std::find_if(list.begin(), list.end(), [intCol](const auto &c) { return c.first == intCol; });
    if (cell == list.end()) {
        list.emplace_back(intCol, CellStyle());
        cell = list.end() - 1;
    }
    CellStyle &s = cell->second;
    switch (what) {
    case kStyleBold: s.bold = value.bold; break;
    case kStyleSize: s.size = value.size; break;
    case kStyleFore: s.fore = value.fore; break;
    default: s.back = value.back; break;
    }
    // May call dropUnusedStyles, which clears the steps, so the new step is noted afterwards. The
    // row still points to its old list here, which keeps that list alive as the step's starting
    // point.
    const StyleList *to = styleList(std::move(list));
    constexpr size_t kSteps = 8;
    StyleStep step{rd.styles, to, intCol, what, value};
    if (m_styleSteps.size() < kSteps)
        m_styleSteps.push_back(step);
    else
        m_styleSteps[m_nextStyleStep] = step;
    // The steps form a ring: the ninth replaces the first. While the vector fills, this index runs
    // along with its size, and dropUnusedStyles resets both together.
    m_nextStyleStep = (m_nextStyleStep + 1) % kSteps;
    rd.styles = to;
    repaintCells();
}

const FlexGrid::StyleList *FlexGrid::styleList(StyleList &&list)
{
    // Entries are compared in the order they stand, so the same styles set on columns in a
    // different order count as another list. That costs a little sharing but changes nothing on
    // screen.
    const auto same = [&list](const StyleList &other) {
        return std::equal(list.cbegin(), list.cend(), other.cbegin(), other.cend(), [](const auto &a, const auto &b) {
            return a.first == b.first && a.second.bold == b.second.bold && a.second.size == b.second.size
                   && a.second.fore == b.second.fore && a.second.back == b.second.back;
        });
    };
    // The lists made last are looked at: a load makes a few and asks for
    // them again and again.
    constexpr size_t kLooked = 32;
    // The clean-up below waits for 1024 lists, or for double the number that the last one kept:
    // after 3000 kept, it runs at 6000.
    const size_t n = m_styleLists.size();
    for (size_t i = n; i > 0 && n - i < kLooked; --i)
        if (same(*m_styleLists[i - 1]))
            return m_styleLists[i - 1].get();
    // Lists given up pile up no further than twice those in use.
    if (n >= std::max<size_t>(1024, 2 * m_intStyleListsKept))
        dropUnusedStyles();
    // Added after the clean-up, which would delete it, as no row points to it yet. Each list has
    // its own allocation, so pointers held by rows stay good when the vector grows.
    m_styleLists.push_back(std::make_unique<StyleList>(std::move(list)));
    return m_styleLists.back().get();
}

void FlexGrid::dropUnusedStyles()
{
    // The steps hold plain pointers to lists that may be deleted below. The rows to be kept must
    // stand in m_rows by now, since no other holder is looked at.
    m_styleSteps.clear();
    m_nextStyleStep = 0;
    // Neighbouring rows often share a list, so repeats next to each other are left out to keep
    // this short. Other repeats do no harm to the binary search.
    std::vector<const StyleList *> used;
    for (const RowData &rd : m_rows)
        if (rd.styles && (used.empty() || used.back() != rd.styles))
            used.push_back(rd.styles);
    std::sort(used.begin(), used.end());
    std::erase_if(m_styleLists, [&used](const std::unique_ptr<StyleList> &l) {
        return !std::binary_search(used.cbegin(), used.cend(), l.get());
    });
    m_intStyleListsKept = m_styleLists.size();
}

const FlexGrid::CellStyle *FlexGrid::styleOf(int intRow, int intCol) const
{
    if (!inRange(intRow, intCol))
        return nullptr;
    // The pointer returned leads into a shared list that a later dropUnusedStyles may delete, so
    // it is to be read at once and not kept.
    const RowData &rd = m_rows[size_t(intRow)];
    if (!rd.styles)
        return nullptr;
    for (const auto &cell : *rd.styles)
        if (cell.first == intCol)
            return &cell.second;
    return nullptr;
}

void FlexGrid::setCellFontBold(int intRow, int intCol, bool blnBold)
{
    CellStyle value;
    // 0 means plainly not bold, even in a grid whose font is bold; that differs from a negative
    // value, which leaves the grid's font as it is.
    value.bold = blnBold ? 1 : 0;
    changeStyle(intRow, intCol, kStyleBold, value);
}

bool FlexGrid::cellFontBold(int intRow, int intCol) const
{
    const CellStyle *s = styleOf(intRow, intCol);
    return s && s->bold > 0;
}

void FlexGrid::setCellFontSize(int intRow, int intCol, double dblPoints)
{
    CellStyle value;
    // A size of 0 or less gives the cell the grid's font size again.
    value.size = dblPoints;
    changeStyle(intRow, intCol, kStyleSize, value);
}

double FlexGrid::cellFontSize(int intRow, int intCol) const
{
    const CellStyle *s = styleOf(intRow, intCol);
    return s ? s->size : 0;
}

void FlexGrid::setCellForeColor(int intRow, int intCol, const QColor &clr)
{
    CellStyle value;
    // An invalid colour puts back the view's own, since the model passes on only valid ones.
    value.fore = clr;
    changeStyle(intRow, intCol, kStyleFore, value);
}

QColor FlexGrid::cellForeColor(int intRow, int intCol) const
{
    const CellStyle *s = styleOf(intRow, intCol);
    return s ? s->fore : QColor();
}

void FlexGrid::setCellBackColor(int intRow, int intCol, const QColor &clr)
{
    CellStyle value;
    value.back = clr;
    changeStyle(intRow, intCol, kStyleBack, value);
}

QColor FlexGrid::cellBackColor(int intRow, int intCol) const
{
    const CellStyle *s = styleOf(intRow, intCol);
    return s ? s->back : QColor();
}

template <class F> void FlexGrid::forFilled(F fn)
{
    // In single mode only the current cell is changed, even when a block is selected; otherwise
    // the whole block, whichever way it runs.
    if (m_enmFill == flexFillSingle) {
        fn(m_intRow, m_intCol);
        return;
    }
    for (int r = std::min(m_intRow, m_intRowSel); r <= std::max(m_intRow, m_intRowSel); ++r)
        for (int c = std::min(m_intCol, m_intColSel); c <= std::max(m_intCol, m_intColSel); ++c)
            fn(r, c);
}

void FlexGrid::setCellFontBold(bool blnBold)
{
    forFilled([&](int r, int c) { setCellFontBold(r, c, blnBold); });
}

void FlexGrid::setCellFontSize(double dblPoints)
{
    forFilled([&](int r, int c) { setCellFontSize(r, c, dblPoints); });
}

void FlexGrid::setCellForeColor(const QColor &clr)
{
    forFilled([&](int r, int c) { setCellForeColor(r, c, clr); });
}

void FlexGrid::setCellBackColor(const QColor &clr)
{
    forFilled([&](int r, int c) { setCellBackColor(r, c, clr); });
}

// ---------------------------------------------------------------- sorting

bool FlexGrid::readCellNumber(int intRow, int intCol, double &out) const
{
    // A row still in its block is read from the block where the column shows
    // it as read.
    QByteArrayView utf8;
    if (inRange(intRow, intCol) && readCell(m_rows[size_t(intRow)], intCol, utf8))
        return readNumber(utf8, out);
    return readNumber(textMatrix(intRow, intCol), out);
}

void FlexGrid::setSort(int intSort)
{
    if (intSort <= flexSortNone || intSort > flexSortCustom || rows() <= 2)
        return;
    // A custom sort without a comparing function leaves the rows as they are.
    if (intSort == flexSortCustom && !m_fnCompare)
        return;
    int first = 1, last = rows() - 1;
    // Only a block of several data rows limits the sort: Row 3 with RowSel 8 sorts rows 3 to 8. A
    // single current row, or a block that reaches the heading, sorts all data rows.
    if (m_intRow != m_intRowSel && std::min(m_intRow, m_intRowSel) >= 1) {
        first = std::min(m_intRow, m_intRowSel);
        last = std::max(m_intRow, m_intRowSel);
    }
    // The selected columns are the keys from left to right: with Col 1 and ColSel 2, column 2
    // decides only where column 1 is equal.
    const int c1 = std::min(m_intCol, m_intColSel);
    const int c2 = std::max(m_intCol, m_intColSel);
    const int nKeys = c2 - c1 + 1;
    const int n = last - first + 1;
    if (n < 2 || m_intCols == 0)
        return;

    const bool descending = intSort == flexSortGenericDescending ||
                            intSort == flexSortNumericDescending ||
                            intSort == flexSortStringNoCaseDescending ||
                            intSort == flexSortStringDescending;
    // Relies on the generic and numeric constants lying next to each other in value, as does the
    // test for generic further down.
    const bool numeric = intSort >= flexSortGenericAscending && intSort <= flexSortNumericDescending;

    // A column of numbers already in order (a list read by number) stays as
    // it is, found without a key or an order per row.
    if (numeric && nKeys == 1) {
        // Equal neighbours count as in order. A cell that is not a number ends this short way,
        // because texts among numbers need the full comparison.
        bool blnInOrder = true;
        double prev = 0;
        for (int r = first; r <= last && blnInOrder; ++r) {
            double num = 0;
            if (!readCellNumber(r, c1, num))
                blnInOrder = false;
            else if (r > first && (descending ? num > prev : num < prev))
                blnInOrder = false;
            prev = num;
        }
        if (blnInOrder) {
            repaintCells();
            return;
        }
    }

    std::vector<int> order(static_cast<size_t>(n));
    // Holds grid row numbers from first on, not positions from 0, so the keys are found at r -
    // first.
    std::iota(order.begin(), order.end(), first);

    // Numbers are read once per cell, not once per comparison.
    std::vector<SortKey> keys;
    if (numeric) {
        // Laid out row by row: with first 3 and two keys, the second key of row 5 stands at (5 -
        // 3) * 2 + 1 = 5.
        keys.resize(size_t(n) * size_t(nKeys));
        for (int i = 0; i < n; ++i)
            for (int k = 0; k < nKeys; ++k) {
                SortKey &sk = keys[size_t(i) * size_t(nKeys) + size_t(k)];
                sk.isNum = readCellNumber(first + i, c1 + k, sk.num);
            }
    }

    // Compares in ascending sense by grid row number. The rows must therefore stay in place until
    // the whole order is known, for the custom function as well.
    auto cellCompare = [&](int ra, int rb) -> int {
        if (intSort == flexSortCustom)
            return m_fnCompare(ra, rb);
        for (int k = 0; k < nKeys; ++k) {
            int cmp = 0;
            if (numeric) {
                const SortKey &ka = keys[size_t(ra - first) * size_t(nKeys) + size_t(k)];
                const SortKey &kb = keys[size_t(rb - first) * size_t(nKeys) + size_t(k)];
                if (ka.isNum && kb.isNum) {
                    // Two numbers are settled here; equal ones go on to the next key without their
                    // texts being read, so "1,0" and "1" tie.
                    cmp = compareNumbers(ka.num, kb.num);
                    if (cmp != 0)
                        return cmp;
                    continue;
                }
            }
            const QString a = textMatrix(ra, c1 + k);
            const QString b = textMatrix(rb, c1 + k);
            switch (intSort) {
            case flexSortGenericAscending:
            case flexSortGenericDescending:
            case flexSortNumericAscending:
            case flexSortNumericDescending: {
                const SortKey &ka = keys[size_t(ra - first) * size_t(nKeys) + size_t(k)];
                const SortKey &kb = keys[size_t(rb - first) * size_t(nKeys) + size_t(k)];
                const bool generic = intSort <= flexSortGenericDescending;
                if (generic)
                    // Two numbers were compared above: a number and a text,
                    // or two texts, compare as texts ("9" before "A1").
                    cmp = a.compare(b, Qt::CaseInsensitive);
                else if (ka.isNum != kb.isNum)
                    // Texts that are not numbers come before the numbers.
                    cmp = ka.isNum ? 1 : -1;
                else
                    cmp = a.compare(b);
                break;
            }
            case flexSortStringNoCaseAscending:
            case flexSortStringNoCaseDescending:
                cmp = a.compare(b, Qt::CaseInsensitive);
                break;
            default:
                cmp = a.compare(b, Qt::CaseSensitive);
                break;
            }
            if (cmp != 0)
                return cmp;
        }
        return 0;
    };

    // A descending sort turns the comparison round, not the finished list, so equal rows keep
    // their order. It also puts the texts that a numeric sort places first after the numbers. A
    // custom sort is not turned round.
    const auto before = [&](int ra, int rb) {
        const int cmp = cellCompare(ra, rb);
        return descending ? cmp > 0 : cmp < 0;
    };
    // Rows already in order (a list read in the order it is shown) stay
    // where they are: the stable sort would leave them so.
    if (std::is_sorted(order.begin(), order.end(), before)) {
        repaintCells();
        return;
    }
    // Rows in the opposite order, no two equal (a list read by number
    // descending), are the stable sort's result reversed.
    if (std::adjacent_find(order.begin(), order.end(), [&](int ra, int rb) { return !before(rb, ra); }) == order.end())
        std::reverse(order.begin(), order.end());
    else
        std::stable_sort(order.begin(), order.end(), before);

    // Whole rows are moved, with their texts or block row, styles and heights. A row number occurs
    // once in order, so no row is taken twice.
    std::vector<RowData> sorted;
    sorted.reserve(size_t(n));
    for (int r : order)
        sorted.push_back(std::move(m_rows[size_t(r)]));
    for (int i = 0; i < n; ++i)
        m_rows[size_t(first + i)] = std::move(sorted[size_t(i)]);
    // The heights went with their rows, but the view's sections stayed where they were. The row
    // count is the same, so no syncView would put this right.
    if (m_intCustomHeights > 0)
        applyRowHeights();
    repaintCells();
}

// ---------------------------------------------------------------- view

QModelIndex FlexGrid::cellIndex(int intRow, int intCol) const
{
    syncView();
    // Synchronised first so that a row just added has an index. Row 0 gives an invalid one, as the
    // heading is not in the model.
    return m_model->index(intRow - 1, intCol);
}

void FlexGrid::structureChanged()
{
    m_blnDirty = true;
    // A thousand addItem calls in a row queue a single synchronisation, run when control returns
    // to the event loop.
    if (!m_blnSyncQueued) {
        m_blnSyncQueued = true;
        QTimer::singleShot(0, this, [this] {
            // Cleared first, so a change of shape made during the synchronisation can queue
            // another. The grid is the timer's context object, so a grid already destroyed is not
            // called.
            m_blnSyncQueued = false;
            syncView();
        });
    }
}

void FlexGrid::syncView() const
{
    if (!m_blnDirty)
        return;
    // Cleared before the model speaks: its signals can lead back here, and placeCurrent returns at
    // once while the flag is set.
    m_blnDirty = false;
    const int dataRows = rows() - 1;
    // Rows leaving the view move its current cell: the grid's own Row was
    // set when they left and is placed below, so the view's move is no move
    // of the user's (no RowColChange, no SelChange).
    const bool blnWasPlacing = std::exchange(m_blnPlacing, true);
    // A change of columns resets the model, after which widths and heights are given again. With
    // the columns unchanged, rows are only added or removed at the end, which keeps the column
    // sections as they are.
    if (m_model->exposedCols != m_intCols) {
        const int top = m_intTopRow;
        m_model->resetTo(dataRows, m_intCols);
        applyColumns();
        if (m_intCustomHeights > 0)
            applyRowHeights();
        m_intTopRow = top;
    } else if (dataRows > m_model->exposedRows) {
        m_model->growTo(dataRows);
        if (m_intCustomHeights > 0)
            applyRowHeights();
    } else if (dataRows < m_model->exposedRows) {
        m_model->shrinkTo(dataRows);
        if (m_intCustomHeights > 0)
            applyRowHeights();
    }
    // Comes after the counts are right, so the header is told only of columns it has.
    m_model->headingsChanged(m_intCols);
    m_blnPlacing = blnWasPlacing;
    placeCurrent();
    repaintCells();
}

void FlexGrid::applyColumns() const
{
    // Noted and left for holdHeadings, which calls again at the last release.
    if (m_model->headingsHeld()) {
        m_blnColumnsPending = true;
        return;
    }
    if (m_model->exposedCols != m_intCols)
        return;
    QHeaderView *h = horizontalHeader();
    for (int c = 0; c < m_intCols; ++c)
        applyColumnWidth(h, c, m_colWidths.at(c));
}

void FlexGrid::applyRowHeights() const
{
    QHeaderView *v = verticalHeader();
    const int def = v->defaultSectionSize();
    // The shorter of the two counts is used, so neither a missing section nor a missing row is
    // touched.
    const int n = std::min(m_model->exposedRows, rows() - 1);
    for (int r = 1; r <= n; ++r) {
        const int h = m_rows[size_t(r)].heightTwips;
        const int px = h >= 0 ? mintTwipsToPixels(h) : def;
        // Only differing heights are set, so in a long list the many rows of default height cost
        // one comparison each.
        if (v->sectionSize(r - 1) != px)
            v->resizeSection(r - 1, px);
    }
}

void FlexGrid::placeCurrent() const
{
    // The model must match the grid before an index can be taken; syncView calls again once it
    // does. The heading row has no index to stand on.
    if (m_blnDirty || m_intRow < 1)
        return;
    // The view's current cell stands in a shown column: from a hidden one
    // its arrow keys would not move (the grid's Col stays as set).
    const QModelIndex idx = m_model->index(m_intRow - 1, shownColumn(m_intCol));
    if (!idx.isValid() || idx == currentIndex())
        return;
    auto *self = const_cast<FlexGrid *>(this);
    m_blnPlacing = true;
    // Only the current index moves: no scrolling (TopRow is the window's),
    // no signal.
    const bool autoScroll = hasAutoScroll();
    self->setAutoScroll(false);
    self->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
    self->setAutoScroll(autoScroll);
    m_blnPlacing = false;
}

QModelIndex FlexGrid::moveCursor(CursorAction enmAction, Qt::KeyboardModifiers modifiers)
{
    // A column hidden after the current cell was placed: the move starts
    // from the row's first shown column.
    const QModelIndex current = currentIndex();
    if (current.isValid() && isColumnHidden(current.column())) {
        const QModelIndex shown = m_model->index(current.row(), shownColumn(current.column()));
        if (shown.isValid() && shown != current) {
            // This sideways step is not the user's move, so currentChanged must not report it. The
            // index returned below is what the view goes to next, and that is reported.
            const bool blnWasPlacing = std::exchange(m_blnPlacing, true);
            selectionModel()->setCurrentIndex(shown, QItemSelectionModel::NoUpdate);
            m_blnPlacing = blnWasPlacing;
        }
    }
    return QTableView::moveCursor(enmAction, modifiers);
}

void FlexGrid::repaintCells() const
{
    // One request until the view paints: asking again for every cell of a
    // long list cost more than the cells themselves.
    if (m_blnRepaintAsked)
        return;
    // viewportEvent clears this at the next Paint event; until then further requests are covered
    // by the one made here.
    m_blnRepaintAsked = true;
    viewport()->update();
}

void FlexGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // Leaves out the moves the grid makes itself, and the loss of the current cell when rows go.
    if (m_blnPlacing || !current.isValid())
        return;
    const int r = current.row() + 1;
    const int c = current.column();
    if (r == m_intRow && c == m_intCol && m_intRowSel == r && m_intColSel == c)
        return;
    // The numbers are set before the signals are sent, so a receiver that asks for the row gets
    // the new one. A move by the user also ends any block.
    m_intRow = m_intRowSel = r;
    m_intCol = m_intColSel = c;
    if (m_blnRowBlock)
        selectWholeRows();
    repaintCells();
    Q_EMIT rowColChange();
    Q_EMIT selChange();
}

void FlexGrid::focusInEvent(QFocusEvent *e)
{
    QTableView::focusInEvent(e);
    repaintCells();
    Q_EMIT gotFocus();
}

void FlexGrid::focusOutEvent(QFocusEvent *e)
{
    QTableView::focusOutEvent(e);
    repaintCells();
    Q_EMIT lostFocus();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent *e)
{
    QTableView::mouseDoubleClickEvent(e);
    // A double click beside the cells, or with another button, sends no signal.
    if (e->button() == Qt::LeftButton && indexAt(e->position().toPoint()).isValid())
        Q_EMIT dblClick();
}

void FlexGrid::selectWholeRows()
{
    m_intCol = 0;
    m_intColSel = std::max(0, m_intCols - 1);
}

void FlexGrid::extendTo(int intRow)
{
    // Keeps the heading out of the block: a target of 0 or less becomes 1. In a grid with only the
    // heading the result is 1 as well, and the next test ends the call.
    intRow = std::clamp(intRow, 1, std::max(1, rows() - 1));
    if (intRow >= rows())
        return;
    selectWholeRows();
    // m_intRow stays as the fixed end and only m_intRowSel moves. While the mouse is dragged
    // inside one row nothing changes, so no signal is sent.
    const bool blnMoved = intRow != m_intRowSel;
    m_intRowSel = intRow;
    scrollToRow(intRow, QAbstractItemView::EnsureVisible);
    repaintCells();
    if (blnMoved)
        Q_EMIT selChange();
}

void FlexGrid::mousePressEvent(QMouseEvent *e)
{
    m_blnDragging = false;
    if (!m_blnRowBlock || e->button() != Qt::LeftButton) {
        QTableView::mousePressEvent(e);
        return;
    }
    const QModelIndex idx = indexAt(e->position().toPoint());
    if (!idx.isValid()) {
        QTableView::mousePressEvent(e);
        return;
    }
    // The view does not get this press: it would move the current cell, which has to stay as the
    // fixed end of the block.
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) {
        // The block grows from the current row to the row clicked.
        if (focusPolicy() & Qt::ClickFocus)
            setFocus(Qt::MouseFocusReason);
        extendTo(idx.row() + 1);
    } else {
        QTableView::mousePressEvent(e);
        // A click on the current cell collapses a block all the same.
        const int r = idx.row() + 1;
        // The press above may already have come through currentChanged, which set the rows and
        // sent the signals; then this is false and they are not sent twice. With a block from 3 to
        // 7, a click on the current cell in row 3 moves nothing in the view, so the collapse is
        // reported here.
        const bool blnCollapse = m_intRow != r || m_intRowSel != r;
        m_intRow = m_intRowSel = r;
        selectWholeRows();
        repaintCells();
        if (blnCollapse) {
            Q_EMIT rowColChange();
            Q_EMIT selChange();
        }
    }
    m_blnDragging = true;
}

void FlexGrid::mouseMoveEvent(QMouseEvent *e)
{
    if (!m_blnRowBlock || !m_blnDragging || !(e->buttons() & Qt::LeftButton)) {
        QTableView::mouseMoveEvent(e);
        return;
    }
    // Above or below the rows shown: the block follows to the row at the
    // edge (the view scrolls by one row at a time as the mouse moves on).
    const QRect area = viewport()->rect();
    // The position is held inside the viewport so that rowAt finds the row at the edge. Below the
    // last row it finds none, and the last row is taken.
    const int y = std::clamp(int(e->position().y()), area.top(), area.bottom());
    int r = rowAt(y);
    if (r < 0)
        r = m_model->exposedRows - 1;
    // One row past the edge: with view row 10 at the top and the mouse above it, the target is
    // view row 9, and extendTo scrolls it into sight.
    if (e->position().y() < area.top())
        --r;
    else if (e->position().y() > area.bottom())
        ++r;
    // Above the first row r is -1 and nothing happens; otherwise view row r is grid row r + 1.
    if (r >= 0)
        extendTo(r + 1);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent *e)
{
    m_blnDragging = false;
    QTableView::mouseReleaseEvent(e);
}

void FlexGrid::keyPressEvent(QKeyEvent *e)
{
    if (m_blnRowBlock && e->modifiers() == Qt::ShiftModifier && rows() > 1) {
        // One row less than fits, so a row stays in sight between pages: 300 pixels at 20 each
        // give 15 - 1 = 14. The bounds of 1 prevent a division by zero and a page of no rows.
        const int page = std::max(1, viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()) - 1);
        // Marks a key not handled here. 0 or -1 would not do, since Page Up near the top gives
        // such targets, which extendTo then brings to row 1.
        int target = INT_MIN;
        switch (e->key()) {
        case Qt::Key_Up: target = m_intRowSel - 1; break;
        case Qt::Key_Down: target = m_intRowSel + 1; break;
        case Qt::Key_PageUp: target = m_intRowSel - page; break;
        case Qt::Key_PageDown: target = m_intRowSel + page; break;
        case Qt::Key_Home: target = 1; break;
        case Qt::Key_End: target = rows() - 1; break;
        default: break;
        }
        if (target != INT_MIN) {
            extendTo(target);
            e->accept();
            return;
        }
    }
    QTableView::keyPressEvent(e);
}

bool FlexGrid::viewportEvent(QEvent *e)
{
    // A change of shape not yet handed to the view is handed over before the
    // grid is painted.
    if (e->type() == QEvent::Paint) {
        // Cleared before anything is drawn, so that a change from here on can ask for a new paint.
        m_blnRepaintAsked = false;
        if (m_blnDirty) {
            // The present paint is given up, as it was meant for the old shape, and a new one is
            // asked for. That one finds the shape in step and goes on to the view, so this does
            // not repeat by itself.
            syncView();
            viewport()->update();
            return true;
        }
    }
    return QTableView::viewportEvent(e);
}
