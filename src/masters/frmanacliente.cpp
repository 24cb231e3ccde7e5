#include "masters/frmanacliente.h"

namespace {

PartySide customerSide()
{
    PartySide s;
    s.blnCustomer = true;
    s.name = "frmAnaCliente";
    s.strCaption = QStringLiteral("Anagrafica Cliente");
    s.strNoun = QStringLiteral("Cliente");
    s.strKind = QStringLiteral("CLI");
    s.chkName = "chkFornitore";
    s.strChkCaption = QStringLiteral("Salva anc&he come fornitore");
    s.strAccountColumn = QStringLiteral("A_CodConto");
    s.strCountSubject = QStringLiteral("clienti");
    s.intNotFoundMessage = 271;
    s.intIdentityMessage = 116;
    return s;
}

} // namespace

int frmAnaCliente::RunMe(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                       const QString &strMainCodice)
{
    frmAnaCliente frm(enmActionForm, objFlex, objStbPanelRows, strMainCodice);
    return frm.runEntry();
}

frmAnaCliente::frmAnaCliente(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                               const QString &strMainCodice)
    : PartyEntryWindow(customerSide(), enmActionForm, objFlex, objStbPanelRows, strMainCodice)
{
}
