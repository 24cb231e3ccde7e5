#include "masters/frmanacliente.h"

int frmAnaCliente::RunMe(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                      const QString &strMainCodice)
{
    Q_UNUSED(enmActionForm);
    Q_UNUSED(objFlex);
    Q_UNUSED(objStbPanelRows);
    Q_UNUSED(strMainCodice);
    return 0;
}
