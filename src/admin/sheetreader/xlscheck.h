#pragma once
// The old binary workbook (".xls"), checked before it is read. A file of
// the forms before Excel 5 (Excel 2, 3 and 4), or a workbook stream whose
// BOF gives a version of neither form read (Excel 5 and 95, Excel 97 and
// later), is refused as what it is. The compound file is read here as far
// as its workbook stream (every sector, chain and size held to the file;
// every entry of the directory taken by its kind and by its name as its
// length gives it, the stream found by that name in any case), and the
// records of the workbook's globals are held to the stream and, for the
// kinds read, to the least length of their kind and of the texts they
// hold; the pass over the records holds those of the sheet it reads alike
// (judgedRecord), and reads no other sheet. A file that fails is refused
// with the reason (ReadRefusal); a sound one gives its workbook stream,
// which the pass over its records reads (xlsrecords.h): within bytes, or
// put together in copy when its sectors lie apart.
#include <cstdint>
#include <string>
#include <string_view>

namespace sheetreader {

std::string_view checkXls(std::string_view bytes, std::string &copy);

// The record of the workbook stream at `at` (where at least its kind and
// length lie), held to the stream, to the longest length a record has and,
// for the kinds read, to the least length of its kind (blnBiff8: of Excel
// 97 and later): its kind and body. Throws ReadRefusal.
struct BiffRecord
{
    std::uint32_t type = 0;
    std::string_view body;
};
BiffRecord judgedRecord(std::string_view stream, std::size_t at, bool blnBiff8);

// The file is a compound file holding an encrypted package (its
// "EncryptionInfo" and "EncryptedPackage" streams), as Excel and
// LibreOffice save an .xlsx protected by a password.
bool encryptedPackage(std::string_view bytes);

// The first stream of that name (given in capitals) of the compound file,
// whole, held to the file as the workbook stream is. Throws ReadRefusal.
std::string compoundStream(std::string_view bytes, std::u16string_view capitals);

// The workbook stream is of Excel 97 and later, as the globals' BOF (its
// first record) says: the form every record of it is judged and read in,
// whatever the BOF of a sheet says.
bool biff8Stream(std::string_view stream);
// The same of Excel 5 and 95 (BIFF5 and BIFF7, of one version in the BOF).
bool biff5Stream(std::string_view stream);

} // namespace sheetreader
