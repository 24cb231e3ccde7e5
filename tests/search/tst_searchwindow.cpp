// The search-window family, driven through the customer picker: the find
// with its wrap, the arrow keys outside the grid, choosing and closing, the
// empty list and a data file that does not open.
#include "listorder.h"
#include "searchfixture.h"
#include "windowdriver.h"

#include "core/globals.h"
#include "search/searchwindows.h"
#include "ui/gridconventions.h"

#include <QDir>

namespace {

// The picker's six outputs, in the order RunMe takes them and the grid shows them. all() keeps
// that order, so a test can compare a whole row at once.
struct Outputs
{
    QString cod, ragSoc, indirizzo, cap, comune, provincia;
    QStringList all() const { return {cod, ragSoc, indirizzo, cap, comune, provincia}; }
};

// Returns only once the picker has closed, so a test sets its mWhenDialog handler before calling
// this. The tests expect -1 when a row was chosen and 0 when the window was closed without a
// choice.
int runClienti(Outputs &o)
{
    return frmListSearchClienti::RunMe(o.cod, o.ragSoc, o.indirizzo, o.cap, o.comune, o.provincia);
}

// Non-empty text in every output shows whether the picker really emptied or overwrote them;
// outputs that start empty would look right even if it never touched them.
Outputs stale()
{
    const QString s = QStringLiteral("stale");
    return {s, s, s, s, s, s};
}

} // namespace

// Each test makes its own TestEnv, sets a handler that works the open window, then runs the picker
// and compares what the handler gathered. Most comparisons wait until the window is closed,
// because a failing check inside the lambda returns from the lambda only and skips the key that
// closes the window.
class TestSearchWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void opensWithListAndFindBoxFocused();
    void findTrimsIgnoresCaseAndWrapsOnce();
    void namesInTheProgramsOrderAndFoundAmongThem();
    void arrowKeysWrapOnlyOutsideTheGrid();
    void enterInFindBoxChoosesCurrentRow();
    void doubleClickChooses();
    void closingReturnsEmptyOutputs_data();
    void closingReturnsEmptyOutputs();
    void emptyTableDisablesGridAndOk();
    void unreachableDataFileShowsErrorThenEmptyPicker();
};

void TestSearchWindow::opensWithListAndFindBoxFocused()
{
    TestEnv env;
    mFillSearchFixture();
    QStringList rows;
    QString caption;
    // The starting values here and below are the opposite of what is expected, or impossible, so a
    // handler that never ran cannot pass the test.
    bool hintWithFocus = false, hintWithoutFocus = true;
    QColor selBack;
    int top = -1, colSel = -1;
    mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
        QVERIFY(w);
        auto *txt = mChild<QLineEdit>(w, "txtMain");
        // The hint label is read further down as it looks with the focus in the find box, so the
        // focus must have arrived first.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(txt), kWaitBoundMs);
        caption = w->windowTitle();
        rows = mGridRows(w);
        auto *g = mChild<FlexGrid>(w, "flexMain");
        selBack = g->backColorSel();
        top = g->topRow();
        colSel = g->colSel();
        hintWithFocus = mChild<QLabel>(w, "lblTrova")->isVisible();
        // Takes the focus away from the find box; the hint must then be hidden, which the next
        // line reads.
        mChild<QPushButton>(w, "cmdOK")->setFocus();
        hintWithoutFocus = mChild<QLabel>(w, "lblTrova")->isVisible();
        mKey(Qt::Key_Escape);
    });
    Outputs o;
    QCOMPARE(runClienti(o), 0);
    QCOMPARE(caption, QStringLiteral("Lista Clienti"));
    // Customers and "clifor" parties by name; the supplier is not listed;
    // the names are capitalised, the NULL address is an empty cell.
    QCOMPARE(rows, (QStringList{"1|ACME Italia|Via Po 1|10100|Torino|TO",
                                "3|Beta spa||00100|Roma|RM",
                                "2|Società Acme Srl|  Via Roma 5  |20121|Milano|MI",
                                "5|Zeta srl|Via Dante 9|50100|Firenze|FI"}));
    // The selection has this colour while the focus is outside the grid;
    // findTrimsIgnoresCaseAndWrapsOnce sees the palette's highlight once the grid has it.
    QCOMPARE(selBack, kGridNoFocusBack);
    QCOMPARE(top, 1);
    // Columns count from 0, so 5 is the last of the six and the selection reaches the province.
    QCOMPARE(colSel, 5);
    QVERIFY(hintWithFocus);
    QVERIFY(!hintWithoutFocus);
}

