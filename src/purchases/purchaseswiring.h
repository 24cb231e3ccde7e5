#pragma once
// The openers of the purchase windows.
void mWirePurchases();
