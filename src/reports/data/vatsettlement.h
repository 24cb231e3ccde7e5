#pragma once
// The periodic VAT settlement of the working year: the registrations of the
// journal read for one quarter or one month (sales "VE", customer credit
// notes "NC", purchases "AC" and "NF"), and the arithmetic that turns them
// into the sales VAT, the purchase VAT and their difference. Only reads.
#include "core/db.h"

#include <QString>
#include <QStringList>

// The month texts of a period: strTipo "TRIMESTRALE" (any case) with code
// "1" to "4" gives that quarter's months, each written plain and with two
// digits ("1", "01", ... ; the fourth quarter "10", "11", "12"); any other
// choice gives the code itself and, when it is one character long, "0"
// followed by it.
QStringList mlstSettlementMonths(const QString &strTipo, const QString &strCodPeriodo);

// The three readings of a period, each a (column, row) array or Empty: the
// VAT amounts of slots 1 to 3 and their non-deductible percentages (columns
// 0 to 5); the purchases carry a seventh column, "FATT" for an "AC"
// registration and "NOTA" for an "NF" one.
struct VatSettlementRows
{
    DbRows sales;
    DbRows creditNotes;
    DbRows purchases;
};

// Reads the registrations of year intYear whose month text is one of
// lstMonths, the movement compared in capitals, in protocol order: one
// connection, three bound statements, closed before it returns. False with
// err filled when the data file cannot be opened or a statement fails.
bool mblnReadVatSettlement(int intYear, const QStringList &lstMonths, VatSettlementRows &rows, DbError &err);

// The VAT one registration counts: every slot's VAT less its non-deductible
// share, each amount and percentage rounded to two decimals first, every
// sum and difference through the 15-digit reduction and rounded. Texts that
// are empty or no number count 0.
double mdblRegistrationVat(const DbRows &rows, int intRow);

struct VatSettlementTotals
{
    double dblSales = 0;
    double dblPurchases = 0;
    double dblNet = 0;  // sales less purchases, rounded
};

// Sales: the "VE" registrations added, then the "NC" ones taken away (the
// total rounded after each group); purchases: a row added when its seventh
// column in capitals is "FATT", taken away otherwise; the net, rounded.
VatSettlementTotals CalcVatSettlement(const VatSettlementRows &rows);

// The amounts print as mstrMoneyText writes them ("1.563,26", "-1.234,50").
// The caption of the net line, whose amount prints unsigned: " Netto Iva a
// Debito  €: " for a net of 0 or more, " Netto Iva a Credito  €: " below.
QString mstrNetVatCaption(double dblNet);
