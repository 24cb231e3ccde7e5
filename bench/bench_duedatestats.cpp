// The due-date lists and the sales statistics over volume, each measured
// against the bare statement of the same rows in the same run:
// - rptListScadenze "Tutte" / "Tutte" over 100,000 instalments of the
//   working year: the data phase and the total against the bare statement
//   with a bare sum of the amounts;
// - one month's list laid out and written as PDF, per page, against a list
//   of about ten pages;
// - rptStatData over the whole working year and rptStatCliente for a
//   customer with 2,000 documents of each kind: the data phase;
// - the statistics dialog in mode 2 over every customer: its opening against
//   the bare customer query.
// The generated file holds three years of invoices of mixed kinds with their
// customers' names, credit notes and delivery notes of every year.
//
//   bench_duedatestats [--small]
#include "partybench.h"
#include "reportbench.h"

#include "core/db.h"
#include "core/emptydb.h"
#include "core/globals.h"
#include "reports/data/duedatecommands.h"
#include "reports/data/statisticscommands.h"
#include "reports/duedatereports.h"
#include "reports/frmfiltristatistiche.h"
#include "reports/statisticsreports.h"

#include <sqlite3.h>

#include <QPushButton>

#include <cstdio>

namespace {

constexpr int kYear = 2018;  // the last of the three generated years

// The extras over the generated file: mixed invoice kinds, the delivery
// notes of the working year copied to the earlier years, customer 1 with
// 2,000 documents of each kind in the working year, and intInstalments
// instalments of the working year (every third paid).
bool extras(int intInstalments)
{
    const QString year = QString::number(kYear);
    const QStringList sql{
        QStringLiteral("UPDATE tb_fatture_main SET A_FattTipo = CASE I_NumFattura % 3 WHEN 0 THEN 'ACC' "
                       "WHEN 1 THEN 'IMM' ELSE 'DIF' END"),
        QStringLiteral("INSERT INTO tb_bolle_main (I_NumBolla, N_BollaAnno, A_BollaGiorno, A_BollaMese, I_CodCliente, "
                       "A_BollaCliente, A_BollaTotale) SELECT I_NumBolla, N_BollaAnno - k.k, A_BollaGiorno, "
                       "A_BollaMese, I_CodCliente, A_BollaCliente, A_BollaTotale FROM tb_bolle_main, "
                       "(SELECT 1 AS k UNION ALL SELECT 2) k WHERE N_BollaAnno = %1").arg(year),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000) "
                       "INSERT INTO tb_fatture_main (I_NumFattura, N_FattAnno, A_FattGiorno, A_FattMese, "
                       "A_FattTipo, A_FattTotale, I_CodCliente, A_FattCliente) SELECT 1000000 + i, %1, "
                       "printf('%d', 1 + i % 28), printf('%02d', 1 + i % 12), "
                       "CASE i % 3 WHEN 0 THEN 'ACC' WHEN 1 THEN 'IMM' ELSE 'DIF' END, '12,20', 1, "
                       "'Cliente 00001 S.r.l.' FROM n").arg(year),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                       "INSERT INTO tb_notecredito_main (I_NumNotaCredito, N_NotCrAnno, A_NotCrGiorno, A_NotCrMese, "
                       "A_NotCrTotale, I_CodCliente) SELECT 1000000 + i, %1, '5', '6', '-3,00', 1 FROM n")
            .arg(year),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                       "INSERT INTO tb_bolle_main (I_NumBolla, N_BollaAnno, A_BollaGiorno, A_BollaMese, "
                       "A_BollaTotale, I_CodCliente) SELECT 1000000 + i, %1, '7', '8', '9,00', 1 FROM n")
            .arg(year),
        QStringLiteral("DELETE FROM tb_scadenze"),
        // December gets about 62 instalments (some ten pages), the other
        // months share the rest.
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2), "
                       "m(i, m) AS (SELECT i, CASE WHEN i % %3 = 0 THEN 12 ELSE 1 + i % 11 END FROM n) "
                       "INSERT INTO tb_scadenze (I_NumFattura, N_FattAnno, A_ScaGiorno, A_ScaMese, N_ScaAnno, "
                       "N_ScaOrdine, I_CodCliente, A_ScaCliente, A_ScaImportoTot, B_ScaPagata) "
                       "SELECT i, %1, printf('%d', 1 + i % 28), printf('%d', m), %1, m * 100 + 1 + i % 28, "
                       "1 + i % 5000, printf('Cliente %05d S.r.l.', 1 + i % 5000), "
                       "printf('%d.%03d,%02d', i % 7, i % 1000, i % 100), CASE WHEN i % 3 = 0 THEN -1 ELSE 0 END "
                       "FROM m")
            .arg(year)
            .arg(intInstalments)
            .arg(intInstalments / 62),
    };
    DbConn conn;
    DbError err;
    if (!dbOpen(conn, err))
        return false;
    for (const QString &s : sql)
        if (!dbExec(conn, s, {}, err)) {
            std::fprintf(stderr, "%s\n%s\n", qPrintable(s), qPrintable(err.strDetails));
            mCloseDb(conn);
            return false;
        }
    mCloseDb(conn);
    return true;
}

