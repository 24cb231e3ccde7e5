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
// taken for one of the form's own. expat reads the part as plain XML, and
// the layer binds the prefixes itself, holding every name and declaration
// to the rules of namespaces in XML as expat's namespace mode would (a
// prefix not declared, a reserved one, a name of two colons, an attribute
// given twice under two prefixes of one namespace: the same refusals), at a
// fraction of its cost.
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

// The attributes of an element being started, valid during the handler's
// start only. The declarations of namespaces are none of them.
class XmlAttributes
{
public:
    struct Attribute
    {
        XmlName name;
        std::string_view value;
    };
    // One as the layer holds it: its value as expat gives it, ended by a
    // NUL.
    struct Held
    {
        XmlName name;
        const char *value;
    };
    explicit XmlAttributes(std::span<const Held> held) : m_held(held) {}

    // The value of the attribute of that namespace and local name; empty
    // when the element has none (an attribute without a prefix has no
    // namespace: kNoNamespace).
    std::string_view value(XmlNs ns, std::string_view local) const;
    bool has(XmlNs ns, std::string_view local) const;

    // All of them, in the order the tag gives them.
    std::size_t size() const { return m_held.size(); }
    Attribute at(std::size_t i) const { return {m_held[i].name, m_held[i].value}; }

private:
    const Held *find(XmlNs ns, std::string_view local) const;

    std::span<const Held> m_held;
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

// A character (a code point, or a UTF-16 unit standing for itself) written
// as UTF-8 at the end of out.
void appendUtf8(std::string &out, std::uint32_t cp);

// what: the part as a refusal names it.
void readSax(ZipEntryReader &part, SaxHandler &handler, const PartName &what);

} // namespace sheetreader
