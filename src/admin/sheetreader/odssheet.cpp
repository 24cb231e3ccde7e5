#include "odssheet.h"

#include "celltext.h"
#include "progress.h"
#include "refusal.h"
#include "saxfeed.h"
#include "sheetcells.h"
#include "workbookread.h"
#include "zipcheck.h"

#include "admin/data/sheetpipe.h"

#include <QDate>
#include <QString>

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sheetreader {

namespace {

constexpr std::string_view kTableNs = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr std::string_view kOfficeNs = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view kTextNs = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr std::string_view kStyleNs = "urn:oasis:names:tc:opendocument:xmlns:style:1.0";
constexpr std::string_view kNumberNs = "urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0";
constexpr std::string_view kCalcExtNs = "urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0";
constexpr std::string_view kManifestNs = "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0";

QString qs(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}
// The most characters a cell holds.
constexpr qsizetype kCellChars = 32767;

// A run of digits from at, at most intMax of them; -1 when there is none.
std::int64_t digits(QStringView s, qsizetype &at, int intMax = 9)
{
    std::int64_t n = 0;
    int count = 0;
    while (at < s.size() && s[at].isDigit() && s[at].unicode() < 128 && count < intMax) {
        n = n * 10 + (s[at++].unicode() - '0');
        ++count;
    }
    return count ? n : -1;
}

// Seconds and their fraction ("05", "05.5"), rounded to the second.
std::int64_t roundedSeconds(QStringView s, qsizetype &at)
{
    const qsizetype from = at;
    if (digits(s, at) < 0)
        return -1;
    if (at < s.size() && s[at] == QLatin1Char('.')) {
        // The fraction's digits are passed over, not counted up (a long run
        // of them is no number of 64 bits): its value is read with the rest.
        ++at;
        for (int i = 0; i < 64 && at < s.size() && s[at].isDigit() && s[at].unicode() < 128; ++i)
            ++at;
    }
    bool ok = false;
    const double v = s.mid(from, at - from).toDouble(&ok);
    return ok ? std::llround(v) : -1;
}

// A duration of the time form as seconds: "PT14H30M00S", "-PT1H",
// "P1DT2H".
bool durationSeconds(QStringView s, std::int64_t &out)
{
    qsizetype at = 0;
    const bool blnNegative = at < s.size() && s[at] == QLatin1Char('-');
    if (blnNegative)
        ++at;
    if (at >= s.size() || s[at++] != QLatin1Char('P'))
        return false;
    std::int64_t total = 0;
    bool blnTime = false, blnAny = false;
    while (at < s.size()) {
        if (s[at] == QLatin1Char('T')) {
            blnTime = true;
            ++at;
            continue;
        }
        const qsizetype from = at;
        std::int64_t n = digits(s, at);
        if (n < 0)
            return false;
        if (at < s.size() && s[at] == QLatin1Char('.')) {
            at = from;
            n = roundedSeconds(s, at);
            if (at >= s.size() || s[at] != QLatin1Char('S'))
                return false;
        }
        if (at >= s.size())
            return false;
        const QChar unit = s[at++];
        if (!blnTime && unit == QLatin1Char('D'))
            total += n * 86400;
        else if (blnTime && unit == QLatin1Char('H'))
            total += n * 3600;
        else if (blnTime && unit == QLatin1Char('M'))
            total += n * 60;
        else if (blnTime && unit == QLatin1Char('S'))
            total += n;
        else
            return false;
        blnAny = true;
    }
    if (!blnAny)
        return false;
    out = blnNegative ? -total : total;
    return true;
}

// A date of the ISO form, its time of day as seconds.
struct IsoDate
{
    int year = 0, month = 0, day = 0;
    std::int64_t seconds = 0;
};

bool isoDate(QStringView s, IsoDate &out)
{
    qsizetype at = 0;
    const bool blnNegative = at < s.size() && s[at] == QLatin1Char('-');
    if (blnNegative)
        ++at;
    const std::int64_t year = digits(s, at, 6);
    if (year < 0 || at >= s.size() || s[at++] != QLatin1Char('-'))
        return false;
    const std::int64_t month = digits(s, at, 2);
    if (month < 1 || month > 12 || at >= s.size() || s[at++] != QLatin1Char('-'))
        return false;
    const std::int64_t day = digits(s, at, 2);
    if (day < 1 || day > 31)
        return false;
    std::int64_t seconds = 0;
    if (at < s.size() && s[at] == QLatin1Char('T')) {
        ++at;
        const std::int64_t h = digits(s, at, 2);
        if (h < 0 || at >= s.size() || s[at++] != QLatin1Char(':'))
            return false;
        const std::int64_t m = digits(s, at, 2);
        if (m < 0 || at >= s.size() || s[at++] != QLatin1Char(':'))
            return false;
        const std::int64_t sec = roundedSeconds(s, at);
        if (sec < 0)
            return false;
        seconds = std::min<std::int64_t>(h * 3600 + m * 60 + sec, 86399);
    }
    out = IsoDate{int(blnNegative ? -year : year), int(month), int(day), seconds};
    return true;
}

// What a cell's data style shows of a number: the number itself (a number,
// a currency amount, a text format; Standard: a cell of no data style at
// all), a percentage, a date, a time of day, a duration that counts past a
// day ([h]), a boolean.
// General: LibreOffice's number style of that name ("N0", a number of no
// decimal places given), shown as a number but by a formula as its result.
enum class Shown { Standard, General, Number, Percent, Date, ClockTime, Duration, Boolean };

// A cell style's look: what it shows and, of a number style without
// decimals that pads the whole part with zeros (number:min-integer-digits
// of 2 and more: a postcode's "00000"), the digits it shows at least.
struct Look
{
    Shown shown = Shown::Standard;
    int wholeDigits = 0;
    bool operator==(const Look &) const = default;
};

// The most digits a number style pads to, as the longest format code of
// the other forms could ask for.
constexpr qlonglong kMostWholeDigits = 255;

struct NameHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template<typename T>
using ByName = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

// The styles of a spreadsheet's cells, as far as they show a number: the
// data styles (number:*-style) and the cell styles that name them, their
// own or their parents', the "Default" style below every other. Those of
// "styles.xml" are the common ones; those of the content's automatic
// styles are found first for a cell.
class OdsStyles
{
public:
    // From the start of office:styles or office:automatic-styles through
    // its end.
    void read(XmlPull &xml, bool blnAutomatic)
    {
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == XmlPull::EndElement)
                return;
            if (token != XmlPull::StartElement)
                continue;
            const std::string_view uri = xml.namespaceUri(), name = xml.name();
            if (uri == kNumberNs && name.ends_with("-style")) {
                dataStyle(xml, name);
            } else if (uri == kStyleNs && name == "style" && xml.attribute(kStyleNs, "family") == "table-cell") {
                (blnAutomatic ? m_automatic : m_common)
                    .insert_or_assign(std::string(xml.attribute(kStyleNs, "name")),
                                      CellStyle{std::string(xml.attribute(kStyleNs, "data-style-name")),
                                                std::string(xml.attribute(kStyleNs, "parent-style-name"))});
                xml.skipCurrentElement();
            } else {
                xml.skipCurrentElement();
            }
        }
    }

    // What a cell of the style named shows (none named: the default one);
    // a style the file does not define is the default one.
    Look shown(std::string_view cellStyle)
    {
        if (cellStyle.empty())
            cellStyle = kDefault;
        if (const auto it = m_resolved.find(cellStyle); it != m_resolved.end())
            return it->second;
        // The chain of parents, bounded: a style that is its own ancestor
        // has no data style.
        std::string_view at = cellStyle;
        const CellStyle *style = find(at, m_automatic);
        if (!style)
            style = find(at, m_common);
        if (!style && at != kDefault)
            return shown(kDefault);
        Look out;
        for (int step = 0; style && step < 64; ++step) {
            if (!style->dataStyle.empty()) {
                const auto d = m_data.find(style->dataStyle);
                out = d != m_data.end() ? d->second : Look{Shown::Number};
                break;
            }
            if (!style->parent.empty())
                at = style->parent;
            else if (at != kDefault)
                at = kDefault;
            else
                break;
            style = find(at, m_common);
        }
        // Only the styles the file defines are kept, however many names
        // its cells give.
        if (find(cellStyle, m_automatic) || find(cellStyle, m_common))
            m_resolved.emplace(std::string(cellStyle), out);
        return out;
    }

private:
    static constexpr std::string_view kDefault = "Default";
    struct CellStyle
    {
        std::string dataStyle, parent;
    };

    static const CellStyle *find(std::string_view name, const ByName<CellStyle> &styles)
    {
        const auto it = styles.find(name);
        return it != styles.end() ? &it->second : nullptr;
    }

    // A data style whose start was just read, through its end: a time
    // style counts past a day when its hours do not stop at one
    // (number:truncate-on-overflow="false", on the style or its hours); a
    // number style of one number, no decimals and no grouping pads its
    // whole part to its least digits.
    void dataStyle(XmlPull &xml, std::string_view kind)
    {
        std::string name(xml.attribute(kStyleNs, "name"));
        Shown shown = kind == "percentage-style" ? Shown::Percent
            : kind == "date-style"               ? Shown::Date
            : kind == "time-style"               ? Shown::ClockTime
            : kind == "boolean-style"            ? Shown::Boolean
                                                 : Shown::Number;
        int wholeDigits = 0;
        if (shown == Shown::ClockTime) {
            if (xml.attribute(kNumberNs, "truncate-on-overflow") == "false")
                shown = Shown::Duration;
            for (int depth = 1; depth > 0 && !xml.atEnd();) {
                const auto token = xml.readNext();
                if (token == XmlPull::StartElement) {
                    ++depth;
                    if (xml.namespaceUri() == kNumberNs && xml.name() == "hours"
                        && xml.attribute(kNumberNs, "truncate-on-overflow") == "false")
                        shown = Shown::Duration;
                } else if (token == XmlPull::EndElement) {
                    --depth;
                }
            }
        } else if (kind == "number-style") {
            int numbers = 0, others = 0;
            bool blnPlaces = false, blnDecimals = false, blnGrouping = false;
            qlonglong whole = 0;
            for (int depth = 1; depth > 0 && !xml.atEnd();) {
                const auto token = xml.readNext();
                if (token == XmlPull::StartElement) {
                    if (++depth > 2)
                        continue;
                    if (xml.namespaceUri() == kNumberNs && xml.name() == "number") {
                        ++numbers;
                        blnPlaces = blnPlaces || xml.hasAttribute(kNumberNs, "decimal-places");
                        const std::string_view places = xml.attribute(kNumberNs, "decimal-places");
                        blnDecimals = blnDecimals || (!places.empty() && places != "0");
                        blnGrouping = blnGrouping || xml.attribute(kNumberNs, "grouping") == "true";
                        bool ok = false;
                        const qlonglong n = qs(xml.attribute(kNumberNs, "min-integer-digits")).toLongLong(&ok);
                        whole = ok ? std::min(n, kMostWholeDigits) : 0;
                    } else {
                        ++others;
                    }
                } else if (token == XmlPull::EndElement) {
                    --depth;
                }
            }
            if (numbers == 1 && !blnDecimals && !blnGrouping && whole > 1)
                wholeDigits = int(whole);
            else if (numbers == 1 && others == 0 && !blnPlaces)
                shown = Shown::General;
        } else {
            xml.skipCurrentElement();
        }
        m_data.insert_or_assign(std::move(name), Look{shown, wholeDigits});
    }

    ByName<Look> m_data;
    ByName<CellStyle> m_common, m_automatic;
    ByName<Look> m_resolved;
};

