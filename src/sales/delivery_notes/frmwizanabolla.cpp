/*
 * Runs the five-step dialog that enters a new delivery note or changes a stored one. The boxes
 * hold the header and m_rows holds the rows; both grids are redrawn from m_rows, so a row has to
 * be changed there and not in a grid. A change in the row editor passes through afterRowsChanged,
 * which refreshes parcels, weight and total. A stored note fills the boxes at opening, while its
 * rows are read when the header step is left. saveDocument gathers boxes and rows into one record,
 * checks number and date, writes it and refreshes the register's row.
 */
#include "sales/delivery_notes/frmwizanabolla.h"

#include "core/amounts.h"
#include "core/documentamounts.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/sharedroutines.h"
#include "sales/delivery_notes/data/deliverynotenumbering.h"
#include "sales/delivery_notes/data/deliverynoterules.h"
#include "sales/delivery_notes/data/deliverynotestore.h"
#include "sales/wizard/salesheaderstep.h"
#include "sales/wizard/salespriceeditor.h"
#include "sales/wizard/salesroweditor.h"
#include "sales/invoices/data/invoicestore.h"
#include "search/searchwindows.h"
#include "ui/amountfield.h"
#include "ui/codefield.h"
#include "ui/fieldcheck.h"
#include "ui/flexgrid.h"
#include "ui/gridconventions.h"
#include "ui/limitlines.h"
#include "ui/lookups.h"
#include "ui/splitdatefield.h"
#include "ui/wizardcontrols.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace {

// Columns of the two row grids (the same document row at the same index).
enum ArticleCol { aId = 0, aKind, aCode, aDesc, aUnit, aQty, aPackages, aCols };
// The last name of each enum is its number of columns, 7 and 9. showRows runs up to it over a list
// of texts, so a new column needs its entry in the enum and in that list at the same position.
enum PriceCol { pId = 0, pKind, pCode, pDesc, pUnit, pQty, pPrice, pDiscount, pAmount, pCols };

using namespace WizardControls;

// A code field of the header: code, find button and description in a row,
// the description box named txtDesc + name.
constexpr CodeFieldPlace kHeaderCode{110, 80, 222, 400, 194, true};
// The captions of the header's boxes end short of the boxes.
constexpr int kHeaderLabelWidth = 98;

} // namespace

// Action 1 enters a new note, 2 modifies the one given. The number, with the working year, finds
// the note for loading; the identity selects it when it is saved, because the number itself may be
// changed in between.
int frmWizAnaBolla::RunMe(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, bool &blnPreviewDoc,
                          const QString &strNumBolla, const QString &strIdentityBolla)
{
    frmWizAnaBolla frm(enmActionForm, objFlex, objStbPanelRows, strNumBolla, strIdentityBolla);
    return mintRunForPreview(frm, blnPreviewDoc);
}

frmWizAnaBolla::frmWizAnaBolla(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                               const QString &strNumBolla, const QString &strIdentityBolla)
    : SalesDocumentWizard({QStringLiteral("Introduzione"), QStringLiteral("Passaggio 1"), QStringLiteral("Passaggio 2"),
                           QStringLiteral("Passaggio 3"), QStringLiteral("Passaggio 4")},
                          760, 470, enmActionForm, objFlex, objStbPanelRows, strNumBolla, strIdentityBolla)
{
    setObjectName(QStringLiteral("frmWizAnaBolla"));
    setWindowTitle(QStringLiteral("Documento di Trasporto"));
    // showRows reaches both grids, both editors and their buttons, so it must not run before these
    // builders have finished. Loading is left to formLoad for that reason.
    buildHeaderStep();
    buildRowsStep();
    buildPricesStep();
    buildTransportStep();
    buildFinishStep();
    // Comes last, as it takes boxes made by the first and by the last builder.
    setDocumentBoxes(txtNumeroDDT, m_datDDT, chkAnteprimaDDT);
}

frmWizAnaBolla::~frmWizAnaBolla() = default;

// --- layout -------------------------------------------------------------------

