// The printed accompanying invoice laid out over fixture invoices saved
// through the invoice store: the page model of one page (boxes, document
// table, bold values), the rows' page flow at the row-area limit with the
// continued-page foot, the due dates, the data-phase failures, printing
// without a printer, the PDF file read back, and the opener by name.
#include "core/dataenv.h"
#include "core/globals.h"
#include "core/openers.h"
#include "sales/invoices/data/invoiceprintdata.h"
#include "sales/invoices/data/invoicestore.h"
#include "sales/invoices/frmstampafatturaacc.h"
#include "sales/saleswiring.h"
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

// The year of the fixture invoices and of gintFiscalYear. The previews are asked for by number
// alone, so the two must agree for an invoice to be found.
constexpr int kYear = 2026;
constexpr double kL = 300;  // left margin

// VAT number and tax code are equal, so the letterhead joins them in one line. Without a settings
// row the preview fails with message 100, as dataPhaseFailures shows. The stored height is 1000,
// while onePage expects a band of 1520.
void addSettingsRow()
{
    TestEnv::exec(QStringLiteral(
        "INSERT INTO tb_impostazioni (A_ImpRagSoc, A_ImpIndirizzo, A_ImpCap, A_ImpComune, A_ImpProvincia, "
        "A_ImpPIva, A_ImpCodFisc, A_ImpTelefono, A_ImpFax, B_ImpAddDati, B_ImpAddLogo, A_ImpAltezzaInt) VALUES "
        "('Norvane S.r.l.', 'Via Milano 5', '20100', 'Milano', 'MI', '09876543210', '09876543210', '02 1', "
        "'', -1, 0, '1000')"));
}

// The code and the default description carry the row's index ("A03", "Articolo 3"), so a test can
// look up a single row on the page and tell whether it was moved, repeated or lost.
InvoiceRow rowOf(int i, const QString &desc = QString())
{
    InvoiceRow r;
    r.kind = kRowArticle;
    r.articleCode = QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0'));
    r.description = desc.isEmpty() ? QStringLiteral("Articolo %1").arg(i) : desc;
    r.unit = QStringLiteral("Pz");
    r.quantity = QStringLiteral("1,00");
    r.price = QStringLiteral("10,00");
    r.amount = QStringLiteral("10,00");
    r.packages = QStringLiteral("1");
    return r;
}

// An accompanying invoice of kYear with intRows rows, saved through the store.
Invoice fixture(qint64 number, int intRows, bool blnWithholding)
{
    // The header's amounts agree with each other but not with the rows, which are worth 10,00
    // each. The foot values a test expects therefore come from the header as saved and not from a
    // sum of the rows.
    Invoice inv;
    InvoiceHeader &h = inv.header;
    h.number = number;
    h.day = QStringLiteral("05");
    h.month = QStringLiteral("03");
    h.year = kYear;
    h.kind = QStringLiteral("ACC");
    h.reason = QStringLiteral("Vendita");
    h.customerId = 42;
    h.customerName = QStringLiteral("Rossi S.p.A.");
    h.customerAddress = QStringLiteral("Via Roma 1");
    h.customerPostcode = QStringLiteral("00100");
    h.customerTown = QStringLiteral("Roma");
    h.customerProvince = QStringLiteral("RM");
    h.customerVatNumber = QStringLiteral("01234567890");
    // Different from the VAT number, so the document table has to print both with a slash between
    // them.
    h.customerTaxCode = QStringLiteral("RSSMRA80A01H501U");
    h.deliveryAddress = QStringLiteral("Via Dest 2");
    h.deliveryPostcode = QStringLiteral("00200");
    h.deliveryTown = QStringLiteral("Tivoli");
    h.deliveryProvince = QStringLiteral("RM");
    h.payment = QStringLiteral("Ri.Ba. 30 gg");
    h.bank = QStringLiteral("Banca di Roma");
    h.bankAbi = QStringLiteral("03002");
    // Stored with blanks around it; the printed IBAN must have it trimmed.
    h.bankCab = QStringLiteral(" 05006 ");
    h.bankAccount = QStringLiteral("000012345678");
    h.bankCin = QStringLiteral("X");
    h.bankCountryCode = QStringLiteral("IT");
    h.bankCheckDigits = QStringLiteral("60");
    h.vatDescription = QStringLiteral("Iva 22%");
    h.freight = QStringLiteral("Franco");
    h.carrier = QStringLiteral("Bartolini");
    h.shipment = QStringLiteral("Vettore");
    h.goodsAppearance = QStringLiteral("Scatole");
    h.pickupDay = QStringLiteral("06");
    h.pickupMonth = QStringLiteral("03");
    h.pickupYear = QStringLiteral("2026");
    h.weight = QStringLiteral("7,50");
    h.packages = 4;
    h.goodsTotal = QStringLiteral("1.299,99");
    h.bankExpenses = QStringLiteral("2,50");
    // 1.299,99 of goods and 2,50 of bank expenses give 1.302,49; 22% of that is 286,55 rounded,
    // and the sum of the two is the total of 1.589,04.
    h.vat.vatSlots[0] = {"22,00", "1.302,49", "", "286,55"};
    h.vat.taxableTotal = QStringLiteral("1.302,49");
    h.vat.vatTotal = QStringLiteral("286,55");
    h.total = QStringLiteral("1.589,04");
    h.withholding = blnWithholding;
    // 20% of 1.299,99 is 260,00 rounded, and 1.589,04 less 260,00 leaves 1.329,04 to pay. Without
    // withholding these fields stay unset, so their values must not be found on the page.
    if (blnWithholding) {
        h.withholdingBase = QStringLiteral("1.299,99");
        h.withholdingRate = QStringLiteral("20,00");
        h.withholdingAmount = QStringLiteral("260,00");
        h.netToPay = QStringLiteral("1.329,04");
    }
    h.transportStartDate = QStringLiteral("07/03/2026");
    h.transportStartTime = QStringLiteral("09:30");
    // Only allows the due dates: with no rows from addDueDate none are printed.
    h.printDueDates = true;
    for (int i = 1; i <= intRows; ++i)
        inv.rows << rowOf(i);
    return inv;
}

