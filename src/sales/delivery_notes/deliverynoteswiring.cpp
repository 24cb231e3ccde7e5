#include "sales/delivery_notes/deliverynoteswiring.h"

#include "core/openers.h"
#include "sales/delivery_notes/frmlistbolle.h"
#include "sales/delivery_notes/frmstampabolla.h"
#include "sales/delivery_notes/frmstampalistbolle.h"
#include "ui/flexgrid.h"

void mWireDeliveryNotes()
{
    // "&Vendite > Documenti di &trasporto" (Ctrl+F2) and the toolbar's "DDT".
    mRegisterList<frmListBolle>("frmListBolle");
    // (strCodice, blnPrint): the preview, or the print, of a delivery note.
    mRegisterWindow(QStringLiteral("frmStampaBolla"), [](QVariantList &args) {
        PrintPreviewWindow::instance<frmStampaBolla>()->RunMe(args.value(0).toString(), args.value(1).toBool());
        return 0;
    });
    // (objFlex, strPeriodo, blnPrint): the printed list of the notes shown.
    mRegisterWindow(QStringLiteral("frmStampaListBolle"), [](QVariantList &args) {
        PrintPreviewWindow::instance<frmStampaListBolle>()->RunMe(
            qobject_cast<FlexGrid *>(args.value(0).value<QObject *>()), args.value(1).toString(),
            args.value(2).toBool());
        return 0;
    });
}
