#pragma once
// The fixtures of the sales documents' tests: the session of the wizards,
// and the rows, every document's row (invoice, credit note, delivery note,
// quote) having kind, code, description, unit, quantity and price.
#include "core/session.h"
#include "sales/invoices/data/invoicerecord.h"

#include <QString>

// A row of kind kind with its code, description, quantity and price; the
// unit "Pz", none for a comment.
template <class Row>
Row mSalesRow(const QString &kind, const QString &code, const QString &desc, const QString &qty, const QString &price)
{
    Row r;
    r.kind = kind;
    r.articleCode = code;
    r.description = desc;
    r.unit = kind == kRowComment ? QString() : QStringLiteral("Pz");
    r.quantity = qty;
    r.price = price;
    return r;
}

// The session of the sales wizards' tests: the working year intYear, two
// decimals for money and quantities.
inline SessionValues mSalesSession(int intYear)
{
    SessionValues s = currentSession();
    s.intFiscalYear = intYear;
    s.intDecMoney = 2;
    s.intDecQty = 2;
    return s;
}
