/*
 * Reads the typed rate and share into the texts to save, stopping at the first fault. Values
 * filled before a fault stay in the result, so ok() has to be looked at before they are used.
 */
#include "masters/data/vatcoderules.h"

#include <cmath>

namespace {

// The decimals as typed ("7" and "5" give "7,5"), ",00" when none were.
TypedAmountRules amountRules(bool blnWholeNotDigitsIsZero)
{
    TypedAmountRules rules;
    rules.blnWholeNotDigitsIsZero = blnWholeNotDigitsIsZero;
    rules.blnTwoZerosWhenNoDecimals = true;
    return rules;
}

double rounded(const TypedAmount &amount) { return std::nearbyint(amount.value()); }

} // namespace

VatCodeValues readVatCode(const VatCodeInput &input)
{
    VatCodeValues v;
    if (input.blnOutOfScope) {
        v.intOutOfScope = -1;
        return v;
    }

    const TypedAmount rate = readTypedAmount(input.strRateWhole, input.strRateDecimals, amountRules(false));
    if (!rate.ok()) {
        v.fault = VatCodeValues::Fault::RateNotNumber;
        v.faultyBox = rate.fault;
        return v;
    }
    if (rate.text.isEmpty() || rounded(rate) == 0) {
        v.fault = VatCodeValues::Fault::RateZero;
        return v;
    }
    v.strRate = rate.text;

    const TypedAmount share = readTypedAmount(input.strShareWhole, input.strShareDecimals, amountRules(true));
    // Copied ahead of the fault check, so a reset is reported even when the share is then refused.
    v.blnShareWholeReset = share.blnWholeReset;
    if (!share.ok()) {
        v.fault = VatCodeValues::Fault::ShareNotNumber;
        v.faultyBox = share.fault;
        return v;
    }
    // Rounding only decides whether there is a share; the cap tests the unrounded value, so 100,4
    // becomes "100,00" while 33,3 keeps its decimal.
    if (share.text.isEmpty() || rounded(share) == 0)
        v.strShare.clear();
    else if (share.value() > 100)
        v.strShare = QStringLiteral("100,00");
    else
        v.strShare = share.text;
    return v;
}
