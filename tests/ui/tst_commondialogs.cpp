// The common dialogs: date and year, the database error window, the wait
// window, and the file-name dialogs.
#include "windowdriver.h"

#include "core/globals.h"
#include "core/registry.h"
#include "ui/appsetup.h"
#include "ui/filedialogs.h"
#include "ui/frmattesa.h"
#include "ui/frmmsgbox.h"
#include "ui/frmselanno.h"
#include "ui/frmseldata.h"
#include "ui/twips.h"
#include "ui/waitanimation.h"
#include "ui/waitjob.h"

#include "core/jobprogress.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLibraryInfo>
#include <QListView>
#include <QStandardPaths>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

// Receives the links handed to the desktop.
class LinkCatcher : public QObject
{
    Q_OBJECT
public:
    // Kept in order of arrival, so a test can tell one link handed over from none and read the
    // link itself once the window has closed.
    QList<QUrl> urls;
public Q_SLOTS:
    // QDesktopServices calls this slot through the meta-object by the name "open" given to
    // setUrlHandler, so a rename here has to be made in those strings too. It just keeps the link,
    // and no mail program is started.
    void open(const QUrl &url) { urls.append(url); }
};

// The tests of modal windows share one pattern: a callback is armed with mWhenDialog first,
// because the RunMe call that follows blocks until the window is closed. The callback reads the
// controls into locals, drives the window and ends it; the comparisons come after RunMe has
// returned. The file-name dialogs can also be answered without a screen, through
// mSetFileDialogAnswer. The wait window is different: its RunMe returns at once, and Unload must
// end it.
class TestCommonDialogs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void selDataConfirmedAndCancelled_data();
    void selDataConfirmedAndCancelled();
    void selAnno();
    void msgBoxFoldsAndUnfolds();
    void msgBoxSendsDetails();
    void msgBoxWithoutAddressOrMailProgram();
    void msgBoxOpensForDatabaseErrors();
    void urlEncode_data();
    void urlEncode();
    void waitWindow();
    void waitJobLeavesNothingQueued_data();
    void waitJobLeavesNothingQueued();
    void waitJobLetsItsMessageAnswer();
    void fileDialogs_data();
    void fileDialogs();
    void fileDialogCancelledAndExistingFile();
    void fileDialogsSpeakItalianAndStartInDocuments();
    void fileDialogListWritesItalianDatesWithWholeHeadings();
    void fileDialogNamesFoldersAndComputerInItalian();
};

// ------------------------------------------------------------- date and year

void TestCommonDialogs::selDataConfirmedAndCancelled_data()
{
    // The row's value picks the branch in the callback; "frame" has no branch of its own and falls
    // to the last else, which closes the window as its close box would.
    QTest::addColumn<QString>("how");
    QTest::newRow("OK") << "OK";
    QTest::newRow("Enter") << "Enter";
    QTest::newRow("Annulla") << "Annulla";
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("close box") << "frame";
}

void TestCommonDialogs::selDataConfirmedAndCancelled()
{
    QFETCH(QString, how);
    TestEnv env(false);
    QString caption;
    QDate shown;
    // A failing QVERIFY or QCOMPARE in here returns from the callback alone, not from the test,
    // which is why what was seen is also carried out in locals.
    mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
        QVERIFY(w);
        caption = w->windowTitle();
        auto *dtp = mChild<QDateEdit>(w, "dtpData");
        shown = dtp->date();
        QCOMPARE(mChild<QGroupBox>(w, "fraData")->title(), QStringLiteral("Selezionare la data"));
        if (how == "OK") {
            dtp->setDate(QDate(2024, 6, 5));
            QTest::mouseClick(mChild<QPushButton>(w, "cmdOK"), Qt::LeftButton);
        } else if (how == "Enter") {
            // The key goes to the date box, not to OK: Enter has to confirm from the field itself,
            // with the date the window opened on.
            QTest::keyClick(dtp, Qt::Key_Return);
        } else if (how == "Annulla") {
            QTest::mouseClick(mChild<QPushButton>(w, "cmdAnnulla"), Qt::LeftButton);
        } else if (how == "Esc") {
            QTest::keyClick(dtp, Qt::Key_Escape);
        } else {
            w->close();
        }
    });
    // Filled beforehand, so that a cancelled window must be seen to empty all three and a
    // confirmed one to write all three.
    QString g = "x", m = "x", a = "x";
    const int r = frmSelData::RunMe(QStringLiteral("Rinnova scadenza"), g, m, a);
    QCOMPARE(caption, QStringLiteral("Rinnova scadenza"));
    QCOMPARE(shown, QDate::currentDate());
    if (how == "OK") {
        QCOMPARE(r, -1);
        // Day, month and year come back in that order as plain numbers: 5 June 2024 gives "5", "6"
        // and "2024", not "05" and "06".
        QCOMPARE(QStringList({g, m, a}), QStringList({"5", "6", "2024"}));
    } else if (how == "Enter") {
        // Today's date, without leading zeros.
        const QDate d = QDate::currentDate();
        QCOMPARE(r, -1);
        QCOMPARE(QStringList({g, m, a}), QStringList({QString::number(d.day()),
                                                      QString::number(d.month()),
                                                      QString::number(d.year())}));
    } else {
        QCOMPARE(r, 0);
        QVERIFY(g.isEmpty() && m.isEmpty() && a.isEmpty());
    }
}

