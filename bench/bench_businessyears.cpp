// Ten business years in one data file (the generator's full year ten times:
// 20,000 invoices a year with their rows, postings, instalments, credit
// notes, purchases with their registrations and stock movements; the last
// month of the tenth year unposted), and on the tenth year, each as a ratio
// to the bare statements of the same work in the same run (best of a few
// rounds):
//  - every list window's "Tutte" (or its whole list) loaded and shown,
//    against its own list statement run bare;
//  - posting the unposted month through the posting window, against the
//    bare inserts and updates of the same rows in one transaction (each
//    round's rows taken away again, unmeasured);
//  - the VAT settlement of the third quarter, against its three bare
//    statements and sums;
//  - the largest customer card (opening balance, rows, cells, running
//    balance), against its bare reads.
// The generated volumes (rows per table) and the generation time are
// printed first. The data file lives in a temporary folder, removed at the
// end.
//
//   bench_businessyears [--invoices N] [--years N] [--small]
//
// --small: two years of 500 invoices and small masters.
#include "businessgen.h"
#include "cardbench.h"
#include "datagen.h"
#include "journalgen.h"
#include "partybench.h"
#include "postingbench.h"
#include "registerbench.h"
#include "reportbench.h"

#include "accounting/data/accountcards.h"
#include "accounting/data/journalregister.h"
#include "accounting/frmlistprimanota.h"
#include "core/db.h"
#include "core/globals.h"
#include "core/session.h"
#include "core/today.h"
#include "due_dates/data/ribastore.h"
#include "due_dates/data/schedulestore.h"
#include "due_dates/frmlistpresentazioneriba.h"
#include "due_dates/frmlistscadenze.h"
#include "masters/data/partyrecord.h"
#include "masters/data/partystore.h"
#include "masters/frmlistclienti.h"
#include "masters/frmlistfornitori.h"
#include "purchases/data/purchaseregister.h"
#include "purchases/frmlistdocumentiacquisto.h"
#include "purchases/purchaseswiring.h"
#include "reports/data/vatsettlement.h"
#include "sales/delivery_notes/data/deliverynoteregister.h"
#include "sales/delivery_notes/frmlistbolle.h"
#include "sales/invoices/data/salesregisters.h"
#include "sales/invoices/frmlistfatture.h"
#include "sales/invoices/frmlistnotecredito.h"
#include "sales/quotes/data/quotestore.h"
#include "sales/quotes/frmlistpreventivi.h"
#include "warehouse/data/stockmovements.h"
#include "warehouse/frmlistmovimentimagazzino.h"

#include <sqlite3.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRadioButton>

#include <cmath>
#include <optional>
#include <cstdio>

