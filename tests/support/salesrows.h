#pragma once
// The rows of the sales documents' fixtures: every document's row (invoice,
// credit note, delivery note, quote) has kind, code, description, unit,
// quantity and price.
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
