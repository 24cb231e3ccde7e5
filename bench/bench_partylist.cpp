// The customer list over a data file of 55,556 parties (50,001 customers):
// opening it (the whole list read into the grid and the window shown),
// sorting it by name and by code, and finding a name near the end, each as
// a ratio to the bare list query with the SQLite API on an open connection;
// and the multi-select dialog of the printouts against its own bare query.
// Both statements order by name in the program's text order, which no index
// of the data file holds; the same order by the index's own (ASCII) rule is
// printed for reference.
//
//   bench_partylist [--small]
#include "partybench.h"

#include "core/db.h"
#include "masters/data/partystore.h"
#include "masters/frmlistclienti.h"
#include "masters/frmselclifor.h"
#include "ui/flexgrid.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <cstdio>

namespace {

ListWindow *openList() { return mpOpenList(&frmListClienti::RunMe, "frmListClienti"); }

void chooseCriterion(ListWindow *list, int intIndex)
{
    auto *cmb = list->findChild<QComboBox *>(QStringLiteral("cmbCriterio"));
    cmb->setCurrentIndex(intIndex);
    emit cmb->activated(intIndex);
}

} // namespace

int main(int argc, char **argv)
{
    PartyBench bench(argc, argv);
    const PartyStore customers(PartyTableSide::customers());
    const QByteArray sql = customers.listSql().toUtf8();
    if (!bench.prepare(sql.constData()))
        return 1;
    int intChecklist = 0, intIndexOrder = 0;
    QString err;
    const double dblBareChecklist = mdblBareListQuery(customers.checklistSql().toUtf8().constData(), intChecklist, err);
    const double dblBareIndexOrder = mdblBareListQuery(
        "SELECT I_CodCliente, A_CliRagioneSociale, A_CliIndirizzo, A_CliCap, A_CliComune, A_CliProvincia, "
        "A_CliCodiceFiscale, A_CliPartitaIva, A_CliTelefono, A_CliFax, A_CliEmail, A_CliNote FROM tb_clienti "
        "WHERE UPPER(A_CliTipo) IN ('CLI', 'CLIFOR') ORDER BY A_CliRagioneSociale, I_CodCliente",
        intIndexOrder, err);
    if (dblBareChecklist < 0 || dblBareIndexOrder < 0) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }

    // Open (load and show) and close.
    int intRows = 0;
    const double open = mdblBestOf(5, [&] {
        ListWindow *list = openList();
        intRows = list->findChild<FlexGrid *>(QStringLiteral("flexMain"))->rows() - 1;
        mCloseList(list);
    });
    if (intRows != bench.intListed) {
        std::fprintf(stderr, "the list holds %d rows, the query %d\n", intRows, bench.intListed);
        return 1;
    }

    // Sorts and find on one open list.
    ListWindow *list = openList();
    FlexGrid *grid = list->findChild<FlexGrid *>(QStringLiteral("flexMain"));
    // Each sort starts from the other order.
    const double sortCode = mdblBestOf(5, [&] { chooseCriterion(list, 0); }, [&] { chooseCriterion(list, 1); });
    const double sortName = mdblBestOf(5, [&] { chooseCriterion(list, 1); }, [&] { chooseCriterion(list, 0); });
    // A name near the end of the name order, found from row 1.
    const int intTarget = bench.intParties - 3;
    const QString strFind = QStringLiteral("cliente %1").arg(intTarget, 5, 10, QChar(u'0'));
    int intFoundRow = 0;
    auto *txt = list->findChild<QLineEdit *>(QStringLiteral("txtValore"));
    const double find = mdblBestOf(
        5,
        [&] {
            list->FindInGrid();
            intFoundRow = grid->row();
        },
        [&] {
            grid->setRow(1);
            txt->setText(strFind);
        });
    mCloseList(list);

    // The multi-select dialog of the printouts: load, show and close.
    int intShown = 0;
    const double select = mdblBestOf(3, [&] {
        mOnceModalShown([&intShown](QWidget *w) {
            ++intShown;
            w->close();
        });
        QStringList codes;
        frmSelCliFor::RunMe(1, codes);
    });
    mblnBenchCheck(intShown == 3, QStringLiteral("the multi-select dialog showed %1 times of 3").arg(intShown));
    if (intFoundRow < bench.intListed - 10) {
        std::fprintf(stderr, "the find stopped at row %d of %d\n", intFoundRow, bench.intListed);
        return 1;
    }

    std::printf("customer list, %d customers listed, found at row %d\n", bench.intListed, intFoundRow);
    const auto line = [&](const char *what, double ours, double bare) {
        std::printf("%-36s ours %10.1f ms   bare query %10.1f ms   ratio %6.2f\n", what, ours / 1e6, bare / 1e6,
                    ours / bare);
    };
    line("open (load + show) + close", open, bench.dblBare);
    line("sort by code (numeric)", sortCode, bench.dblBare);
    line("sort by name (text)", sortName, bench.dblBare);
    line("find a name near the end (F7)", find, bench.dblBare);
    line("multi-select dialog open + close", select, dblBareChecklist);
    std::printf("list query in the index's order       %10.1f ms\n", dblBareIndexOrder / 1e6);
    mDbPoolClear();
    return mintBenchExit();
}
