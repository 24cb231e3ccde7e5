#pragma once
// The old binary workbook (".xls"), checked before it is read. The
// compound file is read here as far as its workbook stream (every sector,
// chain and size held to the file), and every record of the stream to the
// end of its last sheet is held to the stream and, for the kinds read, to
// the least length of its kind and of the texts it holds; a stream of a
// form the pass over the records does not read goes to FreeXL, which
// trusts the length of each record and loses texts the places of which it
// does not foresee, and is held to those places too. A file that fails is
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
// The same of Excel 5 and 95 (BIFF5 and BIFF7, of one version in the BOF).
bool biff5Stream(std::string_view stream);

} // namespace sheetreader
