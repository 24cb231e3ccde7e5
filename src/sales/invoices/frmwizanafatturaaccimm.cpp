/*
 * Runs the six-step wizard that enters or edits an accompanying or immediate invoice. The steps
 * share m_rows, the VAT breakdown and the records kept for the customer, payment, bank, VAT,
 * reason and destination codes. Changed rows or expenses, or a newly found VAT code, lead to
 * ComputeInvoiceTotals, which rewrites the rows, grids and total labels. An edited invoice shows
 * its stored header and totals at once through LoadInvoice, while its rows are read only when the
 * row step or a recomputation needs them. At the end saveDocument collects everything through
 * gatherHeader, runs its checks, writes the invoice and updates the caller's list.
 */
#include "sales/invoices/frmwizanafatturaaccimm.h"

#include "core/amounts.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/sharedroutines.h"
#include "sales/invoices/data/invoicenumbering.h"
#include "sales/invoices/data/invoicestore.h"
#include "sales/invoices/data/salesparty.h"
#include "sales/wizard/salesheaderstep.h"
#include "sales/wizard/salespriceeditor.h"
#include "sales/wizard/salesroweditor.h"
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
#include "ui/splitdatefield.h"
#include "ui/wizardcontrols.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QAbstractButton>
#include <QApplication>

namespace {

// Columns of the two row grids (the same document row at the same index).
enum QtyCol { qId = 0, qKind, qCode, qDesc, qUnit, qQty, qPackages, qCols };
// Columns 0 to 5 agree in both enums, but 6 is the packages in one and the price in the other.
// showRows builds its cell lists in exactly this order, so a column moved here has to move there
// too.
enum PriceCol { pId = 0, pKind, pCode, pDesc, pUnit, pQty, pPrice, pDiscount, pAmount, pCols };

using namespace WizardControls;

// The code fields of the header and of the transport step: code,
// description, find button.
constexpr CodeFieldPlace kHeaderCode{130, 70, 204, 220, 428};
constexpr CodeFieldPlace kTransportCode{120, 70, 194, 220, 418};

bool isDigits(const QString &s)
{
    return AmountField::mblnIsDigits(s);
}

} // namespace

// The wizard lives on the stack for the length of the call, so nothing may keep a pointer to it or
// its controls afterwards. The caller's grid and panel are only borrowed: saveDocument writes the
// saved invoice's row into them.
int frmWizAnaFatturaAccImm::RunMe(int enmActionForm, const QString &strTipoFattura, FlexGrid *objFlex,
                                  QLabel *objStbPanelRows, bool &blnPreviewDoc, const QString &strNumFattura,
                                  const QString &strIdentityFattura)
{
    frmWizAnaFatturaAccImm frm(enmActionForm, strTipoFattura, objFlex, objStbPanelRows, strNumFattura,
                               strIdentityFattura);
    return mintRunForPreview(frm, blnPreviewDoc);
}

frmWizAnaFatturaAccImm::frmWizAnaFatturaAccImm(int enmActionForm, const QString &strTipoFattura,
                                               FlexGrid *objFlex, QLabel *objStbPanelRows,
                                               const QString &strNumFattura, const QString &strIdentityFattura)
    : SalesDocumentWizard({QStringLiteral("Introduzione"), QStringLiteral("Passaggio 1"),
                           QStringLiteral("Passaggio 2"), QStringLiteral("Introduzione"),
                           QStringLiteral("Passaggio 3"), QStringLiteral("Passaggio 4")},
                          760, 470, enmActionForm, objFlex, objStbPanelRows, strNumFattura, strIdentityFattura),
      m_blnAcc(strTipoFattura.toUpper() == QLatin1String("ACC"))
{
    setObjectName(QStringLiteral("frmWizAnaFatturaAccImm"));
    setWindowTitle(QStringLiteral("Fattura Accompagnatoria"));
    // The order of building matters. The header step comes first because it fills m_hdr; the
    // withholding step is handed the expense boxes, VAT grid and total labels made by the price
    // step; setDocumentBoxes needs the preview box of the last step. The focus loops below find
    // only controls that already exist, so they follow all of them.
    buildHeaderStep();
    buildRowsStep();
    buildPricesStep();
    buildWithholdingStep();
    buildTransportStep();
    buildFinishStep();
    setDocumentBoxes(m_hdr.txtNumber, m_hdr.date, chkAnteprimaFattura);
    // Never tab stops: the search buttons (F11 opens their lists), the
    // descriptions beside the codes, the second boxes of amounts (reached by
    // typing or the arrows; the dates' own boxes are the date field's), the
    // VAT grid.
    for (QAbstractButton *cmd : findChildren<QAbstractButton *>())
        if (cmd->objectName().startsWith(QLatin1String("cmdTrova")))
            cmd->setFocusPolicy(Qt::NoFocus);
    for (QLineEdit *txt : findChildren<QLineEdit *>())
        if (txt->objectName().startsWith(QLatin1String("txtDesc")))
            txt->setFocusPolicy(Qt::NoFocus);
    for (QWidget *w : {static_cast<QWidget *>(m_hdr.cmdModifyNumber), static_cast<QWidget *>(m_hdr.cmdRefresh)})
        w->setFocusPolicy(Qt::NoFocus);
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_fldQuantita->txtDec(), m_fldPrezzo->txtDec(), m_fldSconto->txtDec(), m_fldSpeseBanca->txtDec(),
             m_fldTrasporto->txtDec(), txtPesoDec,
             flexIva, picFocus})
        w->setFocusPolicy(Qt::ClickFocus);
    // The records kept for the codes follow every lookup and pick.
    for (CodeField *fld : {m_hdr.payment, m_hdr.bank, m_hdr.vat, m_hdr.reason, m_fldDestinazione}) {
        // The kind is copied into the three handlers because the loop variable is gone by the time
        // they run. A failed lookup reads the record again too, so the record of the previous code
        // does not outlive the code it belonged to.
        const LookupKind kind = fld->kind();
        fld->setFound([this, kind](const DbRows &) { readRecord(kind); });
        fld->setChosen([this, kind] { readRecord(kind); });
        fld->setFailed([this, kind] { readRecord(kind); });
    }
    // Takes the place of the found handler the loop has just given the bank, so it must come after
    // the loop. The bank needs its own display of the found record before that record is read; its
    // chosen and failed handlers stay those of the loop.
    m_hdr.bank->setFound([this](const DbRows &rec) {
        mShowFoundBank(m_hdr.bank, rec);
        readRecord(lookupBanca);
    });
    // F9 and leaving a changed box resolve through the header's dispatcher:
    // an emptied code drops the record kept for it.
    codeHost()->setResolveRoutine([this] { return mblnResolveHeaderCode([this](LookupKind k) { codeEmptied(k); }); });
}

// The customer and the article have no case in readRecord and are dropped directly. For the other
// kinds readRecord sees the empty box and drops the record without a lookup; kinds that keep no
// record, such as the carrier, pass through it without effect.
void frmWizAnaFatturaAccImm::codeEmptied(LookupKind kind)
{
    if (kind == lookupCliente)
        m_customer.reset();
    else if (kind == lookupArticolo)
        m_rowEditor->clearArticle();
    else
        readRecord(kind);
}

frmWizAnaFatturaAccImm::~frmWizAnaFatturaAccImm() = default;

QString frmWizAnaFatturaAccImm::strKindWord() const
{
    return m_blnAcc ? QStringLiteral("Accompagnatoria") : QStringLiteral("Immediata");
}

// --- layout -------------------------------------------------------------------

