#pragma once
// frmSelData: asks for a date (today's date proposed) and hands back its
// day, month and year as texts without leading zeros. RunMe returns -1 when
// confirmed, 0 when cancelled or closed (then the three texts are empty).
#include "ui/onevaluedialog.h"

class QDateEdit;

class frmSelData : public OneValueDialog
{
    Q_OBJECT
public:
    static int RunMe(const QString &strCaption, QString &strGiorno, QString &strMese,
                     QString &strAnno);

private:
    frmSelData();
    void formLoad() override;
    void formFirstActivate() override;

    QString m_strCaption;
    QString m_strGiorno, m_strMese, m_strAnno;
    QDateEdit *dtpData = nullptr;
};
