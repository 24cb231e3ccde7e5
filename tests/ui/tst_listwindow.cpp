// The list-window family, driven through the payment-term list: the empty
// and filled states, every window key (Ins, F2, Del, F5, F7, Esc, Up/Down),
// the find with its second pass, the criteria, the delete batch with its
// confirmation and its failures, one window per list, and the print button.
#include "windowdriver.h"

#include "core/jobprogress.h"
#include "core/openers.h"
#include "core/variant.h"
#include "masters/frmlistpagamenti.h"
#include "ui/gridconventions.h"
#include "ui/listwindow.h"

#include <QComboBox>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>

#include <functional>
#include <memory>

namespace {

struct Ui
{
    ListWindow *w = nullptr;
    FlexGrid *grid = nullptr;
    QLineEdit *valore = nullptr;
    QComboBox *criterio = nullptr;
    QLabel *rows = nullptr;

    QAction *button(const char *key) const { return w->toolButton(QString::fromLatin1(key)); }
};

Ui openList()
{
    Ui ui;
    ui.w = mOpenList(&frmListPagamenti::RunMe, "frmListPagamenti");
    if (!ui.w)
        return ui;
    ui.grid = mChild<FlexGrid>(ui.w, "flexMain");
    ui.valore = mChild<QLineEdit>(ui.w, "txtValore");
    ui.criterio = mChild<QComboBox>(ui.w, "cmbCriterio");
    ui.rows = mChild<QLabel>(mChild<QStatusBar>(ui.w, "staMain"), "rows");
    return ui;
}

// Four terms; the list shows them by description: Assegno (code 2),
// bonifico 30 (9), Contanti (30), Rimessa diretta (10).
void fillTerms()
{
    TestEnv::exec("INSERT INTO tb_pagamenti (I_CodPagamento, A_CodPagamento, A_PagDescrizione) VALUES "
                  "(1, '10', 'Rimessa diretta'), (2, '9', 'bonifico 30'), (3, '2', 'Assegno'), "
                  "(4, '30', 'Contanti')");
}

QStringList codes(const FlexGrid *g)
{
    QStringList out;
    for (int r = 1; r < g->rows(); ++r)
        out << g->textMatrix(r, 1);
    return out;
}

void focusValore(const Ui &ui) { mRefocus(ui.valore); }

// Runs fnPainted each time the widget paints.
class PaintSeen : public QObject
{
public:
    PaintSeen(QWidget *w, std::function<void()> fnPainted) : m_w(w), m_fnPainted(std::move(fnPainted))
    {
        m_w->installEventFilter(this);
    }
    ~PaintSeen() override { m_w->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            m_fnPainted();
        return false;
    }

private:
    QWidget *m_w;
    std::function<void()> m_fnPainted;
};

} // namespace

class TestListWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { mCloseLists(); }
    void emptyListThenRefresh();
    void insAndF2OpenTheEntryWindow();
    void findWithSecondPass();
    void upDownWrapOnlyOutsideTheGrid();
    void criteriaSortAndEmptyTheSearchBox();
    void deleteBatchAsksOnceAndCounts();
    void rowsSelectedByMouseAndKeysGoTogether();
    void failedDeleteGoesOnWithTheNextRow_data();
    void failedDeleteGoesOnWithTheNextRow();
    void escClosesAndOneWindowPerList();
    void printPassesTheCommands();
    void hintPanelsMeasureTheirTextFontAndFrame();
    void countPanelKeepsItsPlace();
    void screenRepaintsBeforeAndAfterTheRead();
};

