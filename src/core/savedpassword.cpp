/*
 * Keeps one login password per settings group in a secret store, by default the desktop's keyring.
 * The password routines at the end build the key and go through mpSecretStore(), which picks the
 * store set by mSetSecretStore() or else the built-in one. The built-in store turns each
 * asynchronous job into a blocking call that reports plain success or failure.
 */
#include "core/savedpassword.h"

#include "core/globals.h"
#include "core/registry.h"

#include <QEventLoop>
#include <QPointer>

#include <qt6keychain/keychain.h>

#include <memory>

namespace {

// The secret store of the user's desktop session. Its jobs are asynchronous:
// each call waits for its job in a local event loop. The store's insecure
// fallback (a plain settings file) stays off.
class KeychainStore : public SecretStore
{
public:
    bool read(const QString &strKey, QString &strValue) override
    {
        strValue.clear();
        auto job = std::make_unique<QKeychain::ReadPasswordJob>(service());
        // The job would otherwise delete itself once finished; here the unique_ptr owns it, and
        // error() and textData() are still read afterwards.
        job->setAutoDelete(false);
        job->setInsecureFallback(false);
        job->setKey(strKey);
        // A missing entry counts as an answer, with strValue left empty; every other error returns
        // false.
        if (!run(job.get()))
            return job->error() == QKeychain::EntryNotFound;
        strValue = job->textData();
        return true;
    }

    bool write(const QString &strKey, const QString &strValue) override
    {
        auto job = std::make_unique<QKeychain::WritePasswordJob>(service());
        job->setAutoDelete(false);
        job->setInsecureFallback(false);
        job->setKey(strKey);
        job->setTextData(strValue);
        return run(job.get());
    }

    bool remove(const QString &strKey) override
    {
        auto job = std::make_unique<QKeychain::DeletePasswordJob>(service());
        job->setAutoDelete(false);
        job->setInsecureFallback(false);
        job->setKey(strKey);
        return run(job.get()) || job->error() == QKeychain::EntryNotFound;
    }

private:
    static QString service() { return QStringLiteral("MERVO"); }

    static bool run(QKeychain::Job *job)
    {
        QEventLoop loop;
        // Connected before start(), so that the signal cannot come before anything listens and
        // leave the loop waiting for good.
        QObject::connect(job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
        job->start();
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        return job->error() == QKeychain::NoError;
    }
};

KeychainStore g_keychain;
// Not owned: an installed store must outlive its use here, or be taken out again with nullptr.
SecretStore *g_store = nullptr;

// One entry per installed version, as the other settings.
QString entryKey() { return QStringLiteral("%1/Psw").arg(mstrRegGroup()); }

} // namespace

void mSetSecretStore(SecretStore *store) { g_store = store; }

SecretStore *mpSecretStore() { return g_store ? g_store : &g_keychain; }

bool mblnReadSavedPassword(QString &strPassword, bool *pblnStoreAnswered)
{
    strPassword.clear();
    QString value;
    const bool blnAnswered = mpSecretStore()->read(entryKey(), value);
    if (pblnStoreAnswered)
        *pblnStoreAnswered = blnAnswered;
    if (!blnAnswered || value.isEmpty())
        return false;
    strPassword = value;
    return true;
}

bool mblnSecretStoreAnswers()
{
    QString value;
    return mpSecretStore()->read(entryKey(), value);
}

bool mblnWriteSavedPassword(const QString &strPassword)
{
    return mpSecretStore()->write(entryKey(), strPassword);
}

void mForgetSavedPassword() { mpSecretStore()->remove(entryKey()); }
