#include "saxfeed.h"

#include "progress.h"
#include "refusal.h"
#include "zipcheck.h"

#include <expat.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <memory>
#include <unordered_map>
#include <utility>

namespace sheetreader {

namespace {

// The most bytes the parser may hold for a token not yet complete (a tag
// with its attributes, a comment): far beyond any a workbook writes, and a
// token that grows past it would be parsed again as each piece comes.
constexpr long long kTokenBytes = 4 << 20;

// The separator expat puts between a name's namespace and its local part:
// a character no part of XML may hold.
constexpr char kNsSeparator = '\x01';

constexpr std::string_view kCompatibilityNs = "http://schemas.openxmlformats.org/markup-compatibility/2006";

// The local part of a name as expat gives it ("uri\x01local", or "local"
// for a name of no namespace), and where its namespace ends.
std::string_view localOf(const char *name, std::size_t &uriLength)
{
    const char *sep = std::strchr(name, kNsSeparator);
    if (!sep) {
        uriLength = std::string_view::npos;
        return std::string_view(name);
    }
    uriLength = std::size_t(sep - name);
    return std::string_view(sep + 1);
}

struct ParserFree
{
    void operator()(XML_ParserStruct *p) const { XML_ParserFree(p); }
};

} // namespace

// The namespaces a handler knows, by their addresses.
class SaxNamespaces
{
public:
    explicit SaxNamespaces(std::span<const KnownNamespace> known)
    {
        m_ids.reserve(known.size() * 2);
        for (const KnownNamespace &k : known)
            m_ids.emplace(k.uri, k.id);
    }
    XmlNs id(std::string_view uri) const
    {
        // A part uses a few namespaces over and over: the last ones met
        // are found again without hashing their addresses.
        for (const Recent &r : m_recent)
            if (r.uri.size() == uri.size() && r.uri == uri)
                return remember(r);
        const auto it = m_ids.find(uri);
        Recent &slot = m_recent[m_nextRecent];
        m_nextRecent = (m_nextRecent + 1) % m_recent.size();
        slot.uri.assign(uri);
        slot.id = it == m_ids.end() ? kOtherNamespace : it->second;
        return remember(slot);
    }
    XmlName name(const char *raw) const
    {
        // Most names are of the namespace of the name before.
        if (!m_lastUri.empty() && std::strncmp(raw, m_lastUri.c_str(), m_lastUri.size()) == 0
            && raw[m_lastUri.size()] == kNsSeparator)
            return {m_lastId, std::string_view(raw + m_lastUri.size() + 1)};
        std::size_t uriLength = 0;
        const std::string_view local = localOf(raw, uriLength);
        return {uriLength == std::string_view::npos ? kNoNamespace : id(std::string_view(raw, uriLength)), local};
    }
    bool knows(std::string_view uri) const { return m_ids.contains(uri); }

private:
    struct Recent
    {
        std::string uri;
        XmlNs id = kOtherNamespace;
    };
    XmlNs remember(const Recent &r) const
    {
        if (m_lastUri.size() != r.uri.size() || m_lastUri != r.uri)
            m_lastUri.assign(r.uri);
        m_lastId = r.id;
        return r.id;
    }

    std::unordered_map<std::string_view, XmlNs> m_ids;
    mutable std::array<Recent, 8> m_recent;
    mutable std::size_t m_nextRecent = 0;
    mutable std::string m_lastUri;  // of the name before
    mutable XmlNs m_lastId = kOtherNamespace;
};

const char **XmlAttributes::find(XmlNs ns, std::string_view local) const
{
    for (const char **a = m_raw; *a; a += 2) {
        const std::size_t n = std::strlen(*a);
        if (n < local.size() || std::memcmp(*a + n - local.size(), local.data(), local.size()) != 0)
            continue;
        if (n == local.size()) {
            if (ns == kNoNamespace)
                return a;
        } else if ((*a)[n - local.size() - 1] == kNsSeparator && ns != kNoNamespace
                   && m_namespaces.id(std::string_view(*a, n - local.size() - 1)) == ns) {
            return a;
        }
    }
    return nullptr;
}

std::string_view XmlAttributes::value(XmlNs ns, std::string_view local) const
{
    const char **a = find(ns, local);
    return a ? std::string_view(a[1]) : std::string_view();
}

bool XmlAttributes::has(XmlNs ns, std::string_view local) const
{
    return find(ns, local) != nullptr;
}

std::size_t XmlAttributes::size() const
{
    std::size_t n = 0;
    for (const char **a = m_raw; *a; a += 2)
        ++n;
    return n;
}

XmlAttributes::Attribute XmlAttributes::at(std::size_t i) const
{
    return {m_namespaces.name(m_raw[2 * i]), m_raw[2 * i + 1]};
}

namespace {

// The feeding of one part: expat's callbacks, the elements open and, under
// the rules of Markup Compatibility, the namespaces in scope.
class SaxFeed
{
public:
    SaxFeed(XML_Parser parser, SaxHandler &handler)
        : m_parser(parser), m_handler(handler), m_namespaces(handler.namespaces()),
          m_blnCompatibility(handler.compatibility())
    {
    }

    XML_Parser m_parser;
    SaxHandler &m_handler;
    SaxNamespaces m_namespaces;
    bool m_blnCompatibility;
    std::exception_ptr failure;

    void start(const char *rawName, const char **rawAttributes)
    {
        worked();
        if (m_skip > 0) {
            ++m_skip;
            return;
        }
        const XmlName name = m_namespaces.name(rawName);
        const XmlAttributes attributes(rawAttributes, m_namespaces);
        const std::size_t ignorableBefore = m_ignorable.size();
        if (m_blnCompatibility && !compatible(rawName, name, rawAttributes))
            return;
        m_open.push_back({name.ns, Role::Passed, false, ignorableBefore, localAt(rawName, name)});
        m_handler.start(name, attributes);
    }

    void end(const char *rawName)
    {
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        const Open open = m_open.back();
        m_open.pop_back();
        if (m_blnCompatibility)
            m_ignorable.resize(open.ignorableBefore);
        if (open.role == Role::Passed)
            m_handler.end({open.ns, std::string_view(rawName + open.localAt)});
    }

    void text(std::string_view piece)
    {
        if (m_skip == 0 && (m_open.empty() || m_open.back().role != Role::Alternatives))
            m_handler.text(piece);
    }

    void declare(const char *prefix, const char *uri)
    {
        m_bindings.push_back({prefix ? prefix : "", uri ? uri : ""});
    }

    void undeclare(const char *prefix)
    {
        const std::string_view p = prefix ? prefix : "";
        for (auto it = m_bindings.rbegin(); it != m_bindings.rend(); ++it)
            if (it->first == p) {
                m_bindings.erase(std::next(it).base());
                return;
            }
    }

private:
    // What an element open is to the handler: one it was given, an
    // "mc:AlternateContent" whose branches are being chosen among, a branch
    // chosen (whose content it is given).
    enum class Role : std::uint8_t { Passed, Alternatives, Branch };
    struct Open
    {
        XmlNs ns;
        Role role;
        bool blnChosen;  // of Alternatives: a branch has been taken
        std::size_t ignorableBefore;
        std::size_t localAt;  // where its local name begins in its name
    };

