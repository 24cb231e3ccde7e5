#pragma once
// frmStampaListCliForFatturato: the turnover list of the customers or the
// suppliers ticked in frmSelCliFor, a report preview with one card per
// party (name, address, the working year's taxable amount, VAT and total).
// The caller's list grid is disabled while the list is built.
#include "ui/preview/reportpreviewwindow.h"

#include <QVariant>

class frmStampaListCliForFatturato : public ReportPreviewWindow
{
    Q_OBJECT
public:
    explicit frmStampaListCliForFatturato(QWidget *parent = nullptr);

    // enumTipoCliFor 1 customers, any other value suppliers;
    // vntArrayCliFor the chosen codes as texts (a list), or any value that
    // is no list for every party of the kind; objFlex the caller's grid or
    // null.
    void RunMe(int enumTipoCliFor, const QVariant &vntArrayCliFor, bool blnPrint, QWidget *objFlex);

protected:
    PrintTable mCard(int intRow) override;

private:
    bool LoadTurnover();

    bool m_blnSuppliers = false;
    QVariant m_vntArrayCliFor;
};
