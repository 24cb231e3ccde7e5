#include "celltext.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace sheetreader {

namespace {

std::string twoDigits(std::int64_t n)
{
    return n < 10 ? '0' + std::to_string(n) : std::to_string(n);
}

// The civil date of a count of days since 1 January 1970.
void civil(std::int64_t days, int &year, int &month, int &day)
{
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t doe = days - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// The count of days since 1 January 1970 of a civil date.
std::int64_t daysOfCivil(int year, int month, int day)
{
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

} // namespace

std::string numberText(double value)
{
    if (!std::isfinite(value))
        return {};
    // Fifteen significant digits, as "d.dddddddddddddde±x".
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    std::string digits;
    const char *p = buf;
    const bool blnNegative = *p == '-';
    if (blnNegative)
        ++p;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits += *p;
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    if (digits == "0")
        return "0";
    std::string out;
    if (exponent < 0) {
        out = "0," + std::string(std::size_t(-exponent - 1), '0') + digits;
    } else if (std::size_t(exponent) + 1 >= digits.size()) {
        out = digits + std::string(std::size_t(exponent) + 1 - digits.size(), '0');
    } else {
        out = digits.substr(0, std::size_t(exponent) + 1) + ',' + digits.substr(std::size_t(exponent) + 1);
    }
    return blnNegative ? '-' + out : out;
}

std::string boolText(bool value)
{
    return value ? "VERO" : "FALSO";
}

std::string timeText(std::int64_t seconds)
{
    const bool blnNegative = seconds < 0;
    if (blnNegative)
        seconds = -seconds;
    std::string out = twoDigits(seconds / 3600) + ':' + twoDigits(seconds / 60 % 60);
    if (seconds % 60)
        out += ':' + twoDigits(seconds % 60);
    return blnNegative ? '-' + out : out;
}

std::string percentText(double value)
{
    const std::string text = numberText(value * 100);
    return text.empty() ? text : text + '%';
}

std::string dateText(int year, int month, int day, std::int64_t seconds)
{
    std::string y = std::to_string(std::abs(year));
    if (y.size() < 4)
        y.insert(0, 4 - y.size(), '0');
    std::string out = twoDigits(day) + '/' + twoDigits(month) + '/' + (year < 0 ? "-" : "") + y;
    if (seconds > 0)
        out += ' ' + timeText(seconds % 86400);
    return out;
}

namespace {

// A format of three sections, each a quoted word alone, the first two the
// same and the third another: '"TRUE";"TRUE";"FALSE"', '"VERO";"VERO";"FALSO"'.
bool booleanCode(std::string_view code)
{
    std::string_view words[3];
    for (int i = 0; i < 3; ++i) {
        if (code.size() < 2 || code.front() != '"')
            return false;
        const std::size_t end = code.find('"', 1);
        if (end == std::string_view::npos || end == 1)
            return false;
        words[i] = code.substr(1, end - 1);
        code.remove_prefix(end + 1);
        if (i < 2) {
            if (code.empty() || code.front() != ';')
                return false;
            code.remove_prefix(1);
        }
    }
    return code.empty() && words[0] == words[1] && words[0] != words[2];
}

} // namespace

FormatKind formatKindOfCode(std::string_view code)
{
    if (booleanCode(code))
        return FormatKind::Boolean;
    bool blnDate = false, blnTime = false, blnElapsed = false, blnMonthOrMinute = false, blnPercent = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char ch = code[i];
        if (ch == ';')
            break;  // the first section, that of the positive numbers
        if (ch == '"') {
            const std::size_t end = code.find('"', i + 1);
            if (end == std::string_view::npos)
                break;
            i = end;
        } else if (ch == '\\' || ch == '_' || ch == '*') {
            ++i;  // a character shown as it is, a space as wide as it, a fill
        } else if (ch == '[') {
            const std::size_t end = code.find(']', i + 1);
            if (end == std::string_view::npos)
                break;
            // [h], [mm], [ss]: elapsed time; anything else a colour, a
            // condition or a locale.
            const std::string_view inside = code.substr(i + 1, end - i - 1);
            if (!inside.empty() && inside.find_first_not_of("hHmMsS") == std::string_view::npos)
                blnTime = blnElapsed = true;
            i = end;
        } else if (ch == 'd' || ch == 'D' || ch == 'y' || ch == 'Y') {
            blnDate = true;
        } else if (ch == 'h' || ch == 'H' || ch == 's' || ch == 'S') {
            blnTime = true;
        } else if (ch == 'm' || ch == 'M') {
            blnMonthOrMinute = true;
        } else if (ch == '%') {
            blnPercent = true;
        }
    }
    // "m" alone is a month; beside hours or seconds a minute.
    if (blnDate || (blnMonthOrMinute && !blnTime))
        return FormatKind::Date;
    if (blnTime)
        return blnElapsed ? FormatKind::Elapsed : FormatKind::Time;
    return blnPercent ? FormatKind::Percent : FormatKind::None;
}

FormatKind formatKindOfBuiltin(std::size_t id)
{
    if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58))
        return FormatKind::Date;
    if (id == 46)  // [h]:mm:ss
        return FormatKind::Elapsed;
    if ((id >= 18 && id <= 21) || id == 45 || id == 47)
        return FormatKind::Time;
    return id == 9 || id == 10 ? FormatKind::Percent : FormatKind::None;
}

