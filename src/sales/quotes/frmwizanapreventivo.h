#pragma once
// frmWizAnaPreventivo: the wizard that creates or modifies a quote of the
// working year. Steps: 0 header, 1 rows, 2 prices and VAT mode, 3 notes,
// 4 finish. The quote is kept as the model of quoterecord.h; the grids show
// its rows and notes, and the family's list editor drives both.
#include "sales/quotes/data/quoterecord.h"
#include "sales/wizard/salesdocumentwizard.h"

#include <optional>

class AmountField;
class CodeField;
class FlexGrid;
class ListRowEditor;
class SalesPriceEditor;
class SalesRowEditor;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class SplitDateField;

class frmWizAnaPreventivo : public SalesDocumentWizard
{
    Q_OBJECT
public:
    // enmActionForm 1 new, 2 modify. -1 when the quote was saved, else 0;
    // blnPreviewDoc tells whether the preview was asked for.
    static int RunMe(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, bool &blnPreviewDoc,
                     const QString &strNumDoc = QString(), const QString &strIdentityDoc = QString());

private:
    frmWizAnaPreventivo(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strNumDoc,
                        const QString &strIdentityDoc);
    ~frmWizAnaPreventivo() override;

    void buildHeaderStep();
    void buildRowsStep();
    void buildPricesStep();
    void buildNotesStep();
    void buildFinishStep();

    // SalesDocumentWizard
    void formLoad() override;
    int nextStep(int intFrom, bool blnForward) const override;
    QList<WizardCheck> stepChecks(int intStep) override;
    QList<QWidget *> stepTabOrder(int intStep) const override;
    QWidget *stepFirstField(int intStep) const override;
    bool saveDocument(int &intErrStep) override;
    void showSaveErrorStep(int intErrStep) override;

    // Header
    void showCustomer(const QuoteCustomer &customer);
    void applyCustomer(const FoundParty &party);
    void clearCustomer();
    void showPayment(const QString &strCode, const std::optional<QuotePayment> &payment);
    void cmdAggiornaCliente_Click();

    // Rows
    void showRows(int intCurrent, bool blnScroll);

    // Prices
    void ComputeQuoteTotal();

    // Notes
    bool storeNote(int intIndex);
    void showNotes(int intCurrent, bool blnScroll);

    // Load
    bool LoadQuote();
    bool LoadQuoteRows();
    bool LoadQuoteNotes();

    Quote gatherQuote() const;


    // The model: rows and notes in grid order; each stored list is read at
    // most once per opening, so that nothing a grid shows is deleted by the
    // save.
    QList<QuoteRow> m_rows;
    QList<QuoteNote> m_notes;
    bool m_blnNotesLoaded = false;
    // The customer's and the payment term's copies (the LookupTags); the
    // article's unit.
    std::optional<QuoteCustomer> m_customer;
    std::optional<QuotePayment> m_payment;

    SalesRowEditor *m_rowEditor = nullptr;
    ListRowEditor *m_noteEditor = nullptr;

    // Step 0
    QLineEdit *txtNumeroDoc = nullptr;
    QPushButton *cmdModificaNumeroDoc = nullptr;
    SplitDateField *m_datDoc = nullptr;
    CodeField *m_fldCliente = nullptr;
    QPlainTextEdit *txtDescCliente = nullptr;
    QPushButton *cmdAggiornaCliente = nullptr;
    CodeField *m_fldPagamento = nullptr;
    QLineEdit *txtOggetto = nullptr;
    QLineEdit *txtAttenzione = nullptr;
    QLineEdit *txtConsegna = nullptr;
    QLineEdit *txtNotaChiusura = nullptr;
    QCheckBox *chkFirma = nullptr;
    // Step 1
    QComboBox *cmbTipoArticolo = nullptr;
    QLineEdit *txtCodArticolo = nullptr;
    QPlainTextEdit *txtDescArticolo = nullptr;
    AmountField *m_fldQuantita = nullptr;
    QLineEdit *txtUnitaMisura = nullptr;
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
    QComboBox *cmbIva = nullptr;
    QLineEdit *txtDescIva = nullptr;
    QLabel *lblTotale = nullptr;
    QWidget *picFocus = nullptr;
    // Step 3
    FlexGrid *flexNote = nullptr;
    QLineEdit *txtTitolo = nullptr;
    QPlainTextEdit *txtDescrizione = nullptr;
    QPushButton *cmdNoteAggiungi = nullptr;
    QPushButton *cmdNoteModifica = nullptr;
    QPushButton *cmdNoteRimuovi = nullptr;
    QPushButton *cmdNotePrecedente = nullptr;
    QPushButton *cmdNoteSuccessivo = nullptr;
    QLabel *lblNoteModifica = nullptr;
    // Step 4
    QLabel *lblMessaggio = nullptr;
    QCheckBox *chkAnteprimaDoc = nullptr;
};
