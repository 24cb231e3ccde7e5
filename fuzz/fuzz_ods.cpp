// The .ods walk (admin/sheetreader/odssheet.cpp) after the archive's checks,
// as mervo-sheetreader reads the customers' sheet: a workbook file, or the
// parts of one (fuzztarget.h).
#include "fuzztarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray file = fuzzing::workbookOf(fuzzing::bytesOf(data, size));
    fuzzing::readWorkbook(sheetreader::WorkbookForm::Ods, std::string(),
                          std::string_view(file.constData(), std::size_t(file.size())));
    return 0;
}
