// Filling, scrolling, sorting and appending to a FlexGrid of 100,000 rows, against the same rows in
// a table view over the toolkit's item model (one item object per cell).
// Prints the times of both and their ratio.
//
//   bench_flexgrid [--small]      (--small: 10,000 rows)
#include "datagen.h"

#include "ui/flexgrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTableView>

#include <cstdio>

namespace {

// Replaced in main by the size asked for before the first use; cell, scrollThrough and the final
// checks all read it, so it must not change once the filling has begun.
int g_intRows = 100000;
constexpr int kCols = 6;

// The text of row r, counted from 1, in column c. Column 1 falls as r rises: with 100,000 rows,
// row 1 gets 99999 and the last row 0, so an ascending sort on it has to reverse the whole order.
QString cell(int r, int c)
{
    switch (c) {
    case 0: return QString::number(r);
    case 1: return QString::number(g_intRows - r);
    case 2: return QStringLiteral("Cliente numero %1").arg(r);
    case 3: return QStringLiteral("Via Roma %1").arg(r % 300);
    case 4: return QStringLiteral("Milano");
    default: return QStringLiteral("%1,00").arg(r % 977);
    }
}

// The caller passes the way to scroll because the two views have different calls for it; the row
// handed over counts from 1.
template <class View, class Scroll>
qint64 scrollThrough(View &view, Scroll scrollTo)
{
    QElapsedTimer t;
    t.start();
    // With 100,000 rows the step is 2,000, so the tops are 1, 2001 and so on to 98001: 50
    // positions. The row count must be at least 50, or the integer division gives a step of 0 and
    // the loop does not advance.
    for (int top = 1; top < g_intRows; top += g_intRows / 50) {
        scrollTo(top);
        // repaint() paints before it returns, where update() would leave the painting to the event
        // loop, outside the measured time.
        view.viewport()->repaint();
    }
    return t.elapsed();
}

} // namespace

int main(int argc, char **argv)
{
    // Has to come before the QApplication, which picks its platform plugin on construction. A
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    g_intRows = mintBenchSize(g_intRows, 10000);

    QElapsedTimer t;
    t.start();
    FlexGrid grid;
    grid.resize(1000, 700);
    grid.show();
    grid.setFormatString(QStringLiteral("<ID |<Codice |<Ragione sociale |<Indirizzo |<Comune |<Importo"));
    // One row more than the data, since the filling starts at row 1 and leaves row 0 alone.
    grid.setRows(g_intRows + 1);
    for (int r = 1; r <= g_intRows; ++r)
        for (int c = 0; c < kCols; ++c)
            grid.setTextMatrix(r, c, cell(r, c));
    // The events still pending from showing and filling are handled before the clock is read, so
    // that their work counts as filling.
    QCoreApplication::processEvents();
    const qint64 flexFill = t.elapsed();
    const qint64 flexScroll = scrollThrough(grid, [&](int top) { grid.setTopRow(top); });

    t.restart();
    // The item model filled before any view watches it (its quickest way).
    QStandardItemModel model(g_intRows, kCols);
    // Model rows count from 0, so grid row r goes to model row r - 1. The model takes ownership of
    // the items.
    for (int r = 1; r <= g_intRows; ++r)
        for (int c = 0; c < kCols; ++c)
            model.setItem(r - 1, c, new QStandardItem(cell(r, c)));
    QTableView view;
    view.resize(1000, 700);
    view.setModel(&model);
    view.show();
    QCoreApplication::processEvents();
    const qint64 itemFill = t.elapsed();
    const qint64 itemScroll = scrollThrough(view, [&](int top) {
        view.scrollTo(model.index(top - 1, 0), QAbstractItemView::PositionAtTop);
    });

    // Sorting on the numeric code column, against the view's own sort.
    t.restart();
    // setSort is given no column: the sort follows the current cell, put here on column 1.
    grid.setRow(1);
    grid.setCol(1);
    grid.setSort(flexSortNumericAscending);
    const qint64 flexSort = t.elapsed();
    t.restart();
    // As text "10" would sort before "9", so the codes become integers first; this conversion is
    // part of the model's sort time.
    for (int r = 0; r < g_intRows; ++r)
        model.item(r, 1)->setData(model.item(r, 1)->text().toInt(), Qt::DisplayRole);
    model.sort(1);
    const qint64 itemSort = t.elapsed();

    // Appending one row at a time, as the lists fill themselves.
    t.restart();
    FlexGrid appended;
    appended.setFormatString(QStringLiteral("<A |<B"));
    appended.setRows(1);
    for (int r = 0; r < g_intRows; ++r)
        appended.addItem({QString::number(r), QStringLiteral("x")});
    QCoreApplication::processEvents();
    const qint64 flexAppend = t.elapsed();
    t.restart();
    QStandardItemModel appendedModel(0, 2);
    for (int r = 0; r < g_intRows; ++r)
        appendedModel.appendRow({new QStandardItem(QString::number(r)), new QStandardItem(QStringLiteral("x"))});
    const qint64 itemAppend = t.elapsed();

    // Checked after the timed parts. With 10,000 rows, row 1 must now hold "0" and row 10000
    // "9999".
    mblnBenchCheck(grid.rows() == g_intRows + 1 && grid.textMatrix(1, 1) == QLatin1String("0")
                       && grid.textMatrix(g_intRows, 1) == QString::number(g_intRows - 1),
                   QStringLiteral("the grid does not hold its rows in the code's order"));
    mblnBenchCheck(appended.rows() == g_intRows + 1,
                   QStringLiteral("the grid holds %1 rows appended of %2").arg(appended.rows() - 1).arg(g_intRows));
    std::printf("rows: %d, columns: %d\n", g_intRows, kCols);
    // Below 1 the grid is the quicker one. The times are whole milliseconds, so a model time of 0
    // is possible and prints a ratio of 0.00 instead of dividing by it.
    std::printf("fill   FlexGrid %6lld ms   item model %6lld ms   ratio %.2f\n", flexFill, itemFill,
                itemFill ? double(flexFill) / double(itemFill) : 0.0);
    std::printf("scroll FlexGrid %6lld ms   item model %6lld ms   ratio %.2f\n", flexScroll,
                itemScroll, itemScroll ? double(flexScroll) / double(itemScroll) : 0.0);
    std::printf("sort   FlexGrid %6lld ms   item model %6lld ms   ratio %.2f\n", flexSort, itemSort,
                itemSort ? double(flexSort) / double(itemSort) : 0.0);
    std::printf("append FlexGrid %6lld ms   item model %6lld ms   ratio %.2f\n", flexAppend,
                itemAppend, itemAppend ? double(flexAppend) / double(itemAppend) : 0.0);
    return mintBenchExit();
}
