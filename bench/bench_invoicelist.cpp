// The invoice register over one year of 20,000 invoices from the generator:
// "Tutte" loaded and shown, the "Data" order and the sums of the totals
// popup, each as a ratio to the bare query of the year with the SQLite API
// on an open connection, in the same run.
//
//   bench_invoicelist
#include "datagen.h"
#include "partybench.h"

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

DocumentListWindow *openList()
{
    frmListFatture::RunMe();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *l = qobject_cast<DocumentListWindow *>(w); l && l->objectName() == QLatin1String("frmListFatture"))
            return l;
    return nullptr;
}

void choose(QComboBox *cmb, int intIndex)
{
    cmb->setCurrentIndex(intIndex);
    emit cmb->activated(intIndex);
}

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
    // The register's statement of the whole year, the year written in.
    RegisterStatement s = mRegisterStatement(RegisterTable::invoices(), kYear, 0);
    const QByteArray sql = s.sql.replace(QStringLiteral("= ?"), QStringLiteral("= ") + QString::number(kYear)).toUtf8();
    int intRows = 0;
    const double bare = mdblBareListQuery(sql.constData(), intRows, err);
    if (bare < 0) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }

    DocumentListWindow *list = openList();
    list->setTag(QString());  // opened: the period's change reloads
    auto *period = list->findChild<QComboBox *>(QStringLiteral("cmbVisualizza"));
    auto *criterio = list->findChild<QComboBox *>(QStringLiteral("cmbCriterio"));
    FlexGrid *grid = list->findChild<FlexGrid *>(QStringLiteral("flexMain"));

    // "Tutte" from "Ultime 50": loaded and shown.
    const double all = mdblBestOf(
        5,
        [&] {
            period->setCurrentIndex(1);
            QCoreApplication::processEvents();
        },
        [&] { period->setCurrentIndex(0); });
    if (grid->rows() - 1 != intRows) {
        std::fprintf(stderr, "the register holds %d rows, the query %d\n", grid->rows() - 1, intRows);
        return 1;
    }
    // "Data" from "Numero".
    const double byDate = mdblBestOf(5, [&] { choose(criterio, 1); }, [&] { choose(criterio, 0); });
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
