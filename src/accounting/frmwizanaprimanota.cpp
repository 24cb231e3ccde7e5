#include "accounting/frmwizanaprimanota.h"

#include "accounting/data/journalnumbering.h"
#include "accounting/data/journalrules.h"
#include "accounting/journalcontrols.h"
#include "core/amounts.h"
#include "core/lookups.h"
#include "core/messages.h"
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
    QLineEdit *txtCod = box(parent, cod, 150, y, 80, 10);
    QPushButton *cmdTrova = findButton(parent, trova, 234, y);
    QLineEdit *txtDes = box(parent, des, 262, y, 300);
    return new CodeField(host, kind, txtCod, txtDes, cmdTrova);
}

bool isMovementWithVat(const QString &strMovement)
{
    return strMovement == u"VE" || strMovement == u"NC" || strMovement == u"AC" || strMovement == u"NF";
}

bool isSale(const QString &strMovement) { return strMovement == u"VE" || strMovement == u"NC"; }
bool isPurchase(const QString &strMovement) { return strMovement == u"AC" || strMovement == u"NF"; }

// A check that shows the message its function names (0: passes), "@"
// filled with what the function gives, and puts the focus on field.
WizardCheck messageCheck(std::function<int(QString &)> fn, QWidget *field)
{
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
    setObjectName(QStringLiteral("frmWizAnaPrimaNota"));
    setWindowTitle(QStringLiteral("Registrazione Prima Nota"));
    codeHost()->setResolveRoutine([this] { return ResolveJournalCode(true); });
    buildHeaderStep();
    m_vat = new VatLineEditor(stepFrame(1), this);
    const JournalContext ctx{[this] { return strMovement(); }, [this] { return txtProtocollo->text(); },
                             [this] { return m_datReg->lblYear()->text(); }, [this] { return blnModifying(); }};
    m_accounts = new AccountLineEditor(stepFrame(2), codeHost(), ctx, this);
    buildFinishStep();

    // The line keys go to the editor of the step shown; INS of the VAT
    // lines recomputes the VAT first (memberKeyDown).
    setStepKeys(1, StepKeys()
                       .bind(Qt::Key_F6, m_vat->cmdPrecedenteIva)
                       .bind(Qt::Key_Up, m_vat->cmdPrecedenteIva)
                       .bind(Qt::Key_F8, m_vat->cmdSuccessivaIva)
                       .bind(Qt::Key_Down, m_vat->cmdSuccessivaIva)
                       .bind(Qt::Key_F10, m_vat->cmdCancellaIva)
                       .bind(Qt::Key_F12, m_vat->cmdModificaIva));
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
    cmdModificaNumeroReg->hide();
    connect(cmdModificaNumeroReg, &QPushButton::clicked, this, [this] {
        mSetLocked(txtNumeroRegistrazione, false);
        txtNumeroRegistrazione->end(false);
        txtNumeroRegistrazione->setFocus(Qt::OtherFocusReason);
    });

    label(f, QStringLiteral("Data Registrazione:"), 300, 26);
    m_datReg = SplitDateField::createFormA(f, QStringLiteral("Reg"));
    m_datReg->place(430, 26);
    mSetTabStop(m_datReg->txtMonth(), false);

    label(f, QStringLiteral("Causale contabile:"), 10, 60);
    m_fldCausale = headerField(f, host, lookupCausaleContabile, "txtCodCausaleCont", "cmdTrovaCausaleCont",
                               "txtDescCausaleCont", 60);
    AmountField::mSetDigitsOnly(m_fldCausale->txtCod());
    m_fldCausale->setLookup([this](const QString &strCode) {
        m_reasonLines = DbRows();
        m_reasonAccounts = DbRows();
        return mvntGetCausaleContabile(strCode, m_reasonLines, m_reasonAccounts, true);
    });
    m_fldCausale->setFound([this](const DbRows &row) {
        // The reason's description as stored.
        m_fldCausale->txtDes()->setText(row.text(1, 0));
        m_fldCausale->txtDes()->setToolTip(row.text(1, 0));
        applyReason(row.text(2, 0).trimmed().toUpper(), m_reasonLines, m_reasonAccounts);
    });
    m_fldCausale->setFailed([this] { m_strReasonMovement.clear(); });
    m_fldCausale->setSearch([](QString &strCodice, QString &strDescrizione) {
        QString strMovimento;
        const int r = frmListSearchCausaliCont::RunMe(strCodice, strDescrizione, strMovimento);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return r;
    });
    m_fldCausale->setChosen([this] {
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
        const QString strText = txtNumeroDoc->text();
        if (isSale(strMovement()) && AmountField::mblnIsDigits(strText))
            txtProtocollo->setText(strText);
        return true;
    });

    label(f, QStringLiteral("Data Documento:"), 10, 128);
    m_datDoc = SplitDateField::createFormB(f, QStringLiteral("Doc"));
    m_datDoc->place(150, 128);
    mSetTabStop(m_datDoc->txtMonth(), false);
    mSetTabStop(m_datDoc->txtYear(), false);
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
        const LookupKind kind = partyKind();
        if (kind != lookupNone)
            codeHost()->setPending(kind);
    });
    mSetLeaveCheck(txtCodCliFor, [this] {
        const LookupKind kind = partyKind();
        return kind == lookupNone || codeHost()->pending() != kind || ResolveJournalCode(true);
    });
    connect(cmdTrovaCliFor, &QPushButton::clicked, this, &frmWizAnaPrimaNota::cmdTrovaCliFor_Click);

    label(f, QStringLiteral("Pagamento:"), 10, 214);
    m_fldPagamento = headerField(f, host, lookupPagamento, "txtCodPagamento", "cmdTrovaPagamento",
                                 "txtDescPagamento", 214);
    m_fldPagamento->setLookup(&mvntGetPagamento);
    m_fldPagamento->setFound([this](const DbRows &row) {
        m_lstPayment = {mstrCapitalize(row.text(1, 0)), row.text(2, 0), row.text(3, 0),
                        row.text(4, 0),                 row.text(5, 0), row.text(6, 0)};
    });
    m_fldPagamento->setFailed([this] { m_lstPayment.clear(); });
    m_fldPagamento->setSearch(&frmListSearchPagamenti::RunMe);
    m_fldPagamento->setChosen([this] {
        codeHost()->setPending(lookupPagamento);
        ResolveJournalCode(true);
        m_fldPagamento->txtCod()->setFocus(Qt::OtherFocusReason);
    });
    connect(m_fldPagamento->txtCod(), &QLineEdit::textChanged, this, [this] { m_blnPaymentChanged = true; });

    label(f, QStringLiteral("IVA:"), 10, 248);
    m_fldIva = headerField(f, host, lookupCodiceIva, "txtCodIva", "cmdTrovaIva", "txtDescIva", 248);
    m_fldIva->setLookup(&mvntGetCodiceIva);
    m_fldIva->setFound([this](const DbRows &row) {
        QString strShare = row.text(4, 0);
        if (strShare == u"0")
            strShare.clear();
        setVatRecord(row.text(1, 0), row.text(2, 0), row.at(3, 0).toInt() != 0, strShare);
    });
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
    lblMessaggio = label(f, QString(), 10, 30, 700, "lblMessaggio");
    lblMessaggio->setWordWrap(true);
    placeWaitControls(f, 10, 100);
}

