#pragma once
// The reading of one table of an OpenDocument spreadsheet (its
// "content.xml") into its cells, walked here rather than by the library so
// that every cell keeps its column (merged and covered cells, repeats) and
// is taken as its text (celltext.h): a text cell as the user sees it, its
// paragraphs on lines of their own ("\n"), its runs of blanks, tabs and line
// breaks kept; a number, percentage, currency amount, date, time or boolean
// by its value (a percentage as "22%"). Throws ReadRefusal.
#include <QStringView>

#include <string>

namespace sheetreader {

class SheetCells;
class ZipArchive;

void readOdsSheet(const ZipArchive &zip, const std::string &sheet, SheetCells &cells);

// A date of the ISO form the OpenDocument and the Office Open XML files
// write ("2025-03-05", "2025-03-05T14:30:00", with a fraction or a zone
// after it) as its text; false for one of another shape.
bool isoDateText(QStringView value, std::string &out);

} // namespace sheetreader
