#pragma once
// The reading of one sheet of a workbook into its cells, each taken as its
// text (celltext.h): ".xlsx" (xlsxsheet.h) and ".ods" (odssheet.h) by
// their own walks, once the archive has been checked (zipcheck.h); ".xls",
// once the file has been checked (xlscheck.h), by the pass over its records
// (xlsrecords.h); the forms before Excel 5 are refused. The sheet is the
// first whose name matches, in any case. Throws ReadRefusal.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace sheetreader {

class SheetCells;
class ZipArchive;

enum class WorkbookForm { Xlsx, Ods, Xls };

// The sheet of the workbook at path (bytes: the whole file, which alone is
// read) read into the
// stream of its cells (sheetpipe.h) after its first line, handed to flush
// as it is put together: each row as soon as it is complete; a file whose
// rows are out of their order is read again whole, and its cells sent
// again once read. maxEntry and maxTotal bound the parts of an archive
// (zipcheck.h); read is called once the cells are read, before the end of
// the stream goes out.
void readWorkbookSheet(WorkbookForm form, const std::string &path, std::string_view bytes, const std::string &sheet,
                       int intMaxColumns, const std::function<void(std::string &)> &flush, std::uint64_t maxEntry,
                       std::uint64_t maxTotal, const std::function<void()> &read = {});

// bytes: the whole file, already checked as zip; blnOds the OpenDocument
// form, else the Office Open XML one.
void readZipWorkbook(std::string_view bytes, const ZipArchive &zip, bool blnOds, const std::string &sheet,
                     SheetCells &cells);
// bytes: the whole file (in xlsrecords.cpp).
void readXls(std::string_view bytes, const std::string &sheet, SheetCells &cells);

// A sheet's name in the workbook (UTF-8) matches the one asked for, in any
// case.
bool sameSheet(std::string_view name, const std::string &sheet);
// The refusal of a sound workbook that has no such sheet.
[[noreturn]] void noSheet(const std::string &sheet);

// A cell reference in the A1 form ("B3", "$B$3", "Foglio!B3") as row and
// column from 0; throws ReadRefusal for one that is not a reference or lies
// beyond the sheet's 16,384 columns and 1,048,576 rows.
void resolveA1(std::string_view address, int &row, int &column);

} // namespace sheetreader
