/*
 * Calls the wiring routine of each subsystem in a fixed sequence, either directly through
 * mWireWindows or behind a run-once flag through mWireWindowsOnce.
 */
#include "app/wiring.h"

#include "accounting/accountingwiring.h"
#include "admin/adminwiring.h"
#include "core/openers.h"
#include "due_dates/duedateswiring.h"
#include "masters/articleswiring.h"
#include "masters/partieswiring.h"
#include "masters/pricelistswiring.h"
#include "masters/transportmasters.h"
#include "masters/vatpaymentswiring.h"
#include "purchases/purchaseswiring.h"
#include "reports/reportswiring.h"
#include "sales/delivery_notes/deliverynoteswiring.h"
#include "sales/list_prints/listprintswiring.h"
#include "sales/quotes/quoteswiring.h"
#include "sales/saleswiring.h"
#include "warehouse/warehousewiring.h"

// Each subsystem adds the call of its own wiring routine here (one line),
// declared in its own header, when its windows land.
void mWireWindows()
{
    mWireAdminWindows();
    mWireVatAndPayments();
    mWireArticles();
    mWireParties();
    mWirePriceLists();
    mWireTransportMasters();
    mWireAccounting();
    mWireReports();
    mWireSales();
    mWireQuotes();
    mWireDeliveryNotes();
    mWireSalesListPrints();
    mWirePurchases();
    mWireWarehouse();
    mWireDueDates();
}

void mWireWindowsOnce()
{
    // Only this routine reads or sets the flag: a direct call of mWireWindows leaves it false, so
    // a later call here wires everything again.
    static bool s_blnWired = false;
    if (s_blnWired)
        return;
    // Set before the wiring runs, so a nested call from inside a wiring routine returns at once
    // instead of recursing.
    s_blnWired = true;
    mWireWindows();
}
