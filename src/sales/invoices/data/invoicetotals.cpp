/*
 * Converts between the texts an invoice shows or stores, with a decimal comma, and the numbers
 * needed to compute it. Typed boxes are checked and completed into value texts, the rows are
 * priced and summed, and the sum with the expenses fills the first VAT slot, from which the total
 * comes. The shown total is then the input of the withholding step. The rest turns header values
 * into stored texts and back into boxes. No function keeps state or changes its inputs: corrected
 * boxes and repriced rows come back in the result.
 */
#include "sales/invoices/data/invoicetotals.h"

#include "core/amounts.h"

#include <cmath>


namespace {

double round2(double x) { return mdblRound(x, true); }

// A negative count gives the empty text.
QString zeros(int n) { return QString(qMax(n, 0), u'0'); }

} // namespace

// --- quantity and packages of a row -------------------------------------------

RowQuantity readRowQuantity(const QString &strWhole, const QString &strDecimals, int intDecQty,
                            bool blnGroupedWhole)
{
    RowQuantity q;
    // The result works on copies of the boxes, so that dropping a minus shows up in what the
    // caller writes back. A refused box gets its typed text again, so the user sees what was
    // wrong.
    q.wholeBox = blnGroupedWhole ? ungroupedWhole(strWhole) : strWhole;
    q.decimalsBox = strDecimals;
    QString value;
    if (!strWhole.trimmed().isEmpty()) {
        // A box holding only "-" has nothing left once the sign goes. It is refused as not a
        // number, whereas a blank box is simply skipped.
        if (!dropLeadingMinus(q.wholeBox) || q.wholeBox.trimmed().isEmpty()) {
            q.fault = RowQuantity::Fault::NotNumber;
            q.faultyBox = TypedAmount::Fault::Whole;
            q.wholeBox = strWhole;
            return q;
        }
        value = wholeNumberText(q.wholeBox.trimmed());
    }
    if (!strDecimals.trimmed().isEmpty()) {
        if (!dropLeadingMinus(q.decimalsBox) || q.decimalsBox.trimmed().isEmpty()) {
            q.fault = RowQuantity::Fault::NotNumber;
            q.faultyBox = TypedAmount::Fault::Decimals;
            q.decimalsBox = strDecimals;
            return q;
        }
        // Decimals alone get a zero in front: a blank whole part and "5" give "0,5", which becomes
        // "0,50" with two quantity decimals.
        value = (value.isEmpty() ? QStringLiteral("0") : value) + u',' + q.decimalsBox.trimmed();
    }
    // The zero test runs on the joined text, so "0" with "50" passes while "0" with "00" counts as
    // empty. The whole box is named as the one to correct.
    if (isZeroAmountText(value)) {
        q.fault = RowQuantity::Fault::Empty;
        q.faultyBox = TypedAmount::Fault::Whole;
        return q;
    }
    q.quantity = mstrPadDecimals(value, intDecQty);
    return q;
}

// Has three outcomes that callers must keep apart: an empty text for a blank box, a number, and
// nullopt for a text that is no number.
std::optional<QString> readRowPackages(const QString &strBox)
{
    const QString t = strBox.trimmed();
    if (t.isEmpty())
        return QString();
    if (!mblnIsNumeric(t))
        return std::nullopt;
    // With the default rounding mode nearbyint takes a half to the even neighbour: "2,5" gives 2
    // and "3,5" gives 4.
    return QString::number(qint64(std::nearbyint(mdblFromAmount(t))));
}

// --- price typed for a row ------------------------------------------------------

