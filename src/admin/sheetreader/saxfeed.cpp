#include "saxfeed.h"

#include "progress.h"
#include "refusal.h"
#include "zipcheck.h"

#include <expat.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sheetreader {

namespace {

// The most bytes the parser may hold for a token not yet complete (a tag
// with its attributes, a comment): far beyond any a workbook writes, and a
// token that grows past it would be parsed again as each piece comes.
constexpr long long kTokenBytes = 4 << 20;

constexpr std::string_view kCompatibilityNs = "http://schemas.openxmlformats.org/markup-compatibility/2006";
constexpr std::string_view kXmlNs = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view kXmlnsNs = "http://www.w3.org/2000/xmlns/";

// Every element started is a unit of work, counted here and handed on a few
// hundred at a time: the counter is shared with other threads.
constexpr std::uint64_t kElementsBatched = 256;

struct ParserFree
{
    void operator()(XML_ParserStruct *p) const { XML_ParserFree(p); }
};

// A fault of the part against the rules of namespaces in XML, which expat
// reading plain XML leaves to the layer: the error expat's namespace mode
// gives it, and the line of the tag.
struct NamesFault
{
    XML_Error code;
    long long line;
};

struct TextHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

template<typename Value>
using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

// A namespace's address as the layer holds it: an index into those met.
using UriId = std::uint32_t;
constexpr UriId kNoUri = 0xFFFFFFFF;

// The prefixes bound where the part is being read, each to the namespace
// of its innermost declaration in scope; every address met is held once,
// with the id the handler knows it by. Finding a prefix costs the same
// however many declarations are in scope.
class Scope
{
public:
    explicit Scope(std::span<const KnownNamespace> known)
    {
        for (const KnownNamespace &k : known)
            m_known.emplace(std::string(k.uri), k.id);
        // "xml" is bound by XML itself, in every part.
        m_prefixes[std::string("xml")].push_back({uri(kXmlNs), idOf(kXmlNs)});
    }

    struct Bound
    {
        UriId uri;
        XmlNs id;
    };

    // The binding of a prefix ("" the default namespace) in scope; nullptr
    // when there is none.
    const Bound *find(std::string_view prefix) const
    {
        const auto it = m_prefixes.find(prefix);
        return it == m_prefixes.end() || it->second.empty() ? nullptr : &it->second.back();
    }

    // A declaration, in scope until undone.
    void declare(std::string_view prefix, std::string_view address)
    {
        auto it = m_prefixes.find(prefix);
        if (it == m_prefixes.end())
            it = m_prefixes.emplace(std::string(prefix), std::vector<Bound>()).first;
        it->second.push_back(address.empty() ? Bound{kNoUri, kNoNamespace} : Bound{uri(address), idOf(address)});
        m_declared.push_back(&it->second);
        ++m_generation;
    }
    // The last n declarations made, out of scope.
    void undo(std::uint32_t n)
    {
        for (; n > 0; --n) {
            m_declared.back()->pop_back();
            m_declared.pop_back();
            ++m_generation;
        }
    }
    // Changes whenever a binding does.
    std::uint32_t generation() const { return m_generation; }

    // The address met, held once.
    UriId uri(std::string_view address)
    {
        const auto it = m_uris.find(address);
        if (it != m_uris.end())
            return it->second;
        const UriId id = UriId(m_uriIds.size());
        m_uriIds.push_back(idOf(address));
        m_uris.emplace(std::string(address), id);
        return id;
    }
    XmlNs idOf(UriId uri) const { return uri == kNoUri ? kNoNamespace : m_uriIds[uri]; }

private:
    XmlNs idOf(std::string_view address) const
    {
        const auto it = m_known.find(address);
        return it == m_known.end() ? kOtherNamespace : it->second;
    }

