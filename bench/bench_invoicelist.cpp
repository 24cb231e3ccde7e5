// The invoice register over one year of 20,000 invoices from the generator:
// "Tutte" loaded and shown, the "Data" order and the sums of the totals
// popup, each as a ratio to the bare query of the year with the SQLite API
// on an open connection, in the same run.
//
//   bench_invoicelist [--small]      (--small: 1,000 invoices)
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

    const int intInvoices = mintBenchSize(20000, 1000);
    if (!mblnGenerateRegisterYear(intInvoices, false))
        return 1;
    // The register's statement of the whole year.
    int intRows = 0;
    const double bare = mdblBareYearQuery(mRegisterStatement(RegisterTable::invoices(), kYear, 0).sql, kYear, intRows);
    if (bare < 0
        || !mblnBenchCheck(intRows == intInvoices,
                           QStringLiteral("the register's statement reads %1 invoices").arg(intRows)))
        return 1;

    frmListFatture::RunMe();
    // "Tutte" from "Ultime 50", "Data" from "Numero", the totals popup.
    RegisterFigures f;
    if (!mblnMeasureRegister("frmListFatture", intRows, 1, true, f))
        return 1;
    std::printf("invoice register, %d invoices of %d\n", intRows, kYear);
    mPrintRatioLine("\"Tutte\" loaded and shown", f.all, bare, 2.5);
    mPrintRatioLine("order by \"Data\"", f.byDate, bare, 1.5);
    mPrintRatioLine("totals popup (sums)", f.totals, bare, 0.5);
    mDbPoolClear();
    return mintBenchExit();
}