void TestCommonDialogs::selAnno()
{
    TestEnv env(false);
    // A year that is in the list, yet the window must open with nothing selected (index -1); it
    // also differs from the 2050 chosen below, so the change can be seen.
    gintFiscalYear = 2024;
    // OK with nothing chosen: message 256, the window stays; then 2050.
    QStringList items;
    int selectedAtOpen = 0;
    bool stayed = false;
    QString frame;
    mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
        auto *cmb = mChild<QComboBox>(w, "cmbAnno");
        for (int i = 0; i < cmb->count(); ++i)
            items << cmb->itemText(i);
        selectedAtOpen = cmb->currentIndex();
        frame = mChild<QGroupBox>(w, "fraAnno")->title();
        // The refusal's message goes to the recording presenter of the test environment, so the
        // click returns without a second box to answer, and the window's state can be read right
        // after it.
        QTest::mouseClick(mChild<QPushButton>(w, "cmdOK"), Qt::LeftButton);
        stayed = w->isVisible();
        cmb->setCurrentIndex(cmb->findText(QStringLiteral("2050")));
        QTest::keyClick(cmb, Qt::Key_Return);
    });
    QCOMPARE(frmSelAnno::RunMe(QStringLiteral("Esercizio"),
                               QStringLiteral("Selezionare l'anno di esercizio")), -1);
    // 2000 to 2050 with both ends counted makes 51 entries.
    QCOMPARE(items.size(), 51);
    QCOMPARE(items.first(), QStringLiteral("2000"));
    QCOMPARE(items.last(), QStringLiteral("2050"));
    QCOMPARE(selectedAtOpen, -1);
    QCOMPARE(frame, QStringLiteral("Selezionare l'anno di esercizio"));
    QVERIFY(stayed);
    QCOMPARE(env.messages().ids(), QList<int>{256});
    QCOMPARE(env.messages().last().kind, int(MsgKind::Warning));
    // RunMe's result tells just confirmed from cancelled; the chosen year itself is found in the
    // global.
    QCOMPARE(gintFiscalYear, 2050);

    // Cancelled (button, Esc, close box): 0 and the year unchanged.
    for (int how = 0; how < 3; ++how) {
        mWhenDialog(WindowQuery::anyModal(), [how](QWidget *w) {
            auto *cmb = mChild<QComboBox>(w, "cmbAnno");
            // Selects 2000 before leaving, so a cancel that stored the selection would show as
            // 2000 instead of the 2050 left by the first part.
            cmb->setCurrentIndex(0);
            if (how == 0)
                QTest::mouseClick(mChild<QPushButton>(w, "cmdAnnulla"), Qt::LeftButton);
            else if (how == 1)
                QTest::keyClick(cmb, Qt::Key_Escape);
            else
                w->close();
        });
        QCOMPARE(frmSelAnno::RunMe(QStringLiteral("Esercizio"), QString()), 0);
        QCOMPARE(gintFiscalYear, 2050);
    }
}

// ------------------------------------------------------------- frmMsgBox

void TestCommonDialogs::msgBoxFoldsAndUnfolds()
{
    TestEnv env(false);
    QList<int> heights;
    QStringList captions;
    QList<bool> sendEnabled;
    bool detailsReadOnly = false;
    bool iconShown = false;
    QString message, details, title;
    bool escKeptOpen = false;
    mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
        auto *cmdDettagli = mChild<QPushButton>(w, "cmdDettagli");
        auto *cmdInvia = mChild<QPushButton>(w, "cmdInvia");
        auto *txt = mChild<QPlainTextEdit>(w, "txtDettagli");
        title = w->windowTitle();
        message = mChild<QLabel>(w, "lblMessaggio")->text();
        details = txt->toPlainText();
        iconShown = mChild<QLabel>(w, "picCritical")->isVisible();
        detailsReadOnly = txt->isReadOnly();
        // Three readings with two clicks between them: folded, click, unfolded, click, folded
        // again. The last round does not click, so the window is left folded for the Esc check.
        for (int i = 0; i < 3; ++i) {
            heights << w->height();
            captions << cmdDettagli->text();
            sendEnabled << cmdInvia->isEnabled();
            if (i < 2)
                QTest::mouseClick(cmdDettagli, Qt::LeftButton);
        }
        // Esc must leave this window open, unlike the date and year windows; OK by the Enter key
        // then ends it, so RunMe can return.
        QTest::keyClick(w, Qt::Key_Escape);
        escKeptOpen = w->isVisible();
        QTest::keyClick(mChild<QPushButton>(w, "cmdOK"), Qt::Key_Return);
    });
    frmMsgBox::RunMe(msgCritical, mstrLoadMessage(100),
                     QStringLiteral("Errore:\r\nno such table: tb_x"));
    QCOMPARE(title, mstrAppTitle());
    QCOMPARE(message, mstrLoadMessage(100));
    // QPlainTextEdit gives its text back with "\n" alone, whatever line breaks were put in, so the
    // expected text is brought to the same form.
    QCOMPARE(details, QStringLiteral("Errore:\r\nno such table: tb_x").replace("\r\n", "\n"));
    QVERIFY(iconShown);
    QVERIFY(detailsReadOnly);
    // The constants are outer heights, while QWidget::height() leaves the frame out. The frame is
    // taken off in twips, before the conversion, so that rounding to pixels happens once.
    const int folded = mintTwipsToPixels(frmMsgBox::kFoldedTwips - frmMsgBox::kFrameTwips);
    const int unfolded = mintTwipsToPixels(frmMsgBox::kUnfoldedTwips - frmMsgBox::kFrameTwips);
    QCOMPARE(heights, (QList<int>{folded, unfolded, folded}));
    QCOMPARE(captions, (QStringList{"&Dettagli >>", "<< &Dettagli", "&Dettagli >>"}));
    // The send button works just while the details are unfolded, so the user has them on screen
    // before sending them.
    QCOMPARE(sendEnabled, (QList<bool>{false, true, false}));
    QVERIFY(escKeptOpen);

    // Any other kind shows no icon; the hourglass shown before is back after.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Starts as the hourglass, so the comparison with the arrow can pass only if the callback
    // really read another cursor while the window was open.
    Qt::CursorShape during = Qt::WaitCursor;
    mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
        iconShown = mChild<QLabel>(w, "picCritical")->isVisible();
        during = QGuiApplication::overrideCursor()->shape();
        w->close();
    });
    frmMsgBox::RunMe(msgExclamation, QStringLiteral("m"), QString());
    QVERIFY(!iconShown);
    QCOMPARE(during, Qt::ArrowCursor);
    // overrideCursor() returns null when no override is left, and the next line goes through the
    // pointer.
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Takes off the hourglass this test put on the stack, which would otherwise stay for the tests
    // that follow.
    QGuiApplication::restoreOverrideCursor();
}

