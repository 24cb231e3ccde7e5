// The customer list over data files of 50,001, 200,000 and 300,000
// customers written by the customer import (customerfile.h): opening it as
// the user does (the toolbar button "Clienti" of the main window, the list
// read into the grid, shown in the main window's area and painted), sorting
// it by name and by code, and finding a name near the end, each as a ratio
// to the bare list query with the SQLite API on an open connection; and the
// multi-select dialog of the printouts against its own bare query. Both
// statements order by name in the program's text order, which no index of
// the data file holds; the same order by the index's own (ASCII) rule is
// printed for reference.
//
// Run offscreen (the default) and under an X server
// (QT_QPA_PLATFORM=xcb xvfb-run -a bench/bench_partylist).
//
//   bench_partylist [--customers N] [--small]   (N alone; --small: 5,001)
#include "customerfile.h"
#include "partybench.h"

#include "app/mdifrmmain.h"
#include "app/wiring.h"
#include "core/db.h"
#include "masters/data/partystore.h"
#include "masters/frmselclifor.h"
#include "ui/flexgrid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QSettings>

#include <cstdio>

namespace {

// Tells when a widget has painted since it was last asked.
class PaintSeen : public QObject
{
public:
    bool blnSeen = false;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            blnSeen = true;
        return QObject::eventFilter(o, e);
    }
};

// The list opened by the main window's toolbar button, once its grid has
// painted; null when it did not open.
ListWindow *openList()
{
    mdifrmMain *main = mdifrmMain::instance();
    main->findChild<QAction *>(QStringLiteral("clienti"))->trigger();
    auto *list = main->findChild<ListWindow *>(QStringLiteral("frmListClienti"));
    if (!list)
        return nullptr;
    PaintSeen painted;
    QWidget *grid = list->findChild<FlexGrid *>(QStringLiteral("flexMain"))->viewport();
    grid->installEventFilter(&painted);
    const QDeadlineTimer bound(30000);
    while (!painted.blnSeen && !bound.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    grid->removeEventFilter(&painted);
    mblnBenchCheck(painted.blnSeen, QStringLiteral("the list's grid did not paint"));
    return list;
}

void chooseCriterion(ListWindow *list, int intIndex)
{
    auto *cmb = list->findChild<QComboBox *>(QStringLiteral("cmbCriterio"));
    cmb->setCurrentIndex(intIndex);
    emit cmb->activated(intIndex);
}

// One size: the data file of intCustomers customers, then every measure.
bool blnRunSize(int intCustomers)
{
    QString err;
    // The file of the size before goes.
    mDbPoolClear();
    QFile::remove(mstrDbFilePath());
    if (!BenchFrame::blnMakeEmptyDataFile() || !mblnImportFileCustomers(intCustomers, err)) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return false;
    }
    const PartyStore customers(PartyTableSide::customers());
    const QByteArray sql = customers.listSql().toUtf8();
    int intListed = 0, intChecklist = 0, intIndexOrder = 0;
    const double dblBareChecklist = mdblBareListQuery(customers.checklistSql().toUtf8().constData(), intChecklist, err);
    const double dblBareIndexOrder = mdblBareListQuery(
        "SELECT I_CodCliente, A_CliRagioneSociale, A_CliIndirizzo, A_CliCap, A_CliComune, A_CliProvincia, "
        "A_CliCodiceFiscale, A_CliPartitaIva, A_CliTelefono, A_CliFax, A_CliEmail, A_CliNote FROM tb_clienti "
        "WHERE UPPER(A_CliTipo) IN ('CLI', 'CLIFOR') ORDER BY A_CliRagioneSociale, I_CodCliente",
        intIndexOrder, err);
    if (dblBareChecklist < 0 || dblBareIndexOrder < 0) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return false;
    }
    sqlite3 *db = mhBareOpen();
    if (!db)
        return false;

    // Open (load, show and paint) and close, in turn with the bare query.
    int intRows = 0;
    const auto [open, bare] = mBestOfInTurn(
        mintBenchSize(intCustomers > 100000 ? 3 : 5, 3),
        [&] {
            ListWindow *list = openList();
            intRows = list ? list->findChild<FlexGrid *>(QStringLiteral("flexMain"))->rows() - 1 : 0;
            if (list)
                mCloseList(list);
        },
        [&] { mBareListRun(db, sql.constData(), intListed); });
    mCloseDataFile(db);
    if (!mblnBenchCheck(intListed == intCustomers && intRows == intListed,
                        QStringLiteral("the list holds %1 rows, the query %2 of %3 customers")
                            .arg(intRows)
                            .arg(intListed)
                            .arg(intCustomers)))
        return false;

    // Sorts and find on one open list.
    ListWindow *list = openList();
    if (!list)
        return false;
    FlexGrid *grid = list->findChild<FlexGrid *>(QStringLiteral("flexMain"));
    // Each sort starts from the other order.
    const double sortCode = mdblBestOf(5, [&] { chooseCriterion(list, 0); }, [&] { chooseCriterion(list, 1); });
    const double sortName = mdblBestOf(5, [&] { chooseCriterion(list, 1); }, [&] { chooseCriterion(list, 0); });
    // The last name of the name order ("Società", numbers 2, 6, 10...),
    // found from row 1.
    const QString strFind = mstrFileCustomerName(intCustomers - (intCustomers + 2) % 4);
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
    mblnBenchCheck(intFoundRow >= intListed - 10,
                   QStringLiteral("the find stopped at row %1 of %2").arg(intFoundRow).arg(intListed));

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

    std::printf("customer list on %s, %d customers listed, found at row %d\n",
                qPrintable(QGuiApplication::platformName()), intListed, intFoundRow);
    const auto line = [&](const char *what, double ours, double reference) {
        std::printf("%-36s ours %10.1f ms   bare query %10.1f ms   ratio %6.2f\n", what, ours / 1e6,
                    reference / 1e6, ours / reference);
    };
    line("open from the toolbar + close", open, bare);
    line("sort by code (numeric)", sortCode, bare);
    line("sort by name (text)", sortName, bare);
    line("find a name near the end (F7)", find, bare);
    line("multi-select dialog open + close", select, dblBareChecklist);
    std::printf("list query in the index's order       %10.1f ms\n\n", dblBareIndexOrder / 1e6);
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    BenchFrame bench(argc, argv);
    // The main window reads and writes its settings: in a folder of the run.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    mWireWindowsOnce();
    mdifrmMain::RunMe();
    if (!mdifrmMain::instance())
        return 1;

    const int intOnly = bench.intOption(QStringLiteral("--customers"), 0);
    const QList<int> sizes = intOnly > 0 ? QList<int>{intOnly}
                             : mblnBenchSmall() ? QList<int>{5001}
                                                : QList<int>{50001, 200000, 300000};
    for (int n : sizes)
        if (!blnRunSize(n))
            return 1;
    delete mdifrmMain::instance();
    mDbPoolClear();
    return mintBenchExit();
}
