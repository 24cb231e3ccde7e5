#include "odssheet.h"

#include "celltext.h"
#include "partname.h"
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
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sheetreader {

namespace {

// The namespaces the walks match names in, by the ids the XML layer gives
// them (saxfeed.h).
enum Ns : XmlNs { kOffice = 1, kStyle, kText, kTable, kNumber, kCalcExt, kDrawing, kManifest };
constexpr KnownNamespace kNamespaces[] = {
    {"urn:oasis:names:tc:opendocument:xmlns:office:1.0", kOffice},
    {"urn:oasis:names:tc:opendocument:xmlns:style:1.0", kStyle},
    {"urn:oasis:names:tc:opendocument:xmlns:text:1.0", kText},
    {"urn:oasis:names:tc:opendocument:xmlns:table:1.0", kTable},
    {"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0", kNumber},
    {"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0", kCalcExt},
    {"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0", kDrawing},
    {"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0", kManifest},
};

// A handler of the layer that knows the spreadsheet's namespaces, whose
// elements each walk takes from their starts: an element it passes over
// (skip()) comes to it no more, with its content, through its end.
class OdsHandler : public SaxHandler
{
public:
    std::span<const KnownNamespace> namespaces() const final { return kNamespaces; }
    void start(XmlName name, const XmlAttributes &attributes) final
    {
        if (m_skipped > 0)
            ++m_skipped;
        else
            begin(name, attributes);
    }
    void end(XmlName name) final
    {
        if (m_skipped > 0)
            --m_skipped;
        else
            finish(name);
    }
    void text(std::string_view text) final
    {
        if (m_skipped == 0)
            characters(text);
    }

protected:
    // The element begun passed over, with its content and end.
    void skip() { m_skipped = 1; }
    virtual void begin(XmlName name, const XmlAttributes &attributes) = 0;
    virtual void finish(XmlName name) = 0;
    virtual void characters(std::string_view) {}

private:
    long long m_skipped = 0;
};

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
// styles are found first for a cell. They are read from a region of
// styles (office:styles, office:automatic-styles): a walk hands over every
// element inside one from begin() through the region's own end.
class OdsStyles
{
public:
    // The start of a region of styles was just read.
    void begin(bool blnAutomatic)
    {
        m_blnRegion = true;
        m_blnAutomatic = blnAutomatic;
    }
    bool inRegion() const { return m_blnRegion; }

    // An element's start inside the region: false when the walk is to pass
    // over it, with its content.
    bool start(XmlName name, const XmlAttributes &a)
    {
        if (m_dataDepth > 0) {
            dataStyleChild(name, a);
            return true;
        }
        if (name.ns == kNumber && name.local.ends_with("-style"))
            return dataStyle(name.local, a);
        if (name.is(kStyle, "style") && a.value(kStyle, "family") == "table-cell")
            (m_blnAutomatic ? m_automatic : m_common)
                .insert_or_assign(std::string(a.value(kStyle, "name")),
                                  CellStyle{std::string(a.value(kStyle, "data-style-name")),
                                            std::string(a.value(kStyle, "parent-style-name"))});
        return false;
    }

    // An element's end inside the region, or the region's own.
    void end()
    {
        if (m_dataDepth == 0)
            m_blnRegion = false;
        else if (--m_dataDepth == 0)
            m_data.insert_or_assign(std::move(m_dataName), dataLook());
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

    // A data style's start: a time style counts past a day when its hours
    // do not stop at one (number:truncate-on-overflow="false", on the
    // style or its hours); a number style of one number, no decimals and
    // no grouping pads its whole part to its least digits. The others are
    // known by their kind alone, their content passed over.
    bool dataStyle(std::string_view kind, const XmlAttributes &a)
    {
        m_dataName.assign(a.value(kStyle, "name"));
        m_dataKind = kind == "percentage-style" ? Shown::Percent
            : kind == "date-style"              ? Shown::Date
            : kind == "time-style"              ? Shown::ClockTime
            : kind == "boolean-style"           ? Shown::Boolean
                                                : Shown::Number;
        m_numbers = m_others = 0;
        m_blnPlaces = m_blnDecimals = m_blnGrouping = false;
        m_whole = 0;
        m_blnNumberStyle = kind == "number-style";
        if (m_dataKind == Shown::ClockTime && a.value(kNumber, "truncate-on-overflow") == "false")
            m_dataKind = Shown::Duration;
        if (m_dataKind != Shown::ClockTime && m_dataKind != Shown::Duration && !m_blnNumberStyle) {
            m_data.insert_or_assign(std::move(m_dataName), Look{m_dataKind});
            return false;
        }
        m_dataDepth = 1;
        return true;
    }

    void dataStyleChild(XmlName name, const XmlAttributes &a)
    {
        ++m_dataDepth;
        if (m_dataKind == Shown::ClockTime) {
            if (name.is(kNumber, "hours") && a.value(kNumber, "truncate-on-overflow") == "false")
                m_dataKind = Shown::Duration;
            return;
        }
        if (!m_blnNumberStyle || m_dataDepth > 2)
            return;
        if (!name.is(kNumber, "number")) {
            ++m_others;
            return;
        }
        ++m_numbers;
        const std::string_view places = a.value(kNumber, "decimal-places");
        m_blnPlaces = m_blnPlaces || a.has(kNumber, "decimal-places");
        m_blnDecimals = m_blnDecimals || (!places.empty() && places != "0");
        m_blnGrouping = m_blnGrouping || a.value(kNumber, "grouping") == "true";
        bool ok = false;
        const qlonglong n = qs(a.value(kNumber, "min-integer-digits")).toLongLong(&ok);
        m_whole = ok ? std::min(n, kMostWholeDigits) : 0;
    }

    // What the data style whose end was just read shows.
    Look dataLook() const
    {
        if (!m_blnNumberStyle)
            return Look{m_dataKind};
        if (m_numbers == 1 && !m_blnDecimals && !m_blnGrouping && m_whole > 1)
            return Look{Shown::Number, int(m_whole)};
        if (m_numbers == 1 && m_others == 0 && !m_blnPlaces)
            return Look{Shown::General};
        return Look{Shown::Number};
    }

    bool m_blnRegion = false, m_blnAutomatic = false;
    // The data style being read: its depth (1 its own element), name,
    // kind and, of a number style, its numbers and other elements.
    int m_dataDepth = 0;
    std::string m_dataName;
    Shown m_dataKind = Shown::Number;
    bool m_blnNumberStyle = false, m_blnPlaces = false, m_blnDecimals = false, m_blnGrouping = false;
    int m_numbers = 0, m_others = 0;
    qlonglong m_whole = 0;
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
        std::int64_t chars = 0;  // counted apart from the member, which the loop then leaves alone
        for (const char ch : piece) {
            const auto b = static_cast<unsigned char>(ch);
            chars += (b & 0xC0) != 0x80 ? 1 : 0;
            chars += b >= 0xF0 ? 1 : 0;
        }
        m_chars += chars;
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
    const std::string &text() const { return m_text; }
    // Empty again, its room kept for the next cell's.
    void clear()
    {
        m_text.clear();
        m_chars = 0;
    }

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

// The attributes of a cell the walk reads, taken in one pass.
struct CellAttributes
{
    std::string_view style, valueType, calcValueType, value, dateValue, timeValue, booleanValue, stringValue,
        formula, repeated;
    bool blnStyle = false, blnBooleanValue = false;

    explicit CellAttributes(const XmlAttributes &a)
    {
        for (std::size_t i = 0, n = a.size(); i < n; ++i) {
            const XmlAttributes::Attribute at = a.at(i);
            const std::string_view local = at.name.local;
            if (at.name.ns == kTable) {
                if (local == "style-name") {
                    style = at.value;
                    blnStyle = true;
                } else if (local == "formula") {
                    formula = at.value;
                } else if (local == "number-columns-repeated") {
                    repeated = at.value;
                }
            } else if (at.name.ns == kOffice) {
                if (local == "value-type")
                    valueType = at.value;
                else if (local == "value")
                    value = at.value;
                else if (local == "date-value")
                    dateValue = at.value;
                else if (local == "time-value")
                    timeValue = at.value;
                else if (local == "boolean-value") {
                    booleanValue = at.value;
                    blnBooleanValue = true;
                } else if (local == "string-value")
                    stringValue = at.value;
            } else if (at.name.is(kCalcExt, "value-type")) {
                calcValueType = at.value;
            }
        }
    }
};

// The walk of the content (content.xml): the automatic styles, the null
// date of the calculation settings, then the table of the sheet asked for,
// the first whose name matches, through its end: its columns' default
// styles and its rows of cells, each cell with its column (merged and
// covered cells, repeats) and as its data style shows it. The walk ends at
// the table's end (TableRead).
class ContentWalk final : public OdsHandler
{
public:
    struct TableRead
    {
    };

    ContentWalk(const std::string &sheet, SheetCells &cells, OdsStyles &styles, std::int64_t nullDay)
        : m_sheet(sheet), m_cells(cells), m_styles(styles), m_nullDay(nullDay)
    {
    }

    bool found() const { return m_blnFound; }

protected:
    void begin(XmlName name, const XmlAttributes &a) override
    {
        if (m_styles.inRegion()) {
            if (!m_styles.start(name, a))
                skip();
            return;
        }
        switch (m_open.empty() ? Open::Document : m_open.back()) {
        case Open::Document: document(name, a); break;
        case Open::Table:
        case Open::TableGroup: tableChild(name, a); break;
        case Open::Row: rowChild(name, a); break;
        case Open::Cell:
        case Open::CellGroup: cellChild(name, a); break;
        case Open::Paragraph:
        case Open::Span: paragraphChild(name, a); break;
        }
    }

    void finish(XmlName) override
    {
        if (m_styles.inRegion()) {
            m_styles.end();
            return;
        }
        const Open open = m_open.back();
        m_open.pop_back();
        if (open == Open::Table)
            throw TableRead();  // the rest of the part holds no cell of the sheet
        if (open == Open::Row)
            endRow();
        else if (open == Open::Cell)
            endCell();
    }

    // A paragraph's text as it stands, blanks, tabs and line feeds
    // included, wherever they lie (the parser has made every line end a
    // line feed).
    void characters(std::string_view text) override
    {
        if (!m_open.empty() && (m_open.back() == Open::Paragraph || m_open.back() == Open::Span)
            && !m_text.append(text))
            tooLong();
    }

private:
    // What an element open is to the walk.
    enum class Open : std::uint8_t { Document, Table, TableGroup, Row, Cell, CellGroup, Paragraph, Span };

    void document(XmlName name, const XmlAttributes &a)
    {
        if (name.is(kOffice, "automatic-styles")) {
            m_styles.begin(true);
            return;
        }
        if (name.is(kTable, "null-date")) {
            IsoDate date;
            if (isoDate(qs(a.value(kTable, "date-value")), date)) {
                const QDate day(date.year, date.month, date.day);
                if (day.isValid())
                    m_nullDay = day.toJulianDay();
            }
        } else if (name.is(kTable, "table")) {
            if (m_blnFound || !sameSheet(a.value(kTable, "name"), m_sheet)) {
                skip();
                return;
            }
            m_blnFound = true;
            m_open.push_back(Open::Table);
            return;
        }
        m_open.push_back(Open::Document);
    }

    void tableChild(XmlName name, const XmlAttributes &a)
    {
        if (name.is(kTable, "table-row")) {
            startRow(a);
            m_open.push_back(Open::Row);
        } else if (name.is(kTable, "table-column")) {
            column(a);
            skip();
        } else if (name.ns == kTable
                   && (name.local == "table-row-group" || name.local == "table-header-rows"
                       || name.local == "table-rows" || name.local == "table-column-group"
                       || name.local == "table-header-columns" || name.local == "table-columns")) {
            m_open.push_back(Open::TableGroup);
        } else {
            skip();  // shapes, ranges: no cells
        }
    }

    void rowChild(XmlName name, const XmlAttributes &a)
    {
        // A covered cell, hidden under a merged one, holds its column as
        // any other.
        if (name.ns != kTable || (name.local != "table-cell" && name.local != "covered-table-cell")) {
            skip();
            return;
        }
        startCell(CellAttributes(a));
        m_open.push_back(Open::Cell);
    }

    // The paragraphs, one line each: the cell's text, or what it shows
    // when its value cannot be read.
    void cellChild(XmlName name, const XmlAttributes &)
    {
        if (name.ns == kText && (name.local == "p" || name.local == "h")) {
            if (m_paragraphs++ && !m_text.append(1, '\n'))
                tooLong();
            m_open.push_back(Open::Paragraph);
        } else if (name.ns == kText
                   && (name.local == "list" || name.local == "list-item" || name.local == "list-header"
                       || name.local == "section")) {
            m_open.push_back(Open::CellGroup);
        } else {
            skip();  // a comment, a drawing, a table of its own
        }
    }

    // The blanks, tabs and line breaks of a paragraph's elements, as the
    // spreadsheet programs show them.
    void paragraphChild(XmlName name, const XmlAttributes &a)
    {
        const bool blnText = name.ns == kText;
        if (blnText && name.local == "s") {
            bool ok = false;
            const qlonglong n = qs(a.value(kText, "c")).toLongLong(&ok);
            if ((ok && n > kCellChars) || !m_text.append(ok && n > 0 ? n : 1, ' '))
                tooLong();
            skip();
        } else if (blnText && (name.local == "tab" || name.local == "line-break")) {
            if (!m_text.append(1, name.local == "tab" ? '\t' : '\n'))
                tooLong();
            skip();
        } else if ((blnText && (name.local == "note" || name.local == "ruby-text")) || name.ns == kOffice
                   || name.ns == kDrawing) {
            skip();  // a note, a comment, a drawing
        } else {
            m_open.push_back(Open::Span);  // a span, a link, a field: its text is the paragraph's
        }
    }

    std::int64_t count(std::string_view text, std::int64_t limit) const
    {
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
    void column(const XmlAttributes &a)
    {
        bool ok = true;
        const std::string_view repeated = a.value(kTable, "number-columns-repeated");
        const qlonglong n = repeated.empty() ? 1 : qs(repeated).toLongLong(&ok);
        if (m_columnsDeclared < sheetpipe::kSheetColumns) {
            const Look shown = m_styles.shown(a.value(kTable, "default-cell-style-name"));
            if (m_columns.empty() || m_columns.back().second != shown)
                m_columns.emplace_back(m_columnsDeclared, shown);
            m_columnsDeclared += ok && n > 1 ? std::min<std::int64_t>(n, sheetpipe::kSheetColumns) : 1;
        }
    }

    Look columnShown(std::int64_t column)
    {
        if (column >= m_columnsDeclared)
            return m_styles.shown({});
        const auto after = std::upper_bound(m_columns.begin(), m_columns.end(), column,
                                            [](std::int64_t c, const auto &range) { return c < range.first; });
        return after == m_columns.begin() ? m_styles.shown({}) : std::prev(after)->second;
    }

    void startRow(const XmlAttributes &a)
    {
        m_rowRepeat = count(a.value(kTable, "number-rows-repeated"), sheetpipe::kSheetRows);
        m_column = 0;
        m_blnRowValue = false;
    }

    // A row written once for several that holds a value stands for all of
    // them.
    void endRow()
    {
        if (m_blnRowValue && m_rowRepeat > 1)
            m_cells.repeatLastRow(m_row, m_rowRepeat - 1);
        m_row += m_rowRepeat;
    }

    void startCell(const CellAttributes &a)
    {
        m_columnRepeat = count(a.repeated, sheetpipe::kSheetColumns);
        m_value.clear();
        m_blnValue = value(a, m_value);
        m_text.clear();
        m_paragraphs = 0;
    }

    void endCell()
    {
        const std::string &text = m_blnValue ? m_value : m_text.text();
        if (!text.empty()) {
            SheetCells::check(m_row + m_rowRepeat - 1, m_column + m_columnRepeat - 1);
            m_cells.putRun(m_row, m_column, m_columnRepeat, text);
            m_blnRowValue = true;
        }
        m_column += m_columnRepeat;
    }

    [[noreturn]] void tooLong() const
    {
        throw ReadRefusal("La cella alla riga " + std::to_string(m_row + 1) + ", colonna "
                          + std::to_string(m_column + 1)
                          + " del foglio contiene un testo più lungo di quanto una cella possa tenere.");
    }

    // What the cell's data style shows: its own style's, else its
    // column's default style's (General shows a number).
    Look shown(const CellAttributes &a)
    {
        Look by = a.style.empty() ? columnShown(m_column) : m_styles.shown(a.style);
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
    bool booleanFormula(const CellAttributes &a)
    {
        if (a.blnStyle)
            return false;
        if (const Shown by = columnShown(m_column).shown; by != Shown::Standard && by != Shown::General)
            return false;
        const std::size_t at = a.formula.find(":=");
        if (at == std::string_view::npos)
            return false;
        return logicalExpression(a.formula.substr(at + 2));
    }

    // The value of the cell, as its data style shows it (a style that
    // shows a plain number leaves the value's own type: a percentage, a
    // date, a duration); false when it has none that can be read.
    bool value(const CellAttributes &a, std::string &out)
    {
        const std::string_view type = a.valueType;
        if (a.calcValueType == "error")
            return false;  // an error ("#DIV/0!") is what the cell shows
        if (type == "float" || type == "percentage" || type == "currency") {
            bool ok = false;
            const double d = qs(a.value).toDouble(&ok);
            if (!ok || !std::isfinite(d))
                return false;
            const Look look = shown(a);
            Shown by = look.shown;
            if (booleanFormula(a))
                by = Shown::Boolean;
            else if ((by == Shown::Standard || by == Shown::Number) && type == "percentage")
                by = Shown::Percent;
            out = by == Shown::Number && look.wholeDigits ? paddedNumberText(d, look.wholeDigits)
                                                          : shownNumber(d, by, m_nullDay);
            return true;
        }
        if (type == "date") {
            const QString text = qs(a.dateValue);
            IsoDate date;
            if (!isoDate(text, date))
                return false;
            const Shown by = shown(a).shown;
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
            if (!durationSeconds(qs(a.timeValue), seconds))
                return false;
            const Shown by = shown(a).shown;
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
            const QString b = qs(a.blnBooleanValue ? a.booleanValue : a.value);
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
        if (type == "string" && !a.stringValue.empty()) {
            CellText text;
            if (!text.append(a.stringValue))
                tooLong();
            out = text.take();
            return true;
        }
        return false;
    }

    const std::string &m_sheet;
    SheetCells &m_cells;
    OdsStyles &m_styles;
    std::int64_t m_nullDay;
    bool m_blnFound = false;
    std::vector<Open> m_open;
    // The columns declared, each range of them from its first by what its
    // default cell style shows.
    std::vector<std::pair<std::int64_t, Look>> m_columns;
    std::int64_t m_columnsDeclared = 0;
    // The row being read, and the cell.
    std::int64_t m_row = 0, m_rowRepeat = 1, m_column = 0, m_columnRepeat = 1;
    bool m_blnRowValue = false, m_blnValue = false;
    std::string m_value;
    CellText m_text;
    int m_paragraphs = 0;
};

// The walk of the common styles (styles.xml): its regions of styles.
class StylesWalk final : public OdsHandler
{
public:
    explicit StylesWalk(OdsStyles &styles) : m_styles(styles) {}

protected:
    void begin(XmlName name, const XmlAttributes &a) override
    {
        if (m_styles.inRegion()) {
            if (!m_styles.start(name, a))
                skip();
        } else if (name.is(kOffice, "styles") || name.is(kOffice, "automatic-styles")) {
            m_styles.begin(false);
        }
    }

    void finish(XmlName) override
    {
        if (m_styles.inRegion())
            m_styles.end();
    }

private:
    OdsStyles &m_styles;
};

// Whether the package's manifest gives encryption data for a part the
// sheet is read from (LibreOffice's "Salva con password" encrypts every
// one), or for the whole package encrypted in one (encrypted-package):
// their bytes are no XML to read.
class ManifestWalk final : public OdsHandler
{
public:
    bool encrypted() const { return m_blnEncrypted; }

protected:
    void begin(XmlName name, const XmlAttributes &a) override
    {
        if (m_entryDepth > 0) {
            ++m_entryDepth;
            m_blnEncrypted = m_blnEncrypted || name.is(kManifest, "encryption-data");
        } else if (name.is(kManifest, "file-entry")) {
            const std::string_view path = a.value(kManifest, "full-path");
            if (path == "content.xml" || path == "styles.xml" || path == "encrypted-package")
                m_entryDepth = 1;
        }
    }

    void finish(XmlName) override
    {
        if (m_entryDepth > 0)
            --m_entryDepth;
    }

private:
    int m_entryDepth = 0;  // inside the entry of such a part
    bool m_blnEncrypted = false;
};

bool encryptedParts(const ZipArchive &zip)
{
    const ZipEntry *e = zip.find("META-INF/manifest.xml");
    if (!e)
        return false;
    ZipEntryReader part(zip, *e);
    ManifestWalk walk;
    readSax(part, walk, odsManifestPart());
    return walk.encrypted();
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
        StylesWalk walk(styles);
        readSax(stylesPart, walk, odsStylesPart());
    }
    ZipEntryReader part(zip, *e);
    ContentWalk walk(sheet, cells, styles, kNullDay);
    try {
        readSax(part, walk, odsContentPart());
    } catch (const ContentWalk::TableRead &) {
    }
    if (!walk.found())
        noSheet(sheet);
    // The rest of the part, after the table, is checked as the others are.
    while (!part.next().empty()) {
    }
}

} // namespace sheetreader