// The bare statement with its parameters on a handle opened once: every
// column read, and with intSum >= 0 the amounts of that column summed from
// their text; best of five, in nanoseconds.
double bare(const QString &strSql, const QVariantList &params, int intSum, int &intRows)
{
    QString err;
    sqlite3 *db = mhOpenDataFile(mstrDbFilePath(), gstrDbPassword, false, err);
    if (!db)
        return -1;
    const QByteArray sql = strSql.toUtf8();
    double total = 0;
    const double best = mdblBestOf(5, [&] {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        mBareBindValues(st, params);
        const int cols = sqlite3_column_count(st);
        qint64 bytes = 0;
        total = 0;
        intRows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++intRows;
            for (int c = 0; c < cols; ++c)
                bytes += sqlite3_column_bytes(st, c) + (sqlite3_column_text(st, c) ? 1 : 0);
            if (intSum >= 0)
                total += plainAmount(sqlite3_column_text(st, intSum));
        }
        sqlite3_finalize(st);
        if (bytes == 42)
            std::printf(" ");
    });
    mCloseDataFile(db);
    return best;
}

void ratio(const char *what, double ours, double bareNs, int intRows)
{
    std::printf("%s (%d rows): %.2fx the bare statement (target <= 2x; %.1f ms against %.1f ms)\n", what, intRows,
                ours / bareNs, ours / 1e6, bareNs / 1e6);
}

// The report's command read the rows of its bare statement.
void checkRows(const char *what, const QString &strCommand, int intRows)
{
    const int intRead = deMERVO().rows(strCommand).rowCount();
    mblnBenchCheck(
        intRows > 0 && intRead == intRows,
        QStringLiteral("%1 read %2 rows, its bare statement %3").arg(QLatin1String(what)).arg(intRead).arg(intRows));
}

}  // namespace

