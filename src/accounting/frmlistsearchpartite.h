#pragma once
// frmListSearchPartite ("Lista Partite"): the open-item picker of the
// journal wizard. It lists the documents of one customer ("C": sales
// invoices "VE", customer credit notes "NC") or supplier ("F": purchase
// invoices "AC", supplier credit notes "NF") for a year chosen in the window
// (2000 to 2050, the working year first) and the movement chosen in its
// combo; OK gives back the document's number or protocol, the year chosen
// and the movement.
#include "ui/searchwindow.h"

class QComboBox;
class QLabel;

class frmListSearchPartite : public SearchWindow
{
    Q_OBJECT
public:
    // -1 with the three outputs when a document was chosen; 0 with them
    // empty otherwise.
    static int RunMe(const QString &strCliFor, const QString &strCodCliFor, QString &strProtocollo,
                     QString &strAnno, QString &strMovimento);

private:
    frmListSearchPartite(const QString &strCliFor, const QString &strCodCliFor);
    void formLoad() override;
    void formChoose() override;
    QWidget *ownArrowKeys() const override;
    void cmbMovimento_Click();
    void cmbYear_Click();
    void LoadOpenItems(int intYear, const QString &strMovement);

    QString m_strCliFor;
    QString m_strCodCliFor;
    QString m_strMovement;

    QComboBox *cmbMovimento = nullptr;
    QComboBox *cmbYear = nullptr;
    QLabel *lblPartita = nullptr;
};
