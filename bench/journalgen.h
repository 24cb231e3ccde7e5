#pragma once
// Generator of a year of the general journal on an empty data file, for the
// benchmarks of the journal (the save, the list, the posting): the chart,
// the reasons, the parties and the registrations with everything a save
// writes with them.
#include <QString>
#include <QVariant>

#include <initializer_list>

#include "core/db.h"

struct sqlite3;

struct JournalVolume
{
    int year = 2026;
    // Registrations numbered 1..n; their movements in turn GE, VE, NC, AC,
    // NF by number % 5 (0 GE), each document movement with its own rising
    // protocol (number / 5 + 1; AC and NF share theirs), a GE's protocol
    // its identity.
    int registrations = 50000;
    // Customers coded firstParty.., suppliers after them; registration n
    // names customer firstParty + n % customers or supplier
    // firstParty + customers + n % suppliers.
    int customers = 1000;
    int suppliers = 200;
    int firstParty = 1;
    // Purchase documents of the year with protocols 1..n, invoices and
    // credit notes in turn, of supplier firstParty + customers + n %
    // suppliers, each of 122,00 (one slot of 100,00 at 22); none by default.
    int purchaseDocuments = 0;
};

// The chart: groups "CLI" (customers, "C"), "FOR" (suppliers, "F"), "RIC",
// "COS", "IVA", "BAN" with the accounts "R01" (revenue), "C01" (costs),
// "I01", "I02" (VAT) and "B01" (bank); the VAT code "22"; the payment term
// "RB30" (30;60;90; "DF" "RIBA"); the reasons "GEN" (GE: customer A, bank
// D), "VEN" (VE: customer D, revenue A, VAT A), "NCC" (NC: the sides of
// VE turned), "ACQ" (AC: supplier A, cost D, VAT D), "NCF" (NF: turned).
// Then the parties and the registrations of the year, each of total
// 122,00 (100,00 and 22,00 of VAT) with its lines in that order, the card
// row of its party line, the instalments of a VE (three) or AC (one) and,
// last, the yearly balance of every party computed from its card rows;
// then the purchase documents asked for. Into the data file of the current data folder; false with a description.
bool mblnGenerateJournalYear(const JournalVolume &v, QString &strError);

// The volumes of the account cards: reason "CRD" (GE) and group "CRD" with
// account "A01"; for each year from year - priorYears to year, rowsPerYear
// registrations of that year (numbered 1000001.., days and months in turn),
// each with a line on "A01" (Dare and Avere in turn) and a line of customer
// cardCustomer with the card row it made; that customer's yearly balances
// of the prior years, the last staleYears of them stale. Then parties
// customers from firstCustomer, each with rowsPerParty journal-linked card
// rows in the working year. Into the data file of the current data folder.
struct CardVolume
{
    int year = 2026;
    int priorYears = 3;
    int rowsPerYear = 100000;
    qint64 cardCustomer = 1;
    int staleYears = 2;
    int customers = 5000;
    qint64 firstCustomer = 10;
    int rowsPerParty = 20;
};
bool mblnGenerateCardVolume(const CardVolume &v, QString &strError);

// One statement with its values bound in order (texts as texts, anything
// else as a whole number), run to its end; false with the error and the
// statement.
bool mblnRunBound(sqlite3 *db, const char *sql, std::initializer_list<QVariant> values, QString &strError);

// The card rows of a year's journal lines on the party group baGroup
// (customers' or suppliers' card), as the journal save writes them: ?1 the
// year.
QByteArray mbaCardRowsStatement(bool blnCustomers, const QByteArray &baGroup);
// The yearly balance of every party of a card table summed from its card
// rows of the year: ?1 the year.
QByteArray mbaBalancesStatement(bool blnCustomers);

// Purchase documents of a year with protocols 1..count, invoices ("FATT")
// and credit notes ("NOTA") in turn, document n of supplier firstSupplier +
// (n % suppliers) * stride (its name read from tb_clienti), each of 122,00
// (one slot of 100,00 at 22), dated in turn over the year. On the open
// handle, inside the caller's transaction if any.
struct PurchaseDocuments
{
    int count = 0;
    int year = 2026;
    qint64 firstSupplier = 1;
    int suppliers = 1;
    int stride = 1;
};
bool mblnGeneratePurchaseDocuments(sqlite3 *db, const PurchaseDocuments &d, QString &strError);

// A benchmark's data file: in strFolder (which becomes the data folder, the
// password set), created empty and filled with the year v; then a connection
// of the store and a bare handle opened on it. False after the reason was
// printed.
bool mblnOpenJournalBenchFile(const JournalVolume &v, const QString &strFolder, DbConn &conn, sqlite3 *&bareDb);
