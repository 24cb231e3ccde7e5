#pragma once
// frmListFornitori, "Lista Fornitori": the suppliers of tb_clienti ("FOR" and
// "CLIFOR"); no export and no import.
#include "masters/partylistwindow.h"

class frmListFornitori : public PartyListWindow
{
    Q_OBJECT
public:
    static void RunMe();
    frmListFornitori();
};
