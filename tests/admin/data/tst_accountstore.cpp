// The account store: the first start's account, the change of name and
// password, the login check with its settings and the account count. Every
// routine answers with a result and shows nothing.
#include "admin/data/accountstore.h"
#include "core/db.h"
#include "core/globals.h"
#include "core/password.h"
#include "testharness.h"

#include <QTest>

namespace {

// The stored account rows as "name|password" (password as stored).
QStringList storedAccounts()
{
    // Sorted by key so the list has a fixed order. The text call takes the column first and the
    // row second. An account named mervo with an empty password gives the entry "mervo|".
    const DbRows rows = TestEnv::query("SELECT A_AccUserName, A_AccPassword FROM tb_account ORDER BY I_CodAccount");
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r)
        out << rows.text(0, r) + u'|' + rows.text(1, r);
    return out;
}

// Reads row 0 with neither a filter nor an order, so the answer is only definite while the table
// holds a single account.
QString storedPassword() { return TestEnv::query("SELECT A_AccPassword FROM tb_account").text(0, 0); }

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data
// supplies the rows for the slot of the same name, which then runs once per row. Each test builds
// its own TestEnv, so none relies on what another one left in the tables.
class TestAccountStore : public QObject
{
    Q_OBJECT
private slots:
    void firstAccountIsWrittenProtected();
    void firstAccountWithoutRow();
    void changeAccount_data();
    void changeAccount();
    void loginChecks_data();
    void loginChecks();
    void loginRehashesPlainPassword();
    void failuresCarryTheError();
    void countAccounts();
};

void TestAccountStore::firstAccountIsWrittenProtected()
{
    // Declared before the connection further down, so the environment outlives it: locals are
    // destroyed in reverse order.
    TestEnv env;
    const AccountResult r = AccountStore::writeFirstAccount("Mario", "Segreta");
    QCOMPARE(r.status, AccountResult::Saved);
    QVERIFY(!r.error.failed());
    const QString stored = storedPassword();
    QVERIFY(mblnIsProtectedPassword(stored));
    // The protected form differs from the typed text, so it is checked through the matching
    // function and not by comparing strings.
    QVERIFY(mblnPasswordMatches(stored, "Segreta"));

    DbConn conn;
    DbError err;
    QVERIFY(dbOpen(conn, err));
    AccountRecord account;
    // The name is found in any case.
    QCOMPARE(AccountStore::findByUserName(conn, "MARIO", account).status, AccountResult::Found);
    // Key 1 is the row that was there already: the first account is written over it and not added
    // as a second one.
    QCOMPARE(account.key, 1);
    QCOMPARE(account.userName, QString("Mario"));
    QCOMPARE(account.passwordHash, stored);
    QCOMPARE(AccountStore::findByUserName(conn, "Luigi", account).status, AccountResult::NotFound);
    QCOMPARE(env.messages().count(), 0);
}

void TestAccountStore::firstAccountWithoutRow()
{
    TestEnv env;
    TestEnv::exec("DELETE FROM tb_account");
    // With no row to overwrite the answer is NotFound, and the check below shows that no account
    // was inserted instead.
    QCOMPARE(AccountStore::writeFirstAccount("Mario", "").status, AccountResult::NotFound);
    QVERIFY(storedAccounts().isEmpty());
    QCOMPARE(env.messages().count(), 0);
}

