#pragma once
// A part of a workbook's archive read by the XML parser (expat) as it is
// inflated a piece at a time (zipcheck.h): the parser hands each element's
// start and end and the text between to a handler, with the names without
// their prefixes ("c", not "x:c"). A part that declares a document type
// is refused (no entity of its own is ever expanded), and so is one with a
// tag or comment of more than 4 MiB; every element counts as work done
// (progress.h). Throws ReadRefusal, and whatever the handler
// throws.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <expat.h>

namespace sheetreader {

class ZipEntryReader;

class SaxHandler
{
public:
    virtual ~SaxHandler() = default;
    // attributes: name, value, name, value, ..., null, as attribute()
    // reads them.
    virtual void start(std::string_view name, const char **attributes) = 0;
    virtual void end(std::string_view name) = 0;
    virtual void text(std::string_view text) = 0;
};

// The reason, in Italian, of an error of expat's ("ripete un
// attributo"), as a refusal gives it.
std::string xmlErrorText(XML_Error code);

// Whether a character outside ASCII may begin a name of XML
// (NameStartChar), and go on with one (NameChar).
bool xmlNameStartChar(std::uint32_t cp);
bool xmlNameChar(std::uint32_t cp);

// A character (a code point, or a UTF-16 unit standing for itself) written
// as UTF-8 at the end of out.
void appendUtf8(std::string &out, std::uint32_t cp);

// The value of an attribute by its name without its prefix; empty when it
// has none.
std::string_view attribute(const char **attributes, std::string_view name);

// what: the part as a refusal names it ("La parte del foglio 'Clienti'").
void readSax(ZipEntryReader &part, SaxHandler &handler, const std::string &what);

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
