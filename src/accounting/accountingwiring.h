#pragma once
// Registers the windows of the accounting menu ("Conta&bilià": masters,
// groups, accounts, accounting reasons, the journal wizard, the posting of
// sales documents with its result window and printout, the account cards
// and the balance report) with the window
// openers, which lights their entries.
void mWireAccounting();
