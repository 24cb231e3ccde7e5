#pragma once
// frmWizAnaFatturaAccImm: the wizard that creates or modifies an
// accompanying ("ACC") or immediate ("IMM") sales invoice. Steps: 0 header,
// 1 rows, 2 prices and totals, 3 withholding tax, 4 transport (ACC only),
// 5 finish. The invoice is kept as the model of invoicerecord.h; the grids
// show its rows.
#include "core/lookups.h"
#include "sales/invoices/data/invoicerecord.h"
#include "sales/invoices/data/invoicetotals.h"
#include "ui/codefield.h"
#include "sales/wizard/salesdocumentwizard.h"
#include "sales/wizard/salesheaderstep.h"

#include <optional>

class AmountField;
class CodeField;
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

class frmWizAnaFatturaAccImm : public SalesDocumentWizard
{
    Q_OBJECT
public:
    // enmActionForm 1 new, 2 modify. -1 when the invoice was saved, else 0;
    // blnPreviewDoc tells whether the preview was asked for.
    static int RunMe(int enmActionForm, const QString &strTipoFattura, FlexGrid *objFlex, QLabel *objStbPanelRows,
                     bool &blnPreviewDoc, const QString &strNumFattura = QString(),
                     const QString &strIdentityFattura = QString());

private:
    frmWizAnaFatturaAccImm(int enmActionForm, const QString &strTipoFattura, FlexGrid *objFlex,
                           QLabel *objStbPanelRows, const QString &strNumFattura, const QString &strIdentityFattura);
    ~frmWizAnaFatturaAccImm() override;

    bool blnAcc() const { return m_blnAcc; }
    QString strKindWord() const;

    void buildHeaderStep();
    void buildRowsStep();
    void buildPricesStep();
    void buildWithholdingStep();
    void buildTransportStep();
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
    // The customer's description and record; with its defaults.
    void showCustomer(const FoundParty &party);
    void applyCustomer(const FoundParty &party);
    // The copy of a quote into the invoice (its customer, payment term and
    // rows); the number and date for the quote field, or Empty after 231.
    DbRows copyQuote(const QString &strNumber);
    static QString quoteDateText(const FoundQuote &quote);
    bool ResolveInvoiceCode(bool blnShowMsg);
    // A code emptied and confirmed: the record kept for it goes.
    void codeEmptied(LookupKind kind);
    void clearCustomer();
    // Reads again the record kept for the code of that kind (payment, bank,
    // VAT code, reason, destination); none for an empty code.
    void readRecord(LookupKind kind);
    // The totals after a customer or VAT code lookup; false when the rows
    // of a stored invoice could not be read (170, the VAT code emptied).
    bool recomputeAfterHeaderLookup();

    // Rows and prices
    void ResetWizardGrids();
    // The rows into both grids; a row intCurrent (0-based) given becomes
    // current in both, with its price shown.
    void showRows(int intCurrent = -1, bool blnScroll = true);
    // The sum of the rows' quantities into the weight; the rows' packages
    // into the total packages ("ACC").
    void SumQuantitiesIntoWeight();
    void afterRowsChanged();
    // False after 126 for an expense that is not a number (nothing changed).
    bool ComputeInvoiceTotals();
    void recomputeIfExpensesChanged();
    void showBreakdown();
    void cmdModificaIva_Click();
    bool LoadInvoice();
    bool LoadInvoiceRows();

    InvoiceHeader gatherHeader() const;

    bool m_blnAcc = true;

    // The model: the rows in document order, the removed stored rows, and
    // whether the stored rows were read (at most once per opening).
    QList<InvoiceRow> m_rows;
    QList<qint64> m_removedRowIds;
    bool m_blnTotalsShown = false;  // the VAT grid holds totals (computed or loaded)
    InvoiceTotals m_totals;
    VatBreakdown m_breakdown;

    // The records looked up.
    std::optional<FoundParty> m_customer;
    std::optional<FoundPaymentTerm> m_payment;
    std::optional<FoundBank> m_bank;
    std::optional<FoundVatCode> m_vat;
    std::optional<FoundTransportReason> m_reason;
    std::optional<FoundDestination> m_destination;
    std::optional<FoundQuote> m_quote;
    QString m_strQuoteYear;  // the year of a quote picked in its list, until the copy reads it
    InvoiceHeader m_loaded;

    // Step 0
    SalesHeaderStep *m_header = nullptr;
    SalesHeaderStep::Controls m_hdr;  // its controls
    CodeField *m_fldPreventivo = nullptr;
    // Step 1
    QComboBox *cmbTipoArticolo = nullptr;
    QLineEdit *txtCodArticolo = nullptr;
    QPlainTextEdit *txtDescArticolo = nullptr;
    SalesRowEditor *m_rowEditor = nullptr;
    QLineEdit *txtUnitaMisura = nullptr;
    AmountField *m_fldQuantita = nullptr;
    QLineEdit *txtColli = nullptr;
    QPushButton *cmdSalva = nullptr;
    QPushButton *cmdModifica = nullptr;
    QPushButton *cmdCancella = nullptr;
    QPushButton *cmdPrecQuantita = nullptr;
    QPushButton *cmdSuccQuantita = nullptr;
    FlexGrid *flexMainQuantita = nullptr;
    // Step 2
    SalesPriceEditor *m_priceEditor = nullptr;
    FlexGrid *flexMainPrezzo = nullptr;
    AmountField *m_fldPrezzo = nullptr;
    AmountField *m_fldSconto = nullptr;
    QPushButton *cmdPrezza = nullptr;
    QPushButton *cmdPrecPrezzo = nullptr;
    QPushButton *cmdSuccPrezzo = nullptr;
    AmountField *m_fldSpeseBanca = nullptr;
    AmountField *m_fldTrasporto = nullptr;
    FlexGrid *flexIva = nullptr;
    QPushButton *cmdModificaIva = nullptr;
    QLabel *lblTotMerce = nullptr;
    QLabel *lblTotale = nullptr;
    QCheckBox *chkStampaScadenze = nullptr;
    QWidget *picFocus = nullptr;
    // Step 3
    SalesWithholdingStep *m_withholdingStep = nullptr;
    // Step 4
    SplitDateField *m_datRitiro = nullptr;
    SplitDateField *m_datInizioTrasporto = nullptr;
    QComboBox *cmbOraInizioTrasporto = nullptr;
    CodeField *m_fldPorto = nullptr;
    CodeField *m_fldVettore = nullptr;
    CodeField *m_fldDestinazione = nullptr;
    CodeField *m_fldSpedizione = nullptr;
    CodeField *m_fldAspBeni = nullptr;
    AmountField *m_fldPeso = nullptr;
    QCheckBox *chkSommaQuantitaArt = nullptr;
    QPlainTextEdit *txtNote = nullptr;
    QLineEdit *txtPesoInt = nullptr;
    QLineEdit *txtPesoDec = nullptr;
    QLineEdit *txtColliTot = nullptr;
    // Step 5
    QLabel *lblMessaggio = nullptr;
    QCheckBox *chkAnteprimaFattura = nullptr;
};
