// The bank-receipt presentation sheet as a page model: every cell of a card
// and the ABI/CAB variants, the title block with and without the own bank,
// "Tutti", the page fitting at 15250 (a card ending there stays, one twip
// more moves it, and it counts once), the empty sheet, the data failures,
// printing, and a PDF read back.
#include "core/globals.h"
#include "pagemodel.h"
#include "testharness.h"
#include "duedatesfixture.h"

#include "due_dates/frmstampapresentazioneriba.h"
#include "ui/print/printenv.h"

#include <QAbstractButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace duefixture;

namespace {

constexpr double kL = 300;

void addSettingsRow(const QString &strBand)
{
    TestEnv::exec("DELETE FROM tb_impostazioni");
    TestEnv::exec("INSERT INTO tb_impostazioni (A_ImpRagSoc, B_ImpAddDati, B_ImpAddLogo, A_ImpAltezzaInt) "
                  "VALUES ('Norvane S.r.l.', 0, 0, ?)",
                  {strBand});
}

frmStampaPresentazioneRiBa *run(const QString &strMese, int intNumMese, int intTipo, const QString &strBank = "0",
                                const QString &strDesc = QString(), bool blnPrint = false)
{
    return mRunPreview<frmStampaPresentazioneRiBa>(strMese, intNumMese, intTipo, strBank, strDesc, blnPrint);
}

// n receipts of invoice 7 due in June, 10,00 each.
void addReceipts(int n)
{
    TestEnv::exec("INSERT INTO tb_scadenze (I_NumFattura, N_FattAnno, A_ScaGiorno, A_ScaMese, N_ScaAnno, "
                  "A_ScaCliente, A_ScaImportoTot, B_ScaPagata, N_ScaOrdine, A_CodTipoPagamento, "
                  "B_ScaRiBaPresentata, I_CodBanca) "
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                  "SELECT 7, 2025, '01', '06', 2025, 'Cliente ' || i, '10,00', 0, 601, 'RIBA', 0, 0 FROM n",
                  {n});
}

// The sheet whose first page's body starts a fraction of a twip lower than
// its header leaves it: the band is whole twips, the cards' rules need not be.
class ShiftedSheet : public frmStampaPresentazioneRiBa
{
public:
    double dblShift = 0;

protected:
    void PrintPageHeader() override
    {
        frmStampaPresentazioneRiBa::PrintPageHeader();
        if (kit().currentPage() == 1)
            kit().setY(kit().y() + dblShift);
    }
};

ShiftedSheet *runShifted(const QString &strMese, double dblShift)
{
    PrintPreviewWindow::instance<ShiftedSheet>()->dblShift = dblShift;
    return mRunPreview<ShiftedSheet>(strMese, 0, 0, QStringLiteral("0"), QString(), false);
}

} // namespace

class TestFrmStampaPresentazioneRiBa : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_f = mBuildFixture();
        gintFiscalYear = kYear;
        mSetPrinterCheck([] { return false; });
        addSettingsRow(QStringLiteral("1000"));
    }
    void cleanup()
    {
        mClosePreviews();
        mSetPrinterCheck({});
        mSetPrintDialog({});
        m_env.reset();
    }

    void cardsAndTitleBlock();
    void abiCabAndVatVariants_data();
    void abiCabAndVatVariants();
    void allMonthsAndEmptySheet();
    void cardEndingAtTheLimitStays();
    void dataFailures();
    void printingAndPdf();

private:
    std::unique_ptr<TestEnv> m_env;
    Fixture m_f;
};

