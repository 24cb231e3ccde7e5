#pragma once
// frmFiltriStatistiche ("Statistiche"): asks what a sales statistic prints,
// the date range of the working year (kind 1, for rptStatData) or one
// customer (kind 2, for rptStatCliente).
#include "ui/modaldialog.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;

class frmFiltriStatistiche : public ModalDialog
{
    Q_OBJECT
public:
    frmFiltriStatistiche();

    // True when confirmed. Kind 1 fills the day, month and year of both
    // dates as plain numbers ("1", "3", "2025"); kind 2 the customer's code
    // and name. A cancelled dialog gives all eight empty.
    static bool RunMe(int eTipoStat, QString &strGiornoStart, QString &strMeseStart, QString &strAnnoStart,
                      QString &strGiornoEnd, QString &strMeseEnd, QString &strAnnoEnd, QString &strCodice,
                      QString &strNome);

    QGroupBox *fraData = nullptr;
    QLabel *lblStart = nullptr;
    QDateEdit *dtpStart = nullptr;
    QLabel *lblEnd = nullptr;
    QDateEdit *dtpEnd = nullptr;
    QGroupBox *fraSelezione = nullptr;
    QLabel *lblSelezione = nullptr;
    QComboBox *cmbSelezione = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdAnnulla = nullptr;

protected:
    void formLoad() override;

private:
    void FillCustomers();
    void cmdOK_Click();

    int m_eTipoStat = 1;
    // Start day, month, year; end day, month, year; code; name.
    QString m_strResult[8];
};
