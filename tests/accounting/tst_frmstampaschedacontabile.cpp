// The printed account card over a card grid (its header of kind, subject and
// period, the balance brought forward, cards kept whole at 15250, a long
// description making its card taller, the empty grid, printing at once, the
// labels of its totals printed whole) and
// the printed balance report over the worked example (its header with the
// reference date on every page, one party without totals, the totals moved
// by their gap, the suppliers' title, the PDF read back).
#include "accounting/accountingwiring.h"
#include "accounting/frmstampasaldocontabile.h"
#include "accounting/frmstampaschedacontabile.h"
#include "cardfixture.h"
#include "core/globals.h"
#include "core/openers.h"
#include "core/session.h"
#include "pagemodel.h"
#include "testharness.h"
#include "ui/filedialogs.h"
#include "ui/flexgrid.h"
#include "ui/print/printenv.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace cardfixture;

namespace {

constexpr double kL = 300;
constexpr double kLimit = 15250;

// A card grid of the card window's eleven columns; row r is registration r.
void fill(FlexGrid &grid, int intRows, const QString &strDescription = QStringLiteral("Fattura n. 12"))
{
    grid.setCols(11);
    grid.setRows(std::max(2, intRows + 1));
    grid.setTag(intRows == 0 ? QStringLiteral("empty") : QString());
    for (int r = 1; r <= intRows; ++r) {
        const QStringList cells = {QString::number(900 + r), QString::number(r), "05/03/2024", "", "77",
                                   "01/03/2024", strDescription, "1.220,00", "0", "-99,70", "12/2007"};
        for (int c = 0; c < cells.size(); ++c)
            grid.setTextMatrix(r, c, cells.at(c));
    }
}

// A printout whose first page's body starts at a chosen height.
template <class Base>
class Probe : public Base
{
public:
    double dblStartY = -1;

protected:
    void PrintPageHeader() override
    {
        Base::PrintPageHeader();
        if (dblStartY >= 0 && this->kit().currentPage() == 1)
            this->kit().setY(dblStartY);
    }
};
using CardProbe = Probe<frmStampaSchedaContabile>;
using BalanceProbe = Probe<frmStampaSaldoContabile>;

template <class T>
T *card(FlexGrid &grid, double dblStartY = -1, bool blnPrint = false)
{
    T *w = PrintPreviewWindow::instance<T>();
    if constexpr (!std::is_same_v<T, frmStampaSchedaContabile>)
        w->dblStartY = dblStartY;
    w->RunMe(1, &grid, QStringLiteral("Rossi"), QStringLiteral("Marzo"), QStringLiteral("Dicembre"),
             QStringLiteral("1.499,50"), QStringLiteral("-99,70"), QStringLiteral("2.719,80"),
             QStringLiteral("2.819,50"), blnPrint);
    mSettlePreviews();
    return w;
}

template <class T>
T *report(const QString &kind, const QString &code, double dblStartY = -1)
{
    mClosePreviews();
    T *w = PrintPreviewWindow::instance<T>();
    if constexpr (!std::is_same_v<T, frmStampaSaldoContabile>)
        w->dblStartY = dblStartY;
    w->RunMe(kind, code, QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("2024"), false);
    mSettlePreviews();
    return w;
}

QList<double> rules(const PrintPage &page) { return mlstRuleYs(page, kL); }

} // namespace

