// The settings window and the settings row: what the window shows, the save
// rules (letterhead height, withholding rate, notes, logo), the shared
// settings that follow a save at once, and the logo preview.
#include "windowdriver.h"

#include "admin/frmanteprimalogo.h"
#include "admin/frmimpostazioni.h"
#include "core/db.h"
#include "core/globals.h"
#include "core/variant.h"
#include "ui/filedialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QDir>
#include <QTest>

namespace {

// Twenty columns in the order in which settingsRow() returns them and the expected rows list them.
// The two decimals columns are left out and checked on their own, because the window does not save
// them.
const QString kColumns = QStringLiteral(
    "A_ImpRagSoc, A_ImpIndirizzo, A_ImpComune, A_ImpProvincia, A_ImpCap, A_ImpPIva, A_ImpTelefono, "
    "A_ImpFax, A_ImpNote, A_ImpLogo, B_ImpAddDati, B_ImpAddLogo, A_ImpAltezzaInt, B_ImpAbilitaRitAcc, "
    "A_ImpAlRitAcc, N_ImpIntestFontSize, N_ImpIntestFontColor, B_ImpStampaPrezziBolle, A_ImpCodFisc, "
    "B_ImpStampaBold");

QStringList settingsRow() { return mlstFirstRow(QStringLiteral("SELECT ") + kColumns + " FROM tb_impostazioni"); }
qint64 settingsRows() { return TestEnv::query("SELECT COUNT(*) FROM tb_impostazioni").number(0, 0); }

// An empty table gives "<no row>", so a test can tell a missing row from a stored empty text. A
// null value comes back as "<null>".
QString column(const QString &name)
{
    const QStringList row = mlstFirstRow(QStringLiteral("SELECT %1 FROM tb_impostazioni").arg(name));
    return row.isEmpty() ? QStringLiteral("<no row>") : row.constFirst();
}

// Opens the settings window, runs the steps, and closes it with "Annulla"
// when the steps left it open; true when it was shown at all.
bool runSettings(const std::function<void(QWidget *)> &steps)
{
    // The lambda below holds references to shown and steps, which live in this call and its
    // caller. The guard is handed to mWhenDialog as its context and has the same lifetime as those
    // locals.
    QObject guard;
    bool shown = false;
    mWhenDialog(
        QStringLiteral("frmImpostazioni"),
        [&](QWidget *w) {
            // A null widget means that no window appeared: the steps are skipped and the function
            // returns false.
            if (!w)
                return;
            shown = true;
            steps(w);
            // After steps that pressed OK successfully the window is already hidden. After a
            // refusal, or steps that only looked, it is still open and has to be closed here so
            // that RunMe can return.
            if (w->isVisible())
                mClick(w, "cmdAnnulla");
        },
        &guard);
    frmImpostazioni::RunMe();
    return shown;
}

// The list of placeholders is built from the number of values: three give "?,?,?," and lose the
// last comma. The names in extraColumns must match the values in number and order, and at least
// one value is needed for chopped(1) to have something to cut.
void insertRow(const QString &extraColumns, const QVariantList &values)
{
    TestEnv::exec(QStringLiteral("INSERT INTO tb_impostazioni (%1) VALUES (%2)")
                      .arg(extraColumns, QString("?,").repeated(values.size()).chopped(1)),
                  values);
}

// The file is closed when f goes out of scope, so the content is on disk by the time the caller
// uses the path. An existing file of that name is overwritten.
QString tempFile(const QString &folder, const QString &name, const QByteArray &content)
{
    const QString path = folder + u'/' + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}

// A picture file in folders nested under root until its path is longer
// than intLength.
QString deepLogo(const QString &root, int intLength)
{
    // The 9 is the length of "/logo.bmp". Each level adds 28 characters, and the loop goes on
    // while the finished path would still fit. With a root of 40 and a limit of 200 it makes six
    // levels: 40 + 168 + 9 = 217. No single folder name is long, so the file system accepts the
    // path.
    QString folder = root;
    while (folder.size() + 9 <= intLength) {
        folder += QStringLiteral("/cartella_del_logo_aziendale");
        QDir().mkpath(folder);
    }
    return tempFile(folder, QStringLiteral("logo.bmp"), "x");
}

} // namespace

