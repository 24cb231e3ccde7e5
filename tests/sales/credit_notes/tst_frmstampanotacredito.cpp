// The printed credit note laid out over credit notes saved through the
// credit-note store: the page header at its offsets, the rows' page flow at
// the row-area limit with the continued-page foot, the foot's cells, the
// data-phase failures, printing without a printer, the PDF file read back,
// and the register's buttons reaching the window by name.
#include "core/dataenv.h"
#include "core/globals.h"
#include "core/openers.h"
#include "sales/credit_notes/data/creditnoteprintdata.h"
#include "sales/credit_notes/data/creditnotestore.h"
#include "sales/credit_notes/frmstampanotacredito.h"
#include "sales/invoices/frmlistnotecredito.h"
#include "sales/saleswiring.h"
#include "testharness.h"
#include "ui/filedialogs.h"
#include "ui/print/printenv.h"
#include "documentfootcheck.h"
#include "documentrowcheck.h"
#include "pagemodel.h"
#include "windowdriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The preview is opened with a number alone. init makes this the fiscal year, and a note saved
// under kYear - 1 is then not found.
constexpr int kYear = 2026;
// The left and top margins the window is expected to use, in twips; onePage checks them against
// the kit. Horizontal positions are counted from kL, while the row limit and the foot are absolute
// heights on the page.
constexpr double kL = 300;
constexpr double kT = 700;

// The settings row: the company block on (band 1520), or off with the band
// exactly as stored.
void addSettingsRow(bool blnCompanyBlock = true, const QString &strHeight = QStringLiteral("1000"))
{
    // A preview can't open without this row: dataPhaseFailures deletes it and gets message 100
    // even for a valid note. True is stored as -1.
    TestEnv::exec(QStringLiteral("INSERT INTO tb_impostazioni (A_ImpRagSoc, A_ImpIndirizzo, A_ImpPIva, "
                                 "A_ImpCodFisc, B_ImpAddDati, B_ImpAddLogo, A_ImpAltezzaInt) VALUES "
                                 "('Norvane S.r.l.', 'Via Milano 5', '09876543210', '09876543210', ?, 0, ?)"),
                  {blnCompanyBlock ? -1 : 0, strHeight});
}

CreditNoteRow rowOf(int i)
{
    CreditNoteRow r;
    r.kind = kRowArticle;
    // Pads to two digits, so row 2 has the code A02, which rowTallerThanAPage looks for.
    r.articleCode = QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0'));
    r.description = QStringLiteral("Articolo %1").arg(i);
    r.unit = QStringLiteral("Pz");
    // 3 x 1.234,50 = 3.703,50, and three such rows make the goods total of 11.110,50 in fixture.
    // With another number of rows the total no longer matches, which is fine since the page prints
    // the stored amounts.
    r.quantity = QStringLiteral("3,00");
    r.price = QStringLiteral("1.234,50");
    r.amount = QStringLiteral("3.703,50");
    return r;
}

// A credit note of kYear with intRows rows.
CreditNote fixture(qint64 number, int intRows, bool blnWithholding, int intYear = kYear)
{
    CreditNote n;
    CreditNoteHeader &h = n.header;
    h.number = number;
    h.day = QStringLiteral("05");
    h.month = QStringLiteral("03");
    h.year = intYear;
    h.reason = QStringLiteral("Reso merce");
    h.customerId = 42;
    h.customerName = QStringLiteral("Rossi S.p.A.");
    h.customerAddress = QStringLiteral("Via Roma 1");
    h.customerPostcode = QStringLiteral("00100");
    h.customerTown = QStringLiteral("Roma");
    h.customerProvince = QStringLiteral("RM");
    h.customerVatNumber = QStringLiteral("01234567890");
    h.customerTaxCode = QStringLiteral("RSSMRA80A01H501U");
    // Differs from the customer's own address so that a test can tell which of the two address
    // boxes it has found.
    h.dispatchAddress = QStringLiteral("Casella 9");
    h.dispatchPostcode = QStringLiteral("00200");
    h.dispatchTown = QStringLiteral("Tivoli");
    h.dispatchProvince = QStringLiteral("RM");
    h.payment = QStringLiteral("Rimessa diretta");
    h.bank = QStringLiteral("Banca di Roma");
    h.bankAbi = QStringLiteral("03002");
    // The blanks are deliberate: the bank table must print the code as stored, while the IBAN is
    // put together without them.
    h.bankCab = QStringLiteral(" 05006 ");
    h.bankAccount = QStringLiteral("000012345678");
    h.bankCin = QStringLiteral("X");
    h.bankCountryCode = QStringLiteral("IT");
    h.bankCheckDigits = QStringLiteral("60");
    h.vatDescription = QStringLiteral("iva esente");
    // 11.110,50 + 3,00 = 11.113,50 taxable, 22% of it is 2.444,97, and the total is 13.558,47. The
    // tests find these amounts on the page by their text.
    h.goodsTotal = QStringLiteral("11.110,50");
    h.bankExpenses = QStringLiteral("3,00");
    h.vat.vatSlots[0] = {"22,00", "11.113,50", "", "2.444,97"};
    h.vat.taxableTotal = QStringLiteral("11.113,50");
    h.vat.vatTotal = QStringLiteral("2.444,97");
    h.total = QStringLiteral("13.558,47");
    h.withholding = blnWithholding;
    // 20% of 11.110,50 is 2.222,10, and 13.558,47 less that leaves 11.336,37. Without withholding
    // these fields are left unset.
    if (blnWithholding) {
        h.withholdingBase = QStringLiteral("11.110,50");
        h.withholdingRate = QStringLiteral("20,00");
        h.withholdingAmount = QStringLiteral("2.222,10");
        h.netToPay = QStringLiteral("11.336,37");
    }
    for (int i = 1; i <= intRows; ++i)
        n.rows << rowOf(i);
    return n;
}

