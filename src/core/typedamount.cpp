/*
 * Checks and joins the two boxes, whole part first, so only the first fault is reported. The rules
 * then apply in a fixed order: missing decimals, padding, and last the zero test, which sees the
 * completed text.
 */
#include "core/typedamount.h"

#include "core/amounts.h"

double TypedAmount::value() const { return mdblFromAmount(text); }

bool mblnIsDigitsOnly(const QString &strText)
{
    if (strText.isEmpty())
        return false;
    for (QChar c : strText)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

namespace {

bool isZeroAmount(const QString &text)
{
    for (QChar c : text)
        if (c != u'-' && c != u'0' && c != u',')
            return false;
    return true;
}

} // namespace

TypedAmount readTypedAmount(const QString &strWhole, const QString &strDecimals, const TypedAmountRules &rules)
{
    TypedAmount r;
    const QString whole = strWhole.trimmed();
    QString integer;
    bool negative = false;
    if (!whole.isEmpty()) {
        QString digits = whole;
        if (rules.blnSigned && digits.startsWith(u'-')) {
            // A lone "-" leaves no digits, so it is a fault or a reset like any other text.
            negative = true;
            digits.remove(0, 1);
        }
        if (mblnIsDigitsOnly(digits)) {
            qsizetype i = 0;
            // Stops before the last digit: "007" gives "7" and "000" gives "0".
            while (i < digits.size() - 1 && digits.at(i) == u'0')
                ++i;
            integer = (negative ? QStringLiteral("-") : QString()) + digits.mid(i);
        } else if (rules.blnWholeNotDigitsIsZero) {
            // integer stays empty: "abc" with decimals "5" gives "0,5", and without decimals the
            // text is empty.
            r.blnWholeReset = true;
            negative = false;
        } else {
            r.fault = TypedAmount::Fault::Whole;
            return r;
        }
    }

    const QString decimals = strDecimals.trimmed();
    if (!decimals.isEmpty()) {
        if (!mblnIsDigitsOnly(decimals)) {
            r.fault = TypedAmount::Fault::Decimals;
            return r;
        }
        r.text = (integer.isEmpty() ? QStringLiteral("0") : integer) + u',' + decimals;
    } else {
        r.text = integer;
        if (!r.text.isEmpty() && rules.blnTwoZerosWhenNoDecimals)
            r.text += QStringLiteral(",00");
    }
    if (r.text.isEmpty())
        return r;
    if (rules.intPadDecimals > 0)
        r.text = mstrPadDecimals(r.text, rules.intPadDecimals);
    // Signed "-0" with decimals "00" arrives as "-0,00" and leaves as "0,00", or empty under
    // blnZeroIsEmpty.
    if (isZeroAmount(r.text)) {
        if (rules.blnZeroIsEmpty)
            r.text.clear();
        else if (negative)
            r.text.remove(0, 1);
    }
    return r;
}
