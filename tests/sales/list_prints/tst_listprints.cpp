// The printed lists of the sales registers: the invoice and credit-note
// lists reached from the registers' "Lista" button (cards in the grid's
// order, totals as the register summed them), their page model at the
// threshold, and the invoice list with partial totals over a year of
// invoices (quarters, page breaks, sums, failures).
#include "windowdriver.h"
#include "pagemodel.h"

#include "core/globals.h"
#include "core/openers.h"
#include "sales/invoices/frmlistfatture.h"
#include "sales/invoices/frmlistnotecredito.h"
#include "sales/list_prints/frmstampalistfatture.h"
#include "sales/list_prints/frmstampalistfattureparziali.h"
#include "sales/list_prints/listprintswiring.h"
#include "ui/documentlistwindow.h"
#include "ui/flexgrid.h"
#include "ui/print/printenv.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "ui/filedialogs.h"

namespace {

// Opens the sales lists and checks the pages they build, by looking up texts and rule positions in
// the page model and, at the end, in a PDF read back. The invoice and credit-note lists get a grid
// and three ready-made sums, while the list with partials reads tb_fatture_main itself. Windows
// are started by name through mintRunWindow or from a register; once the previews have settled,
// mOpenPreview gives the window or null. The tests work in an environment and with global hooks
// that init sets up and cleanup takes down.
constexpr int kYear = 2025;
// Left margin at which the cards and their rules begin. The rules are looked up by this position.
constexpr double kL = 300;

// Stores day, month and amounts as the texts given, so "1" and "01" stay different in the table
// and the list has to treat them as one month. The year is the one init puts into gintFiscalYear.
void addInvoice(qint64 number, const QString &day, const QString &month, const QString &customer,
                const QString &taxable, const QString &vat, const QString &total)
{
    TestEnv::exec("INSERT INTO tb_fatture_main (I_NumFattura, A_FattGiorno, A_FattMese, N_FattAnno, A_FattTipo, "
                  "A_FattCausale, A_FattCliente, A_FattImponibileTot, A_FattIvaTot, A_FattTotale) "
                  "VALUES (?, ?, ?, ?, 'ACC', 'vendita', ?, ?, ?, ?)",
                  {number, day, month, kYear, customer, taxable, vat, total});
}

// The five invoices of the year, months with and without their zero.
void addFixture()
{
    // The taxable amounts add up to 3.610,60, VAT to 794,33 and totals to 4.404,93. Numbers 1, 2
    // and 5 fall in the 1st quarter, 3 in the 2nd and 4 in the 3rd. Number 5 has the earliest
    // date, so an order by number and an order by date give different lists.
    addInvoice(1, "10", "1", "Alfa", "1.000,00", "220,00", "1.220,00");
    addInvoice(2, "20", "02", "Beta", "100,50", "22,11", "122,61");
    addInvoice(3, "05", "05", "Gamma", "0,10", "0,02", "0,12");
    addInvoice(4, "12", "8", "Delta", "2.500,00", "550,00", "3.050,00");
    addInvoice(5, "02", "01", "Epsilon", "10,00", "2,20", "12,20");
}

QList<double> rules(const PrintPage &page) { return mlstRuleYs(page, kL); }

// The customers of the cards on a page, top to bottom.
QStringList customersOn(const PrintPage &page, const QStringList &names)
{
    // Sorting by the top edge gives the order on paper. A name that is not on the page is left
    // out, so one comparison with an expected list checks both presence and order.
    QList<QPair<double, QString>> found;
    for (const QString &n : names)
        if (const PrintItem *it = mPageItem(page, n))
            found << qMakePair(it->rect.top(), n);
    std::sort(found.begin(), found.end());
    QStringList out;
    for (const auto &f : found)
        out << f.second;
    return out;
}

const QStringList kCustomers = {"Alfa", "Beta", "Gamma", "Delta", "Epsilon"};

// A grid of the invoice register's shape; with blnCreditNotes of the
// credit-note register's (no kind column).
FlexGrid *invoiceGrid(FlexGrid &grid, int n, const QString &customerPrefix = QStringLiteral("Cliente "),
                      bool blnCreditNotes = false)
{
    grid.setCols(blnCreditNotes ? 8 : 9);
    // Row 0 is the heading, and at least one row is kept below it. That makes 2 rows for n = 0 as
    // well as for n = 1, so the tag "empty" has to tell the two apart. It is cleared again for a
    // filled grid, because a grid may be reused.
    grid.setRows(std::max(2, n + 1));
    grid.setTag(n == 0 ? QStringLiteral("empty") : QString());
    for (int r = 1; r <= n; ++r) {
        QStringList cells = {"id", QString::number(r), "05/03/2025", "Accompagnatoria", "vendita",
                             customerPrefix + QString::number(r), "1.000,00", "220,00", "1.220,00"};
        // Dropping the kind moves the later cells one column to the left: the customer goes from
        // column 5 to 4, and the 8 cells left match the 8 columns set above.
        if (blnCreditNotes)
            cells.removeAt(3);
        for (int c = 0; c < cells.size(); ++c)
            grid.setTextMatrix(r, c, cells.at(c));
    }
    return &grid;
}

// The type only selects which open preview is returned; the window itself is started by its name,
// so the two must agree. The result is null when no such preview is open.
template <class T> T *runList(FlexGrid *grid, const QString &name, const QString &period)
{
    // The three sums are fixed and do not match the rows of the grid. A list that shows 3,00 as
    // its total therefore prints what it was handed and does not add up the cards. The last
    // argument is the print flag.
    QVariantList args{QVariant::fromValue<QObject *>(grid), period, "1,00", "2,00", "3,00", false};
    mintRunWindow(name, args);
    mSettlePreviews();
    return mOpenPreview<T>();
}

// The tests use period 0 for the whole year, 1 to 12 for a month, -10 for the 1st quarter and -1
// for the last 50 invoices; text is what the header shows. Here the print flag comes before the
// grid, unlike in runList, and the grid may be null.
frmStampaListFattureParziali *runPartials(int period, const QString &text, FlexGrid *grid = nullptr)
{
    QVariantList args{period, text, false, QVariant::fromValue<QObject *>(grid)};
    mintRunWindow(QStringLiteral("frmStampaListFattureParziali"), args);
    mSettlePreviews();
    return mOpenPreview<frmStampaListFattureParziali>();
}

// The values of a sums line whose first label is strLabel: the texts right
// of it on the same row, left to right.
QStringList sumsLine(const PrintPage &page, const QString &strLabel, int index = 0)
{
    // A label can occur more than once on a page, for instance partials carried over at the top
    // and closed at the bottom; index selects the occurrence. If there is none, the empty result
    // makes value(1) an empty text, and the comparison fails without reading past the end.
    const auto labels = page.textItems(strLabel);
    if (index >= labels.size())
        return {};
    const double y = labels.at(index)->rect.top();
    QList<QPair<double, QString>> cells;
    // Tops less than 1 apart count as the same row. The label itself is among the texts found, so
    // in a line of three sums the amounts are at 1, 3 and 5 and the labels at 0, 2 and 4.
    for (const PrintItem &it : page.items)
        if (it.kind == PrintItem::Kind::Text && qAbs(it.rect.top() - y) < 1)
            cells << qMakePair(it.rect.left(), it.text);
    std::sort(cells.begin(), cells.end());
    QStringList out;
    for (const auto &c : cells)
        out << c.second;
    return out;
}

} // namespace

