#include "sales/invoices/data/invoicetotals.h"

#include "core/amounts.h"

#include <cmath>

namespace {

double round2(double x) { return mdblRound(x, true); }

// An amount text read as a number, with its group points removed first.
double numberOf(const QString &strAmount)
{
    return mdblFromAmount(QString(strAmount).trimmed().remove(u'.'));
}

// True when the text holds no digit other than 0 (",", "-" aside).
bool isZeroText(const QString &strText)
{
    for (QChar c : strText)
        if (c != u',' && c != u'0' && c != u'-')
            return false;
    return true;
}

// Digits without their leading zeros ("007" -> "7", "000" -> "0").
QString wholeNumberText(const QString &strDigits)
{
    qsizetype i = 0;
    while (i < strDigits.size() - 1 && strDigits.at(i) == u'0')
        ++i;
    return strDigits.mid(i);
}

// Reads one box of an unsigned amount: true when it is empty or digits,
// with one leading "-" dropped from the box.
bool dropMinus(QString &strBox)
{
    const QString t = strBox.trimmed();
    if (t.isEmpty())
        return true;
    if (t.startsWith(u'-')) {
        if (!mblnIsDigitsOnly(t.mid(1)))
            return false;
        strBox = t.mid(1);
        return true;
    }
    return mblnIsDigitsOnly(t);
}

QString zeros(int n) { return QString(qMax(n, 0), u'0'); }

} // namespace

double n15(double x) { return mdblFromAmount(mstrFromNumber(x)); }

QString shownAmount(double x) { return mstrFormatAmount(twoDecimalText(x)); }

QString twoDecimalText(double x) { return mstrPadDecimals(mstrFromNumber(x), 2); }

// --- unsigned amounts ---------------------------------------------------------

bool UnsignedAmount::isZero() const { return isZeroText(text); }

double UnsignedAmount::value() const { return mdblFromAmount(text); }

QString UnsignedAmount::storedText() const { return isZero() ? QString() : mstrPadDecimals(text, 2); }

UnsignedAmount readUnsignedAmount(const QString &strWhole, const QString &strDecimals)
{
    UnsignedAmount r;
    r.wholeBox = strWhole;
    r.decimalsBox = strDecimals;
    if (!dropMinus(r.wholeBox)) {
        r.fault = TypedAmount::Fault::Whole;
        return r;
    }
    if (!dropMinus(r.decimalsBox)) {
        r.fault = TypedAmount::Fault::Decimals;
        return r;
    }
    TypedAmountRules rules;
    rules.blnTwoZerosWhenNoDecimals = true;
    r.text = readTypedAmount(r.wholeBox, r.decimalsBox, rules).text;
    return r;
}

// --- price typed for a row ------------------------------------------------------

RowPriceEntry readRowPrice(const RowPriceBoxes &boxes, int intDecMoney)
{
    RowPriceEntry e;
    e.priceDecimalsBox = boxes.priceDecimals;
    e.discountDecimalsBox = boxes.discountDecimals;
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
        const bool negative = whole.startsWith(u'-');
        const QString digits = negative ? whole.mid(1) : whole;
        if (!mblnIsDigitsOnly(digits))
            return refuse(RowPriceEntry::Fault::PriceNotNumber, TypedAmount::Fault::Whole);
        price = (negative ? QStringLiteral("-") : QString()) + wholeNumberText(digits);
    }
    if (!boxes.priceDecimals.trimmed().isEmpty()) {
        if (!dropMinus(e.priceDecimalsBox))
            return refuse(RowPriceEntry::Fault::PriceNotNumber, TypedAmount::Fault::Decimals);
        price = (price.isEmpty() ? QStringLiteral("0") : price) + u',' + e.priceDecimalsBox.trimmed();
    } else if (!price.isEmpty() && intDecMoney > 0) {
        price += u',' + zeros(intDecMoney);
    }
    if (isZeroText(price))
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
        if (!dropMinus(e.discountDecimalsBox))
            return refuse(RowPriceEntry::Fault::DiscountNotNumber, TypedAmount::Fault::Decimals);
        discount = (discount.isEmpty() ? QStringLiteral("0") : discount) + u',' + e.discountDecimalsBox.trimmed();
    } else if (!discount.isEmpty()) {
        discount += QStringLiteral(",00");
    }
    if (isZeroText(discount))
        discount.clear();

    e.price = mstrPadDecimals(price, intDecMoney);
    e.discount = discount.isEmpty() ? QString() : mstrPadDecimals(discount, 2);
    return e;
}

