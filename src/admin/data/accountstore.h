#pragma once
// The login account: the row of tb_account whose user name and protected
// password the login checks, the first-run account window writes and the
// account management window changes. Nothing here shows anything: every
// routine answers with a result and leaves the message to its window.
//
// The user name is compared without regard to letter case, as the text
// collation of the data file does.
#include "core/db.h"
#include "core/settingsrow.h"

#include <QString>

#include <optional>

struct AccountRecord
{
    qint64 key = 0;
    QString userName;
    // The stored password: its protected form, or the plain text of an
    // earlier version until its first login.
    QString passwordHash;
    // False when the row stores no password at all (NULL): no typed password
    // matches it, not even the empty one.
    bool blnHasPassword = true;
};

// A change of the account: each part only when given; the password is given
// in plain text and stored in protected form.
struct AccountChange
{
    std::optional<QString> userName;
    std::optional<QString> password;
};

struct AccountResult
{
    enum Status {
        Saved,     // the change was written
        Found,     // the row was read
        NotFound,  // no account row, or no account with that name and password
        Failed,    // a connection or a statement failed: error says why
    };
    Status status = Failed;
    DbError error;
    bool ok() const { return status == Saved || status == Found; }
};

struct LoginResult
{
    enum Status { Accepted, Refused, Failed };
    Status status = Failed;
    DbError error;
    // The working settings of the settings row (read for every check, taken
    // only when Accepted).
    WorkingSettings settings;
};

class AccountStore
{
public:
    // On the caller's open connection.
    // The account of that user name.
    static AccountResult findByUserName(const DbConn &conn, const QString &userName, AccountRecord &account);
    // The first account row of the table (the one the first start renames).
    static AccountResult findFirst(const DbConn &conn, AccountRecord &account);
    // Writes the given parts of the change into the row of that key.
    static AccountResult update(const DbConn &conn, qint64 key, const AccountChange &change);

    // Each on a connection of its own.
    // The first start: the account row takes the user name and the password.
    // NotFound when the data file holds no account row.
    static AccountResult writeFirstAccount(const QString &userName, const QString &password);
    // The account of currentName, when currentPassword is its password, takes
    // the change. NotFound when the name or the password is wrong.
    static AccountResult changeAccount(const QString &currentName, const QString &currentPassword,
                                       const AccountChange &change);
    // The login: the account of userName is read, then the working settings;
    // Accepted when the password matches (a row without a password is
    // refused). A plain password of an earlier
    // version that matched is put into protected form (a failure of that
    // write leaves it as it was and is not reported).
    static LoginResult checkLogin(const QString &userName, const QString &password);
    // The number of account rows of the data file.
    static bool countAccounts(qint64 &count, DbError &error);
};