class TestListPrints : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // A new environment for each test, so rows, messages and a dropped table do not reach the
        // next one.
        m_env = std::make_unique<TestEnv>();
        gintFiscalYear = kYear;
        // Without a printer by default, so that a print request ends in a message. A test that
        // needs one replaces this hook.
        mSetPrinterCheck([] { return false; });
        mWireSalesListPrints();
    }
    void cleanup()
    {
        // The windows are closed and settled while the environment still exists; it is released
        // last.
        mClosePreviews();
        mCloseLists();
        mSettlePreviews();
        mSetPrinterCheck({});
        // The hooks are global and outlive the test that set them. One of them holds a reference
        // to a local counter, which is gone by now, so it must not be called again.
        mSetPrintDialog({});
        mSetFileDialogAnswer({});
        m_env.reset();
    }
    void invoiceListFromTheRegister();
    void creditNoteListFromTheRegister();
    void cardsAndTotalsAtTheThreshold();
    void emptyGridGivesTheHeaderAlone();
    void headersCentredBetweenTheMargins();
    void partialsOverTheYear_data();
    void partialsOverTheYear();
    void partialsAtAPageBreak();
    void partialsFromTheRegister();
    void failingReadShowsOneMessage();
    void partialsAfterABreakAndTheGrandLine();
    void eachWindowPrintsAndWritesPdf_data();
    void eachWindowPrintsAndWritesPdf();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestListPrints::invoiceListFromTheRegister()
{
    addFixture();
    RegisterUi ui = mOpenRegister(&frmListFatture::RunMe, "frmListFatture");
    ui.choosePeriod(QStringLiteral("Tutte"));
    // The heading row is not an invoice, hence the 1 taken off.
    QCOMPARE(ui.grid->rows() - 1, 5);
    ui.button("anteprima_lista")->trigger();
    auto *w = mOpenPreview<frmStampaListFatture>();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Anteprima di stampa - [Lista Fatture di Vendita]"));
    QCOMPARE(w->kit().docName(), mstrAppTitle() + QStringLiteral(" - Lista Fatture di Vendita"));
    QCOMPARE(w->pdfInfo().subject, QStringLiteral("Lista Fatture di Vendita"));
    const PrintPage &page = w->kit().page(1);
    // Epsilon has the earliest date but comes last: the cards keep the order of the grid and are
    // not sorted by date.
    QCOMPARE(customersOn(page, kCustomers), (QStringList{"Alfa", "Beta", "Gamma", "Delta", "Epsilon"}));
    // The amount is the rightmost text on the label's row. Unlike in runList, these sums come from
    // the register and are the real ones of the five invoices.
    QCOMPARE(sumsLine(page, QStringLiteral("Imponibile totale  €:")).last(), QStringLiteral("3.610,60"));
    QCOMPARE(sumsLine(page, QStringLiteral("Iva totale  €:")).last(), QStringLiteral("794,33"));
    QCOMPARE(sumsLine(page, QStringLiteral("Totale  €:")).last(), QStringLiteral("4.404,93"));
    w->Unload();
    mSettlePreviews();

    // "Cliente" descending: the cards follow the grid.
    ui.chooseCriterion(4);
    ui.chooseDirection(1);
    // The grid is checked first, so that a wrong sort in the register is not taken for a wrong
    // order in the list.
    QCOMPARE(ui.grid->textMatrix(1, 5), QStringLiteral("Gamma"));
    ui.button("anteprima_lista")->trigger();
    w = mOpenPreview<frmStampaListFatture>();
    QVERIFY(w);
    QCOMPARE(customersOn(w->kit().page(1), kCustomers), (QStringList{"Gamma", "Epsilon", "Delta", "Beta", "Alfa"}));
    QVERIFY(ui.grid->isEnabled());
}

