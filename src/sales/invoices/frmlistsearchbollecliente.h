#pragma once
// frmListSearchBolleCliente ("Lista DDT"): the customer's delivery notes of
// the working year that a deferred invoice may attach (open, or held by the
// invoice being modified), dated up to the invoice, with a check box each.
// F3 ticks all and then none, F4 the selected one; OK hands back the ticked
// numbers in the list's order.
#include "ui/modaldialog.h"

#include <QList>

class QLabel;
class QPushButton;
class QTreeWidget;

class frmListSearchBolleCliente : public GatedDialog
{
    Q_OBJECT
public:
    // strNumeriIn: the numbers already in the invoice, separated by commas
    // (blank excludes none). -1 with the ticked numbers as a NulList in
    // strNumeriOut; 0 with it empty.
    static int RunMe(const QString &strCodCliente, const QString &strRagSocCliente, const QString &strGiorno,
                     const QString &strMese, const QString &strAnno, qint64 lngNumFattura,
                     const QString &strNumeriIn, QString &strNumeriOut);

private:
    frmListSearchBolleCliente();
    void formLoad() override;
    QWidget *firstField() override;
    void formKeyDown(QKeyEvent *e) override;
    void FillDdtList();
    void cmdTutti_Click();
    void cmdOK_Click();

    QLabel *lblCliente = nullptr;
    QLabel *lblSelezionaDDT = nullptr;
    QTreeWidget *lvwMain = nullptr;
    QPushButton *cmdTutti = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdChiudi = nullptr;

    QString m_strCodCliente, m_strRagSoc, m_strGiorno, m_strMese, m_strAnno, m_strNumeriIn;
    qint64 m_lngNumFattura = 0;
    QString m_strTuttiTag = QStringLiteral("sel");
    QString m_strOut;
};
