#pragma once
// frmAnaCliente ("Anagrafica Cliente"): enters a new customer or changes one in
// the parties table tb_clienti; opened only by the customer list's "nuovo" and
// "modifica". Everything but its side is PartyEntryWindow.
#include "masters/partyentry.h"

class frmAnaCliente : public PartyEntryWindow
{
    Q_OBJECT
public:
    // -1 when at least one save reached the caller's grid, else 0.
    static int RunMe(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                     const QString &strMainCodice);

private:
    frmAnaCliente(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strMainCodice);
};
