/*
 * Runs the four-step wizard that turns a customer's delivery notes and free article rows into a
 * deferred invoice, new or stored. The shared model is m_lines, a flat list in which header lines
 * stand among article rows; flexMain shows line i on grid row i + 1. Changes to the rows go
 * through ComputeDeferredInvoiceTotals and then back to the grid. Header lookups collect their
 * records in m_tags and m_vatCode, from which gatherHeader builds what saveDocument stores. For a
 * stored invoice the header and its totals load first, and the rows follow on the way to step 1,
 * or earlier if a VAT code lookup needs them.
 */
#include "sales/invoices/frmwizanafatturadiff.h"

#include "core/amounts.h"
#include "core/documentamounts.h"
#include "core/messages.h"
#include "core/pointer.h"
#include "core/session.h"
#include "core/sharedroutines.h"
#include "sales/invoices/data/deferredinvoicestore.h"
#include "sales/invoices/data/invoicenumbering.h"
#include "sales/invoices/data/invoicestore.h"
#include "sales/invoices/data/salesparty.h"
#include "sales/invoices/frmlistsearchbollecliente.h"
#include "sales/invoices/frmmodificaarticolo.h"
#include "sales/invoices/frmselarticolo.h"
#include "sales/wizard/salesheaderstep.h"
#include "sales/wizard/salespriceeditor.h"
#include "sales/wizard/saleswithholdingstep.h"
#include "search/searchwindows.h"
#include "ui/amountfield.h"
#include "ui/codefield.h"
#include "ui/fieldcheck.h"
#include "ui/flexgrid.h"
#include "ui/frmmodificaiva.h"
#include "ui/gridconventions.h"
#include "ui/limitlines.h"
#include "ui/lookups.h"
#include "ui/pointerguard.h"
#include "ui/splitdatefield.h"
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

namespace {

// Columns of flexMain.
enum Col { cId = 0, cNote, cDate, cKind, cDesc, cCode, cUnit, cQty, cPrice, cDiscount, cAmount, cCols };
// showLines gives the taller height to header lines and the lower one to article rows.
constexpr int kHeaderHeight = 400;  // twips
constexpr int kRowHeight = 240;
// Put before an article's description when the row enters m_lines, so that it stands indented
// under its header line in the grid.
const QString kIndent = QStringLiteral("  ");

using namespace WizardControls;

// The header's code fields: code, description, find button.
constexpr CodeFieldPlace kHeaderCode{130, 70, 204, 260, 468};

AmountField *amountPair(QWidget *parent, const QString &strName, int intLen, int intDec, int x, int y,
                        AmountField::Sign sign = AmountField::Sign::Plain)
{
    return amount(parent, strName, intLen, intDec, x, y, 70, 30, sign);
}

// The widths of the VAT grid and of its copy on the withholding step: the
// rate the computation used is carried out of sight.
void setVatWidths(FlexGrid *g)
{
    for (auto [c, w] : {std::pair{0, 800}, {1, 0}, {2, 1400}, {3, 1000}, {4, 1400}})
        g->setColWidth(c, w);
}

// The eleven texts must stand in the order of enum Col, because setRowTexts fills a grid row from
// the left. A header line carries -1 as its key and fills just note number, date and description:
// note 12 gives -1, 12, its date, an empty kind, the description and six empty cells.
QStringList cellsOf(const DeferredLine &l)
{
    const InvoiceRow &r = l.row;
    if (l.header)
        return {QStringLiteral("-1"), QString::number(r.deliveryNoteNumber), r.deliveryNoteDate, QString(),
                r.description, QString(), QString(), QString(), QString(), QString(), QString()};
    return {QString::number(r.id), QString::number(r.deliveryNoteNumber), r.deliveryNoteDate, r.kind, r.description,
            r.articleCode, r.unit, r.quantity, r.price, r.discount, r.amount};
}

} // namespace

int frmWizAnaFatturaDiff::RunMe(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, bool &blnPreviewDoc,
                                const QString &strNumFattura, const QString &strIdentityFattura)
{
    // The wizard lives on the stack of this call, so nothing may keep a pointer to it or to its
    // fields once RunMe has returned.
    frmWizAnaFatturaDiff frm(enmActionForm, objFlex, objStbPanelRows, strNumFattura, strIdentityFattura);
    return mintRunForPreview(frm, blnPreviewDoc);
}

frmWizAnaFatturaDiff::frmWizAnaFatturaDiff(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                                           const QString &strNumFattura, const QString &strIdentityFattura)
    : SalesDocumentWizard({QStringLiteral("Introduzione"), QStringLiteral("Passaggio 1"),
                           QStringLiteral("Ritenuta d'Acconto"), QStringLiteral("Passaggio 2")},
                          800, 500, enmActionForm, objFlex, objStbPanelRows, strNumFattura, strIdentityFattura)
{
    setObjectName(QStringLiteral("frmWizAnaFatturaDiff"));
    setWindowTitle(QStringLiteral("Fattura Differita"));
    // The order matters. The withholding step is handed widgets made by the header and rows steps,
    // and the document boxes and step keys below need the finish step's check box and the rows
    // step's buttons; built earlier, they would receive null pointers.
    buildHeaderStep();
    buildRowsStep();
    buildWithholdingStep();
    buildFinishStep();
    setDocumentBoxes(m_hdr.txtNumber, m_hdr.date, chkAnteprimaFattura);
    // The row keys of step 1; there is no Ins.
    setStepKeys(1, StepKeys::priceEditor(cmdPrecedente, cmdSuccessivo, cmdPrezza)
                       .bind(Qt::Key_F4, cmdModifica)
                       .bind(Qt::Key_F9, cmdRimuovi)
                       .bind(Qt::Key_F10, cmdInsArticolo)
                       .bind(Qt::Key_F11, cmdAllegaDDT));
    // Found, picked and failed lookups all end in readRecord, so what is kept in m_tags and
    // m_vatCode is read anew from the box and does not stay behind from the former code.
    for (CodeField *fld : {m_hdr.payment, m_hdr.bank, m_hdr.vat, m_hdr.reason}) {
        const LookupKind kind = fld->kind();
        fld->setFound([this, kind](const DbRows &) { readRecord(kind); });
        fld->setChosen([this, kind] { readRecord(kind); });
        fld->setFailed([this, kind] { readRecord(kind); });
    }
    // Has to come after the loop, which also sets a found routine for the bank. The description is
    // shown first because readRecord copies it from the box into m_tags.bank.
    m_hdr.bank->setFound([this](const DbRows &rec) {
        mShowFoundBank(m_hdr.bank, rec);
        readRecord(lookupBanca);
    });
    codeHost()->setResolveRoutine([this] { return ResolveDeferredInvoiceCode(); });
}

