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
#include <QString>
#include <QXmlStreamReader>

#include <charconv>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace sheetreader {

namespace {

// The most characters a cell holds.
constexpr qsizetype kCellChars = 32767;

QByteArray rawBytes(const std::string &s)
{
    return QByteArray::fromRawData(s.data(), qsizetype(s.size()));
}

[[noreturn]] void partMissing(const std::string &sheet)
{
    throw ReadRefusal("Il file non contiene la parte del foglio '" + sheet + "'.");
}

[[noreturn]] void tooLong()
{
    throw ReadRefusal("Una cella del foglio contiene un testo più lungo di quanto una cella possa tenere.");
}

[[noreturn]] void unreadable(const std::string &what, const QXmlStreamReader &xml)
{
    throw ReadRefusal(what + " non si legge: " + xml.errorString().toStdString());
}

// The relationships of the workbook: the part each names, from the
// archive's root.
struct Relationships
{
    std::unordered_map<std::string, std::string> byId;
    std::string sharedStrings, styles;
};

std::string partName(QStringView target)
{
    const QString t = target.toString();
    return (t.startsWith(QLatin1Char('/')) ? t.mid(1) : QStringLiteral("xl/") + t).toStdString();
}

Relationships readRelationships(const ZipArchive &zip, const std::string &sheet)
{
    Relationships out;
    const ZipEntry *e = zip.find("xl/_rels/workbook.xml.rels");
    if (!e)
        return out;
    const std::string part = zip.read(*e);
    QXmlStreamReader xml(rawBytes(part));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("Relationship"))
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const std::string target = partName(a.value(QLatin1String("Target")));
        const QStringView type = a.value(QLatin1String("Type"));
        out.byId.emplace(a.value(QLatin1String("Id")).toString().toStdString(), target);
        if (type.endsWith(QLatin1String("/sharedStrings")) && out.sharedStrings.empty())
            out.sharedStrings = target;
        else if (type.endsWith(QLatin1String("/styles")) && out.styles.empty())
            out.styles = target;
    }
    if (xml.hasError())
        unreadable("L'elenco delle parti del foglio '" + sheet + "'", xml);
    return out;
}

// What each cell format of the workbook shows of a number, by the cell's
// format number: the number format of each cell format in order, by its
// code when the workbook defines it, else as one built in. A workbook
// without styles shows its numbers as numbers.
std::vector<FormatKind> readFormats(const ZipArchive &zip, const std::string &stylesPart, const std::string &sheet)
{
    std::vector<FormatKind> kinds;
    const ZipEntry *styles = zip.find(stylesPart.empty() ? "xl/styles.xml" : stylesPart);
    if (!styles)
        return kinds;
    ZipEntryReader part(zip, *styles);
    XmlPull xml(part, "Gli stili del foglio '" + sheet + "'");
    std::unordered_map<std::uint64_t, FormatKind> codes;
    const auto id = [&] { return QByteArray::fromStdString(std::string(xml.attribute({}, "numFmtId"))).toULongLong(); };
    bool blnCellFormats = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == XmlPull::StartElement) {
            if (xml.name() == "numFmt") {
                codes[id()] = formatKindOfCode(xml.attribute({}, "formatCode"));
            } else if (xml.name() == "cellXfs") {
                blnCellFormats = true;
            } else if (blnCellFormats && xml.name() == "xf") {
                const auto it = codes.find(id());
                kinds.push_back(it != codes.end() ? it->second : formatKindOfBuiltin(id()));
            }
        } else if (token == XmlPull::EndElement && xml.name() == "cellXfs") {
            blnCellFormats = false;
        }
    }
    return kinds;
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

// The text of a shared or inline text ("si", "is"): its own "t" or its
// runs' joined; the phonetic guide ("rPh") is no part of it.
class RichText
{
public:
    void start(std::string_view name)
    {
        if (name == "rPh")
            ++m_phonetic;
        else if (name == "t" && m_phonetic == 0)
            m_blnTaking = true;
    }
    void end(std::string_view name)
    {
        if (name == "rPh" && m_phonetic > 0)
            --m_phonetic;
        else if (name == "t")
            m_blnTaking = false;
    }
    void text(std::string_view piece)
    {
        if (m_blnTaking)
            m_text.append(piece);
    }
    void clear()
    {
        m_text.clear();
        m_phonetic = 0;
        m_blnTaking = false;
    }
    CellText &value() { return m_text; }

private:
    CellText m_text;
    int m_phonetic = 0;
    bool m_blnTaking = false;
};

class SharedStrings : public SaxHandler
{
public:
    explicit SharedStrings(TextStore &texts) : m_texts(texts) {}

