#include "xlscrypt.h"

#include "refusal.h"

#include <nettle/arcfour.h>
#include <nettle/md5.h>
#include <nettle/sha1.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

namespace sheetreader {

std::string defaultPasswordBytes()
{
    std::string out;
    for (const char16_t u : kDefaultPassword) {
        out += char(u & 0xFF);
        out += char(u >> 8);
    }
    return out;
}

namespace {

constexpr std::size_t kBlock = 1024;  // the bytes of the stream each RC4 key covers

std::uint32_t le16(std::string_view b, std::size_t at)
{
    return std::uint32_t(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

std::uint32_t le32(std::string_view b, std::size_t at)
{
    return le16(b, at) | le16(b, at + 2) << 16;
}

// The records whose bodies are never encrypted.
bool clearRecord(std::uint32_t type)
{
    switch (type) {
    case 0x0809:  // BOF
    case 0x002F:  // FILEPASS
    case 0x0194:  // USREXCL
    case 0x0195:  // FILELOCK
    case 0x00E1:  // INTERFACEHDR
    case 0x0196:  // RRDINFO
    case 0x0138:  // RRDHEAD
        return true;
    default:
        return false;
    }
}

// What decrypts the bytes of the stream, record by record in their order.
class Cipher
{
public:
    virtual ~Cipher() = default;
    // The body of the record whose body starts at `at` in the stream, of
    // body.size() bytes, of which the first `clear` stay as they are.
    virtual void decrypt(std::size_t at, std::string &stream, std::size_t length, std::size_t clear) = 0;
};

// ---- XOR obfuscation

std::uint8_t rotateRight(std::uint8_t v, int n)
{
    return std::uint8_t(v >> n | v << (8 - n));
}

class XorCipher : public Cipher
{
public:
    // key and verifier: those FILEPASS gives.
    XorCipher(std::uint32_t key, std::uint32_t verifier)
    {
        const std::string password = asciiPassword();
        if (verifier != passwordVerifier(password) || key != xorKey(password))
            throw passwordProtected();
        xorArray(password, key);
    }

    void decrypt(std::size_t at, std::string &stream, std::size_t length, std::size_t clear) override
    {
        // The array's place at a record's first byte: by the record's place
        // and length.
        std::size_t index = (at + length) % 16;
        for (std::size_t i = 0; i < length; ++i, index = (index + 1) % 16) {
            if (i < clear)
                continue;
            char &c = stream[at + i];
            c = char(rotateRight(std::uint8_t(std::uint8_t(c) ^ m_array[index]), 5));
        }
    }

private:
    static std::string asciiPassword()
    {
        std::string out;
        for (const char16_t u : kDefaultPassword)
            out += char(u);
        return out;
    }

    static std::uint32_t passwordVerifier(const std::string &password)
    {
        std::uint32_t v = 0;
        const auto step = [&](std::uint8_t byte) { v = ((v >> 14 & 1) | (v << 1 & 0x7FFF)) ^ byte; };
        for (std::size_t i = password.size(); i-- > 0;)
            step(std::uint8_t(password[i]));
        step(std::uint8_t(password.size()));
        return v ^ 0xCE4B;
    }

    static std::uint32_t xorKey(const std::string &password)
    {
        static constexpr std::uint16_t kInitial[15] = {0xE1F0, 0x1D0F, 0xCC9C, 0x84C0, 0x110C, 0x0E10, 0xF1CE, 0x313E,
                                                       0x1872, 0xE139, 0xD40F, 0x84F9, 0x280C, 0xA96A, 0x4EC3};
        static constexpr std::uint16_t kMatrix[105] = {
            0xAEFC, 0x4DD9, 0x9BB2, 0x2745, 0x4E8A, 0x9D14, 0x2A09, 0x7B61, 0xF6C2, 0xFDA5, 0xEB6B, 0xC6F7, 0x9DCF,
            0x2BBF, 0x4563, 0x8AC6, 0x05AD, 0x0B5A, 0x16B4, 0x2D68, 0x5AD0, 0x0375, 0x06EA, 0x0DD4, 0x1BA8, 0x3750,
            0x6EA0, 0xDD40, 0xD849, 0xA0B3, 0x5147, 0xA28E, 0x553D, 0xAA7A, 0x44D5, 0x6F45, 0xDE8A, 0xAD35, 0x4A4B,
            0x9496, 0x390D, 0x721A, 0xEB23, 0xC667, 0x9CEF, 0x29FF, 0x53FE, 0xA7FC, 0x5FD9, 0x47D3, 0x8FA6, 0x0F6D,
            0x1EDA, 0x3DB4, 0x7B68, 0xF6D0, 0xB861, 0x60E3, 0xC1C6, 0x93AD, 0x377B, 0x6EF6, 0xDDEC, 0x45A0, 0x8B40,
            0x06A1, 0x0D42, 0x1A84, 0x3508, 0x6A10, 0xAA51, 0x4483, 0x8906, 0x022D, 0x045A, 0x08B4, 0x1168, 0x76B4,
            0xED68, 0xCAF1, 0x85C3, 0x1BA7, 0x374E, 0x6E9C, 0x3730, 0x6E60, 0xDCC0, 0xA9A1, 0x4363, 0x86C6, 0x1DAD,
            0x3331, 0x6662, 0xCCC4, 0x89A9, 0x0373, 0x06E6, 0x0DCC, 0x1021, 0x2042, 0x4084, 0x8108, 0x1231, 0x2462,
            0x48C4};
        std::uint32_t key = kInitial[password.size() - 1];
        std::size_t element = 104;
        for (std::size_t i = password.size(); i-- > 0;) {
            std::uint32_t ch = std::uint8_t(password[i]);
            for (int bit = 0; bit < 7; ++bit, --element, ch <<= 1)
                if (ch & 0x40)
                    key ^= kMatrix[element];
        }
        return key;
    }

    void xorArray(const std::string &password, std::uint32_t key)
    {
        static constexpr std::uint8_t kPad[15] = {0xBB, 0xFF, 0xFF, 0xBA, 0xFF, 0xFF, 0xB9, 0x80,
                                                  0x00, 0xBE, 0x0F, 0x00, 0xBF, 0x0F, 0x00};
        const std::uint8_t high = std::uint8_t(key >> 8), low = std::uint8_t(key & 0xFF);
        const auto xorRor = [](std::uint8_t a, std::uint8_t b) { return rotateRight(std::uint8_t(a ^ b), 1); };
        std::size_t index = password.size();
        if (index % 2 == 1) {
            m_array[index] = xorRor(kPad[0], high);
            --index;
            m_array[index] = xorRor(std::uint8_t(password.back()), low);
        }
        while (index > 0) {
            --index;
            m_array[index] = xorRor(std::uint8_t(password[index]), high);
            --index;
            m_array[index] = xorRor(std::uint8_t(password[index]), low);
        }
        index = 15;
        for (std::size_t pad = 15 - password.size(); pad > 0;) {
            m_array[index--] = xorRor(kPad[pad--], high);
            m_array[index--] = xorRor(kPad[pad--], low);
        }
    }

    std::array<std::uint8_t, 16> m_array{};
};

// ---- RC4, a key for each block of the stream

class Rc4Cipher : public Cipher
{
public:
    void decrypt(std::size_t at, std::string &stream, std::size_t length, std::size_t clear) override
    {
        for (std::size_t i = 0; i < length;) {
            const std::size_t offset = at + i;
            const std::size_t inBlock = std::min(length - i, kBlock - offset % kBlock);
            seek(offset);
            std::uint8_t run[kBlock];
            std::memcpy(run, stream.data() + offset, inBlock);
            std::uint8_t out[kBlock];
            arcfour_crypt(&m_rc4, inBlock, out, run);
            m_at += inBlock;
            // The bytes left clear take their part of the key stream too.
            for (std::size_t k = 0; k < inBlock; ++k)
                if (i + k >= clear)
                    stream[offset + k] = char(out[k]);
            i += inBlock;
        }
    }

protected:
    // The key of a block (its number from the stream's start), as long as
    // the encryption's.
    virtual std::string blockKey(std::uint32_t block) const = 0;

    // The key stream of block 0 decrypts the verifier and then its hash.
    bool verified(std::string_view verifier, std::string_view hash, bool blnSha1)
    {
        const std::string key = blockKey(0);
        arcfour_ctx rc4;
        arcfour_set_key(&rc4, key.size(), reinterpret_cast<const std::uint8_t *>(key.data()));
        std::uint8_t plain[16], plainHash[20], digest[20];
        arcfour_crypt(&rc4, 16, plain, reinterpret_cast<const std::uint8_t *>(verifier.data()));
        arcfour_crypt(&rc4, hash.size(), plainHash, reinterpret_cast<const std::uint8_t *>(hash.data()));
        if (blnSha1) {
            sha1_ctx sha;
            sha1_init(&sha);
            sha1_update(&sha, 16, plain);
            sha1_digest(&sha, SHA1_DIGEST_SIZE, digest);
        } else {
            md5_ctx md5;
            md5_init(&md5);
            md5_update(&md5, 16, plain);
            md5_digest(&md5, MD5_DIGEST_SIZE, digest);
        }
        return std::memcmp(digest, plainHash, hash.size()) == 0;
    }

private:
    // The key stream at the stream's offset, from a block's key.
    void seek(std::size_t offset)
    {
        const std::uint32_t block = std::uint32_t(offset / kBlock);
        if (!m_blnKeyed || block != m_block || offset < m_at) {
            const std::string key = blockKey(block);
            arcfour_set_key(&m_rc4, key.size(), reinterpret_cast<const std::uint8_t *>(key.data()));
            m_block = block;
            m_at = std::size_t(block) * kBlock;
            m_blnKeyed = true;
        }
        std::uint8_t skipped[kBlock] = {};
        if (offset > m_at) {
            const std::size_t n = offset - m_at;
            arcfour_crypt(&m_rc4, n, skipped, skipped);
            m_at = offset;
        }
    }

    arcfour_ctx m_rc4{};
    std::uint32_t m_block = 0;
    std::size_t m_at = 0;
    bool m_blnKeyed = false;
};

std::string le32Bytes(std::uint32_t v)
{
    return {char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24 & 0xFF)};
}

// RC4 of Office's binary documents: MD5 of the password, truncated to 40
// bits and hashed again with the salt, then with each block's number.
class Md5Rc4 : public Rc4Cipher
{
public:
    Md5Rc4(std::string_view salt, std::string_view verifier, std::string_view hash)
    {
        const std::string password = defaultPasswordBytes();
        std::uint8_t h0[MD5_DIGEST_SIZE];
        md5_ctx md5;
        md5_init(&md5);
        md5_update(&md5, password.size(), reinterpret_cast<const std::uint8_t *>(password.data()));
        md5_digest(&md5, MD5_DIGEST_SIZE, h0);
        md5_init(&md5);
        for (int i = 0; i < 16; ++i) {
            md5_update(&md5, 5, h0);
            md5_update(&md5, salt.size(), reinterpret_cast<const std::uint8_t *>(salt.data()));
        }
        md5_digest(&md5, MD5_DIGEST_SIZE, m_base);
        if (!verified(verifier, hash, false))
            throw passwordProtected();
    }

protected:
    std::string blockKey(std::uint32_t block) const override
    {
        const std::string number = le32Bytes(block);
        std::uint8_t key[MD5_DIGEST_SIZE];
        md5_ctx md5;
        md5_init(&md5);
        md5_update(&md5, 5, m_base);
        md5_update(&md5, 4, reinterpret_cast<const std::uint8_t *>(number.data()));
        md5_digest(&md5, MD5_DIGEST_SIZE, key);
        return std::string(reinterpret_cast<const char *>(key), MD5_DIGEST_SIZE);
    }

private:
    std::uint8_t m_base[MD5_DIGEST_SIZE] = {};
};

// RC4 of CryptoAPI: SHA-1 of the salt and the password, then with each
// block's number, the key of the size the header gives (of 40 bits, made
// 128 with zeros).
class CryptoApiRc4 : public Rc4Cipher
{
public:
    CryptoApiRc4(std::uint32_t keyBits, std::string_view salt, std::string_view verifier, std::string_view hash)
        : m_keyBytes(keyBits == 0 ? 5 : keyBits / 8)
    {
        const std::string password = defaultPasswordBytes();
        sha1_ctx sha;
        sha1_init(&sha);
        sha1_update(&sha, salt.size(), reinterpret_cast<const std::uint8_t *>(salt.data()));
        sha1_update(&sha, password.size(), reinterpret_cast<const std::uint8_t *>(password.data()));
        sha1_digest(&sha, SHA1_DIGEST_SIZE, m_base);
        if (!verified(verifier, hash, true))
            throw passwordProtected();
    }

protected:
    std::string blockKey(std::uint32_t block) const override
    {
        const std::string number = le32Bytes(block);
        std::uint8_t key[SHA1_DIGEST_SIZE];
        sha1_ctx sha;
        sha1_init(&sha);
        sha1_update(&sha, SHA1_DIGEST_SIZE, m_base);
        sha1_update(&sha, 4, reinterpret_cast<const std::uint8_t *>(number.data()));
        sha1_digest(&sha, SHA1_DIGEST_SIZE, key);
        std::string out(reinterpret_cast<const char *>(key), m_keyBytes);
        if (m_keyBytes == 5)
            out.resize(16, '\0');
        return out;
    }

private:
    std::size_t m_keyBytes;
    std::uint8_t m_base[SHA1_DIGEST_SIZE] = {};
};

// The cipher FILEPASS's body names, its key checked against the default
// password; an encryption of no kind known, or a body too short for its
// kind, is refused as protected.
std::unique_ptr<Cipher> cipherOf(std::string_view b, bool blnBiff8)
{
    if (!blnBiff8) {  // Excel 5 and 95: XOR alone, no kind given
        if (b.size() < 4)
            throw passwordProtected();
        return std::make_unique<XorCipher>(le16(b, 0), le16(b, 2));
    }
    if (b.size() < 6)
        throw passwordProtected();
    const std::uint32_t type = le16(b, 0);
    if (type == 0x0000)
        return std::make_unique<XorCipher>(le16(b, 2), le16(b, 4));
    const std::uint32_t major = le16(b, 2), minor = le16(b, 4);
    if (type != 0x0001)
        throw passwordProtected();
    if (major == 1 && minor == 1) {
        if (b.size() < 6 + 48)
            throw passwordProtected();
        return std::make_unique<Md5Rc4>(b.substr(6, 16), b.substr(22, 16), b.substr(38, 16));
    }
    if (major < 2 || major > 4 || minor != 2 || b.size() < 14)
        throw passwordProtected();
    // The header (after its flags and size), then the verifier: the salt's
    // size and salt, the verifier, the hash's size and hash.
    const std::uint32_t headerSize = le32(b, 10);
    if (headerSize < 32 || headerSize > b.size() - 14)
        throw passwordProtected();
    const std::string_view header = b.substr(14, headerSize), verifier = b.substr(14 + headerSize);
    const std::uint32_t algorithm = le32(header, 8), hash = le32(header, 12), keyBits = le32(header, 16);
    if (algorithm != 0x6801 || (hash != 0x8004 && hash != 0)
        || (keyBits != 0 && (keyBits < 40 || keyBits > 128 || keyBits % 8 != 0)) || verifier.size() < 4 + 16 + 16 + 4 + 20 || le32(verifier, 0) != 16 || le32(verifier, 36) != 20)
        throw passwordProtected();
    return std::make_unique<CryptoApiRc4>(keyBits, verifier.substr(4, 16), verifier.substr(20, 16),
                                          verifier.substr(40, 20));
}

} // namespace

std::string decryptedStream(std::string_view stream, std::size_t filePass, bool blnBiff8)
{
    const std::size_t filePassLength = le16(stream, filePass + 2);
    const std::unique_ptr<Cipher> cipher = cipherOf(stream.substr(filePass + 4, filePassLength), blnBiff8);
    std::string out(stream);
    // Every record after FILEPASS, as far as the records hold to the
    // stream; the check that follows refuses one that does not.
    for (std::size_t at = filePass + 4 + filePassLength; at + 4 <= out.size();) {
        const std::uint32_t type = le16(out, at), length = le16(out, at + 2);
        if (at + 4 + length > out.size())
            break;
        if (!clearRecord(type))
            cipher->decrypt(at + 4, out, length, type == 0x0085 ? 4 : 0);  // BOUNDSHEET: the sheet's place
        at += 4 + length;
    }
    return out;
}

} // namespace sheetreader
