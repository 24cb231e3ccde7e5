#pragma once
// The password that the login remembers ("&Salva password"). It lives in the
// desktop's secret store (the keyring of the user's session), never in the
// settings file. Where no secret store answers, the password is simply not
// remembered.
#include <QString>

class SecretStore
{
public:
    virtual ~SecretStore() = default;
    // True when the store answered; strValue is empty when it holds nothing.
    virtual bool read(const QString &strKey, QString &strValue) = 0;
    virtual bool write(const QString &strKey, const QString &strValue) = 0;
    // True when the store answered (also when it held nothing).
    virtual bool remove(const QString &strKey) = 0;
};

// Installs the store (nullptr: back to the desktop's secret store). Tests
// install one of their own.
void mSetSecretStore(SecretStore *store);
SecretStore *mpSecretStore();

// The remembered password; false (and the empty text) when there is none or
// the store does not answer. pblnStoreAnswered, when given, tells the two
// apart.
bool mblnReadSavedPassword(QString &strPassword, bool *pblnStoreAnswered = nullptr);
// True when a secret store answers, so that a password can be remembered.
bool mblnSecretStoreAnswers();
// Remembers the password; false when the store does not answer.
bool mblnWriteSavedPassword(const QString &strPassword);
// Forgets the password.
void mForgetSavedPassword();