void frmWizAnaBolla::buildHeaderStep()
{
    QWidget *f = stepFrame(0);
    const SalesHeaderStep::NumberControls line = SalesHeaderStep::mBuildNumberLine(
        this, f,
        {.numberName = "txtNumeroDDT",
         .strNumberCaption = QStringLiteral("Numero DDT:"),
         .intLabelW = kHeaderLabelWidth,
         .intNumberX = 110,
         .intNumberW = 90,
         .modifyName = "cmdModificaNumeroDDT",
         .strModifyTip = QStringLiteral("Modifica numero DDT"),
         .intModifyX = 204,
         .modifyFocus = std::nullopt,
         .unlockedFocus = std::nullopt,
         .strDateCaption = QStringLiteral("Data DDT:"),
         .intDateLabelW = 70,
         .strDateName = QStringLiteral("DDT"),
         .intDateX = 372});
    txtNumeroDDT = line.number;
    cmdModificaNumeroDDT = line.modify;
    m_datDDT = line.date;
    // Tab goes from the number straight to the date, as in stepTabOrder; the unlock button is left
    // to the mouse.
    mSetTabStop(cmdModificaNumeroDDT, false);

    CodeFieldHost *host = codeHost();
    // F9 and leaving a changed box resolve through the dispatcher.
    host->setResolveRoutine([this] { return ResolveDdtCode(true); });
    // The quote: its number copies it into the note (its year is the one
    // picked in its list, else the working year).
    m_fldPreventivo = SalesHeaderStep::mQuoteField(
        this, f, 54, kHeaderCode, kHeaderLabelWidth, [this](const QString &strNumber) { return copyQuote(strNumber); },
        m_strQuoteYear);
    label(f, QStringLiteral("Causale:"), 10, 82, kHeaderLabelWidth);
    // The lookup fields share one pattern: a kind, a routine that finds a typed code and a list
    // window to pick from. The kind is what ResolveDdtCode receives when a code is emptied.
    m_fldCausale = codeField(f, host, lookupCausale, "Causale", 82, kHeaderCode, &mvntGetCausale,
                             &frmListSearchCausali::RunMe);

    // The customer: found, its freight term, payment term and carrier
    // follow; not found, they are emptied with it.
    label(f, QStringLiteral("Cliente:"), 10, 110, kHeaderLabelWidth);
    m_fldCliente = mCustomerField(f, 110, kHeaderCode, {222, 110, 400, 66}, txtDescCliente,
                                  [this](const FoundParty &party) { applyCustomer(party); }, false);
    m_fldCliente->setFailed([this] { clearCustomer(); });
    // A customer picked in the list is resolved again as if typed, so that freight term, payment
    // term and carrier arrive through applyCustomer. The pending mark tells the dispatcher which
    // field to resolve and must be set before the call.
    m_fldCliente->setChosen([this] {
        codeHost()->setPending(lookupCliente);
        ResolveDdtCode(true);
        m_fldCliente->txtCod()->setFocus();
    });

    label(f, QStringLiteral("Porto:"), 10, 184, kHeaderLabelWidth);
    m_fldPorto = codeField(f, host, lookupPorto, "Porto", 184, kHeaderCode, &mvntGetPorto,
                           &frmListSearchPorti::RunMe);
    label(f, QStringLiteral("Pagamento:"), 10, 212, kHeaderLabelWidth);
    m_fldPagamento = codeField(f, host, lookupPagamento, "Pagamento", 212, kHeaderCode, &mvntGetPagamento,
                               &frmListSearchPagamenti::RunMe);
    label(f, QStringLiteral("Vettore:"), 10, 240, kHeaderLabelWidth);
    m_fldVettore = codeField(f, host, lookupVettore, "Vettore", 240, kHeaderCode, &mvntGetVettore,
                             &frmListSearchVettori::RunMe);
    // The destination keeps its address, looked up or as its list gave it:
    // it replaces the customer's delivery address.
    label(f, QStringLiteral("Destinazione:"), 10, 268, kHeaderLabelWidth);
    m_fldDestinazione = codeField(
        f, host, lookupDestinazione, "Destinazione", 268, kHeaderCode, &mvntGetDestinazione,
        [this](QString &strCode, QString &strDescription) {
            // The list returns the address in these locals. It replaces m_destination when the
            // answer is -1, a choice made; with another answer the address kept earlier stays.
            QString strAddress, strPostcode, strTown, strProvince;
            const int r = frmListSearchDestinazioni::RunMe(strCode, strDescription, strAddress, strPostcode, strTown,
                                                           strProvince);
            if (r == -1)
                m_destination = DdtDestination{mstrCapitalize(strDescription),
                                               {strAddress, strPostcode, strTown, strProvince}};
            return r;
        });
    // The same record for a typed code: column 1 is the description, and columns 2 to 5 are
    // street, postcode, town and province.
    m_fldDestinazione->setFound([this](const DbRows &rec) {
        m_destination = DdtDestination{mstrCapitalize(rec.text(1, 0)),
                                       {rec.text(2, 0), rec.text(3, 0), rec.text(4, 0), rec.text(5, 0)}};
    });
    // Without this, a code that was not found could be saved with the address of the destination
    // resolved before it.
    m_fldDestinazione->setFailed([this] { m_destination.reset(); });
    label(f, QStringLiteral("Spedizione:"), 10, 296, kHeaderLabelWidth);
    m_fldSpedizione = codeField(f, host, lookupSpedizione, "Spedizione", 296, kHeaderCode, &mvntGetSpedizione,
                                &frmListSearchSpedizioni::RunMe);
    label(f, QStringLiteral("Aspetto beni:"), 10, 324, kHeaderLabelWidth);
    m_fldAspBeni = codeField(f, host, lookupAspettoBene, "AspBeni", 324, kHeaderCode, &mvntGetAspettoBene,
                             &frmListSearchAspettoBeni::RunMe);
}

void frmWizAnaBolla::buildRowsStep()
{
    // The family's row editor, with packages; its grid and its previous and
    // next buttons keep the note's own names, and stored rows are edited
    // capitalised as the grids show them.
    m_rowEditor = new SalesRowEditor(
        this, 1,
        {.gridName = "flexArticoli",
         .previousName = "cmdPrecedente",
         .nextName = "cmdSuccessivo",
         .blnPackages = true},
        SalesRowEditor::hooksOver(m_rows, &m_removedRowIds, m_customer, true, [this] { afterRowsChanged(); },
                                  [this](int i, bool blnScroll) { showRows(i, blnScroll); }));
    // The editor creates these controls and sets the window's own pointers to them. The tab order,
    // the step checks and showRows work through those pointers.
    m_rowEditor->shareControls({&cmbTipoArticolo, &txtCodArticolo, &txtDescArticolo, &txtUnitaMisura, &m_fldQuantita,
                                &txtColli, &cmdSalva, &cmdModifica, &cmdCancella, &cmdPrecedente, &cmdSuccessivo,
                                &flexArticoli});
}

void frmWizAnaBolla::buildPricesStep()
{
    QWidget *f = stepFrame(2);
    // The family's price step over the note's rows: a price may stay empty.
    SalesPriceEditor::Config config;
    config.gridRect = QRect(10, 74, 740, 320);
    config.strGridTitle = QStringLiteral("ARTICOLI:");
    config.zeroPrice = ZeroPrice::Unprices;
    // The price editor works on the same m_rows as the row editor, and each change it reports
    // recomputes the total and redraws both grids.
    m_priceEditor = new SalesPriceEditor(this, 2, config,
                                         SalesPriceEditor::hooksOver(m_rows, [this] { ComputeDdtTotal(); }));
    m_priceEditor->shareControls({&flexMainPrezzo, &m_fldPrezzo, &m_fldSconto, &cmdPrezza, &cmdPrecPrezzo,
                                  &cmdSuccPrezzo, &picFocus});
    label(f, QStringLiteral("Totale Bolla:"), 520, 404, 80);
    lblTotBolla = label(f, QString(), 602, 404, 120, "lblTotBolla");
    label(f, QStringLiteral("€"), 726, 404, 16);
}

