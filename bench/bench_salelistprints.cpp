// The printed lists of the invoice register. The plain list over a grid of
// about 500 pages of cards and one of about 10 pages: build and PDF in ms per
// page (the long list should cost at most 1.3x per page), and the rate of the
// long one against the kit's bare cards of the same rows. The list with
// partial totals over the generator's year of 20,000 invoices ("Tutte"): its
// read against the bare query of the same rows, and its ms per page against
// a one-month print. Ratios of the same run.
//
//   bench_salelistprints [--small]      (--small: about 40 pages of cards, a year of 1,000 invoices)
#include "partybench.h"
#include "printbench.h"
#include "registerbench.h"

#include "core/globals.h"
#include "core/openers.h"
#include "sales/list_prints/data/invoicelistrows.h"
#include "sales/list_prints/frmstampalistfatture.h"
#include "sales/list_prints/frmstampalistfattureparziali.h"
#include "sales/list_prints/listprintswiring.h"
#include "ui/flexgrid.h"

#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kYear = 2016;  // the generator's first year

struct PerPage
{
    int pages = 0;
    double build = 0;  // nanoseconds per page
    double pdf = 0;
};

QStringList gridTexts(int r)
{
    return {QStringLiteral("id"), QString::number(r), QStringLiteral("05/03/2025"), QStringLiteral("Immediata"),
            QStringLiteral("vendita"), QStringLiteral("Cliente %1 S.r.l.").arg(r), QStringLiteral("1.000,00"),
            QStringLiteral("220,00"), QStringLiteral("1.220,00")};
}

void fillGrid(FlexGrid &grid, int intRows)
{
    grid.setCols(9);
    grid.setRows(intRows + 1);
    for (int r = 1; r <= intRows; ++r) {
        const QStringList cells = gridTexts(r);
        for (int c = 0; c < cells.size(); ++c)
            grid.setTextMatrix(r, c, cells.at(c));
    }
}

template <class T> PerPage perPage(const std::function<void()> &fnRun)
{
    PerPage out;
    const double build = mdblBestOf(3, fnRun);
    T *w = PrintPreviewWindow::instance<T>();
    out.pages = w->kit().pageCount();
    QTemporaryDir dir;
    const double pdf = mdblBestOf(3, [&] { w->kit().writePdf(dir.filePath(QStringLiteral("lista.pdf")), w->pdfInfo()); });
    out.build = build / out.pages;
    out.pdf = pdf / out.pages;
    return out;
}

void printPerPage(const char *what, const PerPage &full, const PerPage &small)
{
    std::printf("%s\n", what);
    std::printf("  %d pages: build %.3f ms/page, PDF %.3f ms/page\n", full.pages, full.build / 1e6, full.pdf / 1e6);
    std::printf("  %d pages: build %.3f ms/page, PDF %.3f ms/page\n", small.pages, small.build / 1e6,
                small.pdf / 1e6);
    std::printf("  per page, long / short: build %.2fx, PDF %.2fx (target <= 1.3x)\n", full.build / small.build,
                full.pdf / small.pdf);
}

}  // namespace

int main(int argc, char **argv)
{
    PartyBench frame(argc, argv);
    gintFiscalYear = kYear;
    mWireSalesListPrints();

    // The plain list: cards per page from a short run, then ~10 and ~500 pages.
    auto runList = [](FlexGrid &grid) {
        QVariantList args{QVariant::fromValue<QObject *>(&grid), QStringLiteral("Tutte"), QStringLiteral("1,00"),
                          QStringLiteral("2,00"), QStringLiteral("3,00"), false};
        mintRunWindow(QStringLiteral("frmStampaListFatture"), args);
    };
    FlexGrid probe;
    fillGrid(probe, 1000);
    runList(probe);
    const double perPageCards =
        1000.0 / std::max(1, PrintPreviewWindow::instance<frmStampaListFatture>()->kit().pageCount());
    const int bigRows = int(perPageCards * mintBenchSize(500, 40));
    FlexGrid small, big;
    fillGrid(small, int(perPageCards * 10));
    fillGrid(big, bigRows);
    const PerPage listSmall = perPage<frmStampaListFatture>([&] { runList(small); });
    const PerPage listBig = perPage<frmStampaListFatture>([&] { runList(big); });
    printPerPage("frmStampaListFatture", listBig, listSmall);
    mblnBenchCheck(listSmall.pages >= 2 && listBig.pages > listSmall.pages,
                   QStringLiteral("the list on %1 pages, the short one on %2").arg(listBig.pages).arg(listSmall.pages));
    auto *w = PrintPreviewWindow::instance<frmStampaListFatture>();
    printbench::report("frmStampaListFatture", bigRows, *w, [&] { runList(big); },
                       {1500, 2000, 2000, 2000, 2000, 1500}, [](int r) {
                           const QStringList t = gridTexts(r);
                           return QStringList{t[1], t[2], t[6], t[7], t[8], t[5]};
                       });
    w->Unload();

    // The list with partial totals over a generated year.
    const int intInvoices = mintBenchSize(20000, 1000);
    if (!mblnGenerateRegisterYear(intInvoices, false))
        return 1;
    int intRows = 0;
    const double bare = mdblBareYearQuery(mInvoiceListStatement(kYear, 0).sql, kYear, intRows);
    if (bare < 0
        || !mblnBenchCheck(intRows == intInvoices,
                           QStringLiteral("the list's statement reads %1 invoices").arg(intRows)))
        return 1;
    const double read = mdblBestOf(5, [] {
        DbRows rows;
        DbError err;
        mblnReadInvoiceList(kYear, 0, rows, err);
    });
    std::printf("frmStampaListFattureParziali, %d invoices of %d\n", intRows, kYear);
    mPrintRatioLine("statement of \"Tutte\"", read, bare, 2.0);
    auto runPartials = [](int lngPeriodo, const QString &strText) {
        QVariantList args{lngPeriodo, strText, false, QVariant::fromValue<QObject *>(nullptr)};
        mintRunWindow(QStringLiteral("frmStampaListFattureParziali"), args);
    };
    const PerPage month = perPage<frmStampaListFattureParziali>([&] { runPartials(1, QStringLiteral("Gennaio")); });
    const PerPage year = perPage<frmStampaListFattureParziali>([&] { runPartials(0, QStringLiteral("Tutte")); });
    printPerPage("frmStampaListFattureParziali", year, month);
    mblnBenchCheck(month.pages >= 1 && year.pages > month.pages,
                   QStringLiteral("the year's list on %1 pages, the month's on %2").arg(year.pages).arg(month.pages));
    PrintPreviewWindow::instance<frmStampaListFattureParziali>()->Unload();
    mDbPoolClear();
    return mintBenchExit();
}
