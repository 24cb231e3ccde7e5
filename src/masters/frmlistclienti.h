#pragma once
// frmListClienti, "Lista Clienti": the customers of tb_clienti ("CLI" and
// "CLIFOR"). Beyond the party list it exports the customers ("esporta", by
// name; its menu by code or by name), imports customers ("importa", then the
// list reloads) and writes the empty import template ("modello_import").
#include "masters/partylistwindow.h"

class frmListClienti : public PartyListWindow
{
    Q_OBJECT
public:
    static void RunMe();
    frmListClienti();

protected:
    void toolbarButtonClick(const QString &strKey) override;

private:
    void exportCustomers(int eTipoOrd);
    void importCustomers();
    void writeImportTemplate();
};