// QVERIFY2 returns from this helper alone. A failed save marks the test as failed, but the calling
// slot goes on and may then report a missing window as well.
void save(const CreditNote &note)
{
    const CreditNoteSaveResult r = CreditNoteStore::insert(note);
    QVERIFY2(r.ok(), qPrintable(r.error.strDetails));
}

// Gives null when no window stays open, be it after a failed load or after direct printing. A
// later run may return the same window with new contents, so pages and items taken from it before
// must not be used afterwards.
frmStampaNotaCredito *run(const QString &strCodice, bool blnPrint = false)
{
    return mRunPreview<frmStampaNotaCredito>(strCodice, blnPrint);
}

}  // namespace

// init and cleanup surround every data row of every slot, so each begins with a new environment,
// no open windows and no printer.
class TestFrmStampaNotaCredito : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void onePage_data();
    void onePage();
    void identityAndBankCells_data();
    void identityAndBankCells();
    void rateCells_data();
    void rateCells();
    void footValuesInTheMiddleOfTheirRows_data();
    void footValuesInTheMiddleOfTheirRows();
    void letterheadBesideTheLogo_data();
    void letterheadBesideTheLogo();
    void rowEndingAtTheLimit();
    void pagesAndContinuedFoot_data();
    void pagesAndContinuedFoot();
    void rowTallerThanAPage();
    void orderReferenceAndNoRows();
    void dataPhaseFailures();
    void secondRunMeRebuildsInPlace();
    void printing();
    void pdfReadBack();
    void registerButtonsReachThePreview();

private:
    // Held by pointer so that cleanup can close the windows first and release the environment
    // last.
    std::unique_ptr<TestEnv> m_env;
};

void TestFrmStampaNotaCredito::init()
{
    m_env = std::make_unique<TestEnv>();
    // These are globals that outlive a test. onePage switches the bold flag, so it has to be put
    // back here.
    gintFiscalYear = kYear;
    gblnPrintBold = false;
    // Answers "no printer" whatever the machine has installed; printing replaces it for its second
    // half.
    mSetPrinterCheck([] { return false; });
}

// The order counts: an open preview keeps the shared connection open, so lists and previews are
// closed before the connection is checked, and the environment goes after both.
void TestFrmStampaNotaCredito::cleanup()
{
    mCloseLists();
    mClosePreviews();
    QVERIFY(!deMERVO().isOpen());
    mSetPrinterCheck({});
    // The dialog stub set in printing refers to a local counter of that slot and must not remain
    // once the slot has ended.
    mSetPrintDialog({});
    m_env.reset();
}

// Bold applies to the values. Captions such as "Tipo di Documento" stay regular, and the foot's
// grand total is bold in both cases.
void TestFrmStampaNotaCredito::onePage_data()
{
    QTest::addColumn<bool>("bold");
    QTest::newRow("regular values") << false;
    QTest::newRow("bold values") << true;
}

