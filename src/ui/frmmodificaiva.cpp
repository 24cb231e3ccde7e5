/*
 * Feeds what stands in the dialog's boxes and labels to the VAT split functions and writes their
 * answers back. RunMe builds the dialog on the stack, formLoad fills it from the caller's
 * breakdown, and from then on the widgets together with m_codes are the working state. Leaving a
 * box, F12, the compute button, a new code and a cleared slot all end in ComputeVatBreakdown,
 * which reads that state through currentInput. cmdOK_Click computes once more, asks
 * confirmVatSplit for a verdict and keeps the result in m_confirmed, which RunMe hands out after
 * the dialog has ended.
 */
#include "ui/frmmodificaiva.h"

#include "core/amounts.h"
#include "core/lookups.h"
#include "core/messages.h"
#include "core/pointer.h"
#include "ui/amountfield.h"
#include "ui/fieldcheck.h"
#include "ui/lookups.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLabel *label(QWidget *parent, const QString &strText, int x, int y, int w, const QString &strName = QString())
{
    auto *lbl = new QLabel(strText, parent);
    lbl->setGeometry(x, y, w, 21);
    if (!strName.isEmpty())
        lbl->setObjectName(strName);
    return lbl;
}

QPushButton *button(QWidget *parent, const QString &strName, const QString &strCaption, int x, int y, int w)
{
    auto *cmd = new QPushButton(strCaption, parent);
    cmd->setObjectName(strName);
    cmd->setGeometry(x, y, w, 24);
    // Push buttons inside a QDialog are auto-default unless told otherwise, and a focused one
    // would then take Enter away from the default button.
    cmd->setAutoDefault(false);
    return cmd;
}

} // namespace

// The caller's confirmed is written on -1 only, so after a cancel or a refused opening it still
// holds what it held before the call.
int frmModificaIva::RunMe(const VatBreakdown &breakdown, const VatCodePicker &fnPick,
                          VatSplitConfirmation &confirmed)
{
    frmModificaIva frm(breakdown, fnPick);
    const int intResult = frm.runModal();
    if (intResult == -1)
        confirmed = frm.m_confirmed;
    return intResult;
}

