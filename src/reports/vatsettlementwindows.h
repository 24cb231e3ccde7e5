#pragma once
// The periodic VAT settlement: the period dialog frmSelLiquidazioneIva (one
// quarter or one month of the working year) and the report
// frmStampaLiquidazioneIva, a report preview whose one page holds the sales
// VAT, the purchase VAT and their difference, payable or credit.
#include "reports/data/vatsettlement.h"
#include "ui/modaldialog.h"
#include "ui/preview/reportpreviewwindow.h"

class QComboBox;
class QPushButton;
class QRadioButton;

class frmSelLiquidazioneIva : public ModalDialog
{
    Q_OBJECT
public:
    // -1 with "TRIMESTRALE" or "MENSILE", the period's text and its number
    // as text; 0 when cancelled (the three left empty).
    static int RunMe(QString &strTipo, QString &strPeriodo, QString &strCodPeriodo);

    QRadioButton *optTipo[2] = {};
    QComboBox *cmbPeriodo = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdAnnulla = nullptr;

private:
    frmSelLiquidazioneIva();
    void formLoad() override;
    void optTipo_Click(int intIndex);
    void cmdOK_Click();

    QString m_strTipo;
    QString m_strPeriodo;
    QString m_strCodPeriodo;
};

class frmStampaLiquidazioneIva : public ReportPreviewWindow
{
    Q_OBJECT
public:
    explicit frmStampaLiquidazioneIva(QWidget *parent = nullptr);

    void RunMe(const QString &strTipo, const QString &strPeriodo, const QString &strCodPeriodo, bool blnPrint);

protected:
    void PrintBody() override;

private:
    bool mblnComputeSettlement();
    void PrintVatSettlementBody(double dblSales, double dblPurchases, double dblNet);

    QString m_strTipo;
    QString m_strPeriodo;
    QString m_strCodPeriodo;
    VatSettlementTotals m_totals;
};
