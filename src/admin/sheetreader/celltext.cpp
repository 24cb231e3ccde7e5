#include "celltext.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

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

namespace {

bool startsWithWord(std::string_view code, std::size_t at, std::string_view word)
{
    if (code.size() - at < word.size())
        return false;
    for (std::size_t k = 0; k < word.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(code[at + k])) != word[k])
            return false;
    return true;
}

// What one section of a format's code shows, its literals (quoted, escaped,
// a space as wide as a character, a fill) passed over.
struct SectionScan
{
    bool blnDate = false, blnTime = false, blnElapsed = false, blnPercent = false;
    // Digits alone: no decimals, exponent, fraction, thousands or scaling
    // comma, text.
    bool blnPlain = true;
    int zeros = 0;  // the 0 placeholders
    PaddingSection::Compare compare = PaddingSection::Compare::Any;
    double bound = 0;
};

// A condition "[<=99999]": its comparison and bound.
bool readCondition(std::string_view inside, SectionScan &scan)
{
    using Compare = PaddingSection::Compare;
    static constexpr std::pair<std::string_view, Compare> kOperators[] = {
        {"<=", Compare::LessEqual}, {">=", Compare::GreaterEqual}, {"<>", Compare::NotEqual},
        {"<", Compare::Less},       {">", Compare::Greater},       {"=", Compare::Equal}};
    for (const auto &[op, compare] : kOperators) {
        if (inside.substr(0, op.size()) != op)
            continue;
        // A point before the decimals, whatever the process's locale.
        const std::string_view number = inside.substr(op.size());
        double bound = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), bound);
        if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(bound))
            return false;
        scan.compare = compare;
        scan.bound = bound;
        return true;
    }
    return false;
}

// The sections of a format's code, split at its semicolons (the fourth, of
// texts, and any after it left out). A run of m is a minute right after
// hours or right before seconds (literals between them passed over), else
// a month.
// textSection: the code's fourth section, the one a text is shown by,
// when it has one.
std::vector<SectionScan> scanSections(std::string_view code, std::optional<std::string_view> *textSection = nullptr)
{
    std::vector<SectionScan> sections(1);
    sections.reserve(3);
    // The section's date and time units in order: y (a day, a year, an era),
    // m, h, s, n (an elapsed minute), a (AM/PM).
    std::string units;
    const auto closeSection = [&] {
        SectionScan &scan = sections.back();
        for (std::size_t u = 0; u < units.size(); ++u) {
            const char unit = units[u];
            if (unit == 'm') {
                const bool blnMinute = (u > 0 && units[u - 1] == 'h') || (u + 1 < units.size() && units[u + 1] == 's');
                (blnMinute ? scan.blnTime : scan.blnDate) = true;
            } else {
                (unit == 'y' ? scan.blnDate : scan.blnTime) = true;
            }
        }
        units.clear();
    };
    for (std::size_t i = 0; i < code.size(); ++i) {
        SectionScan &scan = sections.back();
        const char ch = code[i];
        const char lower = char(std::tolower(static_cast<unsigned char>(ch)));
        const auto addUnit = [&](char unit) {
            if (units.empty() || units.back() != unit || unit == 'a')
                units += unit;
        };
        if (ch == ';') {
            closeSection();
            if (sections.size() == 3) {
                if (textSection)
                    *textSection = code.substr(i + 1);
                return sections;
            }
            sections.emplace_back();
        } else if (ch == '"') {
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
            // [h], [mm], [ss]: elapsed time; a condition; anything else a
            // colour or a locale.
            const std::string_view inside = code.substr(i + 1, end - i - 1);
            if (!inside.empty() && inside.find_first_not_of("hHmMsS") == std::string_view::npos) {
                scan.blnTime = scan.blnElapsed = true;
                const char unit = char(std::tolower(static_cast<unsigned char>(inside.front())));
                addUnit(unit == 'm' ? 'n' : unit);  // n: a minute that is never a month
            } else {
                readCondition(inside, scan);
            }
            i = end;
        } else if (startsWithWord(code, i, "general")) {
            i += 6;
        } else if (startsWithWord(code, i, "am/pm") || startsWithWord(code, i, "a/p")) {
            addUnit('a');
            i += code[i + 1] == '/' ? 2 : 4;
        } else if (lower == 'e' && i + 1 < code.size() && (code[i + 1] == '+' || code[i + 1] == '-')) {
            scan.blnPlain = false;  // an exponent
            ++i;
        } else if (lower == 'd' || lower == 'y' || lower == 'e' || lower == 'g') {
            addUnit('y');  // a day, a year, an era's year or its name
        } else if (lower == 'm' || lower == 'h' || lower == 's') {
            addUnit(lower);
        } else if (ch == '%') {
            scan.blnPercent = true;
        } else if (ch == '0') {
            ++scan.zeros;
        } else if (ch == '.' || ch == ',' || ch == '/' || ch == '?' || ch == '@') {
            scan.blnPlain = false;
        }
    }
    closeSection();
    return sections;
}