// The names go in by one list and must come out in the order of the other; the find then has to
// walk the rows in that same listed order.
void TestSearchWindow::namesInTheProgramsOrderAndFoundAmongThem()
{
    TestEnv env;
    for (const OrderName &o : mlstOrderNamesInserted())
        TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliTipo) VALUES (?, ?, 'CLI')",
                      {o.intCode, o.strName});
    QStringList names;
    mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
        QVERIFY(w);
        // A row's text is its cells joined by "|", so section 1 is the name: "1|ACME Italia|Via Po
        // 1|..." gives "ACME Italia".
        for (const QString &row : mGridRows(w))
            names << row.section(u'|', 1, 1);
        // The find compares without regard to case, accents as typed (set
        // as pasted: the key simulation types ASCII only).
        QTRY_COMPARE_WITH_TIMEOUT(mFocusName(), QStringLiteral("txtMain"), kWaitBoundMs);
        mChild<QLineEdit>(w, "txtMain")->setText(QStringLiteral("cantù"));
        mKey(Qt::Key_F7);
        mKey(Qt::Key_F7);
        // F2 chooses the row the second F7 stopped at, so the outputs tell where the find ended.
        mKey(Qt::Key_F2);
    });
    Outputs o;
    QCOMPARE(runClienti(o), -1);
    QCOMPARE(names, mlstOrderNamesListed());
    // From row 1 the first find stops at the row after it (Cantù, row 2),
    // the second at CANTÙ (row 3).
    QCOMPARE(o.cod, QStringLiteral("7"));
    // Typed as "cantù" and found as "CANTÙ": the accented letter is matched without regard to case
    // too.
    QCOMPARE(o.ragSoc, QStringLiteral("CANTÙ"));
}

void TestSearchWindow::findTrimsIgnoresCaseAndWrapsOnce()
{
    TestEnv env;
    mFillSearchFixture();
    QList<int> rows;
    bool gridFocused = false;
    QColor focusBack;
    int rowAfterMiss = -1, rowAfterBlank = -1;
    QString focusAfterMiss;
    mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
        QVERIFY(w);
        auto *g = mChild<FlexGrid>(w, "flexMain");
        auto *txt = mChild<QLineEdit>(w, "txtMain");
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(txt), kWaitBoundMs);
        // From row 1: the first match below it, in the middle of a name.
        mFind(w, QStringLiteral("  acme "));
        rows << mGridRow(w);
        // A hit moves the focus from the find box into the grid, and the selection colour changes
        // with it.
        gridFocused = QApplication::focusWidget() == g;
        focusBack = g->backColorSel();
        // F7 again: nothing below row 2, so the scan starts over at row 1.
        mKey(Qt::Key_F7);
        rows << mGridRow(w);
        mKey(Qt::Key_F7);
        rows << mGridRow(w);
        // No match anywhere: selection and focus stay, no message.
        mFind(w, QStringLiteral("nessuno"));
        rowAfterMiss = mGridRow(w);
        focusAfterMiss = mFocusName();
        // Blanks alone trim to nothing to look for, so the current row must stay where it is.
        mFind(w, QStringLiteral("   "));
        rowAfterBlank = mGridRow(w);
        // Only the current row matches: found again by the second scan.
        mFind(w, QStringLiteral("SOCIETÀ"));
        rows << mGridRow(w);
        mKey(Qt::Key_F2);
    });
    Outputs o = stale();
    QCOMPARE(runClienti(o), -1);
    // The list is 1 ACME Italia, 2 Beta spa, 3 Società Acme Srl, 4 Zeta srl. "acme" from row 1
    // passes row 2 and stops at 3; F7 finds nothing in row 4, wraps and stops at 1; F7 again gives
    // 3. "SOCIETÀ" from row 3 goes through 4, 1 and 2 and comes back to 3.
    QCOMPARE(rows, (QList<int>{3, 1, 3, 3}));
    QVERIFY(gridFocused);
    QCOMPARE(focusBack, QApplication::palette().color(QPalette::Active, QPalette::Highlight));
    QCOMPARE(rowAfterMiss, 3);
    QCOMPARE(focusAfterMiss, QStringLiteral("txtMain"));
    QCOMPARE(rowAfterBlank, 3);
    QCOMPARE(env.messages().count(), 0);
    // The cells of the chosen row, trimmed.
    QCOMPARE(o.all(), (QStringList{"2", "Società Acme Srl", "Via Roma 5", "20121", "Milano", "MI"}));
}

