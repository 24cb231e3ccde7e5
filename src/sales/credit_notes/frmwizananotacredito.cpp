/*
 * Runs the wizard that enters a new credit note or changes a stored one, and writes it through
 * CreditNoteStore. The header, row, price, withholding and finish steps share one state: the row
 * list m_rows, the VAT breakdown, and the customer, bank and VAT records kept beside their code
 * boxes. A change of rows, expenses or VAT code leads to ComputeCreditNoteTotals, which replaces
 * rows and breakdown and redraws both row grids through showRows. A stored note opens with its
 * header and stored totals alone; its rows are read when the row step is entered or a VAT change
 * needs them. saveDocument gathers what the boxes and labels show, checks number and date, writes,
 * and then updates the caller's list.
 */
#include "sales/credit_notes/frmwizananotacredito.h"

#include "core/amounts.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/sharedroutines.h"
#include "sales/credit_notes/data/creditnotenumbering.h"
#include "sales/credit_notes/data/creditnoterules.h"
#include "sales/credit_notes/data/creditnotestore.h"
#include "sales/wizard/salesheaderstep.h"
#include "sales/wizard/salespriceeditor.h"
#include "sales/wizard/salesroweditor.h"
#include "sales/wizard/saleswithholdingstep.h"
#include "sales/invoices/data/invoicestore.h"
#include "search/searchwindows.h"
#include "ui/amountfield.h"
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
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using namespace WizardControls;

namespace {

// Columns of the two row grids (the same document row at the same index).
enum RowCol { cId = 0, cKind, cCode, cDesc, cUnit, cQty, cPrice, cAmount };
// The quantity grid holds the first six columns of RowCol, cId to cQty; the price grid holds all
// eight. Both widths index the same cell list in showRows, so a column added in the middle of
// RowCol shifts both grids.
constexpr int kQtyCols = 6;
constexpr int kPriceCols = 8;

// Tag of a grid that has nothing to show. Its blank line still exists as a grid row, so the row
// count cannot tell an empty grid from one with a single row; ComputeCreditNoteTotals reads the
// tag before enabling the price grid again.
const QString kEmpty = QStringLiteral("empty");

// Text for an emptied decimals box: 2 gives "00", while 0 or a negative count gives an empty
// string.
QString zeros(int n) { return QString(qMax(n, 0), u'0'); }

// The header's code fields: code, find button, description.
constexpr CodeFieldPlace kHeaderCode{90, 70, 192, 400, 164, true};

} // namespace

// The window lives on the stack for the length of this call, so a caller gets its outcome through
// the returned number and blnPreviewDoc, and its list through objFlex and objStbPanelRows, which
// saveDocument brings up to date.
int frmWizAnaNotaCredito::RunMe(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, bool &blnPreviewDoc,
                                const QString &strNumDoc, const QString &strIdentityDoc)
{
    frmWizAnaNotaCredito frm(enmActionForm, objFlex, objStbPanelRows, strNumDoc, strIdentityDoc);
    return mintRunForPreview(frm, blnPreviewDoc);
}

// The order of the build calls matters. The withholding step is handed the expense boxes, VAT grid
// and total labels made by buildPricesStep and the tick box made by buildHeaderStep, and
// setDocumentBoxes needs the preview box of buildFinishStep. Moved earlier, any of them would
// receive pointers not yet set.
frmWizAnaNotaCredito::frmWizAnaNotaCredito(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                                           const QString &strNumDoc, const QString &strIdentityDoc)
    : SalesDocumentWizard({QStringLiteral("Introduzione"), QStringLiteral("Passaggio 1"), QStringLiteral("Passaggio 2"),
                           QStringLiteral("Introduzione"), QStringLiteral("Passaggio 4")},
                          640, 450, enmActionForm, objFlex, objStbPanelRows, strNumDoc, strIdentityDoc)
{
    setObjectName(QStringLiteral("frmWizAnaNotaCredito"));
    setWindowTitle(QStringLiteral("Nota di Credito"));
    buildHeaderStep();
    buildRowsStep();
    buildPricesStep();
    buildWithholdingStep();
    buildFinishStep();
    setDocumentBoxes(m_hdr.txtNumber, m_hdr.date, chkAnteprimaDoc);
    // F9 and leaving a changed box resolve through the header's dispatcher:
    // an emptied code drops the record kept for it (an emptied customer
    // leaves its payment term, bank and VAT code).
    codeHost()->setResolveRoutine([this] {
        return mblnResolveHeaderCode([this](LookupKind kind) {
            switch (kind) {
            case lookupCliente: m_customer.reset(); break;
            case lookupCausale: m_strReason.clear(); break;
            case lookupPagamento: m_strPayment.clear(); break;
            case lookupBanca: m_bank.reset(); break;
            case lookupCodiceIva: m_vat = DocumentVatCode(); break;
            default: break;
            }
        });
    });
}

frmWizAnaNotaCredito::~frmWizAnaNotaCredito() = default;

// --- layout -------------------------------------------------------------------