// The tests work through the real window: runSettings opens it, the steps act on its widgets by
// object name, and the row and shared variables are checked after it has closed. Values needed
// from the widgets are copied into locals during the steps.
class TestSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void emptyTableShowsDefaultsAndFirstSaveInserts();
    void letterheadHeightBounds_data();
    void letterheadHeightBounds();
    void withholdingRate_data();
    void withholdingRate();
    void storedRowShownAndSavedBackWithSharedSettings();
    void twoRowsAreBothUpdated();
    void notesAreFoldedToOneLineBreak_data();
    void notesAreFoldedToOneLineBreak();
    void logoMustExist();
    void longStoredTextsStayWhole();
    void logoChosenWithBrowseStaysWhole();
    void keyFiltersAndTabOrderOfThePages();
    void cancelLeavesRowAndSharedSettings();
    void unreadableRowOpensNoWindow();
    void logoPreview();
};

// Switches off the animations of menus and combo boxes, so that what a test clicks or reads is in
// its final state at once.
void TestSettings::initTestCase() { QApplication::setEffectEnabled(Qt::UI_General, false); }

void TestSettings::emptyTableShowsDefaultsAndFirstSaveInserts()
{
    TestEnv env;
    QCOMPARE(settingsRows(), qint64(0));
    // The four shared settings start at the opposite of what the save must leave, so an unchanged
    // variable cannot pass for a correct one.
    gblnWithholding = true;
    gstrWithholdingRate = QStringLiteral("4,00");
    gblnPrintPricesDdt = true;
    gblnPrintBold = true;

    QStringList shown;
    QString focusAtStart;
    const bool opened = runSettings([&](QWidget *w) {
        // Focus reaches a window some time after it is shown, so the test waits for it before it
        // reads the name of the focused box.
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() != nullptr, kWaitBoundMs);
        focusAtStart = mFocusName();
        shown << mChild<QLineEdit>(w, "txtRagSoc")->text() << mChild<QLineEdit>(w, "txtAltezza")->text()
              << mChild<QComboBox>(w, "cmbFontSize")->currentText() << mChild<QComboBox>(w, "cmbFontColor")->currentText()
              << mChild<QLineEdit>(w, "txtAlRitAccInt")->text() << mChild<QLineEdit>(w, "txtAlRitAccDec")->text()
              << mChild<QLabel>(w, "lblMinMax")->text()
              << QString::number(mChild<QCheckBox>(w, "chkStampaBold")->isChecked())
              << QString::number(mChild<QPushButton>(w, "cmdAnteprima")->isEnabled())
              << w->windowTitle();
        // An untouched window can be saved: no field is required, not even the company name.
        mClick(w, "cmdOK");
    });
    QVERIFY(opened);
    QCOMPARE(focusAtStart, QStringLiteral("txtRagSoc"));
    QCOMPARE(shown, (QStringList{"", "", "8", "Nero", "", "00", "Min: 0  -  Max: 2550", "0", "0",
                                 "Gestione Impostazioni"}));
    QCOMPARE(settingsRows(), qint64(1));
    // Blank boxes are replaced at the save: the empty height becomes 1520 although the label
    // allows 0, and the empty rate with withholding off becomes "20,00". Texts are stored as empty
    // strings, and black is colour 0.
    QCOMPARE(settingsRow(), (QStringList{"", "", "", "", "", "", "", "", "", "", "0", "0", "1520", "0",
                                         "20,00", "8", "0", "0", "", "0"}));
    // The decimals columns are never written.
    QCOMPARE(mlstFirstRow("SELECT N_ImpDecimaliMoneta, N_ImpDecimaliQuantita FROM tb_impostazioni"),
             (QStringList{"<null>", "<null>"}));
    QVERIFY(!gblnWithholding);
    QCOMPARE(gstrWithholdingRate, QStringLiteral("20,00"));
    QVERIFY(!gblnPrintPricesDdt);
    QVERIFY(!gblnPrintBold);
}

void TestSettings::letterheadHeightBounds_data()
{
    QTest::addColumn<QString>("typed");
    // The two letterhead ticks, company data and logo. Either one raises the lowest height from 0
    // to 1520; the highest is 2550 in both cases.
    QTest::addColumn<bool>("dati");
    QTest::addColumn<bool>("logo");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("limits");
    QTest::newRow("100, no letterhead") << "100" << false << false << "100" << "Min: 0  -  Max: 2550";
    // 100 is below 1520 and is raised to it. With no tick the same 100 is kept, as the row above
    // shows.
    QTest::newRow("100, company data") << "100" << true << false << "1520" << "Min: 1520  -  Max: 2550";
    QTest::newRow("100, logo") << "100" << false << true << "1520" << "Min: 1520  -  Max: 2550";
    QTest::newRow("2000, both") << "2000" << true << true << "2000" << "Min: 1520  -  Max: 2550";
    QTest::newRow("9999") << "9999" << false << false << "2550" << "Min: 0  -  Max: 2550";
    // An empty height gives 1520 here too; it is not taken as 0.
    QTest::newRow("empty") << "" << true << false << "1520" << "Min: 1520  -  Max: 2550";
}

