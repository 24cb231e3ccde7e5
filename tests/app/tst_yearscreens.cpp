// The main windows of a working year, with rows in them, opened from the
// main window's menu keys as the user opens them: the invoice register, the
// posting window (whose run writes the journal, the cards and the
// instalments the next windows show), the journal list, a customer's
// account card, the sales schedule, the VAT settlement of the first
// quarter, a delivery note's rows in its wizard and the stock card of an
// article. Each is checked to show its rows and texts; with
// MERVO_SCREENSHOT_DIR set (scripts/screenshots.sh) each is also saved
// there as a PNG.
#include "mainwindowdriver.h"
#include "pagemodel.h"
#include "screenshots.h"

#include "core/amounts.h"
#include "reports/vatsettlementwindows.h"
#include "ui/appsetup.h"
#include "ui/documentlistwindow.h"
#include "ui/documentwizard.h"
#include "accounting/data/journalstore.h"
#include "../accounting/postingfixture.h"
#include "../purchases/purchaseregistration.h"
#include "../reports/reportfixture.h"
#include "../warehouse/stockfixture.h"
#include "deferredinvoicefixture.h"

#include <QTreeWidget>

#include <memory>

namespace {

constexpr int kYear = PostingFixture::kYear;

QString money(qint64 lngCents) { return mstrMoneyText(double(lngCents) / 100); }

// An invoice of the year taxed at 22 %, not posted yet.
void invoice(qint64 number, const char *day, const char *month, qint64 customer, const QString &strName,
             qint64 lngTaxableCents)
{
    const qint64 lngVat = (lngTaxableCents * 22 + 50) / 100;
    PostingFixture::Document d;
    d.number = number;
    d.day = QString::fromLatin1(day);
    d.month = QString::fromLatin1(month);
    d.customer = customer;
    d.customerName = strName;
    d.taxableTotal = money(lngTaxableCents);
    d.vatTotal = money(lngVat);
    d.total = money(lngTaxableCents + lngVat);
    d.vatSlots[0] = {d.taxableTotal, QStringLiteral("22"), QStringLiteral("Iva 22%"), d.vatTotal};
    d.vatSlots[1] = {};
    PostingFixture::addInvoice(d);
}

// A customer on the revenue account of the chart.
qint64 customer(const QString &strName)
{
    const qint64 code = reportfixture::addParty(strName, QStringLiteral("CLI"));
    TestEnv::exec("UPDATE tb_clienti SET A_CodConto = '0501', A_CodPagamento = 'RB', A_CodIva = '22' "
                  "WHERE I_CodCliente = ?",
                  {code});
    return code;
}

// A supplier's bill of January (1.000,00 and 220,00 VAT), registered in
// the journal with its purchase document.
void purchase()
{
    TestEnv::exec("INSERT INTO tb_causali_contabili_main (A_CodCausale, A_CauDescrizione, A_CauMovimento) "
                  "VALUES ('1', 'Fattura di acquisto', 'AC')");
    TestEnv::exec("INSERT INTO tb_gruppi (A_CodGruppo, A_GruppoDescrizione, A_GruppoTipo) VALUES "
                  "('FOR', 'Fornitori', 'F'), ('COS', 'Costi', '')");
    TestEnv::exec("INSERT INTO tb_conti (A_CodConto, A_ContoDescrizione, A_CodGruppo, A_ContoTipo) "
                  "VALUES ('C01', 'Merci c/acquisti', 'COS', 'N')");
    const QString strName = QStringLiteral("Utensileria Lombarda S.p.A.");
    const qint64 supplier = reportfixture::addParty(strName, QStringLiteral("FOR"));
    JournalEntry e = purchaseRegistration(kYear);
    e.reasonDescription = QStringLiteral("Fattura di acquisto");
    e.day = QStringLiteral("08");
    e.month = QStringLiteral("01");
    e.docDay = QStringLiteral("07");
    e.docMonth = QStringLiteral("01");
    e.protocol = QStringLiteral("1");
    e.lines[0].account = QString::number(supplier);
    e.lines[0].description = strName;
    QVERIFY(JournalStore::insert(DbConn(), e, PurchaseSupplier{QString::number(supplier), strName}).ok());
}

// The first half of the year: three customers, a supplier, eight invoices,
// two delivery notes, the warehouse's worked example.
void fillTheYear()
{
    stockfixture::workedExample();
    PostingFixture::all();
    purchase();
    // Alfa is the posting data's customer 42.
    const QString alfaName = QStringLiteral("Alfa Spa"), bianchiName = QStringLiteral("Bianchi Edilizia S.r.l."),
                  neriName = QStringLiteral("Ferramenta Neri");
    const qint64 alfa = 42, bianchi = customer(bianchiName), neri = customer(neriName);
    invoice(1, "09", "01", alfa, alfaName, 125000);
    invoice(2, "21", "01", bianchi, bianchiName, 48050);
    invoice(3, "06", "02", neri, neriName, 21990);
    invoice(4, "27", "02", alfa, alfaName, 310000);
    invoice(5, "14", "03", bianchi, bianchiName, 92500);
    invoice(6, "31", "03", alfa, alfaName, 67520);
    invoice(7, "11", "04", neri, neriName, 15400);
    invoice(8, "08", "05", alfa, alfaName, 204000);
    TestEnv::exec("UPDATE tb_fatture_main SET A_FattCausale = 'Vendita'");

    using namespace deferredfixture;
    insertNote(1, "12", "05", kYear, int(alfa));
    insertNoteRow(1, kYear, "SART", "A1", "Vite a brugola M6 x 30", "200,00", "0,35");
    insertNoteRow(1, kYear, "SART", "B2", "Bullone testa esagonale M10", "50,00", "1,20", "10,00");
    insertNoteRow(1, kYear, "SART", "B2", "Bullone testa esagonale M12", "25,00", "1,65");
    insertNoteRow(1, kYear, "COMM", "", "Consegna in cantiere, scarico a cura del cliente", "");
    insertNote(2, "20", "05", kYear, int(bianchi));
    insertNoteRow(2, kYear, "SART", "A1", "Vite a brugola M8 x 40", "100,00", "0,48");
    TestEnv::exec("INSERT INTO tb_causali (A_CodCausale, A_CauDescrizione) VALUES ('V', 'Vendita')");
    TestEnv::exec("UPDATE tb_bolle_main SET A_CodCausale = 'V', A_BollaCliente = (SELECT A_CliRagioneSociale "
                  "FROM tb_clienti c WHERE c.I_CodCliente = tb_bolle_main.I_CodCliente)");
}

// A register opened with a menu key, showing every period.
RegisterUi registerOf(void (*fnKey)(), const char *name)
{
    const RegisterUi ui = mOpenRegister(fnKey, name);
    if (ui.w) {
        ui.choosePeriod(QStringLiteral("Tutte"));
        mblnWaitFor([&] { return ui.w->tag().isEmpty(); });
    }
    return ui;
}

} // namespace

