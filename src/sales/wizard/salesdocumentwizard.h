#pragma once
// SalesDocumentWizard: what the sales document wizards (invoices, deferred
// invoices, credit notes, delivery notes, quotes) share over the
// DocumentWizard family: the register that opened them (the action, its
// list and count panel, the document's number and identity), the texts of
// the action, the customer's box, the reads of a stored document, the VAT
// split and the withholding tax. The row editor of the rows step (invoices,
// delivery notes, credit notes, quotes) is SalesRowEditor (salesroweditor.h),
// the price step of all five SalesPriceEditor (salespriceeditor.h), the
// withholding step of the invoices and the credit note SalesWithholdingStep
// (saleswithholdingstep.h).
#include "core/amounts.h"
#include "core/db.h"
#include "core/documentamounts.h"
#include "core/lookups.h"
#include "core/messages.h"
#include "core/vatbreakdown.h"
#include "sales/invoices/data/invoicetotals.h"
#include "ui/documentwizard.h"
#include "ui/wizardcontrols.h"

#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class AmountField;
class QCheckBox;
class QComboBox;
class FlexGrid;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimer;
class SplitDateField;
class QWidget;

class SalesDocumentWizard : public DocumentWizard
{
    Q_OBJECT
    // The row and price editors use the wizard's code fields, keys and
    // search timer.
    friend class SalesRowEditor;
    friend class SalesPriceEditor;
    friend class SalesWithholdingStep;
    friend class SalesHeaderStep;

protected:
    // enmActionForm 1 new, 2 modify; objFlex and objStbPanelRows the
    // register's list and count panel; strNumDoc and strIdentityDoc the
    // document a modify opens.
    SalesDocumentWizard(const QStringList &lstCaptions, int intWidth, int intHeight, int enmActionForm,
                        FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strNumDoc,
                        const QString &strIdentityDoc);
    ~SalesDocumentWizard() override;

    // The header's number box and date and the finish step's preview box:
    // where a save's number (1) or date (2) fault sends the user back, and
    // whether the finish asks for the preview.
    void setDocumentBoxes(QLineEdit *txtNumber, SplitDateField *dat, QCheckBox *chkPreview);

    // DocumentWizard: the load's focus on step 0's first field; the boxes
    // above.
    QWidget *firstField() override { return stepFirstField(0); }
    QLineEdit *saveErrorField(int intErrStep) const override;
    bool blnPreviewAsked() const override;

    // Next (blnForward) or Back from step intFrom over the steps 0 to intLast,
    // the steps of lstHidden (not shown for this document) passed over; past
    // either end the step stays.
    static int mintStepOver(int intFrom, bool blnForward, int intLast, const QList<int> &lstHidden = {});

    // The start of the load: the caller's list disabled, step 0 in the tab
    // order. The end: see DocumentWizard::mEndLoad.
    void mBeginLoad();
    void mEndLoad(bool blnOpen) { DocumentWizard::mEndLoad(m_callerGrid, blnOpen); }
    // The weight summed from the rows' quantities into the weight field, both
    // boxes written whole whatever their typing limit ("0,125" gives 0 and
    // 125), so that the document stores the sum as it is.
    static void mShowWeightFromQuantities(AmountField *fldWeight, const QList<InvoiceRow> &rows);
    // A new document's number box: the next number of the working year read
    // by fnNext, the caret after it. A failed read shows the database error
    // window and leaves the box empty, for the user to type the number.
    static void mShowNextNumber(QLineEdit *txtNumber, const std::function<QString(int, DbError &)> &fnNext);
    // The texts of the action (1 or 2): the title "Creazione " or "Modifica " +
    // strTitle, the finish message naming the action on strWithArticle ("della
    // Nota di Credito") and the wait label on strWait ("nota di credito").
    void mShowActionTexts(QLabel *lblMessaggio, const QString &strTitle, const QString &strWithArticle,
                          const QString &strWait);

