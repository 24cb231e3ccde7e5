#include "purchases/purchaseswiring.h"

#include "core/openers.h"
#include "purchases/frmlistdocumentiacquisto.h"

void mWirePurchases()
{
    // "Ac&quisti > Registrazione &documenti" (Ctrl+F5) and the toolbar's "Doc. Acq.".
    mRegisterList<frmListDocumentiAcquisto>("frmListDocumentiAcquisto");
}
