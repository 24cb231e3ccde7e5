// The bank-receipt presentation sheet of one month over a generated year of
// 20,000 invoices with five instalments each (four in five bank receipts):
// the sheet's read against the bare statement of the same rows, and the
// time per page of the whole month's sheet against a sheet of about ten
// pages (the receipts of one bank), laid out in the same run.
//
//   bench_ribasheet [--small]      (--small: the due-date year of 1,000 invoices)
#include "datagen.h"
#include "partybench.h"
#include "printbench.h"
#include "registerbench.h"

#include "core/dataenv.h"
#include "core/db.h"
#include "core/globals.h"
#include "core/today.h"
#include "due_dates/data/ribastore.h"
#include "due_dates/frmstampapresentazioneriba.h"

#include <sqlite3.h>

#include <QCoreApplication>

#include <cstdio>

namespace {

constexpr int kYear = 2016;  // the generator's first (and here only) year
constexpr int kMonth = 3;
constexpr qint64 kSmallBank = 9;  // a bank code of the generator's none

struct SheetRun
{
    int pages = 0;
    double perPage = 0;  // nanoseconds
};

// The sheet of the month for the bank code, shown in its preview: the best
// of three, per page.
SheetRun sheet(const QString &strCodBanca, const QString &strDescBanca)
{
    auto *w = PrintPreviewWindow::instance<frmStampaPresentazioneRiBa>();
    const double t = mdblBestOf(3, [&] {
        w->RunMe(QStringLiteral("Marzo"), kMonth, 2, strCodBanca, strDescBanca, false);
        QCoreApplication::processEvents();
    });
    SheetRun out;
    out.pages = w->kit().pageCount();
    out.perPage = out.pages > 0 ? t / out.pages : 0;
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    PartyBench frame(argc, argv);
    if (!mblnGenerateDueDateYear(kYear))
        return 1;
    QString err;
    {
        // The letterhead of every page reads the settings row.
        DbConn conn;
        DbError dbErr;
        if (!dbOpen(conn, dbErr) || !printbench::addSettingsRow(conn, err)) {
            std::fprintf(stderr, "%s%s\n", qPrintable(dbErr.strDetails), qPrintable(err));
            return 1;
        }
    }
    // The read: what the sheet runs against the bare statement.
    const RibaFilter month{kYear, kMonth, 2, 0};  // presented or not
    QVariantList params;
    const QString sql = ribaSheetSql(month, params);
    int intRows = 0;
    const double bare = mdblBareStatement(sql, params, intRows);
    if (bare < 0)
        return 1;
    DbRows rows;
    const double read = mdblBestOf(5, [&] {
        DbError dbErr;
        rows = DbRows();
        deMERVO().reopenConnection(dbErr);
        readRibaSheet(deMERVO().connection(), month, rows, dbErr);
    });
    // The whole month's sheet, every bank.
    const SheetRun big = sheet(QStringLiteral("0"), QString());
    if (big.pages == 0)
        return 1;
    // A sheet of about ten pages: as many receipts of the month moved to a
    // bank of their own.
    const int intSmall = qMax(1, 10 * intRows / big.pages);
    sqlite3 *db = mhBareOpen();
    if (!db)
        return 1;
    const QByteArray move =
        QStringLiteral("UPDATE tb_scadenze SET I_CodBanca = %1 WHERE I_CodScadenza IN (SELECT s.I_CodScadenza FROM "
                       "tb_fatture_main f INNER JOIN tb_scadenze s ON f.I_NumFattura = s.I_NumFattura AND "
                       "s.N_FattAnno = f.N_FattAnno WHERE f.N_FattAnno = %2 AND f.A_FattMese IN ('3', '03') AND "
                       "s.A_CodTipoPagamento = 'RIBA' LIMIT %3)")
            .arg(kSmallBank)
            .arg(kYear)
            .arg(intSmall)
            .toUtf8();
    mBareExec(db, move.constData());
    mCloseDataFile(db);
    const SheetRun small = sheet(QString::number(kSmallBank), QStringLiteral("Banca Prova"));
    std::printf("presentation sheet, %s %d: %d receipts on %d pages; the short sheet %d pages\n", "Marzo", kYear,
                rows.rowCount(), big.pages, small.pages);
    mblnBenchCheck(intRows > 0 && rows.rowCount() == intRows,
                   QStringLiteral("the sheet read %1 rows, the bare statement %2").arg(rows.rowCount()).arg(intRows));
    mblnBenchCheck(
        small.pages >= 1 && big.pages > small.pages,
        QStringLiteral("the month's sheet on %1 pages, the short one on %2").arg(big.pages).arg(small.pages));
    mPrintRatioLine("one month's sheet, data", read, bare, 2.0);
    std::printf("%-36s month %8.2f ms   short sheet %8.2f ms   ratio %6.2f (at most 1.3)\n", "time per page",
                big.perPage / 1e6, small.perPage / 1e6, big.perPage / small.perPage);
    mDbPoolClear();
    return mintBenchExit();
}
