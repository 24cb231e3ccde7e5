// The window conventions: modal and gated dialogs, child windows that exist
// once, window-level keys and key buttons, the leave-the-field check.
#include "windowdriver.h"

#include "ui/childwindow.h"
#include "ui/fieldcheck.h"
#include "ui/modaldialog.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A dialog with a text field, "F2 - &OK" and "ESC - Chi&udi" that hands back
// the text when confirmed.
class TestDialog : public GatedDialog
{
public:
    // Set to false before RunMe() to make formLoad() end without mMarkLoaded(), which is how a
    // gated dialog reports a failed load.
    bool blnLoadOk = true;
    int intLoads = 0;
    // Stays true once the window has been shown, so it can be asked after the dialog has closed,
    // when isVisible() would be false in any case.
    bool blnShown = false;
    // Written by the two button handlers only. It starts empty, so a run that never gets to a
    // button hands back empty text.
    QString strOut;
    QList<int> keysSeen;       // keys seen by the window
    QList<int> keysOfField;    // keys that reached the field afterwards
    QLineEdit *txtMain = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdChiudi = nullptr;

    // The object names are needed by the tests, which find the controls through them. The filter
    // on the field lets the dialog record the keys on their way to it.
    TestDialog()
    {
        auto *lay = new QVBoxLayout(this);
        txtMain = new QLineEdit(this);
        txtMain->setObjectName(QStringLiteral("txtMain"));
        txtMain->installEventFilter(this);
        cmdOK = new QPushButton(QStringLiteral("F2 - &OK"), this);
        cmdOK->setObjectName(QStringLiteral("cmdOK"));
        cmdChiudi = new QPushButton(QStringLiteral("ESC - Chi&udi"), this);
        cmdChiudi->setObjectName(QStringLiteral("cmdChiudi"));
        lay->addWidget(txtMain);
        lay->addWidget(cmdOK);
        lay->addWidget(cmdChiudi);
        // The text is taken over before mConfirm() ends the run, since RunMe() reads strOut as
        // soon as runModal() returns.
        connect(cmdOK, &QPushButton::clicked, this, [this] {
            strOut = txtMain->text();
            mConfirm();
        });
        connect(cmdChiudi, &QPushButton::clicked, this, [this] {
            strOut.clear();
            mCancel();
        });
        // F2 acts by way of the button, Escape by the cancel button and Enter by the default
        // button, so each key ends in the same handler as a click.
        keyButtons().bind(Qt::Key_F2, cmdOK);
        setCancelButton(cmdChiudi);
        setDefaultButton(cmdOK);
    }

    // Blocks until the dialog ends. The caller's text is overwritten whatever the outcome; the
    // result is -1 when confirmed and 0 when cancelled or not loaded.
    int RunMe(QString &strText)
    {
        const int r = runModal();
        strText = strOut;
        return r;
    }

protected:
    void formLoad() override
    {
        ++intLoads;
        if (blnLoadOk)
            mMarkLoaded();
    }
    QWidget *firstField() override { return txtMain; }
    void showEvent(QShowEvent *e) override
    {
        blnShown = true;
        GatedDialog::showEvent(e);
    }
    // Records the key without accepting or changing the event, so the handling of the key goes on
    // as usual.
    void formKeyDown(QKeyEvent *e) override { keysSeen.append(e->key()); }
    // Only takes note of the key. The base filter must still be called, and its result decides
    // whether the field gets the event.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == txtMain && e->type() == QEvent::KeyPress)
            keysOfField.append(static_cast<QKeyEvent *>(e)->key());
        return GatedDialog::eventFilter(o, e);
    }
};

class TestList : public ChildWindow
{
public:
    // Shared by all windows of this type, so a test that counts loads has to set it to zero first.
    static int s_loads;
    QLineEdit *txtValore = nullptr;
    TestList()
    {
        setObjectName(QStringLiteral("frmListTest"));
        setWindowTitle(QStringLiteral("Lista Prova"));
        txtValore = new QLineEdit(this);
        txtValore->setObjectName(QStringLiteral("txtValore"));
    }
    // Goes through openOnce(), which creates the window or returns the one already open and
    // reports which through wasOpen.
    static TestList *RunMe(bool *wasOpen = nullptr) { return openOnce<TestList>(wasOpen); }

protected:
    void formLoad() override { ++s_loads; }
};
int TestList::s_loads = 0;

} // namespace

