#include "filemodes.h"
#include "testharness.h"
#include "ui/preview/listpreviewwindow.h"
#include "ui/print/printenv.h"
#include "ui/print/printkit.h"

#include <cmath>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString runTool(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

int countLines(const PrintPage &page)
{
    int n = 0;
    for (const PrintItem &it : page.items)
        n += it.kind == PrintItem::Kind::Line ? 1 : 0;
    return n;
}

// The row flow every document preview uses: a one-row table measured before
// it is drawn; a row that would end below the limit moves to a new page,
// unless the page holds nothing yet (then it is drawn anyway).
void flowRows(PrintKit &kit, const QStringList &rows, double dblLimit)
{
    for (int i = 0; i < rows.size();) {
        PrintTable t = kit.newTable(1, 2, PrintTable::ColumnLines);
        t.setColumnWidth(1, 1000);
        t.setColumnWidth(2, 4900);
        t.setRowSpacing(1, 50, 50);
        t.setText(1, 1, QString::number(i + 1));
        t.setText(1, 2, rows.at(i));
        const double r = kit.y();
        const double h = t.rowHeight(1);
        if (r + h > dblLimit && !kit.isPageFresh()) {
            kit.newPage();
            continue;
        }
        kit.endTable(t);
        QCOMPARE(kit.y() - r, h);  // measured height == drawn height
        ++i;
    }
}

// A text of n lines "riga 0" to "riga n-1".
QString numberedLines(int n)
{
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines << QStringLiteral("riga %1").arg(i);
    return lines.join(QLatin1Char('\n'));
}

// Checks that the lines "riga 0" to "riga n-1" print once each and in
// order, that nothing of the body crosses the bottom margin, and that the
// lines go on at dblBodyTop (below the page header) on every page after the
// first that holds some; the pages that hold some.
QList<int> checkFlowedLines(const PrintKit &kit, int n, double dblBodyTop)
{
    QList<int> pages;
    int next = 0;
    for (int p = 1; p <= kit.pageCount(); ++p) {
        for (const PrintItem &it : kit.page(p).items) {
            // The body ends at the bottom margin; the running texts lie in it.
            const bool line = it.kind == PrintItem::Kind::Line;
            const double top = line ? std::min(it.line.y1(), it.line.y2()) : it.rect.top();
            const double bottom = line ? std::max(it.line.y1(), it.line.y2()) : it.rect.bottom();
            if ((top < kit.bodyBottom() && bottom > kit.bodyBottom() + 1e-6) || bottom > kA4Height) {
                QTest::qFail(qPrintable(QStringLiteral("below the margin on page %1: %2").arg(p).arg(it.text)),
                             __FILE__, __LINE__);
                return pages;
            }
            for (const PrintTextRun &run : it.runs) {
                if (!run.text.startsWith(QLatin1String("riga ")))
                    continue;
                if (run.text != QStringLiteral("riga %1").arg(next)) {
                    QTest::qFail(qPrintable(QStringLiteral("page %1: %2 where riga %3 was due").arg(p).arg(run.text).arg(next)),
                                 __FILE__, __LINE__);
                    return pages;
                }
                if (pages.isEmpty() || pages.last() != p) {
                    if (!pages.isEmpty() && it.rect.top() != dblBodyTop) {
                        QTest::qFail(qPrintable(QStringLiteral("page %1 goes on at %2").arg(p).arg(it.rect.top())),
                                     __FILE__, __LINE__);
                        return pages;
                    }
                    pages << p;
                }
                ++next;
            }
        }
    }
    if (next != n)
        QTest::qFail(qPrintable(QStringLiteral("%1 of %2 lines printed").arg(next).arg(n)), __FILE__, __LINE__);
    return pages;
}

