// The warehouse on a data file of 2,000 articles in 3 deposits with 200,000
// stock movements over five years and their yearly stock rows, half of the
// earlier ones stale:
//  - the whole-year card of every article (opening quantity, rows, cells,
//    running stock), first recomputing the stale rows (those of a card
//    written back in one transaction), then reading the current ones, each
//    against the same reads and writes done with the bare SQLite API on a
//    handle opened once (at most 3 times);
//  - the movement list's "Tutte" of the last year (40,000 movements) loaded
//    and shown, against the bare query (at most 2.5 times);
//  - one movement saved through the store, against its statements run bare
//    in one transaction (at most 3 times).
//
//   bench_warehouse [--small]      (--small: 12 articles, 2,000 movements in 2 years)
#include "datagen.h"
#include "partybench.h"
#include "registerbench.h"

#include "accounting/data/accountcards.h"
#include "core/amounts.h"
#include "core/db.h"
#include "core/globals.h"
#include "warehouse/data/stockcard.h"
#include "warehouse/data/stockmovements.h"
#include "warehouse/frmlistmovimentimagazzino.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRounds = 3;
// A recomputing round writes back some 12,000 stock rows at the disk's pace
// (from a few seconds to a quarter of a minute): fewer rounds, ours and bare
// in turn, so that a change of the disk's pace meets both.
constexpr int kRecomputeRounds = 2;
constexpr int kYear = 2025;

QString articleCode(int i) { return QStringLiteral("ART%1").arg(i, 5, 10, QChar('0')); }

// Entries less exits of the rows (quantity, sign) a statement reads.
double bareEntriesLessExits(sqlite3_stmt *st)
{
    double total = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const double q = mdblCardAmount(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))));
        const char *sign = reinterpret_cast<const char *>(sqlite3_column_text(st, 1));
        if (sign && sign[0] == 'A')
            total += q;
        else if (sign && sign[0] == 'V')
            total -= q;
    }
    sqlite3_reset(st);
    return total;
}

// The card of one article done bare: the earlier stock rows (the stale ones
// recomputed and written back, in one transaction), the movements before
// January (none), the rows of the year with their cells and running stock.
qint64 bareCard(sqlite3 *db, sqlite3_stmt *rowsSt, sqlite3_stmt *movesSt, sqlite3_stmt *writeSt, sqlite3_stmt *cardSt,
                const QString &article)
{
    const QByteArray code = article.toUtf8();
    double opening = 0;
    bool written = false;
    sqlite3_bind_text(rowsSt, 1, code.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(rowsSt, 2, kYear);
    while (sqlite3_step(rowsSt) == SQLITE_ROW) {
        if (sqlite3_column_int(rowsSt, 3) == 0) {
            opening += sqlite3_column_double(rowsSt, 2);
            continue;
        }
        const int year = sqlite3_column_int(rowsSt, 0);
        const int deposit = sqlite3_column_int(rowsSt, 1);
        sqlite3_bind_text(movesSt, 1, code.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(movesSt, 2, year);
        sqlite3_bind_int(movesSt, 3, deposit);
        const double q = bareEntriesLessExits(movesSt);
        sqlite3_bind_text(writeSt, 1, code.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(writeSt, 2, year);
        sqlite3_bind_int(writeSt, 3, deposit);
        sqlite3_bind_double(writeSt, 4, q);
        if (!written)
            mBareExec(db, "BEGIN IMMEDIATE");
        written = true;
        mBareStep(writeSt);
        opening += q;
    }
    sqlite3_reset(rowsSt);
    if (written)
        mBareExec(db, "COMMIT");
    sqlite3_bind_text(cardSt, 1, code.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(cardSt, 2, kYear);
    sqlite3_bind_int64(cardSt, 3, qint64(kYear) * 10000 + 101);
    sqlite3_bind_int64(cardSt, 4, qint64(kYear) * 10000 + 1231);
    QStringList in, out;
    while (sqlite3_step(cardSt) == SQLITE_ROW) {
        QStringList cells;
        for (int c = 0; c < 6; ++c)
            cells << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(cardSt, c)));
        const bool entry = cells.at(3) == QLatin1String("A");
        in << (entry ? cells.at(4) : QString());
        out << (entry ? QString() : cells.at(4));
    }
    sqlite3_reset(cardSt);
    return cardTotals(mstrCardAmountText(mdblRound(opening, true)), in, out).lstRunning.size();
}

// The card of one article as the window loads it, without the window.
qint64 ourCard(const QString &article)
{
    DbConn conn;
    DbError err;
    if (!dbOpen(conn, err))
        return -1;
    double opening = 0;
    QList<DbError> writes;
    StockOpeningBalance(conn, article, kYear, 1, opening, err, writes);
    DbRows rows;
    readArticleCardRows(conn, article, kYear, 1, 12, rows, err);
    mCloseDb(conn);
    QStringList in, out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QStringList cells = articleCardCells(rows, r);
        in << cells.at(4);
        out << cells.at(5);
    }
    return cardTotals(mstrCardAmountText(mdblRound(opening, true)), in, out).lstRunning.size();
}

} // namespace