// Running a dialog blocks the test, so what has to happen while it is open is handed to
// mWhenDialog() beforehand, and the checks on its outcome follow RunMe(). Each such action must
// end by closing the dialog, or RunMe() would not return.
class TestWindowConventions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void confirmAndCancel_data();
    void confirmAndCancel();
    void gatedLoadFailureIsNeverShown();
    void firstActivationFocusesFirstField();
    void keysReachWindowFirstAndAreNotConsumed();
    void keysWithModifiersAndDisabledButtonsDoNothing();
    void childWindowExistsOnce();
    void unloadAllChildren();
    void leaveCheckKeepsFocusAndSkipsCancel();
    void keyRunsItsActionWithoutTheLeaveCheck();
    void lockedIsNotDisabled();
};

// Three ways to confirm and three to cancel. The text column is empty for the cancelling ones
// although "abc" is typed in every case, so the typed text must be dropped.
void TestWindowConventions::confirmAndCancel_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");
    QTest::newRow("F2") << "F2" << -1 << "abc";
    QTest::newRow("Enter in the field") << "Enter" << -1 << "abc";
    QTest::newRow("click OK") << "clickOK" << -1 << "abc";
    QTest::newRow("Esc") << "Esc" << 0 << "";
    QTest::newRow("click Chiudi") << "clickChiudi" << 0 << "";
    QTest::newRow("close box") << "frame" << 0 << "";
}

void TestWindowConventions::confirmAndCancel()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    QFETCH(QString, text);
    TestEnv env(false);
    TestDialog dlg;
    mWhenDialog(WindowQuery::anyModal(), [how](QWidget *w) {
        // A failed check leaves only this function, not the test around it, which goes on after
        // RunMe().
        QVERIFY(w);
        auto *txt = mChild<QLineEdit>(w, "txtMain");
        QTest::keyClicks(txt, QStringLiteral("abc"));
        if (how == "F2")
            QTest::keyClick(txt, Qt::Key_F2);
        else if (how == "Enter")
            QTest::keyClick(txt, Qt::Key_Return);
        else if (how == "clickOK")
            QTest::mouseClick(mChild<QPushButton>(w, "cmdOK"), Qt::LeftButton);
        else if (how == "Esc")
            QTest::keyClick(txt, Qt::Key_Escape);
        else if (how == "clickChiudi")
            QTest::mouseClick(mChild<QPushButton>(w, "cmdChiudi"), Qt::LeftButton);
        else
            w->close();
    });
    // A value that neither outcome gives, so the comparison below proves that RunMe() wrote the
    // text.
    QString out = QStringLiteral("stale");
    QCOMPARE(dlg.RunMe(out), result);
    QCOMPARE(out, text);
    QVERIFY(!dlg.isVisible());
}

void TestWindowConventions::gatedLoadFailureIsNeverShown()
{
    TestEnv env(false);
    TestDialog dlg;
    dlg.blnLoadOk = false;
    QString out = QStringLiteral("stale");
    QCOMPARE(dlg.RunMe(out), 0);
    QCOMPARE(dlg.intLoads, 1);
    // A check of isVisible() would not do here: a dialog shown for a moment and closed again would
    // pass it.
    QVERIFY(!dlg.blnShown);
    QVERIFY(out.isEmpty());
}

void TestWindowConventions::firstActivationFocusesFirstField()
{
    TestEnv env(false);
    TestDialog dlg;
    QString tagWhileShown;
    mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
        // Focus arrives with the activation of the window, which the event loop delivers in its
        // own time, so the test waits for it within a bound.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(dlg.txtMain), kWaitBoundMs);
        tagWhileShown = dlg.tag();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    QString out;
    QCOMPARE(dlg.RunMe(out), 0);
    QCOMPARE(tagWhileShown, QString());
}