void save(const Invoice &inv)
{
    // Saving through the store and not by SQL tests the preview on what the program itself writes.
    // A failed check here marks the test as failed but returns from this helper alone, so the
    // caller goes on.
    const InvoiceSaveResult r = InvoiceStore::insert(inv);
    QVERIFY2(r.ok(), qPrintable(r.error.strDetails));
}

// The day is stored without a leading zero and the month with one, so the printed "05/04/2026"
// shows that the day is padded. The last column is month * 100 + day, without the year: 31
// December gives 1231 and 31 January 131, so that value alone cannot order dates across a year
// end.
void addDueDate(qint64 number, int day, int month, int year, const QString &amount)
{
    TestEnv::exec(QStringLiteral("INSERT INTO tb_scadenze (I_NumFattura, N_FattAnno, A_ScaGiorno, A_ScaMese, "
                                 "N_ScaAnno, A_ScaImportoTot, N_ScaOrdine) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {number, kYear, QString::number(day), QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')),
                   year, amount, month * 100 + day});
}

// Gives null when no window is left open, be it after a failure or after printing; the tests rely
// on that for their negative checks.
frmStampaFatturaAcc *run(const QString &strCodice, bool blnPrint = false)
{
    return mRunPreview<frmStampaFatturaAcc>(strCodice, blnPrint);
}

// All due dates are one text item of several lines, found by its heading. An empty result means
// that the page has no such item.
QString dueDatesText(const PrintPage &page)
{
    const PrintItem *it = page.findText(QStringLiteral("Scadenze"));
    return it ? it->text : QString();
}

}  // namespace

class TestFrmStampaFatturaAcc : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void rules_data();
    void rules();
    void onePage_data();
    void onePage();
    void footValuesAtTheBottomOfTheirRows_data();
    void footValuesAtTheBottomOfTheirRows();
    void letterheadBesideTheLogo_data();
    void letterheadBesideTheLogo();
    void rowFlowAtTheLimit();
    void pagesAndContinuedFoot_data();
    void pagesAndContinuedFoot();
    void rowTallerThanAPage();
    void dueDates();
    void dataPhaseFailures();
    void secondRunMeRebuildsInPlace();
    void printingWithoutAPrinter();
    void pdfReadBack();
    void openerPreviewsASavedInvoice();

private:
    // A member and not a local of each test, because cleanup still has previews to close and the
    // data connection to check while the environment exists.
    std::unique_ptr<TestEnv> m_env;
};

void TestFrmStampaFatturaAcc::init()
{
    m_env = std::make_unique<TestEnv>();
    gintFiscalYear = kYear;
    gblnPrintBold = false;
    // Tests start with no printer, whatever the machine has; previews have to work like that.
    // printingWithoutAPrinter replaces the check where it needs one.
    mSetPrinterCheck([] { return false; });
    addSettingsRow();
}

void TestFrmStampaFatturaAcc::cleanup()
{
    // The windows go first and the environment last, so no preview outlives the data it was built
    // from.
    mClosePreviews();
    // Checked after each test: a run that left the data connection open would be caught here, even
    // if the page itself was right.
    QVERIFY(!deMERVO().isOpen());
    mSetPrinterCheck({});
    mSetPrintDialog({});
    m_env.reset();
}