void TestAccountStore::changeAccount_data()
{
    QTest::addColumn<QString>("currentName");
    QTest::addColumn<QString>("currentPassword");
    // An invalid QVariant stands for "leave as it is". An empty text could not, since QVariant("")
    // is valid and would ask for an empty password.
    QTest::addColumn<QVariant>("newName");      // invalid: not changed
    QTest::addColumn<QVariant>("newPassword");  // invalid: not changed
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("name");          // stored afterwards
    QTest::addColumn<QString>("password");      // one that matches afterwards

    // The status column is declared as int, and Qt Test insists that the streamed type matches the
    // column, hence int constants and not the enum values.
    const int saved = AccountResult::Saved, notFound = AccountResult::NotFound;
    QTest::newRow("name only") << "mervo" << "" << QVariant("Mario") << QVariant() << saved << "Mario" << "";
    // The current name is found in any case, yet the stored spelling stays "mervo" because no new
    // name is given.
    QTest::newRow("password only") << "MERVO" << "" << QVariant() << QVariant("Nuova") << saved << "mervo"
                                   << "Nuova";
    QTest::newRow("both") << "mervo" << "" << QVariant("Anna") << QVariant("x") << saved << "Anna" << "x";
    // Both new values are supplied here, so a refused change that still wrote one of them would
    // show up in the name or in the password.
    QTest::newRow("wrong password") << "mervo" << "sbagliata" << QVariant("Mario") << QVariant("x") << notFound
                                    << "mervo" << "";
    QTest::newRow("wrong name") << "nessuno" << "" << QVariant("Mario") << QVariant() << notFound << "mervo"
                                << "";
}

void TestAccountStore::changeAccount()
{
    QFETCH(QString, currentName);
    QFETCH(QString, currentPassword);
    QFETCH(QVariant, newName);
    QFETCH(QVariant, newPassword);
    QFETCH(int, status);
    QFETCH(QString, name);
    QFETCH(QString, password);
    TestEnv env;
    AccountChange change;
    // A member is assigned only for a valid value; one left untouched tells the store to keep what
    // is stored.
    if (newName.isValid())
        change.userName = newName.toString();
    if (newPassword.isValid())
        change.password = newPassword.toString();
    QCOMPARE(int(AccountStore::changeAccount(currentName, currentPassword, change).status), status);
    QCOMPARE(TestEnv::query("SELECT A_AccUserName FROM tb_account").text(0, 0), name);
    // In the rows that keep the old password both sides are empty: an empty stored password
    // matches an empty typed one.
    QVERIFY(mblnPasswordMatches(storedPassword(), password));
    // A password that was not changed is not rewritten.
    if (!newPassword.isValid() || status != AccountResult::Saved)
        QCOMPARE(storedPassword(), QString());
    QCOMPARE(env.messages().count(), 0);
}

void TestAccountStore::loginChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("status");
    // The account is stored as "Mario", so this row also covers the name in another case. The next
    // one shows that the password, unlike the name, is case-sensitive.
    QTest::newRow("right") << "mario" << "Segreta" << int(LoginResult::Accepted);
    QTest::newRow("password in another case") << "Mario" << "segreta" << int(LoginResult::Refused);
    // An unknown name gets the same status as a wrong password, so the status does not tell which
    // of the two was wrong.
    QTest::newRow("unknown name") << "Luigi" << "Segreta" << int(LoginResult::Refused);
    QTest::newRow("empty password") << "Mario" << "" << int(LoginResult::Refused);
}

void TestAccountStore::loginChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(int, status);
    TestEnv env;
    QCOMPARE(AccountStore::writeFirstAccount("Mario", "Segreta").status, AccountResult::Saved);
    // Replaces whatever settings were there, so the values compared below can only come from the
    // inserted row. In it -1 reads as true and 0 as false, and the rate is a text that keeps its
    // decimal comma.
    TestEnv::exec("DELETE FROM tb_impostazioni");
    TestEnv::exec("INSERT INTO tb_impostazioni (N_ImpDecimaliMoneta, N_ImpDecimaliQuantita, B_ImpAbilitaRitAcc, "
                  "A_ImpAlRitAcc, B_ImpStampaPrezziBolle, B_ImpStampaBold) VALUES (3, 4, -1, '4,00', 0, 0)");
    const LoginResult r = AccountStore::checkLogin(name, password);
    QCOMPARE(int(r.status), status);
    // The settings are read for every check.
    QCOMPARE(r.settings.decimalsMoney, 3);
    QCOMPARE(r.settings.decimalsQuantity, 4);
    QVERIFY(r.settings.withholding);
    QCOMPARE(r.settings.withholdingRate, QString("4,00"));
    QVERIFY(!r.settings.printPricesOnDeliveryNotes);
    QVERIFY(!r.settings.printBold);
    QCOMPARE(env.messages().count(), 0);
}

