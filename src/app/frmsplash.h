#pragma once
// The login window: the first window the user sees. "&Entra" finds the data
// file, checks the user name and password against the account row, fixes the
// working year, reads the company settings, remembers user name and (in the
// desktop's secret store, when asked) the password, opens the main window and
// closes itself. "Chi&udi" ends the application.
#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmSplash : public QDialog
{
    Q_OBJECT
public:
    // Loads the window and shows it (not modal), then returns.
    static void RunMe();
    // The open login window, if any.
    static frmSplash *instance();

    explicit frmSplash(QWidget *parent = nullptr);

protected:
    bool event(QEvent *e) override;
    void reject() override;

private:
    void formLoad();
    void formFirstActivate();
    void mEnableLogin(bool blnEnable);
    void cmdEntra_Click();
    void cmdChiudi_Click();
    // Steps of "&Entra" from the connection on; false when the attempt stops.
    bool mblnCheckAccount(bool &blnAccepted);
    void mStopLogin(bool blnFocusUser);
    // "&Salva password" ticked by the user: kept only when a secret store
    // answers.
    void chkSavePsw_Click(bool blnChecked);
    // No secret store answered: the box is unticked and the note says why.
    void mShowNoSecretStore();

    QComboBox *cmbYear = nullptr;
    QLineEdit *txtUserName = nullptr;
    QLineEdit *txtPassword = nullptr;
    QCheckBox *chkSavePsw = nullptr;
    QPushButton *cmdEntra = nullptr;
    QPushButton *cmdChiudi = nullptr;
    QLabel *lblSocieta = nullptr;
    QLabel *lblPIva = nullptr;
    QLabel *lblNoSecretStore = nullptr;

    bool m_blnFirstActivation = true;
    bool m_blnClosingByCode = false;
};
