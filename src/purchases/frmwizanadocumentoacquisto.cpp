/*
 * Enters or modifies one purchase document in a wizard of four frames: header, VAT registrations,
 * withholding tax and finish. The constructor builds the frames and formLoad fills them, either
 * with today's date and a proposed protocol or from the stored document. Codes of supplier,
 * payment, bank and VAT pass through one routine, ResolvePurchaseCode, which acts on the kind the
 * code host holds as pending and keeps what it found in m_tags beside the boxes. stepChecks tests
 * the earlier frames before a later one is entered. Saving gathers boxes and tags into one input,
 * lets formPurchaseRow judge it, checks protocol and date against the database, writes, and then
 * shows the document in the caller's grid.
 */
#include "purchases/frmwizanadocumentoacquisto.h"
#include "ui/windowpictures.h"

#include "accounting/data/journalrules.h"
#include "core/amounts.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/numbering.h"
#include "core/pointer.h"
#include "core/session.h"
#include "core/sharedroutines.h"
#include "purchases/data/purchaseform.h"
#include "purchases/data/purchaserules.h"
#include "search/searchwindows.h"
#include "ui/amountfield.h"
#include "ui/fieldcheck.h"
#include "ui/flexgrid.h"
#include "ui/limitlines.h"
#include "ui/lookups.h"
#include "ui/splitdatefield.h"
#include "ui/vatlineeditor.h"
#include "ui/wizardcontrols.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace {

using namespace WizardControls;

// Columns shared by the four code rows of the header. The supplier row is built by hand and reads
// them one by one, while payment, bank and VAT hand the whole place to codeField, so a change here
// moves all four together.
constexpr CodeFieldPlace kCode{130, 80, 240, 300, 214, true};

// A search window whose choice counts once pending window events ran.
template <typename Fn> CodeField::SearchFn afterEvents(Fn fn)
{
    // The search function is captured by value because the returned function outlives this call:
    // it stays in the code field for as long as the field does.
    return [fn](QString &strCodice, QString &strDescrizione) {
        const int r = fn(strCodice, strDescrizione);
        // Repaints and other queued window events run here, but keys and clicks stay queued, so
        // the user cannot start a second search or move to another step before the choice has been
        // handled.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return r;
    };
}

// A stored amount ("1.234,56" or "1234,50") into its two boxes.
void showSplit(AmountField *fld, const QString &strStored, bool blnDropPoints)
{
    // blnDropPoints tells whether the text may carry thousands separators: the document and
    // taxable totals pass true, while the withholding rate and the stored withholding base pass
    // false.
    const SplitAmount s = splitStoredAmount(strStored, blnDropPoints);
    fld->txtInt()->setText(s.whole);
    fld->txtDec()->setText(s.decimals);
}

// Takes either kind of description box: the supplier's is a multi-line text, the others are single
// lines. The tooltip repeats the text, so one too long for the box can still be read, and an empty
// text clears both. The box must not be null, since the tooltip is set without a test.
void setDescription(QWidget *box, const QString &strText)
{
    if (auto *p = qobject_cast<QPlainTextEdit *>(box))
        p->setPlainText(strText);
    else if (auto *l = qobject_cast<QLineEdit *>(box))
        l->setText(strText);
    box->setToolTip(strText);
}

} // namespace

// The wizard lives on the stack, so it and its widgets are gone when this returns. What the caller
// gets back is the returned number, blnPreviewDoc, and whatever was written into its grid and row
// panel.
int frmWizAnaDocumentoAcquisto::RunMe(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                                      bool &blnPreviewDoc, const QString &strNumProtocollo,
                                      const QString &strIdentityDocumento)
{
    frmWizAnaDocumentoAcquisto frm(enmActionForm, objFlex, objStbPanelRows, strNumProtocollo, strIdentityDocumento);
    return mintRunForPreview(frm, blnPreviewDoc);
}

// The order of the calls matters: the header step creates the code fields, txtProtocollo and
// m_datReg, which setDocumentBoxes needs, and m_reg must exist before its buttons are bound to
// keys. Frames are counted from 0, so stepFrame(1) is the second page, "Passaggio 1".
frmWizAnaDocumentoAcquisto::frmWizAnaDocumentoAcquisto(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                                                       const QString &strNumProtocollo,
                                                       const QString &strIdentityDocumento)
    : SalesDocumentWizard({QStringLiteral("Introduzione"), QStringLiteral("Passaggio 1"),
                           QStringLiteral("Passaggio 2"), QStringLiteral("Passaggio 3")},
                          760, 470, enmActionForm, objFlex, objStbPanelRows, strNumProtocollo, strIdentityDocumento)
{
    setObjectName(QStringLiteral("frmWizAnaDocumentoAcquisto"));
    setWindowTitle(QStringLiteral("Documento di Acquisto"));
    // The host calls this when a typed code is to be looked up. The routine takes no kind, because
    // it reads the pending one from the host itself.
    codeHost()->setResolveRoutine([this] { return ResolvePurchaseCode(true); });
    buildHeaderStep();
    VatLineEditorConfig cfg;
    cfg.grid = "flexMainReg";
    cfg.save = "cmdSalva";
    cfg.modify = "cmdModifica";
    cfg.remove = "cmdCancella";
    cfg.previous = "cmdPrecedente";
    cfg.next = "cmdSuccessiva";
    cfg.markerAdd = "picModifica1";
    cfg.markerEdit = "picModifica2";
    cfg.modeLabel = "lblModifica";
    cfg.focusHolder = "picFocus";
    cfg.declaredTotal = "lblTotDocumento";
    cfg.computedTotal = "lblTotDocCalcolato";
    cfg.gridCaption = QStringLiteral("REGISTRAZIONI:");
    cfg.modeCaption = QStringLiteral("Modifica Registrazione");
    cfg.declaredCaption = QStringLiteral("Totale Documento:");
    cfg.lineNoun = QStringLiteral("la registrazione corrente");
    cfg.searchVatCode = &frmListSearchCodiciIva::RunMe;
    // The names and captions above tell the shared VAT line editor how to present itself as this
    // document's registrations. It stands on frame 1 and is owned by the wizard.
    m_reg = new VatLineEditor(stepFrame(1), cfg, this);
    buildWithholdingStep();
    buildFinishStep();
    setDocumentBoxes(txtProtocollo, m_datReg, nullptr);
    // These keys press the editor's own buttons and hold for step 1 alone. F6 and Up go to the
    // previous line, F8 and Down to the next one.
    setStepKeys(1, StepKeys()
                       .bind(Qt::Key_F6, m_reg->cmdPrecedente)
                       .bind(Qt::Key_Up, m_reg->cmdPrecedente)
                       .bind(Qt::Key_F8, m_reg->cmdSuccessiva)
                       .bind(Qt::Key_Down, m_reg->cmdSuccessiva)
                       .bind(Qt::Key_F10, m_reg->cmdCancella)
                       .bind(Qt::Key_F12, m_reg->cmdModifica));
}

