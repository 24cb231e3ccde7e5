// The account cards on a data file of four years of 100,000 registrations:
// the card of an account with a line in every registration (one year shown,
// three years before it summed into the balance brought forward), the card
// of a customer with a card row in every registration and two stale years
// recomputed, each with its rows, cells and running balance, against the
// same rows read with the bare SQLite API on a handle opened once (target:
// 3 times at most); and the balance report of 5,000 customers against the
// same reads done bare.
//
//   bench_accountcards [--small]
#include "core/appconfig.h"
#include "datagen.h"
#include "journalgen.h"
#include "cardbench.h"

#include "accounting/data/accountcards.h"
#include "core/amounts.h"
#include "core/db.h"
#include "core/emptydb.h"
#include "core/globals.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Passed to each mdblBestOf call below and printed in the heading, so the text always matches the
// rounds run.
constexpr int kRounds = 3;

void report(const char *what, double ours, double bare)
{
    std::printf("%-36s ours %9.2f ms   bare %9.2f ms   ratio %5.2f\n", what, ours / 1e6, bare / 1e6, ours / bare);
    // Lets a finished figure appear at once when the output goes to a pipe or a file, while the
    // next measurement still runs.
    std::fflush(stdout);
}

// One earlier year of the account, debit and credit only, run once per year for the balance
// brought forward. Registrations are joined on number and year together, so equal numbers of
// different years do not mix.
const char *const kBareAccountYear =
    "SELECT d.A_DesRegDare, d.A_DesRegAvere FROM tb_prima_nota_main m INNER JOIN tb_prima_nota_descrizione d "
    "ON d.I_NumRegistrazione = m.I_NumRegistrazione AND d.N_RegAnno = m.N_RegAnno "
    "INNER JOIN tb_causali_contabili_main c ON c.A_CodCausale = m.A_CodCausaleCont "
    "WHERE d.A_CodConto = ?1 AND m.N_RegAnno = ?2";
