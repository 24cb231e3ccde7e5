// The printed due-date lists opened as the due-date list opens them (the
// openers "rptListScadenze" and "rptListScadenzeAcquisti" with the period
// text, the period and the paid filter): rows and total over a small
// fixture, the period and paid filters, the purchase instalments without
// their "AC" registration left out, the page model of the sections and the
// page flow, one window re-run in place, message 100 and no window on a data
// file that cannot be opened, 209 without a printer and the PDF.
#include "core/dataenv.h"
#include "core/globals.h"
#include "core/openers.h"
#include "pagemodel.h"
#include "reports/duedatereports.h"
#include "reports/reportswiring.h"
#include "reports/statisticsreports.h"
#include "testharness.h"
#include "ui/print/printenv.h"
#include "ui/print/printtext.h"

#include <QAbstractButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A sales instalment: invoice number and year, due day, month text and
// year, order, customer, amount, paid.
void addSale(int intInvoice, int intInvoiceYear, const QVariant &vntDay, const QString &strMonth, int intYear,
             int intOrder, const QVariant &vntCustomer, const QString &strAmount, int intPaid)
{
    // Day and customer are variants so that a test can store NULL, and the amount goes in as text,
    // comma included. intOrder is month times 100 plus day, so 5 March is 305, and the expected
    // lists follow it. A paid instalment is -1, an unpaid one 0.
    TestEnv::exec(QStringLiteral("INSERT INTO tb_scadenze (I_NumFattura, N_FattAnno, A_ScaGiorno, A_ScaMese, N_ScaAnno, "
                                 "N_ScaOrdine, A_ScaCliente, A_ScaImportoTot, B_ScaPagata) VALUES (?, ?, ?, ?, ?, ?, ?, "
                                 "?, ?)"),
                  {intInvoice, intInvoiceYear, vntDay, strMonth, intYear, intOrder, vntCustomer, strAmount, intPaid});
}

// The purchase counterpart of addSale. Protocol number and document year together are what a
// registration has to match for the instalment to be printed.
void addPurchase(int intProtocol, int intDocYear, const QString &strDay, const QString &strMonth, int intYear,
                 int intOrder, const QString &strSupplier, const QString &strAmount, int intPaid)
{
    TestEnv::exec(QStringLiteral("INSERT INTO tb_scadenze_acquisti (I_NumProtocollo, N_DocAnno, A_ScaGiorno, A_ScaMese, "
                                 "N_ScaAnno, N_ScaOrdine, A_ScaFornitore, A_ScaImportoTot, B_ScaPagata) VALUES (?, ?, "
                                 "?, ?, ?, ?, ?, ?, ?)"),
                  {intProtocol, intDocYear, strDay, strMonth, intYear, intOrder, strSupplier, strAmount, intPaid});
}

// The registration number is the protocol plus 100, so the two differ and a join on the wrong
// column would find nothing. The document month is fixed at 2, and a NULL day can be passed to
// leave the document date incomplete.
void addRegistration(int intProtocol, int intYear, const QString &strMovement, const QString &strDocument,
                     const QVariant &vntDocDay)
{
    TestEnv::exec(QStringLiteral("INSERT INTO tb_prima_nota_main (I_NumRegistrazione, N_RegAnno, N_RegNumProtocollo, "
                                 "A_RegCausaleContMovimento, A_RegNumDocumento, A_RegDocGiorno, A_RegDocMese, "
                                 "A_RegDocAnno) VALUES (?, ?, ?, ?, ?, ?, '2', ?)"),
                  {intProtocol + 100, intYear, intProtocol, strMovement, strDocument, vntDocDay,
                   QString::number(intYear)});
}

// The sales fixture of working year 2025.
void salesFixture()
{
    // The months are stored both as "3" and "03", and both have to count as March. The amounts are
    // picked so that each filter gives a total of its own.
    addSale(1, 2025, "5", "3", 2025, 305, "Rossi", "1.234,56", 0);
    addSale(2, 2025, "10", "03", 2025, 310, "Bianchi", "0,44", -1);
    addSale(7, 2024, "20", "3", 2025, 320, "Verdi", "12,5", 0);      // a 2024 invoice due in 2025
    addSale(9, 2025, "15", "3", 2026, 315, "Neri", "500,00", 0);     // a 2025 invoice due in 2026
    addSale(3, 2025, "1", "4", 2025, 401, QVariant(), "-20,00", 0);  // no customer: an empty line
    addSale(4, 2025, QVariant(), "4", 2025, 400, "Gialli", "x", -1); // no day: no date; no amount: 0
}

