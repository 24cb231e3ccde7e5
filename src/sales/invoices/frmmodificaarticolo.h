#pragma once
// frmModificaArticolo ("Modifica Articolo"): the dialog in which the
// deferred invoice wizard changes the unit, the quantity and the
// description of one row; a comment row ("COMM") only its description.
#include "ui/modaldialog.h"

class AmountField;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmModificaArticolo : public ModalDialog
{
    Q_OBJECT
public:
    // -1 with the three texts replaced (description trimmed; a comment with
    // empty unit and quantity); 0 with them as passed.
    static int RunMe(const QString &strTipo, QString &strUM, QString &strQuantita, QString &strDescrizione);

private:
    frmModificaArticolo();
    void formLoad() override;
    void formKeyDown(QKeyEvent *e) override;
    void cmdOK_Click();

    QLineEdit *txtUnitaMisura = nullptr;
    AmountField *m_fldQuantita = nullptr;
    QPlainTextEdit *txtDescrizione = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdChiudi = nullptr;

    bool m_blnComment = false;
    QString m_strUnit, m_strQty, m_strDesc;
};
