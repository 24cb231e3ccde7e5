/*
 * Runs the shared party entry window with PartySide::of(true), the customer side; the window
 * object lives only as long as the call of RunMe.
 */
#include "masters/frmanacliente.h"

int frmAnaCliente::RunMe(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                       const QString &strMainCodice)
{
    frmAnaCliente frm(enmActionForm, objFlex, objStbPanelRows, strMainCodice);
    return frm.runEntry();
}

frmAnaCliente::frmAnaCliente(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                               const QString &strMainCodice)
    : PartyEntryWindow(PartySide::of(true), enmActionForm, objFlex, objStbPanelRows, strMainCodice)
{
}
