/*
 * Turns a password into a self-describing text and checks typed passwords against it. Protecting
 * draws a salt, derives a 32-byte key with PBKDF2 and joins mark, iterations, salt and key with
 * "$". Matching parses that text and repeats the derivation with the stored salt and iterations,
 * so changing the default count leaves stored values usable. Text that does not parse is compared
 * as a plain password.
 */
#include "core/password.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>

namespace {

// About a quarter of a second per hash here: paid once per login or change.
constexpr int kIterations = 100000;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// Upper limit for a count read from a stored value, since the time of one match grows with it.
constexpr int kMaxIterations = 10000000;
const QLatin1StringView kMark("pbkdf2");

QByteArray randomSalt()
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator *rng = QRandomGenerator::system();
    for (int i = 0; i < kSaltBytes; ++i)
        salt[i] = char(rng->bounded(256));
    return salt;
}

struct Protected
{
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

// When this returns false, out may already hold the iterations, so use it only after true.
bool parse(const QString &strStored, Protected &out)
{
    // The base64 alphabet has no "$", so a well-formed value splits into exactly four parts.
    const QStringList parts = strStored.split(u'$');
    if (parts.size() != 4 || parts[0] != kMark)
        return false;
    bool ok = false;
    out.iterations = parts[1].toInt(&ok);
    if (!ok || out.iterations < 1 || out.iterations > kMaxIterations)
        return false;
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(parts[3].toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !hash || salt.decoded.isEmpty() || hash.decoded.size() != kHashBytes)
        return false;
    out.salt = salt.decoded;
    out.hash = hash.decoded;
    return true;
}

// Equal contents in a time that does not depend on where they differ.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

QByteArray mbytPbkdf2Sha256(const QByteArray &bytPassword, const QByteArray &bytSalt,
                            int intIterations, int intKeyLength)
{
    constexpr int kBlock = 64;
    constexpr int kDigest = 32;
    // HMAC key: hashed when longer than a block, padded with zeros.
    QByteArray key = bytPassword.size() > kBlock
                         ? QCryptographicHash::hash(bytPassword, QCryptographicHash::Sha256)
                         : bytPassword;
    // At most 64 bytes get here, so the pad length is never negative: a 70-byte password has
    // become a 32-byte digest and gets 32 zeros.
    key.append(QByteArray(kBlock - key.size(), '\0'));
    QByteArray ipad(kBlock, '\0'), opad(kBlock, '\0');
    for (int i = 0; i < kBlock; ++i) {
        ipad[i] = char(key[i] ^ 0x36);
        opad[i] = char(key[i] ^ 0x5c);
    }
    QCryptographicHash inner(QCryptographicHash::Sha256), outer(QCryptographicHash::Sha256);
    auto hmac = [&](QByteArrayView data) {
        inner.reset();
        inner.addData(ipad);
        inner.addData(data);
        outer.reset();
        outer.addData(opad);
        outer.addData(inner.resultView());
        return QByteArray(outer.resultView().toByteArray());
    };

    QByteArray out;
    // Each block adds 32 bytes: a 40-byte key takes two blocks and the truncate cuts 64 back to
    // 40.
    for (quint32 block = 1; out.size() < intKeyLength; ++block) {
        QByteArray first = bytSalt;
        // The block number follows the salt with its high byte first: block 1 appends 0, 0, 0, 1.
        first.append(char(block >> 24)).append(char(block >> 16)).append(char(block >> 8)).append(char(block));
        QByteArray u = hmac(first);
        QByteArray t = u;
        // Starts at 1 because the HMAC over salt and block number is already the first iteration.
        for (int i = 1; i < intIterations; ++i) {
            u = hmac(u);
            for (int j = 0; j < kDigest; ++j)
                t[j] = char(t[j] ^ u[j]);
        }
        out.append(t);
    }
    out.truncate(intKeyLength);
    return out;
}

QString mstrProtectPassword(const QString &strPassword)
{
    const QByteArray salt = randomSalt();
    const QByteArray hash = mbytPbkdf2Sha256(strPassword.toUtf8(), salt, kIterations, kHashBytes);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kMark)
        .arg(kIterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

bool mblnIsProtectedPassword(const QString &strStored)
{
    Protected p;
    return parse(strStored, p);
}

bool mblnPasswordMatches(const QString &strStored, const QString &strTyped)
{
    Protected p;
    if (!parse(strStored, p))
        return strStored == strTyped;
    return sameBytes(mbytPbkdf2Sha256(strTyped.toUtf8(), p.salt, p.iterations, kHashBytes), p.hash);
}

// Only the form counts: a protected value with another iteration count is not reported.
bool mblnPasswordNeedsRehash(const QString &strStored) { return !mblnIsProtectedPassword(strStored); }
