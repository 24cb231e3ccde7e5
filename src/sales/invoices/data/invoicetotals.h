#pragma once
// The arithmetic of a sales invoice, as pure functions of texts and numbers:
// the price and discount typed for a row, the default price from the
// customer's price list, the row amounts and totals with the two expenses,
// the VAT breakdown over up to three rates, and the withholding tax. The
// wizard reads its boxes and grid cells into these inputs, shows the
// message a fault names and writes the results back.
//
// Every sum, difference, product and quotient is brought to 15 significant
// digits (n15) before it is rounded or added to. Round2 is mdblRound to two
// decimals; RoundM rounds to the money decimals given (intDecMoney). A box
// that is "a number" holds digits only (a leading "-" where said).
#include "core/amounts.h"
#include "core/documentamounts.h"
#include "core/typedamount.h"
#include "core/vatbreakdown.h"
#include "sales/invoices/data/invoicerecord.h"

#include <QString>

#include <array>
#include <optional>

// ---------------------------------------------------------------------------
// The row editor's quantity and packages.

// The quantity typed for an article or free row: whole part and decimals,
// each a number after a leading "-" is dropped from its box. With
// blnGroupedWhole the whole part may also be written in its Italian form,
// with points between groups of three digits ("1.234"), which go from the
// box. Messages: NotNumber 161 "Quantità" on faultyBox, Empty 159
// "Quantità" (a quantity of nothing but zeros included).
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
RowQuantity readRowQuantity(const QString &strWhole, const QString &strDecimals, int intDecQty,
                            bool blnGroupedWhole = false);

// The packages of a row: "" when blank, else the whole number (a fraction
// rounds to the nearest, a half to the even one); nothing when not a number
// (161 "Colli").
std::optional<QString> readRowPackages(const QString &strBox);

// ---------------------------------------------------------------------------
// Price and discount typed for a row on the prices step.
// Messages: PriceNotNumber 126 "Prezzo", PriceEmpty 159 "Prezzo",
// DiscountNotNumber 126 "Sconto".

struct RowPriceBoxes
{
    QString priceWhole;       // signed: one leading "-"
    QString priceDecimals;
    QString discountWhole;
    QString discountDecimals;
};

struct RowPriceEntry
{
    enum class Fault { None, PriceNotNumber, PriceEmpty, DiscountNotNumber };
    Fault fault = Fault::None;
    TypedAmount::Fault faultyBox = TypedAmount::Fault::None;  // for the NotNumber faults
    QString price;     // price cell: decimals completed to intDecMoney ("12,50", "-0,50")
    QString discount;  // discount cell: two decimals at least; "" for no discount
    // The decimals boxes as they must now show (a leading "-" dropped).
    QString priceDecimalsBox;
    QString discountDecimalsBox;

    bool ok() const { return fault == Fault::None; }
};
// What an empty or zero price does: the invoice refuses it (PriceEmpty);
// a member whose rows may stay unpriced (the delivery note) takes it as
// no price, reads the discount all the same and then drops it.
enum class ZeroPrice { Refused, Unprices };
// The checks run in the order of the faults above; with ZeroPrice::Refused a
// price that is empty or zero ends the reading before the discount is
// looked at.
RowPriceEntry readRowPrice(const RowPriceBoxes &boxes, int intDecMoney,
                           ZeroPrice enmZeroPrice = ZeroPrice::Refused);

// ---------------------------------------------------------------------------
// Default price of an article row from its condition in the customer's
// price list (list price, markdown and net price as stored).

struct DefaultRowPrice
{
    QString price;     // list price less markdown, grouped, intDecMoney decimals; "" when 0
    QString discount;  // the share of the price the net price takes off, in %; "" when none
};
// price = RoundM(list - markdown); diff = RoundM(price - net);
// discount = Round2(diff / price * 100) (0,00 when price is 0 and diff not).
DefaultRowPrice defaultRowPrice(const QString &strListPrice, const QString &strMarkdown,
                                const QString &strNetPrice, int intDecMoney);

