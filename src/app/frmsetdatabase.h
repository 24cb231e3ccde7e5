#pragma once
// The database folder window: points the application at the folder that
// holds MERVO.MDB. On "&OK" the folder goes to DBPath, gstrDbFolder and the
// data environment; the data file there must open with the data-file
// password and hold its login account before it is taken into use.
#include "ui/modaldialog.h"

class QLineEdit;
class QPushButton;

class frmSetDatabase : public ModalDialog
{
    Q_OBJECT
public:
    // -1 when a folder was confirmed, 0 otherwise.
    static int RunMe();

    explicit frmSetDatabase(QWidget *parent = nullptr);

protected:
    void formLoad() override;
    void formFirstActivate() override;

private:
    void cmdDatabase_Click();
    void cmdApri_Click();
    void cmdOK_Click();
    // True when the data file of the folder opens and holds an account row
    // (reported otherwise).
    bool mblnDataFileUsable(const QString &strFolder);

    QLineEdit *txtNomeComputer = nullptr;
    QLineEdit *txtDatabase = nullptr;
    QPushButton *cmdDatabase = nullptr;
    QPushButton *cmdApri = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdAnnulla = nullptr;
};

// The name of this computer (the empty text when it cannot be read).
QString ReadComputerName();

// A folder without one trailing separator ("/" or "\\").
QString mstrWithoutTrailingSeparator(QString strFolder);
