#pragma once
// frmSchedaContabile: the account card of a customer (kind 1), a supplier
// (kind 2) or an account of the chart (kind 4), a CardWindow member. The
// party cards show their journal-linked card rows and recompute stale
// yearly balances on the way ("Ricalcola" marks the years before the working
// year stale first); the account card shows the journal lines of the
// account. "Prima N." opens the journal list on the row's registration;
// "Stampa" and "Anteprima" hand the grid and the four boxes to
// frmStampaSchedaContabile.
#include "accounting/data/accountcards.h"
#include "ui/cardwindow.h"

#include <functional>

class frmSchedaContabile : public CardWindow
{
    Q_OBJECT
public:
    frmSchedaContabile();

    static frmSchedaContabile *RunMe(int eTipoScadenze, const QString &strCodice, const QString &strNome,
                                     int intNumMeseStart, int intNumMeseEnd, const QString &strMeseStart,
                                     const QString &strMeseEnd);

    // The running balance of every row and the three totals, from the shown
    // balance brought forward and the shown Dare and Avere cells.
    void gSetSaldoSchedaContabile();

protected:
    CardKind cardKind(int eTipoScadenze) const override;
    void loadCard() override;
    bool recalculate() override;
    void viewRegistration(const QString &strNumRegistrazione) override;

private:
    void LoadPartyCard(CardParty party);
    void LoadAccountCard();
    bool MarkPriorBalancesStale();
    // The rows read, the balance brought forward, the running balance and
    // the totals shown.
    void mShowCard(const DbRows &rows, const std::function<QStringList(const DbRows &, int)> &fnCells,
                   double dblSaldo);
};
