#pragma once
// The agents' commissions: the invoices of the working year issued, in a
// range of months, to the customers that one agent follows, and the
// commission of each from the customer's present percentage. Only reads.
#include "core/db.h"

#include <QString>

// The agent (its I_CodAgente as decimal text) and the months, 1 to 12.
struct CommissionQuery
{
    QString strCodAgente;
    int intYear = 0;
    int intNumMeseStart = 0;
    int intNumMeseEnd = 0;
};

// The agents of the selection dialog, by name: I_CodAgente, A_AgeNome.
// True when rows came back; false when none did or the statement failed
// (err says which).
bool readCommissionAgents(const DbConn &conn, DbRows &rows, DbError &err);

// The columns of the invoice rows, in this order.
enum CommissionInvoiceCol {
    kComNumFattura,
    kComGiorno,
    kComMese,
    kComAnno,
    kComImponibile,
    kComCliente,
    kComProvvigione,
};

// The invoices of the agent's customers (a customer's A_CodAgente equal to
// the agent's, without regard to letter case), of the year, whose month
// read as a whole number lies between the two months: number, day, month,
// year, taxable total, customer's name and percentage, as stored, ordered by
// invoice number alone. True when the statement ran, with rows Empty when
// nothing matched; false with err filled on a failure.
bool LoadCommissionInvoices(const CommissionQuery &q, DbRows &rows, DbError &err);

// One invoice's commission: taxable x percentage / 100 (both texts
// trimmed, points removed, empty or no number as 0), reduced to 15 digits
// and rounded to two decimals; added to the running total (blnAdd) or taken
// from it, the total reduced and rounded again. The commission comes back
// as "1.234,50".
void AddCommission(const QString &strImponibile, const QString &strProvvigione, bool blnAdd,
                   QString &strCommission, double &dblTotal);

// The invoice text of a card: "Nr. 3 del 5/03/2024", day and month as stored.
QString mstrCommissionInvoiceText(const DbRows &rows, int intRow);
