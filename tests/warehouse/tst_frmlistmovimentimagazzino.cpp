// The stock movement list of a leap working year (2024) with 60 movements,
// some of 2023 under the same numbers and one whose article is gone: the
// periods, the criteria, the keys, RunMe with a number, the delete batch
// checked in the data file (stock rows marked, a failure passed over, the
// last row), the totals popup over the amounts and the printed list.
#include "accounting/frmstampalistprimanota.h"
#include "app/wiring.h"
#include "pagemodel.h"
#include "stockfixture.h"
#include "ui/documentlistwindow.h"
#include "ui/print/printenv.h"
#include "warehouse/frmlistmovimentimagazzino.h"
#include "windowdriver.h"

#include <QComboBox>
#include <QLineEdit>

#include <memory>

using namespace stockfixture;

namespace {

// A leap year, so that February has a 29th; it is both the working year of the session and the
// year of the dates that fillYear builds.
constexpr int kListYear = 2024;

// Movement n of 2024: month (n - 1) % 12 + 1, the 29th in February and the
// 15th otherwise; "vite a brugola" when odd (an entry), "Bullone" when even
// (an exit); Centrale up to 30, Negozio after; quantity n, amount n,50.
// Number 61 names an article that is gone; 1 to 10 again in 2023.
void fillYear()
{
    // Empties the four tables first, so repeated calls start from the same two articles and three
    // deposits, with no stock row.
    masters();
    for (int n = 1; n <= 60; ++n) {
        // As 12 is even, a month has the parity of its numbers: January holds only odd ones (A1,
        // entries), February only even ones (B2, exits).
        const int month = (n - 1) % 12 + 1;
        // The date is one yyyymmdd integer: n = 14 gives 20240000 + 200 + 29 = 20240229, from
        // which movement() takes the year by dividing by 10000.
        movement(n, n % 2 ? "A1" : "B2", qint64(kListYear) * 10000 + month * 100 + (month == 2 ? 29 : 15),
                 n <= 30 ? kCentrale : kNegozio, n % 2 ? "A" : "V", QStringLiteral("%1,00").arg(n),
                 QStringLiteral("%1,50").arg(n));
    }
    // Dated in February 2024, yet expected under neither "Febbraio" nor "Tutte": the list leaves
    // out a movement without its article row.
    movement(61, "ZZ", 20240210, kCentrale, "A", "1,00");
    for (int n = 1; n <= 10; ++n)
        movement(n, "A1", 20230115, kCentrale, "A", "1,00");
}

// The numbers as the grid's first column reads when joined, both ends included: range(1, 49, 12)
// is "1,13,25,37,49". The step must be above 0 or the loop does not end.
QString range(int from, int to, int step = 1)
{
    QStringList out;
    for (int n = from; n <= to; n += step)
        out << QString::number(n);
    return out.join(',');
}

// Borrowed pointers into the open list window, to be used only while it lives. All stay null when
// the window was not found, so a test checks w before anything else.
struct Ui
{
    DocumentListWindow *w = nullptr;
    FlexGrid *grid = nullptr;
    QComboBox *period = nullptr;
    QComboBox *criterio = nullptr;
    QAction *button(const char *key) const { return w->toolButton(QString::fromLatin1(key)); }
    // A text that is not in the box gives index -1, which clears the choice instead of failing;
    // the texts must match exactly.
    void choosePeriod(const QString &text) const { period->setCurrentIndex(period->findText(text)); }
    QString numbers() const { return mGridColumn(grid, 1).join(','); }
    QString current() const { return grid->textMatrix(grid->row(), 1); }
};

Ui openList(const QString &strNumber = QString())
{
    frmListMovimentiMagazzino::RunMe(strNumber);
    Ui ui;
    ui.w = qobject_cast<DocumentListWindow *>(mFindWindow("frmListMovimentiMagazzino"));
    if (!ui.w)
        return ui;
    (void)mWaitWindow("frmListMovimentiMagazzino");
    ui.grid = mMainGrid(ui.w);
    ui.period = mChild<QComboBox>(ui.w, "cmbVisualizza");
    ui.criterio = mChild<QComboBox>(ui.w, "cmbCriterio");
    return ui;
}

} // namespace

