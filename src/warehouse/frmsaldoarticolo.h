#pragma once
// frmSaldoArticolo, "Scheda movimenti articolo": the stock card of one
// article over months of the working year, a CardWindow member of kind 6.
// Its figures are quantities: the opening quantity ("RIMANENZA FINALE:"),
// one row per movement with its entry or exit and the running stock, the
// entries, exits and final stock. A final stock below zero shows red.
// "Movimento" opens the movement list on the row's movement; "Stampa" and
// "Anteprima" hand the grid and the four boxes to the printed card.
#include "ui/cardwindow.h"

#include <QPalette>

class frmSaldoArticolo : public CardWindow
{
    Q_OBJECT
public:
    frmSaldoArticolo();

    static frmSaldoArticolo *RunMe(int eTipoScadenze, const QString &strCodice, const QString &strNome,
                                   int intNumMeseStart, int intNumMeseEnd, const QString &strMeseStart,
                                   const QString &strMeseEnd);

    // The running stock of every row and the three totals, from the shown
    // opening quantity and the shown Entrate and Uscite cells.
    void gSetSaldoSchedaContabile();

protected:
    CardKind cardKind(int eTipoScadenze) const override;
    void loadCard() override;
    void viewRegistration(const QString &strNumRegistrazione) override;

private:
    bool LoadArticleCard();
    // Red behind the final stock while it is below zero, the normal colours
    // otherwise.
    void showNegativeStock(bool blnNegative);

    QPalette m_palSaldo;
    QPalette m_palLblSaldo;
};