void TestSettings::letterheadHeightBounds()
{
    QFETCH(QString, typed);
    QFETCH(bool, dati);
    QFETCH(bool, logo);
    QFETCH(QString, written);
    QFETCH(QString, limits);
    TestEnv env;
    QString limitsShown, boxAfterSave;
    runSettings([&](QWidget *w) {
        // The table is empty, so both boxes start unticked and one click turns them on.
        if (dati)
            mClick(w, "chkAddDati");
        if (logo)
            mClick(w, "chkAddLogo");
        // Read after the ticks and before anything is typed, since the label follows the ticks and
        // not the saved row.
        limitsShown = mChild<QLabel>(w, "lblMinMax")->text();
        mTypeInto(w, "txtAltezza", typed);
        mClick(w, "cmdOK");
        // The window has closed by now, but its widgets can still be read inside the steps.
        boxAfterSave = mChild<QLineEdit>(w, "txtAltezza")->text();
    });
    QCOMPARE(limitsShown, limits);
    QCOMPARE(column("A_ImpAltezzaInt"), written);
    // The save does not write its adjusted value back into the box.
    QCOMPARE(boxAfterSave, typed);
}

void TestSettings::withholdingRate_data()
{
    // The whole part and the decimals are two boxes. In "05,5" the comma moves the focus, so 05
    // goes into the first box and 5 into the second.
    QTest::addColumn<QString>("keys");      // typed into the whole part, "," moves on
    QTest::addColumn<QString>("pasteInt");  // pasted instead (when not empty)
    QTest::addColumn<QString>("pasteDec");
    QTest::addColumn<bool>("withholding");
    QTest::addColumn<QString>("written");   // "126": refused with message 126
    QTest::addColumn<QString>("faultBox");
    QTest::newRow("empty and 00, off") << ",00" << "" << "" << false << "20,00" << "";
    // The same blank boxes that give "20,00" with withholding off are refused when it is on,
    // because the rate would then be zero.
    QTest::newRow("empty and 00, on") << ",00" << "" << "" << true << "126" << "txtAlRitAccInt";
    QTest::newRow("zero, on") << "0,0" << "" << "" << true << "126" << "txtAlRitAccInt";
    QTest::newRow("zero, off") << "0" << "" << "" << false << "20,00" << "";
    // Leading zeros are dropped and the decimals are filled on the right: 05 and 5 become 5,50 and
    // not 5,05.
    QTest::newRow("05 and 5") << "05,5" << "" << "" << true << "5,50" << "";
    // An empty whole part counts as 0 as long as the decimals make the rate greater than zero.
    QTest::newRow("empty and 50") << ",50" << "" << "" << true << "0,50" << "";
    QTest::newRow("4 and empty") << "4," << "" << "" << true << "4,00" << "";
    QTest::newRow("pasted letters in the whole part") << "" << "1a" << "00" << true << "126" << "txtAlRitAccInt";
    // The decimals are checked on their own, and the focus must go to the box at fault, not to the
    // first of the pair.
    QTest::newRow("pasted letters in the decimals") << "" << "5" << "x" << true << "126" << "txtAlRitAccDec";
    QTest::newRow("pasted minus is dropped") << "" << "-5" << "-5" << true << "5,50" << "";
}