void TestListPrints::creditNoteListFromTheRegister()
{
    TestEnv::exec("INSERT INTO tb_notecredito_main (I_NumNotaCredito, A_NotCrGiorno, A_NotCrMese, N_NotCrAnno, "
                  "A_NotCrCausale, A_NotCrCliente, A_NotCrImponibileTot, A_NotCrIvaTot, A_NotCrTotale) "
                  "VALUES (1, '10', '01', ?, 'reso merce', 'Rossi', '100,00', '22,00', '122,00')",
                  {kYear});
    RegisterUi ui = mOpenRegister(&frmListNoteCredito::RunMe, "frmListNoteCredito");
    ui.choosePeriod(QStringLiteral("Tutte"));
    ui.button("anteprima_lista")->trigger();
    auto *w = mOpenPreview<frmStampaListNoteCredito>();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Anteprima di stampa - [Lista Note di Credito]"));
    QCOMPARE(w->pdfInfo().subject, QStringLiteral("Lista Note di Credito"));
    const PrintPage &page = w->kit().page(1);
    // The texts contain a euro sign, which takes several bytes in UTF-8. Read as Latin-1 it would
    // become other characters and no item would match.
    for (const char *text : {"LISTA NOTE DI CREDITO", "Periodo: Tutte", "Cliente", "Rossi", "100,00", "22,00",
                             "122,00", "Imponibile totale  €:", "Pagina 1 di 1"})
        QVERIFY2(mPageItem(page, QString::fromUtf8(text)), text);
    // The reason is stored with the note but does not belong on the card. Both spellings are
    // looked for, so a capitalised first letter cannot hide it.
    QVERIFY(!mPageItem(page, QStringLiteral("reso merce")));
    QVERIFY(!mPageItem(page, QStringLiteral("Reso merce")));
}

// The three sales lists centre their header's table between the margins,
// on every page: its three lines begin 65 right of the left margin, while
// the cards and rules keep to the margin.
void TestListPrints::headersCentredBetweenTheMargins()
{
    // Used for three windows of different types, so it takes only the kit and the title. The
    // checks inside leave just this lambda when they fail, not the test.
    const auto checkHeader = [](const PrintKit &kit, const QString &strTitle) {
        // With a single page the loop below would say nothing about the headers of later pages.
        QVERIFY(kit.pageCount() >= 2);
        for (int p = 1; p <= kit.pageCount(); ++p) {
            const PrintPage &page = kit.page(p);
            QCOMPARE(mdblLeftOf(page, strTitle), kCentredListHeaderLeft);
            QCOMPARE(page.findText(QStringLiteral("Periodo: "))->rect.left(), kCentredListHeaderLeft);
            QCOMPARE(page.findText(QStringLiteral("  -  Pagina "))->rect.left(), kCentredListHeaderLeft);
            // A left edge fixes the centre only together with the width, so both are compared.
            QCOMPARE(page.findText(QStringLiteral("Periodo: "))->rect.width(), 11176.0);
        }
        QCOMPARE(mdblLeftOf(kit.page(1), QStringLiteral("Numero")), kL);
        QCOMPARE(mlstRuleYs(kit.page(1), kL).isEmpty(), false);
    };
    FlexGrid invoices;
    auto *w = runList<frmStampaListFatture>(invoiceGrid(invoices, 60), "frmStampaListFatture", "Tutte");
    QVERIFY(w);
    checkHeader(w->kit(), QStringLiteral("LISTA FATTURE DI VENDITA"));
    // A failure inside the lambda has returned here, so the test has to stop itself before it
    // opens the next list.
    QVERIFY(!QTest::currentTestFailed());

    FlexGrid notes;
    auto *n = runList<frmStampaListNoteCredito>(invoiceGrid(notes, 60, QStringLiteral("Cliente "), true),
                                                "frmStampaListNoteCredito", "Tutte");
    QVERIFY(n);
    checkHeader(n->kit(), QStringLiteral("LISTA NOTE DI CREDITO"));
    QVERIFY(!QTest::currentTestFailed());

    // All 60 fall in March, so the pages break because they are full and not because a quarter
    // changes.
    for (int i = 0; i < 60; ++i)
        addInvoice(100 + i, "10", "3", QStringLiteral("Cliente %1").arg(i), "1,00", "0,22", "1,22");
    auto *pp = runPartials(0, QStringLiteral("Tutte"));
    QVERIFY(pp);
    checkHeader(pp->kit(), QStringLiteral("LISTA FATTURE DI VENDITA CON PARZIALI"));
}

