#pragma once
// The rules of a credit note as pure functions of texts: the quantity of a
// row, the amount pairs the save stores, the expenses the totals read, the
// summaries of the withholding step, the descriptions of the customer and
// the bank, and the totals (priced without discount: a row amount is
// Round2(price x quantity), the price as it stands). A price typed for a row
// is read by readRowPrice (invoicetotals.h) with empty discount boxes.
#include "core/lookups.h"
#include "core/typedamount.h"
#include "sales/credit_notes/data/creditnoterecord.h"
#include "sales/invoices/data/invoicetotals.h"

#include <QString>

// The quantity typed for an article or free row: whole part and decimals,
// each a number after a leading "-" is dropped from its box.
// Messages: NotNumber 161 "Quantità" on faultyBox, Empty 159 "Quantità".
struct RowQuantity
{
    enum class Fault { None, NotNumber, Empty };
    Fault fault = Fault::None;
    TypedAmount::Fault faultyBox = TypedAmount::Fault::None;
    QString quantity;     // "12,00", "0,50", "4,500": decimals completed to intDecQty
    QString wholeBox;     // the boxes as they must now show (a leading "-" dropped)
    QString decimalsBox;

    bool ok() const { return fault == Fault::None; }
};
RowQuantity readRowQuantity(const QString &strWhole, const QString &strDecimals, int intDecQty);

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

// An expense as the withholding step shows it: "0" when it holds only
// zeros, commas and blanks, else whole "," decimals as typed ("10,50").
QString expenseSummary(const QString &strWhole, const QString &strDecimals);

// The withholding base boxes from the goods total as shown ("1.234,56" ->
// "1234" and "56"; "00" as decimals without a comma).
AmountBoxes baseBoxesFromGoods(const QString &strGoodsShown);

// The withholding rate boxes from the rate setting ("20,5" -> "20" and "5";
// "4" -> "4" and "00").
AmountBoxes rateBoxesFromSetting(const QString &strRate);

// The customer's block beside its code: name, street, "postcode  town
// province", and the tax line ("P.IVA n - C.F. c", either alone, or empty),
// joined by CR LF.
QString customerDescriptionText(const QString &strName, const QString &strStreet, const QString &strPostcode,
                                const QString &strTown, const QString &strProvince, const QString &strVatNumber,
                                const QString &strTaxCode);
// The bank as shown: its name (first letter raised) and " - Ag. " with the
// agency when it has one.
QString bankDescriptionText(const QString &strName, const QString &strAgency);

// The amounts of a credit note from its rows, the two expenses and its one
// VAT code: every row amount, the goods total, slot 1 with the whole
// taxable amount, and the total.
InvoiceTotals computeCreditNoteTotals(const QList<CreditNoteRow> &rows, double dblBankExpenses,
                                      double dblTransportExpenses, const DocumentVatCode &vatCode);
