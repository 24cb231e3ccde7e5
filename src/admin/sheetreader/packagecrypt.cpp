#include "packagecrypt.h"

#include "progress.h"
#include "refusal.h"
#include "xlscrypt.h"

#include <expat.h>
#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/hmac.h>
#include <nettle/nettle-meta.h>
#include <nettle/sha1.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace sheetreader {

namespace {

// The most rounds of the password's hash a package may ask for: Excel
// writes 100,000; more than this would only keep the reader busy.
constexpr std::uint64_t kMostRounds = 10'000'000;
constexpr std::size_t kSegment = 4096;       // the bytes of an agile package under one IV
constexpr std::size_t kAesBlock = 16;
constexpr std::size_t kLongestInfo = 1 << 20;  // an agile description is a few KB
constexpr std::size_t kLongestValue = 8192;  // a value of the description, in base64

[[noreturn]] void damaged(const std::string &why)
{
    throw ReadRefusal("Il file non si può leggere: " + why);
}

[[noreturn]] void damagedInfo()
{
    damaged("la descrizione della sua cifratura è danneggiata.");
}

std::uint32_t le32(std::string_view b, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(b[at + std::size_t(i)]);
    return v;
}

std::string le32Bytes(std::uint32_t v)
{
    return {char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24 & 0xFF)};
}

const std::uint8_t *data(std::string_view s)
{
    return reinterpret_cast<const std::uint8_t *>(s.data());
}

std::uint8_t *data(std::string &s)
{
    return reinterpret_cast<std::uint8_t *>(s.data());
}

// ---- Hashes and AES, from nettle

std::string hashOf(const nettle_hash &hash, std::initializer_list<std::string_view> parts)
{
    std::vector<std::uint8_t> ctx(hash.context_size);
    hash.init(ctx.data());
    for (const std::string_view part : parts)
        hash.update(ctx.data(), part.size(), data(part));
    std::string digest(hash.digest_size, '\0');
    hash.digest(ctx.data(), digest.size(), data(digest));
    return digest;
}

// The password's hash: of the salt and the password, then `rounds` times
// of the round's number and the hash before it. The rounds count as the
// reader's work.
std::string passwordHash(const nettle_hash &hash, std::string_view salt, std::uint64_t rounds)
{
    std::string round = le32Bytes(0) + hashOf(hash, {salt, defaultPasswordBytes()});
    std::vector<std::uint8_t> ctx(hash.context_size);
    for (std::uint64_t i = 0; i < rounds; ++i) {
        std::memcpy(round.data(), le32Bytes(std::uint32_t(i)).data(), 4);
        hash.init(ctx.data());
        hash.update(ctx.data(), round.size(), data(round));
        hash.digest(ctx.data(), hash.digest_size, data(round) + 4);
        if (i % 64 == 63)
            worked();
    }
    return round.substr(4);
}

// bytes of the length asked for: cut, or filled with 0x36.
std::string sized(std::string bytes, std::size_t length)
{
    bytes.resize(length, '\x36');
    return bytes;
}

class Aes
{
public:
    explicit Aes(std::string_view key)
    {
        m_cipher = key.size() == 16 ? &nettle_aes128 : key.size() == 24 ? &nettle_aes192 : &nettle_aes256;
        if (key.size() != m_cipher->key_size)
            throw passwordProtected();
        m_ctx.resize(m_cipher->context_size);
        m_cipher->set_decrypt_key(m_ctx.data(), data(key));
    }

    // In ECB, block by block; of whole blocks.
    std::string ecb(std::string_view encrypted) const
    {
        std::string plain(encrypted);
        m_cipher->decrypt(m_ctx.data(), plain.size(), data(plain), data(plain));
        return plain;
    }

    // In CBC from iv (of a block); of whole blocks.
    std::string cbc(std::string_view iv, std::string_view encrypted) const
    {
        std::string plain(encrypted), chain(iv);
        cbc_decrypt(m_ctx.data(), m_cipher->decrypt, kAesBlock, data(chain), plain.size(), data(plain), data(plain));
        return plain;
    }

private:
    const nettle_cipher *m_cipher = nullptr;
    mutable std::vector<std::uint8_t> m_ctx;
};

// The package's declared size (its first eight bytes), held to the bytes
// it holds encrypted after them, which fill whole blocks of AES.
std::size_t declaredSize(std::string_view package)
{
    if (package.size() < 8)
        damaged("il suo contenuto cifrato è più corto di quanto dichiari.");
    const std::uint64_t size = std::uint64_t(le32(package, 0)) | std::uint64_t(le32(package, 4)) << 32;
    if (size > package.size() - 8 || (size + kAesBlock - 1) / kAesBlock * kAesBlock > package.size() - 8)
        damaged("il suo contenuto cifrato è più corto di quanto dichiari.");
    return std::size_t(size);
}

