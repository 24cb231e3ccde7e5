// The save of a price list over 20,000 articles: the header and one row per
// article written in one transaction by the price-list store, against the same
// inserts done with one prepared statement of the bare SQLite API in one
// transaction, in the same run. The change of a whole list (a rewrite per
// article) is measured the same way, and so is the opening of the
// conditions tab of that list (every article read into the grid), against
// its two bare queries.
//
//   bench_pricelists [--articles N] [--small]      (--small: 2,000 articles)
#include "datagen.h"
#include "partybench.h"
#include "core/db.h"
#include "core/emptydb.h"
#include "core/globals.h"
#include "core/messages.h"
#include "masters/frmanalistino.h"
#include "masters/data/priceliststore.h"
#include "masters/data/pricerules.h"
#include "ui/entrywindow.h"

#include <sqlite3.h>

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

void report(const char *what, double ours, double bare)
{
    std::printf("%-48s ours %10.1f ms   bare %10.1f ms   ratio %6.2f\n", what, ours / 1e6, bare / 1e6,
                ours / bare);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    BenchFrame frame(argc, argv);
    const int articles = frame.intOption(QStringLiteral("--articles"), mintBenchSize(20000, 2000));
    if (!BenchFrame::blnMakeEmptyDataFile())
        return 1;

    // The articles, and the grid of a new list: every third article priced.
    QList<PriceListRow> rows;
    {
        sqlite3 *db = mhBareOpen();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO tb_articoli (A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura, "
                           "A_DesUnitaMisura, A_CodIva) VALUES (?, ?, 'PZ', 'Pezzi', '22')",
                           -1, &st, nullptr);
        for (int i = 1; i <= articles; ++i) {
            const QString code = QStringLiteral("art%1").arg(i, 5, 10, QChar('0'));
            mBareBindText(st, 1, code);
            mBareBindText(st, 2, QStringLiteral("Articolo numero %1").arg(i));
            mBareStep(st);
            PriceListRow r;
            r.articleCode = code;
            if (i % 3 == 0) {
                const double price = i % 500 + 1;
                r.listPrice = ConditionAmount::of(price, 2);
                r.discount1 = ConditionAmount::of(10, 2);
                r.netPrice = ConditionAmount::of(netPrice(price, 0, 10, 0, 0), 2);
            }
            rows << r;
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        mCloseDataFile(db);
    }
    std::printf("%d articles\n", articles);

    // The bare side keeps one connection open (the key is derived once), as
    // the pool of mblnOpenDb does for ours after its first opening.
    sqlite3 *db = mhBareOpen();
    {
        DbConn warm;
        mblnOpenDb(warm);
        mCloseDb(warm);
    }
    int k = 0;
    const QString date = QStringLiteral("16/12/2026");

    // A new list: header and every row.
    const double oursNew = mdblBestOf(5, [&] {
        PriceList list;
        list.code = QStringLiteral("N%1").arg(k++);
        list.description = QStringLiteral("Listino");
        list.createdOn = date;
        list.rowsIncluded = true;
        list.rows = rows;
        if (PriceListStore::add(list).status != PriceListStatus::Saved)
            mblnBenchCheck(false, QStringLiteral("save failed"));
    });
    const double bareNew = mdblBestOf(5, [&] {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *h = nullptr, *st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO tb_listini (A_CodListino, A_LisDescrizione, A_LisDataCrezione) "
                               "VALUES (?, ?, ?)", -1, &h, nullptr);
        const QString code = QStringLiteral("B%1").arg(k++);
        mBareBindText(h, 1, code);
        mBareBindText(h, 2, QStringLiteral("Listino"));
        mBareBindText(h, 3, date);
        mBareStep(h);
        sqlite3_prepare_v2(db,
                           "INSERT INTO tb_listini_base (A_CodListino, A_CodArticolo, A_LisPrezzoListino, "
                           "A_LisRibasso, A_LisSconto1, A_LisSconto2, A_LisSconto3, A_LisPrezzo) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)", -1, &st, nullptr);
        for (const PriceListRow &r : std::as_const(rows)) {
            mBareBindText(st, 1, code);
            mBareBindText(st, 2, r.articleCode);
            const auto values = r.values();
            for (int c = 0; c < 6; ++c)
                mBareBindText(st, 3 + c, values.at(c)->text());
            mBareStep(st);
        }
        sqlite3_finalize(h);
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    });
    report("new list over every article", oursNew, bareNew);

    // A change of the list N0: a rewrite per article.
    const double oursMod = mdblBestOf(3, [&] {
        PriceList list;
        list.code = QStringLiteral("N0");
        list.description = QStringLiteral("Listino");
        list.createdOn = date;
        list.rowsIncluded = true;
        list.rows = rows;
        if (PriceListStore::change(list).status != PriceListStatus::Saved)
            mblnBenchCheck(false, QStringLiteral("save failed"));
    });
    const double bareMod = mdblBestOf(3, [&] {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *h = nullptr, *upd = nullptr;
        sqlite3_prepare_v2(db, "UPDATE tb_listini SET A_LisDescrizione = ? WHERE A_CodListino = ?", -1, &h,
                           nullptr);
        mBareBindText(h, 1, QStringLiteral("Listino"));
        mBareBindText(h, 2, QStringLiteral("B0"));
        mBareStep(h);
        sqlite3_prepare_v2(db,
                           "UPDATE tb_listini_base SET A_LisPrezzoListino = ?, A_LisRibasso = ?, "
                           "A_LisSconto1 = ?, A_LisSconto2 = ?, A_LisSconto3 = ?, A_LisPrezzo = ? "
                           "WHERE A_CodListino = ? AND A_CodArticolo = ?", -1, &upd, nullptr);
        for (const PriceListRow &r : std::as_const(rows)) {
            const auto values = r.values();
            for (int c = 0; c < 6; ++c)
                mBareBindText(upd, 1 + c, values.at(c)->text());
            mBareBindText(upd, 7, QStringLiteral("B0"));
            mBareBindText(upd, 8, r.articleCode);
            mBareStep(upd);
        }
        sqlite3_finalize(h);
        sqlite3_finalize(upd);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    });
    report("change of the whole list", oursMod, bareMod);

    // The conditions tab of N0: the window's grid load, timed once the
    // window is on screen, against the two queries on the bare handle.
    double oursTab = 1e300;
    int intGridRows = 0;
    for (int round = 0; round < 3; ++round) {
        auto *timer = new QTimer;
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [&, timer] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || !w->isVisible())
                return;
            timer->stop();
            timer->deleteLater();
            QElapsedTimer t;
            t.start();
            w->findChild<QTabWidget *>(QStringLiteral("tabMain"))->setCurrentIndex(1);
            oursTab = std::min(oursTab, double(t.nsecsElapsed()));
            intGridRows = w->findChild<FlexGrid *>(QStringLiteral("flexCondVenArticoli"))->rows() - 1;
            w->findChild<QPushButton *>(QStringLiteral("cmdChiudi"))->click();
        });
        timer->start();
        frmAnaListino::RunMe(actModify, nullptr, nullptr, QStringLiteral("N0"));
    }
    const double bareTab = mdblBestOf(3, [&] {
        for (const char *sql :
             {"SELECT a.A_CodArticolo, a.A_ArtDescrizione, b.A_LisPrezzoListino, b.A_LisRibasso, "
              "b.A_LisSconto1, b.A_LisSconto2, b.A_LisSconto3, b.A_LisPrezzo FROM tb_articoli AS a "
              "INNER JOIN tb_listini_base AS b ON a.A_CodArticolo = b.A_CodArticolo WHERE b.A_CodListino = ? "
              "ORDER BY a.A_ArtDescrizione, a.A_CodArticolo",
              "SELECT a.A_CodArticolo, a.A_ArtDescrizione, '', '', '', '', '', '' FROM tb_articoli AS a "
              "LEFT JOIN tb_listini_base AS b ON a.A_CodArticolo = b.A_CodArticolo AND b.A_CodListino = ? "
              "WHERE b.A_CodArticolo IS NULL ORDER BY a.A_ArtDescrizione, a.A_CodArticolo"}) {
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
            mBareBindText(st, 1, QStringLiteral("N0"));
            qint64 sum = 0;
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int col = 0; col < 8; ++col)
                    sum += sqlite3_column_bytes(st, col) + (sqlite3_column_text(st, col) ? 1 : 0);
            sqlite3_finalize(st);
            if (sum == 42)
                std::printf(" ");
        }
    });
    std::printf("conditions tab: %d grid rows\n", intGridRows);
    mblnBenchCheck(intGridRows == articles,
                   QStringLiteral("the conditions tab shows %1 rows of %2").arg(intGridRows).arg(articles));
    report("conditions tab (bare: its two queries)", oursTab, bareTab);
    mCloseDataFile(db);
    mDbPoolClear();
    return mintBenchExit();
}