// Pins the layout of a single page from top to bottom: letterhead band, address boxes, document
// table, rows, foot.
void TestFrmStampaNotaCredito::onePage()
{
    QFETCH(bool, bold);
    gblnPrintBold = bold;
    addSettingsRow();
    CreditNote note = fixture(7, 3, false);
    // The leading blanks are part of the value and must still be there when the reference is
    // looked up on the page.
    note.header.orderReference = QStringLiteral("   ord. 7");
    save(note);
    frmStampaNotaCredito *w = run(QStringLiteral("7"));
    QVERIFY(w && w->isVisible());
    QVERIFY(m_env->messages().ids().isEmpty());
    QCOMPARE(w->windowTitle(), QStringLiteral("Anteprima di stampa - [Nota di Credito]"));
    QCOMPARE(w->kit().docName(), mstrAppTitle() + QStringLiteral(" - Nota di Credito n° 7"));
    QCOMPARE(w->pdfInfo().title, QStringLiteral("Nota di Credito n° 7"));
    QVERIFY(w->pdfInfo().subject.isEmpty());
    QCOMPARE(w->kit().marginLeft(), kL);
    QCOMPARE(w->kit().marginTop(), kT);
    QCOMPARE(w->kit().marginBottom(), 750.0);
    QCOMPARE(w->kit().pageCount(), 1);
    const PrintPage &p = w->kit().page(1);
    QVERIFY(!mblnHasRunningPageLine(p));

    // Band 1520: boxes from 2470, their captions 250 above.
    const double y0 = kT + 1520 + 250;
    const PrintItem *to = mPageItem(p, QStringLiteral("Nota di Credito intestata a:"));
    QVERIFY(to);
    QCOMPARE(to->rect.topLeft(), QPointF(kL, y0 - 250));
    QCOMPARE(to->bold, false);
    const PrintItem *spett = mPageItem(p, QStringLiteral("Spett.le"));
    QCOMPARE(spett->rect.topLeft(), QPointF(kL + 5688, y0 - 250));
    QCOMPARE(spett->bold, bold);
    // The customer's name appears once in each box. Both are indented by 200, so the second starts
    // at 5688 + 200 = 5888 from the margin.
    const auto names = p.textItems(QStringLiteral("Rossi S.p.A."));
    QCOMPARE(int(names.size()), 2);
    QCOMPARE(names.at(0)->rect, QRectF(kL + 200, y0 + 200, 5200, 500));
    QCOMPARE(names.at(1)->rect, QRectF(kL + 5888, y0 + 200, 5200, 500));
    QCOMPARE(names.at(1)->points, 9.0);
    QCOMPARE(names.at(1)->bold, bold);
    QCOMPARE(mPageItem(p, QStringLiteral("Via Roma 1"))->rect, QRectF(kL + 200, y0 + 700, 5200, 250));
    // Postcode, town and province are joined by two blanks.
    QCOMPARE(mPageItem(p, QStringLiteral("00100  Roma  RM"))->rect, QRectF(kL + 200, y0 + 1000, 5200, 250));
    // Box 2 from the dispatch address.
    QCOMPARE(mPageItem(p, QStringLiteral("Casella 9"))->rect.topLeft(), QPointF(kL + 5888, y0 + 700));
    QCOMPARE(mPageItem(p, QStringLiteral("00200  Tivoli  RM"))->rect.topLeft(), QPointF(kL + 5888, y0 + 1000));

    // The document table from 3970, its values 9 pt.
    QCOMPARE(mdblTopOf(p, QStringLiteral("Pagina Nr.")), y0 + 1500);
    QCOMPARE(mPageItem(p, QStringLiteral("Tipo di Documento"))->rect.left(), kL + 972);
    // A column starts where the widths before it end: 972 + 2230 + 1538 + 1739 = 6479 from the
    // margin.
    QCOMPARE(mPageItem(p, QStringLiteral("P.IVA/C.F. Cliente"))->rect.left(), kL + 972 + 2230 + 1538 + 1739);
    // Covers the composed values too: the date from day, month and year, the tax identity from two
    // fields, the IBAN from country, check digits and bank codes. " 05006 " is expected with its
    // blanks in the cell and without them in the IBAN.
    for (const char *value : {"1", "Nota di Credito", "05/03/2026", "7", "01234567890 / RSSMRA80A01H501U",
                              "Banca di Roma", " 05006 ", "IT 60 X 03002 05006 000012345678", "Rimessa diretta",
                              "Reso merce"}) {
        const PrintItem *it = mPageItem(p, QString::fromUtf8(value));
        QVERIFY2(it, value);
        QCOMPARE(it->bold, bold);
        QCOMPARE(it->points, 9.0);
    }
    QCOMPARE(mPageItem(p, QStringLiteral("Tipo di Documento"))->bold, false);

    // The rows, as stored; the order reference above them, blanks kept,
    // centred in the description column.
    const PrintItem *first = mPageItem(p, QStringLiteral("Articolo 1"));
    QVERIFY(first && first->bold == bold && first->points == 8.0);
    // The description column follows a code column 1134 wide.
    QCOMPARE(first->rect.left(), kL + 1134);
    QVERIFY(mPageItem(p, QStringLiteral("1.234,50")));
    QVERIFY(mPageItem(p, QStringLiteral("3,00")));
    const PrintItem *ref = mPageItem(p, QStringLiteral("   ord. 7"));
    QVERIFY(ref);
    QVERIFY(ref->rect.bottom() <= first->rect.top());
    QCOMPARE(ref->rect.left(), kL + 1134);
    // The cell begins at the same left edge whether its text is centred or not, so the check looks
    // at where the glyphs start: more than 1500 into the column.
    QVERIFY(!ref->runs.isEmpty() && ref->runs.first().baseline.x() > kL + 1134 + 1500);

    // The foot from the limit: no transport tables, no due dates.
    QVERIFY(mblnHasBoxBottom(p, kL, 13200));
    QCOMPARE(mdblTopOf(p, QStringLiteral("Totale Importo €")), 13300.0);
    // The VAT summary starts 782 below the row limit, at 13982.
    QCOMPARE(mdblTopOf(p, QStringLiteral("Imponibile €")), 13200.0 + 782);
    for (const char *value : {"11.110,50", "11.113,50", "22,00", "2.444,97", "13.558,47"})
        QVERIFY2(mPageItem(p, QString::fromUtf8(value)), value);
    QVERIFY(mPageItem(p, QStringLiteral("Totale Nota di Credito €"))->bold);
    QVERIFY(mPageItem(p, QStringLiteral("13.558,47"))->bold);
    QCOMPARE(mPageItem(p, QStringLiteral("2.444,97"))->bold, bold);
    // The captions and tables from here on must be absent: the invoice's total, the net to pay
    // without withholding, the carrier and the due dates.
    QVERIFY(!mPageItem(p, QStringLiteral("Totale Fattura €")));
    QVERIFY(!mPageItem(p, QStringLiteral("Netto da Pagare €")));
    QVERIFY(!mPageItem(p, QStringLiteral("Vettore")));
    QVERIFY(!p.findText(QStringLiteral("Scadenze")));
    const PrintItem *title = mPageItem(p, gstrTitleSuffix);
    QVERIFY(title);
    QCOMPARE(title->rect.top(), 15768.0);
    QCOMPARE(title->points, 7.0);
}