void TestSettings::withholdingRate()
{
    QFETCH(QString, keys);
    QFETCH(QString, pasteInt);
    QFETCH(QString, pasteDec);
    QFETCH(bool, withholding);
    QFETCH(QString, written);
    QFETCH(QString, faultBox);
    TestEnv env;
    // Set to the opposite of the expected value, and the rate to a word no save would write, so
    // that both a missed update and an unwanted one show.
    gblnWithholding = !withholding;
    gstrWithholdingRate = QStringLiteral("unchanged");
    QString focusAfterRefusal, intAfter;
    bool wholeTextSelected = false;
    bool openAfterOk = false;
    int pageAfterRefusal = -1;
    runSettings([&](QWidget *w) {
        // The rate lies on the second page, which must be in front before its widgets can be
        // clicked or typed into.
        mShowTab(w, 1);
        if (withholding)
            mClick(w, "chkAbilitaRitAcc");
        if (pasteInt.isEmpty() && pasteDec.isEmpty()) {
            mTypeInto(w, "txtAlRitAccInt", keys);
        } else {
            // setText puts the text in without key events, as a paste would get past a filter on
            // single keys. This is how letters and a minus reach the boxes.
            mChild<QLineEdit>(w, "txtAlRitAccInt")->setText(pasteInt);
            mChild<QLineEdit>(w, "txtAlRitAccDec")->setText(pasteDec);
        }
        // OK is pressed from the first page: a refusal shows the rate's page.
        mShowTab(w, 0);
        mClick(w, "cmdOK");
        pageAfterRefusal = mChild<QTabWidget>(w, "tabMain")->currentIndex();
        openAfterOk = w->isVisible();
        // After a successful save the window is closed and no widget may have the focus, hence the
        // test for null.
        if (QWidget *f = QApplication::focusWidget()) {
            focusAfterRefusal = f->objectName();
            // On a refusal the faulty text must be selected, so that typing replaces it. For an
            // empty box both texts are empty and the comparison is true.
            if (auto *box = qobject_cast<QLineEdit *>(f))
                wholeTextSelected = box->selectedText() == box->text();
        }
        intAfter = mChild<QLineEdit>(w, "txtAlRitAccInt")->text();
    });
    // "126" is a marker in the data for the refusal and cannot be mistaken for a rate, since the
    // stored rates have a comma and two decimals.
    if (written == QStringLiteral("126")) {
        QVERIFY(openAfterOk);
        QCOMPARE(env.messages().ids(), QList<int>{126});
        QCOMPARE(env.messages().last().kind, int(MsgKind::Warning));
        QCOMPARE(env.messages().last().text,
                 QStringLiteral("Il campo 'Aliquota ritenuta d'acconto' contiene un valore non corretto."));
        QCOMPARE(pageAfterRefusal, 1);
        QCOMPARE(focusAfterRefusal, faultBox);
        QVERIFY(wholeTextSelected);
        // Nothing may be half saved: no row is inserted and the shared rate keeps its old value.
        QCOMPARE(settingsRows(), qint64(0));
        QCOMPARE(gstrWithholdingRate, QStringLiteral("unchanged"));
    } else {
        QVERIFY(!openAfterOk);
        QCOMPARE(env.messages().count(), 0);
        QCOMPARE(column("A_ImpAlRitAcc"), written);
        // A tick is stored as -1, not 1; the code that reads these columns has to accept that.
        QCOMPARE(column("B_ImpAbilitaRitAcc"), withholding ? QStringLiteral("-1") : QStringLiteral("0"));
        // Shared at once: a window opened next proposes this rate.
        QCOMPARE(gblnWithholding, withholding);
        QCOMPARE(gstrWithholdingRate, written);
        // For "-5" the box itself must show "5": the minus is removed from the text and not just
        // ignored at the save.
        if (pasteInt.startsWith(u'-'))
            QCOMPARE(intAfter, pasteInt.mid(1));
    }
}

