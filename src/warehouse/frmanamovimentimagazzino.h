#pragma once
// frmAnaMovimentiMagazzino, "Movimenti di Magazzino": enters and changes one
// stock movement, a large-style entry window without the family's code and
// description boxes (a movement is known by its identity). Its own save
// (stockmovements.h) checks the typed movement, writes it with its yearly
// stock row in one transaction and ends in the family's mRecordSaved, which
// writes the row of the movement list's grid.
//
// A new movement is proposed the year's highest number plus one, today's
// date and the default deposit, with no movement type; after a save the
// window stays open on the same deposit with the number left empty.
#include "ui/entrywindow.h"

class AmountField;
class CodeField;
class QComboBox;
class QRadioButton;
class SplitDateField;

class frmAnaMovimentiMagazzino : public EntryWindow
{
    Q_OBJECT
public:
    // enmActionForm 1 new (strMainCodice empty), 2 the movement whose
    // I_CodMovimento is strMainCodice. -1 when at least one save succeeded.
    static int RunMe(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strMainCodice);

private:
    frmAnaMovimentiMagazzino(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                             const QString &strMainCodice);

    void formLoad() override;
    void formPrepare() override;
    void formReset() override;
    void formModeSet() override;
    void formShowRecord(const DbRows &row) override;
    void formSave() override;
    QWidget *firstField() override;
    void formKeyDown(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

    void LoadDeposits();
    void SaveStockMovement();
    QString NextMovementNumber();
    // The deposit list's entry of that identity (the first when none).
    void selectDeposit(qint64 lngDeposito);

    QLineEdit *txtNumero = nullptr;
    SplitDateField *m_date = nullptr;
    CodeField *m_article = nullptr;
    QComboBox *cmbDepositi = nullptr;
    AmountField *m_qty = nullptr;
    AmountField *m_amount = nullptr;
    QRadioButton *optTipoReg[2] = {nullptr, nullptr};
    int m_intDefaultDeposit = -1;
};