// A printed list of cards (number, date, amount over the party spanning
// the rest), its rows given whole.
class CardList : public ListPreviewWindow
{
public:
    void RunMe(const DbRows &rows)
    {
        vntRows = rows;
        m_strDocName = QStringLiteral("Lista Prove");
        m_strPageTitle = QStringLiteral("LISTA PROVE");
        mBuildDocument(false);
    }

protected:
    PrintTable mCard(int intRow) override
    {
        return mStandardCard({{1500, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Numero"), 0},
                              {2000, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Data"), 1},
                              {3000, Qt::AlignRight | Qt::AlignTop, QStringLiteral("Totale"), 2}},
                             intRow, QStringLiteral("Note"), 3, 2);
    }
};

}  // namespace

class TestPrintKit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void headerOnEveryPageAndFooterAfterBody();
    void textBoxAndCellPositions();
    void rowEndingOnLimitStaysOneTwipMoreMoves();
    void rowTallerThanPageFlows();
    void listCardTallerThanPageFlows();
    void tableBordersSpansAndHiddenRows();
    void wrappedTextMakesRowTaller();
    void fittedColumnKeepsItsLabelsWhole();
    void autoPageBreakInLongTable();
    void pictureAtNaturalSize();
    void paragraphsBreakThePage();
    void pdfHoldsTextsAndDocumentInformation();
    void pdfToUnwritablePathFails();
    void pdfFileHasTheUsersPermissions_data();
    void pdfFileHasTheUsersPermissions();
    void printsEveryPage();
};

void TestPrintKit::headerOnEveryPageAndFooterAfterBody()
{
    PrintKit kit;
    QList<int> headerPages;
    kit.setNewPageHandler([&] {
        headerPages << kit.currentPage();
        kit.textBox(QStringLiteral("INTESTAZIONE %1").arg(kit.currentPage()), kit.marginLeft(), kit.y(), 5000, 300);
        kit.setY(kit.y() + 400);
    });
    kit.startDoc();
    QCOMPARE(headerPages, QList<int>{1});
    QCOMPARE(kit.y(), kit.marginTop() + 400);
    kit.newPage();
    kit.newPage();
    kit.setRunningFont(7, true);
    kit.setRunningTitle(QStringLiteral("MERVO"));
    kit.setPageFooter(QStringLiteral("Pagina %d di ") + QString::number(kit.pageCount()));
    kit.endDoc();

    QCOMPARE(kit.pageCount(), 3);
    QCOMPARE(headerPages, (QList<int>{1, 2, 3}));
    for (int p = 1; p <= 3; ++p) {
        QVERIFY(kit.page(p).findText(QStringLiteral("INTESTAZIONE %1").arg(p)));
        const PrintItem *foot = kit.page(p).findText(QStringLiteral("Pagina "));
        QVERIFY(foot);
        QCOMPARE(foot->text, QStringLiteral("Pagina %1 di 3").arg(p));
        // In the bottom margin, right-aligned at the right margin, 7 pt bold.
        QVERIFY(foot->rect.top() >= kit.bodyBottom());
        QVERIFY(foot->runs.first().baseline.x() > kit.pageWidth() / 2);
        QVERIFY(foot->bold);
        QCOMPARE(foot->points, 7.0);
        const PrintItem *title = kit.page(p).textItems(QStringLiteral("MERVO")).value(0);
        QVERIFY(title);
        QCOMPARE(title->runs.first().baseline.x(), kit.marginLeft());
    }
    // A new build discards the old pages and running texts.
    kit.clear();
    kit.startDoc();
    kit.endDoc();
    QCOMPARE(kit.pageCount(), 1);
    QVERIFY(!kit.page(1).findText(QStringLiteral("Pagina")));
}