frmWizAnaFatturaDiff::~frmWizAnaFatturaDiff() = default;

// --- layout -------------------------------------------------------------------

void frmWizAnaFatturaDiff::buildHeaderStep()
{
    // Starts from the common invoice layout and moves the lines. The gap between the order
    // reference at 254 and the withholding box at 314 is kept for the two delivery note options at
    // 284.
    SalesHeaderStep::Config config = SalesHeaderStep::invoiceConfig();
    config.line.modifyFocus = std::nullopt;
    config.place = kHeaderCode;
    config.yReason = 54;
    config.yCustomer = 84;
    config.customerRect = {204, 84, 320, 70};
    config.yPayment = 164;
    config.yBank = 194;
    config.yVat = 224;
    config.yOrderRef = 254;
    config.yWithholding = 314;
    // A failed customer lookup also takes the defaults away (true), while an emptied customer
    // code, handled in ResolveDeferredInvoiceCode, leaves payment term, bank and VAT code as they
    // are (false).
    m_header = new SalesHeaderStep(this, 0, config,
                                   {.apply = [this](const FoundParty &p) { applyCustomer(p); },
                                    .failed = [this] { clearCustomer(true); }});
    m_hdr = m_header->controls();

    QWidget *f = stepFrame(0);
    label(f, QStringLiteral("Allega DDT:"), 10, 284);
    optManuale = new QRadioButton(QStringLiteral("Ma&nualmente"), f);
    optManuale->setObjectName(QStringLiteral("optAllegaDDT_0"));
    optManuale->setGeometry(130, 284, 120, 21);
    optManuale->setChecked(true);
    optAutomatico = new QRadioButton(QStringLiteral("Aut&omaticamente"), f);
    optAutomatico->setObjectName(QStringLiteral("optAllegaDDT_1"));
    optAutomatico->setGeometry(260, 284, 140, 21);
}

void frmWizAnaFatturaDiff::buildRowsStep()
{
    QWidget *f = stepFrame(1);
    // The titles follow enum Col. A new column has to be added to the enum, to these titles, to
    // the widths below and to both lists in cellsOf, or texts land under the wrong title.
    flexMain = grid(f, "flexMain", cCols,
                    QStringLiteral("<Intestazione |<Num. DDT |< Data DDT |<Tipo |<Articolo |<Codice |<U.M. |<Quantità "
                                   "|<Prezzo € |<Sc. % |<Imp.Tot. €"),
                    10, 24, 780, 200);
    // The keys and the row kind are carried out of sight.
    for (auto [c, w] : {std::pair{cId, 0}, {cNote, 0}, {cDate, 0}, {cKind, 0}, {cDesc, 4200}, {cCode, 800},
                        {cUnit, 500}, {cQty, 800}, {cPrice, 1050}, {cDiscount, 600}, {cAmount, 1050}})
        flexMain->setColWidth(c, w);
    fillWithColumn(flexMain, cDesc);
    cmdAllegaDDT = button(f, "cmdAllegaDDT", QStringLiteral("       F11 - All&ega DDT"), 10, 230, 120);
    cmdInsArticolo = button(f, "cmdInsArticolo", QStringLiteral("F10 - Ins. Ar&ticolo"), 134, 230, 120);
    cmdModifica = button(f, "cmdModifica", QStringLiteral("F4 - M&odifica"), 258, 230, 100);
    cmdRimuovi = button(f, "cmdRimuovi", QStringLiteral("F9 - &Rimuovi"), 362, 230, 100);
    connect(cmdAllegaDDT, &QPushButton::clicked, this, [this] { cmdAllegaDDT_Click(); });
    connect(cmdInsArticolo, &QPushButton::clicked, this, [this] { cmdInsArticolo_Click(); });
    connect(cmdModifica, &QPushButton::clicked, this, [this] { cmdModifica_Click(); });
    connect(cmdRimuovi, &QPushButton::clicked, this, [this] { cmdRimuovi_Click(); });

    // The family's price step over the rows grid: a header line takes no
    // price; its F6 and F8 keep the invoice's names.
    SalesPriceEditor::Config config;
    config.grid = flexMain;
    config.intRowY = 262;
    config.previousName = "cmdPrecedente";
    config.nextName = "cmdSuccessivo";
    SalesPriceEditor::Hooks hooks;
    // The price editor keeps no rows of its own: through these hooks it reads and writes m_lines
    // by 0-based index, so an index must be below the count given here.
    hooks.count = [this] { return int(m_lines.size()); };
    // The first value tells whether the line takes a price; header lines and comment rows do not.
    hooks.row = [this](int i) {
        const DeferredLine &l = m_lines.at(i);
        return SalesPriceEditor::PriceRow{!l.header && !l.row.isComment(), l.row.price, l.row.discount, l.row.amount};
    };
    // Stores price and discount only. The row's amount and the grid cells follow when
    // ComputeDeferredInvoiceTotals runs.
    hooks.store = [this](int i, const QString &strPrice, const QString &strDiscount) {
        m_lines[i].row.price = strPrice;
        m_lines[i].row.discount = strDiscount;
    };
    hooks.totals = [this] { ComputeDeferredInvoiceTotals(); };
    hooks.shown = [this](int i) {
        // Remove takes a header of a delivery note or a free row; modify
        // any row but a header.
        const DeferredLine *l = i >= 0 ? &m_lines.at(i) : nullptr;
        // Remove is enabled for the header of a delivery note and for a free row. It is disabled
        // for an article row of a note, which cannot be taken out on its own, and for the header
        // over the free rows. Without a current line (i = -1) both buttons are disabled.
        const bool blnFree = l && l->isFree();
        cmdRimuovi->setEnabled(l && (l->header ? !blnFree : blnFree));
        cmdModifica->setEnabled(l && !l->header);
    };
    m_priceEditor = new SalesPriceEditor(this, 1, config, hooks);
    m_priceEditor->shareControls(
        {nullptr, &m_fldPrezzo, &m_fldSconto, &cmdPrezza, &cmdPrecedente, &cmdSuccessivo, &picFocus});

    label(f, QStringLiteral("Spese Bancarie:"), 10, 292, 100, "lblSpeseBanca");
    m_fldSpeseBanca = amountPair(f, QStringLiteral("SpeseBanca"), 9, 2, 112, 292);
    label(f, QStringLiteral("Spese Trasporto:"), 240, 292, 100, "lblTrasporto");
    m_fldTrasporto = amountPair(f, QStringLiteral("Trasporto"), 9, 2, 342, 292);
    mComputeOnExpenseLeave(m_fldSpeseBanca, m_fldTrasporto, [this] { ComputeDeferredInvoiceTotals(); });
    label(f, QStringLiteral("IVA:"), 10, 322, 32);
    flexIva = grid(f, "flexIva", 5, QStringLiteral("^ |<AL. IVA |<Imponibile € |<AL. IVA % |<IVA €"), 44, 322, 466,
                   110);
    setVatWidths(flexIva);
    flexIva->setRows(5);
    cmdModificaIva = button(f, "cmdModificaIva", QStringLiteral("&Modifica IVA"), 10, 436, 110);
    connect(cmdModificaIva, &QPushButton::clicked, this, [this] { cmdModificaIva_Click(); });
    label(f, QStringLiteral("Totale Merce:"), 520, 322, 100);
    lblTotMerce = label(f, QString(), 622, 322, 120, "lblTotMerce");
    label(f, QStringLiteral("Totale Fattura:"), 520, 348, 100);
    lblTotale = label(f, QString(), 622, 348, 120, "lblTotale");
    chkStampaScadenze = check(f, "chkStampaScadenze", QStringLiteral("Stampa s&cadenze"), 520, 380, 200);
    m_priceEditor->setBusyWidgets({flexIva});
}