// The rows of the shown year, with the texts a card line needs. Month and day are cast for the
// sort because as text "10" would come before "2"; the registration number settles the order
// within a day.
const char *const kBareAccountRows =
    "SELECT m.I_CodRegistrazione, m.A_RegGiorno || '/' || m.A_RegMese || '/' || CAST(m.N_RegAnno AS TEXT), "
    "m.A_RegNumDocumento, m.A_RegDocGiorno || '/' || m.A_RegDocMese || '/' || m.A_RegDocAnno, d.A_DesRegNota, "
    "d.A_DesRegDare, d.A_DesRegAvere, m.N_RegNumProtocollo, d.A_DesRegSegno, c.A_CauDescrizione, "
    "c.A_CauMovimento, m.I_NumRegistrazione FROM tb_prima_nota_main m INNER JOIN tb_prima_nota_descrizione d "
    "ON d.I_NumRegistrazione = m.I_NumRegistrazione AND d.N_RegAnno = m.N_RegAnno "
    "INNER JOIN tb_causali_contabili_main c ON c.A_CodCausale = m.A_CodCausaleCont "
    "WHERE d.A_CodConto = ?1 AND m.N_RegAnno = ?2 AND CAST(m.A_RegMese AS INTEGER) BETWEEN 1 AND 12 "
    "ORDER BY CAST(m.A_RegMese AS INTEGER), CAST(m.A_RegGiorno AS INTEGER), m.I_NumRegistrazione";


} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    CardVolume v;
    if (mblnBenchSmall()) {
        v.rowsPerYear = 2000;
        v.customers = 200;
    }
    // A local of main because only its address is handed over: it has to live as long as messages
    // can be raised.
    SilentPresenter presenter;
    mSetMessagePresenter(&presenter);
    gstrDbPassword = mstrConfiguredDbPassword();
    gintFiscalYear = v.year;
    QTemporaryDir tmp;
    // Must come before the first mstrDbFilePath(), which builds the path from this global.
    gstrDbFolder = tmp.path();
    QString strErr;
    // The volume is generated only once the empty file exists; strErr carries the message of
    // whichever step failed.
    if (!mblnCreateEmptyDataFile(mstrDbFilePath(), gstrDbPassword, strErr) || !mblnGenerateCardVolume(v, strErr)) {
        std::fprintf(stderr, "%s\n", qPrintable(strErr));
        return 1;
    }
    DbConn conn;
    DbError err;
    BareReader bare;
    // Opened before the timing, as conn is, so neither side pays for opening the file in its
    // rounds.
    bare.db = mhOpenDataFile(mstrDbFilePath(), gstrDbPassword, false, strErr);
    if (!dbOpen(conn, err) || !bare.db) {
        std::fprintf(stderr, "%s%s\n", qPrintable(err.strDetails), qPrintable(strErr));
        return 1;
    }
    std::printf("%d registrations a year over %d years; %d customers of %d card rows; best of %d\n",
                v.rowsPerYear, v.priorYears + 1, v.customers, v.rowsPerParty, kRounds);

    // The account card, January to December.
    qint64 shown = 0;
    // The balance starts again from zero in each round. The opening balance up to month 1 comes
    // first because buildCard runs its balance on from it; shown keeps the last round's row count.
    const double oursAccount = mdblBestOf(kRounds, [&] {
        double dblSaldo = 0;
        QList<DbError> errors;
        OpeningBalanceAccount(conn, QStringLiteral("A01"), v.year, 1, dblSaldo, errors);
        DbRows rows;
        readAccountCardRows(conn, QStringLiteral("A01"), v.year, 1, 12, rows, err);
        shown = buildCard(rows, dblSaldo, accountCardCells);
    });
    qint64 bareRows = 0;
    const double bareAccount = mdblBestOf(kRounds, [&] {
        for (int y = 2000; y < v.year; ++y)
            bare.read(kBareAccountYear, {QStringLiteral("A01"), y});
        // Only this count is kept: it stands for the rows on the card, while the earlier years are
        // read just for their cost.
        bareRows = bare.read(kBareAccountRows, {QStringLiteral("A01"), v.year});
    });
    std::printf("account card: %lld rows shown\n", shown);
    // Equal counts alone would also pass on an empty card, 0 against 0, hence the test for more
    // than none. The result is not used, so a failed check does not stop the later measurements.
    mblnBenchCheck(shown > 0 && shown == bareRows && !err.failed(),
                   QStringLiteral("the account card shows %1 rows, its bare statement %2").arg(shown).arg(bareRows));
    report("account card, 3 years before", oursAccount, bareAccount);

    // The customer card with its two stale years, marked again before each round.
    const auto markStale = [&] {
        // Marks every customer's balances from the first stale year on: with year 2003 and two
        // stale years, 2001 and later. It has to be repeated because a round clears the flags, and
        // the next one would otherwise have nothing to recompute.
        mBareExec(bare.db, qPrintable(QStringLiteral("UPDATE tb_saldo SET B_SaldoUpdate = -1 WHERE N_SaldoAnno >= %1")
                                          .arg(v.year - v.staleYears)));
    };
    const double oursParty = mdblBestOf(
        kRounds,
        [&] {
            double dblSaldo = 0;
            QList<DbError> errors;
            OpeningBalanceParty(conn, CardParty::Customer, v.cardCustomer, v.year, 1, dblSaldo, errors);
            DbRows rows;
            readPartyCardRows(conn, CardParty::Customer, v.cardCustomer, v.year, 1, 12, rows, err);
            // Fixes the party side, since buildCard calls its cell function with just the rows and
            // a row index.
            shown = buildCard(rows, dblSaldo, [](const DbRows &rs, int r) {
                return partyCardCells(rs, r, CardParty::Customer);
            });
        },
        markStale);
    const double bareParty = mdblBestOf(
        kRounds,
        [&] {
            bare.read("SELECT M_SaldoTotale, B_SaldoUpdate, N_SaldoAnno FROM tb_saldo WHERE N_SaldoAnno < ?1 "
                      "AND I_CodCliente = ?2 ORDER BY N_SaldoAnno",
                      {v.year, v.cardCustomer});
            // For each stale year, the rows a recomputation has to read, then the write of its
            // result.
            for (int y = v.year - v.staleYears; y < v.year; ++y) {
                bare.read(kBarePartyYear, {v.cardCustomer, y});
                // The amount is a fixed figure because only the cost of the write counts. The
                // measured card's rounds are already over, so they never read it.
                bare.read("UPDATE tb_saldo SET M_SaldoTotale = 1.5, B_SaldoUpdate = 0 WHERE I_CodCliente = ?1 "
                          "AND N_SaldoAnno = ?2",
                          {v.cardCustomer, y});
            }
            bareRows = bare.read(kBarePartyRows, {v.cardCustomer, v.year});
        },
        markStale);
    std::printf("customer card: %lld rows shown\n", shown);
    mblnBenchCheck(shown > 0 && shown == bareRows && !err.failed(),
                   QStringLiteral("the customer card shows %1 rows, its bare statement %2").arg(shown).arg(bareRows));
    report("customer card, 2 stale years", oursParty, bareParty);

    // The balance report of every customer at the year's end.
    PartyBalances result;
    const double oursReport = mdblBestOf(kRounds, [&] {
        CalcPartyBalances(conn, QStringLiteral("CLI"), QStringLiteral("0"), QStringLiteral("31"),
                          QStringLiteral("12"), QString::number(v.year), result, err);
    });
    const double bareReport = mdblBestOf(kRounds, [&] {
        QList<qint64> codes;
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(bare.db,
                           "SELECT I_CodCliente, A_CliRagioneSociale FROM tb_clienti WHERE UPPER(A_CliTipo) IN "
                           "('CLI', 'CLIFOR') ORDER BY A_CliRagioneSociale",
                           -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            codes << sqlite3_column_int64(st, 0);
            // The value is fetched and dropped so that the bare side also pays for reading the
            // column.
            sqlite3_column_text(st, 1);
        }
        sqlite3_finalize(st);
        // Dates are compared as one number, year * 10000 + month * 100 + day, so 31 December 2003
        // is 20031231. Everything up to that day counts, earlier years included. The statement is
        // prepared once and run again for each customer.
        sqlite3_prepare_v2(bare.db,
                           "SELECT s.A_ScDare, s.A_ScAvere FROM tb_scheda_contabile s INNER JOIN "
                           "tb_prima_nota_descrizione d ON d.I_CodDesRegistrazione = s.I_CodDesRegistrazione "
                           "WHERE s.I_CodCliente = ?1 AND s.N_ScAnnoRegistrazione * 10000 + "
                           "CAST(s.A_ScMeseRegistrazione AS INTEGER) * 100 + "
                           "CAST(s.A_ScGiornoRegistrazione AS INTEGER) <= ?2",
                           -1, &st, nullptr);
        for (qint64 code : codes) {
            sqlite3_bind_int64(st, 1, code);
            sqlite3_bind_int64(st, 2, qint64(v.year) * 10000 + 1231);
            while (sqlite3_step(st) == SQLITE_ROW) {
                sqlite3_column_text(st, 0);
                sqlite3_column_text(st, 1);
            }
            // A statement that has been stepped must be reset before new values can be bound;
            // without this the next customer's bind would be refused.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
    });
    std::printf("balance report: %d parties, totals %s / %s / %s\n", result.rows.rowCount(),
                qPrintable(result.strTotDare), qPrintable(result.strTotAvere), qPrintable(result.strTotSaldo));
    // A lower bound rather than an exact count: it catches a report that leaves generated
    // customers out.
    mblnBenchCheck(result.rows.rowCount() >= v.customers && !err.failed(),
                   QStringLiteral("the balance report lists %1 parties").arg(result.rows.rowCount()));
    report("balance report", oursReport, bareReport);

    // Both handles are closed before tmp goes out of scope and removes the folder; on Windows a
    // file still open could not be deleted.
    mCloseDb(conn);
    mCloseDataFile(bare.db);
    return mintBenchExit();
}