void TestSettings::storedRowShownAndSavedBackWithSharedSettings()
{
    TestEnv env;
    // A row with values the window has to convert: a note with CR LF, a height above the limit, a
    // rate without decimals and a colour number. The columns not named stay null, and this covers
    // the defaults for null print options.
    insertRow(QStringLiteral("A_ImpRagSoc, A_ImpNote, B_ImpAddDati, B_ImpAddLogo, A_ImpAltezzaInt, "
                             "B_ImpAbilitaRitAcc, A_ImpAlRitAcc, N_ImpIntestFontSize, N_ImpIntestFontColor, "
                             "N_ImpDecimaliMoneta, N_ImpDecimaliQuantita"),
              {QStringLiteral("Rossi S.r.l."), QStringLiteral("Riga uno\r\nRiga due"), -1, 0,
               QStringLiteral("3000"), -1, QStringLiteral("4"), 12, 0x0000FF, 3, 4});
    gintDecMoney = 2;
    gintDecQty = 2;

    QStringList shown;
    runSettings([&](QWidget *w) {
        // The stored 3000 is shown as it is, over the limit, and is lowered to 2550 by the save.
        // The rate "4" is split into 4 and 00, and the CR LF of the note shows as a single line
        // feed in the box.
        shown << mChild<QLineEdit>(w, "txtRagSoc")->text() << mChild<QPlainTextEdit>(w, "txtNote")->toPlainText()
              << QString::number(mChild<QCheckBox>(w, "chkAddDati")->isChecked())
              << mChild<QLineEdit>(w, "txtAltezza")->text() << mChild<QComboBox>(w, "cmbFontSize")->currentText()
              << mChild<QComboBox>(w, "cmbFontColor")->currentText()
              << QString::number(mChild<QCheckBox>(w, "chkAbilitaRitAcc")->isChecked())
              << mChild<QLineEdit>(w, "txtAlRitAccInt")->text() << mChild<QLineEdit>(w, "txtAlRitAccDec")->text()
              // Null print options: prices unticked, bold ticked.
              << QString::number(mChild<QCheckBox>(w, "chkStampaPrezziBolle")->isChecked())
              << QString::number(mChild<QCheckBox>(w, "chkStampaBold")->isChecked());
        mClick(w, "cmdOK");
    });
    QCOMPARE(shown, (QStringList{"Rossi S.r.l.", "Riga uno\nRiga due", "1", "3000", "12", "Rosso", "1", "4",
                                 "00", "0", "1"}));
    // Saving turns the null texts into empty strings and the null print options into what the
    // window showed: 0 for the prices and -1 for bold. The line break goes back to CR LF, and
    // Rosso is stored as 255.
    QCOMPARE(settingsRow(),
             (QStringList{"Rossi S.r.l.", "", "", "", "", "", "", "", "Riga uno\r\nRiga due", "", "-1", "0",
                          "2550", "-1", "4,00", "12", "255", "0", "", "-1"}));
    QVERIFY(gblnWithholding);
    QCOMPARE(gstrWithholdingRate, QStringLiteral("4,00"));
    QVERIFY(!gblnPrintPricesDdt);
    QVERIFY(gblnPrintBold);
    // The decimals change only at the next login.
    QCOMPARE(gintDecMoney, 2);
    // The row holds 3 and 4 decimals, and the session keeps working with 2 and 2. The save must
    // leave both sides alone.
    QCOMPARE(gintDecQty, 2);
    QCOMPARE(mlstFirstRow("SELECT N_ImpDecimaliMoneta, N_ImpDecimaliQuantita FROM tb_impostazioni"),
             (QStringList{"3", "4"}));

    // A rate stored with one decimal, a height below the minimum with the
    // letterhead on, and a size and colour outside the lists.
    TestEnv::exec("UPDATE tb_impostazioni SET A_ImpAlRitAcc = '4,5', A_ImpAltezzaInt = '900', "
                  "N_ImpIntestFontSize = 30, N_ImpIntestFontColor = 12345");
    shown.clear();
    // These steps do not press OK, so runSettings cancels and the odd values are judged by what is
    // displayed.
    runSettings([&](QWidget *w) {
        shown << mChild<QLineEdit>(w, "txtAltezza")->text() << mChild<QComboBox>(w, "cmbFontSize")->currentText()
              << mChild<QComboBox>(w, "cmbFontColor")->currentText() << mChild<QLineEdit>(w, "txtAlRitAccInt")->text()
              << mChild<QLineEdit>(w, "txtAlRitAccDec")->text();
    });
    // "4,5" is shown as 4 and 50, as for typed input. The 900 is raised to 1520 on opening,
    // because company data is ticked, while a size or colour outside the lists falls back to the
    // first choice, 8 and Nero.
    QCOMPARE(shown, (QStringList{"1520", "8", "Nero", "4", "50"}));
}

// The window shows the first row, but its save has no condition on the row: with two rows both
// take the values on screen, and "Seconda" is lost.
void TestSettings::twoRowsAreBothUpdated()
{
    TestEnv env;
    insertRow(QStringLiteral("A_ImpRagSoc"), {QStringLiteral("Prima")});
    insertRow(QStringLiteral("A_ImpRagSoc"), {QStringLiteral("Seconda")});
    QString shown;
    runSettings([&](QWidget *w) {
        shown = mChild<QLineEdit>(w, "txtRagSoc")->text();
        // The text is added behind what the box holds, so "Prima" becomes "Prima Bis".
        mTypeInto(w, "txtRagSoc", QStringLiteral(" Bis"));
        mClick(w, "cmdOK");
    });
    QCOMPARE(shown, QStringLiteral("Prima"));
    const DbRows rows = TestEnv::query("SELECT A_ImpRagSoc FROM tb_impostazioni");
    QCOMPARE(rows.rowCount(), 2);
    // The column comes first and the row second: (0, 1) is the company name of the second row.
    QCOMPARE(rows.text(0, 0), QStringLiteral("Prima Bis"));
    QCOMPARE(rows.text(0, 1), QStringLiteral("Prima Bis"));
}