FormatKind kindOfSection(const SectionScan &scan)
{
    if (scan.blnDate)
        return FormatKind::Date;
    if (scan.blnTime)
        return scan.blnElapsed ? FormatKind::Elapsed : FormatKind::Time;
    return scan.blnPercent ? FormatKind::Percent : FormatKind::None;
}

} // namespace

FormatKind formatKindOfCode(std::string_view code)
{
    if (booleanCode(code))
        return FormatKind::Boolean;
    return kindOfSection(scanSections(code).front());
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

CellFormat cellFormatOfCode(std::string_view code)
{
    CellFormat format;
    std::optional<std::string_view> textSection;
    const std::vector<SectionScan> scans = scanSections(code, &textSection);
    // A text section of nothing (";;;") shows no text.
    format.blnHidesText = textSection && textSection->empty();
    format.kind = formatKindOfCode(code);
    if (format.kind != FormatKind::None)
        return format;
    const auto digitsOf = [](const SectionScan &scan) {
        const bool blnNumber = scan.blnPlain && kindOfSection(scan) == FormatKind::None;
        return blnNumber && scan.zeros >= 2 ? scan.zeros : 0;
    };
    format.wholeDigits = digitsOf(scans.front());
    if (scans.size() == 1)
        return format;
    // The numbers each section shows: those of its condition; without
    // conditions, of two sections the first shows zero and above, of three
    // the first those above zero and the second those below. A section with
    // no condition of its own shows what those before it leave.
    using Compare = PaddingSection::Compare;
    const bool blnConditions = std::any_of(scans.begin(), scans.end(),
                                           [](const SectionScan &scan) { return scan.compare != Compare::Any; });
    for (std::size_t k = 0; k < scans.size(); ++k) {
        PaddingSection &section = format.sections[k];
        section.wholeDigits = digitsOf(scans[k]);
        if (blnConditions) {
            section.compare = scans[k].compare;
            section.bound = scans[k].bound;
        } else if (k == 0) {
            section.compare = scans.size() == 2 ? Compare::GreaterEqual : Compare::Greater;
        } else if (k == 1 && scans.size() == 3) {
            section.compare = Compare::Less;
        }
    }
    format.sectionCount = int(scans.size());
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
    // The most a format shows: as many zeros as its code can hold.
    constexpr int kMostDigits = 255;
    wholeDigits = std::min(wholeDigits, kMostDigits);
    std::string text = numberText(value);
    if (wholeDigits <= 0 || !std::isfinite(value) || value != std::floor(value) || std::fabs(value) >= 1e15)
        return text;
    const std::size_t sign = text.size() && text[0] == '-' ? 1 : 0;
    if (text.size() - sign < std::size_t(wholeDigits))
        text.insert(sign, std::size_t(wholeDigits) - (text.size() - sign), '0');
    return text;
}

int CellFormat::wholeDigitsOf(double value) const
{
    using Compare = PaddingSection::Compare;
    for (int k = 0; k < sectionCount && k < int(sections.size()); ++k) {
        const PaddingSection &section = sections[std::size_t(k)];
        const double bound = section.bound;
        bool blnShows = true;
        switch (section.compare) {
        case Compare::Any: break;
        case Compare::Less: blnShows = value < bound; break;
        case Compare::LessEqual: blnShows = value <= bound; break;
        case Compare::Greater: blnShows = value > bound; break;
        case Compare::GreaterEqual: blnShows = value >= bound; break;
        case Compare::Equal: blnShows = value == bound; break;
        case Compare::NotEqual: blnShows = value != bound; break;
        }
        if (blnShows)
            return section.wholeDigits;
    }
    return sectionCount > 0 ? 0 : wholeDigits;
}

std::string shownText(double value, const CellFormat &format, bool bln1904)
{
    if (format.kind == FormatKind::None)
        return paddedNumberText(value, format.wholeDigitsOf(value));
    return serialText(value, format.kind, bln1904);
}

} // namespace sheetreader
