// FlexGrid and the grid conventions: addressing, layout, sorting, styles,
// the empty state, focus colours, the rows panel and a list of 100,000 rows.
#include "windowdriver.h"

#include "core/db.h"
#include "core/dbtexts.h"
#include "testharness.h"
#include "ui/flexgrid.h"
#include "ui/gridconventions.h"
#include "ui/twips.h"

#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QVBoxLayout>

namespace {

void fill(FlexGrid &g, const QList<QStringList> &rows)
{
    g.setRows(1);
    for (const QStringList &r : rows)
        g.addItem(r);
}

// Every cell of a grid, row by row, headings included.
QList<QStringList> allCells(const FlexGrid &g)
{
    QList<QStringList> out;
    for (int r = 0; r < g.rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < g.cols(); ++c)
            cells << g.textMatrix(r, c);
        out << cells;
    }
    return out;
}

std::shared_ptr<const DbTexts> readTexts(const QString &sql)
{
    DbConn conn;
    DbError err;
    auto texts = std::make_shared<DbTexts>();
    if (dbOpen(conn, err)) {
        dbQueryTexts(conn, sql, {}, *texts, err);
        mCloseDb(conn);
    }
    return texts;
}

} // namespace

class TestFlexGrid : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void formatStringAndAddressing();
    void widthsInTwipsAndHiddenColumns();
    void rowsAddRemoveAndClear();
    void sortKinds_data();
    void sortKinds();
    void sortRangeAndKeyColumns();
    void customSortIsThreeWay();
    void cellStylesOnSelection();
    void neverEdits();
    void userMovesEmitSignalsCodeDoesNot();
    void selectGridRow_data();
    void selectGridRow();
    void emptyGridAndAddRecord();
    void focusColoursAndWrappingKeys();
    void rowsPanel();
    void hundredThousandRows();
    void cellsPaintedAsTheStylePaintsThem();
    void headingsPaintedAsTheHeaderPaintsThem();
    void scrollBarsShowTheListAndTheGridState();
    void cellChangesRepaintAfterAHiddenChange();
    void longListGivenUp();
    void rowsFromReadTextsMadeWhenAskedFor();
    void rowLooksThroughLoadSortAndReload();
    void layoutAgainAfterChanges();
    void formatWidthsByFont();
};

void TestFlexGrid::formatStringAndAddressing()
{
    FlexGrid g;
    g.setFormatString(QStringLiteral("<ID |^Numero |>Totale €"));
    QCOMPARE(g.cols(), 3);
    QCOMPARE(g.rows(), 2);
    // The heading is the text after the alignment mark, trailing blank kept.
    QCOMPARE(g.textMatrix(0, 0), QStringLiteral("ID "));
    QCOMPARE(g.textMatrix(0, 1), QStringLiteral("Numero "));
    QCOMPARE(g.textMatrix(0, 2), QStringLiteral("Totale €"));
    QCOMPARE(g.colAlignment(0), flexAlignLeftCenter);
    QCOMPARE(g.colAlignment(1), flexAlignCenterCenter);
    QCOMPARE(g.colAlignment(2), flexAlignRightCenter);
    QCOMPARE(g.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Numero "));

    g.setRows(4);
    g.setTextMatrix(3, 2, QStringLiteral("1.234,50"));
    QCOMPARE(g.textMatrix(3, 2), QStringLiteral("1.234,50"));
    QCOMPARE(g.model()->data(g.cellIndex(3, 2)).toString(), QStringLiteral("1.234,50"));
    QVERIFY(g.model()->data(g.cellIndex(3, 2), Qt::TextAlignmentRole).value<Qt::Alignment>() &
            Qt::AlignRight);
    // Out of range reads are empty and writes are ignored.
    QCOMPARE(g.textMatrix(4, 0), QString());
    g.setTextMatrix(9, 9, QStringLiteral("x"));
    QCOMPARE(g.rows(), 4);
    g.setRow(3);
    g.setCol(2);
    QCOMPARE(g.text(), QStringLiteral("1.234,50"));
    g.setTag(QStringLiteral("empty"));
    QCOMPARE(g.tag(), QStringLiteral("empty"));
}

void TestFlexGrid::widthsInTwipsAndHiddenColumns()
{
    FlexGrid g;
    g.resize(600, 300);
    g.show();
    g.setFormatString(QStringLiteral("<ID |<Codice |<Descrizione"));
    g.setColWidth(0, 0);
    g.setColWidth(1, 1500);
    g.setColWidth(2, 3000);
    QTRY_VERIFY_WITH_TIMEOUT(g.horizontalHeader()->isSectionHidden(0), kWaitBoundMs);
    QCOMPARE(g.horizontalHeader()->sectionSize(1), mintTwipsToPixels(1500));
    QCOMPARE(g.horizontalHeader()->sectionSize(2), 200);
    QCOMPARE(g.colWidth(1), 1500);
    // A hidden column keeps its data.
    g.setTextMatrix(1, 0, QStringLiteral("42"));
    QCOMPARE(g.textMatrix(1, 0), QStringLiteral("42"));
    g.setColWidth(0, 700);
    QVERIFY(!g.horizontalHeader()->isSectionHidden(0));
    g.setRowHeight(1, 400);
    QCOMPARE(g.rowHeight(1), 400);
    QTRY_COMPARE_WITH_TIMEOUT(g.verticalHeader()->sectionSize(0), mintTwipsToPixels(400), kWaitBoundMs);
}

void TestFlexGrid::rowsAddRemoveAndClear()
{
    FlexGrid g;
    g.setFormatString(QStringLiteral("<A |<B"));
    g.setTextMatrix(1, 0, QStringLiteral("first"));
    g.addItem({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("ignored")});
    g.addItem({QStringLiteral("before")}, 2);
    QCOMPARE(mGridColumn(&g, 0), (QStringList{"first", "before", "x"}));
    QCOMPARE(g.textMatrix(3, 1), QStringLiteral("y"));
    g.removeItem(2);
    QCOMPARE(mGridColumn(&g, 0), (QStringList{"first", "x"}));
    g.removeItem(1);
    // The last data row stays, emptied.
    g.removeItem(1);
    QCOMPARE(g.rows(), 2);
    QCOMPARE(g.textMatrix(1, 0), QString());
    g.setTextMatrix(1, 1, QStringLiteral("v"));
    g.clear();
    QCOMPARE(g.rows(), 2);
    QCOMPARE(g.textMatrix(0, 0), QString());
    QCOMPARE(g.textMatrix(1, 1), QString());
}

void TestFlexGrid::sortKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QStringList>("expected");
    const QStringList codes{"10", "9", "100", "1.234", "-2"};
    QTest::newRow("numeric ascending") << int(flexSortNumericAscending) << codes
                                       << QStringList{"-2", "9", "10", "100", "1.234"};
    QTest::newRow("numeric descending") << int(flexSortNumericDescending) << codes
                                        << QStringList{"1.234", "100", "10", "9", "-2"};
    const QStringList amounts{"10,00", "9,00", "1.000,50", "0,99"};
    QTest::newRow("numeric amounts") << int(flexSortNumericAscending) << amounts
                                     << QStringList{"0,99", "9,00", "10,00", "1.000,50"};
    QTest::newRow("text amounts") << int(flexSortStringAscending) << amounts
                                  << QStringList{"0,99", "1.000,50", "10,00", "9,00"};
    const QStringList names{"rossi", "Bianchi", "Rossi", "bianchi"};
    QTest::newRow("case-sensitive") << int(flexSortStringAscending) << names
                                    << QStringList{"Bianchi", "Rossi", "bianchi", "rossi"};
    QTest::newRow("case-sensitive descending") << int(flexSortStringDescending) << names
                                               << QStringList{"rossi", "bianchi", "Rossi", "Bianchi"};
    QTest::newRow("no case, stable") << int(flexSortStringNoCaseAscending) << names
                                     << QStringList{"Bianchi", "bianchi", "rossi", "Rossi"};
    const QStringList mixed{"b", "10", "A", "9"};
    // Generic: two numbers compare as numbers, a number and a text or two
    // texts as texts (a digit comes before a letter).
    QTest::newRow("generic") << int(flexSortGenericAscending) << mixed
                             << QStringList{"9", "10", "A", "b"};
    QTest::newRow("generic descending") << int(flexSortGenericDescending) << mixed
                                        << QStringList{"b", "A", "10", "9"};
    QTest::newRow("generic, postal codes") << int(flexSortGenericAscending)
                                           << QStringList{"A1", "9", "00100", "10100"}
                                           << QStringList{"9", "00100", "10100", "A1"};
    QTest::newRow("generic, agencies") << int(flexSortGenericAscending) << QStringList{"X", "9", "10"}
                                       << QStringList{"9", "10", "X"};
    QTest::newRow("generic, phones") << int(flexSortGenericAscending) << QStringList{"a1", "5", "40"}
                                     << QStringList{"5", "40", "a1"};
    // A list read in the opposite order: reversed whole, or with equal keys
    // kept in the order they came (the ID column tells them apart).
    QTest::newRow("opposite order") << int(flexSortNumericAscending) << QStringList{"50", "49", "7", "-1"}
                                    << QStringList{"-1", "7", "49", "50"};
    QTest::newRow("opposite order, equal keys") << int(flexSortNumericAscending)
                                                << QStringList{"50", "7", "7", "-1"}
                                                << QStringList{"-1", "7", "7", "50"};
    // Already in order: nothing moves; a text that is not a number, or a
    // number written with a thousands point, still sorts in its place.
    QTest::newRow("in order, equal keys") << int(flexSortNumericAscending) << QStringList{"-1", "7", "7", "50"}
                                          << QStringList{"-1", "7", "7", "50"};
    QTest::newRow("in order, descending") << int(flexSortNumericDescending) << QStringList{"50", "7", "7", "-1"}
                                          << QStringList{"50", "7", "7", "-1"};
    QTest::newRow("in order but a text") << int(flexSortNumericAscending) << QStringList{"1", "2", "x", "3"}
                                         << QStringList{"x", "1", "2", "3"};
    QTest::newRow("in order but a thousand") << int(flexSortNumericAscending)
                                             << QStringList{"1", "2", "1.000", "3"}
                                             << QStringList{"1", "2", "3", "1.000"};
    QTest::newRow("generic, in order but a text") << int(flexSortGenericAscending) << QStringList{"1", "b", "2"}
                                                  << QStringList{"1", "2", "b"};
}

