#pragma once
// frmImpostazioni, "Gestione Impostazioni": the company settings row (company
// data of the letterhead, logo, letterhead height, font size and colour,
// withholding tax switch and default rate, print options). A save writes the
// row and sets the shared settings that follow it at once.
#include "ui/modaldialog.h"

class AmountField;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class frmImpostazioni : public GatedDialog
{
    Q_OBJECT
public:
    static void RunMe();

    frmImpostazioni();

protected:
    void formLoad() override;
    QWidget *firstField() override;

private:
    bool mblnSaveSettings();
    void ShowHeightLimits();
    void SetTabOrder(int intPage);
    void cmdOK_Click();
    void cmdTrovaLogo_Click();
    void cmdAnteprima_Click();
    void fillControls(const class DbRows &rows);

    QTabWidget *tabMain = nullptr;
    QGroupBox *fraIntestazione = nullptr;
    QGroupBox *fraLogo = nullptr;
    QCheckBox *chkAddDati = nullptr;
    QLineEdit *txtRagSoc = nullptr;
    QLineEdit *txtIndirizzo = nullptr;
    QLineEdit *txtComune = nullptr;
    QLineEdit *txtProvincia = nullptr;
    QLineEdit *txtCap = nullptr;
    QLineEdit *txtPIva = nullptr;
    QLineEdit *txtCodFisc = nullptr;
    QLineEdit *txtTelefono = nullptr;
    QLineEdit *txtFax = nullptr;
    QPlainTextEdit *txtNote = nullptr;
    QComboBox *cmbFontSize = nullptr;
    QComboBox *cmbFontColor = nullptr;
    QCheckBox *chkAddLogo = nullptr;
    QLineEdit *txtLogo = nullptr;
    QPushButton *cmdTrovaLogo = nullptr;
    QPushButton *cmdAnteprima = nullptr;
    QLineEdit *txtAltezza = nullptr;
    QWidget *updAltezza = nullptr;
    QLabel *lblMinMax = nullptr;
    QCheckBox *chkAbilitaRitAcc = nullptr;
    AmountField *fldAlRitAcc = nullptr;
    QCheckBox *chkStampaPrezziBolle = nullptr;
    QCheckBox *chkStampaBold = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdAnnulla = nullptr;
};
