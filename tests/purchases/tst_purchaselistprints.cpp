// The printed purchase lists: the plain list reached from the register's
// "Lista" (cards as the grid shows them, the totals in their grid, the page
// break of the cards, the PDF), and the list with per-rate partials reached
// through "Con Parziali" and the rate picker (quarters, rate groups, page
// breaks with their repeated partial rows, the closing totals, failures).
#include "windowdriver.h"
#include "pagemodel.h"

#include "core/globals.h"
#include "core/openers.h"
#include "purchases/frmlistdocumentiacquisto.h"
#include "purchases/frmstampalistdocumentiacquisto.h"
#include "purchases/purchaseswiring.h"
#include "ui/documentlistwindow.h"
#include "ui/filedialogs.h"
#include "ui/flexgrid.h"
#include "ui/print/printenv.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QTemporaryDir>

namespace {

constexpr int kYear = 2025;
constexpr double kL = 300;

struct Doc
{
    qint64 protocol;
    QString day;
    QString month;
    QString supplier;
    QString kind = QStringLiteral("FATT");
    QStringList amounts;  // taxable, out of scope, VAT, withholding, total
    QString net;          // with it, the withholding flag is set
    QList<QStringList> vatSlots;  // taxable, rate, VAT
};

void addDoc(const Doc &d)
{
    QVariantList v{d.protocol, d.day, d.month, kYear, d.kind, d.supplier};
    for (int i = 0; i < 5; ++i)
        v << d.amounts.value(i);
    v << (d.net.isEmpty() ? 0 : -1) << d.net;
    for (int k = 0; k < 3; ++k)
        v << d.vatSlots.value(k).value(0) << d.vatSlots.value(k).value(1) << d.vatSlots.value(k).value(2);
    TestEnv::exec("INSERT INTO tb_documenti_acquisto (I_NumProtocollo, A_DocGiornoReg, A_DocMeseReg, N_DocAnnoReg, "
                  "A_DocTipo, A_DocFornitore, A_DocImponibileTot, A_DocFuoriCampoIva, A_DocIvaTot, A_DocRitAcc, "
                  "A_DocTotale, B_DocRitAcc, A_DocNettoDaPagare, A_DocImponibile1, A_DocAlIva1, A_DocIva1, "
                  "A_DocImponibile2, A_DocAlIva2, A_DocIva2, A_DocImponibile3, A_DocAlIva3, A_DocIva3) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  v);
}

// The three documents of 2025: an invoice at two rates in January, a
// credit note in February, an invoice with withholding in August.
void addThree()
{
    addDoc({1, "10", "01", "rossi", "FATT", {"150,00", "0,00", "24,00", "", "174,00"}, {},
            {{"100,00", "22,00", "22,00"}, {"50,00", "4,00", "2,00"}}});
    addDoc({2, "20", "2", "bianchi", "NOTA", {"30,00", "0,00", "6,60", "", "36,60"}, {}, {{"30,00", "22,00", "6,60"}}});
    addDoc({3, "05", "08", "verdi", "FATT", {"1.000,00", "0,00", "220,00", "200,00", "1.220,00"}, "1.020,00",
            {{"1.000,00", "22", "220,00"}}});
}

QList<double> rules(const PrintPage &page) { return mlstRuleYs(page, kL); }

// The cells of the table row holding the item strText (the index-th of
// that text), one text per column of the given widths from the left
// margin, "" for an empty cell.
QStringList rowOf(const PrintPage &page, const QString &strText, const QList<double> &widths, int index = 0)
{
    const auto found = page.textItems(strText);
    if (index >= found.size())
        return {};
    const double top = found.at(index)->rect.top();
    QStringList out(widths.size());
    for (const PrintItem &it : page.items) {
        if (it.kind != PrintItem::Kind::Text || qAbs(it.rect.top() - top) >= 1)
            continue;
        double x = kL;
        for (int c = 0; c < widths.size(); x += widths.at(c), ++c)
            if (qAbs(it.rect.left() - x) < 1)
                out[c] = it.text;
    }
    return out;
}

// The cells of the row right under that item's row.
QStringList rowUnder(const PrintPage &page, const QString &strText, const QList<double> &widths, int index = 0)
{
    const auto found = page.textItems(strText);
    if (index >= found.size())
        return {};
    const double bottom = found.at(index)->rect.bottom();
    for (const PrintItem &it : page.items)
        if (it.kind == PrintItem::Kind::Text && qAbs(it.rect.top() - bottom) < 1 && !it.text.isEmpty()) {
            const auto same = page.textItems(it.text);
            return rowOf(page, it.text, widths, int(same.indexOf(&it)));
        }
    return {};
}

// Column widths of the tables.
const QList<double> kListCard = {900, 1200, 1100, 1000, 1200, 1200, 1100, 1200, 1200, 1200};
const QList<double> kListTotals = {1800, 2000, 1000, 1500, 2000};
const QList<double> kBlock = {1000, 1150, 1100, 1000, 1150, 1200, 1100, 1200, 1200, 1200};
const QList<double> kSums = {2300, 2100, 2300, 2100, 2300};
const QList<double> kRateSums(9, 1200);

// A grid of the register's layout with n rows.
FlexGrid *registerGrid(FlexGrid &grid, int n)
{
    grid.setCols(14);
    grid.setRows(std::max(2, n + 1));
    grid.setTag(n == 0 ? QStringLiteral("empty") : QString());
    for (int r = 1; r <= n; ++r) {
        const QStringList cells = {"id", "F1", "FATT", QString::number(r), "05/03/2025", "Fattura", "A/" + QString::number(r),
                                   "01/03/2025", QStringLiteral("Fornitore %1").arg(r), "1.000,00", "0,00", "220,00",
                                   "-0,00", "1.220,00"};
        for (int c = 0; c < cells.size(); ++c)
            grid.setTextMatrix(r, c, cells.at(c));
    }
    return &grid;
}

frmStampaListDocumentiAcquisto *runList(FlexGrid *grid, const QString &period)
{
    QVariantList args{QVariant::fromValue<QObject *>(grid), period, "1,00", "2,00", "3,00", "4,00", "-5,00", false};
    mintRunWindow(QStringLiteral("frmStampaListDocumentiAcquisto"), args);
    mSettlePreviews();
    return mOpenPreview<frmStampaListDocumentiAcquisto>();
}

frmStampaListDocumentiAcquistoParziali *runPartials(int period, const QString &text, QList<double> rates,
                                                    FlexGrid *grid = nullptr)
{
    QVariantList args{period, text, false, rates.value(0, -1), rates.value(1, -1), rates.value(2, -1),
                      QVariant::fromValue<QObject *>(grid)};
    mintRunWindow(QStringLiteral("frmStampaListDocumentiAcquistoParziali"), args);
    mSettlePreviews();
    return mOpenPreview<frmStampaListDocumentiAcquistoParziali>();
}

const QStringList kPartialCaptions = {"Imponibile Parz.  €:", "FCI Parz.  €:", "Iva Parz.  €:",
                                      "Rit. Acc. Parz.  €:", "Totale Parz.  €:"};

} // namespace

class TestPurchaseListPrints : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        mUseWorkingYear(kYear);
        mSetPrinterCheck([] { return false; });
        mWirePurchases();
    }
    void cleanup()
    {
        mClosePreviews();
        mCloseLists();
        mSettlePreviews();
        mSetPrinterCheck({});
        mSetFileDialogAnswer({});
        m_env.reset();
    }
    void listFromTheRegister();
    void listCardsAtTheThreshold();
    void listOfAnEmptyGridAndItsPdf();
    void partialsFromTheRegister();
    void partialsWithoutRates();
    void partialsOfOneRateAndAMonth();
    void blockThatDoesNotFit();
    void blockTallerThanAPage();
    void failingReadAndPrinting();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestPurchaseListPrints::listFromTheRegister()
{
    addThree();
    RegisterUi ui = mOpenRegister(&frmListDocumentiAcquisto::RunMe, "frmListDocumentiAcquisto");
    ui.choosePeriod(QStringLiteral("Tutti"));
    ui.button("anteprima_lista")->trigger();
    auto *w = mOpenPreview<frmStampaListDocumentiAcquisto>();
    QVERIFY(w);
    QVERIFY(ui.w->isEnabled() && ui.grid->isEnabled());
    QCOMPARE(w->windowTitle(), QStringLiteral("Anteprima di stampa - [Lista Documenti di Acquisto]"));
    QCOMPARE(w->kit().docName(), mstrAppTitle() + QStringLiteral(" - Lista Documenti di Acquisto"));
    QCOMPARE(w->pdfInfo().title, QStringLiteral("Lista Documenti di Acquisto"));
    QCOMPARE(w->kit().pageCount(), 1);
    const PrintPage &page = w->kit().page(1);
    for (const char *text : {"LISTA DOCUMENTI DI ACQUISTO", "Periodo: Tutti", "Pagina 1 di 1"})
        QVERIFY2(mPageItem(page, QString::fromUtf8(text)), text);
    QCOMPARE(rowOf(page, QStringLiteral("Protoc."), kListCard),
             (QStringList{"Protoc.", "Data Reg.", "Tipo Doc.", "Num. Doc.", "Data Doc.", "Imponibile  €", "F.C.I.  €",
                          "Iva  €", "Rit. Acc.  €", "Totale  €"}));
    // The cards as the grid shows them: the credit note positive, the
    // withholding with its "-", the net to pay as total.
    QCOMPARE(rowUnder(page, QStringLiteral("Protoc."), kListCard, 1).mid(0, 3),
             (QStringList{"2", "20/2/2025", "Nota di Cr."}));
    QCOMPARE(rowUnder(page, QStringLiteral("Protoc."), kListCard, 1).mid(5), (QStringList{"30,00", "0,00", "6,60", "-0,00", "36,60"}));
    QCOMPARE(rowUnder(page, QStringLiteral("Protoc."), kListCard, 2).mid(5),
             (QStringList{"1.000,00", "0,00", "220,00", "-200,00", "1.020,00"}));
    // The supplier spans columns 2 to 6 only, left.
    const PrintItem *supplier = mPageItem(page, QStringLiteral("Verdi"));
    QVERIFY(supplier);
    QCOMPARE(supplier->rect.left(), kL + 900);
    QCOMPARE(supplier->rect.width(), 5700.0);
    QCOMPARE(rowOf(page, QStringLiteral("Verdi"), kListCard).mid(0, 3), (QStringList{"Fornitore", "Verdi", ""}));

    // The totals grid 400 below the last rule: captions and values in their
    // cells, the values right-aligned 10 pt bold.
    const QList<double> r = rules(page);
    QCOMPARE(r.size(), 4);
    const PrintItem *first = mPageItem(page, QStringLiteral("Imponibile totale  €:"));
    QVERIFY(first);
    QCOMPARE(first->rect.top(), r.last() + 400);
    QCOMPARE(rowOf(page, QStringLiteral("Imponibile totale  €:"), kListTotals),
             (QStringList{"Imponibile totale  €:", "1.120,00", "", "F.C.I. totale  €:", "0,00"}));
    QCOMPARE(rowOf(page, QStringLiteral("Iva totale  €:"), kListTotals),
             (QStringList{"Iva totale  €:", "237,40", "", "Rit. Acc. totale  €:", "-200,00"}));
    QCOMPARE(rowOf(page, QStringLiteral("Totale  €:"), kListTotals).mid(0, 2), (QStringList{"Totale  €:", "1.157,40"}));
    const PrintItem *value = mPageItem(page, QStringLiteral("1.157,40"));
    QVERIFY(value && value->bold && value->points == 10);
    QCOMPARE(value->rect.left(), kL + 1800);
    QVERIFY(value->runs.first().baseline.x() > kL + 1800 + 2000 / 2);
    QCOMPARE(mPageItem(page, QStringLiteral("F.C.I. totale  €:"))->rect.left(), kL + 1800 + 2000 + 1000);
    const PrintItem *caption = mPageItem(page, QStringLiteral("Totale  €:"));
    QVERIFY(!caption->bold && caption->points == 8.25);
    // No space around the rows: the empty rows between them are as high as
    // a caption line.
    QVERIFY(mdblTopOf(page, QStringLiteral("Totale  €:")) - first->rect.top() <= 4 * first->rect.height() + 1);
}