frmWizAnaDocumentoAcquisto::~frmWizAnaDocumentoAcquisto() = default;

// --- layout -------------------------------------------------------------------

void frmWizAnaDocumentoAcquisto::buildHeaderStep()
{
    QWidget *f = stepFrame(0);
    CodeFieldHost *host = codeHost();

    label(f, QStringLiteral("Tipo Doc.:"), 10, 22);
    optTipoDoc0 = new QRadioButton(QStringLiteral("&Fattura"), f);
    optTipoDoc0->setObjectName(QStringLiteral("optTipoDoc_0"));
    optTipoDoc0->setGeometry(130, 22, 90, 21);
    optTipoDoc0->setChecked(true);
    optTipoDoc1 = new QRadioButton(QStringLiteral("&Nota di credito"), f);
    optTipoDoc1->setObjectName(QStringLiteral("optTipoDoc_1"));
    optTipoDoc1->setGeometry(230, 22, 140, 21);
    // The handler hangs on clicked, which setChecked does not emit. Code that sets the kind
    // itself, as LoadPurchaseDocument does, must therefore also set the withholding box.
    for (QRadioButton *opt : {optTipoDoc0, optTipoDoc1})
        connect(opt, &QRadioButton::clicked, this, [this] { optTipoDoc_Click(); });
    chkEnableRitAcc = check(f, "chkEnableRitAcc", QStringLiteral("Fattura con ritenuta &d'acconto"), 400, 22);

    label(f, QStringLiteral("Protocollo:"), 10, 50);
    txtProtocollo = box(f, "txtProtocollo", 130, 50, 80, 10);
    AmountField::mSetDigitsOnly(txtProtocollo);
    // Hidden for a new document, whose protocol can be typed freely. formLoad shows it for a
    // modification, where the protocol starts locked.
    cmdModificaNumeroProtocollo = button(f, "cmdModificaNumeroProtocollo", QStringLiteral("M"), 214, 50, 24);
    cmdModificaNumeroProtocollo->setToolTip(QStringLiteral("Modifica numero documento"));
    cmdModificaNumeroProtocollo->hide();
    // Unlocked, the protocol stays out of the tab order.
    mUnlockOnClick(cmdModificaNumeroProtocollo, txtProtocollo, Qt::ClickFocus);
    label(f, QStringLiteral("Data Registrazione:"), 300, 50);
    m_datReg = SplitDateField::createFormA(f, QStringLiteral("Reg"));
    m_datReg->place(430, 50);

    label(f, QStringLiteral("Num. Doc.:"), 10, 78);
    txtNumeroDoc = box(f, "txtNumeroDoc", 130, 78, 160, 20);
    label(f, QStringLiteral("Data Documento:"), 300, 78);
    m_datDoc = SplitDateField::createFormB(f, QStringLiteral("Doc"));
    m_datDoc->place(430, 78);

    // The supplier: digits only; its description of four lines.
    label(f, QStringLiteral("Fornitore:"), 10, 106);
    auto *txtCodFornitore = box(f, "txtCodFornitore", kCode.codeX, 106, kCode.codeW, 10);
    AmountField::mSetDigitsOnly(txtCodFornitore);
    auto *cmdTrovaFornitore = button(f, "cmdTrovaFornitore", QString(), kCode.findX, 106, 24);
    cmdTrovaFornitore->setIcon(mThemeIcon(this, QString(), QStyle::SP_FileDialogContentsView));
    mSetTabStop(cmdTrovaFornitore, false);
    // The field gets no description box, because the supplier's description is a multi-line text
    // placed separately below. showTag writes it.
    m_fldFornitore = new CodeField(host, lookupFornitore, txtCodFornitore, nullptr, cmdTrovaFornitore);
    // The search also returns address, postcode, town and province, which are dropped here: the
    // chosen code is resolved afterwards, and that lookup reads the supplier's data again.
    m_fldFornitore->setSearch(afterEvents([](QString &c, QString &d) {
        QString strIndirizzo, strCap, strComune, strProvincia;
        return frmListSearchFornitore::RunMe(c, d, strIndirizzo, strCap, strComune, strProvincia);
    }));
    txtDescFornitore = new QPlainTextEdit(f);
    txtDescFornitore->setObjectName(QStringLiteral("txtDescFornitore"));
    txtDescFornitore->setGeometry(kCode.desX, 106, kCode.desW, 70);
    txtDescFornitore->setReadOnly(true);
    txtDescFornitore->setFocusPolicy(Qt::NoFocus);
    mSetLocked(txtDescFornitore, true);
    // Stands on the same spot as the search button and starts hidden. A modification swaps the two
    // in formLoad, since a locked supplier can be refreshed but not searched for.
    cmdAggiornaFornitore = button(f, "cmdAggiornaFornitore", QStringLiteral("A"), kCode.findX, 106, 24);
    cmdAggiornaFornitore->setToolTip(QStringLiteral("Aggiorna Fornitore"));
    cmdAggiornaFornitore->hide();
    connect(cmdAggiornaFornitore, &QPushButton::clicked, this, [this] { cmdAggiornaFornitore_Click(); });

    const auto masterField = [&](LookupKind kind, const char *name, int y, CodeField::SearchFn search) {
        CodeField *fld = codeField(f, host, kind, name, y, kCode, {}, afterEvents(search));
        return fld;
    };
    label(f, QStringLiteral("Pagamento:"), 10, 184);
    m_fldPagamento = masterField(lookupPagamento, "Pagamento", 184, &frmListSearchPagamenti::RunMe);
    label(f, QStringLiteral("Banca:"), 10, 212);
    m_fldBanca = masterField(lookupBanca, "Banca", 212, &frmListSearchBanche::pick);
    label(f, QStringLiteral("IVA:"), 10, 240);
    m_fldIva = masterField(lookupCodiceIva, "Iva", 240, &frmListSearchCodiciIva::RunMe);
    // A choice in a search window is resolved as a typed code is.
    for (CodeField *fld : {m_fldFornitore, m_fldPagamento, m_fldBanca, m_fldIva})
        fld->setChosen([this, fld] {
            // The kind must be set as pending first, as ResolvePurchaseCode acts on nothing else.
            // Focus then returns to the code box with the cursor at its end, whether or not the
            // code was found.
            codeHost()->setPending(fld->kind());
            ResolvePurchaseCode(true);
            fld->txtCod()->setFocus(Qt::OtherFocusReason);
            fld->txtCod()->end(false);
        });
    // F9 and F11 do nothing in the supplier's box while it is locked.
    txtCodFornitore->installEventFilter(this);

    label(f, QStringLiteral("Totale documento:"), 10, 268);
    m_fldTotDoc = amount(f, QStringLiteral("TotDoc"), 9, 2, 130, 268, 90, 30);
    label(f, QStringLiteral("€"), 262, 268, 12);

    label(f, QStringLiteral("Note:"), 10, 296);
    txtNote = new QPlainTextEdit(f);
    txtNote->setObjectName(QStringLiteral("txtNote"));
    txtNote->setGeometry(130, 296, 410, 60);
    txtNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next field instead of writing a tab character into the notes.
    txtNote->setTabChangesFocus(true);
    // Enter never breaks a line; at most 110 characters.
    mSetLineLimit(txtNote, 0, 110);
}

