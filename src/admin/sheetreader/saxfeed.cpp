#include "saxfeed.h"

#include "progress.h"
#include "refusal.h"
#include "zipcheck.h"

#include <expat.h>

#include <cstring>
#include <exception>
#include <memory>

namespace sheetreader {

namespace {

// A name without its prefix ("x:c" is "c"): the parts read are matched by
// their local names, whatever prefix the file gives their namespace.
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
    for (;;) {
        const std::string_view piece = part.next();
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
    }
}

} // namespace sheetreader
