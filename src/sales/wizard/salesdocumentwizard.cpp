/*
 * Carries out the work the sales document wizards share, from disabling the register's list at the
 * start of a load to closing after a save the list cannot show. A derived wizard hands over its
 * number, date and preview boxes through setDocumentBoxes before a save fault or the finish step
 * reads them. Codes typed in the header are resolved through the shared code host, and a customer
 * found there is read again and passed to the wizard's own function. Amounts are read as text from
 * the boxes of an AmountField, judged by a separate function and written back where needed. The
 * change marks of the expense fields tell whether the totals still match what is typed.
 */
#include "sales/wizard/salesdocumentwizard.h"

#include "core/db.h"
#include "core/lookups.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/sharedroutines.h"
#include "sales/invoices/data/salesparty.h"
#include "search/searchwindows.h"
#include "ui/amountfield.h"
#include "ui/codefield.h"
#include "ui/fieldcheck.h"
#include "ui/flexgrid.h"
#include "ui/frmmodificaiva.h"
#include "ui/limitlines.h"
#include "ui/lookups.h"
#include "ui/pointerguard.h"
#include "ui/splitdatefield.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRect>
#include <QTimer>

SalesDocumentWizard::SalesDocumentWizard(const QStringList &lstCaptions, int intWidth, int intHeight,
                                         int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                                         const QString &strNumDoc, const QString &strIdentityDoc)
    : DocumentWizard(lstCaptions, intWidth, intHeight), m_enmActionForm(enmActionForm), m_callerGrid(objFlex),
      m_callerPanel(objStbPanelRows), m_strNumDoc(strNumDoc), m_strIdentityDoc(strIdentityDoc)
{
    // The base class gets the list as well; the pointer kept here is a QPointer, which turns null
    // if the list is destroyed while the wizard is open.
    setCallerGrid(objFlex);
}

SalesDocumentWizard::~SalesDocumentWizard() = default;

void SalesDocumentWizard::setDocumentBoxes(QLineEdit *txtNumber, SplitDateField *dat, QCheckBox *chkPreview)
{
    m_txtNumber = txtNumber;
    m_datDocument = dat;
    m_chkPreview = chkPreview;
}

QLineEdit *SalesDocumentWizard::saveErrorField(int intErrStep) const
{
    // Every step other than 1 leads to the day box, so a further fault number would need its own
    // case here.
    return intErrStep == 1 ? m_txtNumber : m_datDocument->txtDay();
}

bool SalesDocumentWizard::blnPreviewAsked() const
{
    return m_chkPreview->isChecked();
}

int SalesDocumentWizard::mintStepOver(int intFrom, bool blnForward, int intLast, const QList<int> &lstHidden)
{
    const int intStep = blnForward ? 1 : -1;
    // With intLast 4 and step 2 hidden, Next from 1 passes over 2 and gives 3. Next from 4 tries
    // 5, leaves the loop and gives 4 again, as does Back from 0, which gives 0.
    for (int s = intFrom + intStep; s >= 0 && s <= intLast; s += intStep)
        if (!lstHidden.contains(s))
            return s;
    return intFrom;
}

void SalesDocumentWizard::mBeginLoad()
{
    if (m_callerGrid)
        m_callerGrid->setEnabled(false);
    SetStepTabOrder(0, false);
}

void SalesDocumentWizard::mShowWeightFromQuantities(AmountField *fldWeight, const QList<InvoiceRow> &rows)
{
    const AmountBoxes w = weightFromQuantities(rows);
    WizardControls::showWhole(fldWeight->txtInt(), w.whole);
    WizardControls::showWhole(fldWeight->txtDec(), w.decimals);
}

void SalesDocumentWizard::mShowNextNumber(QLineEdit *txtNumber, const std::function<QString(int, DbError &)> &fnNext)
{
    DbError err;
    // The result goes into the box whether or not the read succeeded, so fnNext has to return the
    // empty text when it fails.
    txtNumber->setText(fnNext(currentSession().intFiscalYear, err));
    mShowDbError(err);
    txtNumber->end(false);
}

