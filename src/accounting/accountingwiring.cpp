#include "accounting/accountingwiring.h"

#include "accounting/chartofaccounts.h"
#include "core/openers.h"

void mWireAccounting()
{
    mRegisterList<frmListMastri>("frmListMastri");
    mRegisterList<frmListGruppi>("frmListGruppi");
    mRegisterList<frmListConti>("frmListConti");
    mRegisterList<frmListCausaliContabili>("frmListCausaliContabili");
}