class TestYearScreens : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void invoiceRegister();
    void postingWindow();
    void journalList();
    void customerCard();
    void salesSchedule();
    void vatSettlement();
    void deliveryNoteRows();
    void stockCard();

private:
    QImage shotOfMain(const char *name) { return mShot(mdifrmMain::instance(), QString::fromLatin1(name)); }
    std::unique_ptr<TestEnv> m_env;
};

void TestYearScreens::initTestCase()
{
    m_env = std::make_unique<TestEnv>();
    // The application's icon and the toolkit's Italian texts, as at start-up.
    mSetUpApplication();
    fillTheYear();
    if (QTest::currentTestFailed())
        return;
    mStartMainWindow(kYear, QDate(kYear, 6, 16));
}

void TestYearScreens::cleanupTestCase()
{
    mClosePreviews();
    mStopMainWindow();
    m_env.reset();
}

void TestYearScreens::invoiceRegister()
{
    const RegisterUi ui = registerOf([] { mPressInMain(Qt::Key_F1, Qt::ControlModifier); }, "frmListFatture");
    QVERIFY(ui.w);
    QTRY_COMPARE_WITH_TIMEOUT(ui.rows->text(), QStringLiteral("Totale fatture: 8"), kWaitBoundMs);
    QVERIFY(mGridColumn(ui.grid, 5).contains(QStringLiteral("Bianchi Edilizia S.r.l.")));
    QVERIFY(mblnShowsSomething(shotOfMain("frmListFatture")));
    mCloseChildWindow(ui.w);
}

