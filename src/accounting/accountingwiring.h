#pragma once
// Registers the windows of the accounting menu ("Conta&bilià": masters,
// groups, accounts, accounting reasons) with the window openers, which
// lights their entries.
void mWireAccounting();
