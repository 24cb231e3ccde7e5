#pragma once
// Registers the windows of the price lists with the window openers (the main
// menu and its toolbar open the list by name).
void mWirePriceLists();
