/*
 * Runs a four-page modal wizard that creates or modifies one journal registration. Finding a
 * reason code sets the movement, and the movement then steers the rest: whether the VAT page is
 * visited, which kind of party is looked up, which boxes are enabled and which checks run. A code
 * typed in the header is marked pending on the shared code host, and one resolver reads that mark,
 * clears it and does the lookup. The VAT and account editors hold their own lines; the header
 * check hands them the declared total before their pages open. Saving gathers boxes and lines into
 * one entry, checks it on an open connection, reads a purchase's supplier with that connection
 * closed, then reopens it to write and updates the caller's list.
 */
#include "accounting/frmwizanaprimanota.h"

#include "accounting/data/journalnumbering.h"
#include "accounting/data/journalrules.h"
#include "accounting/journalcontrols.h"
#include "core/amounts.h"
#include "core/lookups.h"
#include "core/messages.h"
#include "core/numbering.h"
#include "core/pointer.h"
#include "core/session.h"
#include "core/sharedroutines.h"
#include "search/searchwindows.h"
#include "ui/amountfield.h"
#include "ui/codefield.h"
#include "ui/fieldcheck.h"
#include "ui/flexgrid.h"
#include "ui/lookups.h"
#include "ui/splitdatefield.h"

#include <QApplication>
#include <QDate>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

using journalcontrols::box;
using journalcontrols::findButton;
using journalcontrols::label;




// A header code field on controls of the window's own names.
CodeField *headerField(QWidget *parent, CodeFieldHost *host, LookupKind kind, const char *cod, const char *trova,
                       const char *des, int y)
{
    // The x positions are fixed, so a caller gives only the row's y. The field returned can't look
    // anything up yet: the caller still has to set its lookup, found, failed, search and chosen
    // routines.
    QLineEdit *txtCod = box(parent, cod, 150, y, 80, 10);
    QPushButton *cmdTrova = findButton(parent, trova, 234, y);
    QLineEdit *txtDes = box(parent, des, 262, y, 300);
    return new CodeField(host, kind, txtCod, txtDes, cmdTrova);
}

// These four movements have VAT lines and a protocol. With another movement, or an empty one, the
// wizard goes from the header straight to the account lines and the entry is stored with protocol
// 0.
bool isMovementWithVat(const QString &strMovement)
{
    return strMovement == u"VE" || strMovement == u"NC" || strMovement == u"AC" || strMovement == u"NF";
}

// A day or month as the registration stores it: "5" gives "05".
QString twoDigits(const QString &strText)
{
    // Text that is no whole number comes back trimmed but not padded, so an empty day stays empty
    // instead of turning into "00"; "12" stays "12".
    bool blnOk = false;
    const int n = strText.trimmed().toInt(&blnOk);
    return blnOk ? QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) : strText.trimmed();
}

// Sales look up customers and tie the protocol to the document number; the purchases below look up
// suppliers and leave the protocol open for typing. Together the two pairs make up the set of
// isMovementWithVat.
bool isSale(const QString &strMovement) { return strMovement == u"VE" || strMovement == u"NC"; }
bool isPurchase(const QString &strMovement) { return strMovement == u"AC" || strMovement == u"NF"; }

// A check that shows the message its function names (0: passes), "@"
// filled with what the function gives, and puts the focus on field.
WizardCheck messageCheck(std::function<int(QString &)> fn, QWidget *field)
{
    // The function is moved into the check and runs later, so it may capture this or shared data
    // but no local variable by reference. The check's own message number stays 0 because the
    // closure has already shown the message.
    return {[fn = std::move(fn)] {
                QString strAt;
                const int intMessage = fn(strAt);
                if (intMessage == 0)
                    return true;
                mintShowMessage(intMessage, strAt);
                return false;
            },
            0, {}, field};
}

// Null entries are skipped, so a list may name a control that does not exist.
void setEnabledGroup(const QList<QWidget *> &controls, bool blnEnabled)
{
    for (QWidget *w : controls)
        if (w)
            w->setEnabled(blnEnabled);
}

} // namespace

bool frmWizAnaPrimaNota::RunMe(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                               const QString &strNumRegistrazione, const QString &strIdentityRegistrazione)
{
    // The wizard is a local object and the run is modal, so the caller's grid and label have to
    // stay alive just for this call. Only a run that ends with -1 gives true.
    frmWizAnaPrimaNota frm(enmActionForm, objFlex, objStbPanelRows, strNumRegistrazione, strIdentityRegistrazione);
    return frm.runModal() == -1;
}

frmWizAnaPrimaNota::frmWizAnaPrimaNota(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                                       const QString &strNumRegistrazione, const QString &strIdentityRegistrazione)
    : DocumentWizard({QStringLiteral("Introduzione"), QStringLiteral("Passaggio 1"), QStringLiteral("Introduzione"),
                      QStringLiteral("Passaggio 4")},
                     760, 470),
      m_enmActionForm(enmActionForm), m_callerGrid(objFlex), m_callerPanel(objStbPanelRows),
      m_strNumRegistrazione(strNumRegistrazione), m_strIdentityRegistrazione(strIdentityRegistrazione)
{
    // The order of building matters: the header makes the boxes that the context functions read,
    // and the step keys need the buttons of both editors, so these come before setStepKeys.
    setObjectName(QStringLiteral("frmWizAnaPrimaNota"));
    setWindowTitle(QStringLiteral("Registrazione Prima Nota"));
    // The header fields and the account editor share one code host, so this single routine serves
    // them both; ResolveJournalCode picks the work from the pending kind, group and account
    // included.
    codeHost()->setResolveRoutine([this] { return ResolveJournalCode(true); });
    buildHeaderStep();
    m_vat = makeJournalVatEditor(stepFrame(1), this);
    // The editor gets functions instead of values because a reason chosen later changes the
    // movement and the protocol. They capture this, so they can be called only while the wizard
    // exists.
    const JournalContext ctx{[this] { return strMovement(); }, [this] { return txtProtocollo->text(); },
                             [this] { return m_datReg->lblYear()->text(); }, [this] { return blnModifying(); }};
    m_accounts = new AccountLineEditor(stepFrame(2), codeHost(), ctx, this);
    buildFinishStep();

    // The line keys go to the editor of the step shown; INS of the VAT
    // lines recomputes the VAT first (memberKeyDown).
    setStepKeys(1, StepKeys()
                       .bind(Qt::Key_F6, m_vat->cmdPrecedente)
                       .bind(Qt::Key_Up, m_vat->cmdPrecedente)
                       .bind(Qt::Key_F8, m_vat->cmdSuccessiva)
                       .bind(Qt::Key_Down, m_vat->cmdSuccessiva)
                       .bind(Qt::Key_F10, m_vat->cmdCancella)
                       .bind(Qt::Key_F12, m_vat->cmdModifica));
    QWidget *cmbSegno = m_accounts->segno();
    setStepKeys(2, StepKeys()
                       .bind(Qt::Key_Insert, m_accounts->cmdSalvaScri)
                       .bind(Qt::Key_F6, m_accounts->cmdPrecedenteScri, {cmbSegno})
                       .bind(Qt::Key_Up, m_accounts->cmdPrecedenteScri, {cmbSegno})
                       .bind(Qt::Key_F8, m_accounts->cmdSuccessivaScri, {cmbSegno})
                       .bind(Qt::Key_Down, m_accounts->cmdSuccessivaScri, {cmbSegno})
                       .bind(Qt::Key_F10, m_accounts->cmdCancellaScri)
                       .bind(Qt::Key_F12, m_accounts->cmdModificaScri));
    setCallerGrid(objFlex);
}

frmWizAnaPrimaNota::~frmWizAnaPrimaNota() = default;

// --- layout -------------------------------------------------------------------