    static std::size_t localAt(const char *rawName, const XmlName &name)
    {
        return std::size_t(name.local.data() - rawName);
    }

    // The address a prefix is bound to where the element being started is;
    // empty when none.
    std::string_view bound(std::string_view prefix) const
    {
        for (auto it = m_bindings.rbegin(); it != m_bindings.rend(); ++it)
            if (it->first == prefix)
                return it->second;
        return {};
    }

    // The prefixes of a list ("x14 x15") each resolved, in turn.
    template<typename Each>
    void eachPrefix(std::string_view list, Each each) const
    {
        while (!list.empty()) {
            const std::size_t blank = std::min(list.find_first_of(" \t\r\n"), list.size());
            if (blank > 0)
                each(bound(list.substr(0, blank)));
            list.remove_prefix(std::min(blank + 1, list.size()));
        }
    }

    bool ignorable(std::string_view uri) const
    {
        return std::find(m_ignorable.begin(), m_ignorable.end(), uri) != m_ignorable.end();
    }

    // Whether the element reaches the handler under the rules of Markup
    // Compatibility; one that does not is passed over or taken as the
    // branch whose content does.
    bool compatible(const char *rawName, const XmlName &name, const char **rawAttributes)
    {
        // The address of a namespace the handler does not know (that of
        // Markup Compatibility among them).
        std::string_view uri;
        if (name.ns == kOtherNamespace) {
            std::size_t uriLength = 0;
            localOf(rawName, uriLength);
            uri = std::string_view(rawName, uriLength);
        }
        const std::size_t ignorableBefore = m_ignorable.size();
        for (const char **a = rawAttributes; *a; a += 2) {
            const char *sep = std::strchr(*a, kNsSeparator);
            if (sep && std::strcmp(sep + 1, "Ignorable") == 0
                && std::string_view(*a, std::size_t(sep - *a)) == kCompatibilityNs)
                eachPrefix(a[1], [&](std::string_view ns) {
                    if (!ns.empty())
                        m_ignorable.emplace_back(ns);
                });
        }
        const bool blnCompatibility = uri == kCompatibilityNs;
        Open *parent = m_open.empty() ? nullptr : &m_open.back();
        const auto skip = [&] {
            m_ignorable.resize(ignorableBefore);
            m_skip = 1;
            return false;
        };
        if (parent && parent->role == Role::Alternatives) {
            bool blnTaken = false;
            if (blnCompatibility && name.local == "Choice" && !parent->blnChosen) {
                blnTaken = true;
                std::string_view needed;
                for (const char **a = rawAttributes; *a; a += 2)
                    if (std::strcmp(*a, "Requires") == 0)
                        needed = a[1];
                eachPrefix(needed, [&](std::string_view ns) {
                    blnTaken = blnTaken && (m_namespaces.knows(ns) || ns == kCompatibilityNs);
                });
            } else if (blnCompatibility && name.local == "Fallback" && !parent->blnChosen) {
                blnTaken = true;
            }
            if (!blnTaken)
                return skip();
            parent->blnChosen = true;
            m_open.push_back({name.ns, Role::Branch, false, ignorableBefore, 0});
            return false;
        }
        if (blnCompatibility && name.local == "AlternateContent") {
            m_open.push_back({name.ns, Role::Alternatives, false, ignorableBefore, 0});
            return false;
        }
        // Its own Ignorable stays in scope through its end.
        if (name.ns == kOtherNamespace && ignorable(uri))
            return skip();
        return true;
    }

