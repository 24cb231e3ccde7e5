// The printed deferred and immediate invoice laid out over fixture invoices:
// a deferred one whose rows come from delivery notes 3 and 7 and two free
// rows, an immediate one of the same rows, their due dates; the order of the
// rows under their reference lines, the header of both kinds, the page flow
// at the row-area limit for rows and reference lines, the foot, the
// data-phase failures, printing, the PDF read back and the register's
// buttons reaching the window by name.
#include "core/dataenv.h"
#include "core/globals.h"
#include "core/openers.h"
#include "sales/invoices/data/deferredinvoiceprintdata.h"
#include "sales/invoices/data/invoicestore.h"
#include "sales/invoices/frmlistfatture.h"
#include "sales/invoices/frmstampafatturadiffimm.h"
#include "sales/saleswiring.h"
#include "documentfootcheck.h"
#include "documentrowcheck.h"
#include "pagemodel.h"
#include "testharness.h"
#include "ui/filedialogs.h"
#include "ui/print/printenv.h"
#include "windowdriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One year shared by the fixture invoices, the N_FattAnno of their instalments and the fiscal year
// init() makes current, so that all three point at the same invoice.
constexpr int kYear = 2025;
// Left and top page margins in twips. Expected positions are mostly sums starting from these two,
// so a change of margin in the window has to be followed here.
constexpr double kL = 300;
constexpr double kT = 700;
// The description text starts right of the 1000 wide "Codice" column. The tests recognise a
// description by this left edge alone.
constexpr double kDescriptionLeft = kL + 1000;

// Each test calls this before its first run(). Yes/no columns hold -1 for true and 0 for false,
// and the logo flag stays 0.
void addSettingsRow(bool blnCompanyBlock = true, const QString &strHeight = QStringLiteral("1000"))
{
    TestEnv::exec(QStringLiteral("INSERT INTO tb_impostazioni (A_ImpRagSoc, A_ImpIndirizzo, B_ImpAddDati, "
                                 "B_ImpAddLogo, A_ImpAltezzaInt) VALUES ('Norvane S.r.l.', 'Via Milano 5', ?, 0, ?)"),
                  {blnCompanyBlock ? -1 : 0, strHeight});
}

// A positive note ties the row to that delivery note, -1 marks a free row. The amounts are stored
// text that agrees with itself: 2 x 1.234,50 less 10% is 2.222,10.
InvoiceRow rowOf(const QString &desc, qint64 note = 0, const QString &date = QString())
{
    InvoiceRow r;
    r.deliveryNoteNumber = note;
    r.deliveryNoteDate = date;
    r.kind = kRowArticle;
    r.articleCode = QStringLiteral("A1");
    r.description = desc;
    r.unit = QStringLiteral("Pz");
    r.quantity = QStringLiteral("2,00");
    r.price = QStringLiteral("1.234,50");
    r.discount = QStringLiteral("10");
    r.amount = QStringLiteral("2.222,10");
    return r;
}

// The rows in entry order: notes 3 and 7 mixed with the free rows; note 3's
// last row carries a second date.
QList<InvoiceRow> mixedRows()
{
    const QString d3 = QStringLiteral("05/03/2025"), d7 = QStringLiteral("10/03/2025");
    return {rowOf(QStringLiteral("n7 a"), 7, d7),  rowOf(QStringLiteral("libera 1"), -1),
            rowOf(QStringLiteral("n3 a"), 3, d3),  rowOf(QStringLiteral("n7 b"), 7, d7),
            rowOf(QStringLiteral("libera 2"), -1), rowOf(QStringLiteral("n3 b"), 3, QStringLiteral("06/03/2025"))};
}

