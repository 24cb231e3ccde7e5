#pragma once
// frmListUnitaMisura, "Lista Unità di Misura": the units of measure of
// tb_unita_misura, addressed by their hidden identity; a unit is deleted even
// when articles carry its code (they keep the code and description they
// copied).
#include "ui/listwindow.h"

class frmListUnitaMisura : public ListWindow
{
    Q_OBJECT
public:
    static void RunMe();
    frmListUnitaMisura();

protected:
    int openEntry(int enmAction, const QString &strKey) override;
};