int main(int argc, char **argv)
{
    BenchFrame frame(argc, argv);
    const bool small = mblnBenchSmall();
    DataVolume volume;
    volume.customers = small ? 500 : 5000;
    volume.articles = 100;
    volume.years = 3;
    volume.invoicesPerYear = small ? 500 : 20000;
    volume.rowsPerInvoice = 1;
    volume.creditNotesPerYear = small ? 50 : 2000;
    volume.rowsPerCreditNote = 1;
    volume.deliveryNotes = small ? 500 : 20000;
    volume.deliveryNoteYear = kYear;
    volume.rowsPerDeliveryNote = 1;
    QString err;
    if (!BenchFrame::blnMakeEmptyDataFile() || !mblnGenerateData(volume, err) || !extras(small ? 2000 : 100000)) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    gintFiscalYear = kYear;
    deMERVO().setConnectionFolder(gstrDbFolder);

    // The due-date list of the whole year, all: data phase and total.
    QVariantList params;
    const QString all = mstrDueDateStatement(false, kYear, 0, 2, params);
    int rows = 0;
    const double bareAll = bare(all, params, 4, rows);
    auto *w = PrintPreviewWindow::instance<rptListScadenze>();
    w->RunMe(QStringLiteral("Tutte"), 0, 2);
    const QString sales = mstrDueDateCommand(false);
    QString total;
    const double ours = mdblDataPhase(sales, params, [&] { total = mstrDueDateTotal(deMERVO().rows(sales)); });
    ratio("rptListScadenze Tutte/Tutte, data phase and total", ours, bareAll, rows);
    checkRows("rptListScadenze", sales, rows);
    mblnBenchCheck(!total.isEmpty(), QStringLiteral("rptListScadenze has no total"));

    // One month (March) against about ten pages (December), per page.
    w->RunMe(QStringLiteral("Marzo"), 3, 2);
    const PerPage month = mLayoutAndPdf(w, sales);
    w->RunMe(QStringLiteral("Dicembre"), 12, 2);
    const PerPage ten = mLayoutAndPdf(w, sales);
    std::printf("  month: %d pages, layout %.3f ms/page, PDF %.3f ms/page; short list: %d pages\n", month.pages,
                month.layout / 1e6, month.pdf / 1e6, ten.pages);
    mblnBenchCheck(ten.pages >= 1 && month.pages >= ten.pages,
                   QStringLiteral("the month's list on %1 pages, the short one on %2").arg(month.pages).arg(ten.pages));
    std::printf("  per page, month / short list: layout %.2fx, PDF %.2fx (target <= 1.3x)\n",
                month.layout / ten.layout, month.pdf / ten.pdf);
    w->Unload();

    // The invoices of the whole working year.
    const QString byDate = mstrStatDataStatement(kYear, kYear * 10000 + 101, kYear * 10000 + 1231, params);
    const double bareDate = bare(byDate, params, -1, rows);
    auto *d = PrintPreviewWindow::instance<rptStatData>();
    d->RunMe(QStringLiteral("1/1/%1").arg(kYear), QStringLiteral("31/12/%1").arg(kYear));
    ratio("rptStatData whole year, data phase", mdblDataPhase(mstrStatDataCommand(), params), bareDate, rows);
    checkRows("rptStatData", mstrStatDataCommand(), rows);
    d->Unload();

    // The documents of the customer with 2,000 of each kind.
    const QString byCustomer = mstrStatClienteStatement(kYear, QStringLiteral("1"), params);
    const double bareCustomer = bare(byCustomer, params, -1, rows);
    auto *c = PrintPreviewWindow::instance<rptStatCliente>();
    c->RunMe(QStringLiteral("1"), QStringLiteral("Cliente 00001 S.r.l."));
    ratio("rptStatCliente, data phase", mdblDataPhase(mstrStatClienteCommand(), params), bareCustomer, rows);
    checkRows("rptStatCliente", mstrStatClienteCommand(), rows);
    c->Unload();

    // The dialog in mode 2: opened (customers read and listed) and closed.
    const double bareCustomers =
        bare(mstrStatisticsCustomersStatement(), {}, -1, rows);
    int intShown = 0;
    const double dialog = mdblBestOf(5, [&intShown] {
        mOnceModalShown([&intShown](QWidget *dlg) {
            ++intShown;
            static_cast<frmFiltriStatistiche *>(dlg)->cmdAnnulla->click();
        });
        QString t[8];
        frmFiltriStatistiche::RunMe(2, t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7]);
    });
    ratio("frmFiltriStatistiche mode 2, open and close", dialog, bareCustomers, rows);
    mblnBenchCheck(rows > 0 && intShown == 5,
                   QStringLiteral("the statistics dialog showed %1 times of 5").arg(intShown));
    return mintBenchExit();
}