void TestSettings::notesAreFoldedToOneLineBreak_data()
{
    // pasted: the text pasted at the end of the typed two lines.
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("stored");
    // The box holds "  uno", "due", "tre" and "quattro  " on four lines. The first line break
    // stays, the later ones become blanks, and the ends are trimmed, which gives "uno" and "due
    // tre quattro".
    QTest::newRow("two more lines") << "\ntre\nquattro  " << "uno\r\ndue tre quattro";
    // The fold of the last line break leaves a blank at the end.
    QTest::newRow("ending with a line break") << "\ntre\n" << "uno\r\ndue tre";
    // Here blanks stand before the folded break as well, and the trimming has to remove the whole
    // run at the end.
    QTest::newRow("blanks before the last break") << "\ntre  \n" << "uno\r\ndue tre";
}

void TestSettings::notesAreFoldedToOneLineBreak()
{
    QFETCH(QString, pasted);
    QFETCH(QString, stored);
    TestEnv env;
    QString typedBox;
    runSettings([&](QWidget *w) {
        // Typing and pasting are tested apart because the limit of one line break is kept at the
        // keyboard; pasted text gets past it and is folded at the save.
        auto *note = mChild<QPlainTextEdit>(w, "txtNote");
        mTypeInto(w, "txtNote", QStringLiteral("  uno"));
        QTest::keyClick(note, Qt::Key_Return);
        mKeys(QStringLiteral("due"));
        QTest::keyClick(note, Qt::Key_Return);  // a second line break is refused
        typedBox = note->toPlainText();
        // Text pasted at the end brings more lines.
        note->moveCursor(QTextCursor::End);
        // insertPlainText sends no key events, so the further line breaks do get into the box.
        note->insertPlainText(pasted);
        mClick(w, "cmdOK");
    });
    // The leading blanks are still in the box. They go away at the save and not while typing.
    QCOMPARE(typedBox, QStringLiteral("  uno\ndue"));
    QCOMPARE(column("A_ImpNote"), stored);
}

void TestSettings::logoMustExist()
{
    TestEnv env;
    const QString missing = env.dataFolder() + QStringLiteral("/manca.bmp");
    // The content "x" is no picture, and the save must accept it all the same: it checks that the
    // file exists, not that it can be drawn.
    const QString present = tempFile(env.dataFolder(), QStringLiteral("logo.bmp"), "x");
    int pageAfterRefusal = -1;
    QString focusAfterRefusal;
    bool previewEnabledBlank = true, previewEnabledName = false;
    runSettings([&](QWidget *w) {
        previewEnabledBlank = mChild<QPushButton>(w, "cmdAnteprima")->isEnabled();
        // Refused even with "Aggiungi il logo" unticked, from the other page.
        mTypeInto(w, "txtLogo", missing);
        // The preview button follows the text of the box: a name enables it, even the name of a
        // file that does not exist.
        previewEnabledName = mChild<QPushButton>(w, "cmdAnteprima")->isEnabled();
        // OK is pressed from the second page, so that the return to page 0 and to the logo box is
        // the work of the refusal.
        mShowTab(w, 1);
        mClick(w, "cmdOK");
        pageAfterRefusal = mChild<QTabWidget>(w, "tabMain")->currentIndex();
        focusAfterRefusal = mFocusName();
        // Blanks around the path are cut before the file is looked for and before the path is
        // stored, so the column holds the bare path.
        mChild<QLineEdit>(w, "txtLogo")->setText(QStringLiteral("  ") + present + QStringLiteral(" "));
        mClick(w, "cmdOK");
    });
    QVERIFY(!previewEnabledBlank);
    QVERIFY(previewEnabledName);
    // A single 172 for two presses of OK: the second one found the file and saved.
    QCOMPARE(env.messages().ids(), QList<int>{172});
    QCOMPARE(env.messages().last().kind, int(MsgKind::Error));
    QCOMPARE(pageAfterRefusal, 0);
    QCOMPARE(focusAfterRefusal, QStringLiteral("txtLogo"));
    QCOMPARE(column("A_ImpLogo"), present);
}