namespace {
// Stores the address the send button is to use, in the user's INI settings under the program's
// registry group. The QSettings object is local: its destructor writes the value out before the
// caller opens the window. An empty address is stored as an empty value; the key is not removed.
void setSupportMail(const QString &address)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Norvane"),
                QStringLiteral("MERVO"));
    s.beginGroup(mstrRegGroup());
    s.setValue(QStringLiteral("SupportMail"), address);
}
} // namespace

void TestCommonDialogs::msgBoxSendsDetails()
{
    TestEnv env(false);
    setSupportMail(QStringLiteral("help@example.com"));
    LinkCatcher catcher;
    // From here on a mailto link opened through QDesktopServices goes to the catcher instead of
    // the desktop's mail program.
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");
    // Holds a line break, a blank line and an accented letter, the parts of a text that suffer
    // first when a link is encoded badly.
    const QString details = QStringLiteral("Query:\r\nSELECT 1\r\n\r\nErrore:\r\nè");
    bool stillOpen = false;
    mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
        // The details must be unfolded first: the send button is disabled while they are folded,
        // and a disabled button ignores the click.
        QTest::mouseClick(mChild<QPushButton>(w, "cmdDettagli"), Qt::LeftButton);
        QTest::mouseClick(mChild<QPushButton>(w, "cmdInvia"), Qt::LeftButton);
        stillOpen = w->isVisible();
        w->close();
    });
    frmMsgBox::RunMe(msgCritical, mstrLoadMessage(100), details);
    // Done before the comparisons, since a failing one leaves the function at once and the handler
    // would go on pointing at a catcher that no longer exists.
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    QVERIFY(stillOpen);
    QCOMPARE(catcher.urls.size(), 1);
    const QUrl url = catcher.urls.first();
    QCOMPARE(url.scheme(), QStringLiteral("mailto"));
    QCOMPARE(url.path(), QStringLiteral("help@example.com"));
    const QString query = url.query(QUrl::FullyDecoded);
    QVERIFY2(query.startsWith(QStringLiteral("Subject=MERVO ") + QString::number(MERVO_VERSION_MAJOR) +
                              u'.' + QString::number(MERVO_VERSION_MINOR) + QStringLiteral(" - Errore&Body=")),
             qPrintable(query));
    // Both forms of line break are accepted in the body, "\r\n" as encoded or "\n" alone; the
    // exact encoding is checked on the link's own text further down.
    QVERIFY(query.endsWith(QStringLiteral("Body=") + QString(details).replace("\r\n", "\n")) ||
            query.endsWith(QStringLiteral("Body=") + details));
    QVERIFY(env.messages().shown().isEmpty());

    // The link itself: the body starts Query%3A%0D%0A; an empty body ends it.
    const QString link = frmMsgBox::mstrMailLink(QStringLiteral("a@b.it"), details);
    QVERIFY(link.startsWith(QStringLiteral("mailto:a%40b%2Eit?Subject=MERVO%20")));
    QVERIFY(link.contains(QStringLiteral("&Body=Query%3A%0D%0ASELECT%201")));
    QVERIFY(frmMsgBox::mstrMailLink(QStringLiteral("a@b.it"), QString()).endsWith("&Body="));
}

