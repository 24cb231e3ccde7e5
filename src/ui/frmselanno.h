#pragma once
// frmSelAnno: asks for a year from 2000 to 2050 and makes it the working
// year (gintFiscalYear). RunMe returns -1 when a year was confirmed, 0 when
// cancelled or closed; the year list opens with nothing selected.
#include "ui/onevaluedialog.h"

class QComboBox;

class frmSelAnno : public OneValueDialog
{
    Q_OBJECT
public:
    static int RunMe(const QString &strCaption, const QString &strMessage);

private:
    frmSelAnno();
    void formLoad() override;
    void formFirstActivate() override;
    void cmdOK_Click();

    QString m_strCaption;
    QString m_strMessage;
    QComboBox *cmbAnno = nullptr;
};
