#include "sales/quotes/quoteswiring.h"

#include "core/openers.h"
#include "sales/quotes/frmlistpreventivi.h"

void mWireQuotes()
{
    // "&Vendite > &Preventivi" (Ctrl+F4) and the toolbar's "Preventivi".
    mRegisterList<frmListPreventivi>("frmListPreventivi");
}
