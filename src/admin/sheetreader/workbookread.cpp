#include "workbookread.h"

#include "celltext.h"
#include "odssheet.h"
#include "progress.h"
#include "refusal.h"
#include "sheetcells.h"
#include "xlscheck.h"
#include "xlsrecords.h"
#include "xlsxsheet.h"
#include "zipcheck.h"

#include "admin/data/sheetpipe.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <freexl.h>


#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

namespace sheetreader {

bool sameSheet(std::string_view name, const std::string &sheet)
{
    return QString::compare(QString::fromUtf8(name.data(), qsizetype(name.size())), QString::fromStdString(sheet),
                            Qt::CaseInsensitive)
        == 0;
}

namespace {

[[noreturn]] void noSheet(const std::string &sheet)
{
    throw ReadRefusal("Il foglio '" + sheet + "' non esiste.");
}

// A date or time as the binary form's library gives it ("2025-03-05",
// "2025-03-05 14:30:00", "14:30:00") in the form of every other workbook;
// one of another shape as it is.
std::string xlsDateText(const char *text)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char end = 0;
    const int dated = std::sscanf(text, "%d-%d-%d %d:%d:%d%c", &year, &month, &day, &hour, &minute, &second, &end);
    if ((dated == 3 || dated == 6) && month >= 1 && month <= 12 && day >= 1 && day <= 31)
        return dateText(year, month, day, std::int64_t(hour) * 3600 + minute * 60 + second);
    if (std::sscanf(text, "%d:%d:%d%c", &hour, &minute, &second, &end) == 3)
        return timeText(std::int64_t(hour) * 3600 + minute * 60 + second);
    return text;
}

} // namespace

void resolveA1(std::string_view address, int &row, int &column)
{
    if (const auto bang = address.rfind('!'); bang != std::string_view::npos)
        address.remove_prefix(bang + 1);
    std::int64_t col = 0, r = 0;
    std::size_t i = 0;
    const auto bad = [&] {
        throw ReadRefusal("Il riferimento di cella '" + std::string(address.substr(0, 32))
                          + "' non è valido o va oltre i limiti del foglio.");
    };
    if (i < address.size() && address[i] == '$')
        ++i;
    const std::size_t colStart = i;
    for (; i < address.size(); ++i) {
        const char ch = address[i];
        int v = 0;
        if (ch >= 'A' && ch <= 'Z')
            v = ch - 'A' + 1;
        else if (ch >= 'a' && ch <= 'z')
            v = ch - 'a' + 1;
        else
            break;
        col = col * 26 + v;
        if (col > sheetpipe::kSheetColumns)
            bad();
    }
    if (i == colStart)
        bad();
    if (i < address.size() && address[i] == '$')
        ++i;
    const std::size_t rowStart = i;
    for (; i < address.size(); ++i) {
        const char ch = address[i];
        if (ch < '0' || ch > '9')
            bad();
        r = r * 10 + (ch - '0');
        if (r > sheetpipe::kSheetRows)
            bad();
    }
    if (i == rowStart || r == 0)
        bad();
    row = int(r - 1);
    column = int(col - 1);
}

void readZipWorkbook(std::string_view bytes, const ZipArchive &zip, bool blnOds, const std::string &sheet,
                     SheetCells &cells)
{
    (void)bytes;
    if (blnOds)
        readOdsSheet(zip, sheet, cells);
    else
        readXlsxSheet(zip, sheet, cells);
    // A damaged part of the workbook that the sheet does not need still
    // makes the file damaged.
    zip.checkRest();
}

[[noreturn]] void xlsUnreadable()
{
    throw ReadRefusal("Il file non si può leggere: è danneggiato o non è una cartella di lavoro Excel.");
}

void readXls(const std::string &path, std::string_view bytes, const std::string &sheet, SheetCells &cells)
{
    // The records are checked before the library trusts their lengths; the
    // workbook stream checked is the one the records are read from after.
    std::string copy;
    const std::string_view stream = checkXls(bytes, copy);
    const void *h = nullptr;
    if (const int rc = freexl_open(path.c_str(), &h); rc != FREEXL_OK) {
        if (h)
            freexl_close(h);
        if (rc == FREEXL_INSUFFICIENT_MEMORY)
            throw std::bad_alloc();
        xlsUnreadable();
    }
    struct Closer
    {
        const void *h;
        ~Closer() { freexl_close(h); }
    } closer{h};
    // A workbook whose sheets cannot all be named is damaged: only one that
    // names them all and not the one asked for lacks it.
    unsigned int count = 0;
    if (freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count == 0 || count > 0xFFFF)
        xlsUnreadable();
    int found = -1;
    for (unsigned int i = 0; i < count && found < 0; ++i) {
        const char *name = nullptr;
        if (freexl_get_worksheet_name(h, (unsigned short)i, &name) != FREEXL_OK || !name)
            xlsUnreadable();
        if (sameSheet(name, sheet))
            found = int(i);
    }
    if (found < 0)
        noSheet(sheet);
    if (freexl_select_active_worksheet(h, (unsigned short)found) != FREEXL_OK)
        xlsUnreadable();
    unsigned int nRows = 0;
    unsigned short nCols = 0;
    if (freexl_worksheet_dimensions(h, &nRows, &nCols) != FREEXL_OK)
        throw ReadRefusal("Le dimensioni del foglio '" + sheet + "' non si leggono.");
    if (nRows > 0 && nCols > 0)
        SheetCells::check(std::int64_t(nRows) - 1, std::int64_t(nCols) - 1);
    for (unsigned int r = 0; r < nRows; ++r) {
        for (unsigned short c = 0; c < nCols; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK)
                xlsUnreadable();
            switch (v.type) {
            case FREEXL_CELL_INT: cells.put(r, c, std::to_string(v.value.int_value)); break;
            case FREEXL_CELL_DOUBLE: cells.put(r, c, numberText(v.value.double_value)); break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                if (v.value.text_value && *v.value.text_value)
                    cells.put(r, c, v.value.text_value);
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                if (v.value.text_value && *v.value.text_value)
                    cells.put(r, c, xlsDateText(v.value.text_value));
                break;
            default: break;
            }
        }
    }
    // Formula results and booleans, which the library does not give.
    addXlsFormulaResults(stream, sheet, cells);
}

} // namespace sheetreader
