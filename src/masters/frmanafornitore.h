#pragma once
// frmAnaFornitore: enters and changes one supplier of tb_clienti ("Anagrafica Fornitore").
#include <QString>

class FlexGrid;
class QLabel;

class frmAnaFornitore
{
public:
    // -1 when at least one save reached the caller's grid, else 0.
    static int RunMe(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                     const QString &strMainCodice);
};