// ---------------------------------------------------------------------------
// Row amounts and invoice totals.

// The document's VAT code as its lookup record holds it.
struct DocumentVatCode
{
    bool present = false;     // a VAT code was resolved
    QString description;
    QString rate;             // "22,00"
    bool outOfScope = false;  // B_IvaFuoriCampo

    // From the LookupTag (a NulList: description, rate, "1" out of scope).
    static DocumentVatCode fromLookupTag(const QString &strTag);
};

// The amount of a row: RoundM the discount amount off the price, RoundM the
// net price, Round2 net price times quantity. Nothing for an empty price.
std::optional<double> rowAmount(const QString &strQuantity, const QString &strPrice,
                                const QString &strDiscount, int intDecMoney);

// The documents priced without discount (credit notes): a row amount is
// Round2(price x quantity), the price taken as it stands (not rounded to the
// money decimals first); nothing for an empty price.
std::optional<double> plainRowAmount(const QString &strQuantity, const QString &strPrice);
enum class RowPricing { Discounted, Plain };

// Prices the rows of any document kind (rows with quantity, price,
// discount and amount texts): every priced article row gets its price
// grouped again and its amount shown, an unpriced one an empty amount;
// comment rows are left alone. The sum of the amounts (15 digits kept).
template <typename Row>
double mdblPriceRows(QList<Row> &rows, int intDecMoney, RowPricing enmPricing = RowPricing::Discounted)
{
    double sum = 0;
    for (Row &row : rows) {
        if (row.isComment())
            continue;
        const std::optional<double> amount = enmPricing == RowPricing::Plain
                                                 ? plainRowAmount(row.quantity, row.price)
                                                 : rowAmount(row.quantity, row.price, row.discount, intDecMoney);
        if (!amount) {
            row.amount.clear();
            continue;
        }
        sum = n15(sum + *amount);
        row.price = mstrFormatAmount(QString(row.price).trimmed().remove(u'.'));
        row.amount = shownAmount(*amount);
    }
    return sum;
}

struct InvoiceTotals
{
    // The rows as the grid shows them after the computation: priced rows
    // with the price grouped and the amount written, unpriced rows with the
    // amount emptied, comment rows untouched.
    QList<InvoiceRow> rows;
    double goods = 0;      // Round2 of the sum of the row amounts
    double taxable = 0;    // Round2 of that sum plus the expenses
    double vat = 0;
    double total = 0;
    QString goodsText;     // lblTotMerce
    VatBreakdown breakdown;  // slot 1 holds the whole taxable amount; vatSlots 2 and 3 free
    QString totalText;     // lblTotale
};
// The one-slot breakdown: at the code's rate, or out of scope (rate "0",
// the description shown, VAT 0,00); without a code as out of scope with an
// empty description.
InvoiceTotals computeInvoiceTotals(const QList<InvoiceRow> &rows, double dblBankExpenses,
                                   double dblTransportExpenses, const DocumentVatCode &vatCode,
                                   int intDecMoney);

InvoiceTotals computeInvoiceTotals(const QList<InvoiceRow> &rows, double dblBankExpenses,
                                   double dblTransportExpenses, const DocumentVatCode &vatCode,
                                   int intDecMoney, RowPricing enmPricing);

// ---------------------------------------------------------------------------
// Withholding tax on a base at a rate, and the net to pay of the invoice.
// Messages: BaseNotNumber 126 "Imponibile Rit. Acc.", BaseMissing 159,
// RateNotNumber 126 "Aliquota Rit. Acc.", RateMissing 159; in that order.

struct WithholdingBoxes
{
    QString baseWhole, baseDecimals;
    QString rateWhole, rateDecimals;
};

