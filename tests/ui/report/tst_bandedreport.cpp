/*
 * Checks how a banded report is cut into pages and how a designer window runs one. causaliReport
 * and causaliRows build a definition and matching rows, BandedReport::layout turns them into the
 * pages of a PrintKit, and the tests read texts and positions back from those pages without a
 * window. The last two tests go through rptTestCausali instead: RunMe takes the name of a command
 * registered with deMERVO, fills the window's kit, and failures arrive in the TestEnv message
 * list. Both check at their end that the shared connection is closed and the window gone.
 */
#include "core/dataenv.h"
#include "testharness.h"
#include "ui/print/printenv.h"
#include "ui/print/printkit.h"
#include "ui/report/bandedreport.h"
#include "ui/report/reportdesigner.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The plain two-column list as the master lists have it.
ReportDefinition causaliReport()
{
    ReportDefinition def;
    // Positions are in twips from the top left of the section. The tests compute with these
    // figures, so a change of the 1590 here or of the 465 of the detail moves the page breaks they
    // expect.
    def.reportHeader = ReportSection{QStringLiteral("ReportHeader"), 1590, {}};
    def.reportHeader
        .add(mrptLabel(QStringLiteral("lblTitolo"), QStringLiteral("Lista Causali"), 2725, 0, 3551, 378,
                       Qt::AlignHCenter, 15.75, true, true))
        .add(mrptLabel(QStringLiteral("lblCodice"), QStringLiteral("Codice"), 0, 1134, 1020, 240, Qt::AlignHCenter,
                       9.75, true))
        .add(mrptLabel(QStringLiteral("lblDescrizione"), QStringLiteral("Descrizione"), 1247, 1134, 2610, 240,
                       Qt::AlignLeft, 9.75, true))
        .add(mrptLine(QStringLiteral("Line1"), 0, 1474, 9000));
    def.detail = ReportSection{QStringLiteral("Products_Detail"), 465, {}};
    // The text boxes start 113 below the top of their 465 high block; rowsOverSeveralPages
    // subtracts that 113 again to find where a block begins. The true after the font size makes
    // the description bold, and a second true, used by later tests, lets a box grow.
    def.detail.add(mrptField(QStringLiteral("txtCodice"), QStringLiteral("A_CodCausale"), 0, 113, 1020, 225,
                             Qt::AlignHCenter))
        .add(mrptField(QStringLiteral("txtDescrizione"), QStringLiteral("A_CauDescrizione"), 1247, 113, 7485, 225,
                       Qt::AlignLeft, 8.25, true));
    // The standard footers supply the texts looked for later: "Pagina n di m" on the pages,
    // "Data:" and "Ora:" after the last record.
    def.pageFooter = mrptStandardPageFooter();
    def.reportFooter = mrptStandardReportFooter();
    return def;
}

// Codes and descriptions carry the same running number, so a test can tell from a text which
// record it has. Zero rows give a default DbRows, as emptyReport passes it.
DbRows causaliRows(int n)
{
    QList<QVariant> codes, descs;
    for (int i = 1; i <= n; ++i) {
        // Padding to three digits turns 7 into C007 and 24 into C024; the page break checks look
        // codes up in this form.
        codes << QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0'));
        descs << QStringLiteral("Causale numero %1").arg(i);
    }
    return n ? DbRows::fromColumns({codes, descs}) : DbRows();
}

// Names the columns in the order causaliRows fills them; the fields of the report find their data
// by these names, so the two orders must agree.
const QStringList kFields{QStringLiteral("A_CodCausale"), QStringLiteral("A_CauDescrizione")};

// The texts of the page footer, in order.
QStringList footerTexts(const PrintPage &page, double footerTop)
{
    QStringList out;
    // An item belongs to the footer by its top edge alone. With the usual margins the limit is
    // 16838 - 1440 - 1140 = 14258, which is also where the space for the records ends.
    for (const PrintItem &it : page.items)
        if (it.kind == PrintItem::Kind::Text && it.rect.top() >= footerTop)
            out << it.text;
    return out;
}

// The smallest concrete designer: the constructor hands over the definition, the title that ends
// up in the window caption, and the two command names the designer tests register with deMERVO.
class rptTestCausali : public ReportDesigner
{
public:
    rptTestCausali()
    {
        m_report = causaliReport();
        m_strTitle = QStringLiteral("Lista Causali");
        m_lstCommands = {QStringLiteral("ListCausali_Order_Codice"), QStringLiteral("ListCausali_Order_Desc")};
    }
};

