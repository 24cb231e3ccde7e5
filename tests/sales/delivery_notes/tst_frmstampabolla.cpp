// The printed delivery note over notes stored in the data file: the page
// header with the page number, the rows with and without prices, the rows
// box closed at the row-area limit on every page with the transport foot
// (weight and parcels on the last page only), the foot's date cells, the
// data-phase failures, printing, and the PDF read back.
#include "core/dataenv.h"
#include "core/globals.h"
#include "documentfootcheck.h"
#include "documentrowcheck.h"
#include "pagemodel.h"
#include "sales/delivery_notes/frmstampabolla.h"
#include "testharness.h"
#include "ui/print/printenv.h"
#include "ui/print/printtext.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The year serves twice: init() makes it the fiscal year and Ddt stores its notes under it. With
// the day '05' and month '03' that store() writes, it also gives the note date 05/03/2025 looked
// for on the page.
constexpr int kYear = 2025;
// Left edge of the rows box and, below it, the bottom of the row area, measured from the page's
// top as the item rectangles are. Rows must end at or above 13850, and the transport foot starts
// below it.
constexpr double kL = 300;
constexpr double kLimit = 13850;

// Every test prints with this one settings row. The letterhead band height is stored as text,
// which lets bandFromADecimalComma() overwrite it with a decimal comma.
void addSettingsRow()
{
    TestEnv::exec(QStringLiteral("INSERT INTO tb_impostazioni (A_ImpRagSoc, A_ImpIndirizzo, A_ImpPIva, "
                                 "A_ImpCodFisc, B_ImpAddDati, B_ImpAddLogo, A_ImpAltezzaInt) VALUES "
                                 "('Norvane S.r.l.', 'Via Milano 5', '09876543210', '09876543210', -1, 0, '1000')"));
}

// One delivery note to be stored, its defaults giving a complete transport foot. The pickup parts
// are day, month and year in that order, and each entry of descriptions becomes one row of the
// note.
struct Ddt
{
    qint64 number = 1;
    int year = kYear;
    bool prices = true;
    QString pickup[3] = {QStringLiteral("06"), QStringLiteral("03"), QStringLiteral("2025")};
    QString startDate = QStringLiteral("05/03/2025");
    QString startTime = QStringLiteral("08:30");
    QList<QString> descriptions;
};

// Writes the note's header and then its rows, tied together by number and year. The fixed values
// are the ones the tests search for: weight 12,50, 7 parcels, price 9,75, discount 10,00 and row
// amount 19,50.
void store(const Ddt &d)
{
    // The eight bound values fill the question marks by position, so a column moved in the list
    // needs its value moved too. The price flag is stored as -1 for true and 0 for false.
    TestEnv::exec("INSERT INTO tb_bolle_main (I_NumBolla, N_BollaAnno, A_BollaGiorno, A_BollaMese, A_BollaCausale, "
                  "A_BollaCliente, A_BollaIndirizzo, A_BollaCap, A_BollaComune, A_BollaProvincia, A_BollaPIva, "
                  "A_BollaCliCodFisc, A_BollaIndirizzoDest, A_BollaCapDest, A_BollaComuneDest, "
                  "A_BollaProvinciaDest, A_BollaPagamento, A_BollaSpedizione, A_BollaPorto, A_BollaNote, "
                  "A_BollaVettore, A_BollaAspettoBene, A_BollaGiornoRitiro, A_BollaMeseRitiro, A_BollaAnnoRitiro, "
                  "A_BollaPeso, N_BollaColli, B_BollaStampaPrezzi, A_BollaDataInizioTrasporto, "
                  "A_BollaOraInizioTrasporto, N_BollaNumFattura, N_BollaFatturaAnno) VALUES (?, ?, '05', '03', "
                  "'Vendita', 'Rossi S.p.A.', 'Via Roma 1', '00100', 'Roma', 'RM', '01234567890', "
                  "'01234567890', 'Via Nord 5', '20100', 'Milano', 'MI', 'Rimessa diretta', 'Corriere', "
                  "'Franco', 'fragile', 'Bartolini', 'Scatole', ?, ?, ?, '12,50', 7, ?, ?, ?, 0, 0)",
                  {d.number, d.year, d.pickup[0], d.pickup[1], d.pickup[2], d.prices ? -1 : 0, d.startDate,
                   d.startTime});
    // Rows differ only in their description, so the tests tell them apart by that text alone. An
    // empty list leaves a header without rows.
    for (const QString &text : d.descriptions)
        TestEnv::exec("INSERT INTO tb_bolle_descrizione (I_NumBolla, N_BollaAnno, A_CodArticolo, "
                      "A_DescBollaArticolo, A_DescBollaUnitaMisura, A_DescBollaQuantita, A_DescBollaColli, "
                      "A_DescBollaTipoArticolo, A_DescBollaPrezzo, A_DescBollaImpTot, A_DescBollaSconto) "
                      "VALUES (?, ?, 'A1', ?, 'Pz', '2,00', '1', 'SART', '9,75', '19,50', '10,00')",
                      {d.number, d.year, text});
}

