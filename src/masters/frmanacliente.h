#pragma once
// frmAnaCliente: enters and changes one customer of tb_clienti ("Anagrafica Cliente").
#include <QString>

class FlexGrid;
class QLabel;

class frmAnaCliente
{
public:
    // -1 when at least one save reached the caller's grid, else 0.
    static int RunMe(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                     const QString &strMainCodice);
};
