/*
 * Takes the user through a quote in five steps (header, article rows, prices, notes, finish) and
 * writes it as a new quote or over a stored one. Opening a stored quote reads only its header; its
 * rows and notes are read by the checks for steps 1 and 3. The rows and prices steps work on the
 * same m_rows: a price change recomputes the total, which replaces the rows, and showRows then
 * refills both grids. The customer and payment records found by code are kept beside their boxes.
 * Saving gathers everything into one Quote, checks number and date, writes it and updates the
 * caller's list.
 */
#include "sales/quotes/frmwizanapreventivo.h"

#include "core/amounts.h"
#include "core/documentamounts.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/sharedroutines.h"
#include "sales/invoices/data/invoicenumbering.h"
#include "sales/invoices/data/invoicestore.h"
#include "sales/invoices/data/invoicetotals.h"
#include "sales/quotes/data/quotestore.h"
#include "sales/wizard/salesheaderstep.h"
#include "sales/wizard/salespriceeditor.h"
#include "sales/wizard/salesroweditor.h"
#include "search/searchwindows.h"
#include "ui/amountfield.h"
#include "ui/codefield.h"
#include "ui/fieldcheck.h"
#include "ui/flexgrid.h"
#include "ui/gridconventions.h"
#include "ui/limitlines.h"
#include "ui/lookups.h"
#include "ui/pointerguard.h"
#include "ui/roweditor.h"
#include "ui/splitdatefield.h"
#include "ui/wizardcontrols.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Applied twice, to the box while the note is typed and again by storeNote to the text it keeps,
// so both places have to use the same number.
constexpr int kLineLimit = 10;  // line breaks of a note

// The quantity columns are the first six of the price columns, in the same order. showRows relies
// on this: it fills both grids from one list of cells by position, so a column added or moved in
// one enum has to be matched in the other.
enum QtyCol { qId = 0, qKind, qCode, qDesc, qUnit, qQty, qCols };
enum PriceCol { pId = 0, pKind, pCode, pDesc, pUnit, pQty, pPrice, pDiscount, pAmount, pCols };
// The order has to match the heading text and the widths given to flexNote in buildNotesStep; the
// id column has width 0 there.
enum NoteCol { nId = 0, nTitle, nDesc, nCols };

// Returns the control in its own type, so a new control can be created, named, placed and assigned
// in one expression.
template <class W>
W *named(W *w, const char *name, int x, int y, int width, int height = 21)
{
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(x, y, width, height);
    return w;
}

using namespace WizardControls;

// The header's code fields: code, find button, description.
constexpr CodeFieldPlace kHeaderCode{130, 80, 244, 380, 214};

// A button with its tooltip.
QPushButton *tipButton(QWidget *parent, const char *name, const QString &strCaption, const QString &strTip, int x,
                       int y, int w = 130)
{
    QPushButton *cmd = button(parent, name, strCaption, x, y, w);
    cmd->setToolTip(strTip);
    return cmd;
}

// The grid starts empty and disabled, since it has no record to select yet.
FlexGrid *grid(QWidget *parent, const char *name, const QString &strFormat, const QList<int> &widths, int x, int y,
               int w, int h)
{
    auto *g = named(new FlexGrid(parent), name, x, y, w, h);
    mGridLayout(g, strFormat, widths);
    mGridSetEmpty(g);
    g->setEnabled(false);
    mInstallGridFocusColours(g);
    return g;
}

QPlainTextEdit *multiLine(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    auto *txt = named(new QPlainTextEdit(parent), name, x, y, w, h);
    // Without this a Tab typed in the box would go into the text instead of moving to the next
    // control.
    txt->setTabChangesFocus(true);
    mSetLineLimit(txt, kLineLimit, 500);
    return txt;
}

// Pads a one-digit day or month: "5" becomes "05", "12" stays as it is, and an empty box stays
// empty instead of becoming "0".
QString twoDigits(const QString &strBox)
{
    const QString s = strBox.trimmed();
    return s.size() == 1 ? QLatin1Char('0') + s : s;
}

} // namespace

int frmWizAnaPreventivo::RunMe(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, bool &blnPreviewDoc,
                               const QString &strNumDoc, const QString &strIdentityDoc)
{
    // The wizard is a local object and ends with this call, so whatever the caller needs has to go
    // out through the result, blnPreviewDoc or the caller's own grid and panel.
    frmWizAnaPreventivo frm(enmActionForm, objFlex, objStbPanelRows, strNumDoc, strIdentityDoc);
    return mintRunForPreview(frm, blnPreviewDoc);
}

