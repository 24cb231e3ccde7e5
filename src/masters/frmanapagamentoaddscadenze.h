#pragma once
// frmAnaPagamentoAddScadenze, "Aggiungi Scadenze": asks how due days are
// added to a payment term's list, either one single day ("S", the days as
// typed) or a regular series of as many days as the term has instalments
// ("T", the period kind "1" to "6"). The dialog checks a series against the
// most instalments its period allows; the payment-term window checks a
// single day and changes its list.
#include "ui/modaldialog.h"

#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmAnaPagamentoAddScadenze : public GatedDialog
{
    Q_OBJECT
public:
    // -1 after a valid OK, with the kind ("S" or "T") and the value; 0 with
    // both empty.
    static int RunMe(int intNumScadenze, QString &strTipoAggiunta, QString &strValore);

private:
    explicit frmAnaPagamentoAddScadenze(int intNumScadenze);

    void formLoad() override;
    QWidget *firstField() override;
    void optAddScadenza_Click(int intIndex);
    void cmdOK_Click();

    int m_intNumScadenze = 0;
    QString m_strTipo;
    QString m_strValore;

    QRadioButton *optAddScadenza0 = nullptr;
    QRadioButton *optAddScadenza1 = nullptr;
    QLineEdit *txtGiorni = nullptr;
    QComboBox *cmbTipo = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdChiudi = nullptr;
};