// --- default price -------------------------------------------------------------

DefaultRowPrice defaultRowPrice(const QString &strListPrice, const QString &strMarkdown,
                                const QString &strNetPrice, int intDecMoney)
{
    const double list = mdblFromAmount(strListPrice);
    const double markdown = mdblFromAmount(strMarkdown);
    const double net = mdblFromAmount(strNetPrice);
    const double price = mdblRoundTo(n15(list - markdown), intDecMoney);
    const double diff = mdblRoundTo(n15(price - net), intDecMoney);
    DefaultRowPrice r;
    if (price != 0)
        r.price = mstrFormatAmount(mstrPadDecimals(mstrFromNumber(price), intDecMoney));
    if (diff != 0) {
        const double pct = price != 0 ? round2(n15(diff / price * 100)) : 0.0;
        r.discount = mstrFormatAmount(mstrPadDecimals(mstrFromNumber(pct), 2));
    }
    return r;
}

// --- totals --------------------------------------------------------------------

DocumentVatCode DocumentVatCode::fromLookupTag(const QString &strTag)
{
    DocumentVatCode code;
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
    const QString price = QString(strPrice).trimmed().remove(u'.');
    if (price.isEmpty())
        return std::nullopt;
    const double qty = mdblFromAmount(strQuantity.trimmed());
    const double p = mdblFromAmount(price);
    const double disc = mdblFromAmount(strDiscount.trimmed());
    const double d = mdblRoundTo(n15(p * disc / 100), intDecMoney);
    const double net = mdblRoundTo(n15(p - d), intDecMoney);
    return round2(n15(net * qty));
}

double invoiceTotalOf(const VatBreakdown &breakdown)
{
    double total = 0;
    for (const VatSlot &slot : breakdown.vatSlots) {
        total = n15(total + numberOf(slot.taxable));
        if (slot.rate != QStringLiteral("0"))
            total = n15(total + numberOf(slot.vat));
    }
    return round2(total);
}

