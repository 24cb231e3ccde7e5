#pragma once
// Registers the windows of the VAT codes and payment terms with the window
// openers (the main menu opens the two lists by name).
void mWireVatAndPayments();