    std::vector<Open> m_open;
    std::vector<std::pair<std::string, std::string>> m_bindings;
    std::vector<std::string> m_ignorable;
    long long m_skip = 0;  // the depth inside an element passed over
};

} // namespace

namespace {

// The handler's exception stops the parser; it is thrown again once the
// parser has returned.
template<typename Work>
void guarded(void *data, Work work)
{
    auto *f = static_cast<SaxFeed *>(data);
    if (f->failure)
        return;
    try {
        work(*f);
    } catch (...) {
        f->failure = std::current_exception();
        XML_StopParser(f->m_parser, XML_FALSE);
    }
}

void XMLCALL onStart(void *data, const XML_Char *name, const XML_Char **attributes)
{
    guarded(data, [&](SaxFeed &f) { f.start(name, attributes); });
}

void XMLCALL onEnd(void *data, const XML_Char *name)
{
    guarded(data, [&](SaxFeed &f) { f.end(name); });
}

void XMLCALL onText(void *data, const XML_Char *s, int len)
{
    guarded(data, [&](SaxFeed &f) { f.text(std::string_view(s, std::size_t(len))); });
}

void XMLCALL onDeclare(void *data, const XML_Char *prefix, const XML_Char *uri)
{
    guarded(data, [&](SaxFeed &f) { f.declare(prefix, uri); });
}

void XMLCALL onUndeclare(void *data, const XML_Char *prefix)
{
    guarded(data, [&](SaxFeed &f) { f.undeclare(prefix); });
}

// The refusal of a document type, which the part's name is put to once
// the parser has returned.
struct DoctypeRefused
{
};

void XMLCALL onDoctype(void *data, const XML_Char *, const XML_Char *, const XML_Char *, int)
{
    guarded(data, [](SaxFeed &) { throw DoctypeRefused(); });
}

} // namespace

std::string xmlErrorText(XML_Error code)
{
    switch (code) {
    case XML_ERROR_NONE: return "nessun errore";
    case XML_ERROR_NO_MEMORY: return "la memoria non basta";
    case XML_ERROR_SYNTAX: return "contiene un errore di sintassi";
    case XML_ERROR_NO_ELEMENTS: return "finisce prima della fine del suo elemento radice";
    case XML_ERROR_INVALID_TOKEN: return "contiene un carattere o un segno non valido";
    case XML_ERROR_UNCLOSED_TOKEN: return "finisce a metà di un tag, di un commento o di un riferimento";
    case XML_ERROR_PARTIAL_CHAR: return "finisce a metà di un carattere";
    case XML_ERROR_TAG_MISMATCH: return "chiude un elemento diverso da quello aperto";
    case XML_ERROR_DUPLICATE_ATTRIBUTE: return "ripete un attributo";
    case XML_ERROR_JUNK_AFTER_DOC_ELEMENT: return "contiene qualcosa dopo il suo elemento radice";
    case XML_ERROR_PARAM_ENTITY_REF: return "usa un'entità parametro";
    case XML_ERROR_UNDEFINED_ENTITY: return "usa un'entità che non definisce";
    case XML_ERROR_RECURSIVE_ENTITY_REF: return "usa un'entità che rimanda a se stessa";
    case XML_ERROR_ASYNC_ENTITY: return "usa un'entità che non si chiude dove si apre";
    case XML_ERROR_BAD_CHAR_REF: return "contiene un riferimento a un carattere non valido";
    case XML_ERROR_BINARY_ENTITY_REF: return "usa un'entità di dati non XML";
    case XML_ERROR_ATTRIBUTE_EXTERNAL_ENTITY_REF: return "usa un'entità esterna nel valore di un attributo";
    case XML_ERROR_MISPLACED_XML_PI: return "contiene una dichiarazione XML fuori posto";
    case XML_ERROR_UNKNOWN_ENCODING: return "è scritto in una codifica che non si legge";
    case XML_ERROR_INCORRECT_ENCODING: return "non è scritto nella codifica che dichiara";
    case XML_ERROR_UNCLOSED_CDATA_SECTION: return "finisce a metà di una sezione di testo (CDATA)";
    case XML_ERROR_EXTERNAL_ENTITY_HANDLING: return "usa un'entità esterna, che non si legge";
    case XML_ERROR_NOT_STANDALONE: return "dipende da dichiarazioni esterne";
    case XML_ERROR_UNEXPECTED_STATE: return "ha fermato il lettore in uno stato imprevisto";
    case XML_ERROR_ENTITY_DECLARED_IN_PE: return "dichiara un'entità dentro un'entità parametro";
    case XML_ERROR_FEATURE_REQUIRES_XML_DTD: return "chiede una funzione che il lettore non ha";
    case XML_ERROR_CANT_CHANGE_FEATURE_ONCE_PARSING: return "chiede di cambiare il lettore durante la lettura";
    case XML_ERROR_UNBOUND_PREFIX: return "usa un prefisso che non è dichiarato";
    case XML_ERROR_UNDECLARING_PREFIX: return "toglie la dichiarazione di un prefisso";
    case XML_ERROR_INCOMPLETE_PE: return "contiene un'entità parametro incompleta";
    case XML_ERROR_XML_DECL: return "contiene una dichiarazione XML non valida";
    case XML_ERROR_TEXT_DECL: return "contiene una dichiarazione di testo non valida";
    case XML_ERROR_PUBLICID: return "contiene un identificatore pubblico non valido";
    case XML_ERROR_SUSPENDED: return "ha sospeso il lettore già sospeso";
    case XML_ERROR_NOT_SUSPENDED: return "ha ripreso il lettore non sospeso";
    case XML_ERROR_ABORTED: return "ha interrotto la lettura";
    case XML_ERROR_FINISHED: return "continua dopo la sua fine";
    case XML_ERROR_SUSPEND_PE: return "ha sospeso il lettore dentro un'entità parametro";
    case XML_ERROR_RESERVED_PREFIX_XML: return "lega il prefisso riservato 'xml' a un altro spazio di nomi";
    case XML_ERROR_RESERVED_PREFIX_XMLNS: return "dichiara o usa il prefisso riservato 'xmlns'";
    case XML_ERROR_RESERVED_NAMESPACE_URI: return "lega uno spazio di nomi riservato a un altro prefisso";
    case XML_ERROR_INVALID_ARGUMENT: return "ha dato al lettore un argomento non valido";
    case XML_ERROR_NO_BUFFER: return "ha chiesto al lettore una memoria che non ha";
    case XML_ERROR_AMPLIFICATION_LIMIT_BREACH: return "si espande oltre quanto il lettore ammette";
    }
    return "contiene un errore (" + std::to_string(int(code)) + ")";
}

void readSax(ZipEntryReader &part, SaxHandler &handler, const PartName &what)
{
    const std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreateNS(nullptr, kNsSeparator));
    if (!parser)
        throw std::bad_alloc();
    SaxFeed feed(parser.get(), handler);
    XML_SetUserData(parser.get(), &feed);
    XML_SetElementHandler(parser.get(), onStart, onEnd);
    XML_SetCharacterDataHandler(parser.get(), onText);
    if (feed.m_blnCompatibility)
        XML_SetNamespaceDeclHandler(parser.get(), onDeclare, onUndeclare);
    XML_SetStartDoctypeDeclHandler(parser.get(), onDoctype);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    long long fed = 0;
    for (;;) {
        const std::string_view piece = part.next();
        fed += static_cast<long long>(piece.size());
        const bool blnLast = piece.empty();
        const XML_Status status = XML_Parse(parser.get(), piece.data(), int(piece.size()), blnLast);
        if (feed.failure) {
            try {
                std::rethrow_exception(feed.failure);
            } catch (const DoctypeRefused &) {
                throw ReadRefusal(partSays(what, "dichiara un tipo di documento, che non si legge"));
            }
        }
        if (status != XML_STATUS_OK) {
            const XML_Error code = XML_GetErrorCode(parser.get());
            if (code == XML_ERROR_NO_MEMORY)
                throw std::bad_alloc();
            throw ReadRefusal(partUnreadable(what, xmlErrorText(code),
                                             static_cast<long long>(XML_GetCurrentLineNumber(parser.get()))));
        }
        if (blnLast)
            return;
        // The parser's position held to the bytes fed it.
        if (fed - XML_GetCurrentByteIndex(parser.get()) > kTokenBytes)
            throw ReadRefusal(partSays(what, "contiene un elemento troppo lungo per essere letto"));
    }
}

