#pragma once
// Driving list windows and the modal windows they open, as a user would:
// keys pressed in the control that has the focus, text typed into a box.
// A modal window blocks in its own event loop, so the steps taken inside it
// are queued (mWhenDialog) before the key or call that opens it.
#include "uitest.h"

#include "ui/flexgrid.h"
#include "ui/gridconventions.h"
#include "ui/listwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

// The visible top-level or modal window with that object name, or nullptr.
inline QWidget *mFindWindow(const QString &strName)
{
    for (QWidget *w : QApplication::allWidgets())
        if (w->objectName() == strName && w->isVisible())
            return w;
    return nullptr;
}

// Runs fn with the modal window named strName once it is on screen and one
// of its controls has the focus (waits up to five seconds; fn gets nullptr
// when it did not appear). A step that failed leaves no window open behind.
inline void mWhenDialog(const QString &strName, std::function<void(QWidget *)> fn)
{
    mWhenModalShown([strName, fn](QWidget *first) {
        QWidget *w = nullptr;
        (void)QTest::qWaitFor([&] {
            QWidget *m = QApplication::activeModalWidget();
            if (m && m->isVisible() && m->objectName() == strName) {
                QWidget *f = QApplication::focusWidget();
                if (f && m->isAncestorOf(f)) {
                    w = m;
                    return true;
                }
            }
            return false;
        }, 5000);
        Q_UNUSED(first);
        QPointer<QWidget> guard(w);
        fn(w);
        if (guard && guard->isVisible() && QTest::currentTestFailed())
            guard->close();
    });
}

// Runs a step and tells whether a modal window opened meanwhile; any that
// did is closed at once.
inline bool mblnOpensModal(const std::function<void()> &step)
{
    bool shown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&shown] {
        if (QWidget *m = QApplication::activeModalWidget()) {
            shown = true;
            m->close();
        }
    });
    watch.start(10);
    step();
    return shown;
}

// Presses a key in the control that has the focus (or the active window).
inline void mKey(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget *w = QApplication::focusWidget();
    if (!w)
        w = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                              : QApplication::activeWindow();
    if (!w)
        QFAIL("no window to press the key in");
    QTest::keyClick(w, Qt::Key(key), mods);
}

// Gives a box the focus (as a click would), empties it and types the text.
inline void mType(QWidget *window, const char *box, const QString &strText)
{
    auto *txt = mChild<QLineEdit>(window, box);
    QVERIFY2(txt, box);
    if (QApplication::activeWindow() != txt->window()) {
        txt->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(txt->window()));
    }
    txt->setFocus(Qt::MouseFocusReason);
    txt->selectAll();
    QTest::keyClick(txt, Qt::Key_Backspace);
    QTest::keyClicks(txt, strText);
}

// Moves the focus on with Tab, as the user leaves a box.
inline void mTab() { mKey(Qt::Key_Tab); }

// The texts of a grid's data rows, cells joined by "|".
inline QStringList mGridTexts(const FlexGrid *g)
{
    QStringList out;
    for (int r = 1; g && r < g->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < g->cols(); ++c)
            cells << g->textMatrix(r, c);
        out << cells.join(u'|');
    }
    return out;
}

// Gives a control of a non-modal window the focus again (the platform of
// the tests does not hand it back when a modal window closes).
inline void mRefocus(QWidget *control)
{
    control->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(control->window()));
    control->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), control);
}

// Opens a list through its RunMe, as the menu does, and gives its search
// box the focus; nullptr when it did not open.
inline ListWindow *mOpenList(void (*fnRunMe)(), const char *name)
{
    fnRunMe();
    auto *w = qobject_cast<ListWindow *>(mFindWindow(QString::fromLatin1(name)));
    if (w)
        mRefocus(mChild<QLineEdit>(w, "txtValore"));
    return w;
}

// Closes every open list window.
inline void mCloseLists()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *list = qobject_cast<ListWindow *>(w))
            list->closeWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The grid and the count panel that a list lends to its entry windows, for
// an entry window opened on its own: "empty", or holding the rows given
// (cells joined by "|").
struct CallerGrid
{
    FlexGrid grid;
    QLabel panel;

    CallerGrid(const QString &strFormat, const QString &strSubject, const QStringList &rows = {})
    {
        mGridLayout(&grid, strFormat, {0, 2000, 5000, 2000});
        if (rows.isEmpty()) {
            mGridSetEmpty(&grid);
        } else {
            grid.setRows(1);
            for (const QString &r : rows)
                grid.addItem(r.split(u'|'));
            mGridSelectFirst(&grid);
        }
        mSetRowsPanel(&panel, strSubject, mintGridRecordCount(&grid));
    }
};

// The name of the control that has the focus.
inline QString mFocusName()
{
    QWidget *f = QApplication::focusWidget();
    return f ? f->objectName() : QString();
}
