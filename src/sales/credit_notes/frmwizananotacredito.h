#pragma once
// frmWizAnaNotaCredito: the wizard that creates or modifies a customer credit
// note of the working year. Steps: 0 header, 1 rows, 2 prices, expenses and
// VAT, 3 withholding tax (only while chkEnableRitAcc is ticked), 4 finish.
// The credit note is kept as the model of creditnoterecord.h; the grids show
// its rows, and the records looked up for its codes (the LookupTags) are
// kept beside their boxes.
#include "core/lookups.h"
#include "sales/credit_notes/data/creditnoterecord.h"
#include "sales/invoices/data/invoicetotals.h"
#include "ui/codefield.h"
#include "sales/wizard/salesdocumentwizard.h"
#include "sales/wizard/salesheaderstep.h"

#include <optional>

class AmountField;
class FlexGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class SalesPriceEditor;
class SalesRowEditor;
class SalesWithholdingStep;
class SplitDateField;

class frmWizAnaNotaCredito : public SalesDocumentWizard
{
    Q_OBJECT
public:
    // enmActionForm 1 new, 2 modify (strNumDoc and strIdentityDoc the
    // credit note's number and I_CodNotaCredito). -1 when the credit note was
    // saved, else 0; blnPreviewDoc tells whether the preview was asked for.
    static int RunMe(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, bool &blnPreviewDoc,
                     const QString &strNumDoc = QString(), const QString &strIdentityDoc = QString());

private:
    frmWizAnaNotaCredito(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strNumDoc,
                         const QString &strIdentityDoc);
    ~frmWizAnaNotaCredito() override;

    // The bank as the credit note keeps it: the name shown and the codes.
    struct BankRecord
    {
        QString shown, abi, cab, account, cin, countryCode, checkDigits;
    };

    void buildHeaderStep();
    void buildRowsStep();
    void buildPricesStep();
    void buildWithholdingStep();
    void buildFinishStep();

    // SalesDocumentWizard
    void formLoad() override;
    int nextStep(int intFrom, bool blnForward) const override;
    QList<WizardCheck> stepChecks(int intStep) override;
    void prepareStep(int intStep) override;
    QList<QWidget *> stepTabOrder(int intStep) const override;
    QWidget *stepFirstField(int intStep) const override;
    bool saveDocument(int &intErrStep) override;

    // Header
    void applyCustomer(const FoundParty &party);
    void clearCustomerDefaults();
    void showBank(const std::optional<BankRecord> &bank, const QString &strCode);
    // After a VAT code was set: the totals again once they were computed,
    // a modification reading its stored rows first (170: the VAT code
    // emptied, false).
    bool refreshTotalsAfterVat();

    // Rows
    // The rows into both grids; a row intCurrent (0-based) given becomes
    // current in both, with the price editor following it.
    void showRows(int intCurrent = -1, bool blnScroll = true);
    void enableRowControls(bool blnEnable);

    // Prices, totals and withholding
    bool ComputeCreditNoteTotals();
    void showBreakdown(FlexGrid *grid);
    void cmdModificaIva_Click();
    DocumentVatCode vatRecord() const;

    // Load and save
    bool LoadCreditNote();
    bool LoadCreditNoteRows();
    bool gatherHeader(CreditNoteHeader &h);

    // The model: the rows in document order, the stored rows removed, and
    // whether the stored rows were read (once per opening at the most).
    QList<CreditNoteRow> m_rows;
    QList<qint64> m_removedRowIds;
    VatBreakdown m_breakdown;
    bool m_blnTotalsShown = false;  // flexIva no longer "empty"

    // The records of the codes (the LookupTags).
    QString m_strReason;
    std::optional<FoundParty> m_customer;
    QString m_strPayment;
    std::optional<BankRecord> m_bank;
    DocumentVatCode m_vat;

    // Step 0
    SalesHeaderStep *m_header = nullptr;
    SalesHeaderStep::Controls m_hdr;  // its controls
    // Step 1
    QComboBox *cmbTipoArticolo = nullptr;
    QLineEdit *txtCodArticolo = nullptr;
    QPlainTextEdit *txtDescArticolo = nullptr;
    QLineEdit *txtUnitaMisura = nullptr;
    AmountField *m_fldQuantita = nullptr;
    QPushButton *cmdSalva = nullptr;
    QPushButton *cmdModifica = nullptr;
    QPushButton *cmdCancella = nullptr;
    QPushButton *cmdPrecQuantita = nullptr;
    QPushButton *cmdSuccQuantita = nullptr;
    FlexGrid *flexMainQuantita = nullptr;
    SalesRowEditor *m_rowEditor = nullptr;
    // Step 2
    SalesPriceEditor *m_priceEditor = nullptr;
    FlexGrid *flexMainPrezzo = nullptr;
    AmountField *m_fldPrezzo = nullptr;
    QPushButton *cmdPrezza = nullptr;
    QPushButton *cmdPrecPrezzo = nullptr;
    QPushButton *cmdSuccPrezzo = nullptr;
    AmountField *m_fldSpeseBanca = nullptr;
    AmountField *m_fldTrasporto = nullptr;
    FlexGrid *flexIva = nullptr;
    QPushButton *cmdModificaIva = nullptr;
    QLabel *lblTotMerce = nullptr;
    QLabel *lblTotale = nullptr;
    QWidget *picFocus = nullptr;
    // Step 3
    SalesWithholdingStep *m_withholdingStep = nullptr;
    AmountField *m_fldImponibileRitAcc = nullptr;
    AmountField *m_fldAliquotaRitAcc = nullptr;
    // Step 4
    QLabel *lblMessaggio = nullptr;
    QCheckBox *chkAnteprimaDoc = nullptr;
};