void SalesDocumentWizard::mShowActionTexts(QLabel *lblMessaggio, const QString &strTitle,
                                           const QString &strWithArticle, const QString &strWait)
{
    // Any other action leaves the title, the message and the wait label as they were.
    if (m_enmActionForm != 1 && m_enmActionForm != 2)
        return;
    // Action 1 with "Nota di Credito" and "della Nota di Credito" gives the title "Creazione Nota
    // di Credito" and a message ending in "con la creazione della Nota di Credito."; the full stop
    // is added here, so strWithArticle comes without one.
    const bool blnNew = m_enmActionForm == 1;
    setWindowTitle((blnNew ? QStringLiteral("Creazione ") : QStringLiteral("Modifica ")) + strTitle);
    lblMessaggio->setText(QStringLiteral("Premere il pulsante 'F2 - Fine' per procedere con la ")
                          + (blnNew ? QStringLiteral("creazione ") : QStringLiteral("modifica ")) + strWithArticle
                          + QLatin1Char('.'));
    waitLabel()->setText(QStringLiteral("Attendere. ")
                         + (blnNew ? QStringLiteral("Creazione ") : QStringLiteral("Modifica ")) + strWait
                         + QStringLiteral(" in corso..."));
}

QList<WizardCheck> SalesDocumentWizard::mHeaderChecks(QLineEdit *txtNumber, const QString &strNumberAt,
                                                     const std::function<bool(const QString &)> &fnNumberValid,
                                                     SplitDateField *dat, const QString &strDateAt,
                                                     const QList<std::pair<QLineEdit *, QString>> &lstRequired,
                                                     QLineEdit *txtCustomer)
{
    // The date is examined in two parts: its boxes must be filled before the required codes are
    // looked at, but whether it is a real day, unlike 31/02, is asked last of all.
    QList<WizardCheck> checks{mFilledCheck(txtNumber, strNumberAt), mValidCheck(txtNumber, strNumberAt, fnNumberValid),
                              mDateFilledCheck(dat, strDateAt)};
    for (const auto &[txt, strAt] : lstRequired) {
        checks << mFilledCheck(txt, strAt);
        // The boxes are compared by pointer, so txtCustomer must be the very box listed in
        // lstRequired; otherwise the customer's code gets no digits check.
        if (txt == txtCustomer)
            checks << mValidCheck(txt, strAt, &AmountField::mblnIsDigits);
    }
    return checks << mDateValidCheck(dat);
}

CodeField *SalesDocumentWizard::mCustomerField(QWidget *parent, int y, const WizardControls::CodeFieldPlace &at,
                                               const QRect &descRect, QPlainTextEdit *&txtDesc,
                                               const std::function<void(const FoundParty &)> &fnApply, bool blnChosen,
                                               bool blnShowError)
{
    CodeField *fld = WizardControls::codeField(
        parent, codeHost(), lookupCliente, "Cliente", y, at, [](const QString &c) { return mvntGetCliente(c, true); },
        &frmListSearchClienti::pick);
    AmountField::mSetDigitsOnly(fld->txtCod());
    fld->txtDes()->hide();
    txtDesc = new QPlainTextEdit(parent);
    txtDesc->setObjectName(QStringLiteral("txtDescCliente"));
    txtDesc->setReadOnly(true);
    txtDesc->setFocusPolicy(Qt::NoFocus);
    txtDesc->setGeometry(descRect);
    // The customer's box is taller and wider than a row's description: a
    // find button the row places under it stands beside the box instead
    // (and so does the refresh of a stored document, which takes its place).
    if (QAbstractButton *cmd = fld->cmdTrova(); cmd && cmd->geometry().intersects(descRect))
        cmd->move(descRect.right() + 5, y);
    // Kept so that mblnResolveHeaderCode can recognise the customer's code among the others and
    // empty this description, which is not the field's own box.
    m_fldCustomer = fld;
    m_txtCustomer = txtDesc;
    // One closure serves the typed code and the pick, so both fill the header the same way. It
    // holds fnApply by copy because it runs long after this call has returned. The rows the lookup
    // hands over are ignored: fnApply needs a FoundParty, which only the second read gives.
    const auto read = [fld, fnApply, blnShowError] { mblnReadCustomer(fld->strCode(), fnApply, blnShowError); };
    fld->setFound([read](const DbRows &) { read(); });
    if (blnChosen)
        fld->setChosen(read);
    return fld;
}