void frmWizAnaNotaCredito::buildHeaderStep()
{
    SalesHeaderStep::Config config;
    config.line = {.numberName = "txtNumeroDoc",
                   .intLabelW = 78,
                   .intNumberX = 90,
                   .strModifyTip = QStringLiteral("Modifica numero nota di credito"),
                   .intModifyX = 174,
                   .intDateLabelX = 230,
                   .intDateX = 272};
    config.strNumberAt = QStringLiteral("Numero");
    config.strDateAt = QStringLiteral("Data");
    // The same test runs again in saveDocument before anything is written, so the header step and
    // the save agree on what a valid number is.
    config.fnNumberValid = &blnCreditNoteNumberValid;
    config.place = kHeaderCode;
    config.yReason = 54;
    config.yCustomer = 84;
    config.customerRect = {192, 84, 400, 74};
    config.blnCustomerChosen = false;
    config.blnCustomerErrorShown = true;
    config.yPayment = 164;
    config.yBank = 194;
    config.yVat = 224;
    config.yOrderRef = 254;
    config.intOrderRefX = 90;
    config.intOrderRefW = 400;
    config.yWithholding = 290;
    config.strWithholdingCaption = QStringLiteral("Nota di Credito con ritenuta &d'acconto");
    config.intWithholdingW = 320;
    // A customer found brings its payment term, bank and VAT code; one that
    // is not found takes them away.
    m_header = new SalesHeaderStep(this, 0, config,
                                   {.apply = [this](const FoundParty &party) { applyCustomer(party); },
                                    .failed = [this] {
                                        m_customer.reset();
                                        mShowCustomerText(m_hdr.txtCustomer, QString());
                                        clearCustomerDefaults();
                                    }});
    // The handlers below hang on the fields returned here, so this copy has to be taken right
    // after the step is built and before m_hdr is used.
    m_hdr = m_header->controls();

    // The reason and the payment term found or picked keep their description.
    m_hdr.reason->setFound([this](const DbRows &rec) { m_strReason = mstrCapitalize(rec.text(1, 0)); });
    // A pick from the list already fills the description box, and the text is all that is kept for
    // a reason, so no lookup follows. gatherHeader stores m_strReason, not the box.
    m_hdr.reason->setChosen([this] { m_strReason = m_hdr.reason->txtDes()->text(); });
    m_hdr.reason->setFailed([this] { m_strReason.clear(); });

    // A picked customer needs more than the text on screen: address, tax data, payment term, bank
    // and VAT code. The code is therefore marked pending and resolved as if it had been typed,
    // which leads to applyCustomer.
    m_hdr.customer->setChosen([this] {
        codeHost()->setPending(lookupCliente);
        codeHost()->ResolveCodeFields();
    });
    m_hdr.payment->setFound([this](const DbRows &rec) { m_strPayment = mstrCapitalize(rec.text(1, 0)); });
    m_hdr.payment->setChosen([this] { m_strPayment = m_hdr.payment->txtDes()->text(); });
    m_hdr.payment->setFailed([this] { m_strPayment.clear(); });

    m_hdr.bank->setFound([this](const DbRows &rec) {
        // Columns: I_CodBanca, A_BanDescrizione, A_BanAgenzia, A_BanABI,
        // A_BanCAB, A_BanContoCorrente, A_BanCIN, A_BanSiglaPaese,
        // A_BanCodiceControllo.
        showBank(BankRecord{bankDescriptionText(rec.text(1, 0), rec.text(2, 0)), rec.text(3, 0), rec.text(4, 0),
                            rec.text(5, 0), rec.text(6, 0), rec.text(7, 0), rec.text(8, 0)},
                 rec.text(0, 0));
    });
    // As for the customer, a picked bank is resolved again by its code, because the note stores
    // the bank's codes and account as well as its description.
    m_hdr.bank->setChosen([this] {
        codeHost()->setPending(lookupBanca);
        codeHost()->ResolveCodeFields();
    });
    m_hdr.bank->setFailed([this] { m_bank.reset(); });
    // A bank code emptied by the user takes the bank's record away (a stored
    // note without bank code keeps the bank texts it was saved with).
    connect(m_hdr.bank->txtCod(), &QLineEdit::textEdited, this, [this](const QString &strText) {
        // textEdited fires for typing but not for setText, so showBank can write an empty code for
        // a stored note without losing the bank record it has just set.
        if (strText.trimmed().isEmpty())
            m_bank.reset();
    });

    m_hdr.vat->setFound([this](const DbRows &rec) {
        // Columns: A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo.
        m_vat.present = true;
        m_vat.description = mstrCapitalize(rec.text(1, 0));
        m_vat.rate = rec.text(2, 0);
        m_vat.outOfScope = rec.number(3, 0) != 0;
        // The breakdown depends on the rate and on the out-of-scope flag, so the totals already
        // shown are computed again once the whole record is in m_vat.
        refreshTotalsAfterVat();
    });
    m_hdr.vat->setChosen([this] {
        codeHost()->setPending(lookupCodiceIva);
        codeHost()->ResolveCodeFields();
    });
    // A code that is not found drops the record but leaves the totals on screen as they were; the
    // next computation works without a VAT code.
    m_hdr.vat->setFailed([this] { m_vat = DocumentVatCode(); });
}

void frmWizAnaNotaCredito::buildRowsStep()
{
    // The family's row editor: no packages, and a row priced at the net
    // price of the customer's list (a credit note has no discount).
    m_rowEditor = new SalesRowEditor(
        this, 1, {.pricing = SalesRowEditor::Pricing::NetPrice, .strGridTitle = QStringLiteral("ARTICOLI:")},
        SalesRowEditor::hooksOver(m_rows, &m_removedRowIds, m_customer, true, [this] { ComputeCreditNoteTotals(); },
                                  [this](int i, bool blnScroll) { showRows(i, blnScroll); }));
    // The editor makes the widgets and fills this class's own pointers with them. showRows,
    // stepTabOrder and formLoad use those pointers directly, so this call has to precede them.
    m_rowEditor->shareControls({.kind = &cmbTipoArticolo, .code = &txtCodArticolo, .description = &txtDescArticolo,
                                .unit = &txtUnitaMisura, .quantity = &m_fldQuantita, .store = &cmdSalva,
                                .modify = &cmdModifica, .remove = &cmdCancella, .previous = &cmdPrecQuantita,
                                .next = &cmdSuccQuantita, .grid = &flexMainQuantita});
    m_fldQuantita->txtInt()->setAlignment(Qt::AlignRight);
    // With click focus Tab passes the decimals box by; it can still be reached with the mouse. The
    // two expense boxes follow the same rule.
    m_fldQuantita->txtDec()->setFocusPolicy(Qt::ClickFocus);
}

