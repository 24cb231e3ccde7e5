#pragma once
// The openers of the printed lists of the sales registers.
void mWireSalesListPrints();