namespace {

constexpr int kRounds = 3;

constexpr int kListRounds = 7;

// Ours and the bare work in turn, the best of each over the rounds, so that
// a burst of load on the shared machine touches both alike; setup runs
// before each of ours, unmeasured.
struct Figures
{
    double ours = 1e300, bare = 1e300;  // nanoseconds
};
Figures interleaved(const std::function<void()> &ours, const std::function<void()> &bare,
                    const std::function<void()> &setup = {})
{
    Figures f;
    for (int r = 0; r < kListRounds; ++r) {
        f.bare = std::min(f.bare, mdblBestOf(1, bare));
        f.ours = std::min(f.ours, mdblBestOf(1, ours, setup));
    }
    return f;
}

// A statement with its values written in, as the bare runs take it.
struct BareList
{
    QByteArray sql;
    int rows = 0;
    BareList(const QString &strSql, const QVariantList &params) : sql(mbaLiteralSql(strSql, params)) {}
    template <class Statement>
    explicit BareList(const Statement &s) : BareList(s.sql, s.params)
    {
    }
};

void printRows(const char *what, const Figures &f, int intRows, int intShown, double bound)
{
    char label[80];
    std::snprintf(label, sizeof label, "%s (%d rows)", what, intRows);
    mPrintRatioLine(label, f.ours, f.bare, bound);
    mblnBenchCheck(
        intRows > 0 && intShown == intRows,
        QStringLiteral("%1: the window shows %2 rows, its statement %3").arg(what).arg(intShown).arg(intRows));
}

// A list window of the DocumentListWindow family: the period intAll shown
// from the period intFrom against its statement on the bare handle; with a
// statement of "Ultime 50" (the period it opens on), that period shown back
// from intAll as well.
void measureRegister(sqlite3 *db, const char *what, const std::function<void()> &runMe, const char *name, int intFrom,
                     int intAll, const std::function<void(DocumentListWindow *)> &prepare, BareList all,
                     std::optional<BareList> last50 = std::nullopt)
{
    runMe();
    QCoreApplication::processEvents();
    const RegisterUnderTest r = RegisterUnderTest::find(name);
    if (!mblnBenchCheck(r.list, QStringLiteral("%1 is not open").arg(name)))
        return;
    if (prepare)
        prepare(r.list);
    const auto shown = [&](int intTo, int intFromPeriod) {
        return std::pair{std::function<void()>([&, intTo] {
                             r.period->setCurrentIndex(intTo);
                             QCoreApplication::processEvents();
                         }),
                         std::function<void()>([&, intFromPeriod] {
                             r.period->setCurrentIndex(intFromPeriod);
                             QCoreApplication::processEvents();
                         })};
    };
    const auto [toAll, fromStart] = shown(intAll, intFrom);
    const Figures f = interleaved(toAll, [&] { mBareListRun(db, all.sql.constData(), all.rows); }, fromStart);
    const int intShown = r.grid->rows() - 1;
    Figures f50;
    if (last50) {
        const auto [toStart, fromAll] = shown(intFrom, intAll);
        f50 = interleaved(toStart, [&] { mBareListRun(db, last50->sql.constData(), last50->rows); }, fromAll);
    }
    r.list->closeWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    printRows(what, f, all.rows, intShown, 2.5);
    // Mostly the window's repaints before and after a load, whatever its rows.
    if (last50)
        std::printf("  \"Ultime 50\" shown in %.1f ms, its statement bare %.1f ms\n", f50.ours / 1e6, f50.bare / 1e6);
}

// A party list opened (read whole, shown) and closed against its statement.
void measurePartyList(sqlite3 *db, const char *what, const std::function<void()> &runMe, const char *name,
                      bool blnCustomers)
{
    BareList all(PartyStore(PartyTableSide::of(blnCustomers)).listSql(), {});
    int intShown = 0;
    const Figures f = interleaved(
        [&] {
            ListWindow *list = mpOpenList(runMe, name);
            intShown = list ? list->findChild<FlexGrid *>(QStringLiteral("flexMain"))->rows() - 1 : -1;
            if (list)
                mCloseList(list);
        },
        [&] { mBareListRun(db, all.sql.constData(), all.rows); });
    printRows(what, f, all.rows, intShown, 2.5);
}

void chooseBoth(DocumentListWindow *list)
{
    auto *both = list->findChild<QRadioButton *>(QStringLiteral("optTipo_2"));
    if (!mblnBenchCheck(both, QStringLiteral("%1 has no option \"&Entrambe\"").arg(list->objectName())))
        return;
    both->setChecked(true);
    QCoreApplication::processEvents();
}

// Takes away what a posting of the unposted month wrote (registrations
// numbered after lngLast, their lines, card rows and instalments, the
// flags) and sums the year's customer balances again from the card rows.
void undoPosting(sqlite3 *db, int intYear, qint64 lngLast)
{
    const QByteArray y = QByteArray::number(intYear), n = QByteArray::number(lngLast);
    const QByteArray month = "SELECT I_NumFattura FROM tb_fatture_main WHERE N_FattAnno = " + y
                             + " AND CAST(A_FattMese AS INTEGER) = 12";
    const QByteArray lines = "SELECT I_CodDesRegistrazione FROM tb_prima_nota_descrizione WHERE N_RegAnno = " + y
                             + " AND I_NumRegistrazione > " + n;
    mBareExec(db, "BEGIN");
    mBareExec(db, ("DELETE FROM tb_scheda_contabile WHERE I_CodDesRegistrazione IN (" + lines + ")").constData());
    mBareExec(db, ("DELETE FROM tb_prima_nota_descrizione WHERE N_RegAnno = " + y + " AND I_NumRegistrazione > " + n)
                      .constData());
    mBareExec(db, ("DELETE FROM tb_prima_nota_main WHERE N_RegAnno = " + y + " AND I_NumRegistrazione > " + n)
                      .constData());
    mBareExec(db, ("DELETE FROM tb_scadenze WHERE N_FattAnno = " + y + " AND I_NumFattura IN (" + month + ")")
                      .constData());
    mBareExec(db, ("UPDATE tb_fatture_main SET B_FattContabilizzata = 0 WHERE N_FattAnno = " + y
                   + " AND I_NumFattura IN (" + month + ")")
                      .constData());
    mBareExec(db, ("DELETE FROM tb_saldo WHERE N_SaldoAnno = " + y).constData());
    QString err;
    if (!mblnRunBound(db, mbaBalancesStatement(true).constData(), {intYear}, err))
        std::fprintf(stderr, "%s\n", qPrintable(err));
    mBareExec(db, "COMMIT");
}

qint64 lastRegistration(sqlite3 *db, int intYear)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT MAX(I_NumRegistrazione) FROM tb_prima_nota_main WHERE N_RegAnno = ?", -1, &st,
                       nullptr);
    sqlite3_bind_int(st, 1, intYear);
    const qint64 n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    BenchFrame frame(argc, argv);
    YesPresenter yes;
    mSetMessagePresenter(&yes);
    BusinessVolume v;
    if (mblnBenchSmall()) {
        v.years = 2;
        v.customers = 200;
        v.articles = 100;
        v.invoicesPerYear = 500;
        v.rowsPerInvoice = 3;
        v.creditNotesPerYear = 40;
        v.purchasesPerYear = 200;
        v.movementsPerYear = 500;
        v.deliveryNotes = 200;
        v.quotes = 200;
    }
    v.invoicesPerYear = frame.intOption(QStringLiteral("--invoices"), v.invoicesPerYear);
    v.years = frame.intOption(QStringLiteral("--years"), v.years);
    const int year = v.lastYear();
    gintFiscalYear = year;
    SessionValues session = currentSession();
    session.intFiscalYear = year;
    setCurrentSession(session);
    mSetTodayOverride(QDate(year, 12, 20));
    mWirePurchases();

    QElapsedTimer clock;
    clock.start();
    QString err;
    if (!mblnGenerateBusinessYears(v, err)) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    std::printf("%d business years %d-%d generated in %.1f s, %d invoices a year; the data file (%.0f MB):\n%s\n",
                v.years, v.firstYear, year, clock.nsecsElapsed() / 1e9, v.invoicesPerYear,
                QFileInfo(mstrDbFilePath()).size() / 1e6, qPrintable(mstrTableVolumes()));
    clock.restart();
    const QString strDisagree = mstrBooksDisagree();
    std::printf("the books checked in %.1f s: %s\n", clock.nsecsElapsed() / 1e9,
                strDisagree.isEmpty() ? "they agree" : qPrintable(QStringLiteral("they DISAGREE\n") + strDisagree));
    mblnBenchCheck(strDisagree.isEmpty(), QStringLiteral("the generated books disagree"));
    std::printf("year %d, best of the rounds, ours against the bare statements of the same work:\n", year);
    std::fflush(stdout);

    // --- the list windows ---------------------------------------------------------------
    sqlite3 *db = mhBareOpen();
    if (!db)
        return 1;
    // The registers: "Tutte" from "Ultime 50", and back.
    const auto registerOf = [&](const char *what, const std::function<void()> &runMe, const char *name,
                                const BareList &all, const BareList &last50) {
        measureRegister(db, what, runMe, name, 0, 1, {}, all, last50);
    };
    registerOf("invoice register", &frmListFatture::RunMe, "frmListFatture",
               BareList(mRegisterStatement(RegisterTable::invoices(), year, 0)),
               BareList(mRegisterStatement(RegisterTable::invoices(), year, -1)));
    registerOf("credit notes", &frmListNoteCredito::RunMe, "frmListNoteCredito",
               BareList(mRegisterStatement(RegisterTable::creditNotes(), year, 0)),
               BareList(mRegisterStatement(RegisterTable::creditNotes(), year, -1)));
    registerOf("delivery notes (DDT)", &frmListBolle::RunMe, "frmListBolle",
               BareList(mRegisterStatement(ddtRegisterTable(), year, 0)),
               BareList(mRegisterStatement(ddtRegisterTable(), year, -1)));
    registerOf("quotes", &frmListPreventivi::RunMe, "frmListPreventivi",
               BareList(mRegisterStatement(quoteRegisterTable(), year, 0)),
               BareList(mRegisterStatement(quoteRegisterTable(), year, -1)));
    registerOf("purchase register", &frmListDocumentiAcquisto::RunMe, "frmListDocumentiAcquisto",
               BareList(mRegisterStatement(purchaseRegisterTable(), year, 0)),
               BareList(mRegisterStatement(purchaseRegisterTable(), year, -1)));
    registerOf("journal \"Prima nota\"", [] { frmListPrimaNota::RunMe(); }, "frmListPrimaNota",
               BareList(journalRegisterStatement(year, 0)), BareList(journalRegisterStatement(year, -1)));
    {
        QVariantList allParams, lastParams;
        const QString allSql = stockListSql(year, 0, allParams);
        const QString lastSql = stockListSql(year, -1, lastParams);
        registerOf("warehouse movements", [] { frmListMovimentiMagazzino::RunMe(); }, "frmListMovimentiMagazzino",
                   BareList(allSql, allParams), BareList(lastSql, lastParams));
    }
    // The due dates and the bank receipts: "Tutte" (the first period) from
    // "Marzo", paid and unpaid.
    for (int kind : {1, 2}) {
        QVariantList params;
        const QString sql = dueScheduleSql(kind, {year, 0, 2}, params);
        measureRegister(db, kind == 1 ? "due dates, sales" : "due dates, purchases",
                        [kind] { frmListScadenze::RunMe(kind); }, "frmListScadenze", 3, 0, chooseBoth,
                        BareList(sql, params));
    }
    {
        QVariantList params;
        const QString sql = ribaListSql({year, 0, 2, 0}, params);
        measureRegister(db, "RiBa list", &frmListPresentazioneRiBa::RunMe, "frmListPresentazioneRiBa", 3, 0,
                        chooseBoth, BareList(sql, params));
    }
    measurePartyList(db, "customer list", &frmListClienti::RunMe, "frmListClienti", true);
    measurePartyList(db, "supplier list", &frmListFornitori::RunMe, "frmListFornitori", false);

    // --- post a month ---------------------------------------------------------------------
    const qint64 last = lastRegistration(db, year);
    const std::vector<UnpostedInvoice> month = readInvoices(db, year);
    double bestOurs = 1e300, bestBare = 1e300, load = -1, post = -1;
    int listed = 0, posted = 0;
    for (int r = 0; r < kRounds; ++r) {
        bestBare = std::min(bestBare, bareWrites(db, month, year, last));
        undoPosting(db, year, last);
        mDbPoolClear();
        posted = mintRunPostingWindow(load, post, listed);
        bestOurs = std::min(bestOurs, post);
        mDbPoolClear();
        undoPosting(db, year, last);
    }
    char label[80];
    std::snprintf(label, sizeof label, "post a month (%d invoices)", int(month.size()));
    mPrintRatioLine(label, bestOurs, bestBare, 3.0);
    mblnBenchCheck(!month.empty() && posted == int(month.size()),
                   QStringLiteral("the run posted %1 of %2 invoices").arg(posted).arg(month.size()));

    // --- settle a quarter -------------------------------------------------------------------
    const QStringList quarter = mlstSettlementMonths(QStringLiteral("TRIMESTRALE"), QStringLiteral("3"));
    double bareNet = 0;
    const double bareVat = bareSettlement(db, year, quarter, bareNet);
    VatSettlementTotals totals;
    const double oursVat = mdblBestOf(5, [&] {
        VatSettlementRows rows;
        DbError dbErr;
        mblnReadVatSettlement(year, quarter, rows, dbErr);
        totals = CalcVatSettlement(rows);
    });
    mPrintRatioLine("settle the third quarter", oursVat, bareVat, 2.0);
    mblnBenchCheck(std::abs(totals.dblNet - bareNet) <= 0.005 && bareNet != 0,
                   QStringLiteral("the settlement's net %1, the bare sums' %2").arg(totals.dblNet).arg(bareNet));

    // --- the largest card -------------------------------------------------------------------
    DbConn conn;
    DbError dbErr;
    if (!dbOpen(conn, dbErr)) {
        std::fprintf(stderr, "%s\n", qPrintable(dbErr.strDetails));
        return 1;
    }
    qint64 shown = 0;
    const double oursCard = mdblBestOf(5, [&] {
        double dblSaldo = 0;
        QList<DbError> errors;
        OpeningBalanceParty(conn, CardParty::Customer, kLargestCardCustomer, year, 1, dblSaldo, errors);
        DbRows rows;
        readPartyCardRows(conn, CardParty::Customer, kLargestCardCustomer, year, 1, 12, rows, dbErr);
        shown = buildCard(rows, dblSaldo, [](const DbRows &rs, int r) {
            return partyCardCells(rs, r, CardParty::Customer);
        });
    });
    BareReader bare{db};
    const double bareCard = mdblBestOf(5, [&] {
        bare.read("SELECT M_SaldoTotale, B_SaldoUpdate, N_SaldoAnno FROM tb_saldo WHERE N_SaldoAnno < ?1 "
                  "AND I_CodCliente = ?2 ORDER BY N_SaldoAnno",
                  {year, kLargestCardCustomer});
        bare.read(kBarePartyRows, {kLargestCardCustomer, year});
    });
    std::snprintf(label, sizeof label, "largest card (%lld rows)", shown);
    mPrintRatioLine(label, oursCard, bareCard, 3.0);
    mblnBenchCheck(shown > 0, QStringLiteral("the largest card shows no row"));

    mCloseDb(conn);
    mCloseDataFile(db);
    mDbPoolClear();
    return mintBenchExit();
}
