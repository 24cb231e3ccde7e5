/*
 * Builds one new invoice row from a looked-up article, a free article or a comment. The index of
 * the kind box drives everything: cmbTipoArticolo_Click empties and enables the boxes for it, and
 * ValidateArticleRow applies its checks. For an article, the code field's callbacks fill the
 * description and unit, from a lookup or from the search window. OK runs ValidateArticleRow, which
 * stores the row in members only when every check passes, and RunMe then hands them to the caller.
 */
#include "sales/invoices/frmselarticolo.h"

#include "core/amounts.h"
#include "core/messages.h"
#include "core/pointer.h"
#include "core/session.h"
#include "core/sharedroutines.h"
#include "sales/invoices/data/invoicerecord.h"
#include "sales/wizard/rowquantity.h"
#include "search/searchwindows.h"
#include "ui/amountfield.h"
#include "ui/codefield.h"
#include "ui/limitlines.h"
#include "ui/lookups.h"
#include "ui/wizardcontrols.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
constexpr int kLineLimit = 10;
using namespace WizardControls;
} // namespace

int frmSelArticolo::RunMe(QString &strCodArticolo, QString &strQuantita, QString &strUnitaMisura,
                          QString &strDescArticolo, QString &strTipoArticolo)
{
    frmSelArticolo frm;
    const int r = frm.runModal();
    // All five texts are overwritten on every return, so what the caller held in them is lost even
    // when the dialog is cancelled.
    strCodArticolo = r == -1 ? frm.m_strCode : QString();
    strQuantita = r == -1 ? frm.m_strQty : QString();
    strUnitaMisura = r == -1 ? frm.m_strUnit : QString();
    strDescArticolo = r == -1 ? frm.m_strDesc : QString();
    strTipoArticolo = r == -1 ? frm.m_strKind : QString();
    return r;
}