// Row texts count from 1, so the last row of a note with 110 rows reads "Articolo 110". With
// intRows at 0 the note has no rows.
Ddt ddtWithRows(qint64 number, int intRows)
{
    Ddt d;
    d.number = number;
    for (int i = 1; i <= intRows; ++i)
        d.descriptions << QStringLiteral("Articolo %1").arg(i);
    return d;
}

// Opens the note by its number as text and lets the preview settle before anything is read from
// it. The result is null when no window stays, which is the expected outcome for a failed data
// phase and for direct printing.
frmStampaBolla *run(const QString &strCodice, bool blnPrint = false)
{
    // The window may be destroyed while RunMe() or the settling runs. The QPointer then turns
    // null, so the test in the return statement never touches a dead object.
    QPointer<frmStampaBolla> w = PrintPreviewWindow::instance<frmStampaBolla>();
    w->RunMe(strCodice, blnPrint);
    mSettlePreviews();
    return w && !w->isUnloaded() ? w.data() : nullptr;
}

// The transport foot's values: weight and parcels on the page or not.
bool hasWeightAndParcels(const PrintPage &p)
{
    // Both texts have to be on the page. A lone "7" could also be a page number, so the weight is
    // asked for as well.
    return mPageItem(p, QStringLiteral("12,50")) && mPageItem(p, QStringLiteral("7"));
}

}  // namespace

