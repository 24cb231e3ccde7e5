#pragma once
// frmListCodiciIva, "Lista Codici Iva": the VAT codes of tb_codici_iva. A VAT
// code that a journal registration names cannot be deleted (message 319).
#include "ui/listwindow.h"

class frmListCodiciIva : public ListWindow
{
    Q_OBJECT
public:
    static void RunMe();
    frmListCodiciIva();

protected:
    int openEntry(int enmAction, const QString &strKey) override;
};
