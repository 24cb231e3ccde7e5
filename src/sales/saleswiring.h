#pragma once
// The openers of the sales windows.
void mWireSales();
