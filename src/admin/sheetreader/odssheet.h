#pragma once
// The reading of one table of an OpenDocument spreadsheet (its
// "content.xml") into its cells, walked here rather than by the library so
// that every cell keeps its column (merged and covered cells, repeats) and
// is taken as its text (celltext.h) as the spreadsheet program shows it: a
// text cell with every blank, tab and line feed its paragraphs hold, its
// paragraphs on lines of their own ("\n"); a number by its cell's data
// style (of the cell's own style, else of its column's default one, found
// through the styles' parents down to "Default", in the content's
// automatic styles and in "styles.xml"): a percentage ("22%"), a date, a
// time of day, a duration past a day ([h]), a boolean, else the number (a
// whole number under a style that pads its whole part with zeros with them,
// "00184"); a style that shows a plain number leaves a value of another
// type (a percentage, a currency amount, a date, a time, a boolean) as its
// type shows it. A file saved with a password (its manifest gives its
// parts encrypted) is refused as such. Throws ReadRefusal.
#include "celltext.h"

#include <QStringView>

#include <string>

namespace sheetreader {

class SheetCells;
class ZipArchive;

void readOdsSheet(const ZipArchive &zip, const std::string &sheet, SheetCells &cells);

// A date of the ISO form the OpenDocument and the Office Open XML files
// write ("2025-03-05", "2025-03-05T14:30:00", with a fraction or a zone
// after it) as its text; false for one of another shape. Shown by a
// format of another kind than a date's (a time of day, an elapsed time, a
// percentage), as that format shows the serial day number the date is in
// the workbook (bln1904: its dates counted from 1904).
bool isoDateText(QStringView value, std::string &out, FormatKind kind = FormatKind::Date, bool bln1904 = false);

} // namespace sheetreader
