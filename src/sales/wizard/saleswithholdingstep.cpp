/*
 * Lays out the withholding step of a sales wizard, fills it from the totals step and turns base
 * and rate into a withholding and a net to pay. The constructor creates the widgets and puts in
 * the opening values; prepare() later refreshes the copies, renews the base if the goods total
 * changed, and computes quietly. The button and the leave check run the same computation with
 * messages, while blnReadForSave() reads the boxes anew. The document total comes from the copy in
 * m_lblTotal, so the copies must be current before a computation.
 */
#include "sales/wizard/saleswithholdingstep.h"

#include "core/messages.h"
#include "core/pointer.h"
#include "core/session.h"
#include "sales/wizard/salesdocumentwizard.h"
#include "ui/amountfield.h"
#include "ui/flexgrid.h"
#include "ui/pointerguard.h"
#include "ui/wizardcontrols.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace WizardControls;

SalesWithholdingStep::SalesWithholdingStep(SalesDocumentWizard *wizard, int intStep, const Config &config,
                                           const Sources &sources)
    : QObject(wizard), m_wizard(wizard), m_intStep(intStep), m_config(config), m_src(sources)
{
    // build() has to come first, because reset() writes into the fields and labels it creates.
    build(intStep);
    reset();
}

void SalesWithholdingStep::build(int intStep)
{
    QWidget *f = m_wizard->stepFrame(intStep);
    // The copies of the totals step, read-only.
    label(f, QStringLiteral("Totale Importo:"), 10, 24, 110);
    m_lblGoods = label(f, QString(), 122, 24, 120, "lblTotMerceRitAcc");
    label(f, QStringLiteral("Spese Bancarie:"), 10, 50, 110);
    m_lblBank = label(f, QString(), 122, 50, 120, "txtSpeseBancaRitAcc");
    label(f, QStringLiteral("Spese Trasporto:"), 10, 76, 110);
    m_lblTransport = label(f, QString(), 122, 76, 120, "txtTrasportoRitAcc");
    // The caption at the top of the grid's height, beside all of it.
    QLabel *lblVat = label(f, QStringLiteral("IVA:"), 10, 102, 110);
    lblVat->setFixedHeight(110);
    lblVat->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_vat = grid(f, "flexIvaRitAcc", 5, QString(), 122, 102, 380, 110);
    m_vat->setTag(QString());
    if (!m_config.blnVatCopyFocus)
        m_vat->setFocusPolicy(Qt::NoFocus);
    label(f, m_config.strTotalCaption, 10, 218, 110);
    m_lblTotal = label(f, QString(), 122, 218, 120, "lblTotaleRitAcc");

    auto *fra = new QGroupBox(QStringLiteral("Ritenuta d'Acconto"), f);
    fra->setGeometry(10, 246, 600, 180);
    label(fra, QStringLiteral("Imponibile:"), 10, 24, 100);
    m_fldBase = amount(fra, QStringLiteral("ImponibileRitAcc"), 9, 2, 112, 24, 80, 30);
    label(fra, QStringLiteral("Aliquota:"), 10, 54, 100);
    m_fldRate = amount(fra, QStringLiteral("AlRitAcc"), 2, 2, 112, 54, 40, 30);
    label(fra, QStringLiteral("%"), 194, 54, 20);
    // The decimals are reached from their whole part, never by Tab.
    for (AmountField *fld : {m_fldBase, m_fldRate})
        fld->txtDec()->setFocusPolicy(Qt::ClickFocus);
    m_cmdCompute = button(fra, "cmdCalcolaRitAcc", QStringLiteral("Ca&lcola Ritenuta Acc."), 250, 54, 160);
    connect(m_cmdCompute, &QPushButton::clicked, this, [this] { ComputeWithholding(true); });
    label(fra, QStringLiteral("Ritenuta d'acconto:"), 10, 84, 120);
    m_lblAmount = label(fra, QString(), 132, 84, 120, "lblRitAcc");
    label(fra, QStringLiteral("Netto da pagare:"), 10, 114, 120);
    m_lblNet = label(fra, QString(), 132, 114, 120, "lblNettoDaPagare");
}

void SalesWithholdingStep::reset()
{
    m_fldBase->txtInt()->clear();
    m_fldBase->txtDec()->setText(QStringLiteral("00"));
    const QString strRate = currentSession().strWithholdingRate;
    m_fldRate->mShowValue(strRate);
    // A rate without a comma, such as 20, has no decimals to show, so the box gets 00; for 20,5
    // whatever mShowValue put there stays.
    if (!strRate.contains(u','))
        m_fldRate->txtDec()->setText(QStringLiteral("00"));
    m_lblAmount->clear();
    m_lblNet->clear();
    m_result = WithholdingResult();
}

// Fills the step from a saved document without computing. m_result is left alone, so result()
// answers for these values only after a ComputeWithholding() that succeeds.
void SalesWithholdingStep::showStored(const QString &strGoods, const QString &strBase, const QString &strRate,
                                      const QString &strAmount, const QString &strNet)
{
    m_lblGoods->setText(strGoods);
    SalesDocumentWizard::mShowStoredAmount(m_fldBase, strBase);
    SalesDocumentWizard::mShowStoredAmount(m_fldRate, strRate);
    m_lblAmount->setText(strAmount);
    m_lblNet->setText(strNet);
}

