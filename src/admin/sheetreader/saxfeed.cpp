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
        for (std::size_t i = 0; i < m_used; ++i) {
            const Recent &r = m_recent[(m_last + i) % m_recent.size()];
            if (r.uri.size() == uri.size() && std::memcmp(r.uri.data(), uri.data(), uri.size()) == 0) {
                m_last = (m_last + i) % m_recent.size();
                return r.id;
            }
        }
        return met(uri);
    }
    XmlName name(const char *raw) const
    {
        // Most names are of a namespace met a moment before: its address
        // is compared where it stands in the name, without looking for
        // the separator first.
        for (std::size_t i = 0; i < m_used; ++i) {
            const std::size_t at = (m_last + i) % m_recent.size();
            const Recent &r = m_recent[at];
            if (std::strncmp(raw, r.uri.c_str(), r.uri.size()) == 0 && raw[r.uri.size()] == kNsSeparator) {
                m_last = at;
                return {r.id, std::string_view(raw + r.uri.size() + 1)};
            }
        }
        std::size_t uriLength = 0;
        const std::string_view local = localOf(raw, uriLength);
        return {uriLength == std::string_view::npos ? kNoNamespace : met(std::string_view(raw, uriLength)), local};
    }
    bool knows(std::string_view uri) const { return m_ids.contains(uri); }

private:
    struct Recent
    {
        std::string uri;
        XmlNs id = kOtherNamespace;
    };
    // A namespace not among the last ones met takes the place of the
    // oldest.
    XmlNs met(std::string_view uri) const
    {
        const auto it = m_ids.find(uri);
        Recent &slot = m_recent[m_next];
        m_last = m_next;
        m_next = (m_next + 1) % m_recent.size();
        m_used = std::min(m_used + 1, m_recent.size());
        slot.uri.assign(uri);
        slot.id = it == m_ids.end() ? kOtherNamespace : it->second;
        return slot.id;
    }

    std::unordered_map<std::string_view, XmlNs> m_ids;
    mutable std::array<Recent, 8> m_recent;
    mutable std::size_t m_used = 0;  // the slots filled
    mutable std::size_t m_next = 0;  // the slot the next namespace met takes
    mutable std::size_t m_last = 0;  // that of the namespace met last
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

} // namespace sheetreader
