#pragma once
// frmAnaListino, "Anagrafica Listino": enters a new price list or changes
// one, a large-style entry window with two tabs. The first holds the header
// (code, description, creation date); the second, enabled while code and
// description hold text, the sale condition of every article in the grid
// flexCondVenArticoli with a search, the five condition fields and the
// commands that price the current article (F12) and move to the previous
// (F6, Up) or next one (F8, Down) after pricing it. The save writes the
// header and every grid row in one transaction.
#include "ui/entrywindow.h"

class AmountField;
class FlexGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class frmAnaListino : public EntryWindow
{
    Q_OBJECT
public:
    // -1 when at least one save reached the caller's grid, else 0.
    static int RunMe(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                     const QString &strMainCodice);

private:
    frmAnaListino(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                  const QString &strMainCodice);

    void formReset() override;
    void formShowRecord(const DbRows &row) override;
    void formSave() override;
    void formKeyDown(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

    // Net price of the current article: the fields into the grid row.
    bool ComputeListPrice();
    // The current grid row into the fields.
    void ShowConditionRow(bool blnSelect);
    void LoadPriceListGrid();
    void SavePriceList();
    void SetTabOrder(int intTab, bool blnTab0, bool blnTab1);

    void resetConditions();
    void enableConditions(bool blnEnable);
    void tabMain_Click(int intTab);
    void cmbCondVenCriterio_Click(int intIndex);
    void FindArticle();
    void moveArticle(int intStep);
    void cmdCondVenPrezza_Click();
    void updateConditionsTab();
    bool conditionsTabActive() const;

    QTabWidget *tabMain = nullptr;
    QLineEdit *txtAnaDataCreazione = nullptr;
    QLabel *lblActionTab1 = nullptr;
    QComboBox *cmbCondVenCriterio = nullptr;
    QLineEdit *txtCondVenArticoli = nullptr;
    QPushButton *cmdCondVenTrova = nullptr;
    FlexGrid *flexCondVenArticoli = nullptr;
    QLabel *lblCondVenArticolo = nullptr;
    QLabel *lblCondVenPrezzo = nullptr;
    QPushButton *cmdCondVenPrezza = nullptr;
    QPushButton *cmdCondVenSuccessivo = nullptr;
    QPushButton *cmdCondVenPrecedente = nullptr;
    QLabel *lblCondVenTrova = nullptr;
    // List price, markdown, discounts 1 to 3.
    AmountField *m_fields[5] = {};
};
