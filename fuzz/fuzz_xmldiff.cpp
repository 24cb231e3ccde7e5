// The .ods walk's XML parser (XmlPull, admin/sheetreader/saxfeed.cpp) against
// expat in its namespace mode, over the same bytes: the two must accept and
// refuse the same documents and, of those they accept, give the same
// elements (namespace and local name), attributes and text. An input where
// they part is a finding.
//
// Where the two rightly differ the input is not compared, only parsed: a
// document in another encoding than UTF-8 (the walk reads UTF-8 alone, as
// every writer of OpenDocument writes it), one whose declaration gives a
// version that is not "1." and digits (expat takes any name), and one
// holding a character that expat's names take otherwise than XML 1.0's
// fifth edition (expat keeps the name characters of the first).
#include "fuzztarget.h"

#include "admin/sheetreader/refusal.h"
#include "admin/sheetreader/saxfeed.h"
#include "admin/sheetreader/zipcheck.h"

#include <expat.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr char kSeparator = '\x01';  // of a namespace and a local name: no character of XML

// A field of the events' record, its length first.
void field(std::string &out, std::string_view s)
{
    out += std::to_string(s.size());
    out += ':';
    out += s;
}

// The events of a parse as the two parsers are compared on them: each
// element's start with its attributes sorted, its end, and the text
// between, its pieces joined.
class Record
{
public:
    void start(std::string_view ns, std::string_view local,
               std::vector<std::pair<std::string, std::string>> attributes)
    {
        flush();
        std::sort(attributes.begin(), attributes.end());
        m_out += '<';
        field(m_out, ns);
        field(m_out, local);
        for (const auto &[name, value] : attributes) {
            m_out += ' ';
            field(m_out, name);
            field(m_out, value);
        }
        m_out += '\n';
    }
    void end(std::string_view ns, std::string_view local)
    {
        flush();
        m_out += '>';
        field(m_out, ns);
        field(m_out, local);
        m_out += '\n';
    }
    void text(std::string_view s) { m_text += s; }
    const std::string &events()
    {
        flush();
        return m_out;
    }

private:
    void flush()
    {
        if (m_text.empty())
            return;
        m_out += 'T';
        field(m_out, m_text);
        m_out += '\n';
        m_text.clear();
    }
    std::string m_out, m_text;
};

// The name of an attribute as both give it: its namespace, the separator
// and its local name ("" and the local name for one of no namespace).
std::string attributeName(std::string_view ns, std::string_view local)
{
    return std::string(ns) + kSeparator + std::string(local);
}

struct Outcome
{
    bool blnAccepted = false;
    std::string why;
    std::string events;
};

Outcome ours(std::string_view xml)
{
    Outcome out;
    Record record;
    try {
        const QByteArray zipped = mZipBytes({ZipPart{"content.xml", QByteArray(xml.data(), qsizetype(xml.size())), true}});
        const std::string_view bytes(zipped.constData(), std::size_t(zipped.size()));
        const sheetreader::ZipArchive zip(bytes, fuzzing::kMaxEntry, fuzzing::kMaxTotal);
        sheetreader::ZipEntryReader part(zip, zip.entries().front());
        sheetreader::XmlPull pull(part, "La parte");
        for (;;) {
            const auto token = pull.readNext();
            if (token == sheetreader::XmlPull::EndDocument)
                break;
            if (token == sheetreader::XmlPull::Characters) {
                record.text(pull.text());
            } else if (token == sheetreader::XmlPull::EndElement) {
                record.end(pull.namespaceUri(), pull.name());
            } else {
                std::vector<std::pair<std::string, std::string>> attributes;
                for (std::size_t i = 0; i < pull.attributeCount(); ++i) {
                    const auto a = pull.attributeAt(i);
                    attributes.emplace_back(attributeName(a.namespaceUri, a.name), std::string(a.value));
                }
                record.start(pull.namespaceUri(), pull.name(), std::move(attributes));
            }
        }
        out.blnAccepted = true;
        out.events = record.events();
    } catch (const sheetreader::ReadRefusal &e) {
        out.why = e.what();
    }
    return out;
}