void TestPrintKit::textBoxAndCellPositions()
{
    PrintKit kit;
    kit.startDoc();
    kit.setFontSize(9);
    kit.setBold(true);
    kit.textBox(QStringLiteral("Mario Rossi"), 500, 3000, 5200, 500);
    const PrintItem *box = kit.page(1).findText(QStringLiteral("Mario Rossi"));
    QVERIFY(box);
    QCOMPARE(box->rect, QRectF(500, 3000, 5200, 500));
    QCOMPARE(box->points, 9.0);
    QVERIFY(box->bold);
    QCOMPARE(box->runs.first().baseline, QPointF(500, 3000 + mdblPrintAscent(9, true)));

    // Right-bottom alignment inside the box.
    kit.setTextAlign(Qt::AlignRight | Qt::AlignBottom);
    kit.textBox(QStringLiteral("610,00"), 1000, 5000, 2000, 400);
    const PrintItem *amount = kit.page(1).findText(QStringLiteral("610,00"));
    const double w = mdblPrintTextWidth(QStringLiteral("610,00"), 9, true);
    QCOMPARE(amount->runs.first().baseline.x(), 3000 - w);
    QCOMPARE(amount->runs.first().baseline.y(),
             5400 - mdblPrintLineHeight(9, true) + mdblPrintAscent(9, true));

    // A table starts at the left margin at the current y and moves y below it.
    kit.setTextAlign(Qt::AlignLeft | Qt::AlignTop);
    kit.setFontSize(8);
    kit.setBold(false);
    kit.setY(6000);
    PrintTable t = kit.newTable(2, 3, PrintTable::AllLines);
    t.setColumnWidth(1, 772);
    t.setColumnWidth(2, 1730);
    t.setColumnWidth(3, 1158);
    t.setText(1, 2, QStringLiteral("Tipo di Documento"));
    t.setText(2, 2, QStringLiteral("Fattura"));
    t.setRowHeight(2, 350);
    t.setColumnAlign(3, Qt::AlignRight | Qt::AlignBottom);
    t.setText(2, 3, QStringLiteral("12"));
    const double h1 = t.rowHeight(1);
    QCOMPARE(h1, mdblPrintLineHeight(8, false));
    kit.endTable(t);
    QCOMPARE(kit.y(), 6000 + h1 + 350);
    const PrintItem *cap = kit.page(1).findText(QStringLiteral("Tipo di Documento"));
    QCOMPARE(cap->rect, QRectF(300 + 772, 6000, 1730, h1));
    QCOMPARE(cap->runs.first().baseline.x(), 300 + 772 + PrintTable::kCellPadding);
    const PrintItem *num = kit.page(1).textItems(QStringLiteral("12")).value(0);
    QCOMPARE(num->runs.first().baseline.x(),
             300 + 772 + 1730 + 1158 - PrintTable::kCellPadding - mdblPrintTextWidth(QStringLiteral("12"), 8, false));
    QCOMPARE(num->runs.first().baseline.y(), 6000 + h1 + 350 - mdblPrintLineHeight(8, false) + mdblPrintAscent(8, false));

    // Right text alignment puts a table against the right margin.
    kit.setTextAlign(Qt::AlignRight | Qt::AlignTop);
    PrintTable head = kit.newTable(1, 1);
    head.setColumnWidth(1, 11176);
    head.setText(1, 1, QStringLiteral("LISTA"));
    kit.endTable(head);
    QCOMPARE(kit.page(1).findText(QStringLiteral("LISTA"))->rect.left(), kit.pageWidth() - 300 - 11176);
}

void TestPrintKit::rowEndingOnLimitStaysOneTwipMoreMoves()
{
    const QStringList rows{QStringLiteral("Primo"), QStringLiteral("Secondo"), QStringLiteral("Terzo")};
    // Where the third row ends when nothing moves.
    double end3 = 0;
    {
        PrintKit kit;
        kit.startDoc();
        kit.setY(4000);
        flowRows(kit, rows, 1e9);
        end3 = kit.y();
    }
    struct Case
    {
        double limit;
        int pages;
        int pageOfThird;
    };
    for (const Case c : {Case{end3, 1, 1}, Case{end3 - 1, 2, 2}}) {
        PrintKit kit;
        int headers = 0;
        kit.setNewPageHandler([&] {
            ++headers;
            kit.setY(4000);
        });
        kit.startDoc();
        flowRows(kit, rows, c.limit);
        kit.endDoc();
        QCOMPARE(kit.pageCount(), c.pages);
        QCOMPARE(headers, c.pages);
        QVERIFY(kit.page(c.pageOfThird).findText(QStringLiteral("Terzo")));
        QVERIFY(kit.page(1).findText(QStringLiteral("Secondo")));
        if (c.pages == 2) {
            // The row that moved is the first of the new page, right below the header.
            const PrintItem *third = kit.page(2).findText(QStringLiteral("Terzo"));
            QCOMPARE(third->rect.top(), 4000.0);
        }
    }
}