    void start(std::string_view name, const char **) override
    {
        if (name == "si") {
            m_blnIn = true;
            m_text.clear();
        } else if (m_blnIn) {
            m_text.start(name);
        }
    }
    void end(std::string_view name) override
    {
        if (name == "si" && m_blnIn) {
            m_texts.add(m_text.value().text());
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

void readSharedStrings(const ZipArchive &zip, const std::string &partName, const std::string &sheet,
                       TextStore &texts)
{
    const ZipEntry *e = zip.find(partName.empty() ? "xl/sharedStrings.xml" : partName);
    if (!e)
        return;  // a workbook without texts
    ZipEntryReader part(zip, *e);
    SharedStrings handler(texts);
    readSax(part, handler, "I testi del foglio '" + sheet + "'");
}

// The cells of the sheet's part, as the part gives them: a row's number is
// its own or the one after the row before, a cell's place its own
// reference or the one after the cell before in its row.
class SheetWalker : public SaxHandler
{
public:
    SheetWalker(SheetCells &cells, const std::vector<FormatKind> &kinds, bool bln1904)
        : m_cells(cells), m_kinds(kinds), m_bln1904(bln1904) {}

    void start(std::string_view name, const char **attributes) override
    {
        if (name == "sheetData") {
            m_blnData = true;
        } else if (!m_blnData) {
        } else if (name == "row") {
            row(attribute(attributes, "r"));
        } else if (name == "c") {
            cell(attributes);
        } else if (!m_blnCell) {
        } else if (name == "v") {
            m_value.clear();
            m_blnValue = m_blnTaking = true;
        } else if (name == "is") {
            m_inline.clear();
            m_blnInline = true;
        } else if (m_blnInline) {
            m_inline.start(name);
        }
    }
    void end(std::string_view name) override
    {
        if (name == "sheetData") {
            m_blnData = false;
        } else if (!m_blnCell) {
        } else if (name == "c") {
            commit();
            m_blnCell = false;
        } else if (name == "v") {
            m_blnTaking = false;
        } else if (name == "is") {
            m_blnInline = false;
            if (m_kind == Kind::Inline) {
                m_value = m_inline.value();
                m_blnValue = true;
            }
        } else if (m_blnInline) {
            m_inline.end(name);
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

    void cell(const char **attributes)
    {
        const std::string_view ref = attribute(attributes, "r");
        if (ref.empty()) {
            ++m_column;
        } else {
            int row = 0, column = 0;
            resolveA1(ref.substr(0, 32), row, column);
            m_row = row;
            m_column = column;
        }
        SheetCells::check(m_row, m_column);
        const std::string_view type = attribute(attributes, "t");
        m_kind = type == "s"           ? Kind::Shared
            : type == "inlineStr"      ? Kind::Inline
            : type == "str"            ? Kind::Text
            : type == "b"              ? Kind::Bool
            : type == "e"              ? Kind::Error
            : type == "d"              ? Kind::Date
                                       : Kind::Number;
        m_xf = wholeNumber(attribute(attributes, "s"));
        m_value.clear();
        m_blnCell = true;
        m_blnValue = m_blnTaking = m_blnInline = false;
    }

    void commit()
    {
        const std::string &value = m_value.text();
        if (!m_blnValue || value.empty())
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
            std::string text;
            put(isoDateText(QString::fromUtf8(value.data(), qsizetype(value.size())), text) ? text : value);
            return;
        }
        case Kind::Number: {
            double number = 0;
            if (!numberOf(value, number)) {
                put(value);  // not a number: taken as it is written
                return;
            }
            const FormatKind shown = m_xf >= 0 && std::uint64_t(m_xf) < m_kinds.size() ? m_kinds[std::size_t(m_xf)]
                                                                                         : FormatKind::None;
            put(serialText(number, shown, m_bln1904));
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

    SheetCells &m_cells;
    const std::vector<FormatKind> &m_kinds;
    bool m_bln1904;
    std::int64_t m_row = -1, m_column = -1, m_xf = -1;
    Kind m_kind = Kind::Number;
    CellText m_value;
    RichText m_inline;
    bool m_blnData = false, m_blnCell = false, m_blnValue = false, m_blnTaking = false, m_blnInline = false;
};

} // namespace

void readXlsxSheet(const ZipArchive &zip, const std::string &sheet, SheetCells &cells)
{
    const ZipEntry *book = zip.find("xl/workbook.xml");
    if (!book)
        partMissing(sheet);
    // The workbook: the day its dates count from, the sheet's relationship.
    const std::string bookPart = zip.read(*book);
    bool bln1904 = false, blnFound = false;
    std::string rid, foundName;
    QXmlStreamReader xml(rawBytes(bookPart));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("workbookPr")) {
            const QStringView v = a.value(QLatin1String("date1904"));
            bln1904 = v == QLatin1String("1") || v == QLatin1String("true");
        } else if (xml.name() == QLatin1String("sheet") && !blnFound
                   && sameSheet(a.value(QLatin1String("name")).toString().toStdString(), sheet)) {
            blnFound = true;
            foundName = a.value(QLatin1String("name")).toString().toStdString();
            for (const QXmlStreamAttribute &attribute : a)
                if (attribute.name() == QLatin1String("id"))
                    rid = attribute.value().toString().toStdString();
        }
    }
    if (xml.hasError())
        unreadable("L'elenco dei fogli", xml);
    if (!blnFound)
        noSheet(sheet);
    const Relationships rels = readRelationships(zip, foundName);
    const auto target = rels.byId.find(rid);
    if (rid.empty() || target == rels.byId.end())
        partMissing(foundName);
    const ZipEntry *sheetEntry = zip.find(target->second);
    if (!sheetEntry)
        partMissing(foundName);

    const std::vector<FormatKind> kinds = readFormats(zip, rels.styles, foundName);
    readSharedStrings(zip, rels.sharedStrings, foundName, cells.sharedTexts());

    ZipEntryReader part(zip, *sheetEntry);
    SheetWalker walker(cells, kinds, bln1904);
    readSax(part, walker, "La parte del foglio '" + foundName + "'");
}

} // namespace sheetreader
