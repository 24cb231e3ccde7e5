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

#include <QDate>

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

// The key pressed while the main window is the active one.
inline void mPressInMain(int key, Qt::KeyboardModifiers mods = Qt::ShiftModifier)
{
    mKeyInWindow(mdifrmMain::instance(), key, mods);
}
