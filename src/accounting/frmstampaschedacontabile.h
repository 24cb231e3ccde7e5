#pragma once
// frmStampaSchedaContabile: the printed account card, a ListPreviewWindow
// member. It reads nothing from the database: the caller's card grid (its
// columns 1 to 10) and the four balance texts, printed as given, under a
// page header of the card's kind, subject and period; the balance brought
// forward first, one card per row, then the totals.
#include "ui/preview/listpreviewwindow.h"

class FlexGrid;

class frmStampaSchedaContabile : public ListPreviewWindow
{
    Q_OBJECT
public:
    explicit frmStampaSchedaContabile(QWidget *parent = nullptr);

    // eTipoScadenze 1 customer, 2 supplier, 4 account, 6 the article stock
    // card (its grid columns 1 to 6, quantities). blnPrint True prints
    // at once (closing an open preview); False shows the preview.
    void RunMe(int eTipoScadenze, FlexGrid *objFlex, const QString &strNome, const QString &strMeseStart,
               const QString &strMeseEnd, const QString &strSaldoPrec, const QString &strSaldo,
               const QString &strDareSomma, const QString &strAvereSomma, bool blnPrint);

protected:
    void PrintBody() override;
    PrintTable mCard(int intRow) override;
    void PrintListTotals() override;

private:
    QString m_strSaldoPrec;
    QString m_strSaldo;
    QString m_strDareSomma;
    QString m_strAvereSomma;
    bool m_blnArticle = false;
};