void SalesDocumentWizard::mShowCustomerText(QPlainTextEdit *txt, const QString &strText)
{
    if (strText.isEmpty())
        txt->clear();
    else
        txt->setPlainText(strText);
    txt->setToolTip(strText);
}

bool SalesDocumentWizard::mblnResolveHeaderCode(const std::function<void(LookupKind)> &fnEmptied,
                                                const std::function<bool(CodeField *)> &fnResolve)
{
    // The kind is taken and cleared first: the boxes a lookup writes mark
    // themselves pending, and the end clears that again.
    const LookupKind kind = codeHost()->pending();
    codeHost()->clearPending();
    CodeField *fld = codeHost()->field(kind);
    bool blnOk = true;
    if (!fld) {
        // No field answers for this kind: that is a success when nothing was pending, and a
        // failure when a code was pending that this wizard has no field for.
        blnOk = kind == lookupNone;
    } else if (fld->strCode().isEmpty()) {
        // The code box keeps what it holds; its description goes.
        fld->mblnResolve();
        // The answer of mblnResolve is not used in this branch, so an emptied code counts as
        // resolved and blnOk stays true. Refusing an empty required code is left to mHeaderChecks.
        if (fld == m_fldCustomer && m_txtCustomer)
            mShowCustomerText(m_txtCustomer, QString());
        if (fnEmptied)
            fnEmptied(kind);
    } else {
        // A given fnResolve replaces the field's own lookup entirely, so it must also call
        // mblnResolve for the fields it does not treat specially.
        blnOk = fnResolve ? fnResolve(fld) : fld->mblnResolve();
    }
    codeHost()->clearPending();
    return blnOk;
}

void SalesDocumentWizard::mShowFoundBank(CodeField *fld, const DbRows &rec)
{
    // The column comes first in text(): columns 1 and 2 of row 0 are the description and the
    // agency.
    const QString strText = bankDescriptionText(rec.text(1, 0), rec.text(2, 0));
    fld->txtDes()->setText(strText);
    fld->txtDes()->setToolTip(strText);
}

bool SalesDocumentWizard::mblnReadCustomer(const QString &strCode,
                                           const std::function<void(const FoundParty &)> &fnApply,
                                           bool blnShowError)
{
    DbError err;
    const std::optional<FoundParty> party = findCustomer(DbConn{}, strCode, err);
    // An unknown code and a failed read both end here, and only err tells them apart. With
    // blnShowError false the caller gets the same silent false for either.
    if (!party) {
        if (blnShowError && err.failed())
            mShowDbError(err);
        return false;
    }
    fnApply(*party);
    return true;
}

bool SalesDocumentWizard::mblnNumberChangeAccepted(const QString &strNumber, int intMessage) const
{
    // The tests run from left to right, so the question appears only for a modify whose number
    // differs. The numbers are compared as text: "012" counts as a change from "12".
    return m_enmActionForm != 2 || strNumber == m_strNumDoc || mintShowMessage(intMessage) == vbYes;
}

bool SalesDocumentWizard::mblnListCanShow(qint64 lngId, int intListRowMissing)
{
    // A modify passes whatever its lngId; only a new document's identity is tested. The document
    // is already stored at this point, so false means that the list must not be updated, not that
    // the save failed.
    if (m_enmActionForm == 2 || lngId >= 1)
        return true;
    // Stored, but the list cannot show it: the wizard closes.
    mintShowMessage(intListRowMissing);
    mCloseAfterSave();
    return false;
}

