#pragma once
// frmGestAccount, "Gestione Account": changes the user name, the password or
// both of the single login account, once the current user name and password
// have been typed and found right. A new password is confirmed in
// frmConfNuovaPsw.
#include "ui/modaldialog.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class frmGestAccount : public ModalDialog
{
    Q_OBJECT
public:
    static void RunMe();

    frmGestAccount();

protected:
    void formFirstActivate() override;

private:
    void chkNew_Click(QCheckBox *chk, QLineEdit *box);
    void cmdOK_Click();
    // Steps with the data file; true when the account was changed.
    bool mblnChangeAccount();

    QCheckBox *chkNewNomeUtente = nullptr;
    QLineEdit *txtNewNomeUtente = nullptr;
    QCheckBox *chkNewPassword = nullptr;
    QLineEdit *txtNewPassword = nullptr;
    QLineEdit *txtOldNomeUtente = nullptr;
    QLineEdit *txtOldPassword = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdChiudi = nullptr;
};

class frmConfNuovaPsw : public ModalDialog
{
    Q_OBJECT
public:
    // strRetVal: the typed text when "OK" was pressed, empty otherwise.
    // -1 for "OK", 0 for "Chiudi" or the close box.
    static int RunMe(QString &strRetVal);

    frmConfNuovaPsw();

protected:
    void formFirstActivate() override;

private:
    QLineEdit *txtPsw = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdChiudi = nullptr;
};