struct WithholdingResult
{
    enum class Fault { None, BaseNotNumber, BaseMissing, RateNotNumber, RateMissing };
    Fault fault = Fault::None;
    TypedAmount::Fault faultyBox = TypedAmount::Fault::None;
    WithholdingBoxes boxes;   // as they must now show (leading "-" dropped)
    QString base;             // value texts: "1000,00", "0,50"
    QString rate;
    double amount = 0;        // Round2(base * rate / 100)
    double netToPay = 0;      // Round2(total - amount); may be negative
    QString amountShown;      // lblRitAcc
    QString netToPayShown;    // lblNettoDaPagare

    bool ok() const { return fault == Fault::None; }
    // Stored forms of base and rate: at least two decimals.
    QString storedBase() const;
    QString storedRate() const;
};
// strInvoiceTotal is the invoice total as shown ("1.220,00").
WithholdingResult computeWithholding(const WithholdingBoxes &boxes, const QString &strInvoiceTotal);

// ---------------------------------------------------------------------------
// Stored forms of the header's typed values.

// The weight from its two boxes: a box that is not digits is left out; the
// decimals stay as typed ("12,5"), ",00" when none; "" when zero.
QString storedWeightText(const QString &strWhole, const QString &strDecimals);
// A day or month box as two digits ("5" -> "05"); "" when empty.
QString twoDigitText(const QString &strBox);
// The transport start date "dd/mm/yyyy" when all three boxes hold numbers,
// else "".
QString transportStartDateText(const QString &strDay, const QString &strMonth, const QString &strYear);
// A stored transport start date back into its three boxes: only from a text
// of exactly 10 characters ("dd/mm/yyyy"), each piece only when it is a
// number; empty boxes otherwise.
struct StartDateBoxes
{
    QString day, month, year;
    bool operator==(const StartDateBoxes &) const = default;
};
StartDateBoxes transportStartDateBoxes(const QString &strStored);
// Notes trimmed, every line break made one space.
QString oneLineNotes(const QString &strNotes);

// ---------------------------------------------------------------------------
// A stored invoice as the wizard shows it again.

// The VAT slots with the text shown for each rate: the stored description
// when there is one, else the rate; out of scope (rate "0") slot 1 shows the
// VAT code's description (capitalised), slots 2 and 3 "F.C.".
VatBreakdown breakdownAsShown(const InvoiceHeader &header);
// The same for any sales document: its stored slots and VAT description.
VatBreakdown breakdownAsShown(const VatBreakdown &stored, const QString &strVatDescription);
// The document's VAT code: the stored description (capitalised) and slot
// 1's rate; out of scope, with no rate, when that rate is "0".
DocumentVatCode vatCodeOf(const InvoiceHeader &header);
DocumentVatCode vatCodeOf(const VatBreakdown &stored, const QString &strVatDescription);

// A stored amount put back into its two boxes: cut at the first comma
// ("12,5" -> "12" and "5"), "00" as decimals without one; nothing for the
// empty text (the boxes keep what they hold).
struct AmountBoxes
{
    QString whole;
    QString decimals;
    bool operator==(const AmountBoxes &) const = default;
};
std::optional<AmountBoxes> splitStoredAmount(const QString &strStored);

// An expense as the withholding step shows it: "0" when it holds only
// zeros, commas and blanks, else whole "," decimals as typed ("10,50").
QString expenseSummary(const QString &strWhole, const QString &strDecimals);

// The withholding base boxes from the goods total as shown ("1.234,56" ->
// "1234" and "56"; "00" as decimals without a comma).
AmountBoxes baseBoxesFromGoods(const QString &strGoodsShown);

// ---------------------------------------------------------------------------
// The transport data that follow the rows.

// The weight boxes from the sum of the rows' numeric quantities (15
// significant digits after each addition): the whole part, and the
// decimals completed to two ("4" and "00"; "0" and "125").
AmountBoxes weightFromQuantities(const QList<InvoiceRow> &rows);
// The total packages: the sum of the rows' numeric packages, as digits.
QString packagesTotalOf(const QList<InvoiceRow> &rows);
