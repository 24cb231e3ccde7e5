#pragma once
// frmStampaListPrimaNota: the printed journal list "LISTA REGISTRAZIONI PRIMA
// NOTA", one card per row of the caller's grid (its columns 6 to 10: number,
// date, reason, protocol, total, printed as the grid shows them) and the
// total passed by the caller after the last card. The warehouse movement
// list prints through it too, with a grid of the same columns.
#include "ui/preview/listpreviewwindow.h"

class FlexGrid;

class frmStampaListPrimaNota : public ListPreviewWindow
{
    Q_OBJECT
public:
    explicit frmStampaListPrimaNota(QWidget *parent = nullptr);

    // objFlex: the list's grid ("empty": nothing but the header); strPeriodo
    // the period shown; strTotale the total, printed as given; blnPrint True
    // prints without showing the window.
    void RunMe(FlexGrid *objFlex, const QString &strPeriodo, const QString &strTotale, bool blnPrint);

protected:
    PrintTable mCard(int intRow) override;
    void PrintListTotals() override;

private:
    QString m_strTotale;
};