void frmWizAnaNotaCredito::buildPricesStep()
{
    QWidget *f = stepFrame(2);
    // The family's price step over the credit note's rows: a price alone,
    // no discount, the grid over the boxes.
    SalesPriceEditor::Config config;
    config.strGridFormat = QStringLiteral("<ID |<Tipo |<Codice |<Descrizione |<U.M. |<Quantità |<Prezzo € |<Imp.Tot. €");
    // Width 0 hides the ID and type columns. They stay in the grid so that each cell keeps the
    // index it has in RowCol.
    config.gridWidths = {0, 0, 900, 4200, 600, 1000, 1050, 1050};
    config.gridRect = QRect(10, 24, 620, 170);
    config.intRowY = 200;
    config.blnDiscount = false;
    config.blnUnpricedDecimalsEmpty = true;
    config.strPreviousCaption = QStringLiteral("F6 - &Prec.");
    config.strNextCaption = QStringLiteral("F8 - &Succ.");
    m_priceEditor = new SalesPriceEditor(this, 2, config,
                                         SalesPriceEditor::hooksOver(m_rows, [this] { ComputeCreditNoteTotals(); }));
    // The null stands where a box would go that this step does not have, as the discount is
    // switched off above. picFocus is filled here too and serves as the focus target of the price
    // checks and of comment rows.
    m_priceEditor->shareControls(
        {&flexMainPrezzo, &m_fldPrezzo, nullptr, &cmdPrezza, &cmdPrecPrezzo, &cmdSuccPrezzo, &picFocus});

    label(f, QStringLiteral("Spese Bancarie:"), 10, 232, 100);
    m_fldSpeseBanca = amount(f, QStringLiteral("SpeseBanca"), 9, 2, 112, 232, 70, 30);
    label(f, QStringLiteral("Spese Trasporto:"), 240, 232, 100);
    m_fldTrasporto = amount(f, QStringLiteral("Trasporto"), 9, 2, 342, 232, 70, 30);
    for (AmountField *fld : {m_fldSpeseBanca, m_fldTrasporto})
        fld->txtDec()->setFocusPolicy(Qt::ClickFocus);
    // The expenses are part of the totals, so the computation is handed over as the routine to run
    // for both boxes.
    mComputeOnExpenseLeave(m_fldSpeseBanca, m_fldTrasporto, [this] { ComputeCreditNoteTotals(); });
    flexIva = grid(f, "flexIva", 5, QStringLiteral("^ |<AL. IVA |<Imponibile € |<AL. IVA % |<IVA €"), 10, 262, 380,
                   110);
    flexIva->setRows(5);
    // Column 1 is given width 0, so it exists for the code that fills the grid but is not seen;
    // the other four take 800, 1400, 1000 and 1400.
    for (auto [c, w] : {std::pair{0, 800}, {1, 0}, {2, 1400}, {3, 1000}, {4, 1400}})
        flexIva->setColWidth(c, w);
    // The VAT grid stands in the step's order but Tab passes it by.
    flexIva->setFocusPolicy(Qt::ClickFocus);
    cmdModificaIva = button(f, "cmdModificaIva", QStringLiteral("&Modifica IVA"), 10, 378, 110);
    connect(cmdModificaIva, &QPushButton::clicked, this, [this] { cmdModificaIva_Click(); });
    label(f, QStringLiteral("Totale Merce:"), 400, 262, 100);
    lblTotMerce = label(f, QString(), 502, 262, 120, "lblTotMerce");
    label(f, QStringLiteral("Totale Nota Cr.:"), 400, 290, 100);
    lblTotale = label(f, QString(), 502, 290, 120, "lblTotale");
    m_priceEditor->setBusyWidgets({flexIva});
}

void frmWizAnaNotaCredito::buildWithholdingStep()
{
    m_withholdingStep = new SalesWithholdingStep(
        this, 3, {.strTotalCaption = QStringLiteral("Totale Nota Cr.:")},
        {m_fldSpeseBanca, m_fldTrasporto, flexIva, lblTotMerce, lblTotale, m_hdr.chkWithholding});
    // Kept for gatherHeader, which reads base and rate from these two boxes while the withholding
    // box is ticked.
    m_fldImponibileRitAcc = m_withholdingStep->base();
    m_fldAliquotaRitAcc = m_withholdingStep->rate();
}

void frmWizAnaNotaCredito::buildFinishStep()
{
    QWidget *f = stepFrame(4);
    lblMessaggio = label(f, QString(), 10, 24, 600, "lblMessaggio");
    chkAnteprimaDoc = check(f, "chkAnteprimaDoc", QStringLiteral("&Visualizza anteprima nota di credito"), 10, 60, 400);
    chkAnteprimaDoc->setChecked(true);
    placeWaitControls(f, 10, 100);
}

// --- set-up -------------------------------------------------------------------

void frmWizAnaNotaCredito::formLoad()
{
    mBeginLoad();
    const SessionValues &session = currentSession();
    flexMainQuantita->setRows(2);
    flexMainPrezzo->setRows(2);
    // m_rows is still empty here, so this call blanks the first line of both grids, tags them
    // empty and disables them until a row exists.
    showRows();
    m_breakdown = VatBreakdown();
    showBreakdown(flexIva);
    flexIva->setEnabled(false);
    m_withholdingStep->reset();
    // The number of decimals comes from the session and the box is filled with as many zeros: with
    // 3 quantity decimals it opens showing "000".
    m_fldQuantita->setDecimals(session.intDecQty);
    m_fldQuantita->txtDec()->setText(zeros(session.intDecQty));
    m_fldPrezzo->setDecimals(session.intDecMoney);
    m_fldPrezzo->txtDec()->setText(zeros(session.intDecMoney));
    for (AmountField *fld : {m_fldSpeseBanca, m_fldTrasporto})
        fld->txtDec()->setText(QStringLiteral("00"));

    mShowActionTexts(lblMessaggio, QStringLiteral("Nota di Credito"), QStringLiteral("della Nota di Credito"),
                     QStringLiteral("nota di credito"));
    bool blnOpen = false;
    // Mode 1 enters a new note and mode 2 changes a stored one. In any other mode, or when the
    // stored note cannot be loaded, blnOpen stays false and mEndLoad is told so.
    if (m_enmActionForm == 1) {
        mSetDateToday(m_hdr.date, session.intFiscalYear);
        m_hdr.chkWithholding->setVisible(session.blnWithholding);
        // A new note starts with withholding ticked where the session works with it; where it does
        // not, the box is hidden and unticked, and the withholding step is passed over.
        m_hdr.chkWithholding->setChecked(session.blnWithholding);
        mShowNextNumber(m_hdr.txtNumber, &nextCreditNoteNumberText);
        blnOpen = true;
    } else if (m_enmActionForm == 2) {
        m_header->openStored();
        // Reads the header and the stored totals. The rows are not in memory after this, which
        // matters to every routine that computes from m_rows.
        blnOpen = LoadCreditNote();
    }
    SetStepTabOrder(0, false);
    mEndLoad(blnOpen);
}