// Goes through the registered opener and then looks for the window, since the opener hands back no
// pointer here. The result is nullptr when the run left no window open.
DueDateListReport *runOpener(const QString &strName, const QString &strScadenze, int intPeriodo, int intTipo)
{
    QVariantList args{strScadenze, intPeriodo, intTipo};
    mintRunWindow(strName, args);
    mSettlePreviews();
    // Both lists share one base class, so the object name tells them apart. An unloaded window may
    // still be among the top-level widgets until it is deleted, hence the isUnloaded() test.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *r = qobject_cast<DueDateListReport *>(w); r && !r->isUnloaded() && r->objectName() == strName)
            return r;
    return nullptr;
}

// The due dates printed (an empty date prints nothing) and the invoices.
QStringList dates(const PrintKit &kit) { return mlstReportColumn(kit, 0, 1020); }
// In filters() a fetched column has the same name and hides this function, which is why it is
// called there as ::invoices.
QStringList invoices(const PrintKit &kit) { return mlstReportColumn(kit, 1247, 7470); }

}  // namespace

// Unlike the openers, which are wired once, the environment is rebuilt for each test and each data
// row, so every row starts from empty tables and writes its own fixture.
class TestDueDateReports : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void salesRowsAndTotal();
    void filters_data();
    void filters();
    void purchasesNeedTheirRegistration();
    void noRowsAndOneWindow();
    void pageFlow_data();
    void pageFlow();
    void unopenableDataFile();
    void noPrinterAndPdf();
    void designTimeCommandsGiveTheColumnsOfTheRun();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestDueDateReports::initTestCase()
{
    mWireReports();
}

void TestDueDateReports::init()
{
    m_env = std::make_unique<TestEnv>();
    // The lists select by the year an instalment falls due, and this is the year they use: with
    // 2025, an invoice of 2024 due in 2025 is printed and one of 2025 due in 2026 is not.
    gintFiscalYear = 2025;
    // A check that answers false stands for a machine without a printer, whatever the test machine
    // has.
    mSetPrinterCheck([] { return false; });
}

void TestDueDateReports::cleanup()
{
    // An open preview keeps the shared connection open, so the windows must go before the check
    // below, and the environment last of all.
    mClosePreviews();
    QVERIFY(!deMERVO().isOpen());
    mSetPrinterCheck({});
    m_env.reset();
}

void TestDueDateReports::salesRowsAndTotal()
{
    salesFixture();
    // Period 3 with paid filter 0 asks for the unpaid instalments of March; "Marzo" is just the
    // text shown in the header.
    DueDateListReport *w = runOpener(QStringLiteral("rptListScadenze"), QStringLiteral("Marzo"), 3, 0);
    QVERIFY(w && w->isVisible());
    QVERIFY(m_env->messages().ids().isEmpty());
    QCOMPARE(w->windowTitle(), QStringLiteral("Anteprima di stampa - Lista Scadenze Vendite"));
    QCOMPARE(w->dataMember(), QStringLiteral("ListScadenzeVendite"));
    const PrintPage &page = w->kit().page(1);
    QString why;
    // Amounts are printed as they are stored, so "12,5" keeps its single decimal, while the total
    // is formatted: 1.234,56 + 12,5 gives 1.247,06.
    QVERIFY2(mblnInOrder(page.texts(),
                         {"Lista Scadenze Vendite", "Scadenze di:", "Marzo", "Tipo:", "Non Pagate", "Data", "Cliente",
                          "Fattura", "Importo Totale  €", "Pagata", "5/3/2025", "Rossi", "1/2025", "1.234,56", "No",
                          "20/3/2025", "Verdi", "7/2024", "12,5", "No", "Totale  €:", "1.247,06", "Data:", "Ora:"},
                         &why),
             qPrintable(why));
    QCOMPARE(mlstReportPageFooter(page), (QStringList{"Pagina", "1", "di", "1"}));
    // The header's captions and the first block where the design puts them.
    QCOMPARE(mdblTopOf(page, QStringLiteral("Marzo")), 1440 + 680.0);
    QCOMPARE(mPageItem(page, QStringLiteral("Marzo"))->bold, true);
    // Positions add up from the top margin of 1440, the report header of 2595 and one block of
    // 1695 for each row before this one. The second date is thus at 1440 + 2595 + 1695 + 113 =
    // 5843.
    QCOMPARE(mdblTopOf(page, QStringLiteral("5/3/2025")), 1440 + 2595 + 113.0);
    QCOMPARE(mdblTopOf(page, QStringLiteral("1/2025")), 1440 + 2595 + 454.0);
    QCOMPARE(mdblTopOf(page, QStringLiteral("20/3/2025")), 1440 + 2595 + 1695 + 113.0);
    // The report footer after the second block: total at 454, date at 907.
    const double footer = 1440 + 2595 + 2 * 1695;
    // With two rows the footer begins at 1440 + 2595 + 3390 = 7425, which puts the total at 7879
    // and the date at 8332.
    QCOMPARE(mdblTopOf(page, QStringLiteral("1.247,06")), footer + 454);
    QVERIFY(mPageItem(page, QStringLiteral("1.247,06"))->bold);
    QCOMPARE(mdblTopOf(page, QStringLiteral("Data:")), footer + 907);
}