void TestSearchWindow::arrowKeysWrapOnlyOutsideTheGrid()
{
    TestEnv env;
    mFillSearchFixture();
    QList<int> rows;
    bool stillOpen = false;
    mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
        QVERIFY(w);
        auto *g = mChild<FlexGrid>(w, "flexMain");
        QTRY_COMPARE_WITH_TIMEOUT(mFocusName(), QStringLiteral("txtMain"), kWaitBoundMs);
        mKey(Qt::Key_Up);      // row 1 -> last
        rows << mGridRow(w);
        mKey(Qt::Key_Down);    // last -> row 1
        rows << mGridRow(w);
        mKey(Qt::Key_Down);
        rows << mGridRow(w);
        // The same keys with Ctrl do nothing; so do Shift+F2 and Ctrl+F7.
        mKey(Qt::Key_Down, Qt::ControlModifier);
        mKey(Qt::Key_F2, Qt::ShiftModifier);
        mKey(Qt::Key_F7, Qt::ControlModifier);
        rows << mGridRow(w);
        // Read after Shift+F2: had that counted as F2, the row would have been chosen and the
        // window closed.
        stillOpen = w->isVisible();
        // In the grid its own keys move the row and do not wrap.
        g->setFocus(Qt::MouseFocusReason);
        // From row 2 the first Up goes to row 1 and the second stays there; with the focus in the
        // find box the second would have gone to row 4.
        mKey(Qt::Key_Up);
        rows << mGridRow(w);
        mKey(Qt::Key_Up);
        rows << mGridRow(w);
        mKey(Qt::Key_Escape);
    });
    Outputs o;
    QCOMPARE(runClienti(o), 0);
    QVERIFY(stillOpen);
    QCOMPARE(rows, (QList<int>{4, 1, 2, 2, 1, 1}));
}

// Typing alone does not search: "zeta" stands in the box, but the current row is still row 1, so
// Return gives ACME Italia and not Zeta srl.
void TestSearchWindow::enterInFindBoxChoosesCurrentRow()
{
    TestEnv env;
    mFillSearchFixture();
    mWhenDialog(WindowQuery::anyModal(), [](QWidget *w) {
        QVERIFY(w);
        auto *txt = mChild<QLineEdit>(w, "txtMain");
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(txt), kWaitBoundMs);
        QTest::keyClicks(txt, QStringLiteral("zeta"));
        QTest::keyClick(txt, Qt::Key_Return);
    });
    Outputs o;
    QCOMPARE(runClienti(o), -1);
    QCOMPARE(o.ragSoc, QStringLiteral("ACME Italia"));
}

void TestSearchWindow::doubleClickChooses()
{
    TestEnv env;
    mFillSearchFixture();
    mWhenDialog(WindowQuery::anyModal(), [](QWidget *w) {
        QVERIFY(w);
        auto *g = mChild<FlexGrid>(w, "flexMain");
        // The point to click is taken from the cell's rectangle, which is of use only once row 4
        // has been laid out.
        QTRY_VERIFY_WITH_TIMEOUT(g->visualRect(g->cellIndex(4, 1)).isValid(), kWaitBoundMs);
        const QPoint at = g->visualRect(g->cellIndex(4, 1)).center();
        // visualRect counts from the viewport's corner, so the mouse events go to the viewport and
        // not to the grid itself. The plain click comes first, as it does when a user
        // double-clicks.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    });
    Outputs o;
    QCOMPARE(runClienti(o), -1);
    // Row 4 holds the customer with code 5: the output is the code in the row, not the row's
    // number.
    QCOMPARE(o.cod, QStringLiteral("5"));
    QCOMPARE(o.ragSoc, QStringLiteral("Zeta srl"));
}

// Qt Test runs the test of the same name once for each row here. The test knows "Esc" and "click";
// any other text takes the branch that calls close().
void TestSearchWindow::closingReturnsEmptyOutputs_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("ESC - Chiudi") << "click";
    QTest::newRow("close box") << "frame";
}

void TestSearchWindow::closingReturnsEmptyOutputs()
{
    QFETCH(QString, how);
    TestEnv env;
    mFillSearchFixture();
    mWhenDialog(WindowQuery::anyModal(), [how](QWidget *w) {
        QVERIFY(w);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget(), kWaitBoundMs);
        // Moves the current row to Zeta srl first, so that closing has a selected row it must not
        // return.
        mFind(w, QStringLiteral("zeta"));
        if (how == u"Esc")
            mKey(Qt::Key_Escape);
        else if (how == u"click")
            QTest::mouseClick(mChild<QPushButton>(w, "cmdChiudi"), Qt::LeftButton);
        else
            w->close();
    });
    Outputs o = stale();
    QCOMPARE(runClienti(o), 0);
    // QStringList(6) is six null strings, which compare equal to empty ones; "stale" left in any
    // output fails the test.
    QCOMPARE(o.all(), QStringList(6));
}