RowPriceEntry readRowPrice(const RowPriceBoxes &boxes, int intDecMoney, ZeroPrice enmZeroPrice)
{
    RowPriceEntry e;
    e.priceDecimalsBox = boxes.priceDecimals;
    e.discountDecimalsBox = boxes.discountDecimals;
    // Common exit for the faults. It returns a copy of the entry without price and discount but
    // with the decimals boxes, which may already have lost their minus.
    auto refuse = [&](RowPriceEntry::Fault f, TypedAmount::Fault box) {
        e.fault = f;
        e.faultyBox = box;
        e.price.clear();
        e.discount.clear();
        return e;
    };

    // The price: signed whole part ("-0" keeps its sign), decimals as typed.
    QString price;
    const QString whole = boxes.priceWhole.trimmed();
    if (!whole.isEmpty()) {
        // The sign is cut off before the digit check and put back as text. "-0" with decimals "50"
        // thus becomes "-0,50", where a conversion to a number would lose the sign. Only one minus
        // is cut, so "--5" leaves "-5" and is refused.
        const bool negative = whole.startsWith(u'-');
        const QString digits = negative ? whole.mid(1) : whole;
        if (!mblnIsDigitsOnly(digits))
            return refuse(RowPriceEntry::Fault::PriceNotNumber, TypedAmount::Fault::Whole);
        price = (negative ? QStringLiteral("-") : QString()) + wholeNumberText(digits);
    }
    if (!boxes.priceDecimals.trimmed().isEmpty()) {
        if (!dropLeadingMinus(e.priceDecimalsBox))
            return refuse(RowPriceEntry::Fault::PriceNotNumber, TypedAmount::Fault::Decimals);
        price = (price.isEmpty() ? QStringLiteral("0") : price) + u',' + e.priceDecimalsBox.trimmed();
    } else if (!price.isEmpty() && intDecMoney > 0) {
        price += u',' + zeros(intDecMoney);
    }
    // Decided before the discount is read but, with ZeroPrice::Unprices, acted on only after it,
    // so a discount that is not a number is still reported for a row without a price.
    const bool blnUnpriced = isZeroAmountText(price);
    if (blnUnpriced && enmZeroPrice == ZeroPrice::Refused)
        return refuse(RowPriceEntry::Fault::PriceEmpty, TypedAmount::Fault::Whole);

    // The discount: unsigned; zero is no discount.
    QString discount;
    const QString discountWhole = boxes.discountWhole.trimmed();
    if (!discountWhole.isEmpty()) {
        if (!mblnIsDigitsOnly(discountWhole))
            return refuse(RowPriceEntry::Fault::DiscountNotNumber, TypedAmount::Fault::Whole);
        discount = wholeNumberText(discountWhole);
    }
    if (!boxes.discountDecimals.trimmed().isEmpty()) {
        if (!dropLeadingMinus(e.discountDecimalsBox))
            return refuse(RowPriceEntry::Fault::DiscountNotNumber, TypedAmount::Fault::Decimals);
        discount = (discount.isEmpty() ? QStringLiteral("0") : discount) + u',' + e.discountDecimalsBox.trimmed();
    } else if (!discount.isEmpty()) {
        // The discount always gets two decimals, whatever the money decimals are: "10" becomes
        // "10,00".
        discount += QStringLiteral(",00");
    }
    if (isZeroAmountText(discount))
        discount.clear();

    if (blnUnpriced)
        return e;  // no price, and no discount without a price
    e.price = mstrPadDecimals(price, intDecMoney);
    e.discount = discount.isEmpty() ? QString() : mstrPadDecimals(discount, 2);
    return e;
}

// --- default price -------------------------------------------------------------

DefaultRowPrice defaultRowPrice(const QString &strListPrice, const QString &strMarkdown,
                                const QString &strNetPrice, int intDecMoney)
{
    // With list 100,00, markdown 10,00, net 81,00 and two decimals, the price is 90, the
    // difference 9 and the discount 9 / 90 * 100, shown as "10,00". A net price above 90 would
    // make the discount negative.
    const double list = mdblFromAmount(strListPrice);
    const double markdown = mdblFromAmount(strMarkdown);
    const double net = mdblFromAmount(strNetPrice);
    const double price = mdblRoundTo(n15(list - markdown), intDecMoney);
    const double diff = mdblRoundTo(n15(price - net), intDecMoney);
    DefaultRowPrice r;
    if (price != 0)
        r.price = mstrFormatAmount(mstrPadDecimals(mstrFromNumber(price), intDecMoney));
    if (diff != 0) {
        // The test for a zero price avoids a division by zero. The discount is then "0,00" beside
        // an empty price.
        const double pct = price != 0 ? round2(n15(diff / price * 100)) : 0.0;
        r.discount = mstrFormatAmount(mstrPadDecimals(mstrFromNumber(pct), 2));
    }
    return r;
}

// --- totals --------------------------------------------------------------------

