#pragma once
// Keys delivered as the keyboard delivers them, and the typing of a split
// date field checked through them. QTest's key click sends the press and
// the release to one control; the keyboard sends the release to the control
// that has the focus then, so a Tab's release lands in the box the Tab
// brought the focus to, and a digit that fills a date box is released in
// whichever box has the focus after it.
#include "windowdriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

// A key pressed in the control that has the focus and released in the one
// that has it after the press.
inline void mKeyAsTyped(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget *w = QApplication::focusWidget();
    QVERIFY2(w, "no control has the focus");
    QTest::keyPress(w, Qt::Key(key), mods);
    QWidget *after = QApplication::focusWidget();
    QVERIFY2(after, "the key took the focus away");
    QTest::keyRelease(after, Qt::Key(key), mods);
}

// Digits typed that way, one key after the other.
inline void mDigitsAsTyped(const QString &strDigits)
{
    for (const QChar c : strDigits) {
        QVERIFY2(c.isDigit(), "only digits are typed this way");
        mKeyAsTyped(Qt::Key_0 + (c.unicode() - u'0'));
        if (QTest::currentTestFailed())
            return;
    }
}

// A click into a box near its left edge, as a user clicks into it.
inline void mClickInto(QLineEdit *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(3, box->height() / 2));
}

// Types a split date field of a window as a user does and fails at the
// first step that goes wrong: Tab from the box strBefore into a full day
// box, two digits (the day stored, the focus in the month box with its
// text selected, so that typing goes on over it); a click into the day box (its text selected) and two digits;
// Home, End, Delete and a digit refused by a full box keep the focus in
// the day box; then the month box, and the year box where there is one,
// entered by a click and typed the same way (a full month moves on to the
// year, a full year stays). The boxes are left holding 28, 03 and 2025.
inline void mCheckDateTyping(QWidget *window, const char *strBefore, const char *strDay, const char *strMonth,
                             const char *strYear = nullptr)
{
    auto *before = mChild<QLineEdit>(window, strBefore);
    auto *day = mChild<QLineEdit>(window, strDay);
    auto *month = mChild<QLineEdit>(window, strMonth);
    auto *year = strYear ? mChild<QLineEdit>(window, strYear) : nullptr;
    day->setText(QStringLiteral("01"));
    month->setText(QStringLiteral("02"));
    if (year)
        year->setText(QStringLiteral("2024"));
    auto focus = [] { return mFocusName(); };

    // Tab's release in the full day box is no typing; the digits replace
    // the selected day.
    mRefocus(before);
    mKeyAsTyped(Qt::Key_Tab);
    QCOMPARE(focus(), QString::fromLatin1(strDay));
    QCOMPARE(day->selectedText(), QStringLiteral("01"));
    mDigitsAsTyped(QStringLiteral("1"));
    QCOMPARE(day->text(), QStringLiteral("1"));
    QCOMPARE(focus(), QString::fromLatin1(strDay));
    mDigitsAsTyped(QStringLiteral("5"));
    QCOMPARE(day->text(), QStringLiteral("15"));
    QCOMPARE(focus(), QString::fromLatin1(strMonth));
    QCOMPARE(month->selectedText(), QStringLiteral("02"));

    // A click selects the day; typing replaces it.
    mClickInto(day);
    QCOMPARE(focus(), QString::fromLatin1(strDay));
    QCOMPARE(day->selectedText(), QStringLiteral("15"));
    mDigitsAsTyped(QStringLiteral("28"));
    QCOMPARE(day->text(), QStringLiteral("28"));
    QCOMPARE(focus(), QString::fromLatin1(strMonth));

    // The keys that type nothing, and a digit a full box refuses, leave
    // the focus where it is.
    const auto keepsTheFocus = [&](QLineEdit *box, const char *strName, const QString &strFull) {
        mClickInto(box);
        for (int key : {Qt::Key_End, Qt::Key_Home, Qt::Key_End}) {
            mKeyAsTyped(key);
            QCOMPARE(focus(), QString::fromLatin1(strName));
        }
        mDigitsAsTyped(QStringLiteral("7"));
        QCOMPARE(box->text(), strFull);
        QCOMPARE(focus(), QString::fromLatin1(strName));
        mKeyAsTyped(Qt::Key_Home);
        mKeyAsTyped(Qt::Key_Delete);
        QCOMPARE(box->text(), strFull.mid(1));
        QCOMPARE(focus(), QString::fromLatin1(strName));
        box->setText(strFull);
    };
    keepsTheFocus(day, strDay, QStringLiteral("28"));
    if (QTest::currentTestFailed())
        return;

    // The month: entered by a click, typed over, on to the year box where
    // there is one.
    mClickInto(month);
    QCOMPARE(month->selectedText(), QStringLiteral("02"));
    mDigitsAsTyped(QStringLiteral("03"));
    QCOMPARE(month->text(), QStringLiteral("03"));
    QCOMPARE(focus(), QString::fromLatin1(year ? strYear : strMonth));
    keepsTheFocus(month, strMonth, QStringLiteral("03"));
    if (!year || QTest::currentTestFailed())
        return;

    mClickInto(year);
    QCOMPARE(year->selectedText(), QStringLiteral("2024"));
    mDigitsAsTyped(QStringLiteral("2025"));
    QCOMPARE(year->text(), QStringLiteral("2025"));
    QCOMPARE(focus(), QString::fromLatin1(strYear));
    keepsTheFocus(year, strYear, QStringLiteral("2025"));
}