// The rules of the cells, as a table: rule, arguments, expected text.
void TestFrmStampaFatturaAcc::rules_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected");
    // The rule's name travels as text and rules() picks the function by it, so functions with
    // different arguments share one table. How many arguments a row needs depends on its rule.
    const auto row = [](const char *name, const char *rule, const QStringList &args, const QString &expected) {
        QTest::newRow(name) << QString::fromLatin1(rule) << args << expected;
    };
    row("tax equal", "tax", {"01234567890", "01234567890"}, "01234567890");
    // The two are compared without regard to case and outer blanks, but the first is returned as
    // stored, with its blank at the end.
    row("tax equal case and blanks", "tax", {"ABC12 ", " abc12"}, "ABC12 ");
    row("tax both empty", "tax", {"", ""}, "");
    row("tax vat only", "tax", {"0123", ""}, "0123");
    row("tax code only", "tax", {"", "RSSMRA"}, "RSSMRA");
    row("tax both differ", "tax", {"0123", "RSSMRA"}, "0123 / RSSMRA");
    row("iban all", "iban", {" IT", "60 ", "X", "03002", " 05006", "000012345678"},
        "IT 60 X 03002 05006 000012345678");
    // One blank part is enough to leave out the whole IBAN; a partial one is not printed.
    row("iban no cin", "iban", {"IT", "60", " ", "03002", "05006", "000012345678"}, "");
    // The arguments are the line of the VAT summary, the description, the rate and the code's
    // text. A description that is not blank wins over everything else.
    row("rate description wins", "rate", {"1", "Esente art. 10", "0", "iva esente"}, "Esente art. 10");
    row("rate blank description", "rate", {"1", "  ", "0", "iva esente"}, "Iva esente");
    row("rate 0 line 1 blank code", "rate", {"1", "", "0", "  "}, "");
    row("rate 0 line 2", "rate", {"2", "", "0", "iva"}, "F.C.");
    row("rate 0 line 3", "rate", {"3", "", "0", "iva"}, "F.C.");
    // The zero case holds for the exact text "0": "0,00" and " 0" are printed as they are stored.
    row("rate 0,00 as stored", "rate", {"2", "", "0,00", "iva"}, "0,00");
    row("rate with blanks as stored", "rate", {"1", "", " 0", "iva"}, " 0");
    row("rate plain", "rate", {"1", "", "22,00", "iva"}, "22,00");
    // The pick-up date comes as three parts joined by slashes, so an invoice without one gives
    // "//", which must print as nothing. A partly filled one is kept.
    row("pickup empty", "pickup", {"//"}, "");
    row("pickup partial", "pickup", {"5//"}, "5//");
    row("start both", "start", {" 07/03/2026 ", " 09:30"}, "07/03/2026  09:30");
    row("start date only", "start", {"07/03/2026 ", ""}, "07/03/2026");
    row("start time only", "start", {"", " 09:30"}, "09:30");
    row("due dates", "due", {"5", "3", "2025", "610,00", "30", "04", "2025", "610,00"},
        QStringLiteral(" Scadenze: \r\n 05/03/2025  -  € 610,00 \r\n 30/04/2025  -  € 610,00 "));
    // A line whose day cannot be read is dropped and the others still print. If all are dropped,
    // the heading remains alone, as the next row shows.
    row("due date unreadable day left out", "due", {"x", "3", "2025", "1,00", "31", "12", "2025", "2,00"},
        QStringLiteral(" Scadenze: \r\n 31/12/2025  -  € 2,00 "));
    row("due date all left out", "due", {"x", "3", "2025", "1,00"}, QStringLiteral(" Scadenze: "));
}

void TestFrmStampaFatturaAcc::rules()
{
    QFETCH(QString, rule);
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    QString got;
    if (rule == QLatin1String("tax"))
        got = mstrTaxIdentity(args.at(0), args.at(1));
    else if (rule == QLatin1String("iban"))
        got = mstrIbanText(args.at(0), args.at(1), args.at(2), args.at(3), args.at(4), args.at(5));
    else if (rule == QLatin1String("rate"))
        got = mstrVatRateCell(args.at(0).toInt(), args.at(1), args.at(2), args.at(3));
    else if (rule == QLatin1String("pickup"))
        got = mstrPickupDate(args.at(0));
    else if (rule == QLatin1String("start"))
        got = mstrTransportStart(args.at(0), args.at(1));
    else {
        // The due dates come as a flat list of four texts each: day, month, year, amount. The loop
        // condition leaves out an incomplete group at the end. Any rule name not matched above
        // lands here.
        QList<DueDateLine> lines;
        for (int i = 0; i + 3 < args.size(); i += 4)
            lines << DueDateLine{args.at(i), args.at(i + 1), args.at(i + 2).toInt(), args.at(i + 3)};
        got = mstrDueDatesText(lines);
    }
    QCOMPARE(got, expected);
}

void TestFrmStampaFatturaAcc::onePage_data()
{
    QTest::addColumn<bool>("bold");
    QTest::newRow("regular values") << false;
    QTest::newRow("bold values") << true;
}

