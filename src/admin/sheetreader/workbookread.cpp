#include "workbookread.h"

#include "celltext.h"
#include "odssheet.h"
#include "packagecrypt.h"
#include "progress.h"
#include "refusal.h"
#include "sheetcells.h"
#include "xlscheck.h"
#include "xlsxsheet.h"
#include "zipcheck.h"

#include "admin/data/sheetpipe.h"

#include <QString>


#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace sheetreader {

bool sameSheet(std::string_view name, const std::string &sheet)
{
    return QString::compare(QString::fromUtf8(name.data(), qsizetype(name.size())), QString::fromStdString(sheet),
                            Qt::CaseInsensitive)
        == 0;
}

void noSheet(const std::string &sheet)
{
    throw ReadRefusal("Il foglio '" + sheet + "' non esiste.");
}

namespace {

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

// A flat OpenDocument spreadsheet (.fods: the document in one XML file, no
// archive) given as an .ods: refused as what it is, for the user to save it
// as an .ods, rather than as an archive that is not one. Its root element,
// office:document, stands near the start, after the declaration and maybe
// a comment or two.
void refuseFlatOds(std::string_view bytes)
{
    std::string_view head = bytes.substr(0, 4096);
    if (head.substr(0, 3) == "\xEF\xBB\xBF")
        head.remove_prefix(3);
    const std::size_t first = head.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos || head[first] != '<' || head.find(":document") == std::string_view::npos
        || head.find("urn:oasis:names:tc:opendocument:xmlns:office:1.0") == std::string_view::npos)
        return;
    throw ReadRefusal("Il file non si può leggere: è un foglio di calcolo OpenDocument in un solo file XML (.fods), "
                      "una forma che il programma non legge: salvarlo come foglio di calcolo .ods.");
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

void readWorkbookSheet(WorkbookForm form, [[maybe_unused]] const std::string &path, std::string_view bytes, const std::string &sheet,
                       int intMaxColumns, const std::function<void(std::string &)> &flush, std::uint64_t maxEntry,
                       std::uint64_t maxTotal, const std::function<void()> &read)
{
    std::optional<ZipArchive> zip;
    if (form == WorkbookForm::Ods)
        refuseFlatOds(bytes);
    // A workbook of the zip forms saved with a password is a compound file
    // of its encrypted package, no archive: an .xlsx that Excel encrypted
    // with no password of the user's is read from its package decrypted.
    std::string decrypted;
    if (form != WorkbookForm::Xls && encryptedPackage(bytes)) {
        if (form != WorkbookForm::Xlsx)
            throw passwordProtected();
        decrypted = decryptedPackage(compoundStream(bytes, u"ENCRYPTIONINFO"),
                                     [&] { return compoundStream(bytes, u"ENCRYPTEDPACKAGE"); });
        bytes = decrypted;
    }
    if (form != WorkbookForm::Xls)
        zip.emplace(bytes, maxEntry, maxTotal);
    const auto readInto = [&](SheetCells &cells) {
        if (form == WorkbookForm::Xls)
            readXls(bytes, sheet, cells);
        else
            readZipWorkbook(bytes, *zip, form == WorkbookForm::Ods, sheet, cells);
        if (read)
            read();
        cells.finish();
    };
    try {
        SheetCells cells(intMaxColumns, flush);
        readInto(cells);
    } catch (const RowsOutOfOrder &) {
        SheetCells cells(intMaxColumns, flush, true);
        readInto(cells);
    }
}

} // namespace sheetreader