void TestListWindow::emptyListThenRefresh()
{
    TestEnv env;
    Ui ui = openList();
    QVERIFY(ui.w);
    QCOMPARE(ui.w->windowTitle(), QStringLiteral("Lista Pagamenti"));
    QCOMPARE(ui.grid->tag(), QStringLiteral("empty"));
    QCOMPARE(ui.grid->rows(), 2);
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale pagamenti: 0"));
    QCOMPARE(ui.grid->highLight(), flexHighlightNever);
    QVERIFY(!ui.grid->isEnabled());
    for (const char *k : {"modifica", "elimina", "anteprima_lista"})
        QVERIFY2(!ui.button(k)->isEnabled(), k);
    QVERIFY(ui.button("nuovo")->isEnabled());

    // F2 and Del do nothing on an empty list.
    focusValore(ui);
    mKey(Qt::Key_F2);
    mKey(Qt::Key_Delete);
    QCOMPARE(env.messages().count(), 0);
    QVERIFY(!QApplication::activeModalWidget());

    // F5 reloads: the rows in description order, the buttons back.
    fillTerms();
    mKey(Qt::Key_F5);
    QCOMPARE(codes(ui.grid), (QStringList{"2", "9", "30", "10"}));
    QCOMPARE(ui.grid->textMatrix(1, 0), QStringLiteral("3"));
    QCOMPARE(ui.grid->tag(), QString());
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale pagamenti: 4"));
    QVERIFY(ui.grid->isEnabled());
    for (const char *k : {"modifica", "elimina", "anteprima_lista"})
        QVERIFY2(ui.button(k)->isEnabled(), k);
    QCOMPARE(ui.grid->row(), 1);
    QCOMPARE(ui.grid->colSel(), 2);
    QCOMPARE(ui.grid->highLight(), flexHighlightAlways);
}

void TestListWindow::insAndF2OpenTheEntryWindow()
{
    TestEnv env;
    fillTerms();
    Ui ui = openList();
    QVERIFY(ui.w);
    focusValore(ui);

    QString caption, code;
    mWhenDialog(QStringLiteral("frmAnaPagamento"), [&](QWidget *d) {
        QVERIFY(d);
        caption = d->windowTitle();
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_Insert);
    QCOMPARE(caption, QStringLiteral("Nuovo Pagamento"));
    focusValore(ui);

    // F2 opens the current row's record; with Shift it does nothing.
    ui.grid->setRow(3);
    mKey(Qt::Key_F2, Qt::ShiftModifier);
    QVERIFY(!QApplication::activeModalWidget());
    mWhenDialog(QStringLiteral("frmAnaPagamento"), [&](QWidget *d) {
        QVERIFY(d);
        caption = d->windowTitle();
        code = mChild<QLineEdit>(d, "txtCodice")->text();
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_F2);
    QCOMPARE(caption, QStringLiteral("Modifica Pagamento"));
    QCOMPARE(code, QStringLiteral("30"));
    QVERIFY(ui.grid->isEnabled());

    // A double-click opens the clicked row's record.
    mRefocus(ui.grid);
    QTRY_VERIFY_WITH_TIMEOUT(ui.grid->visualRect(ui.grid->cellIndex(4, 1)).isValid(), kWaitBoundMs);
    const QPoint at = ui.grid->visualRect(ui.grid->cellIndex(4, 1)).center();
    QTest::mouseClick(ui.grid->viewport(), Qt::LeftButton, {}, at);
    mWhenDialog(QStringLiteral("frmAnaPagamento"), [&](QWidget *d) {
        QVERIFY(d);
        code = mChild<QLineEdit>(d, "txtCodice")->text();
        mKey(Qt::Key_Escape);
    });
    QTest::mouseDClick(ui.grid->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(code, QStringLiteral("10"));
}

void TestListWindow::findWithSecondPass()
{
    TestEnv env;
    fillTerms();
    Ui ui = openList();
    QVERIFY(ui.w);

    // No criterion chosen: the find looks at the hidden identity.
    focusValore(ui);
    QTest::keyClicks(ui.valore, QStringLiteral("1"));
    mKey(Qt::Key_F7);
    QCOMPARE(ui.grid->row(), 4);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ui.grid));
    QCOMPARE(ui.grid->backColorSel(), QApplication::palette().color(QPalette::Active, QPalette::Highlight));

    // "Descrizione": a text above the current row is found by the second
    // pass, in any letter case, trimmed.
    ui.criterio->setCurrentIndex(1);
    focusValore(ui);
    ui.valore->clear();
    QTest::keyClicks(ui.valore, QStringLiteral("  BONIFICO "));
    mKey(Qt::Key_F7);
    QCOMPARE(ui.grid->row(), 2);
    QCOMPARE(ui.grid->colSel(), 2);

    // No match, or a blank text: nothing moves, nothing is shown.
    focusValore(ui);
    ui.valore->clear();
    QTest::keyClicks(ui.valore, QStringLiteral("nessuno"));
    mKey(Qt::Key_F7);
    QCOMPARE(ui.grid->row(), 2);
    ui.valore->setText(QStringLiteral("   "));
    mKey(Qt::Key_F7);
    QCOMPARE(ui.grid->row(), 2);
    QCOMPARE(env.messages().count(), 0);
}

void TestListWindow::upDownWrapOnlyOutsideTheGrid()
{
    TestEnv env;
    fillTerms();
    Ui ui = openList();
    QVERIFY(ui.w);
    focusValore(ui);
    QCOMPARE(ui.grid->row(), 1);
    mKey(Qt::Key_Up);
    QCOMPARE(ui.grid->row(), 4);
    mKey(Qt::Key_Down);
    QCOMPARE(ui.grid->row(), 1);
    mKey(Qt::Key_Down);
    QCOMPARE(ui.grid->row(), 2);

    // In the grid the arrows stop at the first and the last row.
    ui.grid->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(ui.grid), kWaitBoundMs);
    ui.grid->setRow(1);
    mKey(Qt::Key_Up);
    QCOMPARE(ui.grid->row(), 1);
    ui.grid->setRow(4);
    mKey(Qt::Key_Down);
    QCOMPARE(ui.grid->row(), 4);
}