    TextMap<XmlNs> m_known;
    TextMap<std::vector<Bound>> m_prefixes;
    std::vector<std::vector<Bound> *> m_declared;  // the bindings made, in order
    TextMap<UriId> m_uris;
    std::vector<XmlNs> m_uriIds;  // by UriId
    std::uint32_t m_generation = 0;
};

// A name as the layer resolves it: where its local part begins, the
// namespace it is of.
struct Resolved
{
    XmlNs ns = kNoNamespace;
    UriId uri = kNoUri;
    std::uint32_t localAt = 0;
    std::uint32_t length = 0;  // of the whole name
};

// The names expat handed over last, by where it held them: a part uses a
// few names over and over, each held by expat in one place (an attribute's
// name for the whole part, an element's where the elements of its depth
// are), so that most are found again without reading their prefixes. A
// name is taken for the one held there before only when its characters
// are the same and no binding changed since.
class NameCache
{
public:
    struct Entry
    {
        const char *raw = nullptr;
        std::string text;
        std::uint32_t generation = 0;
        Resolved resolved;
    };

    Entry &slot(const char *raw)
    {
        const auto at = std::uintptr_t(raw);
        return m_entries[(at >> 4 ^ at >> 11) % m_entries.size()];
    }

private:
    std::array<Entry, 128> m_entries;
};

} // namespace

const XmlAttributes::Held *XmlAttributes::find(XmlNs ns, std::string_view local) const
{
    for (const Held &h : m_held)
        if (h.name.ns == ns && h.name.local == local)
            return &h;
    return nullptr;
}

std::string_view XmlAttributes::value(XmlNs ns, std::string_view local) const
{
    const Held *h = find(ns, local);
    return h ? std::string_view(h->value) : std::string_view();
}

bool XmlAttributes::has(XmlNs ns, std::string_view local) const
{
    return find(ns, local) != nullptr;
}

namespace {

// The feeding of one part: expat's callbacks, the elements open, the
// namespaces bound and, under the rules of Markup Compatibility, those
// ignorable in scope.
class SaxFeed
{
public:
    SaxFeed(XML_Parser parser, SaxHandler &handler)
        : m_parser(parser), m_handler(handler), m_scope(handler.namespaces()),
          m_blnCompatibility(handler.compatibility()), m_compatibilityUri(m_scope.uri(kCompatibilityNs))
    {
    }
    ~SaxFeed()
    {
        if (m_parserOfNames)
            XML_ParserFree(m_parserOfNames);
    }
    SaxFeed(const SaxFeed &) = delete;
    SaxFeed &operator=(const SaxFeed &) = delete;

    XML_Parser m_parser;
    SaxHandler &m_handler;
    std::exception_ptr failure;

    void start(const char *rawName, const char **rawAttributes)
    {
        if (++m_elements == kElementsBatched) {
            worked(m_elements);
            m_elements = 0;
        }
        // The declarations first: they hold for the element's own name and
        // attributes, wherever in the tag they stand.
        std::uint32_t declared = 0;
        for (const char **a = rawAttributes; *a; a += 2)
            if (isDeclaration(*a)) {
                declare(*a, a[1]);
                ++declared;
            }
        const Resolved element = resolved(m_elementNames, rawName, true);
        m_held.clear();
        m_prefixed.clear();
        for (const char **a = rawAttributes; *a; a += 2) {
            if (isDeclaration(*a))
                continue;
            const Resolved r = resolved(m_attributeNames, *a, false);
            if (r.localAt > 0)
                m_prefixed.push_back({r.uri, m_held.size()});
            m_held.push_back({nameOf(*a, r), a[1]});
        }
        if (m_prefixed.size() > 1)
            checkDistinct();
        const XmlName name = nameOf(rawName, element);
        m_ignorableBefore = m_ignorable.size();
        Role role = Role::Passed;
        if (m_skip > 0) {
            ++m_skip;
            role = Role::Skipped;
        } else if (m_blnCompatibility) {
            role = compatible(name, element.uri);
        }
        m_open.push_back({name.ns, role, false, declared, m_ignorableBefore, element.localAt,
                          std::uint32_t(name.local.size())});
        if (role == Role::Passed)
            m_handler.start(name, XmlAttributes(m_held));
    }

    void end(const char *rawName)
    {
        const Open open = m_open.back();
        m_open.pop_back();
        m_scope.undo(open.declared);
        if (m_blnCompatibility)
            m_ignorable.resize(open.ignorableBefore);
        if (open.role == Role::Skipped)
            --m_skip;
        else if (open.role == Role::Passed)
            m_handler.end({open.ns, std::string_view(rawName + open.localAt, open.localLength)});
    }

