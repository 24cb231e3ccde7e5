#pragma once
// The about box: title and version, a line about the product, and the maker's
// web site and support mail as contacts.
#include "ui/modaldialog.h"

class QLabel;
class QPushButton;

class frmAbout : public ModalDialog
{
    Q_OBJECT
public:
    static void RunMe();

    explicit frmAbout(QWidget *parent = nullptr);

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void cmdSitoWeb_Click();
    void lblEMail_Click();

    QLabel *picIcon = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblDescrizione = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *lblSito = nullptr;
    QLabel *lblEMail = nullptr;
    QPushButton *cmdSitoWeb = nullptr;
    QPushButton *cmdSysInfo = nullptr;
    QPushButton *cmdOK = nullptr;
};

// Starts the system information tool; there is none on this platform, so it
// reports that (message 215).
void mStartSysInfo();

// "MERVO ®  (major.minor.revision)".
QString mstrAboutTitle(int intMajor, int intMinor, int intRevision);
