#include "purchases/purchaseswiring.h"

#include "core/openers.h"
#include "purchases/frmlistdocumentiacquisto.h"
#include "purchases/frmwizanadocumentoacquisto.h"

void mWirePurchases()
{
    // "Ac&quisti > Registrazione &documenti" (Ctrl+F5) and the toolbar's "Doc. Acq.".
    mRegisterList<frmListDocumentiAcquisto>("frmListDocumentiAcquisto");
    // Its "nuovo" and "modifica".
    mRegisterDocumentWizard<frmWizAnaDocumentoAcquisto>("frmWizAnaDocumentoAcquisto");
}