void frmWizAnaBolla::buildTransportStep()
{
    QWidget *f = stepFrame(3);
    mBuildTransportBoxes(f,
                         {.yNoteLabel = 24,
                          .noteRect = {120, 24, 600, 80},
                          .yPickup = 116,
                          .yStart = 146,
                          .intHourW = 80,
                          .yWeight = 176,
                          .intWeightW = 70,
                          .intSumX = 240,
                          .intSumW = 260,
                          .yPackages = 206,
                          .intPackagesMax = 9},
                         m_rows,
                         {&txtNote, &m_datRitiro, &m_datInizioTrasporto, &cmbOraInizioTrasporto, &m_fldPeso,
                          &chkSommaQuantitaArt, &txtColliTot});
    chkStampaPrezzi = check(f, "chkStampaPrezzi", QStringLiteral("Sta&mpa prezzi"), 10, 240);
    // This box stands for the invoice link: gatherHeader turns its tick into the stored value.
    // LoadDdt may hide it, and saveDocument then leaves the stored link alone.
    chkNonAllegare = check(f, "chkNonAllegare", QStringLiteral("Non allega&re a fattura"), 10, 266);
}

void frmWizAnaBolla::buildFinishStep()
{
    QWidget *f = stepFrame(4);
    lblMessaggio = label(f, QString(), 10, 24, 720, "lblMessaggio");
    chkAnteprimaDDT =
        check(f, "chkAnteprimaDDT", QStringLiteral("&Visualizza anteprima documento di trasporto"), 10, 60, 400);
    chkAnteprimaDDT->setChecked(true);
    placeWaitControls(f, 10, 100);
}

// --- set-up -------------------------------------------------------------------

void frmWizAnaBolla::formLoad()
{
    mBeginLoad();
    // Has to run before LoadDdt, because it clears the total label that LoadDdt fills with the
    // stored total.
    ResetWizardGrids();
    fillHalfHours(cmbOraInizioTrasporto);
    m_fldPeso->txtDec()->setText(QStringLiteral("00"));
    mShowActionTexts(lblMessaggio, QStringLiteral("Documento di Trasporto"),
                     QStringLiteral("del Documento di Trasporto"), QStringLiteral("documento di trasporto"));
    // Stays false when a stored note cannot be loaded, and mEndLoad is told so.
    bool blnReady = false;
    if (m_enmActionForm == 1) {
        mSetDateToday(m_datDDT, currentSession().intFiscalYear);
        chkStampaPrezzi->setChecked(gblnPrintPricesDdt);
        // The number is read at opening, and another note may take it before this one is saved.
        // saveDocument therefore checks it again.
        mShowNextNumber(txtNumeroDDT, &nextDdtNumberText);
        blnReady = true;
    } else if (m_enmActionForm == 2) {
        // The quote is fixed once a note is stored: an update does not write its columns, so
        // neither its box nor its find button is offered. The number can still be freed with its
        // own button.
        mLockNamingBoxes({txtNumeroDDT, m_fldPreventivo->txtCod()});
        mHideFindButton(m_fldPreventivo->cmdTrova());
        blnReady = LoadDdt();
    }
    mEndLoad(blnReady);
}

// --- steps --------------------------------------------------------------------

int frmWizAnaBolla::nextStep(int intFrom, bool blnForward) const
{
    return mintStepOver(intFrom, blnForward, intLastStep());
}

