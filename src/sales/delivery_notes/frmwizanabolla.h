#pragma once
// frmWizAnaBolla: the wizard that creates or modifies a delivery note
// ("DDT") of the working year. Steps: 0 header with its nine code fields,
// 1 rows, 2 prices, 3 transport data, 4 finish. The note is kept as the
// model of deliverynoterecord.h; the two grids show its rows at the same
// index.
#include "core/lookups.h"
#include "sales/delivery_notes/data/deliverynoterecord.h"
#include "ui/codefield.h"
#include "sales/wizard/salesdocumentwizard.h"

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
class SplitDateField;

class frmWizAnaBolla : public SalesDocumentWizard
{
    Q_OBJECT
public:
    // enmActionForm 1 new, 2 modify (strNumBolla, strIdentityBolla of the
    // note). -1 when the note was saved, else 0; blnPreviewDoc tells whether
    // its preview was asked for.
    static int RunMe(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, bool &blnPreviewDoc,
                     const QString &strNumBolla = QString(), const QString &strIdentityBolla = QString());

private:
    frmWizAnaBolla(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strNumBolla,
                   const QString &strIdentityBolla);
    ~frmWizAnaBolla() override;

    void buildHeaderStep();
    void buildRowsStep();
    void buildPricesStep();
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
    void showSaveErrorStep(int intErrStep) override;

    // Header
    bool ResolveDdtCode(bool blnShowMsg);
    void showCustomer(const DdtCustomer &customer);
    void applyCustomer(const FoundParty &party);
    void clearCustomer();
    DbRows copyQuote(const QString &strNumber);

    // Rows and prices
    void ResetWizardGrids();
    // The rows into both grids; a row intCurrent (0-based) given becomes
    // current in both, with its price shown.
    void showRows(int intCurrent = -1, bool blnScroll = true);
    void afterRowsChanged();
    void SumQuantitiesIntoWeight();
    void ComputeDdtTotal();

    // Load and save
    bool LoadDdt();
    bool LoadDdtArticles();
    DeliveryNoteHeader gatherHeader() const;
    void writeCallerRow(const DeliveryNoteHeader &h, qint64 lngId);

    // The model: the rows in document order, the removed rows' ids, and
    // whether the stored rows were read (at most once per opening).
    QList<DeliveryNoteRow> m_rows;
    QList<qint64> m_removedRowIds;

    // The records the codes resolved to.
    std::optional<DdtCustomer> m_customer;
    std::optional<DdtDestination> m_destination;  // only from a lookup or a pick
    struct QuoteReference
    {
        QString date;  // dd/mm/yyyy
        int year = 0;
    };
    std::optional<QuoteReference> m_quote;
    QString m_strQuoteYear;  // the year of a quote picked in its list, until the copy reads it
    DeliveryNoteHeader m_loaded;

    // Step 0
    QLineEdit *txtNumeroDDT = nullptr;
    QPushButton *cmdModificaNumeroDDT = nullptr;
    SplitDateField *m_datDDT = nullptr;
    CodeField *m_fldPreventivo = nullptr;
    CodeField *m_fldCausale = nullptr;
    CodeField *m_fldCliente = nullptr;
    QPlainTextEdit *txtDescCliente = nullptr;
    CodeField *m_fldPorto = nullptr;
    CodeField *m_fldPagamento = nullptr;
    CodeField *m_fldVettore = nullptr;
    CodeField *m_fldDestinazione = nullptr;
    CodeField *m_fldSpedizione = nullptr;
    CodeField *m_fldAspBeni = nullptr;
    // Step 1
    QComboBox *cmbTipoArticolo = nullptr;
    QLineEdit *txtCodArticolo = nullptr;
    QPlainTextEdit *txtDescArticolo = nullptr;
    QLineEdit *txtUnitaMisura = nullptr;
    AmountField *m_fldQuantita = nullptr;
    QLineEdit *txtColli = nullptr;
    QPushButton *cmdSalva = nullptr;
    QPushButton *cmdModifica = nullptr;
    QPushButton *cmdCancella = nullptr;
    QPushButton *cmdPrecedente = nullptr;
    QPushButton *cmdSuccessivo = nullptr;
    FlexGrid *flexArticoli = nullptr;
    SalesRowEditor *m_rowEditor = nullptr;
    // Step 2
    SalesPriceEditor *m_priceEditor = nullptr;
    FlexGrid *flexMainPrezzo = nullptr;
    AmountField *m_fldPrezzo = nullptr;
    AmountField *m_fldSconto = nullptr;
    QPushButton *cmdPrezza = nullptr;
    QPushButton *cmdPrecPrezzo = nullptr;
    QPushButton *cmdSuccPrezzo = nullptr;
    QLabel *lblTotBolla = nullptr;
    QWidget *picFocus = nullptr;
    // Step 3
    QPlainTextEdit *txtNote = nullptr;
    SplitDateField *m_datRitiro = nullptr;
    SplitDateField *m_datInizioTrasporto = nullptr;
    QComboBox *cmbOraInizioTrasporto = nullptr;
    AmountField *m_fldPeso = nullptr;
    QCheckBox *chkSommaQuantitaArt = nullptr;
    QLineEdit *txtColliTot = nullptr;
    QCheckBox *chkStampaPrezzi = nullptr;
    QCheckBox *chkNonAllegare = nullptr;
    // Step 4
    QLabel *lblMessaggio = nullptr;
    QCheckBox *chkAnteprimaDDT = nullptr;
};
