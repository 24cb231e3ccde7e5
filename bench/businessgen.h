#pragma once
// Generator of a company's business years into one data file, as the
// program's own windows and runs would have left them:
//
// - the masters: customers and suppliers (every tenth party "FOR"),
//   articles and their unit, the VAT codes 22, 10, 4 and one out of scope, the payment
//   term "RB30", the chart with the default reasons of sales ("VEN", "NCC")
//   and purchases ("ACQ", "NCF"), 20 agents, three deposits, an own bank;
// - every year: the sales invoices with their rows (one in twenty of
//   customer 1, the largest card) and the customer credit notes, each
//   posted as the posting run posts it (registration, customer / revenue /
//   VAT lines, card row, the three "RIBA" instalments of an invoice at the
//   end of the following months, the document flagged posted); the
//   purchase documents with their registrations ("AC" or "NF"), card rows
//   and instalments; the yearly balances of every party summed from its
//   card rows; the stock movements with their yearly stock rows;
//   instalments of the years before the last paid and, the bank receipts,
//   presented on the own bank;
// - in the last year also delivery notes and quotes;
// - the last month of the last year left unposted: its sales documents are
//   not flagged and have no registration, no card row and no instalment.
//
// Bare prepared statements in a few big transactions.
#include <QString>

struct BusinessVolume
{
    int firstYear = 2017;
    int years = 10;
    int customers = 5000;  // parties, every tenth a supplier
    int articles = 2000;
    int invoicesPerYear = 20000;
    int rowsPerInvoice = 10;
    int creditNotesPerYear = 1000;
    int purchasesPerYear = 5000;
    int movementsPerYear = 20000;
    int deliveryNotes = 5000;  // of the last year
    int quotes = 5000;         // of the last year

    int lastYear() const { return firstYear + years - 1; }
};

// The party with the most card rows.
inline constexpr qint64 kLargestCardCustomer = 1;

// Writes the years into a new data file of the current data folder (any
// file there is replaced); false with a description.
bool mblnGenerateBusinessYears(const BusinessVolume &v, QString &strError);

// The books of the data file checked against each other: every posted
// sales document with exactly one registration and an unposted one with
// none; every registration balanced to the cent; every party's yearly
// balance the sum of its card rows; the instalments of every posted invoice
// summing to its total; every stock row the sum of its year's movements.
// One line per disagreement (how many rows), empty when the books agree.
QString mstrBooksDisagree();

// The rows of every table of the data file that holds any, "table rows"
// one a line, by table name.
QString mstrTableVolumes();
