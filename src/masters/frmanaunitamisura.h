#pragma once
// frmAnaUnitaMisura: enters and changes one unit of measure of
// tb_unita_misura, a small-style entry window: code and description. The
// code stays editable when a unit is changed and there is no code proposal;
// a unit is addressed by its hidden identity. A unit to change that no longer
// exists opens with empty boxes; its save then reports it (message 149).
#include "ui/entrywindow.h"

class FlexGrid;
class QLabel;

class frmAnaUnitaMisura : public EntryWindow
{
    Q_OBJECT
public:
    static void RunMe(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                      const QString &strCodice);

private:
    frmAnaUnitaMisura(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                      const QString &strCodice);

    void formShowRecord(const DbRows &row) override;
};