void TestPrintKit::rowTallerThanPageFlows()
{
    const QString huge = numberedLines(200);
    const auto header = [](PrintKit &kit) {
        kit.setNewPageHandler([&kit] {
            kit.textBox(QStringLiteral("Testata %1").arg(kit.currentPage()), 300, 700, 3000, 0);
            kit.setY(2000);
        });
    };

    // A framed table whose middle row holds 200 lines: taller than a page,
    // it goes on where it stands and flows over the next pages.
    PrintKit kit;
    header(kit);
    kit.startDoc();
    PrintTable t = kit.newTable(3, 2, PrintTable::AllLines);
    t.setColumnWidth(1, 1000);
    t.setColumnWidth(2, 4900);
    t.setSpacing(50, 50);
    const QStringList first{QStringLiteral("1"), QStringLiteral("prima")};
    const QStringList last{QStringLiteral("3"), QStringLiteral("dopo")};
    for (int c = 1; c <= 2; ++c) {
        t.setText(1, c, first.at(c - 1));
        t.setText(3, c, last.at(c - 1));
    }
    t.setText(2, 1, QStringLiteral("2"));
    t.setText(2, 2, huge);
    kit.endTable(t);
    kit.endDoc();
    const QList<int> pages = checkFlowedLines(kit, 200, 2000);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(kit.pageCount() >= 3);
    QCOMPARE(pages.first(), 1);
    QCOMPARE(pages.last(), kit.pageCount());
    for (int p = 1; p <= kit.pageCount(); ++p)
        QVERIFY(kit.page(p).findText(QStringLiteral("Testata %1").arg(p)));
    // The rows around it as ever: the first at the top of page 1, the tall
    // one right below it with its number once, the last right below the
    // tall one's last line and its spacing, each of its measured height.
    const PrintItem *prima = kit.page(1).textItems(QStringLiteral("prima")).value(0);
    QCOMPARE(prima->rect, QRectF(1300, 2000, 4900, t.rowHeight(1)));
    QCOMPARE(kit.page(1).findText(QStringLiteral("riga 0"))->rect.top(), 2000 + t.rowHeight(1));
    QCOMPARE(kit.page(1).textItems(QStringLiteral("2")).size(), 1);
    const PrintPage &end = kit.page(kit.pageCount());
    const PrintItem *tail = end.findText(QStringLiteral("riga 199"));
    const PrintItem *dopo = end.textItems(QStringLiteral("dopo")).value(0);
    QVERIFY(tail && dopo);
    QCOMPARE(dopo->rect, QRectF(1300, tail->runs.last().baseline.y() - mdblPrintAscent(8.25, false)
                                          + mdblPrintLineHeight(8.25, false) + 50,
                                4900, t.rowHeight(3)));
    QCOMPARE(kit.y(), dopo->rect.bottom());
    // The frame closes at the bottom margin of a page that goes on and opens
    // again below the next page's header.
    const auto hasRule = [&](int p, double y) {
        for (const PrintItem &it : kit.page(p).items)
            if (it.kind == PrintItem::Kind::Line && it.line.y1() == y && it.line.y2() == y && it.line.length() == 5900)
                return true;
        return false;
    };
    QVERIFY(hasRule(1, kit.bodyBottom()));
    QVERIFY(hasRule(2, 2000));

    // A page loop of its own that moves a tall one-row table to an empty
    // page has it drawn whole there, as before; the next row takes the page
    // after it.
    PrintKit loop;
    header(loop);
    loop.startDoc();
    flowRows(loop, QStringList{QStringLiteral("prima"), huge, QStringLiteral("dopo")}, 15000);
    loop.endDoc();
    QCOMPARE(loop.pageCount(), 3);
    QCOMPARE(loop.page(2).textItems(huge).size(), 1);
    QVERIFY(loop.page(3).findText(QStringLiteral("dopo")));
}

