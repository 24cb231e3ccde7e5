#pragma once
// frmWizAnaDocumentoAcquisto ("Documento di Acquisto"): the wizard in which a
// purchase invoice or a supplier credit note of the working year is entered
// or modified. Steps: 0 the header (kind, protocol, dates, supplier and its
// codes, declared total, notes), 1 the VAT registrations (the family's
// VatLineEditor, at most three lines, with their totals), 2 the withholding
// tax (only while "Fattura con ritenuta d'acconto" is ticked, skipped both
// ways otherwise), 3 the finish. The document lives in the window's
// controls and the records its lookups left (the four description boxes'
// tags) until the save writes its one row of tb_documenti_acquisto and the
// caller's list row.
#include "purchases/data/purchaseform.h"
#include "purchases/data/purchasestore.h"
#include "purchases/data/purchasetags.h"
#include "sales/wizard/salesdocumentwizard.h"
#include "ui/codefield.h"

class AmountField;
class CodeField;
class FlexGrid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class SplitDateField;
class VatLineEditor;

class frmWizAnaDocumentoAcquisto : public SalesDocumentWizard
{
    Q_OBJECT
public:
    // enmActionForm 1 new, 2 modify the document of protocol strNumProtocollo
    // and identity strIdentityDocumento. -1 when the document was saved (the
    // caller's list already shows it), else 0; there is no preview.
    static int RunMe(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, bool &blnPreviewDoc,
                     const QString &strNumProtocollo = QString(), const QString &strIdentityDocumento = QString());

    // Resolves the code box of the pending lookup (supplier 16, payment 7,
    // bank 8, VAT code 6): True when it is empty or its code was found and
    // shown with its record; no lookup is pending afterwards.
    bool ResolvePurchaseCode(bool blnShowMsg);

private:
    frmWizAnaDocumentoAcquisto(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                               const QString &strNumProtocollo, const QString &strIdentityDocumento);
    ~frmWizAnaDocumentoAcquisto() override;

    void buildHeaderStep();
    void buildWithholdingStep();
    void buildFinishStep();

    // SalesDocumentWizard
    void formLoad() override;
    QWidget *firstField() override;
    int nextStep(int intFrom, bool blnForward) const override;
    QList<WizardCheck> stepChecks(int intStep) override;
    void prepareStep(int intStep) override;
    QList<QWidget *> stepTabOrder(int intStep) const override;
    QWidget *stepFirstField(int intStep) const override;
    void memberKeyDown(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    bool saveDocument(int &intErrStep) override;
    bool blnPreviewAsked() const override { return false; }

    bool blnModifying() const { return m_enmActionForm == 2; }
    bool blnInvoice() const;
    bool blnWithholding() const;
    int intYear() const;

    void ResetPurchaseWizard();
    // The four code resolutions of ResolvePurchaseCode.
    bool resolveSupplier(bool blnShowMsg);
    bool resolveMaster(LookupKind kind);
    // A description box with its text, tooltip and tag (items).
    void showTag(LookupKind kind, const QStringList &items);
    void clearField(LookupKind kind);
    void cmdAggiornaFornitore_Click();
    void optTipoDoc_Click();

    // The checks of the registrations (276, 278), and the entry into step 2.
    void addRegistrationChecks(QList<WizardCheck> &checks);
    void enterWithholdingStep();
    // intMode -1 interactive (messages, focus), else silent.
    bool ComputeWithholding(int intMode);

    QString NextPurchaseProtocol();
    bool LoadPurchaseDocument();
    bool SavePurchaseDocument(int &intErrStep);
    PurchaseFormInput gatherInput() const;
    void showInCallersList(const PurchaseRow &row, qint64 lngId);

    // The records the lookups left: the tags of the description boxes.
    PurchaseTags m_tags;
    QLineEdit *m_withholdingFaultBox = nullptr;  // the box a refused withholding names

    // Step 0
    QRadioButton *optTipoDoc0 = nullptr;
    QRadioButton *optTipoDoc1 = nullptr;
    QLineEdit *txtProtocollo = nullptr;
    QPushButton *cmdModificaNumeroProtocollo = nullptr;
    SplitDateField *m_datReg = nullptr;
    QLineEdit *txtNumeroDoc = nullptr;
    SplitDateField *m_datDoc = nullptr;
    CodeField *m_fldFornitore = nullptr;
    QPlainTextEdit *txtDescFornitore = nullptr;
    QPushButton *cmdAggiornaFornitore = nullptr;
    CodeField *m_fldPagamento = nullptr;
    CodeField *m_fldBanca = nullptr;
    CodeField *m_fldIva = nullptr;
    AmountField *m_fldTotDoc = nullptr;
    QPlainTextEdit *txtNote = nullptr;
    QCheckBox *chkEnableRitAcc = nullptr;
    // Step 1
    VatLineEditor *m_reg = nullptr;
    // Step 2
    QLabel *lblTotImpRitAcc = nullptr;
    QLabel *lblTotFCIRitAcc = nullptr;
    QLabel *lblTotIvaRitAcc = nullptr;
    QLabel *lblTotaleRitAcc = nullptr;
    AmountField *m_fldImponibileRitAcc = nullptr;
    AmountField *m_fldAlRitAcc = nullptr;
    QPushButton *cmdCalcolaRitAcc = nullptr;
    QLabel *lblRitAcc = nullptr;
    QLabel *lblNettoDaPagare = nullptr;
    // Step 3
    QLabel *lblMessaggio = nullptr;
};