void TestSettings::longStoredTextsStayWhole()
{
    TestEnv env;
    // A company name over the box's 50 characters and a logo path over its
    // 200, both stored by an earlier version or another tool.
    const QString company = QStringLiteral("Ragione sociale ").repeated(5).left(73);
    const QString logo = deepLogo(env.dataFolder(), 200);
    // Checks the fixture itself: with a path of 200 characters or less, or without the file, the
    // test would pass without proving anything.
    QVERIFY(logo.size() > 200 && QFileInfo(logo).isFile());
    insertRow(QStringLiteral("A_ImpRagSoc, A_ImpLogo, B_ImpAddLogo"), {company, logo, -1});

    QString shownCompany, shownLogo, afterTyping;
    runSettings([&](QWidget *w) {
        shownCompany = mChild<QLineEdit>(w, "txtRagSoc")->text();
        shownLogo = mChild<QLineEdit>(w, "txtLogo")->text();
        // OK without touching a box: opening and saving must not cut texts which are longer than
        // the boxes let a user type.
        mClick(w, "cmdOK");
    });
    QCOMPARE(shownCompany, company);
    QCOMPARE(shownLogo, logo);
    QCOMPARE(env.messages().ids(), QList<int>{});
    QCOMPARE(column("A_ImpRagSoc"), company);
    QCOMPARE(column("A_ImpLogo"), logo);

    // The box's length still bounds what is typed into an empty box.
    TestEnv::exec("UPDATE tb_impostazioni SET A_ImpRagSoc = NULL");
    runSettings([&](QWidget *w) {
        // Sixty letters are typed and fifty arrive, so showing a long stored text has not switched
        // off the limit for good.
        mTypeInto(w, "txtRagSoc", QString(60, u'a'));
        afterTyping = mChild<QLineEdit>(w, "txtRagSoc")->text();
    });
    QCOMPARE(afterTyping, QString(50, u'a'));
}

void TestSettings::logoChosenWithBrowseStaysWhole()
{
    TestEnv env;
    // Chosen with "...": a path over the box's 200 characters is taken whole
    // and saved; a cancelled dialog changes nothing.
    const QString logo = deepLogo(env.dataFolder(), 220);
    QVERIFY(logo.size() > 200 && QFileInfo(logo).isFile());
    QString title, shown, afterCancel;
    // Starts as a mode other than the expected one, so the later check proves that the dialog was
    // reached and set up.
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    runSettings([&](QWidget *w) {
        mSetFileDialogAnswer([&](QFileDialog &dlg) {
            title = dlg.windowTitle();
            mode = dlg.fileMode();
            return logo;
        });
        mClick(w, "cmdTrovaLogo");
        shown = mChild<QLineEdit>(w, "txtLogo")->text();
        // An empty answer stands for a cancelled dialog; the path chosen before must stay in the
        // box.
        mSetFileDialogAnswer([](QFileDialog &) { return QString(); });
        mClick(w, "cmdTrovaLogo");
        afterCancel = mChild<QLineEdit>(w, "txtLogo")->text();
        mClick(w, "cmdOK");
    });
    // The answer is removed at the end so that it does not serve a dialog of a later test.
    mSetFileDialogAnswer(nullptr);
    QCOMPARE(title, QStringLiteral("Selezionare il file"));
    QCOMPARE(mode, QFileDialog::ExistingFile);
    // Qt dialogs give paths with forward slashes; the box and the column hold them with the
    // separators of the platform.
    QCOMPARE(shown, QDir::toNativeSeparators(logo));
    QCOMPARE(afterCancel, shown);
    QCOMPARE(env.messages().ids(), QList<int>{});
    QCOMPARE(column("A_ImpLogo"), QDir::toNativeSeparators(logo));
}

void TestSettings::keyFiltersAndTabOrderOfThePages()
{
    TestEnv env;
    QStringList boxes, order;
    runSettings([&](QWidget *w) {
        for (const char *name : {"txtCap", "txtPIva", "txtAltezza"}) {
            // The filter drops the letters and the dot, which leaves "12", and the Backspace then
            // leaves "1". The key is part of the test: a filter that let nothing but digits
            // through would block it and leave "12".
            mTypeInto(w, name, QStringLiteral("1a2.b"));
            mKey(Qt::Key_Backspace);
            boxes << mChild<QLineEdit>(w, name)->text();
        }
        mShowTab(w, 1);
        mChild<QWidget>(w, "chkAbilitaRitAcc")->setFocus(Qt::TabFocusReason);
        // The name is noted before each Tab, so the starting box comes first in the list.
        for (int i = 0; i < 6; ++i) {
            order << mFocusName();
            mKey(Qt::Key_Tab);
        }
    });
    QCOMPARE(boxes, (QStringList{"1", "1", "1"}));
    // The decimals box is not in the Tab order. It is reached with the comma from the whole part,
    // and Tab goes straight on to the next option.
    QCOMPARE(order, (QStringList{"chkAbilitaRitAcc", "txtAlRitAccInt", "chkStampaPrezziBolle", "chkStampaBold",
                                 "cmdOK", "cmdAnnulla"}));
}

