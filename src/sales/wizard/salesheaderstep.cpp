/*
 * Builds the header fields of a sales document on one wizard step and answers the wizard's
 * questions about them: Tab order, first field, checks, locked boxes. The constructor lays out the
 * rows from a stored copy of the configuration and keeps the controls in m_c, which the other
 * methods read. The code fields resolve through the wizard's code host, and a customer found comes
 * back through the apply hook. The same controls serve new and stored documents; openStored must
 * be called for a stored one, as the unlock and refresh buttons start hidden. The static builders
 * need no instance, so a wizard with a different header can use them alone.
 */
#include "sales/wizard/salesheaderstep.h"

#include "core/lookups.h"
#include "sales/invoices/data/salesparty.h"
#include "sales/wizard/salesdocumentwizard.h"
#include "search/searchwindows.h"
#include "ui/amountfield.h"
#include "ui/codefield.h"
#include "ui/lookups.h"
#include "ui/splitdatefield.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace WizardControls;

SalesHeaderStep::NumberControls SalesHeaderStep::mBuildNumberLine(SalesDocumentWizard *wizard, QWidget *f,
                                                                  const NumberLine &l)
{
    NumberControls c;
    label(f, l.strNumberCaption, 10, 24, l.intLabelW);
    c.number = box(f, l.numberName, l.intNumberX, 24, l.intNumberW, l.intNumberMax);
    AmountField::mSetDigitsOnly(c.number);
    c.modify = button(f, l.modifyName, l.strModifyCaption, l.intModifyX, 24, l.intModifyW);
    // An empty tip or an unset focus policy means the button stays as button() made it.
    if (!l.strModifyTip.isEmpty())
        c.modify->setToolTip(l.strModifyTip);
    if (l.modifyFocus)
        c.modify->setFocusPolicy(*l.modifyFocus);
    // Hidden on a new document, where the number is typed freely; openStored shows it once the
    // number box is locked.
    c.modify->hide();
    wizard->mUnlockOnClick(c.modify, c.number, l.unlockedFocus);
    label(f, l.strDateCaption, l.intDateLabelX, 24, l.intDateLabelW);
    c.date = SplitDateField::createFormA(f, l.strDateName);
    c.date->place(l.intDateX, 24);
    return c;
}

QPushButton *SalesHeaderStep::mRefreshButton(QWidget *f, std::optional<Qt::FocusPolicy> focus,
                                             const std::function<void()> &fnRefresh)
{
    // The position 0, 0 is provisional: openStored passes this button with the customer's find
    // button to mPutRefreshInFindPlace. Until then it is hidden, so the corner of the frame stays
    // clear.
    QPushButton *cmd = button(f, "cmdAggiornaCliente", QStringLiteral("A"), 0, 0, 24);
    cmd->setToolTip(QStringLiteral("Aggiorna Cliente"));
    if (focus)
        cmd->setFocusPolicy(*focus);
    cmd->hide();
    // The button is also the context object, so the connection ends when the button is destroyed.
    QObject::connect(cmd, &QPushButton::clicked, cmd, fnRefresh);
    return cmd;
}

CodeField *SalesHeaderStep::mQuoteField(SalesDocumentWizard *wizard, QWidget *f, int y, const CodeFieldPlace &place,
                                        int intLabelW, const CodeField::LookupFn &fnCopy, QString &strYear)
{
    label(f, QStringLiteral("Preventivo:"), 10, y, intLabelW);
    CodeFieldHost *host = wizard->codeHost();
    // The picker keeps this address and writes the year through it on a later pick, so the
    // caller's string must live as long as the field; a local variable would not do.
    QString *year = &strYear;
    CodeField *fld = codeField(f, host, lookupPreventivo, "Preventivo", y, place, fnCopy,
                               [year](QString &strNumber, QString &strDate) {
                                   return frmListSearchPreventivi::RunMe(strNumber, strDate, *year);
                               });
    // A pick is treated like a typed code: the quote lookup is marked pending and resolved at
    // once, which runs fnCopy. The focus moves last, after the copy has filled the step.
    fld->setChosen([host, fld] {
        host->setPending(lookupPreventivo);
        host->ResolveCodeFields();
        fld->txtCod()->setFocus();
    });
    return fld;
}

SalesHeaderStep::Config SalesHeaderStep::invoiceConfig()
{
    Config c;
    // Fields not named here keep the defaults of NumberLine. The wider captions still fit the
    // line: the unlock button runs from 214 to 284, before the date label at 300, and that label
    // ends at 396, before the date at 400.
    c.line = {.numberName = "txtNumeroFattura",
              .strNumberCaption = QStringLiteral("Num. Fattura:"),
              .modifyName = "cmdModificaNumeroFatt",
              .strModifyCaption = QStringLiteral("Modifica"),
              .intModifyW = 70,
              .strDateCaption = QStringLiteral("Data Fattura:"),
              .intDateLabelW = 96,
              .strDateName = QStringLiteral("Fattura"),
              .intDateX = 400};
    c.strNumberAt = QStringLiteral("Numero Fattura");
    c.strDateAt = QStringLiteral("Data Fattura");
    // Used by checks(), not while typing; the box itself is already held to digits by
    // mBuildNumberLine.
    c.fnNumberValid = &AmountField::mblnIsDigits;
    return c;
}