frmModificaIva::frmModificaIva(const VatBreakdown &breakdown, const VatCodePicker &fnPick)
    : m_breakdown(breakdown), m_fnPick(fnPick)
{
    setObjectName(QStringLiteral("frmModificaIva"));
    setWindowTitle(QStringLiteral("Modifica IVA"));
    setFixedSize(560, 290);
    auto *fra = new QGroupBox(this);
    fra->setGeometry(8, 4, 544, 240);
    // k counts from 0 while captions, object names and messages count from 1: k = 1 builds
    // "Imponibile 2" at y = 16 + 34 = 50.
    for (int k = 0; k < 3; ++k) {
        const QString n = QString::number(k + 1);
        const int y = 16 + k * 34;
        label(fra, QStringLiteral("Imponibile ") + n, 8, y, 80);
        AmountField *fld = AmountField::create(fra, QStringLiteral("Imponibile") + n, 9, 2);
        fld->txtInt()->setGeometry(90, y, 80, 21);
        fld->txtInt()->setAlignment(Qt::AlignRight);
        fld->lblComma()->setGeometry(172, y, 6, 21);
        fld->txtDec()->setGeometry(178, y, 26, 21);
        m_fldImponibile[k] = fld;
        // Leaving a box computes; the leave itself is never refused.
        for (QLineEdit *txt : {fld->txtInt(), fld->txtDec()})
            mSetLeaveCheck(txt, [this] {
                ComputeVatBreakdown();
                return true;
            });
        label(fra, QStringLiteral("AL. IVA ") + n + QStringLiteral("  %"), 214, y, 70);
        lblAlIva[k] = label(fra, QString(), 286, y, 120, QStringLiteral("lblAlIva") + n);
        label(fra, QStringLiteral("IVA ") + n, 410, y, 34);
        lblIva[k] = label(fra, QString(), 446, y, 70, QStringLiteral("lblIva") + n);
        lblIva[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The first slot gets no code or clear button, so element 0 of cmdAlIva and
        // cmdCancellaImponibile stays null. Code that indexes these arrays must have slot 2 or 3
        // in hand.
        if (k > 0) {
            cmdAlIva[k] = button(fra, QStringLiteral("cmdAlIva") + n, QStringLiteral("..."), 380, y, 24);
            cmdAlIva[k]->setToolTip(QStringLiteral("Seleziona Aliquota Iva ") + n);
            cmdCancellaImponibile[k] =
                button(fra, QStringLiteral("cmdCancellaImponibile") + n, QStringLiteral("X"), 518, y, 22);
            cmdCancellaImponibile[k]->setToolTip(QStringLiteral("Cancella Imponibile ") + n);
            // k is captured by value: the loop variable is gone by the time a button is clicked.
            connect(cmdAlIva[k], &QPushButton::clicked, this, [this, k] { cmdAlIva_Click(k); });
            connect(cmdCancellaImponibile[k], &QPushButton::clicked, this,
                    [this, k] { cmdCancellaImponibile_Click(k); });
        }
    }
    label(fra, QStringLiteral("Imponibile Totale:"), 8, 130, 160);
    lblImponibileTotale = label(fra, QString(), 170, 130, 100, QStringLiteral("lblImponibileTotale"));
    label(fra, QStringLiteral("Somma dei tre imponibili:"), 8, 160, 160);
    lblSommaTreImponibili = label(fra, QString(), 170, 160, 100, QStringLiteral("lblSommaTreImponibili"));
    label(fra, QStringLiteral("Resto imponibile:"), 8, 190, 160);
    lblRestoImponibile = label(fra, QString(), 170, 190, 100, QStringLiteral("lblRestoImponibile"));
    for (QLabel *lbl : {lblImponibileTotale, lblSommaTreImponibili, lblRestoImponibile}) {
        lbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The euro sign is placed from the amount label's own geometry, so it follows if that
        // label is moved or widened here.
        label(fra, QStringLiteral("€"), lbl->x() + lbl->width() + 4, lbl->y(), 12);
    }
    cmdCalcolaIva = button(this, QStringLiteral("cmdCalcolaIva"), QStringLiteral("F12 - &Calcola IVA"), 8, 254, 130);
    cmdOK = button(this, QStringLiteral("cmdOK"), QStringLiteral("F2 - &OK"), 300, 254, 120);
    cmdChiudi = button(this, QStringLiteral("cmdChiudi"), QStringLiteral("ESC - Chi&udi"), 428, 254, 120);
    connect(cmdCalcolaIva, &QPushButton::clicked, this, [this] { ComputeVatBreakdown(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdChiudi, &QPushButton::clicked, this, &ModalDialog::mCancel);
    setDefaultButton(cmdOK);
    setCancelButton(cmdChiudi);
    mSetTabOrder({m_fldImponibile[0]->txtInt(), m_fldImponibile[0]->txtDec(), m_fldImponibile[1]->txtInt(),
                  m_fldImponibile[1]->txtDec(), cmdAlIva[1], cmdCancellaImponibile[1], m_fldImponibile[2]->txtInt(),
                  m_fldImponibile[2]->txtDec(), cmdAlIva[2], cmdCancellaImponibile[2], cmdCalcolaIva, cmdOK,
                  cmdChiudi});
}

void frmModificaIva::formLoad()
{
    // Nothing is computed here: the labels show the caller's values until
    // the first computation.
    HourglassScope hourglass;
    // openVatSplit decides whether the breakdown can be edited and prepares the box texts, codes
    // and VAT texts for the three slots.
    const VatSplitOpening o = openVatSplit(m_breakdown);
    if (o.refused) {
        // The hourglass of this scope is still on, so the pointer is set back before the message
        // waits for the user.
        mSetPointerNormal();
        mintShowMessage(261);
        // formShouldShow reads this flag. The early return leaves the boxes and labels unfilled,
        // which does not matter for a dialog that is not shown.
        m_blnRefused = true;
        return;
    }
    lblImponibileTotale->setText(m_breakdown.taxableTotal);
    // The sum starts as the document's total and the remainder as "0,00", so the opening picture
    // is a balanced split; the first successful computation replaces both.
    lblSommaTreImponibili->setText(m_breakdown.taxableTotal);
    lblRestoImponibile->setText(QStringLiteral("0,00"));
    for (int k = 0; k < 3; ++k) {
        m_fldImponibile[k]->txtInt()->setText(o.input.vatSlots[k].whole);
        m_fldImponibile[k]->txtDec()->setText(o.input.vatSlots[k].decimals);
        showSlotCode(k, o.input.vatSlots[k].code);
        lblIva[k]->setText(o.vatShown[k]);
    }
}

void frmModificaIva::formFirstActivate()
{
    QLineEdit *txt = m_fldImponibile[0]->txtInt();
    txt->setFocus(Qt::OtherFocusReason);
    // The cursor goes behind the last digit, with nothing selected.
    txt->setCursorPosition(int(txt->text().size()));
}

void frmModificaIva::formKeyDown(QKeyEvent *e)
{
    if (!mblnPlainKey(e))
        return;
    // F2 calls the slot directly instead of clicking the button, so the enabled state has to be
    // tested here.
    if (e->key() == Qt::Key_F2 && cmdOK->isEnabled())
        cmdOK_Click();
    else if (e->key() == Qt::Key_F12)
        ComputeVatBreakdown();
}

// Code, caption and tooltip change together here. m_codes has no other writer, which keeps the
// code used in the computation equal to the one on screen.
void frmModificaIva::showSlotCode(int k, const VatSlotCode &code)
{
    m_codes[k] = code;
    lblAlIva[k]->setText(vatSlotCaption(code));
    lblAlIva[k]->setToolTip(code.shown);
}

VatSplitInput frmModificaIva::currentInput() const
{
    VatSplitInput in;
    // The total is read back from the label, not from m_breakdown, so the label's text is input to
    // the computation. Any change to how it is displayed changes what computeVatSplit receives.
    in.taxableTotal = lblImponibileTotale->text();
    for (int k = 0; k < 3; ++k)
        in.vatSlots[k] = {m_fldImponibile[k]->txtInt()->text(), m_fldImponibile[k]->txtDec()->text(), m_codes[k]};
    return in;
}

// Returns true only when the three slots were accepted. On a fault the VAT, sum and remainder
// labels keep the values of the last good computation.
bool frmModificaIva::ComputeVatBreakdown()
{
    HourglassScope hourglass;
    const VatSplitComputation c = computeVatSplit(currentInput());
    // The slots before a faulty one are written back, the rest stay as typed.
    for (int k = 0; k < 3; ++k) {
        m_fldImponibile[k]->txtInt()->setText(c.wholeBoxes[k]);
        m_fldImponibile[k]->txtDec()->setText(c.decimalsBoxes[k]);
    }
    if (!c.ok()) {
        // faultySlot counts from 1 and the arrays from 0. With faultySlot 2 the message names
        // "Imponibile 2" and the focus goes to m_fldImponibile[1], in its decimals box when the
        // fault lies there and in its whole-number box otherwise.
        const int k = c.faultySlot - 1;
        mSetPointerNormal();
        mintShowMessage(c.fault == VatSplitComputation::Fault::Slot1Missing ? 159 : 126,
                        QStringLiteral("Imponibile ") + QString::number(c.faultySlot));
        AmountField::mFocusAndSelect(c.faultyBox == TypedAmount::Fault::Decimals ? m_fldImponibile[k]->txtDec()
                                                                                  : m_fldImponibile[k]->txtInt());
        return false;
    }
    for (int k = 0; k < 3; ++k)
        lblIva[k]->setText(c.vatShown[k]);
    lblSommaTreImponibili->setText(c.taxableSumShown);
    lblRestoImponibile->setText(c.remainderShown);
    return true;
}

void frmModificaIva::cmdAlIva_Click(int k)
{
    // A caller may pass an empty picker; the button then does nothing, where calling an empty
    // std::function would throw.
    if (!m_fnPick)
        return;
    QString strCode, strDescription;
    const int r = m_fnPick(strCode, strDescription);
    // Lets events still waiting after the picker, such as repaints, be handled before the lookup
    // starts.
    QApplication::processEvents();
    if (r != -1)
        return;
    // The picked code is looked up again to get the slot's data. If no record comes back, the slot
    // keeps the code it had.
    const DbRows rec = mvntGetCodiceIva(strCode);
    if (rec.isEmpty())
        return;
    showSlotCode(k, vatSlotCodeOf(rec.text(2, 0), rec.text(1, 0), rec.number(3, 0) != 0));
    ComputeVatBreakdown();
}

void frmModificaIva::cmdCancellaImponibile_Click(int k)
{
    m_fldImponibile[k]->txtInt()->setText(QStringLiteral("0"));
    m_fldImponibile[k]->txtDec()->setText(QStringLiteral("00"));
    showSlotCode(k, {});
    // Set here as well, because the computation below leaves the VAT labels alone when it meets a
    // fault. If slot 2 is cleared while slot 3 holds a bad amount, slot 2 still shows "0,00".
    lblIva[k]->setText(QStringLiteral("0,00"));
    ComputeVatBreakdown();
}

void frmModificaIva::cmdOK_Click()
{
    // A faulty slot has already been reported and focused by the computation, so there is nothing
    // more to say here.
    if (!ComputeVatBreakdown())
        return;
    HourglassScope hourglass;
    // The input is gathered again because the computation may have rewritten the boxes; the
    // confirmation judges the texts now on screen.
    const VatSplitConfirmation r = confirmVatSplit(currentInput());
    if (r.fault != VatSplitConfirmation::Fault::None)
        mSetPointerNormal();
    if (r.fault == VatSplitConfirmation::Fault::SumMismatch) {
        mintShowMessage(174);
        return;
    }
    if (r.fault == VatSplitConfirmation::Fault::MissingRate) {
        mintShowMessage(267, QStringLiteral("AL. IVA ") + QString::number(r.faultySlot));
        // The focus goes to the button that picks the missing code, so the user can open the
        // picker at once.
        cmdAlIva[r.faultySlot - 1]->setFocus();
        return;
    }
    // A fault other than the two above ends here without a message, and the dialog stays open.
    if (!r.ok())
        return;
    // Stored before the dialog is confirmed, since RunMe copies it as soon as runModal returns -1.
    m_confirmed = r;
    mConfirm();
}
