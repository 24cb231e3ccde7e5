#pragma once
// The rules of a VAT code's rate and non-deductible share, as the entry
// window reads them from their two boxes each (the whole part and the
// decimals) before the save.
#include "core/typedamount.h"

#include <QString>

// What the user typed.
struct VatCodeInput
{
    bool blnOutOfScope = false;   // "F.C. Iva" ticked
    QString strRateWhole, strRateDecimals;
    QString strShareWhole, strShareDecimals;
};

// The values the save writes, or the fault that stops it. The rate is read
// first; the share is read only after a valid rate.
struct VatCodeValues
{
    enum class Fault {
        None,
        RateNotNumber,   // a box of the rate is not a number (faultyBox says which)
        RateZero,        // the rate is missing or rounds to 0
        ShareNotNumber,  // a box of the share is not a number (faultyBox says which)
    };
    Fault fault = Fault::None;
    TypedAmount::Fault faultyBox = TypedAmount::Fault::None;
    // The share's whole part was not digits and read as 0: its box shows "0".
    bool blnShareWholeReset = false;

    QString strRate;       // A_IvaPercentuale: empty out of scope
    QString strShare;      // A_IvaIndetraibile: empty when there is no share
    int intOutOfScope = 0; // B_IvaFuoriCampo: -1 out of scope, else 0

    bool ok() const { return fault == Fault::None; }
};

// Out of scope: no rate and no share. Otherwise the rate is refused when it
// rounds to 0 (0,50 is refused, 0,51 taken); a share that rounds to 0 is no
// share and one above 100 is the whole of the VAT ("100,00"). Rounding is to
// the nearest whole number, halves to the even one.
VatCodeValues readVatCode(const VatCodeInput &input);