void TestFlexGrid::sortKinds()
{
    QFETCH(int, kind);
    QFETCH(QStringList, cells);
    QFETCH(QStringList, expected);
    FlexGrid g;
    g.setFormatString(QStringLiteral("<ID |<Valore"));
    QList<QStringList> rows;
    for (int i = 0; i < cells.size(); ++i)
        rows << QStringList{QString::number(i), cells.at(i)};
    fill(g, rows);
    g.setRow(1);
    g.setRowSel(1);
    g.setCol(1);
    g.setColSel(1);
    g.setSort(kind);
    QCOMPARE(mGridColumn(&g, 1), expected);
    // The heading stays and each row moved whole.
    QCOMPARE(g.textMatrix(0, 1), QStringLiteral("Valore"));
    for (int r = 1; r < g.rows(); ++r)
        QCOMPARE(g.textMatrix(r, 1), cells.at(g.textMatrix(r, 0).toInt()));
    // Equal keys keep their order.
    for (int r = 2; r < g.rows(); ++r)
        if (g.textMatrix(r, 1) == g.textMatrix(r - 1, 1))
            QVERIFY(g.textMatrix(r, 0).toInt() > g.textMatrix(r - 1, 0).toInt());
}

void TestFlexGrid::sortRangeAndKeyColumns()
{
    FlexGrid g;
    g.setFormatString(QStringLiteral("<A |<B |<C"));
    fill(g, {{"x", "2", "b"}, {"x", "1", "z"}, {"y", "1", "a"}, {"x", "1", "c"}});
    // Keys are the columns Col..ColSel, left to right.
    g.setRow(1);
    g.setCol(1);
    g.setColSel(2);
    g.setSort(flexSortGenericAscending);
    QCOMPARE(mGridColumn(&g, 2), (QStringList{"a", "c", "z", "b"}));
    // Row..RowSel limits the rows sorted.
    g.setRow(2);
    g.setRowSel(3);
    g.setCol(2);
    g.setColSel(2);
    g.setSort(flexSortStringDescending);
    QCOMPARE(mGridColumn(&g, 2), (QStringList{"a", "z", "c", "b"}));
}

