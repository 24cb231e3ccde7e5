#pragma once
// frmWizAnaFatturaDiff: the wizard that creates or modifies a deferred
// invoice ("DIF"), the invoice of one customer's delivery notes. Steps: 0
// header, 1 rows (one grid: a group per delivery note under its header line,
// groups of free rows under "Articolo/i") with prices, expenses and VAT,
// 2 withholding tax (only while chkEnableRitAcc is ticked), 3 finish. The
// grid shows the lines of deferredinvoice.h; the save links the delivery
// notes to the invoice in the same transaction.
#include "core/lookups.h"
#include "sales/invoices/data/deferredinvoice.h"
#include "sales/invoices/data/invoicerecord.h"
#include "sales/invoices/data/invoicetotals.h"
#include "ui/codefield.h"
#include "sales/wizard/salesdocumentwizard.h"
#include "sales/wizard/salesheaderstep.h"

#include <optional>

class AmountField;
class CodeField;
class FlexGrid;
class SalesPriceEditor;
class SalesWithholdingStep;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class SplitDateField;

class frmWizAnaFatturaDiff : public SalesDocumentWizard
{
    Q_OBJECT
public:
    // enmActionForm 1 new, 2 modify. -1 when the invoice was saved, else 0;
    // blnPreviewDoc tells whether the preview was asked for.
    static int RunMe(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, bool &blnPreviewDoc,
                     const QString &strNumFattura = QString(), const QString &strIdentityFattura = QString());

private:
    frmWizAnaFatturaDiff(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strNumFattura,
                         const QString &strIdentityFattura);
    ~frmWizAnaFatturaDiff() override;

    void buildHeaderStep();
    void buildRowsStep();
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
    bool ResolveDeferredInvoiceCode();
    void applyCustomer(const FoundParty &party);
    // The customer's lines and record emptied; with blnDefaults a new
    // invoice's payment term, bank and VAT code too.
    void clearCustomer(bool blnDefaults);
    void readRecord(LookupKind kind);

    // Rows
    void ResetWizardGrids();
    void showLines(int intCurrent, bool blnScroll);
    bool blnAttachAutomatically();
    bool LoadDdtRows(const QList<qint64> &lstNumbers);
    bool LoadDeferredInvoiceRows();
    void cmdAllegaDDT_Click();
    void cmdInsArticolo_Click();
    void cmdRimuovi_Click();
    void cmdModifica_Click();
    bool ComputeDeferredInvoiceTotals();
    void recomputeIfExpensesChanged();
    void cmdModificaIva_Click();
    int intCurrentLine() const;

    // Load and save
    bool LoadDeferredInvoice();
    InvoiceHeader gatherHeader() const;

    // The grid's lines, the removed rows' identities (cmdRimuovi's list),
    // whether the stored rows were read (once per opening).
    QList<DeferredLine> m_lines;
    QList<qint64> m_removed;
    bool m_blnShowing = false;
    VatBreakdown m_breakdown;
    bool m_blnVatFilled = false;       // flexIva holds figures
    bool m_blnRowsUnreadable = false;  // a VAT code's resolution found the stored rows unreadable

    // What the header's codes resolved to (the lookup records, or the copies
    // a stored invoice keeps): customer, reason, payment, bank, VAT.
    InvoiceHeader m_tags;
    DocumentVatCode m_vatCode;
    bool m_blnCustomer = false;

    // Step 0
    SalesHeaderStep *m_header = nullptr;
    SalesHeaderStep::Controls m_hdr;  // its controls
    QRadioButton *optManuale = nullptr;
    QRadioButton *optAutomatico = nullptr;
    // Step 1
    FlexGrid *flexMain = nullptr;
    QPushButton *cmdAllegaDDT = nullptr;
    QPushButton *cmdInsArticolo = nullptr;
    QPushButton *cmdModifica = nullptr;
    QPushButton *cmdRimuovi = nullptr;
    SalesPriceEditor *m_priceEditor = nullptr;
    QPushButton *cmdPrecedente = nullptr;
    QPushButton *cmdSuccessivo = nullptr;
    QPushButton *cmdPrezza = nullptr;
    AmountField *m_fldPrezzo = nullptr;
    AmountField *m_fldSconto = nullptr;
    AmountField *m_fldSpeseBanca = nullptr;
    AmountField *m_fldTrasporto = nullptr;
    FlexGrid *flexIva = nullptr;
    QPushButton *cmdModificaIva = nullptr;
    QLabel *lblTotMerce = nullptr;
    QLabel *lblTotale = nullptr;
    QCheckBox *chkStampaScadenze = nullptr;
    QWidget *picFocus = nullptr;
    // Step 2
    SalesWithholdingStep *m_withholdingStep = nullptr;
    // Step 3
    QLabel *lblMessaggio = nullptr;
    QCheckBox *chkAnteprimaFattura = nullptr;
};
