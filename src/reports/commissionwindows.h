#pragma once
// The agents' commissions: the selection frmSelProvAgenti (an agent and a
// range of months of the working year, a CardSelectionDialog member) and
// the report frmStampaProvAgenti, a report preview with one card per
// invoice of the agent's customers and the total commission after them.
#include "ui/cardselectiondialog.h"
#include "ui/preview/reportpreviewwindow.h"

class frmSelProvAgenti : public CardSelectionDialog
{
    Q_OBJECT
public:
    explicit frmSelProvAgenti(QWidget *parent = nullptr);

    // -1 with the agent's I_CodAgente as text, its name and the months;
    // 0 when cancelled or closed (empty texts, months 0).
    static int RunMe(QString &strCodice, QString &strNome, int &intNumMeseStart, int &intNumMeseEnd,
                     QString &strMeseStart, QString &strMeseEnd);

protected:
    CardSubjectKind subjectKind(int eTipoScadenze) const override;
    bool readSubjects(const DbConn &conn, int eTipoScadenze, DbRows &rows, DbError &err) override;
};

class frmStampaProvAgenti : public ReportPreviewWindow
{
    Q_OBJECT
public:
    explicit frmStampaProvAgenti(QWidget *parent = nullptr);

    void RunMe(const QString &strCodice, const QString &strNome, int intNumMeseStart, int intNumMeseEnd,
               const QString &strMeseStart, const QString &strMeseEnd, bool blnPrint);

protected:
    void PrintBody() override;
    PrintTable mCard(int intRow) override;
    void PrintListTotals() override;

private:
    bool LoadCommissionInvoices();

    QString m_strCodice;
    QString m_strNome;
    int m_intNumMeseStart = 0;
    int m_intNumMeseEnd = 0;
    QString m_strMeseStart;
    QString m_strMeseEnd;
    double m_dblTotal = 0;
};