// Reads the layout from the rules: one lies above the first card and one below each card. A page
// with k cards has k + 1 rules, and the distance between two neighbours is the height of a card.
void TestListPrints::cardsAndTotalsAtTheThreshold()
{
    // One invoice: header, rule, card, rule, totals 400 below.
    FlexGrid one;
    auto *w = runList<frmStampaListFatture>(invoiceGrid(one, 1), "frmStampaListFatture", "Ultime 50");
    QVERIFY(w);
    const PrintPage &p1 = w->kit().page(1);
    QCOMPARE(w->kit().pageCount(), 1);
    for (const char *text : {"LISTA FATTURE DI VENDITA", "Periodo: Ultime 50", "Numero", "Data", "Imponibile  €",
                             "IVA  €", "Totale  €", "Cliente 1", "Pagina 1 di 1"})
        QVERIFY2(mPageItem(p1, QString::fromUtf8(text)), text);
    QVERIFY(mPageItem(p1, QStringLiteral("Data: ") + QDate::currentDate().toString("dd/MM/yyyy")
                              + QStringLiteral("  -  Pagina 1")));
    // The kind stands in the grid's column 3 but is not printed.
    QVERIFY(!mPageItem(p1, QStringLiteral("Accompagnatoria")));
    const QList<double> r = rules(p1);
    QCOMPARE(r.size(), 2);
    QVERIFY(mdblTopOf(p1, QStringLiteral("Imponibile totale  €:")) >= r[1] + 400);
    // This is the third sum from runList; the only row of the grid has 1.220,00.
    QCOMPARE(sumsLine(p1, QStringLiteral("Totale  €:")).last(), QStringLiteral("3,00"));

    // Many: the last card of a page ends at or above 15250, the next moves
    // whole under the next page's header and rule.
    FlexGrid many;
    w = runList<frmStampaListFatture>(invoiceGrid(many, 60), "frmStampaListFatture", "Tutte");
    QVERIFY(w && w->kit().pageCount() >= 2);
    const QList<double> r1 = rules(w->kit().page(1));
    // The distance between the rules around the second card. All customers here have short names,
    // so the cards are equally high and this one stands for the others.
    const double card = r1[2] - r1[1];
    // Together the two checks fix the break: the last card fits, and one more would not. With
    // cards of 500, for example, a last rule at 15000 passes, while one at 14700 would mean that
    // the page broke too early.
    QVERIFY(r1.last() <= 15250);
    QVERIFY(r1.last() + card > 15250);
    // With 10 cards there are 11 rules, and page 2 has to begin with "Cliente 11".
    const int onPage1 = int(r1.size()) - 1;
    QVERIFY(mPageItem(w->kit().page(2), QStringLiteral("Cliente %1").arg(onPage1 + 1)));
    // The first card of page 2 has its full height, so it was moved and not split.
    QCOMPARE(rules(w->kit().page(2))[1] - rules(w->kit().page(2))[0], card);

    // The totals go to a new page, without a rule, when the gap passes the line.
    const int perPage = onPage1;
    // As many rows as page 1 held before, so the totals are all that is left to place.
    FlexGrid full;
    w = runList<frmStampaListFatture>(invoiceGrid(full, perPage), "frmStampaListFatture", "Tutte");
    QVERIFY(w);
    // The card height decides where the last rule of a full page lies. At 14900 the gap leads to
    // 15300 and the totals move to page 2; at 14800 it leads to 15200, and these checks do not
    // apply.
    if (rules(w->kit().page(1)).last() + 400 > 15250) {
        QCOMPARE(w->kit().pageCount(), 2);
        QVERIFY(rules(w->kit().page(2)).isEmpty());
        QVERIFY(mPageItem(w->kit().page(2), QStringLiteral("Imponibile totale  €:")));
        QVERIFY(mPageItem(w->kit().page(2), QStringLiteral("LISTA FATTURE DI VENDITA")));
    }
}