// An invoice of kYear of the kind with the rows given.
Invoice fixture(qint64 number, const QString &kind, const QList<InvoiceRow> &rows, bool blnWithholding = false)
{
    // The totals are fixed text that fits six rows of rowOf(): 6 x 2.222,10 = 13.332,60, plus 22%
    // VAT 2.933,17 = 16.265,77. They stay the same whatever rows are passed, so tests can look for
    // 16.265,77 as the mark of a completed foot.
    Invoice inv;
    InvoiceHeader &h = inv.header;
    h.number = number;
    h.day = QStringLiteral("31");
    h.month = QStringLiteral("03");
    h.year = kYear;
    h.kind = kind;
    h.reason = QStringLiteral("Vendita");
    h.customerId = 42;
    h.customerName = QStringLiteral("Rossi S.p.A.");
    h.customerAddress = QStringLiteral("Via Roma 1");
    h.customerPostcode = QStringLiteral("00100");
    h.customerTown = QStringLiteral("Roma");
    h.customerProvince = QStringLiteral("RM");
    h.customerVatNumber = QStringLiteral("01234567890");
    h.customerTaxCode = QStringLiteral(" 01234567890");
    // Differs from the customer's own address above, so header() can tell which of the two fills
    // the second box.
    h.dispatchAddress = QStringLiteral("Casella 9");
    h.dispatchPostcode = QStringLiteral("00200");
    h.dispatchTown = QStringLiteral("Tivoli");
    h.dispatchProvince = QStringLiteral("RM");
    h.payment = QStringLiteral("Ri.Ba. 30 gg");
    h.bank = QStringLiteral("Banca di Roma");
    // Kept in separate fields on purpose: header() expects them joined as "IT 60 X 03002 05006
    // 000012345678", with country and check digits first and the CIN before the ABI.
    h.bankAbi = QStringLiteral("03002");
    h.bankCab = QStringLiteral("05006");
    h.bankAccount = QStringLiteral("000012345678");
    h.bankCin = QStringLiteral("X");
    h.bankCountryCode = QStringLiteral("IT");
    h.bankCheckDigits = QStringLiteral("60");
    // Lower case here, while foot() expects "Iva esente", so the capital has to come from the
    // printing.
    h.vatDescription = QStringLiteral("iva esente");
    h.goodsTotal = QStringLiteral("13.332,60");
    // Empty here and "0,00" on the next line: foot() checks that the first prints nothing and the
    // second prints as stored.
    h.bankExpenses = QString();
    h.transportExpenses = QStringLiteral("0,00");
    h.vat.vatSlots[0] = {"22,00", "13.332,60", "", "2.933,17"};
    h.vat.taxableTotal = QStringLiteral("13.332,60");
    h.vat.vatTotal = QStringLiteral("2.933,17");
    h.total = QStringLiteral("16.265,77");
    h.withholding = blnWithholding;
    // 20% of 13.332,60 is 2.666,52, and 16.265,77 less that leaves 13.599,25 to pay. Without
    // withholding these fields keep their defaults.
    if (blnWithholding) {
        h.withholdingBase = QStringLiteral("13.332,60");
        h.withholdingRate = QStringLiteral("20,00");
        h.withholdingAmount = QStringLiteral("2.666,52");
        h.netToPay = QStringLiteral("13.599,25");
    }
    // Asked for on each fixture, so whether due dates appear depends on the instalments a test
    // adds, until foot() switches the stored flag off.
    h.printDueDates = true;
    inv.rows = rows;
    return inv;
}

void save(const Invoice &inv)
{
    // A failed insert is recorded as a test failure, but QVERIFY2 returns only from this helper:
    // the calling test goes on to its next statement.
    const InvoiceSaveResult r = InvoiceStore::insert(inv);
    QVERIFY2(r.ok(), qPrintable(r.error.strDetails));
}

// An instalment; N_ScaOrdine as month and day, the year apart.
void addDueDate(qint64 number, int day, int month, int year, const QString &amount)
{
    // The order number leaves the year out: 5 December gives 1205 and 5 January gives 105. Sorted
    // by it alone, January 2026 would come before December 2025, so the year has to be compared
    // first, which foot() checks.
    TestEnv::exec(QStringLiteral("INSERT INTO tb_scadenze (I_NumFattura, N_FattAnno, A_ScaGiorno, A_ScaMese, "
                                 "N_ScaAnno, A_ScaImportoTot, N_ScaOrdine) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {number, kYear, QString::number(day), QString::number(month), year, amount, month * 100 + day});
}

// Opens the preview for an invoice number given as text. The result is null when no window stays
// open, as for an unknown number or with blnPrint set, so callers check it before use. cleanup()
// closes what is still open.
frmStampaFatturaDiffImm *run(const QString &kind, const QString &strCodice, bool blnPrint = false)
{
    return mRunPreview<frmStampaFatturaDiffImm>(kind, strCodice, blnPrint);
}

// The row area of every page, top down: the texts of the description
// column, a "|190|" mark for an empty spacer of 190 twips between two rows.
QStringList descriptionColumn(const PrintKit &kit)
{
    QStringList out;
    for (const PrintPage &p : kit.pages()) {
        // Started afresh on each page, so the jump from the foot of one page to the head of the
        // next cannot count as a spacer.
        double lastBottom = -1;
        for (const PrintItem &it : p.items) {
            // Reference lines, the order reference and article rows share this left edge, so all
            // of them are collected. The column caption has it too and is left out by its text.
            if (it.kind != PrintItem::Kind::Text || !qFuzzyCompare(it.rect.left(), kDescriptionLeft) ||
                it.text.isEmpty() || it.text == QLatin1String("Descrizione"))
                continue;
            // The spacer carries no text and shows only as a gap. A text ending at 5000 followed
            // by one starting at 5190 gives the mark, while rows that touch give none. This counts
            // on the page holding its items in top-down order.
            if (lastBottom >= 0 && qFuzzyCompare(it.rect.top() - lastBottom, 190.0))
                out << QStringLiteral("|190|");
            out << it.text;
            lastBottom = it.rect.bottom();
        }
    }
    return out;
}

}  // namespace

class TestFrmStampaFatturaDiffImm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void rowsUnderTheirReferences_data();
    void rowsUnderTheirReferences();
    void header();
    void flowAtTheLimit_data();
    void flowAtTheLimit();
    void pagesAndContinuedFoot_data();
    void pagesAndContinuedFoot();
    void overTallRowAndLine();
    void foot();
    void footValuesInTheMiddleOfTheirRows_data();
    void footValuesInTheMiddleOfTheirRows();
    void letterheadBesideTheLogo_data();
    void letterheadBesideTheLogo();
    void dataPhaseAndPrinting();
    void pdfReadBack();
    void registerButtonsReachThePreview();

private:
    // Made anew by init() and dropped by cleanup(), which Qt Test runs around each data row as
    // well, so invoice numbers can be used again from one case to the next.
    std::unique_ptr<TestEnv> m_env;
};