void TestPurchaseListPrints::listCardsAtTheThreshold()
{
    // The last card of a page ends at or above 15250; the next one moves
    // whole under the next page's header and rule; the cards are as tall as
    // their three rows with the 50 and 100 of space.
    FlexGrid many;
    auto *w = runList(registerGrid(many, 40), QStringLiteral("Tutti"));
    QVERIFY(w && w->kit().pageCount() >= 2);
    const QList<double> r1 = rules(w->kit().page(1));
    const double card = r1[2] - r1[1];
    QVERIFY(r1.last() <= ListPreviewWindow::kCardThreshold);
    QVERIFY(r1.last() + card > ListPreviewWindow::kCardThreshold);
    const int onPage1 = int(r1.size()) - 1;
    const PrintPage &p2 = w->kit().page(2);
    QVERIFY(!mPageItem(w->kit().page(1), QStringLiteral("Fornitore %1").arg(onPage1 + 1)));
    QVERIFY(mdblTopOf(p2, QStringLiteral("Fornitore %1").arg(onPage1 + 1)) > rules(p2).first());
    QVERIFY(mdblTopOf(p2, QStringLiteral("LISTA DOCUMENTI DI ACQUISTO")) < rules(p2).first());
    QCOMPARE(rules(p2)[1] - rules(p2)[0], card);
}