frmWizAnaPreventivo::frmWizAnaPreventivo(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                                         const QString &strNumDoc, const QString &strIdentityDoc)
    : SalesDocumentWizard({QStringLiteral("Introduzione"), QStringLiteral("Passaggio 1"), QStringLiteral("Passaggio 2"),
                           QStringLiteral("Passaggio 3"), QStringLiteral("Passaggio 4")},
                          760, 470, enmActionForm, objFlex, objStbPanelRows, strNumDoc, strIdentityDoc)
{
    setObjectName(QStringLiteral("frmWizAnaPreventivo"));
    setWindowTitle(QStringLiteral("Preventivo"));
    mSetPlainStepFrames();
    buildHeaderStep();
    buildRowsStep();
    buildPricesStep();
    buildNotesStep();
    buildFinishStep();
    // Has to follow the build calls: the number and date boxes come from the header step and the
    // preview box from the finish step, and the pointers are unset before that. The same holds for
    // the note buttons passed to setStepKeys.
    setDocumentBoxes(txtNumeroDoc, m_datDoc, chkAnteprimaDoc);
    // The keys of the prices and the notes (the row editor has its own); Up,
    // Down, F6 and F8 stay with the multi-line descriptions.
    setStepKeys(3, StepKeys::listEditor(cmdNoteAggiungi, cmdNotePrecedente, cmdNoteSuccessivo, cmdNoteRimuovi,
                                        cmdNoteModifica, txtDescrizione));
}

frmWizAnaPreventivo::~frmWizAnaPreventivo() = default;

// --- layout -------------------------------------------------------------------

void frmWizAnaPreventivo::buildHeaderStep()
{
    QWidget *f = stepFrame(0);
    CodeFieldHost *host = codeHost();
    // The number box, its modify button and the date field are built together and come back in one
    // structure; the members below are what the rest of the wizard uses to reach them.
    const SalesHeaderStep::NumberControls line = SalesHeaderStep::mBuildNumberLine(
        this, f, {.intLabelW = 110, .strModifyTip = QStringLiteral("Modifica numero preventivo")});
    txtNumeroDoc = line.number;
    cmdModificaNumeroDoc = line.modify;
    m_datDoc = line.date;

    label(f, QStringLiteral("Cliente:"), 10, 54, 110);
    // applyCustomer also fills the payment field, which is built further down. That works because
    // the callback runs when a code is resolved, not while the step is being built.
    m_fldCliente = mCustomerField(f, 54, kHeaderCode, {244, 54, 380, 70}, txtDescCliente,
                                  [this](const FoundParty &p) { applyCustomer(p); }, true);
    // A customer code that fails takes the payment term with it, because the term shown may have
    // come from the previous customer.
    m_fldCliente->setFailed([this] { clearCustomer(); });
    // F9 and leaving a changed box resolve through the header's dispatcher:
    // an emptied code confirmed leaves no record behind (an emptied customer
    // leaves the payment term).
    host->setResolveRoutine([this] {
        return mblnResolveHeaderCode([this](LookupKind kind) {
            if (kind == lookupCliente)
                m_customer.reset();
            else if (kind == lookupPagamento)
                m_payment.reset();
        });
    });
    cmdAggiornaCliente = SalesHeaderStep::mRefreshButton(f, Qt::NoFocus, [this] { cmdAggiornaCliente_Click(); });

    label(f, QStringLiteral("Pagamento:"), 10, 134, 110);
    m_fldPagamento = codeField(f, host, lookupPagamento, "Pagamento", 134, kHeaderCode, &mvntGetPagamento,
                               &frmListSearchPagamenti::RunMe);
    // Row 0 of the record is copied into a QuotePayment, columns 1 to 6 in order. The commercial
    // year flag goes through toInt, so an empty or non-numeric text counts as 0.
    m_fldPagamento->setFound([this](const DbRows &rec) {
        QuotePayment p;
        p.description = mstrCapitalize(rec.text(1, 0));
        p.paymentKind = rec.text(2, 0);
        p.dueDateKind = rec.text(3, 0);
        p.dueDays = rec.text(4, 0);
        p.commercialYear = rec.text(5, 0).toInt();
        p.fixedDay = rec.text(6, 0);
        m_payment = p;
    });
    // Dropping the record is enough to keep a failed code out of the quote: gatherQuote clears the
    // payment code when there is no record behind it, even if the box still shows one.
    m_fldPagamento->setFailed([this] { m_payment.reset(); });

    label(f, QStringLiteral("Oggetto:"), 10, 174, 110);
    txtOggetto = box(f, "txtOggetto", 130, 174, 494, 110);
    label(f, QStringLiteral("Cortese attenzione:"), 10, 204, 110);
    txtAttenzione = box(f, "txtAttenzione", 130, 204, 300, 40);
    label(f, QStringLiteral("Consegna:"), 10, 234, 110);
    txtConsegna = box(f, "txtConsegna", 130, 234, 300, 40);
    label(f, QStringLiteral("Nota di chiusura:"), 10, 264, 110);
    txtNotaChiusura = box(f, "txtNotaChiusura", 130, 264, 300, 40);
    chkFirma = check(f, "chkFirma",
                     QStringLiteral("Inserire in fondo al preventivo firma cliente per accettazione"), 10, 300, 500);
    // The default for a new quote; LoadQuote sets the box again from the stored value.
    chkFirma->setChecked(true);
}

