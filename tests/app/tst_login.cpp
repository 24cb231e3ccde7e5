// The login window, driven as a user would: what it accepts and refuses, the
// values it stores, the data folder window for a missing data file, and the
// remembered password kept only in the secret store.
#include "windowdriver.h"

#include "core/amounts.h"
#include "core/db.h"
#include "app/frmsplash.h"
#include "core/globals.h"
#include "app/mdifrmmain.h"
#include "core/password.h"
#include "core/registry.h"
#include "core/savedpassword.h"
#include "ui/print/printenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A secret store in memory; with blnAnswers false it behaves as a desktop
// without one.
class MemoryStore : public SecretStore
{
public:
    // Starts true, so a freshly built store answers unless a test says otherwise.
    bool blnAnswers = true;
    // Public, so that a test can look at what was kept without going through read().
    QHash<QString, QString> values;
    bool read(const QString &k, QString &v) override
    {
        // A key that was never written still returns true, with an empty text; false means that
        // the store itself does not answer.
        v = blnAnswers ? values.value(k) : QString();
        return blnAnswers;
    }
    bool write(const QString &k, const QString &v) override
    {
        // A write that is refused leaves the map as it was, so the tests can tell a password that
        // was kept from one that was turned down.
        if (blnAnswers)
            values.insert(k, v);
        return blnAnswers;
    }
    bool remove(const QString &k) override
    {
        values.remove(k);
        return blnAnswers;
    }
};

// Reads one stored setting as text. The return value of the read is ignored: a QVariant that stays
// invalid turns into an empty string, so a setting without a value compares equal to QString().
QString setting(int index)
{
    QVariant v;
    mblnGetSetting(kHiveMachine, index, v);
    return v.toString();
}