// --- steps --------------------------------------------------------------------

int frmWizAnaNotaCredito::nextStep(int intFrom, bool blnForward) const
{
    // The withholding step only while the header's box is ticked.
    return mintStepOver(intFrom, blnForward, 4, m_hdr.chkWithholding->isChecked() ? QList<int>{} : QList<int>{3});
}

// intStep is the step about to be entered, so the checks listed for it concern the steps before
// it: those for 1 look at the header, those for 2 at the rows. Each entry carries its test, the
// message number, a text for the message and the widget to focus.
QList<WizardCheck> frmWizAnaNotaCredito::stepChecks(int intStep)
{
    QList<WizardCheck> checks;
    auto add = [&checks](std::function<bool()> fn, int intMsg, const QString &strAt, QWidget *focus) {
        checks.append({std::move(fn), intMsg, strAt, focus});
    };
    if (intStep == 1) {
        checks << mPendingCodeCheck();
        checks << m_header->checks();
        // The stored rows are read once per opening, whatever the grid shows.
        add([this] {
            // The two hint labels are hidden and the event queue is run first, so the window is
            // repainted before the read of the rows holds it up.
            codeHost()->lblConfCodice()->hide();
            codeHost()->lblApriLista()->hide();
            QApplication::processEvents();
            const bool ok = mblnRowsAtHand([this] { return LoadCreditNoteRows(); });
            QApplication::processEvents();
            return ok;
        }, CreditNoteMessage::kRowsUnreadable, {}, nullptr);
        return checks;
    }
    if (intStep == 2) {
        add([this] {
            // A note needs at least one row that is not a comment. Two comment rows alone end in
            // message 163; one article among them is enough.
            for (const CreditNoteRow &r : m_rows)
                if (!r.isComment())
                    return true;
            return false;
        }, 163, {}, txtDescArticolo);
        return checks;
    }
    // Both steps need the price checks, because with withholding off the wizard goes from 2
    // straight to 4 and never asks for the checks of 3.
    if (intStep == 3 || intStep == 4) {
        add([this] {
            // Unpriced means an empty price text. A row whose price is a written zero passes here,
            // and it is the check on the total that stops a note adding up to nothing. Comment
            // rows carry no price and are skipped.
            for (const CreditNoteRow &r : m_rows)
                if (!r.isComment() && r.price.isEmpty())
                    return false;
            return true;
        }, 180, {}, picFocus);
        // The value is read back from the label, which is also the text gatherHeader stores, so
        // the figure checked is the figure saved. Zero and negative totals are refused with
        // message 262.
        add([this] { return shownAmountValue(lblTotale->text().trimmed()) > 0; }, 262, {}, picFocus);
        if (intStep == 4) {
            checks << m_withholdingStep->check();
        }
    }
    return checks;
}

void frmWizAnaNotaCredito::prepareStep(int intStep)
{
    if (intStep == 2) {
        // The price boxes may still show a row that was changed or removed in the row step, so
        // they are filled again from the current row, without scrolling the grid.
        m_priceEditor->ShowPriceRow(false);
    } else if (intStep == 3) {
        m_withholdingStep->prepare();
    }
}

QList<QWidget *> frmWizAnaNotaCredito::stepTabOrder(int intStep) const
{
    switch (intStep) {
    case 0:
        return m_header->tabStops();
    case 1: {
        QList<QWidget *> order = {flexMainQuantita, txtCodArticolo, txtDescArticolo, m_fldQuantita->txtInt()};
        // Tab stops at the unit box while it can be typed in; a read-only one would be a stop with
        // nothing to do.
        if (!txtUnitaMisura->isReadOnly())
            order << txtUnitaMisura;
        order << cmbTipoArticolo << cmdSalva << cmdModifica << cmdCancella << cmdPrecQuantita << cmdSuccQuantita;
        return order;
    }
    case 2:
        return m_priceEditor->tabStops() << m_fldSpeseBanca->txtInt() << m_fldTrasporto->txtInt() << cmdModificaIva;
    case 3:
        return m_withholdingStep->tabStops();
    default:
        return {chkAnteprimaDoc};
    }
}

QWidget *frmWizAnaNotaCredito::stepFirstField(int intStep) const
{
    switch (intStep) {
    case 0: return m_header->firstField();
    case 1:
        // With the first kind of the list chosen, entry starts at the article code; for any other
        // kind it starts at the description.
        return cmbTipoArticolo->currentIndex() == 0 ? static_cast<QWidget *>(txtCodArticolo) : txtDescArticolo;
    // A comment row leaves the price boxes disabled: the focus holder takes it.
    case 2: return m_priceEditor->firstField() ? m_priceEditor->firstField() : picFocus;
    case 3: return m_withholdingStep->firstField();
    default: return chkAnteprimaDoc;
    }
}

// --- header -------------------------------------------------------------------

