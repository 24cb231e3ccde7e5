#pragma once
// The protected form of the login account's password: a salted one-way hash
// (PBKDF2 with HMAC-SHA256) written as one self-describing text,
//     "pbkdf2$<iterations>$<salt, base64>$<hash, base64>"
// longer than any plain password (at most 20 characters) and marked by its
// "pbkdf2$" prefix, so that it is never taken for a password stored as plain
// text by earlier versions. The empty password is stored in protected form
// too. The login, the first-run account window and the account management
// window share these routines.
#include <QByteArray>
#include <QString>

// The protected form of strPassword, with a fresh random salt.
QString mstrProtectPassword(const QString &strPassword);

// True when strStored is in protected form (prefix and well-formed fields).
bool mblnIsProtectedPassword(const QString &strStored);

// True when strTyped matches the stored value: a protected value when the
// typed password hashed with the stored salt and iterations gives the stored
// hash; any other value when it equals the typed text unchanged (letter case
// included).
bool mblnPasswordMatches(const QString &strStored, const QString &strTyped);

// True when a stored value that matched should be written again in protected
// form (a plain password of an earlier version).
bool mblnPasswordNeedsRehash(const QString &strStored);

// PBKDF2-HMAC-SHA256 (RFC 8018) of the given password bytes and salt.
QByteArray mbytPbkdf2Sha256(const QByteArray &bytPassword, const QByteArray &bytSalt,
                            int intIterations, int intKeyLength);