void TestCommonDialogs::msgBoxWithoutAddressOrMailProgram()
{
    TestEnv env(false);
    setSupportMail(QString());
    LinkCatcher catcher;
    // The handler is set here too, so that a link made in spite of the empty address would be
    // caught and counted rather than start a mail program.
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");
    bool stillOpen = false;
    mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
        QTest::mouseClick(mChild<QPushButton>(w, "cmdDettagli"), Qt::LeftButton);
        QTest::mouseClick(mChild<QPushButton>(w, "cmdInvia"), Qt::LeftButton);
        stillOpen = w->isVisible();
        QTest::mouseClick(mChild<QPushButton>(w, "cmdOK"), Qt::LeftButton);
    });
    frmMsgBox::RunMe(msgCritical, QStringLiteral("m"), QStringLiteral("d"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    QVERIFY(stillOpen);
    QVERIFY(catcher.urls.isEmpty());
    // With no address the send button shows one warning, makes no link and leaves the window open,
    // so the user can still read the details and press OK.
    QCOMPARE(env.messages().count(), 1);
    QCOMPARE(env.messages().last().text,
             QStringLiteral("Impossibile aprire il gestore di posta elettronica."));
    QCOMPARE(env.messages().last().kind, int(MsgKind::Warning));
}

void TestCommonDialogs::msgBoxOpensForDatabaseErrors()
{
    TestEnv env(false);
    // The window takes the place of the box once installed; the recording
    // presenter of the tests is set aside for this call.
    mInstallDbErrorWindow();
    mSetMessagePresenter(nullptr);
    QString shownText, shownDetails;
    mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
        shownText = mChild<QLabel>(w, "lblMessaggio")->text();
        shownDetails = mChild<QPlainTextEdit>(w, "txtDettagli")->toPlainText();
        w->close();
    });
    mShowDbError(104, QStringLiteral("Errore:\r\nboom"));
    // Both settings are global. They are put back before the comparisons, because a failing one
    // returns at once and the following tests would then run without the recording presenter.
    mSetMessagePresenter(&env.messages());
    mSetDbErrorWindow(nullptr);
    QCOMPARE(shownText, mstrLoadMessage(104));
    QCOMPARE(shownDetails, QStringLiteral("Errore:\nboom"));
}

void TestCommonDialogs::urlEncode_data()
{
    // The rule the rows pin down: ASCII letters and digits stay, code 0 is dropped, and the rest
    // becomes "%" and two upper-case hexadecimal digits for each UTF-8 byte.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("encoded");
    QTest::newRow("letters and digits") << "Abc09z" << "Abc09z";
    QTest::newRow("blank and line break") << " \r\n" << "%20%0D%0A";
    QTest::newRow("unreserved marks too") << "-_.~" << "%2D%5F%2E%7E";
    QTest::newRow("at sign") << "a@b" << "a%40b";
    // Code 7 needs the leading zero: "%07", since an escape has two digits.
    QTest::newRow("control code") << QString(QChar(7)) << "%07";
    // One character, two escapes: U+00E8 is the bytes C3 A8 in UTF-8.
    QTest::newRow("accented, as UTF-8") << "è" << "%C3%A8";
    // The length 3 is given because without it the text would end at the code 0; this way "a",
    // code 0 and "b" all reach the function.
    QTest::newRow("code 0 dropped") << QString::fromUtf16(u"a\0b", 3) << "ab";
    QTest::newRow("empty") << "" << "";
}

void TestCommonDialogs::urlEncode()
{
    QFETCH(QString, text);
    QFETCH(QString, encoded);
    QCOMPARE(mstrUrlEncode(text), encoded);
}

// ------------------------------------------------------------- wait window

void TestCommonDialogs::waitWindow()
{
    TestEnv env(false);
    // Taken before the window first opens, for the comparison with the same listing at the end.
    const QStringList before = QDir(QCoreApplication::applicationDirPath()).entryList(QDir::Files);
    frmAttesa::RunMe();   // returns at once
    frmAttesa *w = frmAttesa::instance();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(!w->isModal());
    QCOMPARE(w->windowTitle(), mstrAppTitle());
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("lblStato"))->text(),
             QStringLiteral("Attendere. Elaborazione in corso..."));
    QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
    WaitAnimation *ani = w->aniMain();
    QCOMPARE(ani->objectName(), QStringLiteral("aniMain"));
    QVERIFY(ani->isPlaying());
    // The macro lets the event loop run while it waits, so the animation can advance; passing
    // frame 2 shows that it moves and is not merely marked as playing.
    QTRY_VERIFY_WITH_TIMEOUT(ani->frame() > 2, kWaitBoundMs);
    // One at a time; neither the user nor Esc closes it.
    frmAttesa::RunMe();
    QCOMPARE(frmAttesa::instance(), w);
    // Called directly, as hiding the close button does not stop a close request that comes another
    // way; the window has to refuse this one itself.
    w->close();
    QTest::keyClick(w, Qt::Key_Escape);
    QVERIFY(w->isVisible());
    // A QPointer turns null when its object is destroyed. Reading it right after Unload, with no
    // event loop in between, shows that the window is deleted before Unload returns and not just
    // hidden.
    QPointer<frmAttesa> guard(w);
    frmAttesa::Unload();
    QVERIFY(guard.isNull());
    QVERIFY(!frmAttesa::instance());
    frmAttesa::Unload();   // nothing open: nothing happens
    // Nothing was written beside the program.
    QCOMPARE(QDir(QCoreApplication::applicationDirPath()).entryList(QDir::Files), before);
}

namespace {

// A window a user works in while a job runs: a button, a text box, a
// shortcut, the close box; it counts what reached it.
struct BusyUser
{
    // Declared first on purpose: the controls below are built with it as their parent, so it must
    // exist before them. It owns them and deletes them; the plain pointers are not to be deleted.
    QWidget frm;
    QPushButton *cmdElimina = new QPushButton(QStringLiteral("&Elimina"), &frm);
    QLineEdit *txtValore = new QLineEdit(&frm);
    QAction *actTrova = new QAction(&frm);
    // Counts the mouse click and the space bar together, since both press the same button: 2 when
    // all the input has acted.
    int intClicks = 0;
    int intShortcuts = 0;

