#pragma once
// The openers of the delivery notes' register and printed note.
void mWireDeliveryNotes();
