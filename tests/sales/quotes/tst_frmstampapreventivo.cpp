// The printed quote laid out over fixture quotes saved through the quote
// store: the page header and its bold rules, the row-area limit by the
// signature flag, the rows and notes over several pages with the totals box
// on every page and the closing block on the last, the notes' page breaks,
// the data-phase failures, printing without a printer, the PDF read back.
#include "core/dataenv.h"
#include "core/globals.h"
#include "core/openers.h"
#include "sales/quotes/data/quoteprintdata.h"
#include "sales/quotes/data/quotestore.h"
#include "sales/quotes/frmstampapreventivo.h"
#include "sales/quotes/quoteswiring.h"
#include "documentfootcheck.h"
#include "documentrowcheck.h"
#include "pagemodel.h"
#include "testharness.h"
#include "ui/filedialogs.h"
#include "ui/print/printenv.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kYear = 2025;
constexpr double kL = 300;  // left margin
constexpr double kT = 700;  // top margin

// The settings row: company lines wanted, a band of 1000 raised to 1520.
void addSettingsRow()
{
    TestEnv::exec(QStringLiteral(
        "INSERT INTO tb_impostazioni (A_ImpRagSoc, A_ImpIndirizzo, A_ImpCap, A_ImpComune, A_ImpProvincia, "
        "A_ImpPIva, A_ImpCodFisc, B_ImpAddDati, B_ImpAddLogo, A_ImpAltezzaInt) VALUES "
        "('Norvane S.r.l.', 'Via Milano 5', '20100', 'Milano', 'MI', '0987', '0987', -1, 0, '1000')"));
}

Quote fixture(qint64 number, int intRows, const QStringList &lstNotes = {})
{
    Quote q;
    QuoteHeader &h = q.header;
    h.number = number;
    h.day = "05";
    h.month = "03";
    h.year = kYear;
    h.customerId = 7;
    h.customer.name = "Rossi S.p.A.";
    h.customer.address = "Via Roma 1";
    h.customer.postcode = "00100";
    h.customer.town = "Roma";
    h.customer.province = "RM";
    h.customer.sendAddress = "Casella 9";
    h.customer.sendPostcode = "00300";
    h.customer.sendTown = "Frascati";
    h.customer.sendProvince = "RM";
    h.payment.description = "Ri.Ba. 30 gg";
    h.subject = "Fornitura bulloni";
    h.attention = "Sig. Bianchi";
    h.delivery = "30 giorni";
    h.vatText = "Inclusa";
    h.total = "1.234,50";
    h.closingNote = "Distinti saluti";
    for (int i = 1; i <= intRows; ++i) {
        QuoteRow r;
        r.kind = kRowArticle;
        r.description = QStringLiteral("Articolo %1").arg(i);
        r.unit = "Pz";
        r.quantity = "1,00";
        r.price = "10,00";
        r.amount = "10,00";
        q.rows << r;
    }
    for (const QString &n : lstNotes)
        q.notes << QuoteNote{0, QStringLiteral("Nota ") + n, QStringLiteral("testo ") + n};
    return q;
}

void save(const Quote &q)
{
    const QuoteSaveResult r = QuoteStore::insert(q);
    QVERIFY2(r.ok(), qPrintable(r.error.strDetails));
}

frmStampaPreventivo *run(const QString &strCodice, bool blnPrint = false)
{
    return mRunPreview<frmStampaPreventivo>(strCodice, blnPrint);
}

bool hasLine(const PrintPage &page, double x1, double x2, double y)
{
    for (const PrintItem &it : page.items)
        if (it.kind == PrintItem::Kind::Line && qFuzzyCompare(it.line.y1(), y) && qFuzzyCompare(it.line.y2(), y)
            && qFuzzyCompare(it.line.x1(), kL + x1) && qFuzzyCompare(it.line.x2(), kL + x2))
            return true;
    return false;
}

// The texts of the page in their order of drawing.
QStringList textsOf(const PrintPage &page) { return page.texts(); }

}  // namespace

