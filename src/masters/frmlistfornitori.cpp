/*
 * Opens the supplier list by giving the shared party window the supplier side, the Italian nouns
 * and the supplier entry window's RunMe.
 */
#include "masters/frmlistfornitori.h"

#include "masters/frmanafornitore.h"

void frmListFornitori::RunMe() { ListWindow::mOpen<frmListFornitori>(); }

frmListFornitori::frmListFornitori()
    : PartyListWindow(partySpec("frmListFornitori", PartyTableSide::suppliers(), QStringLiteral("Fornitore"),
                                QStringLiteral("Fornitori")),
                      PartyTableSide::suppliers(), &frmAnaFornitore::RunMe)
{
}