void frmWizAnaPreventivo::buildRowsStep()
{
    // The family's row editor, without packages; the removed rows are the
    // editor's list, and stored rows are edited capitalised as the grids
    // show them.
    m_rowEditor = new SalesRowEditor(
        this, 1, {.strGridTitle = QStringLiteral("ARTICOLI:")},
        SalesRowEditor::hooksOver(m_rows, nullptr, m_customer, true, [this] { ComputeQuoteTotal(); },
                                  [this](int i, bool blnScroll) { showRows(i, blnScroll); }));
    // The editor creates these controls and writes their addresses into the wizard's own pointers.
    // Nothing may use flexMainQuantita, txtCodArticolo and the others before this call; showRows,
    // stepTabOrder and stepChecks all depend on them.
    m_rowEditor->shareControls({.kind = &cmbTipoArticolo, .code = &txtCodArticolo, .description = &txtDescArticolo,
                                .unit = &txtUnitaMisura, .quantity = &m_fldQuantita, .store = &cmdSalva,
                                .modify = &cmdModifica, .remove = &cmdCancella, .previous = &cmdPrecQuantita,
                                .next = &cmdSuccQuantita, .grid = &flexMainQuantita});
}

void frmWizAnaPreventivo::buildPricesStep()
{
    QWidget *f = stepFrame(2);
    // The family's price step over the quote's rows; a price written shows
    // the rows again with it.
    SalesPriceEditor::Config config;
    config.gridRect = QRect(10, 74, 740, 280);
    config.strGridTitle = QStringLiteral("ARTICOLI:");
    // The total is computed first because that also replaces the rows with their new amounts;
    // showing them first would leave the old amount in the grid. Grid row 0 is the heading, so the
    // current row less one is the index in m_rows: grid row 3 is m_rows[2].
    m_priceEditor = new SalesPriceEditor(this, 2, config, SalesPriceEditor::hooksOver(m_rows, [this] {
        ComputeQuoteTotal();
        showRows(flexMainPrezzo->row() - 1, false);
    }));
    m_priceEditor->shareControls({&flexMainPrezzo, &m_fldPrezzo, &m_fldSconto, &cmdPrezza, &cmdPrecPrezzo,
                                  &cmdSuccPrezzo, &picFocus});
    auto *fraIva = named(new QGroupBox(QStringLiteral("IVA:"), f), "fraIva", 10, 362, 420, 60);
    label(fraIva, QStringLiteral("Tipo:"), 10, 24, 36);
    cmbIva = named(new QComboBox(fraIva), "cmbIva", 48, 24, 90);
    // The items are added before the signal is connected. Adding the first one moves the index
    // from -1 to 0, and the slot below would then write to txtDescIva, which does not exist yet.
    cmbIva->addItems(quoteVatModeItems());
    // The item chosen becomes the note, which the user may then change.
    connect(cmbIva, &QComboBox::currentIndexChanged, this, [this] {
        txtDescIva->setText(cmbIva->currentText());
        txtDescIva->end(false);
    });
    label(fraIva, QStringLiteral("Descrizione:"), 146, 24, 70);
    txtDescIva = box(fraIva, "txtDescIva", 218, 24, 190, 40);
    label(f, QStringLiteral("Totale Preventivo:"), 450, 386, 120);
    lblTotale = label(f, QString(), 572, 386, 120, "lblTotale");
    lblTotale->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label(f, QStringLiteral("€"), 696, 386, 12);
}

void frmWizAnaPreventivo::buildNotesStep()
{
    QWidget *f = stepFrame(3);
    label(f, QStringLiteral("Titolo:"), 10, 24, 80);
    txtTitolo = box(f, "txtTitolo", 94, 24, 616, 100);
    label(f, QStringLiteral("Descrizione:"), 10, 54, 80);
    txtDescrizione = multiLine(f, "txtDescrizione", 94, 54, 616, 80);
    // This button and the next are built without text because the note editor is given two
    // captions and tips for each: INS adds or saves, F12 starts a change or cancels it.
    cmdNoteAggiungi = tipButton(f, "cmdNoteAggiungi", QString(), QString(), 10, 142);
    cmdNoteModifica = tipButton(f, "cmdNoteModifica", QString(), QString(), 144, 142);
    cmdNoteRimuovi = tipButton(f, "cmdNoteRimuovi", QStringLiteral("      F10 - &Rimuovi"),
                               QStringLiteral("Rimuovi la nota corrente"), 278, 142);
    cmdNotePrecedente = tipButton(f, "cmdNotePrecedente", QStringLiteral("       F6 - &Precedente"),
                                  QStringLiteral("Salva la nota corrente e passa alla precedente"), 412, 142);
    cmdNoteSuccessivo = tipButton(f, "cmdNoteSuccessivo", QStringLiteral("       F8 - Succe&ssivo"),
                                  QStringLiteral("Salva la nota corrente e passa alla successiva"), 546, 142);
    lblNoteModifica = label(f, QStringLiteral("Modifica Nota"), 600, 170, 140, "lblNoteModifica");
    gridTitle(f, QStringLiteral("NOTE:"), 10, 172);
    flexNote = grid(f, "flexNote", QStringLiteral("<ID |<Titolo |<Descrizione"), {0, 3000, 5800}, 10, 194, 740, 260);
    fillWithColumn(flexNote, nDesc);
    // The editor runs the buttons and the add and change modes, and reaches m_notes through the
    // six functions passed here: count, store, remove, show in the boxes, empty the boxes, and
    // refill the grid. The remove function returns the id of the note it takes out, since after
    // takeAt the list no longer knows it and the save needs the removed ids.
    m_noteEditor = new ListRowEditor(
        flexNote, {cmdNoteAggiungi, cmdNoteModifica, cmdNoteRimuovi, cmdNotePrecedente, cmdNoteSuccessivo},
        {QStringLiteral("       INS - A&ggiungi"), QStringLiteral("Aggiunge la nota corrente"),
         QStringLiteral("      F12 - &Modifica"), QStringLiteral("Modifica la nota corrente"),
         QStringLiteral("       INS - &Salva"), QStringLiteral("Salva la nota corrente"),
         QStringLiteral("       F12 - Annu&lla"), QStringLiteral("Annulla modifica nota")},
        {[this] { return int(m_notes.size()); }, [this](int i) { return storeNote(i); },
         [this](int i) { return m_notes.takeAt(i).id; },
         [this](int i) {
             txtTitolo->setText(m_notes.at(i).title);
             mSetMultiLineText(txtDescrizione, m_notes.at(i).description);
             txtTitolo->setFocus();
             txtTitolo->end(false);
         },
         [this] {
             txtTitolo->clear();
             txtDescrizione->clear();
             // Focus is taken only while the notes step is on screen, so emptying the boxes at
             // another moment does not move it to a step the user is not looking at.
             if (txtTitolo->isEnabled() && blnStepShown(3))
                 txtTitolo->setFocus();
         },
         [this](int i, bool blnScroll) { showNotes(i, blnScroll); }},
        this);
    m_noteEditor->setMarkers({}, {lblNoteModifica});
    // Another note made current, by F6, F8 or in the grid, always leaves the
    // editor empty in add mode: a change F6 or F8 cannot store (229) is
    // dropped, and the move goes on.
    m_noteEditor->setMoveRule(RowEditorCore::MoveRule::AlwaysAddMode);
}

