#pragma once
// The openers of the quote windows.
void mWireQuotes();