// All seven pointers in the last argument must be set by the caller: each is written through at
// the end, and their defaults are null.
void SalesDocumentWizard::mBuildTransportBoxes(QWidget *f, const TransportPlaces &at,
                                               const QList<InvoiceRow> &rows, const TransportControls &to)
{
    using WizardControls::label;
    label(f, QStringLiteral("Note:"), 10, at.yNoteLabel, 100);
    auto *txtNote = new QPlainTextEdit(f);
    txtNote->setObjectName(QStringLiteral("txtNote"));
    txtNote->setGeometry(at.noteRect);
    // Tab moves on to the next box instead of being typed into the note.
    txtNote->setTabChangesFocus(true);
    txtNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mSetLineLimit(txtNote, 0, 110);
    label(f, QStringLiteral("Data Ritiro:"), 10, at.yPickup, 100);
    SplitDateField *datRitiro = SplitDateField::createFormB(f, QStringLiteral("Ritiro"));
    datRitiro->place(120, at.yPickup);
    label(f, QStringLiteral("Inizio Trasporto:"), 10, at.yStart, 100);
    label(f, QStringLiteral("Data:"), 120, at.yStart, 34);
    SplitDateField *datStart = SplitDateField::createFormB(f, QStringLiteral("InizioTrasporto"));
    datStart->place(156, at.yStart);
    label(f, QStringLiteral("Ora:"), 290, at.yStart, 30);
    auto *cmbHour = new QComboBox(f);
    cmbHour->setObjectName(QStringLiteral("cmbOraInizioTrasporto"));
    cmbHour->setGeometry(322, at.yStart, at.intHourW, 21);
    label(f, QStringLiteral("Peso Kg:"), 10, at.yWeight, 100);
    AmountField *fldWeight =
        AmountField::create(f, QStringLiteral("Peso"), 9, 2, AmountField::Sign::Plain, AmountField::FocusCaret::Keep);
    // The three parts are placed from the width of the whole part: with intWeightW 80 it runs from
    // 120 to 200, the comma stands at 202 and the decimals at 208.
    fldWeight->txtInt()->setGeometry(120, at.yWeight, at.intWeightW, 21);
    fldWeight->lblComma()->setGeometry(122 + at.intWeightW, at.yWeight, 6, 21);
    fldWeight->txtDec()->setGeometry(128 + at.intWeightW, at.yWeight, 30, 21);
    QCheckBox *chkSum = WizardControls::check(f, "chkSommaQuantitaArt", QStringLiteral("&Somma Quantità Articoli"),
                                              at.intSumX, at.yWeight, at.intSumW);
    // The list is captured by reference, so the tick sums the rows as they are at that moment, not
    // as they were when the step was built. The list must therefore outlive these controls: a
    // member of the wizard, not a temporary. The clicked signal comes from the user's click and
    // not from setChecked, so ticking the box from code leaves the weight alone, as does removing
    // the tick.
    QObject::connect(chkSum, &QCheckBox::clicked, fldWeight, [fldWeight, &rows](bool blnTicked) {
        if (blnTicked && !rows.isEmpty())
            mShowWeightFromQuantities(fldWeight, rows);
    });
    label(f, QStringLiteral("Colli Tot.:"), 10, at.yPackages, 100);
    QLineEdit *txtPackages = WizardControls::box(f, "txtColliTot", 120, at.yPackages, 80, at.intPackagesMax);
    AmountField::mSetDigitsOnly(txtPackages);
    *to.txtNote = txtNote;
    *to.datRitiro = datRitiro;
    *to.datInizioTrasporto = datStart;
    *to.cmbOraInizioTrasporto = cmbHour;
    *to.fldPeso = fldWeight;
    *to.chkSommaQuantitaArt = chkSum;
    *to.txtColliTot = txtPackages;
}