void frmWizAnaFatturaDiff::buildWithholdingStep()
{
    // The VAT copy is a keyboard stop after the step's buttons.
    m_withholdingStep = new SalesWithholdingStep(
        this, 2, {.blnVatCopyFocus = true},
        {m_fldSpeseBanca, m_fldTrasporto, flexIva, lblTotMerce, lblTotale, m_hdr.chkWithholding});
}

void frmWizAnaFatturaDiff::buildFinishStep()
{
    QWidget *f = stepFrame(3);
    lblMessaggio = label(f, QString(), 10, 24, 700, "lblMessaggio");
    chkAnteprimaFattura = check(f, "chkAnteprimaFattura", QStringLiteral("&Visualizza anteprima fattura differita"),
                                10, 60, 400);
    chkAnteprimaFattura->setChecked(true);
    placeWaitControls(f, 10, 100);
}

// --- set-up -------------------------------------------------------------------

void frmWizAnaFatturaDiff::formLoad()
{
    mBeginLoad();
    // Must run before LoadDeferredInvoice: it empties the expenses, the VAT grid and the total
    // labels, which the load then fills with the stored values.
    ResetWizardGrids();
    mShowActionTexts(lblMessaggio, QStringLiteral("Fattura Differita"), QStringLiteral("della Fattura Differita"),
                     QStringLiteral("fattura differita"));
    // Stays false when the stored invoice could not be loaded, or for an action other than 1 and
    // 2; mEndLoad is told so.
    bool blnOpen = false;
    if (m_enmActionForm == 1) {
        mSetDateToday(m_hdr.date, currentSession().intFiscalYear);
        // A new invoice shows the withholding box only if the session works with withholding tax,
        // and then starts with it ticked. Left unticked, nextStep passes over step 2.
        m_hdr.chkWithholding->setVisible(currentSession().blnWithholding);
        m_hdr.chkWithholding->setChecked(currentSession().blnWithholding);
        chkStampaScadenze->setChecked(true);
        mShowNextNumber(m_hdr.txtNumber, &nextInvoiceNumberText);
        blnOpen = true;
    } else if (m_enmActionForm == 2) {
        m_header->openStored();
        // A stored invoice shows neither option. Qt does not let the checked button of an
        // exclusive group be unchecked, so exclusiveness is lifted while the mark is cleared and
        // put back afterwards.
        for (QRadioButton *opt : {optManuale, optAutomatico}) {
            opt->setAutoExclusive(false);
            opt->setChecked(false);
            opt->setAutoExclusive(true);
            opt->setEnabled(false);
        }
        blnOpen = LoadDeferredInvoice();
    }
    mEndLoad(blnOpen);
}

// --- steps --------------------------------------------------------------------

int frmWizAnaFatturaDiff::nextStep(int intFrom, bool blnForward) const
{
    // The withholding step only while the header's box is ticked.
    return mintStepOver(intFrom, blnForward, 3, m_hdr.chkWithholding->isChecked() ? QList<int>{} : QList<int>{2});
}

QList<WizardCheck> frmWizAnaFatturaDiff::stepChecks(int intStep)
{
    QList<WizardCheck> checks;
    auto add = [&checks](std::function<bool()> fn, int intMsg, const QString &strAt, QWidget *focus) {
        checks.append({std::move(fn), intMsg, strAt, focus});
    };
    if (intStep == 1) {
        // Comes before the header's own checks, because resolving a code still pending can change
        // the fields that those checks read.
        checks << mPendingCodeCheck();
        checks << m_header->checks();
        // A stored invoice keeps the payment term it was saved with until
        // the user types another (looked up by the first check).
        // The rows: a new invoice attaches the customer's open notes by
        // itself when asked to; a stored invoice's rows are read once per
        // opening.
        if (intCurrentStep() == 0 && m_lines.isEmpty()) {
            // Applies only when coming from the header with no lines yet, so notes already
            // attached are not attached twice. The message number is 0 because
            // blnAttachAutomatically shows its own message on each path that fails. With the
            // manual option nothing is added, and step 1 opens on an empty grid.
            if (m_enmActionForm == 1 && optAutomatico->isChecked())
                add([this] { return blnAttachAutomatically(); }, 0, {}, nullptr);
            else if (blnStoredRowsUnread())
                add([this] { return LoadDeferredInvoiceRows(); }, InvoiceMessage::kRowsUnreadable, {}, nullptr);
        }
        return checks;
    }
    // Going back to the header asks for nothing. The checks below serve both later steps, since
    // step 3 is entered straight from step 1 when the withholding step is passed over.
    if (intStep == 0)
        return checks;
    // Steps 2 and 3: a delivery note, every article row priced, a total
    // above 0.
    add([this] { return hasDeliveryNote(m_lines); }, 179, {}, picFocus);
    add([this] { return allRowsPriced(m_lines); }, 180, {}, picFocus);
    // Reads the total from the label, so it judges the figure the user sees; for a stored invoice
    // without changes that is the stored total.
    add([this] { return shownAmountValue(lblTotale->text()) > 0; }, 262, {}, picFocus);
    if (intStep == 3)
        checks << m_withholdingStep->check();
    return checks;
}

void frmWizAnaFatturaDiff::prepareStep(int intStep)
{
    if (intStep == 2)
        m_withholdingStep->prepare();
}