void frmWizAnaFatturaAccImm::buildHeaderStep()
{
    // The rows stand in the order of Tab: number and date, quote, reason,
    // customer, payment, bank, VAT code, order reference, withholding.
    SalesHeaderStep::Config config = SalesHeaderStep::invoiceConfig();
    config.line.intNumberMax = 9;
    config.line.strModifyTip = QStringLiteral("Modifica numero fattura");
    config.line.unlockedFocus = Qt::StrongFocus;
    config.place = kHeaderCode;
    config.customerRect = {204, 114, 320, 70};
    // The customer: found or not, its defaults follow.
    m_header = new SalesHeaderStep(this, 0, config,
                                   {.apply = [this](const FoundParty &p) { applyCustomer(p); },
                                    .failed = [this] { clearCustomer(); }});
    // The step owns the layout and m_hdr holds its controls for direct use. The later steps, the
    // constructor, loading and saving all read m_hdr, so nothing that touches it may run before
    // this line.
    m_hdr = m_header->controls();

    // A new invoice can be taken from a quote: its customer, payment and
    // rows are copied when its number is confirmed.
    m_fldPreventivo = SalesHeaderStep::mQuoteField(
        this, stepFrame(0), 54, kHeaderCode, config.line.intLabelW,
        [this](const QString &strNumber) { return copyQuote(strNumber); }, m_strQuoteYear);
}

// The editor works on m_rows itself, not on a copy, and notes the ids of removed rows in
// m_removedRowIds, which saveDocument passes on with the invoice. It calls back in two ways:
// afterRowsChanged brings the totals up to date, showRows redraws both grids. shareControls then
// sets this class's pointers to the editor's controls, so showRows cannot run before it.
void frmWizAnaFatturaAccImm::buildRowsStep()
{
    // The family's row editor: packages on accompanying invoices only.
    m_rowEditor = new SalesRowEditor(
        this, 1, {.blnPackages = true},
        SalesRowEditor::hooksOver(m_rows, &m_removedRowIds, m_customer, false, [this] { afterRowsChanged(); },
                                  [this](int i, bool blnScroll) { showRows(i, blnScroll); }));
    m_rowEditor->setPackagesShown(m_blnAcc);
    m_rowEditor->shareControls({&cmbTipoArticolo, &txtCodArticolo, &txtDescArticolo, &txtUnitaMisura, &m_fldQuantita,
                                &txtColli, &cmdSalva, &cmdModifica, &cmdCancella, &cmdPrecQuantita, &cmdSuccQuantita,
                                &flexMainQuantita});
}

void frmWizAnaFatturaAccImm::buildPricesStep()
{
    QWidget *f = stepFrame(2);
    // The family's price step over the invoice's rows.
    SalesPriceEditor::Config config;
    config.gridRect = QRect(10, 54, 740, 200);
    // Prices are edited in the same m_rows the row step fills, and the callback recomputes the
    // whole invoice, since expenses and VAT depend on the amounts of all the rows.
    m_priceEditor = new SalesPriceEditor(this, 2, config,
                                         SalesPriceEditor::hooksOver(m_rows, [this] { ComputeInvoiceTotals(); }));
    m_priceEditor->shareControls({&flexMainPrezzo, &m_fldPrezzo, &m_fldSconto, &cmdPrezza, &cmdPrecPrezzo,
                                  &cmdSuccPrezzo, &picFocus});
    label(f, QStringLiteral("Spese Bancarie:"), 10, 262, 100);
    m_fldSpeseBanca = amount(f, QStringLiteral("SpeseBanca"), 9, 2, 112, 262, 60, 30);
    label(f, QStringLiteral("Spese Trasporto:"), 240, 262, 100);
    m_fldTrasporto = amount(f, QStringLiteral("Trasporto"), 9, 2, 342, 262, 60, 30);
    // Leaving an expense box recomputes at once. Buttons that are clicked without that, and the
    // save, read the boxes again for themselves.
    mComputeOnExpenseLeave(m_fldSpeseBanca, m_fldTrasporto, [this] { ComputeInvoiceTotals(); });
    flexIva = grid(f, "flexIva", 5, QStringLiteral("^ |<AL. IVA |<Imponibile € |<AL. IVA % |<IVA €"), 10, 292, 500,
                   110);
    flexIva->setRows(5);
    // Column 1 holds the rate the computation used, out of sight.
    for (auto [c, w] : {std::pair{0, 800}, {1, 0}, {2, 1400}, {3, 1000}, {4, 1400}})
        flexIva->setColWidth(c, w);
    cmdModificaIva = button(f, "cmdModificaIva", QStringLiteral("&Modifica IVA"), 10, 406, 110);
    // showRows switches the button on as soon as there are rows, and off again when the last one
    // goes.
    cmdModificaIva->setEnabled(false);
    connect(cmdModificaIva, &QPushButton::clicked, this, [this] { cmdModificaIva_Click(); });
    label(f, QStringLiteral("Totale Merce:"), 520, 292, 90);
    lblTotMerce = label(f, QString(), 612, 292, 120, "lblTotMerce");
    label(f, QStringLiteral("€"), 734, 292, 12);
    label(f, QStringLiteral("Totale Fattura:"), 520, 318, 90);
    lblTotale = label(f, QString(), 612, 318, 120, "lblTotale");
    label(f, QStringLiteral("€"), 734, 318, 12);
    chkStampaScadenze = check(f, "chkStampaScadenze", QStringLiteral("S&tampa scadenze"), 520, 350, 200);
    m_priceEditor->setBusyWidgets({flexIva});
}

void frmWizAnaFatturaAccImm::buildWithholdingStep()
{
    m_withholdingStep = new SalesWithholdingStep(
        this, 3, {}, {m_fldSpeseBanca, m_fldTrasporto, flexIva, lblTotMerce, lblTotale, m_hdr.chkWithholding});
}

// Built for immediate invoices as well, though nextStep passes over it there. formLoad,
// LoadInvoice, applyCustomer and gatherHeader use its controls for both kinds, so leaving the step
// out would leave them with unset pointers.
void frmWizAnaFatturaAccImm::buildTransportStep()
{
    QWidget *f = stepFrame(4);
    CodeFieldHost *host = codeHost();
    label(f, QStringLiteral("Porto:"), 10, 24, 100);
    m_fldPorto = codeField(f, host, lookupPorto, "Porto", 24, kTransportCode, &mvntGetPorto,
                           &frmListSearchPorti::RunMe);
    label(f, QStringLiteral("Vettore:"), 10, 52, 100);
    m_fldVettore = codeField(f, host, lookupVettore, "Vettore", 52, kTransportCode, &mvntGetVettore,
                             &frmListSearchVettori::RunMe);
    label(f, QStringLiteral("Destinazione:"), 10, 80, 100);
    m_fldDestinazione = codeField(f, host, lookupDestinazione, "Destinazione", 80, kTransportCode, &mvntGetDestinazione,
                                  &frmListSearchDestinazioni::pick);
    label(f, QStringLiteral("Spedizione:"), 10, 108, 100);
    m_fldSpedizione = codeField(f, host, lookupSpedizione, "Spedizione", 108, kTransportCode, &mvntGetSpedizione,
                                &frmListSearchSpedizioni::RunMe);
    label(f, QStringLiteral("Aspetto beni:"), 10, 136, 100);
    m_fldAspBeni = codeField(f, host, lookupAspettoBene, "AspBeni", 136, kTransportCode, &mvntGetAspettoBene,
                             &frmListSearchAspettoBeni::RunMe);
    // Pasted line breaks in the notes become blanks when saved.
    mBuildTransportBoxes(f,
                         {.yNoteLabel = 164,
                          .noteRect = {120, 162, 500, 26},
                          .yPickup = 192,
                          .yStart = 220,
                          .intHourW = 70,
                          .yWeight = 248,
                          .intWeightW = 60,
                          .intSumX = 230,
                          .intSumW = 200,
                          .yPackages = 276,
                          .intPackagesMax = 10},
                         m_rows,
                         {&txtNote, &m_datRitiro, &m_datInizioTrasporto, &cmbOraInizioTrasporto, &m_fldPeso,
                          &chkSommaQuantitaArt, &txtColliTot});
    // Short names for the two halves of the weight, the whole kilograms and the decimals; the step
    // checks, the tab order and gatherHeader use them.
    txtPesoInt = m_fldPeso->txtInt();
    txtPesoDec = m_fldPeso->txtDec();
}