void TestAccountStore::loginRehashesPlainPassword()
{
    TestEnv env;
    // Written by SQL because the store itself would save the password in protected form.
    TestEnv::exec("UPDATE tb_account SET A_AccPassword = 'Vecchia'");
    // A wrong password leaves the plain one as it is.
    QCOMPARE(AccountStore::checkLogin("mervo", "vecchia").status, LoginResult::Refused);
    QCOMPARE(storedPassword(), QString("Vecchia"));
    QCOMPARE(AccountStore::checkLogin("mervo", "Vecchia").status, LoginResult::Accepted);
    // The accepted login has replaced the plain text. The further login below then goes through
    // the protected form and proves that it still matches the same password.
    QVERIFY(mblnIsProtectedPassword(storedPassword()));
    QCOMPARE(AccountStore::checkLogin("mervo", "Vecchia").status, LoginResult::Accepted);
}

void TestAccountStore::failuresCarryTheError()
{
    TestEnv env;
    // The settings table cannot be read: the login fails with the statement.
    TestEnv::exec("ALTER TABLE tb_impostazioni RENAME TO tb_altro");
    // Name and password are right here, so only the unreadable settings can make the login fail.
    LoginResult login = AccountStore::checkLogin("mervo", "");
    QCOMPARE(login.status, LoginResult::Failed);
    QCOMPARE(login.error.intMessage, 100);
    QVERIFY(login.error.strDetails.contains("tb_impostazioni"));

    // The account table cannot be read: every routine fails alike.
    TestEnv::exec("ALTER TABLE tb_account RENAME TO tb_account_old");
    // Both tables are gone by now, and the error is expected to name the account table.
    login = AccountStore::checkLogin("mervo", "");
    QCOMPARE(login.status, LoginResult::Failed);
    QVERIFY(login.error.strDetails.contains("tb_account"));
    const AccountResult first = AccountStore::writeFirstAccount("Mario", "");
    QCOMPARE(first.status, AccountResult::Failed);
    QCOMPARE(first.error.intMessage, 100);
    // The braces fill the change in place: a new name, and an unset password that stays unchanged.
    QCOMPARE(AccountStore::changeAccount("mervo", "", {QString("Mario"), {}}).status, AccountResult::Failed);
    qint64 count = -1;
    DbError err;
    QVERIFY(!AccountStore::countAccounts(count, err));
    QCOMPARE(err.intMessage, 100);

    // A data file that does not open.
    gstrDbPassword = "sbagliata";
    // The wrong password is set as the last step, since the cases above need a data file that
    // opens in order to reach their statements.
    login = AccountStore::checkLogin("mervo", "");
    QCOMPARE(login.status, LoginResult::Failed);
    QCOMPARE(login.error.intMessage, 100);
    // The error details must not repeat the password that was tried.
    QVERIFY(!login.error.strDetails.contains("sbagliata"));
    QCOMPARE(env.messages().count(), 0);
}

void TestAccountStore::countAccounts()
{
    TestEnv env;
    // Starts at -1, which no count can be, so a routine that reported success without setting the
    // value would be noticed.
    qint64 count = -1;
    DbError err;
    QVERIFY(AccountStore::countAccounts(count, err));
    QCOMPARE(count, 1);
    TestEnv::exec("DELETE FROM tb_account");
    // An empty table is a success with count 0, distinct from the false returned when the table
    // cannot be read.
    QVERIFY(AccountStore::countAccounts(count, err));
    QCOMPARE(count, 0);
}

// Runs the tests with a QCoreApplication, so no display is needed and no widget may be created.
// The moc include below is required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestAccountStore)
#include "tst_accountstore.moc"