QList<QWidget *> frmWizAnaFatturaDiff::stepTabOrder(int intStep) const
{
    switch (intStep) {
    case 0:
        // Only the ticked option is a tab stop, as is usual for a radio group. A stored invoice
        // has both options disabled and gets none.
        return m_header->tabStops({}, m_enmActionForm == 1
                                          ? QList<QWidget *>{optAutomatico->isChecked() ? optAutomatico : optManuale}
                                          : QList<QWidget *>{});
    case 1:
        return {flexMain,
                cmdAllegaDDT,
                cmdInsArticolo,
                cmdRimuovi,
                cmdModifica,
                m_fldPrezzo->txtInt(),
                m_fldPrezzo->txtDec(),
                m_fldSconto->txtInt(),
                m_fldSconto->txtDec(),
                cmdPrezza,
                cmdPrecedente,
                cmdSuccessivo,
                m_fldSpeseBanca->txtInt(),
                m_fldSpeseBanca->txtDec(),
                m_fldTrasporto->txtInt(),
                m_fldTrasporto->txtDec(),
                flexIva,
                cmdModificaIva,
                chkStampaScadenze};
    case 2:
        return m_withholdingStep->tabStops();
    default:
        return {chkAnteprimaFattura};
    }
}

QWidget *frmWizAnaFatturaDiff::stepFirstField(int intStep) const
{
    switch (intStep) {
    case 0: return m_header->firstField();
    case 1: {
        if (m_lines.isEmpty())
            return cmdAllegaDDT;
        const int i = intCurrentLine();
        // A header line, or a row whose price box is disabled, cannot take the focus in the price;
        // picFocus holds it instead.
        if (i >= 0 && m_lines.at(i).header)
            return picFocus;
        return m_fldPrezzo->txtInt()->isEnabled() ? static_cast<QWidget *>(m_fldPrezzo->txtInt()) : picFocus;
    }
    case 2: return m_withholdingStep->firstField();
    default: return chkAnteprimaFattura;
    }
}

// --- header -------------------------------------------------------------------

bool frmWizAnaFatturaDiff::ResolveDeferredInvoiceCode()
{
    // An emptied customer takes only its own lines away: the payment term,
    // bank, VAT code and rows stay.
    const bool blnOk = mblnResolveHeaderCode([this](LookupKind kind) {
        if (kind == lookupCliente)
            clearCustomer(false);
        else
            readRecord(kind);
    });
    // readRecord raises this flag while the codes are being resolved, when the stored rows needed
    // for a new VAT code could not be read. It is used up here: the VAT code is marked pending, so
    // the next attempt resolves it again, and false is returned whatever blnOk says.
    if (m_blnRowsUnreadable) {
        m_blnRowsUnreadable = false;
        codeHost()->setPending(lookupCodiceIva);
        return false;
    }
    return blnOk;
}

void frmWizAnaFatturaDiff::clearCustomer(bool blnDefaults)
{
    m_blnCustomer = false;
    m_hdr.txtCustomer->clear();
    m_hdr.txtCustomer->setToolTip(QString());
    m_tags.customerId = 0;
    for (QString *s : {&m_tags.customerName, &m_tags.customerAddress, &m_tags.customerPostcode, &m_tags.customerTown,
                       &m_tags.customerProvince, &m_tags.customerPhone, &m_tags.customerVatNumber,
                       &m_tags.customerTaxCode, &m_tags.priceListCode, &m_tags.dispatchAddress,
                       &m_tags.dispatchPostcode, &m_tags.dispatchTown, &m_tags.dispatchProvince})
        s->clear();
    // Payment term, bank and VAT code came with the customer, so after a failed lookup they go
    // too, but only on a new invoice whose customer can still be typed. A stored invoice keeps its
    // own.
    if (blnDefaults && m_hdr.customer->txtCod()->isEnabled() && m_enmActionForm == 1) {
        for (CodeField *fld : {m_hdr.payment, m_hdr.bank, m_hdr.vat}) {
            fld->mClear();
            // Emptying the box alone leaves m_tags and m_vatCode holding the old record; reading
            // the now empty code clears them.
            readRecord(fld->kind());
        }
    }
}

void frmWizAnaFatturaDiff::applyCustomer(const FoundParty &p)
{
    m_blnCustomer = true;
    // The record goes into m_tags first, because the text shown on the next line is built from
    // there.
    mPutCustomer(m_tags, p);
    mShowCustomerText(m_hdr.txtCustomer, invoiceCustomerText(m_tags));
    // The box has to hold the customer's id: gatherHeader and blnAttachAutomatically turn its text
    // into the id they use.
    m_hdr.customer->txtCod()->setText(QString::number(p.id));
    // The customer's payment term, bank and VAT code replace what the fields
    // held; a default the customer lacks empties its field.
    m_header->showCustomerDefaults(p);
    // For the VAT code this can recompute the totals at once. A stored invoice keeps its rows and
    // gets totals with the new customer's VAT code; a new one has its rows dropped just below, and
    // the totals with them.
    for (CodeField *fld : {m_hdr.payment, m_hdr.bank, m_hdr.vat})
        readRecord(fld->kind());
    // A new invoice drops the rows of the previous customer's notes.
    if (m_enmActionForm == 1 && !m_lines.isEmpty())
        ResetWizardGrids();
    // The codes just shown have been read above, so none is left waiting. If the stored rows could
    // not be read for the VAT code, m_blnRowsUnreadable still stands, and
    // ResolveDeferredInvoiceCode makes that code pending again.
    codeHost()->clearPending();
}