DocumentVatCode DocumentVatCode::fromLookupTag(const QString &strTag)
{
    DocumentVatCode code;
    // The fields are separated by the null character. An empty list leaves present false, which
    // computeInvoiceTotals handles like an out-of-scope code. QStringList::value gives an empty
    // text for a missing field, so a short tag is not read past its end.
    const QStringList items = mlstSplit(strTag, QChar(0));
    if (items.isEmpty())
        return code;
    code.present = true;
    code.description = items.value(0);
    code.rate = items.value(1);
    code.outOfScope = items.value(2) == QStringLiteral("1");
    return code;
}

std::optional<double> rowAmount(const QString &strQuantity, const QString &strPrice, const QString &strDiscount,
                                int intDecMoney)
{
    // The points are grouping marks put in by an earlier pricing, so "1.234,50" has to become
    // "1234,50" before it is converted. An empty price gives nullopt rather than 0, which lets the
    // caller tell an unpriced row from one priced at zero.
    const QString price = QString(strPrice).trimmed().remove(u'.');
    if (price.isEmpty())
        return std::nullopt;
    const double qty = mdblFromAmount(strQuantity.trimmed());
    const double p = mdblFromAmount(price);
    const double disc = mdblFromAmount(strDiscount.trimmed());
    // The rounding at each step is part of the result. Price 10,55 at 15 % with two decimals: the
    // discount 1.5825 becomes 1.58, the net price 8.97, and three pieces cost 26.91. Rounding only
    // at the end would give 26.90.
    const double d = mdblRoundTo(n15(p * disc / 100), intDecMoney);
    const double net = mdblRoundTo(n15(p - d), intDecMoney);
    return round2(n15(net * qty));
}

std::optional<double> plainRowAmount(const QString &strQuantity, const QString &strPrice)
{
    const QString price = QString(strPrice).trimmed().remove(u'.');
    if (price.isEmpty())
        return std::nullopt;
    // The price keeps its extra decimals here: 0,126 times 100 is 12.60, while rowAmount with two
    // money decimals would first make it 0.13 and arrive at 13.00.
    return round2(n15(mdblFromAmount(price) * mdblFromAmount(strQuantity.trimmed())));
}

InvoiceTotals computeInvoiceTotals(const QList<InvoiceRow> &rows, double dblBankExpenses,
                                   double dblTransportExpenses, const DocumentVatCode &vatCode,
                                   int intDecMoney)
{
    return computeInvoiceTotals(rows, dblBankExpenses, dblTransportExpenses, vatCode, intDecMoney,
                                RowPricing::Discounted);
}

InvoiceTotals computeInvoiceTotals(const QList<InvoiceRow> &rows, double dblBankExpenses,
                                   double dblTransportExpenses, const DocumentVatCode &vatCode,
                                   int intDecMoney, RowPricing enmPricing)
{
    InvoiceTotals t;
    // The rows are copied and then priced in place, so the caller's list stays as it was and the
    // repriced one travels in the result.
    t.rows = rows;
    const double sum = mdblPriceRows(t.rows, intDecMoney, enmPricing);
    t.goods = round2(sum);
    // The taxable amount starts from the sum, not from the goods total already rounded. Goods 100
    // with expenses 2.50 and 10 give 112.50; at "22,00" the VAT is 24.75 and the total 137.25.
    t.taxable = round2(n15(sum + dblBankExpenses + dblTransportExpenses));
    t.goodsText = shownAmount(t.goods);

    VatSlot &slot = t.breakdown.vatSlots[0];
    slot.taxable = shownAmount(t.taxable);
    t.breakdown.taxableTotal = slot.taxable;
    if (!vatCode.present || vatCode.outOfScope) {
        // The exact text "0" is the out-of-scope mark that breakdownAsShown and vatCodeOf look for
        // later. A text such as "0,00" would not be recognised by them.
        slot.rate = QStringLiteral("0");
        slot.rateShown = vatCode.description;
        t.vat = 0;
    } else {
        slot.rate = vatCode.rate;
        slot.rateShown = vatCode.rate;
        t.vat = round2(n15(t.taxable * mdblFromAmount(vatCode.rate) / 100));
    }
    slot.vat = shownAmount(t.vat);
    t.breakdown.vatTotal = slot.vat;
    // The total is taken from the breakdown, so this has to come after its slot and both its
    // totals are filled.
    t.total = invoiceTotalOf(t.breakdown);
    t.totalText = shownAmount(t.total);
    return t;
}

// --- withholding -------------------------------------------------------------------

QString WithholdingResult::storedBase() const { return mstrPadDecimals(base, 2); }

