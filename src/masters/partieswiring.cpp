/*
 * Registers two openers, keyed by window name, for the customer and supplier lists; both ignore
 * their arguments and return 0.
 */
#include "masters/partieswiring.h"

#include "core/openers.h"
#include "masters/frmlistclienti.h"
#include "masters/frmlistfornitori.h"

void mWireParties()
{
    mRegisterWindow(QStringLiteral("frmListClienti"), [](QVariantList &) {
        frmListClienti::RunMe();
        return 0;
    });
    mRegisterWindow(QStringLiteral("frmListFornitori"), [](QVariantList &) {
        frmListFornitori::RunMe();
        return 0;
    });
}
