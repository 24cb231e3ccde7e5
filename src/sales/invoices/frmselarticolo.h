#pragma once
// frmSelArticolo ("Seleziona Articolo"): the dialog in which the deferred
// invoice wizard takes a new free row: an article of the master ("SART"),
// a free article ("NART") or a comment ("COMM"). It looks the article up,
// checks the row and hands back its code, quantity (plain digits, a comma
// and the quantity decimals), unit, description and kind.
#include "ui/modaldialog.h"

class AmountField;
class CodeField;
class CodeFieldHost;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmSelArticolo : public GatedDialog
{
    Q_OBJECT
public:
    // -1 with the row when confirmed; 0 with five empty texts.
    static int RunMe(QString &strCodArticolo, QString &strQuantita, QString &strUnitaMisura, QString &strDescArticolo,
                     QString &strTipoArticolo);

private:
    frmSelArticolo();
    void formLoad() override;
    QWidget *firstField() override;
    void formKeyDown(QKeyEvent *e) override;

    void cmbTipoArticolo_Click(int intIndex);
    void cmdOK_Click();
    bool ValidateArticleRow();

    QComboBox *cmbTipoArticolo = nullptr;
    QLineEdit *txtCodArticolo = nullptr;
    QPushButton *cmdTrovaArticolo = nullptr;
    AmountField *m_fldQuantita = nullptr;
    QLineEdit *txtUnitaMisura = nullptr;
    QLabel *lblUnitaMisura = nullptr;
    QPlainTextEdit *txtDescArticolo = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdChiudi = nullptr;
    CodeFieldHost *m_host = nullptr;
    CodeField *m_fldArticolo = nullptr;

    QString m_strFoundUnit;  // the unit of the last article found
    QString m_strCode, m_strQty, m_strUnit, m_strDesc, m_strKind;
};
