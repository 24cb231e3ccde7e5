// The customer picker over a data file of 50,000 customers: opening it (the
// whole list read into the grid and the window shown), finding a name near
// the end with F7 and closing it, as a ratio to the bare query of the same
// list with the SQLite API on an open connection. The picker orders by name
// in the program's text order, which no index of the data file holds; the
// same list in the index's own (ASCII) order is printed for reference.
//
//   bench_search [--small]
#include "partybench.h"

#include "core/db.h"
#include "search/searchwindows.h"
#include "ui/flexgrid.h"


#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <cstdio>

namespace {

void key(QWidget *w, int k)
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// Once the picker is on screen: type the name, F7, note the row found, Esc.
void driveOnceShown(const QString &strFind, int &intFoundRow)
{
    mOnceModalShown([strFind, &intFoundRow](QWidget *w) {
        auto *txt = w->findChild<QLineEdit *>(QStringLiteral("txtMain"));
        txt->setText(strFind);
        key(txt, Qt::Key_F7);
        intFoundRow = w->findChild<FlexGrid *>(QStringLiteral("flexMain"))->row();
        key(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Escape);
    });
}

} // namespace

int main(int argc, char **argv)
{
    PartyBench bench(argc, argv);
    const QString strList = QStringLiteral("SELECT I_CodCliente, A_CliRagioneSociale, A_CliIndirizzo, A_CliCap, "
                                           "A_CliComune, A_CliProvincia FROM tb_clienti "
                                           "WHERE UPPER(A_CliTipo) IN ('CLI', 'CLIFOR')");
    const QByteArray sql = (strList + mstrOrderBy(QStringLiteral("A_CliRagioneSociale, I_CodCliente"))).toUtf8();
    if (!bench.prepare(sql.constData()))
        return 1;
    int intIndexOrder = 0;
    QString err;
    const double dblBareIndexOrder = mdblBareListQuery(
        (strList + QStringLiteral(" ORDER BY A_CliRagioneSociale, I_CodCliente")).toUtf8().constData(), intIndexOrder,
        err);
    if (dblBareIndexOrder < 0) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    const int intParties = bench.intParties;
    const int intListed = bench.intListed;
    const double bare = bench.dblBare;

    // A name near the end of the list (names sort by their number).
    const int intTarget = intParties - 3;
    const QString strFind = QStringLiteral("cliente %1").arg(intTarget, 5, 10, QChar(u'0'));
    int intFoundRow = 0;
    QString cod, ragSoc, ind, cap, com, prov;
    const double ours = mdblBestOf(5, [&] {
        driveOnceShown(strFind, intFoundRow);
        frmListSearchClienti::RunMe(cod, ragSoc, ind, cap, com, prov);
    });
    if (intFoundRow < intListed - 10) {
        std::fprintf(stderr, "the find stopped at row %d of %d\n", intFoundRow, intListed);
        return 1;
    }

    std::printf("customer picker, %d customers listed, found at row %d\n", intListed, intFoundRow);
    std::printf("%-44s ours %12.1f ms   bare %12.1f ms   ratio %6.2f\n", "open + find + close (bare: the query)",
                ours / 1e6, bare / 1e6, ours / bare);
    std::printf("%-44s %12.1f ms\n", "list query in the index's order", dblBareIndexOrder / 1e6);
    mDbPoolClear();
    return mintBenchExit();
}
