#pragma once
// frmWizAnaFatturaAccImm: the wizard that creates or modifies an
// accompanying ("ACC") or immediate ("IMM") sales invoice. Steps: 0 header,
// 1 rows, 2 prices and totals, 3 withholding tax, 4 transport (ACC only),
// 5 finish. The invoice is kept as the model of invoicerecord.h; the grids
// show its rows.
#include "core/lookups.h"
#include "sales/invoices/data/invoicerecord.h"
#include "sales/invoices/data/invoicetotals.h"
#include "ui/documentwizard.h"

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
class SplitDateField;

class frmWizAnaFatturaAccImm : public DocumentWizard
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

    // DocumentWizard
    void formLoad() override;
    QWidget *firstField() override;
    int nextStep(int intFrom, bool blnForward) const override;
    QList<WizardCheck> stepChecks(int intStep) override;
    void prepareStep(int intStep) override;
    QList<QWidget *> stepTabOrder(int intStep) const override;
    QWidget *stepFirstField(int intStep) const override;
    void memberKeyDown(QKeyEvent *e) override;
    bool saveDocument(int &intErrStep) override;
    void showSaveErrorStep(int intErrStep) override;
    bool blnPreviewAsked() const override;

    // Header
    void applyCustomer(const FoundParty &party);
    bool ResolveInvoiceCode(bool blnShowMsg);
    void clearCustomer();
    void cmdAggiornaCliente_Click();

    // Rows and prices
    void ResetWizardGrids();
    void showRows();
    void cmdSalva_Click();
    void cmdCancella_Click();
    void cmdModifica_Click();
    void moveRow(int intDelta);
    void movePriceRow(int intDelta);
    void ShowPriceRow(bool blnLoud);
    void cmdPrezza_Click();
    bool ApplyRowPrice(bool blnQuiet);
    void ComputeInvoiceTotals();
    void showBreakdown();
    double expense(const AmountField *field) const;
    bool ComputeWithholding(bool blnShowMsg);
    bool LoadInvoice();
    bool LoadInvoiceRows();

    InvoiceHeader gatherHeader() const;

    int m_enmActionForm = 0;
    bool m_blnAcc = true;
    QPointer<FlexGrid> m_callerGrid;
    QPointer<QLabel> m_callerPanel;
    QString m_strNumFattura;
    QString m_strIdentityFattura;

    // The model: the rows in document order, the removed stored rows, and
    // whether the stored rows were read (at most once per opening).
    QList<InvoiceRow> m_rows;
    QList<qint64> m_removedRowIds;
    bool m_blnRowsLoaded = false;
    int m_intEditRow = -1;  // the row being edited, -1 adding
    InvoiceTotals m_totals;
    VatBreakdown m_breakdown;
    QString m_strGoodsShownForWithholding;
    WithholdingResult m_withholding;

    // The records looked up.
    std::optional<FoundParty> m_customer;
    std::optional<FoundPaymentTerm> m_payment;
    std::optional<FoundBank> m_bank;
    std::optional<FoundVatCode> m_vat;
    std::optional<FoundTransportReason> m_reason;
    InvoiceHeader m_loaded;

    // Step 0
    QLineEdit *txtNumeroFattura = nullptr;
    QPushButton *cmdModificaNumeroFatt = nullptr;
    QPushButton *cmdAggiornaCliente = nullptr;
    SplitDateField *m_datFattura = nullptr;
    CodeField *m_fldCausale = nullptr;
    CodeField *m_fldCliente = nullptr;
    QPlainTextEdit *txtDescCliente = nullptr;
    CodeField *m_fldPagamento = nullptr;
    CodeField *m_fldBanca = nullptr;
    CodeField *m_fldIva = nullptr;
    QLineEdit *txtRifOrdine = nullptr;
    QCheckBox *chkEnableRitAcc = nullptr;
    // Step 1
    QComboBox *cmbTipoArticolo = nullptr;
    QLineEdit *txtCodArticolo = nullptr;
    QLineEdit *txtDescArticolo = nullptr;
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
    FlexGrid *flexMainPrezzo = nullptr;
    AmountField *m_fldPrezzo = nullptr;
    AmountField *m_fldSconto = nullptr;
    QPushButton *cmdPrezza = nullptr;
    QPushButton *cmdPrecPrezzo = nullptr;
    QPushButton *cmdSuccPrezzo = nullptr;
    AmountField *m_fldSpeseBanca = nullptr;
    AmountField *m_fldTrasporto = nullptr;
    FlexGrid *flexIva = nullptr;
    QLabel *lblTotMerce = nullptr;
    QLabel *lblTotale = nullptr;
    QCheckBox *chkStampaScadenze = nullptr;
    QWidget *picFocus = nullptr;
    // Step 3
    QLabel *lblTotMerceRitAcc = nullptr;
    AmountField *m_fldImponibileRitAcc = nullptr;
    AmountField *m_fldAliquotaRitAcc = nullptr;
    QLabel *lblRitAcc = nullptr;
    QLabel *lblNettoDaPagare = nullptr;
    // Step 4
    SplitDateField *m_datRitiro = nullptr;
    SplitDateField *m_datInizioTrasporto = nullptr;
    QComboBox *cmbOraInizioTrasporto = nullptr;
    CodeField *m_fldPorto = nullptr;
    CodeField *m_fldVettore = nullptr;
    QLineEdit *txtNote = nullptr;
    QLineEdit *txtPesoInt = nullptr;
    QLineEdit *txtPesoDec = nullptr;
    QLineEdit *txtColliTot = nullptr;
    // Step 5
    QLabel *lblMessaggio = nullptr;
    QCheckBox *chkAnteprimaFattura = nullptr;
};
