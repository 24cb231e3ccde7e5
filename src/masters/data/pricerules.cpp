/*
 * Computes a net price from plain numbers and, on top of that, a copy of a row with its net price
 * replaced.
 */
#include "masters/data/pricerules.h"

#include "core/amounts.h"
#include "core/globals.h"

double netPrice(double listPrice, double markdown, double discount1, double discount2, double discount3)
{
    double net = listPrice - markdown;
    // Discounts compound: 100 less 10 is 90, then 10 and 5 percent leave 81 and 76.95.
    for (const double discount : {discount1, discount2, discount3})
        if (discount > 0)
            net = net - net * discount / 100.0;
    return mdblRound(net, false);
}

PriceListRow pricedRow(const PriceListRow &row)
{
    PriceListRow r = row;
    r.listPrice = r.listPrice.withDecimalsAtLeast(gintDecMoney);
    r.markdown = r.markdown.withDecimalsAtLeast(gintDecMoney);
    const double net = netPrice(r.listPrice.number(), r.markdown.number(), r.discount1.number(),
                                r.discount2.number(), r.discount3.number());
    // A markdown equal to the list price gives 0, so the net price is left not set.
    r.netPrice = net > 0 ? ConditionAmount::of(net, gintDecMoney) : ConditionAmount();
    return r;
}