    // The checks of the header on Next, in their order: the number filled
    // and passing fnNumberValid (strNumberAt names it), the date's day and
    // month filled (strDateAt), each code of lstRequired filled with its
    // name (the customer's, txtCustomer, also digits only), the date a real
    // one.
    static QList<WizardCheck> mHeaderChecks(QLineEdit *txtNumber, const QString &strNumberAt,
                                            const std::function<bool(const QString &)> &fnNumberValid,
                                            SplitDateField *dat, const QString &strDateAt,
                                            const QList<std::pair<QLineEdit *, QString>> &lstRequired,
                                            QLineEdit *txtCustomer);

    // The header's customer: its code field (digits only) on row y as at
    // places it, its description box hidden for txtDesc, the customer's
    // read-only description out of the tab order, at descRect. A lookup that
    // finds the code hands the customer, read again, to fnApply (a failed
    // read's error shown with blnShowError); with blnChosen a pick does too.
    CodeField *mCustomerField(QWidget *parent, int y, const WizardControls::CodeFieldPlace &at, const QRect &descRect,
                              QPlainTextEdit *&txtDesc, const std::function<void(const FoundParty &)> &fnApply,
                              bool blnChosen, bool blnShowError = false);
    // Shows the customer's text in the box and as its tooltip (the empty
    // text empties both).
    static void mShowCustomerText(QPlainTextEdit *txt, const QString &strText);

    // The header's resolve of the pending code, the dispatcher of the sales
    // wizards: a code looked up by fnResolve (by its field when empty). An
    // emptied code clears its description (the customer's box, text and
    // tooltip, for the customer) and hands its kind to fnEmptied, which drops
    // the record kept for it; nothing else changes: an emptied customer
    // leaves its payment term, bank and VAT code as they are. Nothing is
    // pending afterwards.
    bool mblnResolveHeaderCode(const std::function<void(LookupKind)> &fnEmptied,
                               const std::function<bool(CodeField *)> &fnResolve = {});
    // A bank found by its code (the lookup's row: code, description,
    // agency, ...): its description box shows the bank's text, agency
    // included, as its tooltip too.
    static void mShowFoundBank(CodeField *fld, const DbRows &rec);
    // Reads the customer strCode and hands it to fnApply; false when it is
    // not found or the read failed (its error shown with blnShowError).
    static bool mblnReadCustomer(const QString &strCode, const std::function<void(const FoundParty &)> &fnApply,
                                 bool blnShowError = false);

    // The customer's lines a sales header keeps: its number, name, street,
    // postcode, town and province, phone, VAT number, tax code and price
    // list, and its invoice-mailing address as the dispatch address; the
    // names, streets, towns and provinces capitalised.
    template <class Header> static void mPutCustomer(Header &h, const FoundParty &p)
    {
        h.customerId = p.id;
        h.customerName = mstrCapitalize(p.name);
        h.customerAddress = mstrCapitalize(p.address.street);
        h.customerPostcode = p.address.postCode;
        h.customerTown = mstrCapitalize(p.address.town);
        h.customerProvince = mstrCapitalize(p.address.province);
        h.customerPhone = p.phone;
        h.customerVatNumber = p.vatNumber;
        h.customerTaxCode = p.taxCode;
        h.priceListCode = p.priceListCode;
        h.dispatchAddress = mstrCapitalize(p.invoiceAddress.street);
        h.dispatchPostcode = p.invoiceAddress.postCode;
        h.dispatchTown = mstrCapitalize(p.invoiceAddress.town);
        h.dispatchProvince = mstrCapitalize(p.invoiceAddress.province);
    }