// intStep is the step about to be entered: the checks under 1 look at the header in frame 0, those
// under 2 at the rows in frame 1, those under 4 at the transport boxes in frame 3. Some checks
// also complete what was typed and write it back into the box, so their order matters.
QList<WizardCheck> frmWizAnaBolla::stepChecks(int intStep)
{
    QList<WizardCheck> checks;
    auto add = [&checks](std::function<bool()> fn, int intMsg, const QString &strAt, QWidget *focus) {
        checks.append({std::move(fn), intMsg, strAt, focus});
    };
    const auto trimmed = [](const QLineEdit *t) { return t->text().trimmed(); };
    if (intStep == 1) {
        // Comes first because resolving a code still pending can fill or empty boxes the next
        // checks read.
        checks << mPendingCodeCheck();
        // A number beyond 32 bits would be stored but not found again.
        checks << mHeaderChecks(txtNumeroDDT, QStringLiteral("Numero DDT"), &ddtNumberFits, m_datDDT,
                                QStringLiteral("Data DDT"),
                                {{m_fldCausale->txtCod(), QStringLiteral("Causale")},
                                 {m_fldCliente->txtCod(), QStringLiteral("Cliente")}},
                                m_fldCliente->txtCod());
        // The stored rows are read once per opening, whatever the grid shows.
        add([this] { return mblnRowsAtHand([this] { return LoadDdtArticles(); }); },
            DdtMessage::kRowsUnreadable, {}, nullptr);
        return checks;
    }
    if (intStep == 2) {
        // A note needs one row that is not a comment. An empty list fails as well, since any_of
        // finds nothing in it.
        add([this] {
            return std::any_of(m_rows.cbegin(), m_rows.cend(), [](const DeliveryNoteRow &r) { return !r.isComment(); });
        }, DdtMessage::kNoArticle, {}, txtDescArticolo);
        return checks;
    }
    // Leaving the prices, which is entering step 3, has no check: rows may stay without a price.
    if (intStep != 4)
        return checks;
    // The pick-up date: a two-digit year takes "20" first; then a date on or
    // after the note's.
    QLineEdit *pickupDay = m_datRitiro->txtDay();
    // The pick-up date may be left out as a whole, but one part typed makes it a date to be
    // checked. The checks below hold a copy of this lambda, because they run after stepChecks has
    // returned and a reference would point to nothing.
    auto pickupTyped = [this] {
        return !m_datRitiro->strDay().trimmed().isEmpty() || !m_datRitiro->strMonth().trimmed().isEmpty()
               || !m_datRitiro->strYear().trimmed().isEmpty();
    };
    add([=, this] {
        if (!pickupTyped())
            return true;
        // The completed year is written back before the date is tested, so 05/03/25 becomes
        // 05/03/2025 in the box. The next check reads that box and depends on this one having run.
        QLineEdit *year = m_datRitiro->txtYear();
        year->setText(centuryYear(year->text()));
        return !mstrFormatShortDate(m_datRitiro->strDay(), m_datRitiro->strMonth(), year->text()).isEmpty();
    }, 160, {}, pickupDay);
    add([=, this] {
        if (!pickupTyped())
            return true;
        // The same day is accepted: for a note of 10/03, a pick-up on 10/03 passes and one on
        // 09/03 is refused.
        const QDate pickup = mdatFromParts(m_datRitiro->strDay(), m_datRitiro->strMonth(), m_datRitiro->strYear());
        return ddtDate(m_datDDT->strDay(), m_datDDT->strMonth(), m_datDDT->strYear().toInt()) <= pickup;
    }, DdtMessage::kPickupBeforeNote, {}, pickupDay);
    // The start of transport: a year the load could not split back is
    // completed or refused.
    add([this] {
        const DdtStartYear y = checkStartYear(m_datInizioTrasporto->strDay(), m_datInizioTrasporto->strMonth(),
                                              m_datInizioTrasporto->strYear());
        // The box is updated even when the year is refused, so it shows the text that was judged.
        m_datInizioTrasporto->txtYear()->setText(y.yearBox);
        return y.ok;
    }, 160, {}, m_datInizioTrasporto->txtDay());
    // The weight: its decimals completed to two digits.
    add([this] {
        // The weight is read twice so that the cursor lands in the right half: a fault in the
        // whole part stops here, and what remains is reported on the decimals by the next check.
        const DdtWeightEntry w = readDdtWeight(m_fldPeso->txtInt()->text(), m_fldPeso->txtDec()->text());
        if (w.fault == TypedAmount::Fault::Whole)
            return false;
        return true;
    }, 161, QStringLiteral("Peso Kg"), m_fldPeso->txtInt());
    add([this] {
        const DdtWeightEntry w = readDdtWeight(m_fldPeso->txtInt()->text(), m_fldPeso->txtDec()->text());
        if (!w.ok())
            return false;
        // The decimals are rewritten after the whole entry has proved valid; a refused entry stays
        // as typed.
        showWhole(m_fldPeso->txtDec(), w.decimalsBox);
        return true;
    }, 161, QStringLiteral("Peso Kg"), m_fldPeso->txtDec());
    // An empty box is accepted and is saved as 0 parcels, which is what toLongLong gives for an
    // empty text.
    add([=, this] { return trimmed(txtColliTot).isEmpty() || mblnIsDigitsOnly(trimmed(txtColliTot)); }, 161,
        QStringLiteral("Colli Tot."), txtColliTot);
    return checks;
}

void frmWizAnaBolla::prepareStep(int intStep)
{
    // The current row may have changed in the rows step, so the price boxes are filled again on
    // entry, without scrolling the grid.
    if (intStep == 2)
        m_priceEditor->ShowPriceRow(false);
}

QList<QWidget *> frmWizAnaBolla::stepTabOrder(int intStep) const
{
    switch (intStep) {
    case 0: {
        // Number and quote are left out for a stored note, since formLoad locks both. The order
        // then starts at the day of the date.
        QList<QWidget *> order;
        if (m_enmActionForm == 1)
            order << txtNumeroDDT;
        order << m_datDDT->txtDay();
        if (m_enmActionForm == 1)
            order << m_fldPreventivo->txtCod();
        for (CodeField *fld : {m_fldCausale, m_fldCliente, m_fldPorto, m_fldPagamento, m_fldVettore,
                               m_fldDestinazione, m_fldSpedizione, m_fldAspBeni})
            order << fld->txtCod();
        return order;
    }
    case 1: {
        QList<QWidget *> order = {flexArticoli, txtCodArticolo, txtDescArticolo, m_fldQuantita->txtInt(),
                                  m_fldQuantita->txtDec()};
        // The unit joins the order for the second kind of row alone. The list thus depends on the
        // kind chosen at the moment of the call.
        if (cmbTipoArticolo->currentIndex() == 1)
            order << txtUnitaMisura;
        order << txtColli << cmbTipoArticolo << cmdSalva << cmdModifica << cmdCancella << cmdPrecedente
              << cmdSuccessivo;
        return order;
    }
    case 2:
        return m_priceEditor->tabStops();
    case 3:
        return {txtNote, m_datRitiro->txtDay(), m_datInizioTrasporto->txtDay(), cmbOraInizioTrasporto,
                m_fldPeso->txtInt(), m_fldPeso->txtDec(), chkSommaQuantitaArt, txtColliTot, chkStampaPrezzi,
                chkNonAllegare};
    default:
        return {chkAnteprimaDDT};
    }
}

QWidget *frmWizAnaBolla::stepFirstField(int intStep) const
{
    switch (intStep) {
    // The number is locked in a stored note, so the focus goes to the day of its date.
    case 0: return m_enmActionForm == 1 ? static_cast<QWidget *>(txtNumeroDDT) : m_datDDT->txtDay();
    case 1: return cmbTipoArticolo->currentIndex() == 0 ? static_cast<QWidget *>(txtCodArticolo) : txtDescArticolo;
    case 2: return m_priceEditor->firstField();
    case 3: return txtNote;
    default: return chkAnteprimaDDT;
    }
}

// --- header -------------------------------------------------------------------