class TestFrmStampaPreventivo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void pageHeaderAndBold_data();
    void pageHeaderAndBold();
    void letterheadBesideTheLogo_data();
    void letterheadBesideTheLogo();
    void limitBySignature_data();
    void limitBySignature();
    void pagesWithTotalsOnEach();
    void notesOverAPageBreak();
    void rowOrNoteTallerThanAPage();
    void tallRowWhereNoLineFits();
    void dataPhaseFailures();
    void printingWithoutAPrinter();
    void pdfReadBack();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestFrmStampaPreventivo::init()
{
    m_env = std::make_unique<TestEnv>();
    gintFiscalYear = kYear;
    gblnPrintBold = false;
    mSetPrinterCheck([] { return false; });
    addSettingsRow();
}

void TestFrmStampaPreventivo::cleanup()
{
    mClosePreviews();
    QVERIFY(!deMERVO().isOpen());
    mSetPrinterCheck({});
    mSetPrintDialog({});
    gblnPrintBold = false;
    m_env.reset();
}

void TestFrmStampaPreventivo::pageHeaderAndBold_data()
{
    QTest::addColumn<bool>("bold");
    QTest::newRow("regular") << false;
    QTest::newRow("bold") << true;
}

void TestFrmStampaPreventivo::pageHeaderAndBold()
{
    QFETCH(bool, bold);
    gblnPrintBold = bold;
    save(fixture(6, 2, {"A", "B", "C"}));
    frmStampaPreventivo *w = run(QStringLiteral("6"));
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Anteprima di stampa - [Preventivo]"));
    QCOMPARE(w->kit().docName(), mstrAppTitle() + QStringLiteral(" - Preventivo n° 6"));
    QCOMPARE(w->pdfInfo().subject, QStringLiteral("Preventivo n° 6"));
    const PrintPage &page = w->kit().page(1);
    // The labels stand 250 above the boxes, which begin at T + 1520 + 250.
    const PrintItem *societa = mPageItem(page, QStringLiteral("Società:"));
    const PrintItem *spett = mPageItem(page, QStringLiteral("Spett.le"));
    QVERIFY(societa && spett);
    QCOMPARE(societa->rect.top(), kT + 1520);
    QVERIFY(!societa->bold);
    QCOMPARE(spett->bold, bold);
    QCOMPARE(int(page.textItems(QStringLiteral("Rossi S.p.A.")).size()), 3);  // two boxes and the signature
    QCOMPARE(mPageItem(page, QStringLiteral("Casella 9"))->bold, bold);
    QVERIFY(mPageItem(page, QStringLiteral("Via Roma 1")));
    for (const char *text : {"Preventivo", "05/03/2025", "Sig. Bianchi", "Ri.Ba. 30 gg", "30 giorni",
                             "Fornitura bulloni", "Pagina Nr.", "Cortese Attenzione", "Termini di Consegna",
                             "Oggetto", "Prezzo  €", "Importo Tot.  €", "Totale Preventivo €", "IVA",
                             "1.234,50", "Inclusa", "Distinti saluti", "(Timbro e Firma)"})
        QVERIFY2(mPageItem(page, QString::fromUtf8(text)), text);
    QCOMPARE(mPageItem(page, QStringLiteral("Articolo 1"))->bold, bold);
    // Notes in entry order after the rows; titles bold as the rows, texts never.
    const QStringList texts = textsOf(page);
    const int a = int(texts.indexOf(QStringLiteral("Nota A"))), b = int(texts.indexOf(QStringLiteral("Nota B"))),
              c = int(texts.indexOf(QStringLiteral("Nota C")));
    QVERIFY(texts.indexOf(QStringLiteral("Articolo 2")) < a && a < b && b < c);
    QCOMPARE(mPageItem(page, QStringLiteral("Nota A"))->bold, bold);
    QVERIFY(!mPageItem(page, QStringLiteral("testo A"))->bold);
    QVERIFY(mPageItem(page, QStringLiteral("Totale Preventivo €"))->bold);
    QVERIFY(!mPageItem(page, QStringLiteral("IVA"))->bold);
    QVERIFY(mPageItem(page, QStringLiteral("1.234,50"))->bold);
    // The running lines: the title and the page line in 7 points.
    QCOMPARE(w->kit().pageFooter(), QStringLiteral("Pagina %d di 1"));
    const PrintItem *pageLine = mPageItem(page, QStringLiteral("Pagina 1 di 1"));
    QVERIFY(pageLine);
    QCOMPARE(pageLine->points, 7.0);
    QCOMPARE(pageLine->bold, bold);
}

