#include "sales/saleswiring.h"

#include "core/openers.h"
#include "sales/credit_notes/frmstampanotacredito.h"
#include "sales/credit_notes/frmwizananotacredito.h"
#include "sales/delivery_notes/frmwizanabolla.h"
#include "sales/invoices/frmlistfatture.h"
#include "sales/invoices/frmlistnotecredito.h"
#include "sales/invoices/frmstampafatturaacc.h"
#include "sales/invoices/frmstampafatturadiffimm.h"
#include "sales/invoices/frmwizanafatturaaccimm.h"
#include "sales/invoices/frmwizanafatturadiff.h"

#include <QLabel>

void mWireSales()
{
    // (strCodice, blnPrint): the preview, or the print, of an accompanying invoice.
    mRegisterWindow(QStringLiteral("frmStampaFatturaAcc"), [](QVariantList &args) {
        PrintPreviewWindow::instance<frmStampaFatturaAcc>()->RunMe(args.value(0).toString(), args.value(1).toBool());
        return 0;
    });
    // (strCodice, blnPrint): the preview, or the print, of a credit note.
    mRegisterWindow(QStringLiteral("frmStampaNotaCredito"), [](QVariantList &args) {
        PrintPreviewWindow::instance<frmStampaNotaCredito>()->RunMe(args.value(0).toString(), args.value(1).toBool());
        return 0;
    });
    // (strTipoFattura, strCodice, blnPrint): the preview, or the print, of a
    // deferred or an immediate invoice.
    mRegisterWindow(QStringLiteral("frmStampaFatturaDiffImm"), [](QVariantList &args) {
        PrintPreviewWindow::instance<frmStampaFatturaDiffImm>()->RunMe(
            args.value(0).toString(), args.value(1).toString(), args.value(2).toBool());
        return 0;
    });
    // The registers of the sales menu.
    mRegisterList<frmListFatture>("frmListFatture");
    mRegisterList<frmListNoteCredito>("frmListNoteCredito");
    // The wizards the registers open by name.
    mRegisterDocumentWizard<frmWizAnaNotaCredito>("frmWizAnaNotaCredito");
    mRegisterDocumentWizard<frmWizAnaBolla>("frmWizAnaBolla");
    mRegisterDocumentWizard<frmWizAnaFatturaDiff>("frmWizAnaFatturaDiff");
    // (enmActionForm, strTipoFattura, objFlex, objStbPanelRows, strNumFattura,
    // strIdentityFattura) -> blnPreviewDoc appended.
    mRegisterWindow(QStringLiteral("frmWizAnaFatturaAccImm"), [](QVariantList &args) {
        bool blnPreview = false;
        const int r = frmWizAnaFatturaAccImm::RunMe(
            args.value(0).toInt(), args.value(1).toString(), qobject_cast<FlexGrid *>(args.value(2).value<QObject *>()),
            qobject_cast<QLabel *>(args.value(3).value<QObject *>()), blnPreview, args.value(4).toString(),
            args.value(5).toString());
        args << blnPreview;
        return r;
    });
}