bool frmWizAnaBolla::ResolveDdtCode(bool blnShowMsg)
{
    // The header's dispatcher: an emptied code keeps what its box holds
    // (blanks) and drops the record kept for it.
    const auto emptied = [this](LookupKind kind) {
        // gatherHeader takes addresses, quote year and quote date from these kept records and not
        // from the boxes. A record left behind would be saved under an emptied code. Unlike
        // clearCustomer, this branch leaves freight, payment and carrier as they are.
        if (kind == lookupCliente) {
            m_customer.reset();
        } else if (kind == lookupDestinazione) {
            m_destination.reset();
        } else if (kind == lookupPreventivo) {
            // With the year cleared, a number typed next is looked for in the working year and not
            // in that of the quote picked before.
            m_quote.reset();
            m_strQuoteYear.clear();
        } else if (kind == lookupArticolo) {
            m_rowEditor->clearArticle();
        }
    };
    return mblnResolveHeaderCode(emptied, [this, blnShowMsg](CodeField *fld) {
        // blnShowMsg makes a difference for the customer alone; the other fields resolve in the
        // same way whatever it says.
        if (fld->kind() != lookupCliente)
            return fld->mblnResolve();
        if (blnShowMsg)
            return fld->mblnResolve();
        // Silent: a customer missing leaves everything as it is.
        DbError err;
        // The error is not shown: a failed read counts like a customer not found. copyQuote relies
        // on this to keep the customer as the quote stored it.
        if (auto party = findCustomer(DbConn{}, fld->strCode(), err)) {
            applyCustomer(*party);
            return true;
        }
        return false;
    });
}

// Record and text are set together: the text is for the eye, while the record is what gatherHeader
// saves.
void frmWizAnaBolla::showCustomer(const DdtCustomer &customer)
{
    m_customer = customer;
    mShowCustomerText(txtDescCliente, customer.description());
}

void frmWizAnaBolla::applyCustomer(const FoundParty &p)
{
    // The code is rewritten from the identity found, so 0042 typed becomes 42.
    m_fldCliente->txtCod()->setText(QString::number(p.id));
    showCustomer(DdtCustomer::fromParty(p));
    // Each default replaces what the field held; a missing one empties it.
    m_fldPorto->mShowOrClear(p.freightCode, p.freightDescription);
    // copyQuote puts the quote's own payment term over this one, so it must do so after the
    // customer is resolved.
    m_fldPagamento->mShowOrClear(p.paymentCode, p.paymentDescription);
    m_fldVettore->mShowOrClear(p.carrierCode, p.carrierName);
    // The codes just shown come from a lookup that succeeded, so nothing is left to resolve.
    codeHost()->clearPending();
}

// The typed customer code is not touched. What depended on it goes, so the old customer's address
// and terms cannot be saved with a code that was not found.
void frmWizAnaBolla::clearCustomer()
{
    m_customer.reset();
    mShowCustomerText(txtDescCliente, QString());
    for (CodeField *fld : {m_fldPorto, m_fldPagamento, m_fldVettore})
        fld->mClear();
    codeHost()->clearPending();
}

DbRows frmWizAnaBolla::copyQuote(const QString &strNumber)
{
    // The year of a quote picked in its list, read once; the working year
    // otherwise.
    const std::optional<FoundQuote> found = mFindQuoteToCopy(strNumber, m_strQuoteYear);
    // Customer, rows and notes stay as they are. Dropping the reference alone keeps the note from
    // being saved as taken from the earlier quote.
    if (!found) {
        m_quote.reset();
        return {};
    }
    const FoundQuote &q = *found;
    // This one text serves as the quote's stored date, as part of the notes and as the second
    // column returned to the field.
    const QString strDate = q.day + QLatin1Char('/') + q.month + QLatin1Char('/') + QString::number(q.year);
    m_quote = QuoteReference{strDate, q.year};

    // The customer as the quote stored it, then as the master holds it now
    // (with its defaults) when it is still a customer.
    m_fldCliente->txtCod()->setText(QString::number(q.customerId));
    showCustomer(DdtCustomer::fromQuote(q));
    // The dispatcher works on the pending field, so the mark comes first. The false in the next
    // call leaves the quote's data in place if the customer is gone.
    codeHost()->setPending(lookupCliente);
    ResolveDdtCode(false);

    // The quote's payment term, whatever the customer brought; one without
    // its text leaves the field empty, code and description alike.
    m_fldPagamento->mShowOrClear(q.paymentCode, q.paymentDescription);
    codeHost()->clearPending();

    // Its rows replace every row entered so far, as new rows.
    ResetWizardGrids();
    m_rows = rowsFromQuote(q.lines);
    if (!m_rows.isEmpty()) {
        // Grid row 0 is the heading, so the first document row is row 1. It is selected before
        // ComputeDdtTotal, whose redraw keeps the selection it finds.
        flexArticoli->setRow(1);
        flexMainPrezzo->setRow(1);
        ComputeDdtTotal();
        m_priceEditor->ShowPriceRow(true);
    }
    // The reference to the quote replaces whatever was typed in the notes.
    txtNote->setPlainText(quoteReferenceText(q.number, strDate));
    return DbRows::fromColumns({{QString::number(q.number)}, {strDate}});
}

// --- rows ---------------------------------------------------------------------

void frmWizAnaBolla::ResetWizardGrids()
{
    // Emptied before showRows, which draws from it. The total is left blank here, whereas
    // ComputeDdtTotal would write "0,00".
    m_rows.clear();
    m_rowEditor->SetRowAddMode();
    showRows();
    lblTotBolla->clear();
}

