#pragma once
// frmStampaListFattureParziali: the invoices of one period of the working
// year, read from the data file (not from the caller's grid), one card each
// as the printed invoice list, with partial totals where a page breaks and
// after the last card, and the grand totals at the end. In the whole-year
// view every quarter starts a page and the page header names it.
#include "ui/preview/listpreviewwindow.h"

class FlexGrid;

class frmStampaListFattureParziali : public ListPreviewWindow
{
    Q_OBJECT
public:
    explicit frmStampaListFattureParziali(QWidget *parent = nullptr);

    // lngPeriodo: the register's period code; strPeriodo its text; blnPrint
    // True prints without showing the window; objFlex (may be null) is
    // disabled while the list is built and then given back its state.
    void RunMe(int lngPeriodo, const QString &strPeriodo, bool blnPrint, FlexGrid *objFlex);

protected:
    PrintTable mCard(int intRow) override;
    void PrintBody() override { PrintPartialsBody(); }
    bool mblnGroupBreak(int intPrevRow, int intRow) override;

private:
    void mSetHeaderLine();

    int m_lngPeriodo = 0;
    QString m_strPeriodo;
    QString m_strQuarter;
};
