#pragma once
// Registers the openers of the due-date windows: "frmListScadenze" (its
// kind, 1 sales or 2 purchases) and "frmListPresentazioneRiBa".
void mWireDueDates();