void frmWizAnaNotaCredito::clearCustomerDefaults()
{
    // Each field is cleared together with the record kept for it. For the bank this is essential:
    // gatherHeader copies m_bank whatever the code box holds, so a record left behind would be
    // saved with the note of another customer.
    m_hdr.payment->mClear();
    m_strPayment.clear();
    m_hdr.bank->mClear();
    m_bank.reset();
    m_hdr.vat->mClear();
    m_vat = DocumentVatCode();
}

// Sets record and boxes together. The code may be empty while the record is present, as for a
// stored note without bank code; without a record the description and its tool tip are emptied.
void frmWizAnaNotaCredito::showBank(const std::optional<BankRecord> &bank, const QString &strCode)
{
    m_bank = bank;
    m_hdr.bank->txtCod()->setText(strCode);
    m_hdr.bank->txtCod()->end(false);
    const QString strShown = bank ? bank->shown : QString();
    m_hdr.bank->txtDes()->setText(strShown);
    m_hdr.bank->txtDes()->setToolTip(strShown);
}

void frmWizAnaNotaCredito::applyCustomer(const FoundParty &p)
{
    m_customer = p;
    const QString strText = customerDescriptionText(p.name, p.address.street, p.address.postCode, p.address.town,
                                                    p.address.province, p.vatNumber, p.taxCode);
    m_hdr.customer->txtCod()->setText(QString::number(p.id));
    mShowCustomerText(m_hdr.txtCustomer, strText);
    // Each default replaces what its field held; one the customer lacks, or
    // whose record is gone, leaves the field empty.
    m_header->showCustomerDefaults(p);
    // The payment term, bank and VAT records are set by hand from the customer's own data, because
    // showing the defaults in the boxes is not a lookup of their codes.
    m_strPayment = p.paymentDescription.isEmpty() ? QString() : mstrCapitalize(p.paymentDescription);
    m_bank.reset();
    // Both the id and the name are needed. A customer with bank id 12 whose bank name came back
    // empty is left without a bank record.
    if (p.bankId != 0 && !p.bankName.isEmpty())
        m_bank = BankRecord{bankDescriptionText(p.bankName, p.bankBranch), p.bankAbi, p.bankCab, p.bankAccountNumber,
                            p.bankCin, p.bankCountryCode, p.bankCheckDigits};
    bool blnVat = false;
    // The description decides whether the customer has a VAT code. Without one the record is
    // emptied and the totals on screen are not computed again.
    if (p.vatDescription.isEmpty()) {
        m_vat = DocumentVatCode();
    } else {
        m_vat.present = true;
        m_vat.description = mstrCapitalize(p.vatDescription);
        m_vat.rate = p.vatRate;
        m_vat.outOfScope = p.vatOutOfScope;
        blnVat = true;
    }
    // The codes just written come with their records, so none may stay pending and be looked up a
    // second time. The marks are dropped before the totals run, since that computation processes
    // events, and once more at the end.
    codeHost()->clearPending();
    if (blnVat)
        refreshTotalsAfterVat();
    m_hdr.customer->txtCod()->end(false);
    codeHost()->clearPending();
}

// Does nothing until totals have been shown. A stored note shows its totals before its rows are
// read, so the rows are fetched first; computing from the still empty m_rows would replace the
// stored totals with those of a note without rows.
bool frmWizAnaNotaCredito::refreshTotalsAfterVat()
{
    if (!m_blnTotalsShown)
        return true;
    if (!mblnRowsAtHand([this] { return LoadCreditNoteRows(); })) {
        mintShowMessage(CreditNoteMessage::kRowsUnreadable);
        // Without rows the totals cannot follow the new code, so the VAT field and its record are
        // emptied. The code held before is not brought back.
        m_hdr.vat->mClear();
        m_vat = DocumentVatCode();
        codeHost()->clearPending();
        return false;
    }
    ComputeCreditNoteTotals();
    return true;
}

DocumentVatCode frmWizAnaNotaCredito::vatRecord() const
{
    // A code emptied by hand leaves no record behind.
    return m_hdr.vat->txtCod()->text().trimmed().isEmpty() ? DocumentVatCode() : m_vat;
}

// --- rows ---------------------------------------------------------------------

void frmWizAnaNotaCredito::enableRowControls(bool blnEnable)
{
    // These buttons act on an existing row or on the VAT of existing rows, so they are enabled and
    // disabled together, and the price editor is told the same.
    for (QWidget *w : {static_cast<QWidget *>(cmdPrecQuantita), static_cast<QWidget *>(cmdSuccQuantita),
                       static_cast<QWidget *>(cmdModifica), static_cast<QWidget *>(cmdCancella),
                       static_cast<QWidget *>(cmdModificaIva)})
        w->setEnabled(blnEnable);
    m_priceEditor->setRowsHeld(blnEnable);
}

