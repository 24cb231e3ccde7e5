#pragma once
// Generator of a data file of realistic volume: customers, articles, ten
// years of invoices with their rows, journal rows (reason "VEN"; lines of
// groups 0101, 0501, 0203 naming the customer and accounts 050101, 020301),
// due dates and, when asked, a year of delivery notes with their rows, the
// customer credit notes of every year with their rows and the accounting
// masters that posting and the journal save read.
//
// Every customer pays with term "RB30" and VAT code "22"; every invoice and
// credit note carries them, its customer's name, one VAT slot at 22% and the
// posted flag 0.
#include "core/messages.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

struct DataVolume
{
    int customers = 5000;
    int articles = 2000;
    // The years of invoices and credit notes: firstYear and the ones after.
    int firstYear = 2016;
    int years = 10;
    int invoicesPerYear = 20000;
    int rowsPerInvoice = 10;
    // Delivery notes of one year, each with its rows.
    int deliveryNotes = 0;
    int deliveryNoteYear = 2025;
    int rowsPerDeliveryNote = 10;
    // Customer credit notes of every year, with their rows (none unless asked).
    int creditNotesPerYear = 0;
    int rowsPerCreditNote = 5;
    // The accounting masters (mblnGenerateAccountingMasters) and the
    // customers' counter-account.
    bool accountingMasters = false;
    // The journal as a register reads it: the reason "VEN" (movement "VE")
    // and the groups 0101 (customers), 0501 and 0203 written, each
    // registration with its invoice's number as protocol and the card row
    // of its customer line.
    bool journalChartAndCards = false;
    // Each invoice's own journal rows and instalment as above; without them
    // the documents alone (for a generator that posts them afterwards).
    bool invoiceJournal = true;
    // The warehouse: the deposits Centrale (the default), Negozio and
    // Rimessa, and this many stock movements of the articles spread evenly
    // over stockYears years ending with stockLastYear (numbered from 1 in
    // each year, article, deposit, sign and quantity drawn), with the
    // yearly stock row of every year, deposit and article; half the rows of
    // the earlier years stale (mMarkHalfStockRowsStale).
    int stockMovements = 0;
    int stockYears = 5;
    int stockLastYear = 2025;
    // Half the earlier years' stock rows marked stale (else all current).
    bool staleStockRows = true;
};

// Marks stale, with a total of 0, every second stock row (by row id) of the
// years before intLastYear: the rows the article card recomputes.
void mMarkHalfStockRowsStale(sqlite3 *db, int intLastYear);

// The accounting masters of the generated documents: groups 0101 (customers,
// "C"), 0501 (revenue) and 0203 (VAT) with accounts 050101 and 020301 (type
// "I"); the default reasons VEN ("VE") and NCC ("NC"), each with a customers
// line, a revenue line and a VAT line; payment term "RB30" (RIBA, due at the
// month's end, "30;60;90;"); VAT code "22"; every customer's counter-account
// 050101. On the open handle, inside the caller's transaction if any.
bool mblnGenerateAccountingMasters(sqlite3 *db, QString &strError);

// The due dates of one year of generated invoices (1 to intInvoices of
// intYear, already written): the year's instalments replaced by five per
// invoice (order key, name, amount; four in five "RIBA", the others "BB";
// paid and presented flags written 0 or -1 as the journal save writes them;
// every third receipt on one of three own banks), and intPurchases purchase
// instalments, five per protocol, each protocol with its "AC" registration.
bool mblnGenerateDueDates(int intYear, int intInvoices, int intPurchases, QString &strError);

// The 20 agents "A01" to "A20" ("Agente 01"...): "A01" follows every fourth
// customer, "A02" to "A20" the others in turn, each customer at 5,00. On the
// open handle.
bool mblnGenerateAgents(sqlite3 *db, QString &strError);

// intQuotes quotes of intYear, one row each, the month written both ways, in
// a transaction of their own on the open handle.
void mGenerateQuotes(sqlite3 *db, int intYear, int intQuotes);

