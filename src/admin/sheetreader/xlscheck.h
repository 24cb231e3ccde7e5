#pragma once
// The old binary workbook (".xls"), checked before FreeXL reads it: FreeXL
// trusts the length of each record of the workbook stream and reads a
// record shorter than its kind needs past its end. The compound file is
// read here as far as its workbook stream (every sector, chain and size
// held to the file), and every record of the stream to the end of its
// last sheet is held to the stream and, for the kinds FreeXL reads, to the
// least length of its kind and of the texts it holds. A file that fails is
// refused with the reason (ReadRefusal); a sound one gives its workbook
// stream, which the pass over its records reads (xlsrecords.h): within
// bytes, or put together in copy when its sectors lie apart.
#include <string>
#include <string_view>

namespace sheetreader {

std::string_view checkXls(std::string_view bytes, std::string &copy);

// The workbook stream is of Excel 97 and later, as the globals' BOF (its
// first record) says: the form every record of it is judged and read in,
// whatever the BOF of a sheet says.
bool biff8Stream(std::string_view stream);

} // namespace sheetreader