    // The connections keep this object's address, so a BusyUser must stay where it was built. The
    // window is shown but perhaps not yet on screen: the tests wait for its exposure before they
    // send input.
    BusyUser()
    {
        frm.setObjectName(QStringLiteral("frmLavoro"));
        frm.resize(300, 120);
        cmdElimina->setGeometry(10, 10, 100, 30);
        txtValore->setGeometry(10, 60, 200, 24);
        actTrova->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
        frm.addAction(actTrova);
        QObject::connect(cmdElimina, &QPushButton::clicked, [this] { ++intClicks; });
        QObject::connect(actTrova, &QAction::triggered, [this] { ++intShortcuts; });
        frm.show();
        frm.activateWindow();
        txtValore->setFocus();
    }
    // A click and a space bar on the button, a letter in the box, the
    // shortcut, the close box; the window is made active first, for its
    // shortcut.
    bool act()
    {
        frm.activateWindow();
        // Activation arrives through the event loop and has to be waited for. False means that no
        // input was sent at all, so the callers must check it, or "untouched" would prove nothing.
        if (!mblnWaitFor([this] { return QApplication::activeWindow() == &frm; }))
            return false;
        queue();
        return true;
    }
    // Sends the input without activating the window, for the test where a modal question is in
    // front. The close request follows the click and the keys, so that when the input does act
    // they find the window still open.
    void queue()
    {
        mQueueClick(cmdElimina);
        mQueueKey(cmdElimina, Qt::Key_Space, QStringLiteral(" "));
        mQueueKey(txtValore, Qt::Key_X, QStringLiteral("x"));
        mQueueClose(&frm);
        QTest::keyClick(&frm, Qt::Key_T, Qt::ControlModifier);
    }
    bool blnUntouched() const
    {
        // One condition for each kind of input: the click and the space bar, the shortcut, the
        // typed letter and, by the window still being visible, the close box.
        return intClicks == 0 && intShortcuts == 0 && txtValore->text().isEmpty() && frm.isVisible();
    }
};

} // namespace

// While the wait window is open nothing the user does reaches a window, and
// nothing is kept to act afterwards, whether it came while the job went on
// or in its last stretch; the animation moves as the job reports progress.
// Once the job is over the same input acts.
void TestCommonDialogs::waitJobLeavesNothingQueued_data()
{
    // False sends the input while the job still reports progress; true sends it after the last
    // report, so that nothing but Unload stands between the input and the end of the job.
    QTest::addColumn<bool>("lastStretch");
    QTest::newRow("while the job goes on") << false;
    QTest::newRow("after its last progress") << true;
}

void TestCommonDialogs::waitJobLeavesNothingQueued()
{
    QFETCH(bool, lastStretch);
    TestEnv env(false);
    BusyUser user;
    QVERIFY(QTest::qWaitForWindowExposed(&user.frm));

    frmAttesa::RunMe();
    // The wait window brings the job with it: RunMe starts it and Unload below ends it.
    QVERIFY(WaitJob::running());
    {
        // A job inside the job: its end lets nothing through.
        WaitJob inner;
    }
    // Belongs to the wait window, so it may be used only until Unload.
    WaitAnimation *ani = frmAttesa::instance()->aniMain();
    QVERIFY(user.act());
    if (!lastStretch) {
        // The job goes on, reporting its progress, until the animation has
        // moved.
        const int intFrame = ani->frame();
        QElapsedTimer bound;
        bound.start();
        // The time bound keeps a still animation from hanging the test; the check after the loop
        // tells whether it ended by a new frame or by the clock.
        while (ani->frame() == intFrame && bound.elapsed() < kWaitBoundMs)
            mJobProgress();
        QVERIFY(ani->frame() != intFrame);
        QVERIFY(user.blnUntouched());
    }
    frmAttesa::Unload();
    QVERIFY(!WaitJob::running());
    // Delivers whatever might still be waiting. Without these two calls the next check could pass
    // merely because the kept input had not had its turn yet.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QVERIFY(user.blnUntouched());

    // The counter-proof: the same input with no job running must act in full. If it did not, the
    // checks above would pass even with input that never worked.
    QVERIFY(user.act());
    QTRY_VERIFY_WITH_TIMEOUT(!user.frm.isVisible(), kWaitBoundMs);
    // One from the mouse and one from the space bar.
    QCOMPARE(user.intClicks, 2);
    QCOMPARE(user.intShortcuts, 1);
    QCOMPARE(user.txtValore->text(), QStringLiteral("x"));
}

// A window the job opens to ask something takes the user's answer; the
// windows under it still take nothing.
void TestCommonDialogs::waitJobLetsItsMessageAnswer()
{
    TestEnv env(false);
    BusyUser user;
    QVERIFY(QTest::qWaitForWindowExposed(&user.frm));
    // A job without the wait window. It lasts until the end of the function, so the final check is
    // made while it is still running.
    WaitJob job;
    QDialog question;
    question.setObjectName(QStringLiteral("frmDomanda"));
    auto *cmdSi = new QPushButton(QStringLiteral("&S\u00ec"), &question);
    QObject::connect(cmdSi, &QPushButton::clicked, &question, &QDialog::accept);
    // Fires once question.exec() runs its event loop, when the question is already on screen. The
    // input for the window beneath goes first, then the answer. queue() is used and not act(),
    // which would wait for the covered window to become active.
    QTimer::singleShot(0, &question, [&] {
        user.queue();
        QTest::mouseClick(cmdSi, Qt::LeftButton);
    });
    // Ends a hang, should the answer not get through.
    QTimer::singleShot(kWaitBoundMs, &question, &QDialog::reject);
    // Accepted can come only from the click on the button, as the time-out rejects; so this shows
    // that the answer got through.
    QCOMPARE(question.exec(), int(QDialog::Accepted));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QVERIFY(user.blnUntouched());
}