void frmWizAnaPrimaNota::buildHeaderStep()
{
    QWidget *f = stepFrame(0);
    CodeFieldHost *host = codeHost();

    label(f, QStringLiteral("Num. Registrazione:"), 10, 26);
    txtNumeroRegistrazione = box(f, "txtNumeroRegistrazione", 150, 26, 80, 10);
    AmountField::mSetDigitsOnly(txtNumeroRegistrazione);
    cmdModificaNumeroReg = findButton(f, "cmdModificaNumeroReg", 234, 26);
    // formLoad shows the button for a modification, where the number starts locked. A number
    // changed through it has to be confirmed in SaveJournalEntry.
    cmdModificaNumeroReg->hide();
    connect(cmdModificaNumeroReg, &QPushButton::clicked, this, [this] {
        // The number unlocked takes the focus and a click, and stays out of
        // the tab order.
        mSetLocked(txtNumeroRegistrazione, false);
        txtNumeroRegistrazione->setFocusPolicy(Qt::ClickFocus);
        txtNumeroRegistrazione->end(false);
        txtNumeroRegistrazione->setFocus(Qt::OtherFocusReason);
    });

    label(f, QStringLiteral("Data Registrazione:"), 300, 26);
    m_datReg = SplitDateField::createFormA(f, QStringLiteral("Reg"));
    m_datReg->place(430, 26);

    label(f, QStringLiteral("Causale contabile:"), 10, 60);
    m_fldCausale = headerField(f, host, lookupCausaleContabile, "txtCodCausaleCont", "cmdTrovaCausaleCont",
                               "txtDescCausaleCont", 60);
    AmountField::mSetDigitsOnly(m_fldCausale->txtCod());
    // Both row sets are emptied before the read, so the model lines of the reason found earlier
    // can't reach applyReason if this read fills nothing.
    m_fldCausale->setLookup([this](const QString &strCode) {
        m_reasonLines = DbRows();
        m_reasonAccounts = DbRows();
        return mvntGetCausaleContabile(strCode, m_reasonLines, m_reasonAccounts, true);
    });
    // A found reason rebuilds the registration below it: applyReason empties the document date,
    // party, payment term, VAT code, total and both line editors before it proposes the model's
    // lines.
    m_fldCausale->setFound([this](const DbRows &row) {
        // The reason's description as stored.
        m_fldCausale->txtDes()->setText(row.text(1, 0));
        m_fldCausale->txtDes()->setToolTip(row.text(1, 0));
        applyReason(row.text(2, 0).trimmed().toUpper(), m_reasonLines, m_reasonAccounts);
    });
    // Without a movement partyKind gives lookupNone and the check before the account page refuses
    // to go on, so a reason not found can't carry the former movement along.
    m_fldCausale->setFailed([this] { m_strReasonMovement.clear(); });
    m_fldCausale->setSearch([](QString &strCodice, QString &strDescrizione) {
        // The search window hands back a movement too, but it isn't used: the movement is taken
        // from the record when the chosen code is resolved.
        QString strMovimento;
        const int r = frmListSearchCausaliCont::RunMe(strCodice, strDescrizione, strMovimento);
        // Lets the windows repaint after the search list closes, while clicks and keys stay
        // queued, so that no input is handled before the chosen code is resolved.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return r;
    });
    m_fldCausale->setChosen([this] {
        // The kind has to be pending before the call: the resolver switches on it and returns
        // false, doing nothing, when none is set.
        codeHost()->setPending(lookupCausaleContabile);
        ResolveJournalCode(true);
        m_fldCausale->txtCod()->setFocus(Qt::OtherFocusReason);
        m_fldCausale->txtCod()->end(false);
    });

    label(f, QStringLiteral("Protocollo:"), 10, 94);
    txtProtocollo = box(f, "txtProtocollo", 150, 94, 80, 10);
    AmountField::mSetDigitsOnly(txtProtocollo);
    label(f, QStringLiteral("Num. Doc.:"), 300, 94);
    txtNumeroDoc = box(f, "txtNumeroDoc", 430, 94, 160, 20);
    txtNumeroDoc->installEventFilter(this);
    // The document number of a sale is its protocol.
    mSetLeaveCheck(txtNumeroDoc, [this] {
        // For a sale, text that is not made of digits leaves the protocol as it was. The routine
        // returns true either way, so it doesn't hold the focus in the box; the header check
        // judges the number later.
        const QString strText = txtNumeroDoc->text();
        if (isSale(strMovement()) && AmountField::mblnIsDigits(strText))
            txtProtocollo->setText(strText);
        return true;
    });

    label(f, QStringLiteral("Data Documento:"), 10, 128);
    m_datDoc = SplitDateField::createFormB(f, QStringLiteral("Doc"));
    m_datDoc->place(150, 128);
    // textChanged also fires when code writes the boxes, so LoadJournalEntry resets the mark after
    // filling them. What is set after that makes a modification write its instalments again.
    for (QLineEdit *b : {m_datDoc->txtDay(), m_datDoc->txtMonth(), m_datDoc->txtYear()})
        connect(b, &QLineEdit::textChanged, this, [this] { m_blnDocDateChanged = true; });

    // The party: its kind follows the movement; it only fills the party's
    // line and proposes the payment term and the VAT code.
    label(f, QStringLiteral("Cliente\\Forn.:"), 10, 162);
    txtCodCliFor = box(f, "txtCodCliFor", 150, 162, 80, 10);
    cmdTrovaCliFor = findButton(f, "cmdTrovaCliFor", 234, 162);
    txtDescCliFor = new QPlainTextEdit(f);
    txtDescCliFor->setObjectName(QStringLiteral("txtDescCliFor"));
    txtDescCliFor->setReadOnly(true);
    txtDescCliFor->setFocusPolicy(Qt::NoFocus);
    txtDescCliFor->setGeometry(262, 162, 300, 42);
    mSetLocked(txtDescCliFor, true);
    txtCodCliFor->installEventFilter(this);
    connect(txtCodCliFor, &QLineEdit::textChanged, this, [this] {
        // The kind is asked for at every change because the movement can change while the wizard
        // is open. Text written by code marks the party pending as well, which is why
        // ResolveJournalCode clears the mark once more at its end.
        const LookupKind kind = partyKind();
        if (kind != lookupNone)
            codeHost()->setPending(kind);
    });
    mSetLeaveCheck(txtCodCliFor, [this] {
        // The party is read only while its own kind is pending. Leaving an unchanged box does no
        // lookup, and so doesn't overwrite a payment term or VAT code picked after the party.
        const LookupKind kind = partyKind();
        return kind == lookupNone || codeHost()->pending() != kind || ResolveJournalCode(true);
    });
    connect(cmdTrovaCliFor, &QPushButton::clicked, this, &frmWizAnaPrimaNota::cmdTrovaCliFor_Click);

    label(f, QStringLiteral("Pagamento:"), 10, 214);
    m_fldPagamento = headerField(f, host, lookupPagamento, "txtCodPagamento", "cmdTrovaPagamento",
                                 "txtDescPagamento", 214);
    m_fldPagamento->setLookup(&mvntGetPagamento);
    m_fldPagamento->setFound([this](const DbRows &row) {
        // The order must match the list built in resolveParty: description first, then payment
        // type, due date type, due days, commercial year and fixed day. gatherEntry takes index 0
        // as the description and hands the whole list to duePlanOf.
        m_lstPayment = {mstrCapitalize(row.text(1, 0)), row.text(2, 0), row.text(3, 0),
                        row.text(4, 0),                 row.text(5, 0), row.text(6, 0)};
    });
    // The terms of the payment found earlier must not stay behind, because the due plan is
    // computed from this list and not from the description on screen.
    m_fldPagamento->setFailed([this] { m_lstPayment.clear(); });
    m_fldPagamento->setSearch(&frmListSearchPagamenti::RunMe);
    m_fldPagamento->setChosen([this] {
        codeHost()->setPending(lookupPagamento);
        ResolveJournalCode(true);
        m_fldPagamento->txtCod()->setFocus(Qt::OtherFocusReason);
    });
    // Reacts to text written by code too, so LoadJournalEntry resets the mark after it has shown
    // the stored term.
    connect(m_fldPagamento->txtCod(), &QLineEdit::textChanged, this, [this] { m_blnPaymentChanged = true; });

    label(f, QStringLiteral("IVA:"), 10, 248);
    m_fldIva = headerField(f, host, lookupCodiceIva, "txtCodIva", "cmdTrovaIva", "txtDescIva", 248);
    m_fldIva->setLookup(&mvntGetCodiceIva);
    m_fldIva->setFound([this](const DbRows &row) {
        // A share of "0" is kept as empty text, the same form setVatRecord gives to a code that is
        // out of scope.
        QString strShare = row.text(4, 0);
        if (strShare == u"0")
            strShare.clear();
        setVatRecord(row.text(1, 0), row.text(2, 0), row.at(3, 0).toInt() != 0, strShare);
    });
    // The whole tag is replaced, so that gatherEntry can't copy the description, rate or share of
    // a code that is no longer in the box.
    m_fldIva->setFailed([this] { m_vatCode = VatCodeTag(); });
    m_fldIva->setSearch(&frmListSearchCodiciIva::RunMe);
    m_fldIva->setChosen([this] {
        codeHost()->setPending(lookupCodiceIva);
        ResolveJournalCode(true);
        m_fldIva->txtCod()->setFocus(Qt::OtherFocusReason);
    });

    label(f, QStringLiteral("Totale registrazione:"), 10, 282);
    m_fldTotReg = AmountField::create(f, QStringLiteral("TotReg"), 9, 2);
    m_fldTotReg->txtInt()->setGeometry(150, 282, 90, 21);
    m_fldTotReg->lblComma()->setGeometry(242, 282, 6, 21);
    m_fldTotReg->txtDec()->setGeometry(250, 282, 26, 21);
    label(f, QStringLiteral("€"), 280, 282, 12);
}