// The company lines begin 100 right of the logo's right edge, 5100 from
// the margin at least and 7000 at most.
void TestFrmStampaPreventivo::letterheadBesideTheLogo_data()
{
    mAddLetterheadLogoRows(LogoMeasure::RightEdge);
}

void TestFrmStampaPreventivo::letterheadBesideTheLogo()
{
    mRunLetterheadLogoCase([]() -> const PrintKit * {
        save(fixture(19, 1));
        frmStampaPreventivo *w = run(QStringLiteral("19"));
        return w ? &w->kit() : nullptr;
    });
}

void TestFrmStampaPreventivo::limitBySignature_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<double>("limit");
    QTest::addColumn<bool>("signature");
    QTest::newRow("wanted") << "-1" << 12920.0 << true;
    QTest::newRow("null") << "NULL" << 12920.0 << true;
    QTest::newRow("not wanted") << "0" << 13660.0 << false;
}

void TestFrmStampaPreventivo::limitBySignature()
{
    QFETCH(QString, stored);
    QFETCH(double, limit);
    QFETCH(bool, signature);
    QCOMPARE(frmStampaPreventivo::mdblRowLimit(signature), limit);
    // No rows and no notes: one empty frame down to the limit.
    save(fixture(3, 0));
    TestEnv::exec(QStringLiteral("UPDATE tb_preventivi_main SET B_PreFirma = %1").arg(stored));
    frmStampaPreventivo *w = run(QStringLiteral("3"));
    QVERIFY(w);
    const PrintPage &page = w->kit().page(1);
    QVERIFY(hasLine(page, 0, 11176, limit));
    // The totals box 100 below the frame, the hairline 500 below its top,
    // the closing block 400 below the box.
    QCOMPARE(w->totalsTop(), limit + 100);
    QVERIFY(hasLine(page, 7176, 11176, limit + 600));
    QCOMPARE(mdblTopOf(page, QStringLiteral("Distinti saluti")), limit + 100 + 1000 + 400);
    QCOMPARE(bool(mPageItem(page, QStringLiteral("(Timbro e Firma)"))), signature);
    QCOMPARE(page.textItems(QStringLiteral("Rossi S.p.A.")).size(), signature ? 3 : 2);
}

void TestFrmStampaPreventivo::pagesWithTotalsOnEach()
{
    // The rows a page holds, counted on a long quote.
    save(fixture(1, 100));
    frmStampaPreventivo *w = run(QStringLiteral("1"));
    int perPage = 0;
    while (mPageItem(w->kit().page(1), QStringLiteral("Articolo %1").arg(perPage + 1)))
        ++perPage;
    QVERIFY(perPage > 1 && perPage < 100);
    save(fixture(8, 2 * perPage + 1));
    w = run(QStringLiteral("8"));
    QVERIFY(w);
    QCOMPARE(w->kit().pageCount(), 3);
    const double totals = mdblTopOf(w->kit().page(1), QStringLiteral("Totale Preventivo €"));
    for (int p = 1; p <= 3; ++p) {
        const PrintPage &page = w->kit().page(p);
        QCOMPARE(mdblTopOf(page, QStringLiteral("Totale Preventivo €")), totals);
        QVERIFY(hasLine(page, 0, 11176, 12920));
        QCOMPARE(bool(mPageItem(page, QStringLiteral("1.234,50"))), p == 3);
        QCOMPARE(bool(mPageItem(page, QStringLiteral("Distinti saluti"))), p == 3);
        QVERIFY(mPageItem(page, QStringLiteral("Pagina %1 di 3").arg(p)));
    }
    QVERIFY(mPageItem(w->kit().page(3), QStringLiteral("3")));
    QVERIFY(mPageItem(w->kit().page(3), QStringLiteral("Articolo %1").arg(2 * perPage + 1)));
}

