// The invoice register over one year of 20,000 invoices from the generator:
// "Tutte" loaded and shown, the "Data" order and the sums of the totals
// popup, each as a ratio to the bare query of the year with the SQLite API
// on an open connection, in the same run.
//
//   bench_invoicelist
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

    DataVolume volume;
    volume.customers = 500;
    volume.articles = 50;
    volume.years = 1;
    volume.invoicesPerYear = 20000;
    volume.rowsPerInvoice = 1;
    QString err;
    if (!mblnCreateEmptyDataFile(mstrDbFilePath(), gstrDbPassword, err) || !mblnGenerateData(volume, err)) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    DocumentListWindow *list = registerbench::open(&frmListFatture::RunMe, "frmListFatture");
    registerbench::Figures f;
    if (!list || !registerbench::measure(list, RegisterTable::invoices(), kYear, 1, f, err)) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    // The totals popup, closed as soon as it shows.
    const double totals = mdblBestOf(5, [&] {
        mOnceModalShown([](QWidget *w) { w->close(); });
        list->toolButton(QStringLiteral("totali"))->trigger();
    });
    list->closeWindow();

    std::printf("invoice register, %d invoices of %d\n", f.intRows, kYear);
    registerbench::report("\"Tutte\" loaded and shown", f);
    registerbench::line("totals popup (sums)", totals, f.bare, 0.5);
    mDbPoolClear();
    return 0;
}
