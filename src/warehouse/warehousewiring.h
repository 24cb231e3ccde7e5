#pragma once

// Registers the openers of the warehouse windows: the movement list, the
// selection dialog and the article stock card.
void mWireWarehouse();