void frmWizAnaDocumentoAcquisto::buildWithholdingStep()
{
    QWidget *f = stepFrame(2);
    auto *fra = new QGroupBox(QStringLiteral("Ritenuta d'Acconto"), f);
    fra->setGeometry(10, 24, 620, 300);
    // Builds one row of caption, right-aligned value and euro sign, and returns the value label.
    // The labels start empty: the four document totals are filled on entering the step or on
    // loading, the last two by ComputeWithholding or on loading.
    const auto total = [fra](const QString &strCaption, int y, const char *name) {
        label(fra, strCaption, 10, y, 150);
        QLabel *l = label(fra, QString(), 160, y, 120, name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label(fra, QStringLiteral("€"), 284, y, 12);
        return l;
    };
    lblTotImpRitAcc = total(QStringLiteral("Totale Imponibile:"), 24, "lblTotImpRitAcc");
    lblTotFCIRitAcc = total(QStringLiteral("Fuori campo iva:"), 48, "lblTotFCIRitAcc");
    lblTotIvaRitAcc = total(QStringLiteral("Totale Iva:"), 72, "lblTotIvaRitAcc");
    lblTotaleRitAcc = total(QStringLiteral("Totale Documento:"), 96, "lblTotaleRitAcc");
    // The base and the rate: integer box, ",", decimals, then "€" or "%".
    label(fra, QStringLiteral("Imponibile:"), 10, 134, 150);
    m_fldImponibileRitAcc = amount(fra, QStringLiteral("ImponibileRitAcc"), 9, 2, 160, 134, 90, 30);
    label(fra, QStringLiteral("€"), 292, 134, 12);
    label(fra, QStringLiteral("Aliquota:"), 10, 162, 150);
    m_fldAlRitAcc = amount(fra, QStringLiteral("AlRitAcc"), 2, 2, 160, 162, 40, 30);
    label(fra, QStringLiteral("%"), 242, 162, 20);
    cmdCalcolaRitAcc = button(fra, "cmdCalcolaRitAcc", QStringLiteral("Ca&lcola Ritenuta Acc."), 300, 162, 160);
    // Mode -1 reports a missing or wrong base or rate with a message, unlike the silent
    // computation made when the step is entered.
    connect(cmdCalcolaRitAcc, &QPushButton::clicked, this, [this] { ComputeWithholding(-1); });
    lblRitAcc = total(QStringLiteral("Ritenuta d'acconto:"), 200, "lblRitAcc");
    lblNettoDaPagare = total(QStringLiteral("Netto da pagare:"), 224, "lblNettoDaPagare");
}

void frmWizAnaDocumentoAcquisto::buildFinishStep()
{
    QWidget *f = stepFrame(3);
    lblMessaggio = label(f, QString(), 10, 30, 700, "lblMessaggio");
    lblMessaggio->setWordWrap(true);
    placeWaitControls(f, 10, 100);
}

// --- set-up -------------------------------------------------------------------

void frmWizAnaDocumentoAcquisto::formLoad()
{
    // Resets first and loads afterwards, so what a stored document leaves empty keeps its starting
    // value. Mode 1 is a new document and opens even when no protocol could be proposed. Mode 2
    // opens only if the document was read. With any other mode blnOpen stays false.
    mBeginLoad();
    ResetPurchaseWizard();
    mShowActionTexts(lblMessaggio, QStringLiteral("Documento di Acquisto"),
                     QStringLiteral("del Documento di Acquisto"), QStringLiteral("documento di acquisto"));
    bool blnOpen = false;
    if (m_enmActionForm == 1) {
        mSetDateToday(m_datReg, intYear());
        txtProtocollo->setText(NextPurchaseProtocol());
        txtProtocollo->end(false);
        blnOpen = true;
    } else if (m_enmActionForm == 2) {
        optTipoDoc0->setEnabled(false);
        optTipoDoc1->setEnabled(false);
        // Protocol and supplier are locked and leave the tab order, but a click can still focus
        // them, for example to select and copy the text.
        for (QLineEdit *b : {txtProtocollo, m_fldFornitore->txtCod()}) {
            mSetLocked(b, true);
            b->setFocusPolicy(Qt::ClickFocus);
        }
        cmdModificaNumeroProtocollo->show();
        mPutRefreshInFindPlace(m_fldFornitore->cmdTrova(), cmdAggiornaFornitore);
        blnOpen = LoadPurchaseDocument();
    }
    // Boxes filled by code mark themselves pending just as typed ones do. Left pending, the first
    // check of the header would look the code up although the user typed nothing.
    codeHost()->clearPending();
    mEndLoad(blnOpen);
}

QWidget *frmWizAnaDocumentoAcquisto::firstField() { return txtProtocollo; }

// Gives the amounts their starting state: whole part empty, decimals "00", and the withholding
// rate from the global default. Document total, base and rate can then be overwritten one by one
// by LoadPurchaseDocument.
void frmWizAnaDocumentoAcquisto::ResetPurchaseWizard()
{
    HourglassScope hourglass;
    m_fldTotDoc->txtInt()->clear();
    m_fldTotDoc->txtDec()->setMaxLength(2);
    m_fldTotDoc->txtDec()->setText(QStringLiteral("00"));
    m_reg->reset();
    m_fldImponibileRitAcc->txtInt()->clear();
    m_fldImponibileRitAcc->txtDec()->setMaxLength(2);
    m_fldImponibileRitAcc->txtDec()->setText(QStringLiteral("00"));
    m_fldAlRitAcc->txtInt()->setMaxLength(2);
    m_fldAlRitAcc->txtDec()->setMaxLength(2);
    showSplit(m_fldAlRitAcc, gstrWithholdingRate, false);
    for (QLabel *l : {lblRitAcc, lblNettoDaPagare})
        l->clear();
}

bool frmWizAnaDocumentoAcquisto::blnInvoice() const { return optTipoDoc0->isChecked(); }
bool frmWizAnaDocumentoAcquisto::blnWithholding() const { return chkEnableRitAcc->isChecked(); }
int frmWizAnaDocumentoAcquisto::intYear() const { return currentSession().intFiscalYear; }

// Withholding belongs to invoices only. The box is unchecked as well as hidden, because nextStep,
// the checks and gatherInput read its checked state and not its visibility. Going back to invoice
// shows it again, still unchecked.
void frmWizAnaDocumentoAcquisto::optTipoDoc_Click()
{
    chkEnableRitAcc->setVisible(blnInvoice());
    if (!blnInvoice())
        chkEnableRitAcc->setChecked(false);
}

bool frmWizAnaDocumentoAcquisto::eventFilter(QObject *o, QEvent *e)
{
    // The locked supplier box (a modification) has no F9, no F11 and no
    // hints.
    if (o == m_fldFornitore->txtCod() && mblnIsLocked(m_fldFornitore->txtCod())) {
        // Press and release are both swallowed, so neither half of the key reaches the handling in
        // the base class or in the box.
        if (e->type() == QEvent::KeyRelease || e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(e)->key();
            if (key == Qt::Key_F9 || key == Qt::Key_F11)
                return true;
        } else if (e->type() == QEvent::FocusIn) {
            // Queued so that the hints are hidden after the focus event has been fully handled.
            // Hidden at once, they could be shown again by the handling that follows, since the
            // event itself is passed on.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    codeHost()->lblConfCodice()->hide();
                    codeHost()->lblApriLista()->hide();
                },
                Qt::QueuedConnection);
        }
    }
    return SalesDocumentWizard::eventFilter(o, e);
}

