// The login account: the first start (account window, then the settings
// window), the first-run account window's checks, and the account management
// window with its confirmation of the new password.
#include "windowdriver.h"

#include "admin/frmcreateaccount.h"
#include "admin/frmgestaccount.h"
#include "app/frmsplash.h"
#include "core/globals.h"
#include "core/variant.h"
#include "core/password.h"
#include "core/registry.h"
#include "app/startup.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Reads a machine setting back as text, so a stored number is compared as "0" or "1". The result
// of the read is not looked at: a variant left unset turns into an empty string.
QString setting(int index)
{
    QVariant v;
    mblnGetSetting(kHiveMachine, index, v);
    return v.toString();
}

// Name at index 0, stored password at index 1. The tests take them with value(), which gives an
// empty string when the table has no row, where at() would assert.
QStringList account() { return mlstFirstRow("SELECT A_AccUserName, A_AccPassword FROM tb_account"); }

// There is no WHERE clause, so the statement rewrites the rows that exist and adds none to an
// empty table. The password is stored as given: pass it through mstrProtectPassword first for a
// hashed one, or give the bare text for a plain one.
void setAccount(const QString &name, const QString &storedPassword)
{
    TestEnv::exec("UPDATE tb_account SET A_AccUserName = ?, A_AccPassword = ?", {name, storedPassword});
}

// Runs the first-run account window with the steps; the window is closed
// with "Annulla" when the steps left it open. Returns its result.
void whenShown(const char *name, const char *closeButton, const std::function<void(QWidget *)> &steps,
               bool *leftOpen, QObject *guard)
{
    // The lambda copies the function and the pointers, not what they point to. The names must
    // therefore be literals, and leftOpen must outlive the window, which holds for a local of the
    // test that waits in RunMe.
    mWhenDialog(
        QString::fromLatin1(name),
        [=](QWidget *w) {
            // Without a window the steps do not run and leftOpen keeps the value the caller gave
            // it.
            if (!w)
                return;
            steps(w);
            // Read before the closing click below, so it tells what the steps themselves left
            // behind: true after a refused "OK", false after an accepted one.
            if (leftOpen)
                *leftOpen = w->isVisible();
            // A refused "OK" leaves the window up. Closing it here lets RunMe return, so the test
            // can go on to its checks.
            if (w->isVisible())
                mClick(w, closeButton);
        },
        guard);
}

int runCreateAccount(const std::function<void(QWidget *)> &steps, bool *leftOpen = nullptr)
{
    // Declared before the call to RunMe and destroyed after it, so the guard is alive for as long
    // as the window can be open.
    QObject guard;
    // The steps have to be arranged before RunMe, because control comes back from there only once
    // the window is done with.
    whenShown("frmCreateAccount", "cmdAnnulla", steps, leftOpen, &guard);
    // The tests see -1 both when "OK" wrote the account and when cancelling kept the delivered
    // one, and 0 when the data file was not found.
    return frmCreateAccount::RunMe();
}

// Works like runCreateAccount, but drops the result of RunMe: the tests judge the management
// window by its messages, the table and leftOpen.
void runGestAccount(const std::function<void(QWidget *)> &steps, bool *leftOpen = nullptr)
{
    QObject guard;
    whenShown("frmGestAccount", "cmdChiudi", steps, leftOpen, &guard);
    frmGestAccount::RunMe();
}

// Answers the confirmation dialogs that open next, one answer each;
// "<chiudi>" closes the dialog instead.
void answerConfirmations(QStringList answers, std::shared_ptr<int> opened, QObject *guard)
{
    // Ends the recursion. Once the answers are used up no further wait is set, so a dialog beyond
    // the list gets no answer from here.
    if (answers.isEmpty())
        return;
    // Mutable because takeFirst shortens the captured copy of the list. The counter is shared, so
    // the count reaches the test however many nested callbacks hold it.
    mWhenDialog(QStringLiteral("frmConfNuovaPsw"), [answers, opened, guard](QWidget *w) mutable {
        if (!w)
            return;
        // Counted on opening, before the answer is chosen, so a dialog that is merely closed
        // counts too.
        ++*opened;
        const QString answer = answers.takeFirst();
        // The wait for the next dialog is set before this one is answered, since the click below
        // may bring the next one up at once. With {"nuova1", "Nuova1"} the first callback passes
        // on one answer, the second none, and the chain stops.
        answerConfirmations(answers, opened, guard);
        if (answer == QStringLiteral("<chiudi>")) {
            mClick(w, "cmdChiudi");
            return;
        }
        // mKeys names no target, so the box must have the focus before the answer is typed. On a
        // timeout the macro leaves the lambda, and neither the typing nor the click happens.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), mChild<QWidget>(w, "txtPsw"), kWaitBoundMs);
        mKeys(answer);
        mClick(w, "cmdOK");
    }, guard);
}

