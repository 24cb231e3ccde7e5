#pragma once
// A part of a workbook's archive read by the XML parser (expat) as it is
// inflated a piece at a time (zipcheck.h): the parser hands each element's
// start and end and the text between to a handler, with the names without
// their prefixes ("c", not "x:c"). A part that declares a document type
// is refused (no entity of its own is ever expanded); every element counts
// as work done (progress.h). Throws ReadRefusal, and whatever the handler
// throws.
#include <string>
#include <string_view>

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

} // namespace sheetreader