// Puts back the globals a previous test may have changed, such as the bold flag header() sets.
// Tests start with no printer, which is why "Stampa" answers with message 209 until a test
// installs another check.
void TestFrmStampaFatturaDiffImm::init()
{
    m_env = std::make_unique<TestEnv>();
    gintFiscalYear = kYear;
    gblnPrintBold = false;
    mSetPrinterCheck([] { return false; });
}

// Order matters: the windows are closed first, then the data connection is checked to have been
// released, and the environment goes last, after the printer and dialog hooks are emptied.
void TestFrmStampaFatturaDiffImm::cleanup()
{
    mCloseLists();
    mClosePreviews();
    QVERIFY(!deMERVO().isOpen());
    mSetPrinterCheck({});
    mSetPrintDialog({});
    m_env.reset();
}

void TestFrmStampaFatturaDiffImm::rowsUnderTheirReferences_data()
{
    // "kind" is the text handed to the window, not the stored kind. "expected" leaves out the
    // order reference, which the test checks and removes first.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("freeOnly");
    QTest::addColumn<QStringList>("expected");
    // Note 3's rows carry 05/03 and 06/03. The expected line shows the date of the first one
    // entered, and the second date opens no group of its own.
    const QString ref3 = QStringLiteral("Riferimento nostro DDT n° 3 del 05/03/2025");
    const QString ref7 = QStringLiteral("Riferimento nostro DDT n° 7 del 10/03/2025");
    // Groups go by ascending note number although note 7 was entered first, rows inside a group
    // keep their entry order, and the free rows follow after a spacer.
    const QStringList dif{ref3, "n3 a", "n3 b", ref7, "n7 a", "n7 b", "|190|", "libera 1", "libera 2"};
    QTest::newRow("DIF") << "DIF" << false << dif;
    QTest::newRow("dif as DIF") << "dif" << false << dif;
    QTest::newRow("IMM in entry order") << "IMM" << false
                                        << QStringList{"n7 a", "libera 1", "n3 a", "n7 b", "libera 2", "n3 b"};
    // With no group ahead of them the free rows get neither a spacer nor a heading.
    QTest::newRow("DIF of free rows only") << "DIF" << true << QStringList{"libera 1", "libera 2"};
    // The stored invoice is a DIF one with all six rows, so the empty result comes from the kind
    // passed to the window. The order reference is missing as well.
    QTest::newRow("another kind: no rows") << "XYZ" << false << QStringList{};
}

void TestFrmStampaFatturaDiffImm::rowsUnderTheirReferences()
{
    QFETCH(QString, kind);
    QFETCH(bool, freeOnly);
    QFETCH(QStringList, expected);
    addSettingsRow();
    QList<InvoiceRow> rows = mixedRows();
    if (freeOnly)
        rows = {rowOf(QStringLiteral("libera 1"), -1), rowOf(QStringLiteral("libera 2"), -1)};
    // "dif" and "XYZ" are both stored as DIF, so those cases differ only in the argument given to
    // run().
    save(fixture(20, kind.toUpper() == QLatin1String("IMM") ? QStringLiteral("IMM") : QStringLiteral("DIF"), rows));
    // fixture() leaves the order reference unset, so it is written straight into the table, before
    // the window reads the invoice.
    TestEnv::exec(QStringLiteral("UPDATE tb_fatture_main SET A_FattRifOrdine = 'ord. 20'"));
    frmStampaFatturaDiffImm *w = run(kind, QStringLiteral("20"));
    QVERIFY(w && w->isVisible());
    // Kinds other than DIF take the "Immediata" title, "XYZ" included.
    QCOMPARE(w->windowTitle(), kind.toUpper() == QLatin1String("DIF")
                                   ? QStringLiteral("Anteprima di stampa - [Fattura Differita]")
                                   : QStringLiteral("Anteprima di stampa - [Fattura Immediata]"));
    QStringList got = descriptionColumn(w->kit());
    // The order reference leads whenever there are rows.
    if (!expected.isEmpty()) {
        // value(0) gives an empty string on an empty list, so a page without rows fails this
        // comparison and returns before removeFirst() could run on nothing.
        QCOMPARE(got.value(0), QStringLiteral("ord. 20"));
        got.removeFirst();
    }
    QCOMPARE(got, expected);
}

