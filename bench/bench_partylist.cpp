// The customer list over a data file of 55,556 parties (50,001 customers):
// opening it (the whole list read into the grid and the window shown),
// sorting it by name and by code, and finding a name near the end, each as
// a ratio to the bare list query with the SQLite API on an open connection.
//
//   bench_partylist [--small]
#include "datagen.h"

#include "core/db.h"
#include "core/emptydb.h"
#include "core/globals.h"
#include "core/messages.h"
#include "masters/frmlistclienti.h"
#include "masters/frmselclifor.h"
#include "ui/flexgrid.h"

#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

class SilentPresenter : public MessagePresenter
{
public:
    int present(const ShownMessage &m) override
    {
        std::fprintf(stderr, "message %d: %s\n%s\n", m.id, qPrintable(m.text), qPrintable(m.details));
        return vbOK;
    }
};

// The best time of work over the rounds; setup runs before each, unmeasured.
double bestOf(int rounds, const std::function<void()> &work, const std::function<void()> &setup = {})
{
    double best = 1e300;
    for (int r = 0; r < rounds; ++r) {
        if (setup)
            setup();
        QElapsedTimer t;
        t.start();
        work();
        best = std::min(best, double(t.nsecsElapsed()));
    }
    return best;
}

ListWindow *openList()
{
    frmListClienti::RunMe();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *l = qobject_cast<ListWindow *>(w); l && l->objectName() == QLatin1String("frmListClienti"))
            return l;
    return nullptr;
}

void closeList(ListWindow *list)
{
    list->closeWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void chooseCriterion(ListWindow *list, int intIndex)
{
    auto *cmb = list->findChild<QComboBox *>(QStringLiteral("cmbCriterio"));
    cmb->setCurrentIndex(intIndex);
    emit cmb->activated(intIndex);
}

// Once the multi-select dialog is on screen: close it.
void closeOnceShown()
{
    auto *timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        w->close();
    });
    timer->start();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool small = app.arguments().contains(QStringLiteral("--small"));
    SilentPresenter presenter;
    mSetMessagePresenter(&presenter);
    gstrDbPassword = QStringLiteral("qtlumen_8164");
    QTemporaryDir tmp;
    gstrDbFolder = tmp.path();

    // Every tenth party is a supplier: 55,556 parties give 50,001 customers.
    DataVolume volume;
    volume.customers = small ? 5556 : 55556;
    volume.articles = 0;
    volume.years = 0;
    QString err;
    if (!mblnCreateEmptyDataFile(mstrDbFilePath(), gstrDbPassword, err) || !mblnGenerateData(volume, err)) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }

    const char *sql = "SELECT I_CodCliente, A_CliRagioneSociale, A_CliIndirizzo, A_CliCap, A_CliComune, "
                      "A_CliProvincia, A_CliCodiceFiscale, A_CliPartitaIva, A_CliTelefono, A_CliFax, "
                      "A_CliEmail, A_CliNote FROM tb_clienti WHERE UPPER(A_CliTipo) IN ('CLI', 'CLIFOR') "
                      "ORDER BY A_CliRagioneSociale, I_CodCliente";
    // The bare side runs on a handle opened once, with the collation of the
    // text columns that the ORDER BY needs.
    sqlite3 *db = mhOpenDataFile(mstrDbFilePath(), gstrDbPassword, false, err);
    if (!db) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    int intListed = 0;
    const double bare = bestOf(5, [&] {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        qint64 sum = 0;
        intListed = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++intListed;
            sum += sqlite3_column_int64(st, 0);
            for (int col = 1; col < 12; ++col)
                sum += sqlite3_column_bytes(st, col) + (sqlite3_column_text(st, col) ? 1 : 0);
        }
        sqlite3_finalize(st);
        if (sum == 42)
            std::printf(" ");
    });
    mCloseDataFile(db);

    // Open (load and show) and close.
    int intRows = 0;
    const double open = bestOf(5, [&] {
        ListWindow *list = openList();
        intRows = list->findChild<FlexGrid *>(QStringLiteral("flexMain"))->rows() - 1;
        closeList(list);
    });
    if (intRows != intListed) {
        std::fprintf(stderr, "the list holds %d rows, the query %d\n", intRows, intListed);
        return 1;
    }

    // Sorts and find on one open list.
    ListWindow *list = openList();
    FlexGrid *grid = list->findChild<FlexGrid *>(QStringLiteral("flexMain"));
    // Each sort starts from the other order.
    const double sortCode = bestOf(5, [&] { chooseCriterion(list, 0); }, [&] { chooseCriterion(list, 1); });
    const double sortName = bestOf(5, [&] { chooseCriterion(list, 1); }, [&] { chooseCriterion(list, 0); });
    // A name near the end of the name order, found from row 1.
    const int intTarget = volume.customers - 3;
    const QString strFind = QStringLiteral("cliente %1").arg(intTarget, 5, 10, QChar(u'0'));
    int intFoundRow = 0;
    auto *txt = list->findChild<QLineEdit *>(QStringLiteral("txtValore"));
    const double find = bestOf(
        5,
        [&] {
            list->FindInGrid();
            intFoundRow = grid->row();
        },
        [&] {
            grid->setRow(1);
            txt->setText(strFind);
        });
    closeList(list);

    // The multi-select dialog of the printouts: load, show and close.
    const double select = bestOf(3, [&] {
        closeOnceShown();
        QStringList codes;
        frmSelCliFor::RunMe(1, codes);
    });
    if (intFoundRow < intListed - 10) {
        std::fprintf(stderr, "the find stopped at row %d of %d\n", intFoundRow, intListed);
        return 1;
    }

    std::printf("customer list, %d customers listed, found at row %d\n", intListed, intFoundRow);
    const auto line = [&](const char *what, double ours) {
        std::printf("%-36s ours %10.1f ms   bare query %10.1f ms   ratio %6.2f\n", what, ours / 1e6, bare / 1e6,
                    ours / bare);
    };
    line("open (load + show) + close", open);
    line("sort by code (numeric)", sortCode);
    line("sort by name (text)", sortName);
    line("find a name near the end (F7)", find);
    line("multi-select dialog open + close", select);
    mDbPoolClear();
    return 0;
}
