#pragma once
// frmAnaFornitore ("Anagrafica Fornitore"): enters a new supplier or changes one in
// the parties table tb_clienti; opened only by the supplier list's "nuovo" and
// "modifica". Everything but its side is PartyEntryWindow.
#include "masters/partyentry.h"

class frmAnaFornitore : public PartyEntryWindow
{
    Q_OBJECT
public:
    // -1 when at least one save reached the caller's grid, else 0.
    static int RunMe(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                     const QString &strMainCodice);

private:
    frmAnaFornitore(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strMainCodice);
};
