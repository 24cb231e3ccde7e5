#include "purchases/purchaseswiring.h"

#include "core/openers.h"
#include "purchases/frmlistdocumentiacquisto.h"
#include "purchases/frmwizanadocumentoacquisto.h"
#include "purchases/frmseliva.h"
#include "purchases/frmstampalistdocumentiacquisto.h"
#include "ui/flexgrid.h"

namespace {

FlexGrid *gridOf(const QVariant &v) { return qobject_cast<FlexGrid *>(v.value<QObject *>()); }

} // namespace

void mWirePurchases()
{
    // "Ac&quisti > Registrazione &documenti" (Ctrl+F5) and the toolbar's "Doc. Acq.".
    mRegisterList<frmListDocumentiAcquisto>("frmListDocumentiAcquisto");
    // Its "nuovo" and "modifica".
    mRegisterDocumentWizard<frmWizAnaDocumentoAcquisto>("frmWizAnaDocumentoAcquisto");
    // The three rates of the list with partials, appended: -1 for none.
    mRegisterWindow(QStringLiteral("frmSelIva"), [](QVariantList &args) {
        double dblAlIva1 = -1, dblAlIva2 = -1, dblAlIva3 = -1;
        frmSelIva::RunMe(dblAlIva1, dblAlIva2, dblAlIva3);
        args << dblAlIva1 << dblAlIva2 << dblAlIva3;
        return 0;
    });
    // "Lista": (objFlex, strPeriodo, strImponibile, strIva, strTotale,
    // strFCI, strRitAcc, blnPrint).
    mRegisterWindow(QStringLiteral("frmStampaListDocumentiAcquisto"), [](QVariantList &args) {
        PrintPreviewWindow::instance<frmStampaListDocumentiAcquisto>()->RunMe(
            gridOf(args.value(0)), args.value(1).toString(), args.value(2).toString(), args.value(3).toString(),
            args.value(4).toString(), args.value(5).toString(), args.value(6).toString(), args.value(7).toBool());
        return 0;
    });
    // "Con Parziali": (lngPeriodo, strPeriodo, blnPrint, the three rates,
    // objFlex).
    mRegisterWindow(QStringLiteral("frmStampaListDocumentiAcquistoParziali"), [](QVariantList &args) {
        PrintPreviewWindow::instance<frmStampaListDocumentiAcquistoParziali>()->RunMe(
            args.value(0).toInt(), args.value(1).toString(), args.value(2).toBool(), args.value(3).toDouble(),
            args.value(4).toDouble(), args.value(5).toDouble(), gridOf(args.value(6)));
        return 0;
    });
}
