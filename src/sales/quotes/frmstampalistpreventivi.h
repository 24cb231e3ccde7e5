#pragma once
// frmStampaListPreventivi: the printed list of the quotes the quote list
// shows, one card per quote (number, date, total and VAT text, then the
// subject and the customer on rows of their own), without totals.
#include "ui/preview/listpreviewwindow.h"

class FlexGrid;

class frmStampaListPreventivi : public ListPreviewWindow
{
    Q_OBJECT
public:
    explicit frmStampaListPreventivi(QWidget *parent = nullptr);

    // objFlex: the quote list's grid; strPeriodo: the period shown; blnPrint
    // True prints without showing the window.
    void RunMe(FlexGrid *objFlex, const QString &strPeriodo, bool blnPrint);

protected:
    PrintTable mCard(int intRow) override;
};