void frmWizAnaBolla::showRows(int intCurrent, bool blnScroll)
{
    // intCurrent is an index into m_rows, and the grid row is one higher because of the heading:
    // index 2 is grid row 3. Below 0 each grid keeps its own row, read here before the number of
    // rows changes.
    const int intArticleRow = intCurrent >= 0 ? intCurrent + 1 : flexArticoli->row();
    const int intPriceRow = intCurrent >= 0 ? intCurrent + 1 : flexMainPrezzo->row();
    const bool blnEmpty = m_rows.isEmpty();
    for (FlexGrid *g : {flexArticoli, flexMainPrezzo}) {
        g->setRows(std::max<int>(2, int(m_rows.size()) + 1));
        for (int c = 0; c < g->cols(); ++c)
            g->setTextMatrix(1, c, QString());
    }
    for (int i = 0; i < m_rows.size(); ++i) {
        // A copy made for display. m_rows keeps the texts as stored, and those are what a save
        // writes back.
        const DeliveryNoteRow r = mShownRow(m_rows.at(i));
        const QString strId = QString::number(r.id);
        const QStringList article = {strId, r.kind, r.articleCode, r.description, r.unit, r.quantity, r.packages};
        for (int c = 0; c < aCols; ++c)
            flexArticoli->setTextMatrix(i + 1, c, article.at(c));
        const QStringList price = {strId,      r.kind,  r.articleCode, r.description, r.unit,
                                   r.quantity, r.price, r.discount,    r.amount};
        for (int c = 0; c < pCols; ++c)
            flexMainPrezzo->setTextMatrix(i + 1, c, price.at(c));
    }
    // At least 1, because std::clamp below needs an upper bound that is not under its lower one.
    const int intLast = std::max<int>(1, int(m_rows.size()));
    for (FlexGrid *g : {flexArticoli, flexMainPrezzo}) {
        // The blank line of an empty note is no record: the tag marks it, and without a highlight
        // it does not look selected.
        g->setTag(blnEmpty ? QString::fromLatin1(kGridEmptyTag) : QString());
        g->setHighLight(blnEmpty ? flexHighlightNever : flexHighlightAlways);
    }
    // While the editor's timer is running, the article grid is left enabled or disabled as it
    // stands.
    if (!m_rowEditor->tmrListEnable()->isActive())
        flexArticoli->setEnabled(!blnEmpty);
    flexMainPrezzo->setEnabled(!blnEmpty);
    // After a removal the remembered row may lie past the end: row 4 with three rows left becomes
    // row 3.
    flexArticoli->setRow(std::clamp(intArticleRow, 1, intLast));
    flexMainPrezzo->setRow(std::clamp(intPriceRow, 1, intLast));
    m_rowEditor->setRowButtonsEnabled(!blnEmpty);
    m_priceEditor->setRowsHeld(!blnEmpty);
    // A row the editor stored or took: the price row follows it.
    if (!blnEmpty && intCurrent >= 0)
        m_priceEditor->ShowPriceRow(blnScroll);
}

void frmWizAnaBolla::afterRowsChanged()
{
    // Any change of the rows replaces a parcel total typed by hand. The weight is replaced in the
    // same way, but only while its box is ticked.
    txtColliTot->setText(packagesTotalOf(m_rows));
    if (chkSommaQuantitaArt->isChecked())
        SumQuantitiesIntoWeight();
    ComputeDdtTotal();
}

void frmWizAnaBolla::SumQuantitiesIntoWeight()
{
    mShowWeightFromQuantities(m_fldPeso, m_rows);
}

void frmWizAnaBolla::ComputeDdtTotal()
{
    // The calculation returns the rows along with the total, and both are taken over so that the
    // grids and the label agree. showRows is called without an index so that a recalculation does
    // not move the selection.
    const DdtTotals t = computeDdtTotal(m_rows, currentSession().intDecMoney);
    m_rows = t.rows;
    showRows();
    // "0,00" when no row has a price, the last row removed included.
    lblTotBolla->setText(t.totalText);
}

// --- load and save ------------------------------------------------------------

bool frmWizAnaBolla::LoadDdt()
{
    const DdtLoadResult res = DeliveryNoteStore::load(m_strNumDoc.toLongLong(), currentSession().intFiscalYear);
    if (!mblnLoadFound(res, DdtMessage::kNotFound))
        return false;
    const DeliveryNoteHeader &h = res.header;
    // Kept whole, because gatherHeader starts from it: values without a box of their own, such as
    // the identity of the source quote, survive a modification this way.
    m_loaded = h;
    txtNumeroDDT->setText(QString::number(h.number));
    mShowDate(m_datDDT, h.day, h.month, h.year);
    // A quote number of 0 is what gatherHeader stores for a note taken from no quote, so the field
    // then stays empty.
    if (h.quoteNumber > 0) {
        m_fldPreventivo->mShow(QString::number(h.quoteNumber), h.quote);
        m_quote = QuoteReference{h.quote, h.quoteYear};
    }
    // This and the fields below show the texts stored with the note instead of looking up their
    // codes, so an old note keeps its wording when a master record has changed since.
    m_fldCausale->mShow(h.reasonCode, h.reason);
    m_fldCliente->txtCod()->setText(QString::number(h.customerId));
    // The customer and the delivery address as the note stored them; the
    // destination without an address of its own.
    showCustomer(DdtCustomer::fromHeader(h));
    m_fldPorto->mShow(h.freightCode, h.freight);
    m_fldPagamento->mShow(h.paymentCode, h.payment);
    m_fldVettore->mShow(h.carrierCode, h.carrier);
    m_fldDestinazione->mShow(h.destinationCode, h.destination);
    m_fldSpedizione->mShow(h.shipmentCode, h.shipment);
    m_fldAspBeni->mShow(h.goodsAppearanceCode, h.goodsAppearance);
    lblTotBolla->setText(h.total);
    txtNote->setPlainText(h.notes);
    m_datRitiro->txtDay()->setText(h.pickupDay);
    m_datRitiro->txtMonth()->setText(h.pickupMonth);
    m_datRitiro->txtYear()->setText(h.pickupYear);
    mShowStoredTransportStart(m_datInizioTrasporto, cmbOraInizioTrasporto, h.transportStartDate,
                              h.transportStartTime);
    // A stored weight that cannot be split leaves the boxes as formLoad set them, with "00" for
    // the decimals.
    if (auto w = splitStoredAmount(h.weight)) {
        m_fldPeso->txtInt()->setText(w->whole);
        showWhole(m_fldPeso->txtDec(), w->decimals);
    }
    chkSommaQuantitaArt->setChecked(h.sumQuantitiesIntoWeight);
    txtColliTot->setText(QString::number(h.packages));
    chkStampaPrezzi->setChecked(h.printPrices);
    // The stored link decides whether the box is shown, whether it is ticked and whether the
    // number can be unlocked. Visibility is more than looks here: saveDocument and writeCallerRow
    // both read it.
    const DdtLinkState link = ddtLinkState(h.invoiceNumber);
    chkNonAllegare->setVisible(link.nonAllegareShown);
    chkNonAllegare->setChecked(link.nonAllegareTicked);
    cmdModificaNumeroDDT->setVisible(link.unlockShown);
    // The boxes were filled from the store and not typed. A code left pending would be looked up
    // and would replace stored texts with today's.
    codeHost()->clearPending();
    m_datDDT->txtDay()->end(false);
    m_datRitiro->txtDay()->end(false);
    m_fldPeso->txtInt()->end(false);
    return true;
}