void TestFlexGrid::customSortIsThreeWay()
{
    FlexGrid g;
    g.setFormatString(QStringLiteral("<Data |<Prot"));
    fill(g, {{"05/03/2024", "2"}, {"01/12/2023", "7"}, {"05/03/2024", "1"}, {"31/01/2024", "3"}});
    // By date as yyyymmdd, then by protocol.
    g.setCompare([&g](int r1, int r2) {
        auto key = [&g](int r) {
            const QString d = g.textMatrix(r, 0);
            return (d.right(4) + d.mid(3, 2) + d.left(2)).toLongLong() * 1000 +
                   g.textMatrix(r, 1).toLongLong();
        };
        const int a = key(r1), b = key(r2);
        return a < b ? -1 : (a > b ? 1 : 0);
    });
    g.setRow(1);
    g.setRowSel(1);
    g.setSort(flexSortCustom);
    QCOMPARE(mGridColumn(&g, 1), (QStringList{"7", "3", "1", "2"}));
    // Without a compare function the custom sort does nothing.
    FlexGrid h;
    fill(h, {{"b"}, {"a"}});
    h.setSort(flexSortCustom);
    QCOMPARE(mGridColumn(&h, 0), (QStringList{"b", "a"}));
}

void TestFlexGrid::cellStylesOnSelection()
{
    FlexGrid g;
    g.setFormatString(QStringLiteral("<A |<B |<C |<D"));
    fill(g, {{"1"}, {"2"}, {"3"}});
    // Column 3 of every data row: 12-point bold blue, set once for the range.
    g.setRow(1);
    g.setCol(3);
    g.setRowSel(3);
    g.setColSel(3);
    g.setFillStyle(flexFillRepeat);
    g.setCellFontSize(12);
    g.setCellFontBold(true);
    g.setCellForeColor(QColor(0, 0, 255));
    for (int r = 1; r <= 3; ++r) {
        QVERIFY(g.cellFontBold(r, 3));
        QCOMPARE(g.cellFontSize(r, 3), 12.0);
        QCOMPARE(g.cellForeColor(r, 3), QColor(0, 0, 255));
        QVERIFY(!g.cellFontBold(r, 2));
    }
    const QFont f = g.model()->data(g.cellIndex(2, 3), Qt::FontRole).value<QFont>();
    QVERIFY(f.bold());
    // Single fill: only the current cell.
    g.setFillStyle(flexFillSingle);
    g.setRow(1);
    g.setCol(0);
    g.setCellFontBold(true);
    QVERIFY(g.cellFontBold(1, 0));
    QVERIFY(!g.cellFontBold(2, 0));
    // Styles move with their row in a sort.
    g.setSort(flexSortNumericDescending);
    QCOMPARE(mGridColumn(&g, 0), (QStringList{"3", "2", "1"}));
    QVERIFY(g.cellFontBold(3, 0));
    QVERIFY(!g.cellFontBold(1, 0));
}

void TestFlexGrid::neverEdits()
{
    QWidget w;
    auto *lay = new QVBoxLayout(&w);
    auto *g = new FlexGrid(&w);
    lay->addWidget(g);
    g->setFormatString(QStringLiteral("<A |<B"));
    g->setTextMatrix(1, 0, QStringLiteral("abc"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w, kWaitBoundMs));
    g->setFocus();
    QTest::keyClick(g, Qt::Key_F2);
    QTest::keyClicks(g, QStringLiteral("zz"));
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->cellIndex(1, 0)).center());
    QVERIFY(!g->findChild<QLineEdit *>());
    QCOMPARE(g->textMatrix(1, 0), QStringLiteral("abc"));
    QCOMPARE(g->editTriggers(), QAbstractItemView::NoEditTriggers);
}

void TestFlexGrid::userMovesEmitSignalsCodeDoesNot()
{
    FlexGrid g;
    g.resize(400, 300);
    g.setFormatString(QStringLiteral("<A |<B"));
    fill(g, {{"1"}, {"2"}, {"3"}});
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g, kWaitBoundMs));
    QSignalSpy sel(&g, &FlexGrid::selChange);
    QSignalSpy dbl(&g, &FlexGrid::dblClick);
    g.setRow(1);
    QCOMPARE(sel.count(), 0);
    g.setFocus();
    QTest::keyClick(&g, Qt::Key_Down);
    QCOMPARE(g.row(), 2);
    QCOMPARE(g.rowSel(), 2);
    QCOMPARE(sel.count(), 1);
    const QPoint p = g.visualRect(g.cellIndex(3, 1)).center();
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, p);
    QCOMPARE(g.row(), 3);
    QCOMPARE(g.col(), 1);
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, p);
    QCOMPARE(dbl.count(), 1);
}

void TestFlexGrid::selectGridRow_data()
{
    // The registers keep their identity in a hidden column 0 (the journal
    // list more hidden columns after it); the view scrolls only to a cell
    // of a column it shows.
    QTest::addColumn<QList<int>>("hidden");
    QTest::newRow("every column shown") << QList<int>{};
    QTest::newRow("column 0 hidden") << QList<int>{0};
    QTest::newRow("columns 0 and 1 hidden") << QList<int>{0, 1};
}

void TestFlexGrid::selectGridRow()
{
    QFETCH(QList<int>, hidden);
    FlexGrid g;
    g.resize(400, 200);
    g.setFormatString(QStringLiteral("<A |<B |<C"));
    for (int c : hidden)
        g.setColWidth(c, 0);
    g.setRows(201);
    for (int r = 1; r <= 200; ++r)
        g.setTextMatrix(r, 0, QString::number(r));
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g, kWaitBoundMs));
    g.setHighLight(flexHighlightNever);
    g.setRow(50);
    // Without select only the highlight changes.
    mSelectGridRow(&g, false, 0);
    QCOMPARE(g.highLight(), flexHighlightAlways);
    QCOMPARE(g.topRow(), 1);
    mSelectGridRow(&g, true, 1);
    QCOMPARE(g.topRow(), 50);
    QCOMPARE(g.row(), 50);
    QCOMPARE(g.rowSel(), 50);
    QCOMPARE(g.col(), 1);
    QCOMPARE(g.colSel(), 2);
    QVERIFY(g.isSelected(50, 2) && !g.isSelected(50, 0) && !g.isSelected(51, 1));
    // Near the end the row comes as far up as the grid scrolls.
    g.setRow(200);
    mSelectGridRow(&g, true, 0);
    QVERIFY(g.topRow() > 150 && g.topRow() <= 200);
    // And back to the first row.
    g.setRow(1);
    mSelectGridRow(&g, true, 0);
    QCOMPARE(g.topRow(), 1);
    // The arrow keys move the current row, a hidden column 0 or not.
    g.setFocus();
    QTest::keyClick(&g, Qt::Key_Down);
    QTest::keyClick(&g, Qt::Key_Down);
    QCOMPARE(g.row(), 3);
    QTest::keyClick(&g, Qt::Key_Up);
    QCOMPARE(g.row(), 2);
    mSelectGridRow(&g, true, 0);
    // A block extended by the user past the bottom brings its end row on
    // screen.
    g.setRowBlockSelection(true);
    QTest::keyClick(&g, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(g.rowSel(), 200);
    const QRect end = g.visualRect(g.cellIndex(200, 2));
    QVERIFY(g.viewport()->rect().contains(end.center()));
}

