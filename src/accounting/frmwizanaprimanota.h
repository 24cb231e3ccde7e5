#pragma once
// frmWizAnaPrimaNota ("Registrazione Prima Nota"): the wizard in which one
// registration of the general journal is entered. Steps: 0 the header, 1
// the VAT lines (only for the movements VE, NC, AC and NF: a GE
// registration goes from the header straight to the account lines and
// back), 2 the account lines, 3 the finish page. The registration lives in
// the window's controls until the save: the header boxes, the grids of the
// two line editors (journallineeditors.h) and the records the lookups left.
#include "accounting/data/journalstore.h"
#include "accounting/data/purchaserow.h"
#include "accounting/journallineeditors.h"
#include "ui/documentwizard.h"

#include <QPointer>

#include <optional>

class AmountField;
class CodeField;
class FlexGrid;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SplitDateField;

class frmWizAnaPrimaNota : public DocumentWizard
{
    Q_OBJECT
public:
    // enmActionForm 1 new registration (2 modify: the load comes with the
    // save). True when a registration was saved.
    static bool RunMe(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                      const QString &strNumRegistrazione = QString(),
                      const QString &strIdentityRegistrazione = QString());

    // The routine that resolves the pending code of any code box of the
    // wizard: True when its code is empty or was found (and applied).
    bool ResolveJournalCode(bool blnShowMsg);

private:
    frmWizAnaPrimaNota(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                       const QString &strNumRegistrazione, const QString &strIdentityRegistrazione);
    ~frmWizAnaPrimaNota() override;

    void buildHeaderStep();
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
    bool eventFilter(QObject *o, QEvent *e) override;
    bool saveDocument(int &intErrStep) override;
    QLineEdit *saveErrorField(int intErrStep) const override;

    // The save: true when the registration was stored and shown in the
    // caller's list; intErrStep 1 number, 2 date, 3 document number or
    // protocol sends the user back to that box.
    bool SaveJournalEntry(int &intErrStep);
    // Its parts: the registration as the window holds it,
    // the checks made before the first write (false: refused, with the
    // message shown and intErrStep set; conn closed), the supplier of a
    // purchase and the row written into the caller's list.
    JournalEntry gatherEntry(const QString &strNumber) const;
    bool blnSaveChecksPass(DbConn &conn, const JournalEntry &e, int &intErrStep);
    bool blnPurchaseSupplier(const JournalEntry &e, std::optional<PurchaseSupplier> &supplier);
    void showInCallersList(const JournalEntry &e, qint64 lngId);
    // The stored registration into the window (modification); false (with
    // its message) when it cannot be read or no longer exists.
    bool LoadJournalEntry();

    // The movement of the resolved reason, upper-cased; "" without one.
    QString strMovement() const;
    bool blnHasVat() const;
    bool blnModifying() const { return m_enmActionForm == 2; }
    void ResetWizardGrids();

    // The check blocks of the step moves.
    void addNumberAndDateChecks(QList<WizardCheck> &checks);
    void addTotalCheck(QList<WizardCheck> &checks);

    // ResolveJournalCode, by kind.
    bool resolveReason();
    bool resolveParty(LookupKind kind);
    bool resolveHeaderField(CodeField *fld);
    void applyReason(const QString &strMovement, const DbRows &lines, const DbRows &accounts);
    void clearParty();
    void setPaymentRecord(const QString &strCode, const QString &strDescription);
    void setVatRecord(const QString &strDescription, const QString &strRate, bool blnOutOfScope,
                      const QString &strShare);
    // The party box: its kind by the movement (none without one).
    LookupKind partyKind() const;
    void cmdTrovaCliFor_Click();

    int m_enmActionForm = 0;
    QPointer<FlexGrid> m_callerGrid;
    QPointer<QLabel> m_callerPanel;
    QString m_strNumRegistrazione;
    QString m_strIdentityRegistrazione;
    // The registration loaded for modification: its identity and protocol.
    qint64 m_lngLoadedId = 0;
    QString m_strLoadedProtocol;
    // The purchase document of a loaded purchase registration, as stored:
    // its codes and its own copies of their masters' texts.
    std::optional<PurchaseRowTexts> m_storedPurchase;

    // The records the lookups left (the Tags of the description boxes).
    QString m_strReasonMovement;       // Tag of txtDescCausaleCont
    QStringList m_lstPayment;          // Tag of txtDescPagamento
    VatCodeTag m_vatCode;              // Tag of txtDescIva (rate "0" out of scope)
    DbRows m_reasonLines;              // the model lines of the reason looked up last
    DbRows m_reasonAccounts;
    // The marks.
    bool m_blnNumericDocNumber = false;  // Tag of txtNumeroDoc
    bool m_blnDocDateChanged = false;    // Tag of lblDataDoc
    bool m_blnPaymentChanged = false;    // Tag of txtCodPagamento
    QString m_strTotalText;              // the total the header check read ("122,00")

    VatLineEditor *m_vat = nullptr;
    AccountLineEditor *m_accounts = nullptr;

    // Step 0
    QLineEdit *txtNumeroRegistrazione = nullptr;
    QPushButton *cmdModificaNumeroReg = nullptr;
    SplitDateField *m_datReg = nullptr;
    CodeField *m_fldCausale = nullptr;
    QLineEdit *txtProtocollo = nullptr;
    QLineEdit *txtNumeroDoc = nullptr;
    SplitDateField *m_datDoc = nullptr;
    QLineEdit *txtCodCliFor = nullptr;
    QPushButton *cmdTrovaCliFor = nullptr;
    QPlainTextEdit *txtDescCliFor = nullptr;
    CodeField *m_fldPagamento = nullptr;
    CodeField *m_fldIva = nullptr;
    AmountField *m_fldTotReg = nullptr;
    // Step 3
    QLabel *lblMessaggio = nullptr;
};