void TestFrmStampaFatturaAcc::onePage()
{
    QFETCH(bool, bold);
    // Set before the preview runs, since the pages are built during the run.
    gblnPrintBold = bold;
    save(fixture(7, 3, false));
    // The fixture leaves the order reference unset, so it is written to the table after the save
    // and before the preview reads it.
    TestEnv::exec(QStringLiteral("UPDATE tb_fatture_main SET A_FattRifOrdine = 'ord. 7'"));
    frmStampaFatturaAcc *w = run(QStringLiteral("7"));
    QVERIFY(w && w->isVisible());
    QVERIFY(m_env->messages().ids().isEmpty());
    QCOMPARE(w->windowTitle(), QStringLiteral("Anteprima di stampa - [Fattura Accompagnatoria]"));
    QCOMPARE(w->kit().docName(), mstrAppTitle() + QStringLiteral(" - Fattura n° 7"));
    QCOMPARE(w->pdfInfo().subject, QStringLiteral("Fattura n° 7"));
    QCOMPARE(w->kit().marginBottom(), 750.0);
    QCOMPARE(w->kit().pageCount(), 1);
    const PrintPage &p = w->kit().page(1);
    QVERIFY(mPageItem(p, QStringLiteral("Pagina 1 di 1")));

    // Company lines bold whatever the setting; the band raised to 1520.
    QVERIFY(mPageItem(p, QStringLiteral("Norvane S.r.l."))->bold);
    QVERIFY(mPageItem(p, QStringLiteral("P.IVA e Cod. Fisc. 09876543210")));
    // 700 of top margin, 1520 of letterhead band and 250 down to the boxes' reference height, 2470
    // in all. The heights below are measured from it.
    const double y0 = 700 + 1520 + 250;
    const PrintItem *spett = mPageItem(p, QStringLiteral("Spett.le"));
    QVERIFY(spett);
    QCOMPARE(spett->rect.topLeft(), QPointF(kL, y0 - 250));
    QCOMPARE(spett->bold, bold);
    QCOMPARE(mPageItem(p, QStringLiteral("Luogo di Destinazione"))->bold, false);
    QCOMPARE(mPageItem(p, QStringLiteral("Luogo di Destinazione"))->rect.left(), kL + 5688);

    // The customer's name in both boxes, the addresses below it.
    const auto names = p.textItems(QStringLiteral("Rossi S.p.A."));
    // Once as the customer and once as the destination: the fixture gives a delivery address but
    // no separate name. The second box begins 5688 further right, and both names stand 200 inside
    // their box.
    QCOMPARE(int(names.size()), 2);
    QCOMPARE(names.at(0)->rect, QRectF(kL + 200, y0 + 200, 5200, 500));
    QCOMPARE(names.at(1)->rect, QRectF(kL + 5888, y0 + 200, 5200, 500));
    QCOMPARE(names.at(0)->bold, bold);
    QCOMPARE(mPageItem(p, QStringLiteral("Via Roma 1"))->rect, QRectF(kL + 200, y0 + 700, 5200, 250));
    QCOMPARE(mPageItem(p, QStringLiteral("00100  Roma  RM"))->rect, QRectF(kL + 200, y0 + 1000, 5200, 250));
    QCOMPARE(mPageItem(p, QStringLiteral("Via Dest 2"))->rect.topLeft(), QPointF(kL + 5888, y0 + 700));
    QCOMPARE(mPageItem(p, QStringLiteral("00200  Tivoli  RM"))->rect.topLeft(), QPointF(kL + 5888, y0 + 1000));

    // The document table 1500 below the boxes' top: page, kind, date, number, identity.
    QCOMPARE(mdblTopOf(p, QStringLiteral("Pag. Nr.")), y0 + 1500);
    for (const char *value : {"Fattura", "05/03/2026", "7", "01234567890 / RSSMRA80A01H501U", "Vettore", "Franco",
                              "IT 60 X 03002 05006 000012345678", "Ri.Ba. 30 gg"}) {
        const PrintItem *it = mPageItem(p, QString::fromUtf8(value));
        QVERIFY2(it, value);
        // The setting acts on the values; the labels checked here stay regular in both cases.
        QCOMPARE(it->bold, bold);
    }
    QCOMPARE(mPageItem(p, QStringLiteral("Tipo di Documento"))->bold, false);
    QVERIFY(mPageItem(p, QStringLiteral("Articolo 3")));
    QCOMPARE(mPageItem(p, QStringLiteral("Articolo 3"))->bold, bold);
    // The order reference above the first row.
    QVERIFY(mdblTopOf(p, QStringLiteral("ord. 7")) < mdblTopOf(p, QStringLiteral("Articolo 1")));

    // The last page's foot: totals 100 below the box closed at the limit.
    QVERIFY(mblnHasBoxBottom(p, kL, 11500));
    QCOMPARE(w->totalsTop(), 11600.0);
    QCOMPARE(mdblTopOf(p, QStringLiteral("Totale Importo €")), 11600.0);
    QCOMPARE(mdblTopOf(p, QStringLiteral("Imponibile €")), 11600.0 + 682);
    for (const char *value : {"1.299,99", "2,50", "1.302,49", "22,00", "286,55", "1.589,04", "Bartolini",
                              "06/03/2026", "07/03/2026  09:30", "Scatole", "7,50", "4"})
        QVERIFY2(mPageItem(p, QString::fromUtf8(value)), value);
    // The invoice total and its label are bold even when the setting asks for regular values.
    QVERIFY(mPageItem(p, QStringLiteral("1.589,04"))->bold);
    QVERIFY(mPageItem(p, QStringLiteral("Totale Fattura €"))->bold);
    QVERIFY(!mPageItem(p, QStringLiteral("Imponibile Rit. Acc. €")));
    QCOMPARE(mPageItem(p, gstrTitleSuffix)->points, 7.0);
}