// ------------------------------------------------------------- file dialogs

void TestCommonDialogs::fileDialogs_data()
{
    // In each row "typed" and "path" are names inside a temporary folder, the second as it must
    // come back, and "filterChosen" is an index into "filters".
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("filters");
    QTest::addColumn<int>("filterChosen");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("extension");
    const QStringList sheet{"Microsoft Excel (*.xlsx)", "File di Testo (*.txt)"};
    const QString exportTitle = "Esportazione - Inserire il nome del file";
    // An extension the user typed is kept with its letter case: "clienti.XLSX" gives back "XLSX",
    // with nothing added to the name.
    QTest::newRow("export xlsx") << "export" << exportTitle << sheet << 0 << "clienti.XLSX"
                                 << "clienti.XLSX" << "XLSX";
    // With no extension typed, the chosen filter supplies it: filter 0 turns "clienti" into
    // "clienti.xlsx", and filter 1 in the next row into "clienti.txt".
    QTest::newRow("export typed without extension, sheet")
        << "export" << exportTitle << sheet << 0 << "clienti" << "clienti.xlsx" << "xlsx";
    QTest::newRow("export typed without extension, text")
        << "export" << exportTitle << sheet << 1 << "clienti" << "clienti.txt" << "txt";
    QTest::newRow("template") << "template" << "Modello Importazione - Inserire il nome del file"
                              << sheet << 1 << "modello.txt" << "modello.txt" << "txt";
    const QStringList importFilters{"Microsoft Excel (*.xlsx *.xls)", "Foglio elettronico OpenDocument (*.ods)",
                                    "File di Testo (*.txt)"};
    QTest::newRow("import legacy sheet") << "import" << "Importazione - Selezionare il file" << importFilters << 0
                                         << "vecchio.xls" << "vecchio.xls" << "xls";
    QTest::newRow("import OpenDocument sheet") << "import" << "Importazione - Selezionare il file" << importFilters
                                               << 1 << "clienti.ods" << "clienti.ods" << "ods";
    // The PDF function has no extension parameter, so the last column is empty here and the test
    // does not compare it.
    QTest::newRow("pdf") << "pdf" << "Inserire il nome del file PDF"
                         << QStringList{"Acrobat PDF File (*.pdf)"} << 0 << "fattura"
                         << "fattura.pdf" << "";
}

