// The customer picker over a data file of 50,000 customers: opening it (the
// whole list read into the grid and the window shown), finding a name near
// the end with F7 and closing it, as a ratio to the bare query of the same
// list with the SQLite API on an open connection.
//
//   bench_search [--small]
#include "benchsupport.h"
#include "datagen.h"

#include "core/db.h"
#include "core/emptydb.h"
#include "core/globals.h"
#include "core/messages.h"
#include "search/searchwindows.h"
#include "ui/flexgrid.h"

#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>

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
    auto *timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, strFind, &intFoundRow] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        auto *txt = w->findChild<QLineEdit *>(QStringLiteral("txtMain"));
        txt->setText(strFind);
        key(txt, Qt::Key_F7);
        intFoundRow = w->findChild<FlexGrid *>(QStringLiteral("flexMain"))->row();
        key(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Escape);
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
                      "A_CliProvincia FROM tb_clienti WHERE UPPER(A_CliTipo) IN ('CLI', 'CLIFOR') "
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
            for (int col = 1; col < 6; ++col)
                sum += sqlite3_column_bytes(st, col) + (sqlite3_column_text(st, col) ? 1 : 0);
        }
        sqlite3_finalize(st);
        if (sum == 42)
            std::printf(" ");
    });
    mCloseDataFile(db);

    // A name near the end of the list (names sort by their number).
    const int intTarget = volume.customers - 3;
    const QString strFind = QStringLiteral("cliente %1").arg(intTarget, 5, 10, QChar(u'0'));
    int intFoundRow = 0;
    QString cod, ragSoc, ind, cap, com, prov;
    const double ours = bestOf(5, [&] {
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
    mDbPoolClear();
    return 0;
}
