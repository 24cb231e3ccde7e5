// The .xls check of the compound file and its records
// (admin/sheetreader/xlscheck.cpp), the decryption of a workbook saved
// without a password of the user's (xlscrypt.cpp), then the pass over the
// records of Excel 97 and later and of Excel 5 and 95 (xlsrecords.cpp).
#include "fuzztarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzing::readWorkbook(sheetreader::WorkbookForm::Xls, std::string(), fuzzing::bytesOf(data, size));
    return 0;
}
