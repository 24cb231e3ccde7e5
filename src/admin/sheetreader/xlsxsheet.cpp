#include "xlsxsheet.h"

#include "celltext.h"
#include "odssheet.h"
#include "refusal.h"
#include "saxfeed.h"
#include "sheetcells.h"
#include "workbookread.h"
#include "zipcheck.h"

#include "admin/data/sheetpipe.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <exception>
#include <span>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

namespace sheetreader {

namespace {

// The most characters a cell holds.
constexpr qsizetype kCellChars = 32767;
// The shared texts read alongside the sheet (SharedStringsAlongside): those
// whose part takes long enough to parse for a thread to be worth its start.
constexpr std::uint64_t kSharedAlongsideBytes = 1 << 20;

// The namespaces of the form's parts, each in its transitional form and
// its strict one (ISO/IEC 29500 Strict).
enum : XmlNs { kMain = 1, kRelationships, kPackage };
constexpr KnownNamespace kNamespaces[] = {
    {"http://schemas.openxmlformats.org/spreadsheetml/2006/main", kMain},
    {"http://purl.oclc.org/ooxml/spreadsheetml/main", kMain},
    {"http://schemas.openxmlformats.org/officeDocument/2006/relationships", kRelationships},
    {"http://purl.oclc.org/ooxml/officeDocument/relationships", kRelationships},
    {"http://schemas.openxmlformats.org/package/2006/relationships", kPackage},
};

// A walk over a part of the form: its names in the form's namespaces, read
// by the rules of Markup Compatibility.
class PartWalker : public SaxHandler
{
public:
    std::span<const KnownNamespace> namespaces() const override { return kNamespaces; }
    bool compatibility() const override { return true; }
    void end(XmlName) override {}
    void text(std::string_view) override {}
};

// The relationship types (the last segment of each, after the folder of
// its transitional or strict form).
bool relationshipOfType(std::string_view type, std::string_view kind)
{
    constexpr std::string_view kTransitional = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    constexpr std::string_view kStrict = "http://purl.oclc.org/ooxml/officeDocument/relationships/";
    return (type.starts_with(kTransitional) && type.substr(kTransitional.size()) == kind)
        || (type.starts_with(kStrict) && type.substr(kStrict.size()) == kind);
}

[[noreturn]] void partMissing(const std::string &sheet)
{
    throw ReadRefusal("Il file non contiene la parte del foglio '" + sheet + "'.");
}

[[noreturn]] void tooLong()
{
    throw ReadRefusal("Una cella del foglio contiene un testo più lungo di quanto una cella possa tenere.");
}

// The value of a hexadecimal digit; -1 for another character.
int hexDigit(char ch)
{
    return ch >= '0' && ch <= '9' ? ch - '0'
        : ch >= 'A' && ch <= 'F'  ? ch - 'A' + 10
        : ch >= 'a' && ch <= 'f'  ? ch - 'a' + 10
                                  : -1;
}

// The relationships of a part: the part each names, from the archive's
// root.
struct Relationships
{
    std::unordered_map<std::string, std::string> byId;
    std::string officeDocument, sharedStrings, styles;
};

// The folder of a part ("xl/" of "xl/workbook.xml"; nothing of one at the
// archive's root).
std::string_view folderOf(std::string_view part)
{
    const std::size_t slash = part.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : part.substr(0, slash + 1);
}

// The part a relationship's target names, from the folder of the part it
// belongs to: a target from "/" is from the archive's root, "../" climbs
// a folder (never above the root), "%20" is the byte it encodes.
std::string resolvePart(std::string_view source, std::string_view target)
{
    const std::string t(target);
    std::string path = t.starts_with('/') ? t.substr(1) : std::string(folderOf(source)) + t;
    std::string decoded;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto hex = [&](std::size_t at) { return at < path.size() ? hexDigit(path[at]) : -1; };
        if (path[i] == '%' && hex(i + 1) >= 0 && hex(i + 2) >= 0) {
            decoded += char(hex(i + 1) * 16 + hex(i + 2));
            i += 2;
        } else {
            decoded += path[i];
        }
    }
    std::vector<std::string_view> segments;
    std::string_view rest(decoded);
    while (!rest.empty()) {
        const std::size_t slash = std::min(rest.find('/'), rest.size());
        const std::string_view segment = rest.substr(0, slash);
        rest.remove_prefix(std::min(slash + 1, rest.size()));
        if (segment == "..") {
            if (!segments.empty())
                segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
    }
    std::string out;
    for (const std::string_view segment : segments)
        out += (out.empty() ? "" : "/") + std::string(segment);
    return out;
}

// The relationships of the part named (its "_rels/<name>.rels"; of the
// archive itself when empty).
class RelationshipsWalker : public PartWalker
{
public:
    RelationshipsWalker(std::string_view source, Relationships &out) : m_source(source), m_out(out) {}

