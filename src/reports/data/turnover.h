#pragma once
// The turnover list: for the customers or the suppliers chosen, what was
// invoiced to each customer, or by each supplier, in the working year. The
// amount texts of every document are read as numbers and summed here, never
// summed as texts by the data file. Only reads.
#include "core/db.h"

#include <QStringList>

// The columns of the turnover rows, in this order: code, name, street,
// postcode, town, province (texts as stored), then the year's taxable
// amount, VAT and total (numbers, 0 for a party without documents).
enum TurnoverCol {
    kTurCodice,
    kTurNome,
    kTurIndirizzo,
    kTurCap,
    kTurComune,
    kTurProvincia,
    kTurImponibile,
    kTurIva,
    kTurTotale,
    kTurColumns
};

struct TurnoverQuery
{
    bool blnSuppliers = false;  // else customers
    // The chosen codes (decimal texts); with blnChosen false, or when the
    // codes joined are blank, every party of the kind.
    bool blnChosen = false;
    QStringList lstCodes;
    int intYear = 0;
};

// The parties of the kind (type "CLI" or "CLIFOR" for customers, "FOR" or
// "CLIFOR" for suppliers, in capitals), the chosen ones only when there is a
// choice, ordered by name then code, each with the sums of its documents of
// the year: a customer's invoices (every kind), a supplier's purchase
// documents of that registration year (invoices and credit notes alike),
// the total of a document with withholding tax being its net amount to pay.
// True when the statements ran (rows Empty when no party is left); false
// with err filled on a failure. A choice of any size is read by the same
// statements.
bool LoadTurnover(const TurnoverQuery &q, DbRows &rows, DbError &err);

// The address line of a card: street, "  -  " when postcode, town or
// province (trimmed) is not blank, then postcode, "  ", town, "  ",
// province, each as stored.
QString mstrTurnoverAddress(const DbRows &rows, int intRow);