void TestFrmStampaFatturaDiffImm::header()
{
    addSettingsRow();
    save(fixture(21, QStringLiteral("DIF"), mixedRows()));
    save(fixture(22, QStringLiteral("IMM"), mixedRows()));
    for (const bool bold : {false, true}) {
        // Set before run(), since the test reads the page as laid out while the preview opened.
        gblnPrintBold = bold;
        for (const char *kind : {"DIF", "IMM"}) {
            frmStampaFatturaDiffImm *w = run(QString::fromLatin1(kind), kind[0] == 'D' ? "21" : "22");
            QVERIFY(w);
            const QString number = QString::fromLatin1(kind[0] == 'D' ? "21" : "22");
            QCOMPARE(w->kit().docName(), mstrAppTitle() + QStringLiteral(" - Fattura n° ") + number);
            QCOMPARE(w->pdfInfo().title, QStringLiteral("Fattura n° ") + number);
            QCOMPARE(w->kit().marginBottom(), 750.0);
            const PrintPage &p = w->kit().page(1);
            // Comes to 2470. The captions of both boxes then stand at 2220, "Casella 9" at 3170,
            // the town line at 3470 and the "Pagina Nr." row at 3970.
            const double y0 = kT + 1520 + 250;
            const PrintItem *holder = mPageItem(p, QStringLiteral("Fattura intestata a:"));
            QVERIFY(holder);
            QCOMPARE(holder->rect.topLeft(), QPointF(kL, y0 - 250));
            // This caption stays in normal weight in both passes, while "Spett.le" and the values
            // follow the bold flag.
            QCOMPARE(holder->bold, false);
            const PrintItem *spett = mPageItem(p, QStringLiteral("Spett.le"));
            QCOMPARE(spett->rect.topLeft(), QPointF(kL + 5688, y0 - 250));
            QCOMPARE(spett->bold, bold);
            // Box 2 from the mailing address.
            QCOMPARE(mPageItem(p, QStringLiteral("Casella 9"))->rect.topLeft(), QPointF(kL + 5888, y0 + 700));
            QCOMPARE(mPageItem(p, QStringLiteral("00200  Tivoli  RM"))->rect.topLeft(),
                     QPointF(kL + 5888, y0 + 1000));
            QCOMPARE(mdblTopOf(p, QStringLiteral("Pagina Nr.")), y0 + 1500);
            // The left margin plus the widths of the cells to its left: 300 + 972 + 2430 + 1538 =
            // 5240. A change of one of those widths moves this column.
            QCOMPARE(mPageItem(p, QStringLiteral("Numero Fattura"))->rect.left(), kL + 972 + 2430 + 1538);
            for (const char *value : {"Fattura", "31/03/2025", "01234567890", "Banca di Roma",
                                      "IT 60 X 03002 05006 000012345678", "Ri.Ba. 30 gg", "Vendita"}) {
                const PrintItem *it = mPageItem(p, QString::fromUtf8(value));
                QVERIFY2(it, value);
                QCOMPARE(it->bold, bold);
            }
            // The discount column starts after five others: 300 + 1000 + 5376 + 600 + 1000 + 1300
            // = 9576.
            QCOMPARE(mPageItem(p, QStringLiteral("Sc. %"))->rect.left(), kL + 1000 + 5376 + 600 + 1000 + 1300);
            QCOMPARE(mPageItem(p, QStringLiteral("n3 a"))->bold, bold);
            QVERIFY(mPageItem(p, QStringLiteral("Pagina 1 di 1")));
        }
    }
}

void TestFrmStampaFatturaDiffImm::flowAtTheLimit_data()
{
    QTest::addColumn<int>("extra");          // rows of note 3 beyond those that let note 7's line fit
    QTest::addColumn<QStringList>("page2");  // the description column of page 2
    QTest::addColumn<QString>("page1Last");
    const QString ref7 = QStringLiteral("Riferimento nostro DDT n° 7 del 10/03/2025");
    QTest::newRow("line and its row fit") << -1 << QStringList{} << "n7 a";
    QTest::newRow("line fits, its row moves alone") << 0 << QStringList{"n7 a"} << ref7;
    QTest::newRow("line that does not fit opens page 2") << 1 << QStringList{ref7, "n7 a"} << "n3 r";
}