// The customer's tax identity and the IBAN as the page prints them; a
// note without bank keeps the value rows 350 high.
void TestFrmStampaNotaCredito::identityAndBankCells_data()
{
    QTest::addColumn<QStringList>("stored");  // VAT number, tax code, country, check digits, bank
    QTest::addColumn<QString>("identity");
    QTest::addColumn<QString>("iban");
    // The code equals the VAT number once case and outer blanks are set aside, so one value is
    // printed, in the spelling of the VAT number. Two different values are joined by " / ".
    QTest::newRow("equal ignoring case and blanks")
        << QStringList{"ab123", " AB123 ", "IT", "60", "Banca"} << "ab123" << "IT 60 X 03002 05006 000012345678";
    QTest::newRow("code only") << QStringList{"", "RSSMRA", "IT", "60", "Banca"} << "RSSMRA"
                               << "IT 60 X 03002 05006 000012345678";
    QTest::newRow("vat only") << QStringList{"0123", "", "IT", "60", "Banca"} << "0123"
                              << "IT 60 X 03002 05006 000012345678";
    // Check digits made of blanks count as missing, and then no IBAN is printed even though the
    // other bank codes are there.
    QTest::newRow("blank check digits") << QStringList{"0123", "RSS", "IT", "  ", "Banca"} << "0123 / RSS" << "";
    QTest::newRow("no bank") << QStringList{"0123", "RSS", "", "", ""} << "0123 / RSS" << "";
}

void TestFrmStampaNotaCredito::identityAndBankCells()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, identity);
    QFETCH(QString, iban);
    addSettingsRow();
    CreditNote note = fixture(3, 1, false);
    CreditNoteHeader &h = note.header;
    h.customerVatNumber = stored.at(0);
    h.customerTaxCode = stored.at(1);
    h.bankCountryCode = stored.at(2);
    h.bankCheckDigits = stored.at(3);
    h.bank = stored.at(4);
    // A note without a bank has none of the bank codes either, so all four are cleared along with
    // the name.
    if (h.bank.isEmpty())
        h.bankAbi = h.bankCab = h.bankAccount = h.bankCin = QString();
    save(note);
    frmStampaNotaCredito *w = run(QStringLiteral("3"));
    QVERIFY(w);
    const PrintPage &p = w->kit().page(1);
    const PrintItem *cell = mPageItem(p, identity);
    QVERIFY(cell);
    QCOMPARE(cell->rect.left(), kL + 972 + 2230 + 1538 + 1739);
    // The IBAN column starts at 300 + 4940 + 2789 = 8029.
    const double ibanLeft = kL + 4940 + 2789;
    const double paymentValues = mdblTopOf(p, QStringLiteral("Condizioni di Pagamento"));
    int inIbanCell = 0;
    // An absent IBAN can't be searched for by its text, so this counts the non-empty texts at the
    // column's left edge below the top of the payment table: one with an IBAN, none without.
    for (const PrintItem &it : p.items)
        if (it.kind == PrintItem::Kind::Text && qFuzzyCompare(it.rect.left(), ibanLeft) && it.rect.top() > paymentValues)
            inIbanCell += it.text.isEmpty() ? 0 : 1;
    QCOMPARE(inIbanCell, iban.isEmpty() ? 0 : 1);
    if (!iban.isEmpty())
        QVERIFY(mPageItem(p, iban));
    // Bank and payment tables stand as far apart as document and bank:
    // each a caption row over a 350-twip value row, filled or not.
    const double doc = mdblTopOf(p, QStringLiteral("Pagina Nr."));
    const double bank = mdblTopOf(p, QStringLiteral("Banca di Appoggio"));
    // If empty bank values made their row collapse, the payment table would move up and the two
    // distances would differ.
    QCOMPARE(paymentValues - bank, bank - doc);
    QCOMPARE(bool(mPageItem(p, QStringLiteral("03002"))), !stored.at(4).isEmpty());
}

// The rate cell of a VAT slot as stored on the note.
void TestFrmStampaNotaCredito::rateCells_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("expected");
    // A description with text in it beats the rate, while one of blanks counts as none. The
    // replacement texts depend on the slot and apply to the exact text 0; 0,00 is printed as it
    // stands.
    QTest::newRow("description wins") << 1 << "Esente art. 10" << "0" << "Esente art. 10";
    QTest::newRow("0 on slot 1") << 1 << "  " << "0" << "Iva esente";
    QTest::newRow("0 on slot 2") << 2 << "" << "0" << "F.C.";
    QTest::newRow("0 on slot 3") << 3 << "" << "0" << "F.C.";
    QTest::newRow("0,00 as stored") << 2 << "" << "0,00" << "0,00";
    QTest::newRow("rate as stored") << 3 << "" << "4,00" << "4,00";
    QTest::newRow("empty stays empty") << 2 << "" << "" << "";
}

