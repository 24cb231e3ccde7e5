#pragma once
// A part of a workbook's archive read by the XML parser (expat) as it is
// inflated a piece at a time (zipcheck.h), with every name known by its
// namespace and its local name: the parser hands each element's start and
// end and the text between to a handler. A handler names the namespaces it
// knows, each by a small id of its own choosing (several addresses may
// share an id: a form's transitional and strict namespaces); a name is
// matched by that id and its local name, whatever prefix the file gives
// the namespace, at a cost that does not grow with the declarations in
// scope. A name of a namespace the handler does not know has the id
// kOtherNamespace, one of none kNoNamespace: an extension element is never
// taken for one of the form's own.
//
// A part in UTF-8 or UTF-16 (by its byte order mark or its declaration),
// or in one of the encodings expat reads itself (US-ASCII, ISO-8859-1), is
// read; a part that declares a document type is refused (no entity of its
// own is ever expanded), and so is one with a tag or comment of more than
// 4 MiB, or bytes its declared encoding does not allow; every element
// counts as work done (progress.h). A refusal names the part (partname.h)
// and the line. Throws ReadRefusal, and whatever the handler throws.
//
// On request (SaxHandler::compatibility) the part is read by the rules of
// Markup Compatibility, as the Office Open XML parts are: of an
// "mc:AlternateContent" only the content of its first "mc:Choice" whose
// "Requires" names namespaces the handler knows reaches the handler, else
// that of its "mc:Fallback"; an element of a namespace an "mc:Ignorable"
// in scope lists, which the handler does not know, is passed over with its
// content. The "mc:" elements themselves never reach the handler.
#include "partname.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <expat.h>

namespace sheetreader {

class ZipEntryReader;

// A namespace as a handler knows it.
using XmlNs = std::uint8_t;
inline constexpr XmlNs kNoNamespace = 0;
inline constexpr XmlNs kOtherNamespace = 0xFF;

struct KnownNamespace
{
    std::string_view uri;
    XmlNs id;  // neither kNoNamespace nor kOtherNamespace
};

struct XmlName
{
    XmlNs ns = kNoNamespace;
    std::string_view local;

    bool is(XmlNs n, std::string_view l) const { return ns == n && local == l; }
};

class SaxNamespaces;

// The attributes of an element being started, valid during the handler's
// start only. The declarations of namespaces are none of them.
class XmlAttributes
{
public:
    XmlAttributes(const char **raw, const SaxNamespaces &namespaces) : m_raw(raw), m_namespaces(namespaces) {}

    // The value of the attribute of that namespace and local name; empty
    // when the element has none (an attribute without a prefix has no
    // namespace: kNoNamespace).
    std::string_view value(XmlNs ns, std::string_view local) const;
    bool has(XmlNs ns, std::string_view local) const;

    struct Attribute
    {
        XmlName name;
        std::string_view value;
    };
    // All of them, in the order the tag gives them.
    std::size_t size() const;
    Attribute at(std::size_t i) const;

private:
    const char **find(XmlNs ns, std::string_view local) const;

    const char **m_raw;
    const SaxNamespaces &m_namespaces;
};

class SaxHandler
{
public:
    virtual ~SaxHandler() = default;
    // The namespaces the walk matches names in, asked once before the part
    // is read; the addresses stay valid while it is. Markup
    // Compatibility's own is none of them.
    virtual std::span<const KnownNamespace> namespaces() const = 0;
    // Whether the part is read by the rules of Markup Compatibility.
    virtual bool compatibility() const { return false; }
    virtual void start(XmlName name, const XmlAttributes &attributes) = 0;
    virtual void end(XmlName name) = 0;
    // The text between; a long one may come in several pieces.
    virtual void text(std::string_view text) = 0;
};

// The reason, in Italian, of an error of expat's ("ripete un attributo"),
// a phrase whose subject is a part of one thing: agreeing() (partname.h)
// makes it agree with the part it is said of.
std::string xmlErrorText(XML_Error code);

// Whether a character outside ASCII may begin a name of XML
// (NameStartChar), and go on with one (NameChar).
bool xmlNameStartChar(std::uint32_t cp);
bool xmlNameChar(std::uint32_t cp);

// A character (a code point, or a UTF-16 unit standing for itself) written
// as UTF-8 at the end of out.
void appendUtf8(std::string &out, std::uint32_t cp);

// what: the part as a refusal names it.
void readSax(ZipEntryReader &part, SaxHandler &handler, const PartName &what);

// A part read one token at a time, for a walk that follows the elements'
// nesting, by a parser of its own: it reads the part as it is inflated,
// with every element's namespace (resolved through the declarations in
// scope) and local name, and the text between elements as it stands (its
// references resolved, every line end a line feed; a long one may come in
// several tokens). A token's views are valid until the next is read. The
// part is held to XML's rules as it is read, and refused at the first it
// breaks: a part in another encoding than UTF-8, a character XML does not
// allow, a name, tag, reference or comment not well formed, an entity the
// part does not define (a document type is refused, so none is), a prefix
// of no namespace, an attribute given twice, an end tag that closes
// another element, text or a second element beside the root; a tag or
// comment of more than 4 MiB. Every token counts as work done
// (progress.h).
class XmlPull
{
public:
    enum Token { StartElement, EndElement, Characters, EndDocument };

