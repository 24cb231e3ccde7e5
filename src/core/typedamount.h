#pragma once
// An amount typed in two boxes, the whole part and the decimals, read into
// one amount text in Italian form without thousands points ("20,50").
//
// Every window that takes an amount reads it here; what differs between
// them (a sign, how many decimals are completed, whether zero is kept) is
// said by the rules the caller passes, so that the reading itself exists
// once and can be tested without a window.
#include <QString>

struct TypedAmountRules
{
    // One leading "-" is allowed in the whole part; a minus before a value of
    // zero ("-0", "-0,00") is dropped.
    bool blnSigned = false;
    // A whole part that is not digits reads as 0 (and the caller puts "0" in
    // its box) instead of being a fault.
    bool blnWholeNotDigitsIsZero = false;
    // The decimals are completed with zeros up to this many (never cut).
    int intPadDecimals = 0;
    // When no decimals were typed, ",00" follows the whole part; decimals that
    // were typed stay as typed ("7" and "5" give "7,5").
    bool blnTwoZerosWhenNoDecimals = false;
    // A value of zero reads as the empty text.
    bool blnZeroIsEmpty = false;
};

struct TypedAmount
{
    enum class Fault { None, Whole, Decimals };
    QString text;              // the amount text; empty when nothing was typed
    Fault fault = Fault::None; // the box that is not a number
    bool blnWholeReset = false;  // the whole part was not digits and read as 0

    bool ok() const { return fault == Fault::None; }
    // The amount as a number (0 for the empty text).
    double value() const;
};

// True when the text is digits 0 to 9 only (at least one).
bool mblnIsDigitsOnly(const QString &strText);

// Reads the two boxes (each trimmed). The whole part loses its leading zeros
// ("0" when it is all zeros); with decimals typed, an empty whole part is "0".
TypedAmount readTypedAmount(const QString &strWhole, const QString &strDecimals,
                            const TypedAmountRules &rules);
