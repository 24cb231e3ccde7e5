/*
 * Rounds amounts to 15 significant digits and converts them between numbers, comma texts and typed
 * boxes. A computed value passes through n15 as a number, or through twoDecimalText and
 * shownAmount on its way to text. Typed input goes the other way: readUnsignedAmount cleans both
 * boxes, stops at the first fault and otherwise leaves a text that UnsignedAmount tests, reads or
 * pads.
 */
#include "core/documentamounts.h"

#include "core/amounts.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <limits>

double n15(double x)
{
    // The same number as writing x with mstrFromNumber and reading it back,
    // without the texts: the 15 digits are read straight from the digits
    // written. A value the short way cannot read takes the long one.
    if (!std::isfinite(x) || x == 0.0)
        return 0.0;
    char buf[64];
    // Scientific form with 14 decimals is 15 significant digits: 0.30000000000000004 becomes
    // 3.00000000000000e-01 and reads back as 0.3.
    const auto written = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
    double y = 0.0;
    const auto read = std::from_chars(buf, written.ptr, y);
    if (written.ec != std::errc() || read.ec != std::errc() || !std::isfinite(y))
        return mdblFromAmount(mstrFromNumber(x));
    return y;
}

QString shownAmount(double x) { return mstrFormatAmount(twoDecimalText(x)); }

QString twoDecimalText(double x) { return mstrPadDecimals(mstrFromNumber(x), 2); }

double shownAmountValue(const QString &strAmount)
{
    // Only a comma may mark the decimals here: "1.234,50" gives 1234.5, but "12.5" would read as
    // 125.
    return mdblFromAmount(QString(strAmount).trimmed().remove(u'.'));
}

bool isZeroAmountText(const QString &strText)
{
    // A point or a blank also makes the answer false: "0.00" is not a zero text.
    for (QChar c : strText)
        if (c != u',' && c != u'0' && c != u'-')
            return false;
    return true;
}

QString wholeNumberText(const QString &strDigits)
{
    qsizetype i = 0;
    // Stopping before the last character keeps one zero of "000"; an empty text has size - 1 = -1
    // and skips the loop.
    while (i < strDigits.size() - 1 && strDigits.at(i) == u'0')
        ++i;
    return strDigits.mid(i);
}

bool dropLeadingMinus(QString &strBox)
{
    const QString t = strBox.trimmed();
    if (t.isEmpty())
        return true;
    if (t.startsWith(u'-')) {
        if (!mblnIsDigitsOnly(t.mid(1)))
            return false;
        // Surrounding blanks go with the minus: " -12 " becomes "12", while " 12 " is accepted
        // unchanged.
        strBox = t.mid(1);
        return true;
    }
    return mblnIsDigitsOnly(t);
}

QString ungroupedWhole(const QString &strWhole)
{
    static const QRegularExpression grouped(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})+$"));
    const QString t = strWhole.trimmed();
    return grouped.match(t).hasMatch() ? QString(t).remove(u'.') : strWhole;
}

bool UnsignedAmount::isZero() const { return isZeroAmountText(text); }

double UnsignedAmount::value() const { return mdblFromAmount(text); }

QString UnsignedAmount::storedText() const { return isZero() ? QString() : mstrPadDecimals(text, 2); }

UnsignedAmount readUnsignedAmount(const QString &strWhole, const QString &strDecimals)
{
    UnsignedAmount r;
    r.wholeBox = strWhole;
    r.decimalsBox = strDecimals;
    if (!dropLeadingMinus(r.wholeBox)) {
        r.fault = TypedAmount::Fault::Whole;
        return r;
    }
    if (!dropLeadingMinus(r.decimalsBox)) {
        r.fault = TypedAmount::Fault::Decimals;
        return r;
    }
    TypedAmountRules rules;
    rules.blnTwoZerosWhenNoDecimals = true;
    r.text = readTypedAmount(r.wholeBox, r.decimalsBox, rules).text;
    return r;
}

bool blnBeyondWholeNumber32(const QString &strDigits)
{
    bool ok = false;
    // An empty text does not convert, so it counts as beyond the range, as 2147483648 does.
    const qulonglong n = wholeNumberText(strDigits).toULongLong(&ok);
    return !ok || n > qulonglong(std::numeric_limits<qint32>::max());
}