    void text(std::string_view piece)
    {
        if (m_skip == 0 && (m_open.empty() || m_open.back().role != Role::Alternatives))
            m_handler.text(piece);
    }

    // A processing instruction's target is a name of no colon.
    void instruction(const char *target)
    {
        if (std::strchr(target, ':'))
            fault(XML_ERROR_INVALID_TOKEN);
    }

    void flushWork()
    {
        worked(m_elements);
        m_elements = 0;
    }

private:
    // What an element open is to the handler: one it was given, one passed
    // over with its content under the rules of Markup Compatibility, an
    // "mc:AlternateContent" whose branches are being chosen among, a branch
    // chosen (whose content it is given).
    enum class Role : std::uint8_t { Passed, Skipped, Alternatives, Branch };
    struct Open
    {
        XmlNs ns;
        Role role;
        bool blnChosen;  // of Alternatives: a branch has been taken
        std::uint32_t declared;  // the declarations of namespaces it made
        std::size_t ignorableBefore;
        std::uint32_t localAt;  // where its local name begins in its name
        std::uint32_t localLength;
    };

    [[noreturn]] void fault(XML_Error code) const
    {
        throw NamesFault{code, static_cast<long long>(XML_GetCurrentLineNumber(m_parser))};
    }

    static bool isDeclaration(const char *raw)
    {
        return raw[0] == 'x' && raw[1] == 'm' && raw[2] == 'l' && raw[3] == 'n' && raw[4] == 's'
            && (raw[5] == '\0' || raw[5] == ':');
    }

    // Whether a name's part may begin with the character it begins with:
    // a letter or "_" (or another of the characters XML lets a name begin
    // with). expat, reading plain XML, has taken the whole name for one,
    // so only its first character after the colon is left to be judged.
    bool startsName(const char *p)
    {
        const auto c = static_cast<unsigned char>(*p);
        if (c < 0x80)
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        std::size_t n = 1;
        while (n < 4 && (static_cast<unsigned char>(p[n]) & 0xC0) == 0x80)
            ++n;
        std::string character(p, n);
        const auto it = m_nameStarts.find(character);
        if (it != m_nameStarts.end())
            return it->second;
        // Judged by expat itself, as the name of an element of its own.
        if (!m_parserOfNames) {
            m_parserOfNames = XML_ParserCreate("UTF-8");
            if (!m_parserOfNames)
                throw std::bad_alloc();
        } else {
            XML_ParserReset(m_parserOfNames, "UTF-8");
        }
        const std::string probe = "<" + character + "/>";
        const bool blnStarts = XML_Parse(m_parserOfNames, probe.data(), int(probe.size()), XML_TRUE) == XML_STATUS_OK;
        m_nameStarts.emplace(std::move(character), blnStarts);
        return blnStarts;
    }

    // A name of a prefix: a prefix and a local part, neither empty, each a
    // name of no colon.
    void checkPrefixed(const char *raw, const char *colon)
    {
        if (colon == raw || !startsName(colon + 1) || std::strchr(colon + 1, ':'))
            fault(XML_ERROR_INVALID_TOKEN);
    }

    // A declaration of a namespace (xmlns="..." or xmlns:p="..."), held to
    // the rules of namespaces in XML as expat holds them.
    void declare(const char *raw, const char *value)
    {
        std::string_view prefix;
        if (raw[5] == ':') {
            if (!startsName(raw + 6) || std::strchr(raw + 6, ':'))
                fault(XML_ERROR_INVALID_TOKEN);
            prefix = raw + 6;
        }
        const std::string_view address(value);
        if (prefix == "xmlns")
            fault(XML_ERROR_RESERVED_PREFIX_XMLNS);
        if (prefix == "xml" && address != kXmlNs)
            fault(XML_ERROR_RESERVED_PREFIX_XML);
        if ((address == kXmlNs && prefix != "xml") || address == kXmlnsNs)
            fault(XML_ERROR_RESERVED_NAMESPACE_URI);
        if (address.empty() && !prefix.empty())
            fault(XML_ERROR_UNDECLARING_PREFIX);
        m_scope.declare(prefix, address);
    }