// A cell's text as it is put together, held to what a cell holds: 32,767
// characters (one outside the basic plane counts as two); false once it
// holds more.
class CellText
{
public:
    [[nodiscard]] bool append(std::string_view piece)
    {
        for (const char ch : piece) {
            const auto b = static_cast<unsigned char>(ch);
            m_chars += (b & 0xC0) != 0x80 ? 1 : 0;
            m_chars += b >= 0xF0 ? 1 : 0;
        }
        m_text += piece;
        return m_chars <= kCellChars;
    }
    [[nodiscard]] bool append(std::int64_t count, char ch)
    {
        if ((m_chars += count) > kCellChars)
            return false;
        m_text.append(std::size_t(count), ch);
        return true;
    }
    std::string take() { return std::move(m_text); }

private:
    std::string m_text;
    std::int64_t m_chars = 0;
};

// The seconds of a day.
constexpr std::int64_t kDay = 86400;
// The days of a date serial beyond which it is shown as its number.
constexpr double kLongestDays = 1e7;

// The text of a day (since the null date) and a time of day shown as a
// date, a time of day or a duration.
std::string dayText(std::int64_t days, std::int64_t seconds, Shown shown, std::int64_t nullDay)
{
    if (shown == Shown::Duration)
        return timeText(days * kDay + seconds);
    if (shown == Shown::ClockTime)
        return timeText(seconds);
    const QDate date = QDate::fromJulianDay(nullDay + days);
    return date.isValid() ? dateText(date.year(), date.month(), date.day(), seconds)
                          : numberText(double(days) + double(seconds) / kDay);
}