// Every settings file of the test, as text.
QByteArray settingsFile(const TestEnv &env)
{
    // The contents are joined into one array because the callers only ask whether a text occurs
    // somewhere. Subfolders are walked too, and a file that does not open adds nothing.
    QByteArray all;
    QDirIterator it(env.settingsFolder(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            all += file.readAll();
    }
    return all;
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and each data row, so a test starts
// with one account, an empty secret store and a data folder that is set. A typical test opens the
// login, types into its boxes, presses the button and then compares messages, shared settings and
// stored values.
class TestLogin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void acceptsNameInAnyCase_data();
    void acceptsNameInAnyCase();
    void refusesWithMessage109_data();
    void refusesWithMessage109();
    void emptyNameShows107Only();
    void missingPrinterShows112_data();
    void missingPrinterShows112();
    void plainPasswordIsRehashedAtFirstLogin();
    void missingDataFileOpensFolderWindow();
    void settingsRowFillsSharedSettings_data();
    void settingsRowFillsSharedSettings();
    void rememberedPasswordLivesInSecretStore();
    void withoutSecretStoreNothingIsRemembered();
    void withoutSecretStoreTheBoxSaysSo();
    void legacyHexPasswordIsReadOnceAndReplaced();

private:
    frmSplash *openLogin();
    void type(QLineEdit *box, const QString &text);
    // Looks the control up in the login that is open at the moment of the call. Once a login has
    // succeeded the window goes away, so a test must not call this again until openLogin() has run
    // once more.
    template <class T> T *ctl(const char *name) { return mChild<T>(frmSplash::instance(), name); }
    // The click is delivered directly, so whatever the button does, including a modal window it
    // opens, has run by the time this returns.
    void enter() { QTest::mouseClick(ctl<QPushButton>("cmdEntra"), Qt::LeftButton); }

    std::unique_ptr<TestEnv> m_env;
    // The login reaches this object through the pointer handed over in init(), so it has to
    // outlive the windows of a test.
    MemoryStore m_store;
};

void TestLogin::init()
{
    // Comes first, because the data folder stored further down is taken from it.
    m_env = std::make_unique<TestEnv>();
    // Assigned in place: the contents and blnAnswers go back to their defaults while the address
    // stays the same.
    m_store = MemoryStore();
    mSetSecretStore(&m_store);
    // Leaves exactly one account, with a protected password. The test about plain passwords
    // overwrites this row to get its own starting point.
    TestEnv::exec(QStringLiteral("DELETE FROM tb_account"));
    TestEnv::exec(QStringLiteral("INSERT INTO tb_account (I_CodAccount, A_AccUserName, A_AccPassword) "
                                 "VALUES (1, 'Mario', ?)"),
                  {mstrProtectPassword(QStringLiteral("Segreta"))});
    mblnSaveSetting(kHiveMachine, regDBPath, m_env->dataFolder());
    // A year below the first entry of the year box, 2000. If it is still 1999 after a login
    // attempt, the login has not stored a year.
    gintFiscalYear = 1999;
}

void TestLogin::cleanup()
{
    // Windows go before the store and the environment, so that neither is taken away under an open
    // window. After a successful login instance() is null here, and deleting null does nothing.
    delete frmSplash::instance();
    if (mdifrmMain *m = mdifrmMain::instance())
        delete m;
    // Withdraws the pointer to m_store, so that nothing registered refers to it between tests.
    mSetSecretStore(nullptr);
    m_env.reset();
}

// Opens the login and waits until it can be used. A null result means that there is no window or
// that the button did not become enabled in time; callers wrap the call in QVERIFY, so the test
// stops there.
frmSplash *TestLogin::openLogin()
{
    frmSplash::RunMe();
    frmSplash *frm = frmSplash::instance();
    // The login is open once "Entra" takes clicks.
    if (frm && !QTest::qWaitFor([&] { return ctl<QPushButton>("cmdEntra")->isEnabled(); }, kWaitBoundMs))
        return nullptr;
    return frm;
}

// Replaces the text of a box by key events, as a user would, so that the window's own key and edit
// handling takes part.
void TestLogin::type(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    // A step of its own because keyClicks() sends nothing for an empty text. With it, type(box,
    // QString()) empties a box that was filled in advance.
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

void TestLogin::acceptsNameInAnyCase_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("as stored") << "Mario";
    QTest::newRow("lower case") << "mario";
    QTest::newRow("upper case") << "MARIO";
}

void TestLogin::acceptsNameInAnyCase()
{
    QFETCH(QString, name);
    QVERIFY(openLogin());
    QComboBox *cmbYear = ctl<QComboBox>("cmbYear");
    // With one entry for each year from 2000 on, 51 entries reach 2050.
    QCOMPARE(cmbYear->count(), 51);
    QCOMPARE(cmbYear->itemText(0), QStringLiteral("2000"));
    QCOMPARE(cmbYear->currentText(), QString::number(QDate::currentDate().year()));
    // The box opens on the current year, so another one is picked to show that the choice, and not
    // the default, ends up in gintFiscalYear.
    cmbYear->setCurrentIndex(cmbYear->findText(QStringLiteral("2009")));
    type(ctl<QLineEdit>("txtUserName"), name);
    type(ctl<QLineEdit>("txtPassword"), QStringLiteral("Segreta"));
    // Return in the password box has to log in just as the button does; the other tests use the
    // button.
    QTest::keyClick(ctl<QLineEdit>("txtPassword"), Qt::Key_Return);

    QVERIFY(!m_env->messages().contains(109));
    // The login may close a little after the key press, hence the wait. From here on ctl() has no
    // window to search.
    QTRY_VERIFY_WITH_TIMEOUT(!frmSplash::instance(), kWaitBoundMs);
    QVERIFY(mdifrmMain::instance() && mdifrmMain::instance()->isVisible());
    QCOMPARE(gintFiscalYear, 2009);
    QCOMPARE(gstrDbFolder, m_env->dataFolder());
    // The name is stored as typed and not as the account spells it: typing "mario" stores "mario",
    // although the row holds "Mario".
    QCOMPARE(setting(regUserName), name);
    // The box was left unticked, so no password may be stored and the tick is kept as "0".
    QCOMPARE(setting(regPsw), QString());
    QCOMPARE(setting(regSavePsw), QStringLiteral("0"));
    QCOMPARE(mdifrmMain::instance()->findChild<QLabel *>(QStringLiteral("lblAnno"))->text(),
             QStringLiteral("ESERCIZIO 2009"));
}

void TestLogin::refusesWithMessage109_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("storedNull");   // the account row stores no password (NULL)
    QTest::newRow("wrong password") << "Mario" << "Sbagliata" << false;
    // Case is ignored for the name but counts for the password.
    QTest::newRow("password in other case") << "Mario" << "segreta" << false;
    QTest::newRow("empty password") << "Mario" << "" << false;
    QTest::newRow("unknown user") << "Luigi" << "Segreta" << false;
    // Blanks are looked up as a name and give 109; message 107 is kept for a box that is really
    // empty.
    QTest::newRow("blanks as name") << "   " << "Segreta" << false;
    // A NULL password refuses even an empty entry. This differs from an empty text in the column,
    // which plainPasswordIsRehashedAtFirstLogin() expects to be accepted.
    QTest::newRow("no password stored, none typed") << "Mario" << "" << true;
    QTest::newRow("no password stored, one typed") << "Mario" << "Segreta" << true;
}