namespace {

// The longest text handed over as one token: a longer one comes in pieces.
constexpr std::size_t kTextPiece = 1 << 20;
// The bytes read before the buffer lets them go.
constexpr std::size_t kCompact = 64 << 10;
constexpr std::string_view kXmlNs = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view kXmlnsNs = "http://www.w3.org/2000/xmlns/";

// The bytes a text (and an attribute's value) goes past at once: every
// other needs a look (a reference, a line end, a character outside ASCII,
// a control character XML does not allow, the "]" of a "]]>").
struct ByteClasses
{
    bool text[256] = {};   // true: needs a look in a text
    bool value[256] = {};  // in an attribute's value
    unsigned char name[256] = {};  // 1: may begin a name; 2: may go on one
};

constexpr ByteClasses byteClasses()
{
    ByteClasses c;
    for (int b = 0; b < 256; ++b) {
        c.text[b] = b < 0x20 || b >= 0x80 || b == '&' || b == '<' || b == ']';
        c.text[b] = c.text[b] && b != '\t' && b != '\n';
        c.value[b] = b < 0x20 || b >= 0x80 || b == '&' || b == '<';
        const bool blnStart = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '_' || b == ':' || b >= 0x80;
        const bool blnGoesOn = blnStart || (b >= '0' && b <= '9') || b == '-' || b == '.';
        c.name[b] = static_cast<unsigned char>((blnStart ? 1 : 0) | (blnGoesOn ? 2 : 0));
    }
    return c;
}
constexpr ByteClasses kClasses = byteClasses();

unsigned char byteAt(const std::string &s, std::size_t at)
{
    return static_cast<unsigned char>(s[at]);
}

bool blank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

// The length of the UTF-8 character at p (of at most n bytes) when it is
// valid and one XML allows; 0 otherwise.
std::size_t utf8Char(const unsigned char *p, std::size_t n)
{
    const unsigned b = p[0];
    const auto follows = [&](std::size_t i) { return i < n && (p[i] & 0xC0) == 0x80; };
    if (b < 0xC2)
        return 0;  // a continuation, or the start of an overlong form
    if (b < 0xE0)
        return follows(1) ? 2 : 0;
    if (b < 0xF0) {
        if (!follows(1) || !follows(2))
            return 0;
        const unsigned cp = (b & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
        return cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF ? 0 : 3;
    }
    if (b < 0xF5) {
        if (!follows(1) || !follows(2) || !follows(3))
            return 0;
        const unsigned cp = (b & 0x07u) << 18 | (p[1] & 0x3Fu) << 12 | (p[2] & 0x3Fu) << 6 | (p[3] & 0x3Fu);
        return cp < 0x10000 || cp > 0x10FFFF ? 0 : 4;
    }
    return 0;
}

// The character of the sound UTF-8 of n bytes at p.
std::uint32_t decodeUtf8(const unsigned char *p, std::size_t n)
{
    if (n == 1)
        return p[0];
    std::uint32_t cp = p[0] & (0x7Fu >> n);
    for (std::size_t i = 1; i < n; ++i)
        cp = cp << 6 | (p[i] & 0x3Fu);
    return cp;
}

bool xmlChar(std::uint32_t cp)
{
    return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) || (cp >= 0xE000 && cp <= 0xFFFD)
        || (cp >= 0x10000 && cp <= 0x10FFFF);
}

// Whether the name at p (of n bytes, at least one, sound UTF-8) begins as
// a name may.
bool beginsName(const char *p, std::size_t n)
{
    const auto *b = reinterpret_cast<const unsigned char *>(p);
    if (b[0] < 0x80)
        return kClasses.name[b[0]] & 1;
    return xmlNameStartChar(decodeUtf8(b, utf8Char(b, n)));
}

} // namespace

bool xmlNameStartChar(std::uint32_t cp)
{
    return (cp >= 0xC0 && cp <= 0xD6) || (cp >= 0xD8 && cp <= 0xF6) || (cp >= 0xF8 && cp <= 0x2FF)
        || (cp >= 0x370 && cp <= 0x37D) || (cp >= 0x37F && cp <= 0x1FFF) || cp == 0x200C || cp == 0x200D
        || (cp >= 0x2070 && cp <= 0x218F) || (cp >= 0x2C00 && cp <= 0x2FEF) || (cp >= 0x3001 && cp <= 0xD7FF)
        || (cp >= 0xF900 && cp <= 0xFDCF) || (cp >= 0xFDF0 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0xEFFFF);
}

bool xmlNameChar(std::uint32_t cp)
{
    return xmlNameStartChar(cp) || cp == 0xB7 || (cp >= 0x300 && cp <= 0x36F) || cp == 0x203F || cp == 0x2040;
}