void TestFlexGrid::emptyGridAndAddRecord()
{
    FlexGrid g;
    mGridLayout(&g, QStringLiteral("<Codice |<Descrizione"), {700, 3000});
    mGridSetEmpty(&g);
    QVERIFY(mblnGridIsEmpty(&g));
    QCOMPARE(g.rows(), 2);
    QCOMPARE(mintGridRecordCount(&g), 0);
    QCOMPARE(g.highLight(), flexHighlightNever);
    // The first record goes into row 1; the next is appended.
    QCOMPARE(mintGridAddRecord(&g, {QStringLiteral("1"), QStringLiteral("Uno")}), 1);
    QVERIFY(!mblnGridIsEmpty(&g));
    QCOMPARE(g.rows(), 2);
    QCOMPARE(mintGridRecordCount(&g), 1);
    QCOMPARE(mintGridAddRecord(&g, {QStringLiteral("2"), QStringLiteral("Due")}), 2);
    QCOMPARE(g.row(), 2);
    QCOMPARE(g.colSel(), 1);
    QCOMPARE(mintGridRecordCount(&g), 2);
    mGridRewriteRecord(&g, 1, {QStringLiteral("1"), QStringLiteral("UNO")});
    QCOMPARE(g.textMatrix(1, 1), QStringLiteral("UNO"));
    QCOMPARE(g.row(), 1);
    // A new layout clears the cells and keeps two rows.
    mGridLayout(&g, QStringLiteral("<Codice |<Descrizione"), {700, 3000});
    QCOMPARE(g.rows(), 2);
    QCOMPARE(g.textMatrix(1, 1), QString());
    QCOMPARE(g.colWidth(1), 3000);
}

void TestFlexGrid::focusColoursAndWrappingKeys()
{
    QWidget w;
    auto *lay = new QVBoxLayout(&w);
    auto *txt = new QLineEdit(&w);
    auto *g = new FlexGrid(&w);
    lay->addWidget(txt);
    lay->addWidget(g);
    g->setFormatString(QStringLiteral("<A"));
    fill(*g, {{"1"}, {"2"}, {"3"}});
    mGridSelectFirst(g);
    mInstallGridFocusColours(g);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w, kWaitBoundMs));
    w.activateWindow();
    txt->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(txt->hasFocus(), kWaitBoundMs);
    QVERIFY(mblnGridShowsNoFocus(g));
    QCOMPARE(g->foreColorSel(), QColor(Qt::black));

    auto press = [&](int key, Qt::KeyboardModifiers mods = {}) {
        QKeyEvent e(QEvent::KeyPress, key, mods);
        return mblnGridMoveRowWrap(g, &e);
    };
    QVERIFY(press(Qt::Key_Up));
    QCOMPARE(g->row(), 3);
    QVERIFY(press(Qt::Key_Down));
    QCOMPARE(g->row(), 1);
    QVERIFY(!press(Qt::Key_Down, Qt::ShiftModifier));
    QCOMPARE(g->row(), 1);

    g->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(g->hasFocus(), kWaitBoundMs);
    QVERIFY(!mblnGridShowsNoFocus(g));
    QCOMPARE(g->foreColorSel(), QColor(Qt::white));
    // While the grid has the focus it moves its own cursor.
    QVERIFY(!press(Qt::Key_Down));
    txt->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(mblnGridShowsNoFocus(g), kWaitBoundMs);
    mGridSetEmpty(g);
    QVERIFY(!press(Qt::Key_Down));
}

void TestFlexGrid::rowsPanel()
{
    QStatusBar bar;
    QLabel *panel = mpAddRowsPanel(&bar);
    QCOMPARE(panel->objectName(), QStringLiteral("rows"));
    mSetRowsPanel(panel, QStringLiteral("clienti"), 0);
    QCOMPARE(panel->text(), QStringLiteral("Totale clienti: 0"));
    mUpdateRowsPanel(panel, 12);
    QCOMPARE(panel->text(), QStringLiteral("Totale clienti: 12"));
}

void TestFlexGrid::hundredThousandRows()
{
    FlexGrid g;
    g.resize(800, 600);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g, kWaitBoundMs));
    mGridLayout(&g, QStringLiteral("<ID |<Codice |<Ragione sociale |<Indirizzo |<Comune |<Importo"),
                {0, 700, 3000, 3000, 1500, 1200});
    constexpr int kRows = 100000;
    g.setRows(kRows + 1);
    for (int r = 1; r <= kRows; ++r) {
        g.setTextMatrix(r, 0, QString::number(r));
        g.setTextMatrix(r, 1, QString::number(kRows - r));
        g.setTextMatrix(r, 2, QStringLiteral("Cliente numero %1").arg(r));
        g.setTextMatrix(r, 3, QStringLiteral("Via Roma %1").arg(r % 300));
        g.setTextMatrix(r, 4, QStringLiteral("Milano"));
        g.setTextMatrix(r, 5, QStringLiteral("%1,00").arg(r % 977));
    }
    mGridSelectFirst(&g);
    QCoreApplication::processEvents();
    for (int top : {25000, 50000, 99990, 1}) {
        g.setTopRow(top);
        g.viewport()->repaint();
    }
    QCOMPARE(g.topRow(), 1);
    g.setRow(1);
    g.setCol(1);
    g.setSort(flexSortNumericAscending);
    QCOMPARE(g.textMatrix(1, 1), QStringLiteral("0"));
    QCOMPARE(g.textMatrix(kRows, 1), QString::number(kRows - 1));
    QCOMPARE(g.textMatrix(1, 0), QString::number(kRows));

    // Appending one row at a time keeps every row. (How fast the grid fills,
    // scrolls, sorts and appends is measured by bench_flexgrid.)
    FlexGrid h;
    h.setFormatString(QStringLiteral("<A |<B"));
    h.setRows(1);
    for (int r = 0; r < kRows; ++r)
        h.addItem({QString::number(r), QStringLiteral("x")});
    QCoreApplication::processEvents();
    QCOMPARE(h.rows(), kRows + 1);
    QCOMPARE(h.textMatrix(kRows, 0), QString::number(kRows - 1));
}

