/*
 * Ties the names frmListCodiciIva and frmListPagamenti to callbacks that open those lists,
 * ignoring the arguments passed and returning 0.
 */
#include "masters/vatpaymentswiring.h"

#include "core/openers.h"
#include "masters/frmlistcodiciiva.h"
#include "masters/frmlistpagamenti.h"

void mWireVatAndPayments()
{
    mRegisterWindow(QStringLiteral("frmListCodiciIva"), [](QVariantList &) {
        frmListCodiciIva::RunMe();
        return 0;
    });
    mRegisterWindow(QStringLiteral("frmListPagamenti"), [](QVariantList &) {
        frmListPagamenti::RunMe();
        return 0;
    });
}
