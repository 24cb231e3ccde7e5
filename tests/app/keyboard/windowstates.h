#pragma once
// The windows of the application in the states whose tab orders and
// captions the tables of keyboard/data give: each state is reached as the
// user reaches it (the menu or the list that opens the window, the keys
// that bring a step or a tab on screen), looked at, and the window closed
// again.
//
// A state is named by the window's object name and a short text of the
// area's own ("-" for the window as it opens; "new", "modify", "step 2
// new", "tab 1 modify" ...). Every area gives its states in a header of
// this folder; allstates.h puts them together.
#include "pagemodel.h"
#include "windowdriver.h"

#include "app/wiring.h"
#include "ui/documentwizard.h"
#include "ui/listwindow.h"

#include <QApplication>
#include <QTabWidget>

#include <functional>

namespace winstates {

// What the test does with the window on screen in its state (nullptr when
// it did not come up).
using Look = std::function<void(QWidget *)>;

// Opens the window in its state on the test's data file, runs look with it
// on screen and closes the window again; the window's data (records, the
// working year) are written by the opener itself.
using Open = std::function<void(const Look &)>;

// The harness of the test that runs the states (its data file, the
// messages shown), set while a state runs.
inline TestEnv *&currentEnvSlot()
{
    static TestEnv *env = nullptr;
    return env;
}
inline TestEnv &env()
{
    return *currentEnvSlot();
}

struct WindowState
{
    QString window;
    QString state;
    Open open;
};

inline QString stateKey(const QString &strWindow, const QString &strState)
{
    return strWindow + QStringLiteral(" | ") + strState;
}

// Brings the state on screen once the window is there (steps, tabs,
// typing); nothing for the window as it opens.
using Reach = std::function<void(QWidget *)>;

// A modal window that runMe opens (its RunMe returns when it closes): reach
// brings the state on screen, look runs, then the window is closed with
// Esc, its questions answered with the harness's default, and with its
// close box when Esc leaves it open.
inline Open modal(const QString &strWindow, std::function<void()> runMe, Reach reach = {})
{
    return [strWindow, runMe = std::move(runMe), reach = std::move(reach)](const Look &look) {
        bool blnSeen = false;
        mWhenDialog(strWindow, [&](QWidget *w) {
            if (!w) {
                look(nullptr);
                return;
            }
            blnSeen = true;
            if (reach)
                reach(w);
            look(QTest::currentTestFailed() ? nullptr : w);
            if (!w->isVisible())
                return;
            if (QWidget *focus = QApplication::focusWidget(); focus && focus->window() == w)
                mKey(Qt::Key_Escape);
            else
                mKeyInWindow(w, Qt::Key_Escape);
            if (w->isVisible())
                w->close();
        });
        runMe();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!blnSeen && !QTest::currentTestFailed())
            look(nullptr);
    };
}

// A child window of the main window's area (a list, a card) that runMe
// opens: reach, look, then every list closed.
inline Open child(const QString &strWindow, std::function<void()> runMe, Reach reach = {})
{
    return [strWindow, runMe = std::move(runMe), reach = std::move(reach)](const Look &look) {
        struct Closed
        {
            ~Closed() { mCloseLists(); }
        } closed;
        runMe();
        QWidget *w = mWaitWindow(strWindow);
        if (w && reach)
            reach(w);
        look(QTest::currentTestFailed() ? nullptr : w);
    };
}

// A window of the opener table (the name it is registered by), modal.
inline Open fromTable(const QString &strWindow, Reach reach = {})
{
    return modal(
        strWindow,
        [strWindow] {
            QVariantList args;
            mintRunWindow(strWindow, args);
        },
        std::move(reach));
}