void TestFrmStampaPresentazioneRiBa::cardsAndTitleBlock()
{
    // March, both states, every bank: three cards by due day.
    frmStampaPresentazioneRiBa *w = run(QStringLiteral("Marzo"), 3, 2);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Anteprima di stampa - [Presentazione RiBa]"));
    QCOMPARE(w->kit().docName(), mstrAppTitle() + QStringLiteral(" - Presentazione RiBa [Marzo]"));
    QCOMPARE(w->pdfInfo().subject, QStringLiteral("Presentazione RiBa [Marzo]"));
    const PrintPage &p = w->kit().page(1);
    for (const QString &t :
         {QStringLiteral("PRESENTAZIONE RICEVUTE BANCARIE"), QStringLiteral("Mese: Marzo  -  Data: 15/03/2025"),
          QStringLiteral("Pagina 1"), QStringLiteral("Cliente"), QStringLiteral("ROSSI SPA"),
          QStringLiteral("Descrizione"), QStringLiteral("Fattura n° 7 del 2/3/2025"),
          QStringLiteral("Data di scadenza"), QStringLiteral("15/03/2025"), QStringLiteral("Via Roma 1"),
          QStringLiteral("20100  Milano  MI"), QStringLiteral("Importo"), QStringLiteral("1.200,00 €"),
          QStringLiteral("P.IVA 01234567890"), QStringLiteral("Banca"), QStringLiteral("Banca del Cliente"),
          QStringLiteral("ABI 03069    CAB 01600"), QStringLiteral("Totale  €:"), QStringLiteral("3.080,50")})
        QVERIFY2(mPageItem(p, t), qPrintable(t));
    // Labels 8 pt, values 10 pt bold; the title 14 pt bold.
    QCOMPARE(mPageItem(p, "Descrizione")->points, 8.0);
    QVERIFY(mPageItem(p, "ROSSI SPA")->bold);
    QCOMPARE(mPageItem(p, "ROSSI SPA")->points, 10.0);
    QCOMPARE(mPageItem(p, "PRESENTAZIONE RICEVUTE BANCARIE")->points, 14.0);
    QVERIFY(mPageItem(p, "3.080,50")->bold);
    // Cards in due order: 14/3 (month "3"), 15/03, 16/03; a rule before and after each.
    QVERIFY(mdblTopOf(p, "14/3/2025") < mdblTopOf(p, "15/03/2025"));
    QVERIFY(mdblTopOf(p, "15/03/2025") < mdblTopOf(p, "16/03/2025"));
    QCOMPARE(mlstRuleYs(p, kL).size(), 4);
    QVERIFY(!p.findText(QStringLiteral("Banca propria")));
    QCOMPARE(w->mdblTotal(), 3080.5);
    // Only receipts: the "RD" instalment of invoice 12 is not printed.
    QVERIFY(!mPageItem(p, "1.250,00 €"));

    // The own bank's row shows only with a text; hidden, the month row sits
    // right under the title.
    w = run(QStringLiteral("Marzo"), 3, 2, QString::number(m_f.banks.alfa), QStringLiteral("Banca Alfa - Ag. Centro"));
    QVERIFY(w);
    const PrintPage &q = w->kit().page(1);
    QVERIFY(mPageItem(q, "Banca propria: Banca Alfa - Ag. Centro"));
    QVERIFY(mPageItem(q, "14/3/2025"));
    QVERIFY(!mPageItem(q, "15/03/2025"));
    const double monthWithBank = mdblTopOf(q, "Mese: Marzo  -  Data: 15/03/2025");
    w = run(QStringLiteral("Marzo"), 3, 2, QStringLiteral("0"), QStringLiteral("   "));
    QVERIFY(w);
    QVERIFY(!w->kit().page(1).findText(QStringLiteral("Banca propria")));
    QVERIFY(mdblTopOf(w->kit().page(1), "Mese: Marzo  -  Data: 15/03/2025") < monthWithBank);
}

void TestFrmStampaPresentazioneRiBa::abiCabAndVatVariants_data()
{
    QTest::addColumn<QString>("abi");
    QTest::addColumn<QString>("cab");
    QTest::addColumn<QString>("piva");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("vat");
    QTest::newRow("both") << "03069" << "01600" << "111" << "ABI 03069    CAB 01600" << "P.IVA 111";
    QTest::newRow("CAB only") << "" << "01600" << "" << "    CAB 01600" << "P.IVA ";
    QTest::newRow("ABI only") << "03069" << " " << "222" << "ABI 03069 " << "P.IVA 222";
}