// QTest runs each private slot as a test, with init() and cleanup() around every one and around
// every data row. Notes stored by one test are therefore not there for the next, and numbers need
// to differ only within a test.
class TestFrmStampaBolla : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // The environment comes first because the settings row is inserted through it.
        m_env = std::make_unique<TestEnv>();
        gintFiscalYear = kYear;
        gblnPrintBold = false;
        // Tests start without a printer; printing() replaces this check halfway through.
        mSetPrinterCheck([] { return false; });
        addSettingsRow();
    }
    void cleanup()
    {
        // Previews are closed before the data connection is checked, so the check covers whatever
        // the windows held open. The environment goes last, after the hooks are cleared.
        mClosePreviews();
        QVERIFY(!deMERVO().isOpen());
        mSetPrinterCheck({});
        // The dialog hook set in printing() captures a local counter by reference, so it must not
        // stay installed once that test is over.
        mSetPrintDialog({});
        m_env.reset();
    }
    void onePageWithAndWithoutPrices();
    void pagesAndContinuedFoot();
    void rowEndingAtTheLimit();
    void multiLineRowAndNoRows();
    void bandFromADecimalComma();
    void headerValuesCentredInTheirRows();
    void letterheadBesideTheLogo_data();
    void letterheadBesideTheLogo();
    void footDateCells_data();
    void footDateCells();
    void dataPhaseFailures();
    void printing();
    void pdfReadBack();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestFrmStampaBolla::onePageWithAndWithoutPrices()
{
    // Two notes with the same row values, one with prices and one without, so a price missing from
    // the second can only come from its flag.
    store(ddtWithRows(6, 3));
    Ddt off = ddtWithRows(8, 1);
    off.prices = false;
    store(off);
    frmStampaBolla *w = run(QStringLiteral("6"));
    QVERIFY(w && w->isVisible());
    QVERIFY(m_env->messages().ids().isEmpty());
    QCOMPARE(w->windowTitle(), QStringLiteral("Anteprima di stampa - [Documento di Trasporto]"));
    QCOMPARE(w->kit().docName(), mstrAppTitle() + QStringLiteral(" - DDT n° 6"));
    QCOMPARE(w->pdfInfo().subject, QStringLiteral("DDT n° 6"));
    QCOMPARE(w->kit().pageCount(), 1);
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("lblPagina"))->text(), QStringLiteral("1/1"));
    const PrintPage &p = w->kit().page(1);
    QVERIFY(!mblnHasRunningPageLine(p));
    // Several of these texts are put together from separate columns: the pick-up date joins three
    // parts with slashes, while the town line and the transport start join theirs with two blanks.
    for (const char *text : {"Spett.le", "Luogo di Destinazione", "Pag. Nr.", "Doc. di Trasporto", "05/03/2025",
                             "01234567890", "Corriere", "Franco", "fragile", "Rimessa diretta", "Vendita",
                             "Via Nord 5", "20100  Milano  MI", "Prezzo Un.  €", "Sc. %", "Articolo 3", "9,75",
                             "10,00", "Vettore", "Bartolini", "06/03/2025", "05/03/2025  08:30", "Scatole",
                             "Peso Kg", "Colli Tot."})
        QVERIFY2(mPageItem(p, QString::fromUtf8(text)), text);
    // The customer name is stored once but has to appear in two places on the page.
    QCOMPARE(int(p.textItems(QStringLiteral("Rossi S.p.A.")).size()), 2);
    QVERIFY(hasWeightAndParcels(p));
    QVERIFY(!mPageItem(p, QStringLiteral("19,50")));  // the row amount never prints
    QVERIFY(mblnHasBoxBottom(p, kL, kLimit));
    QVERIFY(mdblTopOf(p, QStringLiteral("Vettore")) > kLimit);

    // The flag off: the heads stay, the rows' prices and discounts go.
    w = run(QStringLiteral("8"));
    QVERIFY(w);
    const PrintPage &q = w->kit().page(1);
    QVERIFY(mPageItem(q, QStringLiteral("Prezzo Un.  €")) && mPageItem(q, QStringLiteral("Sc. %")));
    QVERIFY(mPageItem(q, QStringLiteral("Articolo 1")));
    QVERIFY(!mPageItem(q, QStringLiteral("9,75")) && !mPageItem(q, QStringLiteral("10,00")));
    QCOMPARE(w->pdfInfo().subject, QStringLiteral("DDT n° 8"));
}

// Enough rows for three pages: the page number under "Pag. Nr.", the box
// at the limit and the foot at one height on every page, weight and
// parcels on the last page only.
void TestFrmStampaBolla::pagesAndContinuedFoot()
{
    store(ddtWithRows(9, 110));
    frmStampaBolla *w = run(QStringLiteral("9"));
    QVERIFY(w);
    const int pages = w->kit().pageCount();
    // Three pages give at least one that is neither first nor last, where a foot or page number
    // handled only at the ends would show up.
    QVERIFY(pages >= 3);
    // A negative value means no foot has been measured yet. The first page sets the height and
    // every later page is compared with it.
    double footTop = -1;
    int rowsSeen = 0;
    for (int pg = 1; pg <= pages; ++pg) {
        const PrintPage &p = w->kit().page(pg);
        QVERIFY(mblnHasBoxBottom(p, kL, kLimit));
        QVERIFY(!mblnHasRunningPageLine(p));
        QVERIFY(mPageItem(p, QStringLiteral("Doc. di Trasporto")));
        QVERIFY(mPageItem(p, QString::number(pg)));
        for (const char *text : {"Bartolini", "06/03/2025", "05/03/2025  08:30", "Scatole"})
            QVERIFY2(mPageItem(p, QString::fromUtf8(text)), text);
        // The comparison works both ways: weight and parcels must be there on the last page, and
        // must not be there together on an earlier one.
        QCOMPARE(hasWeightAndParcels(p), pg == pages);
        const double top = mdblTopOf(p, QStringLiteral("Vettore"));
        if (footTop < 0)
            footTop = top;
        QCOMPARE(top, footTop);
        // Row texts are counted over all pages, so a row dropped or repeated at a page break
        // changes the total of 110.
        for (const PrintItem &it : p.items)
            if (it.kind == PrintItem::Kind::Text && it.text.startsWith(QStringLiteral("Articolo "))) {
                ++rowsSeen;
                QVERIFY(it.rect.bottom() <= kLimit);
            }
    }
    QCOMPARE(rowsSeen, 110);
}

