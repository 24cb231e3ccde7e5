#pragma once
// Registers the customer and supplier lists with the window openers (the main
// menu opens them by name: "&Clienti" and "For&nitori" of "&Archivi").
void mWireParties();