void TestListWindow::criteriaSortAndEmptyTheSearchBox()
{
    TestEnv env;
    fillTerms();
    Ui ui = openList();
    QVERIFY(ui.w);
    focusValore(ui);
    QTest::keyClicks(ui.valore, QStringLiteral("xyz"));
    ui.grid->setRow(3);

    ui.criterio->setFocus(Qt::MouseFocusReason);
    ui.criterio->setCurrentIndex(-1);
    Q_EMIT ui.criterio->activated(0);   // "Codice": as numbers, 10 after 9
    QCOMPARE(codes(ui.grid), (QStringList{"2", "9", "10", "30"}));
    QCOMPARE(ui.grid->row(), 1);
    QCOMPARE(ui.valore->text(), QString());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ui.valore));

    // "Descrizione": as text, capitals first.
    Q_EMIT ui.criterio->activated(1);
    QCOMPARE(codes(ui.grid), (QStringList{"2", "30", "10", "9"}));

    // F5 shows the description order again and no criterion.
    mKey(Qt::Key_F5);
    QCOMPARE(codes(ui.grid), (QStringList{"2", "9", "30", "10"}));
    QCOMPARE(ui.criterio->currentIndex(), -1);
}

void TestListWindow::deleteBatchAsksOnceAndCounts()
{
    TestEnv env;
    fillTerms();
    Ui ui = openList();
    QVERIFY(ui.w);
    focusValore(ui);

    // No: nothing goes.
    ui.grid->setRow(2);
    ui.grid->setRowSel(4);
    env.messages().answerNext(vbNo);
    mKey(Qt::Key_Delete);
    QCOMPARE(env.messages().ids(), QList<int>{117});
    QCOMPARE(env.messages().last().text, QStringLiteral("Eliminare i record(3) selezionati?"));
    QCOMPARE(ui.grid->rows(), 5);

    // Yes: the three selected rows go (the selection made upwards).
    env.messages().clear();
    ui.grid->setRow(4);
    ui.grid->setRowSel(2);
    mKey(Qt::Key_Delete);
    QCOMPARE(env.messages().ids(), QList<int>{117});
    QCOMPARE(codes(ui.grid), QStringList{"2"});
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale pagamenti: 1"));
    QCOMPARE(TestEnv::query("SELECT A_CodPagamento FROM tb_pagamenti").rowCount(), 1);
    QVERIFY(ui.button("elimina")->isEnabled());

    // The only record: the empty grid, count 0, buttons off.
    mKey(Qt::Key_Delete);
    QCOMPARE(ui.grid->tag(), QStringLiteral("empty"));
    QCOMPARE(ui.grid->rows(), 2);
    QCOMPARE(ui.grid->textMatrix(1, 1), QString());
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale pagamenti: 0"));
    QVERIFY(!ui.button("elimina")->isEnabled());
    QVERIFY(!ui.grid->isEnabled());
    QVERIFY(TestEnv::query("SELECT A_CodPagamento FROM tb_pagamenti").isEmpty());
}