// --- code resolution ----------------------------------------------------------

bool frmWizAnaDocumentoAcquisto::ResolvePurchaseCode(bool blnShowMsg)
{
    // The kind is read and cleared before any lookup, so a message box or event during the lookup
    // does not find it still pending. With nothing pending the result is false, which callers must
    // allow for. An empty code counts as resolved.
    const LookupKind kind = codeHost()->pending();
    codeHost()->clearPending();
    bool blnResolved = false;
    switch (kind) {
    case lookupFornitore:
        blnResolved = resolveSupplier(blnShowMsg);
        break;
    case lookupPagamento:
    case lookupBanca:
    case lookupCodiceIva:
        blnResolved = resolveMaster(kind);
        break;
    default:
        break;
    }
    // The boxes written meanwhile marked themselves pending.
    codeHost()->clearPending();
    return blnResolved;
}

// Keeps a code's tag and its visible description in step. The tag is what gatherInput later hands
// over for saving, so a description must not be changed without it. An empty list clears both,
// because value(0) of an empty list is an empty text.
void frmWizAnaDocumentoAcquisto::showTag(LookupKind kind, const QStringList &items)
{
    switch (kind) {
    case lookupFornitore:
        m_tags.supplier = items;
        setDescription(txtDescFornitore, items.isEmpty() ? QString() : supplierBoxText(items));
        return;
    case lookupPagamento:
        m_tags.payment = items;
        setDescription(m_fldPagamento->txtDes(), items.value(0));
        return;
    case lookupBanca:
        m_tags.bank = items;
        setDescription(m_fldBanca->txtDes(), items.value(0));
        return;
    case lookupCodiceIva:
        m_tags.vat = items;
        setDescription(m_fldIva->txtDes(), items.value(0));
        return;
    default:
        return;
    }
}

// Empties code, tag and description together. Clearing the box may mark its kind pending again,
// which ResolvePurchaseCode undoes at its end.
void frmWizAnaDocumentoAcquisto::clearField(LookupKind kind)
{
    if (CodeField *fld = codeHost()->field(kind))
        fld->txtCod()->clear();
    showTag(kind, {});
}

// Looks up a payment term, bank or VAT code. An empty code is accepted and only clears the tag; a
// code not found empties the whole field and fails. Results are read as (column, row), so
// row.text(3, 0) is the fourth column of the first record.
bool frmWizAnaDocumentoAcquisto::resolveMaster(LookupKind kind)
{
    CodeField *fld = codeHost()->field(kind);
    const QString strCode = fld->strCode();
    if (strCode.isEmpty()) {
        showTag(kind, {});
        return true;
    }
    DbRows row;
    // After this message row stays empty, so the test below treats the code like any other that
    // was not found. The database is not asked.
    if (kind == lookupBanca && !isPurchaseWholeNumber(strCode))
        mintShowMessage(124);  // a bank code is a whole number: no bank has this one
    else
        row = kind == lookupPagamento ? mvntGetPagamento(strCode)
              : kind == lookupBanca   ? mvntGetBanca(strCode)
                                      : mvntGetCodiceIva(strCode);
    if (!row.isArray() || row.rowCount() == 0) {
        clearField(kind);
        return false;
    }
    QStringList items;
    if (kind == lookupPagamento)
        items = paymentTagOf({row.text(0, 0), row.text(1, 0),
                              {row.text(2, 0), row.text(3, 0), row.text(4, 0), row.text(5, 0).toInt(), row.text(6, 0)}});
    else if (kind == lookupBanca)
        items = bankTagOf({row.number(0, 0), row.text(1, 0), row.text(2, 0), row.text(3, 0), row.text(4, 0),
                           row.text(5, 0), row.text(6, 0), row.text(7, 0), row.text(8, 0)});
    else
        items = vatTagOf({row.text(0, 0), row.text(1, 0), row.text(2, 0), row.at(3, 0).toInt() != 0, row.text(4, 0)});
    // The code is rewritten as the database spells it, which may differ from what was typed.
    fld->txtCod()->setText(row.text(0, 0));
    fld->txtCod()->end(false);
    showTag(kind, items);
    return true;
}

