#include "sales/quotes/quoteswiring.h"

#include "core/openers.h"
#include "sales/quotes/frmlistpreventivi.h"
#include "sales/quotes/frmstampalistpreventivi.h"
#include "sales/quotes/frmstampapreventivo.h"
#include "ui/flexgrid.h"

void mWireQuotes()
{
    // "&Vendite > &Preventivi" (Ctrl+F4) and the toolbar's "Preventivi".
    mRegisterList<frmListPreventivi>("frmListPreventivi");
    // (strCodice, blnPrint): the preview, or the print, of a quote.
    mRegisterWindow(QStringLiteral("frmStampaPreventivo"), [](QVariantList &args) {
        PrintPreviewWindow::instance<frmStampaPreventivo>()->RunMe(args.value(0).toString(), args.value(1).toBool());
        return 0;
    });
    // (objFlex, strPeriodo, blnPrint): the printed list of the quotes shown.
    mRegisterWindow(QStringLiteral("frmStampaListPreventivi"), [](QVariantList &args) {
        PrintPreviewWindow::instance<frmStampaListPreventivi>()->RunMe(
            qobject_cast<FlexGrid *>(args.value(0).value<QObject *>()), args.value(1).toString(),
            args.value(2).toBool());
        return 0;
    });
}