void frmWizAnaPreventivo::buildFinishStep()
{
    QWidget *f = stepFrame(4);
    lblMessaggio = label(f, QString(), 10, 24, 700, "lblMessaggio");
    chkAnteprimaDoc = check(f, "chkAnteprimaDoc", QStringLiteral("&Visualizza anteprima preventivo"), 10, 60, 400);
    chkAnteprimaDoc->setChecked(true);
    placeWaitControls(f, 10, 100);
}

// --- set-up -------------------------------------------------------------------

void frmWizAnaPreventivo::formLoad()
{
    // Paired with mEndLoad at the end. A failed load does not return early but passes False there,
    // so keep one way out when adding code between the two.
    mBeginLoad();
    const SessionValues &s = currentSession();
    // No rows are in memory yet, for a stored quote either; showRows changes this once there are
    // some.
    m_priceEditor->setRowsHeld(false);
    cmbIva->setCurrentIndex(0);
    // Cleared after the position is set, because a change of position writes its item into this
    // box. A new quote therefore starts with the first VAT item selected and an empty note.
    txtDescIva->clear();
    mShowActionTexts(lblMessaggio, QStringLiteral("Preventivo"), QStringLiteral("del Preventivo"),
                     QStringLiteral("preventivo"));
    // Stays False for an action other than 1 (new quote) or 2 (stored quote), and when the stored
    // quote cannot be loaded.
    bool blnOpen = false;
    if (m_enmActionForm == 1) {
        mSetDateToday(m_datDoc, s.intFiscalYear);
        txtNotaChiusura->setText(QStringLiteral("Distinti saluti"));
        mShowNextNumber(txtNumeroDoc, &QuoteStore::nextNumberText);
        blnOpen = true;
    } else if (m_enmActionForm == 2) {
        // A stored quote keeps its number and customer locked, which is why stepTabOrder leaves
        // both boxes out and stepFirstField starts from the day.
        mLockNamingBoxes({txtNumeroDoc, m_fldCliente->txtCod()});
        cmdModificaNumeroDoc->show();
        mPutRefreshInFindPlace(m_fldCliente->cmdTrova(), cmdAggiornaCliente);
        // Reads the header alone. The rows and the notes wait until the user moves on to their
        // steps.
        blnOpen = LoadQuote();
    }
    mEndLoad(blnOpen);
}

// --- steps --------------------------------------------------------------------

int frmWizAnaPreventivo::nextStep(int intFrom, bool blnForward) const
{
    return mintStepOver(intFrom, blnForward, 4);
}