    void start(XmlName name, const XmlAttributes &a) override
    {
        if (!name.is(kPackage, "Relationship") || a.value(kNoNamespace, "TargetMode") == "External")
            return;  // outside the archive
        const std::string target = resolvePart(m_source, a.value(kNoNamespace, "Target"));
        const std::string_view type = a.value(kNoNamespace, "Type");
        m_out.byId.emplace(std::string(a.value(kNoNamespace, "Id")), target);
        std::string *named = relationshipOfType(type, "officeDocument") ? &m_out.officeDocument
            : relationshipOfType(type, "sharedStrings")                 ? &m_out.sharedStrings
            : relationshipOfType(type, "styles")                        ? &m_out.styles
                                                                        : nullptr;
        if (named && named->empty())
            *named = target;
    }

private:
    std::string_view m_source;
    Relationships &m_out;
};

Relationships readRelationships(const ZipArchive &zip, std::string_view source, const PartName &what)
{
    Relationships out;
    const std::string relsName = std::string(folderOf(source)) + "_rels/"
        + std::string(source.substr(folderOf(source).size())) + ".rels";
    const ZipEntry *e = zip.findPart(relsName);
    if (!e)
        return out;
    ZipEntryReader part(zip, *e);
    RelationshipsWalker walker(source, out);
    readSax(part, walker, what);
    return out;
}

// What each cell format of the workbook shows of a number, by the cell's
// format number: the number format of each cell format in order, by its
// code when the workbook defines it, else as one built in. A workbook
// without styles shows its numbers as numbers.
class StylesWalker : public PartWalker
{
public:
    explicit StylesWalker(std::vector<CellFormat> &formats) : m_formats(formats) {}

    void start(XmlName name, const XmlAttributes &a) override
    {
        if (name.ns != kMain)
            return;
        if (name.local == "numFmt") {
            m_codes[id(a)] = cellFormatOfCode(a.value(kNoNamespace, "formatCode"));
        } else if (name.local == "cellXfs") {
            m_blnCellFormats = true;
        } else if (m_blnCellFormats && name.local == "xf") {
            const auto it = m_codes.find(id(a));
            m_formats.push_back(it != m_codes.end() ? it->second : cellFormatOfBuiltin(id(a)));
        }
    }
    void end(XmlName name) override
    {
        if (name.is(kMain, "cellXfs"))
            m_blnCellFormats = false;
    }

private:
    static std::uint64_t id(const XmlAttributes &a)
    {
        return QByteArray::fromStdString(std::string(a.value(kNoNamespace, "numFmtId"))).toULongLong();
    }