void SalesWithholdingStep::showCopies()
{
    const auto expense = [](const AmountField *fld) {
        return expenseSummary(fld->txtInt()->text(), fld->txtDec()->text()).trimmed();
    };
    m_lblBank->setText(expense(m_src.bank));
    m_lblTransport->setText(expense(m_src.transport));
    m_lblTotal->setText(m_src.total->text());
    const FlexGrid *vat = m_src.vat;
    m_vat->setTag(QString());
    m_vat->clear();
    // Format string and row count go in before widths and texts, so that the copied widths and
    // cells are set last.
    m_vat->setFormatString(vat->formatString());
    m_vat->setRows(vat->rows());
    for (int c = 0; c < vat->cols(); ++c)
        m_vat->setColWidth(c, vat->colWidth(c));
    for (int r = 0; r < vat->rows(); ++r)
        for (int c = 0; c < vat->cols(); ++c)
            m_vat->setTextMatrix(r, c, vat->textMatrix(r, c));
    m_vat->setHighLight(flexHighlightNever);
}

void SalesWithholdingStep::prepare()
{
    // The base follows the goods total while that changes: a base typed
    // since stays as long as the goods do.
    const QString strGoods = m_src.goods->text();
    // Compared before the label is overwritten, since the label is the record of the goods total
    // last copied. With 100,00 copied and the base typed down to 80, a second visit keeps 80; once
    // the goods read 120,00 the base is taken from them again.
    const bool blnChanged = m_lblGoods->text() != strGoods;
    m_lblGoods->setText(strGoods);
    showCopies();
    if (blnChanged) {
        const AmountBoxes boxes = baseBoxesFromGoods(strGoods);
        m_fldBase->txtInt()->setText(boxes.whole);
        m_fldBase->txtDec()->setText(boxes.decimals);
    }
    // Runs last, as it reads the base and the total just set. On a fault the earlier amounts stay
    // shown.
    ComputeWithholding(false);
}

bool SalesWithholdingStep::blnShown() const
{
    return m_wizard->blnStepShown(m_intStep);
}

bool SalesWithholdingStep::ComputeWithholding(bool blnShowMsg)
{
    PointerGuard hourglass(Qt::WaitCursor);
    const WithholdingResult w =
        SalesDocumentWizard::mComputeWithholding(m_fldBase, m_fldRate, m_lblTotal->text(), true);
    if (!w.ok()) {
        if (blnShowMsg) {
            // The hourglass guard is still in scope, so the pointer is set back by hand before the
            // message appears.
            mSetPointerNormal();
            const SalesDocumentWizard::WithholdingFault at =
                SalesDocumentWizard::mShowWithholdingFault(w, m_fldBase, m_fldRate);
            // Kept for focusAfter in check(). A later success does not clear it, so it has meaning
            // only right after a failed interactive run.
            m_fault = at.box;
            // A step change runs the check with the step disabled: the
            // wizard focuses the box once the step is enabled again.
            if (at.box->isEnabled() && blnShown()) {
                if (at.blnMissing)
                    at.box->setFocus();
                else
                    AmountField::mFocusAndSelect(at.box);
            } else if (!at.blnMissing) {
                // The focus is not moved now, but the text is selected already; a missing value
                // has nothing to select.
                at.box->selectAll();
            }
        }
        return false;
    }
    m_result = w;
    m_lblAmount->setText(w.amountShown);
    m_lblNet->setText(w.netToPayShown);
    return true;
}

WizardCheck SalesWithholdingStep::check()
{
    WizardCheck c;
    // The switch is read when the move happens, not when the check is made; unticked, it lets the
    // move through without computing.
    c.passes = [this] { return !blnEnabled() || ComputeWithholding(true); };
    c.focusAfter = [this] { return static_cast<QWidget *>(m_fault.data()); };
    return c;
}

bool SalesWithholdingStep::blnReadForSave(WithholdingResult &w) const
{
    // Leaves m_result and the result labels alone. w is overwritten on a fault too, so the caller
    // must go by the return value.
    w = computeWithholding(
        {m_fldBase->txtInt()->text(), m_fldBase->txtDec()->text(), m_fldRate->txtInt()->text(),
         m_fldRate->txtDec()->text()},
        m_lblTotal->text());
    if (w.ok())
        return true;
    mSetPointerNormal();
    SalesDocumentWizard::mShowWithholdingFault(w, m_fldBase, m_fldRate);
    return false;
}

bool SalesWithholdingStep::blnEnabled() const
{
    // A step given no switch counts as disabled.
    return m_src.enabled && m_src.enabled->isChecked();
}

QString SalesWithholdingStep::strAmountShown() const
{
    return m_lblAmount->text();
}

QString SalesWithholdingStep::strNetShown() const
{
    return m_lblNet->text();
}

QList<QWidget *> SalesWithholdingStep::tabStops() const
{
    return {m_fldBase->txtInt(), m_fldRate->txtInt(), m_cmdCompute};
}

QWidget *SalesWithholdingStep::firstField() const
{
    return m_fldBase->txtInt();
}