// The user selects whole rows: a click takes the row, Shift+click and
// Shift+Down extend the block, Ctrl+click and a drag do too; the block goes
// in one delete after 117 with its count.
void TestListWindow::rowsSelectedByMouseAndKeysGoTogether()
{
    TestEnv env;
    fillTerms();
    Ui ui = openList();
    QVERIFY(ui.w);
    QWidget *vp = ui.grid->viewport();
    auto at = [&](int intRow) { return ui.grid->visualRect(ui.grid->cellIndex(intRow, 2)).center(); };
    auto block = [&] { return QPair<int, int>(qMin(ui.grid->row(), ui.grid->rowSel()),
                                              qMax(ui.grid->row(), ui.grid->rowSel())); };
    auto wholeRows = [&] {
        for (int r = 1; r < ui.grid->rows(); ++r)
            for (int c = 0; c < ui.grid->cols(); ++c)
                if (ui.grid->isSelected(r, c) != (r >= block().first && r <= block().second))
                    return false;
        return true;
    };

    // A click selects its row whole.
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, at(3));
    QCOMPARE(block(), (QPair<int, int>(3, 3)));
    QVERIFY(wholeRows());
    // Ctrl+click extends to the row clicked, a drag follows the mouse.
    QTest::mouseClick(vp, Qt::LeftButton, Qt::ControlModifier, at(1));
    QCOMPARE(block(), (QPair<int, int>(1, 3)));
    QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, at(2));
    QMouseEvent move(QEvent::MouseMove, at(4), vp->mapToGlobal(at(4)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, at(4));
    QCOMPARE(block(), (QPair<int, int>(2, 4)));
    QVERIFY(wholeRows());

    // Click on row 1, Shift+click on row 2, Shift+Down: rows 1 to 3.
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, at(1));
    QTest::mouseClick(vp, Qt::LeftButton, Qt::ShiftModifier, at(2));
    QTRY_VERIFY_WITH_TIMEOUT(ui.grid->hasFocus(), kWaitBoundMs);
    mKey(Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(block(), (QPair<int, int>(1, 3)));
    QVERIFY(wholeRows());

    mKey(Qt::Key_Delete);
    QCOMPARE(env.messages().ids(), QList<int>{117});
    QCOMPARE(env.messages().last().text, QStringLiteral("Eliminare i record(3) selezionati?"));
    QCOMPARE(codes(ui.grid), QStringList{"10"});
    QCOMPARE(TestEnv::query("SELECT A_CodPagamento FROM tb_pagamenti").rowCount(), 1);
}

void TestListWindow::failedDeleteGoesOnWithTheNextRow_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("left");
    // Rows 1 to 3 selected (2, 9, 30); the delete of 9 fails.
    QTest::newRow("yes: 9 stays, 30 goes") << vbYes << QStringList{"9", "10"};
    QTest::newRow("no: the batch stops at 9") << vbNo << QStringList{"9", "30", "10"};
}