// The text of a number shown by a data style; as a date, a time of day or
// a duration it is a date serial: days since the null date, the time of
// day as the fraction.
std::string shownNumber(double serial, Shown shown, std::int64_t nullDay)
{
    switch (shown) {
    case Shown::Standard:
    case Shown::General:
    case Shown::Number: return numberText(serial);
    case Shown::Percent: return percentText(serial);
    case Shown::Boolean: return boolText(serial != 0);
    case Shown::Date:
    case Shown::ClockTime:
    case Shown::Duration: break;
    }
    if (!(std::fabs(serial) < kLongestDays))
        return numberText(serial);
    std::int64_t days = std::int64_t(std::floor(serial));
    std::int64_t seconds = std::llround((serial - double(days)) * kDay);
    if (seconds >= kDay) {
        ++days;
        seconds -= kDay;
    }
    return dayText(days, seconds, shown, nullDay);
}

// Whether an OpenFormula expression gives a logical value, as LibreOffice
// tells the format of its result: a comparison outside any parenthesis,
// bracket or string (the operators of lowest precedence), or a call, the
// whole expression, of a function of logical result (TRUE(), AND(...),
// ISBLANK(...)).
bool logicalExpression(std::string_view e)
{
    int depth = 0;
    bool blnString = false, blnQuoted = false;
    for (const char ch : e) {
        if (blnString) {
            blnString = ch != '"';  // a doubled quote closes and opens again
            continue;
        }
        if (blnQuoted) {
            blnQuoted = ch != '\'';
            continue;
        }
        switch (ch) {
        case '"': blnString = true; break;
        case '\'': blnQuoted = true; break;
        case '(': case '[': case '{': ++depth; break;
        case ')': case ']': case '}': --depth; break;
        case '=': case '<': case '>':
            if (depth == 0)
                return true;
            break;
        default: break;
        }
    }
    const QString expression = qs(e).trimmed();
    const qsizetype open = expression.indexOf(u'(');
    if (open <= 0 || !expression.endsWith(u')'))
        return false;
    // The call is the whole expression: its parenthesis closes at the end.
    depth = 0;
    blnString = false;
    for (qsizetype i = open; i < expression.size(); ++i) {
        const QChar ch = expression.at(i);
        if (blnString) {
            blnString = ch != u'"';
            continue;
        }
        if (ch == u'"')
            blnString = true;
        else if (ch == u'(')
            ++depth;
        else if (ch == u')' && --depth == 0 && i != expression.size() - 1)
            return false;
    }
    static const QStringList kLogical = {"TRUE", "FALSE", "AND", "OR", "NOT", "XOR", "ISBLANK", "ISERR",
                                         "ISERROR", "ISEVEN", "ISODD", "ISFORMULA", "ISLOGICAL", "ISNA",
                                         "ISNONTEXT", "ISNUMBER", "ISREF", "ISTEXT", "EXACT"};
    return kLogical.contains(expression.left(open).trimmed(), Qt::CaseInsensitive);
}