// Rows of note 3 fill page 1 up to note 7's line and its first row. On the
// flow at the same limit, a group line ending exactly on it stays and one
// twip lower it moves.
void TestFrmStampaFatturaDiffImm::flowAtTheLimit()
{
    QFETCH(int, extra);
    QFETCH(QStringList, page2);
    QFETCH(QString, page1Last);
    // Taken from the window itself, so the row count worked out below follows a change of the
    // limit.
    const double limit = frmStampaFatturaDiffImm::mdblRowLimit(false);
    addSettingsRow();
    // A one-row invoice is printed first just to measure where the rows start and how high a line
    // is.
    save(fixture(30, QStringLiteral("DIF"), {rowOf(QStringLiteral("n3 r"), 3, QStringLiteral("05/03/2025"))}));
    frmStampaFatturaDiffImm *w = run(QStringLiteral("DIF"), QStringLiteral("30"));
    QVERIFY(w);
    const PrintItem *line = w->kit().page(1).findText(QStringLiteral("Riferimento nostro DDT n° 3"));
    QVERIFY(line);
    const double h = line->rect.height();
    // The count below divides the free height by a single line height, which holds only while an
    // article row and a reference line are equally high.
    QCOMPARE(mPageItem(w->kit().page(1), QStringLiteral("n3 r"))->rect.height(), h);
    // Line 3 + k rows + line 7 fit; line 7's row does not.
    const int k = int((limit - line->rect.top()) / h) - 2 + extra;
    QList<InvoiceRow> rows;
    for (int i = 0; i < k; ++i)
        rows << rowOf(QStringLiteral("n3 r"), 3, QStringLiteral("05/03/2025"));
    rows << rowOf(QStringLiteral("n7 a"), 7, QStringLiteral("10/03/2025"));
    save(fixture(31, QStringLiteral("DIF"), rows));
    w = run(QStringLiteral("DIF"), QStringLiteral("31"));
    QVERIFY(w);
    QCOMPARE(w->kit().pageCount(), page2.isEmpty() ? 1 : 2);
    const PrintPage &p1 = w->kit().page(1);
    // The rows box reaches down to the limit however far the rows fill it, and the foot starts 100
    // below it on page 1 even when the invoice continues.
    QVERIFY(mblnHasBoxBottom(p1, kL, limit));
    QCOMPARE(mdblTopOf(p1, QStringLiteral("Totale Importo €")), limit + 100);
    const QStringList all = descriptionColumn(w->kit());
    QStringList onPage2;
    if (!page2.isEmpty()) {
        // While a second page follows, the total is missing from page 1 and appears only on the
        // last page.
        QVERIFY(!mPageItem(p1, QStringLiteral("16.265,77")));
        for (const PrintItem &it : w->kit().page(2).items)
            if (it.kind == PrintItem::Kind::Text && qFuzzyCompare(it.rect.left(), kDescriptionLeft) &&
                !it.text.isEmpty() && it.text != QLatin1String("Descrizione"))
                onPage2 << it.text;
        QVERIFY(mPageItem(w->kit().page(2), QStringLiteral("16.265,77")));
    }
    QCOMPARE(onPage2, page2);
    // The texts of page 2 are the tail of the list, so the entry just before them is the last on
    // page 1. With two texts on page 2 that is the third from the end.
    QCOMPARE(all.at(all.size() - 1 - onPage2.size()), page1Last);
    // Here the column caption is included: no text in the description column may end below the
    // limit.
    for (const PrintItem &it : p1.items)
        if (it.kind == PrintItem::Kind::Text && qFuzzyCompare(it.rect.left(), kDescriptionLeft) && !it.text.isEmpty())
            QVERIFY(it.rect.bottom() <= limit);

    // The invoices above move by whole lines and cannot hit the limit exactly, so the edge is
    // tried on a bare flow started at a chosen height.
    for (const double over : {0.0, 1.0}) {
        PrintKit kit;
        kit.setMargins(kL, kT, 300, 750);
        DocumentRowFlow flow(kit, {{QStringLiteral("Codice"), 1000}, {QStringLiteral("Descrizione"), 10176}}, limit);
        const double lh = flow.rowTable({QString(), QStringLiteral("riferimento")}).rowHeight(1);
        // Indexes start at 0, so only the second row is given a group line. The first row and that
        // line then take two line heights, one after the other.
        flow.setGroupTable([&flow](int i, PrintTable &t) {
            t = flow.rowTable({QString(), QStringLiteral("riferimento")});
            return i == 1;
        });
        kit.startDoc();
        // With over 0 the first row ends at limit - lh and the group line exactly on the limit, so
        // it stays and its row moves. With over 1 the line would end one twip below and moves too.
        // Both cases give two pages, and only the place of the line differs.
        kit.setY(limit - 2 * lh + over);
        flow.begin();
        flow.placeRows(2, [](int) { return QStringList{QStringLiteral("A"), QStringLiteral("riga")}; });
        flow.finish();
        kit.endDoc();
        QCOMPARE(kit.pageCount(), 2);
        QCOMPARE(kit.page(1).textItems(QStringLiteral("riferimento")).size(), over == 0 ? 1 : 0);
    }
}

void TestFrmStampaFatturaDiffImm::pagesAndContinuedFoot_data()
{
    QTest::addColumn<bool>("withholding");
    QTest::newRow("without withholding") << false;
    QTest::newRow("with withholding") << true;
}

void TestFrmStampaFatturaDiffImm::pagesAndContinuedFoot()
{
    QFETCH(bool, withholding);
    addSettingsRow();
    // The withholding box makes the foot taller, so the rows box ends 685 twips higher: 12515
    // instead of 13200.
    const double limit = withholding ? 12515 : 13200;
    QList<InvoiceRow> rows;
    // i / 10 is a whole-number division, so rows 0 to 9 belong to note 1 and rows 80 to 89 to note
    // 9: nine groups of ten, 99 lines with their references.
    for (int i = 0; i < 90; ++i)
        rows << rowOf(QStringLiteral("r%1").arg(i), 1 + i / 10, QStringLiteral("01/03/2025"));
    save(fixture(40, QStringLiteral("DIF"), rows, withholding));
    frmStampaFatturaDiffImm *w = run(QStringLiteral("DIF"), QStringLiteral("40"));
    QVERIFY(w);
    const int pages = w->kit().pageCount();
    QVERIFY(pages >= 3);
    double rowAreaTop = -1;
    for (int pg = 1; pg <= pages; ++pg) {
        const PrintPage &p = w->kit().page(pg);
        const bool last = pg == pages;
        QVERIFY(mblnHasBoxBottom(p, kL, limit));
        QCOMPARE(mdblTopOf(p, QStringLiteral("Totale Importo €")), limit + 100);
        QCOMPARE(mdblTopOf(p, gstrTitleSuffix), withholding ? 15765.0 : 15768.0);
        // The foot's captions are repeated on each page, but the totals, and the net to pay when
        // there is withholding, are filled in only on the last.
        QCOMPARE(bool(mPageItem(p, QStringLiteral("Netto da Pagare €"))), withholding);
        QCOMPARE(bool(mPageItem(p, QStringLiteral("16.265,77"))), last);
        QCOMPARE(bool(mPageItem(p, QStringLiteral("13.599,25"))), last && withholding);
        QVERIFY(mPageItem(p, QStringLiteral("Pagina %1 di %2").arg(pg).arg(pages)));
        QVERIFY(mPageItem(p, QString::number(pg)));
        const PrintItem *first = p.findText(QStringLiteral("Riferimento nostro DDT"));
        const PrintItem *firstRow = nullptr;
        // Picks the highest text of the column by its position, so it does not depend on the order
        // of the items.
        for (const PrintItem &it : p.items)
            if (it.kind == PrintItem::Kind::Text && qFuzzyCompare(it.rect.left(), kDescriptionLeft) &&
                it.text != QLatin1String("Descrizione") && !it.text.isEmpty() && (!firstRow || it.rect.top() < firstRow->rect.top()))
                firstRow = &it;
        QVERIFY(firstRow);
        Q_UNUSED(first);
        // Page 2 sets the height at which rows begin, and the pages after it have to start at the
        // same one.
        if (pg > 1) {
            if (rowAreaTop < 0)
                rowAreaTop = firstRow->rect.top();
            QCOMPARE(firstRow->rect.top(), rowAreaTop);
        }
    }
    // Every row printed once, every line once.
    const QStringList all = descriptionColumn(w->kit());
    // Nine reference lines for nine notes means that a group running on to the next page does not
    // get its line repeated there.
    QCOMPARE(int(all.filter(QRegularExpression(QStringLiteral("^r\\d+$"))).size()), 90);
    QCOMPARE(int(all.filter(QStringLiteral("Riferimento nostro DDT")).size()), 9);
}