// Redraws both grids from m_rows. intCurrent is an index into m_rows, one less than the grid row
// because row 0 is the heading: index 2 selects grid row 3. A negative value keeps the row each
// grid is on and leaves the price editor alone.
void frmWizAnaNotaCredito::showRows(int intCurrent, bool blnScroll)
{
    const int intQty = intCurrent >= 0 ? intCurrent + 1 : flexMainQuantita->row();
    const int intPrice = intCurrent >= 0 ? intCurrent + 1 : flexMainPrezzo->row();
    const int n = int(m_rows.size());
    // The grid never goes below the heading and one line: no rows give 2, three rows give 4.
    flexMainQuantita->setRows(std::max(2, n + 1));
    flexMainPrezzo->setRows(std::max(2, n + 1));
    for (int c = 0; c < kPriceCols; ++c) {
        if (c < kQtyCols)
            flexMainQuantita->setTextMatrix(1, c, QString());
        flexMainPrezzo->setTextMatrix(1, c, QString());
    }
    for (int i = 0; i < n; ++i) {
        // A stored row shows its description and unit capitalised.
        const CreditNoteRow r = mShownRow(m_rows.at(i));
        // The order of this list has to match RowCol; the quantity grid takes its first six
        // entries.
        const QStringList cells = {QString::number(r.id), r.kind,     r.articleCode, r.description,
                                   r.unit,                r.quantity, r.price,       r.amount};
        for (int c = 0; c < kPriceCols; ++c) {
            if (c < kQtyCols)
                flexMainQuantita->setTextMatrix(i + 1, c, cells.at(c));
            flexMainPrezzo->setTextMatrix(i + 1, c, cells.at(c));
        }
    }
    const bool blnRows = n > 0;
    for (FlexGrid *g : {flexMainQuantita, flexMainPrezzo}) {
        g->setTag(blnRows ? QString() : kEmpty);
        g->setHighLight(blnRows ? flexHighlightAlways : flexHighlightNever);
    }
    // While the row editor's timer is running, the state of the quantity grid is not touched here;
    // the price grid has no such timer and is set at once.
    if (!m_rowEditor->tmrListEnable()->isActive())
        flexMainQuantita->setEnabled(blnRows);
    flexMainPrezzo->setEnabled(blnRows);
    const int intLast = std::max(1, n);
    flexMainQuantita->setRow(std::clamp(intQty, 1, intLast));
    flexMainPrezzo->setRow(std::clamp(intPrice, 1, intLast));
    m_rowEditor->setRowButtonsEnabled(blnRows);
    // ComputeCreditNoteTotals and the loading of rows come through here without a row. They stop
    // at this point so that a mere redraw does not refill the price boxes.
    if (intCurrent < 0)
        return;
    // A row the editor stored or took: the price editor follows.
    enableRowControls(blnRows);
    if (blnRows)
        m_priceEditor->ShowPriceRow(blnScroll);
}

// --- prices, totals and withholding ------------------------------------------

bool frmWizAnaNotaCredito::ComputeCreditNoteTotals()
{
    PointerGuard hourglass(Qt::WaitCursor);
    // The grids are disabled before the event queue is run, so a click handled there cannot act on
    // rows that are about to be replaced.
    flexMainPrezzo->setEnabled(false);
    flexIva->setEnabled(false);
    QApplication::processEvents();
    const auto restore = [this] {
        // The price grid comes back only if its tag says it has rows. On the successful path this
        // runs after showRows, so the tag already reflects the new rows.
        flexMainPrezzo->setEnabled(flexMainPrezzo->tag() != kEmpty);
        flexIva->setEnabled(true);
    };
    double expenses[2] = {0, 0};
    // When the expenses cannot be read, rows, breakdown and labels stay as they were and the
    // caller gets false.
    if (!mblnReadExpenses(m_fldSpeseBanca, m_fldTrasporto, expenses[0], expenses[1], &readAmountPair)) {
        restore();
        return false;
    }
    const InvoiceTotals t = computeCreditNoteTotals(m_rows, expenses[0], expenses[1], vatRecord());
    // The computation returns the rows as well, and these replace the held ones, so the grids, the
    // totals and a later save all work from the same list.
    m_rows = t.rows;
    m_breakdown = t.breakdown;
    // Has to be set before showBreakdown, which tags the VAT grid by this flag, and it is also
    // what lets refreshTotalsAfterVat act from now on.
    m_blnTotalsShown = true;
    lblTotMerce->setText(t.goodsText);
    lblTotale->setText(t.totalText);
    showBreakdown(flexIva);
    showRows();
    restore();
    return true;
}

void frmWizAnaNotaCredito::showBreakdown(FlexGrid *grid)
{
    mShowVatBreakdown(grid, m_breakdown);
    grid->setTag(m_blnTotalsShown ? QString() : kEmpty);
}

// What this leaves in m_breakdown is what gatherHeader stores, but any later
// ComputeCreditNoteTotals replaces it with the computed breakdown.
void frmWizAnaNotaCredito::cmdModificaIva_Click()
{
    // The expenses typed are counted when the step is left, not here.
    mSplitVatShown(flexMainPrezzo, flexIva, lblTotale, m_breakdown);
}

// --- load and save ------------------------------------------------------------