// The accompanying invoice's VAT summary and withholding values stand at
// the bottom of their rows.
void TestFrmStampaFatturaAcc::footValuesAtTheBottomOfTheirRows_data()
{
    mAddFootValueRows();
}

void TestFrmStampaFatturaAcc::footValuesAtTheBottomOfTheirRows()
{
    addSettingsRow();
    // The kit belongs to the preview window, so the pointer is good as long as that window lives.
    // Null tells the shared check that no preview came up. Number 8 can serve every data row, as
    // init makes a new environment for each.
    mRunFootValuesCase([](bool blnWithholding) -> const PrintKit * {
        save(fixture(8, 1, blnWithholding));
        frmStampaFatturaAcc *w = run(QStringLiteral("8"));
        return w ? &w->kit() : nullptr;
    }, Qt::AlignBottom);
}

// The company lines begin 100 beyond the logo's width from the margin,
// 5100 from it at least and 7000 at most.
void TestFrmStampaFatturaAcc::letterheadBesideTheLogo_data()
{
    mAddLetterheadLogoRows(LogoMeasure::Width);
}

void TestFrmStampaFatturaAcc::letterheadBesideTheLogo()
{
    addSettingsRow();
    mRunLetterheadLogoCase([]() -> const PrintKit * {
        save(fixture(9, 1, false));
        frmStampaFatturaAcc *w = run(QStringLiteral("9"));
        return w ? &w->kit() : nullptr;
    });
}

// The flow alone on a bare kit: a row ending exactly on the limit stays,
// one twip lower moves whole to the next page after the box is filled down
// to the limit, closed and given the foot.
void TestFrmStampaFatturaAcc::rowFlowAtTheLimit()
{
    const double limit = frmStampaFatturaAcc::mdblRowLimit(false);
    QCOMPARE(limit, 11500.0);
    // The withholding lines need 685 more in the foot, so the rows box ends that much higher:
    // 11500 - 685 = 10815.
    QCOMPARE(frmStampaFatturaAcc::mdblRowLimit(true), 10815.0);
    const QList<RowColumn> cols{{"Codice", 1000, Qt::AlignLeft}, {"Descrizione", 10176, Qt::AlignLeft}};
    for (const double over : {0.0, 1.0}) {
        PrintKit kit;
        kit.setMargins(300, 700, 300, 750);
        DocumentRowFlow flow(kit, cols, limit);
        // Measured on a row laid out by the same flow, so the test holds whatever height the font
        // gives.
        double rowHeight = flow.rowTable({"x"}).rowHeight(1);
        // Stands in for the page heading: rows on a new page begin at 5000, where the moved row is
        // looked for below.
        kit.setNewPageHandler([&] { kit.setY(5000); });
        QList<double> feet;
        flow.setPageFoot([&](double b) { feet << b; });
        kit.startDoc();
        // Three rows from here end exactly on the limit when over is 0, and 1 below it when over
        // is 1. The single unit decides whether the third row moves.
        kit.setY(limit - 3 * rowHeight + over);
        flow.begin();
        flow.placeRows(3, [](int i) { return QStringList{QString::number(i), QStringLiteral("riga")}; });
        const double b = flow.finish();
        kit.endDoc();
        if (over == 0) {
            QCOMPARE(kit.pageCount(), 1);
            QVERIFY(feet.isEmpty());
            QCOMPARE(b, limit);
            QCOMPARE(int(kit.page(1).textItems("2").size()), 1);
        } else {
            QCOMPARE(kit.pageCount(), 2);
            // The foot handler runs once, for the page that is continued. The last page does not
            // call it; finish() returns the box's bottom to the caller instead.
            QCOMPARE(feet, QList<double>{limit});
            QVERIFY(mblnHasBoxBottom(kit.page(1), kL, limit));
            QVERIFY(kit.page(1).textItems("2").isEmpty());
            QCOMPARE(mdblTopOf(kit.page(2), "2"), 5000.0);
            QVERIFY(mblnHasBoxBottom(kit.page(2), kL, limit));
        }
    }
}

void TestFrmStampaFatturaAcc::pagesAndContinuedFoot_data()
{
    QTest::addColumn<bool>("withholding");
    QTest::newRow("without withholding") << false;
    QTest::newRow("with withholding") << true;
}