void SalesDocumentWizard::mShowStoredTransportStart(SplitDateField *dat, QComboBox *cmbHour, const QString &strDate,
                                                    const QString &strHour)
{
    const StartDateBoxes start = transportStartDateBoxes(strDate);
    dat->txtDay()->setText(start.day);
    dat->txtMonth()->setText(start.month);
    dat->txtYear()->setText(start.year);
    // The hours must be in the list before this runs, since mBuildTransportBoxes creates it empty
    // and findText gives -1 for a text it does not hold.
    if (const int intHour = cmbHour->findText(strHour); intHour >= 0)
        cmbHour->setCurrentIndex(intHour);
}

void SalesDocumentWizard::mShowStoredAmount(AmountField *fld, const QString &strStored)
{
    if (const std::optional<AmountBoxes> b = splitStoredAmount(strStored))
        fld->mShowBoxes(b->whole, b->decimals);
    // Comes after the boxes are written, because that write marks the field as changed too. Left
    // out, mblnExpensesChanged would report a change on a document just opened.
    fld->mClearChanged();
}

void SalesDocumentWizard::mShowVatBreakdown(FlexGrid *grid, const VatBreakdown &b)
{
    // Slot s goes to row s + 1: slots 0 to 2 fill rows 1 to 3, the total follows in row 4, and row
    // 0 is not written.
    for (int s = 0; s < 3; ++s) {
        const VatSlot &slot = b.vatSlots.at(s);
        grid->setRowTexts(s + 1, {QString::number(s + 1), slot.rate, slot.taxable, slot.rateShown, slot.vat});
    }
    grid->setRowTexts(4, {QStringLiteral("Totale"), QString(), b.taxableTotal, QString(), b.vatTotal});
}

std::optional<VatSplitApplied> SalesDocumentWizard::mSplitVat(const VatBreakdown &breakdown)
{
    VatSplitConfirmation confirmed;
    // Only -1 means confirmed; after any other answer the content of confirmed is not used.
    if (frmModificaIva::RunMe(breakdown, &frmListSearchCodiciIva::RunMe, confirmed) != -1)
        return std::nullopt;
    return applyVatSplit(breakdown, confirmed);
}

void SalesDocumentWizard::mSplitVatShown(QWidget *rowsGrid, FlexGrid *vatGrid, QLabel *lblTotal,
                                         VatBreakdown &breakdown, bool blnRowsBack)
{
    rowsGrid->setEnabled(false);
    vatGrid->setEnabled(false);
    // breakdown is the caller's own object: when the window is cancelled, it, the VAT grid and the
    // total all stay as they were.
    if (const std::optional<VatSplitApplied> applied = mSplitVat(breakdown)) {
        PointerGuard hourglass(Qt::WaitCursor);
        breakdown = applied->breakdown;
        mShowVatBreakdown(vatGrid, breakdown);
        lblTotal->setText(applied->invoiceTotal);
    }
    vatGrid->setEnabled(true);
    rowsGrid->setEnabled(blnRowsBack);
}