void TestPurchaseListPrints::listOfAnEmptyGridAndItsPdf()
{
    FlexGrid empty;
    auto *w = runList(registerGrid(empty, 0), QStringLiteral("Aprile"));
    QVERIFY(w);
    QCOMPARE(w->kit().pageCount(), 1);
    QVERIFY(rules(w->kit().page(1)).isEmpty());
    QVERIFY(mPageItem(w->kit().page(1), QStringLiteral("Periodo: Aprile")));
    QVERIFY(!mPageItem(w->kit().page(1), QStringLiteral("Protoc.")));
    QVERIFY(!mPageItem(w->kit().page(1), QStringLiteral("Imponibile totale  €:")));

    // Without a printer the preview and the PDF work; printing shows 209.
    FlexGrid two;
    w = runList(registerGrid(two, 2), QStringLiteral("Tutti"));
    QVERIFY(w && w->isVisible());
    QTest::mouseClick(w->findChild<QAbstractButton *>(QStringLiteral("cmdStampa")), Qt::LeftButton);
    QCOMPARE(m_env->messages().ids(), QList<int>{209});
    if (!mblnPdfToolsFound())
        QSKIP("pdftotext and pdfinfo are not on this machine");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("acquisti.pdf"));
    mSavePdfAs(w, path);
    const QString text = mstrPdfText(path);
    for (const char *part : {"LISTA DOCUMENTI DI ACQUISTO", "Fornitore 2", "1.220,00", "Rit. Acc. totale", "-5,00"})
        QVERIFY2(text.contains(QString::fromUtf8(part)), part);
    QVERIFY2(mstrPdfInfo(path).contains(QStringLiteral("Lista Documenti di Acquisto")), qPrintable(mstrPdfInfo(path)));
}