    // The name resolved in the scope where it stands: an element's name
    // without a prefix is of the default namespace, an attribute's of none.
    const Resolved &resolved(NameCache &cache, const char *raw, bool blnElement)
    {
        NameCache::Entry &e = cache.slot(raw);
        if (e.raw == raw && e.generation == m_scope.generation() && std::strcmp(raw, e.text.c_str()) == 0)
            return e.resolved;
        return resolvedAnew(e, raw, blnElement);
    }

    [[gnu::noinline]] const Resolved &resolvedAnew(NameCache::Entry &e, const char *raw, bool blnElement)
    {
        Resolved r;
        const char *colon = std::strchr(raw, ':');
        if (!colon) {
            r.length = std::uint32_t(std::strlen(raw));
            if (blnElement)
                if (const Scope::Bound *b = m_scope.find({})) {
                    r.uri = b->uri;
                    r.ns = b->id;
                }
        } else {
            checkPrefixed(raw, colon);
            const std::string_view prefix(raw, std::size_t(colon - raw));
            const Scope::Bound *b = prefix == "xmlns" ? nullptr : m_scope.find(prefix);
            if (!b || b->uri == kNoUri)
                fault(XML_ERROR_UNBOUND_PREFIX);
            r.uri = b->uri;
            r.ns = b->id;
            r.localAt = std::uint32_t(prefix.size() + 1);
            r.length = std::uint32_t(r.localAt + std::strlen(colon + 1));
        }
        e.resolved = r;
        e.raw = raw;
        e.text.assign(raw, r.length);
        e.generation = m_scope.generation();
        return e.resolved;
    }

    static XmlName nameOf(const char *raw, const Resolved &r)
    {
        return {r.ns, std::string_view(raw + r.localAt, r.length - r.localAt)};
    }

    // No two attributes of the element are one name: the same local name
    // of the same namespace under two prefixes.
    void checkDistinct()
    {
        const auto same = [&](const Prefixed &a, const Prefixed &b) {
            return a.uri == b.uri && m_held[a.at].name.local == m_held[b.at].name.local;
        };
        if (m_prefixed.size() <= 16) {
            for (std::size_t i = 0; i < m_prefixed.size(); ++i)
                for (std::size_t j = i + 1; j < m_prefixed.size(); ++j)
                    if (same(m_prefixed[i], m_prefixed[j]))
                        fault(XML_ERROR_DUPLICATE_ATTRIBUTE);
            return;
        }
        std::sort(m_prefixed.begin(), m_prefixed.end(), [&](const Prefixed &a, const Prefixed &b) {
            return a.uri != b.uri ? a.uri < b.uri : m_held[a.at].name.local < m_held[b.at].name.local;
        });
        for (std::size_t i = 1; i < m_prefixed.size(); ++i)
            if (same(m_prefixed[i - 1], m_prefixed[i]))
                fault(XML_ERROR_DUPLICATE_ATTRIBUTE);
    }

    // The prefixes of a list ("x14 x15") each resolved, in turn; one not
    // bound is none.
    template<typename Each>
    void eachPrefix(std::string_view list, Each each) const
    {
        while (!list.empty()) {
            const std::size_t blank = std::min(list.find_first_of(" \t\r\n"), list.size());
            if (blank > 0) {
                const Scope::Bound *b = m_scope.find(list.substr(0, blank));
                each(b ? b->uri : kNoUri);
            }
            list.remove_prefix(std::min(blank + 1, list.size()));
        }
    }

    bool ignorable(UriId uri) const { return std::find(m_ignorable.begin(), m_ignorable.end(), uri) != m_ignorable.end(); }