// Carries out pending deleteLater calls. processEvents alone does not deliver DeferredDelete
// events when no event loop is running, so without the first call a closed window would still
// exist and the QPointer checks after it would fail.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace

// Qt Test runs the slots in the order declared here. The layout tests work on a local PrintKit;
// the designer tests share deMERVO and the window registry, and therefore check that both are
// released.
class TestBandedReport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rowsOverSeveralPages();
    void emptyReport();
    void growingFieldAndOversizedBlock();
    void stackedGrowingFieldsDoNotOverlap();
    void boxThatDoesNotGrowShowsWhatFits();
    void designerRunsItsCommand();
    void designerDatabaseFailure();
};

// Walks all pages with one running counter, so a record that is lost, doubled or out of order
// fails at the very item where it happens.
void TestBandedReport::rowsOverSeveralPages()
{
    const ReportDefinition def = causaliReport();
    const DbRows rows = causaliRows(120);
    PrintKit kit;
    // A fixed moment makes the date and time printed in the report footer predictable.
    const QDateTime now(QDate(2025, 3, 5), QTime(14, 3, 22));
    BandedReport::layout(kit, def, rows, kFields, now);

    // 16838 - 2 x 1440 - 1140 = 12818 twips for the blocks of a page: 1590 of
    // report header and 24 blocks of 465 on page 1, 27 on the next ones.
    const int pages = kit.pageCount();
    // 24 records on page 1 and 27 on each of pages 2 to 4 make 105; the remaining 15 take 6975
    // twips of page 5 and leave room for the report footer.
    QCOMPARE(pages, 5);
    const double footerTop = kA4Height - 1440 - 1140;
    int seen = 0;
    for (int p = 1; p <= pages; ++p) {
        const PrintPage &page = kit.page(p);
        QCOMPARE(footerTexts(page, footerTop),
                 (QStringList{QStringLiteral("Pagina"), QString::number(p), QStringLiteral("di"), QString::number(pages)}));
        // The report header belongs to the first page and the report footer to the last, unlike
        // the page footer checked above.
        QCOMPARE(page.textItems(QStringLiteral("Lista Causali")).size(), p == 1 ? 1 : 0);
        QCOMPARE(page.textItems(QStringLiteral("Data:")).size(), p == pages ? 1 : 0);
        for (const PrintItem &it : page.items) {
            if (it.kind != PrintItem::Kind::Text || !it.text.startsWith(QLatin1String("Causale numero")))
                continue;
            ++seen;
            QCOMPARE(it.text, QStringLiteral("Causale numero %1").arg(seen));  // in order, once each
            QVERIFY(it.rect.bottom() <= footerTop);
            QVERIFY(it.bold);
        }
    }
    QCOMPARE(seen, 120);
    // The break falls between records 24 and 25: 1590 + 24 x 465 = 12750 fits into 12818, and the
    // 68 left cannot hold another block.
    QCOMPARE(kit.page(1).textItems(QStringLiteral("C024")).size(), 1);
    QCOMPARE(kit.page(2).textItems(QStringLiteral("C025")).size(), 1);
    // The title: 15.75 bold underlined, centred in its box at the top margin.
    const PrintItem *title = kit.page(1).textItems(QStringLiteral("Lista Causali")).first();
    QCOMPARE(title->rect.topLeft(), QPointF(1440 + 2725, 1440));
    QVERIFY(title->underline && title->bold);
    // The report footer follows the last record with the date and the time.
    const PrintPage &last = kit.page(pages);
    const PrintItem *lastRow = last.textItems(QStringLiteral("Causale numero 120")).first();
    // value(0) yields a null pointer when no such text exists, so the next check fails in an
    // orderly way where first() on an empty list would not.
    const PrintItem *date = last.textItems(BandedReport::mstrLongDate(now.date())).value(0);
    QVERIFY(date);
    QCOMPARE(date->text, QString::fromUtf8("mercoledì 5 marzo 2025"));
    // From the text back to the top of its block (-113), down over the block (+465), then to the
    // place of the date inside the report footer (+453).
    QCOMPARE(date->rect.top(), lastRow->rect.top() - 113 + 465 + 453);
    QVERIFY(last.findText(QStringLiteral("14:03:22")));
}

// Without records the headers and footers must still come out, on one page that counts itself as 1
// of 1.
void TestBandedReport::emptyReport()
{
    PrintKit kit;
    BandedReport::layout(kit, causaliReport(), DbRows(), kFields);
    QCOMPARE(kit.pageCount(), 1);
    const PrintPage &page = kit.page(1);
    QVERIFY(page.findText(QStringLiteral("Lista Causali")));
    QVERIFY(page.findText(QStringLiteral("Descrizione")));
    QVERIFY(page.findText(QStringLiteral("Data:")));
    QVERIFY(page.findText(QStringLiteral("Ora:")));
    QCOMPARE(footerTexts(page, kA4Height - 1440 - 1140),
             (QStringList{QStringLiteral("Pagina"), QStringLiteral("1"), QStringLiteral("di"), QStringLiteral("1")}));
}