void frmWizAnaFatturaAccImm::buildFinishStep()
{
    QWidget *f = stepFrame(5);
    lblMessaggio = label(f, QString(), 10, 24, 700, "lblMessaggio");
    chkAnteprimaFattura = check(f, "chkAnteprimaFattura", QString(), 10, 60, 400);
    placeWaitControls(f, 10, 100);
}

// --- set-up -------------------------------------------------------------------

void frmWizAnaFatturaAccImm::formLoad()
{
    mBeginLoad();
    // Has to run before a stored invoice is loaded, as it empties the rows, the expenses, the
    // breakdown and the totals that LoadInvoice fills. The half hours are likewise in their list
    // before LoadInvoice shows the stored start time.
    ResetWizardGrids();
    fillHalfHours(cmbOraInizioTrasporto);
    const QString strLower = strKindWord().toLower();
    mShowActionTexts(lblMessaggio, QStringLiteral("Fattura ") + strKindWord(),
                     QStringLiteral("della Fattura ") + strKindWord(), QStringLiteral("fattura ") + strLower);
    // Stays false when LoadInvoice fails, and for an action other than 1 (new) or 2 (edit);
    // mEndLoad is told so.
    bool blnOpen = false;
    if (m_enmActionForm == 1) {
        mSetDateToday(m_hdr.date, currentSession().intFiscalYear);
        m_hdr.chkWithholding->setVisible(currentSession().blnWithholding);
        m_hdr.chkWithholding->setChecked(currentSession().blnWithholding);
        txtPesoDec->setText(QStringLiteral("00"));
        chkStampaScadenze->setChecked(true);
        mShowNextNumber(m_hdr.txtNumber, &nextInvoiceNumberText);
        blnOpen = true;
    } else if (m_enmActionForm == 2) {
        m_header->openStored({m_fldPreventivo->txtCod()});
        mHideFindButton(m_fldPreventivo->cmdTrova());
        txtPesoDec->setText(QStringLiteral("00"));
        blnOpen = LoadInvoice();
    }
    chkAnteprimaFattura->setText(QStringLiteral("&Visualizza anteprima fattura ") + strLower);
    mEndLoad(blnOpen);
}

// --- steps --------------------------------------------------------------------

int frmWizAnaFatturaAccImm::nextStep(int intFrom, bool blnForward) const
{
    // The withholding step only while the header's box is ticked, the
    // transport step only for "ACC".
    QList<int> lstHidden;
    if (!m_hdr.chkWithholding->isChecked())
        lstHidden << 3;
    if (!m_blnAcc)
        lstHidden << 4;
    // With both steps hidden, as for an immediate invoice without withholding, forward from 2
    // leads to 5 and back from 5 to 2. An accompanying one without withholding goes from 2 to 4.
    return mintStepOver(intFrom, blnForward, 5, lstHidden);
}

// Gives the checks to pass before step intStep is shown, so those for 1 concern the header and
// those for 2 the rows. From 3 on they add up: 4 has those of 3 and the withholding check, 5 has
// all of these and its own. A jump over hidden steps therefore still runs the checks gathered up
// to its target. Each one is a closure that reads the boxes when it runs, and some also complete
// what was typed.
QList<WizardCheck> frmWizAnaFatturaAccImm::stepChecks(int intStep)
{
    QList<WizardCheck> checks;
    auto add = [&checks](std::function<bool()> fn, int intMsg, const QString &strAt, QWidget *focus) {
        checks.append({std::move(fn), intMsg, strAt, focus});
    };
    const auto trimmed = [](QLineEdit *t) { return t->text().trimmed(); };
    if (intStep == 1) {
        checks << mPendingCodeCheck();
        checks << m_header->checks();
        // A new invoice's payment term must stand in its master; a stored
        // invoice keeps the one it was saved with until the user types
        // another (looked up by the first check).
        add([this] {
            if (m_enmActionForm == 2)
                return true;
            // Marking the term as pending makes the resolver look it up even if the user has not
            // touched it, as when it came from the customer's defaults or from a quote.
            codeHost()->setPending(lookupPagamento);
            return ResolveInvoiceCode(true);
        }, 0, {}, m_hdr.payment->txtCod());
        // The stored rows are read once per opening, whatever the grid shows.
        add([this] { return mblnRowsAtHand([this] { return LoadInvoiceRows(); }); }, 170, {}, nullptr);
        return checks;
    }
    if (intStep == 2) {
        // One row that is not a comment is enough. An invoice of two comment rows fails here just
        // as one without rows does.
        add([this] {
            for (const InvoiceRow &r : m_rows)
                if (!r.isComment())
                    return true;
            return false;
        }, 163, {}, txtDescArticolo);
        return checks;
    }
    // Steps 3 to 5: every article row priced, a total above 0.
    add([this] {
        // Only an empty price fails; a price of zero passes, so a free article can stand beside
        // priced ones. The check on the total below stops an invoice in which everything is free.
        for (const InvoiceRow &r : m_rows)
            if (!r.isComment() && r.price.isEmpty())
                return false;
        return true;
    }, 180, {}, picFocus);
    // The label shows the total with dots between the thousands, and these are taken out before
    // the conversion: "1.234,56" becomes "1234,56".
    add([this] { return mvntConvertDecimal(QString(lblTotale->text()).remove(QLatin1Char('.')), 0).toDouble() > 0; }, 262, {}, picFocus);
    if (intStep == 3)
        return checks;
    checks << m_withholdingStep->check();
    if (intStep == 4)
        return checks;
    // Step 5: the pick-up date (a two-digit year completed first), the
    // weight (its decimals completed) and the parcels.
    QLineEdit *day = m_datRitiro->txtDay();
    // Three empty boxes mean no pick-up date and pass; once one is filled, all three must make a
    // valid date. The completed year is written back to its box, "24" becoming "2024", so that the
    // comparison below and gatherHeader read four digits.
    add([this] {
        QLineEdit *year = m_datRitiro->txtYear();
        const bool blnAny = !m_datRitiro->strDay().trimmed().isEmpty() || !m_datRitiro->strMonth().trimmed().isEmpty()
                            || !year->text().trimmed().isEmpty();
        if (!blnAny)
            return true;
        if (year->text().size() == 2)
            year->setText(QStringLiteral("20") + year->text());
        return !mstrFormatShortDate(m_datRitiro->strDay(), m_datRitiro->strMonth(), year->text()).isEmpty();
    }, 160, {}, day);
    // Compares real dates and relies on the check above for a complete year. A pick-up on the day
    // of the invoice passes, one on the day before does not.
    add([this] {
        if (m_datRitiro->strDay().trimmed().isEmpty() && m_datRitiro->strMonth().trimmed().isEmpty()
            && m_datRitiro->strYear().trimmed().isEmpty())
            return true;
        const QDate invoice = invoiceDate(m_hdr.date->strDay(), m_hdr.date->strMonth(),
                                          m_hdr.date->strYear().toInt());
        const QDate pickup = invoiceDate(m_datRitiro->strDay(), m_datRitiro->strMonth(), m_datRitiro->strYear().toInt());
        return invoice <= pickup;
    }, 186, {}, day);
    // The two digit checks stand before the completion below, which converts the whole part with
    // toLongLong: text that is not a number would silently become 0 there.
    add([=, this] { return trimmed(txtPesoInt).isEmpty() || isDigits(trimmed(txtPesoInt)); }, 161,
        QStringLiteral("Peso Kg"), txtPesoInt);
    add([=, this] { return trimmed(txtPesoDec).isEmpty() || isDigits(trimmed(txtPesoDec)); }, 161,
        QStringLiteral("Peso Kg"), txtPesoDec);
    // Completes the decimals and lets the step go on in each case. Whole part 12 without decimals
    // gets "00"; 12 and "5" make "12,5", and the decimals become "50"; an empty whole part with
    // "5" counts as "0,5" and also gives "50". A weight with no digit other than 0 is left as
    // typed, because strDigits is then empty.
    add([this] {
        QString strWeight = txtPesoInt->text().trimmed().isEmpty()
                                ? QString()
                                : QString::number(txtPesoInt->text().trimmed().toLongLong());
        if (!txtPesoDec->text().trimmed().isEmpty())
            strWeight = (strWeight.isEmpty() ? QStringLiteral("0") : strWeight) + QLatin1Char(',')
                        + txtPesoDec->text().trimmed();
        QString strDigits = strWeight;
        strDigits.remove(QLatin1Char(',')).remove(QLatin1Char('0'));
        if (!strDigits.isEmpty()) {
            if (!strWeight.contains(QLatin1Char(',')))
                txtPesoDec->setText(txtPesoDec->text() + QStringLiteral("00"));
            else
                while (txtPesoDec->text().size() < 2)
                    txtPesoDec->setText(txtPesoDec->text() + QLatin1Char('0'));
        }
        return true;
    }, 0, {}, nullptr);
    add([=, this] { return trimmed(txtColliTot).isEmpty() || isDigits(trimmed(txtColliTot)); }, 161,
        QStringLiteral("Colli Tot."), txtColliTot);
    return checks;
}

