// The VAT settlement, the agents' commissions and the turnover list over a
// year of 20,000 invoices registered as "VE", 1,000 "NC", 5,000 "AC" and
// "NF" with their purchase rows, 5,000 customers and 20 agents. Each figure
// is a ratio to the same work done bare in the same run:
//   - every quarter's and every month's settlement, RunMe to the built page,
//     against the three statements on an open handle with the sums in plain
//     code;
//   - the busiest agent's year of commissions: the data step against the
//     bare query, and the layout per page against a run of about ten pages;
//   - the turnover of every customer and of 1,500 ticked, against the two
//     bare queries and the sums.
//
//   bench_settlementreports [--small]      (--small: 2,000 invoices, 500 customers, 150 ticked)
#include "partybench.h"
#include "reportbench.h"

#include "core/db.h"
#include "core/globals.h"
#include "reports/commissionwindows.h"
#include "reports/data/commissions.h"
#include "reports/data/turnover.h"
#include "reports/data/vatsettlement.h"
#include "reports/turnoverwindow.h"
#include "reports/vatsettlementwindows.h"
#include "ui/print/printenv.h"

#include <sqlite3.h>

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kYear = 2016;  // the generator's first year

// A commissions window whose layout can be run alone.
class LayoutProvAgenti : public frmStampaProvAgenti
{
public:
    void layoutAgain() { mBuildDocument(false); }
};

const char *kCommissionSql =
    "SELECT f.I_NumFattura, f.A_FattGiorno, f.A_FattMese, f.N_FattAnno, f.A_FattImponibileTot, "
    "c.A_CliRagioneSociale, c.A_CliProvvigione FROM tb_agenti a INNER JOIN tb_clienti c "
    "ON UPPER(c.A_CodAgente) = UPPER(a.A_CodAgente) INNER JOIN tb_fatture_main f ON f.I_CodCliente = c.I_CodCliente "
    "WHERE a.I_CodAgente = 1 AND f.N_FattAnno = 2016 AND CAST(f.A_FattMese AS INTEGER) BETWEEN 1 AND 12 "
    "ORDER BY f.I_NumFattura";

// The two queries of the turnover (customers) and their sums, bare; with
// codes, bound first into a temporary table.
double bareTurnover(sqlite3 *db, const QList<qlonglong> &codes, int &parties)
{
    const QString filter = codes.isEmpty() ? QString() : QStringLiteral(" AND c.I_CodCliente IN (SELECT k FROM temp.chosen)");
    const QByteArray partiesSql =
        (QStringLiteral("SELECT c.I_CodCliente, c.A_CliRagioneSociale, c.A_CliIndirizzo, c.A_CliCap, c.A_CliComune, "
                        "c.A_CliProvincia FROM tb_clienti c WHERE UPPER(c.A_CliTipo) IN ('CLI', 'CLIFOR')")
         + filter + " ORDER BY c.A_CliRagioneSociale, c.I_CodCliente")
            .toUtf8();
    const QByteArray docsSql = (QStringLiteral("SELECT f.I_CodCliente, f.A_FattImponibileTot, f.A_FattIvaTot, "
                                               "f.A_FattTotale FROM tb_fatture_main f INNER JOIN tb_clienti c ON "
                                               "c.I_CodCliente = f.I_CodCliente WHERE f.N_FattAnno = 2016 AND "
                                               "UPPER(c.A_CliTipo) IN ('CLI', 'CLIFOR')")
                                + filter)
                                   .toUtf8();
    sqlite3_exec(db, "CREATE TEMP TABLE IF NOT EXISTS chosen (k INTEGER)", nullptr, nullptr, nullptr);
    return mdblBestOf(5, [&] {
        if (!codes.isEmpty()) {
            sqlite3_exec(db, "DELETE FROM temp.chosen", nullptr, nullptr, nullptr);
            sqlite3_stmt *ins = nullptr;
            sqlite3_prepare_v2(db, "INSERT INTO temp.chosen (k) VALUES (?)", -1, &ins, nullptr);
            for (qlonglong c : codes) {
                sqlite3_bind_int64(ins, 1, c);
                mBareStep(ins);
            }
            sqlite3_finalize(ins);
        }
        struct Sums
        {
            double a = 0, b = 0, c = 0;
        };
        QHash<qlonglong, Sums> sums;
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, docsSql.constData(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            Sums &s = sums[sqlite3_column_int64(st, 0)];
            s.a += plainAmount(sqlite3_column_text(st, 1));
            s.b += plainAmount(sqlite3_column_text(st, 2));
            s.c += plainAmount(sqlite3_column_text(st, 3));
        }
        sqlite3_finalize(st);
        sqlite3_prepare_v2(db, partiesSql.constData(), -1, &st, nullptr);
        parties = 0;
        double check = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++parties;
            for (int col = 1; col < 6; ++col)
                check += sqlite3_column_bytes(st, col);
            check += sums.value(sqlite3_column_int64(st, 0)).c;
        }
        sqlite3_finalize(st);
        if (check == 42)
            std::printf(" ");
    });
}

// The turnover's data step, best of five; intRows the rows it read.
double turnoverDataStep(const QStringList &codes, int &intRows)
{
    TurnoverQuery q;
    q.intYear = kYear;
    q.blnChosen = !codes.isEmpty();
    q.lstCodes = codes;
    return mdblBestOf(5, [&] {
        DbRows rows;
        DbError err;
        LoadTurnover(q, rows, err);
        intRows = rows.rowCount();
    });
}

}  // namespace