bool frmWizAnaPrimaNota::eventFilter(QObject *o, QEvent *e)
{
    if (o == txtNumeroDoc && e->type() == QEvent::KeyPress && m_blnNumericDocNumber) {
        // Digits and Backspace only while the number must be a number.
        auto *k = static_cast<QKeyEvent *>(e);
        const QString s = k->text();
        if (!s.isEmpty() && s.at(0).isPrint() && !s.at(0).isDigit())
            return true;
    } else if (o == txtCodCliFor) {
        switch (e->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            const bool blnShow = e->type() == QEvent::FocusIn;
            codeHost()->lblConfCodice()->setVisible(blnShow);
            codeHost()->lblApriLista()->setVisible(blnShow);
            break;
        }
        case QEvent::KeyRelease: {
            auto *k = static_cast<QKeyEvent *>(e);
            const LookupKind kind = partyKind();
            if (k->isAutoRepeat() || !mblnPlainKey(k) || kind == lookupNone)
                break;
            if (k->key() == Qt::Key_F9) {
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
    bool blnOpen = false;
    const int intYear = currentSession().intFiscalYear;
    if (m_enmActionForm == 1) {
        setWindowTitle(QStringLiteral("Creazione Registrazione Prima Nota"));
        const QDate today = QDate::currentDate();
        m_datReg->txtDay()->setText(QStringLiteral("%1").arg(today.day(), 2, 10, QLatin1Char('0')));
        m_datReg->txtMonth()->setText(QStringLiteral("%1").arg(today.month(), 2, 10, QLatin1Char('0')));
        m_datReg->lblYear()->setText(QString::number(intYear));
        lblMessaggio->setText(QStringLiteral("Premere il pulsante 'F2 - Fine' per procedere con la creazione della "
                                             "Registrazione in Prima Nota."));
        waitLabel()->setText(QStringLiteral("Attendere. Creazione registrazione in prima nota in corso..."));
        const NumberProposal next = nextJournalNumber(intYear);
        if (next.error.failed())
            mShowDbError(next.error);
        txtNumeroRegistrazione->setText(next.text);
        txtNumeroRegistrazione->end(false);
        blnOpen = true;
    } else if (m_enmActionForm == 2) {
        // The load of a stored registration comes with the save; until then
        // the window is not shown.
        setWindowTitle(QStringLiteral("Modifica Registrazione Prima Nota"));
        for (QLineEdit *b : {txtNumeroRegistrazione, m_fldCausale->txtCod()}) {
            mSetLocked(b, true);
            b->setFocusPolicy(Qt::NoFocus);
        }
        cmdModificaNumeroReg->show();
        m_fldCausale->cmdTrova()->setEnabled(false);
        lblMessaggio->setText(QStringLiteral("Premere il pulsante 'F2 - Fine' per procedere con la modifica della "
                                             "Registrazione in Prima Nota."));
        waitLabel()->setText(QStringLiteral("Attendere. Modifica registrazione in prima nota in corso..."));
    }
    codeHost()->clearPending();
    if (blnOpen)
        mMarkLoaded();
}

QWidget *frmWizAnaPrimaNota::firstField() { return stepFirstField(0); }

void frmWizAnaPrimaNota::ResetWizardGrids()
{
    HourglassScope hourglass;
    m_fldTotReg->txtInt()->clear();
    m_fldTotReg->txtDec()->setMaxLength(2);
    m_fldTotReg->txtDec()->setText(QStringLiteral("00"));
    m_vat->reset();
    m_accounts->reset();
}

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
    if (blnForward)
        return intFrom == 0 && !blnHasVat() ? 2 : intFrom + 1;
    return intFrom == 2 && !blnHasVat() ? 0 : intFrom - 1;
}

void frmWizAnaPrimaNota::addNumberAndDateChecks(QList<WizardCheck> &checks)
{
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
    // Read once, then each fault with the box it names.
    auto total = std::make_shared<RegistrationTotal>();
    const QString strAt = QStringLiteral("Totale registrazione");
    checks << WizardCheck{[this, total] {
                              *total = readRegistrationTotal(m_fldTotReg->txtInt()->text(),
                                                             m_fldTotReg->txtDec()->text());
                              if (m_fldTotReg->txtInt()->text() != total->wholeBox)
                                  m_fldTotReg->txtInt()->setText(total->wholeBox);
                              if (m_fldTotReg->txtDec()->text() != total->decimalsBox)
                                  m_fldTotReg->txtDec()->setText(total->decimalsBox);
                              return !(total->fault == RegistrationTotal::Fault::NotNumber
                                       && total->faultyBox == TypedAmount::Fault::Whole);
                          },
                          161, strAt, m_fldTotReg->txtInt()};
    checks << WizardCheck{[total] { return total->fault != RegistrationTotal::Fault::NotNumber; }, 161, strAt,
                          m_fldTotReg->txtDec()};
    checks << WizardCheck{[total] { return total->fault != RegistrationTotal::Fault::Empty; }, 159, strAt,
                          m_fldTotReg->txtInt()};
    checks << WizardCheck{[this, total] {
                              m_strTotalText = total->text;
                              m_vat->setDeclaredTotal(total->shown);
                              m_accounts->setDeclaredTotal(total->shown);
                              return true;
                          },
                          0, {}, nullptr};
}

QList<WizardCheck> frmWizAnaPrimaNota::stepChecks(int intStep)
{
    QList<WizardCheck> checks;
    const QString mv = strMovement();
    if (intStep == 1) {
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
        addNumberAndDateChecks(checks);
        checks << WizardCheck{[this] { return !strMovement().isEmpty(); }, 159, QStringLiteral("Causale contabile"),
                              m_fldCausale->txtCod()};
        if (isMovementWithVat(mv)) {
            checks << WizardCheck{[this] { return !m_vat->blnGridEmpty(); }, 297, {}, m_vat->focusHolder()};
            checks << messageCheck(
                [this](QString &at) {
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
        checks << WizardCheck{[this, result] {
                                  *result = checkAccountLines(m_accounts->journalLines(), m_accounts->declaredTotal());
                                  if (result->intMessage != 301 && result->intMessage != 302)
                                      return true;
                                  mintShowMessage(result->intMessage);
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
    if (intStep == 1) {
        m_vat->proposeFirstLine(m_strTotalText, m_vatCode);
    } else if (intStep == 2 && m_enmActionForm == 1) {
        // The amounts of the lines, once per set of lines; the party line's
        // open item on every entry.
        LineProposalInput in;
        in.movement = strMovement();
        in.blnAlreadyProposed = m_accounts->blnAmountsProposed();
        in.total = m_accounts->declaredTotal();
        in.vatTotal = m_vat->vatTotal();
        in.taxableTotal = m_vat->taxableTotal();
        in.outOfScopeTotal = m_vat->outOfScopeTotal();
        in.protocol = txtProtocollo->text();
        in.year = m_datReg->lblYear()->text();
        QList<JournalLine> lines = m_accounts->journalLines();
        proposeLineAmounts(lines, in);
        m_accounts->writeProposal(lines);
        m_accounts->setAmountsProposed(true);
    }
}

QList<QWidget *> frmWizAnaPrimaNota::stepTabOrder(int intStep) const
{
    switch (intStep) {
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
    case 0: return blnModifying() ? static_cast<QWidget *>(m_datReg->txtDay()) : txtNumeroRegistrazione;
    case 1: return m_vat->firstField();
    case 2: return m_accounts->firstField();
    default: return nullptr;
    }
}

void frmWizAnaPrimaNota::memberKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Insert && blnStepShown(1))
        m_vat->insertKey();
}

bool frmWizAnaPrimaNota::saveDocument(int &intErrStep)
{
    // The save of a registration comes with the journal's save; the finish
    // page stays, with Cancel, Back and Finish enabled.
    intErrStep = 0;
    return false;
}

// --- code resolution --------------------------------------------------------------

bool frmWizAnaPrimaNota::ResolveJournalCode(bool blnShowMsg)
{
    Q_UNUSED(blnShowMsg);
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
        if (m_fldPagamento->strCode().isEmpty())
            m_lstPayment.clear();
        blnResolved = resolveHeaderField(m_fldPagamento);
        break;
    case lookupCodiceIva:
        if (m_fldIva->strCode().isEmpty())
            m_vatCode = VatCodeTag();
        blnResolved = resolveHeaderField(m_fldIva);
        break;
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
    if (m_fldCausale->strCode().isEmpty())
        m_strReasonMovement.clear();
    return resolveHeaderField(m_fldCausale);
}

void frmWizAnaPrimaNota::applyReason(const QString &strMovement, const DbRows &lines, const DbRows &accounts)
{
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
    ResetWizardGrids();

    // The model lines become the registration's lines, without amounts.
    QList<ProposedLine> proposed;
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
        l.description = l.account.trimmed().isEmpty() ? l.groupDescription : accounts.text(0, i);
        if (blnVat && blnParty) {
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
    m_vatCode = {true, mstrCapitalize(strDescription), blnOutOfScope ? QStringLiteral("0") : strRate,
                 blnOutOfScope ? QString() : strShare};
}

bool frmWizAnaPrimaNota::resolveParty(LookupKind kind)
{
    const QString strCode = txtCodCliFor->text().trimmed();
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
    const std::optional<FoundParty> party =
        row.isArray() && row.rowCount() > 0
            ? (blnCustomer ? findCustomer(DbConn{}, strCode, err) : findSupplier(DbConn{}, strCode, err))
            : std::nullopt;
    if (!party) {
        if (err.failed())
            mShowDbError(err);
        txtCodCliFor->clear();
        clearParty();
        return false;
    }
    const FoundParty &p = *party;
    txtCodCliFor->setText(QString::number(p.id));
    const QString strDes = mstrCapitalize(p.name) + QStringLiteral("\r\nP.IVA/C.F. ")
                           + (p.vatNumber.trimmed().isEmpty() ? p.taxCode : p.vatNumber);
    txtDescCliFor->setPlainText(strDes);
    txtDescCliFor->setToolTip(strDes);

    // The party's payment term and VAT code replace the header's.
    if (p.paymentDescription.isEmpty()) {
        m_fldPagamento->mClear();
        m_lstPayment.clear();
    } else {
        m_fldPagamento->mShow(p.paymentCode, p.paymentDescription);
        const DueDateRule &d = p.dueDates;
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
    const LookupKind kind = partyKind();
    if (kind == lookupNone)
        return;
    QString strCodice, strRagSoc, strIndirizzo, strCap, strComune, strProvincia;
    const int r = kind == lookupCliente
                      ? frmListSearchClienti::RunMe(strCodice, strRagSoc, strIndirizzo, strCap, strComune, strProvincia)
                      : frmListSearchFornitore::RunMe(strCodice, strRagSoc, strIndirizzo, strCap, strComune,
                                                      strProvincia);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (r != -1)
        return;
    txtCodCliFor->setText(strCodice);
    codeHost()->setPending(kind);
    ResolveJournalCode(true);
    txtCodCliFor->setFocus(Qt::OtherFocusReason);
    txtCodCliFor->end(false);
}