void appendUtf8(std::string &out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | cp >> 6);
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | cp >> 12);
        out += char(0x80 | (cp >> 6 & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | cp >> 18);
        out += char(0x80 | (cp >> 12 & 0x3F));
        out += char(0x80 | (cp >> 6 & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

XmlPull::XmlPull(ZipEntryReader &part, std::string what)
    : m_part(part), m_what(std::move(what)), m_uris{std::string(), std::string(kXmlNs)}
{
    m_bindings.push_back({"xml", 1});
}

XmlPull::~XmlPull() = default;

void XmlPull::fail(std::size_t at, const std::string &why) const
{
    const long long line = 1 + m_linesBefore
        + std::count(m_buf.begin(), m_buf.begin() + std::ptrdiff_t(std::min(at, m_buf.size())), '\n');
    throw ReadRefusal(m_what + " non si legge: " + why + " (riga " + std::to_string(line) + ").");
}

bool XmlPull::refill()
{
    if (m_blnInputEnded)
        return false;
    const std::string_view piece = m_part.next();
    if (piece.empty()) {
        m_blnInputEnded = true;
        return false;
    }
    m_buf.append(piece);
    return true;
}

bool XmlPull::ensure(std::size_t bytes)
{
    while (m_buf.size() - m_pos < bytes)
        if (!refill())
            return false;
    return true;
}

// A token from tokenStart on is not complete in the buffer: at least as
// many bytes again as it holds are taken in, so that it is read again only
// a few times however long it is.
void XmlPull::grow(std::size_t tokenStart)
{
    const std::size_t have = m_buf.size() - tokenStart;
    if (have > std::size_t(kTokenBytes))
        throw ReadRefusal(m_what + " contiene un elemento troppo lungo per essere letto.");
    if (m_blnInputEnded)
        fail(m_buf.size(), "finisce dentro un tag");
    const std::size_t want = m_buf.size() + std::max<std::size_t>(have, 1);
    while (m_buf.size() < want && refill()) {
    }
}

void XmlPull::compact()
{
    if (m_pos < kCompact || m_pos * 2 < m_buf.size())
        return;
    m_linesBefore += std::count(m_buf.begin(), m_buf.begin() + std::ptrdiff_t(m_pos), '\n');
    m_buf.erase(0, m_pos);
    m_pos = 0;
}

XmlPull::Namespace XmlPull::intern(std::string_view uri)
{
    for (std::size_t i = 0; i < m_uris.size(); ++i)
        if (m_uris[i] == uri)
            return Namespace(i);
    if (m_uris.size() >= 4096)
        throw ReadRefusal(m_what + " dichiara troppi spazi di nomi.");
    m_uris.emplace_back(uri);
    return Namespace(m_uris.size() - 1);
}

XmlPull::Namespace XmlPull::find(std::string_view uri) const
{
    for (std::size_t i = 0; i < m_uris.size(); ++i)
        if (m_uris[i] == uri)
            return Namespace(i);
    return Namespace(-1);
}

// The namespace a prefix names where the name at "at" stands ("" the
// default one).
XmlPull::Namespace XmlPull::resolve(std::string_view prefix, std::size_t at)
{
    const std::size_t slot = prefix.empty()
        ? 0
        : (prefix.size() * 7 + static_cast<unsigned char>(prefix.front())
           + 3 * static_cast<unsigned char>(prefix.back())) & 31;
    Cached &cached = m_cache[slot];
    if (cached.generation == m_generation && cached.prefix == prefix)
        return cached.ns;
    Namespace ns = 0;
    bool blnFound = false;
    for (std::size_t i = m_bindings.size(); i-- > 0;)
        if (m_bindings[i].prefix == prefix) {
            ns = m_bindings[i].ns;
            blnFound = true;
            break;
        }
    if (!blnFound && !prefix.empty())
        fail(at, "usa il prefisso '" + std::string(prefix.substr(0, 64)) + "', che non è dichiarato");
    cached.generation = m_generation;
    cached.prefix = prefix;
    cached.ns = ns;
    return ns;
}

void XmlPull::validate(std::size_t from, std::size_t to) const
{
    const auto *b = reinterpret_cast<const unsigned char *>(m_buf.data());
    for (std::size_t i = from; i < to;) {
        const unsigned char c = b[i];
        if (c >= 0x80) {
            const std::size_t n = utf8Char(b + i, to - i);
            if (!n)
                fail(i, "contiene un carattere non valido");
            i += n;
        } else if (c < 0x20 && !blank(char(c))) {
            fail(i, "contiene un carattere che XML non ammette");
        } else {
            ++i;
        }
    }
}

// A name between from and to, outside ASCII somewhere: sound UTF-8, its
// first character one a name may begin with, the others ones it may go on
// with.
void XmlPull::validateName(std::size_t from, std::size_t to) const
{
    validate(from, to);
    const auto *b = reinterpret_cast<const unsigned char *>(m_buf.data());
    for (std::size_t i = from; i < to;) {
        const std::size_t n = b[i] < 0x80 ? 1 : utf8Char(b + i, to - i);
        if (n > 1 && !(i == from ? xmlNameStartChar : xmlNameChar)(decodeUtf8(b + i, n)))
            fail(i, "contiene un nome non valido");
        i += n;
    }
}

// The reference at "at" (at its "&"), before "to", resolved into out; the
// position after its ";".
std::size_t XmlPull::reference(std::size_t at, std::size_t to, std::string &out) const
{
    // A character's reference may hold any number of digits; an entity's
    // name is one of five.
    const std::size_t semi = m_buf.find(';', at + 1);
    if (semi == std::string::npos || semi >= to)
        fail(at, "contiene un riferimento non chiuso");
    const std::string_view name(m_buf.data() + at + 1, semi - at - 1);
    if (name.size() >= 2 && name[0] == '#') {
        const bool blnHex = name[1] == 'x';
        std::uint32_t cp = 0;
        std::size_t i = blnHex ? 2 : 1;
        if (i >= name.size())
            fail(at, "contiene un riferimento a un carattere non valido");
        for (; i < name.size(); ++i) {
            const char ch = name[i];
            int digit = -1;
            if (ch >= '0' && ch <= '9')
                digit = ch - '0';
            else if (blnHex && ch >= 'a' && ch <= 'f')
                digit = ch - 'a' + 10;
            else if (blnHex && ch >= 'A' && ch <= 'F')
                digit = ch - 'A' + 10;
            if (digit < 0)
                fail(at, "contiene un riferimento a un carattere non valido");
            cp = cp * (blnHex ? 16 : 10) + std::uint32_t(digit);
            if (cp > 0x10FFFF)
                fail(at, "contiene un riferimento a un carattere non valido");
        }
        if (!xmlChar(cp))
            fail(at, "contiene un riferimento a un carattere non valido");
        appendUtf8(out, cp);
    } else if (name == "lt") {
        out += '<';
    } else if (name == "gt") {
        out += '>';
    } else if (name == "amp") {
        out += '&';
    } else if (name == "quot") {
        out += '"';
    } else if (name == "apos") {
        out += '\'';
    } else {
        fail(at, "usa un'entità che non definisce");
    }
    return semi + 1;
}

// The text between from and to as the current token: a view of the
// buffer, or its references resolved and its line ends made line feeds in
// the scratch.
void XmlPull::decodeText(std::size_t from, std::size_t to)
{
    const auto *b = reinterpret_cast<const unsigned char *>(m_buf.data());
    std::size_t i = from;
    while (i < to && !kClasses.text[b[i]])
        ++i;
    bool blnScratch = false;
    std::size_t copied = from;
    while (i < to) {
        const unsigned char c = b[i];
        if (!kClasses.text[c]) {
            ++i;
        } else if (c >= 0x80) {
            const std::size_t n = utf8Char(b + i, to - i);
            if (!n)
                fail(i, "contiene un carattere non valido");
            i += n;
        } else if (c == ']') {
            if (i + 2 < to && b[i + 1] == ']' && b[i + 2] == '>')
                fail(i, "contiene \"]]>\" in un testo");
            ++i;
        } else if (c == '&' || c == '\r') {
            if (!blnScratch)
                m_scratch.clear();
            blnScratch = true;
            m_scratch.append(m_buf, copied, i - copied);
            if (c == '\r') {
                m_scratch += '\n';
                i += i + 1 < to && b[i + 1] == '\n' ? 2 : 1;
            } else {
                i = reference(i, to, m_scratch);
            }
            copied = i;
        } else {
            fail(i, "contiene un carattere che XML non ammette");
        }
    }
    m_blnTextScratch = blnScratch;
    if (blnScratch) {
        m_scratch.append(m_buf, copied, to - copied);
        m_textAt = 0;
        m_textLength = m_scratch.size();
    } else {
        m_textAt = from;
        m_textLength = to - from;
    }
}

// An attribute's value between from and to, into a: its references
// resolved, every blank of another kind, and every line end, made one
// blank, as XML reads them.
void XmlPull::decodeValue(std::size_t from, std::size_t to, Attribute &a)
{
    const auto *b = reinterpret_cast<const unsigned char *>(m_buf.data());
    std::size_t i = from;
    while (i < to && !kClasses.value[b[i]])
        ++i;
    if (i == to) {
        a.valueAt = from;
        a.valueLength = to - from;
        a.blnScratch = false;
        return;
    }
    const std::size_t start = m_scratch.size();
    m_scratch.append(m_buf, from, i - from);
    while (i < to) {
        const unsigned char c = b[i];
        if (!kClasses.value[c]) {
            m_scratch += char(c);
            ++i;
        } else if (c >= 0x80) {
            const std::size_t n = utf8Char(b + i, to - i);
            if (!n)
                fail(i, "contiene un carattere non valido");
            m_scratch.append(m_buf, i, n);
            i += n;
        } else if (c == '&') {
            i = reference(i, to, m_scratch);
        } else if (c == '<') {
            fail(i, "contiene \"<\" nel valore di un attributo");
        } else if (blank(char(c))) {
            m_scratch += ' ';
            i += c == '\r' && i + 1 < to && b[i + 1] == '\n' ? 2 : 1;
        } else {
            fail(i, "contiene un carattere che XML non ammette");
        }
    }
    a.valueAt = start;
    a.valueLength = m_scratch.size() - start;
    a.blnScratch = true;
}

// A start tag at m_pos ("<"); More when it does not end in the buffer.
XmlPull::Scan XmlPull::startTag()
{
    m_raw.clear();
    const auto *b = reinterpret_cast<const unsigned char *>(m_buf.data());
    const std::size_t size = m_buf.size();
    std::size_t i = m_pos + 1;
    bool blnWide = false;  // a name with characters outside ASCII
    const auto name = [&](std::size_t &at) {
        if (at >= size)
            return false;
        if (!(kClasses.name[b[at]] & 1))
            fail(at, "contiene un nome non valido");
        while (at < size && (kClasses.name[b[at]] & 2)) {
            blnWide = blnWide || b[at] >= 0x80;
            ++at;
        }
        return at < size;
    };
    const auto blanks = [&](std::size_t &at) {
        while (at < size && blank(char(b[at])))
            ++at;
        return at < size;
    };
    const std::size_t nameStart = i;
    if (!name(i))
        return Scan::More;
    const std::size_t nameEnd = i;
    bool blnEmpty = false;
    for (;;) {
        const std::size_t before = i;
        if (!blanks(i))
            return Scan::More;
        if (b[i] == '>') {
            ++i;
            break;
        }
        if (b[i] == '/') {
            if (i + 1 >= size)
                return Scan::More;
            if (b[i + 1] != '>')
                fail(i, "contiene un tag non valido");
            i += 2;
            blnEmpty = true;
            break;
        }
        if (i == before)
            fail(i, "contiene un attributo non separato dal precedente");
        Raw r;
        r.nameAt = i;
        if (!name(i))
            return Scan::More;
        r.nameLength = i - r.nameAt;
        if (!blanks(i))
            return Scan::More;
        if (b[i] != '=')
            fail(i, "contiene un attributo senza valore");
        ++i;
        if (!blanks(i))
            return Scan::More;
        const unsigned char quote = b[i];
        if (quote != '"' && quote != '\'')
            fail(i, "contiene il valore di un attributo senza virgolette");
        ++i;
        const void *close = std::memchr(b + i, quote, size - i);
        if (!close)
            return Scan::More;
        r.valueAt = i;
        r.valueLength = std::size_t(static_cast<const unsigned char *>(close) - (b + i));
        i = r.valueAt + r.valueLength + 1;
        m_raw.push_back(r);
    }
    if (i - m_pos > std::size_t(kTokenBytes))
        throw ReadRefusal(m_what + " contiene un elemento troppo lungo per essere letto.");
    if (blnWide) {
        validateName(nameStart, nameEnd);
        for (const Raw &r : m_raw)
            validateName(r.nameAt, r.nameAt + r.nameLength);
    }
    const auto view = [&](std::size_t at, std::size_t length) { return std::string_view(m_buf.data() + at, length); };
    // A name of at most one prefix: its colon and the local name's start.
    const auto split = [&](std::size_t at, std::size_t length, std::size_t &local) {
        const std::string_view qname = view(at, length);
        const std::size_t colon = qname.find(':');
        if (colon == std::string_view::npos) {
            local = at;
            return std::string_view();
        }
        if (colon == 0 || colon + 1 == length || qname.find(':', colon + 1) != std::string_view::npos
            || !beginsName(qname.data() + colon + 1, length - colon - 1))
            fail(at, "contiene un nome con un prefisso non valido");
        local = at + colon + 1;
        return qname.substr(0, colon);
    };
    // The namespaces the tag declares, in scope from the tag itself.
    const std::size_t bindingsBefore = m_bindings.size();
    bool blnDeclares = false;
    for (const Raw &r : m_raw) {
        const std::string_view rawName = view(r.nameAt, r.nameLength);
        if (rawName != "xmlns" && !rawName.starts_with("xmlns:"))
            continue;
        blnDeclares = true;
        Attribute value;
        decodeValue(r.valueAt, r.valueAt + r.valueLength, value);
        const std::string uri = value.blnScratch ? m_scratch.substr(value.valueAt, value.valueLength)
                                                 : std::string(view(value.valueAt, value.valueLength));
        const std::string_view prefix = rawName.size() > 5 ? rawName.substr(6) : std::string_view();
        if (prefix.find(':') != std::string_view::npos || (rawName.size() > 5 && prefix.empty())
            || (!prefix.empty() && !beginsName(prefix.data(), prefix.size())))
            fail(r.nameAt, "contiene un nome con un prefisso non valido");
        // The reserved prefixes and namespaces: "xmlns" never declared,
        // "xml" bound to its own namespace alone, that of "xmlns" to none.
        if (prefix == "xmlns")
            fail(r.nameAt, xmlErrorText(XML_ERROR_RESERVED_PREFIX_XMLNS));
        if (prefix == "xml" && uri != kXmlNs)
            fail(r.nameAt, xmlErrorText(XML_ERROR_RESERVED_PREFIX_XML));
        if ((prefix != "xml" && uri == kXmlNs) || uri == kXmlnsNs)
            fail(r.nameAt, xmlErrorText(XML_ERROR_RESERVED_NAMESPACE_URI));
        if (!prefix.empty() && uri.empty())
            fail(r.nameAt, xmlErrorText(XML_ERROR_UNDECLARING_PREFIX));
        if (prefix != "xml")
            m_bindings.push_back({std::string(prefix), intern(uri)});
    }
    if (m_bindings.size() != bindingsBefore)
        ++m_generation;
    std::size_t local = 0;
    const std::string_view prefix = split(nameStart, nameEnd - nameStart, local);
    if (prefix == "xmlns")
        fail(nameStart, xmlErrorText(XML_ERROR_RESERVED_PREFIX_XMLNS));
    const Namespace ns = resolve(prefix, nameStart);
    for (const Raw &r : m_raw) {
        const std::string_view rawName = view(r.nameAt, r.nameLength);
        if (blnDeclares && (rawName == "xmlns" || rawName.starts_with("xmlns:")))
            continue;
        Attribute a;
        const std::string_view attributePrefix = split(r.nameAt, r.nameLength, a.nameAt);
        a.nameLength = r.nameAt + r.nameLength - a.nameAt;
        a.ns = attributePrefix.empty() ? 0 : resolve(attributePrefix, r.nameAt);
        decodeValue(r.valueAt, r.valueAt + r.valueLength, a);
        m_attributes.push_back(a);
    }
    // No attribute twice, by its namespace and name, nor a namespace
    // declared twice.
    const auto same = [&](const Attribute &x, const Attribute &y) {
        return x.ns == y.ns && view(x.nameAt, x.nameLength) == view(y.nameAt, y.nameLength);
    };
    if (m_attributes.size() <= 16) {
        for (std::size_t x = 0; x < m_attributes.size(); ++x)
            for (std::size_t y = x + 1; y < m_attributes.size(); ++y)
                if (same(m_attributes[x], m_attributes[y]))
                    fail(nameStart, "ripete un attributo");
    } else {
        std::vector<std::pair<Namespace, std::string_view>> names;
        names.reserve(m_attributes.size());
        for (const Attribute &a : m_attributes)
            names.emplace_back(a.ns, view(a.nameAt, a.nameLength));
        std::sort(names.begin(), names.end());
        if (std::adjacent_find(names.begin(), names.end()) != names.end())
            fail(nameStart, "ripete un attributo");
    }
    if (blnDeclares) {
        std::vector<std::string_view> declared;
        for (const Raw &r : m_raw)
            if (const std::string_view rawName = view(r.nameAt, r.nameLength);
                rawName == "xmlns" || rawName.starts_with("xmlns:"))
                declared.push_back(rawName);
        std::sort(declared.begin(), declared.end());
        if (std::adjacent_find(declared.begin(), declared.end()) != declared.end())
            fail(nameStart, "ripete un attributo");
    }
    if (m_open.empty()) {
        if (m_blnRootClosed)
            fail(m_pos, "contiene un secondo elemento radice");
        m_blnRoot = true;
    }
    m_open.push_back({m_openNames.size(), nameEnd - nameStart, ns, bindingsBefore});
    m_openNames.append(m_buf, nameStart, nameEnd - nameStart);
    m_token = StartElement;
    m_ns = ns;
    m_nameAt = local;
    m_nameLength = nameEnd - local;
    m_pos = i;
    m_blnPendingEnd = blnEmpty;
    return Scan::Done;
}

// An end tag at m_pos ("</").
XmlPull::Scan XmlPull::endTag()
{
    const auto *b = reinterpret_cast<const unsigned char *>(m_buf.data());
    const std::size_t size = m_buf.size();
    std::size_t i = m_pos + 2;
    const std::size_t nameStart = i;
    while (i < size && (kClasses.name[b[i]] & 2))
        ++i;
    const std::size_t nameEnd = i;
    while (i < size && blank(char(b[i])))
        ++i;
    if (i >= size)
        return Scan::More;
    if (b[i] != '>' || nameEnd == nameStart)
        fail(i, "contiene un tag di chiusura non valido");
    if (m_open.empty())
        fail(m_pos, "chiude un elemento che non ha aperto");
    const Open &open = m_open.back();
    const std::string_view name(m_buf.data() + nameStart, nameEnd - nameStart);
    if (name != std::string_view(m_openNames).substr(open.nameAt, open.nameLength))
        fail(m_pos, "chiude un elemento diverso da quello aperto");
    const std::size_t colon = name.find(':');
    m_token = EndElement;
    m_ns = open.ns;
    m_nameAt = colon == std::string_view::npos ? nameStart : nameStart + colon + 1;
    m_nameLength = nameEnd - m_nameAt;
    m_pos = i + 1;
    pop();
    return Scan::Done;
}

void XmlPull::pop()
{
    const Open open = m_open.back();
    m_open.pop_back();
    m_openNames.resize(open.nameAt);
    if (m_bindings.size() != open.bindings) {
        m_bindings.resize(open.bindings);
        ++m_generation;
    }
    if (m_open.empty())
        m_blnRootClosed = true;
}

// Through the first "end" from "from" on; after: the position after it.
XmlPull::Scan XmlPull::skipUntil(std::string_view end, std::size_t from, std::size_t &after)
{
    const std::size_t at = m_buf.find(end, from);
    if (at == std::string::npos)
        return Scan::More;
    after = at + end.size();
    return Scan::Done;
}

// The text at m_pos, inside the root element, through the next tag.
void XmlPull::characters()
{
    const std::size_t start = m_pos;
    std::size_t scan = start, end = 0;
    for (;;) {
        const void *lt = std::memchr(m_buf.data() + scan, '<', m_buf.size() - scan);
        if (lt) {
            end = std::size_t(static_cast<const char *>(lt) - m_buf.data());
            break;
        }
        scan = m_buf.size();
        if (m_buf.size() - start >= kTextPiece) {
            // A long text goes in pieces, none ending inside a character,
            // a reference, a line end or a "]]>".
            end = m_buf.size();
            std::size_t lead = end;
            while (lead > start && end - lead < 4 && (byteAt(m_buf, lead - 1) & 0xC0) == 0x80)
                --lead;
            if (lead > start && byteAt(m_buf, lead - 1) >= 0xC0)
                end = lead - 1;
            for (std::size_t i = end; i > start; --i) {
                if (m_buf[i - 1] == ';')
                    break;
                if (m_buf[i - 1] == '&') {
                    end = i - 1;
                    break;
                }
            }
            for (int held = 0; held < 2 && end > start && (m_buf[end - 1] == '\r' || m_buf[end - 1] == ']'); ++held)
                --end;
            // A reference longer than a piece is taken whole, as far as a
            // token may go.
            if (end > start)
                break;
            if (m_buf.size() - start > std::size_t(kTokenBytes))
                throw ReadRefusal(m_what + " contiene un elemento troppo lungo per essere letto.");
        }
        if (!refill())
            fail(m_buf.size(), "finisce prima della fine dei suoi elementi");
    }
    decodeText(start, end);
    m_token = Characters;
    m_ns = 0;
    m_pos = end;
}

// Blanks outside the root element, through the next tag.
void XmlPull::outside()
{
    while (ensure(1) && m_buf[m_pos] != '<') {
        if (!blank(m_buf[m_pos]))
            fail(m_pos, "contiene del testo fuori dal suo elemento radice");
        ++m_pos;
    }
}

// The XML declaration between from ("<?xml") and to (after "?>"), held
// to its form: a version, then perhaps an encoding, of which only
// UTF-8 (and ASCII, part of it) is read, and whether it stands alone.
void XmlPull::declaration(std::size_t from, std::size_t to)
{
    const std::string_view text(m_buf.data() + from + 5, to - from - 7);
    std::size_t i = 0;
    // The next pseudo-attribute, after at least one blank: its value.
    const auto next = [&](std::string_view name, std::string_view &value) {
        std::size_t j = i;
        while (j < text.size() && blank(text[j]))
            ++j;
        if (j == i || text.substr(j, name.size()) != name)
            return false;
        j += name.size();
        while (j < text.size() && blank(text[j]))
            ++j;
        if (j >= text.size() || text[j] != '=')
            fail(from, "contiene una dichiarazione XML non valida");
        ++j;
        while (j < text.size() && blank(text[j]))
            ++j;
        const std::size_t close = j < text.size() && (text[j] == '"' || text[j] == '\'')
            ? text.find(text[j], j + 1)
            : std::string_view::npos;
        if (close == std::string_view::npos)
            fail(from, "contiene una dichiarazione XML non valida");
        value = text.substr(j + 1, close - j - 1);
        i = close + 1;
        return true;
    };
    std::string_view version, encoding, standalone;
    // A version of XML 1 ("1.0"; a later "1.x" is read as 1.0).
    if (!next("version", version) || version.size() < 3 || !version.starts_with("1.")
        || version.find_first_not_of("0123456789", 2) != std::string_view::npos)
        fail(from, "contiene una dichiarazione XML non valida");
    const bool blnEncoding = next("encoding", encoding);
    if (blnEncoding) {
        std::string lower(encoding);
        for (char &ch : lower)
            ch = ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch;
        if (lower != "utf-8" && lower != "us-ascii" && lower != "ascii")
            throw ReadRefusal(m_what + " è scritto in una codifica che non si legge ("
                              + std::string(encoding.substr(0, 40)) + ").");
    }
    if (next("standalone", standalone) && standalone != "yes" && standalone != "no")
        fail(from, "contiene una dichiarazione XML non valida");
    while (i < text.size() && blank(text[i]))
        ++i;
    if (i != text.size())
        fail(from, "contiene una dichiarazione XML non valida");
}

// The markup at m_pos ("<" and at least one more byte): a tag, which is a
// token (blnToken), or a comment, an instruction or a declaration, which
// are passed over.
void XmlPull::markup(bool &blnToken)
{
    const auto retry = [&](auto scan) {
        while (scan() == Scan::More)
            grow(m_pos);
    };
    const char kind = m_buf[m_pos + 1];
    std::size_t after = 0;
    if (kind == '/') {
        retry([&] { return endTag(); });
        blnToken = true;
    } else if (kind == '?') {
        retry([&] { return skipUntil("?>", m_pos + 2, after); });
        std::size_t i = m_pos + 2;
        while (i < after - 2 && (kClasses.name[byteAt(m_buf, i)] & 2))
            ++i;
        const std::string_view target(m_buf.data() + m_pos + 2, i - m_pos - 2);
        if (target.empty() || !(kClasses.name[byteAt(m_buf, m_pos + 2)] & 1) || (i < after - 2 && !blank(m_buf[i])))
            fail(m_pos, "contiene un'istruzione non valida");
        if (target.find(':') != std::string_view::npos)
            fail(m_pos, "contiene un'istruzione il cui nome ha i due punti");
        if (std::any_of(target.begin(), target.end(), [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; }))
            validateName(m_pos + 2, i);
        const bool blnXml = target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm'
            && (target[2] | 0x20) == 'l';
        if (blnXml && (!m_blnFirst || target != "xml"))
            fail(m_pos, "contiene una dichiarazione XML fuori posto");
        if (blnXml)
            declaration(m_pos, after);
        else
            validate(m_pos + 2, after - 2);
        m_pos = after;
    } else if (kind == '!') {
        const auto starts = [&](std::string_view with) {
            ensure(with.size());  // as far as the part goes
            return std::string_view(m_buf).substr(m_pos, with.size()) == with;
        };
        if (starts("<!--")) {
            retry([&] { return skipUntil("-->", m_pos + 4, after); });
            if (m_buf.find("--", m_pos + 4) < after - 3)
                fail(m_pos, "contiene un commento non valido");
            validate(m_pos + 4, after - 3);
            m_pos = after;
        } else if (starts("<![CDATA[")) {
            if (m_open.empty())
                fail(m_pos, "contiene del testo fuori dal suo elemento radice");
            retry([&] { return skipUntil("]]>", m_pos + 9, after); });
            validate(m_pos + 9, after - 3);
            // Its characters as they stand, its line ends made line feeds.
            m_scratch.clear();
            for (std::size_t i = m_pos + 9; i < after - 3; ++i) {
                if (m_buf[i] != '\r')
                    m_scratch += m_buf[i];
                else if (m_buf[i + 1] != '\n')
                    m_scratch += '\n';
            }
            m_token = Characters;
            m_ns = 0;
            m_blnTextScratch = true;
            m_textAt = 0;
            m_textLength = m_scratch.size();
            m_pos = after;
            blnToken = true;
        } else if (starts("<!DOCTYPE")) {
            throw ReadRefusal(m_what + " dichiara un tipo di documento, che non si legge.");
        } else {
            fail(m_pos, "contiene una dichiarazione che non si legge");
        }
    } else {
        retry([&] { return startTag(); });
        blnToken = true;
    }
    m_blnFirst = false;
}

XmlPull::Token XmlPull::readNext()
{
    worked();
    m_attributes.clear();
    if (m_blnPendingEnd) {
        // The end of the empty element just read: its name stays.
        m_blnPendingEnd = false;
        m_token = EndElement;
        pop();
        return m_token;
    }
    m_scratch.clear();
    if (m_blnDone)
        return m_token = EndDocument;
    if (m_blnFirst && ensure(3) && std::string_view(m_buf).substr(m_pos, 3) == "\xEF\xBB\xBF")
        m_pos += 3;  // the byte order mark of UTF-8
    for (;;) {
        compact();
        if (!ensure(1)) {
            if (!m_blnRootClosed)
                fail(m_buf.size(), m_blnRoot ? "finisce prima della fine dei suoi elementi"
                                             : "non contiene alcun elemento");
            m_blnDone = true;
            return m_token = EndDocument;
        }
        if (m_buf[m_pos] != '<') {
            if (m_open.empty()) {
                outside();
                m_blnFirst = false;
                continue;
            }
            characters();
            return m_token;
        }
        if (!ensure(2))
            fail(m_buf.size(), "finisce dentro un tag");
        bool blnToken = false;
        markup(blnToken);
        if (blnToken)
            return m_token;
    }
}

std::string_view XmlPull::name() const
{
    return m_token == StartElement || m_token == EndElement ? std::string_view(m_buf.data() + m_nameAt, m_nameLength)
                                                            : std::string_view();
}

std::string_view XmlPull::text() const
{
    if (m_token != Characters)
        return {};
    return std::string_view((m_blnTextScratch ? m_scratch.data() : m_buf.data()) + m_textAt, m_textLength);
}

const XmlPull::Attribute *XmlPull::attributeIn(Namespace ns, std::string_view attributeName) const
{
    if (ns == Namespace(-1))
        return nullptr;
    for (const Attribute &a : m_attributes)
        if (a.ns == ns && a.nameLength == attributeName.size()
            && std::memcmp(m_buf.data() + a.nameAt, attributeName.data(), a.nameLength) == 0)
            return &a;
    return nullptr;
}

bool XmlPull::hasAttribute(std::string_view uri, std::string_view attributeName) const
{
    return attributeIn(find(uri), attributeName) != nullptr;
}

std::string_view XmlPull::valueOf(const Attribute *a) const
{
    return a ? std::string_view((a->blnScratch ? m_scratch.data() : m_buf.data()) + a->valueAt, a->valueLength)
             : std::string_view();
}

std::string_view XmlPull::attribute(std::string_view uri, std::string_view attributeName) const
{
    return valueOf(attributeIn(find(uri), attributeName));
}

XmlPull::AttributeView XmlPull::attributeAt(std::size_t i) const
{
    const Attribute &a = m_attributes[i];
    return {m_uris[a.ns], std::string_view(m_buf.data() + a.nameAt, a.nameLength), valueOf(&a)};
}

std::string_view XmlPull::attributeOfAnyNamespace(std::string_view attributeName) const
{
    for (const Attribute &a : m_attributes)
        if (std::string_view(m_buf.data() + a.nameAt, a.nameLength) == attributeName)
            return valueOf(&a);
    return {};
}

void XmlPull::skipCurrentElement()
{
    for (int depth = 1; depth > 0;) {
        const Token token = readNext();
        if (token == EndDocument)
            return;
        depth += token == StartElement ? 1 : token == EndElement ? -1 : 0;
    }
}

} // namespace sheetreader