void TestFrmStampaPresentazioneRiBa::abiCabAndVatVariants()
{
    QFETCH(QString, abi);
    QFETCH(QString, cab);
    QFETCH(QString, piva);
    QFETCH(QString, line);
    QFETCH(QString, vat);
    TestEnv::exec("UPDATE tb_fatture_main SET A_FattABI = ?, A_FattCAB = ?, A_FattPIva = ? WHERE I_NumFattura = 7",
                  {abi, cab, piva});
    frmStampaPresentazioneRiBa *w = run(QStringLiteral("Marzo"), 3, 0, QStringLiteral("0"));
    QVERIFY(w);
    const QStringList texts = w->kit().page(1).texts();
    QVERIFY2(texts.contains(line.trimmed()) || texts.contains(line), qPrintable(texts.join('|')));
    QVERIFY2(texts.contains(vat) || texts.contains(vat.trimmed()), qPrintable(texts.join('|')));
}

void TestFrmStampaPresentazioneRiBa::allMonthsAndEmptySheet()
{
    frmStampaPresentazioneRiBa *w = run(QStringLiteral("Tutte"), 0, 2);
    QVERIFY(w);
    QVERIFY(mPageItem(w->kit().page(1), "Mese: Tutti  -  Data: 15/03/2025"));
    QVERIFY(w->kit().docName().endsWith(QStringLiteral("[Tutti]")));
    QCOMPARE(w->pdfInfo().subject, QStringLiteral("Presentazione RiBa [Tutti]"));
    // The next year's receipts of the December invoice, by month and day first.
    QVERIFY(mdblTopOf(w->kit().page(1), "31/01/2026") < mdblTopOf(w->kit().page(1), "14/3/2025"));
    QCOMPARE(w->instalmentRows().rowCount(), 5);

    // Nothing presented in December: the header and "0,00" alone.
    w = run(QStringLiteral("Dicembre"), 12, 1);
    QVERIFY(w);
    QCOMPARE(w->kit().pageCount(), 1);
    QVERIFY(mPageItem(w->kit().page(1), "0,00"));
    QVERIFY(mPageItem(w->kit().page(1), "PRESENTAZIONE RICEVUTE BANCARIE"));
    QVERIFY(mlstRuleYs(w->kit().page(1), kL).isEmpty());
}

void TestFrmStampaPresentazioneRiBa::cardEndingAtTheLimitStays()
{
    addReceipts(12);
    addSettingsRow(QStringLiteral("0"));
    frmStampaPresentazioneRiBa *w = run(QStringLiteral("Giugno"), 0, 0);
    QVERIFY(w);
    const QList<double> rules = mlstRuleYs(w->kit().page(1), kL);
    QVERIFY(rules.size() >= 3);
    const double card = rules.at(1) - rules.at(0);
    const int onPage1 = int(rules.size()) - 1;
    QVERIFY(rules.last() <= frmStampaPresentazioneRiBa::kCardLimit);
    QVERIFY(rules.last() + card > frmStampaPresentazioneRiBa::kCardLimit);
    // A band (whole twips) and the rest of the gap below the header make the
    // last card of page 1 end exactly at the limit.
    const double gap = frmStampaPresentazioneRiBa::kCardLimit - rules.last();
    QVERIFY(gap >= 0 && gap <= 2550);
    const double band = std::floor(gap);
    const double expectedTotal = w->mdblTotal();

    addSettingsRow(QString::number(band, 'f', 0));
    w = runShifted(QStringLiteral("Giugno"), gap - band);
    QVERIFY(w);
    const QList<double> exact = mlstRuleYs(w->kit().page(1), kL);
    QCOMPARE(exact.size() - 1, onPage1);
    QVERIFY(qAbs(exact.last() - frmStampaPresentazioneRiBa::kCardLimit) < 1e-6);
    QCOMPARE(w->mdblTotal(), expectedTotal);

    // One twip more: that card moves to page 2 and still counts once.
    addSettingsRow(QString::number(band + 1, 'f', 0));
    w = runShifted(QStringLiteral("Giugno"), gap - band);
    QVERIFY(w);
    QCOMPARE(int(mlstRuleYs(w->kit().page(1), kL).size()) - 1, onPage1 - 1);
    QVERIFY(mPageItem(w->kit().page(2), "Pagina 2"));
    QCOMPARE(w->mdblTotal(), expectedTotal);
    QCOMPARE(w->mdblTotal(), 12 * 10.0 + 1200 + 980.5 + 100 + 100);
}