    std::vector<CellFormat> &m_formats;
    std::unordered_map<std::uint64_t, CellFormat> m_codes;
    bool m_blnCellFormats = false;
};

std::vector<CellFormat> readFormats(const ZipArchive &zip, const std::string &stylesName, const std::string &sheet)
{
    std::vector<CellFormat> formats;
    const ZipEntry *styles = zip.findPart(stylesName);
    if (!styles)
        return formats;
    ZipEntryReader part(zip, *styles);
    StylesWalker walker(formats);
    readSax(part, walker, stylesPart(sheet));
    return formats;
}

// The seconds of a time of day the ISO form writes alone ("14:30:00",
// "T14:30:00", "14:30", a fraction of a second rounded, a zone after it
// passed over), from 0 to a day's; -1 for anything else.
std::int64_t timeOfDay(std::string_view text)
{
    if (text.starts_with('T'))
        text.remove_prefix(1);
    const auto two = [&](std::int64_t &out) {
        if (text.size() < 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9')
            return false;
        out = (text[0] - '0') * 10 + (text[1] - '0');
        text.remove_prefix(2);
        return true;
    };
    std::int64_t h = 0, m = 0, sec = 0;
    if (!two(h) || !text.starts_with(':'))
        return -1;
    text.remove_prefix(1);
    if (!two(m))
        return -1;
    double fraction = 0;
    if (text.starts_with(':')) {
        text.remove_prefix(1);
        if (!two(sec))
            return -1;
        if (text.starts_with('.') || text.starts_with(',')) {
            std::size_t n = 1;
            while (n < text.size() && text[n] >= '0' && text[n] <= '9')
                ++n;
            std::string digits("0.");
            digits.append(text.substr(1, std::min<std::size_t>(n - 1, 9)));
            std::from_chars(digits.data(), digits.data() + digits.size(), fraction);
            text.remove_prefix(n);
        }
    }
    // A zone: "Z", "+01:00", "-0500".
    if (text == "Z")
        text = {};
    else if ((text.starts_with('+') || text.starts_with('-')) && text.size() <= 6
             && text.find_first_not_of("0123456789:", 1) == std::string_view::npos)
        text = {};
    if (!text.empty() || h > 24 || m > 59 || sec > 59 || (h == 24 && (m > 0 || sec > 0)))
        return -1;
    return std::min<std::int64_t>(h * 3600 + m * 60 + sec + std::int64_t(std::lround(fraction)), 86400);
}

// A whole number of at most nine digits; -1 for anything else.
std::int64_t wholeNumber(std::string_view text)
{
    if (text.empty() || text.size() > 9)
        return -1;
    std::int64_t n = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9')
            return -1;
        n = n * 10 + (ch - '0');
    }
    return n;
}

// A text as it arrives in pieces, held to what a cell holds: 32,767
// characters (one outside the basic plane counts as two).
class CellText
{
public:
    void clear()
    {
        m_text.clear();
        m_chars = 0;
    }
    void append(std::string_view piece)
    {
        for (const char ch : piece) {
            const auto b = static_cast<unsigned char>(ch);
            m_chars += (b & 0xC0) != 0x80 ? 1 : 0;
            m_chars += b >= 0xF0 ? 1 : 0;
        }
        if (m_chars > kCellChars)
            tooLong();
        m_text += piece;
    }
    const std::string &text() const { return m_text; }

private:
    std::string m_text;
    qsizetype m_chars = 0;
};

// The UTF-16 code unit of an escape "_xHHHH_" at the start of text; -1
// when it does not start with one.
std::int64_t escapeAt(std::string_view text)
{
    if (text.size() < 7 || text[0] != '_' || text[1] != 'x' || text[6] != '_')
        return -1;
    std::uint32_t unit = 0;
    for (std::size_t i = 2; i < 6; ++i) {
        const int digit = hexDigit(text[i]);
        if (digit < 0)
            return -1;
        unit = unit << 4 | std::uint32_t(digit);
    }
    return unit;
}

// A text of the workbook's as the spreadsheet shows it: each escape
// "_xHHHH_" is the character it stands for ("_x000D_" a carriage return,
// "_x005F_" an underscore, so that "_x005F_x000D_" reads "_x000D_"), a pair
// of surrogates one character, a surrogate alone "?".
void appendUnescaped(std::string_view raw, std::string &out)
{
    for (std::size_t i = 0; i < raw.size();) {
        const std::int64_t unit = raw[i] == '_' ? escapeAt(raw.substr(i)) : -1;
        if (unit < 0) {
            const std::size_t next = std::min(raw.find('_', i + 1), raw.size());
            out.append(raw.substr(i, next - i));
            i = next;
            continue;
        }
        i += 7;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            const std::int64_t low = i < raw.size() ? escapeAt(raw.substr(i)) : -1;
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((std::uint32_t(unit) - 0xD800) << 10) + (std::uint32_t(low) - 0xDC00));
                i += 7;
                continue;
            }
        }
        if (unit >= 0xD800 && unit <= 0xDFFF)
            out += '?';
        else
            appendUtf8(out, std::uint32_t(unit));
    }
}

