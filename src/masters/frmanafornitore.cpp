#include "masters/frmanafornitore.h"

namespace {

PartySide supplierSide()
{
    PartySide s;
    s.blnCustomer = false;
    s.name = "frmAnaFornitore";
    s.strCaption = QStringLiteral("Anagrafica Fornitore");
    s.strNoun = QStringLiteral("Fornitore");
    s.strKind = QStringLiteral("FOR");
    s.chkName = "chkCliente";
    s.strChkCaption = QStringLiteral("Salva anc&he come cliente");
    s.strAccountColumn = QStringLiteral("A_CodContoFor");
    s.strCountSubject = QStringLiteral("fornitori");
    s.intNotFoundMessage = 272;
    s.intIdentityMessage = 269;
    return s;
}

} // namespace

int frmAnaFornitore::RunMe(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                         const QString &strMainCodice)
{
    frmAnaFornitore frm(enmActionForm, objFlex, objStbPanelRows, strMainCodice);
    return frm.runEntry();
}

frmAnaFornitore::frmAnaFornitore(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                                 const QString &strMainCodice)
    : PartyEntryWindow(supplierSide(), enmActionForm, objFlex, objStbPanelRows, strMainCodice)
{
}
