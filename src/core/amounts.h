#pragma once
// Amounts as text and the one rounding rule of money.
//
// Every amount, price, quantity and rate is kept as an amount text in the
// Italian form: an optional "-", the integer digits grouped in threes with "."
// ("1.234.567"), then "," and the decimals when there are any ("1.234,56").
// The empty text, and any text that is not a number, read as 0.
//
// The system always works as under the Italian locale (decimal separator ",",
// group separator "."), whatever the locale of the machine.
#include <QChar>
#include <QString>
#include <QStringList>
#include <QVariant>

// Mode 0: the value (text or number) read as a number, as a double QVariant;
// Empty, Null, and texts that are not numbers give 0.
// Mode 1: the value written as text: a number as the platform writes a double
// (at most 15 significant digits, "," before the decimals, no points between
// groups, no trailing zeros, exponent form at 1E15 and over or below 0.0001),
// a text unchanged, Empty and Null as the empty text; a QString QVariant.
// Any other mode: Empty.
QVariant mvntConvertDecimal(const QVariant &vntValue, int intMode);

// Typed forms of the two modes.
double mdblFromAmount(const QVariant &vntValue);  // mode 0
double mdblFromAmountText(const QString &strAmount);  // mode 0 of a text
QString mstrFromNumber(double dblValue);          // mode 1 of a number

// True when the value reads as a number (the reading of mode 0).
bool mblnIsNumeric(const QVariant &vntValue);

// The decimal separator of the amount texts: ",".
QString mstrGetDecimalSeparator();

// Rounds money to 2 decimals (blnTwoDecimals) or to gintDecMoney decimals:
// first to one decimal more (a tie going to the even digit), then a 5 in that
// last place always goes away from zero.
double mdblRound(double dblValue, bool blnTwoDecimals);
// The same rule to intDecimals decimals (the money decimals of the session
// passed by the caller). Infinities and NaN come back as they are; a value
// too large to have decimals comes back whole, never as infinity or 0.
double mdblRoundTo(double dblValue, int intDecimals);

// A money total as text: rounded to 2 decimals, with its points, with exactly
// 2 decimals ("1.234,50", "0,00", "-33,34").
QString mstrMoneyText(double dblValue);

// Puts the points between groups of three integer digits; keeps a leading
// "-", keeps the decimals as they are, drops a "," with no decimals after it.
// Does not check that the text is a number.
QString mstrFormatAmount(const QString &strAmount);

// Brings the decimals of an amount text up to intDecimals ("12" -> "12,00",
// "12,5" -> "12,50"); never cuts decimals.
QString mstrPadDecimals(const QString &strAmount, int intDecimals);

// The text with its first character in upper case; a text of spaces only
// gives the empty text.
QString mstrCapitalize(const QString &strText);

// Splits a list in which every item is followed by a terminator (the
// character of code 0 for a NulList). An item without its terminator at the
// end is lost. The QVariant forms give a QStringList, or Empty when there is
// no item; mlstSplit gives the items (an empty list when there is none).
QVariant mvntSplitByNul(const QString &strList);
QVariant mvntSplit(const QString &strList, QChar chrTerminator);
QStringList mlstSplit(const QString &strList, QChar chrTerminator);

// The hexadecimal text form: each character becomes the two upper-case hex
// digits of its Windows-1252 code ("A" -> "41"); code 0 is left out.
// A character that code page does not have is written as "?" (3F).
QString mstrToHex(const QString &strText);
// The text that a hexadecimal text encodes; a pair that is not hexadecimal
// gives the code of its leading hex digits (0 when none); a last single
// character is dropped.
QString mstrFromHex(const QString &strHex);
