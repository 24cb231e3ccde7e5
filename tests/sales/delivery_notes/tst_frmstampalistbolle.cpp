// The printed delivery-note list over a grid of the register's shape: the
// page header, one card per note between rules with the state's text and
// the customer on a row of its own, the columns never printed, the grid's
// order, the cards kept whole at the threshold and the empty grid.
#include "core/globals.h"
#include "core/openers.h"
#include "pagemodel.h"
#include "sales/delivery_notes/deliverynoteswiring.h"
#include "sales/delivery_notes/frmstampalistbolle.h"
#include "testharness.h"
#include "ui/flexgrid.h"
#include "ui/print/printenv.h"

#include <QTest>

namespace {

// Left edge of the printed area in page units. A full-width rule runs from here to kL + 11176,
// that is from 300 to 11476, and rules() recognises it by those two ends.
constexpr double kL = 300;

// Rows of the register: identity, number, date, reason, customer, state.
void fill(FlexGrid &grid, const QList<QStringList> &rows)
{
    grid.setCols(6);
    // One heading row plus one row per note, with a floor of two: three notes give 4 rows, none
    // gives 2, where row 1 stays blank. The "empty" tag is then what tells that blank row from a
    // note.
    grid.setRows(std::max<int>(2, int(rows.size()) + 1));
    grid.setTag(rows.isEmpty() ? QStringLiteral("empty") : QString());
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            grid.setTextMatrix(r + 1, c, rows[r].at(c));
}

// Each note carries its position in its texts, so note 21 is "Cliente 21" with identity 921, and a
// test can ask which page a given card landed on. The state cell is left empty.
QList<QStringList> notes(int intCount)
{
    QList<QStringList> out;
    for (int n = 1; n <= intCount; ++n)
        out << QStringList{QString::number(900 + n), QString::number(n), QStringLiteral("05/03/2025"),
                           QStringLiteral("Causale %1").arg(n), QStringLiteral("Cliente %1").arg(n), QString()};
    return out;
}

// The wiring has to come first, because the window is opened by its name. The result can be null
// when no preview came up, so callers check it before use.
frmStampaListBolle *run(FlexGrid &grid, const QString &strPeriodo)
{
    mWireDeliveryNotes();
    QVariantList args{QVariant::fromValue<QObject *>(&grid), strPeriodo, false};
    mintRunWindow(QStringLiteral("frmStampaListBolle"), args);
    mSettlePreviews();
    return mOpenPreview<frmStampaListBolle>();
}

// The y of every rule across the page, in order.
QList<double> rules(const PrintPage &page)
{
    // Lines shorter than the full width are skipped, so borders or underlines would not be
    // counted. The list keeps the order of page.items without sorting; callers take neighbours as
    // the top and bottom of one card.
    QList<double> out;
    for (const PrintItem &it : page.items)
        if (it.kind == PrintItem::Kind::Line && qFuzzyCompare(it.line.y1(), it.line.y2())
            && qFuzzyCompare(it.line.x1(), kL) && qFuzzyCompare(it.line.x2(), kL + 11176))
            out << it.line.y1();
    return out;
}

}  // namespace