void frmWizAnaFatturaAccImm::prepareStep(int intStep)
{
    // Each of these two steps is refreshed on entry, because the rows or amounts it shows may have
    // changed since it was last open.
    if (intStep == 2) {
        m_priceEditor->ShowPriceRow(false);
    } else if (intStep == 3) {
        m_withholdingStep->prepare();
    }
}

QList<QWidget *> frmWizAnaFatturaAccImm::stepTabOrder(int intStep) const
{
    switch (intStep) {
    // The tab stops of each step, in order; the number, quote and customer
    // of a stored invoice are locked and never among them.
    case 0:
        return m_header->tabStops(m_enmActionForm == 1 ? QList<QWidget *>{m_fldPreventivo->txtCod()}
                                                       : QList<QWidget *>{});
    case 1: {
        QList<QWidget *> order = {flexMainQuantita, txtCodArticolo, txtDescArticolo, m_fldQuantita->txtInt()};
        // The unit is a stop only while its box can be typed in; the list is built anew for each
        // call, so it follows the state of the box.
        if (!txtUnitaMisura->isReadOnly())
            order << txtUnitaMisura;
        order << txtColli << cmbTipoArticolo << cmdSalva << cmdModifica << cmdCancella << cmdPrecQuantita
              << cmdSuccQuantita;
        return order;
    }
    case 2:
        return m_priceEditor->tabStops()
               << m_fldSpeseBanca->txtInt() << m_fldTrasporto->txtInt() << cmdModificaIva << chkStampaScadenze;
    case 3:
        return m_withholdingStep->tabStops();
    case 4:
        return {m_fldPorto->txtCod(),         m_fldVettore->txtCod(),  m_fldDestinazione->txtCod(),
                m_fldSpedizione->txtCod(),    m_fldAspBeni->txtCod(),  txtNote,
                m_datRitiro->txtDay(),        m_datInizioTrasporto->txtDay(), cmbOraInizioTrasporto,
                txtPesoInt,                   chkSommaQuantitaArt,     txtColliTot};
    default:
        return {chkAnteprimaFattura};
    }
}

QWidget *frmWizAnaFatturaAccImm::stepFirstField(int intStep) const
{
    switch (intStep) {
    case 0: return m_header->firstField();
    case 1:
        // The code comes first only for the first row kind, and only while its box is enabled;
        // otherwise the row is entered by its description.
        return cmbTipoArticolo->currentIndex() == 0 && txtCodArticolo->isEnabled()
                   ? static_cast<QWidget *>(txtCodArticolo)
                   : txtDescArticolo;
    case 2: return m_priceEditor->firstField();
    case 3: return m_withholdingStep->firstField();
    case 4: return m_fldPorto->txtCod();
    default: return chkAnteprimaFattura;
    }
}

// --- header -------------------------------------------------------------------

void frmWizAnaFatturaAccImm::clearCustomer()
{
    // Boxes and kept records are emptied in pairs, because gatherHeader takes codes and
    // descriptions from the boxes but the bank's details from its record. The rows, the totals,
    // the freight term and the carrier stay as they are.
    m_customer.reset();
    mShowCustomerText(m_hdr.txtCustomer, QString());
    m_hdr.customer->txtCod()->clear();
    m_hdr.payment->mClear();
    m_payment.reset();
    m_hdr.bank->mClear();
    m_bank.reset();
    m_hdr.vat->mClear();
    m_vat.reset();
    // Comes last, so that the codes emptied here do not wait for a lookup as if the user had
    // changed them.
    codeHost()->clearPending();
}

DbRows frmWizAnaFatturaAccImm::copyQuote(const QString &strNumber)
{
    // The year of a quote picked in its list; the working year otherwise.
    const std::optional<FoundQuote> found = mFindQuoteToCopy(strNumber, m_strQuoteYear);
    // An unknown quote drops only the link to the one copied before. The customer, payment and
    // rows already on screen stay, and the empty result tells the field that nothing was found.
    if (!found) {
        m_quote.reset();
        return {};
    }
    const FoundQuote &q = *found;
    m_quote = q;
    const QString strDate = quoteDateText(q);

    // The customer as the quote stored it, then as the master holds it now
    // (with its defaults) when it still exists.
    FoundParty party;
    party.id = q.customerId;
    party.name = q.customerName;
    party.address = q.address;
    party.phone = q.phone;
    party.vatNumber = q.vatNumber;
    party.taxCode = q.customerTaxCode;
    party.priceListCode = q.priceListCode;
    party.deliveryAddress = q.deliveryAddress;
    party.invoiceAddress = q.sendAddress;
    showCustomer(party);
    DbError err;
    // A customer no longer in the master keeps the data the quote stored, without new defaults.
    // For one still there applyCustomer also sets the customer's own payment term, which is why
    // the quote's term has to be written after this.
    if (auto current = findCustomer(DbConn{}, QString::number(q.customerId), err))
        applyCustomer(*current);

    // The quote's payment term; an empty one leaves the field empty.
    if (q.paymentDescription.isEmpty()) {
        m_hdr.payment->mClear();
        m_payment.reset();
    } else {
        m_hdr.payment->mShow(q.paymentCode, q.paymentDescription);
        // The record is made from the quote's own code, text and due dates, not read again from
        // the payment master.
        m_payment = FoundPaymentTerm{q.paymentCode, mstrCapitalize(q.paymentDescription), q.dueDates};
    }

    // Its rows replace every row entered so far.
    codeHost()->clearPending();
    // Clears the expenses, the breakdown and the totals along with the rows, so that figures of an
    // earlier quote do not mix with the new rows. It must come before m_rows is filled, since it
    // empties that list too.
    ResetWizardGrids();
    m_rows = rowsFromQuote(q.lines);
    if (!m_rows.isEmpty()) {
        // Set before the recomputation, because showRows without an index keeps the row each grid
        // stands on; both grids then open on the first copied row.
        flexMainQuantita->setRow(1);
        flexMainPrezzo->setRow(1);
        afterRowsChanged();
        m_priceEditor->ShowPriceRow(true);
    }
    m_hdr.txtOrderRef->setText(quoteReferenceText(q.number, strDate));
    // One row of two columns, the number and the date, which the quote field shows as code and
    // description.
    return DbRows::fromColumns({{QString::number(q.number)}, {strDate}});
}