// Every row runs over the same six instalments, so the expected invoices and totals can be worked
// out from salesFixture() alone.
void TestDueDateReports::filters_data()
{
    QTest::addColumn<int>("periodo");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("invoices");  // in order
    QTest::addColumn<QString>("total");
    QTest::newRow("March unpaid") << 3 << 0 << "Non Pagate" << QStringList{"1/2025", "7/2024"} << "1.247,06";
    // This instalment is stored with month "03" and paid as -1, so it is found only if the month
    // is compared as a number and -1 counts as paid.
    QTest::newRow("March paid: month 03") << 3 << 1 << "Pagate" << QStringList{"2/2025"} << "0,44";
    QTest::newRow("March all") << 3 << 2 << "Tutte" << QStringList{"1/2025", "2/2025", "7/2024"} << "1.247,50";
    QTest::newRow("any other code: all") << 3 << 7 << "Tutte" << QStringList{"1/2025", "2/2025", "7/2024"}
                                         << "1.247,50";
    // The amount "x" counts as 0, leaving -20,00 as the total. The instalment without a day has
    // order 400 and so comes before the one of 1 April, 401.
    QTest::newRow("April: no day, no customer") << 4 << 2 << "Tutte" << QStringList{"4/2025", "3/2025"} << "-20,00";
    // Period 0 drops the month condition but keeps the year: 1.247,06 of March less the 20,00 of
    // April is 1.227,06.
    QTest::newRow("whole year unpaid") << 0 << 0 << "Non Pagate" << QStringList{"1/2025", "7/2024", "3/2025"}
                                       << "1.227,06";
    QTest::newRow("whole year all") << 0 << 2 << "Tutte"
                                    << QStringList{"1/2025", "2/2025", "7/2024", "4/2025", "3/2025"} << "1.227,50";
    QTest::newRow("December: none") << 12 << 2 << "Tutte" << QStringList{} << "0,00";
}

void TestDueDateReports::filters()
{
    QFETCH(int, periodo);
    QFETCH(int, tipo);
    QFETCH(QString, caption);
    QFETCH(QStringList, invoices);
    QFETCH(QString, total);
    salesFixture();
    DueDateListReport *w = runOpener(QStringLiteral("rptListScadenze"), QStringLiteral("Periodo"), periodo, tipo);
    QVERIFY(w);
    QVERIFY(m_env->messages().ids().isEmpty());
    const QStringList texts = mlstAllTexts(w->kit());
    QVERIFY(texts.contains(caption));
    QCOMPARE(::invoices(w->kit()), invoices);
    // A due date without its day prints no date, one without customer no name.
    QCOMPARE(::dates(w->kit()).size(), invoices.size() - int(invoices.contains(QStringLiteral("4/2025"))));
    QCOMPARE(texts.value(texts.indexOf(QStringLiteral("Totale  €:")) + 1), total);
    QVERIFY(!texts.contains(QStringLiteral("Neri")));  // due in 2026
}