void TestLogin::refusesWithMessage109()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(bool, storedNull);
    if (storedNull)
        TestEnv::exec(QStringLiteral("UPDATE tb_account SET A_AccPassword = NULL"));
    // A name from an earlier login, stored before the window opens; the last check shows that a
    // refused login does not overwrite it.
    mblnSaveSetting(kHiveMachine, regUserName, QStringLiteral("prima"));
    QVERIFY(openLogin());
    type(ctl<QLineEdit>("txtUserName"), name);
    type(ctl<QLineEdit>("txtPassword"), password);
    enter();

    // mid(0, 1) takes the first message and gives an empty list when there was none, so the
    // comparison fails instead of reading past the end.
    QCOMPARE(m_env->messages().ids().mid(0, 1), QList<int>{109});
    QCOMPARE(m_env->messages().last().kind, int(MsgKind::Warning));
    QVERIFY(frmSplash::instance() && frmSplash::instance()->isVisible());
    QVERIFY(!mdifrmMain::instance());
    QVERIFY(ctl<QPushButton>("cmdEntra")->isEnabled());
    QCOMPARE(frmSplash::instance()->focusWidget(), ctl<QLineEdit>("txtUserName"));
    // The typed password stays in its box, while the focus goes back to the user name.
    QCOMPARE(ctl<QLineEdit>("txtPassword")->text(), password);
    QCOMPARE(setting(regUserName), QStringLiteral("prima"));
}

void TestLogin::emptyNameShows107Only()
{
    QVERIFY(openLogin());
    type(ctl<QLineEdit>("txtUserName"), QString());
    enter();
    // The whole list is compared, so a 109 following the 107 would fail the test.
    QCOMPARE(m_env->messages().ids(), QList<int>{107});
    QCOMPARE(gintFiscalYear, 1999);
    QCOMPARE(frmSplash::instance()->focusWidget(), ctl<QLineEdit>("txtUserName"));
    QVERIFY(frmSplash::instance()->isVisible());
}

void TestLogin::missingPrinterShows112_data()
{
    QTest::addColumn<bool>("printer");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("a printer installed") << true << QList<int>{};
    QTest::newRow("no printer") << false << QList<int>{112};
}

void TestLogin::missingPrinterShows112()
{
    QFETCH(bool, printer);
    QFETCH(QList<int>, ids);
    // What the machine has, as every other window asks it.
    mSetPrinterCheck([printer] { return printer; });
    QVERIFY(openLogin());
    type(ctl<QLineEdit>("txtUserName"), QStringLiteral("Mario"));
    type(ctl<QLineEdit>("txtPassword"), QStringLiteral("Segreta"));
    enter();
    // Both rows wait for the login to close: without a printer the user gets a message, but the
    // login still succeeds.
    QTRY_VERIFY_WITH_TIMEOUT(!frmSplash::instance(), kWaitBoundMs);
    // Put back before the comparison, because a failing QCOMPARE leaves the function at once.
    mSetPrinterCheck({});
    QCOMPARE(m_env->messages().ids(), ids);
}