void TestListPrints::emptyGridGivesTheHeaderAlone()
{
    FlexGrid grid;
    for (const char *name : {"frmStampaListFatture", "frmStampaListNoteCredito"}) {
        // Both branches of the conditional need a common type. Casting the first to the base class
        // lets the second convert by itself.
        ListPreviewWindow *w = QString::fromLatin1(name).contains("Fatture")
                                   ? static_cast<ListPreviewWindow *>(runList<frmStampaListFatture>(
                                         invoiceGrid(grid, 0), name, "Ultime 50"))
                                   : runList<frmStampaListNoteCredito>(invoiceGrid(grid, 0), name, "Ultime 50");
        QVERIFY2(w, name);
        QCOMPARE(w->kit().pageCount(), 1);
        QVERIFY(rules(w->kit().page(1)).isEmpty());
        QVERIFY(!mPageItem(w->kit().page(1), QStringLiteral("Numero")));
        // runList hands over the three sums even for an empty grid, yet the totals must stay away.
        QVERIFY(!mPageItem(w->kit().page(1), QStringLiteral("Imponibile totale  €:")));
    }
}

void TestListPrints::partialsOverTheYear_data()
{
    QTest::addColumn<int>("period");
    QTest::addColumn<QString>("text");
    // Per page: "header line|customers|partial taxable, VAT, total".
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QStringList>("grand");
    // Over the whole year the invoices go by date, so Epsilon of 2 January precedes Alfa of 10
    // January. The partials start again in each quarter: the 2nd shows 0,10 and not 1.110,60. The
    // grand line covers the three quarters.
    QTest::newRow("Tutte") << 0 << "Tutte"
                           << QStringList{"Periodo: Tutte  -  1° Trimestre|Epsilon,Alfa,Beta|1.110,50,244,31,1.354,81",
                                          "Periodo: Tutte  -  2° Trimestre|Gamma|0,10,0,02,0,12",
                                          "Periodo: Tutte  -  3° Trimestre|Delta|2.500,00,550,00,3.050,00"}
                           << QStringList{"3.610,60", "794,33", "4.404,93"};
    // The same three invoices as on the first page above, but now in the order of their numbers,
    // and the header has no quarter added to the period.
    QTest::newRow("1° Trimestre") << -10 << "1° Trimestre"
                                  << QStringList{"Periodo: 1° Trimestre|Alfa,Beta,Epsilon|1.110,50,244,31,1.354,81"}
                                  << QStringList{"1.110,50", "244,31", "1.354,81"};
    QTest::newRow("Febbraio") << 2 << "Febbraio" << QStringList{"Periodo: Febbraio|Beta|100,50,22,11,122,61"}
                              << QStringList{"100,50", "22,11", "122,61"};
    // Alfa is stored with month "1" and Epsilon with "01"; both must be found: 1.000,00 + 10,00 =
    // 1.010,00.
    QTest::newRow("Gennaio: '1' and '01'") << 1 << "Gennaio"
                                           << QStringList{"Periodo: Gennaio|Alfa,Epsilon|1.010,00,222,20,1.232,20"}
                                           << QStringList{"1.010,00", "222,20", "1.232,20"};
    // Splitting keeps empty parts, so the two bars still give three parts: the header, no
    // customers and no partials.
    QTest::newRow("no invoice") << 11 << "Novembre" << QStringList{"Periodo: Novembre||"} << QStringList{};
}

void TestListPrints::partialsOverTheYear()
{
    QFETCH(int, period);
    QFETCH(QString, text);
    QFETCH(QStringList, pages);
    QFETCH(QStringList, grand);
    addFixture();
    auto *w = runPartials(period, text);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Anteprima di stampa - [Lista Fatture di Vendita con Parziali]"));
    // One entry per expected page, so a missing or an extra page break fails here, before pages
    // are read by index.
    QCOMPARE(w->kit().pageCount(), int(pages.size()));
    for (int i = 0; i < pages.size(); ++i) {
        const QStringList parts = pages.at(i).split(u'|');
        const PrintPage &page = w->kit().page(i + 1);
        QVERIFY2(mPageItem(page, parts[0]), qPrintable(parts[0]));
        QVERIFY(mPageItem(page, QStringLiteral("LISTA FATTURE DI VENDITA CON PARZIALI")));
        // Splitting an empty text gives a list with one empty entry, not an empty list, and would
        // never equal a page without customers.
        const QStringList cust = parts[1].isEmpty() ? QStringList{} : parts[1].split(u',');
        QCOMPARE(customersOn(page, kCustomers), cust);
        if (parts[2].isEmpty()) {
            QVERIFY(rules(page).isEmpty());
            QVERIFY(!mPageItem(page, QStringLiteral("Imponibile Parz.  €:")));
            continue;
        }
        const QStringList line = sumsLine(page, QStringLiteral("Imponibile Parz.  €:"));
        QCOMPARE(line.size(), 6);
        // The amounts contain commas themselves, so the expected text cannot be split again. The
        // three found are joined with commas and compared as a whole.
        QCOMPARE(QStringList({line[1], line[3], line[5]}).join(u','), parts[2]);
    }
    if (!grand.isEmpty()) {
        const QStringList line = sumsLine(w->kit().page(w->kit().pageCount()), QStringLiteral("Imponibile Tot.  €:"));
        QCOMPARE(line, (QStringList{"Imponibile Tot.  €:", grand[0], "Iva Tot.  €:", grand[1], "Totale  €:", grand[2]}));
    }
}