// Four instalments, of which two may appear. What decides is an "AC" registration with the same
// protocol and the same year.
void TestDueDateReports::purchasesNeedTheirRegistration()
{
    addPurchase(4, 2025, "31", "3", 2025, 331, "Fornitore A", "100,00", 0);
    addRegistration(4, 2025, "AC", "F-12", "28");
    addPurchase(5, 2025, "15", "03", 2025, 315, "Fornitore B", "50,00", 0);  // only a "VE" registration
    addRegistration(5, 2025, "VE", "X-1", "1");
    addPurchase(6, 2024, "20", "3", 2025, 320, "Fornitore C", "200,00", -1);
    // Without its day the whole document line stays blank, not just the date, yet the instalment
    // is printed and counted.
    addRegistration(6, 2024, "AC", "F-7", QVariant());  // no document day: an empty line
    // Protocol 4 is registered for 2025, so matching on the number without the year would let this
    // one in.
    addPurchase(4, 2024, "21", "3", 2025, 321, "Fornitore D", "7,00", 0);  // protocol 4 of 2024: none

    DueDateListReport *w = runOpener(QStringLiteral("rptListScadenzeAcquisti"), QStringLiteral("Marzo"), 3, 2);
    QVERIFY(w);
    QVERIFY(m_env->messages().ids().isEmpty());
    QCOMPARE(w->windowTitle(), QStringLiteral("Anteprima di stampa - Lista Scadenze Acquisti"));
    const PrintPage &page = w->kit().page(1);
    const QStringList texts = page.texts();
    QString why;
    // Order 320 comes before 331 although it was inserted later. The total is 100,00 + 200,00; the
    // 50,00 and 7,00 of the two left out must not be in it.
    QVERIFY2(mblnInOrder(texts, {"Lista Scadenze Acquisti", "Tutte", "Data", "Fornitore", "Protocollo", "Fattura",
                                 "Importo Totale  €", "Pagata", "20/3/2025", "Fornitore C", "6/2024", "200,00", "Si",
                                 "31/3/2025", "Fornitore A", "4/2025", "F-12 - 28/2/2025", "100,00", "No",
                                 "Totale  €:", "300,00"},
                         &why),
             qPrintable(why));
    for (const char *absent : {"Fornitore B", "Fornitore D", "50,00", "F-7 - /2/2024"})
        QVERIFY2(!texts.contains(QString::fromUtf8(absent)), absent);
    // The purchases' taller sections: the header of 2940, blocks of 2010,
    // the supplier's document on the third line.
    QCOMPARE(mdblTopOf(page, QStringLiteral("Protocollo")), 1440 + 1474.0);
    QCOMPARE(mdblTopOf(page, QStringLiteral("20/3/2025")), 1440 + 2940 + 113.0);
    // The second block starts at 1440 + 2940 + 2010 = 6390 and its document line stands 794 below,
    // at 7184.
    QCOMPARE(mdblTopOf(page, QStringLiteral("F-12 - 28/2/2025")), 1440 + 2940 + 2010 + 794.0);
    QCOMPARE(mdblTopOf(page, QStringLiteral("300,00")), 1440 + 2940 + 2 * 2010 + 454.0);
}

void TestDueDateReports::noRowsAndOneWindow()
{
    // The pointer is guarded so that the end of the test can see the window being deleted.
    QPointer<DueDateListReport> w = runOpener(QStringLiteral("rptListScadenze"), QStringLiteral("Gennaio"), 1, 0);
    QVERIFY(w);
    QCOMPARE(w->kit().pageCount(), 1);
    const PrintPage &page = w->kit().page(1);
    QVERIFY(mblnInOrder(page.texts(), {"Lista Scadenze Vendite", "Gennaio", "Pagata", "Totale  €:", "0,00", "Data:"}));
    QCOMPARE(mdblTopOf(page, QStringLiteral("0,00")), 1440 + 2595 + 454.0);
    QCOMPARE(mlstReportPageFooter(page), (QStringList{"Pagina", "1", "di", "1"}));
    // The connection stays open for as long as the window does, which is why closing the window is
    // checked against it further down.
    QVERIFY(deMERVO().isOpen());

    // Another "Lista": the same window, filled again.
    salesFixture();
    // The rows were added after the first run, so finding them shows that the query was run again.
    // The date keeps the stored month text, "10/03/2025".
    QCOMPARE(runOpener(QStringLiteral("rptListScadenze"), QStringLiteral("Tutte"), 0, 1), w.data());
    QVERIFY(mblnInOrder(w->kit().page(1).texts(), {"Tutte", "Pagate", "10/03/2025", "Totale  €:", "0,44"}));
    int windows = 0;
    for (QWidget *top : QApplication::topLevelWidgets())
        windows += qobject_cast<DueDateListReport *>(top) && top->isVisible();
    QCOMPARE(windows, 1);
    // Closing it closes the shared connection.
    w->close();
    // Closing just schedules the deletion; the pending events have to run before the pointer turns
    // null.
    mSettlePreviews();
    QVERIFY(w.isNull());
    QVERIFY(!deMERVO().isOpen());
}