void TestPurchaseListPrints::partialsFromTheRegister()
{
    addThree();
    RegisterUi ui = mOpenRegister(&frmListDocumentiAcquisto::RunMe, "frmListDocumentiAcquisto");
    ui.choosePeriod(QStringLiteral("Tutti"));
    // Rates 22, none, 4 chosen in the picker.
    TestEnv::exec("INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo) "
                  "VALUES ('22', 'x', '22', 0), ('04', 'y', '4', 0)");
    mWhenDialog("frmSelIva", [](QWidget *d) {
        QVERIFY(d);
        mChild<QComboBox>(d, "cmbAlIva1")->setCurrentIndex(2);
        mChild<QComboBox>(d, "cmbAlIva3")->setCurrentIndex(1);
        mClick(d, "cmdOK");
    });
    ui.w->findChild<QAction *>(QStringLiteral("anteprima_lista_parziali"))->trigger();
    auto *w = mOpenPreview<frmStampaListDocumentiAcquistoParziali>();
    QVERIFY(w);
    QVERIFY(ui.grid->isEnabled());
    QCOMPARE(w->windowTitle(), QStringLiteral("Anteprima di stampa - [Lista Documenti di Acquisto con Parziali]"));
    QCOMPARE(w->pdfInfo().title, QStringLiteral("Lista Documenti di Acquisto con Parziali"));
    QCOMPARE(w->kit().pageCount(), 2);

    // Page 1: the first quarter, documents 1 and 2, their partial row only.
    const PrintPage &p1 = w->kit().page(1);
    QVERIFY(mPageItem(p1, QStringLiteral("LISTA DOCUMENTI DI ACQUISTO CON PARZIALI")));
    QVERIFY(mPageItem(p1, QStringLiteral("Periodo: Tutti  -  1° Trimestre")));
    // The supplier as stored.
    QVERIFY(mPageItem(p1, QStringLiteral("rossi")) && mPageItem(p1, QStringLiteral("bianchi")));
    QVERIFY(!mPageItem(p1, QStringLiteral("verdi")));
    QCOMPARE(rowOf(p1, QStringLiteral("Imp.(22%) €"), kBlock),
             (QStringList{"Imp.(22%) €", "Iva(22%) €", "Tot.(22%) €", "", "", "", "Imp.(4%) €", "Iva(4%) €",
                          "Tot.(4%) €", ""}));
    QCOMPARE(rowUnder(p1, QStringLiteral("Imp.(22%) €"), kBlock), (QStringList{"100,00", "22,00", "122,00", "", "", "",
                                                                      "50,00", "2,00", "52,00", ""}));
    // The credit note prints positive, its kind as stored, withholding "-0,00".
    QCOMPARE(rowUnder(p1, QStringLiteral("Protoc."), kBlock, 1),
             (QStringList{"2", "20/2/2025", "NOTA", "", "//", "30,00", "0,00", "6,60", "-0,00", "36,60"}));
    QCOMPARE(rowUnder(p1, QStringLiteral("Imponibile Parz.  €:"), kSums),
             (QStringList{"120,00", "0,00", "17,40", "0,00", "137,40"}));
    QVERIFY(!mPageItem(p1, QStringLiteral("Imp.Pz.(22%) €")));

    // Page 2: the third quarter, document 3, its partials, the per-rate
    // partials from the first document on, the grand and per-rate totals.
    const PrintPage &p2 = w->kit().page(2);
    QVERIFY(mPageItem(p2, QStringLiteral("Periodo: Tutti  -  3° Trimestre")));
    QCOMPARE(rowUnder(p2, QStringLiteral("Protoc."), kBlock),
             (QStringList{"3", "05/08/2025", "FATT", "", "//", "1.000,00", "0,00", "220,00", "-200,00", "1.220,00"}));
    QCOMPARE(rowOf(p2, QStringLiteral("Imponibile Parz.  €:"), kSums), kPartialCaptions);
    QCOMPARE(rowUnder(p2, QStringLiteral("Imponibile Parz.  €:"), kSums),
             (QStringList{"1.000,00", "0,00", "220,00", "-200,00", "1.020,00"}));
    QCOMPARE(rowOf(p2, QStringLiteral("Imp.Pz.(22%) €"), kRateSums),
             (QStringList{"Imp.Pz.(22%) €", "Iva.Pz.(22%) €", "Tot.Pz.(22%) €", "", "", "", "Imp.Pz.(4%) €",
                          "Iva.Pz.(4%) €", "Tot.Pz.(4%) €"}));
    QCOMPARE(rowUnder(p2, QStringLiteral("Imp.Pz.(22%) €"), kRateSums),
             (QStringList{"1.070,00", "235,40", "1.305,40", "", "", "", "50,00", "2,00", "52,00"}));
    QCOMPARE(rowOf(p2, QStringLiteral("Imponibile Tot.  €:"), kSums),
             (QStringList{"Imponibile Tot.  €:", "FCI Tot.  €:", "Iva Tot.  €:", "Rit. Acc. Tot.  €:", "Totale Tot.  €:"}));
    QCOMPARE(rowUnder(p2, QStringLiteral("Imponibile Tot.  €:"), kSums),
             (QStringList{"1.120,00", "0,00", "237,40", "-200,00", "1.157,40"}));
    QCOMPARE(rowUnder(p2, QStringLiteral("Imp.Tot.(22%) €"), kRateSums),
             (QStringList{"1.070,00", "235,40", "1.305,40", "", "", "", "50,00", "2,00", "52,00"}));
    QVERIFY(mPageItem(p2, QStringLiteral("Tot.(4%) €")));
    // The per-rate partial row sits under a rule 100 below the period one.
    const double ratesTop = mdblTopOf(p2, QStringLiteral("Imp.Pz.(22%) €"));
    QVERIFY(rules(p2).contains(ratesTop));
    QCOMPARE(ratesTop, mdblTopOf(p2, QStringLiteral("Imponibile Parz.  €:")) + 500 + 100);
}