void TestFrmStampaPreventivo::notesOverAPageBreak()
{
    // The flow alone: a spacer that does not fit is dropped, a title that
    // does not fit moves with its text, a text moves alone.
    const QList<RowColumn> cols{{"Descrizione", 11176, Qt::AlignLeft}};
    const double limit = 12920;
    PrintKit probe;
    DocumentRowFlow measure(probe, cols, limit);
    const double h = measure.rowTable({"x"}).rowHeight(1);
    for (const double room : {h - 1, 2 * h + 1}) {
        PrintKit kit;
        kit.setMargins(300, 700, 300, 1200);
        DocumentRowFlow flow(kit, cols, limit);
        kit.setNewPageHandler([&] { kit.setY(5000); });
        kit.startDoc();
        kit.setY(limit - room - h);
        flow.begin();
        flow.place(flow.rowTable({QStringLiteral("riga")}));
        const bool placed = flow.placeOrDrop(flow.rowTable({QStringLiteral("spacer")}));
        flow.place(flow.rowTable({QStringLiteral("titolo")}));
        flow.place(flow.rowTable({QStringLiteral("testo")}));
        flow.finish();
        kit.endDoc();
        QCOMPARE(kit.pageCount(), 2);
        if (room < h) {
            QVERIFY(!placed);
            QVERIFY(kit.page(2).textItems("spacer").isEmpty() && kit.page(1).textItems("spacer").isEmpty());
            QCOMPARE(kit.page(2).texts().mid(0, 2), (QStringList{"titolo", "testo"}));
        } else {
            QVERIFY(placed);
            QCOMPARE(kit.page(1).texts(), (QStringList{"riga", "spacer", "titolo"}));
            QCOMPARE(kit.page(2).texts(), QStringList{"testo"});
        }
    }
}

// A row, or a note's text, taller than a page's rows area flows: its lines
// fill the frame of each page down to the limit and go on at the top of
// the next page's frame, each printed once; what follows it, the total and
// the closing block come on the last page.
void TestFrmStampaPreventivo::rowOrNoteTallerThanAPage()
{
    Quote row = fixture(20, 3);
    row.rows[1].description = mstrNumberedLines(200);
    save(row);
    Quote note = fixture(21, 1, {QStringLiteral("A")});
    note.header.signature = false;
    note.notes.first().description = mstrNumberedLines(200);
    note.notes << QuoteNote{0, QStringLiteral("Nota B"), QStringLiteral("testo B")};
    save(note);
    const QList<std::tuple<QString, double, QStringList>> cases{
        {QStringLiteral("20"), 12920, {"Articolo 1", "Articolo 3", "1.234,50", "Distinti saluti"}},
        {QStringLiteral("21"), 13660, {"Articolo 1", "Nota A", "Nota B", "1.234,50", "Distinti saluti"}}};
    for (const auto &[number, limit, order] : cases) {
        frmStampaPreventivo *w = run(number);
        QVERIFY(w);
        const PrintKit &kit = w->kit();
        // What follows the tall row or note comes on the last page.
        mCheckFlowedRowDocument(kit, 200, kL, limit, order.mid(order.size() - 3));
        QVERIFY2(!QTest::currentTestFailed(), qPrintable(number));
        QString why;
        QVERIFY2(mblnInOrder(mlstAllTexts(kit), order, &why), qPrintable(why));
        // A note's title stays right above its text's first line.
        if (number == QLatin1String("21"))
            QCOMPARE(kit.page(1).findText(QStringLiteral("riga 0"))->rect.top(),
                     mPageItem(kit.page(1), QStringLiteral("Nota A"))->rect.bottom());
        for (const PrintPage &page : kit.pages())
            QCOMPARE(mdblTopOf(page, QStringLiteral("Totale Preventivo €")),
                     mdblTopOf(kit.page(1), QStringLiteral("Totale Preventivo €")));
    }
}

