#pragma once
// The reading of one sheet of an Office Open XML workbook (".xlsx") into its
// cells, walked here: the workbook names the sheet and, through its
// relationships, the sheet's part, its shared texts and its styles; the
// styles tell what each cell format shows of a number (a date, a time, a
// percentage); then the sheet's cells go to the cells kept in the order
// the part gives them, each taken as its text (celltext.h): a shared or
// inline text as it is written (its runs joined, its phonetic guide left
// out), a number by its format, a boolean, an error as the spreadsheet
// shows it ("#DIV/0!"), a date of the ISO form, a formula by the result
// the file holds for it. Every part is inflated a piece at a time as it is
// read. Throws ReadRefusal.
#include <string>

namespace sheetreader {

class SheetCells;
class ZipArchive;

void readXlsxSheet(const ZipArchive &zip, const std::string &sheet, SheetCells &cells);

} // namespace sheetreader