bool frmWizAnaNotaCredito::LoadCreditNote()
{
    PointerGuard hourglass(Qt::WaitCursor);
    // The note is found by its number within the fiscal year of the session, not by its id; an
    // empty number text converts to 0.
    const CreditNoteLoadResult res = CreditNoteStore::load(m_strNumDoc.trimmed().toLongLong(),
                                                           currentSession().intFiscalYear);
    if (!mblnLoadFound(res, CreditNoteMessage::kNotFound))
        return false;
    const CreditNoteHeader &h = res.header;
    m_hdr.txtNumber->setText(QString::number(h.number));
    mShowDate(m_hdr.date, h.day, h.month, h.year);
    m_hdr.reason->mShow(h.reasonCode, h.reason);
    m_strReason = mstrCapitalize(h.reason);
    // The customer, the bank and the VAT code as the credit note stored them:
    // the master's current data come only with the refresh (199).
    FoundParty stored;
    stored.id = h.customerId;
    stored.name = mstrCapitalize(h.customerName);
    stored.address = {mstrCapitalize(h.customerAddress), h.customerPostcode, mstrCapitalize(h.customerTown),
                      mstrCapitalize(h.customerProvince)};
    stored.phone = h.customerPhone;
    stored.vatNumber = h.customerVatNumber;
    stored.taxCode = h.customerTaxCode;
    stored.priceListCode = h.priceListCode;
    stored.invoiceAddress = {mstrCapitalize(h.dispatchAddress), h.dispatchPostcode, mstrCapitalize(h.dispatchTown),
                             mstrCapitalize(h.dispatchProvince)};
    m_customer = stored;
    m_hdr.customer->txtCod()->setText(QString::number(h.customerId));
    const QString strCustomer = customerDescriptionText(h.customerName, h.customerAddress, h.customerPostcode,
                                                        h.customerTown, h.customerProvince, h.customerVatNumber,
                                                        h.customerTaxCode);
    mShowCustomerText(m_hdr.txtCustomer, strCustomer);
    m_hdr.payment->mShow(h.paymentCode, h.payment);
    m_strPayment = mstrCapitalize(h.payment);
    // The record is set even when the note has no bank id: the code box is then empty, yet the
    // stored bank texts are shown and saved again.
    showBank(BankRecord{mstrCapitalize(h.bank), h.bankAbi, h.bankCab, h.bankAccount, h.bankCin, h.bankCountryCode,
                        h.bankCheckDigits},
             h.bankId ? QString::number(h.bankId) : QString());
    m_hdr.vat->mShow(h.vatCode, h.vatDescription);
    // The VAT record is rebuilt from the breakdown stored with the note, so a later computation
    // uses the note's own rate.
    m_vat = vatCodeOf(h.vat, h.vatDescription);
    m_hdr.txtOrderRef->setText(h.orderReference);
    mShowStoredAmount(m_fldSpeseBanca, h.bankExpenses);
    mShowStoredAmount(m_fldTrasporto, h.transportExpenses);
    // The stored totals count as shown although no row is in memory. From here a change of VAT
    // code makes refreshTotalsAfterVat read the rows before computing.
    m_blnTotalsShown = true;
    m_breakdown = breakdownAsShown(h.vat, h.vatDescription);
    showBreakdown(flexIva);
    flexIva->setEnabled(true);
    // Totals are shown as the stored texts and are not computed, so opening a note does not alter
    // its figures.
    lblTotMerce->setText(h.goodsTotal);
    lblTotale->setText(h.total);
    m_hdr.chkWithholding->setChecked(h.withholding);
    // A note stored with withholding keeps its box visible even where the session does not use
    // withholding; otherwise it could not be unticked.
    m_hdr.chkWithholding->setVisible(h.withholding || currentSession().blnWithholding);
    if (h.withholding)
        m_withholdingStep->showStored(h.goodsTotal, h.withholdingBase, h.withholdingRate, h.withholdingAmount,
                                      h.netToPay);
    codeHost()->clearPending();
    m_hdr.date->txtDay()->end(false);
    return true;
}

bool frmWizAnaNotaCredito::LoadCreditNoteRows()
{
    PointerGuard hourglass(Qt::WaitCursor);
    const CreditNoteRowsResult res = CreditNoteStore::loadRows(m_strNumDoc.trimmed().toLongLong(),
                                                               currentSession().intFiscalYear);
    // A database failure shows its own error here. For any other result without rows nothing is
    // shown at this point; the false returned lets the caller report that the rows could not be
    // read.
    if (res.status == CreditNoteStatus::Failed)
        mShowDbError(res.error);
    if (res.status != CreditNoteStatus::Found)
        return false;
    // The rows as stored: the save rewrites every stored row from the
    // grid, so a text shown otherwise (a free article's unit typed in lower
    // case) would be changed by a save that changed nothing.
    m_rows = res.rows;
    m_blnRowsLoaded = true;
    // The stored totals and breakdown stay until a change recomputes them.
    // The first row is current in both grids, selected across the
    // quantity grid's columns as the price grid's.
    flexMainQuantita->setRow(1);
    flexMainPrezzo->setRow(1);
    showRows();
    mSelectGridRow(flexMainQuantita, true, 0);
    enableRowControls(true);
    m_priceEditor->ShowPriceRow(true);
    return true;
}

// Fills h from the boxes, the kept records and the total labels. It stops at the first amount that
// cannot be read, after a message naming it, and h is then only partly filled, so the caller must
// not store it.
bool frmWizAnaNotaCredito::gatherHeader(CreditNoteHeader &h)
{
    // The four pairs, in order, before anything is read from the data file.
    struct Pair
    {
        AmountField *fld;
        const char *label;
        bool blnRequired;
        QString *target;
    };
    const bool blnWithholding = m_hdr.chkWithholding->isChecked();
    QList<Pair> pairs = {{m_fldSpeseBanca, "Spese Bancarie", false, &h.bankExpenses},
                         {m_fldTrasporto, "Trasporto", false, &h.transportExpenses}};
    // Base and rate are read only with withholding on, and then they may not be left empty; the
    // two expenses may.
    if (blnWithholding)
        pairs << Pair{m_fldImponibileRitAcc, "Imponibile Rit. Acc.", true, &h.withholdingBase}
              << Pair{m_fldAliquotaRitAcc, "Aliquota Rit. Acc.", true, &h.withholdingRate};
    for (const Pair &p : pairs) {
        const StoredPair s = readStoredPair(p.fld->txtInt()->text(), p.fld->txtDec()->text(), p.blnRequired);
        // The boxes are rewritten with the text as it was read, before the fault is looked at, so
        // the user sees the amount in that form even when it is refused.
        p.fld->mShowBoxes(s.wholeBox, s.decimalsBox);
        if (!s.ok()) {
            // 159 reports an amount that is missing and 126 one that cannot be accepted; the label
            // tells the user which of the pairs is meant.
            mintShowMessage(s.fault == StoredPair::Fault::Missing ? 159 : 126, QString::fromUtf8(p.label));
            return false;
        }
        *p.target = s.text;
    }
    const SessionValues &session = currentSession();
    // The id exists only for a stored note. For a new one h.id is not set here, and the list row
    // uses the id returned by the insert.
    if (m_enmActionForm == 2)
        h.id = m_strIdentityDoc.trimmed().toLongLong();
    h.number = m_hdr.txtNumber->text().trimmed().toLongLong();
    h.day = twoDigitText(m_hdr.date->strDay());
    h.month = twoDigitText(m_hdr.date->strMonth());
    h.year = m_hdr.date->strYear().toInt();
    // An empty or unreadable year converts to 0 and is replaced by the fiscal year of the session.
    if (h.year == 0)
        h.year = session.intFiscalYear;
    h.reasonCode = m_hdr.reason->txtCod()->text().trimmed();
    h.reason = m_strReason;
    h.customerId = m_hdr.customer->txtCod()->text().trimmed().toLongLong();
    if (m_customer) {
        mPutCustomer(h, *m_customer);
        // Read again because the id of the kept record may have been put into the header just
        // before; the code in the box has the last word.
        h.customerId = m_hdr.customer->txtCod()->text().trimmed().toLongLong();
    }
    h.paymentCode = m_hdr.payment->txtCod()->text().trimmed();
    // The kept description is stored only together with a code, so an emptied payment box does not
    // leave its old text on the note.
    h.payment = h.paymentCode.isEmpty() ? QString() : m_strPayment;
    h.bankId = m_hdr.bank->txtCod()->text().trimmed().toLongLong();
    const std::optional<BankRecord> &bank = m_bank;
    if (bank) {
        h.bank = bank->shown;
        h.bankAbi = bank->abi;
        h.bankCab = bank->cab;
        h.bankAccount = bank->account;
        h.bankCin = bank->cin;
        h.bankCountryCode = bank->countryCode;
        h.bankCheckDigits = bank->checkDigits;
    }
    h.vatCode = m_hdr.vat->txtCod()->text().trimmed();
    h.vatDescription = vatRecord().description;
    h.orderReference = m_hdr.txtOrderRef->text();
    // Goods total and total are taken from the labels and the breakdown from memory; nothing is
    // computed here, so the totals must be up to date when the save begins.
    h.goodsTotal = lblTotMerce->text();
    h.vat = m_breakdown;
    h.total = lblTotale->text();
    h.withholding = blnWithholding;
    // Without withholding both amounts are stored empty, even if the withholding step was filled
    // in before the box was unticked.
    h.withholdingAmount = blnWithholding ? m_withholdingStep->strAmountShown() : QString();
    h.netToPay = blnWithholding ? m_withholdingStep->strNetShown() : QString();
    return true;
}