void TestFrmStampaPresentazioneRiBa::dataFailures()
{
    // No settings row: message 100 once, no window.
    TestEnv::exec("DELETE FROM tb_impostazioni");
    QVERIFY(!run(QStringLiteral("Marzo"), 3, 2));
    QCOMPARE(m_env->messages().ids(), QList<int>{100});
    QCOMPARE(m_env->messages().last().kind, int(MsgKind::Error));
    QVERIFY(!mOpenPreview<frmStampaPresentazioneRiBa>());

    // The statement fails: its database error window, then 100.
    m_env->messages().clear();
    addSettingsRow(QStringLiteral("1000"));
    TestEnv::exec("ALTER TABLE tb_fatture_main RENAME TO tb_fatture_gone");
    QVERIFY(!run(QStringLiteral("Marzo"), 3, 2));
    QCOMPARE(m_env->messages().ids(), (QList<int>{100, 100}));
    QCOMPARE(m_env->messages().shown().at(0).kind, int(MsgKind::DbErrorWindow));
}

void TestFrmStampaPresentazioneRiBa::printingAndPdf()
{
    // No printer: the preview opens, "Stampa" shows 209.
    frmStampaPresentazioneRiBa *w = run(QStringLiteral("Marzo"), 3, 2);
    QVERIFY(w && w->isVisible());
    QTest::mouseClick(w->findChild<QAbstractButton *>(QStringLiteral("cmdStampa")), Qt::LeftButton);
    QCOMPARE(m_env->messages().ids(), QList<int>{209});
    mClosePreviews();

    // Printed at once (the list's "Stampa"): the print dialog, no window stays.
    mSetPrinterCheck([] { return true; });
    int dialogs = 0;
    mSetPrintDialog([&dialogs](QPrinter &, QWidget *) {
        ++dialogs;
        return false;
    });
    m_env->messages().clear();
    QVERIFY(!run(QStringLiteral("Marzo"), 3, 2, "0", "", true));
    QCOMPARE(dialogs, 1);
    QVERIFY(m_env->messages().ids().isEmpty());
    QVERIFY(!mOpenPreview<frmStampaPresentazioneRiBa>());

    if (!mblnPdfToolsFound())
        QSKIP("poppler-utils is not installed");
    w = run(QStringLiteral("Marzo"), 3, 2);
    QVERIFY(w);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("riba.pdf"));
    mSavePdfAs(w, path);
    QCOMPARE(m_env->messages().ids(), QList<int>{258});
    const QString text = mstrPdfText(path);
    for (const QString &expected : {QStringLiteral("PRESENTAZIONE RICEVUTE BANCARIE"), QStringLiteral("ROSSI SPA"),
                                    QStringLiteral("ABI 03069"), QStringLiteral("3.080,50")})
        QVERIFY2(text.contains(expected), qPrintable(expected));
    QVERIFY(mstrPdfInfo(path).contains(QRegularExpression(QStringLiteral("Subject:\\s+Presentazione RiBa \\[Marzo\\]"))));
}

QTEST_MAIN(TestFrmStampaPresentazioneRiBa)
#include "tst_frmstampapresentazioneriba.moc"