// The flow alone: a tall row met where not one of its lines fits starts
// on the next page; its two tall cells each print every line once, the
// shorter ending first; each page it leaves is closed at the limit.
void TestFrmStampaPreventivo::tallRowWhereNoLineFits()
{
    const QList<RowColumn> cols{{"Descrizione", 6376, Qt::AlignLeft}, {"Note", 4800, Qt::AlignRight}};
    const double limit = 12920;
    PrintKit kit;
    kit.setMargins(300, 700, 300, 1200);
    DocumentRowFlow flow(kit, cols, limit);
    QList<double> feet;
    flow.setPageFoot([&](double dblBottom) { feet << dblBottom; });
    kit.setNewPageHandler([&] { kit.setY(5000); });
    kit.startDoc();
    flow.begin();
    PrintTable full = flow.rowTable({QStringLiteral("prima")});
    full.setRowHeight(1, limit - 5000 - 100);
    flow.place(full);
    QStringList other;
    for (int i = 0; i < 30; ++i)
        other << QStringLiteral("voce %1").arg(i);
    flow.place(flow.rowTable({mstrNumberedLines(200), other.join(u'\n')}));
    flow.place(flow.rowTable({QStringLiteral("dopo")}));
    flow.finish();
    kit.endDoc();
    mCheckFlowedRowDocument(kit, 200, kL, limit, {QStringLiteral("dopo")}, 2);
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(feet, QList<double>(kit.pageCount() - 1, limit));
    QStringList printed;
    for (const PrintPage &p : kit.pages())
        for (const PrintItem &it : p.items)
            for (const PrintTextRun &run : it.runs)
                if (run.text.startsWith(QLatin1String("voce ")))
                    printed << run.text;
    QCOMPARE(printed, other);
    QVERIFY(kit.page(2).findText(QStringLiteral("voce 29")));
}

void TestFrmStampaPreventivo::dataPhaseFailures()
{
    save(fixture(5, 1));
    for (const char *code : {"99", "", "abc", "2147483653"}) {
        m_env->messages().clear();
        QVERIFY2(!run(QString::fromLatin1(code)), code);
        QCOMPARE(m_env->messages().ids(), QList<int>{100});
    }
}

void TestFrmStampaPreventivo::printingWithoutAPrinter()
{
    save(fixture(10, 1));
    QVERIFY(!run(QStringLiteral("10"), true));
    QCOMPARE(m_env->messages().ids(), QList<int>{209});
    m_env->messages().clear();
    frmStampaPreventivo *w = run(QStringLiteral("10"));
    QVERIFY(w && w->isVisible());
    QVERIFY(m_env->messages().ids().isEmpty());
    QTest::mouseClick(w->findChild<QAbstractButton *>(QStringLiteral("cmdStampa")), Qt::LeftButton);
    QCOMPARE(m_env->messages().ids(), QList<int>{209});
}

void TestFrmStampaPreventivo::pdfReadBack()
{
    if (!mblnPdfToolsFound())
        QSKIP("poppler-utils is not installed");
    save(fixture(6, 2, {"A"}));
    mWireQuotes();
    QVariantList args{QStringLiteral("6"), false};
    mintRunWindow(QStringLiteral("frmStampaPreventivo"), args);
    mSettlePreviews();
    frmStampaPreventivo *w = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<frmStampaPreventivo *>(top))
            w = f;
    QVERIFY(w && w->isVisible());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preventivo.pdf"));
    mSavePdfAs(w, path);
    const QString text = mstrPdfText(path);
    QVERIFY(!text.isEmpty());
    for (const char *expected : {"Rossi S.p.A.", "Preventivo", "Articolo 2", "Nota A", "testo A", "1.234,50",
                                 "(Timbro e Firma)", "Pagina 1 di 1"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    const QString info = mstrPdfInfo(path);
    QVERIFY(!info.isEmpty());
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Subject:\\s+Preventivo n° 6\\n"))), qPrintable(info));
}

QTEST_MAIN(TestFrmStampaPreventivo)
#include "tst_frmstampapreventivo.moc"
