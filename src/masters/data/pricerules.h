#pragma once
// The net price of a sale condition.
#include "masters/data/pricelistrecord.h"

// List price less markdown, then each discount above 0 applied in turn to
// what the previous ones left (net - net * discount / 100), with no rounding
// in between; the result rounded with mdblRound to gintDecMoney decimals.
double netPrice(double listPrice, double markdown, double discount1, double discount2, double discount3);

// The row as it is priced: list price and markdown written with at least
// gintDecMoney decimals, the discounts as they are, and the net price of the
// five (values not set count as 0) with gintDecMoney decimals, not set when
// it is not above zero.
PriceListRow pricedRow(const PriceListRow &row);