bool frmWizAnaBolla::LoadDdtArticles()
{
    const DdtRowsResult res = DeliveryNoteStore::loadRows(m_strNumDoc.toLongLong(), currentSession().intFiscalYear);
    // A failed read shows its error here. That and a read that finds nothing both return false, so
    // the header step cannot be left.
    if (res.status == DdtStatus::Failed)
        mShowDbError(res.error);
    if (res.status != DdtStatus::Found)
        return false;
    // The rows keep their stored texts, which the save writes back; the
    // grids show them capitalised.
    m_rows = res.rows;
    // Set after a successful read alone, so a failed one does not count as done.
    m_blnRowsLoaded = true;
    // The stored total, parcels and weight stay until a change recomputes them.
    flexArticoli->setRow(1);
    flexMainPrezzo->setRow(1);
    showRows();
    mSelectGridRow(flexArticoli, true, 0);
    m_priceEditor->ShowPriceRow(true);
    return true;
}

DeliveryNoteHeader frmWizAnaBolla::gatherHeader() const
{
    // A stored note starts from the header as loaded, and the boxes are laid over it. The lines
    // below must therefore set every value the user can change.
    DeliveryNoteHeader h = m_loaded;
    if (m_enmActionForm == 2)
        h.id = m_strIdentityDoc.toLongLong();
    h.number = txtNumeroDDT->text().trimmed().toLongLong();
    h.day = twoDigitText(m_datDDT->strDay());
    h.month = twoDigitText(m_datDDT->strMonth());
    h.year = m_datDDT->strYear().toInt();
    h.reasonCode = m_fldCausale->strCode();
    h.reason = m_fldCausale->txtDes()->text();
    h.customerId = m_fldCliente->strCode().toLongLong();
    // With no customer kept, an empty record stands in, and its blanks replace what was loaded.
    const DdtCustomer c = m_customer.value_or(DdtCustomer{});
    h.customerName = c.name;
    h.customerAddress = c.address;
    h.customerPostcode = c.postcode;
    h.customerTown = c.town;
    h.customerProvince = c.province;
    h.customerPhone = c.phone;
    h.customerVatNumber = c.vatNumber;
    h.priceListCode = c.priceListCode;
    h.customerTaxCode = c.taxCode;
    // A destination looked up or picked brings the delivery address;
    // otherwise it is the customer's (or the one the note stored).
    const bool blnDestination = m_destination && !m_fldDestinazione->strCode().isEmpty();
    // The four parts come from one source, so the street of one address is not joined to the town
    // of another. A destination merely loaded leaves m_destination empty, and the delivery address
    // stored with the note is kept through the customer record.
    h.deliveryAddress = blnDestination ? m_destination->address.street : c.deliveryAddress;
    h.deliveryPostcode = blnDestination ? m_destination->address.postCode : c.deliveryPostcode;
    h.deliveryTown = blnDestination ? m_destination->address.town : c.deliveryTown;
    h.deliveryProvince = blnDestination ? m_destination->address.province : c.deliveryProvince;
    h.freightCode = m_fldPorto->strCode();
    h.freight = m_fldPorto->txtDes()->text();
    h.paymentCode = m_fldPagamento->strCode();
    h.payment = m_fldPagamento->txtDes()->text();
    h.carrierCode = m_fldVettore->strCode();
    h.carrier = m_fldVettore->txtDes()->text();
    h.destinationCode = m_fldDestinazione->strCode();
    h.destination = m_fldDestinazione->txtDes()->text();
    h.shipmentCode = m_fldSpedizione->strCode();
    h.shipment = m_fldSpedizione->txtDes()->text();
    h.goodsAppearanceCode = m_fldAspBeni->strCode();
    h.goodsAppearance = m_fldAspBeni->txtDes()->text();
    // The text box separates lines with a bare line feed; each becomes a carriage return and line
    // feed before oneLineNotes takes the text.
    h.notes = oneLineNotes(txtNote->toPlainText().replace(u'\n', QStringLiteral("\r\n")));
    h.pickupDay = twoDigitText(m_datRitiro->strDay());
    h.pickupMonth = twoDigitText(m_datRitiro->strMonth());
    h.pickupYear = m_datRitiro->strYear();
    h.transportStartDate = transportStartDateText(m_datInizioTrasporto->strDay(), m_datInizioTrasporto->strMonth(),
                                                  m_datInizioTrasporto->strYear());
    h.transportStartTime = cmbOraInizioTrasporto->currentText();
    h.weight = readDdtWeight(m_fldPeso->txtInt()->text(), m_fldPeso->txtDec()->text()).stored;
    h.packages = txtColliTot->text().trimmed().toLongLong();
    h.sumQuantitiesIntoWeight = chkSommaQuantitaArt->isChecked();
    h.printPrices = chkStampaPrezzi->isChecked();
    // Stored as the text on the label, so a loaded total that nothing recomputed goes back
    // unchanged.
    h.total = lblTotBolla->text();
    const bool blnNotToAttach = chkNonAllegare->isChecked();
    // Both link columns take the same mark. An insert always stores them; an update does so only
    // with blnWriteLink, so for a note attached to an invoice these values are not written.
    h.invoiceNumber = blnNotToAttach ? DdtInvoiceLink::kNotToAttach : DdtInvoiceLink::kOpen;
    h.invoiceYear = blnNotToAttach ? DdtInvoiceLink::kNotToAttach : DdtInvoiceLink::kOpen;
    // A stored note keeps the quote values loaded with it. In a new one an emptied quote number
    // gives 0, 0 and an empty date, even if a reference is still held.
    if (m_enmActionForm == 1) {
        // The quote the note was taken from, while its number stands.
        const bool blnQuote = m_quote && !m_fldPreventivo->strCode().isEmpty();
        h.quoteNumber = blnQuote ? m_fldPreventivo->strCode().toLongLong() : 0;
        h.quoteYear = blnQuote ? m_quote->year : 0;
        h.quote = blnQuote ? m_quote->date : QString();
    }
    return h;
}