class TableWalker
{
public:
    TableWalker(XmlPull &xml, SheetCells &cells, OdsStyles &styles, std::int64_t nullDay)
        : m_xml(xml), m_cells(cells), m_styles(styles), m_nullDay(nullDay) {}

    // From the table's start to its end.
    void table()
    {
        while (!m_xml.atEnd()) {
            const auto token = m_xml.readNext();
            if (token == XmlPull::EndElement && m_xml.namespaceUri() == kTableNs
                && m_xml.name() == "table")
                break;
            if (token != XmlPull::StartElement)
                continue;
            const std::string_view name = m_xml.name();
            const bool blnTable = m_xml.namespaceUri() == kTableNs;
            if (blnTable && name == "table-row")
                row();
            else if (blnTable && name == "table-column")
                column();
            else if (!blnTable
                     || (name != "table-row-group" && name != "table-header-rows" && name != "table-rows"
                         && name != "table-column-group" && name != "table-header-columns"
                         && name != "table-columns"))
                m_xml.skipCurrentElement();  // shapes, ranges: no cells
        }
    }

private:
    std::int64_t count(std::string_view attribute, std::int64_t limit) const
    {
        const std::string_view text = m_xml.attribute(kTableNs, attribute);
        if (text.empty())
            return 1;
        bool ok = true;
        const qlonglong n = qs(text).toLongLong(&ok);
        if (!ok || n < 1 || n > limit)
            throw ReadRefusal("Il foglio ripete una riga o una colonna un numero di volte che non può avere ("
                              + std::string(text.substr(0, 20)) + ").");
        return std::int64_t(n);
    }