// Joins the parts as the quote holds them, without padding: "05", "03" and 2024 give "05/03/2024".
// The same text goes into the order reference, the quote field and the saved header, so a change
// of format shows in all three.
QString frmWizAnaFatturaAccImm::quoteDateText(const FoundQuote &q)
{
    return q.day + QLatin1Char('/') + q.month + QLatin1Char('/') + QString::number(q.year);
}

void frmWizAnaFatturaAccImm::showCustomer(const FoundParty &p)
{
    // The record kept for the customer has its names, streets, towns and
    // provinces capitalised, as the invoice stores them.
    m_customer = p;
    for (QString *t : {&m_customer->name, &m_customer->address.street, &m_customer->address.town,
                       &m_customer->address.province, &m_customer->deliveryAddress.street,
                       &m_customer->deliveryAddress.town, &m_customer->deliveryAddress.province,
                       &m_customer->invoiceAddress.street, &m_customer->invoiceAddress.town,
                       &m_customer->invoiceAddress.province})
        *t = mstrCapitalize(*t);
    // The box gets the data as passed in, while m_customer holds the capitalised copy. Saving
    // reads the copy, so the text on screen can differ from the stored one in its capitals.
    mShowCustomerText(m_hdr.txtCustomer, customerDescriptionText(p.name, p.address.street, p.address.postCode,
                                                              p.address.town, p.address.province, p.vatNumber,
                                                              p.taxCode));
    m_hdr.customer->txtCod()->setText(QString::number(p.id));
}

void frmWizAnaFatturaAccImm::applyCustomer(const FoundParty &p)
{
    showCustomer(p);
    // Each default replaces what the field held; a missing one empties it.
    DbError err;
    // Fills the payment, bank and VAT boxes first; the records are read afterwards, and whether a
    // bank is read at all depends on the code its box then shows.
    m_header->showCustomerDefaults(p);
    m_payment = p.paymentDescription.isEmpty() ? std::nullopt : findPaymentTerm(DbConn{}, p.paymentCode, err);
    m_bank = m_hdr.bank->strCode().isEmpty() ? std::nullopt : findBank(DbConn{}, QString::number(p.bankId), err);
    m_vat = p.vatDescription.isEmpty() ? std::nullopt : findVatCode(DbConn{}, p.vatCode, err);
    // Rows that cannot be read for the totals end the customer's defaults
    // here: the freight term and the carrier keep what they held.
    if (!recomputeAfterHeaderLookup()) {
        codeHost()->clearPending();
        return;
    }
    // Reached only when the totals could be brought up to date or there were none to update.
    m_fldPorto->mShowOrClear(p.freightCode, p.freightDescription);
    m_fldVettore->mShowOrClear(p.carrierCode, p.carrierName);
    codeHost()->clearPending();
}

bool frmWizAnaFatturaAccImm::ResolveInvoiceCode(bool blnShowMsg)
{
    Q_UNUSED(blnShowMsg);
    return codeHost()->ResolveCodeFields();
}

// The record of a field's code as its finder reads it; none for an empty code.
template <class Record, class Finder>
static void readRecordOf(std::optional<Record> &record, const CodeField *fld, Finder find)
{
    DbError err;
    const QString strCode = fld->txtCod()->text().trimmed();
    record = strCode.isEmpty() ? std::nullopt : find(DbConn{}, strCode, err);
}

void frmWizAnaFatturaAccImm::readRecord(LookupKind kind)
{
    // A record is kept only where more than the code and description is needed later, such as the
    // bank's account data, the rate of a VAT code or the address of a destination. For the other
    // fields the two boxes hold all that gatherHeader saves.
    switch (kind) {
    case lookupPagamento: readRecordOf(m_payment, m_hdr.payment, &findPaymentTerm); break;
    case lookupBanca: readRecordOf(m_bank, m_hdr.bank, &findBank); break;
    case lookupCausale: readRecordOf(m_reason, m_hdr.reason, &findTransportReason); break;
    case lookupDestinazione: readRecordOf(m_destination, m_fldDestinazione, &findDestination); break;
    case lookupCodiceIva:
        readRecordOf(m_vat, m_hdr.vat, &findVatCode);
        // Only a code that was found recomputes the totals. Without a record the totals on screen
        // stay until the next change of rows or expenses.
        if (m_vat)
            recomputeAfterHeaderLookup();
        break;
    default:
        break;
    }
}

// Three cases: stored rows not read yet are read and then computed; totals not shown yet need
// nothing, and the answer is true; totals on screen are computed again. False comes only from rows
// that could not be read, and applyCustomer then stops.
bool frmWizAnaFatturaAccImm::recomputeAfterHeaderLookup()
{
    // Only totals already shown are computed again; a stored invoice whose
    // rows were not read yet reads them first.
    if (blnStoredRowsUnread()) {
        if (!LoadInvoiceRows()) {
            mintShowMessage(170);
            // The new VAT code is taken back, since the stored totals were not computed with it
            // and would otherwise stand beside it as if they were.
            m_hdr.vat->mClear();
            m_vat.reset();
            return false;
        }
    } else if (!m_blnTotalsShown) {
        return true;
    }
    ComputeInvoiceTotals();
    return true;
}

// --- rows ---------------------------------------------------------------------

void frmWizAnaFatturaAccImm::ResetWizardGrids()
{
    // Puts the editor back to adding before the list is emptied, so that it does not go on editing
    // a row that no longer exists. The removed ids go together with the rows, as they belong to
    // the same list.
    m_rowEditor->SetRowAddMode();
    m_rows.clear();
    m_removedRowIds.clear();
    showRows();
    m_breakdown = VatBreakdown{};
    // Keeps recomputeAfterHeaderLookup from computing an invoice without rows when a customer or
    // VAT code is chosen; the next ComputeInvoiceTotals that reads its expenses sets the flag
    // again.
    m_blnTotalsShown = false;
    showBreakdown();
    for (AmountField *fld : {m_fldSpeseBanca, m_fldTrasporto}) {
        fld->txtInt()->clear();
        fld->txtDec()->setText(QStringLiteral("00"));
    }
    m_withholdingStep->reset();
    lblTotMerce->clear();
    lblTotale->clear();
}