void TestPurchaseListPrints::partialsWithoutRates()
{
    // 60 documents of March: three-row blocks up to 14500, the partial row
    // at the foot and again at the top, no per-rate rows.
    for (int n = 1; n <= 60; ++n)
        addDoc({n, "10", n % 2 ? "3" : "03", QStringLiteral("Fornitore %1").arg(n), "FATT",
                {"1.000,00", "0,00", "10,00", "", "1.010,00"}, {}, {{"1.000,00", "22", "10,00"}}});
    auto *w = runPartials(-1, QStringLiteral("Ultimi 50"), {});
    QVERIFY(w);
    const PrintPage &p1 = w->kit().page(1);
    QVERIFY(!mPageItem(p1, QStringLiteral("Fornitore 10")));
    QVERIFY(mdblTopOf(p1, QStringLiteral("Fornitore 11")) < mdblTopOf(p1, QStringLiteral("Fornitore 12")));
    QVERIFY(mPageItem(p1, QStringLiteral("Periodo: Ultimi 50")));
    const QList<double> r1 = rules(p1);
    const double block = r1[2] - r1[1];
    QVERIFY(r1.last() <= frmStampaListDocumentiAcquistoParziali::kLimit);
    QVERIFY(r1.last() + block > frmStampaListDocumentiAcquistoParziali::kLimit);
    const int onPage1 = int(r1.size()) - 1;
    const QString partial = QString::number(onPage1) + QStringLiteral(".000,00");
    QCOMPARE(mdblTopOf(p1, QStringLiteral("Imponibile Parz.  €:")), r1.last() + 200);
    QCOMPARE(rowUnder(p1, QStringLiteral("Imponibile Parz.  €:"), kSums).value(0), partial);
    const PrintPage &p2 = w->kit().page(2);
    QCOMPARE(rowUnder(p2, QStringLiteral("Imponibile Parz.  €:"), kSums).value(0), partial);
    QCOMPARE(rules(p2).first(), mdblTopOf(p2, QStringLiteral("Imponibile Parz.  €:")) + 500 + 200);
    QVERIFY(mdblTopOf(p2, QStringLiteral("Fornitore %1").arg(11 + onPage1)) > rules(p2).first());
    for (int p = 1; p <= w->kit().pageCount(); ++p) {
        QVERIFY(!w->kit().page(p).findText(QStringLiteral("Imp.")));
        QVERIFY(!w->kit().page(p).findText(QStringLiteral("Pz.(")));
    }
    const PrintPage &last = w->kit().page(w->kit().pageCount());
    QCOMPARE(rowUnder(last, QStringLiteral("Imponibile Tot.  €:"), kSums),
             (QStringList{"50.000,00", "0,00", "500,00", "0,00", "50.500,00"}));
}

