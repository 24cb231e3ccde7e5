#include "odssheet.h"

#include "celltext.h"
#include "progress.h"
#include "refusal.h"
#include "saxfeed.h"
#include "sheetcells.h"
#include "workbookread.h"
#include "zipcheck.h"

#include "admin/data/sheetpipe.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace sheetreader {

namespace {

constexpr std::string_view kTableNs = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr std::string_view kOfficeNs = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view kTextNs = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr std::string_view kCalcExtNs = "urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0";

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

// A duration of the time form: "PT14H30M00S", "-PT1H", "P1DT2H".
bool timeValue(QStringView s, std::string &out)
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
    out = timeText(blnNegative ? -total : total);
    return true;
}

class TableWalker
{
public:
    TableWalker(XmlPull &xml, SheetCells &cells) : m_xml(xml), m_cells(cells) {}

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
            if (m_xml.namespaceUri() == kTableNs && name == "table-row")
                row();
            else if (m_xml.namespaceUri() != kTableNs
                     || (name != "table-row-group" && name != "table-header-rows"
                         && name != "table-rows"))
                m_xml.skipCurrentElement();  // columns, shapes, ranges: no cells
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
                for (std::int64_t c = column; c < column + columnRepeat; ++c)
                    m_cells.put(m_row, c, text);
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

    // The text of the cell whose start was just read, through its end.
    std::string cell(std::int64_t column)
    {
        const std::string_view type = m_xml.attribute(kOfficeNs, "value-type");
        std::string value;
        bool blnValue = false;
        if (m_xml.attribute(kCalcExtNs, "value-type") == "error") {
            // An error ("#DIV/0!") is what the cell shows.
        } else if (type == "float" || type == "percentage"
                   || type == "currency") {
            bool ok = false;
            const double d = qs(m_xml.attribute(kOfficeNs, "value")).toDouble(&ok);
            blnValue = ok && std::isfinite(d);
            if (blnValue)
                value = type == "percentage" ? percentText(d) : numberText(d);
        } else if (type == "date") {
            blnValue = isoDateText(qs(m_xml.attribute(kOfficeNs, "date-value")), value);
        } else if (type == "time") {
            blnValue = timeValue(qs(m_xml.attribute(kOfficeNs, "time-value")), value);
        } else if (type == "boolean") {
            const std::string_view b = m_xml.attribute(kOfficeNs, "boolean-value");
            blnValue = b == "true" || b == "false";
            if (blnValue)
                value = boolText(b == "true");
        } else if (type == "string" && m_xml.hasAttribute(kOfficeNs, "string-value")) {
            const std::string_view s = m_xml.attribute(kOfficeNs, "string-value");
            if (qs(s).size() > kCellChars)
                tooLong(column);
            value = std::string(s);
            blnValue = true;
        }
        // The paragraphs, one line each: the cell's text, or what it shows
        // when its value cannot be read.
        QString text;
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
                if (paragraphs++)
                    text += QLatin1Char('\n');
                paragraph(text, column);
            } else if (blnText
                       && (name == "list" || name == "list-item"
                           || name == "list-header" || name == "section")) {
                ++depth;
            } else {
                m_xml.skipCurrentElement();  // a comment, a drawing, a table of its own
            }
        }
        return blnValue ? value : text.toStdString();
    }

    // A paragraph's text through its end: blanks of the markup count as
    // one, none at the paragraph's start; the blanks, tabs and line breaks
    // of the text itself are kept.
    void paragraph(QString &text, std::int64_t column)
    {
        bool blnBlank = true;
        int depth = 1;
        while (depth > 0 && !m_xml.atEnd()) {
            const auto token = m_xml.readNext();
            if (token == XmlPull::Characters) {
                const QString text8 = qs(m_xml.text());
                const QStringView chars = text8;
                const auto blank = [&](qsizetype i) {
                    const QChar ch = chars[i];
                    return ch == QLatin1Char(' ') || ch == QLatin1Char('\t') || ch == QLatin1Char('\n')
                        || ch == QLatin1Char('\r');
                };
                for (qsizetype i = 0; i < chars.size();) {
                    if (blank(i)) {
                        if (!blnBlank)
                            text += QLatin1Char(' ');
                        blnBlank = true;
                        ++i;
                        continue;
                    }
                    qsizetype end = i;
                    while (end < chars.size() && !blank(end))
                        ++end;
                    text += chars.mid(i, end - i);
                    blnBlank = false;
                    i = end;
                }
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
                    text += QString(ok && n > 0 ? qsizetype(n) : 1, QLatin1Char(' '));
                    blnBlank = false;
                    m_xml.skipCurrentElement();
                } else if (blnText && name == "tab") {
                    text += QLatin1Char('\t');
                    blnBlank = false;
                    m_xml.skipCurrentElement();
                } else if (blnText && name == "line-break") {
                    text += QLatin1Char('\n');
                    blnBlank = false;
                    m_xml.skipCurrentElement();
                } else if ((blnText && (name == "note" || name == "ruby-text"))
                           || m_xml.namespaceUri() == kOfficeNs
                           || m_xml.namespaceUri().starts_with("urn:oasis:names:tc:opendocument:xmlns:drawing")) {
                    m_xml.skipCurrentElement();  // a note, a comment, a drawing
                } else {
                    ++depth;  // a span, a link, a field: its text is the paragraph's
                }
            }
            if (text.size() > kCellChars)
                tooLong(column);
        }
    }

    XmlPull &m_xml;
    SheetCells &m_cells;
    std::int64_t m_row = 0;
};

} // namespace

bool isoDateText(QStringView s, std::string &out)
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
    out = dateText(int(blnNegative ? -year : year), int(month), int(day), seconds);
    return true;
}

void readOdsSheet(const ZipArchive &zip, const std::string &sheet, SheetCells &cells)
{
    const ZipEntry *e = zip.find("content.xml");
    if (!e)
        throw ReadRefusal("Il file non contiene la parte del foglio '" + sheet + "'.");
    ZipEntryReader part(zip, *e);
    XmlPull xml(part, "Il contenuto del foglio");
    bool blnFound = false;
    while (!blnFound && !xml.atEnd()) {
        if (xml.readNext() != XmlPull::StartElement || xml.namespaceUri() != kTableNs || xml.name() != "table")
            continue;
        if (sameSheet(xml.attribute(kTableNs, "name"), sheet)) {
            blnFound = true;
            TableWalker(xml, cells).table();
        } else {
            xml.skipCurrentElement();
        }
    }
    if (!blnFound)
        noSheet(sheet);
    // The rest of the part, after the table, is checked as the others are.
    while (!part.next().empty()) {
    }
}

} // namespace sheetreader
