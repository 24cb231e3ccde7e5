#include "core/amounts.h"

#include "core/globals.h"
#include "core/variant.h"

#include <algorithm>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// Decimals beyond which a double has nothing left to round.
constexpr int kMaxDecimals = 400;

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// 10 to the power n, exact for the few powers money needs; infinite or 0
// past the range of a double.
double powerOfTen(int n)
{
    n = std::clamp(n, -kMaxDecimals, kMaxDecimals);
    double p = 1.0;
    for (int i = 0; i < n; ++i)
        p *= 10.0;
    for (int i = 0; i > n; --i)
        p /= 10.0;
    return p;
}

// The value taken to intDecimals decimals: times 10^intDecimals to the nearest
// whole number in double arithmetic, a tie going to the even neighbour. A
// value with no digit at that place is returned as it is: from 2^52 up every
// double is a whole number (and scaling the largest ones would overflow), and
// past about 330 decimals the scale itself is out of range.
double roundHalfEven(double dblValue, int intDecimals)
{
    constexpr double kWholeFrom = 4503599627370496.0;  // 2^52
    if (!std::isfinite(dblValue) || (intDecimals >= 0 && std::fabs(dblValue) >= kWholeFrom))
        return dblValue;
    const double p = powerOfTen(intDecimals);
    const double scaled = dblValue * p;
    if (!std::isfinite(scaled))
        return dblValue;
    const int oldMode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(scaled) / p;
    std::fesetround(oldMode);
    return std::isfinite(r) ? r : dblValue;
}

// The common amount ("-1.234,56": sign, digits with group points, decimals,
// no spaces, no exponent, at most 15 digits) read without a detour through
// text: the digits are a whole number below 2^53 and 10^k is exact, so one
// division rounds exactly as the decimal reading does. False when the text is
// of another shape; the full reading below then decides.
bool readPlainAmount(const QString &strText, double &dblOut)
{
    const QChar *p = strText.constData();
    const QChar *const end = p + strText.size();
    bool negative = false;
    if (p < end && *p == QLatin1Char('-')) {
        negative = true;
        ++p;
    }
    std::uint64_t mantissa = 0;
    int digits = 0;
    int decimals = 0;
    bool inDecimals = false;
    for (; p < end; ++p) {
        const char16_t u = p->unicode();
        if (u >= '0' && u <= '9') {
            if (++digits > 15)
                return false;
            mantissa = mantissa * 10 + (u - '0');
            decimals += inDecimals ? 1 : 0;
        } else if (u == '.' && !inDecimals) {
        } else if (u == ',' && !inDecimals) {
            inDecimals = true;
        } else {
            return false;
        }
    }
    if (digits == 0)
        return false;
    double v = double(mantissa);
    if (decimals > 0)
        v /= powerOfTen(decimals);
    dblOut = negative ? -v : v;
    return true;
}