InvoiceTotals computeInvoiceTotals(const QList<InvoiceRow> &rows, double dblBankExpenses,
                                   double dblTransportExpenses, const DocumentVatCode &vatCode,
                                   int intDecMoney)
{
    InvoiceTotals t;
    t.rows = rows;
    double sum = 0;
    for (InvoiceRow &row : t.rows) {
        if (row.isComment())
            continue;
        const std::optional<double> amount = rowAmount(row.quantity, row.price, row.discount, intDecMoney);
        if (!amount) {
            row.amount.clear();
            continue;
        }
        sum = n15(sum + *amount);
        row.price = mstrFormatAmount(QString(row.price).trimmed().remove(u'.'));
        row.amount = shownAmount(*amount);
    }
    t.goods = round2(sum);
    t.taxable = round2(n15(sum + dblBankExpenses + dblTransportExpenses));
    t.goodsText = shownAmount(t.goods);

    VatSlot &slot = t.breakdown.vatSlots[0];
    slot.taxable = shownAmount(t.taxable);
    t.breakdown.taxableTotal = slot.taxable;
    if (!vatCode.present || vatCode.outOfScope) {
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
    t.total = invoiceTotalOf(t.breakdown);
    t.totalText = shownAmount(t.total);
    return t;
}

// --- VAT breakdown ---------------------------------------------------------------

VatSlotCode vatSlotCodeOf(const QString &strRate, const QString &strDescription, bool blnOutOfScope)
{
    if (blnOutOfScope)
        return {mstrCapitalize(strDescription).trimmed(), QStringLiteral("0")};
    return {strRate, strRate};
}

VatSplitOpening openVatSplit(const VatBreakdown &breakdown)
{
    VatSplitOpening o;
    o.input.taxableTotal = breakdown.taxableTotal;
    for (int k = 0; k < 3; ++k) {
        const VatSlot &slot = breakdown.vatSlots[k];
        const QString taxable = QString(slot.taxable).remove(u'.');
        const QString vat = QString(slot.vat).remove(u'.');
        if (k == 0 && mdblFromAmount(taxable) <= 0) {
            o.refused = true;
            return o;
        }
        VatSplitSlot &in = o.input.vatSlots[k];
        const qsizetype comma = taxable.indexOf(u',');
        if (comma >= 0) {
            in.whole = taxable.left(comma);
            in.decimals = taxable.mid(comma + 1);
        } else {
            in.whole = (k > 0 && taxable.trimmed().isEmpty()) ? QStringLiteral("0") : taxable;
            in.decimals = QStringLiteral("00");
        }
        in.code = slot.rate == QStringLiteral("0") ? vatSlotCodeOf(QString(), slot.rateShown, true)
                                                    : VatSlotCode{slot.rate, slot.rate};
        o.vatShown[k] = vat.trimmed().isEmpty() ? QStringLiteral("0,00") : mstrFormatAmount(vat);
    }
    return o;
}

VatSplitComputation computeVatSplit(const VatSplitInput &input)
{
    VatSplitComputation c;
    std::array<double, 3> taxable{};
    for (int k = 0; k < 3; ++k) {
        c.wholeBoxes[k] = input.vatSlots[k].whole;
        c.decimalsBoxes[k] = input.vatSlots[k].decimals;
    }
    for (int k = 0; k < 3; ++k) {
        const UnsignedAmount a = readUnsignedAmount(input.vatSlots[k].whole, input.vatSlots[k].decimals);
        c.wholeBoxes[k] = a.wholeBox;
        c.decimalsBoxes[k] = a.decimalsBox;
        if (!a.ok()) {
            c.fault = VatSplitComputation::Fault::NotNumber;
            c.faultySlot = k + 1;
            c.faultyBox = a.fault;
            return c;
        }
        QString s = a.text;
        if (a.isZero()) {
            if (k == 0) {
                c.fault = VatSplitComputation::Fault::Slot1Missing;
                c.faultySlot = 1;
                c.faultyBox = TypedAmount::Fault::Whole;
                return c;
            }
            s = QStringLiteral("0");
        }
        const qsizetype comma = s.indexOf(u',');
        if (comma >= 0) {
            c.wholeBoxes[k] = s.left(comma);
            c.decimalsBoxes[k] = s.mid(comma + 1).leftJustified(2, u'0');
        } else {
            c.wholeBoxes[k] = s;
            c.decimalsBoxes[k] = QStringLiteral("00");
        }
        taxable[k] = mdblFromAmount(s);
    }
    c.taxableSum = round2(n15(taxable[0] + taxable[1] + taxable[2]));
    for (int k = 0; k < 3; ++k) {
        QString rate = input.vatSlots[k].code.rate;
        if (k > 0 && rate.trimmed().isEmpty())
            rate = QStringLiteral("0");
        const double r = mdblFromAmount(rate);
        c.vat[k] = r > 0 ? round2(n15(taxable[k] * r / 100)) : 0.0;
        c.vatShown[k] = shownAmount(c.vat[k]);
    }
    c.vatTotal = round2(n15(c.vat[0] + c.vat[1] + c.vat[2]));
    c.invoiceTotal = round2(n15(c.vat[0] + c.taxableSum + c.vat[1] + c.vat[2]));
    c.taxableSumShown = shownAmount(c.taxableSum);
    c.remainderShown = shownAmount(round2(n15(numberOf(input.taxableTotal) - c.taxableSum)));
    return c;
}

VatSplitConfirmation confirmVatSplit(const VatSplitInput &input)
{
    VatSplitConfirmation r;
    r.computation = computeVatSplit(input);
    const VatSplitComputation &c = r.computation;
    if (!c.ok()) {
        r.fault = VatSplitConfirmation::Fault::Invalid;
        return r;
    }
    // Compared in cents: the total is shown grouped ("1.000,00").
    if (std::llround(numberOf(input.taxableTotal) * 100) != std::llround(c.taxableSum * 100)) {
        r.fault = VatSplitConfirmation::Fault::SumMismatch;
        return r;
    }
    for (int k = 0; k < 3; ++k) {
        r.taxable[k] = c.wholeBoxes[k] + u',' + c.decimalsBoxes[k];
        r.rateShown[k] = input.vatSlots[k].code.shown;
        r.rate[k] = input.vatSlots[k].code.rate;
        r.vat[k] = c.vatShown[k];
    }
    for (int k = 1; k < 3; ++k) {
        if (isZeroText(r.taxable[k])) {
            r.taxable[k].clear();
            r.rateShown[k].clear();
            r.rate[k].clear();
        } else if (r.rate[k].trimmed().isEmpty()) {
            r.fault = VatSplitConfirmation::Fault::MissingRate;
            r.faultySlot = k + 1;
            return r;
        } else if (isZeroText(r.rate[k])) {
            r.rate[k] = QStringLiteral("0");
        }
        if (r.rate[k].isEmpty())
            r.vat[k].clear();
    }
    r.vatTotal = twoDecimalText(c.vatTotal);
    r.invoiceTotal = twoDecimalText(c.invoiceTotal);
    return r;
}

VatSplitApplied applyVatSplit(const VatBreakdown &breakdown, const VatSplitConfirmation &confirmed)
{
    VatSplitApplied a;
    a.breakdown = breakdown;
    for (int k = 0; k < 3; ++k) {
        VatSlot &slot = a.breakdown.vatSlots[k];
        slot.rate = confirmed.rate[k];
        slot.taxable = mstrFormatAmount(confirmed.taxable[k]);
        slot.rateShown = confirmed.rateShown[k];
        slot.vat = confirmed.vat[k];
    }
    a.breakdown.vatTotal = mstrFormatAmount(confirmed.vatTotal);
    a.invoiceTotal = mstrFormatAmount(confirmed.invoiceTotal);
    return a;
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
    if (!read(r.boxes.baseWhole, r.boxes.baseDecimals, F::BaseNotNumber, F::BaseMissing, base) ||
        !read(r.boxes.rateWhole, r.boxes.rateDecimals, F::RateNotNumber, F::RateMissing, rate))
        return r;
    r.base = base.text;
    r.rate = rate.text;
    r.amount = round2(n15(base.value() * rate.value()) / 100);
    r.netToPay = round2(n15(numberOf(strInvoiceTotal) - r.amount));
    r.amountShown = shownAmount(r.amount);
    r.netToPayShown = shownAmount(r.netToPay);
    return r;
}

// --- stored forms ---------------------------------------------------------------------

QString storedWeightText(const QString &strWhole, const QString &strDecimals)
{
    QString s;
    const QString whole = strWhole.trimmed();
    if (mblnIsDigitsOnly(whole))
        s = wholeNumberText(whole);
    const QString decimals = strDecimals.trimmed();
    if (mblnIsDigitsOnly(decimals))
        s = (s.isEmpty() ? QStringLiteral("0") : s) + u',' + decimals;
    else if (!s.isEmpty())
        s += QStringLiteral(",00");
    return isZeroText(s) ? QString() : s;
}

QString twoDigitText(const QString &strBox)
{
    const QString t = strBox.trimmed();
    if (!mblnIsDigitsOnly(t))
        return t;
    return QStringLiteral("%1").arg(t.toInt(), 2, 10, QLatin1Char('0'));
}

QString transportStartDateText(const QString &strDay, const QString &strMonth, const QString &strYear)
{
    if (!mblnIsDigitsOnly(strDay.trimmed()) || !mblnIsDigitsOnly(strMonth.trimmed()) ||
        !mblnIsDigitsOnly(strYear.trimmed()))
        return QString();
    return twoDigitText(strDay) + u'/' + twoDigitText(strMonth) + u'/' + strYear.trimmed();
}

QString oneLineNotes(const QString &strNotes)
{
    QString t = strNotes.trimmed();
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(u'\n', u' ');
    t.replace(u'\r', u' ');
    return t;
}

// --- a stored invoice shown again ------------------------------------------------------

VatBreakdown breakdownAsShown(const InvoiceHeader &header)
{
    VatBreakdown b = header.vat;
    for (int k = 0; k < 3; ++k) {
        VatSlot &slot = b.vatSlots[k];
        if (!slot.rateShown.trimmed().isEmpty())
            continue;
        if (slot.rate != QStringLiteral("0"))
            slot.rateShown = slot.rate;
        else
            slot.rateShown = k == 0 ? mstrCapitalize(header.vatDescription) : QStringLiteral("F.C.");
    }
    return b;
}

DocumentVatCode vatCodeOf(const InvoiceHeader &header)
{
    DocumentVatCode code;
    code.present = true;
    code.description = mstrCapitalize(header.vatDescription);
    const QString &rate = header.vat.vatSlots[0].rate;
    code.outOfScope = rate == QStringLiteral("0");
    code.rate = code.outOfScope ? QString() : rate;
    return code;
}

std::optional<AmountBoxes> splitStoredAmount(const QString &strStored)
{
    if (strStored.isEmpty())
        return std::nullopt;
    const qsizetype comma = strStored.indexOf(u',');
    if (comma < 0)
        return AmountBoxes{strStored, QStringLiteral("00")};
    return AmountBoxes{strStored.left(comma), strStored.mid(comma + 1)};
}
