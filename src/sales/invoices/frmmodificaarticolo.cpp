/*
 * Edits the unit, quantity and description of one row in a modal dialog. RunMe copies the caller's
 * texts into members, formLoad shows them in the boxes, and cmdOK_Click reads the boxes back into
 * the same members, which therefore carry both the input and the result. The caller's strings are
 * written only after a confirmation. A comment row takes the same path with the unit and quantity
 * boxes disabled.
 */
#include "sales/invoices/frmmodificaarticolo.h"

#include "core/pointer.h"
#include "core/session.h"
#include "sales/invoices/data/invoicerecord.h"
#include "sales/wizard/rowquantity.h"
#include "ui/amountfield.h"
#include "ui/limitlines.h"
#include "ui/wizardcontrols.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
constexpr int kLineLimit = 10;
// The decimals box takes this many digits whatever the quantity decimals.
constexpr int kDecimalsBox = 5;
using namespace WizardControls;
} // namespace

int frmModificaArticolo::RunMe(const QString &strTipo, QString &strUM, QString &strQuantita, QString &strDescrizione)
{
    frmModificaArticolo frm;
    // The members must be set before runModal: formLoad takes the texts from them and uses the
    // comment flag to decide which boxes are enabled.
    frm.m_blnComment = isCommentRow(strTipo);
    frm.m_strUnit = strUM;
    frm.m_strQty = strQuantita;
    frm.m_strDesc = strDescrizione;
    const int r = frm.runModal();
    if (r == -1) {
        strUM = frm.m_strUnit;
        strQuantita = frm.m_strQty;
        strDescrizione = frm.m_strDesc;
    }
    return r;
}

frmModificaArticolo::frmModificaArticolo()
{
    setObjectName(QStringLiteral("frmModificaArticolo"));
    setWindowTitle(QStringLiteral("Modifica Articolo"));
    setFixedSize(520, 250);
    label(this, QStringLiteral("U.M."), 10, 12, 80, "lblUnitaMisura");
    txtUnitaMisura = box(this, "txtUnitaMisura", 100, 12, 60, 10);
    label(this, QStringLiteral("Quantità:"), 10, 42, 80);
    m_fldQuantita = AmountField::create(this, QStringLiteral("Quantita"), 9, currentSession().intDecQty);
    m_fldQuantita->txtDec()->setMaxLength(kDecimalsBox);
    m_fldQuantita->txtInt()->setGeometry(100, 42, 80, 21);
    m_fldQuantita->lblComma()->setGeometry(182, 42, 6, 21);
    m_fldQuantita->txtDec()->setGeometry(188, 42, 50, 21);
    // Click focus takes the decimals out of the Tab chain, so Tab goes from the whole part
    // straight to the description.
    m_fldQuantita->txtDec()->setFocusPolicy(Qt::ClickFocus);
    label(this, QStringLiteral("Descrizione Articolo:"), 10, 72, 200);
    txtDescrizione = new QPlainTextEdit(this);
    txtDescrizione->setObjectName(QStringLiteral("txtDescrizione"));
    txtDescrizione->setGeometry(10, 94, 500, 110);
    // Without this, Tab would be typed into the description instead of moving on to OK.
    txtDescrizione->setTabChangesFocus(true);
    mSetLineLimit(txtDescrizione, kLineLimit, 500);
    cmdOK = button(this, "cmdOK", QStringLiteral("F2 - &OK"), 300, 212, 100);
    cmdChiudi = button(this, "cmdChiudi", QStringLiteral("ESC - Chi&udi"), 410, 212, 100);
    setCancelButton(cmdChiudi);
    QWidget::setTabOrder(txtUnitaMisura, m_fldQuantita->txtInt());
    QWidget::setTabOrder(m_fldQuantita->txtInt(), txtDescrizione);
    QWidget::setTabOrder(txtDescrizione, cmdOK);
    QWidget::setTabOrder(cmdOK, cmdChiudi);
    connect(cmdOK, &QPushButton::clicked, this, &frmModificaArticolo::cmdOK_Click);
    connect(cmdChiudi, &QPushButton::clicked, this, &frmModificaArticolo::mCancel);
}

void frmModificaArticolo::formLoad()
{
    // The boxes of a comment row stay empty: a unit or quantity passed in is not shown.
    if (m_blnComment) {
        for (QLineEdit *t : {txtUnitaMisura, m_fldQuantita->txtInt(), m_fldQuantita->txtDec()})
            t->setEnabled(false);
    } else {
        txtUnitaMisura->setText(m_strUnit.trimmed());
        // The text is split at the first comma: "12,50" gives 12 and 50, while "12" gives 12 and
        // one zero for each session decimal, so "00" with two.
        const int i = m_strQty.indexOf(QLatin1Char(','));
        // A stored quantity may hold more decimals than the box takes.
        showWhole(m_fldQuantita->txtInt(), i < 0 ? m_strQty : m_strQty.left(i));
        showWhole(m_fldQuantita->txtDec(),
                  i < 0 ? QString(currentSession().intDecQty, QLatin1Char('0')) : m_strQty.mid(i + 1));
    }
    mSetMultiLineText(txtDescrizione, m_strDesc.trimmed());
    txtDescrizione->moveCursor(QTextCursor::End);
    (m_blnComment ? static_cast<QWidget *>(txtDescrizione) : txtUnitaMisura)->setFocus();
}

void frmModificaArticolo::formKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F2 && e->modifiers() == Qt::NoModifier && cmdOK->isEnabled())
        cmdOK->click();
}

void frmModificaArticolo::cmdOK_Click()
{
    QString strQty;
    if (!m_blnComment) {
        HourglassScope hourglass;
        // The whole part is read in its Italian form: group points go.
        if (!mblnReadRowQuantity(m_fldQuantita, strQty, true))
            return;
    }
    // Reached only once the quantity has been read, so a refused one leaves the members as they
    // were and the dialog open. They must be set before mConfirm, because RunMe copies them when
    // runModal returns.
    m_strUnit = m_blnComment ? QString() : txtUnitaMisura->text().trimmed();
    m_strQty = strQty;
    m_strDesc = mstrMultiLineText(txtDescrizione).trimmed();
    mConfirm();
}