// The printed list whose second card holds a note of 200 lines: the card
// moves to page 2 as any card too tall for the room left, its note flows
// from there over the next pages below their header, and the third card
// follows it.
void TestPrintKit::listCardTallerThanPageFlows()
{
    TestEnv env;
    mSetPrinterCheck([] { return true; });
    const DbRows rows = DbRows::fromColumns({{QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3")},
                                             {QStringLiteral("01/03/2025"), QStringLiteral("02/03/2025"), QStringLiteral("03/03/2025")},
                                             {QStringLiteral("10,00"), QStringLiteral("20,00"), QStringLiteral("30,00")},
                                             {QStringLiteral("breve"), numberedLines(200), QStringLiteral("ultima")}});
    QPointer<CardList> w = PrintPreviewWindow::instance<CardList>();
    w->RunMe(rows);
    const PrintKit &kit = w->kit();
    // Where the body of a page starts: the rule below the page header.
    const PrintItem *rule = nullptr;
    for (const PrintItem &it : kit.page(2).items)
        if (it.kind == PrintItem::Kind::Line && !rule)
            rule = &it;
    QVERIFY(rule);
    const QList<int> pages = checkFlowedLines(kit, 200, rule->line.y1());
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(pages.size() >= 3);
    QCOMPARE(pages.first(), 2);
    QVERIFY(kit.page(1).findText(QStringLiteral("breve")));
    QCOMPARE(kit.page(2).textItems(QStringLiteral("N2")).size(), 1);
    QVERIFY(kit.page(pages.last()).findText(QStringLiteral("ultima")));
    w->close();
    delete w;
    mSetPrinterCheck({});
}

void TestPrintKit::tableBordersSpansAndHiddenRows()
{
    auto build = [](PrintTable::Border border, const std::function<void(PrintTable &)> &adjust) {
        PrintKit kit;
        kit.startDoc();
        PrintTable t = kit.newTable(2, 3, border);
        for (int c = 1; c <= 3; ++c)
            t.setColumnWidth(c, 1000);
        t.setText(1, 1, QStringLiteral("a"));
        t.setText(2, 1, QStringLiteral("b"));
        adjust(t);
        kit.endTable(t);
        return countLines(kit.page(1));
    };
    const auto none = [](PrintTable &) {};
    QCOMPARE(build(PrintTable::NoBorder, none), 0);
    // Two inner column lines per row.
    QCOMPARE(build(PrintTable::ColumnLines, none), 4);
    // Frame sides and the two inner lines per row, the frame top, the line
    // between the rows and the frame bottom.
    QCOMPARE(build(PrintTable::AllLines, none), 8 + 3);
    QCOMPARE(build(PrintTable::AllLines, [](PrintTable &t) { t.setRowTopLine(2, false); }), 8 + 2);
    QCOMPARE(build(PrintTable::ColumnLines, [](PrintTable &t) { t.setColumnLine(2, false); }), 2);
    QCOMPARE(build(PrintTable::ColumnLines, [](PrintTable &t) { t.setColSpan(2, 1, 3); }), 2);

    // A spanned cell aligns within its whole span; a row of height 0 is hidden.
    PrintKit kit;
    kit.startDoc();
    const double y0 = kit.y();
    PrintTable t = kit.newTable(3, 3);
    for (int c = 1; c <= 3; ++c)
        t.setColumnWidth(c, 1000);
    t.setText(1, 1, QStringLiteral("nascosta"));
    t.setRowHeight(1, 0);
    t.setText(2, 2, QStringLiteral("Banca"));
    t.setColSpan(2, 2, 2);
    t.setCellAlign(2, 2, Qt::AlignRight | Qt::AlignTop);
    t.setText(2, 3, QStringLiteral("coperta"));
    t.setText(3, 1, QStringLiteral("x"));
    t.setFontSize(3, 1, 3, 3, 10);
    t.setBold(3, 1, 3, 3, true);
    t.setTextColor(3, 1, 3, 1, Qt::red);
    kit.endTable(t);
    QVERIFY(!kit.page(1).findText(QStringLiteral("nascosta")));
    QVERIFY(!kit.page(1).findText(QStringLiteral("coperta")));
    const PrintItem *bank = kit.page(1).findText(QStringLiteral("Banca"));
    QCOMPARE(bank->rect.top(), y0);
    QCOMPARE(bank->rect.width(), 2000.0);
    QCOMPARE(bank->runs.first().baseline.x(),
             300 + 3000 - PrintTable::kCellPadding - mdblPrintTextWidth(QStringLiteral("Banca"), 8.25, false));
    const PrintItem *x = kit.page(1).textItems(QStringLiteral("x")).value(0);
    QCOMPARE(x->points, 10.0);
    QVERIFY(x->bold);
    QCOMPARE(x->color, QColor(Qt::red));
    QCOMPARE(kit.y(), y0 + mdblPrintLineHeight(8.25, false) + mdblPrintLineHeight(10, true));
}

void TestPrintKit::wrappedTextMakesRowTaller()
{
    PrintTable t(1, 2);
    t.setColumnWidth(1, 1000);
    t.setColumnWidth(2, 1500);
    t.setRowSpacing(1, 50, 50);
    t.setText(1, 2, QStringLiteral("breve"));
    const double one = t.rowHeight(1);
    QCOMPARE(one, 100 + mdblPrintLineHeight(8.25, false));
    t.setText(1, 2, QStringLiteral("una descrizione lunga che non sta in una riga sola"));
    const double lines = mlstPrintWrapText(t.text(1, 2), 8.25, false, 1500 - 2 * PrintTable::kCellPadding).size();
    QVERIFY(lines >= 3);
    QCOMPARE(t.rowHeight(1), 100 + lines * mdblPrintLineHeight(8.25, false));
    // Line breaks of the text always start a line, also without wrapping.
    QCOMPARE(mlstPrintWrapText(QStringLiteral(" Scadenze: \r\n 05/03/2025\n fine"), 8, false, 0),
             (QStringList{QStringLiteral(" Scadenze: "), QStringLiteral(" 05/03/2025"), QStringLiteral(" fine")}));
    // Each wrapped line fits its width.
    for (const QString &l : mlstPrintWrapText(t.text(1, 2), 8.25, false, 1380))
        QVERIFY(mdblPrintTextWidth(l, 8.25, false) <= 1380);
}

// A label column fitted to its texts takes the room they need from a spare
// column, as far as that one's own text leaves it; the table keeps its width.
void TestPrintKit::fittedColumnKeepsItsLabelsWhole()
{
    const auto lines = [](const PrintTable &t, int c) {
        return mlstPrintWrapText(t.text(1, c), t.cellPoints(1, c), t.cellBold(1, c),
                                 t.columnWidth(c) - 2 * PrintTable::kCellPadding)
            .size();
    };
    PrintTable t(2, 3);
    for (int c : {1, 2, 3})
        t.setColumnWidth(c, 800);
    t.setText(1, 1, QStringLiteral("GIACENZA:"));
    t.setText(2, 1, QStringLiteral("RIMANENZA FINALE:"));
    t.setText(1, 3, QStringLiteral("x"));
    QVERIFY(lines(t, 1) > 1);
    // The spare column keeps what its own "x" needs.
    const double spareNeed = t.columnTextWidth(3);
    QCOMPARE(spareNeed, std::ceil(mdblPrintTextWidth(QStringLiteral("x"), 8.25, false)) + 2 * PrintTable::kCellPadding);
    t.fitColumn(1, 3);
    QCOMPARE(t.width(), 2400.0);
    QCOMPARE(t.columnWidth(3), spareNeed);
    QCOMPARE(t.columnWidth(2), 800.0);
    // Not room enough for the longer label: it still breaks, at its blank.
    QVERIFY(t.columnWidth(1) < t.columnTextWidth(1));
    // With the room of an empty column both labels keep to one line each.
    t.setText(1, 3, QString());
    t.setColumnWidth(3, 2000);
    const double width = t.width();
    t.fitColumn(1, 3);
    QCOMPARE(t.columnWidth(1), t.columnTextWidth(1));
    QCOMPARE(t.width(), width);
    for (int r : {1, 2})
        QCOMPARE(mlstPrintWrapText(t.text(r, 1), 8.25, false, t.columnWidth(1) - 2 * PrintTable::kCellPadding).size(),
                 1);
    // A column that holds its texts already, its own line breaks included,
    // is left as it is.
    const double before = t.columnWidth(3);
    t.setText(2, 2, QStringLiteral("a\r\nb"));
    t.fitColumn(2, 3);
    QCOMPARE(t.columnWidth(2), 800.0);
    QCOMPARE(t.columnWidth(3), before);
}

void TestPrintKit::autoPageBreakInLongTable()
{
    PrintKit kit;
    int headers = 0;
    kit.setNewPageHandler([&] {
        ++headers;
        kit.setY(kit.y() + 500);
    });
    kit.startDoc();
    PrintTable t = kit.newTable(200, 1, PrintTable::AllLines);
    t.setColumnWidth(1, 3000);
    for (int r = 1; r <= 200; ++r) {
        t.setText(r, 1, QString::number(r));
        t.setRowHeight(r, 300);
    }
    kit.endTable(t);
    kit.endDoc();
    // 16838 - 1200 - 1200 = 14438 twips of rows per page: 48 rows of 300.
    QCOMPARE(kit.pageCount(), 5);
    QCOMPARE(headers, 5);
    QVERIFY(kit.page(1).textItems(QStringLiteral("48")).size() == 1);
    QVERIFY(kit.page(2).textItems(QStringLiteral("49")).size() == 1);
    for (const PrintPage &p : kit.pages())
        for (const PrintItem &it : p.items)
            QVERIFY(it.rect.bottom() <= kit.bodyBottom() + 1e-6);
}

void TestPrintKit::pictureAtNaturalSize()
{
    QTemporaryDir dir;
    QImage img(300, 150, QImage::Format_RGB32);
    img.fill(Qt::blue);
    img.setDotsPerMeterX(int(300 / 0.0254));
    img.setDotsPerMeterY(int(300 / 0.0254));
    const QString path = dir.filePath(QStringLiteral("logo.png"));
    QVERIFY(img.save(path));

    PrintKit kit;
    kit.startDoc();
    double w = -1;
    QVERIFY(kit.picture(path, 300, 700, &w));
    QVERIFY(qAbs(w - 1440) < 2);  // one inch at 300 dpi
    const PrintItem &it = kit.page(1).items.last();
    QCOMPARE(it.kind, PrintItem::Kind::Picture);
    QVERIFY(qAbs(it.rect.height() - 720) < 2);
    QVERIFY(!kit.picture(dir.filePath(QStringLiteral("manca.png")), 0, 0, &w));
    QCOMPARE(w, 0.0);

    // The same file drawn again in the document is the same image (the PDF
    // file holds it once), read once even if the file changes meanwhile.
    kit.newPage();
    QVERIFY(kit.picture(path, 300, 700));
    QCOMPARE(kit.page(2).items.last().image.cacheKey(), it.image.cacheKey());

    // A file cut short is no picture (it would decode as a grey block).
    const QString jpg = dir.filePath(QStringLiteral("logo.jpg"));
    QVERIFY(img.save(jpg));
    QVERIFY(!PrintKit::loadPicture(jpg).isNull());
    for (const QString &file : {path, jpg}) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray data = f.readAll();
        f.close();
        const QString cut = file + QStringLiteral(".cut");
        QFile c(cut);
        QVERIFY(c.open(QIODevice::WriteOnly));
        c.write(data.left(data.size() * 2 / 3));
        c.close();
        QVERIFY2(PrintKit::loadPicture(cut).isNull(), qPrintable(file));
    }
}