void TestFrmStampaNotaCredito::rateCells()
{
    QFETCH(int, slot);
    QFETCH(QString, description);
    QFETCH(QString, rate);
    QFETCH(QString, expected);
    addSettingsRow();
    save(fixture(4, 1, false));
    // arg replaces every %1, so the slot number ends up in both column names. The update follows
    // the save because fixture fills the first slot only.
    TestEnv::exec(QStringLiteral("UPDATE tb_notecredito_main SET A_NotCrAlIva%1 = ?, A_NorCrDescAlIva%1 = ?")
                      .arg(slot),
                  {rate, description});
    frmStampaNotaCredito *w = run(QStringLiteral("4"));
    QVERIFY(w);
    const PrintPage &p = w->kit().page(1);
    // Slot n stands in row n + 1 of the VAT summary, column 2.
    const double top = mdblTopOf(p, QStringLiteral("Imponibile €")) + 266 * slot;
    // Gathers whatever text stands in the cell instead of looking for the expected one. That way
    // an empty cell can be checked, and a second text in the same place is noticed.
    QStringList inCell;
    for (const PrintItem &it : p.items)
        if (it.kind == PrintItem::Kind::Text && qFuzzyCompare(it.rect.left(), kL + 2700) &&
            qFuzzyCompare(it.rect.top(), top) && !it.text.isEmpty())
            inCell << it.text;
    QCOMPARE(inCell, expected.isEmpty() ? QStringList() : QStringList{expected});
}

// The VAT summary's and the withholding box's values stand in the middle
// of their rows, as much room above the text as below it.
void TestFrmStampaNotaCredito::footValuesInTheMiddleOfTheirRows_data()
{
    mAddFootValueRows();
}

void TestFrmStampaNotaCredito::footValuesInTheMiddleOfTheirRows()
{
    addSettingsRow();
    // The shared helper decides about the withholding and gets the kit by address. The kit belongs
    // to the window, which must stay open while the helper measures; null tells it that no window
    // came up.
    mRunFootValuesCase([](bool blnWithholding) -> const PrintKit * {
        save(fixture(8, 1, blnWithholding));
        frmStampaNotaCredito *w = run(QStringLiteral("8"));
        return w ? &w->kit() : nullptr;
    });
}

// The company lines begin 100 beyond the logo's width from the margin,
// 5100 from it at least and 7000 at most.
void TestFrmStampaNotaCredito::letterheadBesideTheLogo_data()
{
    mAddLetterheadLogoRows(LogoMeasure::Width);
}

// The logo sizes come from the data function above; this slot supplies the document to measure,
// through a callback like that of the foot values.
void TestFrmStampaNotaCredito::letterheadBesideTheLogo()
{
    addSettingsRow();
    mRunLetterheadLogoCase([]() -> const PrintKit * {
        save(fixture(9, 1, false));
        frmStampaNotaCredito *w = run(QStringLiteral("9"));
        return w ? &w->kit() : nullptr;
    });
}

// The rows that fit above 13200 stay on page 1; one more moves whole to
// page 2, page 1 closed at the limit with the empty foot. On the flow at
// the same limit: a second row ending exactly on it stays, one twip lower
// it moves.
void TestFrmStampaNotaCredito::rowEndingAtTheLimit()
{
    // The limit is absolute on the page and lies higher when the foot has to hold the withholding
    // box.
    const double limit = frmStampaNotaCredito::mdblRowLimit(false);
    QCOMPARE(limit, 13200.0);
    addSettingsRow();
    save(fixture(1, 1, false));
    frmStampaNotaCredito *w = run(QStringLiteral("1"));
    QVERIFY(w);
    const PrintItem *one = mPageItem(w->kit().page(1), QStringLiteral("Articolo 1"));
    QVERIFY(one);
    // The row height follows from the font, so the number of rows that fit is measured on a real
    // page, not written down. It is worked out before the next run, which may rebuild the pages
    // that the item belongs to.
    const int fit = int((limit - one->rect.top()) / one->rect.height());
    // One note with just as many rows as fit and one with a single row more, to catch the page
    // break on either side.
    save(fixture(2, fit, false));
    save(fixture(3, fit + 1, false));
    w = run(QStringLiteral("2"));
    QCOMPARE(w->kit().pageCount(), 1);
    w = run(QStringLiteral("3"));
    QCOMPARE(w->kit().pageCount(), 2);
    const PrintPage &p1 = w->kit().page(1);
    const QString last = QStringLiteral("Articolo %1").arg(fit + 1);
    QVERIFY(mPageItem(p1, QStringLiteral("Articolo %1").arg(fit))->rect.bottom() <= limit);
    QVERIFY(!mPageItem(p1, last));
    QVERIFY(mblnHasBoxBottom(p1, kL, limit));
    QCOMPARE(mdblTopOf(p1, QStringLiteral("Totale Importo €")), limit + 100);
    // Page 1 has the foot's captions without the amounts, which wait for the last page.
    QVERIFY(!mPageItem(p1, QStringLiteral("13.558,47")));
    QCOMPARE(int(w->kit().page(2).textItems(last).size()), 1);

    // Whole rows seldom end exactly on the limit, so the edge itself is tried on a bare flow: 0
    // lets the second row end on it, 1 lets it end one twip below.
    for (const double over : {0.0, 1.0}) {
        PrintKit kit;
        kit.setMargins(kL, kT, 300, 750);
        DocumentRowFlow flow(kit, {{QStringLiteral("Codice"), 1134}, {QStringLiteral("Descrizione"), 10042}}, limit);
        const double h = flow.rowTable({QStringLiteral("x")}).rowHeight(1);
        kit.startDoc();
        // Leaves room for two rows of height h. Both end at or above the limit when over is 0;
        // with 1 the second would cross it and moves to page 2.
        kit.setY(limit - 2 * h + over);
        flow.begin();
        flow.placeRows(2, [](int) { return QStringList{QStringLiteral("A"), QStringLiteral("riga")}; });
        flow.finish();
        kit.endDoc();
        QCOMPARE(kit.pageCount(), over == 0 ? 1 : 2);
    }
}

