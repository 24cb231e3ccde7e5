#include "saxfeed.h"

#include "progress.h"
#include "refusal.h"
#include "zipcheck.h"

#include <expat.h>

#include <cstring>
#include <exception>
#include <memory>
#include <utility>

namespace sheetreader {

namespace {

// The most bytes the parser may hold for a token not yet complete (a tag
// with its attributes, a comment): far beyond any a workbook writes, and a
// token that grows past it would be parsed again as each piece comes.
constexpr long long kTokenBytes = 4 << 20;

// The parser's position held to the bytes fed it.
void checkPending(XML_Parser parser, long long fed, const std::string &what)
{
    if (fed - XML_GetCurrentByteIndex(parser) > kTokenBytes)
        throw ReadRefusal(what + " contiene un elemento troppo lungo per essere letto.");
}

// A name without its prefix ("x:c" is "c"): the parts read are matched by
// their local names, whatever prefix the file gives their namespace.
// The separator of a resolved name's namespace and local part.
constexpr char kNsSeparator = '\x01';

std::string_view local(const char *name)
{
    const char *p = name;
    const char *after = name;
    for (; *p; ++p)
        if (*p == ':')
            after = p + 1;
    return std::string_view(after, std::size_t(p - after));
}

struct Context
{
    XML_Parser parser;
    SaxHandler &handler;
    std::exception_ptr failure;
};

// The handler's exception stops the parser; it is thrown again once the
// parser has returned.
template<typename Work>
void guarded(void *data, Work work)
{
    auto *c = static_cast<Context *>(data);
    if (c->failure)
        return;
    try {
        work(*c);
    } catch (...) {
        c->failure = std::current_exception();
        XML_StopParser(c->parser, XML_FALSE);
    }
}

void XMLCALL onStart(void *data, const XML_Char *name, const XML_Char **attributes)
{
    guarded(data, [&](Context &c) {
        worked();
        c.handler.start(local(name), attributes);
    });
}

void XMLCALL onEnd(void *data, const XML_Char *name)
{
    guarded(data, [&](Context &c) { c.handler.end(local(name)); });
}

void XMLCALL onText(void *data, const XML_Char *s, int len)
{
    guarded(data, [&](Context &c) { c.handler.text(std::string_view(s, std::size_t(len))); });
}

void XMLCALL onDoctype(void *data, const XML_Char *, const XML_Char *, const XML_Char *, int)
{
    guarded(data, [](Context &) { throw ReadRefusal("dichiara un tipo di documento, che non si legge"); });
}

struct ParserFree
{
    void operator()(XML_ParserStruct *p) const { XML_ParserFree(p); }
};

} // namespace

std::string_view attribute(const char **attributes, std::string_view name)
{
    for (const char **a = attributes; *a; a += 2)
        if (name == local(*a))
            return a[1];
    return {};
}

void readSax(ZipEntryReader &part, SaxHandler &handler, const std::string &what)
{
    const std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate(nullptr));
    if (!parser)
        throw std::bad_alloc();
    Context context{parser.get(), handler, nullptr};
    XML_SetUserData(parser.get(), &context);
    XML_SetElementHandler(parser.get(), onStart, onEnd);
    XML_SetCharacterDataHandler(parser.get(), onText);
    XML_SetStartDoctypeDeclHandler(parser.get(), onDoctype);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    long long fed = 0;
    for (;;) {
        const std::string_view piece = part.next();
        fed += static_cast<long long>(piece.size());
        const bool blnLast = piece.empty();
        const XML_Status status = XML_Parse(parser.get(), piece.data(), int(piece.size()), blnLast);
        if (context.failure) {
            try {
                std::rethrow_exception(context.failure);
            } catch (const ReadRefusal &e) {
                // A refusal of the handler's own is the reason; the
                // parser's for the document type names the part.
                if (std::string_view(e.what()).starts_with("dichiara"))
                    throw ReadRefusal(what + " " + e.what() + ".");
                throw;
            }
        }
        if (status != XML_STATUS_OK) {
            const XML_Error code = XML_GetErrorCode(parser.get());
            if (code == XML_ERROR_NO_MEMORY)
                throw std::bad_alloc();
            throw ReadRefusal(what + " non si legge: " + XML_ErrorString(code) + " (riga "
                              + std::to_string(XML_GetCurrentLineNumber(parser.get())) + ").");
        }
        if (blnLast)
            return;
        checkPending(parser.get(), fed, what);
    }
}

struct XmlPull::Parser
{
    XmlPull &owner;
    XML_Parser parser = nullptr;
    std::exception_ptr failure;

    // The namespace of a resolved name ("uri\x01local"), and its local part.
    std::pair<std::uint32_t, std::string_view> split(const char *name)
    {
        const char *sep = std::strchr(name, kNsSeparator);
        std::string_view uri, localName(name);
        if (sep) {
            uri = std::string_view(name, std::size_t(sep - name));
            localName = std::string_view(sep + 1);
        }
        std::vector<std::string> &uris = owner.m_uris;
        for (std::size_t i = 0; i < uris.size(); ++i)
            if (uris[i] == uri)
                return {std::uint32_t(i), localName};
        if (uris.size() >= 4096)
            throw ReadRefusal(owner.m_what + " dichiara troppi spazi di nomi.");
        uris.emplace_back(uri);
        return {std::uint32_t(uris.size() - 1), localName};
    }
    std::uint32_t keep(std::string_view s)
    {
        if (owner.m_arena.size() + s.size() > 0xFFFFFFFFu)
            throw std::bad_alloc();
        const auto at = std::uint32_t(owner.m_arena.size());
        owner.m_arena += s;
        return at;
    }