void TestListWindow::failedDeleteGoesOnWithTheNextRow()
{
    QFETCH(int, answer);
    QFETCH(QStringList, left);
    TestEnv env;
    fillTerms();
    TestEnv::exec("CREATE TRIGGER keep9 BEFORE DELETE ON tb_pagamenti WHEN old.A_CodPagamento = '9' "
                  "BEGIN SELECT RAISE(ABORT, 'bloccato'); END");
    Ui ui = openList();
    QVERIFY(ui.w);
    focusValore(ui);
    ui.grid->setRow(1);
    ui.grid->setRowSel(3);
    env.messages().answerNext(vbYes);   // 117
    env.messages().answerNext(answer);  // 118
    mKey(Qt::Key_Delete);
    QCOMPARE(env.messages().ids(), (QList<int>{117, 100, 118}));
    QCOMPARE(env.messages().last().kind, int(MsgKind::ErrorQuestion));
    QCOMPARE(codes(ui.grid), left);
    QCOMPARE(TestEnv::query("SELECT A_CodPagamento FROM tb_pagamenti").rowCount(), int(left.size()));
    QCOMPARE(ui.rows->text(), QStringLiteral("Totale pagamenti: %1").arg(left.size()));
    QCOMPARE(ui.grid->row(), 1);
    QVERIFY(ui.grid->isEnabled());
}