void frmWizAnaPrimaNota::buildFinishStep()
{
    QWidget *f = stepFrame(3);
    // The text is left empty here since it differs between creating and modifying; formLoad writes
    // it.
    lblMessaggio = label(f, QString(), 10, 30, 700, "lblMessaggio");
    lblMessaggio->setWordWrap(true);
    placeWaitControls(f, 10, 100);
}

bool frmWizAnaPrimaNota::eventFilter(QObject *o, QEvent *e)
{
    if (o == txtNumeroDoc && e->type() == QEvent::KeyPress && m_blnNumericDocNumber) {
        // Digits and Backspace only while the number must be a number.
        auto *k = static_cast<QKeyEvent *>(e);
        // Only a printable character that is no digit is swallowed. Keys without text, such as the
        // arrows, and control characters such as Backspace go on to the box. Pasted text does not
        // come through as typed characters, so checkNumericDocumentNumber looks at the number
        // again later.
        const QString s = k->text();
        if (!s.isEmpty() && s.at(0).isPrint() && !s.at(0).isDigit())
            return true;
    } else if (o == txtCodCliFor) {
        switch (e->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            // The code host's two hint labels are visible while the party box has the focus. The
            // event is not consumed: it still goes to the base class below.
            const bool blnShow = e->type() == QEvent::FocusIn;
            codeHost()->lblConfCodice()->setVisible(blnShow);
            codeHost()->lblApriLista()->setVisible(blnShow);
            break;
        }
        case QEvent::KeyRelease: {
            auto *k = static_cast<QKeyEvent *>(e);
            const LookupKind kind = partyKind();
            // Acting on the release and ignoring repeats gives one lookup or one search window per
            // keystroke, even when the key is held down. Without a party kind the keys do nothing.
            if (k->isAutoRepeat() || !mblnPlainKey(k) || kind == lookupNone)
                break;
            if (k->key() == Qt::Key_F9) {
                // F9 marks the kind by hand, so the party is read again even if its code has not
                // changed since the last lookup. If that fails, the focus comes back to the box.
                codeHost()->setPending(kind);
                if (!ResolveJournalCode(true))
                    txtCodCliFor->setFocus(Qt::OtherFocusReason);
            } else if (k->key() == Qt::Key_F11) {
                cmdTrovaCliFor_Click();
            }
            break;
        }
        default:
            break;
        }
    }
    return DocumentWizard::eventFilter(o, e);
}

// --- set-up -------------------------------------------------------------------

void frmWizAnaPrimaNota::formLoad()
{
    SetStepTabOrder(0, false);
    ResetWizardGrids();
    // Stays false when a registration can't be loaded, and mMarkLoaded is then not called.
    bool blnOpen = false;
    const int intYear = currentSession().intFiscalYear;
    if (m_enmActionForm == 1) {
        setWindowTitle(QStringLiteral("Creazione Registrazione Prima Nota"));
        mSetDateToday(m_datReg, intYear);
        lblMessaggio->setText(QStringLiteral("Premere il pulsante 'F2 - Fine' per procedere con la creazione della "
                                             "Registrazione in Prima Nota."));
        waitLabel()->setText(QStringLiteral("Attendere. Creazione registrazione in prima nota in corso..."));
        // The number is a proposal. A read error is shown but the wizard still opens, and the
        // number is checked again on saving, when somebody else may have taken it.
        const NumberProposal next = nextJournalNumber(intYear);
        if (next.error.failed())
            mShowDbError(next.error);
        txtNumeroRegistrazione->setText(next.text);
        txtNumeroRegistrazione->end(false);
        blnOpen = true;
    } else if (m_enmActionForm == 2) {
        setWindowTitle(QStringLiteral("Modifica Registrazione Prima Nota"));
        // The reason can't be changed in a modification: finding one runs applyReason, which would
        // put the model's lines without amounts in place of the stored ones. The number can be
        // unlocked with the button shown below.
        for (QLineEdit *b : {txtNumeroRegistrazione, m_fldCausale->txtCod()}) {
            mSetLocked(b, true);
            b->setFocusPolicy(Qt::NoFocus);
        }
        cmdModificaNumeroReg->show();
        m_fldCausale->cmdTrova()->setEnabled(false);
        lblMessaggio->setText(QStringLiteral("Premere il pulsante 'F2 - Fine' per procedere con la modifica della "
                                             "Registrazione in Prima Nota."));
        waitLabel()->setText(QStringLiteral("Attendere. Modifica registrazione in prima nota in corso..."));
        blnOpen = LoadJournalEntry();
    }
    // Filling the boxes above set off their change handlers and marked codes as pending. Without
    // this, the first check would look up a code that nobody typed.
    codeHost()->clearPending();
    if (blnOpen)
        mMarkLoaded();
}

QWidget *frmWizAnaPrimaNota::firstField() { return stepFirstField(0); }

void frmWizAnaPrimaNota::ResetWizardGrids()
{
    // Runs when the form loads and again for each reason applied. It also empties the account
    // lines, so new ones have to be proposed after it.
    HourglassScope hourglass;
    // The whole part is left empty while the decimals go to "00", so a round total needs just its
    // whole part typed.
    m_fldTotReg->txtInt()->clear();
    m_fldTotReg->txtDec()->setMaxLength(2);
    m_fldTotReg->txtDec()->setText(QStringLiteral("00"));
    m_vat->reset();
    m_accounts->reset();
}

// The movement comes from the last reason found or from the loaded registration, not from a box on
// screen, and is empty until then.
QString frmWizAnaPrimaNota::strMovement() const { return m_strReasonMovement.trimmed().toUpper(); }
bool frmWizAnaPrimaNota::blnHasVat() const { return isMovementWithVat(strMovement()); }

LookupKind frmWizAnaPrimaNota::partyKind() const
{
    const QString mv = strMovement();
    if (isSale(mv))
        return lookupCliente;
    if (isPurchase(mv))
        return lookupFornitore;
    return lookupNone;
}

// --- steps --------------------------------------------------------------------

int frmWizAnaPrimaNota::nextStep(int intFrom, bool blnForward) const
{
    // Without VAT the VAT page is jumped in both directions: forward from 0 gives 2, back from 2
    // gives 0. With movement VE the same moves give 1. The two lines must agree, or going back
    // would open a VAT page that going forward had skipped.
    if (blnForward)
        return intFrom == 0 && !blnHasVat() ? 2 : intFrom + 1;
    return intFrom == 2 && !blnHasVat() ? 0 : intFrom - 1;
}

void frmWizAnaPrimaNota::addNumberAndDateChecks(QList<WizardCheck> &checks)
{
    // Used both before the VAT page and before the account page. The closures read the boxes when
    // they run, so the list may be built before the user's last change.
    checks << messageCheck(
        [this](QString &at) {
            at = QStringLiteral("Numero Registrazione");
            return wholeNumberFieldMessage(txtNumeroRegistrazione->text().trimmed());
        },
        txtNumeroRegistrazione);
    checks << messageCheck(
        [this](QString &at) {
            at = QStringLiteral("Data Registrazione");
            if (m_datReg->strDay().trimmed().isEmpty() || m_datReg->strMonth().trimmed().isEmpty())
                return 159;
            // Missing parts give 159; parts that don't form a date, such as day 31 with month 02,
            // give 160. The year comes from a label, so it isn't tested for being empty.
            return mstrFormatShortDate(m_datReg->strDay(), m_datReg->strMonth(), m_datReg->lblYear()->text()).isEmpty()
                       ? 160
                       : 0;
        },
        m_datReg->txtDay());
    checks << messageCheck(
        [this](QString &at) {
            at = QStringLiteral("Causale contabile");
            return m_fldCausale->strCode().isEmpty() ? 159 : 0;
        },
        m_fldCausale->txtCod());
}

