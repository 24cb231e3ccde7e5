/*
 * Runs the shared party entry window with PartySide::of(false), the supplier side; the window
 * object lives only as long as the call of RunMe.
 */
#include "masters/frmanafornitore.h"

int frmAnaFornitore::RunMe(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                         const QString &strMainCodice)
{
    frmAnaFornitore frm(enmActionForm, objFlex, objStbPanelRows, strMainCodice);
    return frm.runEntry();
}

frmAnaFornitore::frmAnaFornitore(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                                 const QString &strMainCodice)
    : PartyEntryWindow(PartySide::of(false), enmActionForm, objFlex, objStbPanelRows, strMainCodice)
{
}
