#pragma once
// frmAnteprimaLogo: the logo picture named in the settings window, drawn at
// its own size from the top-left corner of a fixed area; shown only when the
// file exists (message 172 otherwise).
#include "ui/modaldialog.h"

class QGroupBox;
class QLabel;
class QPushButton;

class frmAnteprimaLogo : public ModalDialog
{
    Q_OBJECT
public:
    static void RunMe(const QString &strFileName);

    frmAnteprimaLogo();

protected:
    void formLoad() override;
    bool formShouldShow() override { return m_blnExists; }

private:
    QGroupBox *fraLogo = nullptr;
    QLabel *picMain = nullptr;
    QPushButton *cmdChiudi = nullptr;
    QString m_strFileName;
    bool m_blnExists = false;
};