bool SalesDocumentWizard::mblnReadExpenses(AmountField *bank, AmountField *transport, double &dblBank,
                                           double &dblTransport, AmountReader fnRead, const QString &strTransportAt)
{
    const std::pair<AmountField *, QString> pairs[2] = {{bank, QStringLiteral("Spese Bancarie")},
                                                        {transport, strTransportAt}};
    double *values[2] = {&dblBank, &dblTransport};
    bool blnRead = true;
    // Stops at the first refusal, so the user sees one message at a time. With a bank expense of
    // 12 and a transport expense of "x", dblBank is already 12 while dblTransport keeps its old
    // value, so neither may be used after false.
    for (int k = 0; k < 2 && blnRead; ++k) {
        AmountField *fld = pairs[k].first;
        const UnsignedAmount a = fnRead(fld->txtInt()->text(), fld->txtDec()->text());
        if (!a.ok()) {
            // When the decimals are at fault the whole part was read and is shown as read, while
            // the decimals stay as typed for the user to correct. A fault in the whole part leaves
            // both boxes untouched.
            if (a.fault == TypedAmount::Fault::Decimals)
                fld->mShowBoxes(a.wholeBox, fld->txtDec()->text());
            mintShowMessage(126, pairs[k].second);
            AmountField::mFocusAndSelect(fld->boxOf(a.fault));
            blnRead = false;
        } else {
            // The boxes are rewritten only when one of them starts with a minus; any other
            // accepted entry keeps the form in which it was typed.
            if (fld->txtInt()->text().trimmed().startsWith(u'-') || fld->txtDec()->text().trimmed().startsWith(u'-'))
                fld->mShowBoxes(a.wholeBox, a.decimalsBox);
            *values[k] = a.value();
        }
    }
    // Read or refused, the boxes as they stand have been looked at: a
    // refused value is reported again only after its next change.
    bank->mClearChanged();
    transport->mClearChanged();
    return blnRead;
}

void SalesDocumentWizard::mComputeOnExpenseLeave(AmountField *bank, AmountField *transport,
                                                 const std::function<void()> &fnCompute)
{
    // fnCompute runs whenever a changed field is left, long after this call, so whatever it
    // captures must live as long as the two fields.
    for (AmountField *fld : {bank, transport})
        fld->mSetLeaveWhenChanged(fnCompute);
}

bool SalesDocumentWizard::mblnExpensesChanged(const AmountField *bank, const AmountField *transport)
{
    // The marks are cleared by mblnReadExpenses and mShowStoredAmount, so a caller that computes
    // totals without going through the former still gets true here.
    return bank->blnChanged() || transport->blnChanged();
}

WithholdingResult SalesDocumentWizard::mComputeWithholding(AmountField *base, AmountField *rate,
                                                           const QString &strTotal, bool blnBoxesBack)
{
    // No message is shown here: the result carries its fault, which the caller must look at before
    // using the amounts and can pass to mShowWithholdingFault.
    const WithholdingResult w = computeWithholding(
        {base->txtInt()->text(), base->txtDec()->text(), rate->txtInt()->text(), rate->txtDec()->text()}, strTotal);
    // Done without looking at the fault, so a refused computation rewrites the boxes as well.
    if (blnBoxesBack) {
        base->mShowBoxes(w.boxes.baseWhole, w.boxes.baseDecimals);
        rate->mShowBoxes(w.boxes.rateWhole, w.boxes.rateDecimals);
    }
    return w;
}

SalesDocumentWizard::WithholdingFault SalesDocumentWizard::mShowWithholdingFault(const WithholdingResult &w,
                                                                                 AmountField *base,
                                                                                 AmountField *rate)
{
    using F = WithholdingResult::Fault;
    // Call this only for a result that has a fault: one without would fall through to message 126
    // naming the rate. A missing base gives 159 with "Imponibile Rit. Acc.", a rate that is not a
    // number 126 with "Aliquota Rit. Acc.".
    const bool blnBase = w.fault == F::BaseNotNumber || w.fault == F::BaseMissing;
    const bool blnMissing = w.fault == F::BaseMissing || w.fault == F::RateMissing;
    mintShowMessage(blnMissing ? 159 : 126,
                    blnBase ? QStringLiteral("Imponibile Rit. Acc.") : QStringLiteral("Aliquota Rit. Acc."));
    AmountField *fld = blnBase ? base : rate;
    // faultyBox is consulted only for a box that is not a number; a missing value leads to the
    // whole part, where typing starts.
    QLineEdit *box = blnMissing ? fld->txtInt() : fld->boxOf(w.faultyBox);
    // The focus is not moved here: the caller gets the field and the box and decides how to go
    // there.
    return {fld, box, blnMissing};
}