    XmlPull(ZipEntryReader &part, std::string what);
    ~XmlPull();
    XmlPull(const XmlPull &) = delete;
    XmlPull &operator=(const XmlPull &) = delete;

    Token readNext();
    bool atEnd() const { return m_blnDone; }
    std::string_view namespaceUri() const { return m_uris[m_ns]; }
    std::string_view name() const;  // of StartElement and EndElement
    std::string_view text() const;  // of Characters
    // Of the StartElement just read.
    bool hasAttribute(std::string_view uri, std::string_view name) const;
    std::string_view attribute(std::string_view uri, std::string_view name) const;
    // Of the StartElement just read: the attribute of the name in whatever
    // namespace, for the parts matched by their local names.
    std::string_view attributeOfAnyNamespace(std::string_view name) const;
    // Of the StartElement just read: its attributes in the order given, the
    // namespaces' declarations aside.
    struct AttributeView
    {
        std::string_view namespaceUri, name, value;
    };
    std::size_t attributeCount() const { return m_attributes.size(); }
    AttributeView attributeAt(std::size_t i) const;
    // Through the end of the element whose start was just read.
    void skipCurrentElement();

private:
    // The parser's number for a namespace, the same for the whole part; 0
    // is that of the names without one.
    using Namespace = std::uint32_t;
    struct Attribute
    {
        Namespace ns = 0;
        std::size_t nameAt = 0, nameLength = 0;    // the local name, in the buffer
        std::size_t valueAt = 0, valueLength = 0;  // in the buffer, or in the scratch
        bool blnScratch = false;
    };
    struct Raw  // an attribute as the tag gives it
    {
        std::size_t nameAt = 0, nameLength = 0, valueAt = 0, valueLength = 0;
    };
    struct Open  // an element not closed yet
    {
        std::size_t nameAt = 0, nameLength = 0;  // its name with its prefix, in m_openNames
        Namespace ns = 0;
        std::size_t bindings = 0;  // the declarations in scope around it
    };
    struct Binding
    {
        std::string prefix;
        Namespace ns = 0;
    };
    struct Cached
    {
        std::uint64_t generation = 0;
        std::string prefix;
        Namespace ns = 0;
    };
    enum class Scan { Done, More };

    [[noreturn]] void fail(std::size_t at, const std::string &why) const;
    bool refill();
    bool ensure(std::size_t bytes);
    void grow(std::size_t tokenStart);
    void compact();
    Namespace intern(std::string_view uri);
    Namespace find(std::string_view uri) const;
    const Attribute *attributeIn(Namespace ns, std::string_view name) const;
    std::string_view valueOf(const Attribute *a) const;
    Namespace resolve(std::string_view prefix, std::size_t at);
    Scan startTag();
    Scan endTag();
    Scan skipUntil(std::string_view end, std::size_t from, std::size_t &after);
    void characters();
    void outside();
    void markup(bool &blnToken);
    void validate(std::size_t from, std::size_t to) const;
    void validateName(std::size_t from, std::size_t to) const;
    void decodeText(std::size_t from, std::size_t to);
    void decodeValue(std::size_t from, std::size_t to, Attribute &a);
    std::size_t reference(std::size_t at, std::size_t to, std::string &out) const;
    void declaration(std::size_t from, std::size_t to);
    void pop();

    ZipEntryReader &m_part;
    std::string m_what;
    std::string m_buf;       // the bytes inflated and not yet let go
    std::size_t m_pos = 0;   // the first not yet read
    long long m_linesBefore = 0;  // the line feeds of the bytes let go
    bool m_blnInputEnded = false, m_blnDone = false, m_blnRoot = false, m_blnRootClosed = false;
    bool m_blnFirst = true;  // nothing read yet (the XML declaration may come)
    bool m_blnPendingEnd = false;  // the end of an empty element comes next
    // The current token.
    Token m_token = EndDocument;
    Namespace m_ns = 0;
    std::size_t m_nameAt = 0, m_nameLength = 0, m_textAt = 0, m_textLength = 0;
    bool m_blnTextScratch = false;
    std::vector<Attribute> m_attributes;
    std::vector<Raw> m_raw;
    std::string m_scratch;
    // The elements open and the namespaces in scope.
    std::vector<Open> m_open;
    std::string m_openNames;
    std::vector<Binding> m_bindings;
    std::vector<std::string> m_uris;
    std::uint64_t m_generation = 1;  // changes with the declarations in scope
    Cached m_cache[32];
};

} // namespace sheetreader
