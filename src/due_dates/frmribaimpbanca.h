#pragma once
// frmRiBaImpBanca ("Imposta Banca"): assigns an own bank to the ticked bank
// receipts, or takes it away (the empty new bank). It shows the receipts of
// the presentation list's selection under its own copy of the three filters
// (opened on the list's indexes), as a check list; each assignment writes
// every ticked receipt in one transaction, all or nothing, then reloads the
// list unticked and leaves the dialog open. RunMe returns -1 when at least
// one assignment was saved, else 0.
#include "ui/modaldialog.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;

class frmRiBaImpBanca : public GatedDialog
{
    Q_OBJECT
public:
    static int RunMe(int intIndexView, int intIndexTipo, int intIndexBanca);

private:
    frmRiBaImpBanca();
    void formLoad() override;
    QWidget *firstField() override;

    bool LoadRibaChecklist();
    void FilterClick();
    void cmdSelezionaTutte_Click();
    void cmdAssegna_Click();

    int m_intIndexView = 0, m_intIndexTipo = 0, m_intIndexBanca = 0;
    int m_intAssigned = 0;
    QString m_strTuttiTag;

    QComboBox *cmbVisualizza = nullptr;
    QRadioButton *optTipo[3] = {};
    QComboBox *cmbBanca = nullptr;
    QPushButton *cmdSelezionaTutte = nullptr;
    QLabel *lblDesc = nullptr;
    QTreeWidget *lvwMain = nullptr;
    QComboBox *cmbNuovaBanca = nullptr;
    QPushButton *cmdAssegna = nullptr;
    QPushButton *cmdChiudi = nullptr;
};