void TestPrintKit::paragraphsBreakThePage()
{
    // 75 lines of 12 points at the current position, one by one or as one
    // text: two pages, the page header on each, nothing below the body.
    for (const bool asOneText : {false, true}) {
        PrintKit kit;
        int headers = 0;
        kit.setNewPageHandler([&] {
            ++headers;
            kit.textBox(QStringLiteral("TESTA"), kit.marginLeft(), kit.y(), 3000, 300);
            kit.setY(kit.y() + 300);
        });
        kit.startDoc();
        kit.setFontSize(12);
        QStringList lines;
        for (int i = 1; i <= 75; ++i)
            lines << QStringLiteral("Riga %1").arg(i);
        if (asOneText)
            kit.paragraph(lines.join(QLatin1Char('\n')));
        else
            for (const QString &l : std::as_const(lines))
                kit.paragraph(l);
        kit.endDoc();
        QCOMPARE(kit.pageCount(), 2);
        QCOMPARE(headers, 2);
        QStringList seen;
        for (int p = 1; p <= 2; ++p) {
            bool first = true;
            for (const PrintItem &it : kit.page(p).items) {
                QVERIFY(it.rect.bottom() <= kit.bodyBottom() + 1e-6);
                for (const PrintTextRun &run : it.runs)
                    if (run.text.startsWith(QLatin1String("Riga"))) {
                        seen << run.text;
                        if (p == 2 && first)
                            QCOMPARE(it.rect.top(), kit.marginTop() + 300);
                        first = false;
                    }
            }
        }
        QCOMPARE(seen, lines);
    }
}