frmSelArticolo::frmSelArticolo()
{
    setObjectName(QStringLiteral("frmSelArticolo"));
    setWindowTitle(QStringLiteral("Seleziona Articolo"));
    setFixedSize(520, 300);
    setGateText(QStringLiteral("Focus"));
    label(this, QStringLiteral("Tipo:"), 10, 12, 80);
    cmbTipoArticolo = new QComboBox(this);
    cmbTipoArticolo->setObjectName(QStringLiteral("cmbTipoArticolo"));
    // The order of these entries is a contract: cmbTipoArticolo_Click and ValidateArticleRow test
    // the index, 0 for an article, 1 for a free article and 2 for a comment.
    cmbTipoArticolo->addItems({QStringLiteral("Seleziona articolo"), QStringLiteral("Nuovo articolo"),
                               QStringLiteral("Commento")});
    cmbTipoArticolo->setGeometry(100, 12, 180, 22);
    label(this, QStringLiteral("Articolo:"), 10, 42, 80);
    txtCodArticolo = box(this, "txtCodArticolo", 100, 42, 140, 30);
    cmdTrovaArticolo = button(this, "cmdTrovaArticolo", QStringLiteral("..."), 244, 42, 24);
    cmdTrovaArticolo->setToolTip(QStringLiteral("Apri Lista"));
    label(this, QStringLiteral("Quantità:"), 10, 72, 80);
    m_fldQuantita = AmountField::create(this, QStringLiteral("Quantita"), 9, currentSession().intDecQty);
    m_fldQuantita->txtInt()->setGeometry(100, 72, 80, 21);
    m_fldQuantita->lblComma()->setGeometry(182, 72, 6, 21);
    m_fldQuantita->txtDec()->setGeometry(188, 72, 40, 21);
    m_fldQuantita->txtDec()->setFocusPolicy(Qt::ClickFocus);
    lblUnitaMisura = label(this, QStringLiteral("U.M."), 240, 72, 40, "lblUnitaMisura");
    txtUnitaMisura = box(this, "txtUnitaMisura", 282, 72, 60, 10);
    label(this, QStringLiteral("Descrizione Articolo:"), 10, 102, 200);
    txtDescArticolo = new QPlainTextEdit(this);
    txtDescArticolo->setObjectName(QStringLiteral("txtDescArticolo"));
    txtDescArticolo->setGeometry(10, 124, 500, 120);
    mSetLineLimit(txtDescArticolo, kLineLimit, 500);
    cmdOK = button(this, "cmdOK", QStringLiteral("F2 - &OK"), 300, 256, 100);
    cmdChiudi = button(this, "cmdChiudi", QStringLiteral("ESC - Chi&udi"), 410, 256, 100);
    setCancelButton(cmdChiudi);

    // The code box: F9, leaving it or OK looks a changed code up; the unit
    // of the article found is kept for the row.
    m_host = new CodeFieldHost(this);
    m_host->createHintLabels(this);
    m_host->lblConfCodice()->move(10, 256);
    m_host->lblApriLista()->move(10, 274);
    // The field is registered under lookupArticolo, the same value that ValidateArticleRow
    // compares with the host's pending lookup to find a code not yet resolved.
    m_fldArticolo = new CodeField(m_host, lookupArticolo, txtCodArticolo, nullptr, cmdTrovaArticolo);
    m_fldArticolo->setLookup(&mvntGetArticolo);
    // The record is indexed column first, then row: column 1 of row 0 is the description and
    // column 2 the unit. The unit goes both to the member and to the box, but for an article the
    // confirmed row takes it from the member.
    m_fldArticolo->setFound([this](const DbRows &rec) {
        mSetMultiLineText(txtDescArticolo, mstrCapitalize(rec.text(1, 0)));
        m_strFoundUnit = mstrCapitalize(rec.text(2, 0));
        txtUnitaMisura->setText(m_strFoundUnit);
    });
    // A failed lookup wipes what an earlier article left, so its description and unit do not stay
    // beside a different code.
    m_fldArticolo->setFailed([this] {
        txtDescArticolo->clear();
        m_strFoundUnit.clear();
        txtUnitaMisura->clear();
    });
    // A choice in the search window fills the boxes here, without a second lookup. clearPending
    // has to follow the setText of the code, so that OK does not find the chosen code still
    // waiting to be resolved. Any result other than -1 leaves the boxes unchanged.
    m_fldArticolo->setSearch([this](QString &strCode, QString &) {
        QString strDesc, strUnit;
        const int r = frmListSearchArticoli::RunMe(strCode, strDesc, strUnit, true);
        if (r == -1) {
            txtCodArticolo->setText(strCode);
            mSetMultiLineText(txtDescArticolo, mstrCapitalize(strDesc));
            m_strFoundUnit = mstrCapitalize(strUnit);
            txtUnitaMisura->setText(m_strFoundUnit);
            m_host->clearPending();
            m_fldQuantita->txtInt()->setFocus();
        }
        return 0;
    });
    m_fldArticolo->setResolvedByKey([this] { m_fldQuantita->txtInt()->setFocus(); });

    QWidget::setTabOrder(cmbTipoArticolo, txtCodArticolo);
    QWidget::setTabOrder(txtCodArticolo, cmdTrovaArticolo);
    QWidget::setTabOrder(cmdTrovaArticolo, m_fldQuantita->txtInt());
    QWidget::setTabOrder(m_fldQuantita->txtInt(), txtUnitaMisura);
    QWidget::setTabOrder(txtUnitaMisura, txtDescArticolo);
    QWidget::setTabOrder(txtDescArticolo, cmdOK);
    QWidget::setTabOrder(cmdOK, cmdChiudi);
    txtDescArticolo->setTabChangesFocus(true);

    // The activated signal comes only from a choice by the user, even of the entry already shown,
    // and not from setCurrentIndex. Choosing the same kind again therefore empties the row too.
    connect(cmbTipoArticolo, &QComboBox::activated, this, &frmSelArticolo::cmbTipoArticolo_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmSelArticolo::cmdOK_Click);
    connect(cmdChiudi, &QPushButton::clicked, this, &frmSelArticolo::mCancel);
}

void frmSelArticolo::formLoad()
{
    m_fldQuantita->txtDec()->setText(QString(currentSession().intDecQty, QLatin1Char('0')));
    cmbTipoArticolo->setCurrentIndex(0);
    // Called by hand because setCurrentIndex does not emit activated; without it the boxes would
    // not be set up for the first kind.
    cmbTipoArticolo_Click(0);
    mMarkLoaded();
}

QWidget *frmSelArticolo::firstField()
{
    return txtCodArticolo;
}

void frmSelArticolo::formKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F2 && e->modifiers() == Qt::NoModifier && cmdOK->isEnabled())
        cmdOK->click();
}