// A row, or a delivery-note reference line (a date that wraps over many
// lines), taller than a page's rows box flows over the pages: every line
// once, inside the box of its page, the rows after it and the totals on
// the last page.
void TestFrmStampaFatturaDiffImm::overTallRowAndLine()
{
    addSettingsRow();
    // The same 200 numbered lines serve as an article description in invoice 41 and as a
    // delivery-note date in 42, where they make the reference line of note 4 too tall instead.
    const QString tall = mstrNumberedLines(200);
    save(fixture(41, QStringLiteral("DIF"),
                 {rowOf(QStringLiteral("prima"), 3, QStringLiteral("01/03/2025")),
                  rowOf(tall, 3, QStringLiteral("01/03/2025")), rowOf(QStringLiteral("dopo"), -1)}));
    save(fixture(42, QStringLiteral("DIF"),
                 {rowOf(QStringLiteral("prima"), 3, QStringLiteral("01/03/2025")),
                  rowOf(QStringLiteral("dopo"), 4, tall)}));
    const double limit = frmStampaFatturaDiffImm::mdblRowLimit(false);
    for (const char *number : {"41", "42"}) {
        frmStampaFatturaDiffImm *w = run(QStringLiteral("DIF"), QString::fromLatin1(number));
        QVERIFY(w);
        mCheckFlowedRowDocument(w->kit(), 200, kL, limit, {QStringLiteral("dopo"), QStringLiteral("16.265,77")});
        // The checks inside the shared helper return only from the helper. This stops the test
        // after a failure there and names the invoice it came from.
        QVERIFY2(!QTest::currentTestFailed(), number);
        const QStringList all = descriptionColumn(w->kit());
        QCOMPARE(int(all.filter(QStringLiteral("prima")).size()), 1);
        QCOMPARE(all.last(), QStringLiteral("dopo"));
    }
}

