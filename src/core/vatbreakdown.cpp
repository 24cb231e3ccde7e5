/*
 * Divides an invoice's taxable total over three VAT slots and works out the tax and the totals.
 * openVatSplit turns a breakdown into box texts, and computeVatSplit checks and calculates them.
 * confirmVatSplit runs that computation again, compares the sum with the total and prepares the
 * final texts, which applyVatSplit puts into a copy of the breakdown. Data passes between the
 * steps in their arguments and results, mostly as text, with no shared state.
 */
#include "core/vatbreakdown.h"

#include "core/amounts.h"
#include "core/documentamounts.h"

#include <cmath>

namespace {

double round2(double x) { return mdblRound(x, true); }

} // namespace

double invoiceTotalOf(const VatBreakdown &breakdown)
{
    double total = 0;
    for (const VatSlot &slot : breakdown.vatSlots) {
        // A slot at rate "0" adds its taxable amount but not its vat text: 100,00 at "22" with
        // 22,00 of VAT, plus 50,00 at "0", gives 172.
        total = n15(total + shownAmountValue(slot.taxable));
        if (slot.rate != QStringLiteral("0"))
            total = n15(total + shownAmountValue(slot.vat));
    }
    return round2(total);
}

VatSlotCode vatSlotCodeOf(const QString &strRate, const QString &strDescription, bool blnOutOfScope)
{
    // An out-of-scope slot shows its description and carries the rate "0"; strRate is ignored.
    if (blnOutOfScope)
        return {mstrCapitalize(strDescription).trimmed(), QStringLiteral("0")};
    return {strRate, strRate};
}

QString vatSlotCaption(const VatSlotCode &code)
{
    // Only the caption is shortened: a description of 25 characters shows 20 and the dots, while
    // code.shown keeps it whole.
    if (code.rate == QStringLiteral("0") && code.shown.size() > 20)
        return code.shown.left(20) + QStringLiteral("...");
    return code.shown;
}

VatSplitOpening openVatSplit(const VatBreakdown &breakdown)
{
    VatSplitOpening o;
    o.input.taxableTotal = breakdown.taxableTotal;
    for (int k = 0; k < 3; ++k) {
        const VatSlot &slot = breakdown.vatSlots[k];
        // The thousands points go first, so "1.000,50" opens as "1000" and "50".
        const QString taxable = QString(slot.taxable).remove(u'.');
        const QString vat = QString(slot.vat).remove(u'.');
        // The first slot must hold a positive amount. On a refusal the remaining slots are not
        // filled, so refused has to be tested before input is used.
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
    // The boxes are all preset to what was typed, so a fault in one slot returns the later ones
    // unchanged.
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
        // Zero is a fault in the first slot only; in the other two it marks a slot not used.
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
            // A single decimal is completed, "7,5" giving "7" and "50"; longer decimals are not
            // cut.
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
        // Each slot is rounded before the sums, so vatTotal adds the same values that vatShown
        // presents. A rate that is not above zero gives no VAT.
        c.vat[k] = r > 0 ? round2(n15(taxable[k] * r / 100)) : 0.0;
        c.vatShown[k] = shownAmount(c.vat[k]);
    }
    c.vatTotal = round2(n15(c.vat[0] + c.vat[1] + c.vat[2]));
    c.invoiceTotal = round2(n15(c.vat[0] + c.taxableSum + c.vat[1] + c.vat[2]));
    c.taxableSumShown = shownAmount(c.taxableSum);
    // What is still to be divided: a total of 1.000,00 with 600 and 300 entered leaves 100. It
    // turns negative when the slots exceed the total.
    c.remainderShown = shownAmount(round2(n15(shownAmountValue(input.taxableTotal) - c.taxableSum)));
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
    if (std::llround(shownAmountValue(input.taxableTotal) * 100) != std::llround(c.taxableSum * 100)) {
        // For example, 1.000,00 against 999,99 compares 100000 with 99999. Whole numbers keep tiny
        // binary differences between equal sums from counting as a mismatch.
        r.fault = VatSplitConfirmation::Fault::SumMismatch;
        return r;
    }
    for (int k = 0; k < 3; ++k) {
        r.taxable[k] = c.wholeBoxes[k] + u',' + c.decimalsBoxes[k];
        r.rateShown[k] = input.vatSlots[k].code.shown;
        r.rate[k] = input.vatSlots[k].code.rate;
        r.vat[k] = c.vatShown[k];
    }
    // Starts at the second slot, since computeVatSplit has already refused a first slot of zero.
    for (int k = 1; k < 3; ++k) {
        if (isZeroAmountText(r.taxable[k])) {
            r.taxable[k].clear();
            r.rateShown[k].clear();
            r.rate[k].clear();
        } else if (r.rate[k].trimmed().isEmpty()) {
            // The computation counts a blank rate as 0, but a slot with an amount must name its
            // rate before it can be confirmed.
            r.fault = VatSplitConfirmation::Fault::MissingRate;
            r.faultySlot = k + 1;
            return r;
        } else if (isZeroAmountText(r.rate[k])) {
            // Zero rates are brought to the exact text "0", which invoiceTotalOf and openVatSplit
            // compare with.
            r.rate[k] = QStringLiteral("0");
        }
        // Follows the clearing above: an unused slot has lost its rate by now and loses its VAT
        // text too.
        if (r.rate[k].isEmpty())
            r.vat[k].clear();
    }
    r.vatTotal = twoDecimalText(c.vatTotal);
    r.invoiceTotal = twoDecimalText(c.invoiceTotal);
    return r;
}

VatSplitApplied applyVatSplit(const VatBreakdown &breakdown, const VatSplitConfirmation &confirmed)
{
    // Fields not assigned below, such as taxableTotal, keep their values from breakdown. The
    // confirmation must be free of faults, because confirmVatSplit returns early on a fault and
    // leaves its totals unset.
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