// Worked for the sales: five blocks end at 4035 + 5 * 1695 = 12510 and the footer of 1245 at
// 13755, one page. A sixth block ends at 14205 and still fits, but the footer would end at 15450
// and moves to page 2. With 13 rows, seven blocks on page 2 end at 13305 and the footer, due to
// end at 14550, goes to page 3.
void TestDueDateReports::pageFlow_data()
{
    QTest::addColumn<bool>("purchases");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");
    for (const auto &[n, p] : {std::pair{5, 1}, {6, 2}, {12, 2}, {13, 3}})
        QTest::addRow("sales %d", n) << false << n << p;
    QTest::newRow("purchases 4") << true << 4 << 1;
    QTest::newRow("purchases 5") << true << 5 << 2;
}

void TestDueDateReports::pageFlow()
{
    QFETCH(bool, purchases);
    QFETCH(int, rows);
    QFETCH(int, pages);
    for (int i = 1; i <= rows; ++i) {
        if (purchases) {
            addPurchase(i, 2025, QString::number(i), "5", 2025, 500 + i, QStringLiteral("F%1").arg(i), "1,00", 0);
            // Each purchase needs its registration, or it would be left out and the row count
            // would be wrong.
            addRegistration(i, 2025, "AC", QStringLiteral("D%1").arg(i), "1");
        } else {
            addSale(i, 2025, QString::number(i), "5", 2025, 500 + i, QStringLiteral("C%1").arg(i), "1,00", 0);
        }
    }
    DueDateListReport *w = runOpener(purchases ? QStringLiteral("rptListScadenzeAcquisti")
                                               : QStringLiteral("rptListScadenze"),
                                     QStringLiteral("Maggio"), 5, 0);
    QVERIFY(w);
    const PrintKit &kit = w->kit();
    QCOMPARE(kit.pageCount(), pages);
    // Every row here has a day, so the number of dates over all the pages is the number of rows
    // printed, none lost or doubled at a break.
    QCOMPARE(::dates(kit).size(), rows);
    // The number of blocks page 1 can hold, whether or not the footer still fits below them: six
    // of 1695 or four of 2010.
    const int firstPage = purchases ? 4 : 6;
    const double detail = purchases ? 2010 : 1695;
    for (int p = 1; p <= pages; ++p) {
        const PrintPage &page = kit.page(p);
        // The page count has to be right on page 1 too, so it must be filled in after the whole
        // list has been laid out.
        QCOMPARE(mlstReportPageFooter(page), (QStringList{"Pagina", QString::number(p), "di", QString::number(pages)}));
        QCOMPARE(bool(page.findText(QStringLiteral("Scadenze di:"))), p == 1);
        // Nothing may reach into the bottom margin of 1440; the tiny allowance absorbs the
        // rounding of summed coordinates.
        for (const PrintItem &it : page.items)
            QVERIFY(it.rect.bottom() <= kA4Height - 1440 + 1e-6);
    }
    // Page 2 starts at the top margin (no page header): with the next
    // block, or with the report footer alone.
    if (pages > 1 && rows > firstPage)
        QCOMPARE(mdblTopOf(kit.page(2), (purchases ? QStringLiteral("F") : QStringLiteral("C")) + QString::number(firstPage + 1)),
                 1440 + 113.0);
    else if (pages > 1)
        QCOMPARE(mdblTopOf(kit.page(2), QStringLiteral("Totale  €:")), 1440 + 454.0);
    // On one page the footer ends where the table says (13755, 13665).
    if (pages == 1)
        QCOMPARE(mdblTopOf(kit.page(1), QStringLiteral("Data:")) - 907 + 1245,
                 (purchases ? 4380.0 : 4035.0) + rows * detail + 1245);
    QCOMPARE(mlstAllTexts(kit).filter(QStringLiteral("Totale  €:")).size(), 1);
}