QList<WizardCheck> frmWizAnaPreventivo::stepChecks(int intStep)
{
    // The checks listed for a step concern what the steps before it must have supplied: the header
    // for the rows, the rows for the prices, the prices and total for the notes. Stored rows and
    // notes are read by the last check of their lists, so keep the reads behind the checks on the
    // user's input.
    QList<WizardCheck> checks;
    auto add = [&checks](std::function<bool()> fn, int intMsg, const QString &strAt, QWidget *focus) {
        checks.append({std::move(fn), intMsg, strAt, focus});
    };
    const QString numero = QStringLiteral("Numero"), cliente = QStringLiteral("Cliente");
    switch (intStep) {
    case 1: {
        // A pending lookup first; a code that names nothing keeps its box.
        checks << mPendingCodeCheck();
        // The number is read in 32 bits by the print and the delete.
        checks << mHeaderChecks(txtNumeroDoc, numero, &blnDocumentNumberFits, m_datDoc, QStringLiteral("Data"),
                                {{m_fldCliente->txtCod(), cliente}}, m_fldCliente->txtCod());
        add([this] { return mblnRowsAtHand([this] { return LoadQuoteRows(); }); }, QuoteMessage::kRowsUnreadable, {},
            nullptr);
        return checks;
    }
    case 2:
        // Comment rows do not count: a quote made of two comment rows and no article is refused,
        // while one article among them is enough.
        add([this] {
            return std::any_of(m_rows.cbegin(), m_rows.cend(), [](const QuoteRow &r) { return !r.isComment(); });
        }, 163, {}, txtDescArticolo);
        // An action placed among the checks. It always returns True, so its message number 0 is
        // never needed.
        add([this] { m_priceEditor->ShowPriceRow(false); return true; }, 0, {}, nullptr);
        return checks;
    case 3:
        // Tests for a missing price, not for a zero one: an article priced "0" passes here, as do
        // comment rows. A free article is therefore accepted as long as the next check finds a
        // total above zero.
        add([this] {
            return std::none_of(m_rows.cbegin(), m_rows.cend(),
                                [](const QuoteRow &r) { return !r.isComment() && r.price.isEmpty(); });
        }, 180, {}, picFocus);
        // The total is read back from the label, so for a stored quote nobody has changed this is
        // the stored total, not one computed again from the rows.
        add([this] { return shownAmountValue(lblTotale->text()) > 0; }, 262, {}, picFocus);
        // The flag keeps the notes from being read twice. Without it, going back and forward again
        // would replace notes changed in the wizard with the stored ones. A new quote has none to
        // read and passes at once.
        add([this] { return m_enmActionForm != 2 || m_blnNotesLoaded || LoadQuoteNotes(); },
            QuoteMessage::kNotesUnreadable, {}, nullptr);
        return checks;
    default:
        return checks;
    }
}

QList<QWidget *> frmWizAnaPreventivo::stepTabOrder(int intStep) const
{
    switch (intStep) {
    case 0: {
        QList<QWidget *> order;
        // The number and, below, the customer are tab stops for a new quote only; a stored one has
        // them locked.
        if (m_enmActionForm == 1)
            order << txtNumeroDoc;
        order << m_datDoc->txtDay();
        if (m_enmActionForm == 1)
            order << m_fldCliente->txtCod();
        return order << m_fldPagamento->txtCod() << txtOggetto << txtAttenzione << txtConsegna << txtNotaChiusura
                     << chkFirma;
    }
    case 1: {
        QList<QWidget *> order{flexMainQuantita, txtCodArticolo, txtDescArticolo, m_fldQuantita->txtInt()};
        // The unit joins the order only while it can be typed in, so the order depends on the
        // state of the row editor at the moment it is asked for.
        if (!txtUnitaMisura->isReadOnly())
            order << txtUnitaMisura;
        return order << cmbTipoArticolo << cmdSalva << cmdModifica << cmdCancella << cmdPrecQuantita
                     << cmdSuccQuantita;
    }
    case 2:
        return m_priceEditor->tabStops() << cmbIva << txtDescIva;
    case 3:
        return {flexNote,           txtTitolo,          txtDescrizione,    cmdNoteAggiungi,
                cmdNoteModifica,    cmdNoteRimuovi,     cmdNotePrecedente, cmdNoteSuccessivo};
    default:
        return {chkAnteprimaDoc};
    }
}

// Has to agree with stepTabOrder on what can be edited: the number for a new quote, the day for a
// stored one. In the rows step the first article type starts from the code, the others from the
// description.
QWidget *frmWizAnaPreventivo::stepFirstField(int intStep) const
{
    switch (intStep) {
    case 0: return m_enmActionForm == 1 ? static_cast<QWidget *>(txtNumeroDoc) : m_datDoc->txtDay();
    case 1: return cmbTipoArticolo->currentIndex() == 0 ? static_cast<QWidget *>(txtCodArticolo) : txtDescArticolo;
    case 2: return m_priceEditor->firstField();
    case 3: return txtTitolo;
    default: return chkAnteprimaDoc;
    }
}

// --- header -------------------------------------------------------------------

void frmWizAnaPreventivo::showCustomer(const QuoteCustomer &c)
{
    // Keeps the record and shows its text together, so the block on screen matches the customer
    // gatherQuote puts in the quote. The code box is not touched; the callers write it themselves.
    m_customer = c;
    mShowCustomerText(txtDescCliente, quoteCustomerBlock(c));
}

void frmWizAnaPreventivo::showPayment(const QString &strCode, const std::optional<QuotePayment> &payment)
{
    // Without a payment the code passed is ignored, and both the boxes and the record are emptied.
    // With one, code and description are written straight into the boxes, with no lookup.
    if (!payment) {
        m_fldPagamento->mClear();
        m_payment.reset();
        return;
    }
    m_fldPagamento->txtCod()->setText(strCode);
    m_fldPagamento->txtDes()->setText(payment->description);
    m_fldPagamento->txtDes()->setToolTip(payment->description);
    m_payment = payment;
}