// The machine settings of a delivered installation, whose data file lies in
// the test's data folder.
void installedIn(const TestEnv &env)
{
    mblnSaveSetting(kHiveMachine, regDBPath, env.dataFolder());
    // This name and the password below are markers: a test that finds "prima" or "ricordata"
    // afterwards knows the window did not write that setting.
    mblnSaveSetting(kHiveMachine, regUserName, QStringLiteral("prima"));
    mblnSaveSetting(kHiveMachine, regPsw, QStringLiteral("ricordata"));
    mblnSaveSetting(kHiveMachine, regSavePsw, 1);
}

} // namespace

// Qt Test calls initTestCase once, then the test slots in the order declared. A slot ending in
// _data fills the table for the slot of the same name, which then runs once per row. Each test
// builds its own TestEnv and puts its settings and account in place itself, so none relies on what
// another left.
class TestAccount : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void firstStartCreatesAccountThenSettingsRow();
    void emptyPasswordTickedIgnoresTheTexts();
    void createAccountRefusals_data();
    void createAccountRefusals();
    void noDataFileInTheFolder();
    void cancelKeepsTheDeliveredAccount();
    void dataFileWithoutAccountRowReportsFailure();
    void managementRefusals_data();
    void managementRefusals();
    void wrongCurrentAccountIsRefused_data();
    void wrongCurrentAccountIsRefused();
    void newPasswordConfirmedOnTheSecondTry();
    void newNameKeepsAPlainPassword();
    void closedConfirmationChangesNothing();
};

// Menus, combo boxes and tooltips then appear without animation, so the steps meet windows already
// in their final state.
void TestAccount::initTestCase() { QApplication::setEffectEnabled(Qt::UI_General, false); }

void TestAccount::firstStartCreatesAccountThenSettingsRow()
{
    TestEnv env;
    installedIn(env);
    mblnSaveSetting(kHiveMachine, regFirstRun, 1);
    mblnSaveSetting(kHiveMachine, regDBInstall, 1);
    // Emptied so that the comparison at the end proves this run filled it, and not an earlier test
    // in the same process.
    gstrDbFolder.clear();

    QStringList order;
    QObject guard;
    mWhenDialog(QStringLiteral("frmCreateAccount"), [&](QWidget *w) {
        if (!w)
            return;
        order << w->objectName();
        // Set from inside the first window's steps and before its "OK" is clicked, so the wait is
        // already there when the start moves on to the settings window.
        mWhenDialog(QStringLiteral("frmImpostazioni"), [&](QWidget *s) {
            if (!s)
                return;
            order << s->objectName();
            // The account is already written when the settings window opens.
            order << QString::number(TestEnv::query("SELECT COUNT(*) FROM tb_impostazioni").number(0, 0));
            mTypeInto(s, "txtRagSoc", QStringLiteral("Ditta Prova"));
            mClick(s, "cmdOK");
        }, &guard);
        mTypeInto(w, "txtNomeUtente", QStringLiteral("Mario"));
        mTypeInto(w, "txtPassword", QStringLiteral("Segreta1"));
        mTypeInto(w, "txtConfPassword", QStringLiteral("Segreta1"));
        mClick(w, "cmdOK");
    }, &guard);
    QVERIFY(Main());
    // The splash window is still reachable through its instance after Main returns, so it is
    // removed here. Deleting a null pointer would do nothing.
    delete frmSplash::instance();

    // Checks the sequence and that each callback ran once. The "0" is the row count of
    // tb_impostazioni at the moment the settings window opened, so the row found further down was
    // written after that.
    QCOMPARE(order, (QStringList{"frmCreateAccount", "frmImpostazioni", "0"}));
    QCOMPARE(setting(regFirstRun), QStringLiteral("0"));
    const QStringList row = account();
    QCOMPARE(row.value(0), QStringLiteral("Mario"));
    // Stored hashed with a salt, never as the clear text.
    QVERIFY(mblnIsProtectedPassword(row.value(1)));
    QVERIFY(!row.value(1).contains(QStringLiteral("Segreta1")));
    QVERIFY(mblnPasswordMatches(row.value(1), QStringLiteral("Segreta1")));
    QVERIFY(!mblnPasswordMatches(row.value(1), QStringLiteral("segreta1")));
    QCOMPARE(mlstFirstRow("SELECT A_ImpRagSoc FROM tb_impostazioni"), QStringList{"Ditta Prova"});
    QCOMPARE(setting(regDBPath), env.dataFolder());
    QCOMPARE(setting(regUserName), QStringLiteral("Mario"));
    QCOMPARE(gstrDbFolder, env.dataFolder());
    QCOMPARE(env.messages().count(), 0);
}

