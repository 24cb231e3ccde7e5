#include "admin/data/accountstore.h"

#include "core/password.h"

#include <QStringList>

namespace {

AccountResult failed(const DbError &err)
{
    AccountResult r;
    r.status = AccountResult::Failed;
    r.error = err;
    return r;
}

AccountResult withStatus(AccountResult::Status status)
{
    AccountResult r;
    r.status = status;
    return r;
}

AccountResult readOne(const DbConn &conn, const QString &sql, const QVariantList &params, AccountRecord &account)
{
    DbRows rows;
    DbError err;
    const bool found = dbQuery(conn, sql, params, rows, err);
    if (err.failed())
        return failed(err);
    if (!found)
        return withStatus(AccountResult::NotFound);
    account.key = rows.number(0, 0);
    account.userName = rows.text(1, 0);
    account.passwordHash = rows.text(2, 0);
    account.blnHasPassword = !rows.at(2, 0).isNull();
    return withStatus(AccountResult::Found);
}

// The typed password is the account's: a row that stores no password is
// nobody's account.
bool passwordMatches(const AccountRecord &account, const QString &typed)
{
    return account.blnHasPassword && mblnPasswordMatches(account.passwordHash, typed);
}

} // namespace

AccountResult AccountStore::findByUserName(const DbConn &conn, const QString &userName, AccountRecord &account)
{
    return readOne(conn,
                   QStringLiteral("SELECT I_CodAccount, A_AccUserName, A_AccPassword FROM tb_account WHERE ")
                       + mstrTextEquals(QStringLiteral("A_AccUserName"), 1),
                   {userName}, account);
}

AccountResult AccountStore::findFirst(const DbConn &conn, AccountRecord &account)
{
    return readOne(conn, QStringLiteral("SELECT I_CodAccount, A_AccUserName, A_AccPassword FROM tb_account"), {},
                   account);
}

AccountResult AccountStore::update(const DbConn &conn, qint64 key, const AccountChange &change)
{
    QStringList sets;
    QVariantList values;
    if (change.userName) {
        sets << QStringLiteral("A_AccUserName = ?");
        values << *change.userName;
    }
    if (change.password) {
        sets << QStringLiteral("A_AccPassword = ?");
        values << mstrProtectPassword(*change.password);
    }
    if (sets.isEmpty())
        return withStatus(AccountResult::Saved);
    values << key;
    DbError err;
    if (!dbExec(conn,
                QStringLiteral("UPDATE tb_account SET ") + sets.join(QStringLiteral(", "))
                    + QStringLiteral(" WHERE I_CodAccount = ?"),
                values, err))
        return failed(err);
    return withStatus(AccountResult::Saved);
}

AccountResult AccountStore::writeFirstAccount(const QString &userName, const QString &password)
{
    DbConn conn;
    DbError err;
    if (!dbOpen(conn, err))
        return failed(err);
    AccountRecord account;
    const AccountResult found = findFirst(conn, account);
    if (found.status != AccountResult::Found)
        return found;
    return update(conn, account.key, AccountChange{userName, password});
}

AccountResult AccountStore::changeAccount(const QString &currentName, const QString &currentPassword,
                                          const AccountChange &change)
{
    DbConn conn;
    DbError err;
    if (!dbOpen(conn, err))
        return failed(err);
    AccountRecord account;
    const AccountResult found = findByUserName(conn, currentName, account);
    if (found.status == AccountResult::Failed)
        return found;
    if (found.status == AccountResult::NotFound || !passwordMatches(account, currentPassword))
        return withStatus(AccountResult::NotFound);
    return update(conn, account.key, change);
}

LoginResult AccountStore::checkLogin(const QString &userName, const QString &password)
{
    LoginResult result;
    DbConn conn;
    if (!dbOpen(conn, result.error))
        return result;
    AccountRecord account;
    const AccountResult found = findByUserName(conn, userName, account);
    if (found.status == AccountResult::Failed) {
        result.error = found.error;
        return result;
    }
    if (!readWorkingSettings(conn, result.settings, result.error))
        return result;

    const bool accepted
        = found.status == AccountResult::Found && passwordMatches(account, password);
    if (accepted && mblnPasswordNeedsRehash(account.passwordHash)) {
        AccountChange rehash;
        rehash.password = password;
        update(conn, account.key, rehash);
    }
    result.status = accepted ? LoginResult::Accepted : LoginResult::Refused;
    return result;
}

bool AccountStore::countAccounts(qint64 &count, DbError &error)
{
    count = 0;
    DbConn conn;
    if (!dbOpen(conn, error))
        return false;
    DbRows rows;
    dbQuery(conn, QStringLiteral("SELECT COUNT(*) FROM tb_account"), {}, rows, error);
    if (error.failed())
        return false;
    count = rows.isArray() && rows.rowCount() > 0 ? rows.number(0, 0) : 0;
    return true;
}
