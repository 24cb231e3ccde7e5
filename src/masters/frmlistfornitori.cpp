#include "masters/frmlistfornitori.h"

#include "masters/frmanafornitore.h"

void frmListFornitori::RunMe() { ListWindow::mOpen<frmListFornitori>(); }

frmListFornitori::frmListFornitori()
    : PartyListWindow(partySpec("frmListFornitori", PartyListSide::suppliers(), QStringLiteral("Fornitore"),
                                QStringLiteral("Fornitori")),
                      PartyListSide::suppliers(), &frmAnaFornitore::RunMe)
{
}
