// The printed journal list over a grid of the journal list's shape: the
// header alone for an empty list, one card between rules and the total 400
// lower, the cards kept whole at 15250 (exactly there stays, one twip more
// moves), the total carried to a new page by its gap, a long reason making
// its card taller, the page numbers on every page, the PDF read back, and
// printing without a printer.
#include "accounting/accountingwiring.h"
#include "accounting/frmstampalistprimanota.h"
#include "core/globals.h"
#include "core/openers.h"
#include "pagemodel.h"
#include "testharness.h"
#include "ui/filedialogs.h"
#include "ui/flexgrid.h"
#include "ui/print/printenv.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr double kL = 300;
constexpr double kLimit = 15250;

// The journal list's eleven columns; row r is registration r.
void fill(FlexGrid &grid, int intRows, const QString &strReason = QStringLiteral("Fattura di vendita"))
{
    grid.setCols(11);
    grid.setRows(std::max(2, intRows + 1));
    grid.setTag(intRows == 0 ? QStringLiteral("empty") : QString());
    for (int r = 1; r <= intRows; ++r) {
        const QStringList cells = {QString::number(900 + r), "VE", "20250305", strReason, "15", "1234,56",
                                   QString::number(r), "5/3/2025", strReason, QString::number(100 + r), "1.234,56"};
        for (int c = 0; c < cells.size(); ++c)
            grid.setTextMatrix(r, c, cells.at(c));
    }
}

// The list print whose first page's body starts at a chosen height.
class Probe : public frmStampaListPrimaNota
{
    Q_OBJECT
public:
    double dblStartY = -1;

protected:
    void PrintPageHeader() override
    {
        frmStampaListPrimaNota::PrintPageHeader();
        if (dblStartY >= 0 && kit().currentPage() == 1)
            kit().setY(dblStartY);
    }
};

template <class T = frmStampaListPrimaNota>
T *run(FlexGrid &grid, const QString &strTotale = QStringLiteral("2.391,99"), double dblStartY = -1)
{
    mClosePreviews();
    T *w = PrintPreviewWindow::instance<T>();
    if constexpr (std::is_same_v<T, Probe>)
        w->dblStartY = dblStartY;
    w->RunMe(&grid, QStringLiteral("Marzo"), strTotale, false);
    mSettlePreviews();
    return w;
}

// The y of every rule across the page, in order.
QList<double> rules(const PrintPage &page) { return mlstRuleYs(page, kL); }

} // namespace

class TestFrmStampaListPrimaNota : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        mSetPrinterCheck([] { return false; });
    }
    void cleanup()
    {
        mClosePreviews();
        mSetPrinterCheck({});
        mSetFileDialogAnswer({});
        m_env.reset();
    }
    void emptyGridGivesTheHeaderAlone();
    void oneRegistration();
    void cardsKeptWholeAtTheLimit();
    void totalCarriedByItsGap();
    void longReasonMakesTheCardTaller();
    void pagesAndPdf();

private:
    // The height of one card of the standard fixture.
    double cardHeight();
    std::unique_ptr<TestEnv> m_env;
};

double TestFrmStampaListPrimaNota::cardHeight()
{
    FlexGrid grid;
    fill(grid, 2);
    const QList<double> r = rules(run(grid)->kit().page(1));
    return r.size() == 3 ? r[1] - r[0] : -1;
}

void TestFrmStampaListPrimaNota::emptyGridGivesTheHeaderAlone()
{
    FlexGrid grid;
    fill(grid, 0);
    frmStampaListPrimaNota *w = run(grid);
    QCOMPARE(w->kit().pageCount(), 1);
    const PrintPage &page = w->kit().page(1);
    QVERIFY(mPageItem(page, QStringLiteral("LISTA REGISTRAZIONI PRIMA NOTA")));
    QVERIFY(mPageItem(page, QStringLiteral("Periodo: Marzo")));
    QVERIFY(rules(page).isEmpty());
    QVERIFY(!mPageItem(page, QStringLiteral("Num. Reg.")));
    QVERIFY(!mPageItem(page, QString::fromUtf8("Totale  €:")));
}

