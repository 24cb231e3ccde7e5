#pragma once
// The encryption of an old binary workbook as Excel applies it when saved
// with a password to open: XOR obfuscation, RC4 with MD5, RC4 of CryptoAPI
// with SHA-1 (of 40 or 128 bits), each as Office's binary documents define
// them, with the hashes of Qt and an RC4 of the test's own, so that the
// reader's decryption is held to a writer it does not share code with.
// "VelvetSweatshop" is the password Excel uses when the user gives none.
#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

#include <array>
#include <cstdint>

enum class XlsEncryption { Xor, Rc4, CryptoApi40, CryptoApi128 };

namespace xlsencryptor {

inline std::uint32_t le16At(const QByteArray &b, qsizetype at)
{
    return std::uint32_t(quint8(b[at])) | std::uint32_t(quint8(b[at + 1])) << 8;
}

inline QByteArray le16Of(std::uint32_t v)
{
    return QByteArray{1, char(v & 0xFF)} + char((v >> 8) & 0xFF);
}

inline QByteArray le32Of(std::uint32_t v)
{
    return le16Of(v & 0xFFFF) + le16Of(v >> 16);
}

// RC4 as Schneier gives it.
class Rc4
{
public:
    explicit Rc4(const QByteArray &key)
    {
        for (int i = 0; i < 256; ++i)
            m_s[i] = std::uint8_t(i);
        for (int i = 0, j = 0; i < 256; ++i) {
            j = (j + m_s[i] + quint8(key[i % key.size()])) & 0xFF;
            std::swap(m_s[i], m_s[j]);
        }
    }
    std::uint8_t next()
    {
        m_i = (m_i + 1) & 0xFF;
        m_j = (m_j + m_s[m_i]) & 0xFF;
        std::swap(m_s[m_i], m_s[m_j]);
        return m_s[(m_s[m_i] + m_s[m_j]) & 0xFF];
    }
    QByteArray crypt(QByteArray b)
    {
        for (char &c : b)
            c = char(quint8(c) ^ next());
        return b;
    }

private:
    std::array<std::uint8_t, 256> m_s{};
    int m_i = 0, m_j = 0;
};

inline QByteArray utf16(const QString &password)
{
    QByteArray b;
    for (const QChar ch : password)
        b += le16Of(ch.unicode());
    return b;
}

inline QByteArray hashOf(QCryptographicHash::Algorithm a, const QByteArray &b)
{
    return QCryptographicHash::hash(b, a);
}

// The key of block n of the stream (1,024 bytes each).
inline QByteArray blockKey(XlsEncryption kind, const QByteArray &base, std::uint32_t n)
{
    if (kind == XlsEncryption::Rc4)
        return hashOf(QCryptographicHash::Md5, base.left(5) + le32Of(n));
    const QByteArray h = hashOf(QCryptographicHash::Sha1, base + le32Of(n));
    return kind == XlsEncryption::CryptoApi40 ? h.left(5) + QByteArray(11, '\0') : h.left(16);
}

// XOR obfuscation: the password's verifier, key and array of 16 bytes.
inline std::uint32_t xorVerifier(const QByteArray &p)
{
    std::uint32_t v = 0;
    QByteArray bytes = QByteArray(1, char(p.size())) + p;
    for (qsizetype i = bytes.size(); i-- > 0;)
        v = (((v & 0x4000) ? 1 : 0) | ((v * 2) & 0x7FFF)) ^ quint8(bytes[i]);
    return v ^ 0xCE4B;
}

inline std::uint32_t xorKey(const QByteArray &p)
{
    static const std::uint16_t initial[15] = {0xE1F0, 0x1D0F, 0xCC9C, 0x84C0, 0x110C, 0x0E10, 0xF1CE, 0x313E,
                                              0x1872, 0xE139, 0xD40F, 0x84F9, 0x280C, 0xA96A, 0x4EC3};
    // Each row of seven the one before it shifted, 0x1021 folded in on
    // the bit shifted out.
    static const std::uint16_t rowStarts[15] = {0xAEFC, 0x7B61, 0x4563, 0x0375, 0xD849, 0x6F45, 0xEB23, 0x47D3,
                                                0xB861, 0x45A0, 0xAA51, 0x76B4, 0x3730, 0x3331, 0x1021};
    std::uint16_t matrix[105];
    for (int r = 0; r < 15; ++r) {
        std::uint32_t v = rowStarts[r];
        for (int k = 0; k < 7; ++k) {
            matrix[r * 7 + k] = std::uint16_t(v);
            v = ((v << 1) & 0xFFFF) ^ ((v & 0x8000) ? 0x1021 : 0);
        }
    }
    std::uint32_t key = initial[p.size() - 1];
    int element = 104;
    for (qsizetype i = p.size(); i-- > 0;) {
        std::uint32_t ch = quint8(p[i]);
        for (int bit = 0; bit < 7; ++bit, --element, ch <<= 1)
            if (ch & 0x40)
                key ^= matrix[element];
    }
    return key;
}

inline std::uint8_t ror(std::uint8_t v, int n)
{
    return std::uint8_t(v >> n | v << (8 - n));
}

inline std::array<std::uint8_t, 16> xorArray(const QByteArray &p)
{
    static const std::uint8_t pad[15] = {0xBB, 0xFF, 0xFF, 0xBA, 0xFF, 0xFF, 0xB9, 0x80,
                                         0x00, 0xBE, 0x0F, 0x00, 0xBF, 0x0F, 0x00};
    const std::uint32_t key = xorKey(p);
    const std::uint8_t high = std::uint8_t(key >> 8), low = std::uint8_t(key);
    std::array<std::uint8_t, 16> a{};
    const auto xr = [](std::uint8_t x, std::uint8_t y) { return ror(std::uint8_t(x ^ y), 1); };
    qsizetype i = p.size();
    if (i % 2 == 1) {
        a[i] = xr(pad[0], high);
        --i;
        a[i] = xr(quint8(p[p.size() - 1]), low);
    }
    while (i > 0) {
        --i;
        a[i] = xr(quint8(p[i]), high);
        --i;
        a[i] = xr(quint8(p[i]), low);
    }
    for (qsizetype at = 15, padAt = 15 - p.size(); padAt > 0;) {
        a[at--] = xr(pad[padAt--], high);
        a[at--] = xr(pad[padAt--], low);
    }
    return a;
}

inline bool clearKind(std::uint32_t type)
{
    return type == 0x0809 || type == 0x002F || type == 0x0194 || type == 0x0195 || type == 0x00E1 || type == 0x0196
        || type == 0x0138;
}

} // namespace xlsencryptor

