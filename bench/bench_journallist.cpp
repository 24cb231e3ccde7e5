// The journal list over a year of 50,000 registrations (150,000 lines) from
// the generator: "Tutte" loaded and shown, the "Data" and "Totale Reg."
// orders and a find near the end of the list, each as a ratio to the bare
// query of the list's statement for the year with the SQLite API on an open
// connection, in the same run; and the delete of one registration with its
// lines, instalments, card row and balances, in milliseconds.
//
//   bench_journallist [--small]      (--small: 2,000 registrations)
#include "datagen.h"
#include "registerbench.h"
#include "partybench.h"

#include "accounting/data/journalregister.h"
#include "accounting/frmlistprimanota.h"
#include "core/db.h"
#include "core/emptydb.h"
#include "core/globals.h"
#include "ui/flexgrid.h"

#include <QLineEdit>

#include <cstdio>

namespace {

constexpr int kYear = 2016;  // the generator's first year

} // namespace

int main(int argc, char **argv)
{
    BenchFrame frame(argc, argv);
    gintFiscalYear = kYear;
    const int intRegistrations = mintBenchSize(50000, 2000);

    if (!mblnGenerateRegisterYear(intRegistrations, true))
        return 1;
    // The list's statement of the whole year.
    int intRows = 0;
    const double bare = mdblBareYearQuery(journalRegisterStatement(kYear, 0).sql, kYear, intRows);
    if (bare < 0
        || !mblnBenchCheck(intRows == intRegistrations,
                           QStringLiteral("the list's statement reads %1 registrations").arg(intRows)))
        return 1;

    frmListPrimaNota::RunMe();
    const RegisterUnderTest r = RegisterUnderTest::find("frmListPrimaNota");
    if (!r.list)
        return 1;
    auto *valore = r.list->findChild<QLineEdit *>(QStringLiteral("txtValore"));
    FlexGrid *grid = r.grid;
    DocumentListWindow *list = r.list;
    // "Tutte" from "Ultime 50": loaded and shown.
    const double all = r.loadAll(intRows);
    if (all < 0)
        return 1;
    // "Data" (three keys) and "Totale Reg." (numeric), each from "Numero".
    const double byDate = r.sortBy(1);
    const double byTotal = r.sortBy(4);
    // A find of the identity of a row near the end, from row 1.
    r.choose(0);
    r.criterio->setCurrentIndex(-1);
    const QString strTarget = grid->textMatrix(grid->rows() - 10, 0);
    const double find = mdblBestOf(
        5,
        [&] { list->FindInGrid(); },
        [&] {
            grid->setRow(1);
            valore->setText(strTarget);
        });
    if (!mblnBenchCheck(grid->row() == grid->rows() - 10,
                        QStringLiteral("the find stopped on row %1").arg(grid->row())))
        return 1;
    list->closeWindow();

    // One registration deleted on a connection of its own, with everything
    // its save wrote.
    JournalDeleteResult deleted;
    qint64 number = intRegistrations / 2;
    const double del = mdblBestOf(3, [&] {
        DbConn conn;
        DbError e;
        if (dbOpen(conn, e)) {
            deleted = deleteJournalRegistration(conn, number++, kYear);
            mCloseDb(conn);
        }
    });
    if (!mblnBenchCheck(deleted.blnOk, QStringLiteral("the delete failed: %1").arg(deleted.error.strDetails)))
        return 1;

    std::printf("journal list, %d registrations of %d\n", intRows, kYear);
    mPrintRatioLine("\"Tutte\" loaded and shown", all, bare, 3.0);
    mPrintRatioLine("order by \"Data\"", byDate, bare, 1.5);
    mPrintRatioLine("order by \"Totale Reg.\"", byTotal, bare, 1.5);
    mPrintRatioLine("find near the end", find, bare, 1.5);
    std::printf("%-36s %10.1f ms\n", "delete of one registration", del / 1e6);
    mDbPoolClear();
    return mintBenchExit();
}