void TestListPrints::partialsAtAPageBreak()
{
    // 60 invoices of March: "Ultime 50" gives 11 to 60, ascending, with
    // page breaks inside the month.
    for (int n = 1; n <= 60; ++n)
        addInvoice(n, "10", n % 2 ? "3" : "03", QStringLiteral("Cliente %1").arg(n), "1.000,00", "1,00", "1.001,00");
    auto *w = runPartials(-1, QStringLiteral("Ultime 50"));
    QVERIFY(w);
    QVERIFY(w->kit().pageCount() >= 2);
    const PrintPage &p1 = w->kit().page(1);
    // 60 invoices less the last 50 leaves out numbers 1 to 10, so 10 and 11 mark the boundary. Odd
    // numbers have month "3" and even ones "03", which must not count as a change.
    QVERIFY(!mPageItem(p1, QStringLiteral("Cliente 10")));
    QVERIFY(mPageItem(p1, QStringLiteral("Cliente 11")));
    QVERIFY(mdblTopOf(p1, QStringLiteral("Cliente 11")) < mdblTopOf(p1, QStringLiteral("Cliente 12")));
    const QList<double> r1 = rules(p1);
    const double card = r1[2] - r1[1];
    // The cards stop at 14700 here, before the 15250 of the plain lists, as the partials still
    // follow below the last rule.
    QVERIFY(r1.last() <= 14700);
    QVERIFY(r1.last() + card > 14700);
    const int cards1 = int(r1.size()) - 1;
    // The page ends with the partials 200 below the last rule.
    QVERIFY(qAbs(mdblTopOf(p1, QStringLiteral("Imponibile Parz.  €:")) - (r1.last() + 200)) < 260);
    QVERIFY(mdblTopOf(p1, QStringLiteral("Imponibile Parz.  €:")) >= r1.last() + 200);
    // Each card adds 1.000,00, so the number of cards gives the amount: 12 cards make "12.000,00".
    const QString partial = QString::number(cards1) + QStringLiteral(".000,00");
    QCOMPARE(sumsLine(p1, QStringLiteral("Imponibile Parz.  €:")).value(1), partial);
    // The next page: header, the same partials, 200, a rule, the card.
    const PrintPage &p2 = w->kit().page(2);
    // Carried over unchanged: the first card of this page is not yet in it.
    QCOMPARE(sumsLine(p2, QStringLiteral("Imponibile Parz.  €:")).value(1), partial);
    const QList<double> r2 = rules(p2);
    QVERIFY(r2[0] >= mdblTopOf(p2, QStringLiteral("Imponibile Parz.  €:")) + 200);
    // Page 1 starts at number 11. With 12 cards it ends at 22, and page 2 goes on with 23.
    QVERIFY(mPageItem(p2, QStringLiteral("Cliente %1").arg(11 + cards1)));
    QVERIFY(mdblTopOf(p2, QStringLiteral("Cliente %1").arg(11 + cards1)) > r2[0]);
    // The sums go on: the grand line and the last partials are the 50.
    const PrintPage &last = w->kit().page(w->kit().pageCount());
    // 50 times 1.000,00, 1,00 and 1.001,00. Partials carried to a new page must not be added a
    // second time.
    QCOMPARE(sumsLine(last, QStringLiteral("Imponibile Tot.  €:")),
             (QStringList{"Imponibile Tot.  €:", "50.000,00", "Iva Tot.  €:", "50,00", "Totale  €:", "50.050,00"}));
    // The last page can show the carried partials at the top as well as the closing ones, so the
    // last occurrence is read.
    const auto partials = last.textItems(QStringLiteral("Imponibile Parz.  €:"));
    QCOMPARE(sumsLine(last, QStringLiteral("Imponibile Parz.  €:"), int(partials.size()) - 1).value(1),
             QStringLiteral("50.000,00"));
}

void TestListPrints::partialsFromTheRegister()
{
    addFixture();
    RegisterUi ui = mOpenRegister(&frmListFatture::RunMe, "frmListFatture");
    ui.choosePeriod(QStringLiteral("Febbraio"));
    // The command is looked up by its object name, as an action of the register window. The period
    // chosen there has to reach the list, which the header and the single customer of February
    // show.
    auto *item = ui.w->findChild<QAction *>(QStringLiteral("anteprima_lista_parziali"));
    QVERIFY(item);
    item->trigger();
    auto *w = mOpenPreview<frmStampaListFattureParziali>();
    QVERIFY(w);
    QVERIFY(mPageItem(w->kit().page(1), QStringLiteral("Periodo: Febbraio")));
    QCOMPARE(customersOn(w->kit().page(1), kCustomers), QStringList{"Beta"});
    QVERIFY(ui.grid->isEnabled());
}