void frmWizAnaFatturaDiff::readRecord(LookupKind kind)
{
    DbError err;
    switch (kind) {
    case lookupCausale:
        // The reason, like the payment term, needs no query: the description on screen is all that
        // is kept, and a blank code keeps an empty text. The bank and the VAT code are queried
        // because they have details that no box shows.
        m_tags.reason = m_hdr.reason->txtCod()->text().trimmed().isEmpty() ? QString() : m_hdr.reason->txtDes()->text();
        break;
    case lookupPagamento:
        m_tags.payment = m_hdr.payment->txtCod()->text().trimmed().isEmpty() ? QString()
                                                                            : m_hdr.payment->txtDes()->text();
        break;
    case lookupBanca: {
        const QString strCode = m_hdr.bank->txtCod()->text().trimmed();
        // An empty or unknown code gives no record, and then each bank field is reset, so that
        // details of two banks never mix in m_tags.
        const std::optional<FoundBank> b = strCode.isEmpty() ? std::nullopt : findBank(DbConn{}, strCode, err);
        m_tags.bankId = b ? b->id : 0;
        m_tags.bank = b ? m_hdr.bank->txtDes()->text() : QString();
        m_tags.bankAbi = b ? b->abi : QString();
        m_tags.bankCab = b ? b->cab : QString();
        m_tags.bankAccount = b ? b->accountNumber : QString();
        m_tags.bankCin = b ? b->cin : QString();
        m_tags.bankCountryCode = b ? b->countryCode : QString();
        m_tags.bankCheckDigits = b ? b->checkDigits : QString();
        break;
    }
    case lookupCodiceIva: {
        const QString strCode = m_hdr.vat->txtCod()->text().trimmed();
        const std::optional<FoundVatCode> v = strCode.isEmpty() ? std::nullopt : findVatCode(DbConn{}, strCode, err);
        // Reset before the record is looked at, so that an empty or unknown code leaves present at
        // its default rather than the former rate in force.
        m_vatCode = DocumentVatCode{};
        if (v) {
            m_vatCode.present = true;
            m_vatCode.description = mstrCapitalize(v->description);
            m_vatCode.rate = v->rate;
            m_vatCode.outOfScope = v->outOfScope;
        }
        m_tags.vatDescription = m_vatCode.description;
        // A new rate counts once the VAT grid holds figures; a stored
        // invoice's rows are read first. Rows that cannot be read take the
        // code back: it stays to be resolved again.
        if (!v || !m_blnVatFilled)
            break;
        // With a stored invoice m_lines may still be empty while the VAT grid already shows the
        // stored figures. Computing then would replace those totals with the totals of no rows.
        if (!mblnRowsAtHand([this] { return LoadDeferredInvoiceRows(); })) {
            mintShowMessage(InvoiceMessage::kRowsUnreadable);
            m_hdr.vat->mClear();
            m_vatCode = DocumentVatCode{};
            m_tags.vatDescription.clear();
            // The box is empty by now and could pass as resolved; this flag makes
            // ResolveDeferredInvoiceCode refuse the step all the same.
            m_blnRowsUnreadable = true;
            break;
        }
        ComputeDeferredInvoiceTotals();
        break;
    }
    default:
        break;
    }
}

// --- rows ---------------------------------------------------------------------

void frmWizAnaFatturaDiff::ResetWizardGrids()
{
    m_lines.clear();
    showLines(0, true);
    m_breakdown = VatBreakdown{};
    // From here a VAT code is only recorded. It leads to a computation again once
    // ComputeDeferredInvoiceTotals or LoadDeferredInvoice has set the flag.
    m_blnVatFilled = false;
    mShowVatBreakdown(flexIva, m_breakdown);
    flexIva->setTag(QString::fromLatin1(kGridEmptyTag));
    for (AmountField *fld : {m_fldSpeseBanca, m_fldTrasporto}) {
        fld->txtInt()->clear();
        fld->txtDec()->setText(QStringLiteral("00"));
    }
    m_withholdingStep->reset();
    for (QLabel *l : {lblTotMerce, lblTotale})
        l->clear();
}

int frmWizAnaFatturaDiff::intCurrentLine() const
{
    const int i = flexMain->row() - 1;
    return i >= 0 && i < m_lines.size() ? i : -1;
}

void frmWizAnaFatturaDiff::showLines(int intCurrent, bool blnScroll)
{
    // Marks the grid changes that follow as made by the code and not by the user. It is taken off
    // before ShowPriceRow shows the current line.
    m_blnShowing = true;
    const int n = int(m_lines.size());
    // Keeps a title row and at least one row below it: no lines give 2 rows, five lines give 6.
    // The loop then blanks row 1, which would otherwise still show a removed line when the list
    // becomes empty.
    flexMain->setRows(std::max(2, n + 1));
    for (int c = 0; c < cCols; ++c)
        flexMain->setTextMatrix(1, c, QString());
    for (int i = 0; i < n; ++i) {
        const DeferredLine &l = m_lines.at(i);
        flexMain->setRowTexts(i + 1, cellsOf(l));
        flexMain->setRowHeight(i + 1, l.header ? kHeaderHeight : kRowHeight);
        flexMain->setCellFontBold(i + 1, cDesc, l.header);
    }
    const bool blnEmpty = n == 0;
    flexMain->setTag(blnEmpty ? QString::fromLatin1(kGridEmptyTag) : QString());
    flexMain->setEnabled(!blnEmpty);
    cmdModificaIva->setEnabled(!blnEmpty);
    m_priceEditor->setRowsHeld(!blnEmpty);
    if (blnEmpty) {
        flexMain->setRowHeight(1, 200);
        flexMain->setHighLight(flexHighlightNever);
    } else {
        // Brings the 0-based line into the grid's range: with 3 lines, 7 gives row 3 and -1 gives
        // row 1. The clamp needs n to be at least 1, which this branch guarantees.
        flexMain->setRow(std::clamp(intCurrent + 1, 1, n));
    }
    m_blnShowing = false;
    m_priceEditor->ShowPriceRow(blnScroll);
}

bool frmWizAnaFatturaDiff::blnAttachAutomatically()
{
    // The search for open notes takes the invoice date, so a date that does not exist stops here,
    // before the database is opened.
    const QDate datInvoice = invoiceDate(m_hdr.date->strDay(), m_hdr.date->strMonth(),
                                         m_hdr.date->strYear().toInt());
    if (!datInvoice.isValid()) {
        mintShowMessage(160);
        return false;
    }
    DeliveryNoteListResult res;
    {
        // The connection belongs to this block and is gone before LoadDdtRows runs, which is
        // called without one.
        DbConn conn;
        DbError err;
        if (!dbOpen(conn, err)) {
            mShowDbError(err);
            return false;
        }
        res = DeferredInvoiceStore::uninvoicedNotes(conn, m_hdr.customer->txtCod()->text().trimmed().toLongLong(),
                                                    currentSession().intFiscalYear, datInvoice);
    }
    if (res.status == DeferredStatus::Failed) {
        mShowDbError(res.error);
        return false;
    }
    QList<qint64> numbers;
    for (const DeliveryNoteEntry &n : res.notes)
        numbers << n.number;
    // Having no open notes is not a failure: nothing is loaded, true is returned, and step 1 opens
    // on an empty grid where rows can still be added by hand.
    if (!numbers.isEmpty())
        LoadDdtRows(numbers);
    return true;
}