void TestSettings::cancelLeavesRowAndSharedSettings()
{
    TestEnv env;
    insertRow(QStringLiteral("A_ImpRagSoc, B_ImpAbilitaRitAcc, A_ImpAlRitAcc"),
              {QStringLiteral("Prima"), 0, QStringLiteral("20,00")});
    // The whole row is kept for comparison, so a change in a column the steps did not touch would
    // show as well.
    const QStringList before = settingsRow();
    gblnWithholding = false;
    gstrWithholdingRate = QStringLiteral("20,00");
    runSettings([&](QWidget *w) {
        mTypeInto(w, "txtRagSoc", QStringLiteral("XYZ"));
        mShowTab(w, 1);
        mClick(w, "chkAbilitaRitAcc");
        // Escape has to act like "Annulla", with changes pending on both pages and no question to
        // the user.
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(settingsRow(), before);
    QVERIFY(!gblnWithholding);
    QCOMPARE(env.messages().count(), 0);
}

void TestSettings::unreadableRowOpensNoWindow()
{
    TestEnv env;
    // Pointing the database folder to a place that does not exist makes the read fail. It is set
    // after the TestEnv is built, which is what gives dataFolder() its value here.
    gstrDbFolder = env.dataFolder() + QStringLiteral("/non_esiste");
    // False means that the window did not open: showing defaults after a failed read could lead
    // the user to save them over the real row.
    QVERIFY(!runSettings([](QWidget *) {}));
    QCOMPARE(env.messages().count(), 1);
    QCOMPARE(env.messages().last().kind, int(MsgKind::DbErrorWindow));
}

void TestSettings::logoPreview()
{
    TestEnv env;
    // Blank name: nothing at all; missing file: message 172 and no window.
    frmAnteprimaLogo::RunMe(QStringLiteral("   "));
    QCOMPARE(env.messages().count(), 0);
    frmAnteprimaLogo::RunMe(env.dataFolder() + QStringLiteral("/manca.bmp"));
    QCOMPARE(env.messages().ids(), QList<int>{172});
    QCOMPARE(env.messages().last().kind, int(MsgKind::Error));

    // A picture larger than the area, opened from the settings window: drawn
    // at its own size from the top-left corner.
    const QString big = env.dataFolder() + QStringLiteral("/grande.bmp");
    // The picture is larger than the area of 457 by 163 in both directions, so scaling to fit
    // would change the size of the pixmap and be noticed.
    QImage image(800, 300, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(big, "BMP"));
    QSize pictureSize, areaSize;
    QString caption;
    runSettings([&](QWidget *w) {
        mChild<QLineEdit>(w, "txtLogo")->setText(big);
        // Set up before the click, because the preview has to be closed from inside for the click
        // to return. The settings window is the context this time.
        mWhenDialog(QStringLiteral("frmAnteprimaLogo"), [&](QWidget *p) {
            if (!p)
                return;
            caption = p->windowTitle();
            auto *pic = mChild<QLabel>(p, "picMain");
            pictureSize = pic->pixmap().size();
            areaSize = pic->size();
            // Escape closes the preview alone; the settings window stays open underneath and is
            // closed by runSettings.
            QTest::keyClick(p, Qt::Key_Escape);
        }, w);
        mClick(w, "cmdAnteprima");
    });
    QCOMPARE(caption, QStringLiteral("Anteprima Logo"));
    // The pixmap keeps its full size and the label its own, so the part outside the area is cut
    // off and the picture is not shrunk.
    QCOMPARE(pictureSize, QSize(800, 300));
    QCOMPARE(areaSize, QSize(457, 163));

    // A file that is not a picture: the window opens with an empty area.
    const QString notPicture = tempFile(env.dataFolder(), QStringLiteral("testo.jpg"), "non un'immagine");
    bool opened = false, empty = false;
    QObject guard;
    mWhenDialog(
        QStringLiteral("frmAnteprimaLogo"),
        [&](QWidget *p) {
            if (!p)
                return;
            opened = true;
            // A null pixmap means that nothing was drawn. The window still has to open and close
            // normally.
            empty = mChild<QLabel>(p, "picMain")->pixmap().isNull();
            mClick(p, "cmdChiudi");
        },
        &guard);
    frmAnteprimaLogo::RunMe(notPicture);
    QVERIFY(opened);
    QVERIFY(empty);
    // Still the one message from the file that did not exist: a file that cannot be read as a
    // picture adds none.
    QCOMPARE(env.messages().count(), 1);
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
