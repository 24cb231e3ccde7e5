#pragma once
// SalesHeaderStep: the header step of the sales documents, written once.
//
// Every sales wizard's header opens with the document's number (digits
// only), the button that unlocks it on a stored document and the date: the
// line is made here (mBuildNumberLine). The invoices and the credit note go
// on with the same fields: the transport reason, the customer with its
// description box and its refresh button, the payment term, the bank, the
// VAT code, the order reference and the withholding switch. The editor makes
// and lays them out, keeps their order of Tab, the checks of Next, a stored
// document's locked boxes and the customer's defaults (payment term, bank
// with its agency, VAT code).
//
// The member says, as configuration, the names, captions and places of its
// line and rows; as hooks, what a customer found does and what its
// refresh does.
//
// What the code boxes of a header take is written here once for every
// sales wizard: the customer's box digits only (the customer field of the
// family), every other box any character, the quote's too. A code that is
// no number, for a master keyed by number (the bank, the quote), is not
// found: its master's message, the box emptied.
#include "ui/codefield.h"
#include "ui/documentwizard.h"
#include "ui/wizardcontrols.h"

#include <QObject>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SalesDocumentWizard;
class SplitDateField;
struct FoundParty;

class SalesHeaderStep : public QObject
{
    Q_OBJECT
public:
    // The number line: "caption" number box, the unlock button, "caption"
    // date.
    struct NumberLine
    {
        const char *numberName = "txtNumeroDoc";
        QString strNumberCaption = QStringLiteral("Numero:");
        int intLabelW = 120;
        int intNumberX = 130;
        int intNumberW = 80;
        int intNumberMax = 10;
        const char *modifyName = "cmdModificaNumeroDoc";
        QString strModifyCaption = QStringLiteral("...");
        QString strModifyTip{};
        int intModifyX = 214;
        int intModifyW = 24;
        // The button's own focus policy (none: as made), and the one the
        // unlocked box gets (none: as it has).
        std::optional<Qt::FocusPolicy> modifyFocus = Qt::NoFocus;
        std::optional<Qt::FocusPolicy> unlockedFocus = Qt::ClickFocus;
        QString strDateCaption = QStringLiteral("Data:");
        int intDateLabelX = 300;
        int intDateLabelW = 40;
        QString strDateName = QStringLiteral("Doc");
        int intDateX = 344;
    };
    struct NumberControls
    {
        QLineEdit *number = nullptr;
        QPushButton *modify = nullptr;
        SplitDateField *date = nullptr;
    };
    // The number line of any sales wizard on frame f, at y 24.
    static NumberControls mBuildNumberLine(SalesDocumentWizard *wizard, QWidget *f, const NumberLine &line);
    // The customer's refresh button "A" with its tooltip, hidden until a
    // stored document puts it in the find button's place; a click runs
    // fnRefresh.
    static QPushButton *mRefreshButton(QWidget *f, std::optional<Qt::FocusPolicy> focus,
                                       const std::function<void()> &fnRefresh);
    // The quote a new document is taken from: "Preventivo:" (intLabelW
    // wide) and its code field at y. A number confirmed runs fnCopy; the
    // year of a quote picked in its list waits in strYear for the copy
    // (empty: the working year), and a pick is confirmed at once, the focus
    // back in the box after it.
    static CodeField *mQuoteField(SalesDocumentWizard *wizard, QWidget *f, int y,
                                  const WizardControls::CodeFieldPlace &place, int intLabelW,
                                  const CodeField::LookupFn &fnCopy, QString &strYear);

    struct Config
    {
        NumberLine line{};
        QString strNumberAt{};
        QString strDateAt{};
        std::function<bool(const QString &)> fnNumberValid{};
        WizardControls::CodeFieldPlace place{};
        int yReason = 84;
        int yCustomer = 114;
        QRect customerRect{};
        // The customer's pick resolves it (a lookup of the code picked).
        bool blnCustomerChosen = true;
        bool blnCustomerErrorShown = false;
        int yPayment = 194;
        int yBank = 224;
        int yVat = 254;
        int yOrderRef = 284;
        int intOrderRefX = 130;
        int intOrderRefW = 300;
        int yWithholding = 320;
        QString strWithholdingCaption = QStringLiteral("Fattura con ritenuta &d'acconto");
        int intWithholdingW = 260;
    };
    struct Hooks
    {
        // A customer found (or read again by the refresh).
        std::function<void(const FoundParty &)> apply;
        // The customer's code not found.
        std::function<void()> failed;
    };

    // The invoices' header: "Num. Fattura:", "Modifica", "Data Fattura:",
    // the number checked as digits, named "Numero Fattura".
    static Config invoiceConfig();

    SalesHeaderStep(SalesDocumentWizard *wizard, int intStep, const Config &config, const Hooks &hooks);

    // The header's controls, for the member's own steps and its save.
    struct Controls
    {
        QLineEdit *txtNumber = nullptr;
        QPushButton *cmdModifyNumber = nullptr;
        SplitDateField *date = nullptr;
        CodeField *reason = nullptr;
        CodeField *customer = nullptr;
        QPlainTextEdit *txtCustomer = nullptr;
        QPushButton *cmdRefresh = nullptr;
        CodeField *payment = nullptr;
        CodeField *bank = nullptr;
        CodeField *vat = nullptr;
        QLineEdit *txtOrderRef = nullptr;
        QCheckBox *chkWithholding = nullptr;
    };
    const Controls &controls() const { return m_c; }


    // The step's order of Tab: the number (a new document), the date,
    // lstAfterDate, the reason, the customer (a new document), the payment
    // term, bank, VAT code and order reference, lstBeforeSwitch, the switch.
    QList<QWidget *> tabStops(const QList<QWidget *> &lstAfterDate = {},
                              const QList<QWidget *> &lstBeforeSwitch = {}) const;
    QWidget *firstField() const;
    // The checks of Next: the number, the date, the reason, the customer,
    // the payment term and the VAT code filled and valid.
    QList<WizardCheck> checks() const;
    // A stored document: the number and the customer (and lstOthers)
    // locked, the unlock button shown, the refresh in the find button's
    // place.
    void openStored(const QList<QLineEdit *> &lstOthers = {});
    // The customer's payment term, bank (its text with the agency) and VAT
    // code into their boxes; a default the customer lacks empties its box.
    void showCustomerDefaults(const FoundParty &p);

private:
    SalesDocumentWizard *m_wizard = nullptr;
    Config m_config;
    Hooks m_hooks;
    Controls m_c;
};