void TestWindowConventions::keysReachWindowFirstAndAreNotConsumed()
{
    TestEnv env(false);
    TestDialog dlg;
    mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
        QTest::keyClick(dlg.txtMain, Qt::Key_F5);
        QTest::keyClick(dlg.txtMain, Qt::Key_A);
        // A key sent to the window itself is seen once as well.
        QTest::keyClick(w, Qt::Key_F6);
        QTest::keyClick(dlg.txtMain, Qt::Key_Escape);
    });
    QString out;
    dlg.RunMe(out);
    // The exact list also proves that no key is counted twice. A line edit ignores keys such as
    // F5, and Qt then passes them on to the parent, which has already seen them.
    QCOMPARE(dlg.keysSeen, (QList<int>{Qt::Key_F5, Qt::Key_A, Qt::Key_F6, Qt::Key_Escape}));
    // The field still got its keys after the window saw them.
    QCOMPARE(dlg.keysOfField, (QList<int>{Qt::Key_F5, Qt::Key_A, Qt::Key_Escape}));
    QCOMPARE(dlg.txtMain->text(), QStringLiteral("a"));
}

void TestWindowConventions::keysWithModifiersAndDisabledButtonsDoNothing()
{
    TestEnv env(false);
    TestDialog dlg;
    bool stillOpen = false;
    mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
        QTest::keyClick(dlg.txtMain, Qt::Key_F2, Qt::ShiftModifier);
        QTest::keyClick(dlg.txtMain, Qt::Key_F2, Qt::ControlModifier);
        QTest::keyClick(dlg.txtMain, Qt::Key_F2, Qt::AltModifier);
        dlg.cmdOK->setEnabled(false);
        QTest::keyClick(dlg.txtMain, Qt::Key_F2);
        // Read after the three modified keys and the disabled button, before the plain F2 that
        // ends the run. Had any of the four confirmed, the window would be hidden by now.
        stillOpen = w->isVisible();
        dlg.cmdOK->setEnabled(true);
        // Besides closing the dialog, this shows that F2 is bound, so the earlier presses did
        // nothing because of the modifier or the disabled button.
        QTest::keyClick(dlg.txtMain, Qt::Key_F2);
    });
    QString out;
    QCOMPARE(dlg.RunMe(out), -1);
    QVERIFY(stillOpen);
}

void TestWindowConventions::childWindowExistsOnce()
{
    TestEnv env(false);
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    // The area has to be registered before RunMe(), which places the new window in it.
    mSetMdiArea(&area);
    TestList::s_loads = 0;
    // Starts with the opposite of the expected answer, to prove that the first call writes it. The
    // later calls alternate in the same way.
    bool wasOpen = true;
    TestList *first = TestList::RunMe(&wasOpen);
    QVERIFY(!wasOpen);
    // Marks this window: finding "ros" again below shows that the second call neither replaced nor
    // reloaded it.
    first->txtValore->setText(QStringLiteral("ros"));
    TestList *second = TestList::RunMe(&wasOpen);
    QVERIFY(wasOpen);
    QCOMPARE(second, first);
    QCOMPARE(TestList::s_loads, 1);
    QCOMPARE(area.subWindowList().size(), 1);
    QCOMPARE(second->txtValore->text(), QStringLiteral("ros"));
    QVERIFY(first->subWindow()->isMaximized());

    // Closed and opened again: a new window, loaded again.
    QPointer<TestList> gone(first);
    first->closeWindow();
    // The window may be deleted only when the event loop runs again, so the guarded pointer is
    // polled, not read once.
    QTRY_VERIFY_WITH_TIMEOUT(gone.isNull(), kWaitBoundMs);
    TestList *third = TestList::RunMe(&wasOpen);
    QVERIFY(!wasOpen);
    QCOMPARE(TestList::s_loads, 2);
    QVERIFY(third->txtValore->text().isEmpty());
    mUnloadAllChildren(&area);
    // The area is a local variable, so its registration is taken back before it goes out of scope.
    mSetMdiArea(nullptr);
}

void TestWindowConventions::unloadAllChildren()
{
    TestEnv env(false);
    QMdiArea area;
    area.show();
    mSetMdiArea(&area);
    // With no child it returns at once.
    mUnloadAllChildren(&area);
    QPointer<TestList> list = TestList::RunMe();
    // A plain widget, not a ChildWindow: unloading must close whatever the area holds.
    auto *other = new QWidget;
    area.addSubWindow(other)->show();
    QCOMPARE(area.subWindowList().size(), 2);
    mUnloadAllChildren(&area);
    QCOMPARE(area.subWindowList().size(), 0);
    // Checked without waiting, unlike after closeWindow(): the windows have to be gone when
    // mUnloadAllChildren() returns.
    QVERIFY(list.isNull());
    mSetMdiArea(nullptr);
}

