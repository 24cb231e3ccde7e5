#pragma once
// frmCreateAccount, "Account": on the first start, the user gives the
// delivered login account a user name and password of his own (stored in
// protected form) or keeps the delivered one; either way the data folder and
// the user name are recorded in the machine settings.
#include "ui/modaldialog.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class frmCreateAccount : public ModalDialog
{
    Q_OBJECT
public:
    // -1 when an account is ready (written, or the delivered one kept), 0
    // otherwise.
    static int RunMe();

    frmCreateAccount();

protected:
    void formFirstActivate() override;

private:
    void chkPswVuota_Click();
    void cmdOK_Click();
    void cmdAnnulla_Click();
    bool mblnWriteAccount(const QString &strName, const QString &strPassword);

    QLineEdit *txtNomeUtente = nullptr;
    QCheckBox *chkPswVuota = nullptr;
    QLineEdit *txtPassword = nullptr;
    QLineEdit *txtConfPassword = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdAnnulla = nullptr;
};

// The folder in which the installation delivered the data file: the data
// folder that the installation step recorded in the machine settings,
// without a trailing separator.
QString mstrInstalledDataFolder();