void TestFrmStampaFatturaAcc::pagesAndContinuedFoot()
{
    QFETCH(bool, withholding);
    const double limit = withholding ? 10815 : 11500;
    // How many rows a page holds, measured on a one-row invoice.
    save(fixture(1, 1, withholding));
    frmStampaFatturaAcc *w = run(QStringLiteral("1"));
    QVERIFY(w);
    const PrintItem *first = mPageItem(w->kit().page(1), QStringLiteral("Articolo 1"));
    QVERIFY(first);
    // The space from the first row down to the limit, divided by a row's height and rounded down.
    // Measuring it keeps the page counts below valid with other fonts.
    const int perPage = int((limit - first->rect.top()) / first->rect.height());
    QVERIFY(perPage > 5);

    // Two full pages and one row more: with 20 rows to a page, 41 rows fill 20, 20 and 1.
    save(fixture(2, 2 * perPage + 1, withholding));
    addDueDate(2, 31, 3, kYear, QStringLiteral("100,00"));
    w = run(QStringLiteral("2"));
    QVERIFY(w);
    QCOMPARE(w->kit().pageCount(), 3);
    QCOMPARE(w->invoiceRows().rowCount(), 2 * perPage + 1);
    for (int pg = 1; pg <= 2; ++pg) {
        const PrintPage &p = w->kit().page(pg);
        // Closed at the limit, the continued foot 100 below at one height.
        QVERIFY(mblnHasBoxBottom(p, kL, limit));
        QCOMPARE(mdblTopOf(p, QStringLiteral("Totale Importo €")), limit + 100);
        QCOMPARE(mdblTopOf(p, QStringLiteral("Imponibile €")), limit + 100 + 682);
        // The withholding label belongs to the foot's layout and shows on continued pages too, but
        // its amounts wait for the last page.
        QCOMPARE(bool(mPageItem(p, QStringLiteral("Imponibile Rit. Acc. €"))), withholding);
        QVERIFY(mPageItem(p, QStringLiteral("Bartolini")));
        QVERIFY(mPageItem(p, QStringLiteral("06/03/2026")));
        QVERIFY(mPageItem(p, QStringLiteral("07/03/2026  09:30")));
        QVERIFY(mPageItem(p, QStringLiteral("Scatole")));
        // Amounts, weight and number of packages must not appear before the last page, where they
        // could be taken for the sums of that page. The transport data checked above is repeated
        // on each page.
        for (const char *absent : {"1.299,99", "2,50", "286,55", "1.589,04", "1.329,04", "260,00", "7,50", "4"})
            QVERIFY2(!mPageItem(p, QString::fromUtf8(absent)), absent);
        QVERIFY(dueDatesText(p).isEmpty());
        QVERIFY(mPageItem(p, QStringLiteral("Pagina %1 di 3").arg(pg)));
    }
    // Page 2 starts with the row that did not fit on page 1, "Pag. Nr." 2.
    const PrintPage &p2 = w->kit().page(2);
    // Exactly one item: the row has moved whole and is not printed again.
    QCOMPARE(int(p2.textItems(QStringLiteral("Articolo %1").arg(perPage + 1)).size()), 1);
    QVERIFY(mPageItem(p2, QStringLiteral("2")));
    const PrintPage &p3 = w->kit().page(3);
    QVERIFY(mPageItem(p3, QStringLiteral("3")));
    QVERIFY(mPageItem(p3, QStringLiteral("1.589,04")));
    QVERIFY(mPageItem(p3, QStringLiteral("7,50")));
    QVERIFY(dueDatesText(p3).contains(QStringLiteral("31/03/2026")));
    QCOMPARE(bool(mPageItem(p3, QStringLiteral("1.329,04"))), withholding);
    QVERIFY(mblnHasBoxBottom(p3, kL, limit));
}

// A row taller than a page's whole rows box flows: its lines fill the box
// of each page down to the limit, the page is closed with the continued
// foot, and the lines go on at the top of the next page's box, each
// printed once; the row after it and the amounts come on the last page.
void TestFrmStampaFatturaAcc::rowTallerThanAPage()
{
    for (const bool withholding : {false, true}) {
        // Both cases run in the same environment, so each needs an invoice number of its own.
        const qint64 number = withholding ? 13 : 3;
        const double limit = frmStampaFatturaAcc::mdblRowLimit(withholding);
        Invoice inv = fixture(number, 3, withholding);
        // The second of three rows, so the test sees both how the tall row starts below an
        // ordinary one and how an ordinary one follows it.
        inv.rows[1].description = mstrNumberedLines(200);
        save(inv);
        frmStampaFatturaAcc *w = run(QString::number(number));
        QVERIFY(w);
        const PrintKit &kit = w->kit();
        QStringList last{QStringLiteral("Articolo 3"), QStringLiteral("1.589,04")};
        if (withholding)
            last << QStringLiteral("1.329,04");
        mCheckFlowedRowDocument(kit, 200, kL, limit, last);
        // A failed check inside the helper returns from the helper alone. Without this line the
        // test would go on with a page model already found wrong.
        QVERIFY(!QTest::currentTestFailed());
        // From right below the first row; its other cells print once there;
        // every page has the foot at its place.
        QCOMPARE(kit.page(1).findText(QStringLiteral("riga 0"))->rect.top(),
                 mPageItem(kit.page(1), QStringLiteral("Articolo 1"))->rect.bottom());
        // The code is not repeated beside the lines that go on over the next pages.
        QCOMPARE(mlstAllTexts(kit).count(QStringLiteral("A02")), 1);
        QVERIFY(mPageItem(kit.page(1), QStringLiteral("A02")));
        for (int pg = 1; pg <= kit.pageCount(); ++pg)
            QCOMPARE(mdblTopOf(kit.page(pg), QStringLiteral("Totale Importo €")), limit + 100);
    }
}