void TestPrintKit::pdfHoldsTextsAndDocumentInformation()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("poppler-utils is not installed");
    PrintKit kit;
    kit.setNewPageHandler([&] {
        kit.textBox(QStringLiteral("LISTA FATTURE DI VENDITA"), kit.marginLeft(), kit.y(), 8000, 300);
    });
    kit.startDoc();
    kit.setY(2000);
    kit.textBox(QStringLiteral("Società è già perché"), 300, 2000, 6000, 300);
    kit.newPage();
    kit.setPageFooter(QStringLiteral("Pagina %d di ") + QString::number(kit.pageCount()));
    kit.endDoc();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.pdf"));
    const PdfInfo info{QStringLiteral("MERVO 1.0"), QStringLiteral("MERVO Autore"),
                       QStringLiteral("Fattura n° 12"), QStringLiteral("MERVO Creatore")};
    QString err;
    QVERIFY2(kit.writePdf(path, info, &err), qPrintable(err));

    const QString text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    QVERIFY(text.contains(QStringLiteral("LISTA FATTURE DI VENDITA")));
    QVERIFY(text.contains(QStringLiteral("Società è già perché")));
    QVERIFY(text.contains(QStringLiteral("Pagina 1 di 2")));
    QVERIFY(text.contains(QStringLiteral("Pagina 2 di 2")));

    const QString meta = runTool(QStringLiteral("pdfinfo"), {path});
    QVERIFY2(meta.contains(QRegularExpression(QStringLiteral("Title:\\s+MERVO 1.0\\n"))), qPrintable(meta));
    QVERIFY(meta.contains(QRegularExpression(QStringLiteral("Author:\\s+MERVO Autore\\n"))));
    QVERIFY(meta.contains(QString::fromUtf8("Fattura n° 12")));
    QVERIFY(meta.contains(QRegularExpression(QStringLiteral("Creator:\\s+MERVO Creatore\\n"))));
    QVERIFY(meta.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
    QVERIFY(meta.contains(QStringLiteral("A4")));
    const QString xmp = runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), path});
    QVERIFY(xmp.contains(QStringLiteral("MERVO Autore")));
}

