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

// The value of an attribute by its name without its prefix; empty when it
// has none.
std::string_view attribute(const char **attributes, std::string_view name);

// what: the part as a refusal names it ("La parte del foglio 'Clienti'").
void readSax(ZipEntryReader &part, SaxHandler &handler, const std::string &what);

// The same parser read one token at a time, for a walk that follows the
// elements' nesting: the tokens of each piece are taken as they come and
// kept until read, with every element's namespace and local name (the
// namespaces resolved, as the OpenDocument form needs them) and the text
// between elements in one token. A token's views are valid until the next
// is read. A part that is not well formed is refused as it is found.
class XmlPull
{
public:
    enum Token { StartElement, EndElement, Characters, EndDocument };

    XmlPull(ZipEntryReader &part, std::string what);
    ~XmlPull();
    XmlPull(const XmlPull &) = delete;
    XmlPull &operator=(const XmlPull &) = delete;

    Token readNext();
    bool atEnd() const { return m_blnEnded && m_next >= m_events.size(); }
    std::string_view namespaceUri() const;
    std::string_view name() const;
    std::string_view text() const;  // of Characters
    // Of the StartElement just read.
    bool hasAttribute(std::string_view uri, std::string_view name) const;
    std::string_view attribute(std::string_view uri, std::string_view name) const;
    // Through the end of the element whose start was just read.
    void skipCurrentElement();

    struct Parser;

private:
    friend struct Parser;
    struct Event
    {
        Token token;
        std::uint32_t uri;  // the namespace's index
        std::uint32_t at, length;  // the name, or the text
        std::uint32_t firstAttribute, attributes;
    };
    struct Attribute
    {
        std::uint32_t uri, at, length, valueAt, valueLength;
    };
    std::string_view arena(std::uint32_t at, std::uint32_t length) const { return {m_arena.data() + at, length}; }
    const Event &current() const { return m_events[m_next - 1]; }

    ZipEntryReader &m_part;
    std::string m_what;
    Parser *m_parser;
    std::vector<Event> m_events;
    std::vector<Attribute> m_attributes;
    std::string m_arena;
    std::vector<std::string> m_uris;
    std::size_t m_next = 0;
    long long m_fed = 0;  // the bytes handed to the parser
    bool m_blnEnded = false;
};

} // namespace sheetreader
