#pragma once
// Why the reader refuses a file: the text handed back to the program that
// started it, which shows it under message 103.
#include <stdexcept>
#include <string>

namespace sheetreader {

class ReadRefusal : public std::runtime_error
{
public:
    explicit ReadRefusal(const std::string &why) : std::runtime_error(why) {}
};

} // namespace sheetreader
