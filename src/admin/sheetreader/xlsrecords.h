#pragma once
// The old binary workbook (".xls") of Excel 97 and later (BIFF8), and of
// Excel 5 and 95 (BIFF5 and BIFF7: texts of 8-bit characters in the
// workbook's code page, no shared texts), read by one pass over its
// workbook stream, the records of the workbook's globals (code page, date
// origin, number formats, cell formats, sheets, shared texts), then
// those of the sheet asked for, from its first record to its last: every
// cell taken as its text (celltext.h), the shared texts kept once in the
// cells' store of them. Every count, length and offset is held to its
// record and to the stream. Throws ReadRefusal.
#include <string>
#include <string_view>

namespace sheetreader {

class SheetCells;

// stream: the workbook stream as the check of the file took it out of its
// compound file (xlscheck.h), of one of the two forms the pass reads.
void readBiffSheet(std::string_view stream, const std::string &sheet, SheetCells &cells);

} // namespace sheetreader
