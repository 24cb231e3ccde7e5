// The .xls check of the compound file and its records
// (admin/sheetreader/xlscheck.cpp), then the pass over the records of Excel
// 97 and later and of Excel 5 and 95 (xlsrecords.cpp) or, for a workbook
// stream of another version, FreeXL, which opens the file by its path: the
// bytes lie in a file in memory.
#include "fuzztarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes = fuzzing::bytesOf(data, size);
    const fuzzing::MemoryFile file(bytes);
    fuzzing::readWorkbook(sheetreader::WorkbookForm::Xls, file.path(), bytes);
    return 0;
}
