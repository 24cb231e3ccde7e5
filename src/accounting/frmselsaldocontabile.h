#pragma once
// frmSelSaldoContabile ("Saldo Contabile"): chooses what the balance report
// prints: customers or suppliers, every party of the kind or one, and the
// date (within the working year) up to which the balances run.
#include "ui/modaldialog.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;

class frmSelSaldoContabile : public ModalDialog
{
    Q_OBJECT
public:
    frmSelSaldoContabile();

    // True when confirmed: strTipoSaldo "CLI" or "FOR", strCodCliFor "0" for
    // every party or the chosen party's code, and the date's day, month and
    // year as plain numbers.
    static bool RunMe(QString &strTipoSaldo, QString &strCodCliFor, QString &strGiorno, QString &strMese,
                      QString &strAnno);

    QRadioButton *optTipoSaldo[2] = {};
    QRadioButton *optTipoCliFor[2] = {};
    QLabel *lblCliFor = nullptr;
    QComboBox *cmbCliFor = nullptr;
    QDateEdit *dtpData = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdAnnulla = nullptr;

protected:
    void formLoad() override;

private:
    bool FillPartyCombo(const QString &strKind);
    void optTipoSaldo_Click();
    void optTipoCliFor_Click();
    void cmdOK_Click();
    void setListEnabled(bool blnOn);

    QString m_strTipoSaldo;
    QString m_strCodCliFor;
    QString m_strGiorno;
    QString m_strMese;
    QString m_strAnno;
};