void TestFrmStampaFatturaAcc::dueDates()
{
    // Across the year end: printed in date order.
    save(fixture(4, 1, false));
    // Added out of order on purpose, with the earliest date in the year before: by day and month
    // alone, 31/12/2025 would come last.
    addDueDate(4, 28, 2, 2026, QStringLiteral("3,00"));
    addDueDate(4, 31, 12, 2025, QStringLiteral("1,00"));
    addDueDate(4, 31, 1, 2026, QStringLiteral("2,00"));
    frmStampaFatturaAcc *w = run(QStringLiteral("4"));
    QVERIFY(w);
    const PrintItem *text = w->kit().page(1).findText(QStringLiteral("Scadenze"));
    QVERIFY(text);
    QCOMPARE(text->text, QStringLiteral(" Scadenze: \r\n 31/12/2025  -  € 1,00 \r\n 31/01/2026  -  € 2,00 \r\n"
                                        " 28/02/2026  -  € 3,00 "));
    QCOMPARE(text->rect.topLeft(), QPointF(kL + 8676, w->totalsTop()));
    QCOMPARE(text->points, 8.0);

    // Ten instalments, the two earliest across the year end: the eight latest print.
    save(fixture(5, 1, false));
    addDueDate(5, 15, 11, 2025, QStringLiteral("0,01"));
    addDueDate(5, 15, 12, 2025, QStringLiteral("0,02"));
    for (int m = 1; m <= 8; ++m)
        addDueDate(5, 10, m, 2026, QStringLiteral("%1,00").arg(m));
    w = run(QStringLiteral("5"));
    QVERIFY(w);
    // The limit takes the eight latest dates, 10/01 to 10/08/2026, so the two of 2025 drop out;
    // the ones kept are still printed in ascending order.
    QCOMPARE(w->dueDateRows().rowCount(), 8);
    const QString five = dueDatesText(w->kit().page(1));
    QVERIFY(!five.contains(QStringLiteral("2025")));
    // Each date is on a line of its own after the heading, so eight dates make eight line breaks.
    QCOMPARE(int(five.count(QStringLiteral("\r\n"))), 8);
    QVERIFY(five.indexOf(QStringLiteral("10/01/2026")) < five.indexOf(QStringLiteral("10/08/2026")));
    // An instalment tied with the eighth comes as well.
    addDueDate(5, 10, 1, 2026, QStringLiteral("9,99"));
    w = run(QStringLiteral("5"));
    QVERIFY(w);
    QCOMPARE(w->dueDateRows().rowCount(), 9);

    // Not asked for: none, whatever rows exist.
    TestEnv::exec(QStringLiteral("UPDATE tb_fatture_main SET B_FattStampaScadenze = 0 WHERE I_NumFattura = 5"));
    w = run(QStringLiteral("5"));
    QVERIFY(w);
    QVERIFY(dueDatesText(w->kit().page(1)).isEmpty());
}

void TestFrmStampaFatturaAcc::dataPhaseFailures()
{
    save(fixture(6, 1, false));
    // A number with no invoice, a text that is no number and an empty code must end alike: message
    // 100, no window and the data connection closed.
    for (const char *code : {"99", "abc", ""}) {
        m_env->messages().clear();
        QVERIFY2(!run(QString::fromLatin1(code)), code);
        QCOMPARE(m_env->messages().ids(), QList<int>{100});
        QVERIFY(!deMERVO().isOpen());
    }
    // No settings row: the same.
    TestEnv::exec(QStringLiteral("DELETE FROM tb_impostazioni"));
    // Messages pile up over the runs of a test, so they are cleared before each case for the exact
    // list below to hold.
    m_env->messages().clear();
    QVERIFY(!run(QStringLiteral("6")));
    QCOMPARE(m_env->messages().ids(), QList<int>{100});
}

