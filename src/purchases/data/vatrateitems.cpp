/*
 * Reads the VAT codes' rates and flags, then reduces them to a sorted list of captions and
 * numbers; the reduction works on plain rows and needs no connection.
 */
#include "purchases/data/vatrateitems.h"

#include "core/amounts.h"

#include <algorithm>

QList<VatRateItem> mlstVatRateItems(const DbRows &rows)
{
    struct Pair
    {
        double rate;
        bool outOfScope;
    };
    QList<Pair> pairs;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QVariant &v = rows.at(0, r);
        const double rate = mblnIsNumeric(v) ? mdblFromAmount(v) : 0.0;
        const bool outOfScope = rows.colCount() > 1 && rows.number(1, r) != 0;
        // SELECT DISTINCT compares the stored texts, so two spellings of one number both arrive
        // here and are merged only after conversion.
        const bool seen = std::any_of(pairs.cbegin(), pairs.cend(), [&](const Pair &p) {
            return p.rate == rate && p.outOfScope == outOfScope;
        });
        if (!seen)
            pairs.append({rate, outOfScope});
    }
    // With 10 out of scope, 10 in scope and 4, the order becomes 4, 10, "F.C.I.".
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair &a, const Pair &b) {
        return a.rate != b.rate ? a.rate < b.rate : (!a.outOfScope && b.outOfScope);
    });
    QList<VatRateItem> items;
    for (const Pair &p : pairs)
        items.append({p.outOfScope ? QStringLiteral("F.C.I.") : mstrMoneyText(p.rate) + QLatin1Char('%'), p.rate});
    return items;
}

bool mblnReadVatRateItems(QList<VatRateItem> &items, DbError &err)
{
    items.clear();
    err.clear();
    DbConn conn;
    if (!dbOpen(conn, err))
        return false;
    DbRows rows;
    // The texts are converted here: a stored rate may carry a comma or be no
    // number at all.
    dbQuery(conn, QStringLiteral("SELECT DISTINCT A_IvaPercentuale, B_IvaFuoriCampo FROM tb_codici_iva"), {}, rows,
            err);
    // Closing before err is tested releases the connection after a failed query too.
    mCloseDb(conn);
    if (err.failed())
        return false;
    items = mlstVatRateItems(rows);
    return true;
}