void TestFlexGrid::cellsPaintedAsTheStylePaintsThem()
{
    // The grid's own painting (cells, grid lines, the focus frame) against
    // the view's and the style's painting of the same grid: plain, elided,
    // right-aligned, centred, coloured, bold and larger cells, a hidden
    // column, a taller row, the selection and the current cell with the
    // focus, scrolled across and down, enabled and disabled.
    FlexGrid g;
    g.resize(420, 200);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g, kWaitBoundMs));
    mGridLayout(&g, QStringLiteral("<Id |<Numero |<Cliente |>Totale € |^Tipo |<Nota"), {0, 900, 1200, 1300, 900, 1500});
    QList<QStringList> rows{{"9", "1", "Rossi Mario S.r.l. di Milano e Torino", "1.234.567,89", "DIF", ""},
                            {"8", "22", "Bianchi", "0,00", "ACC", "àèìòù"},
                            {"7", "333", "Verdi & Figli", "-12,50", "IMM", "una nota lunga lunga lunga"}};
    for (int i = 4; i <= 30; ++i)
        rows.append({QString::number(i), QString::number(i * 11), QStringLiteral("Cliente %1").arg(i),
                     QStringLiteral("%1,00").arg(i * 7), QStringLiteral("IMM"), QString()});
    fill(g, rows);
    g.setCellForeColor(2, 2, QColor(Qt::red));
    g.setCellBackColor(2, 3, QColor(Qt::yellow));
    mGridMarkerCell(&g, 3, 4);
    g.setCellFontBold(3, 5, true);
    g.setCellFontSize(5, 2, 12);
    g.setRowHeight(4, 600);
    g.setRow(1);
    g.setHighLight(flexHighlightNever);
    QCoreApplication::processEvents();

    const auto picture = [&] {
        g.viewport()->repaint();
        return g.viewport()->grab().toImage();
    };
    const auto compare = [&](const char *what) {
        const QImage ours = picture();
        auto *own = g.itemDelegate();
        QStyledItemDelegate styles;
        g.setItemDelegate(&styles);
        const QImage style = picture();
        g.setItemDelegate(own);
        if (ours != style)
            QFAIL(qPrintable(QStringLiteral("painted otherwise: %1").arg(QLatin1String(what))));
    };
    for (bool enabled : {true, false}) {
        g.setEnabled(enabled);
        compare(enabled ? "enabled" : "disabled");
    }
    g.setEnabled(true);
    g.setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(g.hasFocus(), kWaitBoundMs);
    g.setHighLight(flexHighlightAlways);
    g.setRow(2);
    g.setRowSel(3);
    g.setCol(1);
    g.setColSel(5);
    QCoreApplication::processEvents();
    compare("selection and focus");
    g.horizontalScrollBar()->setValue(g.horizontalScrollBar()->maximum() / 2);
    g.setTopRow(3);
    QCoreApplication::processEvents();
    compare("scrolled");

    // A repaint of a region of several rectangles, two of them in the same
    // cells (as scrolling and cell changes ask): each cell once, as the view
    // paints it.
    const QRect a = g.visualRect(g.cellIndex(4, 2));
    const QRegion region = QRegion(a.adjusted(0, 0, -a.width() / 2, 0)) + QRegion(a.adjusted(a.width() / 2 + 2, 0, 0, 0))
                           + QRegion(0, a.bottom() + 3, g.viewport()->width(), 10);
    const auto partial = [&] {
        QImage shown(g.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        shown.fill(Qt::white);
        g.viewport()->render(&shown, {}, region, QWidget::RenderFlags());
        return shown;
    };
    const QImage ours = partial();
    auto *own = g.itemDelegate();
    QStyledItemDelegate styles;
    g.setItemDelegate(&styles);
    const QImage style = partial();
    g.setItemDelegate(own);
    QVERIFY(ours == style);
}

void TestFlexGrid::headingsPaintedAsTheHeaderPaintsThem()
{
    // The headings from the kept pictures, the first time and again, against
    // the header's own painting: left, right and centred headings, a hidden
    // column, room beyond the last one, scrolled across, enabled and
    // disabled, and after a heading changes.
    FlexGrid g;
    // A font of the window's own, as the windows give their grids.
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSize(11);
    font.setItalic(true);
    g.setFont(font);
    g.resize(420, 160);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g, kWaitBoundMs));
    QHeaderView *header = g.horizontalHeader();
    QObject *looks = header->findChild<QObject *>(QStringLiteral("flexHeaderLooks"));
    QVERIFY(looks);
    const auto picture = [&] {
        header->viewport()->repaint();
        return header->viewport()->grab().toImage();
    };
    const auto compare = [&](const char *what) {
        const QImage first = picture();
        const QImage again = picture();
        header->viewport()->removeEventFilter(looks);
        const QImage own = picture();
        header->viewport()->installEventFilter(looks);
        if (first != own || again != own)
            QFAIL(qPrintable(QStringLiteral("painted otherwise: %1").arg(QLatin1String(what))));
    };
    mGridLayout(&g, QStringLiteral("<Id |<Numero |>Totale € |^Tipo"), {0, 900, 1300, 700});
    fill(g, {{"1", "1", "12,00", "IMM"}});
    QCoreApplication::processEvents();
    compare("room beyond the last heading");
    for (bool enabled : {false, true}) {
        g.setEnabled(enabled);
        compare(enabled ? "enabled" : "disabled");
    }
    mGridLayout(&g, QStringLiteral("<Id |<Numero |<Cliente |>Totale € |^Tipo |<Nota"), {0, 900, 1800, 1300, 900, 2500});
    QCoreApplication::processEvents();
    compare("wider than the grid");
    g.horizontalScrollBar()->setValue(g.horizontalScrollBar()->maximum());
    QCoreApplication::processEvents();
    compare("scrolled across");
    g.setTextMatrix(0, 2, QStringLiteral("Ragione sociale"));
    QCoreApplication::processEvents();
    compare("a heading changed");
}

