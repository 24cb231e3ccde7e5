// The VAT settlement over what the other windows write: an invoice posted
// with Ctrl+Y and a purchase registration saved through the journal wizard
// both count in their quarter; a purchase document without a registration
// does not.
#include "accounting/frmwizanaprimanota.h"
#include "app/wiring.h"
#include "pagemodel.h"
#include "reports/vatsettlementwindows.h"
#include "mainwindowdriver.h"
#include "../accounting/journalwizard.h"
#include "../accounting/postingfixture.h"

#include <QTreeWidget>

#include <memory>

namespace {

// The supplier of the purchase, with its payment term and VAT code.
void supplierAndPurchaseReason()
{
    insertJournalChart();
    insertReason("2", "Fattura di acquisto", "AC", {"FOR - A", "COS C01 D", "IVA I02 D"});
    TestEnv::exec("INSERT INTO tb_pagamenti (A_CodPagamento, A_PagDescrizione, A_CodTipoPagamento, "
                  "A_CodTipoScadenza, A_PagScadenze, N_PagAnnoCommerciale, A_PagGiornoFisso) "
                  "VALUES ('60', 'bonifico 60 fm', 'BB', 'FM', '60;', 0, '')");
    TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliPartitaIva, A_CodPagamento, "
                  "A_CodIva, A_CliTipo) VALUES (50, 'verdi snc', '09876543210', '60', '22', 'FOR')");
}

// The amounts of the settlement's table, in order.
QStringList settlementAmounts(const QString &strPeriodo, const QString &strCode)
{
    auto *w = mRunPreview<frmStampaLiquidazioneIva>(QStringLiteral("TRIMESTRALE"), strPeriodo, strCode, false);
    if (!w)
        return {QStringLiteral("no window")};
    const QStringList t = w->kit().page(1).texts();
    QStringList out;
    for (int i = 0; i + 1 < t.size(); ++i)
        if (t.at(i).startsWith(QStringLiteral(" Totale Iva")) || t.at(i).startsWith(QStringLiteral(" Netto Iva")))
            out << t.at(i).trimmed() + " " + t.at(i + 1);
    return out;
}

}  // namespace

class TestVatSettlementFlow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_env = std::make_unique<TestEnv>();
        mStartMainWindow(PostingFixture::kYear, QDate(2025, 4, 30));
    }
    void cleanupTestCase()
    {
        mClosePreviews();
        mStopMainWindow();
        m_env.reset();
    }
    void postedInvoiceAndSavedPurchaseCount();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestVatSettlementFlow::postedInvoiceAndSavedPurchaseCount()
{
    PostingFixture::all();
    PostingFixture::addInvoice(PostingFixture::invoice15());
    supplierAndPurchaseReason();
    // A purchase document of February that has no registration.
    TestEnv::exec("INSERT INTO tb_documenti_acquisto (I_NumProtocollo, N_DocAnnoReg, A_DocMeseReg, I_CodFornitore, "
                  "A_DocTipo, A_DocIva1, A_DocIvaTot) VALUES (77, 2025, '02', 50, 'FATT', '99,00', '99,00')");
    // Nothing is in the journal yet.
    QCOMPARE(settlementAmounts(QString::fromUtf8("1° Trimestre"), "1").value(2),
             QString::fromUtf8("Netto Iva a Debito  €: 0,00"));

    // Ctrl+Y posts invoice 15 of 03/02/2025 (VAT 220,00).
    bool posted = false;
    mWhenDialog("frmContabilizzazione", [](QWidget *w) {
        mClick(w, "cmdSelezionaTutti");
        mClick(w, "cmdOK");
    });
    mWhenDialog("frmContabilizzazioneEsito", [&](QWidget *) {
        posted = true;
        mKey(Qt::Key_Escape);
    });
    mPressInMain(Qt::Key_Y, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(posted && !QApplication::activeModalWidget(), kWaitBoundMs);

    // The journal wizard saves a purchase of 122,00 registered on 03/02.
    Caller caller;
    mWhenDialog(QStringLiteral("frmWizAnaPrimaNota"), [](QWidget *w) {
        mType(w, "txtGiornoReg", QStringLiteral("03"));
        mType(w, "txtMeseReg", QStringLiteral("02"));
        confirm(w, "txtCodCausaleCont", QStringLiteral("2"));
        confirm(w, "txtCodCliFor", QStringLiteral("50"));
        mType(w, "txtGiornoDoc", QStringLiteral("15"));
        mType(w, "txtMeseDoc", QStringLiteral("01"));
        mType(w, "txtAnnoDoc", QStringLiteral("2025"));
        mType(w, "txtTotRegInt", QStringLiteral("122"));
        mType(w, "txtNumeroDoc", QStringLiteral("F-778"));
        for (int i = 0; i < 3 && wizard(w)->intCurrentStep() < 3; ++i)
            mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
        // A refused save leaves the wizard open: leave it, so that the test fails.
        if (w->isVisible())
            mKey(Qt::Key_Escape);
    });
    QVERIFY(frmWizAnaPrimaNota::RunMe(1, &caller.grid, &caller.panel));
    QCOMPARE(mstrRowsOf("SELECT A_RegCausaleContMovimento, A_RegMese, A_RegIva1 FROM tb_prima_nota_main "
                        "WHERE N_RegAnno = 2025 ORDER BY I_CodRegistrazione"),
             QStringLiteral("VE|02|220,00,AC|02|22,00"));

    // Both count in the first quarter; the unregistered document does not.
    QCOMPARE(settlementAmounts(QString::fromUtf8("1° Trimestre"), "1"),
             QStringList({QString::fromUtf8("Totale Iva Vendite  €: 220,00"),
                          QString::fromUtf8("Totale Iva Acquisti  €: 22,00"),
                          QString::fromUtf8("Netto Iva a Debito  €: 198,00")}));
    QCOMPARE(settlementAmounts(QString::fromUtf8("2° Trimestre"), "2").value(0),
             QString::fromUtf8("Totale Iva Vendite  €: 0,00"));
}

QTEST_MAIN(TestVatSettlementFlow)
#include "tst_vatsettlementflow.moc"