void TestLogin::plainPasswordIsRehashedAtFirstLogin()
{
    // The delivered account: "mervo" with an empty password, stored plain.
    TestEnv::exec(QStringLiteral("UPDATE tb_account SET A_AccUserName = 'mervo', A_AccPassword = ''"));
    QVERIFY(openLogin());
    // The password box is left alone: nothing is remembered yet, so it is empty, which is the
    // right password here.
    type(ctl<QLineEdit>("txtUserName"), QStringLiteral("mervo"));
    enter();
    QTRY_VERIFY_WITH_TIMEOUT(mdifrmMain::instance(), kWaitBoundMs);
    const QString stored = TestEnv::query(QStringLiteral("SELECT A_AccPassword FROM tb_account")).text(0, 0);
    // The login has replaced the plain text in the row. The next check shows that the new value
    // still stands for the empty password.
    QVERIFY(mblnIsProtectedPassword(stored));
    QVERIFY(mblnPasswordMatches(stored, QString()));

    // A plain password of an earlier version, then the same login again.
    delete mdifrmMain::instance();
    TestEnv::exec(QStringLiteral("UPDATE tb_account SET A_AccPassword = 'Vecchia1'"));
    QVERIFY(openLogin());
    // No name is typed, because the first login stored "mervo" and the window fills it in.
    type(ctl<QLineEdit>("txtPassword"), QStringLiteral("Vecchia1"));
    enter();
    QTRY_VERIFY_WITH_TIMEOUT(mdifrmMain::instance(), kWaitBoundMs);
    const QString rehashed = TestEnv::query(QStringLiteral("SELECT A_AccPassword FROM tb_account")).text(0, 0);
    QVERIFY(rehashed.startsWith(QStringLiteral("pbkdf2$")));
    QVERIFY(mblnPasswordMatches(rehashed, QStringLiteral("Vecchia1")));
    // The case of the password has to survive the conversion: "vecchia1" must not open an account
    // whose password was "Vecchia1".
    QVERIFY(!mblnPasswordMatches(rehashed, QStringLiteral("vecchia1")));
}

void TestLogin::missingDataFileOpensFolderWindow()
{
    QTemporaryDir empty;
    // An existing folder without a data file, so the path itself is valid and just the file is
    // missing.
    mblnSaveSetting(kHiveMachine, regDBPath, empty.path() + QStringLiteral("/"));
    QVERIFY(openLogin());
    type(ctl<QLineEdit>("txtUserName"), QStringLiteral("Mario"));
    type(ctl<QLineEdit>("txtPassword"), QStringLiteral("Segreta"));

    // Cancelled: the login stays, ready, with no data folder.
    QString seen;
    // Has to be registered before enter(), since the modal window keeps the click from returning
    // until it is closed. If no window turns up, seen stays empty and the comparison after enter()
    // fails.
    mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
        seen = w ? w->objectName() : QString();
        if (w)
            QTest::mouseClick(mChild<QPushButton>(w, "cmdAnnulla"), Qt::LeftButton);
    });
    enter();
    QCOMPARE(seen, QStringLiteral("frmSetDatabase"));
    QCOMPARE(m_env->messages().ids(), QList<int>{101});
    QCOMPARE(m_env->messages().last().kind, int(MsgKind::Error));
    // The folder that failed must not stay behind as the current one.
    QVERIFY(gstrDbFolder.isEmpty());
    QVERIFY(ctl<QPushButton>("cmdEntra")->isEnabled());
    QVERIFY(!mdifrmMain::instance());

    // Again: 101, and this time the folder of the data file is confirmed;
    // the same login goes on with it.
    m_env->messages().clear();
    // The second attempt types nothing into the login: name and password are still in their boxes
    // from the cancelled one.
    mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
        QVERIFY(w);
        auto *txt = mChild<QLineEdit>(w, "txtDatabase");
        txt->selectAll();
        // The full path of the file is typed, yet gstrDbFolder and the stored setting are expected
        // to hold the folder alone, so the window has to cut off "/MERVO.MDB".
        QTest::keyClicks(txt, m_env->dataFolder() + QStringLiteral("/MERVO.MDB"));
        QTest::keyClick(txt, Qt::Key_Return);
        if (w->isVisible())  // refused: the test fails below rather than hang
            QTest::mouseClick(mChild<QPushButton>(w, "cmdAnnulla"), Qt::LeftButton);
    });
    enter();
    QCOMPARE(m_env->messages().ids().mid(0, 1), QList<int>{101});
    QTRY_VERIFY_WITH_TIMEOUT(mdifrmMain::instance(), kWaitBoundMs);
    // The confirmed folder is used at once and also stored, replacing the empty folder set at the
    // top of the test.
    QCOMPARE(gstrDbFolder, m_env->dataFolder());
    QCOMPARE(setting(regDBPath), m_env->dataFolder());
}