void TestBandedReport::growingFieldAndOversizedBlock()
{
    ReportDefinition def = causaliReport();
    def.pageHeader = ReportSection{QStringLiteral("Section1"), 300, {}};
    def.pageHeader.add(mrptLabel(QStringLiteral("lblTesta"), QStringLiteral("Testata"), 0, 0, 2000));
    def.detail.height = 810;
    // The notes box ends at 454 + 225 = 679 and the box added next starts at 700, so it lies
    // wholly below and has to move when the notes grow.
    def.detail.add(mrptField(QStringLiteral("txtNote"), QStringLiteral("A_Note"), 1247, 454, 7485, 225, Qt::AlignLeft,
                             8.25, false, true));
    def.detail.add(mrptField(QStringLiteral("txtSotto"), QStringLiteral("A_CodCausale"), 1247, 700, 2000));
    const QStringList fields = kFields + QStringList{QStringLiteral("A_Note")};
    QString tall;
    for (int i = 0; i < 200; ++i)
        tall += QStringLiteral("riga %1\r\n").arg(i);
    // Drops the last line break; left in, it would add an empty line after "riga 199".
    tall.chop(2);
    // Each inner list is a column, not a record: record B reads "B", "due" and three lines of
    // notes. A and D have null notes.
    const DbRows rows = DbRows::fromColumns({{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")},
                                             {QStringLiteral("uno"), QStringLiteral("due"), QStringLiteral("tre"), QStringLiteral("quattro")},
                                             {QString(), QStringLiteral("prima\r\nseconda\r\nterza"), tall, QString()}});
    const double lh = mdblPrintLineHeight(8.25, false);
    // A null note does not shrink the block: the designed 810 is the least height.
    QCOMPARE(BandedReport::detailHeight(def, rows, fields, 0), 810.0);
    // The block grows by what the text needs beyond the designed box, here three lines less the
    // 225 already there.
    QCOMPARE(BandedReport::detailHeight(def, rows, fields, 1), 810 + 3 * lh - 225);

    PrintKit kit;
    BandedReport::layout(kit, def, rows, fields);
    // Row B: the notes take three lines and what lies below them moves down.
    const PrintItem *notes = kit.page(1).findText(QStringLiteral("prima"));
    QCOMPARE(notes->rect.height(), 3 * lh);
    // The code of B is printed twice, at the top of the block and below the notes; the last item
    // found is the lower one.
    const PrintItem *below = kit.page(1).textItems(QStringLiteral("B")).last();
    QCOMPARE(below->rect.top(), notes->rect.top() + 700 - 454 + (3 * lh - 225));

    // Row C's 200 lines of notes are taller than a page: they flow, what
    // fits above the page footer first, the rest below the page header of
    // the next pages; the footer untouched, every line once and in order.
    const int pages = kit.pageCount();
    QVERIFY(pages >= 3);
    const double footerTop = kA4Height - 1440 - 1140;
    // Number of the next line expected, carried on across the pages.
    int next = 0;
    for (int p = 1; p <= pages; ++p) {
        const PrintPage &page = kit.page(p);
        QCOMPARE(footerTexts(page, footerTop),
                 (QStringList{QStringLiteral("Pagina"), QString::number(p), QStringLiteral("di"), QString::number(pages)}));
        bool first = true;
        for (const PrintItem &it : page.items) {
            if (it.kind != PrintItem::Kind::Text)
                continue;
            // An item lies either wholly in the footer or wholly above it. The small tolerance
            // absorbs rounding from adding up line heights.
            QVERIFY(it.rect.top() >= footerTop || it.rect.bottom() <= footerTop + 1e-6);
            for (const PrintTextRun &run : it.runs) {
                if (!run.text.startsWith(QLatin1String("riga ")))
                    continue;
                QCOMPARE(run.text, QStringLiteral("riga %1").arg(next++));
                // Page 1 is left out because the notes start there in the middle of the page,
                // below the earlier records. On later pages the top is the 1440 margin plus the
                // 300 of the page header.
                if (p > 1 && first)  // the continuation starts right below the page header
                    QCOMPARE(it.rect.top(), 1440 + 300.0);
                first = false;
            }
        }
    }
    QCOMPARE(next, 200);
    QVERIFY(kit.page(1).findText(QStringLiteral("riga 0")));
    QVERIFY(kit.page(pages).findText(QStringLiteral("quattro")));
    QCOMPARE(kit.page(pages).textItems(QStringLiteral("C")).size(), 1);  // the box below the notes, after them
}

// Two growing boxes above one another, followed by a fixed label, show that growth adds up down
// the block. The texts break at a bare line feed here, at carriage return and line feed in the
// test before.
void TestBandedReport::stackedGrowingFieldsDoNotOverlap()
{
    ReportDefinition def = causaliReport();
    def.detail = ReportSection{QStringLiteral("Products_Detail"), 1000, {}};
    def.detail.add(mrptField(QStringLiteral("txtUno"), QStringLiteral("A_CodCausale"), 0, 100, 4000, 225,
                             Qt::AlignLeft, 8.25, false, true))
        .add(mrptField(QStringLiteral("txtDue"), QStringLiteral("A_CauDescrizione"), 0, 400, 4000, 225, Qt::AlignLeft,
                       8.25, false, true))
        .add(mrptLabel(QStringLiteral("lblSotto"), QStringLiteral("Sotto"), 0, 700, 2000));
    const DbRows rows = DbRows::fromColumns({{QStringLiteral("u1\nu2\nu3")}, {QStringLiteral("d1\nd2\nd3\nd4\nd5")}});
    const double lh = mdblPrintLineHeight(8.25, false);
    QCOMPARE(BandedReport::detailHeight(def, rows, kFields, 0), 1000 + (3 * lh - 225) + (5 * lh - 225));

    PrintKit kit;
    BandedReport::layout(kit, def, rows, kFields);
    const PrintItem *uno = kit.page(1).findText(QStringLiteral("u1"));
    const PrintItem *due = kit.page(1).findText(QStringLiteral("d1"));
    const PrintItem *sotto = kit.page(1).textItems(QStringLiteral("Sotto")).value(0);
    QVERIFY(uno && due && sotto);
    // Each moves by what grew above it: the second by the first's growth,
    // the label by both.
    QCOMPARE(due->rect.top(), uno->rect.top() + 300 + (3 * lh - 225));
    // The designed gap survives: the first box ends at 325 and the second starts at 400, and since
    // both edges shift by the same growth the 75 between them stay.
    QVERIFY(due->rect.top() >= uno->rect.bottom());
    QCOMPARE(sotto->rect.top(), due->rect.top() + 300 + (5 * lh - 225));
    QVERIFY(sotto->rect.top() >= due->rect.bottom());
}

void TestBandedReport::boxThatDoesNotGrowShowsWhatFits()
{
    const DbRows rows = DbRows::fromColumns(
        {{QStringLiteral("C1")}, {QStringLiteral("prima riga\r\nseconda riga nascosta\r\nterza riga nascosta")}});
    PrintKit kit;
    BandedReport::layout(kit, causaliReport(), rows, kFields);
    // The description box (225 high, not growing) holds one line: the page
    // model keeps only it, inside the box.
    const PrintItem *desc = kit.page(1).findText(QStringLiteral("prima riga"));
    QVERIFY(desc);
    QCOMPARE(desc->text, QStringLiteral("prima riga"));
    QCOMPARE(desc->runs.size(), 1);
    QCOMPARE(desc->rect.height(), 225.0);
    QVERIFY(!kit.page(1).findText(QStringLiteral("nascosta")));

    // The checks on the page model have run by now; only the look into the finished PDF depends on
    // the external tool.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("poppler-utils is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lista.pdf"));
    QVERIFY(kit.writePdf(path, PdfInfo{}));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    QVERIFY(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY(text.contains(QStringLiteral("prima riga")));
    // Reading the text out of the PDF proves the surplus lines were not written at all; text
    // merely clipped from view could still be extracted.
    QVERIFY2(!text.contains(QStringLiteral("nascosta")), qPrintable(text));
}

void TestBandedReport::designerRunsItsCommand()
{
    TestEnv env;
    // Stands in for the real printer lookup, so the result does not depend on the machine running
    // the test.
    mSetPrinterCheck([] { return false; });
    deMERVO().registerCommand(QStringLiteral("ListCausali_Order_Desc"),
                              QStringLiteral("SELECT A_CodCausale, A_CauDescrizione FROM tb_causali "
                                             "ORDER BY A_CauDescrizione, A_CodCausale"));
    deMERVO().registerCommand(QStringLiteral("ListCausali_Order_Codice"),
                              QStringLiteral("SELECT A_CodCausale, A_CauDescrizione FROM tb_causali ORDER BY A_CodCausale"));
    TestEnv::exec(QStringLiteral("CREATE TABLE IF NOT EXISTS tb_causali (I_CodCausale INTEGER PRIMARY KEY, "
                                 "A_CodCausale TEXT, A_CauDescrizione TEXT)"));
    TestEnv::exec(QStringLiteral("DELETE FROM tb_causali"));
    // Inserted as V, C, R, so the order C, R, V expected further down can't be the plain insertion
    // order.
    TestEnv::exec(QStringLiteral("INSERT INTO tb_causali (A_CodCausale, A_CauDescrizione) VALUES ('V', 'Vendita'), "
                                 "('C', 'Conto visione'), ('R', 'Reso')"));

    QPointer<rptTestCausali> w = PrintPreviewWindow::instance<rptTestCausali>();
    w->RunMe(QStringLiteral("ListCausali_Order_Desc"));
    QVERIFY(env.messages().ids().isEmpty());  // no printer: the report shows all the same
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Anteprima di stampa - Lista Causali"));
    QVERIFY(deMERVO().isOpen());
    QCOMPARE(ReportDesigner::mlstCommandColumns(QStringLiteral("ListCausali_Order_Desc")), kFields);
    // The first three texts are the title and the two column headings; the records follow from
    // index 3 as pairs of code and description.
    QCOMPARE(w->kit().page(1).texts().mid(3, 6),
             (QStringList{"C", "Conto visione", "R", "Reso", "V", "Vendita"}));

    // The same report again, by code: the one window shows the new order.
    w->RunMe(QStringLiteral("ListCausali_Order_Codice"));
    QCOMPARE(PrintPreviewWindow::instance<rptTestCausali>(), w.data());
    QCOMPARE(w->kit().page(1).texts().mid(3, 2), (QStringList{"C", "Conto visione"}));
    QCOMPARE(w->dataMember(), QStringLiteral("ListCausali_Order_Codice"));

    // A name that is not the member's runs nothing: the report is empty.
    w->RunMe(QStringLiteral("ListCausali_order_desc"));
    QVERIFY(!w->kit().page(1).findText(QStringLiteral("Vendita")));
    QVERIFY(w->kit().page(1).findText(QStringLiteral("Data:")));

    // Printing from the report with no printer: 209 and nothing else.
    w->cmdStampa_Click();
    // The list covers the whole test so far, so this also proves that none of the three runs left
    // a message.
    QCOMPARE(env.messages().ids(), QList<int>{209});

    // Closing the window closes the shared connection and releases it.
    w->close();
    settle();
    QVERIFY(w.isNull());
    QVERIFY(!deMERVO().isOpen());
    // Takes the replaced printer check out again, so that it does not carry over into the next
    // test.
    mSetPrinterCheck({});
}

// Covers two ways to fail, a query on a table that does not exist and a data file that does not
// open. Both must end alike: one message, window deleted, connection closed.
void TestBandedReport::designerDatabaseFailure()
{
    TestEnv env;
    deMERVO().registerCommand(QStringLiteral("ListCausali_Order_Desc"), QStringLiteral("SELECT nulla FROM manca"));
    QPointer<rptTestCausali> w = PrintPreviewWindow::instance<rptTestCausali>();
    w->RunMe(QStringLiteral("ListCausali_Order_Desc"));
    // A failing command: message 100 once, as an error box; no window stays.
    QCOMPARE(env.messages().ids(), QList<int>{100});
    QCOMPARE(env.messages().last().kind, int(MsgKind::Error));
    settle();
    QVERIFY(w.isNull());
    QVERIFY(!deMERVO().isOpen());

    // A data file that cannot be opened: the same, message 100 once.
    env.messages().clear();
    QTemporaryDir other;
    mWriteUnopenableDataFile(other.path());
    deMERVO().setConnectionFolder(other.path());
    QPointer<rptTestCausali> v = PrintPreviewWindow::instance<rptTestCausali>();
    v->RunMe(QStringLiteral("ListCausali_Order_Desc"));
    // Reset before the checks, because a failing QCOMPARE returns from the test at once and would
    // leave deMERVO pointing at the temporary folder.
    deMERVO().setConnectionFolder(QString());
    // The messages were cleared between the two runs, so this 100 comes from the second one.
    QCOMPARE(env.messages().ids(), QList<int>{100});
    QCOMPARE(env.messages().last().kind, int(MsgKind::Error));
    settle();
    QVERIFY(v.isNull());
    QVERIFY(!deMERVO().isOpen());
}

QTEST_MAIN(TestBandedReport)
#include "tst_bandedreport.moc"