void TestFrmStampaFatturaAcc::secondRunMeRebuildsInPlace()
{
    save(fixture(8, 1, false));
    Invoice other = fixture(9, 1, false);
    other.header.customerName = QStringLiteral("Bianchi S.r.l.");
    save(other);
    frmStampaFatturaAcc *first = run(QStringLiteral("8"));
    QVERIFY(first);
    frmStampaFatturaAcc *second = run(QStringLiteral("9"));
    // The same window is used again. One page with the new customer and without the old one shows
    // that its pages were replaced and not added to.
    QCOMPARE(second, first);
    QCOMPARE(second->kit().pageCount(), 1);
    QVERIFY(mPageItem(second->kit().page(1), QStringLiteral("Bianchi S.r.l.")));
    QVERIFY(!mPageItem(second->kit().page(1), QStringLiteral("Rossi S.p.A.")));
    QCOMPARE(second->pdfInfo().subject, QStringLiteral("Fattura n° 9"));
}

void TestFrmStampaFatturaAcc::printingWithoutAPrinter()
{
    save(fixture(10, 1, false));
    // Printing asked for without a printer: 209 and no window.
    QVERIFY(!run(QStringLiteral("10"), true));
    QCOMPARE(m_env->messages().ids(), QList<int>{209});

    // The preview needs no printer; only its print button says 209.
    m_env->messages().clear();
    frmStampaFatturaAcc *w = run(QStringLiteral("10"));
    QVERIFY(w && w->isVisible());
    QVERIFY(m_env->messages().ids().isEmpty());
    QTest::mouseClick(w->findChild<QAbstractButton *>(QStringLiteral("cmdStampa")), Qt::LeftButton);
    QCOMPARE(m_env->messages().ids(), QList<int>{209});
    // Closed so that the run below starts without a window; otherwise its null result would prove
    // nothing about printing.
    mClosePreviews();

    // With a printer: the print dialog, then no window stays.
    mSetPrinterCheck([] { return true; });
    int dialogs = 0;
    mSetPrintDialog([&dialogs](QPrinter &, QWidget *) {
        ++dialogs;
        // False stands for a print dialog that was cancelled: nothing goes to a printer, no
        // message appears and no window is left.
        return false;
    });
    m_env->messages().clear();
    QVERIFY(!run(QStringLiteral("10"), true));
    QCOMPARE(dialogs, 1);
    QVERIFY(m_env->messages().ids().isEmpty());
}

void TestFrmStampaFatturaAcc::pdfReadBack()
{
    if (!mblnPdfToolsFound())
        QSKIP("poppler-utils is not installed");
    save(fixture(1, 1, false));
    frmStampaFatturaAcc *w = run(QStringLiteral("1"));
    const PrintItem *first = mPageItem(w->kit().page(1), QStringLiteral("Articolo 1"));
    const int perPage = int((11500 - first->rect.top()) / first->rect.height());
    // One row more than a page holds, which makes exactly two pages, so both page numbers can be
    // looked for in the file.
    save(fixture(11, perPage + 1, false));
    addDueDate(11, 5, 4, kYear, QStringLiteral("794,52"));
    addDueDate(11, 5, 5, kYear, QStringLiteral("794,52"));
    w = run(QStringLiteral("11"));
    QVERIFY(w);
    QCOMPARE(w->kit().pageCount(), 2);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fattura.pdf"));
    mSavePdfAs(w, path);
    QCOMPARE(m_env->messages().ids(), QList<int>{258});

    const QString text = mstrPdfText(path);
    QVERIFY(!text.isEmpty());
    // The due dates are expected here with single blanks around the dash, while the page model has
    // two: the text read back from the PDF does not keep the spacing.
    for (const char *expected : {"Rossi S.p.A.", "Fattura", "Num. Fattura", "1.589,04", "05/04/2026 - € 794,52",
                                 "05/05/2026 - € 794,52", "Pagina 1 di 2", "Pagina 2 di 2"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    const QString info = mstrPdfInfo(path);
    QVERIFY(!info.isEmpty());
    // pdfinfo pads its labels, hence the run of blanks. The line end closes the match, so that a
    // subject such as "n° 110" would not pass.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Subject:\\s+Fattura n° 11\\n"))), qPrintable(info));
}

void TestFrmStampaFatturaAcc::openerPreviewsASavedInvoice()
{
    save(fixture(12, 2, false));
    // Registers the sales windows by name. The test then opens the preview through that name
    // alone, as other screens do, without calling the class.
    mWireSales();
    QVERIFY(mblnWindowAvailable(QStringLiteral("frmStampaFatturaAcc")));
    QVariantList args{QStringLiteral("12"), false};
    mintRunWindow(QStringLiteral("frmStampaFatturaAcc"), args);
    mSettlePreviews();
    // The opener hands back no window pointer, so the preview is looked up among the application's
    // top-level widgets.
    frmStampaFatturaAcc *w = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<frmStampaFatturaAcc *>(top))
            w = f;
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->invoiceRow().text(ipNumber, 0), QStringLiteral("12"));
    QVERIFY(mPageItem(w->kit().page(1), QStringLiteral("Articolo 2")));
}

QTEST_MAIN(TestFrmStampaFatturaAcc)
#include "tst_frmstampafatturaacc.moc"