void TestFrmStampaBolla::rowEndingAtTheLimit()
{
    // The first row's position and the row pitch are measured on a printed two-row note, so the
    // test follows a change of font or header height.
    store(ddtWithRows(1, 2));
    frmStampaBolla *w = run(QStringLiteral("1"));
    QVERIFY(w);
    const double first = mdblTopOf(w->kit().page(1), QStringLiteral("Articolo 1"));
    const double pitch = mdblTopOf(w->kit().page(1), QStringLiteral("Articolo 2")) - first;
    QVERIFY(first > 0 && pitch > 0);
    // Rows of one line, 50 above the text: the last that fits ends at or
    // above the limit.
    const int fit = int((kLimit - (first - 50)) / pitch);
    // The two notes differ by a single row, which puts the page break exactly between them.
    store(ddtWithRows(2, fit));
    store(ddtWithRows(3, fit + 1));
    w = run(QStringLiteral("2"));
    QCOMPARE(w->kit().pageCount(), 1);
    w = run(QStringLiteral("3"));
    QCOMPARE(w->kit().pageCount(), 2);
    // The row that no longer fits moves whole to page 2, and the box on page 1 still reaches down
    // to the limit.
    const PrintPage &p1 = w->kit().page(1);
    QVERIFY(!mPageItem(p1, QStringLiteral("Articolo %1").arg(fit + 1)));
    QVERIFY(mblnHasBoxBottom(p1, kL, kLimit));
    QCOMPARE(int(w->kit().page(2).textItems(QStringLiteral("Articolo %1").arg(fit + 1)).size()), 1);
}

void TestFrmStampaBolla::multiLineRowAndNoRows()
{
    Ddt tall = ddtWithRows(4, 2);
    // Three lines replace "Articolo 1", so "Articolo 2" must stand lower than in note 5, where
    // both rows have one line.
    tall.descriptions[0] = QStringLiteral("prima\nseconda\nterza");
    store(tall);
    store(ddtWithRows(5, 2));
    frmStampaBolla *w = run(QStringLiteral("5"));
    const double plain = mdblTopOf(w->kit().page(1), QStringLiteral("Articolo 2"));
    w = run(QStringLiteral("4"));
    QVERIFY(w);
    QVERIFY(mdblTopOf(w->kit().page(1), QStringLiteral("Articolo 2")) > plain);

    // A row taller than a page's row area flows: every line once, inside
    // the box of its page; the row after it and the weight on the last page.
    Ddt huge = ddtWithRows(16, 3);
    // The 200 lines replace the second row, which leaves "Articolo 3" as the row that follows the
    // flowing one.
    huge.descriptions[1] = mstrNumberedLines(200);
    store(huge);
    w = run(QStringLiteral("16"));
    QVERIFY(w);
    mCheckFlowedRowDocument(w->kit(), 200, kL, kLimit, {QStringLiteral("Articolo 3")});
    // A failed check inside the helper returns only from the helper. This line ends the test too.
    QVERIFY(!QTest::currentTestFailed());
    for (int pg = 1; pg <= w->kit().pageCount(); ++pg)
        QCOMPARE(hasWeightAndParcels(w->kit().page(pg)), pg == w->kit().pageCount());

    // No rows: one page, the empty ruled box down to the limit, the whole foot.
    store(ddtWithRows(10, 0));
    w = run(QStringLiteral("10"));
    QVERIFY(w);
    QCOMPARE(w->kit().pageCount(), 1);
    const PrintPage &p = w->kit().page(1);
    QVERIFY(mblnHasBoxBottom(p, kL, kLimit));
    QVERIFY(hasWeightAndParcels(p));
    QVERIFY(!p.findText(QStringLiteral("Articolo")));
}