// The order goes from cheap to final: the question about a changed number, the boxes, the form of
// the number, then the checks that need the database, and last the write. Every return before the
// write leaves the stored note as it was.
bool frmWizAnaNotaCredito::saveDocument(int &intErrStep)
{
    PointerGuard hourglass(Qt::WaitCursor);
    const QString strNumber = m_hdr.txtNumber->text().trimmed();
    const bool blnModify = m_enmActionForm == 2;
    if (!mblnNumberChangeAccepted(strNumber, CreditNoteMessage::kNumberChanged))
        return false;
    CreditNote note;
    if (!gatherHeader(note.header))
        return false;
    if (!blnCreditNoteNumberValid(strNumber)) {
        mintShowMessage(161, QStringLiteral("Numero"));
        intErrStep = 1;
        return false;
    }
    note.rows = m_rows;
    // Rows removed in the wizard are no longer in m_rows, so their ids travel separately;
    // otherwise the store could not tell that they were taken out.
    note.removedRowIds = m_removedRowIds;
    const CreditNoteHeader &h = note.header;
    const int intYear = currentSession().intFiscalYear;
    // Tells the number and date checks which stored note is being changed, so it can be told apart
    // from the others; a new note passes no id.
    const std::optional<qint64> edited = blnModify ? std::optional<qint64>(h.id) : std::nullopt;

    // No connection stays open while a question is on screen.
    DbConn conn;
    DbError err;
    const auto open = [&] {
        if (dbOpen(conn, err))
            return true;
        mShowDbError(err);
        return false;
    };
    // Closes the connection before the error is shown, in keeping with the rule above, and returns
    // false so that a caller can return it directly.
    const auto failed = [&] {
        mCloseDb(conn);
        mShowDbError(err);
        return false;
    };
    if (!open())
        return false;
    if (blnModify) {
        bool blnPosted = false;
        if (!creditNotePosted(conn, h.id, blnPosted, err))
            return failed();
        if (blnPosted) {
            // The connection is closed for the question and opened again only after a Yes. Any
            // other answer ends the save without reopening, because the second condition is then
            // not evaluated.
            mCloseDb(conn);
            if (mintShowMessage(CreditNoteMessage::kPosted) != vbYes || !open())
                return false;
        }
    }
    if (!mblnNumberAndDateAccepted(
            conn,
            [&](DbConn &c, NumberingCheck &check, DbError &e) {
                return creditNoteNumberTaken(c, intYear, h.number, edited, check, e);
            },
            [&](DbConn &c, NumberingCheck &check, DbError &e) {
                // The date is built from the parts in h, where gatherHeader has already filled in
                // a missing year, and not from the boxes.
                return creditNoteDateBeforePrevious(c, intYear, h.number,
                                                    mdatFromParts(h.day, h.month, QString::number(h.year)), edited,
                                                    check, e);
            },
            intErrStep))
        return false;
    const CreditNoteSaveResult res = blnModify ? CreditNoteStore::update(conn, note) : CreditNoteStore::insert(conn, note);
    // Closed before the result is examined, since the two calls below may put a message on screen.
    mCloseDb(conn);
    if (!mblnWritten(res, CreditNoteMessage::kNotFound, intErrStep)
        || !mblnListCanShow(res.id, CreditNoteMessage::kListRowMissing))
        return false;
    // One cell for each column of the caller's list, led by the id the store returned, which for a
    // new note is not known before the write. The amounts are the texts just saved, so the list
    // agrees with the note without being read again.
    const QStringList cells = {QString::number(res.id),
                               QString::number(h.number),
                               m_hdr.date->strAsShown(),
                               mstrCapitalize(h.reason),
                               mstrCapitalize(h.customerName),
                               h.vat.taxableTotal,
                               h.vat.vatTotal,
                               h.total};
    // A new note is flagged for adding and a changed one is not. Cell 0, the id, is left out of
    // the column numbers passed.
    mShowInCallersList(m_callerGrid, m_callerPanel, cells, !blnModify, {1, 2, 3, 4, 5, 6, 7},
                       QStringLiteral("Totale note di credito: "));
    return true;
}