void TestAccount::emptyPasswordTickedIgnoresTheTexts()
{
    TestEnv env;
    installedIn(env);
    bool boxesDisabled = false;
    bool enterIgnored = false;
    QString typedName;
    // A QCOMPARE that fails inside the steps leaves only the lambda, and whenShown still closes
    // the window. What the steps observe goes into locals, checked after the window is gone.
    const int result = runCreateAccount([&](QWidget *w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Account"));
        QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
        // 21 characters typed, 20 kept.
        mTypeInto(w, "txtNomeUtente", QStringLiteral("abcdefghijklmnopqrstu"));
        typedName = mChild<QLineEdit>(w, "txtNomeUtente")->text();
        mTypeInto(w, "txtPassword", QStringLiteral("abc"));
        mTypeInto(w, "txtConfPassword", QStringLiteral("xyz"));
        mClick(w, "chkPswVuota");
        // The tick disables both boxes but keeps their text. "abc" and "xyz" differ, so the "OK"
        // below succeeds only if neither is looked at.
        boxesDisabled = !mChild<QLineEdit>(w, "txtPassword")->isEnabled()
                        && !mChild<QLineEdit>(w, "txtConfPassword")->isEnabled()
                        && mChild<QLineEdit>(w, "txtPassword")->text() == QStringLiteral("abc");
        // The window has no default button: Enter in a box leaves it open
        // with nothing written.
        mRefocus(mChild<QWidget>(w, "txtNomeUtente"));
        mKey(Qt::Key_Return);
        enterIgnored = w->isVisible() && env.messages().count() == 0
                       && account().value(0) == QStringLiteral("mervo");
        mClick(w, "cmdOK");
    });
    QCOMPARE(result, -1);
    QCOMPARE(typedName, QStringLiteral("abcdefghijklmnopqrst"));
    QVERIFY(boxesDisabled);
    QVERIFY(enterIgnored);
    const QStringList row = account();
    QCOMPARE(row.value(0), typedName);
    QVERIFY(mblnIsProtectedPassword(row.value(1)));
    // An empty password is stored protected like any other: it matches the empty string and not
    // the "abc" left in the disabled box.
    QVERIFY(mblnPasswordMatches(row.value(1), QString()));
    QVERIFY(!mblnPasswordMatches(row.value(1), QStringLiteral("abc")));
    // "OK" writes the data folder and the user name only.
    QCOMPARE(setting(regUserName), typedName);
    QCOMPARE(setting(regPsw), QStringLiteral("ricordata"));
    QCOMPARE(setting(regSavePsw), QStringLiteral("1"));
}

void TestAccount::createAccountRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<int>("message");
    QTest::addColumn<QString>("focus");
    // Each row breaks one rule. In the second and third the two passwords also differ, yet 204 and
    // 205 are expected instead of 207, so the checks for empty boxes must come before the
    // comparison.
    QTest::newRow("no name") << "" << "a" << "a" << 203 << "txtNomeUtente";
    QTest::newRow("no password") << "m" << "" << "a" << 204 << "txtPassword";
    QTest::newRow("no confirmation") << "m" << "a" << "" << 205 << "txtConfPassword";
    QTest::newRow("confirmation differs in case") << "m" << "Segreta" << "segreta" << 207 << "txtConfPassword";
}