void TestFrmStampaFatturaDiffImm::foot()
{
    addSettingsRow();
    Invoice inv = fixture(50, QStringLiteral("IMM"), {rowOf(QStringLiteral("uno"))});
    // Three zero rates that must print differently depending on how the zero is written and which
    // slot holds it.
    inv.header.vat.vatSlots[0] = {"0", "100,00", "", "0,00"};
    inv.header.vat.vatSlots[1] = {"0", "50,00", "", "0,00"};
    inv.header.vat.vatSlots[2] = {"0,00", "25,00", "", "0,00"};
    save(inv);
    // Handed over latest first by the shared command, printed in date order;
    // two of one day in the order they were entered, as the accompanying
    // invoice prints them.
    addDueDate(50, 5, 2, 2026, QStringLiteral("3,00"));
    addDueDate(50, 5, 12, 2025, QStringLiteral("1,00"));
    addDueDate(50, 5, 1, 2026, QStringLiteral("2,00"));
    addDueDate(50, 5, 1, 2026, QStringLiteral("2,50"));
    frmStampaFatturaDiffImm *w = run(QStringLiteral("IMM"), QStringLiteral("50"));
    QVERIFY(w);
    const PrintPage &p = w->kit().page(1);
    // Rate cells: "0" on slot 1 the VAT code's text, on 2 "F.C."; "0,00" as stored.
    const double vatTop = mdblTopOf(p, QStringLiteral("Imponibile €"));
    // Looks a cell up by its exact top left corner. It gives an empty string both for an empty
    // text and for no item at all, so the check on the empty bank expenses accepts either.
    const auto cell = [&](double x, double y) {
        for (const PrintItem &it : p.items)
            if (it.kind == PrintItem::Kind::Text && qFuzzyCompare(it.rect.left(), x) && qFuzzyCompare(it.rect.top(), y))
                return it.text;
        return QString();
    };
    // The summary rows are 266 high, so the three slots stand 266, 532 and 798 below the headings.
    QCOMPARE(cell(kL + 2700, vatTop + 266), QStringLiteral("Iva esente"));
    QCOMPARE(cell(kL + 2700, vatTop + 532), QStringLiteral("F.C."));
    QCOMPARE(cell(kL + 2700, vatTop + 798), QStringLiteral("0,00"));
    // Empty bank expenses: nothing in the cell; "0,00" transport as stored.
    const double totalsValues = mdblTopOf(p, QStringLiteral("Totale Importo €")) + 266;
    QCOMPARE(cell(kL + 2700, totalsValues), QString());
    QCOMPARE(cell(kL + 5400, totalsValues), QStringLiteral("0,00"));
    const PrintItem *due = p.findText(QStringLiteral("Scadenze"));
    QVERIFY(due);
    // All due dates form a single text item, parted by \r\n inside it, so the order is checked by
    // comparing the whole text.
    QCOMPARE(due->text, QStringLiteral(" Scadenze: \r\n 05/12/2025  -  € 1,00 \r\n 05/01/2026  -  € 2,00 \r\n"
                                       " 05/01/2026  -  € 2,50 \r\n 05/02/2026  -  € 3,00 "));
    // 13300 is the row limit without withholding, 13200, plus 100: level with the top of the
    // totals row.
    QCOMPARE(due->rect.topLeft(), QPointF(kL + 8676, 13300));
    // The bold flag is off in this test, so this caption is bold on its own account.
    QVERIFY(mPageItem(p, QStringLiteral("Totale Fattura €"))->bold);

    // Not asked for, or none stored: no due dates.
    TestEnv::exec(QStringLiteral("UPDATE tb_fatture_main SET B_FattStampaScadenze = 0"));
    // The change was made in the table, so the invoice has to be opened again before the page can
    // show it.
    w = run(QStringLiteral("IMM"), QStringLiteral("50"));
    QVERIFY(!w->kit().page(1).findText(QStringLiteral("Scadenze")));
    // The flag is set back before the instalments are deleted, so the second case depends on their
    // absence alone.
    TestEnv::exec(QStringLiteral("UPDATE tb_fatture_main SET B_FattStampaScadenze = -1"));
    TestEnv::exec(QStringLiteral("DELETE FROM tb_scadenze"));
    w = run(QStringLiteral("IMM"), QStringLiteral("50"));
    QVERIFY(!w->kit().page(1).findText(QStringLiteral("Scadenze")));
}

// The VAT summary's and the withholding box's values stand in the middle
// of their rows, as much room above the text as below it.
void TestFrmStampaFatturaDiffImm::footValuesInTheMiddleOfTheirRows_data()
{
    mAddFootValueRows();
}

void TestFrmStampaFatturaDiffImm::footValuesInTheMiddleOfTheirRows()
{
    addSettingsRow();
    // Raised before each save, so each call of the lambda stores an invoice under a number not yet
    // used in this test, starting with 51. The kit handed back belongs to the preview window and
    // lasts as long as that window does.
    qint64 number = 50;
    for (const QString &kind : {QStringLiteral("DIF"), QStringLiteral("IMM")})
        mRunFootValuesCase([&](bool blnWithholding) -> const PrintKit * {
            save(fixture(++number, kind, mixedRows(), blnWithholding));
            frmStampaFatturaDiffImm *w = run(kind, QString::number(number));
            return w ? &w->kit() : nullptr;
        });
}

// The company lines begin 100 beyond the logo's width from the margin,
// 5100 from it at least and 7000 at most.
void TestFrmStampaFatturaDiffImm::letterheadBesideTheLogo_data()
{
    mAddLetterheadLogoRows(LogoMeasure::Width);
}

void TestFrmStampaFatturaDiffImm::letterheadBesideTheLogo()
{
    addSettingsRow();
    // Numbers are raised as in the foot test: the helper may ask for several documents, and each
    // needs an invoice of its own.
    qint64 number = 50;
    for (const QString &kind : {QStringLiteral("DIF"), QStringLiteral("IMM")})
        mRunLetterheadLogoCase([&]() -> const PrintKit * {
            save(fixture(++number, kind, mixedRows()));
            frmStampaFatturaDiffImm *w = run(kind, QString::number(number));
            return w ? &w->kit() : nullptr;
        });
}

void TestFrmStampaFatturaDiffImm::dataPhaseAndPrinting()
{
    addSettingsRow();
    save(fixture(60, QStringLiteral("DIF"), mixedRows()));
    // "99" is a number no invoice has and "abc" is no number. Both have to end the same way:
    // message 100 alone, no window, and the data connection closed again.
    for (const char *code : {"99", "abc"}) {
        // Emptied on each pass, because ids() is compared with the exact list of messages.
        m_env->messages().clear();
        QVERIFY2(!run(QStringLiteral("DIF"), QString::fromLatin1(code)), code);
        QCOMPARE(m_env->messages().ids(), QList<int>{100});
        QVERIFY(!mOpenPreview<frmStampaFatturaDiffImm>());
        QVERIFY(!deMERVO().isOpen());
    }
    // No printer: the preview opens, "Stampa" says 209.
    m_env->messages().clear();
    frmStampaFatturaDiffImm *w = run(QStringLiteral("DIF"), QStringLiteral("60"));
    QVERIFY(w && w->isVisible());
    QVERIFY(m_env->messages().ids().isEmpty());
    QTest::mouseClick(w->findChild<QAbstractButton *>(QStringLiteral("cmdStampa")), Qt::LeftButton);
    QCOMPARE(m_env->messages().ids(), QList<int>{209});
    mClosePreviews();
    QVERIFY(!deMERVO().isOpen());
    // blnPrint True with a printer: the print dialog, no window stays.
    mSetPrinterCheck([] { return true; });
    // The replaced dialog counts its calls and answers false. Printing directly has to ask exactly
    // once and leave no preview open after that answer.
    int dialogs = 0;
    mSetPrintDialog([&dialogs](QPrinter &, QWidget *) {
        ++dialogs;
        return false;
    });
    m_env->messages().clear();
    QVERIFY(!run(QStringLiteral("DIF"), QStringLiteral("60"), true));
    QCOMPARE(dialogs, 1);
    QVERIFY(!mOpenPreview<frmStampaFatturaDiffImm>());
}