// Reads a text as the Italian locale reads a number: spaces, an optional sign,
// digits with "." between groups, one "," before the decimals, an optional
// exponent, spaces. False for anything else.
bool readItalianNumber(const QString &strText, double &dblOut)
{
    if (readPlainAmount(strText, dblOut))
        return true;
    const int n = int(strText.size());
    int i = 0;
    auto skipSpaces = [&] {
        while (i < n && strText.at(i) == QLatin1Char(' '))
            ++i;
    };
    QByteArray plain;
    skipSpaces();
    if (i < n && (strText.at(i) == QLatin1Char('-') || strText.at(i) == QLatin1Char('+'))) {
        if (strText.at(i) == QLatin1Char('-'))
            plain += '-';
        ++i;
        skipSpaces();
    }
    int digits = 0;
    while (i < n && (isDigit(strText.at(i)) || strText.at(i) == QLatin1Char('.'))) {
        if (isDigit(strText.at(i))) {
            plain += char(strText.at(i).unicode());
            ++digits;
        }
        ++i;
    }
    if (i < n && strText.at(i) == QLatin1Char(',')) {
        plain += '.';
        ++i;
        while (i < n && isDigit(strText.at(i))) {
            plain += char(strText.at(i).unicode());
            ++digits;
            ++i;
        }
    }
    if (digits == 0)
        return false;
    if (i < n && (strText.at(i) == QLatin1Char('E') || strText.at(i) == QLatin1Char('e'))) {
        plain += 'e';
        ++i;
        if (i < n && (strText.at(i) == QLatin1Char('-') || strText.at(i) == QLatin1Char('+')))
            plain += char(strText.at(i++).unicode());
        int expDigits = 0;
        while (i < n && isDigit(strText.at(i))) {
            plain += char(strText.at(i++).unicode());
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    skipSpaces();
    if (i != n)
        return false;
    bool ok = false;
    const double v = plain.toDouble(&ok);  // C rules, whatever the process locale
    if (!ok || !std::isfinite(v))
        return false;
    dblOut = v;
    return true;
}

bool isNumber(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// Text of a value as the platform writes it: numbers as doubles, texts as
// they are, Empty and Null as the empty text.
QString valueText(const QVariant &v)
{
    if (isNumber(v))
        return mstrFromNumber(v.toDouble());
    return mstrText(v);
}

// Windows-1252 codes 0x80 to 0x9F; the five codes the page leaves undefined
// stand for the control characters of the same value.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int cp1252Code(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == u)
            return 0x80 + i;
    return '?';
}

QChar cp1252Char(int code)
{
    if (code >= 0x80 && code <= 0x9F)
        return QChar(kCp1252High[code - 0x80]);
    return QChar(char16_t(code));
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

QString trimSpaces(const QString &s)
{
    int b = 0, e = int(s.size());
    while (b < e && s.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && s.at(e - 1) == QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

} // namespace

QString mstrFromNumber(double dblValue)
{
    if (!std::isfinite(dblValue))
        return QString();
    if (dblValue == 0.0)
        return QStringLiteral("0");
    // 15 significant digits: d.dddddddddddddde[+-]x
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, dblValue, std::chars_format::scientific, 14);
    const std::string s(buf, res.ptr);
    const bool negative = s.front() == '-';
    const size_t ePos = s.find('e');
    std::string mantissa = s.substr(negative ? 1 : 0, ePos - (negative ? 1 : 0));
    const int exponent = std::atoi(s.c_str() + ePos + 1);
    std::string digits;
    for (char c : mantissa)
        if (c != '.')
            digits += c;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = negative ? "-" : "";
    if (exponent >= 15 || exponent < -4) {
        out += digits[0];
        if (digits.size() > 1)
            out += ',' + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        const std::string e = std::to_string(std::abs(exponent));
        out += (e.size() < 2 ? "0" : "") + e;
    } else if (exponent >= 0) {
        const size_t intLen = size_t(exponent) + 1;
        if (digits.size() <= intLen) {
            out += digits + std::string(intLen - digits.size(), '0');
        } else {
            out += digits.substr(0, intLen) + ',' + digits.substr(intLen);
        }
    } else {
        out += "0," + std::string(size_t(-exponent - 1), '0') + digits;
    }
    return QString::fromLatin1(out.c_str());
}

bool mblnIsNumeric(const QVariant &vntValue)
{
    double v = 0.0;
    return readItalianNumber(valueText(vntValue), v);
}

double mdblFromAmountText(const QString &strAmount)
{
    double v = 0.0;
    if (!readItalianNumber(strAmount, v))
        return 0.0;
    return v;
}

double mdblFromAmount(const QVariant &vntValue)
{
    double v = 0.0;
    if (!readItalianNumber(valueText(vntValue), v))
        return 0.0;
    return v;
}

QVariant mvntConvertDecimal(const QVariant &vntValue, int intMode)
{
    switch (intMode) {
    case 0:
        return QVariant(mdblFromAmount(vntValue));
    case 1:
        return QVariant(valueText(vntValue));
    default:
        return vntEmpty();
    }
}

QString mstrGetDecimalSeparator() { return QStringLiteral(","); }

double mdblRound(double dblValue, bool blnTwoDecimals)
{
    return mdblRoundTo(dblValue, blnTwoDecimals ? 2 : gintDecMoney);
}

double mdblRoundTo(double dblValue, int intDecimals)
{
    const int d = std::clamp(intDecimals, -kMaxDecimals, kMaxDecimals);
    if (!std::isfinite(dblValue))
        return dblValue;
    const double dblFirst = roundHalfEven(dblValue, d + 1);
    QString strText = mstrFromNumber(dblFirst);
    // A value below 0,0001 is written with an exponent ("5E-05"); the rule
    // reads its decimals, so it is written out in full here.
    if (strText.contains(QLatin1Char('E')) && std::fabs(dblFirst) < 1.0 && d + 1 > 0)
        strText = QString::number(dblFirst, 'f', d + 1).replace(QLatin1Char('.'), QLatin1Char(','));
    const int comma = int(strText.indexOf(QLatin1Char(',')));
    if (comma >= 0) {
        // Only a plain run of exactly d + 1 digits ends with the place to
        // push away from zero; the decimals of an exponent form ("2E+25") are
        // no such run.
        QString strDecimals = strText.mid(comma + 1);
        const bool blnDigits = std::all_of(strDecimals.cbegin(), strDecimals.cend(), isDigit);
        if (blnDigits && strDecimals.size() == d + 1 && strDecimals.endsWith(QLatin1Char('5')))
            strDecimals[d] = QLatin1Char('6');
        strText = strText.left(comma + 1) + strDecimals;
    }
    // A text that does not read back (the largest values, whose 15 digits
    // round past the range of a double) falls back on the plain rounding.
    double dblRead = 0.0;
    if (!readItalianNumber(strText, dblRead))
        return roundHalfEven(dblValue, d);
    // A whole number is returned as it reads; there is no second rounding.
    return comma < 0 ? dblRead : roundHalfEven(dblRead, d);
}

QString mstrMoneyText(double dblValue)
{
    return mstrPadDecimals(mstrFormatAmount(mstrFromNumber(mdblRound(dblValue, true))), 2);
}

QString mstrFormatAmount(const QString &strAmount)
{
    if (strAmount.isEmpty())
        return QString();
    QString strWork = strAmount;
    strWork.remove(QLatin1Char('.'));
    QString strInt;
    QString strDecimals;
    const int comma = int(strWork.indexOf(QLatin1Char(',')));
    if (comma >= 0) {
        strInt = trimSpaces(strWork.left(comma));
        strDecimals = trimSpaces(strWork.mid(comma + 1));
    } else {
        strInt = trimSpaces(strWork);
    }
    QString strSign;
    if (strInt.startsWith(QLatin1Char('-'))) {
        strSign = QStringLiteral("-");
        strInt.remove(0, 1);
    }
    QString strGrouped;
    for (int i = int(strInt.size()) - 1, taken = 0; i >= 0; --i) {
        strGrouped.prepend(strInt.at(i));
        if (++taken % 3 == 0 && i > 0)
            strGrouped.prepend(QLatin1Char('.'));
    }
    QString strResult = strSign + strGrouped;
    if (!strDecimals.isEmpty())
        strResult += QLatin1Char(',') + strDecimals;
    return strResult;
}

QString mstrPadDecimals(const QString &strAmount, int intDecimals)
{
    const int comma = int(strAmount.indexOf(QLatin1Char(',')));
    if (comma < 0)
        return strAmount + QLatin1Char(',') + QString(qMax(intDecimals, 0), QLatin1Char('0'));
    const int have = int(strAmount.size()) - comma - 1;
    if (have >= intDecimals)
        return strAmount;
    return strAmount + QString(intDecimals - have, QLatin1Char('0'));
}

QString mstrCapitalize(const QString &strText)
{
    const qsizetype n = strText.size();
    qsizetype i = 0;
    while (i < n && strText.at(i) == QLatin1Char(' '))
        ++i;
    if (i == n)
        return QString();
    // A text starting with an ASCII character other than a small letter is
    // shared, not copied: most texts of a register are.
    const char16_t first = strText.at(0).unicode();
    if (first < 0x80 && !(first >= u'a' && first <= u'z'))
        return strText;
    return strText.left(1).toUpper() + strText.mid(1);
}

QStringList mlstSplit(const QString &strList, QChar chrTerminator)
{
    QStringList lst;
    qsizetype from = 0;
    while (from < strList.size()) {
        const qsizetype pos = strList.indexOf(chrTerminator, from);
        if (pos < 0)
            break;
        lst.append(strList.mid(from, pos - from));
        from = pos + 1;
    }
    return lst;
}

QVariant mvntSplit(const QString &strList, QChar chrTerminator)
{
    const QStringList lst = mlstSplit(strList, chrTerminator);
    return lst.isEmpty() ? vntEmpty() : QVariant(lst);
}

QVariant mvntSplitByNul(const QString &strList) { return mvntSplit(strList, QChar(u'\0')); }

QString mstrToHex(const QString &strText)
{
    QString strHex;
    for (QChar c : strText) {
        const int code = c.isNull() ? 0 : cp1252Code(c);
        if (code == 0)
            continue;
        strHex += QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
    }
    return strHex;
}

QString mstrFromHex(const QString &strHex)
{
    QString strText;
    for (qsizetype i = 0; i + 1 < strHex.size(); i += 2) {
        int code = 0;
        const int hi = hexValue(strHex.at(i));
        if (hi >= 0) {
            const int lo = hexValue(strHex.at(i + 1));
            code = lo >= 0 ? hi * 16 + lo : hi;
        }
        strText += cp1252Char(code);
    }
    return strText;
}