void TestAccount::createAccountRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(int, message);
    QFETCH(QString, focus);
    TestEnv env;
    installedIn(env);
    const QStringList before = account();
    QString focusAfter;
    bool leftOpen = false;
    runCreateAccount(
        [&](QWidget *w) {
            mTypeInto(w, "txtNomeUtente", name);
            mTypeInto(w, "txtPassword", password);
            mTypeInto(w, "txtConfPassword", confirmation);
            mClick(w, "cmdOK");
            // Has to be read within the steps, because whenShown closes the window as soon as they
            // return.
            focusAfter = mFocusNameIn(w);
        },
        &leftOpen);
    QVERIFY(leftOpen);
    // Only the first message is compared, since the closing click on "Annulla" can add one of its
    // own.
    QCOMPARE(env.messages().ids().value(0), message);
    QCOMPARE(env.messages().shown().value(0).kind, int(MsgKind::Warning));
    QCOMPARE(focusAfter, focus);
    QCOMPARE(account(), before);
}

void TestAccount::noDataFileInTheFolder()
{
    TestEnv env;
    installedIn(env);
    QTemporaryDir empty;
    // Must follow installedIn, which points the same setting at the folder that does hold the data
    // file.
    mblnSaveSetting(kHiveMachine, regDBPath, empty.path());
    bool leftOpen = false;
    // "OK": message 211 and the window stays; "Annulla": result 0, nothing
    // written.
    const int result = runCreateAccount(
        [&](QWidget *w) {
            mTypeInto(w, "txtNomeUtente", QStringLiteral("Mario"));
            mClick(w, "chkPswVuota");
            mClick(w, "cmdOK");
        },
        &leftOpen);
    QVERIFY(leftOpen);
    QCOMPARE(result, 0);
    QCOMPARE(env.messages().ids(), QList<int>{211});
    QCOMPARE(env.messages().last().kind, int(MsgKind::Error));
    QCOMPARE(env.messages().last().text,
             QStringLiteral("Impossibile trovare il database 'MERVO.MDB' in '%1'.")
                 .arg(QDir::toNativeSeparators(empty.path())));
    QCOMPARE(setting(regUserName), QStringLiteral("prima"));
    QCOMPARE(setting(regDBPath), empty.path());
}