void frmWizAnaPreventivo::applyCustomer(const FoundParty &party)
{
    m_fldCliente->txtCod()->setText(QString::number(party.id));
    showCustomer(quoteCustomerOf(party));
    // The customer's payment term replaces the header's, or empties it.
    std::optional<QuotePayment> payment;
    // The description decides, not the code: a customer with a payment code but no description
    // counts as having no term, and the payment field is emptied.
    if (!party.paymentDescription.isEmpty())
        payment = quotePaymentOf({party.paymentCode, party.paymentDescription, party.dueDates});
    showPayment(party.paymentCode, payment);
    m_fldPagamento->txtCod()->end(false);
    m_fldCliente->txtCod()->end(false);
    // Done last, once both code boxes are written. Their records are already at hand, so no lookup
    // should be left pending for the next step's check.
    codeHost()->clearPending();
}

void frmWizAnaPreventivo::clearCustomer()
{
    // The typed code stays in its box so the user can correct it; the record, the address block
    // and the payment term go.
    m_customer.reset();
    mShowCustomerText(txtDescCliente, QString());
    showPayment(QString(), std::nullopt);
    codeHost()->clearPending();
}

void frmWizAnaPreventivo::cmdAggiornaCliente_Click()
{
    // Read again from the master as a newly typed code: one deleted
    // meanwhile (156) empties the customer, its code box included.
    mblnRefreshCustomer();
}

// --- rows ---------------------------------------------------------------------

void frmWizAnaPreventivo::showRows(int intCurrent, bool blnScroll)
{
    const int n = int(m_rows.size());
    // Row 0 is the heading, and at least one row is kept below it: no rows gives 2 grid rows, the
    // second one blank, and three rows give 4.
    flexMainQuantita->setRows(std::max(2, n + 1));
    flexMainPrezzo->setRows(std::max(2, n + 1));
    // The first data row is blanked in both grids before filling. With rows it is overwritten
    // below; without any, this is what removes the last article deleted.
    for (int c = 0; c < qCols; ++c)
        flexMainQuantita->setTextMatrix(1, c, QString());
    for (int c = 0; c < pCols; ++c)
        flexMainPrezzo->setTextMatrix(1, c, QString());
    for (int i = 0; i < n; ++i) {
        // Only a copy is prepared for display. m_rows keeps its own texts, so the look of the
        // grids does not reach the saved quote.
        const QuoteRow r = mShownRow(m_rows.at(i));
        const QStringList cells = {QString::number(r.id), r.kind,  r.articleCode, r.description, r.unit,
                                   r.quantity,           r.price, r.discount,    r.amount};
        for (int c = 0; c < pCols; ++c) {
            // The cells follow the price columns; the first six also belong to the quantity grid,
            // and price, discount and amount go to the price grid alone.
            if (c < qCols)
                flexMainQuantita->setTextMatrix(i + 1, c, cells.at(c));
            flexMainPrezzo->setTextMatrix(i + 1, c, cells.at(c));
        }
    }
    // Both grids are set to the same row, so the article chosen in one step is still the current
    // one in the other.
    flexMainQuantita->setRow(intCurrent + 1);
    flexMainPrezzo->setRow(intCurrent + 1);
    if (n == 0) {
        mGridSetEmpty(flexMainPrezzo);
        flexMainPrezzo->setEnabled(false);
    } else {
        flexMainPrezzo->setTag(QString());
        flexMainPrezzo->setEnabled(true);
    }
    // The editor learns whether there are rows before it is asked to show one, and with an empty
    // list it is not asked at all.
    m_priceEditor->setRowsHeld(n > 0);
    if (n > 0)
        m_priceEditor->ShowPriceRow(blnScroll);
    // While the search window's timer runs the grid stays disabled.
    if (m_rowEditor->tmrListEnable()->isActive())
        flexMainQuantita->setEnabled(false);
}

// --- prices -------------------------------------------------------------------

void frmWizAnaPreventivo::ComputeQuoteTotal()
{
    // The rows come back with their amounts and replace m_rows as a whole, so a reference or
    // iterator to a single row must not be kept across this call. The grids are not refilled here:
    // they show the old amounts until showRows runs.
    const QuoteTotal t = computeQuoteTotal(m_rows, currentSession().intDecMoney);
    m_rows = t.rows;
    lblTotale->setText(t.totalText);
}

// --- notes --------------------------------------------------------------------

bool frmWizAnaPreventivo::storeNote(int intIndex)
{
    // A negative index adds a note, any other replaces the one at that position. Title and text
    // are trimmed first, so blanks alone count as empty; one of the two is enough to store the
    // note.
    const QString strTitle = txtTitolo->text().trimmed();
    const QString strDesc = mstrMultiLineText(txtDescrizione).trimmed();
    if (strTitle.isEmpty() && strDesc.isEmpty()) {
        mintShowMessage(229);
        txtTitolo->setFocus();
        return false;
    }
    QuoteNote note{0, strTitle, LimitDescriptionLines(strDesc, kLineLimit)};
    if (intIndex < 0) {
        m_notes.append(note);
    } else {
        // The replaced note keeps its id, so the save can recognise it as the stored one; a note
        // added here carries 0.
        note.id = m_notes.at(intIndex).id;
        m_notes[intIndex] = note;
    }
    return true;
}