// Resolves the supplier together with the three codes that hang on it. mvntGetFornitore settles
// whether the supplier exists and is told whether it may show messages; findSupplier then reads
// the full record with payment, bank and VAT data. Both must succeed.
bool frmWizAnaDocumentoAcquisto::resolveSupplier(bool blnShowMsg)
{
    QLineEdit *txtCod = m_fldFornitore->txtCod();
    const QString strCode = m_fldFornitore->strCode();
    if (strCode.isEmpty()) {
        showTag(lookupFornitore, {});
        return true;
    }
    std::optional<FoundParty> found;
    if (!isPurchaseWholeNumber(strCode)) {
        // A supplier code is a whole number: no supplier has this one.
        if (blnShowMsg)
            mintShowMessage(274);
    } else if (!mvntGetFornitore(strCode, blnShowMsg).isEmpty()) {
        DbError err;
        found = findSupplier(DbConn{}, strCode, err);
        if (err.failed())
            mShowDbError(err);
    }
    if (!found) {
        // A failure with messages empties all four fields, since payment, bank and VAT code may
        // have come from the supplier now refused. A silent failure leaves them as they are.
        if (blnShowMsg)
            for (LookupKind k : {lookupFornitore, lookupPagamento, lookupBanca, lookupCodiceIva})
                clearField(k);
        return false;
    }
    const FoundParty &p = *found;
    txtCod->setText(QString::number(p.id));
    showTag(lookupFornitore, supplierTagOf(p));
    // The supplier's payment term, bank and VAT code replace the document's;
    // a master that no longer exists empties its field.
    const auto place = [this](LookupKind kind, const QString &strCode, bool blnFound, const QStringList &items) {
        // An empty description is the sign that the master record was not found. A supplier
        // without a payment term therefore also clears the one the document had.
        if (!blnFound) {
            clearField(kind);
            return;
        }
        QLineEdit *cod = codeHost()->field(kind)->txtCod();
        cod->setText(strCode);
        cod->end(false);
        showTag(kind, items);
    };
    place(lookupPagamento, p.paymentCode, !p.paymentDescription.isEmpty(),
          paymentTagOf({p.paymentCode, p.paymentDescription, p.dueDates}));
    // A bank id of 0 means no bank and is turned into an empty text, so the box does not show "0".
    place(lookupBanca, p.bankId == 0 ? QString() : QString::number(p.bankId), !p.bankName.isEmpty(),
          bankTagOf({p.bankId, p.bankName, p.bankBranch, p.bankAbi, p.bankCab, p.bankAccountNumber, p.bankCin,
                     p.bankCountryCode, p.bankCheckDigits}));
    place(lookupCodiceIva, p.vatCode, !p.vatDescription.isEmpty(),
          vatTagOf({p.vatCode, p.vatDescription, p.vatRate, p.vatOutOfScope, p.vatNonDeductible}));
    txtCod->end(false);
    return true;
}

// On yes the supplier is read again although its box is locked. resolveSupplier also replaces the
// document's payment term, bank and VAT code, so choices made there by hand are lost.
void frmWizAnaDocumentoAcquisto::cmdAggiornaFornitore_Click()
{
    if (mintShowMessage(273) != vbYes)
        return;
    codeHost()->setPending(lookupFornitore);
    ResolvePurchaseCode(true);
}

// --- steps --------------------------------------------------------------------

int frmWizAnaDocumentoAcquisto::nextStep(int intFrom, bool blnForward) const
{
    // Leaves out the withholding step, frame 2, when the box is unchecked: forward 0, 1, 3 and
    // back 3, 1, 0. With withholding the path is 0, 1, 2, 3 and the same in reverse. Both
    // directions must skip alike, or Back would show a step that Next had passed over.
    if (blnForward)
        return intFrom == 1 && !blnWithholding() ? 3 : intFrom + 1;
    return intFrom == 3 && !blnWithholding() ? 1 : intFrom - 1;
}

void frmWizAnaDocumentoAcquisto::addRegistrationChecks(QList<WizardCheck> &checks)
{
    // Used for steps 2 and 3 alike, since step 3 is reached straight from the registrations when
    // there is no withholding. The grid must hold at least one line, and the lines must agree with
    // the declared total.
    QWidget *picFocus = m_reg->focusHolder();
    checks << WizardCheck{[this] { return !m_reg->blnGridEmpty(); }, 276, {}, picFocus};
    // Shared between the two lambdas and kept alive by them, because the checks run after this
    // function has returned.
    auto imbalance = std::make_shared<QString>();
    checks << WizardCheck{[this, imbalance] {
                              const LinesCheck c = checkVatLines(false, m_reg->declaredTotal(), m_reg->computedTotal());
                              *imbalance = c.argument;
                              return c.intMessage == 0;
                          },
                          0, {}, picFocus};
    // The check above only reads; its message names the imbalance.
    checks.last().passes = [this, imbalance, inner = checks.last().passes] {
        if (inner())
            return true;
        mintShowMessage(278, *imbalance);
        return false;
    };
}