// Starts the row afresh for the chosen kind. Nothing typed for the previous kind survives, so a
// free article cannot inherit a master code or its unit.
void frmSelArticolo::cmbTipoArticolo_Click(int intIndex)
{
    if (intIndex < 0 || intIndex > 2)
        return;
    txtCodArticolo->clear();
    m_fldQuantita->txtInt()->clear();
    m_fldQuantita->txtDec()->setText(QString(currentSession().intDecQty, QLatin1Char('0')));
    txtUnitaMisura->clear();
    txtDescArticolo->clear();
    // Done after the code box is emptied, so that no lookup stays pending for a code that is gone.
    m_host->clearPending();
    const bool blnArticle = intIndex == 0;
    const bool blnFree = intIndex == 1;
    txtCodArticolo->setEnabled(blnArticle);
    cmdTrovaArticolo->setEnabled(blnArticle);
    m_fldQuantita->txtInt()->setEnabled(intIndex != 2);
    m_fldQuantita->txtDec()->setEnabled(intIndex != 2);
    // The unit is typed only for a free article; an article shows its own.
    txtUnitaMisura->setReadOnly(!blnFree);
    // Without a frame and out of the focus chain, the unit of an article reads as plain text
    // rather than as an input.
    txtUnitaMisura->setFrame(blnFree);
    txtUnitaMisura->setFocusPolicy(blnFree ? Qt::StrongFocus : Qt::NoFocus);
    // QLineEdit cuts text longer than its maximum length. A typed unit is held to 10 characters,
    // while 32767, Qt's default, lets the unit of an article show whole.
    txtUnitaMisura->setMaxLength(blnFree ? 10 : 32767);
    lblUnitaMisura->setVisible(blnFree);
    (blnArticle ? static_cast<QWidget *>(txtCodArticolo) : txtDescArticolo)->setFocus();
}

// Runs the checks in order and stops at the first failure, with the focus put on the box concerned
// when the check is made here. Only a row that passes them all reaches the members.
bool frmSelArticolo::ValidateArticleRow()
{
    HourglassScope hourglass;
    const int intKind = cmbTipoArticolo->currentIndex();
    const QString strKind = intKind == 0 ? kRowArticle : intKind == 1 ? kRowFreeArticle : kRowComment;
    // A code typed and not yet looked up is looked up first: the row never
    // takes a code with another article's description.
    if (intKind == 0 && m_host->pending() == lookupArticolo && !m_fldArticolo->mblnResolve()) {
        mSetPointerNormal();
        txtCodArticolo->setFocus();
        return false;
    }
    // The hourglass scope is still open when a check fails, so the pointer is set back to normal
    // before the message waits for the user. The name of the field is decoded as UTF-8 because
    // "Unità" has an accented letter.
    const auto fail = [](int intMsg, const char *at, QWidget *focus) {
        mSetPointerNormal();
        mintShowMessage(intMsg, QString::fromUtf8(at));
        focus->setFocus();
        return false;
    };
    if (intKind == 0 && txtCodArticolo->text().trimmed().isEmpty())
        return fail(159, "Articolo", txtCodArticolo);
    QString strQty;
    // A comment skips this block, so its quantity stays empty. The unit is asked only of a free
    // article, since an article brings its own.
    if (intKind != 2) {
        if (mstrMultiLineText(txtDescArticolo).trimmed().isEmpty())
            return fail(159, "Descrizione Articolo", txtDescArticolo);
        if (!mblnReadRowQuantity(m_fldQuantita, strQty))
            return false;
        if (intKind == 1 && txtUnitaMisura->text().trimmed().isEmpty())
            return fail(159, "U.M. (Unità di Misura)", txtUnitaMisura);
    }
    // The members are written together after the last check, so a refused attempt never leaves
    // part of a row behind.
    m_strKind = strKind;
    m_strCode = intKind == 0 ? txtCodArticolo->text() : QString();
    m_strDesc = LimitDescriptionLines(mstrCapitalize(mstrMultiLineText(txtDescArticolo)), kLineLimit);
    // An article takes the unit kept from its lookup or search, a free article the typed one
    // without outer blanks, and a comment none.
    m_strUnit = intKind == 0 ? m_strFoundUnit : intKind == 1 ? txtUnitaMisura->text().trimmed() : QString();
    m_strQty = strQty;
    return true;
}

void frmSelArticolo::cmdOK_Click()
{
    if (ValidateArticleRow())
        mConfirm();
}