void TestFrmStampaListPrimaNota::oneRegistration()
{
    mWireAccounting();
    FlexGrid grid;
    fill(grid, 1);
    QVariantList args{QVariant::fromValue<QObject *>(&grid), QStringLiteral("Marzo"), QStringLiteral("2.391,99"), false};
    mintRunWindow(QStringLiteral("frmStampaListPrimaNota"), args);
    mSettlePreviews();
    auto *w = mOpenPreview<frmStampaListPrimaNota>();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(grid.isEnabled());
    QCOMPARE(w->windowTitle(), QStringLiteral("Anteprima di stampa - [Lista Registrazioni Prima Nota]"));
    QCOMPARE(w->kit().docName(), mstrAppTitle() + QStringLiteral(" - Lista Registrazioni Prima Nota"));
    QCOMPARE(w->pdfInfo().title, QStringLiteral("Lista Registrazioni Prima Nota"));
    QCOMPARE(w->kit().pageCount(), 1);
    const PrintPage &page = w->kit().page(1);
    for (const char *text : {"LISTA REGISTRAZIONI PRIMA NOTA", "Periodo: Marzo", "Num. Reg.", "Data Reg.",
                             "Causale Contabile", "Protocollo", "Totale Reg.", "1", "5/3/2025", "Fattura di vendita",
                             "101", "1.234,56", "Totale  €:", "2.391,99", "Pagina 1 di 1"})
        QVERIFY2(mPageItem(page, QString::fromUtf8(text)), text);
    QVERIFY(!mPageItem(page, QStringLiteral("901")));  // the identity is not printed
    QVERIFY(!mPageItem(page, QStringLiteral("Num. Reg."))->bold);
    QVERIFY(mPageItem(page, QStringLiteral("Fattura di vendita"))->bold);
    QCOMPARE(mPageItem(page, QStringLiteral("Fattura di vendita"))->points, 10.0);
    // Header, rule, card, rule, and the total 400 lower, right-aligned in
    // its 2000-twip cell after the 1000-twip caption.
    const QList<double> r = rules(page);
    QCOMPARE(r.size(), 2);
    QVERIFY(mdblTopOf(page, QStringLiteral("Periodo: Marzo")) < r[0]);
    QVERIFY(r[0] <= mdblTopOf(page, QStringLiteral("Num. Reg.")));
    QVERIFY(mPageItem(page, QStringLiteral("1.234,56"))->rect.bottom() <= r[1]);
    const PrintItem *caption = mPageItem(page, QString::fromUtf8("Totale  €:"));
    const PrintItem *total = mPageItem(page, QStringLiteral("2.391,99"));
    QVERIFY(!caption->bold);
    QVERIFY(total->bold);
    QCOMPARE(total->points, 10.0);
    QVERIFY(caption->rect.top() >= r[1] + 400 && caption->rect.top() < r[1] + 500);
    QVERIFY(!total->runs.isEmpty());
    QVERIFY(total->runs.first().baseline.x() > kL + 2000);
    QVERIFY(total->runs.first().baseline.x() < kL + 3000);
}

void TestFrmStampaListPrimaNota::cardsKeptWholeAtTheLimit()
{
    const double h = cardHeight();
    QVERIFY(h > 0);
    FlexGrid grid;
    fill(grid, 2);
    // The second card ends exactly at the limit: both on page 1.
    Probe *w = run<Probe>(grid, QStringLiteral("1,00"), kLimit - 2 * h);
    QList<double> r = rules(w->kit().page(1));
    QCOMPARE(r.size(), 3);
    QCOMPARE(r[2], kLimit);
    QVERIFY(mPageItem(w->kit().page(1), QStringLiteral("102")));
    // One twip more: the second card moves whole, under a rule, to page 2.
    w = run<Probe>(grid, QStringLiteral("1,00"), kLimit - 2 * h + 1);
    QCOMPARE(rules(w->kit().page(1)).size(), 2);
    QVERIFY(!mPageItem(w->kit().page(1), QStringLiteral("102")));
    const PrintPage &p2 = w->kit().page(2);
    QVERIFY(mPageItem(p2, QStringLiteral("LISTA REGISTRAZIONI PRIMA NOTA")));
    r = rules(p2);
    QCOMPARE(r.size(), 2);
    QCOMPARE(r[1] - r[0], h);
    QVERIFY(mdblTopOf(p2, QStringLiteral("102")) > r[0]);
}