void TestFrmStampaFatturaDiffImm::pdfReadBack()
{
    if (!mblnPdfToolsFound())
        QSKIP("poppler-utils is not installed");
    addSettingsRow();
    QList<InvoiceRow> rows = mixedRows();
    // Six mixed rows and 40 free ones are enough to run on to a second page, which the page
    // numbering looked for below needs.
    for (int i = 0; i < 40; ++i)
        rows << rowOf(QStringLiteral("altra %1").arg(i), -1);
    save(fixture(61, QStringLiteral("DIF"), rows));
    addDueDate(61, 5, 4, kYear, QStringLiteral("794,52"));
    frmStampaFatturaDiffImm *w = run(QStringLiteral("DIF"), QStringLiteral("61"));
    QVERIFY(w);
    QCOMPARE(w->kit().pageCount(), 2);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fattura.pdf"));
    mSavePdfAs(w, path);
    QCOMPARE(m_env->messages().ids(), QList<int>{258});
    const QString text = mstrPdfText(path);
    QVERIFY(!text.isEmpty());
    // The due date is looked for with single spaces around the dash, although the page item read
    // in foot() has two on each side.
    for (const char *expected : {"Rossi S.p.A.", "Fattura", "Numero Fattura", "Riferimento nostro DDT n° 3",
                                 "16.265,77", "05/04/2025 - € 794,52", "Pagina 1 di 2"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    // The word boundaries keep 61 from being found inside a longer run of digits.
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("\\b61\\b"))));
    const QString info = mstrPdfInfo(path);
    QVERIFY(!info.isEmpty());
    // The line break right after the number makes sure nothing follows it in the title. The
    // application title is escaped below because it is used inside a pattern.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Fattura n° 61\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Author:\\s+") + QRegularExpression::escape(mstrAppTitle()))),
             qPrintable(info));
}

// "Anteprima" and "Stampa" on a "Differita" and an "Immediata" row reach
// this window with their kind.
void TestFrmStampaFatturaDiffImm::registerButtonsReachThePreview()
{
    addSettingsRow();
    save(fixture(70, QStringLiteral("DIF"), mixedRows()));
    save(fixture(71, QStringLiteral("IMM"), mixedRows()));
    // Has to come before the buttons are triggered: the register reaches the print window through
    // this wiring, not by a call from the test.
    mWireSales();
    auto *list = qobject_cast<DocumentListWindow *>(mOpenList(&frmListFatture::RunMe, "frmListFatture"));
    QVERIFY(list);
    // The grid is read only once the list's tag is empty.
    QVERIFY(mblnWaitFor([&] { return list->tag().isEmpty(); }));
    FlexGrid *grid = mChild<FlexGrid>(list, "flexMain");
    for (int row = 1; row <= 2; ++row) {
        grid->setRow(row);
        // The kind is worked out from the number in column 1, so the test does not depend on the
        // order in which the register shows the two invoices.
        const bool dif = grid->textMatrix(row, 1) == QLatin1String("70");
        list->toolButton(QStringLiteral("anteprima_fattura"))->trigger();
        mSettlePreviews();
        frmStampaFatturaDiffImm *w = mOpenPreview<frmStampaFatturaDiffImm>();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->invoiceHeader().text(dpNumber, 0), grid->textMatrix(row, 1));
        QCOMPARE(w->windowTitle().endsWith(dif ? QStringLiteral("Differita]") : QStringLiteral("Immediata]")), true);
        // Both invoices hold the same rows, so the reference lines show that the right kind
        // reached the layout and not just the title.
        QCOMPARE(bool(w->kit().page(1).findText(QStringLiteral("Riferimento nostro DDT"))), dif);
        // Closed before "Stampa" is tried, as the check at the end of the loop has to find no
        // preview at all.
        mClosePreviews();
        m_env->messages().clear();
        list->toolButton(QStringLiteral("stampa_fattura"))->trigger();
        mSettlePreviews();
        // init() left the tests without a printer, so direct printing reports 209 and, unlike
        // "Anteprima", leaves no window behind.
        QCOMPARE(m_env->messages().ids(), QList<int>{209});
        QVERIFY(!mOpenPreview<frmStampaFatturaDiffImm>());
    }
}

// The class with Q_OBJECT is defined in a .cpp file, so its moc file has to be included below,
// after the class.
QTEST_MAIN(TestFrmStampaFatturaDiffImm)
#include "tst_frmstampafatturadiffimm.moc"