void TestListWindow::escClosesAndOneWindowPerList()
{
    TestEnv env;
    fillTerms();
    Ui ui = openList();
    QVERIFY(ui.w);
    ui.grid->setRow(3);
    // A second RunMe brings the same window forward without reloading it.
    TestEnv::exec("DELETE FROM tb_pagamenti");
    Ui again = openList();
    QCOMPARE(again.w, ui.w);
    QCOMPARE(again.grid->rows(), 5);
    QCOMPARE(again.grid->row(), 3);

    QPointer<ListWindow> first(ui.w);
    focusValore(ui);
    mKey(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    // Opened again: a new window with a fresh load.
    Ui fresh = openList();
    QVERIFY(fresh.w);
    QCOMPARE(fresh.grid->tag(), QStringLiteral("empty"));
}

void TestListWindow::printPassesTheCommands()
{
    TestEnv env;
    fillTerms();
    QStringList members;
    mRegisterWindow(QStringLiteral("rptListPagamenti"), [&](QVariantList &args) {
        members << args.value(0).toString();
        return 0;
    });
    Ui ui = openList();
    QVERIFY(ui.w);
    ui.button("anteprima_lista")->trigger();
    ui.button("anteprima_lista_codice")->trigger();
    ui.button("anteprima_lista_descrizione")->trigger();
    mRegisterWindow(QStringLiteral("rptListPagamenti"), {});
    QCOMPARE(members, (QStringList{"ListPagamenti_Order_Desc", "ListPagamenti_Order_Codice",
                                   "ListPagamenti_Order_Desc"}));
}

void TestListWindow::hintPanelsMeasureTheirTextFontAndFrame()
{
    TestEnv env;
    auto *bar = mChild<QStatusBar>(openList().w, "staMain");
    QVERIFY(bar);
    // A plain label of the same text, font and frame measures the same.
    const auto expect = [](const QLabel *panel) {
        QLabel label(panel->text());
        label.setFont(panel->font());
        label.setFrameStyle(panel->frameStyle());
        label.setContentsMargins(panel->contentsMargins());
        return std::pair{label.sizeHint(), label.minimumSizeHint()};
    };
    const auto check = [&](const QLabel *panel) {
        const auto [sh, msh] = expect(panel);
        QCOMPARE(panel->sizeHint(), sh);
        QCOMPARE(panel->minimumSizeHint(), msh);
    };
    auto *trova = mChild<QLabel>(bar, "trova");
    auto *chiudi = mChild<QLabel>(bar, "chiudi");
    check(trova);
    check(chiudi);
    // A panel changed after its first measure: another text, a bold font.
    trova->setText(QStringLiteral("F7 - Trova tutti i pagamenti"));
    check(trova);
    QFont bold = chiudi->font();
    bold.setBold(true);
    chiudi->setFont(bold);
    check(chiudi);

    // A window opened again measures its panels as made.
    mCloseLists();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    bar = mChild<QStatusBar>(openList().w, "staMain");
    QVERIFY(bar);
    for (const char *name : {"nuovo", "modifica", "elimina", "trova", "chiudi"})
        check(mChild<QLabel>(bar, name));
}

// A new count (a reload, a count of up to six digits) moves no panel after
// the count panel nor repaints one; the count is never cut, a longer count
// or a larger font taking the room it needs.
void TestListWindow::countPanelKeepsItsPlace()
{
    TestEnv env;
    Ui ui = openList();
    QVERIFY(ui.w);
    auto *nuovo = mChild<QLabel>(mChild<QStatusBar>(ui.w, "staMain"), "nuovo");
    QVERIFY(nuovo);
    const auto fits = [&] {
        const QMargins m = ui.rows->contentsMargins();
        return ui.rows->fontMetrics().horizontalAdvance(ui.rows->text()) + m.left() + m.right() <=
               ui.rows->contentsRect().width() + m.left() + m.right();
    };
    QTRY_VERIFY(ui.rows->isVisible() && fits());
    QCoreApplication::processEvents();
    const int intX = nuovo->x();
    // A reload that brings rows.
    fillTerms();
    focusValore(ui);
    mKey(Qt::Key_F5);
    QTRY_COMPARE(ui.rows->text(), QStringLiteral("Totale pagamenti: 4"));
    QCoreApplication::processEvents();
    QCOMPARE(nuovo->x(), intX);
    auto paints = std::make_unique<PaintCount>(nuovo);
    for (int intCount : {1000, 50, 999999, 0}) {
        mSetRowsPanel(ui.rows, QStringLiteral("pagamenti"), intCount);
        QTRY_VERIFY2(fits(), qPrintable(ui.rows->text()));
        QCoreApplication::processEvents();
        QCOMPARE(nuovo->x(), intX);
    }
    QCOMPARE(paints->n, 0);
    paints.reset();

    mSetRowsPanel(ui.rows, QStringLiteral("pagamenti"), 1234567);
    QTRY_VERIFY2(fits(), qPrintable(ui.rows->text()));
    QFont large = ui.rows->font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    ui.rows->setFont(large);
    mSetRowsPanel(ui.rows, QStringLiteral("pagamenti"), 999999);
    QTRY_VERIFY2(fits(), qPrintable(ui.rows->text()));
}

void TestListWindow::screenRepaintsBeforeAndAfterTheRead()
{
    TestEnv env;
    fillTerms();
    // A window on screen, painted again once the click that opens the list
    // is done and again once a row read makes it dirty.
    QWidget screen;
    screen.resize(200, 100);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen, kWaitBoundMs));
    QCoreApplication::processEvents();
    bool blnRead = false;
    int intBefore = 0, intAfter = 0;
    const JobProgressHook previous = mSetJobProgressHook([&] {
        blnRead = true;
        screen.update();
    });
    PaintSeen painted(&screen, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmListPagamenti") && !w->isVisible())
                ++(blnRead ? intAfter : intBefore);
    });
    screen.update();
    Ui ui = openList();
    mSetJobProgressHook(previous);
    QVERIFY(ui.w);
    QCOMPARE(codes(ui.grid), (QStringList{"2", "9", "30", "10"}));
    QCOMPARE(intBefore, 1);
    QCOMPARE(intAfter, 1);
}

QTEST_MAIN(TestListWindow)
#include "tst_listwindow.moc"