// An amount as the program writes it: "1.234,50".
QString mstrGeneratedAmount(double dblValue);

// Fills the data file of the current data folder; false with a description.
bool mblnGenerateData(const DataVolume &volume, QString &strError);

// The presenter of the benchmarks: writes every message to stderr, answers OK.
class SilentPresenter : public MessagePresenter
{
public:
    int present(const ShownMessage &m) override;
};

// The quick run, with --small on the command line: small data and the same
// steps, so that the test command runs every benchmark once in a few
// seconds and sees that it still does its work. Its figures mean little.
bool mblnBenchSmall();
// intFull in a full run, intSmall in the quick run.
int mintBenchSize(int intFull, int intSmall);
// A check that the run did the work it measures (the rows shown, the
// documents saved, the pages built, the same totals as the bare work): when
// blnHolds is false, strWhat is printed and the run ends as failed. Returns
// blnHolds.
bool mblnBenchCheck(bool blnHolds, const QString &strWhat);
// Every message a benchmark's presenter is asked to show: a warning or an
// error (a refused step, the database error window) fails the run.
void mBenchNoteMessage(const ShownMessage &m);
// The exit code at the end of a run: 1 when a check failed or a warning or
// an error was shown, else 0.
int mintBenchExit();

// The best time of work over the rounds, in nanoseconds; setup runs before
// each round, unmeasured.
double mdblBestOf(int rounds, const std::function<void()> &work, const std::function<void()> &setup = {});
// The best times of two pieces of work compared, run in turn over the
// rounds (one of each, then again), so that a load that comes and goes on
// the machine weighs on both alike; in nanoseconds.
std::pair<double, double> mBestOfInTurn(int rounds, const std::function<void()> &first,
                                        const std::function<void()> &second);

// A data file of intParties parties (every tenth a supplier) and nothing
// else, in the current data folder with the current password.
bool mblnGeneratePartiesOnly(int intParties, QString &strError);

// The journal and masters of a VAT settlement and of the agents'
// commissions over the invoices of year intYear already generated: each
// invoice registered as "VE" with one to three VAT slots (a few with a
// non-deductible share), 1,000 "NC" registrations, 5,000 "AC" and "NF"
// registrations (every fifth with a non-deductible share) with their
// purchase rows from the suppliers (every tenth party, as mblnGenerateData
// writes them), and 20 agents: "A01" follows every
// fourth customer, "A02" to "A20" the others in turn, each customer at 5,00.
// On the data file of the current data folder; false with a description.
bool mblnGenerateSettlementYear(int intYear, QString &strError);

// The best of five runs of a list statement with the bare SQLite API on a
// handle opened once (every text column read), in nanoseconds; intRows
// receives the number of rows. Negative with a description on failure.
double mdblBareListQuery(const char *sql, int &intRows, QString &strError);
// One run of a list statement on an open handle, every text column read;
// intRows receives the number of rows.
void mBareListRun(sqlite3 *db, const char *sql, int &intRows);

// The bare SQLite API as the benchmarks compare against it: a statement run
// to its end and reset (a failure written to stderr), a text bound, a
// statement text executed (its failure written to stderr).
void mBareStep(sqlite3_stmt *st);
void mBareBindText(sqlite3_stmt *st, int i, const QString &s);
// Texts bound as texts, anything else as a whole number, in order from 1.
void mBareBindValues(sqlite3_stmt *st, std::initializer_list<QVariant> values);
void mBareBindValues(sqlite3_stmt *st, const QVariantList &values);
void mBareExec(sqlite3 *db, const char *sql);
// The data file of the current data folder opened bare, with the collation
// of the text columns registered; null with the error printed.
sqlite3 *mhBareOpen();
// A statement prepared on the open handle; null with the error and the
// statement printed.
sqlite3_stmt *mhBarePrepare(sqlite3 *db, const char *sql);