// Redraws both grids from m_rows. intCurrent is an index into m_rows, and row 0 of a grid holds
// the headings, so index 2 is grid row 3; a negative index leaves each grid on the row it had.
void frmWizAnaFatturaAccImm::showRows(int intCurrent, bool blnScroll)
{
    // The current rows are read before setRows, because a changed row count can move them.
    const int intQtyRow = intCurrent >= 0 ? intCurrent + 1 : flexMainQuantita->row();
    const int intPriceRow = intCurrent >= 0 ? intCurrent + 1 : flexMainPrezzo->row();
    // At least two rows remain, the headings and one line. With no invoice rows that line is
    // blanked just below and the tag "empty" marks it as not being a row.
    flexMainQuantita->setRows(std::max<int>(2, int(m_rows.size()) + 1));
    flexMainPrezzo->setRows(std::max<int>(2, int(m_rows.size()) + 1));
    for (int c = 0; c < qCols; ++c)
        flexMainQuantita->setTextMatrix(1, c, QString());
    for (int c = 0; c < pCols; ++c)
        flexMainPrezzo->setTextMatrix(1, c, QString());
    for (int i = 0; i < m_rows.size(); ++i) {
        const InvoiceRow &r = m_rows.at(i);
        const int g = i + 1;
        const QStringList qty = {QString::number(r.id), r.kind, r.articleCode, r.description, r.unit, r.quantity,
                                 r.packages};
        for (int c = 0; c < qCols; ++c)
            flexMainQuantita->setTextMatrix(g, c, qty.at(c));
        const QStringList price = {QString::number(r.id), r.kind, r.articleCode, r.description, r.unit, r.quantity,
                                   r.price, r.discount, r.amount};
        for (int c = 0; c < pCols; ++c)
            flexMainPrezzo->setTextMatrix(g, c, price.at(c));
    }
    const QString strTag = m_rows.isEmpty() ? QStringLiteral("empty") : QString();
    cmdModificaIva->setEnabled(!m_rows.isEmpty());
    // While the editor's timer runs, the quantity grid is left as it is, so a redraw in between
    // does not switch it on too early.
    if (!m_rowEditor->tmrListEnable()->isActive())
        flexMainQuantita->setEnabled(!m_rows.isEmpty());
    flexMainPrezzo->setEnabled(!m_rows.isEmpty());
    flexMainQuantita->setTag(strTag);
    flexMainPrezzo->setTag(strTag);
    const int intLast = std::max<int>(1, int(m_rows.size()));
    flexMainQuantita->setRow(std::clamp(intQtyRow, 1, intLast));
    flexMainPrezzo->setRow(std::clamp(intPriceRow, 1, intLast));
    m_rowEditor->setRowButtonsEnabled(!m_rows.isEmpty());
    m_priceEditor->setRowsHeld(!m_rows.isEmpty());
    // A row the editor stored or took: the price row follows it.
    if (intCurrent >= 0)
        m_priceEditor->ShowPriceRow(blnScroll);
}

// Follows each change the row editor makes, and the copying of a quote. On an accompanying invoice
// the parcel total is replaced by the sum from the rows, even if another figure was typed; the
// weight follows the quantities only while its box is ticked.
void frmWizAnaFatturaAccImm::afterRowsChanged()
{
    if (m_blnAcc) {
        txtColliTot->setText(packagesTotalOf(m_rows));
        if (chkSommaQuantitaArt->isChecked())
            SumQuantitiesIntoWeight();
    }
    ComputeInvoiceTotals();
}

void frmWizAnaFatturaAccImm::SumQuantitiesIntoWeight()
{
    mShowWeightFromQuantities(m_fldPeso, m_rows);
}

void frmWizAnaFatturaAccImm::recomputeIfExpensesChanged()
{
    // Only a change recomputes: a split of the VAT made since the last
    // computation stays.
    if (mblnExpensesChanged(m_fldSpeseBanca, m_fldTrasporto))
        ComputeInvoiceTotals();
}

// The one place where totals are made. It returns false only for expenses that cannot be read;
// otherwise rows, breakdown, labels and grids all come from the same result and agree with each
// other.
bool frmWizAnaFatturaAccImm::ComputeInvoiceTotals()
{
    // An expense that is not a number is reported and leaves every amount
    // as it was; it is reported once for each change of the boxes.
    double dblBank = 0;
    double dblTransport = 0;
    if (!mblnReadExpenses(m_fldSpeseBanca, m_fldTrasporto, dblBank, dblTransport)) {
        // The rows themselves may have changed, so the grids are redrawn even though the amounts
        // stay.
        showRows();
        return false;
    }
    m_blnTotalsShown = true;
    DocumentVatCode code;
    // Without a VAT record the code keeps its default state, and the computation runs all the
    // same.
    if (m_vat) {
        code.present = true;
        code.description = mstrCapitalize(m_vat->description);
        code.rate = m_vat->rate;
        code.outOfScope = m_vat->outOfScope;
    }
    m_totals = computeInvoiceTotals(m_rows, dblBank, dblTransport, code, currentSession().intDecMoney);
    // The computed rows replace the entered ones, because the amount of each row is part of the
    // result. The breakdown on the next line is replaced as well, and with it a VAT split made by
    // hand.
    m_rows = m_totals.rows;
    m_breakdown = m_totals.breakdown;
    // These two labels are more than display: gatherHeader saves their text as the goods total and
    // the invoice total, and the step check for a total above 0 reads the second. A change in
    // their format reaches both.
    lblTotMerce->setText(m_totals.goodsText);
    lblTotale->setText(m_totals.totalText);
    showBreakdown();
    showRows();
    return true;
}

void frmWizAnaFatturaAccImm::cmdModificaIva_Click()
{
    // The split starts from the totals of the expenses as typed now.
    recomputeIfExpensesChanged();
    // The split works on m_breakdown as well as on the grid and the label, and it is this member
    // that gatherHeader saves. It lasts until the next ComputeInvoiceTotals.
    mSplitVatShown(flexMainPrezzo, flexIva, lblTotale, m_breakdown);
}

void frmWizAnaFatturaAccImm::showBreakdown()
{
    mShowVatBreakdown(flexIva, m_breakdown);
}

// --- load and save ------------------------------------------------------------