void TestAccount::cancelKeepsTheDeliveredAccount()
{
    TestEnv env;
    installedIn(env);
    const QStringList before = account();
    QCOMPARE(before.value(0), QStringLiteral("mervo"));
    gstrDbFolder.clear();
    const int result = runCreateAccount([](QWidget *w) {
        mTypeInto(w, "txtNomeUtente", QStringLiteral("Mario"));
        // Escape has to act as "Annulla": the name just typed is dropped and the delivered account
        // stays.
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(result, -1);
    QCOMPARE(env.messages().count(), 1);
    QCOMPARE(env.messages().last().kind, int(MsgKind::Information));
    QCOMPARE(env.messages().last().text,
             QString::fromUtf8("L'account predefinito per entrare in MERVO è il seguente:\r\n\r\n"
                               "Nome utente:  mervo\r\n\r\nPassword vuota"));
    QCOMPARE(account(), before);
    QVERIFY(mblnPasswordMatches(before.value(1), QString()));
    QCOMPARE(setting(regDBPath), env.dataFolder());
    // Cancelling replaces the remembered login as well: "prima", "ricordata" and 1 become the
    // delivered name, an empty password and 0.
    QCOMPARE(setting(regUserName), QStringLiteral("mervo"));
    QCOMPARE(setting(regPsw), QString());
    QCOMPARE(setting(regSavePsw), QStringLiteral("0"));
    QCOMPARE(gstrDbFolder, env.dataFolder());
}

void TestAccount::dataFileWithoutAccountRowReportsFailure()
{
    TestEnv env;
    installedIn(env);
    TestEnv::exec("DELETE FROM tb_account");
    bool leftOpen = false;
    runCreateAccount(
        [](QWidget *w) {
            mTypeInto(w, "txtNomeUtente", QStringLiteral("Mario"));
            mClick(w, "chkPswVuota");
            mClick(w, "cmdOK");
        },
        &leftOpen);
    QVERIFY(leftOpen);
    QCOMPARE(env.messages().ids().value(0), 206);
    QCOMPARE(env.messages().shown().value(0).kind, int(MsgKind::Error));
    // "OK" updates an existing row only; it must not insert the missing one.
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_account").number(0, 0), qint64(0));
    QCOMPARE(setting(regUserName), QStringLiteral("mervo"));  // written by "Annulla" only
}

void TestAccount::managementRefusals_data()
{
    QTest::addColumn<bool>("newName");
    QTest::addColumn<bool>("newPassword");
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<int>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("nothing ticked") << false << false << "mervo" << 193 << "chkNewNomeUtente";
    QTest::newRow("new name empty") << true << false << "mervo" << 194 << "txtNewNomeUtente";
    // The new password is ticked but left empty, and the message is still about the current name.
    // The zero confirmations checked by the test show this refusal comes before the confirmation
    // dialog.
    QTest::newRow("current name empty") << false << true << "" << 195 << "txtOldNomeUtente";
}

void TestAccount::managementRefusals()
{
    QFETCH(bool, newName);
    QFETCH(bool, newPassword);
    QFETCH(QString, oldName);
    QFETCH(int, message);
    QFETCH(QString, focus);
    TestEnv env;
    const QStringList before = account();
    auto confirmations = std::make_shared<int>(0);
    QObject guard;
    // No confirmation is expected here. Should one open all the same, it is closed and counted,
    // and the test fails on the count instead of hanging.
    answerConfirmations({QStringLiteral("<chiudi>")}, confirmations, &guard);
    QString focusAfter;
    bool leftOpen = false;
    runGestAccount(
        [&](QWidget *w) {
            if (newName)
                mClick(w, "chkNewNomeUtente");
            if (newPassword)
                mClick(w, "chkNewPassword");
            mTypeInto(w, "txtOldNomeUtente", oldName);
            mClick(w, "cmdOK");
            focusAfter = mFocusNameIn(w);
        },
        &leftOpen);
    QVERIFY(leftOpen);
    QCOMPARE(env.messages().ids(), QList<int>{message});
    QCOMPARE(env.messages().last().kind, int(MsgKind::Warning));
    QCOMPARE(focusAfter, focus);
    QCOMPARE(*confirmations, 0);
    QCOMPARE(account(), before);
}

void TestAccount::wrongCurrentAccountIsRefused_data()
{
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QString>("oldPassword");
    // The name differs from "Mario" in case only, which the window accepts, so this row and the
    // last are refused for the password alone.
    QTest::newRow("password in other letter case") << "mario" << "segreta";
    QTest::newRow("unknown user") << "luigi" << "Segreta";
    QTest::newRow("empty password") << "mario" << "";
}

void TestAccount::wrongCurrentAccountIsRefused()
{
    QFETCH(QString, oldName);
    QFETCH(QString, oldPassword);
    TestEnv env;
    setAccount(QStringLiteral("Mario"), mstrProtectPassword(QStringLiteral("Segreta")));
    const QStringList before = account();
    auto confirmations = std::make_shared<int>(0);
    QObject guard;
    answerConfirmations({QStringLiteral("Nuova")}, confirmations, &guard);
    QString focusAfter;
    bool leftOpen = false;
    runGestAccount(
        [&](QWidget *w) {
            mClick(w, "chkNewPassword");
            // Typed without naming a box: ticking the option is expected to move the focus to the
            // box for the new password.
            mKeys(QStringLiteral("Nuova"));
            mTypeInto(w, "txtOldNomeUtente", oldName);
            mTypeInto(w, "txtOldPassword", oldPassword);
            mClick(w, "cmdOK");
            focusAfter = mFocusNameIn(w);
        },
        &leftOpen);
    QVERIFY(leftOpen);
    // One confirmation although the current account is wrong: the new password is confirmed first,
    // the current name and password are checked afterwards.
    QCOMPARE(*confirmations, 1);
    // A wrong name and a wrong password give the same message, and the focus goes to the name box
    // in both cases.
    QCOMPARE(env.messages().ids(), QList<int>{197});
    QCOMPARE(env.messages().last().kind, int(MsgKind::Warning));
    QCOMPARE(focusAfter, QStringLiteral("txtOldNomeUtente"));
    QCOMPARE(account(), before);
}

void TestAccount::newPasswordConfirmedOnTheSecondTry()
{
    TestEnv env;
    setAccount(QStringLiteral("Mario"), mstrProtectPassword(QStringLiteral("Segreta")));
    auto confirmations = std::make_shared<int>(0);
    QObject guard;
    // The first answer differs from "Nuova1" in one letter's case, so it must be turned down and
    // the dialog opened again, which makes the count 2.
    answerConfirmations({QStringLiteral("nuova1"), QStringLiteral("Nuova1")}, confirmations, &guard);
    // Starts as true, so the check below also fails when the steps never ran.
    bool leftOpen = true;
    runGestAccount(
        [&](QWidget *w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Gestione Account"));
            mClick(w, "chkNewPassword");
            mKeys(QStringLiteral("Nuova1"));
            // The current user name in other letter case is found.
            mTypeInto(w, "txtOldNomeUtente", QStringLiteral("MARIO"));
            mTypeInto(w, "txtOldPassword", QStringLiteral("Segreta"));
            mClick(w, "cmdOK");
        },
        &leftOpen);
    QVERIFY(!leftOpen);
    QCOMPARE(*confirmations, 2);
    QCOMPARE(env.messages().ids(), QList<int>{210});
    const QStringList row = account();
    QCOMPARE(row.value(0), QStringLiteral("Mario"));
    QVERIFY(mblnIsProtectedPassword(row.value(1)));
    QVERIFY(!row.value(1).contains(QStringLiteral("Nuova1")));
    QVERIFY(mblnPasswordMatches(row.value(1), QStringLiteral("Nuova1")));
    QVERIFY(!mblnPasswordMatches(row.value(1), QStringLiteral("Segreta")));
}

void TestAccount::newNameKeepsAPlainPassword()
{
    TestEnv env;
    // The delivered account (empty password) once, then a plain password of
    // an earlier version.
    bool leftOpen = true;
    runGestAccount(
        [&](QWidget *w) {
            mClick(w, "chkNewNomeUtente");
            mKeys(QStringLiteral("Anna"));
            mTypeInto(w, "txtOldNomeUtente", QStringLiteral("mervo"));
            mClick(w, "cmdOK");
        },
        &leftOpen);
    QVERIFY(!leftOpen);
    QCOMPARE(account().value(0), QStringLiteral("Anna"));

    // Stored without protection, so that the second run has to check the typed password against
    // plain text.
    setAccount(QStringLiteral("Anna"), QStringLiteral("vecchia"));
    runGestAccount(
        [&](QWidget *w) {
            mClick(w, "chkNewNomeUtente");
            mKeys(QStringLiteral("Luigi"));
            mTypeInto(w, "txtOldNomeUtente", QStringLiteral("anna"));
            mTypeInto(w, "txtOldPassword", QStringLiteral("vecchia"));
            mClick(w, "cmdOK");
        },
        &leftOpen);
    QVERIFY(!leftOpen);
    // Changing only the name leaves the stored password exactly as it was: it is not hashed along
    // the way.
    QCOMPARE(account(), (QStringList{"Luigi", "vecchia"}));
    QCOMPARE(env.messages().count(), 0);
}

void TestAccount::closedConfirmationChangesNothing()
{
    TestEnv env;
    const QStringList before = account();
    auto confirmations = std::make_shared<int>(0);
    QObject guard;
    answerConfirmations({QStringLiteral("<chiudi>")}, confirmations, &guard);
    bool leftOpen = false;
    runGestAccount(
        [&](QWidget *w) {
            mClick(w, "chkNewPassword");
            mKeys(QStringLiteral("Nuova"));
            mTypeInto(w, "txtOldNomeUtente", QStringLiteral("mervo"));
            // The current password stays empty, which is right for the delivered account, so the
            // closed confirmation is the only thing that can stop the change.
            mClick(w, "cmdOK");
        },
        &leftOpen);
    QVERIFY(leftOpen);
    QCOMPARE(*confirmations, 1);
    QCOMPARE(env.messages().count(), 0);
    QCOMPARE(account(), before);
}

// Supplies main() with a QApplication, which the windows need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestAccount)
#include "tst_account.moc"