void frmWizAnaPrimaNota::addTotalCheck(QList<WizardCheck> &checks)
{
    // Accepting the total also distributes it: its text is kept for the first VAT line, and its
    // shown form goes to both editors. prepareStep and the later line checks rely on that, so this
    // check has to pass before them.
    checks << mDeclaredTotalChecks(m_fldTotReg, QStringLiteral("Totale registrazione"),
                                   [this](const RegistrationTotal &total) {
                                       m_strTotalText = total.text;
                                       m_vat->setDeclaredTotal(total.shown);
                                       m_accounts->setDeclaredTotal(total.shown);
                                   });
}

QList<WizardCheck> frmWizAnaPrimaNota::stepChecks(int intStep)
{
    // The step is the one about to be entered. 1 checks the header before the VAT page. 2 checks
    // the VAT lines or, for a movement that skips that page, the header. 3 checks the account
    // lines before the finishing page.
    QList<WizardCheck> checks;
    const QString mv = strMovement();
    if (intStep == 1) {
        // A code typed but not yet looked up is read first, because the checks after it go by the
        // code boxes and the records behind them.
        checks << WizardCheck{[this] { return codeHost()->pending() == lookupNone || ResolveJournalCode(true); }, 0,
                              {}, nullptr};
        addNumberAndDateChecks(checks);
        checks << messageCheck(
            [this](QString &at) {
                at = QStringLiteral("Protocollo");
                return wholeNumberFieldMessage(txtProtocollo->text().trimmed());
            },
            txtProtocollo);
        checks << WizardCheck{[this] { return !txtNumeroDoc->text().trimmed().isEmpty(); }, 159,
                              QStringLiteral("Numero Documento"), txtNumeroDoc};
        checks << messageCheck(
            [this](QString &at) {
                at = QStringLiteral("Data Documento");
                QLineEdit *year = m_datDoc->txtYear();
                if (m_datDoc->strDay().trimmed().isEmpty() || m_datDoc->strMonth().trimmed().isEmpty()
                    || year->text().trimmed().isEmpty())
                    return 159;
                // The check completes the box itself: "24" becomes "2024", and gatherEntry later
                // stores the four digits. Writing the box also sets the mark for a changed
                // document date.
                if (year->text().size() == 2)
                    year->setText(QStringLiteral("20") + year->text());
                return mstrFormatShortDate(m_datDoc->strDay(), m_datDoc->strMonth(), year->text()).isEmpty() ? 160
                                                                                                             : 0;
            },
            m_datDoc->txtDay());
        checks << WizardCheck{[this] { return !m_fldPagamento->strCode().isEmpty(); }, 159,
                              QStringLiteral("Pagamento"), m_fldPagamento->txtCod()};
        // The payment term is read again: it may have been deleted since.
        checks << WizardCheck{[this] {
                                  // Nothing is pending when the box was left untouched, so the
                                  // kind is set by hand to force the read. The resolver accepts an
                                  // empty code, which is why the check for a missing payment term
                                  // comes before this one.
                                  codeHost()->setPending(lookupPagamento);
                                  const bool blnFound = ResolveJournalCode(true);
                                  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                                  return blnFound;
                              },
                              0, {}, m_fldPagamento->txtCod()};
        checks << WizardCheck{[this] { return !m_fldIva->strCode().isEmpty(); }, 159, QStringLiteral("IVA"),
                              m_fldIva->txtCod()};
        if (isSale(mv))
            checks << messageCheck(
                [this](QString &at) {
                    at = QStringLiteral("Numero Documento");
                    // On success the text returned by the check, not the typed one, goes into both
                    // boxes, so the protocol and the document number of a sale stay equal.
                    const DocumentNumberCheck c = checkNumericDocumentNumber(txtNumeroDoc->text(), 303);
                    if (c.intMessage == 0) {
                        txtProtocollo->setText(c.text);
                        txtNumeroDoc->setText(c.text);
                    }
                    return c.intMessage;
                },
                txtNumeroDoc);
        addTotalCheck(checks);
        return checks;
    }
    if (intStep == 2) {
        // For a movement without VAT this is the first check of the header. With VAT it repeats
        // what was tested before the VAT page.
        addNumberAndDateChecks(checks);
        // A reason code can be in the box while no movement is known, for instance after its
        // lookup failed, so testing the code alone would not be enough.
        checks << WizardCheck{[this] { return !strMovement().isEmpty(); }, 159, QStringLiteral("Causale contabile"),
                              m_fldCausale->txtCod()};
        if (isMovementWithVat(mv)) {
            checks << WizardCheck{[this] { return !m_vat->blnGridEmpty(); }, 297, {}, m_vat->focusHolder()};
            checks << messageCheck(
                [this](QString &at) {
                    // The declared total was put into the VAT editor by addTotalCheck on the way
                    // to this page; it is compared here with the one computed from the lines.
                    const LinesCheck c = checkVatLines(m_vat->blnGridEmpty(), m_vat->declaredTotal(),
                                                       m_vat->computedTotal());
                    at = c.argument;
                    return c.intMessage;
                },
                m_vat->focusHolder());
        } else {
            checks << messageCheck(
                [this](QString &at) {
                    at = QStringLiteral("Numero Documento");
                    // A registration without VAT may have no document number. One that is given
                    // must be numeric only if a line of type C has set the flag.
                    if (!m_blnNumericDocNumber || txtNumeroDoc->text().trimmed().isEmpty())
                        return 0;
                    const DocumentNumberCheck c = checkNumericDocumentNumber(txtNumeroDoc->text(), 333);
                    if (c.intMessage == 0)
                        txtNumeroDoc->setText(c.text);
                    return c.intMessage;
                },
                txtNumeroDoc);
            // The document date is optional; a date begun must be whole.
            checks << WizardCheck{[this] {
                                      QLineEdit *year = m_datDoc->txtYear();
                                      if (m_datDoc->strDay().trimmed().isEmpty()
                                          && m_datDoc->strMonth().trimmed().isEmpty()
                                          && year->text().trimmed().isEmpty())
                                          return true;
                                      // The same completion of a two-digit year as for a movement
                                      // with VAT. It comes after the test for three empty parts,
                                      // so a date left out entirely isn't touched.
                                      if (year->text().size() == 2)
                                          year->setText(QStringLiteral("20") + year->text());
                                      return !mstrFormatShortDate(m_datDoc->strDay(), m_datDoc->strMonth(),
                                                                  year->text())
                                                  .isEmpty();
                                  },
                                  160, {}, m_datDoc->txtDay()};
            addTotalCheck(checks);
        }
        return checks;
    }
    if (intStep == 3) {
        // Read once; a party line without its party opens in the editor.
        auto result = std::make_shared<LinesCheck>();
        // Two checks share one result: this one fills it and the next only reports it, so their
        // order must stay. The shared pointer keeps the result alive after this function has
        // returned.
        checks << WizardCheck{[this, result] {
                                  *result = checkAccountLines(m_accounts->journalLines(), m_accounts->declaredTotal());
                                  if (result->intMessage != 301 && result->intMessage != 302)
                                      return true;
                                  mintShowMessage(result->intMessage);
                                  // The result counts lines from 0 and the editor's rows from 1,
                                  // so a fault in the first line opens row 1.
                                  m_accounts->openRow(result->row + 1);
                                  return false;
                              },
                              0, {}, m_accounts->txtCodGruppo()};
        checks << messageCheck(
            [result](QString &at) {
                at = result->argument;
                return result->intMessage;
            },
            m_accounts->focusHolder());
    }
    return checks;
}