// The checks for step n test what was entered before it: 1 the header, 2 the registrations, 3 the
// registrations again and the withholding. Some checks also change state, such as completing the
// year or proposing the first line, so their order in the list counts.
QList<WizardCheck> frmWizAnaDocumentoAcquisto::stepChecks(int intStep)
{
    QList<WizardCheck> checks;
    if (intStep == 1) {
        // A code typed but not yet looked up comes first, because resolving a supplier can replace
        // the payment, bank and VAT codes tested further down. The test for lookupNone is needed:
        // ResolvePurchaseCode returns false when nothing is pending.
        checks << WizardCheck{[this] { return codeHost()->pending() == lookupNone || ResolvePurchaseCode(true); }, 0,
                              {}, nullptr};
        checks << mFilledCheck(txtProtocollo, QStringLiteral("Protocollo"))
               << mValidCheck(txtProtocollo, QStringLiteral("Protocollo"), &isPurchaseWholeNumber)
               << mDateFilledCheck(m_datReg, QStringLiteral("Data Registrazione"))
               << mFilledCheck(txtNumeroDoc, QStringLiteral("Numero Documento"));
        // Asks only that day, month and year are filled in. Whether they form a real date is
        // tested further down, once the other required fields are present.
        checks << WizardCheck{[this] {
                                  for (QLineEdit *b : {m_datDoc->txtDay(), m_datDoc->txtMonth(), m_datDoc->txtYear()})
                                      if (b->text().trimmed().isEmpty())
                                          return false;
                                  return true;
                              },
                              159, QStringLiteral("Data Documento"), m_datDoc->txtDay()};
        checks << mFilledCheck(m_fldFornitore->txtCod(), QStringLiteral("Fornitore"))
               << mValidCheck(m_fldFornitore->txtCod(), QStringLiteral("Fornitore"), &isPurchaseWholeNumber)
               << mFilledCheck(m_fldIva->txtCod(), QStringLiteral("IVA")) << mDateValidCheck(m_datReg);
        checks << WizardCheck{[this] {
                                  // A year of two digits is of this century.
                                  QLineEdit *txtYear = m_datDoc->txtYear();
                                  // "24" becomes "2024" in the box itself, so the save later reads
                                  // four digits. A year of any other length is left as typed for
                                  // the date test to judge.
                                  if (txtYear->text().size() == 2)
                                      txtYear->setText(QStringLiteral("20") + txtYear->text());
                                  return !mstrFormatShortDate(m_datDoc->strDay(), m_datDoc->strMonth(),
                                                              txtYear->text())
                                              .isEmpty();
                              },
                              160, {}, m_datDoc->txtDay()};
        // The declared total shown, and the first registration proposed
        // into an empty grid from the header's VAT code.
        checks << mDeclaredTotalChecks(m_fldTotDoc, QStringLiteral("Totale documento"),
                                       [this](const RegistrationTotal &total) {
                                           m_reg->setDeclaredTotal(total.shown);
                                           // Without a resolved VAT code there is nothing to
                                           // propose, but the declared total has already been set.
                                           if (m_tags.vat.isEmpty())
                                               return;
                                           // Item 2 of the VAT tag is the out-of-scope flag. When
                                           // it is "1" the line is proposed with rate "0" and an
                                           // empty last value, whatever rate the code itself
                                           // carries.
                                           const bool blnOutOfScope = m_tags.vat.value(2) == u"1";
                                           m_reg->proposeFirstLine(
                                               total.shown, {true, m_tags.vat.value(0),
                                                             blnOutOfScope ? QStringLiteral("0") : m_tags.vat.value(1),
                                                             blnOutOfScope ? QString() : m_tags.vat.value(3)});
                                       });
        // A new document's payment term is looked up again; a stored
        // document keeps the one it was saved with until the user types
        // another (looked up by the first check).
        checks << WizardCheck{[this] {
                                  if (m_enmActionForm == 2 || m_fldPagamento->strCode().isEmpty())
                                      return true;
                                  codeHost()->setPending(lookupPagamento);
                                  const bool blnOk = ResolvePurchaseCode(true);
                                  if (blnOk)
                                      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                                  return blnOk;
                              },
                              0, {}, m_fldPagamento->txtCod()};
    } else if (intStep == 2) {
        addRegistrationChecks(checks);
    } else if (intStep == 3) {
        addRegistrationChecks(checks);
        // A refused base or rate keeps the focus in its box (picFocus, on
        // the registrations' frame, cannot take it).
        WizardCheck withholding{[this] { return !blnWithholding() || ComputeWithholding(-1); }, 0, {}, nullptr};
        // Asked for after the check has failed, so it returns the box that ComputeWithholding has
        // just found at fault. A fixed widget would not do, since base or rate may be the wrong
        // one.
        withholding.focusAfter = [this]() -> QWidget * { return m_withholdingFaultBox; };
        checks << withholding;
    }
    return checks;
}

void frmWizAnaDocumentoAcquisto::prepareStep(int intStep)
{
    if (intStep == 2)
        enterWithholdingStep();
}

void frmWizAnaDocumentoAcquisto::enterWithholdingStep()
{
    // Must be compared before the label is overwritten. A base changed by hand survives as long as
    // the taxable total does: with 1.000,00 taxable and a base set to 800,00, going back and forth
    // keeps 800,00, but if the registrations now sum to 1.200,00 the base becomes 1.200,00. A
    // loaded document fills the label too, so its stored base is kept.
    const bool blnChanged = lblTotImpRitAcc->text() != m_reg->taxableTotal();
    lblTotImpRitAcc->setText(m_reg->taxableTotal());
    lblTotFCIRitAcc->setText(m_reg->outOfScopeTotal());
    lblTotIvaRitAcc->setText(m_reg->vatTotal());
    lblTotaleRitAcc->setText(m_reg->declaredTotal());
    if (blnChanged)
        showSplit(m_fldImponibileRitAcc, lblTotImpRitAcc->text(), true);
    // Mode 0 stays silent, as the user has not yet had a chance to fill in the step. If base or
    // rate cannot be used, the two result labels keep their text.
    ComputeWithholding(0);
}

// Computes the withheld amount and the net to pay from base, rate and document total, and writes
// the two labels only on success. Mode -1 shows the fault and moves the focus to it. The returned
// flag also serves as the last check before the finish step.
bool frmWizAnaDocumentoAcquisto::ComputeWithholding(int intMode)
{
    HourglassScope hourglass;
    const WithholdingResult w =
        mComputeWithholding(m_fldImponibileRitAcc, m_fldAlRitAcc, lblTotaleRitAcc->text(), true);
    // Forgets the box of an earlier failure, so that focusAfter cannot send the focus to a field
    // that has since been corrected.
    m_withholdingFaultBox = nullptr;
    if (!w.ok()) {
        if (intMode == -1) {
            // The wait pointer set at the top is still active here and would otherwise stay over
            // the message.
            mSetPointerNormal();
            const WithholdingFault at = mShowWithholdingFault(w, m_fldImponibileRitAcc, m_fldAlRitAcc);
            m_withholdingFaultBox = at.box;
            if (at.box && at.box->isEnabled()) {
                // An empty box just gets the focus; a wrong value is also selected, so typing
                // replaces it.
                if (at.blnMissing)
                    at.box->setFocus(Qt::OtherFocusReason);
                else
                    AmountField::mFocusAndSelect(at.box);
            }
        }
        return false;
    }
    lblRitAcc->setText(w.amountShown);
    lblNettoDaPagare->setText(w.netToPayShown);
    return true;
}