void TestPurchaseListPrints::partialsOfOneRateAndAMonth()
{
    addThree();
    // A month: no quarter caption; the final partial row is the grand one.
    // Only rate 2 chosen: groups 1 and 3 empty, also in the tables.
    auto *w = runPartials(1, QStringLiteral("Gennaio"), {-1, 4, -1});
    QVERIFY(w);
    QCOMPARE(w->kit().pageCount(), 1);
    const PrintPage &page = w->kit().page(1);
    QVERIFY(mPageItem(page, QStringLiteral("Periodo: Gennaio")));
    QVERIFY(!page.findText(QStringLiteral("Trimestre")));
    QCOMPARE(rowOf(page, QStringLiteral("Imp.(4%) €"), kBlock),
             (QStringList{"", "", "", "Imp.(4%) €", "Iva(4%) €", "Tot.(4%) €", "", "", "", ""}));
    QCOMPARE(rowUnder(page, QStringLiteral("Imp.(4%) €"), kBlock),
             (QStringList{"", "", "", "50,00", "2,00", "52,00", "", "", "", ""}));
    QCOMPARE(rowUnder(page, QStringLiteral("Imponibile Parz.  €:"), kSums),
             rowUnder(page, QStringLiteral("Imponibile Tot.  €:"), kSums));
    QCOMPARE(rowUnder(page, QStringLiteral("Imp.Pz.(4%) €"), kRateSums), (QStringList{"", "", "", "50,00", "2,00", "52,00", "", "", ""}));
    QCOMPARE(rowUnder(page, QStringLiteral("Imp.Tot.(4%) €"), kRateSums), (QStringList{"", "", "", "50,00", "2,00", "52,00", "", "", ""}));
    QVERIFY(mPageItem(page, QStringLiteral("Imp.Tot.(4%) €"))->rect.left() == kL + 3600);

    // Two VAT codes of one rate in one document: both count.
    TestEnv::exec("UPDATE tb_documenti_acquisto SET A_DocImponibile3 = '10,00', A_DocAlIva3 = '4,00', "
                  "A_DocIva3 = '0,40' WHERE I_NumProtocollo = 1");
    w = runPartials(1, QStringLiteral("Gennaio"), {-1, 4, -1});
    QVERIFY(w);
    QCOMPARE(rowUnder(w->kit().page(1), QStringLiteral("Imp.(4%) €"), kBlock).mid(3, 3),
             (QStringList{"60,00", "2,40", "62,40"}));
    QCOMPARE(rowUnder(w->kit().page(1), QStringLiteral("Imp.Tot.(4%) €"), kRateSums).mid(3, 3),
             (QStringList{"60,00", "2,40", "62,40"}));
}