    // A stored document's read for a modify: its message intNotFound when
    // the number names none, the error when the read failed; true when found.
    template <class LoadResult> static bool mblnLoadFound(const LoadResult &res, int intNotFound)
    {
        using Status = decltype(res.status);
        if (res.status == Status::NotFound) {
            mintShowMessage(intNotFound);
            return false;
        }
        if (res.status != Status::Found) {
            mShowDbError(res.error);
            return false;
        }
        return true;
    }
    // A modify whose number was changed to strNumber asks intMessage first;
    // false when the answer is not Yes.
    bool mblnNumberChangeAccepted(const QString &strNumber, int intMessage) const;
    // The answer of a save's write: the document gone meanwhile shows
    // intNotFound, a failed write its error; true when it was written.
    template <class SaveResult> static bool mblnWritten(const SaveResult &res, int intNotFound)
    {
        using Status = decltype(res.status);
        if (res.status == Status::NotFound) {
            mintShowMessage(intNotFound);
            return false;
        }
        if (!res.ok()) {
            mShowDbError(res.error);
            return false;
        }
        return true;
    }
    // The same for a save whose store checks the number again inside its
    // write: a number another copy stored meanwhile shows the number's
    // message (with the proposal of the next number for a new document) and
    // sends the user back to the number (intErrStep 1).
    template <class SaveResult> static bool mblnWritten(const SaveResult &res, int intNotFound, int &intErrStep)
    {
        if (res.status == decltype(res.status)::NumberTaken) {
            mShowNumberTaken(res.taken, 1, intErrStep);
            return false;
        }
        return mblnWritten(res, intNotFound);
    }
    // A new document written with the identity lngId: one the caller's list
    // cannot show (lngId below 1) shows intListRowMissing and closes the
    // wizard at once. True when the list may show it.
    bool mblnListCanShow(qint64 lngId, int intListRowMissing);

    // A row as the grids and the row editor show it: a stored row with its
    // description and unit capitalised, a row entered now as it was entered
    // (what is stored stays as it was until the user edits the row).
    template <class Row> static Row mShownRow(const Row &r)
    {
        Row shown = r;
        if (r.id != 0) {
            shown.description = mstrCapitalize(r.description);
            shown.unit = mstrCapitalize(r.unit);
        }
        return shown;
    }

    // A stored amount back in its two boxes (nothing for the empty text);
    // the field counts as unchanged afterwards (its change mark cleared).
    static void mShowStoredAmount(AmountField *fld, const QString &strStored);
    // A stored transport start ("dd/mm/yyyy" and the hour) back in its date
    // boxes and its hour list; an hour the list does not hold leaves it as
    // it is.
    static void mShowStoredTransportStart(SplitDateField *dat, QComboBox *cmbHour, const QString &strDate,
                                          const QString &strHour);
    // The five columns of flexIva (slot, code, taxable, rate, VAT) with the
    // total row.
    static void mShowVatBreakdown(FlexGrid *grid, const VatBreakdown &breakdown);
    // cmdModificaIva's window over breakdown: the split confirmed, applied.
    static std::optional<VatSplitApplied> mSplitVat(const VatBreakdown &breakdown);
    // The click of cmdModificaIva: the rows grid and flexIva disabled while
    // the split's window is open; a split confirmed is kept in breakdown
    // until the next computation of the totals, shown in flexIva (its Tag
    // left alone) and its total in lblTotal. Both grids are enabled again,
    // the rows grid only with blnRowsBack.
    static void mSplitVatShown(QWidget *rowsGrid, FlexGrid *vatGrid, QLabel *lblTotal, VatBreakdown &breakdown,
                               bool blnRowsBack = true);