QList<QWidget *> frmWizAnaDocumentoAcquisto::stepTabOrder(int intStep) const
{
    switch (intStep) {
    case 0: {
        // A modification leaves out kind, protocol and supplier, which are locked, and the
        // protocol stays out even after it has been unlocked. Of the two kind buttons only the
        // checked one is listed. Date and amount fields appear with their first box.
        QList<QWidget *> order;
        if (!blnModifying())
            order << (optTipoDoc1->isChecked() ? optTipoDoc1 : optTipoDoc0);
        if (!mblnIsLocked(txtProtocollo) && !blnModifying())
            order << txtProtocollo;
        order << m_datReg->txtDay() << txtNumeroDoc << m_datDoc->txtDay();
        if (!blnModifying())
            order << m_fldFornitore->txtCod();
        order << m_fldPagamento->txtCod() << m_fldBanca->txtCod() << m_fldIva->txtCod() << m_fldTotDoc->txtInt()
              << txtNote << chkEnableRitAcc;
        return order;
    }
    case 1:
        return m_reg->tabOrder();
    case 2:
        return {m_fldImponibileRitAcc->txtInt(), m_fldAlRitAcc->txtInt(), cmdCalcolaRitAcc};
    default:
        return {};
    }
}

QWidget *frmWizAnaDocumentoAcquisto::stepFirstField(int intStep) const
{
    switch (intStep) {
    // In a modification the protocol is locked, so the registration day takes the focus instead.
    case 0: return blnModifying() ? m_datReg->txtDay() : txtProtocollo;
    case 1: return m_reg->firstField();
    case 2: return m_fldImponibileRitAcc->txtInt();
    default: return nullptr;
    }
}

void frmWizAnaDocumentoAcquisto::memberKeyDown(QKeyEvent *e)
{
    // Insert acts only while the registrations are on screen; on the other steps the key does
    // nothing here.
    if (e->key() == Qt::Key_Insert && blnStepShown(1))
        m_reg->insertKey();
}

// --- numbering, load and save ---------------------------------------------------

QString frmWizAnaDocumentoAcquisto::NextPurchaseProtocol()
{
    // Proposes the next number for the fiscal year of the session. If the database cannot be
    // opened the result is empty and the user types the number. The proposal reserves nothing, so
    // SavePurchaseDocument tests the number again.
    HourglassScope hourglass;
    DbConn conn;
    if (!mblnOpenDb(conn))
        return {};
    DbError err;
    const QString strNext = PurchaseStore::nextProtocol(conn, intYear(), err);
    // Closed before the error is shown, so the connection is not held while the message waits for
    // the user.
    mCloseDb(conn);
    if (err.failed())
        mShowDbError(err);
    return strNext;
}

// Fills the wizard from the stored document. Codes and tags come from the document's own row and
// are not looked up, so it shows the supplier, payment, bank and VAT data it was saved with even
// if the masters have changed since.
bool frmWizAnaDocumentoAcquisto::LoadPurchaseDocument()
{
    HourglassScope hourglass;
    DbConn conn;
    if (!mblnOpenDb(conn))
        return false;
    const PurchaseLoadResult res =
        PurchaseStore::load(conn, m_strIdentityDoc.toLongLong(), m_strNumDoc.toLongLong(), intYear());
    mCloseDb(conn);
    if (!mblnLoadFound(res, 279))
        return false;
    const PurchaseRow &r = res.loaded.row;
    // "FATT" in any case is an invoice; every other kind is shown as a credit note. The
    // withholding box is set by hand in both branches, because setting the option from code does
    // not run optTipoDoc_Click.
    if (r.kind.toUpper() == u"FATT") {
        optTipoDoc0->setChecked(true);
        chkEnableRitAcc->setVisible(true);
        chkEnableRitAcc->setChecked(r.blnWithholding);
    } else {
        optTipoDoc1->setChecked(true);
        chkEnableRitAcc->setVisible(false);
        chkEnableRitAcc->setChecked(false);
    }
    txtProtocollo->setText(QString::number(r.protocol));
    mShowDate(m_datReg, r.day, r.month, r.year);
    txtNumeroDoc->setText(r.documentNumber);
    m_datDoc->txtDay()->setText(r.docDay);
    m_datDoc->txtMonth()->setText(r.docMonth);
    m_datDoc->txtYear()->setText(r.docYear);

    const PurchaseTags tags = tagsOfStoredDocument(r);
    m_fldFornitore->txtCod()->setText(r.supplier.code);
    showTag(lookupFornitore, tags.supplier);
    if (!r.paymentCode.isEmpty()) {
        m_fldPagamento->txtCod()->setText(r.paymentCode);
        showTag(lookupPagamento, tags.payment);
    }
    // A stored bank code of 0 means none and leaves the box empty.
    m_fldBanca->txtCod()->setText(r.bankCode == 0 ? QString() : QString::number(r.bankCode));
    showTag(lookupBanca, tags.bank);
    m_fldIva->txtCod()->setText(r.vatCode);
    showTag(lookupCodiceIva, tags.vat);
    showSplit(m_fldTotDoc, r.total, true);
    txtNote->setPlainText(r.notes);

    m_reg->loadLines(r.vatSlots, r.taxableTotal, r.outOfScopeTotal, r.vatTotal, r.total);
    m_reg->setDeclaredTotal(r.total);
    // The totals are written to the withholding step already here, so enterWithholdingStep finds
    // the taxable total unchanged and does not overwrite the stored base.
    if (chkEnableRitAcc->isChecked()) {
        lblTotImpRitAcc->setText(r.taxableTotal);
        lblTotFCIRitAcc->setText(r.outOfScopeTotal);
        lblTotIvaRitAcc->setText(r.vatTotal);
        lblTotaleRitAcc->setText(r.total);
        // An empty stored base leaves the empty box and "00" of the reset, and an empty stored
        // rate leaves the default rate.
        if (!r.withholdingBase.isEmpty())
            showSplit(m_fldImponibileRitAcc, r.withholdingBase, false);
        if (!r.withholdingRate.isEmpty())
            showSplit(m_fldAlRitAcc, r.withholdingRate, false);
        // Amount and net are shown as stored. They are computed anew when the withholding step is
        // entered and again before the finish step.
        lblRitAcc->setText(r.withholdingAmount);
        lblNettoDaPagare->setText(r.netToPay);
    }
    codeHost()->clearPending();
    m_datReg->txtDay()->end(false);
    return true;
}