// The workbook stream given (its globals first, a BOF of Excel 97 and
// later, or blnBiff5 of Excel 5 and 95, XOR alone), encrypted with the
// password: its FILEPASS after the globals' BOF, each sheet's place in
// BOUNDSHEET moved by it, every record after it encrypted but for those
// left clear.
inline QByteArray mEncryptedXlsStream(QByteArray stream, XlsEncryption kind, const QString &password,
                                      bool blnBiff5 = false)
{
    using namespace xlsencryptor;
    const QByteArray salt = QByteArray::fromHex("0123456789abcdeffedcba9876543210");
    const QByteArray verifier = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    QByteArray filePass, base;
    const QByteArray ascii = password.toLatin1();
    if (kind == XlsEncryption::Xor) {
        filePass = (blnBiff5 ? QByteArray() : le16Of(0)) + le16Of(xorKey(ascii)) + le16Of(xorVerifier(ascii));
    } else if (kind == XlsEncryption::Rc4) {
        const QByteArray h0 = hashOf(QCryptographicHash::Md5, utf16(password));
        QByteArray joined;
        for (int i = 0; i < 16; ++i)
            joined += h0.left(5) + salt;
        base = hashOf(QCryptographicHash::Md5, joined);
        // The verifier, then its hash, in one run of block 0's key stream.
        Rc4 rc4(blockKey(kind, base, 0));
        const QByteArray sealed = rc4.crypt(verifier);
        filePass = le16Of(1) + le16Of(1) + le16Of(1) + salt + sealed
            + rc4.crypt(hashOf(QCryptographicHash::Md5, verifier));
    } else {
        base = hashOf(QCryptographicHash::Sha1, salt + utf16(password));
        Rc4 rc4(blockKey(kind, base, 0));
        const QByteArray sealed = rc4.crypt(verifier);
        const QByteArray header = le32Of(0x04) + le32Of(0) + le32Of(0x6801) + le32Of(0x8004)
            + le32Of(kind == XlsEncryption::CryptoApi40 ? 40 : 128) + le32Of(1) + le32Of(0) + le32Of(0)
            + utf16("Microsoft Base Cryptographic Provider v1.0") + le16Of(0);
        filePass = le16Of(1) + le16Of(2) + le16Of(2) + le32Of(0x04) + le32Of(quint32(header.size())) + header
            + le32Of(16) + salt + sealed + le32Of(20)
            + rc4.crypt(hashOf(QCryptographicHash::Sha1, verifier));
    }
    const QByteArray record = le16Of(0x002F) + le16Of(quint32(filePass.size())) + filePass;
    const qsizetype first = 4 + le16At(stream, 2);
    // The sheets' places, then the record in.
    for (qsizetype at = first, depth = 1; at + 4 <= stream.size() && depth > 0;) {
        const std::uint32_t type = le16At(stream, at), length = le16At(stream, at + 2);
        if (type == 0x0085) {
            const std::uint32_t place = le16At(stream, at + 4) | le16At(stream, at + 6) << 16;
            stream.replace(at + 4, 4, le32Of(place + quint32(record.size())));
        }
        depth += type == 0x0809 ? 1 : type == 0x000A ? -1 : 0;
        at += 4 + length;
    }
    stream.insert(first, record);
    const std::array<std::uint8_t, 16> xorBytes = xorArray(ascii);
    for (qsizetype at = first + record.size(); at + 4 <= stream.size();) {
        const std::uint32_t type = le16At(stream, at), length = le16At(stream, at + 2);
        const qsizetype body = at + 4;
        if (!clearKind(type)) {
            for (qsizetype i = type == 0x0085 ? 4 : 0; i < qsizetype(length); ++i) {
                const qsizetype offset = body + i;
                const std::uint8_t plain = quint8(stream[offset]);
                if (kind == XlsEncryption::Xor) {
                    const std::uint8_t rotated = std::uint8_t(plain << 5 | plain >> 3);
                    stream[offset] = char(rotated ^ xorBytes[(body + length + i) % 16]);
                } else {
                    // The key stream of the byte's block, from the block's start.
                    Rc4 rc4(blockKey(kind, base, std::uint32_t(offset / 1024)));
                    std::uint8_t k = 0;
                    for (qsizetype n = offset / 1024 * 1024; n <= offset; ++n)
                        k = rc4.next();
                    stream[offset] = char(plain ^ k);
                }
            }
        }
        at += 4 + length;
    }
    return stream;
}