bool frmWizAnaFatturaAccImm::LoadInvoice()
{
    const InvoiceLoadResult res = InvoiceStore::load(m_strNumDoc.toLongLong(), currentSession().intFiscalYear);
    if (!mblnLoadFound(res, InvoiceMessage::kNotFound))
        return false;
    const InvoiceHeader &h = res.header;
    // Kept whole, because gatherHeader starts from it: what has no box of its own is then written
    // back as it was read.
    m_loaded = h;
    m_hdr.txtNumber->setText(QString::number(h.number));
    mShowDate(m_hdr.date, h.day, h.month, h.year);
    m_hdr.reason->mShow(h.reasonCode, h.reason);
    DbError err;
    // The box shows the reason as the invoice stored it, while the record comes from the master.
    // The payment term below is treated in the same way.
    m_reason = findTransportReason(DbConn{}, h.reasonCode, err);
    m_hdr.customer->txtCod()->setText(QString::number(h.customerId));
    // The customer as the invoice stored it: the master's current data come
    // only with the refresh (199).
    FoundParty stored;
    stored.id = h.customerId;
    stored.name = h.customerName;
    stored.address = {h.customerAddress, h.customerPostcode, h.customerTown, h.customerProvince};
    stored.phone = h.customerPhone;
    stored.vatNumber = h.customerVatNumber;
    stored.taxCode = h.customerTaxCode;
    stored.priceListCode = h.priceListCode;
    stored.deliveryAddress = {h.deliveryAddress, h.deliveryPostcode, h.deliveryTown, h.deliveryProvince};
    stored.invoiceAddress = {h.dispatchAddress, h.dispatchPostcode, h.dispatchTown, h.dispatchProvince};
    showCustomer(stored);
    m_hdr.payment->mShow(h.paymentCode, h.payment);
    m_payment = findPaymentTerm(DbConn{}, h.paymentCode, err);
    // The bank as the invoice keeps it, whatever its master says now.
    m_hdr.bank->mShow(h.bankId ? QString::number(h.bankId) : QString(), h.bank);
    m_bank.reset();
    // A bank name without an id still counts as a bank, so its details are kept when the invoice
    // is saved again.
    if (h.bankId || !h.bank.isEmpty())
        m_bank = FoundBank{h.bankId,         h.bank,       QString(),          h.bankAbi, h.bankCab,
                           h.bankAccount,    h.bankCin,    h.bankCountryCode, h.bankCheckDigits};
    // The VAT code as the invoice keeps it: its description and slot 1's
    // rate (none, out of scope, when that rate is "0").
    const DocumentVatCode code = vatCodeOf(h);
    m_hdr.vat->mShow(h.vatCode, h.vatDescription);
    m_vat = FoundVatCode{h.vatCode, code.description, code.rate, code.outOfScope, QString()};
    m_hdr.txtOrderRef->setText(h.orderReference);
    if (h.quoteNumber > 0)
        m_fldPreventivo->mShow(QString::number(h.quoteNumber), h.quote);
    // An invoice that was saved with withholding shows the box even if the session no longer uses
    // it; otherwise the user could not untick it, and nextStep would still lead to the withholding
    // step.
    m_hdr.chkWithholding->setVisible(h.withholding || currentSession().blnWithholding);
    m_hdr.chkWithholding->setChecked(h.withholding);
    chkStampaScadenze->setChecked(h.printDueDates);
    mShowStoredAmount(m_fldSpeseBanca, h.bankExpenses);
    mShowStoredAmount(m_fldTrasporto, h.transportExpenses);
    // The stored breakdown and totals are shown as they are, not computed, which preserves a VAT
    // split made by hand. The flag is set although m_rows is still empty, so
    // recomputeAfterHeaderLookup has to test for unread rows before it looks at the flag.
    m_breakdown = breakdownAsShown(h);
    m_blnTotalsShown = true;
    showBreakdown();
    lblTotMerce->setText(h.goodsTotal);
    lblTotale->setText(h.total);
    if (h.withholding)
        m_withholdingStep->showStored(h.goodsTotal, h.withholdingBase, h.withholdingRate, h.withholdingAmount,
                                      h.netToPay);
    m_fldPorto->mShow(h.freightCode, h.freight);
    m_fldVettore->mShow(h.carrierCode, h.carrier);
    m_fldDestinazione->mShow(h.destinationCode, h.destination);
    // The destination as stored, with the delivery address the invoice keeps.
    m_destination.reset();
    if (!h.destinationCode.isEmpty())
        m_destination = FoundDestination{h.destinationCode, h.destination,
                                         {h.deliveryAddress, h.deliveryPostcode, h.deliveryTown, h.deliveryProvince}};
    m_fldSpedizione->mShow(h.shipmentCode, h.shipment);
    m_fldAspBeni->mShow(h.goodsAppearanceCode, h.goodsAppearance);
    // Set before the stored weight and parcels are shown, so that whatever the tick sets off, the
    // stored figures are the last to be written.
    chkSommaQuantitaArt->setChecked(h.sumQuantitiesIntoWeight);
    m_datRitiro->txtDay()->setText(h.pickupDay);
    m_datRitiro->txtMonth()->setText(h.pickupMonth);
    m_datRitiro->txtYear()->setText(h.pickupYear);
    mShowStoredTransportStart(m_datInizioTrasporto, cmbOraInizioTrasporto, h.transportStartDate,
                              h.transportStartTime);
    mShowStoredAmount(m_fldPeso, h.weight);
    // A count of 0 is shown as an empty box, which gatherHeader turns back into 0.
    txtColliTot->setText(h.packages ? QString::number(h.packages) : QString());
    mSetMultiLineText(txtNote, h.notes);
    return true;
}

bool frmWizAnaFatturaAccImm::LoadInvoiceRows()
{
    // A failed read shows its error; an invoice stored without rows reads
    // as rows that cannot be read, and its callers show 170 for both.
    const InvoiceRowsResult res = InvoiceStore::loadRows(m_strNumDoc.toLongLong(), currentSession().intFiscalYear);
    if (res.status == InvoiceStatus::Failed)
        mShowDbError(res.error);
    if (res.status != InvoiceStatus::Found)
        return false;
    m_rows = res.rows;
    // Set only after a successful read, so a failed one can be tried again at the next attempt to
    // leave the header.
    m_blnRowsLoaded = true;
    // The stored totals and breakdown stay until a change recomputes them;
    // the first row is the current one of both grids, selected across the
    // quantity grid's columns as the price grid's.
    showRows(0);
    mSelectGridRow(flexMainQuantita, true, 0);
    return true;
}

// Builds the header to be saved from the controls, the kept records and the totals on screen, and
// changes none of them. It does no checking, so the step checks and those at the start of
// saveDocument have to come first.
InvoiceHeader frmWizAnaFatturaAccImm::gatherHeader() const
{
    // For an edited invoice this is the header as read, and the lines below overwrite only what
    // the wizard can change.
    InvoiceHeader h = m_loaded;
    // A code emptied by hand leaves no record behind.
    // The bank's texts are those of the record kept for its code (read by
    // the lookup, or the invoice's own for a loaded one).
    const std::optional<FoundBank> &bank = m_bank;
    // The record counts only while its code is in the box; without one, the destination's code and
    // text are saved empty and the address falls back to the customer's.
    const std::optional<FoundDestination> destination =
        m_fldDestinazione->txtCod()->text().trimmed().isEmpty() ? std::nullopt : m_destination;
    if (m_enmActionForm == 2)
        h.id = m_strIdentityDoc.toLongLong();
    h.number = m_hdr.txtNumber->text().trimmed().toLongLong();
    h.day = twoDigitText(m_hdr.date->strDay().trimmed());
    h.month = twoDigitText(m_hdr.date->strMonth().trimmed());
    h.year = m_hdr.date->strYear().toInt();
    h.kind = invoiceKindText(m_blnAcc ? InvoiceKind::Accompanying : InvoiceKind::Immediate);
    h.reasonCode = m_hdr.reason->txtCod()->text().trimmed();
    h.reason = m_hdr.reason->txtDes()->text();
    if (m_customer) {
        const FoundParty &p = *m_customer;
        mPutCustomer(h, p);
        // Only one of the two addresses is filled. An accompanying invoice gets the delivery
        // address and an empty dispatch address; an immediate one gets an empty delivery address
        // and the customer's invoice address for dispatch.
        const PostalAddress empty;
        // An "ACC" invoice goes to its destination when it has one, else to
        // the customer's delivery address.
        const PostalAddress &dest = !m_blnAcc ? empty : destination ? destination->address : p.deliveryAddress;
        h.deliveryAddress = dest.street;
        h.deliveryPostcode = dest.postCode;
        h.deliveryTown = dest.town;
        h.deliveryProvince = dest.province;
        const PostalAddress &disp = m_blnAcc ? empty : p.invoiceAddress;
        h.dispatchAddress = disp.street;
        h.dispatchPostcode = disp.postCode;
        h.dispatchTown = disp.town;
        h.dispatchProvince = disp.province;
    }
    h.paymentCode = m_hdr.payment->txtCod()->text().trimmed();
    h.payment = m_hdr.payment->txtDes()->text();
    // An empty code converts to 0, which LoadInvoice shows as an empty box again.
    h.bankId = m_hdr.bank->txtCod()->text().trimmed().toLongLong();
    h.bank = bank ? m_hdr.bank->txtDes()->text() : QString();
    h.bankAbi = bank ? bank->abi : QString();
    h.bankCab = bank ? bank->cab : QString();
    h.bankAccount = bank ? bank->accountNumber : QString();
    h.bankCin = bank ? bank->cin : QString();
    h.bankCountryCode = bank ? bank->countryCode : QString();
    h.bankCheckDigits = bank ? bank->checkDigits : QString();
    h.vatCode = m_hdr.vat->txtCod()->text().trimmed();
    h.vatDescription = m_hdr.vat->txtDes()->text();
    h.orderReference = m_hdr.txtOrderRef->text();
    // Runs for a new invoice only: m_quote is set by copyQuote and is empty when editing, so an
    // edited invoice keeps the quote link that came with m_loaded.
    if (m_enmActionForm == 1) {
        // The quote the invoice was taken from, while its number stands.
        const bool blnQuote = m_quote && !m_fldPreventivo->txtCod()->text().trimmed().isEmpty();
        h.quoteNumber = blnQuote ? m_quote->number : 0;
        h.quoteYear = blnQuote ? m_quote->year : 0;
        h.quote = blnQuote ? quoteDateText(*m_quote) : QString();
    }
    h.freightCode = m_fldPorto->txtCod()->text().trimmed();
    h.freight = m_fldPorto->txtDes()->text();
    h.carrierCode = m_fldVettore->txtCod()->text().trimmed();
    h.carrier = m_fldVettore->txtDes()->text();
    h.destinationCode = destination ? m_fldDestinazione->txtCod()->text().trimmed() : QString();
    h.destination = destination ? m_fldDestinazione->txtDes()->text() : QString();
    h.shipmentCode = m_fldSpedizione->txtCod()->text().trimmed();
    h.shipment = m_fldSpedizione->txtDes()->text();
    h.goodsAppearanceCode = m_fldAspBeni->txtCod()->text().trimmed();
    h.goodsAppearance = m_fldAspBeni->txtDes()->text();
    h.notes = oneLineNotes(mstrMultiLineText(txtNote));
    h.pickupDay = twoDigitText(m_datRitiro->strDay());
    h.pickupMonth = twoDigitText(m_datRitiro->strMonth());
    h.pickupYear = m_datRitiro->strYear().trimmed();
    h.weight = storedWeightText(txtPesoInt->text().trimmed(), txtPesoDec->text().trimmed());
    h.packages = txtColliTot->text().trimmed().toLongLong();
    h.goodsTotal = lblTotMerce->text();
    h.bankExpenses = readUnsignedAmount(m_fldSpeseBanca->txtInt()->text(), m_fldSpeseBanca->txtDec()->text()).storedText();
    h.transportExpenses =
        readUnsignedAmount(m_fldTrasporto->txtInt()->text(), m_fldTrasporto->txtDec()->text()).storedText();
    h.vat = m_breakdown;
    h.total = lblTotale->text();
    h.sumQuantitiesIntoWeight = m_blnAcc && chkSommaQuantitaArt->isChecked();
    h.withholding = m_hdr.chkWithholding->isChecked();
    // The step may still hold a result from before the header's box was unticked, so the four
    // texts are saved empty unless the box is ticked now.
    const WithholdingResult &w = m_withholdingStep->result();
    h.withholdingBase = h.withholding ? w.storedBase() : QString();
    h.withholdingRate = h.withholding ? w.storedRate() : QString();
    h.withholdingAmount = h.withholding ? w.amountShown : QString();
    h.netToPay = h.withholding ? w.netToPayShown : QString();
    h.printDueDates = chkStampaScadenze->isChecked();
    h.transportStartDate = transportStartDateText(m_datInizioTrasporto->strDay(), m_datInizioTrasporto->strMonth(),
                                                  m_datInizioTrasporto->strYear());
    h.transportStartTime = cmbOraInizioTrasporto->currentText();
    return h;
}