class TestFrmStampaSchedaContabile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        SessionValues s = currentSession();
        s.intFiscalYear = kYear;
        setCurrentSession(s);
        mSetPrinterCheck([] { return false; });
    }
    void cleanup()
    {
        mClosePreviews();
        mSetPrinterCheck({});
        mSetPrintDialog({});
        mSetFileDialogAnswer({});
        m_env.reset();
    }
    void cardHeaderAndOneCard();
    void emptyGrid();
    void articleCard();
    void labelsPrintWhole_data();
    void labelsPrintWhole();
    void cardsKeptWholeAtTheLimit();
    void printAtOnce();
    void balanceReport();
    void balanceReportLimits();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestFrmStampaSchedaContabile::cardHeaderAndOneCard()
{
    mWireAccounting();
    FlexGrid grid;
    fill(grid, 1);
    QVariantList args{4, QVariant::fromValue<QObject *>(&grid), "Merci", "Marzo", "Dicembre", "1.499,50",
                      "-99,70", "2.719,80", "2.819,50", false};
    mintRunWindow(QStringLiteral("frmStampaSchedaContabile"), args);
    mSettlePreviews();
    auto *w = mOpenPreview<frmStampaSchedaContabile>();
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Anteprima di stampa - [Scheda Contabile]"));
    QCOMPARE(w->kit().docName(), mstrAppTitle() + QStringLiteral(" - Scheda Contabile"));
    QCOMPARE(w->pdfInfo().subject, QStringLiteral("Scheda Contabile"));
    const PrintPage &page = w->kit().page(1);
    for (const char *text : {"SCHEDA CONTABILE CONTO", "Conto: Merci", "Periodo: Marzo - Dicembre    [Esercizio: 2024]",
                             "Saldo precedente  €:", "1.499,50", "Num. Reg.", "Saldo a scalare  €", "Descrizione",
                             "Fattura n. 12", "12/2007", "Dare  €:", "2.719,80", "Avere  €:", "2.819,50", "Saldo  €:",
                             "-99,70"})
        QVERIFY2(mPageItem(page, QString::fromUtf8(text)), text);
    QVERIFY(!mPageItem(page, QStringLiteral("901")));
    QCOMPARE(mPageItem(page, QStringLiteral("SCHEDA CONTABILE CONTO"))->points, 14.0);
    QVERIFY(mPageItem(page, QStringLiteral("Fattura n. 12"))->bold);
    const QList<double> r = rules(page);
    QCOMPARE(r.size(), 2);
    QVERIFY(mdblTopOf(page, QStringLiteral("1.499,50")) < r[0]);
    QVERIFY(mdblTopOf(page, QStringLiteral("Dare  €:")) >= r[1] + 300);
}

void TestFrmStampaSchedaContabile::emptyGrid()
{
    FlexGrid grid;
    fill(grid, 0);
    auto *w = card<frmStampaSchedaContabile>(grid);
    QCOMPARE(w->kit().pageCount(), 1);
    const PrintPage &page = w->kit().page(1);
    QVERIFY(mPageItem(page, QStringLiteral("SCHEDA CONTABILE CLIENTE")));
    QVERIFY(mPageItem(page, QStringLiteral("Cliente: Rossi")));
    QVERIFY(mPageItem(page, QStringLiteral("1.499,50")));
    QVERIFY(mPageItem(page, QStringLiteral("2.819,50")));
    QVERIFY(rules(page).isEmpty());
    QVERIFY(!mPageItem(page, QStringLiteral("Num. Reg.")));
}

void TestFrmStampaSchedaContabile::articleCard()
{
    // The article stock card's seven columns.
    FlexGrid grid;
    grid.setCols(7);
    grid.setRows(3);
    const QList<QStringList> rows = {{"901", "3", "10/03/2025", "Carico", "12,50", "", "43,50"},
                                     {"902", "4", "20/03/2025", "", "", "30,00", "13,50"}};
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 7; ++c)
            grid.setTextMatrix(r + 1, c, rows.at(r).at(c));
    auto *w = PrintPreviewWindow::instance<frmStampaSchedaContabile>();
    w->RunMe(6, &grid, QStringLiteral("Vite a brugola"), QStringLiteral("Marzo"), QStringLiteral("Marzo"),
             QStringLiteral("31,00"), QStringLiteral("13,50"), QStringLiteral("43,50"), QStringLiteral("30,00"), false);
    mSettlePreviews();
    const PrintPage &page = w->kit().page(1);
    for (const char *text : {"SCHEDA MOVIMENTI ARTICOLO", "Vite a brugola", "Periodo: Marzo - Marzo    [Esercizio: 2024]",
                             "RIMANENZA FINALE:", "31,00", "Num. Reg.", "Data Reg.", "Descrizione", "Entrate", "Uscite",
                             "Saldo scalare", "Carico", "12,50", "43,50", "ENTRATE:", "USCITE:", "GIACENZA:", "13,50"})
        QVERIFY2(mPageItem(page, QString::fromUtf8(text)), text);
    for (const char *text : {"901", "Saldo precedente  €:", "Dare  €:", "Protocollo", "Articolo: Vite a brugola"})
        QVERIFY2(!mPageItem(page, QString::fromUtf8(text)), text);
    // The description in its wide column, the figures in theirs.
    QCOMPARE(mPageItem(page, QStringLiteral("Carico"))->rect.width(), 4576.0);
    QCOMPARE(mPageItem(page, QStringLiteral("12,50"))->rect.width(), 1400.0);
    QCOMPARE(rules(page).size(), 3);
}