class TestFrmStampaListBolle : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        mSetPrinterCheck([] { return false; });
    }
    // The previews are closed and settled while the environment still exists; m_env goes last. The
    // empty function takes away the printer check that init() put in place.
    void cleanup()
    {
        mClosePreviews();
        mSettlePreviews();
        mSetPrinterCheck({});
        m_env.reset();
    }
    void cardsInGridOrderWithTheStateText();
    void cardsKeptWholeAtTheThreshold();
    void emptyGrid();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestFrmStampaListBolle::cardsInGridOrderWithTheStateText()
{
    FlexGrid grid;
    // A sorted register: the grid's order is the printing order.
    fill(grid, {{"903", "3", "01/04/2025", "Vendita", "Gamma", "a"},
                {"901", "1", "05/03/2025", "Reso", "Alfa", "N"},
                {"902", "2", "06/03/2025", "Conto visione", "Beta", "X"}});
    frmStampaListBolle *w = run(grid, QStringLiteral("Marzo"));
    QVERIFY(w);
    QVERIFY(grid.isEnabled());
    QCOMPARE(w->windowTitle(), QStringLiteral("Anteprima di stampa - [Lista DDT]"));
    QCOMPARE(w->kit().docName(), mstrAppTitle() + QStringLiteral(" - Lista DDT"));
    QCOMPARE(w->pdfInfo().subject, QStringLiteral("Lista DDT"));
    QCOMPARE(w->kit().pageCount(), 1);
    const PrintPage &page = w->kit().page(1);
    for (const char *text : {"LISTA DOCUMENTI DI TRASPORTO", "Periodo: Marzo", "Allegato a fattura",
                             "Da non allegare a fattura", "Gamma", "Alfa", "Beta", "01/04/2025"})
        QVERIFY2(mPageItem(page, QString::fromUtf8(text)), text);
    // Identity and reason never print; an unknown state prints nothing.
    for (const char *text : {"903", "Vendita", "Reso", "Conto visione", "X"})
        QVERIFY2(!mPageItem(page, QString::fromUtf8(text)), text);
    QVERIFY(mPageItem(page, QStringLiteral("Gamma"))->bold);
    QCOMPARE(mPageItem(page, QStringLiteral("Gamma"))->points, 10.0);
    // Gamma, Alfa, Beta are numbers 3, 1, 2 with the latest date first, so a report that sorted by
    // number, date or customer would fail here.
    QVERIFY(mdblTopOf(page, QStringLiteral("Gamma")) < mdblTopOf(page, QStringLiteral("Alfa")));
    QVERIFY(mdblTopOf(page, QStringLiteral("Alfa")) < mdblTopOf(page, QStringLiteral("Beta")));
    // Header, then a rule and a rule after each card: nothing after the last.
    const QList<double> r = rules(page);
    QCOMPARE(r.size(), 4);
    QVERIFY(mdblTopOf(page, QStringLiteral("Beta")) < r.last());
    for (const PrintItem &it : page.items)
        if (it.kind == PrintItem::Kind::Text && it.rect.top() < 15250)
            QVERIFY2(it.rect.top() < r.last(), qPrintable(it.text));
}

void TestFrmStampaListBolle::cardsKeptWholeAtTheThreshold()
{
    FlexGrid grid;
    fill(grid, notes(40));
    frmStampaListBolle *w = run(grid, QStringLiteral("Tutti"));
    QVERIFY(w);
    QVERIFY(w->kit().pageCount() >= 2);
    const QList<double> r1 = rules(w->kit().page(1));
    // The distance between two neighbouring rules is one card's height. Added to the last rule of
    // page 1 it must pass 15250, which shows that the page was filled as far as it could be, not
    // just broken early.
    const double card = r1[2] - r1[1];
    QVERIFY(r1.last() <= 15250);
    QVERIFY(r1.last() + card > 15250);
    // One rule opens the list and one closes each card, so cards are rules less one: 21 rules
    // would mean 20 cards, and "Cliente 21" must then be on page 2 and absent from page 1.
    const int onPage1 = int(r1.size()) - 1;
    const PrintPage &page2 = w->kit().page(2);
    const QList<double> r2 = rules(page2);
    QVERIFY(r2.size() >= 2);
    QCOMPARE(r2[1] - r2[0], card);
    QVERIFY(mPageItem(page2, QStringLiteral("LISTA DOCUMENTI DI TRASPORTO")));
    QVERIFY(mPageItem(page2, QStringLiteral("Cliente %1").arg(onPage1 + 1)));
    QVERIFY(!mPageItem(w->kit().page(1), QStringLiteral("Cliente %1").arg(onPage1 + 1)));
    bool numbered = false;
    for (const PrintItem &it : page2.items)
        numbered = numbered || (it.kind == PrintItem::Kind::Text && it.text.endsWith(QStringLiteral("Pagina 2")));
    QVERIFY(numbered);
}

// Without notes the page still carries its title, but neither a rule nor the "Numero" label of a
// card, so the blank row 1 of the grid must not be taken for a note.
void TestFrmStampaListBolle::emptyGrid()
{
    FlexGrid grid;
    fill(grid, {});
    frmStampaListBolle *w = run(grid, QStringLiteral("Ultimi 50"));
    QVERIFY(w);
    QCOMPARE(w->kit().pageCount(), 1);
    QVERIFY(rules(w->kit().page(1)).isEmpty());
    QVERIFY(mPageItem(w->kit().page(1), QStringLiteral("LISTA DOCUMENTI DI TRASPORTO")));
    QVERIFY(!mPageItem(w->kit().page(1), QStringLiteral("Numero")));
}

QTEST_MAIN(TestFrmStampaListBolle)
#include "tst_frmstampalistbolle.moc"