void frmWizAnaPreventivo::showNotes(int intCurrent, bool blnScroll)
{
    Q_UNUSED(blnScroll);
    const int n = int(m_notes.size());
    flexNote->setRows(std::max(2, n + 1));
    // Blanks the first data row, as showRows does, so that the last note removed does not stay
    // visible when the list is empty.
    for (int c = 0; c < nCols; ++c)
        flexNote->setTextMatrix(1, c, QString());
    // Cell by cell: a tab in a title or text stays in its cell.
    for (int i = 0; i < n; ++i) {
        flexNote->setTextMatrix(i + 1, nId, QString::number(m_notes.at(i).id));
        flexNote->setTextMatrix(i + 1, nTitle, m_notes.at(i).title);
        flexNote->setTextMatrix(i + 1, nDesc, m_notes.at(i).description);
    }
    flexNote->setRow(intCurrent + 1);
}

// --- load and save ------------------------------------------------------------

bool frmWizAnaPreventivo::LoadQuote()
{
    // The number is looked up together with the working year, because the same number can exist in
    // another year. A text that is not a number reads as 0.
    const QuoteLoadResult res = QuoteStore::load(m_strNumDoc.trimmed().toLongLong(), currentSession().intFiscalYear);
    if (!mblnLoadFound(res, QuoteMessage::kNotFound))
        return false;
    const QuoteHeader &h = res.header;
    txtNumeroDoc->setText(QString::number(h.number));
    mShowDate(m_datDoc, h.day, h.month, h.year);
    m_fldCliente->txtCod()->setText(QString::number(h.customerId));
    QuoteCustomer c = h.customer;
    // The loop changes the local copy through pointers to its fields. The capitalised texts then
    // become m_customer and are what gatherQuote puts in the quote, unlike the rows, which keep
    // their stored texts.
    for (QString *s : {&c.name, &c.address, &c.town, &c.province, &c.destAddress, &c.destTown, &c.destProvince,
                       &c.sendAddress, &c.sendTown, &c.sendProvince})
        *s = mstrCapitalize(*s);
    showCustomer(c);
    QuotePayment p = h.payment;
    p.description = mstrCapitalize(p.description);
    // A payment is passed even when the quote has none; its code and description are then empty
    // and the boxes show nothing. m_payment is set all the same, which is why gatherQuote also
    // tests the code.
    showPayment(h.paymentCode, p);
    txtOggetto->setText(h.subject);
    txtAttenzione->setText(h.attention);
    txtConsegna->setText(h.delivery);
    txtNotaChiusura->setText(h.closingNote);
    chkFirma->setChecked(h.signature);
    // The position first (it writes its item as the note), then the note.
    cmbIva->setCurrentIndex(std::clamp(h.vatMode.toInt(), 0, 3));
    txtDescIva->setText(h.vatText);
    // Shown as stored, before any row has been read; the check for the notes step reads it from
    // here.
    lblTotale->setText(h.total);
    codeHost()->clearPending();
    m_datDoc->txtDay()->end(false);
    return true;
}

bool frmWizAnaPreventivo::LoadQuoteRows()
{
    const QuoteRowsResult res = QuoteStore::loadRows(m_strNumDoc.trimmed().toLongLong(), currentSession().intFiscalYear);
    // A database failure shows its own error here. Any other result without rows returns False
    // silently and leaves the message to the step check.
    if (res.status == QuoteStatus::Failed)
        mShowDbError(res.error);
    if (res.status != QuoteStatus::Found)
        return false;
    // The rows keep their stored texts, which the save writes back; the
    // grids show them capitalised.
    m_rows = res.rows;
    m_blnRowsLoaded = true;
    // The stored amounts and total stay until a change recomputes them.
    m_rowEditor->mRefresh(0, true);
    return true;
}

bool frmWizAnaPreventivo::LoadQuoteNotes()
{
    const QuoteNotesResult res =
        QuoteStore::loadNotes(m_strNumDoc.trimmed().toLongLong(), currentSession().intFiscalYear);
    if (res.status != QuoteStatus::Found) {
        mShowDbError(res.error);
        return false;
    }
    m_notes = res.notes;
    // Set only after a successful read, so a failed one is tried again the next time the user
    // moves towards the notes.
    m_blnNotesLoaded = true;
    m_noteEditor->mRefresh(0, true);
    return true;
}

