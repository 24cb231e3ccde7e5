#pragma once
// frmSelTipoFattura: asks the kind of a new sales invoice (immediate,
// accompanying, deferred). No option is ticked at the start; a
// confirmation without one shows message 185.
#include "ui/modaldialog.h"

class QPushButton;
class QRadioButton;

class frmSelTipoFattura : public ModalDialog
{
    Q_OBJECT
public:
    // -1 with "IMM", "ACC" or "DIF" in strTipoFattura; 0 with it empty.
    static int RunMe(QString &strTipoFattura);

private:
    frmSelTipoFattura();
    void formFirstActivate() override;
    void cmdOK_Click();

    QString m_strTipo;
    QRadioButton *optTipoFattura[3] = {};
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdChiudi = nullptr;
};