void TestWindowConventions::leaveCheckKeepsFocusAndSkipsCancel()
{
    TestEnv env(false);
    TestDialog dlg;
    int checks = 0;
    mSetLeaveCheck(dlg.txtMain, [&] {
        ++checks;
        // A message box would take the focus here: the recorded one does not,
        // so move it away by hand to show that no second check runs.
        mintShowMessage(159, QStringLiteral("Codice"));
        return !dlg.txtMain->text().isEmpty();
    });
    bool focusKept = false;
    bool okClickedAnyway = false;
    mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
        // Without the focus in the field there would be nothing to leave, and the click on OK
        // would not cause the check.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(dlg.txtMain), kWaitBoundMs);
        // Clicking OK with the field empty: the check refuses, the focus
        // stays, and OK is not clicked.
        QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
        focusKept = QApplication::focusWidget() == dlg.txtMain;
        // If the click had gone through, OK would have confirmed and hidden the dialog.
        okClickedAnyway = !w->isVisible();
        // The cancelling button does not cause the check.
        QTest::mouseClick(dlg.cmdChiudi, Qt::LeftButton);
    });
    QString out;
    QCOMPARE(dlg.RunMe(out), 0);
    QVERIFY(focusKept);
    QVERIFY(!okClickedAnyway);
    // The single check comes from the click on OK; the cancelling click added none, although the
    // field was still empty.
    QCOMPARE(checks, 1);
    QCOMPARE(env.messages().ids(), QList<int>{159});
}

void TestWindowConventions::keyRunsItsActionWithoutTheLeaveCheck()
{
    TestEnv env(false);
    TestDialog dlg;
    int checks = 0;
    // Refuses every time, so a check run by mistake would show in the counter and could also hold
    // back the action.
    mSetLeaveCheck(dlg.txtMain, [&] {
        ++checks;
        return false;
    });
    // F3's action moves the focus itself before it ends; F2 confirms.
    auto *cmdSposta = new QPushButton(QStringLiteral("F3 - Sposta"), &dlg);
    dlg.keyButtons().bind(Qt::Key_F3, cmdSposta);
    QObject::connect(cmdSposta, &QPushButton::clicked, &dlg, [&] { dlg.cmdChiudi->setFocus(Qt::OtherFocusReason); });
    QString focusAfterF3;
    mWhenDialog(WindowQuery::anyModal(), [&](QWidget *) {
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(dlg.txtMain), kWaitBoundMs);
        QTest::keyClicks(dlg.txtMain, QStringLiteral("abc"));
        QTest::keyClick(dlg.txtMain, Qt::Key_F3);
        focusAfterF3 = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        // F3 took the focus out of the field. It is put back so that F2 too is pressed in the
        // field that has the check.
        dlg.txtMain->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(dlg.txtMain, Qt::Key_F2);
    });
    QString out;
    QCOMPARE(dlg.RunMe(out), -1);
    QCOMPARE(out, QStringLiteral("abc"));
    QCOMPARE(focusAfterF3, QStringLiteral("cmdChiudi"));
    QCOMPARE(checks, 0);
}

void TestWindowConventions::lockedIsNotDisabled()
{
    QLineEdit e;
    e.setText(QStringLiteral("ABC"));
    // Taken before locking, to compare with the colour after unlocking.
    const QColor base = e.palette().color(QPalette::Base);
    mSetLocked(&e, true);
    QVERIFY(e.isEnabled());
    QVERIFY(e.isReadOnly());
    QVERIFY(mblnIsLocked(&e));
    // A locked box takes the button colour as its background, while it stays enabled and merely
    // read-only.
    QCOMPARE(e.palette().color(QPalette::Base), e.palette().color(QPalette::Button));
    QTest::keyClicks(&e, QStringLiteral("x"));
    QCOMPARE(e.text(), QStringLiteral("ABC"));
    mSetLocked(&e, false);
    QVERIFY(!e.isReadOnly());
    QCOMPARE(e.palette().color(QPalette::Base), base);
}

QTEST_MAIN(TestWindowConventions)
#include "tst_windowconventions.moc"