void TestCommonDialogs::fileDialogs()
{
    QFETCH(QString, which);
    QFETCH(QString, title);
    QFETCH(QStringList, filters);
    QFETCH(int, filterChosen);
    QFETCH(QString, typed);
    QFETCH(QString, path);
    QFETCH(QString, extension);
    TestEnv env(false);
    QTemporaryDir dir;
    const QString typedPath = dir.filePath(typed);
    // An import picks a file that exists, so an empty one is made first; the other kinds name a
    // file that is still to be written.
    if (which == "import") {
        QFile f(typedPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QString seenTitle;
    QStringList seenFilters;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
    bool nonNative = false;
    // The callback gets the dialog fully prepared and its return value stands for the user's
    // choice. What is to be checked of the dialog must be read here, while it exists.
    mSetFileDialogAnswer([&](QFileDialog &dlg) {
        seenTitle = dlg.windowTitle();
        seenFilters = dlg.nameFilters();
        mode = dlg.acceptMode();
        fileMode = dlg.fileMode();
        nonNative = dlg.testOption(QFileDialog::DontUseNativeDialog);
        // Chosen as a user would choose it; for a name typed without extension the result depends
        // on this filter.
        dlg.selectNameFilter(seenFilters.value(filterChosen));
        return typedPath;
    });
    // Stale on purpose, so that a function which forgets to write its output parameters is found
    // out.
    QString ext = "stale", name = "stale", result;
    if (which == "export")
        result = mstrGetExportFileName(ext, name);
    else if (which == "template")
        result = mstrGetTemplateFileName(ext, name);
    else if (which == "import")
        result = mstrGetImportFileName(ext, name);
    else
        result = mstrGetPdfFileName(name);
    // Removed before the comparisons: the callback refers to locals of this function and must not
    // outlive it when one of them fails.
    mSetFileDialogAnswer(nullptr);
    QCOMPARE(seenTitle, title);
    QCOMPARE(seenFilters, filters);
    // The toolkit's own dialog is required, since its texts can be translated and its parts found
    // by name, as the tests below do.
    QVERIFY(nonNative);
    QCOMPARE(mode, which == "import" ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    if (which == "import")
        QCOMPARE(fileMode, QFileDialog::ExistingFile);
    // The result is the full path, while "name" receives the file name alone.
    QCOMPARE(result, dir.filePath(path));
    QCOMPARE(name, path);
    if (which != "pdf")
        QCOMPARE(ext, extension);
    QVERIFY(env.messages().shown().isEmpty());
}

void TestCommonDialogs::fileDialogCancelledAndExistingFile()
{
    TestEnv env(false);
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("clienti.xlsx"));
    {
        QFile f(existing);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    QString ext = "x", name = "x";
    // An empty answer stands for a cancelled dialog: the result is empty, and the extension and
    // the name are emptied as well.
    mSetFileDialogAnswer([](QFileDialog &) { return QString(); });
    QCOMPARE(mstrGetExportFileName(ext, name), QString());
    QVERIFY(ext.isEmpty() && name.isEmpty());
    QCOMPARE(mstrGetImportFileName(ext, name), QString());
    // A chosen existing file is left in place for the export to replace once
    // it has succeeded.
    mSetFileDialogAnswer([&](QFileDialog &) { return existing; });
    QCOMPARE(mstrGetExportFileName(ext, name), existing);
    QCOMPARE(mstrGetTemplateFileName(ext, name), existing);
    QCOMPARE(mstrGetImportFileName(ext, name), existing);
    mSetFileDialogAnswer(nullptr);
    QFile f(existing);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The old content is still whole after the three calls, so choosing a file neither empties nor
    // deletes it.
    QCOMPARE(f.readAll(), QByteArray("old"));

    // The real dialog, driven by keys: a name typed into it comes back.
    QString answered;
    mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
        auto *dlg = qobject_cast<QFileDialog *>(w);
        QVERIFY(dlg);
        // The name typed below has no folder, so the dialog must stand in the temporary one for
        // the file to be looked for there.
        dlg->setDirectory(dir.path());
        // "fileNameEdit" is Qt's own name for the box in its non-native dialog; a system dialog
        // would have no such child.
        auto *edit = dlg->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit);
        QTest::keyClicks(edit, QStringLiteral("nuovo"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    answered = mstrGetPdfFileName(name);
    QCOMPARE(answered, dir.filePath(QStringLiteral("nuovo.pdf")));
    QCOMPARE(name, QStringLiteral("nuovo.pdf"));
}

// With the toolkit's Italian texts loaded at start-up the file dialogs
// speak Italian; they start in the documents folder, then in the folder of
// the last file chosen.
void TestCommonDialogs::fileDialogsSpeakItalianAndStartInDocuments()
{
    TestEnv env(false);
    // Tells whether the Italian texts were loaded. The test must also pass where they are not
    // installed, so the language checks depend on it and the folder checks do not.
    const bool blnItalian = mSetUpApplication();
    // The translation is loaded wherever it is installed.
    QCOMPARE(blnItalian, QFile::exists(QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath))
                                           .filePath(QStringLiteral("qtbase_it.qm"))));
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The system may name a documents folder that does not exist; the dialogs then start in the
    // home folder.
    const QString first = QFileInfo(docs).isDir() ? docs : QDir::homePath();

    QString folder, cancel;
    // Arms the callback for the next dialog, so it has to be called before each function that
    // opens one. It notes the folder and the Cancel button's text, then rejects, which makes the
    // function return an empty string.
    const auto look = [&] {
        mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
            auto *dlg = qobject_cast<QFileDialog *>(w);
            QVERIFY(dlg);
            folder = dlg->directory().absolutePath();
            auto *box = dlg->findChild<QDialogButtonBox *>();
            QVERIFY(box && box->button(QDialogButtonBox::Cancel));
            cancel = box->button(QDialogButtonBox::Cancel)->text();
            dlg->reject();
        });
    };
    QString ext, name;
    look();
    QCOMPARE(mstrGetExportFileName(ext, name), QString());
    QCOMPARE(folder, QDir(first).absolutePath());
    if (blnItalian)
        QCOMPARE(cancel, QStringLiteral("Annulla"));
    else
        qWarning("qtbase_it.qm is not installed: the file dialogs stay in English");

    QTemporaryDir dir;
    // Answers one dialog with a file in another folder. The next dialog is of a different kind,
    // PDF after template, and must still open there: the last folder is shared among them.
    mSetFileDialogAnswer([&](QFileDialog &) { return dir.filePath(QStringLiteral("clienti.txt")); });
    QCOMPARE(mstrGetTemplateFileName(ext, name), dir.filePath(QStringLiteral("clienti.txt")));
    mSetFileDialogAnswer(nullptr);
    look();
    QCOMPARE(mstrGetPdfFileName(name), QString());
    QCOMPARE(folder, QDir(dir.path()).absolutePath());
}

// The list of a file dialog on screen, shown in its detail view on a
// folder; nullptr when there is no file dialog.
QTreeView *detailViewOn(QFileDialog *dlg, const QString &strFolder)
{
    // The callers pass the result of a qobject_cast, null for any other window; the null is passed
    // on, so that their check of the view reports it.
    if (!dlg)
        return nullptr;
    dlg->setViewMode(QFileDialog::Detail);
    dlg->setDirectory(strFolder);
    // "treeView" is Qt's own name for the list used in the detail view.
    return dlg->findChild<QTreeView *>(QStringLiteral("treeView"));
}