std::size_t wholeBlocks(std::size_t size)
{
    return (size + kAesBlock - 1) / kAesBlock * kAesBlock;
}

// ---- The standard encryption: a binary header and verifier.

std::string standardPackage(std::string_view info, const std::function<std::string()> &stream)
{
    // After the version: the flags, the header's size, the header, the verifier.
    if (info.size() < 12)
        damagedInfo();
    const std::uint32_t flags = le32(info, 4), headerSize = le32(info, 8);
    if (headerSize < 32 || headerSize > info.size() - 12)
        damagedInfo();
    const std::string_view header = info.substr(12, headerSize), verifier = info.substr(12 + headerSize);
    // Of CryptoAPI and AES, the key in the file (no external provider).
    constexpr std::uint32_t kCryptoApi = 0x04, kExternal = 0x10, kAesFlag = 0x20;
    if ((flags & kExternal) || !(flags & kCryptoApi) || !(flags & kAesFlag))
        throw passwordProtected();
    const std::uint32_t algorithm = le32(header, 8), hashAlgorithm = le32(header, 12), keyBits = le32(header, 16);
    const std::uint32_t expectedBits = algorithm == 0x660E ? 128 : algorithm == 0x660F ? 192 : algorithm == 0x6610 ? 256 : 0;
    if (expectedBits == 0 || (hashAlgorithm != 0x8004 && hashAlgorithm != 0))
        throw passwordProtected();
    if (keyBits != expectedBits)
        damagedInfo();
    // The salt's size and salt, the verifier, the hash's size and the
    // hash, encrypted in two blocks.
    if (verifier.size() < 4 + 16 + 16 + 4 + 32 || le32(verifier, 0) != 16 || le32(verifier, 36) != SHA1_DIGEST_SIZE)
        damagedInfo();
    const std::string_view salt = verifier.substr(4, 16);

    const std::string finalHash = hashOf(nettle_sha1, {passwordHash(nettle_sha1, salt, 50'000), le32Bytes(0)});
    const auto derived = [&](char fill) {
        std::string buffer(64, fill);
        for (std::size_t i = 0; i < finalHash.size(); ++i)
            buffer[i] = char(buffer[i] ^ finalHash[i]);
        return hashOf(nettle_sha1, {buffer});
    };
    const Aes aes(std::string_view(derived('\x36') + derived('\x5C')).substr(0, keyBits / 8));
    const std::string plainVerifier = aes.ecb(verifier.substr(20, 16));
    if (aes.ecb(verifier.substr(40, 32)).substr(0, SHA1_DIGEST_SIZE) != hashOf(nettle_sha1, {plainVerifier}))
        throw passwordProtected();

    const std::string package = stream();
    const std::size_t size = declaredSize(package);
    std::string plain;
    plain.reserve(wholeBlocks(size));
    for (std::size_t at = 0; at < size; at += kSegment) {
        plain += aes.ecb(package.substr(8 + at, std::min(kSegment, wholeBlocks(size - at))));
        worked();
    }
    plain.resize(size);
    return plain;
}

// ---- The agile encryption: an XML description.

constexpr std::string_view kEncryptionNs = "http://schemas.microsoft.com/office/2006/encryption";
constexpr std::string_view kPasswordNs = "http://schemas.microsoft.com/office/2006/keyEncryptor/password";

// What keyData (of the package) or the password's encryptedKey says.
struct KeyParameters
{
    bool blnSeen = false;
    std::string salt, cipher, chaining, hash;
    std::uint64_t saltSize = 0, blockSize = 0, keyBits = 0, hashSize = 0, spinCount = 0;
    std::string verifierInput, verifierValue, keyValue;  // of encryptedKey alone
    std::string hmacKey, hmacValue;                      // of dataIntegrity alone
};

struct Description
{
    KeyParameters keyData, password, integrity;
    bool blnBad = false;
};

std::string fromBase64(std::string_view text, bool &blnBad)
{
    if (text.size() > kLongestValue) {
        blnBad = true;
        return {};
    }
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    std::string out(BASE64_DECODE_LENGTH(text.size()), '\0');
    std::size_t length = out.size();
    if (!base64_decode_update(&ctx, &length, data(out), text.size(), reinterpret_cast<const char *>(data(text)))
        || !base64_decode_final(&ctx))
        blnBad = true;
    out.resize(length);
    return out;
}

std::uint64_t number(std::string_view text, bool &blnBad)
{
    std::uint64_t v = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || text.size() > 12)
        blnBad = true;
    return v;
}

void XMLCALL startElement(void *user, const XML_Char *name, const XML_Char **attributes)
{
    auto &d = *static_cast<Description *>(user);
    const std::string_view qualified(name);
    const auto bar = qualified.find('|');
    if (bar == std::string_view::npos)
        return;
    const std::string_view ns = qualified.substr(0, bar), local = qualified.substr(bar + 1);
    KeyParameters *p = nullptr;
    if (ns == kEncryptionNs && local == "keyData")
        p = &d.keyData;
    else if (ns == kPasswordNs && local == "encryptedKey")
        p = &d.password;
    else if (ns == kEncryptionNs && local == "dataIntegrity")
        p = &d.integrity;
    if (!p)
        return;
    if (p->blnSeen)
        d.blnBad = true;
    p->blnSeen = true;
    using Number = std::uint64_t KeyParameters::*;
    using Text = std::string KeyParameters::*;
    static constexpr std::pair<std::string_view, Number> kNumbers[] = {
        {"saltSize", &KeyParameters::saltSize}, {"blockSize", &KeyParameters::blockSize},
        {"keyBits", &KeyParameters::keyBits},   {"hashSize", &KeyParameters::hashSize},
        {"spinCount", &KeyParameters::spinCount}};
    static constexpr std::pair<std::string_view, Text> kNames[] = {{"cipherAlgorithm", &KeyParameters::cipher},
                                                                   {"cipherChaining", &KeyParameters::chaining},
                                                                   {"hashAlgorithm", &KeyParameters::hash}};
    static constexpr std::pair<std::string_view, Text> kBinary[] = {
        {"saltValue", &KeyParameters::salt},
        {"encryptedVerifierHashInput", &KeyParameters::verifierInput},
        {"encryptedVerifierHashValue", &KeyParameters::verifierValue},
        {"encryptedKeyValue", &KeyParameters::keyValue},
        {"encryptedHmacKey", &KeyParameters::hmacKey},
        {"encryptedHmacValue", &KeyParameters::hmacValue}};
    for (std::size_t i = 0; attributes[i] && attributes[i + 1]; i += 2) {
        const std::string_view key(attributes[i]), value(attributes[i + 1]);
        for (const auto &[name, member] : kNumbers)
            if (key == name)
                p->*member = number(value, d.blnBad);
        for (const auto &[name, member] : kNames)
            if (key == name)
                p->*member = value;
        for (const auto &[name, member] : kBinary)
            if (key == name)
                p->*member = fromBase64(value, d.blnBad);
    }
}

// A description declaring a document type (and with it entities) is none
// Office writes: refused, no entity expanded.
void XMLCALL startDoctype(void *user, const XML_Char *, const XML_Char *, const XML_Char *, int)
{
    static_cast<Description *>(user)->blnBad = true;
}

Description parsedDescription(std::string_view xml)
{
    if (xml.size() > kLongestInfo)
        damagedInfo();
    Description d;
    XML_Parser parser = XML_ParserCreateNS(nullptr, '|');
    if (!parser)
        damagedInfo();
    XML_SetUserData(parser, &d);
    XML_SetStartElementHandler(parser, startElement);
    XML_SetStartDoctypeDeclHandler(parser, startDoctype);
    const bool blnParsed = XML_Parse(parser, xml.data(), int(xml.size()), XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree(parser);
    if (!blnParsed || d.blnBad || !d.keyData.blnSeen)
        damagedInfo();
    return d;
}

// The hash the description names, of the size it declares; nothing for a
// hash the reader does not know.
const nettle_hash *hashNamed(const KeyParameters &p)
{
    const nettle_hash *hash = p.hash == "SHA1" ? &nettle_sha1
        : p.hash == "SHA256"                   ? &nettle_sha256
        : p.hash == "SHA384"                   ? &nettle_sha384
        : p.hash == "SHA512"                   ? &nettle_sha512
                                               : nullptr;
    if (!hash || p.cipher != "AES" || p.chaining != "ChainingModeCBC")
        throw passwordProtected();
    if (p.hashSize != hash->digest_size || p.blockSize != kAesBlock
        || (p.keyBits != 128 && p.keyBits != 192 && p.keyBits != 256) || p.salt.empty() || p.salt.size() != p.saltSize)
        damagedInfo();
    return hash;
}

std::string agilePackage(std::string_view info, const std::function<std::string()> &stream)
{
    if (info.size() < 8 || le32(info, 4) != 0x40)
        damagedInfo();
    // The description, of the NULs a writer may pad its stream with.
    std::string_view xml = info.substr(8);
    while (!xml.empty() && xml.back() == '\0')
        xml.remove_suffix(1);
    const Description d = parsedDescription(xml);
    // No key encrypted with a password (a certificate's alone): no password opens it.
    if (!d.password.blnSeen)
        throw passwordProtected();
    const KeyParameters &pw = d.password, &kd = d.keyData;
    const nettle_hash &pwHash = *hashNamed(pw), &kdHash = *hashNamed(kd);
    if (pw.spinCount > kMostRounds)
        damaged("la sua cifratura chiede più ripetizioni di quante ne usi qualunque programma.");
    if (pw.verifierInput.size() < pw.saltSize || pw.verifierInput.size() % kAesBlock != 0
        || pw.verifierValue.size() < pw.hashSize || pw.verifierValue.size() % kAesBlock != 0
        || pw.keyValue.size() < kd.keyBits / 8 || pw.keyValue.size() % kAesBlock != 0)
        damagedInfo();

    const std::string hashed = passwordHash(pwHash, pw.salt, pw.spinCount);
    const std::string iv = sized(pw.salt, kAesBlock);
    // Each value of the password's key encrypted under a key of its own.
    const auto decrypted = [&](std::string_view blockKey, std::string_view value) {
        const Aes aes(sized(hashOf(pwHash, {hashed, blockKey}), pw.keyBits / 8));
        return aes.cbc(iv, value);
    };
    const std::string input = decrypted("\xFE\xA7\xD2\x76\x3B\x4B\x9E\x79", pw.verifierInput).substr(0, pw.saltSize);
    const std::string value = decrypted("\xD7\xAA\x0F\x6D\x30\x61\x34\x4E", pw.verifierValue).substr(0, pw.hashSize);
    if (hashOf(pwHash, {input}) != value)
        throw passwordProtected();
    const Aes aes(decrypted("\x14\x6E\x0B\xE7\xAB\xAC\xD0\xD6", pw.keyValue).substr(0, kd.keyBits / 8));

    // A value of the package's key, under the IV of the package's salt and
    // of the value's block key (or of a segment's number).
    const auto ivOf = [&](std::string_view blockKey) { return sized(hashOf(kdHash, {kd.salt, blockKey}), kAesBlock); };

    // The package, its integrity checked first where the description gives
    // its HMAC: of the whole stream, under the key the description holds.
    const std::string package = stream();
    const KeyParameters &in = d.integrity;
    if (in.blnSeen) {
        if (in.hmacKey.size() < kd.hashSize || in.hmacKey.size() % kAesBlock != 0 || in.hmacValue.size() < kd.hashSize
            || in.hmacValue.size() % kAesBlock != 0)
            damagedInfo();
        const std::string key = aes.cbc(ivOf("\x5F\xB2\xAD\x01\x0C\xB9\xE1\xF6"), in.hmacKey).substr(0, kd.hashSize);
        const std::string expected =
            aes.cbc(ivOf("\xA0\x67\x7F\x02\xB2\x2C\x84\x33"), in.hmacValue).substr(0, kd.hashSize);
        std::vector<std::uint8_t> outer(kdHash.context_size), inner(kdHash.context_size), state(kdHash.context_size);
        hmac_set_key(outer.data(), inner.data(), state.data(), &kdHash, key.size(), data(std::string_view(key)));
        for (std::size_t at = 0; at < package.size(); at += kSegment) {
            const std::string_view piece = std::string_view(package).substr(at, kSegment);
            hmac_update(state.data(), &kdHash, piece.size(), data(piece));
            worked();
        }
        std::string digest(kdHash.digest_size, '\0');
        hmac_digest(outer.data(), inner.data(), state.data(), &kdHash, digest.size(), data(digest));
        if (digest != expected)
            damaged("il suo contenuto cifrato è stato alterato dopo che è stato salvato.");
    }
    const std::size_t size = declaredSize(package);
    std::string plain;
    plain.reserve(wholeBlocks(size));
    for (std::size_t at = 0, segment = 0; at < size; at += kSegment, ++segment) {
        plain += aes.cbc(ivOf(le32Bytes(std::uint32_t(segment))), package.substr(8 + at, std::min(kSegment, wholeBlocks(size - at))));
        worked();
    }
    plain.resize(size);
    return plain;
}

} // namespace

std::string decryptedPackage(std::string_view info, const std::function<std::string()> &package)
{
    if (info.size() < 8)
        damagedInfo();
    const std::uint32_t version = le32(info, 0), major = version & 0xFFFF, minor = version >> 16;
    if (minor == 2 && major >= 2 && major <= 4)
        return standardPackage(info, package);
    if (major == 4 && minor == 4)
        return agilePackage(info, package);
    // The extensible encryption, or a version of none of the forms.
    throw passwordProtected();
}

} // namespace sheetreader