QString WithholdingResult::storedRate() const { return mstrPadDecimals(rate, 2); }

WithholdingResult computeWithholding(const WithholdingBoxes &boxes, const QString &strInvoiceTotal)
{
    using F = WithholdingResult::Fault;
    WithholdingResult r;
    r.boxes = boxes;
    // Reads one value into its boxes; false with the fault when it is wrong.
    auto read = [&r](QString &whole, QString &decimals, F notNumber, F missing, UnsignedAmount &a) {
        a = readUnsignedAmount(whole, decimals);
        whole = a.wholeBox;
        decimals = a.decimalsBox;
        if (a.ok() && !a.isZero())
            return true;
        r.fault = a.ok() ? missing : notNumber;
        r.faultyBox = a.ok() ? TypedAmount::Fault::Whole : a.fault;
        return false;
    };
    UnsignedAmount base, rate;
    // The || stops at the first fault: with a wrong base the rate is not read and its boxes stay
    // as typed.
    if (!read(r.boxes.baseWhole, r.boxes.baseDecimals, F::BaseNotNumber, F::BaseMissing, base) ||
        !read(r.boxes.rateWhole, r.boxes.rateDecimals, F::RateNotNumber, F::RateMissing, rate))
        return r;
    r.base = base.text;
    r.rate = rate.text;
    // A base of 1000,00 at 20,00 gives 200; from a total shown as "1.220,00" the net to pay is
    // 1020.
    r.amount = round2(n15(base.value() * rate.value()) / 100);
    r.netToPay = round2(n15(shownAmountValue(strInvoiceTotal) - r.amount));
    r.amountShown = shownAmount(r.amount);
    r.netToPayShown = shownAmount(r.netToPay);
    return r;
}

// --- stored forms ---------------------------------------------------------------------

QString storedWeightText(const QString &strWhole, const QString &strDecimals)
{
    // Each box counts only if it holds digits. "12" with nothing gives "12,00", nothing with "5"
    // gives "0,5", and two unusable boxes leave the text empty, which the last line also returns
    // for a zero weight.
    QString s;
    const QString whole = strWhole.trimmed();
    if (mblnIsDigitsOnly(whole))
        s = wholeNumberText(whole);
    const QString decimals = strDecimals.trimmed();
    if (mblnIsDigitsOnly(decimals))
        s = (s.isEmpty() ? QStringLiteral("0") : s) + u',' + decimals;
    else if (!s.isEmpty())
        s += QStringLiteral(",00");
    return isZeroAmountText(s) ? QString() : s;
}

QString twoDigitText(const QString &strBox)
{
    const QString t = strBox.trimmed();
    // A text that is not a number goes back trimmed but otherwise unchanged. Two is a minimum
    // width, so longer numbers are not cut.
    if (!mblnIsDigitsOnly(t))
        return t;
    return QStringLiteral("%1").arg(t.toInt(), 2, 10, QLatin1Char('0'));
}

QString transportStartDateText(const QString &strDay, const QString &strMonth, const QString &strYear)
{
    // All three boxes are checked first because twoDigitText lets other texts through, and they
    // would end up inside the date.
    if (!mblnIsDigitsOnly(strDay.trimmed()) || !mblnIsDigitsOnly(strMonth.trimmed()) ||
        !mblnIsDigitsOnly(strYear.trimmed()))
        return QString();
    return twoDigitText(strDay) + u'/' + twoDigitText(strMonth) + u'/' + strYear.trimmed();
}

StartDateBoxes transportStartDateBoxes(const QString &strStored)
{
    StartDateBoxes b;
    if (strStored.size() != 10)
        return b;
    // Each piece is judged alone: "05/xx/2024" fills the day and the year and leaves the month
    // empty.
    auto numeric = [](const QString &s) { return mblnIsDigitsOnly(s) ? s : QString(); };
    b.day = numeric(strStored.mid(0, 2));
    b.month = numeric(strStored.mid(3, 2));
    b.year = numeric(strStored.mid(6, 4));
    return b;
}

QString oneLineNotes(const QString &strNotes)
{
    QString t = strNotes.trimmed();
    // The pair has to be replaced before the single characters, or a "\r\n" would turn into two
    // spaces.
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(u'\n', u' ');
    t.replace(u'\r', u' ');
    return t;
}