int main(int argc, char **argv)
{
    BenchFrame frame(argc, argv);
    DataVolume v;
    v.customers = 10;
    v.articles = mintBenchSize(2000, 12);
    v.years = 0;
    v.invoicesPerYear = 0;
    v.stockMovements = mintBenchSize(200000, 2000);
    v.stockYears = mintBenchSize(5, 2);
    v.stockLastYear = kYear;
    gintFiscalYear = kYear;
    QString strErr;
    if (!BenchFrame::blnMakeEmptyDataFile() || !mblnGenerateData(v, strErr)) {
        std::fprintf(stderr, "%s\n", qPrintable(strErr));
        return 1;
    }
    sqlite3 *db = mhBareOpen();
    if (!db)
        return 1;
    std::printf("%d movements of %d articles over %d years; best of %d (recomputing: of %d in turn)\n",
                v.stockMovements, v.articles, v.stockYears, kRounds, kRecomputeRounds);
    std::fflush(stdout);

    // --- the card of every article ----------------------------------------------------
    sqlite3_stmt *rowsSt = mhBarePrepare(db, "SELECT N_SaldoAnno, I_CodDeposito, N_SaldoTotale, B_SaldoUpdate FROM "
                                             "tb_saldo_magazzino WHERE A_CodArticolo = ?1 AND N_SaldoAnno < ?2 "
                                             "ORDER BY N_SaldoAnno");
    sqlite3_stmt *movesSt = mhBarePrepare(db, "SELECT A_MovQuantita, A_MovSegno FROM tb_movimenti_magazzino WHERE "
                                              "A_CodArticolo = ?1 AND N_MovAnno = ?2 AND I_CodDeposito = ?3");
    sqlite3_stmt *writeSt = mhBarePrepare(db, "UPDATE tb_saldo_magazzino SET N_SaldoTotale = ?4, B_SaldoUpdate = 0 "
                                              "WHERE N_SaldoAnno = ?2 AND I_CodDeposito = ?3 AND A_CodArticolo = ?1");
    sqlite3_stmt *cardSt =
        mhBarePrepare(db, "SELECT I_CodMovimento, N_MovNumero, N_MovData, A_MovSegno, A_MovQuantita, "
                          "A_MovRiferimento FROM tb_movimenti_magazzino WHERE A_CodArticolo = ?1 "
                          "AND N_MovAnno = ?2 AND N_MovData BETWEEN ?3 AND ?4 "
                          "ORDER BY N_MovData, N_MovNumero");
    qint64 oursRows = 0, bareRows = 0;
    const auto allOurs = [&] {
        oursRows = 0;
        for (int a = 1; a <= v.articles; ++a)
            oursRows += ourCard(articleCode(a));
    };
    const auto allBare = [&] {
        bareRows = 0;
        for (int a = 1; a <= v.articles; ++a)
            bareRows += bareCard(db, rowsSt, movesSt, writeSt, cardSt, articleCode(a));
    };
    const auto stale = [&] { mMarkHalfStockRowsStale(db, kYear); };
    double oursRecompute = 1e300, bareRecompute = 1e300;
    for (int r = 0; r < kRecomputeRounds; ++r) {
        oursRecompute = std::min(oursRecompute, mdblBestOf(1, allOurs, stale));
        bareRecompute = std::min(bareRecompute, mdblBestOf(1, allBare, stale));
    }
    const double oursCurrent = mdblBestOf(kRounds, allOurs);
    const double bareCurrent = mdblBestOf(kRounds, allBare);
    mblnBenchCheck(oursRows > 0 && oursRows == bareRows,
                   QStringLiteral("the cards hold %1 rows, the bare reads %2").arg(oursRows).arg(bareRows));
    mPrintRatioLine("cards of every article, recomputing", oursRecompute, bareRecompute, 3.0);
    mPrintRatioLine("cards of every article, current rows", oursCurrent, bareCurrent, 3.0);
    for (sqlite3_stmt *st : {rowsSt, movesSt, writeSt, cardSt})
        sqlite3_finalize(st);

    // --- "Tutte" of the last year ------------------------------------------------------
    int intRows = 0;
    QVariantList listParams;
    const double bareList = mdblBareStatement(stockListSql(kYear, 0, listParams), listParams, intRows);
    frmListMovimentiMagazzino::RunMe();
    QCoreApplication::processEvents();
    const RegisterUnderTest r = RegisterUnderTest::find("frmListMovimentiMagazzino");
    const double all = r.list ? r.loadAll(intRows) : -1;
    if (mblnBenchCheck(bareList > 0 && intRows > 0 && all > 0,
                       QStringLiteral("the movement list did not show the %1 rows of its statement").arg(intRows)))
        mPrintRatioLine("\"Tutte\" loaded and shown", all, bareList, 2.5);

    // --- one movement saved -------------------------------------------------------------
    StockMovement m;
    m.strArticolo = articleCode(7);
    m.intAnno = kYear;
    m.strGiorno = QStringLiteral("15");
    m.strMese = QStringLiteral("06");
    m.lngDeposito = 2;
    m.strSegno = QStringLiteral("A");
    m.strQuantita = QStringLiteral("7,50");
    m.strPrezzo = QStringLiteral("1.500,50");
    m.strRiferimento = QStringLiteral("Carico");
    qint64 number = 1000000;
    const double oursSave = mdblBestOf(mintBenchSize(20, 5), [&] {
        m.lngNumero = ++number;
        DbConn conn;
        DbError err;
        if (!dbOpen(conn, err) || !saveStockMovement(conn, m, QString(), kYear).ok())
            mblnBenchCheck(false, QStringLiteral("the save failed"));
        mCloseDb(conn);
    });
    sqlite3_stmt *dup = mhBarePrepare(db, "SELECT I_CodMovimento FROM tb_movimenti_magazzino WHERE N_MovNumero = ?1 "
                                          "AND N_MovAnno = ?2");
    sqlite3_stmt *ins = mhBarePrepare(db, "INSERT INTO tb_movimenti_magazzino (N_MovNumero, A_CodArticolo, N_MovAnno, "
                                          "N_MovData, I_CodDeposito, A_MovSegno, A_MovQuantita, A_MovPrezzo, "
                                          "A_MovRiferimento) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    sqlite3_stmt *sel = mhBarePrepare(db, "SELECT N_SaldoTotale FROM tb_saldo_magazzino WHERE N_SaldoAnno = ?1 "
                                          "AND I_CodDeposito = ?2 AND A_CodArticolo = ?3");
    sqlite3_stmt *upd = mhBarePrepare(db, "UPDATE tb_saldo_magazzino SET N_SaldoTotale = ?4 WHERE N_SaldoAnno = ?1 "
                                          "AND I_CodDeposito = ?2 AND A_CodArticolo = ?3");
    const double bareSave = mdblBestOf(mintBenchSize(20, 5), [&] {
        const qint64 n = ++number;
        mBareExec(db, "BEGIN");
        sqlite3_bind_int64(dup, 1, n);
        sqlite3_bind_int(dup, 2, kYear);
        mBareStep(dup);
        sqlite3_bind_int64(ins, 1, n);
        mBareBindText(ins, 2, m.strArticolo);
        sqlite3_bind_int(ins, 3, kYear);
        sqlite3_bind_int64(ins, 4, m.lngData());
        sqlite3_bind_int64(ins, 5, m.lngDeposito);
        mBareBindText(ins, 6, m.strSegno);
        mBareBindText(ins, 7, m.strQuantita);
        mBareBindText(ins, 8, m.strPrezzo);
        mBareBindText(ins, 9, m.strRiferimento);
        mBareStep(ins);
        (void)sqlite3_last_insert_rowid(db);
        sqlite3_bind_int(sel, 1, kYear);
        sqlite3_bind_int64(sel, 2, m.lngDeposito);
        mBareBindText(sel, 3, m.strArticolo);
        double total = 0;
        if (sqlite3_step(sel) == SQLITE_ROW)
            total = sqlite3_column_double(sel, 0);
        sqlite3_reset(sel);
        sqlite3_bind_int(upd, 1, kYear);
        sqlite3_bind_int64(upd, 2, m.lngDeposito);
        mBareBindText(upd, 3, m.strArticolo);
        sqlite3_bind_double(upd, 4, total + 7.5);
        mBareStep(upd);
        mBareExec(db, "COMMIT");
    });
    mPrintRatioLine("one movement saved", oursSave, bareSave, 3.0);
    for (sqlite3_stmt *st : {dup, ins, sel, upd})
        sqlite3_finalize(st);
    mCloseDataFile(db);
    return mintBenchExit();
}