// The fixture is not filled in, so the customer table has no rows to list.
void TestSearchWindow::emptyTableDisablesGridAndOk()
{
    TestEnv env;
    bool gridEnabled = true, okEnabled = true, stillOpen = false;
    int rowCount = -1, highLight = -1;
    QStringList header;
    mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
        QVERIFY(w);
        auto *g = mChild<FlexGrid>(w, "flexMain");
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget(), kWaitBoundMs);
        gridEnabled = g->isEnabled();
        okEnabled = mChild<QPushButton>(w, "cmdOK")->isEnabled();
        rowCount = g->rows();
        highLight = g->highLight();
        for (int c = 0; c < g->cols(); ++c)
            header << g->textMatrix(0, c);
        // None of these chooses anything or moves anything.
        mKey(Qt::Key_F2);
        mKey(Qt::Key_Return);
        mKey(Qt::Key_Down);
        mKey(Qt::Key_Up);
        mFind(w, QStringLiteral("a"));
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
        // Read after all the keys and the double click, so it covers each of them: a choice made
        // by any one would have closed the window.
        stillOpen = w->isVisible();
        mKey(Qt::Key_Escape);
    });
    Outputs o = stale();
    QCOMPARE(runClienti(o), 0);
    QVERIFY(stillOpen);
    QVERIFY(!gridEnabled);
    QVERIFY(!okEnabled);
    // Row 0 is the header, so one row stays below it even with no customer. It must not look like
    // a choice, hence the disabled grid and the highlight that is never drawn.
    QCOMPARE(rowCount, 2);
    QCOMPARE(highLight, int(flexHighlightNever));
    QCOMPARE(header, (QStringList{"Codice ", "Ragione Sociale ", "Indirizzo ", "Cap ", "Comune ", "Prov."}));
    QCOMPARE(o.all(), QStringList(6));
    QCOMPARE(env.messages().count(), 0);
}

void TestSearchWindow::unreachableDataFileShowsErrorThenEmptyPicker()
{
    TestEnv env;
    // Set after TestEnv is made, since the path is built from its data folder; the picker then
    // looks in a subfolder named "missing".
    gstrDbFolder = QDir(env.dataFolder()).filePath(QStringLiteral("missing"));
    bool shown = false, gridEnabled = true;
    mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
        QVERIFY(w);
        // Proves that the picker still opened after the error window instead of giving up.
        shown = true;
        gridEnabled = mChild<FlexGrid>(w, "flexMain")->isEnabled();
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget(), kWaitBoundMs);
        mKey(Qt::Key_Escape);
    });
    Outputs o = stale();
    QCOMPARE(runClienti(o), 0);
    QVERIFY(shown);
    QVERIFY(!gridEnabled);
    // The whole list of ids is compared, so the error must be shown exactly once and nothing else
    // with it.
    QCOMPARE(env.messages().ids(), QList<int>{100});
    QCOMPARE(env.messages().last().kind, int(MsgKind::DbErrorWindow));
    QCOMPARE(o.all(), QStringList(6));
}

// The class is declared in this .cpp, so its moc output has to be included here, after the class,
// for the slots to be found and the program to link.
QTEST_MAIN(TestSearchWindow)
#include "tst_searchwindow.moc"