SalesHeaderStep::SalesHeaderStep(SalesDocumentWizard *wizard, int intStep, const Config &config, const Hooks &hooks)
    : QObject(wizard), m_wizard(wizard), m_config(config), m_hooks(hooks)
{
    QWidget *f = wizard->stepFrame(intStep);
    // Refers to the member copy, not to the parameter, since checks() reads the same configuration
    // long after the caller's object may be gone.
    const Config &c = m_config;
    const NumberControls line = mBuildNumberLine(wizard, f, c.line);
    m_c.txtNumber = line.number;
    m_c.cmdModifyNumber = line.modify;
    m_c.date = line.date;
    CodeFieldHost *host = wizard->codeHost();
    const int w = c.line.intLabelW;
    label(f, QStringLiteral("Causale:"), 10, c.yReason, w);
    m_c.reason = codeField(f, host, lookupCausale, "Causale", c.yReason, c.place, &mvntGetCausale,
                            &frmListSearchCausali::RunMe);
    label(f, QStringLiteral("Cliente:"), 10, c.yCustomer, w);
    // The lambda reads m_hooks when a customer is found, not now. The apply hook is called without
    // a test, so the owner must supply it; failed may be left empty.
    m_c.customer = wizard->mCustomerField(
        f, c.yCustomer, c.place, c.customerRect, m_c.txtCustomer,
        [this](const FoundParty &p) { m_hooks.apply(p); }, c.blnCustomerChosen, c.blnCustomerErrorShown);
    if (m_hooks.failed)
        m_c.customer->setFailed(m_hooks.failed);
    // The refresh shares the unlock button's focus policy, and its click goes through the wizard
    // rather than calling the apply hook directly.
    m_c.cmdRefresh = mRefreshButton(f, c.line.modifyFocus, [this] { m_wizard->mblnRefreshCustomer(); });
    label(f, QStringLiteral("Pagamento:"), 10, c.yPayment, w);
    m_c.payment = codeField(f, host, lookupPagamento, "Pagamento", c.yPayment, c.place, &mvntGetPagamento,
                             &frmListSearchPagamenti::RunMe);
    label(f, QStringLiteral("Banca:"), 10, c.yBank, w);
    m_c.bank = codeField(f, host, lookupBanca, "Banca", c.yBank, c.place, &mvntGetBanca, &frmListSearchBanche::pick);
    label(f, QStringLiteral("IVA:"), 10, c.yVat, w);
    m_c.vat = codeField(f, host, lookupCodiceIva, "Iva", c.yVat, c.place, &mvntGetCodiceIva,
                         &frmListSearchCodiciIva::RunMe);
    label(f, QStringLiteral("Rif. Ordine:"), 10, c.yOrderRef, w);
    m_c.txtOrderRef = box(f, "txtRifOrdine", c.intOrderRefX, c.yOrderRef, c.intOrderRefW, 50);
    m_c.chkWithholding = check(f, "chkEnableRitAcc", c.strWithholdingCaption, 10, c.yWithholding, c.intWithholdingW);
}

QList<QWidget *> SalesHeaderStep::tabStops(const QList<QWidget *> &lstAfterDate,
                                           const QList<QWidget *> &lstBeforeSwitch) const
{
    // Value 1 is a new document. The number and the customer join the order just in that case,
    // because openStored locks both boxes.
    const bool blnNew = m_wizard->m_enmActionForm == 1;
    QList<QWidget *> order;
    if (blnNew)
        order << m_c.txtNumber;
    order << m_c.date->txtDay() << lstAfterDate << m_c.reason->txtCod();
    if (blnNew)
        order << m_c.customer->txtCod();
    order << m_c.payment->txtCod() << m_c.bank->txtCod() << m_c.vat->txtCod() << m_c.txtOrderRef << lstBeforeSwitch
          << m_c.chkWithholding;
    return order;
}

QWidget *SalesHeaderStep::firstField() const
{
    // Follows the same test as tabStops, so the first field is also the first stop: the number
    // when new, otherwise the day of the date.
    return m_wizard->m_enmActionForm == 1 ? static_cast<QWidget *>(m_c.txtNumber) : m_c.date->txtDay();
}

QList<WizardCheck> SalesHeaderStep::checks() const
{
    // The bank and the order reference are left out of the list, so a document can go on without
    // them. The customer's box is passed twice, once as a required field and once as an argument
    // of its own.
    return SalesDocumentWizard::mHeaderChecks(m_c.txtNumber, m_config.strNumberAt, m_config.fnNumberValid,
                                              m_c.date, m_config.strDateAt,
                                              {{m_c.reason->txtCod(), QStringLiteral("Causale")},
                                               {m_c.customer->txtCod(), QStringLiteral("Cliente")},
                                               {m_c.payment->txtCod(), QStringLiteral("Pagamento")},
                                               {m_c.vat->txtCod(), QStringLiteral("IVA")}},
                                              m_c.customer->txtCod());
}

void SalesHeaderStep::openStored(const QList<QLineEdit *> &lstOthers)
{
    // The two header boxes are put in a temporary list first and lstOthers appended, so the
    // caller's list is not changed.
    m_wizard->mLockNamingBoxes(QList<QLineEdit *>{m_c.txtNumber, m_c.customer->txtCod()} << lstOthers);
    m_c.cmdModifyNumber->show();
    SalesDocumentWizard::mPutRefreshInFindPlace(m_c.customer->cmdTrova(), m_c.cmdRefresh);
}

void SalesHeaderStep::showCustomerDefaults(const FoundParty &p)
{
    m_c.payment->mShowOrClear(p.paymentCode, p.paymentDescription);
    // A bank needs both a nonzero id and a name. Id 7 with an empty name clears the box just as id
    // 0 does; with a name, the box shows "7" and the text made from name and branch.
    if (p.bankId == 0 || p.bankName.isEmpty())
        m_c.bank->mClear();
    else
        m_c.bank->mShow(QString::number(p.bankId), bankDescriptionText(p.bankName, p.bankBranch));
    m_c.vat->mShowOrClear(p.vatCode, p.vatDescription);
}
