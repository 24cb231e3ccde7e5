// Posting a year of 20,000 unposted invoices (three instalments each)
// through the posting window: the window's load of the 20,000 rows against
// the bare list query (each the best of five rounds), and the run after
// "Seleziona &Tutti" and "&OK" against the bare SQLite inserts and updates
// of the same rows (headers, lines, instalments, card rows, balances, flags)
// in one transaction on a copy of the same data file, in the same run. The
// two files are compared afterwards: the benchmark fails when the bare writes
// are not the rows the run wrote.
//
//   bench_posting [--invoices N] [--small]      (--small: 1,000 invoices)
#include "datagen.h"
#include "partybench.h"
#include "postingbench.h"

#include "accounting/data/posting.h"
#include "accounting/frmcontabilizzazione.h"
#include "core/amounts.h"
#include "core/db.h"
#include "core/globals.h"
#include "core/session.h"

#include <sqlite3.h>

#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kYear = 2016;  // the generator's first year

} // namespace

int main(int argc, char **argv)
{
    BenchFrame frame(argc, argv);
    YesPresenter yes;
    mSetMessagePresenter(&yes);
    gintFiscalYear = kYear;
    SessionValues session = currentSession();
    session.intFiscalYear = kYear;
    setCurrentSession(session);

    DataVolume volume;
    volume.customers = mintBenchSize(2000, 200);
    volume.articles = 50;
    volume.years = 1;
    volume.invoicesPerYear = frame.intOption(QStringLiteral("--invoices"), mintBenchSize(20000, 1000));
    volume.rowsPerInvoice = 1;
    volume.accountingMasters = true;
    QString err;
    if (!BenchFrame::blnMakeEmptyDataFile() || !mblnGenerateData(volume, err)) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    // The generator's journal rows of the year stand for earlier
    // registrations: the posted ones are numbered after them.
    const QString bareCopy = gstrDbFolder + QStringLiteral("/bare.mdb");
    mDbPoolClear();
    if (!QFile::copy(mstrDbFilePath(), bareCopy)) {
        std::fprintf(stderr, "copy failed\n");
        return 1;
    }

    // The bare list query of the window.
    int intRows = 0;
    const double bareList = mdblBareListQuery(
        "SELECT I_NumFattura, A_FattGiorno, A_FattMese, N_FattAnno, A_FattCliente, A_FattTotale FROM tb_fatture_main "
        "WHERE N_FattAnno = 2016 AND B_FattContabilizzata = 0 ORDER BY I_NumFattura",
        intRows, err);
    if (bareList < 0) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }

    // The window's load, best of the rounds as the bare query's; then loaded
    // again, all ticked, posted.
    double load = 1e300, post = -1, once = -1;
    int listed = 0;
    for (int r = 0; r < 5; ++r)
        load = std::min(load, mdblPostingWindowLoad(listed));
    const int posted = mintRunPostingWindow(once, post, listed);
    if (!mblnBenchCheck(posted == volume.invoicesPerYear && listed == intRows,
                        QStringLiteral("the run did not post every invoice (%1 of %2, %3 listed of %4)")
                            .arg(posted)
                            .arg(volume.invoicesPerYear)
                            .arg(listed)
                            .arg(intRows)))
        return 1;

    // The same rows written bare on the copy.
    sqlite3 *db = mhOpenDataFile(bareCopy, gstrDbPassword, false, err);
    if (!db) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    const std::vector<UnpostedInvoice> invoices = readInvoices(db, kYear);
    // Numbered as the run numbers them: after the year's highest.
    qint64 last = 0;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT MAX(I_NumRegistrazione) FROM tb_prima_nota_main WHERE N_RegAnno = ?", -1, &st,
                       nullptr);
    sqlite3_bind_int(st, 1, kYear);
    if (sqlite3_step(st) == SQLITE_ROW)
        last = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    const double bare = bareWrites(db, invoices, kYear, last);
    // The comparison holds only when the bare writes are the rows the run wrote.
    sqlite3 *ours = mhOpenDataFile(mstrDbFilePath(), gstrDbPassword, false, err);
    const QStringList differ = ours ? mlstPostedRowsDiffer(ours, db) : QStringList{err};
    mCloseDataFile(ours);
    mCloseDataFile(db);
    if (!mblnBenchCheck(differ.isEmpty(),
                        QStringLiteral("the bare writes are not the rows the run wrote:\n") + differ.join(u'\n')))
        return 1;

    std::printf("posting window load (%d rows)   ours %9.1f ms   bare query %9.1f ms   ratio %5.2f\n", listed,
                load / 1e6, bareList / 1e6, load / bareList);
    std::printf("posting run (%d invoices)    ours %9.1f ms   bare writes %9.1f ms   ratio %5.2f   %s 10 s\n",
                posted, post / 1e6, bare / 1e6, post / bare, post < 10e9 ? "under" : "OVER");
    return mintBenchExit();
}
