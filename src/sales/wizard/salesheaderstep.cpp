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
    if (!l.strModifyTip.isEmpty())
        c.modify->setToolTip(l.strModifyTip);
    if (l.modifyFocus)
        c.modify->setFocusPolicy(*l.modifyFocus);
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
    QPushButton *cmd = button(f, "cmdAggiornaCliente", QStringLiteral("A"), 0, 0, 24);
    cmd->setToolTip(QStringLiteral("Aggiorna Cliente"));
    if (focus)
        cmd->setFocusPolicy(*focus);
    cmd->hide();
    QObject::connect(cmd, &QPushButton::clicked, cmd, fnRefresh);
    return cmd;
}

SalesHeaderStep::Config SalesHeaderStep::invoiceConfig()
{
    Config c;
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
    c.fnNumberValid = &AmountField::mblnIsDigits;
    return c;
}

SalesHeaderStep::SalesHeaderStep(SalesDocumentWizard *wizard, int intStep, const Config &config, const Hooks &hooks)
    : QObject(wizard), m_wizard(wizard), m_config(config), m_hooks(hooks)
{
    QWidget *f = wizard->stepFrame(intStep);
    const Config &c = m_config;
    m_line = mBuildNumberLine(wizard, f, c.line);
    CodeFieldHost *host = wizard->codeHost();
    const int w = c.line.intLabelW;
    label(f, QStringLiteral("Causale:"), 10, c.yReason, w);
    m_fldReason = codeField(f, host, lookupCausale, "Causale", c.yReason, c.place, &mvntGetCausale,
                            &frmListSearchCausali::RunMe);
    label(f, QStringLiteral("Cliente:"), 10, c.yCustomer, w);
    m_fldCustomer = wizard->mCustomerField(
        f, c.yCustomer, c.place, c.customerRect, m_txtCustomer,
        [this](const FoundParty &p) { m_hooks.apply(p); }, c.blnCustomerChosen, c.blnCustomerErrorShown);
    if (m_hooks.failed)
        m_fldCustomer->setFailed(m_hooks.failed);
    m_cmdRefresh = mRefreshButton(f, c.line.modifyFocus, [this] {
        m_wizard->mblnRefreshCustomer(m_fldCustomer->txtCod()->text().trimmed(),
                                      [this](const FoundParty &p) { m_hooks.apply(p); });
    });
    label(f, QStringLiteral("Pagamento:"), 10, c.yPayment, w);
    m_fldPayment = codeField(f, host, lookupPagamento, "Pagamento", c.yPayment, c.place, &mvntGetPagamento,
                             &frmListSearchPagamenti::RunMe);
    label(f, QStringLiteral("Banca:"), 10, c.yBank, w);
    m_fldBank = codeField(f, host, lookupBanca, "Banca", c.yBank, c.place, &mvntGetBanca, &frmListSearchBanche::pick);
    if (c.blnBankDigitsOnly)
        AmountField::mSetDigitsOnly(m_fldBank->txtCod());
    label(f, QStringLiteral("IVA:"), 10, c.yVat, w);
    m_fldVat = codeField(f, host, lookupCodiceIva, "Iva", c.yVat, c.place, &mvntGetCodiceIva,
                         &frmListSearchCodiciIva::RunMe);
    label(f, QStringLiteral("Rif. Ordine:"), 10, c.yOrderRef, w);
    m_txtOrderRef = box(f, "txtRifOrdine", c.intOrderRefX, c.yOrderRef, c.intOrderRefW, 50);
    m_chkWithholding = check(f, "chkEnableRitAcc", c.strWithholdingCaption, 10, c.yWithholding, c.intWithholdingW);
}

void SalesHeaderStep::shareControls(const Places &at) const
{
    const auto put = [](auto **place, auto *control) {
        if (place)
            *place = control;
    };
    put(at.number, m_line.number);
    put(at.modify, m_line.modify);
    put(at.date, m_line.date);
    put(at.reason, m_fldReason);
    put(at.customer, m_fldCustomer);
    put(at.txtCustomer, m_txtCustomer);
    put(at.refresh, m_cmdRefresh);
    put(at.payment, m_fldPayment);
    put(at.bank, m_fldBank);
    put(at.vat, m_fldVat);
    put(at.orderRef, m_txtOrderRef);
    put(at.withholding, m_chkWithholding);
}

QList<QWidget *> SalesHeaderStep::tabStops(const QList<QWidget *> &lstAfterDate,
                                           const QList<QWidget *> &lstBeforeSwitch) const
{
    const bool blnNew = m_wizard->m_enmActionForm == 1;
    QList<QWidget *> order;
    if (blnNew)
        order << m_line.number;
    order << m_line.date->txtDay() << lstAfterDate << m_fldReason->txtCod();
    if (blnNew)
        order << m_fldCustomer->txtCod();
    order << m_fldPayment->txtCod() << m_fldBank->txtCod() << m_fldVat->txtCod() << m_txtOrderRef << lstBeforeSwitch
          << m_chkWithholding;
    return order;
}

QWidget *SalesHeaderStep::firstField() const
{
    return m_wizard->m_enmActionForm == 1 ? static_cast<QWidget *>(m_line.number) : m_line.date->txtDay();
}

QList<WizardCheck> SalesHeaderStep::checks() const
{
    return SalesDocumentWizard::mHeaderChecks(m_line.number, m_config.strNumberAt, m_config.fnNumberValid,
                                              m_line.date, m_config.strDateAt,
                                              {{m_fldReason->txtCod(), QStringLiteral("Causale")},
                                               {m_fldCustomer->txtCod(), QStringLiteral("Cliente")},
                                               {m_fldPayment->txtCod(), QStringLiteral("Pagamento")},
                                               {m_fldVat->txtCod(), QStringLiteral("IVA")}},
                                              m_fldCustomer->txtCod());
}

void SalesHeaderStep::openStored(const QList<QLineEdit *> &lstOthers)
{
    m_wizard->mLockNamingBoxes(QList<QLineEdit *>{m_line.number, m_fldCustomer->txtCod()} << lstOthers);
    m_line.modify->show();
    SalesDocumentWizard::mPutRefreshInFindPlace(m_fldCustomer->cmdTrova(), m_cmdRefresh);
}

void SalesHeaderStep::showCustomerDefaults(const FoundParty &p)
{
    m_fldPayment->mShowOrClear(p.paymentCode, p.paymentDescription);
    if (p.bankId == 0 || p.bankName.isEmpty())
        m_fldBank->mClear();
    else
        m_fldBank->mShow(QString::number(p.bankId), bankDescriptionText(p.bankName, p.bankBranch));
    m_fldVat->mShowOrClear(p.vatCode, p.vatDescription);
}