// A wizard that through opens (it runs its function with the wizard on
// screen, as a register's Ins or F2 does): reach, look, then Esc.
inline void lookAtWizard(const std::function<void(const std::function<void(QWidget *)> &)> &through,
                         const Reach &reach, const Look &look)
{
    bool blnLooked = false;
    through([&](QWidget *w) {
        if (reach)
            reach(w);
        blnLooked = true;
        look(QTest::currentTestFailed() ? nullptr : w);
        mKey(Qt::Key_Escape);
    });
    if (!blnLooked)
        look(nullptr);
}

// The toolbar button (or menu entry) of that key of the open list strList.
inline QAction *listButton(const QString &strList, const QString &strKey)
{
    auto *list = qobject_cast<ListWindow *>(mFindWindow(strList));
    return list ? list->toolButton(strKey) : nullptr;
}

// Every preview and every list closed when the scope ends.
struct PreviewsAndListsClosed
{
    ~PreviewsAndListsClosed()
    {
        mClosePreviews();
        mCloseLists();
    }
};

// The print preview of member T that the button key of the open list
// strList opens; nullptr when none came up.
template <class T> T *mPreviewFromList(const QString &strList, const QString &strKey)
{
    if (QAction *a = listButton(strList, strKey))
        a->trigger();
    mSettlePreviews();
    return mOpenPreview<T>();
}

// The print preview of member T that the button key of the list strList
// opens, the list brought up by open as the user opens it: reach, look,
// then every preview and every list closed.
template <class T>
Open previewFromList(std::function<void()> open, const QString &strList, const QString &strKey, Reach reach = {})
{
    return [open = std::move(open), strList, strKey, reach = std::move(reach)](const Look &look) {
        PreviewsAndListsClosed closed;
        open();
        T *w = QTest::currentTestFailed() ? nullptr : mPreviewFromList<T>(strList, strKey);
        if (w && reach)
            reach(w);
        look(QTest::currentTestFailed() ? nullptr : w);
    };
}

// The settings row whose letterhead the document previews print.
inline void insertLetterhead()
{
    TestEnv::exec("INSERT INTO tb_impostazioni (A_ImpRagSoc, A_ImpIndirizzo, A_ImpPIva, B_ImpAddDati, B_ImpAddLogo, "
                  "A_ImpAltezzaInt) VALUES ('Norvane S.r.l.', 'Via Milano 5', '09876543210', -1, 0, '1000')");
}

// --- reaching a state -----------------------------------------------------------

// Next (F2) until the wizard shows intStep; the messages that stopped it
// fail the test.
inline void nextToStep(QWidget *w, int intStep)
{
    auto *wiz = static_cast<DocumentWizard *>(w);
    for (int i = 0; i < wiz->intSteps() && wiz->intCurrentStep() != intStep; ++i) {
        const int before = wiz->intCurrentStep();
        mKey(Qt::Key_F2);
        if (wiz->intCurrentStep() == before)
            break;
    }
    if (wiz->intCurrentStep() != intStep) {
        QStringList shown;
        for (const ShownMessage &m : env().messages().shown())
            shown << QString::number(m.id) + QStringLiteral(": ") + m.text;
        QFAIL(qPrintable(QStringLiteral("%1 stopped on step %2, not %3: %4")
                             .arg(w->objectName())
                             .arg(wiz->intCurrentStep())
                             .arg(intStep)
                             .arg(shown.join(QStringLiteral("; ")))));
    }
    env().messages().clear();
}

// The same as a reach.
inline Reach step(int intStep)
{
    return [intStep](QWidget *w) { nextToStep(w, intStep); };
}

// The page intTab of the window's tabs brought to the front as a click on
// its header does.
inline Reach tab(int intTab)
{
    return [intTab](QWidget *w) { mShowTab(w, intTab); };
}

// Two reaches one after the other.
inline Reach both(Reach first, Reach second)
{
    return [first = std::move(first), second = std::move(second)](QWidget *w) {
        if (first)
            first(w);
        if (!QTest::currentTestFailed() && second)
            second(w);
    };
}

} // namespace winstates
