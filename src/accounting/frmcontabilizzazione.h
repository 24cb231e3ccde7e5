#pragma once
// frmContabilizzazione ("Contabilizzazione"): the sales invoices or the
// customer credit notes of the working year not yet posted, one checkable
// row each, ticked one by one, by a number range or all at once; "&OK"
// posts the ticked ones in one transaction and, when the run completes,
// hands back the posting results array (field x document) and -1.
#include "core/variant.h"
#include "ui/modaldialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;
class WaitAnimation;

class frmContabilizzazione : public GatedDialog
{
    Q_OBJECT
public:
    // -1 when a posting run completed (vntArrayDocumenti holds its results),
    // 0 otherwise (vntArrayDocumenti Empty).
    static int RunMe(DbRows &vntArrayDocumenti);

private:
    frmContabilizzazione();
    void formLoad() override;
    QWidget *firstField() override;
    void formClosedByFrame() override;

    bool LoadUnpostedDocuments();
    void ShowWaitAnimation();
    void HideWaitAnimation();
    void mEnableSelection(bool blnEnabled);
    QString strMovement() const;

    void cmdSelezionaDoc_Click();
    void cmdSelezionaTutti_Click();
    void optTipoDoc_Click();
    void cmdOK_Click();

    QRadioButton *optTipoDoc0 = nullptr;
    QRadioButton *optTipoDoc1 = nullptr;
    QLineEdit *txtNumDa = nullptr;
    QLineEdit *txtNumA = nullptr;
    QToolButton *cmdSelezionaDoc = nullptr;
    QPushButton *cmdSelezionaTutti = nullptr;
    QLabel *lblDocumenti = nullptr;
    QTreeWidget *lvwMain = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdChiudi = nullptr;
    WaitAnimation *aniMain = nullptr;
    QLabel *lblStatoContab = nullptr;

    QString m_strTuttiTag;
    DbRows m_vntResults;
};