    // A column's default cell style, for the cells of its own that name
    // none; the columns past the last the sheet declares hold none.
    void column()
    {
        bool ok = true;
        const std::string_view repeated = m_xml.attribute(kTableNs, "number-columns-repeated");
        const qlonglong n = repeated.empty() ? 1 : qs(repeated).toLongLong(&ok);
        if (m_columnsDeclared < sheetpipe::kSheetColumns) {
            const Look shown = m_styles.shown(m_xml.attribute(kTableNs, "default-cell-style-name"));
            if (m_columns.empty() || m_columns.back().second != shown)
                m_columns.emplace_back(m_columnsDeclared, shown);
            m_columnsDeclared += ok && n > 1 ? std::min<std::int64_t>(n, sheetpipe::kSheetColumns) : 1;
        }
        m_xml.skipCurrentElement();
    }

    Look columnShown(std::int64_t column)
    {
        if (column >= m_columnsDeclared)
            return m_styles.shown({});
        const auto after = std::upper_bound(m_columns.begin(), m_columns.end(), column,
                                            [](std::int64_t c, const auto &range) { return c < range.first; });
        return after == m_columns.begin() ? m_styles.shown({}) : std::prev(after)->second;
    }

    void row()
    {
        const std::int64_t rowRepeat = count("number-rows-repeated", sheetpipe::kSheetRows);
        std::int64_t column = 0;
        bool blnValue = false;
        while (!m_xml.atEnd()) {
            const auto token = m_xml.readNext();
            if (token == XmlPull::EndElement)
                break;  // the row's own: its cells are read whole
            if (token != XmlPull::StartElement)
                continue;
            const std::string_view name = m_xml.name();
            if (m_xml.namespaceUri() != kTableNs
                || (name != "table-cell" && name != "covered-table-cell")) {
                m_xml.skipCurrentElement();
                continue;
            }
            // A covered cell, hidden under a merged one, holds its column
            // as any other.
            const std::int64_t columnRepeat = count("number-columns-repeated",
                                                    sheetpipe::kSheetColumns);
            const std::string text = cell(column);
            if (!text.empty()) {
                SheetCells::check(m_row + rowRepeat - 1, column + columnRepeat - 1);
                m_cells.putRun(m_row, column, columnRepeat, text);
                blnValue = true;
            }
            column += columnRepeat;
        }
        // A row written once for several that holds a value stands for all
        // of them.
        if (blnValue && rowRepeat > 1)
            m_cells.repeatLastRow(m_row, rowRepeat - 1);
        m_row += rowRepeat;
    }

    [[noreturn]] void tooLong(std::int64_t column) const
    {
        throw ReadRefusal("La cella alla riga " + std::to_string(m_row + 1) + ", colonna "
                          + std::to_string(column + 1)
                          + " del foglio contiene un testo più lungo di quanto una cella possa tenere.");
    }