std::string serialText(double serial, FormatKind kind, bool bln1904)
{
    // The last day the spreadsheet programs show: 31 December 9999.
    constexpr double kLastSerial = 2958466.0;
    if (kind == FormatKind::Percent)
        return percentText(serial);
    if (kind == FormatKind::Boolean)
        return std::isfinite(serial) ? boolText(serial != 0) : numberText(serial);
    if (kind == FormatKind::None || !std::isfinite(serial) || serial < 0 || serial >= kLastSerial)
        return numberText(serial);
    std::int64_t days = std::int64_t(std::floor(serial));
    std::int64_t seconds = std::llround((serial - double(days)) * 86400.0);
    if (seconds >= 86400) {
        ++days;
        seconds -= 86400;
    }
    if (kind == FormatKind::Elapsed)
        return timeText(days * 86400 + seconds);
    if (kind == FormatKind::Time)
        return timeText(seconds);  // the time of day, whatever the day
    if (!bln1904 && days == 60)
        return dateText(1900, 2, 29, seconds);
    // 1 January 1904 is 24,107 days before 1 January 1970, 31 December 1899
    // 25,568; from day 61 the 1900 count is a day ahead, past the 29 February
    // that 1900 never had.
    const std::int64_t since1970 = bln1904 ? days - 24107 : days - (days < 60 ? 25568 : 25569);
    int year = 0, month = 0, day = 0;
    civil(since1970, year, month, day);
    return dateText(year, month, day, seconds);
}

double serialOfDate(int year, int month, int day, std::int64_t seconds, bool bln1904)
{
    const std::int64_t since1970 = daysOfCivil(year, month, day);
    const std::int64_t days = bln1904 ? since1970 + 24107 : since1970 + (since1970 < -25509 ? 25568 : 25569);
    return double(days) + double(seconds) / 86400.0;
}

namespace {

// The zeros that pad the whole part of a format's first section, when it
// is a plain number format without decimals, exponent or thousands
// separator; 0 otherwise.
int paddingZeros(std::string_view code)
{
    int zeros = 0;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char ch = code[i];
        if (ch == ';')
            break;
        if (ch == '"') {
            const std::size_t end = code.find('"', i + 1);
            if (end == std::string_view::npos)
                return 0;
            i = end;
        } else if (ch == '\\' || ch == '_' || ch == '*') {
            ++i;
        } else if (ch == '[') {
            const std::size_t end = code.find(']', i + 1);
            if (end == std::string_view::npos)
                return 0;
            i = end;
        } else if (ch == '0') {
            ++zeros;
        } else if (ch == '.' || ch == ',' || ch == 'e' || ch == 'E' || ch == '/' || ch == '?' || ch == '@') {
            return 0;
        }
    }
    return zeros >= 2 ? zeros : 0;
}

} // namespace

CellFormat cellFormatOfCode(std::string_view code)
{
    CellFormat format;
    format.kind = formatKindOfCode(code);
    if (format.kind == FormatKind::None)
        format.wholeDigits = paddingZeros(code);
    return format;
}

CellFormat cellFormatOfBuiltin(std::size_t id)
{
    CellFormat format;
    format.kind = formatKindOfBuiltin(id);
    return format;
}

std::string paddedNumberText(double value, int wholeDigits)
{
    std::string text = numberText(value);
    if (wholeDigits <= 0 || !std::isfinite(value) || value != std::floor(value) || std::fabs(value) >= 1e15)
        return text;
    const std::size_t sign = text.size() && text[0] == '-' ? 1 : 0;
    if (text.size() - sign < std::size_t(wholeDigits))
        text.insert(sign, std::size_t(wholeDigits) - (text.size() - sign), '0');
    return text;
}

std::string shownText(double value, const CellFormat &format, bool bln1904)
{
    if (format.kind == FormatKind::None && format.wholeDigits > 0)
        return paddedNumberText(value, format.wholeDigits);
    return serialText(value, format.kind, bln1904);
}

} // namespace sheetreader