Quote frmWizAnaPreventivo::gatherQuote() const
{
    Quote q;
    QuoteHeader &h = q.header;
    // A new quote leaves the id at its default; for a stored one it comes from the identity given
    // when the wizard was opened, not from the number, which the user may have changed.
    if (m_enmActionForm == 2)
        h.id = m_strIdentityDoc.trimmed().toLongLong();
    h.number = txtNumeroDoc->text().trimmed().toLongLong();
    h.day = twoDigits(m_datDoc->strDay());
    h.month = twoDigits(m_datDoc->strMonth());
    h.year = m_datDoc->strYear().toInt();
    h.customerId = m_fldCliente->txtCod()->text().trimmed().toLongLong();
    if (m_customer)
        h.customer = *m_customer;
    h.paymentCode = m_fldPagamento->txtCod()->text().trimmed();
    // The code is saved only with its record behind it. A code whose lookup failed, or an emptied
    // box with an old record still held, both end up as a quote without payment.
    if (m_payment && !h.paymentCode.isEmpty())
        h.payment = *m_payment;
    else
        h.paymentCode.clear();
    h.subject = txtOggetto->text();
    h.attention = txtAttenzione->text();
    h.delivery = txtConsegna->text();
    h.closingNote = txtNotaChiusura->text();
    // Saved as the position in the list, "0" for the first item, and read back the same way by
    // LoadQuote. Reordering the items would change the meaning of quotes already stored.
    h.vatMode = QString::number(cmbIva->currentIndex());
    h.vatText = txtDescIva->text();
    h.total = lblTotale->text();
    h.signature = chkFirma->isChecked();
    q.rows = m_rows;
    q.notes = m_notes;
    // Removed rows and notes are no longer in the lists above, so their ids travel separately;
    // without them the save could not tell which stored records to delete.
    q.removedRowIds = m_rowEditor->removedIds();
    q.removedNoteIds = m_noteEditor->removedIds();
    return q;
}

bool frmWizAnaPreventivo::saveDocument(int &intErrStep)
{
    intErrStep = 0;
    const bool blnModify = m_enmActionForm == 2;
    // Asked before the database is opened, so a refused number change ends here with nothing read
    // or written.
    if (!mblnNumberChangeAccepted(txtNumeroDoc->text().trimmed(), QuoteMessage::kNumberChanged))
        return false;
    const Quote q = gatherQuote();
    const QuoteHeader &h = q.header;
    const int intYear = currentSession().intFiscalYear;
    QuoteSaveResult res;
    {
        // The guard lasts until the end of this block or an early return from it, so the messages
        // after the block appear with the normal pointer.
        PointerGuard hourglass(Qt::WaitCursor);
        DbConn conn;
        DbError err;
        if (!dbOpen(conn, err)) {
            mShowDbError(err);
            return false;
        }
        const QDate datQuote = mdatFromParts(m_datDoc->strDay(), m_datDoc->strMonth(), m_datDoc->strYear());
        // Both checks use the connection that does the writing and come right before it. When one
        // refuses, intErrStep tells showSaveErrorStep which box to return to.
        if (!mblnNumberAndDateAccepted(
                conn,
                [&](DbConn &c, NumberingCheck &check, DbError &e) {
                    // A stored quote passes its own id so that it is not taken for a duplicate of
                    // itself: saving quote 7 again under number 7 is allowed, under a number held
                    // by another quote it is not.
                    return QuoteStore::numberTaken(c, intYear, h.number,
                                                   blnModify ? std::optional<qint64>(h.id) : std::nullopt, check, e);
                },
                [&](DbConn &c, NumberingCheck &check, DbError &e) {
                    return QuoteStore::dateBeforePrevious(c, intYear, h.number, datQuote, check, e);
                },
                intErrStep, true))
            return false;
        // Update and insert take the same Quote; for an update, the id set by gatherQuote says
        // which record to write.
        res = blnModify ? QuoteStore::update(conn, q) : QuoteStore::insert(conn, q);
        mCloseDb(conn);
    }
    if (!mblnWritten(res, QuoteMessage::kNotFound, intErrStep))
        return false;
    // The caller's list row: the number and the date as typed ("007" and
    // "5/3/2025" for a quote stored as 7 of 05/03/2025).
    const QString strCustomer = m_customer ? mstrCapitalize(m_customer->name) : QString();
    const QStringList cells = {QString::number(res.id),
                               txtNumeroDoc->text().trimmed(),
                               m_datDoc->strAsShown(),
                               strCustomer,
                               h.subject,
                               h.total,
                               h.vatText};
    // A new quote the list cannot show closes the wizard, so that a second
    // Finish does not store it twice.
    if (!mblnListCanShow(res.id, QuoteMessage::kListRowMissing))
        return false;
    if (!blnModify) {
        // The quote is already stored at this point. Without a caller's grid there is simply no
        // list to bring up to date, and the save still succeeds.
        if (m_callerGrid) {
            mintGridAddRecord(m_callerGrid, cells);
            mSelectGridRow(m_callerGrid, true, 0);
            if (m_callerPanel)
                m_callerPanel->setText(QStringLiteral("Totale preventivi: ")
                                       + QString::number(mintGridRecordCount(m_callerGrid)));
        }
    } else if (m_callerGrid) {
        // Rewrites the caller's current row, which has to be the one the wizard was opened from.
        // The loop starts at 1 because column 0 holds the id, which a change does not alter.
        const int r = m_callerGrid->row();
        for (int c = 1; c < cells.size(); ++c)
            m_callerGrid->setTextMatrix(r, c, cells.at(c));
    }
    return true;
}

void frmWizAnaPreventivo::showSaveErrorStep(int intErrStep)
{
    // The header step is shown first because the boxes a failed save points to are there. The text
    // is then selected whole, so typing replaces the refused value.
    GoToWizardStep(0);
    QLineEdit *txt = saveErrorField(intErrStep);
    txt->setFocus();
    txt->selectAll();
}