// Each row gives six column values and the six shared settings expected from them, in the same
// order.
void TestLogin::settingsRowFillsSharedSettings_data()
{
    QTest::addColumn<bool>("row");
    QTest::addColumn<QVariantList>("values");  // money, qty, withholding, rate, prices, bold
    QTest::addColumn<QVariantList>("expected");
    const QVariant null = vntNull();
    // Without a row bold printing is off, whereas a row with NULL in that column turns it on, as
    // the next case shows. The other five defaults are the same in both.
    QTest::newRow("no row") << false << QVariantList{}
                            << QVariantList{2, 2, false, "20,00", true, false};
    QTest::newRow("NULL columns") << true << QVariantList{null, null, null, null, null, null}
                                  << QVariantList{2, 2, false, "20,00", true, true};
    // Flags are numbers in the table: -1 reads as true and 0 as false.
    QTest::newRow("values") << true << QVariantList{3, 4, -1, "4,00", 0, 0}
                            << QVariantList{3, 4, true, "4,00", false, false};
    // A rate made up of zeros counts as not set, so "0,00" becomes "20,00". One digit other than
    // zero is enough to keep the text, as "0,50" shows below.
    QTest::newRow("rate of zeros") << true << QVariantList{2, 2, 0, "0,00", -1, -1}
                                   << QVariantList{2, 2, false, "20,00", true, true};
    QTest::newRow("rate with a digit") << true << QVariantList{2, 2, 0, "0,50", -1, -1}
                                       << QVariantList{2, 2, false, "0,50", true, true};
}

void TestLogin::settingsRowFillsSharedSettings()
{
    QFETCH(bool, row);
    QFETCH(QVariantList, values);
    QFETCH(QVariantList, expected);
    TestEnv::exec(QStringLiteral("DELETE FROM tb_impostazioni"));
    if (row)
        TestEnv::exec(QStringLiteral("INSERT INTO tb_impostazioni (N_ImpDecimaliMoneta, N_ImpDecimaliQuantita, "
                                     "B_ImpAbilitaRitAcc, A_ImpAlRitAcc, B_ImpStampaPrezziBolle, "
                                     "B_ImpStampaBold) VALUES (?, ?, ?, ?, ?, ?)"),
                      values);
    // The shared settings start with values that no row expects: 9 decimals, the rate "x" and each
    // flag reversed. A setting that the login leaves untouched therefore fails its comparison
    // instead of passing by chance.
    gintDecMoney = gintDecQty = 9;
    gblnWithholding = !expected[2].toBool();
    gstrWithholdingRate = QStringLiteral("x");
    gblnPrintPricesDdt = !expected[4].toBool();
    gblnPrintBold = !expected[5].toBool();

    QVERIFY(openLogin());
    type(ctl<QLineEdit>("txtUserName"), QStringLiteral("Mario"));
    type(ctl<QLineEdit>("txtPassword"), QStringLiteral("Segreta"));
    enter();
    // The main window is the sign that the login has finished, so the shared settings are compared
    // after it exists.
    QTRY_VERIFY_WITH_TIMEOUT(mdifrmMain::instance(), kWaitBoundMs);
    QCOMPARE(gintDecMoney, expected[0].toInt());
    QCOMPARE(gintDecQty, expected[1].toInt());
    QCOMPARE(gblnWithholding, expected[2].toBool());
    QCOMPARE(gstrWithholdingRate, expected[3].toString());
    QCOMPARE(gblnPrintPricesDdt, expected[4].toBool());
    QCOMPARE(gblnPrintBold, expected[5].toBool());
}