struct ExpatRun
{
    XML_Parser parser = nullptr;
    Record record;
    std::string version, encoding;
    bool blnDoctype = false;
};

std::pair<std::string_view, std::string_view> split(const char *name)
{
    const std::string_view n(name);
    const std::size_t at = n.find(kSeparator);
    if (at == std::string_view::npos)
        return {std::string_view(), n};
    return {n.substr(0, at), n.substr(at + 1)};
}

void XMLCALL onStart(void *data, const XML_Char *name, const XML_Char **attributes)
{
    auto *run = static_cast<ExpatRun *>(data);
    std::vector<std::pair<std::string, std::string>> list;
    for (const XML_Char **a = attributes; *a; a += 2) {
        const auto [ns, local] = split(a[0]);
        list.emplace_back(attributeName(ns, local), a[1]);
    }
    const auto [ns, local] = split(name);
    run->record.start(ns, local, std::move(list));
}

void XMLCALL onEnd(void *data, const XML_Char *name)
{
    const auto [ns, local] = split(name);
    static_cast<ExpatRun *>(data)->record.end(ns, local);
}

void XMLCALL onText(void *data, const XML_Char *s, int len)
{
    static_cast<ExpatRun *>(data)->record.text(std::string_view(s, std::size_t(len)));
}

// A document type is refused by the walk (no entity of the part's own).
void XMLCALL onDoctype(void *data, const XML_Char *, const XML_Char *, const XML_Char *, int)
{
    auto *run = static_cast<ExpatRun *>(data);
    run->blnDoctype = true;
    XML_StopParser(run->parser, XML_FALSE);
}

void XMLCALL onDeclaration(void *data, const XML_Char *version, const XML_Char *encoding, int)
{
    auto *run = static_cast<ExpatRun *>(data);
    if (version)
        run->version = version;
    if (encoding)
        run->encoding = encoding;
}

struct ParserFree
{
    void operator()(XML_ParserStruct *p) const { XML_ParserFree(p); }
};

Outcome expat(std::string_view xml, std::string &version, std::string &encoding)
{
    const std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreateNS(nullptr, kSeparator));
    if (!parser)
        throw std::bad_alloc();
    ExpatRun run;
    run.parser = parser.get();
    XML_SetUserData(parser.get(), &run);
    XML_SetElementHandler(parser.get(), onStart, onEnd);
    XML_SetCharacterDataHandler(parser.get(), onText);
    XML_SetStartDoctypeDeclHandler(parser.get(), onDoctype);
    XML_SetXmlDeclHandler(parser.get(), onDeclaration);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    const XML_Status status = XML_Parse(parser.get(), xml.data(), int(xml.size()), XML_TRUE);
    Outcome out;
    version = run.version;
    encoding = run.encoding;
    if (status == XML_STATUS_OK && !run.blnDoctype) {
        out.blnAccepted = true;
        out.events = run.record.events();
    } else {
        out.why = run.blnDoctype ? "a document type" : XML_ErrorString(XML_GetErrorCode(parser.get()));
    }
    return out;
}

// Whether expat takes the character in a name as XML 1.0's fifth edition
// does (as the first letter and as a later one), asked of expat once.
bool expatNamesAlike(std::uint32_t cp)
{
    static std::vector<signed char> known(0x110000, -1);
    if (known[cp] >= 0)
        return known[cp] != 0;
    std::string ch;
    sheetreader::appendUtf8(ch, cp);
    const auto parses = [&](std::string_view before) {
        const std::string probe = std::string(before) + ch + "/>";
        const std::unique_ptr<XML_ParserStruct, ParserFree> p(XML_ParserCreate(nullptr));
        return XML_Parse(p.get(), probe.data(), int(probe.size()), XML_TRUE) == XML_STATUS_OK;
    };
    const bool blnAlike = parses("<") == sheetreader::xmlNameStartChar(cp)
        && parses("<a") == sheetreader::xmlNameChar(cp);
    known[cp] = blnAlike ? 1 : 0;
    return blnAlike;
}

