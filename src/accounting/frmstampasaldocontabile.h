#pragma once
// frmStampaSaldoContabile: the printed balance report, a ListPreviewWindow
// member. One card per party (code, name, Dare, Avere and balance up to the
// reference date, from CalcPartyBalances), then the report's totals when it
// lists every party of the kind. The page header names the kind and the
// reference date.
#include "ui/preview/listpreviewwindow.h"

class frmStampaSaldoContabile : public ListPreviewWindow
{
    Q_OBJECT
public:
    explicit frmStampaSaldoContabile(QWidget *parent = nullptr);

    void RunMe(const QString &strTipoSaldo, const QString &strCodCliFor, const QString &strGiorno,
               const QString &strMese, const QString &strAnno, bool blnPrint);

protected:
    void PrintBody() override;
    PrintTable mCard(int intRow) override;
    void PrintListTotals() override;

private:
    QString m_strTipoSaldo;
    QString m_strCodCliFor;
    QString m_strGiorno;
    QString m_strMese;
    QString m_strAnno;
    QString m_strTotDare;
    QString m_strTotAvere;
    QString m_strTotSaldo;
};