    // The transport boxes of a delivery note and of an accompanying invoice,
    // each under its caption at x 10 and from x 120 on: "Note:" (one line:
    // Enter dropped, at most 110 characters), "Data Ritiro:", "Inizio
    // Trasporto:" (its date and its hour list), "Peso Kg:" (2 decimals,
    // with "&Somma Quantità Articoli", whose tick sums the quantities of
    // rows into the weight while there are rows) and "Colli Tot.:" (digits
    // only, at most intPackagesMax characters). Where they stand is the
    // member's; the controls go to the member's places.
    struct TransportPlaces
    {
        int yNoteLabel = 0;
        QRect noteRect;
        int yPickup = 0;
        int yStart = 0;
        int intHourW = 0;
        int yWeight = 0;
        int intWeightW = 0;
        int intSumX = 0;
        int intSumW = 0;
        int yPackages = 0;
        int intPackagesMax = 0;
    };
    struct TransportControls
    {
        QPlainTextEdit **txtNote = nullptr;
        SplitDateField **datRitiro = nullptr;
        SplitDateField **datInizioTrasporto = nullptr;
        QComboBox **cmbOraInizioTrasporto = nullptr;
        AmountField **fldPeso = nullptr;
        QCheckBox **chkSommaQuantitaArt = nullptr;
        QLineEdit **txtColliTot = nullptr;
    };
    static void mBuildTransportBoxes(QWidget *f, const TransportPlaces &at, const QList<InvoiceRow> &rows,
                                     const TransportControls &to);

    // The bank and transport expenses of their two boxes each, read by
    // fnRead: a box that is not a number shows 126 naming "Spese Bancarie" or
    // strTransportAt (the bank examined first), takes the focus with its text
    // selected and gives false; a leading "-" goes from a box. Their values
    // in dblBank and dblTransport. The change marks of the two fields are
    // cleared, whether the read succeeded or not: what is computed from
    // them follows the boxes as they stand, and a refused value is reported
    // again only after its next change.
    using AmountReader = UnsignedAmount (*)(const QString &, const QString &);
    static bool mblnReadExpenses(AmountField *bank, AmountField *transport, double &dblBank, double &dblTransport,
                                 AmountReader fnRead = &readUnsignedAmount,
                                 const QString &strTransportAt = QStringLiteral("Trasporto"));

    // The totals follow the expenses: each time the focus leaves a box of
    // an expense field whose text changed since the totals were computed
    // (by any means: a key, the comma of the whole part, a cut, a paste, an
    // undo, the window's own writes), fnCompute runs.
    static void mComputeOnExpenseLeave(AmountField *bank, AmountField *transport,
                                       const std::function<void()> &fnCompute);
    // True when a box of either expense field changed since the totals
    // were last computed (or the document shown).
    static bool mblnExpensesChanged(const AmountField *bank, const AmountField *transport);

    // The withholding tax of the base and rate boxes over strTotal; with
    // blnBoxesBack the boxes show what the computation read (a leading "-"
    // dropped).
    static WithholdingResult mComputeWithholding(AmountField *base, AmountField *rate, const QString &strTotal,
                                                 bool blnBoxesBack);
    // A computation's fault: 159 for a missing box, 126 for one that is not a
    // number, naming the base or the rate. The field at fault, and its box:
    // the whole part for a missing value, else the box the read named.
    struct WithholdingFault
    {
        AmountField *field = nullptr;
        QLineEdit *box = nullptr;
        bool blnMissing = false;
    };
    static WithholdingFault mShowWithholdingFault(const WithholdingResult &w, AmountField *base, AmountField *rate);

    // A stored document's rows are read once per opening: on the way to the
    // rows step, or first when a header lookup needs the totals. True while
    // a modify has not read them (its read sets m_blnRowsLoaded).
    bool blnStoredRowsUnread() const { return m_enmActionForm == 2 && !m_blnRowsLoaded; }
    // The rows at hand: a new document's, rows read already, or the stored
    // rows read now by fnRead (false when it failed).
    bool mblnRowsAtHand(const std::function<bool()> &fnRead) { return !blnStoredRowsUnread() || fnRead(); }

    int m_enmActionForm = 0;
    bool m_blnRowsLoaded = false;
    QPointer<FlexGrid> m_callerGrid;
    QPointer<QLabel> m_callerPanel;
    QString m_strNumDoc;
    QString m_strIdentityDoc;

private:
    CodeField *m_fldCustomer = nullptr;
    QPlainTextEdit *m_txtCustomer = nullptr;
    QLineEdit *m_txtNumber = nullptr;
    SplitDateField *m_datDocument = nullptr;
    QCheckBox *m_chkPreview = nullptr;
};