// The text of a shared or inline text ("si", "is"): its own "t" or its
// runs' joined, each with its escapes read (appendUnescaped); the phonetic
// guide ("rPh") is no part of it. A line that ends in a carriage return
// before its line feed (as some writers of the form write every line break)
// ends in the line break alone, as the spreadsheet shows it.
class RichText
{
public:
    void start(XmlName name)
    {
        if (name.is(kMain, "rPh")) {
            ++m_phonetic;
        } else if (name.is(kMain, "t") && m_phonetic == 0) {
            m_blnTaking = true;
            m_run.clear();
        }
    }
    void end(XmlName name)
    {
        if (name.is(kMain, "rPh") && m_phonetic > 0) {
            --m_phonetic;
        } else if (name.is(kMain, "t") && m_blnTaking) {
            m_blnTaking = false;
            m_unescaped.clear();
            appendUnescaped(m_run, m_unescaped);
            m_text.append(m_unescaped);
        }
    }
    void text(std::string_view piece)
    {
        if (!m_blnTaking)
            return;
        // Each character of a cell's text is written in at most the seven
        // bytes of an escape.
        if (m_run.size() + piece.size() > std::size_t(kCellChars) * 7)
            tooLong();
        m_run += piece;
    }
    void clear()
    {
        m_text.clear();
        m_phonetic = 0;
        m_blnTaking = false;
    }
    // The whole text, once its element has ended.
    const std::string &value()
    {
        const std::string &whole = m_text.text();
        if (whole.find('\r') == std::string::npos)
            return whole;
        std::string &t = m_lines;
        t.clear();
        for (std::size_t i = 0; i < whole.size(); ++i)
            if (whole[i] != '\r' || i + 1 >= whole.size() || whole[i + 1] != '\n')
                t += whole[i];
        return t;
    }

private:
    CellText m_text;
    std::string m_run, m_unescaped, m_lines;
    int m_phonetic = 0;
    bool m_blnTaking = false;
};

class SharedStrings : public PartWalker
{
public:
    explicit SharedStrings(TextStore &texts) : m_texts(texts) {}

    void start(XmlName name, const XmlAttributes &) override
    {
        if (name.is(kMain, "si")) {
            m_blnIn = true;
            m_text.clear();
        } else if (m_blnIn) {
            m_text.start(name);
        }
    }
    void end(XmlName name) override
    {
        if (name.is(kMain, "si") && m_blnIn) {
            m_texts.add(m_text.value());
            m_blnIn = false;
        } else if (m_blnIn) {
            m_text.end(name);
        }
    }
    void text(std::string_view piece) override
    {
        if (m_blnIn)
            m_text.text(piece);
    }

private:
    TextStore &m_texts;
    RichText m_text;
    bool m_blnIn = false;
};

void readSharedStrings(const ZipArchive &zip, const ZipEntry *e, const std::string &sheet, TextStore &texts)
{
    if (!e)
        return;  // a workbook without texts
    ZipEntryReader part(zip, *e);
    SharedStrings handler(texts);
    readSax(part, handler, sharedStringsPart(sheet));
}

// The shared texts of a workbook of many, read by a thread of their own
// alongside its sheet (SheetCells::awaitShared): their part is parsed
// while the sheet's is. Whatever happens, the sheet's reading ends with
// theirs (read to their end even when the sheet failed), and a refusal of
// theirs is the one given, as it would be if they were read first.
class SharedStringsAlongside
{
public:
    SharedStringsAlongside(const ZipArchive &zip, const ZipEntry *e, const std::string &sheet, SheetCells &cells)
        : m_cells(cells)
    {
        try {
            m_thread = std::thread([this, &zip, e, &sheet] {
                try {
                    readSharedStrings(zip, e, sheet, m_cells.sharedTexts());
                } catch (...) {
                    m_coming.failure = std::current_exception();
                }
                m_coming.blnIn.store(true, std::memory_order_release);
            });
        } catch (const std::system_error &) {
            // No room for a thread under the memory bound: read first.
            readSharedStrings(zip, e, sheet, m_cells.sharedTexts());
            return;
        }
        m_cells.awaitShared(&m_coming);
    }
    ~SharedStringsAlongside()
    {
        if (m_thread.joinable())
            m_thread.join();
        m_cells.awaitShared(nullptr);
    }
    SharedStringsAlongside(const SharedStringsAlongside &) = delete;
    SharedStringsAlongside &operator=(const SharedStringsAlongside &) = delete;

