#include "sales/saleswiring.h"

#include "core/openers.h"
#include "sales/invoices/frmstampafatturaacc.h"

void mWireSales()
{
    // (strCodice, blnPrint): the preview, or the print, of an accompanying invoice.
    mRegisterWindow(QStringLiteral("frmStampaFatturaAcc"), [](QVariantList &args) {
        PrintPreviewWindow::instance<frmStampaFatturaAcc>()->RunMe(args.value(0).toString(), args.value(1).toBool());
        return 0;
    });
}