void frmWizAnaPrimaNota::prepareStep(int intStep)
{
    // Works on what the checks before this page have left behind: the total's text and the
    // declared total in the editors. A modification gets no amounts proposed for its account
    // lines, which keep those that were stored.
    if (intStep == 1) {
        m_vat->proposeFirstLine(m_strTotalText, m_vatCode);
    } else if (intStep == 2 && m_enmActionForm == 1) {
        // The amounts of the lines, once per set of lines; the party line's
        // open item on every entry.
        LineProposalInput in;
        in.movement = strMovement();
        // Read before the flag is set below. On the first visit it is false and the amounts are
        // proposed; after going back and forward again it is true, so amounts the user has
        // corrected are not replaced.
        in.blnAlreadyProposed = m_accounts->blnAmountsProposed();
        in.total = m_accounts->declaredTotal();
        in.vatTotal = m_vat->vatTotal();
        in.taxableTotal = m_vat->taxableTotal();
        in.outOfScopeTotal = m_vat->outOfScopeTotal();
        in.protocol = txtProtocollo->text();
        in.year = m_datReg->lblYear()->text();
        // The proposal is worked out on a copy of the lines and reaches the editor only through
        // writeProposal.
        QList<JournalLine> lines = m_accounts->journalLines();
        proposeLineAmounts(lines, in);
        m_accounts->writeProposal(lines);
        m_accounts->setAmountsProposed(true);
    }
}

QList<QWidget *> frmWizAnaPrimaNota::stepTabOrder(int intStep) const
{
    switch (intStep) {
    // A modification leaves out the number and the reason, which are locked there. The rest of the
    // order follows the rows of the page from top to bottom.
    case 0: {
        QList<QWidget *> order;
        if (!blnModifying())
            order << txtNumeroRegistrazione;
        order << m_datReg->txtDay();
        if (!blnModifying())
            order << m_fldCausale->txtCod();
        // A locked protocol is never a tab stop.
        if (!mblnIsLocked(txtProtocollo))
            order << txtProtocollo;
        order << txtNumeroDoc << m_datDoc->txtDay() << txtCodCliFor << m_fldPagamento->txtCod() << m_fldIva->txtCod()
              << m_fldTotReg->txtInt();
        return order;
    }
    case 1:
        return m_vat->tabOrder();
    case 2:
        return m_accounts->tabOrder();
    default:
        return {};
    }
}

QWidget *frmWizAnaPrimaNota::stepFirstField(int intStep) const
{
    switch (intStep) {
    // The number is locked in a modification, so the first field is then the day of the
    // registration date.
    case 0: return blnModifying() ? static_cast<QWidget *>(m_datReg->txtDay()) : txtNumeroRegistrazione;
    case 1: return m_vat->firstField();
    case 2: return m_accounts->firstField();
    default: return nullptr;
    }
}

void frmWizAnaPrimaNota::memberKeyDown(QKeyEvent *e)
{
    // Insert is handled here for the VAT page and is missing from that page's step keys on
    // purpose: bound there as well, one press could act twice. The account page binds it to its
    // save button instead.
    if (e->key() == Qt::Key_Insert && blnStepShown(1))
        m_vat->insertKey();
}

// --- save -----------------------------------------------------------------------

JournalEntry frmWizAnaPrimaNota::gatherEntry(const QString &strNumber) const
{
    // Copies the boxes and both editors into one entry without touching the database. It relies on
    // the step checks having run: text that is no number would turn into 0 in the conversions
    // below.
    JournalEntry e;
    const QString mv = strMovement();
    const bool blnGeneral = !isMovementWithVat(mv);
    e.id = m_lngLoadedId;
    e.number = strNumber.toLongLong();
    // In a modification this keeps the number the registration was opened with: opened as 120 and
    // changed to 125, the entry has number 125 and original number 120. For a new registration the
    // two are equal.
    e.originalNumber = blnModifying() ? m_strNumRegistrazione.toLongLong() : e.number;
    e.day = twoDigits(m_datReg->strDay());
    e.month = twoDigits(m_datReg->strMonth());
    e.year = m_datReg->lblYear()->text().toInt();
    e.reasonCode = m_fldCausale->strCode();
    e.reasonDescription = m_fldCausale->txtDes()->text().trimmed();
    e.movement = mv;
    e.protocol = blnGeneral ? QStringLiteral("0") : txtProtocollo->text().trimmed();
    // A new registration has no loaded protocol, so the empty text gives 0 here.
    e.originalProtocol = m_strLoadedProtocol.toLongLong();
    e.documentNumber = txtNumeroDoc->text().trimmed();
    // The day decides for the whole date: if it is empty, month and year stay unset too. The
    // header checks have already refused a date that was begun but not completed.
    if (!m_datDoc->strDay().trimmed().isEmpty()) {
        e.docDay = twoDigits(m_datDoc->strDay());
        e.docMonth = twoDigits(m_datDoc->strMonth());
        e.docYear = m_datDoc->txtYear()->text();
    }
    e.paymentCode = m_fldPagamento->strCode();
    e.paymentDescription = m_lstPayment.value(0);
    e.vatCode = m_fldIva->strCode();
    // The tag is set only by a VAT code that was found, so an entry without one keeps the default
    // description, rate and share.
    if (m_vatCode.blnSet) {
        e.vatDescription = m_vatCode.description;
        e.vatRate = m_vatCode.rate;
        e.vatShare = m_vatCode.share;
    }
    e.total = m_accounts->declaredTotal();
    if (!blnGeneral) {
        e.taxableTotal = m_vat->taxableTotal();
        e.vatTotal = m_vat->vatTotal();
        e.outOfScopeTotal = m_vat->outOfScopeTotal();
        {
            const QList<VatLine> lines = m_vat->readLines();
            // The entry has three fixed slots. QList::value gives a default line where the editor
            // has fewer, so one VAT line fills slot 0 and leaves the other two empty.
            for (int k = 0; k < 3; ++k)
                e.vatSlots[k] = lines.value(k);
        }
    }
    e.lines = m_accounts->entryLines();
    // The instalments carry the party's name as a new registration's line
    // shows it (capitalised); a registration read back shows it as stored.
    for (JournalEntryLine &l : e.lines)
        if (l.blnParty())
            l.description = mstrCapitalize(l.description);
    e.removedLineIds = m_accounts->removedLineIds();
    // Comes last because it needs the payment code and the total set above, together with the
    // terms of the payment found.
    e.duePlan = duePlanOf(e.paymentCode, m_lstPayment, e.total);
    return e;
}

bool frmWizAnaPrimaNota::blnSaveChecksPass(DbConn &conn, const JournalEntry &e, int &intErrStep)
{
    // On success the connection stays open and the caller closes it. A refusal sets intErrStep,
    // from which saveErrorField finds the box to give the focus to.
    const int intYear = currentSession().intFiscalYear;
    const auto numberTaken = [&](DbConn &c, NumberingCheck &check, DbError &err) {
        return journalNumberTaken(c, e, !blnModifying(), check, err);
    };
    const auto dateBefore = [&](DbConn &c, NumberingCheck &check, DbError &err) {
        // Only a modification hands over the number it was opened with; a new registration has
        // none. The date is built with the session's fiscal year and not with the entry's own.
        return documentDateBeforePrevious(c, journalNumbering(), intYear,
                                          blnModifying() ? std::optional<qint64>(e.originalNumber) : std::nullopt,
                                          mdatFromParts(e.day, e.month, QString::number(intYear)), check, err);
    };
    if (!mblnNumberAndDateAccepted(conn, numberTaken, dateBefore, intErrStep, true))
        return false;

    const auto refuse = [&](int intMessage, const QString &strAt, int intStep) {
        // The connection is closed before the message appears, so it isn't held open while the
        // user reads. The same goes for a database error below.
        mCloseDb(conn);
        mSetPointerNormal();
        mintShowMessage(intMessage, strAt);
        intErrStep = intStep;
        return false;
    };
    DbError err;
    // Captures err by reference and so shows the error of the call that has just failed. The error
    // has to be passed to that call before this is used.
    const auto failed = [&] {
        mCloseDb(conn);
        mSetPointerNormal();
        mShowDbError(err);
        return false;
    };
    // Null when the entry has no party line, so each use below tests it first.
    const JournalEntryLine *party = e.firstPartyLine();
    if (isMovementWithVat(e.movement)) {
        const qint64 lngProtocol = e.protocol.toLongLong();
        NumberingCheck protocol;
        // False means the check itself failed in the database. A protocol that can't be used comes
        // back as true with blnApplies set, together with the message and a proposal.
        if (!journalProtocolCheck(conn, e, !blnModifying(), protocol, err))
            return failed();
        if (protocol.blnApplies)
            return refuse(protocol.intMessage, protocol.strProposal, 3);
        // A purchase row of this protocol that is another supplier's
        // document, or of the other kind, is never rewritten.
        // (Without a supplier the supplier's lookup refuses the save.)
        const QString strSupplier = party ? party->account.trimmed() : QString();
        bool blnOfAnother = false;
        if (isPurchase(e.movement) && AmountField::mblnIsDigits(strSupplier)
            && !purchaseRowOfAnother(conn, intYear, lngProtocol, strSupplier, e.movement, blnOfAnother, err))
            return failed();
        if (blnOfAnother)
            return refuse(310, QString(), 3);
    }
    // The instalments of an invoice need its party.
    if ((e.movement == u"VE" || e.movement == u"AC") && !party)
        return refuse(e.movement == u"VE" ? 301 : 302, QString(), 0);
    // The card row keeps the document number of a customer line as a number.
    const bool blnCustomerLine =
        std::any_of(e.lines.cbegin(), e.lines.cend(), [](const JournalEntryLine &l) { return l.groupType == u"C"; });
    // Tests the lines as they are now and not the flag of the header, because lines can be added
    // or changed in the editor after the header was checked. An empty document number passes.
    if (blnCustomerLine && !e.documentNumber.isEmpty()) {
        const DocumentNumberCheck c = checkNumericDocumentNumber(e.documentNumber, 333);
        if (c.intMessage != 0)
            return refuse(c.intMessage, QStringLiteral("Numero Documento"), 3);
    }
    return true;
}