void TestFlexGrid::scrollBarsShowTheListAndTheGridState()
{
    // The bars keep pictures of their looks: each must follow the length of
    // the list, the position and the grid's enabled state.
    FlexGrid g;
    g.resize(300, 200);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g, kWaitBoundMs));
    mGridLayout(&g, QStringLiteral("<A |<B |<C |<D |<E |<F"), {1500, 1500, 1500, 1500, 1500, 1500});
    const auto load = [&](int n) {
        g.setRows(n + 1);
        for (int r = 1; r <= n; ++r)
            g.setTextMatrix(r, 0, QString::number(r));
        QCoreApplication::processEvents();
    };
    QScrollBar *bar = g.verticalScrollBar();
    const auto picture = [&] {
        bar->repaint();
        return bar->grab().toImage();
    };
    load(40);
    const QImage short40 = picture();
    load(4000);
    const QImage long4000 = picture();
    QVERIFY(long4000 != short40);
    g.setTopRow(2000);
    QCoreApplication::processEvents();
    QVERIFY(picture() != long4000);
    g.setTopRow(1);
    QCoreApplication::processEvents();
    QCOMPARE(picture(), long4000);
    g.setEnabled(false);
    QVERIFY(picture() != long4000);
    g.setEnabled(true);
    load(40);
    QCOMPARE(picture(), short40);
    // As the style draws them.
    QImage style(bar->size() * bar->devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    style.setDevicePixelRatio(bar->devicePixelRatio());
    style.fill(Qt::transparent);
    {
        QPainter p(&style);
        QStyleOptionSlider opt;
        opt.initFrom(bar);
        opt.subControls = QStyle::SC_All;
        opt.orientation = bar->orientation();
        opt.minimum = bar->minimum();
        opt.maximum = bar->maximum();
        opt.sliderPosition = bar->sliderPosition();
        opt.sliderValue = bar->value();
        opt.singleStep = bar->singleStep();
        opt.pageStep = bar->pageStep();
        opt.upsideDown = bar->invertedAppearance();
        if (bar->orientation() == Qt::Horizontal)
            opt.state |= QStyle::State_Horizontal;
        bar->style()->drawComplexControl(QStyle::CC_ScrollBar, &opt, &p, bar);
    }
    QImage shown(style.size(), QImage::Format_ARGB32_Premultiplied);
    shown.setDevicePixelRatio(bar->devicePixelRatio());
    shown.fill(Qt::transparent);
    bar->render(&shown, {}, {}, QWidget::RenderFlags());
    QCOMPARE(shown, style);
}

void TestFlexGrid::cellChangesRepaintAfterAHiddenChange()
{
    // A change made while the grid is hidden asks for no repaint that comes;
    // the changes after it is shown again must still reach the screen.
    FlexGrid g;
    g.resize(300, 200);
    mGridLayout(&g, QStringLiteral("<A |<B"), {1500, 1500});
    g.setTextMatrix(1, 0, QStringLiteral("uno"));
    int paints = 0;
    struct Counter : QObject
    {
        int *n;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                ++*n;
            return false;
        }
    } counter;
    counter.n = &paints;
    g.viewport()->installEventFilter(&counter);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g, kWaitBoundMs));
    QTRY_VERIFY_WITH_TIMEOUT(paints > 0, kWaitBoundMs);
    g.hide();
    g.setTextMatrix(1, 0, QStringLiteral("due"));
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g, kWaitBoundMs));
    QCoreApplication::processEvents();
    for (const QString &strText : {QStringLiteral("tre"), QStringLiteral("quattro")}) {
        const int before = paints;
        g.setTextMatrix(1, 1, strText);
        QTRY_VERIFY_WITH_TIMEOUT(paints > before, kWaitBoundMs);
    }
}

void TestFlexGrid::longListGivenUp()
{
    // A long list's rows given up by a shorter list or a clear leave the rows
    // kept, the heights and the headings as they should be.
    FlexGrid g;
    g.setFormatString(QStringLiteral("<A |<B"));
    constexpr int kRows = 10000;
    g.setRows(kRows + 1);
    for (int r = 1; r <= kRows; ++r)
        g.setRowTexts(r, {QString::number(r), QStringLiteral("riga %1").arg(r)});
    g.setCellFontBold(2, 1, true);
    g.setRowHeight(3, 600);
    g.setRowHeight(9000, 600);
    g.setRows(4);
    QCOMPARE(g.rows(), 4);
    QCOMPARE(mGridColumn(&g, 1), (QStringList{"riga 1", "riga 2", "riga 3"}));
    QVERIFY(g.cellFontBold(2, 1));
    QCOMPARE(g.rowHeight(3), 600);
    g.setRows(kRows + 1);
    QCOMPARE(g.textMatrix(9000, 0), QString());
    QVERIFY(g.rowHeight(9000) != 600);
    for (int r = 1; r <= kRows; ++r)
        g.setRowTexts(r, {QString::number(r)});
    g.setRowHeight(5000, 450);
    g.clear();
    QCOMPARE(g.rows(), kRows + 1);
    QCOMPARE(g.textMatrix(0, 0), QString());
    QCOMPARE(g.textMatrix(5000, 0), QString());
    QCOMPARE(g.rowHeight(5000), 450);
    QVERIFY(!g.cellFontBold(2, 1));
}