    // What the cell's data style shows: its own style's, else its
    // column's default style's (General shows a number).
    Look shown(std::int64_t column)
    {
        const std::string_view style = m_xml.attribute(kTableNs, "style-name");
        Look by = style.empty() ? columnShown(column) : m_styles.shown(style);
        if (by.shown == Shown::General)
            by.shown = Shown::Number;
        return by;
    }

    // The cell's formula gives a logical value (TRUE(), 1=1), the cell
    // names no style of its own and its column's shows no data style or
    // General: a boolean as LibreOffice keeps one, having no booleans of
    // its own (it writes so those of an .xls it saves as .ods), which it
    // shows as TRUE or FALSE, whoever saved the file (the value stored
    // aside: the formula's result takes the boolean's format); by a style
    // of the cell's own, whichever, or a number style of the column's it
    // shows the number.
    bool booleanFormula(std::int64_t column)
    {
        if (m_xml.hasAttribute(kTableNs, "style-name"))
            return false;
        if (const Shown by = columnShown(column).shown; by != Shown::Standard && by != Shown::General)
            return false;
        const std::string_view formula = m_xml.attribute(kTableNs, "formula");
        const std::size_t at = formula.find(":=");
        if (at == std::string_view::npos)
            return false;
        return logicalExpression(formula.substr(at + 2));
    }