// --- a stored invoice shown again ------------------------------------------------------

VatBreakdown breakdownAsShown(const InvoiceHeader &header)
{
    return breakdownAsShown(header.vat, header.vatDescription);
}

VatBreakdown breakdownAsShown(const VatBreakdown &stored, const QString &strVatDescription)
{
    VatBreakdown b = stored;
    for (int k = 0; k < 3; ++k) {
        VatSlot &slot = b.vatSlots[k];
        if (!slot.rateShown.trimmed().isEmpty())
            continue;
        // Only the exact text "0" means out of scope. An unused slot with an empty rate takes the
        // first branch and stays blank instead of showing "F.C.".
        if (slot.rate != QStringLiteral("0"))
            slot.rateShown = slot.rate;
        else
            slot.rateShown = k == 0 ? mstrCapitalize(strVatDescription) : QStringLiteral("F.C.");
    }
    return b;
}

DocumentVatCode vatCodeOf(const InvoiceHeader &header)
{
    return vatCodeOf(header.vat, header.vatDescription);
}

DocumentVatCode vatCodeOf(const VatBreakdown &stored, const QString &strVatDescription)
{
    DocumentVatCode code;
    // A stored document counts as having a VAT code even when its description is empty. An
    // out-of-scope code comes back with an empty rate, and computeInvoiceTotals writes the "0"
    // again when the totals are recomputed.
    code.present = true;
    code.description = mstrCapitalize(strVatDescription);
    const QString &rate = stored.vatSlots[0].rate;
    code.outOfScope = rate == QStringLiteral("0");
    code.rate = code.outOfScope ? QString() : rate;
    return code;
}

std::optional<AmountBoxes> splitStoredAmount(const QString &strStored)
{
    if (strStored.isEmpty())
        return std::nullopt;
    const qsizetype comma = strStored.indexOf(u',');
    // Grouping points are not removed here, unlike in baseBoxesFromGoods, which expects a text
    // formatted for display.
    if (comma < 0)
        return AmountBoxes{strStored, QStringLiteral("00")};
    return AmountBoxes{strStored.left(comma), strStored.mid(comma + 1)};
}

QString expenseSummary(const QString &strWhole, const QString &strDecimals)
{
    const QString typed = strWhole + u',' + strDecimals;
    // The test uses a stripped copy, so the text returned keeps its blanks and zeros as typed. Two
    // blank boxes give just ",", which strips to nothing and shows as "0".
    QString rest = typed.trimmed();
    rest.remove(u'0').remove(u',');
    return rest.isEmpty() ? QStringLiteral("0") : typed;
}

AmountBoxes baseBoxesFromGoods(const QString &strGoodsShown)
{
    const QString t = strGoodsShown.trimmed().remove(u'.');
    const qsizetype comma = t.indexOf(u',');
    if (comma < 0)
        return {t, QStringLiteral("00")};
    return {t.left(comma), t.mid(comma + 1)};
}

// --- transport data from the rows ---------------------------------------------------

AmountBoxes weightFromQuantities(const QList<InvoiceRow> &rows)
{
    double sum = 0;
    for (const InvoiceRow &r : rows) {
        const QString q = r.quantity.trimmed();
        // Rows with a blank or non-numeric quantity are left out. Rounding after each addition
        // keeps binary residue out of the text: 0,1 plus 0,2 gives "0" and "30", not a long tail
        // of digits.
        if (!q.isEmpty() && mblnIsNumeric(q))
            sum = n15(sum + mdblFromAmount(q));
    }
    const QString t = mstrFromNumber(sum);
    const qsizetype comma = t.indexOf(u',');
    if (comma < 0)
        return {t, QStringLiteral("00")};
    // Pads on the right up to two digits and cuts nothing: "5" becomes "50", while "125" stays.
    return {t.left(comma), t.mid(comma + 1).leftJustified(2, u'0')};
}

QString packagesTotalOf(const QList<InvoiceRow> &rows)
{
    qint64 sum = 0;
    for (const InvoiceRow &r : rows) {
        const QString p = r.packages.trimmed();
        // The conversion to an integer drops a fraction in each row before adding, so "2,7" counts
        // as 2. Without any numeric packages the result is "0", not an empty text.
        if (!p.isEmpty() && mblnIsNumeric(p))
            sum += qint64(mdblFromAmount(p));
    }
    return QString::number(sum);
}