void TestFlexGrid::rowsFromReadTextsMadeWhenAskedFor()
{
    // 300 rows read by number descending; every 50th value is not a whole
    // number. The name column is made by the row's cells (upper-cased), the
    // value column shows the read text only when it is a whole number's
    // digits; the same rows added one by one to a second grid must read the
    // same whatever is done to both.
    TestEnv env;
    const auto texts = readTexts(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
        "SELECT i, 'nome ' || (i % 7), CASE WHEN i % 50 = 0 THEN 301 - i + 0.5 ELSE 301 - i END FROM n"));
    QCOMPARE(texts->rowCount(), 300);
    int made = 0;
    const auto cellsOf = [&](int r) {
        QStringList cells = mlstTextRow(*texts, r);
        cells[1] = cells.at(1).toUpper();
        return cells;
    };
    const QString format = QStringLiteral("<ID |<Nome |>Valore");
    FlexGrid g, plain;
    g.resize(400, 200);
    mGridLayout(&g, format, {});
    mGridLayout(&plain, format, {});
    g.setTextRows({texts, [&](int r) { ++made; return cellsOf(r); }, {0, -1, 2}, {false, false, true}});
    plain.setRows(1);
    for (int r = 0; r < texts->rowCount(); ++r)
        plain.addItem(cellsOf(r));
    QCOMPARE(made, 0);
    QCOMPARE(g.rows(), 301);
    QCOMPARE(g.textMatrix(1, 2), QStringLiteral("300"));
    QCOMPARE(made, 0);

    // A sort by the value reads the whole numbers from the block: only the
    // rows whose value is not one are made.
    for (FlexGrid *grid : {&g, &plain}) {
        grid->setRow(1);
        grid->setRowSel(1);
        grid->setCol(2);
        grid->setColSel(2);
        grid->setSort(flexSortNumericAscending);
    }
    QCOMPARE(made, 6);
    QCOMPARE(g.textMatrix(1, 2), QStringLiteral("1.5"));
    QCOMPARE(g.textMatrix(2, 2), QStringLiteral("2"));

    // The view makes the rows it paints, not the list.
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g, kWaitBoundMs));
    QTRY_VERIFY_WITH_TIMEOUT(made > 6, kWaitBoundMs);
    QCoreApplication::processEvents();
    QVERIFY(made < 60);
    QCOMPARE(allCells(g), allCells(plain));

    // A sort on the made column (stable), changes by code, a column taken
    // away and given back: both grids alike.
    for (FlexGrid *grid : {&g, &plain}) {
        grid->setRow(1);
        grid->setRowSel(1);
        grid->setCol(1);
        grid->setColSel(1);
        grid->setSort(flexSortStringDescending);
    }
    QCOMPARE(allCells(g), allCells(plain));
    for (FlexGrid *grid : {&g, &plain}) {
        grid->setTextMatrix(120, 0, QStringLiteral("nuovo"));
        grid->setRowTexts(121, {QStringLiteral("a")});
        grid->removeItem(122);
        grid->addItem({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}, 123);
    }
    QCOMPARE(g.textMatrix(120, 1), plain.textMatrix(120, 1));
    QCOMPARE(allCells(g), allCells(plain));
    for (FlexGrid *grid : {&g, &plain}) {
        grid->setCols(2);
        grid->setCols(3);
    }
    QCOMPARE(allCells(g), allCells(plain));
    QCOMPARE(g.textMatrix(200, 2), QString());

    // A new block replaces every row; an empty one leaves one empty row.
    g.setTextRows({texts, cellsOf, {0, -1, 2}, {}});
    QCOMPARE(g.rows(), 301);
    QCOMPARE(g.textMatrix(300, 1), QStringLiteral("NOME 6"));
    g.setTextRows({});
    QCOMPARE(g.rows(), 2);
    QCOMPARE(g.textMatrix(1, 0), QString());
}

namespace {

// A register's load: the layout, then rows 1..n holding the numbers given
// (column 1) after their position (column 0), each with the status cell's
// style (column 2) and the even numbers in red.
void loadStyled(FlexGrid &g, const QList<int> &numbers)
{
    mGridLayout(&g, QStringLiteral("<ID|>Numero|^Stato|<Cliente"), {300, 900, 600});
    g.setRows(int(numbers.size()) + 1);
    for (int i = 0; i < numbers.size(); ++i) {
        g.setRowTexts(i + 1, {QString::number(i), QString::number(numbers.at(i)), QStringLiteral("A"),
                              QStringLiteral("cliente %1").arg(numbers.at(i))});
        mGridStatusCell(&g, i + 1, 2);
        if (numbers.at(i) % 2 == 0)
            g.setCellForeColor(i + 1, 1, Qt::red);
    }
}

// What each row shows matches its number: texts, the status style (or
// green for the number blnGreen names), red for the even numbers, and no
// style elsewhere.
void checkStyled(const FlexGrid &g, int intGreen = -1)
{
    for (int r = 1; r < g.rows(); ++r) {
        const int n = g.textMatrix(r, 1).toInt();
        QCOMPARE(g.textMatrix(r, 3), QStringLiteral("cliente %1").arg(n));
        QVERIFY(g.cellFontBold(r, 2));
        QCOMPARE(g.cellFontSize(r, 2), 9.0);
        QCOMPARE(g.cellForeColor(r, 2), n == intGreen ? QColor(Qt::green) : QColor(0, 0, 255));
        QCOMPARE(g.cellForeColor(r, 1), n % 2 == 0 ? QColor(Qt::red) : QColor());
        QVERIFY(!g.cellFontBold(r, 1));
        QCOMPARE(g.cellFontSize(r, 1), 0.0);
        QVERIFY(!g.cellBackColor(r, 2).isValid());
        QVERIFY(!g.cellFontBold(r, 3));
        QVERIFY(!g.cellForeColor(r, 3).isValid());
        QCOMPARE(g.model()->data(g.cellIndex(r, 2), Qt::FontRole).value<QFont>().pointSizeF(), 9.0);
    }
}

} // namespace

void TestFlexGrid::rowLooksThroughLoadSortAndReload()
{
    // Thousands of rows styled alike, then one changed, sorted, loaded
    // again shorter and longer: each row keeps the look of its own.
    FlexGrid g;
    QList<int> numbers;
    for (int n = 3000; n >= 1; --n)
        numbers << n;
    loadStyled(g, numbers);
    checkStyled(g);
    // One row's status in green: the others stay blue.
    const int r7 = int(mGridColumn(&g, 1).indexOf(QStringLiteral("7"))) + 1;
    g.setCellForeColor(r7, 2, Qt::green);
    checkStyled(g, 7);
    g.setRow(1);
    g.setRowSel(1);
    g.setCol(1);
    g.setColSel(1);
    g.setSort(flexSortNumericAscending);
    QCOMPARE(g.textMatrix(1, 1), QStringLiteral("1"));
    QCOMPARE(g.textMatrix(3000, 1), QStringLiteral("3000"));
    checkStyled(g, 7);
    g.setCellFontBold(7, 2, false);
    QVERIFY(!g.cellFontBold(7, 2));
    QVERIFY(g.cellFontBold(6, 2) && g.cellFontBold(8, 2));
    g.setCellFontBold(7, 2, true);

    // A reload drops every style before styling its own rows.
    loadStyled(g, {5, 4});
    QCOMPARE(g.rows(), 3);
    checkStyled(g);
    loadStyled(g, numbers);
    checkStyled(g);
    // Dropping the styled column keeps the other cells' styles.
    g.setCols(2);
    QVERIFY(!g.cellFontBold(1, 2));
    QCOMPARE(g.cellForeColor(1, 1), QColor(Qt::red));
    QCOMPARE(g.cellForeColor(2, 1), QColor());
    g.setRows(2);
    mGridLayout(&g, QStringLiteral("<ID|>Numero|^Stato|<Cliente"), {300, 900, 600});
    QVERIFY(!g.cellFontBold(1, 2));
    QVERIFY(!g.cellForeColor(1, 1).isValid());

    // Rows styled each their own way, again and again: every row keeps the
    // last colour it was given.
    g.setRows(3001);
    for (int round = 0; round < 3; ++round)
        for (int r = 1; r <= 3000; ++r)
            g.setCellBackColor(r, 3, QColor::fromRgb(QRgb(r * 7 + round)));
    for (int r = 1; r <= 3000; ++r)
        QCOMPARE(g.cellBackColor(r, 3), QColor::fromRgb(QRgb(r * 7 + 2)));
    QVERIFY(!g.cellFontBold(1, 3));
}