bool frmWizAnaBolla::saveDocument(int &intErrStep)
{
    const QString strNumber = txtNumeroDDT->text().trimmed();
    const bool blnModify = m_enmActionForm == 2;
    // Asked before anything is gathered or opened, so a refusal leaves the wizard as it was.
    if (!mblnNumberChangeAccepted(strNumber, DdtMessage::kNumberChanged))
        return false;
    DeliveryNote note;
    // Gathered once: the checks and the write below use the same values.
    note.header = gatherHeader();
    note.rows = m_rows;
    note.removedRowIds = m_removedRowIds;
    const DeliveryNoteHeader &h = note.header;
    const int intYear = currentSession().intFiscalYear;

    DbConn conn;
    DbError err;
    if (!dbOpen(conn, err)) {
        mShowDbError(err);
        return false;
    }
    // The number and the date, each message answered with no connection open.
    if (!mblnNumberAndDateAccepted(
            conn,
            [&](DbConn &c, NumberingCheck &check, DbError &e) {
                // A modification passes its own identity, so note 12 saved again as 12 does not
                // find its number taken. A new note has no identity to pass.
                return ddtNumberTaken(c, intYear, h.number, blnModify ? std::optional<qint64>(h.id) : std::nullopt,
                                      check, e);
            },
            [&](DbConn &c, NumberingCheck &check, DbError &e) {
                return ddtDateBeforePrevious(c, intYear, h.number, ddtDate(h.day, h.month, h.year), check, e);
            },
            intErrStep))
        return false;
    // A stored note writes its link only while it is open or not to be
    // attached, and while the box that sets it is shown.
    bool blnWriteLink = false;
    // For a new note the query is not run and blnWriteLink stays false; the insert stores the link
    // among its columns anyway.
    if (blnModify && !DeliveryNoteStore::linkWritable(conn, h.id, blnWriteLink, err)) {
        mCloseDb(conn);
        mShowDbError(err);
        return false;
    }
    // isHidden tells whether the box itself was hidden. isVisible would be false here too while
    // another step is on show, and the link would then not be written.
    blnWriteLink = blnWriteLink && !chkNonAllegare->isHidden();
    const DdtSaveResult res =
        blnModify ? DeliveryNoteStore::update(conn, note, blnWriteLink) : DeliveryNoteStore::insert(conn, note);
    // Closed before the outcome is examined, so that no message waits for an answer with the
    // connection open.
    mCloseDb(conn);
    // The second test comes after a successful write: the note is already stored and what is in
    // doubt is its row in the list, for instance with identity -1.
    if (!mblnWritten(res, DdtMessage::kNotFound, intErrStep)
        || !mblnListCanShow(res.id, DdtMessage::kListRowMissing))
        return false;
    writeCallerRow(h, res.id);
    return true;
}

void frmWizAnaBolla::writeCallerRow(const DeliveryNoteHeader &h, qint64 lngId)
{
    // Without a register grid there is no row to refresh, and the save stands on its own.
    if (!m_callerGrid)
        return;
    // The stored number; the date as it stands in the boxes.
    const QStringList cells = {QString::number(lngId),
                               QString::number(h.number),
                               m_datDDT->strAsShown(),
                               mstrCapitalize(h.reason),
                               mstrCapitalize(h.customerName),
                               chkNonAllegare->isChecked() ? QStringLiteral("N") : QString()};
    if (m_enmActionForm == 1) {
        // The cells follow the register's columns 0 to 5, the hidden identity first.
        const int r = mintGridAddRecord(m_callerGrid, cells);
        mGridStatusCell(m_callerGrid, r, 5);
        // The heading does not count: 11 grid rows are 10 notes.
        if (m_callerPanel)
            m_callerPanel->setText(QStringLiteral("Totale DDT: ") + QString::number(m_callerGrid->rows() - 1));
        return;
    }
    // The row selected in the register is taken to be the modified note. Column 0 is skipped,
    // since the identity does not change.
    const int r = m_callerGrid->row();
    for (int c = 1; c <= 4; ++c)
        m_callerGrid->setTextMatrix(r, c, cells.at(c));
    // A hidden box means the link was not written, so the status shown in the register is still
    // right and is left alone.
    if (!chkNonAllegare->isHidden())
        m_callerGrid->setTextMatrix(r, 5, cells.at(5));
}

void frmWizAnaBolla::showSaveErrorStep(int intErrStep)
{
    // Number and date, the boxes an error can point to, both stand in the first step. It is
    // brought up first so that the box is on show when it takes the focus.
    GoToWizardStep(0);
    QLineEdit *txt = saveErrorField(intErrStep);
    txt->setFocus(Qt::OtherFocusReason);
    txt->selectAll();
}
