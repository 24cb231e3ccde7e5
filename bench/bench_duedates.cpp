// The due-date lists over one generated year of 20,000 invoices with five
// instalments each (100,000, four in five bank receipts) and 100,000
// purchase instalments with their registrations: the schedule's "Tutte" and
// "Marzo" with "&Entrambe" loaded and shown, its "Fattura" order and totals,
// the purchases' "Tutte", the bank-receipt list's "Tutte", each against the
// bare statement of the same rows; marking 10,000 receipts presented against
// the bare chunked updates in one transaction. All in the same run.
//
//   bench_duedates [--small]
//
// --small: 1,000 invoices, 5,000 purchase instalments, 1,000 receipts marked.
#include "datagen.h"
#include "partybench.h"
#include "registerbench.h"

#include "core/db.h"
#include "core/globals.h"
#include "core/today.h"
#include "due_dates/data/ribastore.h"
#include "due_dates/data/schedulestore.h"
#include "due_dates/frmlistpresentazioneriba.h"
#include "due_dates/frmlistscadenze.h"
#include "ui/flexgrid.h"

#include <sqlite3.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QRadioButton>

#include <cstdio>

namespace {

constexpr int kYear = 2016;  // the generator's first (and here only) year

// Selects the option through the window's own radio button, so the list reacts as it would to a
// user. Both list windows name it alike. If it is missing, the check reports it and the caller
// carries on with the option unchanged.
void chooseBoth(DocumentListWindow *list)
{
    auto *both = list->findChild<QRadioButton *>(QStringLiteral("optTipo_2"));
    if (!mblnBenchCheck(both, QStringLiteral("%1 has no option \"&Entrambe\"").arg(list->objectName())))
        return;
    both->setChecked(true);
    // Lets the work queued by the change finish here, so that it does not run into the next
    // measurement.
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char **argv)
{
    PartyBench frame(argc, argv);
    if (!mblnGenerateDueDateYear(kYear))
        return 1;
    QString err;

    QVariantList params;
    int intAll = 0, intMarch = 0, intBuy = 0, intRiba = 0;
    // The first argument picks sales (1) or purchases (2), and the second value in the braces is
    // the month, with 0 for the whole year. The row counts obtained here are what the grids are
    // compared with later.
    const double bareAll = mdblBareStatement(dueScheduleSql(1, {kYear, 0, 2}, params), params, intAll);
    const double bareMarch = mdblBareStatement(dueScheduleSql(1, {kYear, 3, 2}, params), params, intMarch);
    const double bareBuy = mdblBareStatement(dueScheduleSql(2, {kYear, 0, 2}, params), params, intBuy);
    const double bareRiba = mdblBareStatement(ribaListSql({kYear, 0, 2, 0}, params), params, intRiba);
    // A negative time means that the statement could not be measured, and no ratio could be formed
    // from it.
    if (bareAll < 0 || bareMarch < 0 || bareBuy < 0 || bareRiba < 0)
        return 1;

    // The sales schedule: "&Entrambe", then the periods.
    frmListScadenze::RunMe(1);
    DocumentListWindow *sales = RegisterUnderTest::find("frmListScadenze").list;
    if (!sales)
        return 1;
    chooseBoth(sales);
    auto *grid = sales->findChild<FlexGrid *>(QStringLiteral("flexMain"));
    const double all = mdblPeriodShown(sales, 3, 0);
    // Row 0 of the grid is the heading, hence the minus one. The comparison is made at once
    // because showing March replaces these rows.
    const bool allRows = grid->rows() - 1 == intAll;
    const double march = mdblPeriodShown(sales, 0, 3);
    const bool marchRows = grid->rows() - 1 == intMarch;
    sales->findChild<QComboBox *>(QStringLiteral("cmbVisualizza"))->setCurrentIndex(0);
    QCoreApplication::processEvents();
    auto *criterio = sales->findChild<QComboBox *>(QStringLiteral("cmbCriterio"));
    // Setting the index from code does not make a combo box emit activated, which Qt reserves for
    // a user's choice, so the signal is sent by hand.
    auto choose = [&](int i) {
        criterio->setCurrentIndex(i);
        emit criterio->activated(i);
    };
    // Going back to entry 0 before each round makes the timed choice a real change of order every
    // time.
    const double byInvoice = mdblBestOf(5, [&] { choose(2); }, [&] { choose(0); });
    const double byAmount = mdblBestOf(5, [&] { choose(3); }, [&] { choose(0); });
    bool blnTotalsShown = false;
    const double totals = mdblBestOf(5, [&] {
        // Has to be set up before the trigger, because a modal popup holds the call until it is
        // closed. Closing it from the hook lets the round end, and the flag proves that it was
        // shown.
        mOnceModalShown([&](QWidget *w) {
            blnTotalsShown = true;
            w->close();
        });
        sales->toolButton(QStringLiteral("totali"))->trigger();
    });
    // The same window turned to purchases.
    frmListScadenze::RunMe(2);
    QCoreApplication::processEvents();
    const double buy = mdblPeriodShown(sales, 3, 0);
    const bool buyRows = grid->rows() - 1 == intBuy;
    sales->closeWindow();
    QCoreApplication::processEvents();

    // The bank-receipt list.
    frmListPresentazioneRiBa::RunMe();
    DocumentListWindow *riba = RegisterUnderTest::find("frmListPresentazioneRiBa").list;
    if (!riba)
        return 1;
    chooseBoth(riba);
    auto *ribaGrid = riba->findChild<FlexGrid *>(QStringLiteral("flexMain"));
    const double ribaAll = mdblPeriodShown(riba, 3, 0);
    const bool ribaRows = ribaGrid->rows() - 1 == intRiba;
    // Marking rows 1 to 10,000 (every one written: they are unmarked first).
    const int intMarked = std::min(mintBenchSize(10000, 1000), ribaGrid->rows() - 1);
    auto selectRange = [&] {
        ribaGrid->setRow(1);
        ribaGrid->setRowSel(intMarked);
    };
    const double marking = mdblBestOf(
        5,
        [&] {
            selectRange();
            // Each round unmarks the range first and marks it last, so the final state is marked,
            // as the count below expects.
            riba->toolButton(QStringLiteral("presentata"))->trigger();
        },
        [&] {
            selectRange();
            riba->toolButton(QStringLiteral("non_presentata"))->trigger();
            selectRange();
        });
    // Column 0 holds the instalment codes. They are copied before the window closes, since both
    // the count and the bare updates work from them.
    QStringList codes;
    for (int r = 1; r <= intMarked; ++r)
        codes << ribaGrid->textMatrix(r, 0);
    // The window's last round left every receipt of the range marked.
    qint64 lngMarked = -1;
    {
        DbConn conn;
        DbError dbErr;
        DbRows rows;
        if (dbOpen(conn, dbErr)
            && dbQuery(conn,
                       QStringLiteral("SELECT COUNT(*) FROM tb_scadenze WHERE B_ScaRiBaPresentata <> 0 AND "
                                      "I_CodScadenza IN (%1)")
                           .arg(codes.join(u',')),
                       {}, rows, dbErr))
            lngMarked = rows.number(0, 0);
        mCloseDb(conn);
    }
    riba->closeWindow();
    QCoreApplication::processEvents();

    // The bare chunked updates of the same codes in one transaction.
    sqlite3 *db = mhOpenDataFile(mstrDbFilePath(), gstrDbPassword, false, err);
    if (!db)
        return 1;
    // Switched before each round between -1 and 0, starting with -1, so successive rounds write
    // opposite values and each has rows to change.
    int flag = 0;
    const double bareMarking = mdblBestOf(
        5,
        [&] {
            mBareExec(db, "BEGIN");
            // The codes go into the text of the statement, kRibaCodesPerStatement at a time; the
            // last piece is shorter when they do not divide evenly. All pieces share one commit.
            for (qsizetype i = 0; i < codes.size(); i += kRibaCodesPerStatement) {
                const QByteArray sql = QStringLiteral("UPDATE tb_scadenze SET B_ScaRiBaPresentata = %1 WHERE "
                                                      "I_CodScadenza IN (%2)")
                                           .arg(flag)
                                           .arg(codes.mid(i, kRibaCodesPerStatement).join(','))
                                           .toUtf8();
                mBareExec(db, sql.constData());
            }
            mBareExec(db, "COMMIT");
        },
        [&] { flag = flag ? 0 : -1; });
    mCloseDataFile(db);

    std::printf("due-date lists, year %d: %d sales instalments, %d purchase instalments, %d receipts\n", kYear,
                intAll, intBuy, intRiba);
    // Without this, an empty list would pass the comparison of row counts below as 0 against 0.
    mblnBenchCheck(intAll > 0 && intMarch > 0 && intBuy > 0 && intRiba > 0,
                   QStringLiteral("a list's statement read no row"));
    mblnBenchCheck(allRows && marchRows && buyRows && ribaRows,
                   QStringLiteral("a list did not show every row of its statement"));
    mblnBenchCheck(blnTotalsShown, QStringLiteral("the totals popup did not show"));
    mblnBenchCheck(intMarked > 0 && lngMarked == intMarked,
                   QStringLiteral("%1 of %2 receipts marked").arg(lngMarked).arg(intMarked));
    mPrintRatioLine("sales \"Tutte\" shown", all, bareAll, 2.5);
    mPrintRatioLine("sales \"Marzo\" shown", march, bareMarch, 2.5);
    // The two orders and the totals have no bare statement of their own and are set against the
    // read of the whole year's list.
    mPrintRatioLine("order by \"Fattura\"", byInvoice, bareAll, 1.5);
    mPrintRatioLine("order by \"Importo Totale\"", byAmount, bareAll, 1.5);
    mPrintRatioLine("totals popup (sums)", totals, bareAll, 0.5);
    mPrintRatioLine("purchases \"Tutte\" shown", buy, bareBuy, 2.5);
    mPrintRatioLine("receipts \"Tutte\" shown", ribaAll, bareRiba, 2.5);
    mPrintRatioLine(qPrintable(QStringLiteral("%1 receipts marked").arg(intMarked)), marking, bareMarking, 2.0);
    mDbPoolClear();
    return mintBenchExit();
}
