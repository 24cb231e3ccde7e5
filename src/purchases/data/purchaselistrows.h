#pragma once
// The purchase documents of one period of the working year as the list with
// per-rate partial totals prints them (26 fields a row, below), the cells of
// a document's rate groups, and the signed amounts a printed document adds
// to the sums. Nothing here shows a message.
//
// Period codes as the register's: -1 the 50 highest protocols, given in
// ascending order; 0 the whole year by registration month and day (as
// numbers), then protocol; -10 to -13 a quarter and 1 to 12 a month (its
// one- and two-digit texts), by protocol.
#include "core/db.h"
#include "core/variant.h"

#include <QList>
#include <QString>

enum PurchaseListField {
    plfProtocol = 0, plfRegDate, plfKind, plfDocNumber, plfDocDate, plfSupplier, plfTaxable, plfOutOfScope, plfVat,
    plfWithholding, plfTotal, plfMonth,
    plfSlotTaxable = 12,  // 12 to 14: the taxable of VAT slots 1 to 3
    plfSlotRate = 15,     // 15 to 17: their rate texts
    plfSlotRateText = 18, // 18 to 20: their rate descriptions
    plfSlotVat = 21,      // 21 to 23: their VAT
    plfWithholdingFlag = 24, plfNetToPay = 25
};

// Reads a period on a connection of its own: true when it ran (rows may be
// empty, no array); false on failure, err says why.
bool mblnReadPurchaseList(int intYear, int lngPeriodo, DbRows &rows, DbError &err);

// A rate as the rate columns name it: its shortest decimal form with a comma
// (22 -> "22", 5.5 -> "5,5").
QString mstrRateCaption(double dblRate);

// The three cells of a rate group of row r (taxable, VAT, total) for the
// chosen rate dblRate: "0,00" three times when no VAT slot carries that rate
// (a slot rate text that is empty or no number never does). One matching
// slot gives its taxable and VAT texts as stored and their sum; slots of the
// same rate add up, so that a document with two VAT codes of one rate
// counts both. A taxable or VAT that does not read as a number leaves the
// total as it was.
struct PurchaseRateCells
{
    QString strTaxable = QStringLiteral("0,00");
    QString strVat = QStringLiteral("0,00");
    QString strTotal = QStringLiteral("0,00");
};
PurchaseRateCells mRateCells(const DbRows &rows, int r, double dblRate);

// An amount text of the print read as a number: its points removed, then
// read with the comma; empty or no number reads 0.
double mdblPrintedAmount(const QString &strAmount);

// What the document of row r adds to the sums, signed by its kind (+ for
// "FATT" in any case, - for every other kind): taxable, out of scope, VAT,
// withholding ("-" and the stored text), total (the net to pay when the
// withholding flag is set); then taxable, VAT and total of each rate group
// whose rate is not -1 (0 for a group without a rate).
QList<double> mlstPurchaseRowAmounts(const DbRows &rows, int r, const double (&dblRates)[3]);