    // The value of the cell whose start was just read, as its data style
    // shows it (a style that shows a plain number leaves the value's own
    // type: a percentage, a date, a duration); false when it has none
    // that can be read.
    bool value(std::int64_t column, std::string &out)
    {
        const std::string_view type = m_xml.attribute(kOfficeNs, "value-type");
        if (m_xml.attribute(kCalcExtNs, "value-type") == "error")
            return false;  // an error ("#DIV/0!") is what the cell shows
        if (type == "float" || type == "percentage" || type == "currency") {
            bool ok = false;
            const double d = qs(m_xml.attribute(kOfficeNs, "value")).toDouble(&ok);
            if (!ok || !std::isfinite(d))
                return false;
            const Look look = shown(column);
            Shown by = look.shown;
            if (booleanFormula(column))
                by = Shown::Boolean;
            else if ((by == Shown::Standard || by == Shown::Number) && type == "percentage")
                by = Shown::Percent;
            out = by == Shown::Number && look.wholeDigits ? paddedNumberText(d, look.wholeDigits)
                                                          : shownNumber(d, by, m_nullDay);
            return true;
        }
        if (type == "date") {
            const QString text = qs(m_xml.attribute(kOfficeNs, "date-value"));
            IsoDate date;
            if (!isoDate(text, date))
                return false;
            const Shown by = shown(column).shown;
            if (by == Shown::ClockTime) {
                out = timeText(date.seconds);
                return true;
            }
            const QDate day(date.year, date.month, date.day);
            if (by != Shown::Standard && by != Shown::Number && by != Shown::Date && day.isValid()) {
                const std::int64_t days = day.toJulianDay() - m_nullDay;
                out = by == Shown::Duration ? dayText(days, date.seconds, by, m_nullDay)
                                            : shownNumber(double(days) + double(date.seconds) / kDay, by, m_nullDay);
                return true;
            }
            return isoDateText(text, out);
        }
        if (type == "time") {
            std::int64_t seconds = 0;
            if (!durationSeconds(qs(m_xml.attribute(kOfficeNs, "time-value")), seconds))
                return false;
            const Shown by = shown(column).shown;
            const std::int64_t days = seconds >= 0 ? seconds / kDay : -((-seconds + kDay - 1) / kDay);
            switch (by) {
            case Shown::Standard:
            case Shown::General:
            case Shown::Number:
            case Shown::Duration: out = timeText(seconds); break;
            case Shown::ClockTime:
            case Shown::Date: out = dayText(days, seconds - days * kDay, by, m_nullDay); break;
            case Shown::Percent:
            case Shown::Boolean: out = shownNumber(double(seconds) / kDay, by, m_nullDay); break;
            }
            return true;
        }
        if (type == "boolean") {
            // "true" or "false"; LibreOffice writes a number of a boolean
            // style that is neither 0 nor 1 as that number ("2.5"), which
            // it shows as TRUE; pandas' writer gives the boolean as the
            // value of other types (office:value="true").
            const QString b = qs(m_xml.hasAttribute(kOfficeNs, "boolean-value")
                                     ? m_xml.attribute(kOfficeNs, "boolean-value")
                                     : m_xml.attribute(kOfficeNs, "value"));
            bool ok = false;
            const double d = b.toDouble(&ok);
            if (b.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                out = boolText(true);
            else if (b.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                out = boolText(false);
            else if (ok && std::isfinite(d))
                out = boolText(d != 0);
            else
                return false;
            return true;
        }
        // An empty string value is none: Calligra Sheets writes an error
        // ("#DIV/0!") so, over the paragraph that shows it.
        if (type == "string" && !m_xml.attribute(kOfficeNs, "string-value").empty()) {
            CellText text;
            if (!text.append(m_xml.attribute(kOfficeNs, "string-value")))
                tooLong(column);
            out = text.take();
            return true;
        }
        return false;
    }

    // The text of the cell whose start was just read, through its end.
    std::string cell(std::int64_t column)
    {
        std::string value;
        const bool blnValue = this->value(column, value);
        // The paragraphs, one line each: the cell's text, or what it shows
        // when its value cannot be read.
        CellText text;
        int paragraphs = 0;
        int depth = 1;
        while (depth > 0 && !m_xml.atEnd()) {
            const auto token = m_xml.readNext();
            if (token == XmlPull::EndElement) {
                --depth;
                continue;
            }
            if (token != XmlPull::StartElement)
                continue;
            const std::string_view name = m_xml.name();
            const bool blnText = m_xml.namespaceUri() == kTextNs;
            if (blnText && (name == "p" || name == "h")) {
                if (paragraphs++ && !text.append(1, '\n'))
                    tooLong(column);
                paragraph(text, column);
            } else if (blnText
                       && (name == "list" || name == "list-item"
                           || name == "list-header" || name == "section")) {
                ++depth;
            } else {
                m_xml.skipCurrentElement();  // a comment, a drawing, a table of its own
            }
        }
        return blnValue ? value : text.take();
    }

    // A paragraph's text through its end, as the spreadsheet programs show
    // it: its characters as they stand, blanks, tabs and line feeds
    // included, wherever they lie (the parser has made every line end a
    // line feed), with the blanks, tabs and line breaks of its elements.
    void paragraph(CellText &text, std::int64_t column)
    {
        int depth = 1;
        while (depth > 0 && !m_xml.atEnd()) {
            const auto token = m_xml.readNext();
            if (token == XmlPull::Characters) {
                if (!text.append(m_xml.text()))
                    tooLong(column);
            } else if (token == XmlPull::EndElement) {
                --depth;
            } else if (token == XmlPull::StartElement) {
                const std::string_view name = m_xml.name();
                const bool blnText = m_xml.namespaceUri() == kTextNs;
                if (blnText && name == "s") {
                    bool ok = false;
                    const qlonglong n = qs(m_xml.attribute(kTextNs, "c")).toLongLong(&ok);
                    if (ok && n > kCellChars)
                        tooLong(column);
                    if (!text.append(ok && n > 0 ? n : 1, ' '))
                        tooLong(column);
                    m_xml.skipCurrentElement();
                } else if (blnText && (name == "tab" || name == "line-break")) {
                    if (!text.append(1, name == "tab" ? '\t' : '\n'))
                        tooLong(column);
                    m_xml.skipCurrentElement();
                } else if ((blnText && (name == "note" || name == "ruby-text"))
                           || m_xml.namespaceUri() == kOfficeNs
                           || m_xml.namespaceUri().starts_with("urn:oasis:names:tc:opendocument:xmlns:drawing")) {
                    m_xml.skipCurrentElement();  // a note, a comment, a drawing
                } else {
                    ++depth;  // a span, a link, a field: its text is the paragraph's
                }
            }
        }
    }

    XmlPull &m_xml;
    SheetCells &m_cells;
    OdsStyles &m_styles;
    std::int64_t m_nullDay;
    std::int64_t m_row = 0;
    // The columns declared, each range of them from its first by what its
    // default cell style shows.
    std::vector<std::pair<std::int64_t, Look>> m_columns;
    std::int64_t m_columnsDeclared = 0;
};

// Whether the package's manifest gives encryption data for a part the
// sheet is read from (LibreOffice's "Salva con password" encrypts every
// one), or for the whole package encrypted in one (encrypted-package):
// their bytes are no XML to read.
bool encryptedParts(const ZipArchive &zip)
{
    const ZipEntry *e = zip.find("META-INF/manifest.xml");
    if (!e)
        return false;
    ZipEntryReader part(zip, *e);
    XmlPull xml(part, "Il manifesto del file");
    bool blnEncrypted = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != XmlPull::StartElement || xml.namespaceUri() != kManifestNs
            || xml.name() != "file-entry")
            continue;
        const std::string_view path = xml.attribute(kManifestNs, "full-path");
        if (path != "content.xml" && path != "styles.xml" && path != "encrypted-package") {
            xml.skipCurrentElement();
            continue;
        }
        for (int depth = 1; depth > 0 && !xml.atEnd();) {
            const auto token = xml.readNext();
            if (token == XmlPull::EndElement) {
                --depth;
            } else if (token == XmlPull::StartElement) {
                ++depth;
                blnEncrypted = blnEncrypted
                    || (xml.namespaceUri() == kManifestNs && xml.name() == "encryption-data");
            }
        }
    }
    return blnEncrypted;
}

