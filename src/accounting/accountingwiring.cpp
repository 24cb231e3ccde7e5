#include "accounting/accountingwiring.h"

#include "accounting/chartofaccounts.h"
#include "accounting/frmlistprimanota.h"
#include "accounting/frmstampalistprimanota.h"
#include "accounting/frmwizanaprimanota.h"
#include "core/openers.h"
#include "ui/flexgrid.h"
#include "ui/preview/printpreviewwindow.h"

#include <QLabel>

void mWireAccounting()
{
    mRegisterList<frmListMastri>("frmListMastri");
    mRegisterList<frmListGruppi>("frmListGruppi");
    mRegisterList<frmListConti>("frmListConti");
    mRegisterList<frmListCausaliContabili>("frmListCausaliContabili");
    // (strNumRegistrazione): the journal list, selecting that registration.
    mRegisterWindow(QStringLiteral("frmListPrimaNota"), [](QVariantList &args) {
        frmListPrimaNota::RunMe(args.value(0).toString());
        return 0;
    });
    // (objFlex, strPeriodo, strTotale, blnPrint): the printed journal list.
    mRegisterWindow(QStringLiteral("frmStampaListPrimaNota"), [](QVariantList &args) {
        PrintPreviewWindow::instance<frmStampaListPrimaNota>()->RunMe(
            qobject_cast<FlexGrid *>(args.value(0).value<QObject *>()), args.value(1).toString(),
            args.value(2).toString(), args.value(3).toBool());
        return 0;
    });
    // (enmActionForm, objFlex, objStbPanelRows, strNumRegistrazione,
    // strIdentityRegistrazione): -1 when a registration was saved.
    mRegisterWindow(QStringLiteral("frmWizAnaPrimaNota"), [](QVariantList &args) {
        return frmWizAnaPrimaNota::RunMe(args.value(0).toInt(), qobject_cast<FlexGrid *>(args.value(1).value<QObject *>()),
                                         qobject_cast<QLabel *>(args.value(2).value<QObject *>()),
                                         args.value(3).toString(), args.value(4).toString())
                   ? -1
                   : 0;
    });
}
