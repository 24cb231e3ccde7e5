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
// the file holds for it. Every part is read through expat as it is
// inflated a piece at a time (saxfeed.h), each name by its namespace, in
// the transitional form of SpreadsheetML and in the strict one alike, by
// the rules of Markup Compatibility: an extension's element (x14:, x15:)
// is never taken for the form's own of the same local name, and the
// relationships are matched by their types in either form. The day the
// dates count from is the workbook's own workbookPr's. A number shows the
// zeros its format pads it with ("00000": "00184"); a date of the ISO form
// (t="d") is a date, a date and its time, or a time of day alone as it
// holds. Throws ReadRefusal.
#include <string>

namespace sheetreader {

class SheetCells;
class ZipArchive;

void readXlsxSheet(const ZipArchive &zip, const std::string &sheet, SheetCells &cells);

} // namespace sheetreader