void TestListPrints::failingReadShowsOneMessage()
{
    TestEnv::exec("DROP TABLE tb_fatture_main");
    FlexGrid grid;
    // Run with the grid enabled and disabled: after a failure the list has to restore the state it
    // found, and not simply enable the grid.
    for (bool enabled : {true, false}) {
        m_env->messages().clear();
        grid.setEnabled(enabled);
        QVERIFY(!runPartials(0, QStringLiteral("Tutte"), &grid));
        // Exactly one message, although the read fails inside a window that is being opened; the
        // null above shows that no preview stays behind.
        QCOMPARE(m_env->messages().ids(), QList<int>{100});
        QCOMPARE(grid.isEnabled(), enabled);
    }
    // A data file that cannot be opened.
    const QString password = gstrDbPassword;
    // Connections kept open would go on working with the old key. With the pool empty, the next
    // read has to open the file with the wrong one.
    mDbPoolClear();
    gstrDbPassword = QStringLiteral("not the key");
    m_env->messages().clear();
    grid.setEnabled(true);
    QVERIFY(!runPartials(-1, QStringLiteral("Ultime 50"), &grid));
    // Put back before the two checks below, since a failing one leaves the function at once.
    gstrDbPassword = password;
    QCOMPARE(m_env->messages().ids(), QList<int>{100});
    QVERIFY(grid.isEnabled());
}

void TestListPrints::partialsAfterABreakAndTheGrandLine()
{
    // A card taller than a page right after a quarter break is placed once
    // under the new page's rule and the list goes on.
    addInvoice(1, "10", "1", "Alfa", "1,00", "0,22", "1,22");
    // 2500 times six characters, less the last space: a name of 14999 characters, far too long for
    // one page.
    addInvoice(2, "10", "5", QStringLiteral("Lunga ").repeated(2500).trimmed(), "2,00", "0,44", "2,44");
    addInvoice(3, "11", "5", "Gamma", "3,00", "0,66", "3,66");
    auto *w = runPartials(0, QStringLiteral("Tutte"));
    QVERIFY(w);
    // The step from January to May opens page 2, so the tall card arrives right after a quarter
    // break.
    QVERIFY(mPageItem(w->kit().page(2), QStringLiteral("Periodo: Tutte  -  2° Trimestre")));
    QVERIFY(!rules(w->kit().page(2)).isEmpty());
    // The tall card runs over pages of its own; the next card follows it.
    int intGammaPage = 0;
    for (int p = 1; p <= w->kit().pageCount(); ++p)
        if (mPageItem(w->kit().page(p), QStringLiteral("Gamma")))
            intGammaPage = p;
    // Gamma comes after page 2, so the tall card went past the page it began on.
    QVERIFY(intGammaPage > 2);
    const PrintPage &last = w->kit().page(w->kit().pageCount());
    // 1,00 + 2,00 + 3,00: the tall card is counted once, however many pages it covers.
    QCOMPARE(sumsLine(last, QStringLiteral("Imponibile Tot.  €:")).value(1), QStringLiteral("6,00"));
    mClosePreviews();
    mSettlePreviews();

    // A page filled with cards of March: the grand line needs 250 below the
    // 400 gap after the last partials, else it starts a new page, under its
    // header, with a rule and no card.
    TestEnv::exec("DELETE FROM tb_fatture_main");
    for (int n = 1; n <= 40; ++n)
        addInvoice(n, "10", "3", QStringLiteral("Cliente %1").arg(n), "1,00", "1,00", "2,00");
    w = runPartials(3, QStringLiteral("Marzo"));
    QVERIFY(w);
    // The first run only measures how many cards fill a page. The second run then gets exactly
    // that many.
    const int perPage = int(rules(w->kit().page(1)).size()) - 1;
    mClosePreviews();
    mSettlePreviews();
    // The numbers run from 1 without gaps, so this leaves perPage invoices.
    TestEnv::exec("DELETE FROM tb_fatture_main WHERE I_NumFattura > ?", {perPage});
    w = runPartials(3, QStringLiteral("Marzo"));
    QVERIFY(w);
    const QList<double> r1 = rules(w->kit().page(1));
    QCOMPARE(int(r1.size()) - 1, perPage);
    QVERIFY(r1.last() <= 14700);
    QVERIFY(mPageItem(w->kit().page(1), QStringLiteral("Imponibile Parz.  €:")));
    // A full page leaves no room for the grand line.
    QVERIFY(mdblTopOf(w->kit().page(1), QStringLiteral("Imponibile Parz.  €:")) + 250 + 400 + 250 > 14700);
    QCOMPARE(w->kit().pageCount(), 2);
    const PrintPage &grandPage = w->kit().page(2);
    QVERIFY(mPageItem(grandPage, QStringLiteral("Imponibile Tot.  €:")));
    // The single rule belongs to the header, as no card follows it.
    QCOMPARE(rules(grandPage).size(), 1);
    QVERIFY(!mPageItem(grandPage, QStringLiteral("Numero")));
    QVERIFY(mPageItem(grandPage, QStringLiteral("Periodo: Marzo")));
}

