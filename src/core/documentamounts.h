#pragma once
// The amount texts of the sales and purchase documents (invoices, credit
// notes, delivery notes, quotes): the 15-digit rule that every sum,
// difference, product and quotient goes through before it is rounded, the
// shown and two-decimal forms of a result, and the reading of an unsigned
// amount typed in two boxes (expenses, taxable amounts of the VAT
// breakdown, withholding base and rate).
#include "core/typedamount.h"

#include <QString>

// x written with at most 15 significant digits and read back: 0.1 + 0.2
// gives 0.3.
double n15(double x);

// The shown form of an amount: the comma text of x with at least two
// decimals and points between groups ("1.234,50", "-3,40", "0,125").
QString shownAmount(double x);

// An amount text padded to at least two decimals, without group points
// ("1172,00").
QString twoDecimalText(double x);

// An amount text as shown ("1.234,50") read as a number, its group points
// removed first; 0 for the empty text.
double shownAmountValue(const QString &strAmount);

// True when the text holds no digit other than 0 ("", "0", "0,00", "-0").
bool isZeroAmountText(const QString &strText);

// Digits without their leading zeros ("007" -> "7", "000" -> "0").
QString wholeNumberText(const QString &strDigits);

// Digits that are no 32-bit whole number (beyond 2147483647).
bool blnBeyondWholeNumber32(const QString &strDigits);

// One box of an unsigned amount: true when it is empty or digits; one
// leading "-" before the digits is accepted and dropped from the box.
bool dropLeadingMinus(QString &strBox);

// A whole part written in its Italian form, with points between groups of
// three digits ("1.234", "-12.345"), without the points and trimmed; any
// other text comes back as it is ("1.23" stays "1.23").
QString ungroupedWhole(const QString &strWhole);

// ---------------------------------------------------------------------------
// Two boxes of an unsigned amount. A leading "-" in a box that is otherwise
// digits is dropped, and the box must show the text without it.

struct UnsignedAmount
{
    TypedAmount::Fault fault = TypedAmount::Fault::None;  // the box that is not a number
    // The value text: whole part without leading zeros, "," and the decimals
    // as typed; ",00" when only the whole part was typed; "" when nothing was
    // typed ("12,5", "0,50", "7,00").
    QString text;
    QString wholeBox;     // the boxes as they must now show
    QString decimalsBox;

    bool ok() const { return fault == TypedAmount::Fault::None; }
    // True when the text has no digit other than 0 (nothing typed included).
    bool isZero() const;
    double value() const;
    // The stored form: at least two decimals ("12,50"); "" when zero.
    QString storedText() const;
};
// The whole box is read first: a fault there leaves the decimals box as it is.
UnsignedAmount readUnsignedAmount(const QString &strWhole, const QString &strDecimals);