// The PDF dialog's file list, in its detail view: the headings in Italian
// and each whole, the dates written as Italy writes them, whatever the
// system's language.
void TestCommonDialogs::fileDialogListWritesItalianDatesWithWholeHeadings()
{
    TestEnv env(false);
    const bool blnItalian = mSetUpApplication();
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("fattura.pdf")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("pdf");
    // The text must be on disk before the time is set: written later, at the close, it would move
    // the modification time to now.
    QVERIFY(file.flush());
    // Day 18 cannot be a month, so day and month in the wrong order would show in the text.
    const QDateTime when(QDate(2025, 12, 18), QTime(10, 30));
    QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
    file.close();

    QStringList headings, cut;
    QString date;
    mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
        auto *dlg = qobject_cast<QFileDialog *>(w);
        QTreeView *view = detailViewOn(dlg, dir.path());
        QVERIFY(view);
        // Finds the file by its name, or gives -1 while the list lacks it: the file model fills in
        // the background, so the row is looked up again at each use.
        const auto row = [view] {
            const QModelIndex root = view->rootIndex();
            for (int r = 0; r < view->model()->rowCount(root); ++r)
                if (view->model()->index(r, 0, root).data().toString() == u"fattura.pdf")
                    return r;
            return -1;
        };
        QVERIFY(mblnWaitFor([&] { return row() >= 0; }));
        // Column 3 is the modification date, the fourth of the headings listed at the end of this
        // test.
        date = view->model()->index(row(), 3, view->rootIndex()).data().toString();
        QHeaderView *header = view->header();
        for (int c = 0; c < header->count(); ++c) {
            const QString strHeading = view->model()->headerData(c, Qt::Horizontal).toString();
            headings << strHeading;
            // The hint is the width the heading needs. A column of 80 pixels whose heading needs
            // 110 would be noted as "needs 110 px, has 80", and the test would fail with that
            // line.
            if (header->sectionSize(c) < header->sectionSizeHint(c))
                cut << QStringLiteral("'%1' needs %2 px, has %3")
                           .arg(strHeading)
                           .arg(header->sectionSizeHint(c))
                           .arg(header->sectionSize(c));
        }
        dlg->reject();
    });
    QString name;
    QCOMPARE(mstrGetPdfFileName(name), QString());
    // The locale is named outright, so the expected text does not follow the system's language
    // either.
    QCOMPARE(date, QLocale(QLocale::Italian, QLocale::Italy).toString(when, QLocale::ShortFormat));
    // Checked literally as well, to hold the order and the slashes; the year is left open, as the
    // short format may write it with two digits or four.
    QVERIFY2(date.startsWith(QStringLiteral("18/12/")), qPrintable(date));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    if (blnItalian)
        QCOMPARE(headings, (QStringList{"Nome", "Dimensione", "Tipo", "Data di modifica"}));
    else
        qWarning("qtbase_it.qm is not installed: the file dialogs stay in English");
}

// What the file dialog shows of folders and drives, in the detail view, the
// side panel and the folder box: a folder's and a drive's kind and this
// computer are named in Italian, as the rest of the dialog is.
void TestCommonDialogs::fileDialogNamesFoldersAndComputerInItalian()
{
    TestEnv env(false);
    mSetUpApplication();
    QTemporaryDir dir;
    // The temporary folder holds this one entry, so the first row of the list must be it.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Archivio")));

    QString folderKind, lookIn;
    QStringList side, computer;
    mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
        auto *dlg = qobject_cast<QFileDialog *>(w);
        QTreeView *view = detailViewOn(dlg, dir.path());
        QVERIFY(view);
        auto *sidebar = dlg->findChild<QListView *>(QStringLiteral("sidebar"));
        auto *combo = dlg->findChild<QComboBox *>(QStringLiteral("lookInCombo"));
        QVERIFY(sidebar && combo);
        // The rows the list shows, each as its name, "=" and its kind.
        const auto rows = [view] {
            // Column 0 is the name and column 2 the kind, so the new folder reads
            // "Archivio=Cartella".
            QStringList out;
            const QModelIndex root = view->rootIndex();
            for (int r = 0; r < view->model()->rowCount(root); ++r)
                out << view->model()->index(r, 0, root).data().toString() + u'=' +
                           view->model()->index(r, 2, root).data().toString();
            return out;
        };
        QVERIFY(mblnWaitFor([&] { return !rows().isEmpty(); }));
        folderKind = rows().value(0);
        for (int r = 0; r < sidebar->model()->rowCount(); ++r)
            side << sidebar->model()->index(r, 0).data().toString();
        // The user clicks this computer in the side panel.
        const QModelIndex first = sidebar->model()->index(0, 0);
        // An item view takes mouse input on its viewport, and visualRect is in the viewport's
        // coordinates.
        QTest::mouseClick(sidebar->viewport(), Qt::LeftButton, {}, sidebar->visualRect(first).center());
        // The drives too are listed with a delay. The folder box and the rows are read only after
        // the root "/" has appeared with its kind, or they could still show the temporary folder.
        QVERIFY(mblnWaitFor([&] { return rows().contains(QStringLiteral("/=Unità")); }));
        lookIn = combo->currentText();
        computer = rows();
        dlg->reject();
    });
    QString name;
    QCOMPARE(mstrGetPdfFileName(name), QString());
    QCOMPARE(folderKind, QStringLiteral("Archivio=Cartella"));
    QCOMPARE(side.value(0), QStringLiteral("Il mio computer"));
    QCOMPARE(lookIn, QStringLiteral("Il mio computer"));
    QVERIFY2(computer.contains(QStringLiteral("/=Unità")), qPrintable(computer.join(u'|')));
}

// Makes the QApplication that widgets need and runs the slots. The include after it is required
// because classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(TestCommonDialogs)
#include "tst_commondialogs.moc"