void TestFlexGrid::layoutAgainAfterChanges()
{
    // The same layout again puts back what was changed since: headings,
    // alignments, widths, a hidden column and a width the user dragged.
    FlexGrid g;
    g.resize(800, 300);
    g.show();
    const QString fmt = QStringLiteral("<ID|>Numero|^Stato|<Cliente");
    const QList<int> widths{0, 900, 600};
    mGridLayout(&g, fmt, widths);
    const int w3 = g.colWidth(3);
    auto check = [&] {
        QCOMPARE(g.formatString(), fmt);
        QCOMPARE(g.cols(), 4);
        QCOMPARE(g.rows(), 2);
        const QStringList headings{"ID", "Numero", "Stato", "Cliente"};
        const QList<FlexAlign> aligns{flexAlignLeftCenter, flexAlignRightCenter, flexAlignCenterCenter,
                                      flexAlignLeftCenter};
        for (int c = 0; c < 4; ++c) {
            QCOMPARE(g.textMatrix(0, c), headings.at(c));
            QCOMPARE(g.colAlignment(c), aligns.at(c));
            QCOMPARE(g.textMatrix(1, c), QString());
        }
        QCOMPARE(g.colWidth(1), 900);
        QCOMPARE(g.colWidth(2), 600);
        QCOMPARE(g.colWidth(3), w3);
        // The header as the view shows it, once it has been told.
        QTRY_VERIFY_WITH_TIMEOUT(g.horizontalHeader()->isSectionHidden(0), kWaitBoundMs);
        QVERIFY(!g.horizontalHeader()->isSectionHidden(1));
        QCOMPARE(g.horizontalHeader()->sectionSize(1), mintTwipsToPixels(900));
        QCOMPARE(g.horizontalHeader()->sectionSize(3), mintTwipsToPixels(w3));
    };
    check();
    g.setRows(3000);
    g.setTextMatrix(0, 1, QStringLiteral("N."));
    g.setTextMatrix(5, 3, QStringLiteral("x"));
    g.setColAlignment(1, flexAlignLeftCenter);
    g.setColWidth(0, 500);
    g.setColWidth(2, 0);
    g.horizontalHeader()->resizeSection(3, 250);
    mGridLayout(&g, fmt, widths);
    check();
    // Another layout, then the first again.
    mGridLayout(&g, QStringLiteral("<A|<B"), {});
    QCOMPARE(g.cols(), 2);
    QCOMPARE(g.textMatrix(0, 1), QStringLiteral("B"));
    mGridLayout(&g, fmt, widths);
    check();

    // The same layout again, its alignments set after it as a load does,
    // while the headings are held: the header is told nothing (it would
    // lay out and measure every heading again). A heading changed while
    // held is told once, on release, alone.
    QList<std::pair<int, int>> told;
    int intResized = 0;
    connect(g.model(), &QAbstractItemModel::headerDataChanged, &g,
            [&](Qt::Orientation, int first, int last) { told.append({first, last}); });
    connect(g.horizontalHeader(), &QHeaderView::sectionResized, &g, [&] { ++intResized; });
    const auto loadAgain = [&](const QString &strHeading) {
        FlexHeadingsHeld held(&g);
        mGridLayout(&g, fmt, widths);
        g.setColAlignment(3, flexAlignRightCenter);
        if (!strHeading.isEmpty())
            g.setTextMatrix(0, 2, strHeading);
    };
    loadAgain({});
    told.clear();
    intResized = 0;
    loadAgain({});
    QCOMPARE(told, (QList<std::pair<int, int>>{}));
    QCOMPARE(intResized, 0);
    loadAgain(QStringLiteral("Stato documento"));
    QCOMPARE(told, (QList<std::pair<int, int>>{{2, 2}}));
    QCOMPARE(intResized, 0);
    QCOMPARE(g.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Stato documento"));
    QCOMPARE(g.horizontalHeader()->sectionSize(1), mintTwipsToPixels(900));
}

// A format's columns start as wide as their headings in the grid's own font:
// another grid of the same format and font measures the same, one of a
// larger font wider, and a grid whose font grows measures again.
void TestFlexGrid::formatWidthsByFont()
{
    const QString fmt = QStringLiteral("<Codice articolo|>Importo totale");
    FlexGrid a;
    a.setFormatString(fmt);
    FlexGrid b;
    b.setFormatString(fmt);
    QCOMPARE(b.colWidth(0), a.colWidth(0));
    QCOMPARE(b.colWidth(1), a.colWidth(1));
    QFont large = a.font();
    large.setPointSizeF(large.pointSizeF() * 2);
    FlexGrid c;
    c.setFont(large);
    c.setFormatString(fmt);
    QVERIFY2(c.colWidth(0) > a.colWidth(0), qPrintable(QStringLiteral("%1 against %2").arg(c.colWidth(0)).arg(a.colWidth(0))));
    b.setFont(large);
    b.setFormatString(fmt);
    QCOMPARE(b.colWidth(0), c.colWidth(0));
    QCOMPARE(b.colWidth(1), c.colWidth(1));
    QCOMPARE(b.colAlignment(1), flexAlignRightCenter);
    QCOMPARE(b.textMatrix(0, 0), QStringLiteral("Codice articolo"));
}

QTEST_MAIN(TestFlexGrid)
#include "tst_flexgrid.moc"
