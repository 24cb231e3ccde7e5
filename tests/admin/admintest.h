#pragma once
// Helpers of the tests of the settings, account and maintenance windows.
#include "testharness.h"
#include "../ui/uitest.h"

#include "core/variant.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Runs fn with the visible top-level window of that object name as soon as
// it is shown (up to five seconds; fn gets nullptr when none appeared). Works
// for a modal window opened over another modal one. With a context the wait
// also ends, silently, when the context is destroyed, so that no wait
// outlives the test step that set it up.
inline void mWhenWindowShown(const QString &strName, std::function<void(QWidget *)> fn,
                             QObject *context = nullptr)
{
    auto *timer = new QTimer(context);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, strName, fn] {
        QWidget *found = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == strName && w->isVisible())
                found = w;
        if (found || clock->elapsed() > 5000) {
            timer->stop();
            timer->deleteLater();
            // Keys go to the focused control: the window must be active.
            if (found)
                QTest::qWaitForWindowActive(found);
            fn(found);
        }
    });
    timer->start();
}

// The first row of a statement as texts (Null as "<null>"); an empty list
// when there is no row.
inline QStringList mlstFirstRow(const QString &sql, const QList<QVariant> &params = {})
{
    const DbRows rows = TestEnv::query(sql, params);
    QStringList out;
    if (!rows.isArray() || rows.rowCount() == 0)
        return out;
    for (int c = 0; c < rows.colCount(); ++c)
        out << (mblnIsNull(rows.at(c, 0)) ? QStringLiteral("<null>") : rows.text(c, 0));
    return out;
}

// Types into whichever control has the focus, as the keyboard does.
inline void type(const QString &strKeys) { QTest::keyClicks(static_cast<QWidget *>(nullptr), strKeys); }

// The control of that name in the window (the test ends at once when the
// window has none).
template <class T>
T *c(QWidget *w, const char *name)
{
    T *found = mChild<T>(w, name);
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// A check box or option button is clicked on its box, as a user does; any
// other button in its middle.
inline void click(QWidget *w, const char *name)
{
    QAbstractButton *b = c<QAbstractButton>(w, name);
    if (b->isCheckable() && !qobject_cast<QPushButton *>(b))
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    else
        QTest::mouseClick(b, Qt::LeftButton);
}

// Clicks into a box and types at the end of its text.
inline void typeInto(QWidget *w, const char *name, const QString &strKeys)
{
    auto *box = c<QWidget>(w, name);
    QTest::mouseClick(box, Qt::LeftButton);
    box->setFocus(Qt::MouseFocusReason);
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->end(false);
    type(strKeys);
}