// Checks in an order that asks the cheap questions first: boxes, then posting, then number and
// date, and only then the write. False keeps the wizard open; intErrStep tells the caller which
// step to show and starts at 0, the header.
bool frmWizAnaFatturaAccImm::saveDocument(int &intErrStep)
{
    intErrStep = 0;
    const QString strNumber = m_hdr.txtNumber->text().trimmed();
    const bool blnModify = m_enmActionForm == 2;
    if (!mblnNumberChangeAccepted(strNumber, InvoiceMessage::kNumberChanged))
        return false;
    // Expenses typed as something other than a number.
    double dblBank = 0;
    double dblTransport = 0;
    // Only the validity matters here. The two numbers are not used further, as gatherHeader reads
    // the boxes itself.
    if (!mblnReadExpenses(m_fldSpeseBanca, m_fldTrasporto, dblBank, dblTransport))
        return false;
    // The base and rate checked again, with their messages.
    WithholdingResult withholding;
    // Must come before gatherHeader, which takes the withholding amounts from the step's own
    // result.
    if (m_withholdingStep->blnEnabled() && !m_withholdingStep->blnReadForSave(withholding))
        return false;
    Invoice inv;
    inv.header = gatherHeader();
    inv.rows = m_rows;
    inv.removedRowIds = m_removedRowIds;
    const int intYear = currentSession().intFiscalYear;
    const qint64 lngNumber = strNumber.toLongLong();

    // No connection stays open while a question is on screen: each one is
    // answered with the connection closed, and a Yes opens it again.
    DbConn conn;
    DbError err;
    // Shared by the first opening and the one after the question about a posted invoice, so a
    // failed connection is reported in the same way in both places.
    const auto open = [&] {
        if (dbOpen(conn, err))
            return true;
        mShowDbError(err);
        return false;
    };
    if (!open())
        return false;
    // Only a stored invoice can have been posted already, so a new one goes straight to the number
    // check.
    if (blnModify) {
        bool blnPosted = false;
        if (!invoicePosted(conn, inv.header.id, blnPosted, err)) {
            mCloseDb(conn);
            mShowDbError(err);
            return false;
        }
        if (blnPosted) {
            mCloseDb(conn);
            // A Yes must also succeed in opening the connection again, because the number check
            // below uses it. With No the open is not tried at all, and the save ends with the
            // connection closed.
            if (mintShowMessage(InvoiceMessage::kPosted) != vbYes || !open())
                return false;
        }
    }
    // The id of the invoice being edited goes along with the number check so that it can be told
    // apart from other invoices with that number; a new one has no id yet.
    const std::optional<qint64> edited = blnModify ? std::optional<qint64>(inv.header.id) : std::nullopt;
    const QDate datInvoice = invoiceDate(inv.header.day, inv.header.month, inv.header.year);
    if (!mblnNumberAndDateAccepted(
            conn,
            [&](DbConn &c, NumberingCheck &check, DbError &e) {
                return invoiceNumberTaken(c, intYear, lngNumber, edited, check, e);
            },
            [&](DbConn &c, NumberingCheck &check, DbError &e) {
                return invoiceDateBeforePrevious(c, intYear, lngNumber, datInvoice, check, e);
            },
            intErrStep))
        return false;
    const InvoiceSaveResult res = blnModify ? InvoiceStore::update(conn, inv) : InvoiceStore::insert(conn, inv);
    // Closed before the result is examined, since reporting a failed write can put a message on
    // screen.
    mCloseDb(conn);
    if (!mblnWritten(res, InvoiceMessage::kNotFound, intErrStep))
        return false;
    // The caller's list row: the date as it stands in the boxes.
    const QStringList cells = {
        QString::number(res.id), strNumber, m_hdr.date->strAsShown(),
        strKindWord(), mstrCapitalize(inv.header.reason), mstrCapitalize(inv.header.customerName),
        m_breakdown.taxableTotal, m_breakdown.vatTotal, lblTotale->text()};
    if (!mblnListCanShow(res.id, InvoiceMessage::kListRowMissing))
        return false;
    // From the list test above onwards the invoice is already stored, and only the caller's grid
    // is concerned. The column list leaves out cells 0 and 3, the id and the kind word.
    mShowInCallersList(m_callerGrid, m_callerPanel, cells, !blnModify, {1, 2, 4, 5, 6, 7, 8},
                       QStringLiteral("Totale fatture: "));
    return true;
}