void TestLogin::rememberedPasswordLivesInSecretStore()
{
    // Stored before the login opens, because the window shows both on its labels. The tax number
    // gets the prefix "PIVA: ".
    mblnSaveSetting(kHiveMachine, regCompany, QStringLiteral("Rossi S.r.l."));
    mblnSaveSetting(kHiveMachine, regPIva, QStringLiteral("01234567890"));
    QVERIFY(openLogin());
    QCOMPARE(ctl<QLabel>("lblSocieta")->text(), QStringLiteral("Rossi S.r.l."));
    QCOMPARE(ctl<QLabel>("lblPIva")->text(), QStringLiteral("PIVA: 01234567890"));
    type(ctl<QLineEdit>("txtUserName"), QStringLiteral("Mario"));
    type(ctl<QLineEdit>("txtPassword"), QStringLiteral("Segreta"));
    // Clicked near the left edge, where the box itself is drawn. The default point is the centre
    // of the control, which in a wide check box can lie outside the part that takes clicks.
    QTest::mouseClick(ctl<QCheckBox>("chkSavePsw"), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(ctl<QCheckBox>("chkSavePsw")->isChecked());
    enter();
    QTRY_VERIFY_WITH_TIMEOUT(mdifrmMain::instance(), kWaitBoundMs);
    QCOMPARE(setting(regSavePsw), QStringLiteral("1"));
    QCOMPARE(setting(regPsw), QString());
    // The whole list is compared: one entry, holding the password as typed.
    QCOMPARE(m_store.values.values(), QStringList{QStringLiteral("Segreta")});
    const QByteArray ini = settingsFile(*m_env);
    // Finding the name proves that the settings files were really read; without it the two checks
    // below would also pass on empty contents.
    QVERIFY(ini.contains("UserName=Mario"));
    QVERIFY(!ini.contains("Segreta"));
    // The hexadecimal form counts as a leak too, since it is the form that
    // legacyHexPasswordIsReadOnceAndReplaced() starts from.
    QVERIFY(!ini.contains(mstrToHex(QStringLiteral("Segreta")).toLatin1()));

    // The next start: both boxes filled, the box ticked, focus on the password.
    delete mdifrmMain::instance();
    QVERIFY(openLogin());
    QCOMPARE(ctl<QLineEdit>("txtUserName")->text(), QStringLiteral("Mario"));
    QCOMPARE(ctl<QLineEdit>("txtPassword")->text(), QStringLiteral("Segreta"));
    QVERIFY(ctl<QCheckBox>("chkSavePsw")->isChecked());
    QCOMPARE(frmSplash::instance()->focusWidget(), ctl<QLineEdit>("txtPassword"));

    // Unticked: forgotten.
    QTest::mouseClick(ctl<QCheckBox>("chkSavePsw"), Qt::LeftButton, {}, QPoint(5, 5));
    // The password is still filled in from the store, so this login succeeds without typing and
    // then drops what was remembered.
    enter();
    QTRY_VERIFY_WITH_TIMEOUT(mdifrmMain::instance(), kWaitBoundMs);
    // The entry has to be removed, not overwritten with an empty text, which would still leave a
    // key in the map.
    QVERIFY(m_store.values.isEmpty());
    QCOMPARE(setting(regSavePsw), QStringLiteral("0"));
    delete mdifrmMain::instance();
    QVERIFY(openLogin());
    QCOMPARE(ctl<QLineEdit>("txtPassword")->text(), QString());
    // The focus is on the password even though the box is empty, because the user name is still
    // remembered.
    QCOMPARE(frmSplash::instance()->focusWidget(), ctl<QLineEdit>("txtPassword"));
}

void TestLogin::withoutSecretStoreNothingIsRemembered()
{
    // Set after init() and before the login opens, so the window never meets a store that answers.
    m_store.blnAnswers = false;
    QVERIFY(openLogin());
    type(ctl<QLineEdit>("txtUserName"), QStringLiteral("Mario"));
    type(ctl<QLineEdit>("txtPassword"), QStringLiteral("Segreta"));
    // Ticked from code, which does not emit clicked() as a user's click would. The login thus
    // starts with the box ticked and has to cope with a store that refuses the password.
    ctl<QCheckBox>("chkSavePsw")->setChecked(true);
    enter();
    QTRY_VERIFY_WITH_TIMEOUT(mdifrmMain::instance(), kWaitBoundMs);
    QVERIFY(!settingsFile(*m_env).contains("Segreta"));
    QCOMPARE(setting(regPsw), QString());
    // Nothing was kept: the box is not remembered as ticked either.
    QCOMPARE(setting(regSavePsw), QStringLiteral("0"));
    delete mdifrmMain::instance();
    QVERIFY(openLogin());
    QCOMPARE(ctl<QLineEdit>("txtPassword")->text(), QString());
    QVERIFY(!ctl<QCheckBox>("chkSavePsw")->isChecked());
}

void TestLogin::withoutSecretStoreTheBoxSaysSo()
{
    // A password remembered while a secret store answered; now none does.
    m_store.blnAnswers = false;
    mblnSaveSetting(kHiveMachine, regUserName, QStringLiteral("Mario"));
    // The tick is stored as set, so the unticked box below is the window's own decision and not a
    // default.
    mblnSaveSetting(kHiveMachine, regSavePsw, 1);
    QVERIFY(openLogin());
    QCOMPARE(ctl<QLineEdit>("txtPassword")->text(), QString());
    QVERIFY(!ctl<QCheckBox>("chkSavePsw")->isChecked());
    QLabel *note = ctl<QLabel>("lblNoSecretStore");
    QVERIFY(note->isVisible());
    QVERIFY(note->text().contains(QStringLiteral("Nessun archivio sicuro")));
    QCOMPARE(ctl<QCheckBox>("chkSavePsw")->toolTip(), note->text());
    // The note fits the window on one line.
    QVERIFY(note->fontMetrics().horizontalAdvance(note->text()) <= note->width());

    // Ticked by the user: the box will not stay ticked.
    QTest::mouseClick(ctl<QCheckBox>("chkSavePsw"), Qt::LeftButton, {}, QPoint(5, 5));
    // The tick is taken back within the click itself, so no wait is needed.
    QVERIFY(!ctl<QCheckBox>("chkSavePsw")->isChecked());
    type(ctl<QLineEdit>("txtPassword"), QStringLiteral("Segreta"));
    enter();
    QTRY_VERIFY_WITH_TIMEOUT(mdifrmMain::instance(), kWaitBoundMs);
    // The login writes the box as it stands, which replaces the 1 stored at the start of the test.
    QCOMPARE(setting(regSavePsw), QStringLiteral("0"));

    // With a secret store the window says nothing of the kind and the tick
    // stays.
    delete mdifrmMain::instance();
    // Switched while no login is open, so the next window starts with a store that answers.
    m_store.blnAnswers = true;
    QVERIFY(openLogin());
    QVERIFY(!ctl<QLabel>("lblNoSecretStore")->isVisible());
    QVERIFY(ctl<QCheckBox>("chkSavePsw")->toolTip().isEmpty());
    QTest::mouseClick(ctl<QCheckBox>("chkSavePsw"), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(ctl<QCheckBox>("chkSavePsw")->isChecked());
}

void TestLogin::legacyHexPasswordIsReadOnceAndReplaced()
{
    mblnSaveSetting(kHiveMachine, regUserName, QStringLiteral("Mario"));
    // The starting point is a password in hexadecimal in the settings and a secret store still
    // empty from init().
    mblnSaveSetting(kHiveMachine, regPsw, mstrToHex(QStringLiteral("Segreta")));
    mblnSaveSetting(kHiveMachine, regSavePsw, 1);
    QVERIFY(openLogin());
    QCOMPARE(ctl<QLineEdit>("txtPassword")->text(), QStringLiteral("Segreta"));
    QVERIFY(ctl<QCheckBox>("chkSavePsw")->isChecked());
    // Out of the settings file at once, into the secret store.
    QCOMPARE(setting(regPsw), QString());
    QVERIFY(!settingsFile(*m_env).contains(mstrToHex(QStringLiteral("Segreta")).toLatin1()));
    // Compared before enter(), so the move has to happen when the window opens; it does not depend
    // on a login that succeeds.
    QCOMPARE(m_store.values.values(), QStringList{QStringLiteral("Segreta")});
    // Nothing was typed, so the login succeeds with the password decoded from the old setting.
    enter();
    QTRY_VERIFY_WITH_TIMEOUT(mdifrmMain::instance(), kWaitBoundMs);
}

// Supplies main() with a QApplication, which the windows need. The moc file is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestLogin)
#include "tst_login.moc"