// Collects the boxes as they stand, without judging them: formPurchaseRow does that. The year
// comes from the session's fiscal year and not from the date field. The tags go along, so the
// descriptive data is saved with the document and not just the codes.
PurchaseFormInput frmWizAnaDocumentoAcquisto::gatherInput() const
{
    PurchaseFormInput in;
    in.blnInvoice = blnInvoice();
    in.protocol = txtProtocollo->text().trimmed();
    in.day = m_datReg->strDay();
    in.month = m_datReg->strMonth();
    in.year = intYear();
    in.documentNumber = txtNumeroDoc->text();
    in.docDay = m_datDoc->txtDay()->text();
    in.docMonth = m_datDoc->txtMonth()->text();
    in.docYear = m_datDoc->txtYear()->text();
    in.supplierCode = m_fldFornitore->strCode();
    in.paymentCode = m_fldPagamento->strCode();
    in.bankCode = m_fldBanca->strCode();
    in.vatCode = m_fldIva->strCode();
    in.tags = m_tags;
    in.notes = txtNote->toPlainText();
    in.registrations = m_reg->readLines();
    in.taxableTotal = m_reg->taxableTotal();
    in.outOfScopeTotal = m_reg->outOfScopeTotal();
    in.vatTotal = m_reg->vatTotal();
    in.declaredTotal = m_reg->declaredTotal();
    in.blnWithholding = blnWithholding();
    in.withholdingBoxes = {m_fldImponibileRitAcc->txtInt()->text(), m_fldImponibileRitAcc->txtDec()->text(),
                           m_fldAlRitAcc->txtInt()->text(), m_fldAlRitAcc->txtDec()->text()};
    in.withholdingAmount = lblRitAcc->text();
    in.netToPay = lblNettoDaPagare->text();
    return in;
}

bool frmWizAnaDocumentoAcquisto::saveDocument(int &intErrStep) { return SavePurchaseDocument(intErrStep); }

// Goes from the cheap tests to the costly ones: change of number, form, connection, protocol and
// date, and only then the write. A false result keeps the document unsaved if it comes before the
// write; intErrStep starts at 0 and is handed to the later checks to fill in.
bool frmWizAnaDocumentoAcquisto::SavePurchaseDocument(int &intErrStep)
{
    intErrStep = 0;
    HourglassScope hourglass;
    const QString strProtocol = txtProtocollo->text().trimmed();
    if (!mblnNumberChangeAccepted(strProtocol, 280))
        return false;
    const PurchaseForm form = formPurchaseRow(gatherInput());
    // Base and rate are shown as the form read them, before its verdict is tested, so after a
    // refusal the user sees the values that were judged.
    m_fldImponibileRitAcc->mShowBoxes(form.boxes.baseWhole, form.boxes.baseDecimals);
    m_fldAlRitAcc->mShowBoxes(form.boxes.rateWhole, form.boxes.rateDecimals);
    if (!form.ok()) {
        mSetPointerNormal();
        mintShowMessage(form.intMessage, form.strAt);
        return false;
    }
    const PurchaseRow &row = form.row;
    const int year = intYear();
    const qint64 lngIdentity = m_strIdentityDoc.toLongLong();
    const NumberedDocument edited{QStringLiteral("tb_documenti_acquisto"), lngIdentity};
    // Null for a new document. For a modification it points to edited, which must live as long as
    // the date check below uses it.
    const NumberedDocument *pEdited = blnModifying() ? &edited : nullptr;
    // A protocol new to this document must not be a purchase registration's
    // of the journal for another supplier or of the other kind.
    const bool blnNewProtocol = !blnModifying() || strProtocol != m_strNumDoc;

    DbConn conn;
    if (!mblnOpenDb(conn))
        return false;
    // A modified document passes its own identity so that it can be told apart from others holding
    // the protocol; a new one has none to pass.
    const auto protocolTaken = [&](DbConn &c, NumberingCheck &check, DbError &err) {
        return PurchaseStore::protocolTaken(c, row, blnModifying() ? std::optional<qint64>(lngIdentity) : std::nullopt,
                                            blnNewProtocol, check, err);
    };
    // Compares the registration date with the order of the protocols in the year. The date is put
    // together from the row's day and month and the session's year.
    const auto dateBefore = [&](DbConn &c, NumberingCheck &check, DbError &err) {
        return documentDateBeforePrevious(c, purchaseProtocolNumbering(), year, row.protocol,
                                          mdatFromParts(row.day, row.month, QString::number(year)), pEdited, check,
                                          err);
    };
    if (!mblnNumberAndDateAccepted(conn, protocolTaken, dateBefore, intErrStep, true))
        return false;
    // The update is given the old protocol besides the row, which may already carry a new one.
    const PurchaseSaveResult res = blnModifying()
                                       ? PurchaseStore::update(conn, row, lngIdentity, m_strNumDoc.toLongLong())
                                       : PurchaseStore::insert(conn, row);
    mCloseDb(conn);
    mSetPointerNormal();
    // The write is tested first, since the id used by the second test means something only once
    // the document is stored.
    if (!mblnWritten(res, 279, intErrStep) || !mblnListCanShow(res.id, 284))
        return false;
    showInCallersList(row, res.id);
    return true;
}

// Builds the caller's grid row from what has just been saved, without reading the document again.
// Kind, supplier code and totals come from the saved row, while dates, supplier name and
// withholding results come from the wizard's fields.
void frmWizAnaDocumentoAcquisto::showInCallersList(const PurchaseRow &row, qint64 lngId)
{
    PurchaseListInput in;
    in.identity = lngId;
    in.supplierCode = row.supplier.code;
    in.kind = row.kind;
    in.protocol = txtProtocollo->text().trimmed();
    in.day = m_datReg->strDay();
    in.month = m_datReg->strMonth();
    in.year = m_datReg->strYear();
    in.documentNumber = row.documentNumber;
    in.docDay = m_datDoc->strDay();
    in.docMonth = m_datDoc->strMonth();
    in.docYear = m_datDoc->strYear();
    in.supplierName = m_tags.supplier.value(0);
    in.taxableTotal = row.taxableTotal;
    in.outOfScopeTotal = row.outOfScopeTotal;
    in.vatTotal = row.vatTotal;
    in.declaredTotal = row.total;
    in.blnWithholding = chkEnableRitAcc->isVisibleTo(this) && blnWithholding();
    in.withholdingAmount = lblRitAcc->text();
    in.netToPay = lblNettoDaPagare->text();
    // The flag tells a new document from a modified one.
    mShowInCallersList(m_callerGrid, m_callerPanel, purchaseListCells(in), !blnModifying(),
                       {3, 4, 6, 7, 8, 9, 10, 11, 12, 13}, QStringLiteral("Totale documenti: "));
}