void TestFrmStampaNotaCredito::pagesAndContinuedFoot_data()
{
    QTest::addColumn<bool>("withholding");
    QTest::newRow("without withholding") << false;
    QTest::newRow("with withholding") << true;
}

// A note of 60 rows: every page closed at its limit, the foot at one
// height on every page, values on the last page only.
void TestFrmStampaNotaCredito::pagesAndContinuedFoot()
{
    QFETCH(bool, withholding);
    addSettingsRow();
    // The withholding box takes 685 twips from the row area: 13200 - 685 = 12515.
    const double limit = withholding ? 12515 : 13200;
    save(fixture(5, 60, withholding));
    frmStampaNotaCredito *w = run(QStringLiteral("5"));
    QVERIFY(w);
    const int pages = w->kit().pageCount();
    // At least three pages, so that there is a first, a middle and a last one to compare.
    QVERIFY(pages >= 3);
    QCOMPARE(w->creditNoteRows().rowCount(), 60);
    // -1 means not measured yet. The first page sets the height, and the first row of each later
    // page must start at the same one.
    double rowAreaTop = -1;
    int rowsSeen = 0;
    for (int pg = 1; pg <= pages; ++pg) {
        const PrintPage &p = w->kit().page(pg);
        const bool lastPage = pg == pages;
        QVERIFY(mblnHasBoxBottom(p, kL, limit));
        QCOMPARE(mdblTopOf(p, QStringLiteral("Totale Importo €")), limit + 100);
        QCOMPARE(mdblTopOf(p, gstrTitleSuffix), withholding ? 15765.0 : 15768.0);
        QCOMPARE(bool(mPageItem(p, QStringLiteral("Netto da Pagare €"))), withholding);
        if (withholding)
            QCOMPARE(mdblTopOf(p, QStringLiteral("Imponibile Rit. Acc. €")), limit + 2628);
        QVERIFY(mPageItem(p, QStringLiteral("Netto da Pagare €")) == nullptr || mPageItem(p, QStringLiteral("Netto da Pagare €"))->bold);
        // The total and the net are expected on the last page and must be missing before it; the
        // net also requires the withholding.
        QCOMPARE(bool(mPageItem(p, QStringLiteral("13.558,47"))), lastPage);
        QCOMPARE(bool(mPageItem(p, QStringLiteral("11.336,37"))), lastPage && withholding);
        QVERIFY(!mPageItem(p, QStringLiteral("2.444,97")) || lastPage);
        QVERIFY(!mblnHasRunningPageLine(p));
        // "Pagina Nr." carries the page; every other header item repeats.
        QVERIFY(mPageItem(p, QString::number(pg)));
        QCOMPARE(int(p.textItems(QStringLiteral("Rossi S.p.A.")).size()), 2);
        QVERIFY(mPageItem(p, QStringLiteral("IT 60 X 03002 05006 000012345678")));
        const PrintItem *firstRow = p.findText(QStringLiteral("Articolo "));
        QVERIFY(firstRow);
        if (rowAreaTop < 0)
            rowAreaTop = firstRow->rect.top();
        QCOMPARE(firstRow->rect.top(), rowAreaTop);
        // Adds up the row texts over the pages. A row lost at a page break, or printed on both
        // sides of it, would change the sum of 60.
        for (const PrintItem &it : p.items)
            if (it.kind == PrintItem::Kind::Text && it.text.startsWith(QStringLiteral("Articolo "))) {
                ++rowsSeen;
                QVERIFY(it.rect.bottom() <= limit);
            }
    }
    QCOMPARE(rowsSeen, 60);
}