int main(int argc, char **argv)
{
    BenchFrame frame(argc, argv);
    mSetPrinterCheck([] { return false; });
    mSetPrintWaitWindow([] {}, [] {});
    DataVolume volume;
    volume.customers = mintBenchSize(5000, 500);
    volume.articles = 100;
    volume.years = 1;
    volume.invoicesPerYear = mintBenchSize(20000, 2000);
    volume.rowsPerInvoice = 1;
    QString err;
    if (!BenchFrame::blnMakeEmptyDataFile() || !mblnGenerateData(volume, err) || !mblnGenerateSettlementYear(kYear, err)) {
        std::fprintf(stderr, "data: %s\n", qPrintable(err));
        return 1;
    }
    gintFiscalYear = kYear;
    sqlite3 *db = mhBareOpen();
    if (!db)
        return 1;

    // The settlement of every quarter and every month.
    auto *vat = PrintPreviewWindow::instance<frmStampaLiquidazioneIva>();
    QList<double> ratios;
    bool blnSame = true;
    for (int p = 1; p <= 16; ++p) {
        const bool quarter = p <= 4;
        const QString tipo = quarter ? QStringLiteral("TRIMESTRALE") : QStringLiteral("MENSILE");
        const QString code = QString::number(quarter ? p : p - 4);
        double net = 0;
        const double bare = bareSettlement(db, kYear, mlstSettlementMonths(tipo, code), net);
        const double run = mdblBestOf(5, [&] { vat->RunMe(tipo, code, code, false); });
        VatSettlementRows rows;
        DbError dbErr;
        mblnReadVatSettlement(kYear, mlstSettlementMonths(tipo, code), rows, dbErr);
        blnSame = blnSame && std::abs(CalcVatSettlement(rows).dblNet - net) < 0.005;
        ratios << run / bare;
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("VAT settlement, 4 quarters and 12 months: RunMe to the built page %.2fx to %.2fx the three bare "
                "statements with their sums (median %.2fx; target <= 2x); same net: %s\n",
                ratios.first(), ratios.last(), ratios.at(ratios.size() / 2), blnSame ? "yes" : "NO");
    mblnBenchCheck(blnSame && vat->kit().pageCount() >= 1,
                   QStringLiteral("a settlement's net differs from the bare sums'"));
    vat->Unload();

    // The busiest agent's year of commissions (I_CodAgente 1, "A01").
    int intRows = 0;
    const double bareCommissions = mdblBareListQuery(kCommissionSql, intRows, err);
    int intCommissionRows = 0;
    const double dataCommissions = mdblBestOf(5, [&] {
        DbRows rows;
        DbError dbErr;
        LoadCommissionInvoices({QStringLiteral("1"), kYear, 1, 12}, rows, dbErr);
        intCommissionRows = rows.rowCount();
    });
    auto *com = PrintPreviewWindow::instance<LayoutProvAgenti>();
    const auto perPage = [com](const QString &agent, int start, int end, int &pages) {
        com->RunMe(agent, agent, start, end, QString(), QString(), false);
        pages = com->kit().pageCount();
        return mdblBestOf(3, [com] { com->layoutAgain(); }) / pages;
    };
    int bigPages = 0, smallPages = 0;
    const double big = perPage(QStringLiteral("1"), 1, 12, bigPages);
    double small = 0;
    for (int end = 1; end <= 12 && smallPages < 10; ++end)
        small = perPage(QStringLiteral("2"), 1, end, smallPages);
    std::printf("commissions, busiest agent (%d invoices): data step %.2fx the bare query (target <= 2x); layout "
                "per page, %d pages against %d pages: %.2fx (target <= 1.3x)\n",
                intRows, dataCommissions / bareCommissions, bigPages, smallPages, big / small);
    mblnBenchCheck(bareCommissions >= 0 && intRows > 0 && intCommissionRows == intRows && smallPages >= 1
                       && bigPages >= smallPages,
                   QStringLiteral("the commissions read %1 invoices, the bare query %2; %3 and %4 pages")
                       .arg(intCommissionRows)
                       .arg(intRows)
                       .arg(bigPages)
                       .arg(smallPages));
    com->Unload();

    // The turnover of every customer, then of 1,500 ticked.
    int parties = 0;
    const double bareAll = bareTurnover(db, {}, parties);
    int intAllRows = 0, intTickedRows = 0;
    const double dataAll = turnoverDataStep({}, intAllRows);
    QList<qlonglong> ticked;
    QStringList tickedTexts;
    for (qlonglong c = 1; ticked.size() < mintBenchSize(1500, 150); ++c)
        if (c % 10 != 0) {
            ticked << c;
            tickedTexts << QString::number(c);
        }
    int tickedParties = 0;
    const double bareTicked = bareTurnover(db, ticked, tickedParties);
    const double dataTicked = turnoverDataStep(tickedTexts, intTickedRows);
    mblnBenchCheck(parties > 0 && intAllRows > 0 && tickedParties == ticked.size() && intTickedRows > 0,
                   QStringLiteral("the turnover read %1 rows for %2 customers, %3 for %4 ticked")
                       .arg(intAllRows)
                       .arg(parties)
                       .arg(intTickedRows)
                       .arg(tickedParties));
    std::printf("turnover, %d customers: data step %.2fx the two bare queries and sums; %d ticked: %.2fx "
                "(target <= 2x)\n",
                parties, dataAll / bareAll, tickedParties, dataTicked / bareTicked);
    mCloseDataFile(db);
    return mintBenchExit();
}