void TestPrintKit::pdfToUnwritablePathFails()
{
    PrintKit kit;
    kit.startDoc();
    kit.endDoc();
    QTemporaryDir dir;
    QString err;
    QVERIFY(!kit.writePdf(dir.filePath(QStringLiteral("manca/doc.pdf")), PdfInfo{}, &err));
    QVERIFY(!kit.writePdf(QStringLiteral("   "), PdfInfo{}, &err));
}

// The PDF file of the preview: a new one has the permissions of any new
// file of the user, a replaced one keeps its own.
void TestPrintKit::pdfFileHasTheUsersPermissions_data() { addFileModeRows({QStringLiteral("PDF")}); }

void TestPrintKit::pdfFileHasTheUsersPermissions()
{
    QFETCH(int, intMask);
    QFETCH(int, intExisting);
    QFETCH(int, intExpected);
    PrintKit kit;
    kit.startDoc();
    kit.textBox(QStringLiteral("uno"), 300, 1000, 2000, 300);
    kit.endDoc();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.pdf"));
    QVERIFY(placeExistingFile(path, intExisting));
    QString err;
    {
        FileMaskScope mask(intMask);
        QVERIFY2(kit.writePdf(path, PdfInfo{}, &err), qPrintable(err));
    }
    QCOMPARE(fileMode(path), intExpected);
    QFile pdf(path);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
}

void TestPrintKit::printsEveryPage()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QSKIP("poppler-utils is not installed");
    PrintKit kit;
    kit.setDocName(QStringLiteral("MERVO - Lista"));
    kit.startDoc();
    kit.textBox(QStringLiteral("uno"), 300, 1000, 2000, 300);
    kit.newPage();
    kit.textBox(QStringLiteral("due"), 300, 1000, 2000, 300);
    kit.endDoc();
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("p.pdf")));
    int seen = 0;
    QVERIFY(kit.print(printer, [&](int) { return ++seen > 0; }));
    QCOMPARE(seen, 2);
    const QString meta = runTool(QStringLiteral("pdfinfo"), {dir.filePath(QStringLiteral("p.pdf"))});
    QVERIFY(meta.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
    QVERIFY(runTool(QStringLiteral("pdftotext"), {dir.filePath(QStringLiteral("p.pdf")), QStringLiteral("-")})
                .contains(QStringLiteral("due")));
}

QTEST_MAIN(TestPrintKit)
#include "tst_printkit.moc"