    // The sheet read: the texts awaited, their refusal thrown.
    void finish()
    {
        if (m_thread.joinable())
            m_thread.join();
        m_cells.awaitShared(nullptr);
        if (m_coming.failure)
            std::rethrow_exception(m_coming.failure);
    }
    // The sheet failed: its failure thrown, unless the texts failed too.
    [[noreturn]] void failed()
    {
        finish();
        throw;
    }

private:
    SheetCells &m_cells;
    SharedTextsComing m_coming;
    std::thread m_thread;
};

// The cells of the sheet's part, as the part gives them: a row's number is
// its own or the one after the row before, a cell's place its own
// reference or the one after the cell before in its row.
class SheetWalker : public PartWalker
{
public:
    // blnCompatible: the dates of the count from 1900 as the spreadsheet
    // programs count them, with their 29 February 1900; else, as a Strict
    // workbook may count them (dateCompatibility off), every day from 30
    // December 1899, before it too.
    SheetWalker(SheetCells &cells, const std::vector<CellFormat> &formats, bool bln1904, bool blnCompatible)
        : m_cells(cells), m_formats(formats), m_bln1904(bln1904), m_blnCompatible(blnCompatible) {}

    void start(XmlName name, const XmlAttributes &attributes) override
    {
        if (m_blnInline) {
            m_inline.start(name);
        } else if (name.ns != kMain) {
        } else if (name.local == "sheetData") {
            m_blnData = true;
        } else if (!m_blnData) {
        } else if (name.local == "row") {
            row(attributes.value(kNoNamespace, "r"));
        } else if (name.local == "c") {
            cell(attributes);
        } else if (!m_blnCell) {
        } else if (name.local == "v") {
            m_value.clear();
            m_blnValue = m_blnTaking = true;
        } else if (name.local == "is") {
            m_inline.clear();
            m_blnInline = true;
        }
    }
    void end(XmlName name) override
    {
        if (m_blnInline && !name.is(kMain, "is")) {
            m_inline.end(name);
        } else if (name.ns != kMain) {
        } else if (name.local == "sheetData") {
            m_blnData = false;
        } else if (!m_blnCell) {
        } else if (name.local == "c") {
            commit();
            m_blnCell = false;
        } else if (name.local == "v") {
            m_blnTaking = false;
        } else if (name.local == "is") {
            m_blnInline = false;
            if (m_kind == Kind::Inline) {
                m_value.clear();
                m_value.append(m_inline.value());
                m_blnValue = true;
            }
        }
    }
    void text(std::string_view piece) override
    {
        if (m_blnTaking)
            m_value.append(piece);
        else if (m_blnInline)
            m_inline.text(piece);
    }

private:
    enum class Kind { Number, Shared, Inline, Text, Bool, Error, Date };

    void row(std::string_view r)
    {
        const std::int64_t n = r.empty() ? m_row + 2 : wholeNumber(r);
        if (n < 1)
            throw ReadRefusal("Il foglio ha una riga di numero non valido (" + std::string(r.substr(0, 20)) + ").");
        m_row = n - 1;
        SheetCells::check(m_row, 0);
        m_column = -1;
    }

