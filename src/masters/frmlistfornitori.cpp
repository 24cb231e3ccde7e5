#include "masters/frmlistfornitori.h"

#include "masters/frmanafornitore.h"

void frmListFornitori::RunMe() { ListWindow::mOpen<frmListFornitori>(); }

frmListFornitori::frmListFornitori()
    : PartyListWindow(partySpec("frmListFornitori", PartySide::suppliers(), QStringLiteral("Fornitore"),
                                QStringLiteral("Fornitori")),
                      PartySide::suppliers(), &frmAnaFornitore::RunMe)
{
}