// Whether the input holds, where a name may stand (in a tag outside its
// values, in an instruction), a character (of sound UTF-8, outside ASCII)
// that expat's names take otherwise. A text, a value, a comment and
// character data hold no names (a reference's name is one of five, or
// the document is refused by both).
bool namesDiffer(std::string_view xml)
{
    enum { Text, Tag, Value, Comment, Data, Instruction } where = Text;
    char quote = 0;
    const auto *b = reinterpret_cast<const unsigned char *>(xml.data());
    for (std::size_t i = 0; i < xml.size();) {
        const std::string_view rest = xml.substr(i);
        const unsigned lead = b[i];
        if (lead < 0x80) {
            switch (where) {
            case Text:
                where = rest.starts_with("<!--")        ? Comment
                    : rest.starts_with("<![CDATA[")     ? Data
                    : rest.starts_with("<?")            ? Instruction
                    : lead == '<'                       ? Tag
                                                        : Text;
                break;
            case Tag:
                if (lead == '"' || lead == '\'') {
                    where = Value;
                    quote = char(lead);
                } else if (lead == '>') {
                    where = Text;
                }
                break;
            case Value: where = char(lead) == quote ? Tag : Value; break;
            case Comment: where = rest.starts_with("-->") ? Text : Comment; break;
            case Data: where = rest.starts_with("]]>") ? Text : Data; break;
            case Instruction: where = rest.starts_with("?>") ? Text : Instruction; break;
            }
            ++i;
            continue;
        }
        const std::size_t n = lead < 0xC2 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 1;
        if (n == 1 || i + n > xml.size()) {
            ++i;
            continue;
        }
        std::uint32_t cp = lead & (0x7Fu >> n);
        bool blnSound = true;
        for (std::size_t k = 1; k < n; ++k) {
            blnSound = blnSound && (b[i + k] & 0xC0) == 0x80;
            cp = cp << 6 | (b[i + k] & 0x3Fu);
        }
        if (blnSound && (where == Tag || where == Instruction) && cp >= 0x80 && cp <= 0x10FFFF
            && !(cp >= 0xD800 && cp <= 0xDFFF) && !expatNamesAlike(cp))
            return true;
        i += blnSound ? n : 1;
    }
    return false;
}

// A document expat reads in another encoding than UTF-8: by its
// declaration, or by its first bytes (UTF-16).
bool otherEncoding(std::string_view xml, const std::string &declared)
{
    std::string lower;
    for (const char ch : declared)
        lower += char(ch >= 'A' && ch <= 'Z' ? ch + 32 : ch);
    const auto startsWith = [&](std::string_view bytes) { return xml.starts_with(bytes); };
    return (!declared.empty() && lower != "utf-8") || startsWith(std::string_view("\xFE\xFF", 2))
        || startsWith(std::string_view("\xFF\xFE", 2)) || startsWith(std::string_view("\0<", 2))
        || startsWith(std::string_view("<\0", 2));
}

// A version as XML 1.0's fifth edition writes one ("1." and digits), or
// none declared.
bool xmlOneVersion(std::string_view version)
{
    return version.empty()
        || (version.size() >= 3 && version.starts_with("1.")
            && version.find_first_not_of("0123456789", 2) == std::string_view::npos);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view xml = fuzzing::bytesOf(data, size);
    const Outcome mine = ours(xml);
    std::string version, encoding;
    const Outcome theirs = expat(xml, version, encoding);
    if (otherEncoding(xml, encoding) || namesDiffer(xml) || !xmlOneVersion(version))
        return 0;
    if (mine.blnAccepted != theirs.blnAccepted) {
        fuzzing::fault(mine.blnAccepted ? "the walk's parser accepts what expat refuses:"
                                        : "the walk's parser refuses what expat accepts:",
                       QString::fromStdString(mine.blnAccepted ? theirs.why : mine.why));
    }
    if (mine.blnAccepted && mine.events != theirs.events) {
        fuzzing::fault("the walk's parser reads otherwise than expat:",
                       QString::fromStdString("\n" + mine.events + "-- expat:\n" + theirs.events));
    }
    return 0;
}