void TestFrmStampaListPrimaNota::totalCarriedByItsGap()
{
    const double h = cardHeight();
    QVERIFY(h > 0);
    FlexGrid grid;
    fill(grid, 1);
    // The gap ends exactly at the limit: the total stays.
    Probe *w = run<Probe>(grid, QStringLiteral("7,00"), kLimit - 400 - h);
    QCOMPARE(w->kit().pageCount(), 1);
    QVERIFY(mPageItem(w->kit().page(1), QStringLiteral("7,00")));
    // One twip beyond: a new page with the header and the total alone.
    w = run<Probe>(grid, QStringLiteral("7,00"), kLimit - 400 - h + 1);
    QCOMPARE(w->kit().pageCount(), 2);
    QVERIFY(!mPageItem(w->kit().page(1), QStringLiteral("7,00")));
    const PrintPage &p2 = w->kit().page(2);
    QVERIFY(mPageItem(p2, QStringLiteral("7,00")));
    QVERIFY(mPageItem(p2, QStringLiteral("LISTA REGISTRAZIONI PRIMA NOTA")));
    QVERIFY(rules(p2).isEmpty());
    QVERIFY(!mPageItem(p2, QStringLiteral("Num. Reg.")));
}

void TestFrmStampaListPrimaNota::longReasonMakesTheCardTaller()
{
    const double h = cardHeight();
    FlexGrid grid;
    fill(grid, 2, QStringLiteral("Giroconto di fine anno tra conti ").repeated(8));
    const QList<double> r = rules(run(grid)->kit().page(1));
    QCOMPARE(r.size(), 3);
    QVERIFY(r[1] - r[0] > h);
}

void TestFrmStampaListPrimaNota::pagesAndPdf()
{
    FlexGrid grid;
    fill(grid, 60);
    frmStampaListPrimaNota *w = run(grid);
    const int pages = w->kit().pageCount();
    QVERIFY(pages >= 2);
    for (int p = 1; p <= pages; ++p) {
        const PrintPage &page = w->kit().page(p);
        QVERIFY(mblnHasRunningPageLine(page));
        QVERIFY(page.findText(QStringLiteral("Pagina %1 di %2").arg(p).arg(pages)));
        QVERIFY(page.findText(QStringLiteral("  -  Pagina %1").arg(p)));
        for (double y : rules(page))
            QVERIFY(y <= kLimit);
    }
    QVERIFY(mPageItem(w->kit().page(pages), QStringLiteral("2.391,99")));

    if (!QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lista.pdf"));
        mSetFileDialogAnswer([path](QFileDialog &) { return path; });
        QTest::mouseClick(w->findChild<QAbstractButton *>(QStringLiteral("cmdPDF")), Qt::LeftButton);
        QCOMPARE(m_env->messages().ids(), QList<int>{258});
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), {path});
        QVERIFY(p.waitForFinished(kWaitBoundMs));
        const QString info = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(info.contains(QLatin1String("Lista Registrazioni Prima Nota")), qPrintable(info));
        QVERIFY(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\s").arg(pages))));
    }

    // Printing at once without a printer: message 209, no window.
    m_env->messages().clear();
    mClosePreviews();
    PrintPreviewWindow::instance<frmStampaListPrimaNota>()->RunMe(&grid, QStringLiteral("Tutte"), QString(), true);
    mSettlePreviews();
    QCOMPARE(m_env->messages().ids(), QList<int>{209});
    QVERIFY(!mOpenPreview<frmStampaListPrimaNota>());
}

QTEST_MAIN(TestFrmStampaListPrimaNota)
#include "tst_frmstampalistprimanota.moc"