void TestPurchaseListPrints::blockThatDoesNotFit()
{
    // With a rate the blocks have five rows and stop at 13900; a block that
    // does not fit closes the page with both partial rows and opens the next
    // with them again, then a rule and the block, counted once.
    for (int n = 1; n <= 40; ++n)
        addDoc({n, "10", "5", QStringLiteral("Fornitore %1").arg(n), n == 1 ? "NOTA" : "FATT",
                {"100,00", "0,00", "22,00", "", "122,00"}, {}, {{"100,00", "22,00", "22,00"}}});
    auto *w = runPartials(0, QStringLiteral("Tutti"), {22});
    QVERIFY(w);
    QVERIFY(w->kit().pageCount() >= 2);
    const PrintPage &p1 = w->kit().page(1);
    QVERIFY(mPageItem(p1, QStringLiteral("Periodo: Tutti  -  2° Trimestre")));
    const QList<double> r1 = rules(p1);
    // The rule over the per-rate partial row closes the list of rules.
    const double block = r1[2] - r1[1];
    const double lastBlockRule = r1[r1.size() - 2];
    QVERIFY(lastBlockRule <= frmStampaListDocumentiAcquistoParziali::kLimitWithRates);
    QVERIFY(lastBlockRule + block > frmStampaListDocumentiAcquistoParziali::kLimitWithRates);
    const int onPage1 = int(r1.size()) - 2;
    const double sum = 100.0 * (onPage1 - 2);  // the credit note subtracts
    const QString partial = QString::number(sum, 'f', 0) + QStringLiteral(",00");
    QCOMPARE(rowUnder(p1, QStringLiteral("Imponibile Parz.  €:"), kSums).value(0), partial);
    QCOMPARE(rowUnder(p1, QStringLiteral("Imp.Pz.(22%) €"), kRateSums).value(0), partial);
    const PrintPage &p2 = w->kit().page(2);
    QVERIFY(mPageItem(p2, QStringLiteral("Periodo: Tutti  -  2° Trimestre")));
    QCOMPARE(rowUnder(p2, QStringLiteral("Imponibile Parz.  €:"), kSums).value(0), partial);
    QCOMPARE(rowUnder(p2, QStringLiteral("Imp.Pz.(22%) €"), kRateSums).value(0), partial);
    const QList<double> r2 = rules(p2);
    QVERIFY(r2[1] > mdblTopOf(p2, QStringLiteral("Imp.Pz.(22%) €")));
    QVERIFY(mdblTopOf(p2, QStringLiteral("Fornitore %1").arg(onPage1 + 1)) > r2[1]);
    const PrintPage &last = w->kit().page(w->kit().pageCount());
    QCOMPARE(rowUnder(last, QStringLiteral("Imponibile Tot.  €:"), kSums).value(0), QStringLiteral("3.800,00"));
    QCOMPARE(rowUnder(last, QStringLiteral("Imp.Tot.(22%) €"), kRateSums).value(0), QStringLiteral("3.800,00"));
}