// The day the dates of the spreadsheet count from, as a Julian day:
// 30 December 1899 unless its calculation settings name another.
constexpr std::int64_t kNullDay = 2415019;

} // namespace

bool isoDateText(QStringView s, std::string &out, FormatKind kind, bool bln1904)
{
    IsoDate date;
    if (!isoDate(s, date))
        return false;
    if (kind == FormatKind::Time)
        out = timeText(date.seconds);
    else if (kind == FormatKind::Elapsed || kind == FormatKind::Percent || kind == FormatKind::Boolean)
        out = serialText(serialOfDate(date.year, date.month, date.day, date.seconds, bln1904), kind, bln1904);
    else
        out = dateText(date.year, date.month, date.day, date.seconds);
    return true;
}

void readOdsSheet(const ZipArchive &zip, const std::string &sheet, SheetCells &cells)
{
    if (encryptedParts(zip))
        throw passwordProtected();
    const ZipEntry *e = zip.find("content.xml");
    if (!e)
        throw ReadRefusal("Il file non contiene la parte del foglio '" + sheet + "'.");
    // The common styles first, then the content's own before its tables.
    OdsStyles styles;
    if (const ZipEntry *common = zip.find("styles.xml")) {
        ZipEntryReader stylesPart(zip, *common);
        XmlPull xml(stylesPart, "Gli stili del foglio");
        while (!xml.atEnd())
            if (xml.readNext() == XmlPull::StartElement && xml.namespaceUri() == kOfficeNs
                && (xml.name() == "styles" || xml.name() == "automatic-styles"))
                styles.read(xml, false);
    }
    ZipEntryReader part(zip, *e);
    XmlPull xml(part, "Il contenuto del foglio");
    std::int64_t nullDay = kNullDay;
    bool blnFound = false;
    while (!blnFound && !xml.atEnd()) {
        if (xml.readNext() != XmlPull::StartElement)
            continue;
        const std::string_view uri = xml.namespaceUri(), name = xml.name();
        if (uri == kOfficeNs && name == "automatic-styles") {
            styles.read(xml, true);
        } else if (uri == kTableNs && name == "null-date") {
            IsoDate date;
            if (isoDate(qs(xml.attribute(kTableNs, "date-value")), date)) {
                const QDate day(date.year, date.month, date.day);
                if (day.isValid())
                    nullDay = day.toJulianDay();
            }
        } else if (uri == kTableNs && name == "table") {
            if (sameSheet(xml.attribute(kTableNs, "name"), sheet)) {
                blnFound = true;
                TableWalker(xml, cells, styles, nullDay).table();
            } else {
                xml.skipCurrentElement();
            }
        }
    }
    if (!blnFound)
        noSheet(sheet);
    // The rest of the part, after the table, is checked as the others are.
    while (!part.next().empty()) {
    }
}

} // namespace sheetreader
