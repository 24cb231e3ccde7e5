// The pieces of the document-register family that hold without a member:
// the date order of the registers, their period lists, and the totals popup
// with its table of list kinds.
#include "windowdriver.h"

#include "ui/documentlistwindow.h"
#include "ui/frmtotali.h"
#include "ui/twips.h"

#include <QLineEdit>

// Runs the date, period and layout functions by plain calls and opens a window only in the last
// test. Each _data method fills a table whose rows Qt Test feeds one at a time to the method of
// the same name without the suffix, which fetches the columns by name and type. The popup test
// arms a callback before each blocking RunMe call; the callback reads the dialog and then closes
// it, so that RunMe can return. Its second call uses the pair (3, 4), which the layout table also
// lists.
class TestDocumentListWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dateOrder_data();
    void dateOrder();
    void periodLists();
    void totalsLayout_data();
    void totalsLayout();
    void totalsPopupShowsWhatItIsGiven();
};

// The parts must be compared by value, not as text: as plain strings "5/3/2025" would sort after
// "15/03/2025", while the row expects -1.
void TestDocumentListWindow::dateOrder_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");
    QTest::newRow("day within month") << "01/12/2025" << "31/12/2025" << -1;
    QTest::newRow("one-digit day and month") << "5/3/2025" << "15/03/2025" << -1;
    QTest::newRow("one-digit month after two-digit") << "5/3/2025" << "01/02/2025" << 1;
    QTest::newRow("same date written two ways") << "5/3/2025" << "05/03/2025" << 0;
    QTest::newRow("year first") << "31/12/2024" << "01/01/2025" << -1;
    QTest::newRow("missing parts read 0") << "" << "01/01/2025" << -1;
}

void TestDocumentListWindow::dateOrder()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    QCOMPARE(mintCompareDateTexts(a, b), order);
    // Swapping the arguments must flip the result. The values are compared exactly, so the
    // function has to return -1, 0 or 1 and not just any number of the right sign.
    QCOMPARE(mintCompareDateTexts(b, a), -order);
}

void TestDocumentListWindow::periodLists()
{
    const QList<DocumentPeriod> full = mlstDocumentPeriods(true, true, true);
    // 18 is 1 + 1 + 4 + 12: code -1, code 0, the quarters -10 to -13 and the months 1 to 12.
    QCOMPARE(full.size(), 18);
    QList<int> codes;
    for (const DocumentPeriod &p : full)
        codes << p.lngPeriodo;
    // The parentheses around the list keep the macro from taking its commas as argument
    // separators.
    QCOMPARE(codes.mid(0, 7), (QList<int>{-1, 0, -10, -11, -12, -13, 1}));
    QCOMPARE(codes.last(), 12);
    QCOMPARE(full.at(0).strText, QStringLiteral("Ultime 50"));
    // Position 5 holds code -13 and position 8 code 3, which ties these texts to the codes checked
    // above.
    QCOMPARE(full.at(5).strText, QStringLiteral("4° Trimestre"));
    QCOMPARE(full.at(8).strText, QStringLiteral("Marzo"));
    const QList<DocumentPeriod> notes = mlstDocumentPeriods(true, false, false);
    // The first flag alone adds one entry to the 13 that are there with no flag; the other two
    // together account for the remaining 4 of the full 18.
    QCOMPARE(notes.size(), 14);
    QCOMPARE(notes.at(1).strText, QStringLiteral("Tutti"));
    QCOMPARE(mlstDocumentPeriods(false, false, false).size(), 13);
}

void TestDocumentListWindow::totalsLayout_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QList<int>>("hidden");
    QTest::addColumn<bool>("moved");
    // threeRows is named for what stays: with rows 2 and 4 hidden, three of the five are left. The
    // total moves up only where it stands alone.
    const QList<int> threeRows{2, 4}, totalOnly{1, 2, 3, 4}, all{};
    QTest::newRow("invoices") << 1 << 0 << "Fatture di:" << threeRows << false;
    QTest::newRow("credit notes") << 1 << 1 << "Note Cr. di:" << threeRows << false;
    QTest::newRow("sales due dates") << 1 << 2 << "Scadenze di:" << totalOnly << true;
    QTest::newRow("purchase due dates") << 2 << 2 << "Scadenze di:" << totalOnly << true;
    QTest::newRow("bank receipts") << 1 << 3 << "RiBa di:" << totalOnly << true;
    QTest::newRow("registrations") << 3 << 4 << "Reg. di:" << totalOnly << true;
    QTest::newRow("purchase documents") << 2 << 0 << "Doc. di:" << all << false;
    QTest::newRow("other (1, 4)") << 1 << 4 << "Doc. di:" << all << false;
    // Both numbers decide the layout: kind 1 means credit notes with tipo 1, but with tipo 2 it
    // falls back to the general caption and all rows.
    QTest::newRow("other (2, 1)") << 2 << 1 << "Doc. di:" << all << false;
    QTest::newRow("other (3, 0)") << 3 << 0 << "Doc. di:" << all << false;
}

void TestDocumentListWindow::totalsLayout()
{
    QFETCH(int, tipo);
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(QList<int>, hidden);
    QFETCH(bool, moved);
    const TotalsLayout layout = mTotalsLayout(tipo, kind);
    QCOMPARE(layout.strCaption, caption);
    QCOMPARE(layout.hiddenRows, hidden);
    QCOMPARE(layout.blnTotalMovedUp, moved);
}

void TestDocumentListWindow::totalsPopupShowsWhatItIsGiven()
{
    TestEnv env(false);
    // A lone total at row 3's place; the window keeps its size.
    QSize withFive;
    mWhenDialog("frmTotali", [&](QWidget *d) {
        QVERIFY(d);
        withFive = d->size();
        QCOMPARE(mChild<QLabel>(d, "lblPeriodo")->text(), QStringLiteral("Marzo"));
        // The five amounts are different digits, so a mix-up between boxes shows: this box must
        // get "3", the fourth amount passed.
        QCOMPARE(mText(d, "txtFCI"), QStringLiteral("3"));
        QVERIFY(mChild<QLineEdit>(d, "txtTotale")->isReadOnly());
        mKey(Qt::Key_U, Qt::AltModifier);
    });
    frmTotali::RunMe(2, 0, QStringLiteral("Marzo"), "1", "2", "5", "3", "4");
    // A failed QVERIFY in the callback leaves only the callback. A default QSize is invalid, so
    // this check also fails if the size was never read.
    QVERIFY(withFive.isValid());

    mWhenDialog("frmTotali", [&](QWidget *d) {
        QVERIFY(d);
        QCOMPARE(d->size(), withFive);
        auto *total = mChild<QLineEdit>(d, "txtTotale");
        QVERIFY(total->isVisible());
        // Row tops are kept in twips and must be converted before they are compared with a widget
        // position in pixels.
        QCOMPARE(total->y(), mintTwipsToPixels(frmTotali::mintRowTop(3)));
        QCOMPARE(total->text(), QString());  // the design "0" replaced by the empty text
        for (const char *box : {"txtImponibile", "txtFCI", "txtIva", "txtRitAcc"})
            QVERIFY2(!mChild<QWidget>(d, box)->isVisible(), box);
        QCOMPARE(mChild<QLabel>(d, "lblEtichettaPeriodo")->text(), QStringLiteral("Reg. di:"));
        mKey(Qt::Key_Escape);
    });
    frmTotali::RunMe(3, 4, QStringLiteral("Tutte"), "", "", "", "", "");
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(TestDocumentListWindow)
#include "tst_documentlistwindow.moc"
