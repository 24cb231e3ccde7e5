#pragma once
// frmStampaListBolle: the printed list of the delivery notes the register
// shows, one card per note (number, date and invoicing state, then the
// customer on a row of its own), without totals.
#include "ui/preview/listpreviewwindow.h"

class FlexGrid;

class frmStampaListBolle : public ListPreviewWindow
{
    Q_OBJECT
public:
    explicit frmStampaListBolle(QWidget *parent = nullptr);

    // objFlex: the register's grid; strPeriodo: the period shown; blnPrint
    // True prints without showing the window.
    void RunMe(FlexGrid *objFlex, const QString &strPeriodo, bool blnPrint);

protected:
    PrintTable mCard(int intRow) override;
};
