/*
 * Registers one opener that shows the price-list window and always reports 0.
 */
#include "masters/pricelistswiring.h"

#include "core/openers.h"
#include "masters/frmlistlistini.h"

void mWirePriceLists()
{
    mRegisterWindow(QStringLiteral("frmListListini"), [](QVariantList &) {
        frmListListini::RunMe();
        return 0;
    });
}