bool frmWizAnaPrimaNota::blnPurchaseSupplier(const JournalEntry &e, std::optional<PurchaseSupplier> &supplier)
{
    // For a movement that is no purchase the result is true with no supplier, and the save goes on
    // without one. A purchase needs a supplier found here, or the save stops.
    supplier.reset();
    if (!isPurchase(e.movement))
        return true;
    const JournalEntryLine *party = e.firstPartyLine();
    const QString strCode = party ? party->account.trimmed() : QString();
    DbError err;
    std::optional<FoundParty> found;
    // The supplier is first looked up by its code; its full record is read only after that lookup
    // has found it. A code that isn't made of digits, or an empty one, reaches neither read.
    if (AmountField::mblnIsDigits(strCode) && !mvntGetFornitore(strCode, true).isEmpty())
        found = findSupplier(DbConn{}, strCode, err);
    else if (!AmountField::mblnIsDigits(strCode))
        mintShowMessage(274);
    if (!found) {
        if (err.failed())
            mShowDbError(err);
        mSetPointerNormal();
        mintShowMessageAs(327, MsgKind::Error);
        return false;
    }
    // The values are matched to the members of PurchaseSupplier by position, so their order here
    // must follow the order of its declaration.
    supplier = PurchaseSupplier{strCode,
                                found->name,
                                found->address.street,
                                found->address.postCode,
                                found->address.town,
                                found->address.province,
                                found->phone,
                                found->vatNumber};
    return true;
}

void frmWizAnaPrimaNota::showInCallersList(const JournalEntry &e, qint64 lngId)
{
    const bool blnGeneral = !isMovementWithVat(e.movement);
    const QString strYear = m_datReg->lblYear()->text();
    const QString strTotal = m_accounts->declaredTotal();
    const QString strDesc = m_fldCausale->txtDes()->text().trimmed();
    // Date and total are given twice, once to compare and once to read. 5 March 2024 gives
    // "20240305", which sorts correctly as text, and "05/03/2024"; a total of "1.234,50" gives
    // "1234.50" where the decimal separator is a point, and then the text as shown.
    const QStringList cells{
        QString::number(lngId),
        e.movement,
        strYear + e.month + e.day,
        strDesc,
        blnGeneral ? QStringLiteral("0") : txtProtocollo->text(),
        QString(strTotal).remove(QLatin1Char('.')).replace(QLatin1Char(','), mstrGetDecimalSeparator()),
        QString::number(e.number),
        m_datReg->strDay() + QLatin1Char('/') + m_datReg->strMonth() + QLatin1Char('/') + strYear,
        strDesc,
        txtProtocollo->text(),
        strTotal};
    mShowInCallersList(m_callerGrid, m_callerPanel, cells, !blnModifying(), {2, 3, 4, 5, 6, 7, 8, 9, 10},
                       QStringLiteral("Totale registrazioni: "));
}

bool frmWizAnaPrimaNota::saveDocument(int &intErrStep) { return SaveJournalEntry(intErrStep); }

bool frmWizAnaPrimaNota::SaveJournalEntry(int &intErrStep)
{
    // 0 names no field: saveErrorField then gives null. It holds for the ways out below that have
    // no box to point at.
    intErrStep = 0;
    HourglassScope hourglass;
    const QString strNumber = txtNumeroRegistrazione->text().trimmed();
    bool blnNumberChanged = false;
    // Changing the number of a stored registration needs a yes. Any other answer ends the save
    // before the entry is gathered or the database is opened.
    if (blnModifying() && strNumber != m_strNumRegistrazione) {
        mSetPointerNormal();
        if (mintShowMessage(338) != vbYes)
            return false;
        blnNumberChanged = true;
    }
    // Taken once, here. The checks and the store work on this copy, not on the boxes.
    JournalEntry e = gatherEntry(strNumber);
    // A modification writes the instalments again only when something they
    // hang on changed (a changed protocol moves them to the new one).
    e.blnRewriteDueDates = !blnModifying() || blnNumberChanged || m_blnDocDateChanged || m_blnPaymentChanged
                           || m_accounts->blnPartyLineRewritten() || m_accounts->blnTotalChanged()
                           || (blnHasVat() && e.protocol.toLongLong() != e.originalProtocol);

    DbConn conn;
    if (!mblnOpenDb(conn) || !blnSaveChecksPass(conn, e, intErrStep))
        return false;
    // The supplier is read with no connection of the save open.
    mCloseDb(conn);
    std::optional<PurchaseSupplier> supplier;
    // The connection is opened a second time only if the supplier was found or none is needed.
    // Between the checks and this point another user can take the number or the protocol, so the
    // store's result is tested for that as well.
    if (!blnPurchaseSupplier(e, supplier) || !mblnOpenDb(conn))
        return false;
    // The stored texts are kept only for a purchase that was loaded with its row and still has the
    // same protocol. The comparison is by number, so "007" and "7" count as equal. It must run
    // before the write, as it adjusts the entry and the supplier passed to the store.
    if (supplier && m_storedPurchase && e.protocol.toLongLong() == m_strLoadedProtocol.toLongLong())
        keepStoredPurchaseTexts(*m_storedPurchase, e, *supplier);
    const JournalSaveResult res = blnModifying() ? JournalStore::update(conn, e, supplier)
                                                 : JournalStore::insert(conn, e, supplier);
    mCloseDb(conn);
    mSetPointerNormal();
    if (res.status == JournalStatus::NotFound) {
        mintShowMessage(314);
        return false;
    }
    if (res.status == JournalStatus::NumberTaken || res.status == JournalStatus::ProtocolTaken) {
        // The step picks the field for the focus: 1 is the registration number, 3 the protocol or,
        // for a sale, the document number it follows.
        mShowNumberTaken(res.taken, res.status == JournalStatus::NumberTaken ? 1 : 3, intErrStep);
        return false;
    }
    if (!res.ok()) {
        mShowDbError(res.error);
        return false;
    }
    if (!blnModifying() && res.id < 1) {
        // Stored, but the list cannot show it: the wizard closes.
        mintShowMessage(313);
        mCloseAfterSave();
        // False does not mean here that nothing was stored. It skips the update of the caller's
        // list, which needs the new id.
        return false;
    }
    showInCallersList(e, res.id);
    return true;
}

QLineEdit *frmWizAnaPrimaNota::saveErrorField(int intErrStep) const
{
    // The numbers match those set by the save checks. For a sale the protocol is locked and
    // follows the document number, so an error in it leads to the document number.
    switch (intErrStep) {
    case 1: return txtNumeroRegistrazione;
    case 2: return m_datReg->txtDay();
    case 3: return isPurchase(strMovement()) ? txtProtocollo : txtNumeroDoc;
    default: return nullptr;
    }
}

// --- load ---------------------------------------------------------------------

