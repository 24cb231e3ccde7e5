// The invoice register over one year of 20,000 invoices from the generator:
// "Tutte" loaded and shown, the "Data" order and the sums of the totals
// popup, each as a ratio to the bare query of the year with the SQLite API
// on an open connection, in the same run.
//
//   bench_invoicelist
#include "datagen.h"
#include "partybench.h"
#include "registerbench.h"

#include "core/db.h"
#include "core/emptydb.h"
#include "core/globals.h"
#include "sales/invoices/data/salesregisters.h"
#include "sales/invoices/frmlistfatture.h"
#include "ui/flexgrid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>

#include <cstdio>

namespace {

constexpr int kYear = 2016;  // the generator's first year

} // namespace

int main(int argc, char **argv)
{
    // The offscreen application, the silent presenter and the data folder
    // of the benchmarks; the data file is the generator's, not the parties'.
    PartyBench frame(argc, argv);
    gintFiscalYear = kYear;

    if (!mblnGenerateRegisterYear(20000, false))
        return 1;
    // The register's statement of the whole year.
    int intRows = 0;
    const double bare = mdblBareYearQuery(mRegisterStatement(RegisterTable::invoices(), kYear, 0).sql, kYear, intRows);
    if (bare < 0)
        return 1;

    frmListFatture::RunMe();
    const RegisterUnderTest r = RegisterUnderTest::find("frmListFatture");
    if (!r.list)
        return 1;
    DocumentListWindow *list = r.list;
    // "Tutte" from "Ultime 50": loaded and shown.
    const double all = r.loadAll(intRows);
    if (all < 0)
        return 1;
    // "Data" from "Numero".
    const double byDate = r.sortBy(1);
    // The totals popup, closed as soon as it shows.
    const double totals = mdblBestOf(5, [&] {
        mOnceModalShown([](QWidget *w) { w->close(); });
        list->toolButton(QStringLiteral("totali"))->trigger();
    });
    list->closeWindow();

    std::printf("invoice register, %d invoices of %d\n", intRows, kYear);
    const auto line = [&](const char *what, double ours, double bound) {
        std::printf("%-36s ours %10.1f ms   bare query %10.1f ms   ratio %6.2f (at most %.1f)\n", what, ours / 1e6,
                    bare / 1e6, ours / bare, bound);
    };
    line("\"Tutte\" loaded and shown", all, 2.5);
    line("order by \"Data\"", byDate, 1.5);
    line("totals popup (sums)", totals, 0.5);
    mDbPoolClear();
    return 0;
}