void TestFrmStampaSchedaContabile::labelsPrintWhole_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("customer card") << 1
                                   << QStringList{"Saldo precedente  €:", "Dare  €:", "Avere  €:", "Saldo  €:"};
    QTest::newRow("article stock card") << 6
                                        << QStringList{"RIMANENZA FINALE:", "ENTRATE:", "USCITE:", "GIACENZA:"};
}

// The labels of the brought-forward and totals lines print whole, each on
// one line, in the PDF file as on the page.
void TestFrmStampaSchedaContabile::labelsPrintWhole()
{
    QFETCH(int, kind);
    QFETCH(QStringList, labels);
    if (!mblnPdfToolsFound())
        QSKIP("poppler-utils is not installed");
    FlexGrid grid;
    fill(grid, 1);
    auto *w = PrintPreviewWindow::instance<frmStampaSchedaContabile>();
    w->RunMe(kind, &grid, QStringLiteral("Rossi"), QStringLiteral("Marzo"), QStringLiteral("Marzo"),
             QStringLiteral("31,00"), QStringLiteral("13,50"), QStringLiteral("43,50"), QStringLiteral("30,00"), false);
    mSettlePreviews();
    const PrintPage &page = w->kit().page(1);
    for (const QString &label : labels) {
        const PrintItem *it = mPageItem(page, label);
        QVERIFY2(it && it->runs.size() == 1, qPrintable(label));
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scheda.pdf"));
    mSavePdfAs(w, path);
    const QString text = mstrPdfText(path);
    for (const QString &label : labels)
        QVERIFY2(text.contains(label.simplified()), qPrintable(label + QStringLiteral(" in: ") + text));
}

void TestFrmStampaSchedaContabile::cardsKeptWholeAtTheLimit()
{
    FlexGrid grid;
    fill(grid, 2);
    // The distance from the body's start to the first rule, and a card's height.
    CardProbe *w = card<CardProbe>(grid, 1000);
    QList<double> r = rules(w->kit().page(1));
    QCOMPARE(r.size(), 3);
    const double offset = r[0] - 1000;
    const double h = r[1] - r[0];
    QCOMPARE(r[2] - r[1], h);
    // A longer description wraps: a taller card.
    FlexGrid wide;
    fill(wide, 2, QStringLiteral("Storno parziale della fattura di vendita ").repeated(6));
    const QList<double> rw = rules(card<frmStampaSchedaContabile>(wide)->kit().page(1));
    QVERIFY(rw[1] - rw[0] > h);
    // The second card ends exactly at the limit: it stays.
    w = card<CardProbe>(grid, kLimit - offset - 2 * h);
    r = rules(w->kit().page(1));
    QCOMPARE(r.size(), 3);
    QCOMPARE(r[2], kLimit);
    // One twip more: it moves whole behind the header and a rule.
    w = card<CardProbe>(grid, kLimit - offset - 2 * h + 1);
    QCOMPARE(rules(w->kit().page(1)).size(), 2);
    QVERIFY(!mPageItem(w->kit().page(1), QStringLiteral("2")));
    const PrintPage &p2 = w->kit().page(2);
    QVERIFY(mPageItem(p2, QStringLiteral("SCHEDA CONTABILE CLIENTE")));
    r = rules(p2);
    QCOMPARE(r.size(), 2);
    QCOMPARE(r[1] - r[0], h);
    QVERIFY(mdblTopOf(p2, QStringLiteral("2")) > r[0]);
    // Every table of the card, the header's on every page included, starts
    // at the left margin.
    for (int p = 1; p <= 2; ++p)
        for (const QString &line : {QStringLiteral("SCHEDA CONTABILE CLIENTE"), QStringLiteral("Cliente: Rossi"),
                                    QStringLiteral("Periodo: Marzo - Dicembre    [Esercizio: 2024]")})
            QCOMPARE(mdblLeftOf(w->kit().page(p), line), kL);
    QCOMPARE(w->kit().page(2).findText(QStringLiteral("  -  Pagina 2"))->rect.left(), kL);
}

void TestFrmStampaSchedaContabile::printAtOnce()
{
    FlexGrid grid;
    fill(grid, 1);
    card<frmStampaSchedaContabile>(grid);
    QVERIFY(mOpenPreview<frmStampaSchedaContabile>());
    // No printer: message 209 and nothing stays open.
    card<frmStampaSchedaContabile>(grid, -1, true);
    QCOMPARE(m_env->messages().ids(), QList<int>{209});
    QVERIFY(!mOpenPreview<frmStampaSchedaContabile>());
    // With a printer: the print dialog over the built card, no preview
    // shown, and the window gone once the print is over.
    mSetPrinterCheck([] { return true; });
    int dialogs = 0;
    QPointer<frmStampaSchedaContabile> printed;
    bool blnCardBuilt = false;
    mSetPrintDialog([&](QPrinter &, QWidget *parent) {
        ++dialogs;
        printed = qobject_cast<frmStampaSchedaContabile *>(parent);
        blnCardBuilt = printed && mPageItem(printed->kit().page(1), QStringLiteral("Fattura n. 12"));
        return false;
    });
    card<frmStampaSchedaContabile>(grid, -1, true);
    QCOMPARE(dialogs, 1);
    QVERIFY(blnCardBuilt);
    QVERIFY(!mOpenPreview<frmStampaSchedaContabile>());
    QVERIFY(!printed);
}

void TestFrmStampaSchedaContabile::balanceReport()
{
    workedExample();
    for (int i = 0; i < 40; ++i)
        party(100 + i, QStringLiteral("Z cliente %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("CLI"));
    auto *w = report<frmStampaSaldoContabile>(QStringLiteral("CLI"), QStringLiteral("0"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Anteprima di stampa - [Saldo Contabile]"));
    const int pages = w->kit().pageCount();
    QVERIFY(pages >= 2);
    QVERIFY(w->kit().page(1).findText(QStringLiteral("Data: 05/03/2024  -  Pagina 1")));
    QVERIFY(mPageItem(w->kit().page(2), QStringLiteral("Data: 05/03/2024  -  Pagina 2")));
    QVERIFY(mPageItem(w->kit().page(1), QStringLiteral("SALDO CONTABILE CLIENTI")));
    // The header's table stands at the left margin on every page, its two
    // rows 350 high.
    for (int p = 1; p <= pages; ++p) {
        const PrintPage &page = w->kit().page(p);
        const PrintItem *title = mPageItem(page, QStringLiteral("SALDO CONTABILE CLIENTI"));
        const PrintItem *date = page.findText(QStringLiteral("Data: 05/03/2024  -  Pagina "));
        QVERIFY(title && date);
        QCOMPARE(title->rect.left(), kL);
        QCOMPARE(date->rect.left(), kL);
        QCOMPARE(title->rect.height(), 350.0);
        QCOMPARE(date->rect.height(), 350.0);
        QCOMPARE(date->rect.top(), title->rect.bottom());
    }
    // Rossi at 05/03: 3.140,00 / 300,50; Verdi 1.000,00 / 250,50.
    const PrintPage &last = w->kit().page(pages);
    QVERIFY(mPageItem(last, QStringLiteral("Dare totale  €:")));
    QVERIFY(mPageItem(last, QStringLiteral("4.140,00")));
    QVERIFY(mPageItem(last, QStringLiteral("551,00")));
    QVERIFY(mPageItem(last, QStringLiteral("3.589,00")));

    // One party: one card, no totals.
    w = report<frmStampaSaldoContabile>(QStringLiteral("CLI"), QStringLiteral("7"));
    QCOMPARE(w->kit().pageCount(), 1);
    QCOMPARE(rules(w->kit().page(1)).size(), 2);
    QVERIFY(mPageItem(w->kit().page(1), QStringLiteral("2.839,50")));
    QVERIFY(!mPageItem(w->kit().page(1), QStringLiteral("Dare totale  €:")));

    // Suppliers: the title and the label; Verdi (CLIFOR) without rows prints 0.
    w = report<frmStampaSaldoContabile>(QStringLiteral("FOR"), QStringLiteral("0"));
    const PrintPage &p = w->kit().page(1);
    QVERIFY(mPageItem(p, QStringLiteral("SALDO CONTABILE FORNITORI")));
    QVERIFY(mPageItem(p, QStringLiteral("Fornitore")));
    QVERIFY(mPageItem(p, QStringLiteral("Verdi")));

    // A party code that does not exist: the header alone.
    w = report<frmStampaSaldoContabile>(QStringLiteral("CLI"), QStringLiteral("404"));
    QVERIFY(rules(w->kit().page(1)).isEmpty());

    if (!QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
        w = report<frmStampaSaldoContabile>(QStringLiteral("CLI"), QStringLiteral("0"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("saldo.pdf"));
        mSetFileDialogAnswer([path](QFileDialog &) { return path; });
        m_env->messages().clear();
        QTest::mouseClick(w->findChild<QAbstractButton *>(QStringLiteral("cmdPDF")), Qt::LeftButton);
        QCOMPARE(m_env->messages().ids(), QList<int>{258});
        QProcess proc;
        proc.start(QStringLiteral("pdfinfo"), {path});
        QVERIFY(proc.waitForFinished(kWaitBoundMs));
        const QString info = QString::fromUtf8(proc.readAllStandardOutput());
        QVERIFY2(info.contains(QLatin1String("Saldo Contabile")), qPrintable(info));
        QVERIFY2(info.contains(QStringLiteral("Pages:")), qPrintable(info));
    }
}

void TestFrmStampaSchedaContabile::balanceReportLimits()
{
    workedExample();
    // Two cards: the offset of the first rule and a card's height.
    BalanceProbe *w = report<BalanceProbe>(QStringLiteral("CLI"), QStringLiteral("0"), 1000);
    QList<double> r = rules(w->kit().page(1));
    QCOMPARE(r.size(), 3);
    const double offset = r[0] - 1000;
    const double h = r[1] - r[0];
    // The second card ends at the limit: it stays; the totals' gap passes
    // the limit, so they start a new page.
    w = report<BalanceProbe>(QStringLiteral("CLI"), QStringLiteral("0"), kLimit - offset - 2 * h);
    r = rules(w->kit().page(1));
    QCOMPARE(r.size(), 3);
    QCOMPARE(r[2], kLimit);
    QCOMPARE(w->kit().pageCount(), 2);
    QVERIFY(mPageItem(w->kit().page(2), QStringLiteral("Saldo totale  €:")));
    QVERIFY(rules(w->kit().page(2)).isEmpty());
    // One twip more: the second card moves whole to page 2, behind a rule.
    w = report<BalanceProbe>(QStringLiteral("CLI"), QStringLiteral("0"), kLimit - offset - 2 * h + 1);
    QCOMPARE(rules(w->kit().page(1)).size(), 2);
    QVERIFY(!mPageItem(w->kit().page(1), QStringLiteral("Verdi")));
    const PrintPage &p2 = w->kit().page(2);
    QVERIFY(mPageItem(p2, QStringLiteral("Data: 05/03/2024  -  Pagina 2")));
    QCOMPARE(rules(p2).size(), 2);
    QVERIFY(mdblTopOf(p2, QStringLiteral("Verdi")) > rules(p2)[0]);
    QVERIFY(mPageItem(p2, QStringLiteral("Saldo totale  €:")));
}

QTEST_MAIN(TestFrmStampaSchedaContabile)
#include "tst_frmstampaschedacontabile.moc"