// A row taller than a page's whole row area flows: its lines fill the box
// of each page down to the limit and go on at the top of the next page's
// box, each printed once; the row after it and the amounts on the last page.
void TestFrmStampaNotaCredito::rowTallerThanAPage()
{
    addSettingsRow();
    for (const bool withholding : {false, true}) {
        // The two notes are saved into the same environment and year, so each needs a number of
        // its own.
        const qint64 number = withholding ? 16 : 6;
        const double limit = frmStampaNotaCredito::mdblRowLimit(withholding);
        CreditNote note = fixture(number, 3, withholding);
        // The tall row is the middle one, so the flow has to begin below a normal row and be
        // followed by another.
        note.rows[1].description = mstrNumberedLines(200);
        save(note);
        frmStampaNotaCredito *w = run(QString::number(number));
        QVERIFY(w);
        mCheckFlowedRowDocument(w->kit(), 200, kL, limit, {QStringLiteral("Articolo 3"), QStringLiteral("13.558,47")});
        // A failed check inside the helper returns from the helper alone; this stops the loop
        // instead of going on with a broken document.
        QVERIFY(!QTest::currentTestFailed());
        // The row's code is printed once, at its start, and not again on the pages where its
        // description goes on.
        QCOMPARE(mlstAllTexts(w->kit()).count(QStringLiteral("A02")), 1);
        for (const PrintPage &p : w->kit().pages())
            QCOMPARE(mdblTopOf(p, QStringLiteral("Totale Importo €")), limit + 100);
    }
}

void TestFrmStampaNotaCredito::orderReferenceAndNoRows()
{
    addSettingsRow();
    // No rows: the ruled frame down to the limit and the foot; no order
    // reference even when one is stored.
    CreditNote empty = fixture(8, 0, false);
    empty.header.orderReference = QStringLiteral("ord. 8");
    save(empty);
    frmStampaNotaCredito *w = run(QStringLiteral("8"));
    QVERIFY(w);
    const PrintPage &p = w->kit().page(1);
    QCOMPARE(w->kit().pageCount(), 1);
    QVERIFY(!mPageItem(p, QStringLiteral("ord. 8")));
    QVERIFY(mblnHasBoxBottom(p, kL, 13200));
    QCOMPARE(mdblTopOf(p, QStringLiteral("Totale Importo €")), 13300.0);
    QVERIFY(mPageItem(p, QStringLiteral("13.558,47")));

    // A blank order reference: no row, the first row at the top of the area.
    save(fixture(9, 1, false));
    w = run(QStringLiteral("9"));
    // Kept as a number because the window is run again below. A reference made of blanks must
    // leave the first row at this same height, with no empty line above it.
    const double top = mdblTopOf(w->kit().page(1), QStringLiteral("Articolo 1"));
    CreditNote blank = fixture(10, 1, false);
    blank.header.orderReference = QStringLiteral("   ");
    save(blank);
    w = run(QStringLiteral("10"));
    QVERIFY(w);
    QCOMPARE(mdblTopOf(w->kit().page(1), QStringLiteral("Articolo 1")), top);
}

void TestFrmStampaNotaCredito::dataPhaseFailures()
{
    addSettingsRow();
    save(fixture(11, 1, false));
    save(fixture(12, 1, false, kYear - 1));
    // No such number, a number that exists only in the previous year, text that is no number, and
    // an empty code. Each must end in the single message 100, with no window and the shared
    // connection closed again.
    for (const char *code : {"99", "12", "abc", ""}) {
        m_env->messages().clear();
        QVERIFY2(!run(QString::fromLatin1(code)), code);
        QCOMPARE(m_env->messages().ids(), QList<int>{100});
        QVERIFY(!mOpenPreview<frmStampaNotaCredito>());
        QVERIFY(!deMERVO().isOpen());
    }
    // Note 11 itself is in order, so the failure now comes from the missing settings row.
    TestEnv::exec(QStringLiteral("DELETE FROM tb_impostazioni"));
    m_env->messages().clear();
    QVERIFY(!run(QStringLiteral("11")));
    QCOMPARE(m_env->messages().ids(), QList<int>{100});
    QVERIFY(!deMERVO().isOpen());
}

void TestFrmStampaNotaCredito::secondRunMeRebuildsInPlace()
{
    addSettingsRow();
    save(fixture(13, 1, false));
    CreditNote other = fixture(14, 1, false);
    other.header.customerName = QStringLiteral("Bianchi S.r.l.");
    save(other);
    frmStampaNotaCredito *first = run(QStringLiteral("13"));
    QVERIFY(first);
    // The connection stays open as long as the preview does.
    QVERIFY(deMERVO().isOpen());
    frmStampaNotaCredito *second = run(QStringLiteral("14"));
    // The same window is filled again. Nothing of the first note may remain: the pages, the names
    // on them and the PDF title all belong to note 14.
    QCOMPARE(second, first);
    QCOMPARE(second->kit().pageCount(), 1);
    QVERIFY(mPageItem(second->kit().page(1), QStringLiteral("Bianchi S.r.l.")));
    QVERIFY(!mPageItem(second->kit().page(1), QStringLiteral("Rossi S.p.A.")));
    QCOMPARE(second->pdfInfo().title, QStringLiteral("Nota di Credito n° 14"));
    // Closing the window closes the connection.
    second->close();
    mSettlePreviews();
    QVERIFY(!deMERVO().isOpen());
}