bool frmWizAnaFatturaDiff::LoadDdtRows(const QList<qint64> &lstNumbers)
{
    NoteRowsResult res;
    {
        // The block ends the wait pointer before a message is shown.
        HourglassScope hourglass;
        // Uses the customer's price list code, so the customer must have been applied or loaded
        // into m_tags before notes are attached.
        res = DeferredInvoiceStore::noteRows(lstNumbers, m_tags.priceListCode, currentSession().intFiscalYear,
                                             currentSession().intDecMoney);
    }
    if (res.status == DeferredStatus::Failed) {
        mShowDbError(res.error);
        return false;
    }
    if (res.status != DeferredStatus::Found) {
        mintShowMessage(173);
        return false;
    }
    QList<InvoiceRow> rows = res.rows;
    // Done on a copy of the result, before the rows join m_lines; the two returns above leave the
    // lines already there untouched.
    for (InvoiceRow &r : rows)
        r.description = kIndent + r.description;
    appendNoteRows(m_lines, rows);
    // Totals first, grid second: the computation refreshes only the rows the grid already has, and
    // showLines then sizes the grid and writes all lines.
    ComputeDeferredInvoiceTotals();
    showLines(0, true);
    return true;
}

bool frmWizAnaFatturaDiff::LoadDeferredInvoiceRows()
{
    // Uses the number the invoice was opened with and not the number box, which the user may have
    // changed by now.
    const InvoiceRowsResult res =
        InvoiceStore::loadRows(m_strNumDoc.toLongLong(), currentSession().intFiscalYear);
    if (res.status == InvoiceStatus::Failed) {
        mShowDbError(res.error);
        return false;
    }
    QList<InvoiceRow> rows = res.rows;
    for (InvoiceRow &r : rows)
        r.description = kIndent + r.description;
    const QList<DeferredLine> lines = groupStoredRows(rows);
    // A stored invoice without any row counts as unreadable: m_blnRowsLoaded stays unset, and the
    // caller shows its message.
    if (lines.isEmpty())
        return false;
    // Read once per opening: the stored totals stay until a change.
    m_lines = lines;
    m_blnRowsLoaded = true;
    showLines(0, true);
    return true;
}

void frmWizAnaFatturaDiff::cmdAllegaDDT_Click()
{
    // The list window gets the stored invoice's number, or 0 for a new invoice, along with the
    // notes already in m_lines.
    const qint64 lngInvoice = m_enmActionForm == 2 ? m_strNumDoc.toLongLong() : 0;
    // Both grids are off while the list window is open. Afterwards each comes back only if it has
    // something to show: flexMain with lines, flexIva once figures have been computed or loaded.
    flexMain->setEnabled(false);
    flexIva->setEnabled(false);
    QString strOut;
    const int r = frmListSearchBolleCliente::RunMe(m_hdr.customer->txtCod()->text(), m_tags.customerName,
                                                   m_hdr.date->txtDay()->text(), m_hdr.date->txtMonth()->text(),
                                                   m_hdr.date->lblYear()->text(), lngInvoice,
                                                   groupNumbersText(m_lines), strOut);
    flexMain->setEnabled(!m_lines.isEmpty());
    flexIva->setEnabled(m_blnVatFilled);
    QApplication::processEvents();
    if (r != -1)
        return;
    QList<qint64> numbers;
    // The picked numbers come back in one string, parted by null characters: 12, null, 15, null
    // gives 12 and 15, and the empty piece after the last separator is skipped.
    for (const QString &s : strOut.split(QChar(0), Qt::SkipEmptyParts))
        numbers << s.toLongLong();
    LoadDdtRows(numbers);
}

void frmWizAnaFatturaDiff::cmdInsArticolo_Click()
{
    QString strCode, strQty, strUnit, strDesc, strKind;
    const int r = frmSelArticolo::RunMe(strCode, strQty, strUnit, strDesc, strKind);
    QApplication::processEvents();
    if (r != -1)
        return;
    InvoiceRow row;
    // A free row belongs to no delivery note; this group number stands where the note's number
    // would be.
    row.deliveryNoteNumber = kFreeRowsGroup;
    row.kind = strKind;
    row.articleCode = strCode;
    row.unit = strUnit;
    row.quantity = strQty;
    row.description = kIndent + strDesc;
    {
        HourglassScope hourglass;
        // The default price comes from the customer's price list. If the query fails, the article
        // is not added at all; if there is simply no condition for it, the row goes in without a
        // price, and the user has to enter one before check 180 lets the wizard go on.
        const PriceConditionResult cond = InvoiceStore::priceCondition(m_tags.priceListCode, strCode);
        if (cond.status == InvoiceStatus::Failed) {
            mSetPointerNormal();
            mShowDbError(cond.error);
            return;
        }
        if (cond.status == InvoiceStatus::Found) {
            const DefaultRowPrice def =
                defaultRowPrice(cond.listPrice, cond.markdown, cond.netPrice, currentSession().intDecMoney);
            row.price = def.price;
            row.discount = def.discount;
        }
    }
    appendFreeRow(m_lines, row);
    ComputeDeferredInvoiceTotals();
    // The new row becomes the current one, so that its price can be typed at once: with 8 lines
    // the index is 7, shown on grid row 8.
    showLines(int(m_lines.size()) - 1, true);
}

void frmWizAnaFatturaDiff::cmdRimuovi_Click()
{
    const int i = intCurrentLine();
    if (i < 0)
        return;
    // What removeLines returns is gathered in m_removed and handed over as removedRowIds by
    // saveDocument. Until then nothing changes in the database, so leaving the wizard keeps the
    // stored rows.
    m_removed << removeLines(m_lines, i);
    for (AmountField *fld : {m_fldPrezzo, m_fldSconto})
        fld->txtInt()->clear();
    ComputeDeferredInvoiceTotals();
    showLines(0, true);
}

void frmWizAnaFatturaDiff::cmdModifica_Click()
{
    const int i = intCurrentLine();
    if (i < 0)
        return;
    if (m_lines.at(i).header) {
        cmdModifica->setEnabled(false);
        flexMain->setFocus();
        return;
    }
    // The window edits copies of unit, quantity and description, so closing it without -1 changes
    // nothing. The reference stays valid because nothing is added to or taken from m_lines while
    // it is in use.
    InvoiceRow &row = m_lines[i].row;
    QString strUnit = row.unit, strQty = row.quantity, strDesc = row.description;
    if (frmModificaArticolo::RunMe(row.kind, strUnit, strQty, strDesc) == -1) {
        row.description = QLatin1Char(' ') + strDesc;
        row.unit = strUnit;
        row.quantity = strQty;
        if (!row.isComment())
            ComputeDeferredInvoiceTotals();
        // A comment row causes no computation, so its changed description reaches the grid only
        // through this write.
        const int intRow = flexMain->row();
        m_blnShowing = true;
        flexMain->setRowTexts(intRow, cellsOf(m_lines.at(i)));
        m_blnShowing = false;
    }
    flexMain->setFocus();
}

