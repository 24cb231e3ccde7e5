#pragma once
// The VAT rates offered by the rate picker of the purchase list print with
// partials: the distinct (rate, out of scope) pairs of tb_codici_iva. A rate
// text that is not a number counts as rate 0; two codes of the same rate and
// flag give one item. Nothing here shows a message.
#include "core/db.h"

#include <QList>
#include <QString>

struct VatRateItem
{
    QString strText;   // "F.C.I." for an out-of-scope code, else "#,##0.00" and "%"
    double dblValue = 0;  // the rate in percent (also for "F.C.I.")
};

// The items from rows of (A_IvaPercentuale, B_IvaFuoriCampo): one per
// distinct (rate number, flag), by rate ascending, a rate's in-scope item
// before its out-of-scope one.
QList<VatRateItem> mlstVatRateItems(const DbRows &rows);

// Reads the items on a connection of its own: false on failure (err says
// why), true otherwise (no code: no item).
bool mblnReadVatRateItems(QList<VatRateItem> &items, DbError &err);