    static void XMLCALL onStart(void *data, const XML_Char *name, const XML_Char **attributes)
    {
        auto *p = static_cast<Parser *>(data);
        p->guard([&] {
            const auto [uri, localName] = p->split(name);
            Event e{StartElement, uri, p->keep(localName), std::uint32_t(localName.size()),
                    std::uint32_t(p->owner.m_attributes.size()), 0};
            for (const XML_Char **a = attributes; *a; a += 2) {
                const auto [auri, aname] = p->split(*a);
                const std::string_view value(a[1]);
                const std::uint32_t at = p->keep(aname), valueAt = p->keep(value);
                p->owner.m_attributes.push_back(
                    {auri, at, std::uint32_t(aname.size()), valueAt, std::uint32_t(value.size())});
                ++e.attributes;
            }
            p->owner.m_events.push_back(e);
        });
    }
    static void XMLCALL onEnd(void *data, const XML_Char *name)
    {
        auto *p = static_cast<Parser *>(data);
        p->guard([&] {
            const auto [uri, localName] = p->split(name);
            p->owner.m_events.push_back({EndElement, uri, p->keep(localName), std::uint32_t(localName.size()), 0, 0});
        });
    }
    static void XMLCALL onText(void *data, const XML_Char *s, int len)
    {
        auto *p = static_cast<Parser *>(data);
        p->guard([&] {
            std::vector<Event> &events = p->owner.m_events;
            const std::string_view text(s, std::size_t(len));
            // The text between two elements is one token, however the parser
            // hands it over.
            if (!events.empty() && events.back().token == Characters
                && events.back().at + events.back().length == p->owner.m_arena.size()) {
                p->keep(text);
                events.back().length += std::uint32_t(text.size());
                return;
            }
            events.push_back({Characters, 0, p->keep(text), std::uint32_t(text.size()), 0, 0});
        });
    }
    static void XMLCALL onDoctype(void *data, const XML_Char *, const XML_Char *, const XML_Char *, int)
    {
        auto *p = static_cast<Parser *>(data);
        p->guard([&] { throw ReadRefusal(p->owner.m_what + " dichiara un tipo di documento, che non si legge."); });
    }

    template<typename Work>
    void guard(Work work)
    {
        if (failure)
            return;
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
            XML_StopParser(parser, XML_FALSE);
        }
    }
};

XmlPull::XmlPull(ZipEntryReader &part, std::string what)
    : m_part(part), m_what(std::move(what)), m_parser(new Parser{*this, nullptr, nullptr})
{
    m_parser->parser = XML_ParserCreateNS(nullptr, kNsSeparator);
    if (!m_parser->parser) {
        delete m_parser;
        throw std::bad_alloc();
    }
    XML_SetUserData(m_parser->parser, m_parser);
    XML_SetElementHandler(m_parser->parser, Parser::onStart, Parser::onEnd);
    XML_SetCharacterDataHandler(m_parser->parser, Parser::onText);
    XML_SetStartDoctypeDeclHandler(m_parser->parser, Parser::onDoctype);
    XML_SetParamEntityParsing(m_parser->parser, XML_PARAM_ENTITY_PARSING_NEVER);
}

XmlPull::~XmlPull()
{
    XML_ParserFree(m_parser->parser);
    delete m_parser;
}

XmlPull::Token XmlPull::readNext()
{
    worked();
    while (m_next >= m_events.size()) {
        if (m_blnEnded)
            return EndDocument;
        // Every token of the last piece was read: the next piece's.
        m_events.clear();
        m_attributes.clear();
        m_arena.clear();
        m_next = 0;
        const std::string_view piece = m_part.next();
        m_fed += static_cast<long long>(piece.size());
        m_blnEnded = piece.empty();
        const XML_Status status = XML_Parse(m_parser->parser, piece.data(), int(piece.size()), m_blnEnded);
        if (m_parser->failure)
            std::rethrow_exception(m_parser->failure);
        if (status != XML_STATUS_OK) {
            const XML_Error code = XML_GetErrorCode(m_parser->parser);
            if (code == XML_ERROR_NO_MEMORY)
                throw std::bad_alloc();
            throw ReadRefusal(m_what + " non si legge: " + XML_ErrorString(code) + " (riga "
                              + std::to_string(XML_GetCurrentLineNumber(m_parser->parser)) + ").");
        }
        if (!m_blnEnded)
            checkPending(m_parser->parser, m_fed, m_what);
    }
    return m_events[m_next++].token;
}

std::string_view XmlPull::namespaceUri() const
{
    return m_uris[current().uri];
}

std::string_view XmlPull::name() const
{
    const Event &e = current();
    return e.token == Characters ? std::string_view() : arena(e.at, e.length);
}

std::string_view XmlPull::text() const
{
    const Event &e = current();
    return e.token == Characters ? arena(e.at, e.length) : std::string_view();
}

bool XmlPull::hasAttribute(std::string_view uri, std::string_view attributeName) const
{
    const Event &e = current();
    for (std::uint32_t i = e.firstAttribute; i < e.firstAttribute + e.attributes; ++i) {
        const Attribute &a = m_attributes[i];
        if (arena(a.at, a.length) == attributeName && m_uris[a.uri] == uri)
            return true;
    }
    return false;
}

std::string_view XmlPull::attribute(std::string_view uri, std::string_view attributeName) const
{
    const Event &e = current();
    for (std::uint32_t i = e.firstAttribute; i < e.firstAttribute + e.attributes; ++i) {
        const Attribute &a = m_attributes[i];
        if (arena(a.at, a.length) == attributeName && m_uris[a.uri] == uri)
            return arena(a.valueAt, a.valueLength);
    }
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
