#pragma once
// The workbook stream of an old binary workbook encrypted as its FILEPASS
// record says, decrypted when it was saved with the password Excel uses
// when the user gives none ("VelvetSweatshop": a workbook whose structure
// alone is protected, which Excel and LibreOffice open without asking):
// XOR obfuscation (Excel 5 to 2003), RC4 with MD5 (Excel 97 and 2000) and
// RC4 of CryptoAPI with SHA-1 (Excel 2002 and later), each as Office's
// binary documents define it. Every record's kind and length are left
// clear, as are the records read before the key is known or by other
// programs without it (BOF, FILEPASS, USREXCL, FILELOCK, INTERFACEHDR,
// RRDINFO, RRDHEAD) and the place of each sheet in BOUNDSHEET; the rest of
// every record is decrypted, to the stream's end. A workbook of any other
// password, or of an encryption of no such kind, is refused as protected
// (passwordProtected, refusal.h).
#include <cstddef>
#include <string>
#include <string_view>

namespace sheetreader {

// The password Excel uses when the user gives none; as Office's hashes
// take it, its UTF-16 units, little-endian.
inline constexpr std::u16string_view kDefaultPassword = u"VelvetSweatshop";
std::string defaultPasswordBytes();

// stream: the workbook stream; filePass: where its FILEPASS record starts
// (its kind and length within the stream); blnBiff8: of Excel 97 and
// later, else of Excel 5 and 95. The stream decrypted, of its length.
// Throws ReadRefusal.
std::string decryptedStream(std::string_view stream, std::size_t filePass, bool blnBiff8);

} // namespace sheetreader