    // What the element is under the rules of Markup Compatibility: one the
    // handler is given, or one passed over with its content, or the
    // alternatives or the branch whose content it is given.
    Role compatible(const XmlName &name, UriId uri)
    {
        for (const XmlAttributes::Held &a : m_held)
            if (a.name.ns == kOtherNamespace && a.name.local == "Ignorable" && uriOf(a) == m_compatibilityUri)
                eachPrefix(a.value, [&](UriId ns) {
                    if (ns != kNoUri)
                        m_ignorable.push_back(ns);
                });
        const bool blnCompatibility = name.ns == kOtherNamespace && uri == m_compatibilityUri;
        Open *parent = m_open.empty() ? nullptr : &m_open.back();
        const auto skip = [&] {
            m_ignorable.resize(m_ignorableBefore);
            m_skip = 1;
            return Role::Skipped;
        };
        if (parent && parent->role == Role::Alternatives) {
            bool blnTaken = false;
            if (blnCompatibility && name.local == "Choice" && !parent->blnChosen) {
                blnTaken = true;
                std::string_view needed;
                for (const XmlAttributes::Held &a : m_held)
                    if (a.name.ns == kNoNamespace && a.name.local == "Requires")
                        needed = a.value;
                eachPrefix(needed, [&](UriId ns) {
                    blnTaken = blnTaken && ns != kNoUri
                        && (m_scope.idOf(ns) != kOtherNamespace || ns == m_compatibilityUri);
                });
            } else if (blnCompatibility && name.local == "Fallback" && !parent->blnChosen) {
                blnTaken = true;
            }
            if (!blnTaken)
                return skip();
            parent->blnChosen = true;
            return Role::Branch;
        }
        if (blnCompatibility && name.local == "AlternateContent")
            return Role::Alternatives;
        // Its own Ignorable stays in scope through its end.
        if (name.ns == kOtherNamespace && ignorable(uri))
            return skip();
        return Role::Passed;
    }

    // The address of a prefixed attribute's namespace.
    UriId uriOf(const XmlAttributes::Held &a) const
    {
        for (const Prefixed &p : m_prefixed)
            if (&m_held[p.at] == &a)
                return p.uri;
        return kNoUri;
    }

    struct Prefixed
    {
        UriId uri;
        std::size_t at;  // in m_held
    };

    Scope m_scope;
    bool m_blnCompatibility;
    UriId m_compatibilityUri;
    NameCache m_elementNames, m_attributeNames;
    std::vector<Open> m_open;
    std::vector<XmlAttributes::Held> m_held;  // the attributes of the element being started
    std::vector<Prefixed> m_prefixed;         // those of them of a prefix
    std::vector<UriId> m_ignorable;
    std::size_t m_ignorableBefore = 0;  // the ignorable in scope before the element being started
    long long m_skip = 0;               // the depth inside an element passed over
    std::uint64_t m_elements = 0;       // started and not yet counted as work
    std::unordered_map<std::string, bool> m_nameStarts;  // a character's judgement, by its bytes
    XML_Parser m_parserOfNames = nullptr;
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

void XMLCALL onInstruction(void *data, const XML_Char *target, const XML_Char *)
{
    guarded(data, [&](SaxFeed &f) { f.instruction(target); });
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
    // Plain XML: the namespaces are the layer's own (SaxFeed), at a cost
    // far below that of expat's namespace mode, which writes out every
    // name's whole address.
    const std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate(nullptr));
    if (!parser)
        throw std::bad_alloc();
    SaxFeed feed(parser.get(), handler);
    XML_SetUserData(parser.get(), &feed);
    XML_SetElementHandler(parser.get(), onStart, onEnd);
    XML_SetCharacterDataHandler(parser.get(), onText);
    XML_SetProcessingInstructionHandler(parser.get(), onInstruction);
    XML_SetStartDoctypeDeclHandler(parser.get(), onDoctype);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    long long fed = 0;
    for (;;) {
        const std::string_view piece = part.next();
        fed += static_cast<long long>(piece.size());
        const bool blnLast = piece.empty();
        const XML_Status status = XML_Parse(parser.get(), piece.data(), int(piece.size()), blnLast);
        if (feed.failure) {
            feed.flushWork();
            try {
                std::rethrow_exception(feed.failure);
            } catch (const DoctypeRefused &) {
                throw ReadRefusal(partSays(what, "dichiara un tipo di documento, che non si legge"));
            } catch (const NamesFault &f) {
                throw ReadRefusal(partUnreadable(what, xmlErrorText(f.code), f.line));
            }
        }
        if (status != XML_STATUS_OK) {
            feed.flushWork();
            const XML_Error code = XML_GetErrorCode(parser.get());
            if (code == XML_ERROR_NO_MEMORY)
                throw std::bad_alloc();
            throw ReadRefusal(partUnreadable(what, xmlErrorText(code),
                                             static_cast<long long>(XML_GetCurrentLineNumber(parser.get()))));
        }
        if (blnLast) {
            feed.flushWork();
            return;
        }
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