bool frmWizAnaPrimaNota::LoadJournalEntry()
{
    HourglassScope hourglass;
    DbConn conn;
    if (!mblnOpenDb(conn))
        return false;
    // A registration is found by its number within the session's fiscal year; the number alone is
    // not enough.
    const JournalLoadResult r =
        JournalStore::load(conn, m_strNumRegistrazione.trimmed().toLongLong(), currentSession().intFiscalYear);
    // The purchase document a purchase registration writes keeps the texts
    // it was saved with while their codes stay.
    DbError errPurchase;
    // Needs the connection still open, so both reads come before it is closed. The texts stay in
    // m_storedPurchase until the save.
    if (r.status == JournalStatus::Found && isPurchase(r.loaded.entry.movement))
        PurchaseRowStore::readTexts(conn, r.loaded.entry.protocol.toLongLong(), r.loaded.entry.year,
                                    m_storedPurchase, errPurchase);
    mCloseDb(conn);
    // Both errors are dealt with before a box is written, so a failed load leaves the header as it
    // was.
    if (r.status == JournalStatus::Failed || errPurchase.failed()) {
        mSetPointerNormal();
        mShowDbError(r.status == JournalStatus::Failed ? r.error : errPurchase);
        return false;
    }
    if (r.status != JournalStatus::Found) {
        mSetPointerNormal();
        mintShowMessage(314);
        return false;
    }
    const LoadedJournalEntry &loaded = r.loaded;
    const JournalEntry &e = loaded.entry;
    const QString mv = e.movement;
    // Id and protocol as stored are kept apart from the boxes, because gatherEntry needs them to
    // say which registration is changed and whether its protocol is a new one.
    m_lngLoadedId = e.id;
    m_strLoadedProtocol = e.protocol;

    txtNumeroRegistrazione->setText(QString::number(e.number));
    m_datReg->txtDay()->setText(e.day);
    m_datReg->txtMonth()->setText(e.month);
    m_datReg->lblYear()->setText(QString::number(e.year));
    m_fldCausale->txtCod()->setText(e.reasonCode);
    m_fldCausale->txtDes()->setText(e.reasonDescription);
    m_fldCausale->txtDes()->setToolTip(e.reasonDescription);
    // The movement is set directly and the reason isn't resolved: that would run applyReason and
    // replace the stored lines with the model's.
    m_strReasonMovement = mv;

    // The header takes the shape of the movement.
    const bool blnVat = isMovementWithVat(mv);
    // applyReason makes the same settings for a new registration, so a change to how a movement
    // shapes the header belongs in both places.
    mSetLocked(txtProtocollo, isSale(mv));
    txtProtocollo->setFocusPolicy(isPurchase(mv) ? Qt::StrongFocus : Qt::ClickFocus);
    txtProtocollo->setEnabled(blnVat);
    // The limit comes before the text because QLineEdit cuts what is longer. A sale's number is
    // held to 10 characters, the length of the protocol box it is copied to.
    txtNumeroDoc->setMaxLength(isSale(mv) ? 10 : 20);
    setEnabledGroup({m_fldPagamento->txtCod(), m_fldPagamento->cmdTrova(), m_fldIva->txtCod(), m_fldIva->cmdTrova()},
                    blnVat);
    m_blnNumericDocNumber = false;
    txtProtocollo->setText(blnVat ? e.protocol : QString());
    txtNumeroDoc->setText(e.documentNumber);
    m_datDoc->txtDay()->setText(e.docDay);
    m_datDoc->txtMonth()->setText(e.docMonth);
    m_datDoc->txtYear()->setText(e.docYear);
    m_blnDocDateChanged = false;
    // The party is shown by its line.
    txtCodCliFor->clear();
    clearParty();
    // In a modification the party can't be changed from the header, whatever the movement; its
    // line in the account editor is the place for that.
    setEnabledGroup({txtCodCliFor, cmdTrovaCliFor}, false);
    // If the term was not found the box stays empty, and a movement with VAT can't leave the
    // header until one is chosen. When it is shown, writing the box sets the change mark, so the
    // mark is reset afterwards.
    if (loaded.blnPaymentFound) {
        m_fldPagamento->mShow(e.paymentCode, loaded.paymentRecord.value(0));
        m_lstPayment = loaded.paymentRecord;
        m_blnPaymentChanged = false;
    }
    if (loaded.blnVatFound) {
        m_fldIva->mShow(e.vatCode, loaded.vatDescription);
        setVatRecord(loaded.vatDescription, loaded.vatRate, loaded.blnVatOutOfScope, loaded.vatShare);
    }
    // The total is split for the two boxes: "1.234,50" loses its point and gives "1234" and "50".
    // Without a comma the whole text goes to the left box and the decimals become "00".
    const QString strTotal = QString(e.total).remove(QLatin1Char('.'));
    const int intComma = int(strTotal.indexOf(QLatin1Char(',')));
    m_fldTotReg->txtInt()->setText(intComma < 0 ? strTotal : strTotal.left(intComma));
    m_fldTotReg->txtDec()->setText(intComma < 0 ? QStringLiteral("00") : strTotal.mid(intComma + 1));
    m_strTotalText = e.total;

    if (blnVat)
        m_vat->loadLines(e.vatSlots, e.taxableTotal, e.outOfScopeTotal, e.vatTotal, e.total);
    m_vat->setDeclaredTotal(e.total);
    // One stored line of type C is enough to make the document number numeric. applyReason derives
    // the same flag from the model lines of a new registration.
    m_blnNumericDocNumber =
        std::any_of(e.lines.cbegin(), e.lines.cend(), [](const JournalEntryLine &l) { return l.groupType == u"C"; });
    m_accounts->loadLines(e.lines);
    m_accounts->setDeclaredTotal(e.total);
    // Has to follow setDeclaredTotal. A mark left over from loading would make blnTotalChanged
    // true and the save would write the instalments again without need.
    m_accounts->clearTotalMark();
    codeHost()->clearPending();
    m_datReg->txtDay()->end(false);
    return true;
}

// --- code resolution --------------------------------------------------------------

bool frmWizAnaPrimaNota::ResolveJournalCode(bool blnShowMsg)
{
    Q_UNUSED(blnShowMsg);
    // The kind is taken and cleared before the lookup starts, so a second call made meanwhile, for
    // example from a focus change while a message is open, finds nothing pending and doesn't
    // repeat the lookup.
    const LookupKind kind = codeHost()->pending();
    codeHost()->clearPending();
    bool blnResolved = false;
    switch (kind) {
    case lookupCausaleContabile:
        blnResolved = resolveReason();
        break;
    case lookupCliente:
    case lookupFornitore:
        blnResolved = resolveParty(kind);
        break;
    case lookupPagamento:
        // resolveHeaderField accepts an empty code without running the field's failed routine, so
        // the terms of the former payment are dropped here. The VAT code below is treated the same
        // way.
        if (m_fldPagamento->strCode().isEmpty())
            m_lstPayment.clear();
        blnResolved = resolveHeaderField(m_fldPagamento);
        break;
    case lookupCodiceIva:
        if (m_fldIva->strCode().isEmpty())
            m_vatCode = VatCodeTag();
        blnResolved = resolveHeaderField(m_fldIva);
        break;
    // Group and account codes belong to the account editor, which resolves them itself; they come
    // through here because it shares the code host.
    case lookupGruppo:
        blnResolved = m_accounts->resolveGroup();
        break;
    case lookupConto:
        blnResolved = m_accounts->resolveAccount();
        break;
    default:
        break;
    }
    // The boxes written meanwhile marked themselves pending.
    codeHost()->clearPending();
    return blnResolved;
}

bool frmWizAnaPrimaNota::resolveHeaderField(CodeField *fld)
{
    // An empty code counts as resolved and just clears the description. Whether the field may stay
    // empty is for the step checks to decide.
    if (fld->strCode().isEmpty()) {
        fld->txtDes()->clear();
        fld->txtDes()->setToolTip(QString());
        return true;
    }
    const bool blnFound = fld->mblnResolve();
    if (blnFound)
        fld->txtCod()->end(false);
    return blnFound;
}

bool frmWizAnaPrimaNota::resolveReason()
{
    // An emptied reason leaves no movement behind, so the wizard can't go on with the rules of the
    // former one.
    if (m_fldCausale->strCode().isEmpty())
        m_strReasonMovement.clear();
    return resolveHeaderField(m_fldCausale);
}

