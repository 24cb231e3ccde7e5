#pragma once
// The reader's refusals for the failures its libraries report by a code:
// zlib's statuses, iconv's error numbers and the exceptions of the standard
// library. Each says its reason in Italian; the
// libraries' own texts (zlib's message of the stream, what() of a standard
// exception, strerror) never reach the user. The memory bound reached is
// std::bad_alloc, which the reader turns into its own refusal.
#include <cstdint>
#include <exception>
#include <string>

namespace sheetreader {

// Refuses an entry of the archive (its name as the refusals quote it) whose
// inflating, or the start of it, ended in status (inflate's or
// inflateInit's; Z_BUF_ERROR for compressed data that end before the
// entry does).
[[noreturn]] void refuseInflate(int status, const std::string &entry);

// Refuses the workbook whose texts' code page (its number) iconv cannot
// open a conversion for (iconv_open's error number).
[[noreturn]] void refuseCodePage(int errnum, std::uint32_t number);

// Refuses the workbook a text of which, in the code page numbered number,
// iconv fails to convert for another reason than a byte of no character
// (iconv's error number).
[[noreturn]] void refuseConversion(int errnum, std::uint32_t number);

// The refusal of the reader for the exception that ended its reading: a
// refusal's own reason as it is, any other in Italian; empty for one that
// is the memory bound reached.
std::string failureReason(const std::exception_ptr &failure);

} // namespace sheetreader