void TestYearScreens::postingWindow()
{
    // Ctrl+Y: every invoice of the year listed, then posted.
    int intListed = 0;
    bool blnPosted = false;
    mWhenDialog(QStringLiteral("frmContabilizzazione"), [&](QWidget *w) {
        QVERIFY(w);
        mClick(w, "optTipoDoc_0");
        auto *lvw = mChild<QTreeWidget>(w, "lvwMain");
        QVERIFY(mblnWaitFor([&] { return lvw->topLevelItemCount() == 8; }));
        intListed = lvw->topLevelItemCount();
        QVERIFY(mblnShowsSomething(mShot(w)));
        mWhenDialog(QStringLiteral("frmContabilizzazioneEsito"), [&](QWidget *e) {
            QVERIFY(e);
            blnPosted = true;
            mClick(e, "cmdChiudi");
        });
        mClick(w, "cmdSelezionaTutti");
        mClick(w, "cmdOK");
    });
    mPressInMain(Qt::Key_Y, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(blnPosted && !QApplication::activeModalWidget(), kWaitBoundMs);
    QCOMPARE(intListed, 8);
    QCOMPARE(mstrRowsOf("SELECT COUNT(*) FROM tb_fatture_main WHERE B_FattContabilizzata <> 0"), QStringLiteral("8"));
}

void TestYearScreens::journalList()
{
    const RegisterUi ui = registerOf([] { mPressInMain(Qt::Key_F6, Qt::ControlModifier); }, "frmListPrimaNota");
    QVERIFY(ui.w);
    QTRY_COMPARE_WITH_TIMEOUT(ui.rows->text(), QStringLiteral("Totale registrazioni: 9"), kWaitBoundMs);
    QVERIFY(mblnShowsSomething(shotOfMain("frmListPrimaNota")));
    mCloseChildWindow(ui.w);
}

void TestYearScreens::customerCard()
{
    // Shift+F4: Alfa's card over the whole year, an invoice a row.
    QWidget *card = mOpenCardFromMain(Qt::Key_F4, "frmSelDareAvere", "frmSchedaContabile", QStringLiteral("Alfa Spa"));
    QVERIFY(card);
    QTRY_COMPARE_WITH_TIMEOUT(mRowsPanelText(card), QStringLiteral("Totale registrazioni: 4"), kWaitBoundMs);
    QVERIFY(mblnShowsSomething(shotOfMain("frmSchedaContabile")));
    mCloseChildWindow(card);
}

void TestYearScreens::salesSchedule()
{
    // Shift+F1: the instalments the posting wrote, two for each invoice.
    const RegisterUi ui = registerOf([] { mPressInMain(Qt::Key_F1); }, "frmListScadenze");
    QVERIFY(ui.w);
    mClick(ui.w, "optTipo_2");
    QTRY_COMPARE_WITH_TIMEOUT(ui.rows->text(), QStringLiteral("Totale scadenze: 16"), kWaitBoundMs);
    QVERIFY(mblnShowsSomething(shotOfMain("frmListScadenze")));
    mCloseChildWindow(ui.w);
}

void TestYearScreens::vatSettlement()
{
    // Shift+F8: the first quarter, from the journal's VAT rows.
    mWhenDialog(QStringLiteral("frmSelLiquidazioneIva"), [](QWidget *w) {
        QVERIFY(w);
        mChild<QComboBox>(w, "cmbPeriodo")->setCurrentIndex(0);
        mClick(w, "cmdOK");
    });
    mPressInMain(Qt::Key_F8);
    QTRY_VERIFY_WITH_TIMEOUT(mOpenPreview<frmStampaLiquidazioneIva>(), kWaitBoundMs);
    frmStampaLiquidazioneIva *preview = mOpenPreview<frmStampaLiquidazioneIva>();
    const QStringList texts = preview->kit().page(1).texts();
    // Invoices 1 to 6 (6.650,60 taxable) against the bill of January.
    const auto amountAfter = [&](const char *caption) {
        const qsizetype i = texts.indexOf(QString::fromUtf8(caption));
        return i < 0 ? texts.join(u'|') : texts.value(i + 1);
    };
    QCOMPARE(amountAfter(" Totale Iva Vendite  €: "), QStringLiteral("1.463,13"));
    QCOMPARE(amountAfter(" Totale Iva Acquisti  €: "), QStringLiteral("220,00"));
    QCOMPARE(amountAfter(" Netto Iva a Debito  €: "), QStringLiteral("1.243,13"));
    QVERIFY(mblnShowsSomething(mShot(preview)));
    mClosePreviews();
}

void TestYearScreens::deliveryNoteRows()
{
    // Ctrl+F2, the note of Alfa opened with F2 and walked to its rows.
    const RegisterUi ui = registerOf([] { mPressInMain(Qt::Key_F2, Qt::ControlModifier); }, "frmListBolle");
    QVERIFY(ui.w);
    QTRY_COMPARE_WITH_TIMEOUT(ui.rows->text(), QStringLiteral("Totale DDT: 2"), kWaitBoundMs);
    QVERIFY(mblnSelectRow(ui.w, 1, QStringLiteral("1")));
    mRefocus(ui.grid);
    QStringList rows;
    mWhenDialog(QStringLiteral("frmWizAnaBolla"), [&](QWidget *w) {
        QVERIFY(w);
        mKey(Qt::Key_F2);
        QVERIFY2(static_cast<DocumentWizard *>(w)->intCurrentStep() == 1,
                 qPrintable(m_env->messages().count() ? m_env->messages().last().text : QString()));
        rows = mGridTexts(mChild<FlexGrid>(w, "flexArticoli"));
        QVERIFY(mblnShowsSomething(mShot(w)));
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_F2);
    QCOMPARE(rows.size(), 4);
    mCloseChildWindow(ui.w);
}

void TestYearScreens::stockCard()
{
    // Shift+F12: the screw's movements over the whole year.
    QWidget *card = mOpenCardFromMain(Qt::Key_F12, "frmSelMovimentiMagazzino", "frmSaldoArticolo",
                             QStringLiteral("vite a brugola"));
    QVERIFY(card);
    QTRY_COMPARE_WITH_TIMEOUT(mRowsPanelText(card), QStringLiteral("Totale registrazioni: 6"), kWaitBoundMs);
    QVERIFY(mblnShowsSomething(shotOfMain("frmSaldoArticolo")));
    mCloseChildWindow(card);
}

QTEST_MAIN(TestYearScreens)
#include "tst_yearscreens.moc"
