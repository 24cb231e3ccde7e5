#pragma once
// What the binary form's library (FreeXL) passes over, read from the
// workbook's own records: the result of every formula (a number, by its
// cell format a date, a time or a percentage, a text from the record after
// it, a boolean, an error), the booleans, which the library gives as the
// numbers 1 and 0, the percentages, which it gives as bare numbers, and the
// dates and times, which it cuts to what their format shows.
// The cells are given after the library's, so that they take the place of
// its. Only the form of Excel 97 and later (BIFF8) is read so; every record
// is held to the stream's size. Throws ReadRefusal.
#include <string>
#include <string_view>

namespace sheetreader {

class SheetCells;

// stream: the workbook stream as the check of the file took it out of its
// compound file (xlscheck.h).
void addXlsFormulaResults(std::string_view stream, const std::string &sheet, SheetCells &cells);

} // namespace sheetreader