bool frmWizAnaFatturaDiff::ComputeDeferredInvoiceTotals()
{
    double expenses[2] = {0, 0};
    // Returns before anything is assigned, so an expense that cannot be read leaves the breakdown,
    // the labels and the grid at their last figures.
    if (!mblnReadExpenses(m_fldSpeseBanca, m_fldTrasporto, expenses[0], expenses[1], &readUnsignedAmount,
                          QStringLiteral("Spese Trasporto")))
        return false;
    const InvoiceTotals t =
        computeDeferredTotals(m_lines, expenses[0], expenses[1], m_vatCode, currentSession().intDecMoney);
    m_breakdown = t.breakdown;
    m_blnVatFilled = true;
    flexIva->setTag(QString());
    flexIva->setEnabled(true);
    mShowVatBreakdown(flexIva, m_breakdown);
    lblTotMerce->setText(t.goodsText);
    lblTotale->setText(t.totalText);
    m_blnShowing = true;
    for (int i = 0; i < m_lines.size() && i + 1 < flexMain->rows(); ++i)
        if (!m_lines.at(i).header)
            flexMain->setRowTexts(i + 1, cellsOf(m_lines.at(i)));
    m_blnShowing = false;
    return true;
}

void frmWizAnaFatturaDiff::recomputeIfExpensesChanged()
{
    if (mblnExpensesChanged(m_fldSpeseBanca, m_fldTrasporto))
        ComputeDeferredInvoiceTotals();
}

void frmWizAnaFatturaDiff::cmdModificaIva_Click()
{
    // Has to come before the split: ComputeDeferredInvoiceTotals assigns m_breakdown anew, so
    // running it afterwards would overwrite the figures the user had just divided.
    recomputeIfExpensesChanged();
    mSplitVatShown(flexMain, flexIva, lblTotale, m_breakdown, !m_lines.isEmpty());
}

// --- load and save ------------------------------------------------------------

bool frmWizAnaFatturaDiff::LoadDeferredInvoice()
{
    const InvoiceLoadResult res = InvoiceStore::load(m_strNumDoc.toLongLong(), currentSession().intFiscalYear);
    if (!mblnLoadFound(res, InvoiceMessage::kNotFound))
        return false;
    const InvoiceHeader &h = res.header;
    // The whole stored header becomes the base. gatherHeader starts from this copy, so values that
    // have no box in the wizard go through a modification unchanged.
    m_tags = h;
    m_tags.reason = mstrCapitalize(h.reason);
    m_tags.payment = mstrCapitalize(h.payment);
    m_tags.bank = mstrCapitalize(h.bank);
    m_tags.vatDescription = mstrCapitalize(h.vatDescription);
    m_blnCustomer = true;
    m_hdr.txtNumber->setText(QString::number(h.number));
    mShowDate(m_hdr.date, h.day, h.month, h.year);
    m_hdr.reason->mShow(h.reasonCode, m_tags.reason);
    m_hdr.customer->txtCod()->setText(QString::number(h.customerId));
    mShowCustomerText(m_hdr.txtCustomer, invoiceCustomerText(h));
    m_hdr.payment->mShow(h.paymentCode, m_tags.payment);
    // Id 0 stands for no bank and is shown as an empty box, which gatherHeader turns back into 0.
    m_hdr.bank->mShow(h.bankId ? QString::number(h.bankId) : QString(), m_tags.bank);
    m_hdr.vat->mShow(h.vatCode, m_tags.vatDescription);
    // Taken from the stored header and not from a lookup, so the invoice keeps the rate it was
    // saved with until a VAT code is looked up again.
    m_vatCode = vatCodeOf(h);
    m_hdr.txtOrderRef->setText(h.orderReference);
    mShowStoredAmount(m_fldSpeseBanca, h.bankExpenses);
    mShowStoredAmount(m_fldTrasporto, h.transportExpenses);
    m_breakdown = breakdownAsShown(h);
    mShowVatBreakdown(flexIva, m_breakdown);
    // The figures are present although m_lines is still empty. This is the state in which
    // readRecord has to fetch the rows before it may compute with a new VAT code.
    m_blnVatFilled = true;
    flexIva->setTag(QString());
    flexIva->setEnabled(true);
    chkStampaScadenze->setChecked(h.printDueDates);
    lblTotMerce->setText(h.goodsTotal);
    lblTotale->setText(h.total);
    m_hdr.chkWithholding->setChecked(h.withholding);
    // Also visible when the invoice has withholding tax but the session does not use it; otherwise
    // the user could not untick it.
    m_hdr.chkWithholding->setVisible(h.withholding || currentSession().blnWithholding);
    if (h.withholding)
        m_withholdingStep->showStored(h.goodsTotal, h.withholdingBase, h.withholdingRate, h.withholdingAmount,
                                      h.netToPay);
    codeHost()->clearPending();
    m_hdr.date->txtDay()->end(false);
    return true;
}

InvoiceHeader frmWizAnaFatturaDiff::gatherHeader() const
{
    InvoiceHeader h = m_tags;
    if (m_enmActionForm == 2)
        h.id = m_strIdentityDoc.toLongLong();
    h.number = m_hdr.txtNumber->text().trimmed().toLongLong();
    h.day = twoDigitText(m_hdr.date->strDay().trimmed());
    h.month = twoDigitText(m_hdr.date->strMonth().trimmed());
    h.year = m_hdr.date->strYear().toInt();
    h.kind = invoiceKindText(InvoiceKind::Deferred);
    h.reasonCode = m_hdr.reason->txtCod()->text().trimmed();
    h.customerId = m_hdr.customer->txtCod()->text().trimmed().toLongLong();
    h.paymentCode = m_hdr.payment->txtCod()->text().trimmed();
    // The box decides, not m_tags: with an empty code the bank's details are cleared too, so an
    // invoice without a bank carries no leftovers of one.
    if (m_hdr.bank->txtCod()->text().trimmed().isEmpty()) {
        h.bankId = 0;
        for (QString *s : {&h.bank, &h.bankAbi, &h.bankCab, &h.bankAccount, &h.bankCin, &h.bankCountryCode,
                           &h.bankCheckDigits})
            s->clear();
    } else {
        h.bankId = m_hdr.bank->txtCod()->text().trimmed().toLongLong();
    }
    h.vatCode = m_hdr.vat->txtCod()->text().trimmed();
    h.orderReference = m_hdr.txtOrderRef->text();
    // Set for a new invoice only. With a stored one both options were unticked in formLoad, and
    // reading them here would overwrite the stored choice with false.
    if (m_enmActionForm == 1)
        h.attachDeliveryNotes = optAutomatico->isChecked();
    // Goods total and invoice total are saved as the texts on screen, so what is stored is what
    // the user saw.
    h.goodsTotal = lblTotMerce->text();
    h.vat = m_breakdown;
    h.total = lblTotale->text();
    h.printDueDates = chkStampaScadenze->isChecked();
    return h;
}