void TestDueDateReports::unopenableDataFile()
{
    QTemporaryDir other;
    mWriteUnopenableDataFile(other.path());
    deMERVO().setConnectionFolder(other.path());
    for (const QString &name : {QStringLiteral("rptListScadenze"), QStringLiteral("rptListScadenzeAcquisti")}) {
        // Each opener must raise its own message 100, so the one from the previous round is
        // cleared.
        m_env->messages().clear();
        QVERIFY(!runOpener(name, QStringLiteral("Tutte"), 0, 2));
        QCOMPARE(m_env->messages().ids(), QList<int>{100});
        QCOMPARE(m_env->messages().last().kind, int(MsgKind::Error));
    }
    // The temporary folder disappears at the end of this function, so the shared connection must
    // not go on pointing to it.
    deMERVO().setConnectionFolder(QString());
}

void TestDueDateReports::noPrinterAndPdf()
{
    salesFixture();
    DueDateListReport *w = runOpener(QStringLiteral("rptListScadenze"), QStringLiteral("Marzo"), 3, 0);
    QVERIFY(w && w->isVisible());
    // The check installed in init() reports no printer, so the click ends in message 209 and the
    // preview stays open for the PDF part.
    QTest::mouseClick(w->findChild<QAbstractButton *>(QStringLiteral("cmdStampa")), Qt::LeftButton);
    QCOMPARE(m_env->messages().ids(), QList<int>{209});
    QVERIFY(w->isVisible());

    if (!mblnPdfToolsFound())
        QSKIP("poppler-utils is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scadenze.pdf"));
    mSavePdfAs(w, path);
    const QString text = mstrPdfText(path);
    QVERIFY2(text.contains(QStringLiteral("Lista Scadenze Vendite")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Rossi")) && text.contains(QStringLiteral("1.247,06")));
}

// No fixture is written: the test compares column lists and command texts, which do not depend on
// any rows.
void TestDueDateReports::designTimeCommandsGiveTheColumnsOfTheRun()
{
    // The commands as registered (before any run) select the columns the
    // reports bind; every run replaces the text and keeps the command's name
    // as the data member.
    PrintPreviewWindow::instance<rptListScadenze>();
    PrintPreviewWindow::instance<rptListScadenzeAcquisti>();
    PrintPreviewWindow::instance<rptStatData>();
    PrintPreviewWindow::instance<rptStatCliente>();
    const QStringList names{"ListScadenzeVendite", "ListScadenzeAcquisti", "Statistiche_Data", "Statistiche_Cliente"};
    // The columns are read over an open connection. It is closed again before the runs, which have
    // to open it themselves.
    QVERIFY(deMERVO().openConnection());
    QList<QStringList> designed;
    for (const QString &name : names) {
        designed << deMERVO().commandColumns(name);
        QVERIFY2(!designed.last().isEmpty(), qPrintable(name));
    }
    deMERVO().closeConnection();
    // All four windows stay open together on the one shared connection, and each must leave the
    // commands of the others as they are.
    QList<ReportDesigner *> runs{
        runOpener(QStringLiteral("rptListScadenze"), QStringLiteral("Tutte"), 0, 2),
        runOpener(QStringLiteral("rptListScadenzeAcquisti"), QStringLiteral("Tutte"), 0, 2),
        mRunPreview<rptStatData>(QStringLiteral("1/1/2025"), QStringLiteral("31/12/2025")),
        mRunPreview<rptStatCliente>(QStringLiteral("1"), QStringLiteral("Rossi"))};
    for (int i = 0; i < names.size(); ++i) {
        QVERIFY(runs.at(i));
        QCOMPARE(runs.at(i)->dataMember(), names.at(i));
        // The run may change the conditions but not the columns, since the fields of the report
        // are bound to them by name.
        QCOMPARE(deMERVO().commandColumns(names.at(i)), designed.at(i));
        QVERIFY(deMERVO().commandText(names.at(i)).contains(QStringLiteral("WHERE")));
    }
    QVERIFY(m_env->messages().ids().isEmpty());
}

QTEST_MAIN(TestDueDateReports)
#include "tst_duedatereports.moc"