void TestPurchaseListPrints::blockTallerThanAPage()
{
    // A supplier whose name wraps over more than a page: after the page
    // break its block is placed once and the list goes on.
    addDoc({1, "10", "1", "Alfa", "FATT", {"1,00", "0,00", "0,22", "", "1,22"}, {}, {}});
    addDoc({2, "10", "2", QStringLiteral("Lunga ").repeated(2500).trimmed(), "FATT",
            {"2,00", "0,00", "0,44", "", "2,44"}, {}, {}});
    addDoc({3, "11", "2", "Gamma", "FATT", {"3,00", "0,00", "0,66", "", "3,66"}, {}, {}});
    auto *w = runPartials(0, QStringLiteral("Tutti"), {22});
    QVERIFY(w);
    int intGammaPage = 0;
    for (int p = 1; p <= w->kit().pageCount(); ++p)
        if (mPageItem(w->kit().page(p), QStringLiteral("Gamma")))
            intGammaPage = p;
    QVERIFY(intGammaPage > 1);
    QCOMPARE(rowUnder(w->kit().page(w->kit().pageCount()), QStringLiteral("Imponibile Tot.  €:"), kSums).value(0),
             QStringLiteral("6,00"));
}

void TestPurchaseListPrints::failingReadAndPrinting()
{
    FlexGrid grid;
    TestEnv::exec("DROP TABLE tb_documenti_acquisto");
    for (bool enabled : {false, true}) {
        m_env->messages().clear();
        grid.setEnabled(enabled);
        QVERIFY(!runPartials(0, QStringLiteral("Tutti"), {}, &grid));
        QCOMPARE(m_env->messages().ids(), QList<int>{100});
        QCOMPARE(grid.isEnabled(), enabled);
    }
    m_env.reset();
    m_env = std::make_unique<TestEnv>();
    addThree();
    // No document in the period: the header alone; printing without a
    // printer shows 209 and leaves no window.
    auto *w = runPartials(4, QStringLiteral("Aprile"), {22}, &grid);
    QVERIFY(w);
    QCOMPARE(w->kit().pageCount(), 1);
    QVERIFY(rules(w->kit().page(1)).isEmpty());
    QVERIFY(!mPageItem(w->kit().page(1), QStringLiteral("Imponibile Tot.  €:")));
    m_env->messages().clear();
    QVariantList args{0, QStringLiteral("Tutti"), true, 22.0, -1.0, -1.0, QVariant::fromValue<QObject *>(&grid)};
    mClosePreviews();
    mSettlePreviews();
    mintRunWindow(QStringLiteral("frmStampaListDocumentiAcquistoParziali"), args);
    mSettlePreviews();
    QVERIFY(!mOpenPreview<frmStampaListDocumentiAcquistoParziali>());
    QCOMPARE(m_env->messages().ids(), QList<int>{209});
    QVERIFY(grid.isEnabled());
}

QTEST_MAIN(TestPurchaseListPrints)
#include "tst_purchaselistprints.moc"
