#pragma once
// frmSelCliFor: the multi-select dialog that opens before a party list is
// printed. It lists the customers ("CLI", "CLIFOR") or the suppliers ("FOR",
// "CLIFOR") with a check box each; the user sorts (criterion or column
// header), finds, ticks them one by one or all at once and confirms. RunMe
// returns -1 with the ticked codes (decimal digits, in the list's order at
// OK), or 0 with no codes when closed or when the list could not be read.
#include "ui/modaldialog.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmSelCliFor : public GatedDialog
{
    Q_OBJECT
public:
    // enumCliFor: 1 customers, any other value suppliers.
    static int RunMe(int enumCliFor, QStringList &vntArrayCliFor);

    frmSelCliFor();

protected:
    void formLoad() override;
    QWidget *firstField() override;

private:
    bool LoadPartyChecklist();
    void cmbCriterio_Click(int intIndex);
    void lvwMain_ColumnClick(int intColumn);
    void cmdTrova_Click();
    void cmdSelezionaTutti_Click();
    void cmdOK_Click();
    void sortBy(int intColumn, Qt::SortOrder enmOrder);

    QLabel *Label1 = nullptr;
    QComboBox *cmbCriterio = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *txtValore = nullptr;
    QPushButton *cmdTrova = nullptr;
    QTreeWidget *lvwMain = nullptr;
    QLabel *lblDesc = nullptr;
    QPushButton *cmdSelezionaTutti = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdChiudi = nullptr;

    int m_enumCliFor = 1;
    QStringList m_codes;
    QString m_strSelTag;                           // cmdSelezionaTutti's Tag
    Qt::SortOrder m_enmOrder = Qt::AscendingOrder; // the order of the last sort
};