// The band stored with a decimal comma goes to the nearest whole twip (a
// half to the even neighbour): the box captions stand at T + 2502.
void TestFrmStampaBolla::bandFromADecimalComma()
{
    // The new height has to be stored before the note is opened. 2501,5 lies halfway between 2501
    // and 2502, and 2502 is the even one.
    TestEnv::exec(QStringLiteral("UPDATE tb_impostazioni SET A_ImpAltezzaInt = '2501,5'"));
    store(ddtWithRows(17, 1));
    frmStampaBolla *w = run(QStringLiteral("17"));
    QVERIFY(w);
    const PrintPage &p = w->kit().page(1);
    // The top margin T is 700, so both captions stand at 3202; cutting off the fraction would put
    // them at 3201.
    QCOMPARE(mdblTopOf(p, QStringLiteral("Spett.le")), 700 + 2502.0);
    QCOMPARE(mdblTopOf(p, QStringLiteral("Luogo di Destinazione")), 700 + 2502.0);
}

// The values of the three document tables stand centred in their 350-high
// row, as much room above the text as below it.
void TestFrmStampaBolla::headerValuesCentredInTheirRows()
{
    store(ddtWithRows(18, 1));
    frmStampaBolla *w = run(QStringLiteral("18"));
    QVERIFY(w);
    const PrintPage &p = w->kit().page(1);
    for (const char *text : {"Doc. di Trasporto", "Corriere", "Franco", "fragile", "Rimessa diretta", "Vendita"}) {
        const PrintItem *it = mPageItem(p, QString::fromUtf8(text));
        // The text's position is worked out from its first run, so a value split into several runs
        // would not be measured correctly.
        QVERIFY2(it && it->runs.size() == 1, text);
        QCOMPARE(it->rect.height(), 350.0);
        QCOMPARE(it->points, 9.0);
        const double textTop = it->runs.first().baseline.y() - mdblPrintAscent(it->points, it->bold);
        const double textBottom = textTop + mdblPrintLineHeight(it->points, it->bold);
        QVERIFY2(qAbs((textTop - it->rect.top()) - (it->rect.bottom() - textBottom)) < 0.5,
                 qPrintable(QStringLiteral("%1: %2 above, %3 below")
                                .arg(QString::fromUtf8(text))
                                .arg(textTop - it->rect.top())
                                .arg(it->rect.bottom() - textBottom)));
    }
}

// The company lines begin 100 beyond the logo's width from the margin,
// 5100 from it at least and 7000 at most.
void TestFrmStampaBolla::letterheadBesideTheLogo_data()
{
    mAddLetterheadLogoRows(LogoMeasure::Width);
}

void TestFrmStampaBolla::letterheadBesideTheLogo()
{
    // The note is stored and opened only when the shared helper calls this function for the
    // current logo row. A null result tells it that no preview opened.
    mRunLetterheadLogoCase([]() -> const PrintKit * {
        store(ddtWithRows(19, 1));
        frmStampaBolla *w = run(QStringLiteral("19"));
        return w ? &w->kit() : nullptr;
    });
}

void TestFrmStampaBolla::footDateCells_data()
{
    // The first three columns are stored in the note, the last two are the texts expected on the
    // page. An empty pickupText means that no pick-up date may print.
    QTest::addColumn<QStringList>("pickup");
    QTest::addColumn<QString>("startDate");
    QTest::addColumn<QString>("startTime");
    QTest::addColumn<QString>("pickupText");
    QTest::addColumn<QString>("startText");
    QTest::newRow("date and time") << QStringList{"06", "03", "2025"} << "05/03/2025" << "08:30" << "06/03/2025"
                                   << "05/03/2025  08:30";
    QTest::newRow("date alone") << QStringList{"", "", ""} << "05/03/2025" << "" << "" << "05/03/2025";
    QTest::newRow("time alone") << QStringList{"", "", ""} << "" << "08:30" << "" << "08:30";
}