void TestFrmStampaNotaCredito::printing()
{
    addSettingsRow();
    save(fixture(15, 1, false));
    // No printer: the preview opens, one page "1/1" with the page buttons off.
    frmStampaNotaCredito *w = run(QStringLiteral("15"));
    QVERIFY(w && w->isVisible());
    QVERIFY(m_env->messages().ids().isEmpty());
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("lblPagina"))->text(), QStringLiteral("1/1"));
    for (const char *b : {"cmdPrima", "cmdPrecedente", "cmdSuccessiva", "cmdUltima"})
        QVERIFY2(!w->findChild<QAbstractButton *>(QString::fromLatin1(b))->isEnabled(), b);
    QTest::mouseClick(w->findChild<QAbstractButton *>(QStringLiteral("cmdStampa")), Qt::LeftButton);
    QCOMPARE(m_env->messages().ids(), QList<int>{209});
    mClosePreviews();

    // With a printer, blnPrint True: the print dialog, and no window stays.
    mSetPrinterCheck([] { return true; });
    int dialogs = 0;
    // Counts the calls and returns false, so no real dialog can hold up the test.
    mSetPrintDialog([&dialogs](QPrinter &, QWidget *) {
        ++dialogs;
        return false;
    });
    m_env->messages().clear();
    // With blnPrint set the run returns null although nothing went wrong, which the empty message
    // list confirms.
    QVERIFY(!run(QStringLiteral("15"), true));
    QCOMPARE(dialogs, 1);
    QVERIFY(m_env->messages().ids().isEmpty());
    QVERIFY(!mOpenPreview<frmStampaNotaCredito>());
}

void TestFrmStampaNotaCredito::pdfReadBack()
{
    // Reading the file back depends on external tools, so the test is skipped where they are
    // missing rather than failed.
    if (!mblnPdfToolsFound())
        QSKIP("poppler-utils is not installed");
    addSettingsRow();
    save(fixture(16, 2, true));
    frmStampaNotaCredito *w = run(QStringLiteral("16"));
    QVERIFY(w);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nota.pdf"));
    mSavePdfAs(w, path);
    // Saving reports itself with message 258, and no other message may come with it.
    QCOMPARE(m_env->messages().ids(), QList<int>{258});

    const QString text = mstrPdfText(path);
    QVERIFY(!text.isEmpty());
    for (const char *expected : {"Rossi S.p.A.", "Casella 9", "Nota di Credito", "Articolo 2", "13.558,47",
                                 "11.336,37"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    // The dot doesn't match a line break, so the number has to be on the caption's own line; the
    // word boundaries keep 16 from matching inside a longer number.
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("Numero Documento.*\\b16\\b"))));
    const QString info = mstrPdfInfo(path);
    QVERIFY(!info.isEmpty());
    // The line break right after the number makes sure that the title ends there.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Nota di Credito n° 16\\n"))), qPrintable(info));
    // Escaped because the title goes into a pattern, where characters such as a dot or a bracket
    // would have a meaning of their own.
    const QString app = QRegularExpression::escape(mstrAppTitle());
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Author:\\s+") + app)), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+") + app)), qPrintable(info));
    // Looks for a visible character on the Subject line. Blanks and tabs are listed instead of \s,
    // which would run on into the next line; the check passes whether the entry is empty or
    // absent.
    QVERIFY(!info.contains(QRegularExpression(QStringLiteral("Subject:[ \\t]*\\S"))));
}

// "Anteprima" and "Stampa" of the register reach this window by name with
// the row's number.
void TestFrmStampaNotaCredito::registerButtonsReachThePreview()
{
    addSettingsRow();
    save(fixture(17, 2, false));
    // The window is reached by its name, so the wiring comes before the list is opened and its
    // buttons are used.
    mWireSales();
    QVERIFY(mblnWindowAvailable(QStringLiteral("frmStampaNotaCredito")));
    auto *list = qobject_cast<DocumentListWindow *>(mOpenList(&frmListNoteCredito::RunMe, "frmListNoteCredito"));
    QVERIFY(list);
    // The buttons are used after the list's tag has become empty. Note 17 is the one note saved
    // here, so it is the row they act on.
    QVERIFY(mblnWaitFor([&] { return list->tag().isEmpty(); }));
    list->toolButton(QStringLiteral("anteprima_nota"))->trigger();
    mSettlePreviews();
    frmStampaNotaCredito *w = mOpenPreview<frmStampaNotaCredito>();
    QVERIFY(w && w->isVisible());
    // Reads the number from the data the preview has loaded, which shows that the row's number
    // came through and not just that some window opened.
    QCOMPARE(w->creditNoteRow().text(cpNumber, 0), QStringLiteral("17"));
    QVERIFY(mPageItem(w->kit().page(1), QStringLiteral("Articolo 2")));
    mClosePreviews();

    // Print: without a printer 209 and no window.
    m_env->messages().clear();
    // Follows the direct print path, where init's "no printer" answer leads to the message before
    // any window is left open.
    list->toolButton(QStringLiteral("stampa_nota"))->trigger();
    mSettlePreviews();
    QCOMPARE(m_env->messages().ids(), QList<int>{209});
    QVERIFY(!mOpenPreview<frmStampaNotaCredito>());
}

// These tests show real windows and click their buttons, so they need a full QApplication.
QTEST_MAIN(TestFrmStampaNotaCredito)
#include "tst_frmstampanotacredito.moc"