bool frmWizAnaFatturaDiff::saveDocument(int &intErrStep)
{
    intErrStep = 0;
    HourglassScope hourglass;
    const QString strNumber = m_hdr.txtNumber->text().trimmed();
    const bool blnModify = m_enmActionForm == 2;
    // Changing the number of a stored invoice is allowed, but only after a Yes; any other answer
    // ends the save with nothing written.
    if (blnModify && strNumber != m_strNumDoc) {
        mSetPointerNormal();
        if (mintShowMessage(InvoiceMessage::kNumberChanged) != vbYes)
            return false;
    }
    InvoiceHeader h = gatherHeader();
    // The expenses: a box that is not a number stops the save; a leading
    // "-" goes from the box.
    const std::pair<AmountField *, const char *> pairs[2] = {{m_fldSpeseBanca, "Spese Bancarie"},
                                                             {m_fldTrasporto, "Spese Trasporto"}};
    QString stored[2];
    for (int k = 0; k < 2; ++k) {
        AmountField *fld = pairs[k].first;
        const UnsignedAmount a = readUnsignedAmount(fld->txtInt()->text(), fld->txtDec()->text());
        // The whole part is written back as it was read, also when it is the faulty one. If the
        // decimals are at fault, the whole part stays as typed.
        if (a.fault != TypedAmount::Fault::Decimals)
            fld->txtInt()->setText(a.wholeBox);
        if (!a.ok()) {
            mSetPointerNormal();
            mintShowMessage(126, QString::fromUtf8(pairs[k].second));
            return false;
        }
        fld->txtDec()->setText(a.decimalsBox);
        stored[k] = a.storedText();
    }
    h.bankExpenses = stored[0];
    h.transportExpenses = stored[1];
    h.withholding = m_hdr.chkWithholding->isChecked();
    // The header began as a copy of m_tags, which for a stored invoice still holds the old
    // withholding figures. Clearing them first makes an unticked box really remove them.
    h.withholdingBase.clear();
    h.withholdingRate.clear();
    h.withholdingAmount.clear();
    h.netToPay.clear();
    if (h.withholding) {
        WithholdingResult w;
        if (!m_withholdingStep->blnReadForSave(w))
            return false;
        h.withholdingBase = w.storedBase();
        h.withholdingRate = w.storedRate();
        h.withholdingAmount = m_withholdingStep->strAmountShown();
        h.netToPay = m_withholdingStep->strNetShown();
    }
    Invoice inv;
    inv.header = h;
    inv.rows = rowsToSave(m_lines);
    inv.removedRowIds = m_removed;
    const int intYear = currentSession().intFiscalYear;

    DbConn conn;
    DbError err;
    if (!dbOpen(conn, err)) {
        mSetPointerNormal();
        mShowDbError(err);
        return false;
    }
    if (blnModify) {
        bool blnPosted = false;
        if (!invoicePosted(conn, h.id, blnPosted, err)) {
            mSetPointerNormal();
            mShowDbError(err);
            return false;
        }
        if (blnPosted) {
            // The connection is closed while the question is on screen, so that it is not held for
            // as long as the user thinks, and is opened again after a Yes. The guard shows the
            // arrow instead of the wait pointer meanwhile.
            mCloseDb(conn);
            PointerGuard arrow(Qt::ArrowCursor);
            if (mintShowMessage(InvoiceMessage::kPosted) != vbYes)
                return false;
            if (!dbOpen(conn, err)) {
                mShowDbError(err);
                return false;
            }
        }
    }
    // A stored invoice already holds its own number, so its id goes with the number check to tell
    // it apart from the others; a new invoice has no id to give.
    const std::optional<qint64> edited = blnModify ? std::optional<qint64>(h.id) : std::nullopt;
    const auto numberTaken = [&](DbConn &c, NumberingCheck &check, DbError &e) {
        return invoiceNumberTaken(c, intYear, h.number, edited, check, e);
    };
    const auto dateBefore = [&](DbConn &c, NumberingCheck &check, DbError &e) {
        return invoiceDateBeforePrevious(c, intYear, h.number, invoiceDate(h.day, h.month, h.year), check, e);
    };
    if (!mblnNumberAndDateAccepted(conn, numberTaken, dateBefore, intErrStep, true))
        return false;
    // The update also needs the number the invoice was opened with, since inv.header may already
    // carry a new one.
    const DeferredSaveResult res = blnModify ? DeferredInvoiceStore::update(conn, inv, m_strNumDoc.toLongLong())
                                             : DeferredInvoiceStore::insert(conn, inv);
    mCloseDb(conn);
    mSetPointerNormal();
    switch (res.status) {
    case DeferredStatus::Saved:
        break;
    case DeferredStatus::NotFound:
        mintShowMessage(InvoiceMessage::kNotFound);
        return false;
    case DeferredStatus::NoteTaken:
        mintShowMessage(184, QString::number(res.takenNote), res.takenNoteDate);
        return false;
    case DeferredStatus::NumberTaken:
        // The number was checked before the save, but another user can take it in between, so the
        // store's answer is dealt with as well.
        mShowNumberTaken(res.taken, 1, intErrStep);
        return false;
    default:
        mShowDbError(res.error);
        return false;
    }
    if (!mblnListCanShow(res.id, InvoiceMessage::kListRowMissing))
        return false;
    // Nine texts in the column order of the caller's list. The index list in the call below leaves
    // out 0, the id, and 3, the kind, which a modification does not change.
    const QStringList cells = {
        QString::number(res.id), strNumber,
        m_hdr.date->strAsShown(),
        QStringLiteral("Differita"), mstrCapitalize(h.reason), mstrCapitalize(h.customerName),
        m_breakdown.taxableTotal, m_breakdown.vatTotal, lblTotale->text()};
    mShowInCallersList(m_callerGrid, m_callerPanel, cells, !blnModify, {1, 2, 4, 5, 6, 7, 8},
                       QStringLiteral("Totale fatture: "));
    return true;
}