void frmWizAnaPrimaNota::applyReason(const QString &strMovement, const DbRows &lines, const DbRows &accounts)
{
    // The parameter hides the method of the same name in this function. The member is set before
    // the boxes are written, because their change handlers ask partyKind, which has to answer for
    // the new movement.
    m_strReasonMovement = strMovement;
    const bool blnVat = isMovementWithVat(strMovement);
    const QString strProtocol =
        blnVat ? nextProtocolNumber(currentSession().intFiscalYear, strMovement).text : QString();

    // The header takes the shape of the movement.
    txtProtocollo->setText(strProtocol);
    txtProtocollo->setEnabled(blnVat);
    mSetLocked(txtProtocollo, isSale(strMovement));
    txtProtocollo->setFocusPolicy(isPurchase(strMovement) ? Qt::StrongFocus : Qt::ClickFocus);
    txtNumeroDoc->setMaxLength(isSale(strMovement) ? 10 : 20);
    // A sale starts with the same number in both boxes: a proposed protocol 57 also becomes
    // document number 57. For other movements the document number is left to the user.
    txtNumeroDoc->setText(isSale(strMovement) ? strProtocol : QString());
    m_datDoc->clear();
    txtCodCliFor->clear();
    clearParty();
    m_fldPagamento->mClear();
    m_lstPayment.clear();
    m_fldIva->mClear();
    m_vatCode = VatCodeTag();
    setEnabledGroup({txtCodCliFor, cmdTrovaCliFor, m_fldPagamento->txtCod(), m_fldPagamento->cmdTrova(),
                     m_fldIva->txtCod(), m_fldIva->cmdTrova()},
                    blnVat);
    m_blnNumericDocNumber = false;
    // Has to come before proposeLines at the end, since it empties the account editor.
    ResetWizardGrids();

    // The model lines become the registration's lines, without amounts.
    QList<ProposedLine> proposed;
    // DbRows takes the column first and the row second. Both row sets are read with the same
    // index, so row i of the accounts must belong to line i of the model.
    for (int i = 0; i < lines.rowCount(); ++i) {
        ProposedLine l;
        l.groupType = lines.text(6, i).trimmed().toUpper();
        if (l.groupType == u"C")
            m_blnNumericDocNumber = true;
        const bool blnParty = l.groupType == u"C" || l.groupType == u"F";
        l.accountType = blnParty ? QString() : accounts.text(1, i);
        l.sign = lines.text(4, i).toUpper();
        l.groupDescription = lines.text(5, i);
        l.group = lines.text(2, i);
        l.account = lines.text(3, i);
        // A model line that names a group but no account shows the description of the group.
        l.description = l.account.trimmed().isEmpty() ? l.groupDescription : accounts.text(0, i);
        if (blnVat && blnParty) {
            // The open item of a party line is protocol and year: protocol 57 in 2024 gives
            // "57/2024". Lines without a party, and movements without VAT, get none.
            l.item = strProtocol + QLatin1Char('/') + m_datReg->lblYear()->text();
            l.itemMovement = strMovement;
        }
        proposed << l;
    }
    m_accounts->proposeLines(proposed);
}

void frmWizAnaPrimaNota::clearParty()
{
    txtDescCliFor->clear();
    txtDescCliFor->setToolTip(QString());
}

void frmWizAnaPrimaNota::setVatRecord(const QString &strDescription, const QString &strRate, bool blnOutOfScope,
                                      const QString &strShare)
{
    // Out of scope wins over the values passed in: a rate of "22" with that flag is kept as "0"
    // and the share as empty text. Callers can therefore pass the record as they read it.
    m_vatCode = {true, mstrCapitalize(strDescription), blnOutOfScope ? QStringLiteral("0") : strRate,
                 blnOutOfScope ? QString() : strShare};
}

bool frmWizAnaPrimaNota::resolveParty(LookupKind kind)
{
    const QString strCode = txtCodCliFor->text().trimmed();
    // Emptying the code removes the party's text only; the payment term, the VAT code and the
    // account lines stay as they are. It counts as resolved.
    if (strCode.isEmpty()) {
        clearParty();
        return true;
    }
    const bool blnCustomer = kind == lookupCliente;
    // A code that is no whole number finds no party.
    DbRows row;
    if (AmountField::mblnIsDigits(strCode))
        row = blnCustomer ? mvntGetCliente(strCode, true) : mvntGetFornitore(strCode, true);
    else
        mintShowMessage(blnCustomer ? 156 : 274);
    DbError err;
    // The full record is read only if the first lookup gave a row; otherwise err stays unset and
    // no database error is shown below.
    const std::optional<FoundParty> party =
        row.isArray() && row.rowCount() > 0
            ? (blnCustomer ? findCustomer(DbConn{}, strCode, err) : findSupplier(DbConn{}, strCode, err))
            : std::nullopt;
    if (!party) {
        if (err.failed())
            mShowDbError(err);
        // The box is emptied when no party is found, so an unknown code can't stay in the header.
        // This marks the kind pending again, and ResolveJournalCode clears that mark.
        txtCodCliFor->clear();
        clearParty();
        return false;
    }
    const FoundParty &p = *party;
    // The id is written back as a plain number, so a code typed as "0012" shows as "12".
    txtCodCliFor->setText(QString::number(p.id));
    // The tax code is shown only when the VAT number is blank.
    const QString strDes = mstrCapitalize(p.name) + QStringLiteral("\r\nP.IVA/C.F. ")
                           + (p.vatNumber.trimmed().isEmpty() ? p.taxCode : p.vatNumber);
    txtDescCliFor->setPlainText(strDes);
    txtDescCliFor->setToolTip(strDes);

    // The party's payment term and VAT code replace the header's.
    if (p.paymentDescription.isEmpty()) {
        // A party without a payment term empties the field, even if the user had already picked
        // one, and the terms behind it go too.
        m_fldPagamento->mClear();
        m_lstPayment.clear();
    } else {
        m_fldPagamento->mShow(p.paymentCode, p.paymentDescription);
        const DueDateRule &d = p.dueDates;
        // The same six places, in the same order, as the found routine of the payment field fills;
        // duePlanOf gets either list.
        m_lstPayment = {mstrCapitalize(p.paymentDescription), d.paymentType, d.dueDateType, d.dueDays,
                        QString::number(d.commercialYear), d.fixedDay};
    }
    if (p.vatDescription.isEmpty()) {
        m_fldIva->mClear();
        m_vatCode = VatCodeTag();
    } else {
        m_fldIva->mShow(p.vatCode, p.vatDescription);
        setVatRecord(p.vatDescription, p.vatRate, p.vatOutOfScope, p.vatNonDeductible);
    }
    // Either five values in this order or none: a party without an account code hands an empty
    // list to placeParty.
    QStringList counter;
    if (!p.accountCode.isEmpty())
        counter = {p.accountType, p.groupDescription, p.accountGroup, p.accountCode, p.accountDescription};
    m_accounts->placeParty(blnCustomer ? QStringLiteral("C") : QStringLiteral("F"), QString::number(p.id), p.name,
                           counter);
    txtCodCliFor->end(false);
    return true;
}

void frmWizAnaPrimaNota::cmdTrovaCliFor_Click()
{
    // Serves both the button and F11. Without a party kind there is no list to choose from, so
    // nothing opens.
    const LookupKind kind = partyKind();
    if (kind == lookupNone)
        return;
    QString strCodice, strRagSoc, strIndirizzo, strCap, strComune, strProvincia;
    const int r = kind == lookupCliente
                      ? frmListSearchClienti::RunMe(strCodice, strRagSoc, strIndirizzo, strCap, strComune, strProvincia)
                      : frmListSearchFornitore::RunMe(strCodice, strRagSoc, strIndirizzo, strCap, strComune,
                                                      strProvincia);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Only -1 means that a row was chosen. Any other result leaves the box and its party
    // untouched.
    if (r != -1)
        return;
    txtCodCliFor->setText(strCodice);
    // Picking the code already in the box changes no text and so marks nothing. Setting the kind
    // by hand makes sure the party is read in that case too.
    codeHost()->setPending(kind);
    ResolveJournalCode(true);
    txtCodCliFor->setFocus(Qt::OtherFocusReason);
    txtCodCliFor->end(false);
}