void TestListPrints::eachWindowPrintsAndWritesPdf_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("docName");
    QTest::addColumn<QString>("lastLine");
    // The first two rows expect the fixed sum passed in below; the list with partials adds up the
    // fixture and ends with its real total.
    QTest::newRow("invoices") << "frmStampaListFatture" << "Lista Fatture di Vendita" << "3,00";
    QTest::newRow("credit notes") << "frmStampaListNoteCredito" << "Lista Note di Credito" << "3,00";
    QTest::newRow("partials") << "frmStampaListFattureParziali" << "Lista Fatture di Vendita con Parziali"
                              << "4.404,93";
}

void TestListPrints::eachWindowPrintsAndWritesPdf()
{
    QFETCH(QString, name);
    QFETCH(QString, docName);
    QFETCH(QString, lastLine);
    // Read by the list with partials alone; the other two take their cards from the grid.
    addFixture();
    FlexGrid grid;
    invoiceGrid(grid, 2, QStringLiteral("Rossi "), name.contains(QLatin1String("NoteCredito")));
    const bool blnPartials = name.endsWith(QLatin1String("Parziali"));
    // Hides the different argument orders of the windows. The preview is looked up by its base
    // class, so one lambda serves all three types.
    auto open = [&](const QString &period, bool blnPrint) -> PrintPreviewWindow * {
        QVariantList args = blnPartials
                                ? QVariantList{period == QLatin1String("Tutte") ? 0 : -1, period, blnPrint, QVariant::fromValue<QObject *>(&grid)}
                                : QVariantList{QVariant::fromValue<QObject *>(&grid), period, "1,00", "2,00", "3,00",
                                               blnPrint};
        mintRunWindow(name, args);
        mSettlePreviews();
        return mOpenPreview<PrintPreviewWindow>();
    };
    // No printer: printing shows 209 and no window stays; the preview opens.
    QVERIFY(!open(QStringLiteral("Tutte"), true));
    QCOMPARE(m_env->messages().ids(), QList<int>{209});
    // The messages add up, so they are cleared before the next count.
    m_env->messages().clear();
    PrintPreviewWindow *w = open(QStringLiteral("Tutte"), false);
    QVERIFY(w && w->isVisible());
    QVERIFY(m_env->messages().ids().isEmpty());
    QTest::mouseClick(w->findChild<QAbstractButton *>(QStringLiteral("cmdStampa")), Qt::LeftButton);
    // The preview opens without a printer; the message appears once printing is asked for.
    QCOMPARE(m_env->messages().ids(), QList<int>{209});

    // A second RunMe rebuilds the open window.
    QCOMPARE(open(QStringLiteral("Ultime 50"), false), w);
    QVERIFY(mPageItem(w->kit().page(1), QStringLiteral("Periodo: Ultime 50")));
    QVERIFY(!mPageItem(w->kit().page(1), QStringLiteral("Periodo: Tutte")));
    QVERIFY(grid.isEnabled());

    // The PDF read back.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
        // Runs only where both tools are installed; elsewhere the test goes on without reading the
        // PDF.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lista.pdf"));
        // The path is captured by value, because the hook stays set after this block has ended.
        mSetFileDialogAnswer([path](QFileDialog &) { return path; });
        QTest::mouseClick(w->findChild<QAbstractButton *>(QStringLiteral("cmdPDF")), Qt::LeftButton);
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(kWaitBoundMs));
        // The layout option fills columns with runs of spaces. Reducing them to one lets names and
        // amounts be searched as plain text.
        const QString text = QString::fromUtf8(p.readAllStandardOutput()).simplified();
        QVERIFY2(text.contains(docName.toUpper()), qPrintable(text));
        QVERIFY2(text.contains(blnPartials ? QStringLiteral("Delta") : QStringLiteral("Rossi 2")), qPrintable(text));
        QVERIFY2(text.contains(blnPartials ? QStringLiteral("3.050,00") : QStringLiteral("1.220,00")), qPrintable(text));
        QVERIFY2(text.contains(lastLine), qPrintable(text));
        p.start(QStringLiteral("pdfinfo"), {path});
        QVERIFY(p.waitForFinished(kWaitBoundMs));
        const QString info = QString::fromUtf8(p.readAllStandardOutput());
        // The line end is part of the pattern: "Lista Fatture di Vendita" is also the beginning of
        // the partials' title and would match that one too.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Subject:\\s+") + docName + QStringLiteral("\\n"))),
                 qPrintable(info));
    }
    // A preview left open would be found by the lookup below, which has to return null.
    mClosePreviews();
    mSettlePreviews();

    // The print flag with a printer: the print dialog, no window stays.
    mSetPrinterCheck([] { return true; });
    int dialogs = 0;
    // Answers as if the dialog had been cancelled, so nothing reaches a printer; the counter shows
    // that it was asked.
    mSetPrintDialog([&dialogs](QPrinter &, QWidget *) {
        ++dialogs;
        return false;
    });
    m_env->messages().clear();
    QVERIFY(!open(QStringLiteral("Tutte"), true));
    QCOMPARE(dialogs, 1);
    QVERIFY(grid.isEnabled());
}

QTEST_MAIN(TestListPrints)
#include "tst_listprints.moc"