void TestFrmStampaBolla::footDateCells()
{
    QFETCH(QStringList, pickup);
    QFETCH(QString, startDate);
    QFETCH(QString, startTime);
    QFETCH(QString, pickupText);
    QFETCH(QString, startText);
    Ddt d = ddtWithRows(11, 1);
    for (int i = 0; i < 3; ++i)
        d.pickup[i] = pickup.at(i);
    d.startDate = startDate;
    d.startTime = startTime;
    store(d);
    frmStampaBolla *w = run(QStringLiteral("11"));
    QVERIFY(w);
    const PrintPage &p = w->kit().page(1);
    QVERIFY(mPageItem(p, startText));
    if (!pickupText.isEmpty())
        QVERIFY(mPageItem(p, pickupText));
    // An empty pick-up date ("//") prints nothing, and no blanks are left
    // around a lone start date or time.
    QVERIFY(!mPageItem(p, QStringLiteral("//")));
    // Blanks are trimmed only for the search, so an item such as "  08:30" is still found and then
    // fails the comparison. An item made of blanks alone is caught the same way.
    for (const PrintItem &it : p.items)
        if (it.kind == PrintItem::Kind::Text && !it.text.isEmpty() && startText.contains(it.text.trimmed()))
            QCOMPARE(it.text, it.text.trimmed());
}

void TestFrmStampaBolla::dataPhaseFailures()
{
    store(ddtWithRows(12, 1));
    Ddt old = ddtWithRows(13, 1);
    old.year = kYear - 1;
    store(old);
    // Each code fails for its own reason: 99 is not stored, 13 exists only under 2024 while the
    // fiscal year is 2025, and "abc" is not a number. All three must end with message 100, no
    // window and the data connection closed.
    for (const char *code : {"99", "13", "abc"}) {
        m_env->messages().clear();
        QVERIFY2(!run(QString::fromLatin1(code)), code);
        QCOMPARE(m_env->messages().ids(), QList<int>{100});
        QVERIFY(!mOpenPreview<frmStampaBolla>());
        QVERIFY(!deMERVO().isOpen());
    }
}

void TestFrmStampaBolla::printing()
{
    store(ddtWithRows(14, 2));
    // No printer: the preview works, printing shows 209.
    frmStampaBolla *w = run(QStringLiteral("14"));
    QVERIFY(w && w->isVisible());
    // The click goes through the real button, so the printer check is tested along the path a user
    // takes.
    QTest::mouseClick(w->findChild<QAbstractButton *>(QStringLiteral("cmdStampa")), Qt::LeftButton);
    QCOMPARE(m_env->messages().ids(), QList<int>{209});
    mClosePreviews();

    // A printer and blnPrint True: the print dialog, no window stays.
    mSetPrinterCheck([] { return true; });
    int dialogs = 0;
    mSetPrintDialog([&dialogs](QPrinter &, QWidget *) {
        ++dialogs;
        return false;
    });
    // Message 209 from the first half is still recorded and would spoil the check for an empty
    // list below.
    m_env->messages().clear();
    QVERIFY(!run(QStringLiteral("14"), true));
    QCOMPARE(dialogs, 1);
    QVERIFY(m_env->messages().ids().isEmpty());
    QVERIFY(!mOpenPreview<frmStampaBolla>());
}

void TestFrmStampaBolla::pdfReadBack()
{
    // Reading the file back needs external tools, so the test is skipped, not failed, where they
    // are not installed.
    if (!mblnPdfToolsFound())
        QSKIP("poppler-utils is not installed");
    store(ddtWithRows(15, 2));
    frmStampaBolla *w = run(QStringLiteral("15"));
    QVERIFY(w);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ddt.pdf"));
    mSavePdfAs(w, path);
    QCOMPARE(m_env->messages().ids(), QList<int>{258});
    const QString text = mstrPdfText(path);
    QVERIFY(!text.isEmpty());
    for (const QString &expected : {QStringLiteral("Rossi S.p.A."), QStringLiteral("Via Nord 5"),
                                    QStringLiteral("Doc. di Trasporto"), QStringLiteral("Bartolini"),
                                    QStringLiteral("12,50"), QStringLiteral("Articolo 2"), gstrTitleSuffix.trimmed()})
        QVERIFY2(text.contains(expected), qPrintable(expected));
    // The word boundaries keep a 15 inside a longer number from passing as the note's number.
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("\\b15\\b"))));
    const QString info = mstrPdfInfo(path);
    // The pattern allows any padding after the label, and the line end right after 15 rules out a
    // longer number.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Subject:\\s+DDT n° 15\\n"))), qPrintable(info));
}

// The class is declared in this source file, so its generated moc code has to be included here
// after it.
QTEST_MAIN(TestFrmStampaBolla)
#include "tst_frmstampabolla.moc"