    void cell(const XmlAttributes &attributes)
    {
        // Its reference, type and format, in one pass over its attributes.
        std::string_view ref, type, format;
        for (std::size_t i = 0, n = attributes.size(); i < n; ++i) {
            const XmlAttributes::Attribute a = attributes.at(i);
            if (a.name.ns != kNoNamespace || a.name.local.size() != 1)
                continue;
            switch (a.name.local.front()) {
            case 'r': ref = a.value; break;
            case 't': type = a.value; break;
            case 's': format = a.value; break;
            default: break;
            }
        }
        if (ref.empty()) {
            ++m_column;
        } else {
            int row = 0, column = 0;
            resolveA1(ref.substr(0, 32), row, column);
            m_row = row;
            m_column = column;
        }
        SheetCells::check(m_row, m_column);
        m_kind = type == "s"           ? Kind::Shared
            : type == "inlineStr"      ? Kind::Inline
            : type == "str"            ? Kind::Text
            : type == "b"              ? Kind::Bool
            : type == "e"              ? Kind::Error
            : type == "d"              ? Kind::Date
                                       : Kind::Number;
        m_xf = wholeNumber(format);
        m_value.clear();
        m_blnCell = true;
        m_blnValue = m_blnTaking = m_blnInline = false;
    }

    void commit()
    {
        const std::string &value = m_value.text();
        if (!m_blnValue || value.empty())
            return;
        if (shown().blnHidesText && (m_kind == Kind::Shared || m_kind == Kind::Inline || m_kind == Kind::Text))
            return;
        switch (m_kind) {
        case Kind::Shared: {
            const std::int64_t index = wholeNumber(value);
            if (index < 0)
                throw ReadRefusal("La cella alla riga " + std::to_string(m_row + 1) + ", colonna "
                                  + std::to_string(m_column + 1) + " rimanda a un testo che il file non contiene.");
            m_cells.putShared(m_row, m_column, std::uint32_t(index));
            return;
        }
        case Kind::Bool: put(boolText(value == "1" || value == "true")); return;
        case Kind::Date: {
            // A date whatever its format says, unless the format shows a time
            // or a number of it; a time of day alone a time, unless the
            // format shows a number of it.
            const FormatKind kind = shown().kind == FormatKind::None ? FormatKind::Date : shown().kind;
            std::string text;
            if (const std::int64_t seconds = timeOfDay(value); seconds >= 0)
                put(kind == FormatKind::Date || kind == FormatKind::Time
                        ? timeText(seconds)
                        : serialText(double(seconds) / 86400, kind, m_bln1904));
            else
                put(isoDateText(QString::fromUtf8(value.data(), qsizetype(value.size())), text, kind, m_bln1904)
                        ? text
                        : value);
            return;
        }
        case Kind::Number: {
            double number = 0;
            if (!numberOf(value, number)) {
                put(value);  // not a number: taken as it is written
                return;
            }
            if (!m_bln1904 && !m_blnCompatible && shown().kind == FormatKind::Date && number < 61) {
                // Before 1 March 1900 the two counts differ.
                double days = std::floor(number);
                std::int64_t seconds = std::llround((number - days) * 86400);
                if (seconds >= 86400) {
                    days += 1;
                    seconds -= 86400;
                }
                const QDate day = QDate(1899, 12, 30).addDays(static_cast<qint64>(days));
                if (number >= -693593 && day.isValid()) {
                    put(dateText(day.year(), day.month(), day.day(), seconds));
                    return;
                }
            }
            put(shownText(number, shown(), m_bln1904));
            return;
        }
        case Kind::Inline:
        case Kind::Text:
        case Kind::Error: put(value); return;
        }
    }

    // A number as the file writes it ("1234.5", "1.5E-3", blanks around).
    static bool numberOf(std::string_view text, double &number)
    {
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n'))
            text.remove_prefix(1);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n'))
            text.remove_suffix(1);
        if (!text.empty() && text.front() == '+')
            text.remove_prefix(1);
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        return ec == std::errc() && end == text.data() + text.size() && !text.empty() && std::isfinite(number);
    }

    void put(const std::string &text) { m_cells.put(m_row, m_column, text); }

    // The cell's format.
    CellFormat shown() const
    {
        return m_xf >= 0 && std::uint64_t(m_xf) < m_formats.size() ? m_formats[std::size_t(m_xf)] : CellFormat{};
    }

    SheetCells &m_cells;
    const std::vector<CellFormat> &m_formats;
    bool m_bln1904, m_blnCompatible;
    std::int64_t m_row = -1, m_column = -1, m_xf = -1;
    Kind m_kind = Kind::Number;
    CellText m_value;
    RichText m_inline;
    bool m_blnData = false, m_blnCell = false, m_blnValue = false, m_blnTaking = false, m_blnInline = false;
};

