// The purchase document register over a year of 20,000 purchase documents
// (invoices and credit notes in turn): "Tutti" loaded and shown, the
// "Data Reg." order and the sums of the totals popup, each as a ratio to the
// bare query of the year; then the year's print with partials and three
// rates (22, none, 4) in pages per second against the kit's bare cards of
// the same rows. Ratios of the same run.
//
//   bench_purchaselist [--documents N] [--small]      (--small: 300 documents)
#include "journalgen.h"
#include "partybench.h"
#include "printbench.h"
#include "registerbench.h"

#include "core/globals.h"
#include "core/openers.h"
#include "purchases/data/purchaseregister.h"
#include "purchases/frmlistdocumentiacquisto.h"
#include "purchases/frmstampalistdocumentiacquisto.h"
#include "purchases/purchaseswiring.h"

#include <cstdio>

int main(int argc, char **argv)
{
    BenchFrame frame(argc, argv);
    JournalVolume v;
    v.registrations = 5;
    v.purchaseDocuments = frame.intOption(QStringLiteral("--documents"), mintBenchSize(20000, 300));
    gintFiscalYear = v.year;
    QString err;
    if (!BenchFrame::blnMakeEmptyDataFile() || !mblnGenerateJournalYear(v, err)) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    mWirePurchases();

    int intRows = 0;
    const double bare = mdblBareYearQuery(mRegisterStatement(purchaseRegisterTable(), v.year, 0).sql, v.year, intRows);
    if (bare < 0
        || !mblnBenchCheck(intRows == v.purchaseDocuments,
                           QStringLiteral("the register's statement reads %1 documents").arg(intRows)))
        return 1;
    frmListDocumentiAcquisto::RunMe();
    // "Tutti" from "Ultimi 50", "Data Reg." from "Protocollo", the totals
    // popup.
    RegisterFigures f;
    if (!mblnMeasureRegister("frmListDocumentiAcquisto", intRows, 1, true, f))
        return 1;
    std::printf("purchase register, %d documents of %d\n", intRows, v.year);
    mPrintRatioLine("\"Tutti\" loaded and shown", f.all, bare, 2.5);
    mPrintRatioLine("order by \"Data Reg.\"", f.byDate, bare, 1.5);
    mPrintRatioLine("totals popup (sums)", f.totals, bare, 0.5);

    // The year's print with partials and three rates.
    auto *w = PrintPreviewWindow::instance<frmStampaListDocumentiAcquistoParziali>();
    auto runPartials = [] {
        QVariantList args{0, QStringLiteral("Tutti"), false, 22.0, -1.0, 4.0, QVariant::fromValue<QObject *>(nullptr)};
        mintRunWindow(QStringLiteral("frmStampaListDocumentiAcquistoParziali"), args);
    };
    const bool ok = printbench::report(
        "frmStampaListDocumentiAcquistoParziali", intRows, *w, runPartials,
        {1000, 1150, 1100, 1000, 1150, 1200, 1100, 1200, 1200, 1200}, [](int i) {
            return QStringList{QString::number(i), QStringLiteral("10/03/2026"), QStringLiteral("FATT"),
                               QStringLiteral("D-%1").arg(i), QStringLiteral("10/03/2026"), QStringLiteral("100,00"),
                               QStringLiteral("0,00"), QStringLiteral("22,00"), QStringLiteral("-0,00"),
                               QStringLiteral("122,00")};
        });
    w->Unload();
    mDbPoolClear();
    return ok ? mintBenchExit() : 1;
}
