#pragma once
// The main window in the tests of the windows its menu opens: started on a
// working year, with no printer installed and today fixed, and its shortcut
// keys pressed as the user presses them. (A test using it includes an
// "app/..." header, which links the application's windows.)
#include "app/mdifrmmain.h"
#include "app/wiring.h"
#include "core/session.h"
#include "core/today.h"
#include "ui/print/printenv.h"
#include "windowdriver.h"

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QLineEdit>

// Wires the openers, opens the main window and waits until it shows.
inline void mStartMainWindow(int intYear, const QDate &datToday)
{
    SessionValues s = currentSession();
    s.intFiscalYear = intYear;
    setCurrentSession(s);
    mSetTodayOverride(datToday);
    mWireWindowsOnce();
    mdifrmMain::RunMe();
    QVERIFY(QTest::qWaitForWindowExposed(mdifrmMain::instance(), kWaitBoundMs));
    mSetPrinterCheck([] { return false; });
}

inline void mStopMainWindow()
{
    mSetPrinterCheck({});
    mSetTodayOverride(QDate());
    delete mdifrmMain::instance();
}

// Chooses entry intEntry of a menu of the main window ("mnuArchivi") and
// gives the list it opens (strName) the focus in its search box; nullptr
// when the entry cannot be chosen or no such list came up.
inline ListWindow *mOpenListFromMenu(const char *menu, int intEntry, const char *name)
{
    QAction *a = mdifrmMain::instance()->findChild<QAction *>(QStringLiteral("%1_%2").arg(QLatin1String(menu)).arg(intEntry));
    if (!a || !a->isEnabled())
        return nullptr;
    a->trigger();
    auto *w = qobject_cast<ListWindow *>(mFindWindow(QString::fromLatin1(name)));
    if (w)
        mRefocus(mChild<QLineEdit>(w, "txtValore"));
    return w;
}

// The key pressed while the main window is the active one.
inline void mPressInMain(int key, Qt::KeyboardModifiers mods = Qt::ShiftModifier)
{
    mKeyInWindow(mdifrmMain::instance(), key, mods);
}

// A card opened with Shift and its key (key): the subject strSubject chosen
// in its selection dialog (dialog), January to December; the card window
// (name) once it shows the subject, nullptr when it did not.
inline QWidget *mOpenCardFromMain(Qt::Key key, const char *dialog, const char *name, const QString &strSubject)
{
    mWhenDialog(QString::fromLatin1(dialog), [=](QWidget *d) {
        QVERIFY(d);
        mChoose(d, "cmbSelezione", strSubject);
        mChoose(d, "cmbMeseStart", QStringLiteral("Gennaio"));
        mChoose(d, "cmbMeseEnd", QStringLiteral("Dicembre"));
        mKey(Qt::Key_Return);
    });
    mPressInMain(key);
    const auto shown = [=]() -> QWidget * {
        QWidget *w = mFindWindow(QString::fromLatin1(name));
        return w && mChild<QLabel>(w, "lblCliFor")->text() == strSubject ? w : nullptr;
    };
    mblnWaitFor([&] { return shown() != nullptr; });
    return shown();
}