// The workbook's part: the day its dates count from (its own "workbookPr",
// never an extension's of the same local name), the sheet asked for and
// its relationship.
class BookWalker : public PartWalker
{
public:
    explicit BookWalker(const std::string &sheet) : m_sheet(sheet) {}

    void start(XmlName name, const XmlAttributes &a) override
    {
        if (name.is(kMain, "workbookPr")) {
            const std::string_view v = a.value(kNoNamespace, "date1904");
            bln1904 = v == "1" || v == "true";
            const std::string_view c = a.value(kNoNamespace, "dateCompatibility");
            blnCompatible = !(c == "0" || c == "false");
        } else if (name.is(kMain, "sheet") && !blnFound && sameSheet(a.value(kNoNamespace, "name"), m_sheet)) {
            blnFound = true;
            foundName = a.value(kNoNamespace, "name");
            rid = a.value(kRelationships, "id");
        }
    }

    bool bln1904 = false, blnCompatible = true, blnFound = false;
    std::string rid, foundName;

private:
    const std::string &m_sheet;
};

} // namespace

void readXlsxSheet(const ZipArchive &zip, const std::string &sheet, SheetCells &cells)
{
    // The workbook's part is the one the archive's relationships name, in
    // its usual place when they name none.
    const Relationships package = readRelationships(zip, {}, packageRelationshipsPart());
    const std::string bookName = package.officeDocument.empty() ? "xl/workbook.xml" : package.officeDocument;
    const ZipEntry *book = zip.findPart(bookName);
    if (!book)
        partMissing(sheet);
    // The binary form (.xlsb) keeps the same package with parts of records,
    // its workbook's named .bin: refused as what it is.
    if (bookName.size() >= 4
        && QString::fromStdString(bookName.substr(bookName.size() - 4)).compare(QLatin1String(".bin"), Qt::CaseInsensitive) == 0)
        throw ReadRefusal("Il file non si può leggere: è una cartella di lavoro binaria di Excel (.xlsb), una forma "
                          "che il programma non legge: salvarla in Excel come cartella di lavoro .xlsx.");
    // The workbook: the day its dates count from, the sheet's relationship.
    BookWalker bookWalker(sheet);
    {
        ZipEntryReader bookPart(zip, *book);
        readSax(bookPart, bookWalker, workbookPart());
    }
    const bool blnFound = bookWalker.blnFound, bln1904 = bookWalker.bln1904;
    const std::string &rid = bookWalker.rid, &foundName = bookWalker.foundName;
    if (!blnFound)
        noSheet(sheet);
    // A sheet of no relationship (a module of macros, a dialog sheet of
    // Excel 5) has no part: a sheet of no cells, as the programs show it.
    if (rid.empty())
        return;
    const Relationships rels = readRelationships(zip, bookName, workbookRelationshipsPart(foundName));
    const auto target = rels.byId.find(rid);
    if (target == rels.byId.end())
        partMissing(foundName);
    const ZipEntry *sheetEntry = zip.findPart(target->second);
    if (!sheetEntry)
        partMissing(foundName);

    // The styles and the shared texts where the relationships put them, else
    // in their usual places beside the workbook.
    const std::string folder(folderOf(bookName));
    const std::vector<CellFormat> formats
        = readFormats(zip, rels.styles.empty() ? folder + "styles.xml" : rels.styles, foundName);
    const ZipEntry *shared
        = zip.findPart(rels.sharedStrings.empty() ? folder + "sharedStrings.xml" : rels.sharedStrings);
    const auto readSheet = [&] {
        ZipEntryReader part(zip, *sheetEntry);
        SheetWalker walker(cells, formats, bln1904, bookWalker.blnCompatible);
        readSax(part, walker, sheetPart(foundName));
    };
    if (!shared || shared->size < kSharedAlongsideBytes) {
        readSharedStrings(zip, shared, foundName, cells.sharedTexts());
        readSheet();
        return;
    }
    SharedStringsAlongside texts(zip, shared, foundName, cells);
    try {
        readSheet();
    } catch (...) {
        texts.failed();
    }
    texts.finish();
}

} // namespace sheetreader