// Qt Test runs init and cleanup around each test function and each data row, so every case has
// freshly filled tables and its own window, while the environment lasts for the whole run.
class TestFrmListMovimentiMagazzino : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_env = std::make_unique<TestEnv>();
        mUseWorkingYear(kListYear);
        mWireWindowsOnce();
        mSetPrinterCheck([] { return false; });
    }
    void cleanupTestCase()
    {
        mSetPrinterCheck({});
        m_env.reset();
    }
    void init()
    {
        fillYear();
        // The tests compare the whole list of message ids, so one left from an earlier case would
        // break them.
        m_env->messages().clear();
    }
    void cleanup()
    {
        mClosePreviews();
        mCloseLists();
        // Objects waiting on deleteLater go only when this event is handled; sending it here
        // removes them before the next case refills the tables.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void periods_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("numbers");
        // The choice does not go by date: 49, of January, is in, while 10, of October, is out.
        QTest::newRow("Ultime 50") << "Ultime 50" << range(11, 60);
        QTest::newRow("Tutte") << "Tutte" << range(1, 60);
        QTest::newRow("Gennaio") << "Gennaio" << range(1, 49, 12);
        // Every expected row is dated the 29th, so a month ending on the 28th would show none of
        // them.
        QTest::newRow("Febbraio, to the 29th") << "Febbraio" << range(2, 50, 12);
        QTest::newRow("4° Trimestre") << QString::fromUtf8("4° Trimestre") << "10,11,12,22,23,24,34,35,36,46,47,48,58,59,60";
        QTest::newRow("Dicembre") << "Dicembre" << range(12, 60, 12);
    }
    void periods()
    {
        QFETCH(QString, period);
        Ui ui = openList();
        QVERIFY(ui.w);
        QCOMPARE(ui.w->windowTitle(), QStringLiteral("Lista Movimenti Magazzino"));
        QCOMPARE(ui.period->count(), 18);
        ui.choosePeriod(period);
        QTEST(ui.numbers(), "numbers");
        // One comma fewer than there are numbers, hence the + 1; this holds only because no period
        // of the table is empty.
        QCOMPARE(mRowsPanelText(ui.w),
                 QStringLiteral("Totale registrazioni: %1").arg(ui.numbers().count(',') + 1));
        // January 2023 has a movement 1 too, so the number alone would not tell the years apart.
        QCOMPARE(ui.grid->textMatrix(1, 2).right(4), QStringLiteral("2024"));
    }

    void criteria_data()
    {
        QTest::addColumn<int>("criterion");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("Numero") << 0 << "1" << "60";
        QTest::newRow("Data then number") << 1 << "1|15/01/2024" << "60|15/12/2024";
        QTest::newRow("Articolo") << 2 << "Bullone" << "vite a brugola";
        QTest::newRow("Deposito") << 3 << "Centrale" << "Negozio";
        // Number 60 is an exit and 59 an entry. The order is by value: as text, "+" sorts before
        // "-" and an entry would come first.
        QTest::newRow("Quantita, signed") << 4 << "-60,00" << "+59,00";
    }
    void criteria()
    {
        QFETCH(int, criterion);
        Ui ui = openList();
        QVERIFY(ui.w);
        ui.choosePeriod(QStringLiteral("Tutte"));
        ui.criterio->setCurrentIndex(criterion);
        // QComboBox does not emit activated when the index is set from code, so the signal of a
        // user's choice is sent by hand.
        Q_EMIT ui.criterio->activated(criterion);
        // Criteria 2 to 4 sort the column one further on, 4 being the quantity in column 5; the
        // date criterion is read as number and date together.
        const int col = criterion == 1 ? 1 : criterion + 1;
        const int last = ui.grid->rows() - 1;
        const auto cell = [&](int r) {
            return criterion == 1 ? ui.grid->textMatrix(r, 1) + "|" + ui.grid->textMatrix(r, 2)
                                  : ui.grid->textMatrix(r, col);
        };
        QTEST(cell(1), "first");
        QTEST(cell(last), "last");
        // The five movements of 15/01 come by number, then the first of 29/02.
        if (criterion == 1)
            QCOMPARE(QStringList(mGridColumn(ui.grid, 1).mid(0, 6)).join(','), QStringLiteral("1,13,25,37,49,2"));
        QCOMPARE(ui.grid->row(), 1);
    }

    void keysAndRunMe()
    {
        Ui ui = openList();
        QVERIFY(ui.w);
        ui.choosePeriod(QStringLiteral("Gennaio"));
        QCOMPARE(ui.numbers(), range(1, 49, 12));
        // Up and Down wrap while the grid lacks the focus; modified keys do nothing.
        mRefocus(mChild<QLineEdit>(ui.w, "txtValore"));
        mKey(Qt::Key_Up);
        QTRY_COMPARE_WITH_TIMEOUT(ui.current(), QStringLiteral("49"), kWaitBoundMs);
        mKey(Qt::Key_Down);
        QTRY_COMPARE_WITH_TIMEOUT(ui.current(), QStringLiteral("1"), kWaitBoundMs);
        QVERIFY(!mblnOpensModal([] { mKey(Qt::Key_Insert, Qt::ControlModifier); }));
        QVERIFY(!mblnOpensModal([] { mKey(Qt::Key_F2, Qt::ShiftModifier); }));
        // F5 reloads the period and leaves no criterion.
        ui.criterio->setCurrentIndex(2);
        // Deleted behind the window's back, so only a real reload can drop 25 from the grid. The
        // number exists in 2024 alone.
        TestEnv::exec("DELETE FROM tb_movimenti_magazzino WHERE N_MovNumero = 25");
        mRefocus(ui.grid);
        mKey(Qt::Key_F5);
        QCOMPARE(ui.numbers(), QStringLiteral("1,13,37,49"));
        QCOMPARE(ui.criterio->currentIndex(), -1);

        // A number from the card: "Tutte", that row; unknown: the row stays.
        frmListMovimentiMagazzino::RunMe(QStringLiteral("12"));
        // The list is already open on "Gennaio", which lacks 12; the call has to widen the period
        // of the same window to reach it.
        QCOMPARE(ui.period->currentText(), QStringLiteral("Tutte"));
        // The 60 listed movements less the deleted 25; rows() counts the heading row as well.
        QCOMPARE(ui.grid->rows() - 1, 59);
        QCOMPARE(ui.current(), QStringLiteral("12"));
        frmListMovimentiMagazzino::RunMe(QStringLiteral("999"));
        QCOMPARE(ui.current(), QStringLiteral("12"));
    }

    void deletes()
    {
        Ui ui = openList();
        QVERIFY(ui.w);
        ui.choosePeriod(QStringLiteral("Febbraio"));
        stockRow(2023, kCentrale, QStringLiteral("B2"), 4, 0);
        stockRow(2024, kCentrale, QStringLiteral("B2"), 8, 0);
        stockRow(2024, kNegozio, QStringLiteral("B2"), 9, 0);
        // Rows 3 to 1, selected from the bottom up: numbers 2, 14, 26.
        ui.grid->setRow(3);
        // The selection runs from row 3 to row 1, so its end lies above its start and the delete
        // has to cope with either order.
        ui.grid->setRowSel(1);
        mRefocus(ui.grid);
        mKey(Qt::Key_Delete);
        QCOMPARE(m_env->messages().ids(), QList<int>{117});
        QCOMPARE(m_env->messages().last().text, QStringLiteral("Eliminare i record(3) selezionati?"));
        QCOMPARE(ui.numbers(), QStringLiteral("38,50"));
        QCOMPARE(mRowsPanelText(ui.w), QStringLiteral("Totale registrazioni: 2"));
        // Read from the data file, as the grid alone could drop rows that are still stored. The
        // year matters because number 2 exists in 2023 too.
        QCOMPARE(mstrRowsOf("SELECT N_MovNumero FROM tb_movimenti_magazzino WHERE N_MovAnno = 2024 AND "
                            "N_MovNumero IN (2, 14, 26, 38)"),
                 QStringLiteral("38"));
        // Every year's row of the deposit and article is stale, totals kept.
        QCOMPARE(stockRows(), QStringLiteral("2023|10|B2|4|-1,2024|10|B2|8|-1,2024|20|B2|9|0"));

        // A failing delete: 100, then 118; "Yes" steps past it.
        TestEnv::exec("CREATE TRIGGER keep38 BEFORE DELETE ON tb_movimenti_magazzino WHEN OLD.N_MovNumero = 38 "
                      "BEGIN SELECT RAISE(ABORT, 'kept'); END");
        m_env->messages().clear();
        // The two rows left are 38, held by the trigger, and 50; the batch must get past the first
        // to delete the second.
        ui.grid->setRow(1);
        ui.grid->setRowSel(2);
        mKey(Qt::Key_Delete);
        QCOMPARE(m_env->messages().ids(), (QList<int>{117, 100, 118}));
        QCOMPARE(ui.numbers(), QStringLiteral("38"));
        // Number 50 is in Negozio as well, so its delete marks the row although 38 stayed.
        QCOMPARE(stockOf(2024, kNegozio, "B2"), QStringLiteral("9|-1"));
        // The last row gone: the empty state.
        TestEnv::exec("DROP TRIGGER keep38");
        m_env->messages().clear();
        mKey(Qt::Key_Delete);
        QCOMPARE(m_env->messages().ids(), QList<int>{117});
        QCOMPARE(ui.grid->tag(), QStringLiteral("empty"));
        QCOMPARE(mRowsPanelText(ui.w), QStringLiteral("Totale registrazioni: 0"));
        // These four need a movement to work on; "nuovo" must stay enabled, or an empty list could
        // not get its first one.
        for (const char *k : {"modifica", "elimina", "anteprima_lista", "totali"})
            QVERIFY2(!ui.button(k)->isEnabled(), k);
        QVERIFY(!ui.grid->isEnabled());
        QVERIFY(ui.button("nuovo")->isEnabled());
    }

    void totalsAndPrint()
    {
        Ui ui = openList();
        QVERIFY(ui.w);
        ui.choosePeriod(QStringLiteral("Febbraio"));
        const QStringList seen = mShownTextsOf(QStringLiteral("frmTotali"), [&] { ui.button("totali")->trigger(); });
        // 2,50 + 14,50 + 26,50 + 38,50 + 50,50
        QVERIFY2(seen.contains(QStringLiteral("Reg. di:")), qPrintable(seen.join('|')));
        QVERIFY(seen.contains(QStringLiteral("Febbraio")));
        // The amounts add up without the sign of the movement: all five are exits, shown with
        // negative quantities, and the total is still positive.
        QVERIFY(seen.contains(QStringLiteral("132,50")));

        ui.button("anteprima_lista")->trigger();
        mSettlePreviews();
        auto *p = mOpenPreview<frmStampaListPrimaNota>();
        QVERIFY(p);
        QCOMPARE(p->windowTitle(), QStringLiteral("Anteprima di stampa - [Lista Movimenti Magazzino]"));
        const PrintPage &page = p->kit().page(1);
        for (const char *t : {"LISTA MOVIMENTI MAGAZZINO", "Periodo: Febbraio", "Numero", "Data", "Articolo",
                              "Deposito", "Quantita", "29/02/2024", "Bullone", "Centrale", "-2,00", "132,50"})
            QVERIFY2(mPageItem(page, QString::fromUtf8(t)), t);
        // The preview class is shared with the list named here, so that list's own title and
        // column must not show up on this page.
        QVERIFY(!mPageItem(page, QStringLiteral("LISTA REGISTRAZIONI PRIMA NOTA")));
        QVERIFY(!mPageItem(page, QStringLiteral("Causale Contabile")));
        // The columns' widths and alignments: the article to the left, the
        // quantity centred.
        QCOMPARE(mPageItem(page, QStringLiteral("Bullone"))->rect.width(), 4500.0);
        // mPageItem gives a null pointer for a text not on the page; the loop above has already
        // ended the test if one of these were absent.
        QCOMPARE(mPageItem(page, QStringLiteral("-2,00"))->rect.width(), 1500.0);
        QVERIFY(mPageItem(page, QStringLiteral("Numero"))->rect.left()
                < mPageItem(page, QStringLiteral("Data"))->rect.left());
    }

private:
    std::unique_ptr<TestEnv> m_env;
};

// The moc include after it is needed because a class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TestFrmListMovimentiMagazzino)
#include "tst_frmlistmovimentimagazzino.moc"
