#pragma once
// The zip package of an .xlsx saved with a password, decrypted when the
// password is the one Excel uses when the user gives none
// ("VelvetSweatshop": a workbook whose structure alone is protected, which
// Excel and LibreOffice open without asking). Its EncryptionInfo says how
// the package was encrypted, in either of Office's two forms: the standard
// one (AES of 128, 192 or 256 bits in ECB, its key from SHA-1 over 50,000
// rounds) and the agile one (an XML description: AES in CBC, the key from
// SHA-1, SHA-256, SHA-384 or SHA-512 over the rounds it gives, the package
// in segments of 4096 bytes, checked by the HMAC its description gives).
// A package of any other password, or of an encryption of any other kind,
// is refused as protected (passwordProtected, refusal.h); an
// EncryptionInfo that holds no sound description or asks for more rounds
// than any writer uses, and a package altered after it was saved, as
// damaged.
#include <functional>
#include <string>
#include <string_view>

namespace sheetreader {

// info: the EncryptionInfo stream; package: what gives the
// EncryptedPackage stream, asked for once the password is known to open
// it. The package decrypted, as long as it declares, which is never longer
// than its stream. Throws ReadRefusal.
std::string decryptedPackage(std::string_view info, const std::function<std::string()> &package);

} // namespace sheetreader
