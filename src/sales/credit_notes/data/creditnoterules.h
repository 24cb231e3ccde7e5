#pragma once
// The rules of a credit note as pure functions of texts: the amount pairs
// the save stores, the expenses the totals read, the summaries of the
// withholding step, the descriptions of the customer and
// the bank, and the totals (priced without discount: a row amount is
// Round2(price x quantity), the price as it stands). A price typed for a row
// is read by readRowPrice (invoicetotals.h) with empty discount boxes.
#include "core/lookups.h"
#include "core/typedamount.h"
#include "sales/credit_notes/data/creditnoterecord.h"
#include "sales/invoices/data/invoicetotals.h"
#include "sales/invoices/data/salesparty.h"

#include <QString>

// An unsigned amount pair as the totals and the save read it. A whole part
// grouped by points ("1.234") reads as its number; a leading "-" is dropped
// from either box.
UnsignedAmount readAmountPair(const QString &strWhole, const QString &strDecimals);

// A pair as the save stores it: the value with at least two decimals
// ("7,00", "0,50", "12,345"). An expense of zero is stored as ""; a
// withholding pair (blnRequired) of zero is Missing (159).
// Messages: NotNumber 126 with the pair's label, Missing 159.
struct StoredPair
{
    enum class Fault { None, NotNumber, Missing };
    Fault fault = Fault::None;
    TypedAmount::Fault faultyBox = TypedAmount::Fault::None;
    QString text;
    QString wholeBox;
    QString decimalsBox;

    bool ok() const { return fault == Fault::None; }
};
StoredPair readStoredPair(const QString &strWhole, const QString &strDecimals, bool blnRequired);


// The withholding rate boxes from the rate setting ("20,5" -> "20" and "5";
// "4" -> "4" and "00").
AmountBoxes rateBoxesFromSetting(const QString &strRate);


// The amounts of a credit note from its rows, the two expenses and its one
// VAT code: every row amount, the goods total, slot 1 with the whole
// taxable amount, and the total.
InvoiceTotals computeCreditNoteTotals(const QList<CreditNoteRow> &rows, double dblBankExpenses,
                                      double dblTransportExpenses, const DocumentVatCode &vatCode);
