// The line limit of multi-line boxes: the Enter filter while typing, the
// folding of surplus line breaks when the text is taken, the maximum length.
#include "testharness.h"

#include "ui/limitlines.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>

// The folding tests call LimitDescriptionLines on plain strings, while the others send keys or
// text to a real QPlainTextEdit and read it back through mstrMultiLineText.
class TestLimitLines : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void folding_data();
    void folding();
    void enterFilterCountsTheWholeText();
    void tenLineBreaksForDescriptions();
    void maximumLengthCountsLineBreaksTwice();
    void boxTextUsesCrLf();
};

void TestLimitLines::folding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("expected");
    // The limit counts line breaks, not lines: with 1 the first break stays, leaving two lines,
    // and each later break turns into one blank.
    QTest::newRow("four lines, limit 1") << "uno\r\ndue\r\ntre\r\nquattro" << 1
                                         << "uno\r\ndue tre quattro";
    // Only blanks are trimmed at the ends; a closing line break within the limit stays.
    QTest::newRow("ends with its only break") << "uno\r\n" << 1 << "uno\r\n";
    // The three blanks before "tre" are the one after "due", the folded break and the one that
    // began the last line.
    QTest::newRow("blanks at the ends go, inner blanks stay")
        << "  uno\r\ndue \r\n tre  " << 1 << "uno\r\ndue   tre";
    QTest::newRow("no break") << "  solo  " << 1 << "solo";
    QTest::newRow("within the limit") << "a\r\nb\r\nc" << 10 << "a\r\nb\r\nc";
    QString twelve, ten;
    // Thirteen numbers need twelve breaks. The expected text keeps the ten breaks between 0 and
    // 10, and the two surplus ones become the blanks in " 11 12".
    for (int i = 0; i < 13; ++i)
        twelve += (i ? QStringLiteral("\r\n") : QString()) + QString::number(i);
    for (int i = 0; i < 11; ++i)
        ten += (i ? QStringLiteral("\r\n") : QString()) + QString::number(i);
    ten += QStringLiteral(" 11 12");
    QTest::newRow("twelve breaks, limit 10") << twelve << 10 << ten;
    QTest::newRow("empty") << "" << 1 << "";
}

void TestLimitLines::folding()
{
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QString, expected);
    const QString out = LimitDescriptionLines(text, limit);
    QCOMPARE(out, expected);
    QVERIFY(mintCountLineBreaks(out) <= limit);
}

void TestLimitLines::enterFilterCountsTheWholeText()
{
    QPlainTextEdit box;
    mSetLineLimit(&box, 1);
    box.show();
    box.setFocus();
    QTest::keyClicks(&box, QStringLiteral("uno"));
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClicks(&box, QStringLiteral("due"));
    // The one break allowed is already in the box, so this Return must leave no trace.
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(mstrMultiLineText(&box), QStringLiteral("uno\r\ndue"));
    // Wherever the caret stands.
    box.moveCursor(QTextCursor::Start);
    // With the caret at the start no break lies before it, so a filter that counted only up to the
    // caret would let this one in.
    QTest::keyClick(&box, Qt::Key_Enter);
    QCOMPARE(mstrMultiLineText(&box), QStringLiteral("uno\r\ndue"));
    // Removing the break frees it again.
    box.moveCursor(QTextCursor::End);
    // Three presses remove "due" and the fourth the break, which is a single character inside the
    // box although it reads back as two.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(&box, Qt::Key_Backspace);
    QCOMPARE(mstrMultiLineText(&box), QStringLiteral("uno"));
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClicks(&box, QStringLiteral("tre"));
    QCOMPARE(mstrMultiLineText(&box), QStringLiteral("uno\r\ntre"));
}

void TestLimitLines::tenLineBreaksForDescriptions()
{
    QPlainTextEdit box;
    mSetLineLimit(&box, 10);
    box.show();
    box.setFocus();
    // Return is pressed eleven times, once after each number; the last press must be dropped.
    for (int i = 0; i < 11; ++i) {
        QTest::keyClicks(&box, QString::number(i));
        QTest::keyClick(&box, Qt::Key_Return);
    }
    QCOMPARE(mintCountLineBreaks(mstrMultiLineText(&box)), 10);
}

void TestLimitLines::maximumLengthCountsLineBreaksTwice()
{
    QPlainTextEdit box;
    mSetLineLimit(&box, 1, 10);
    box.show();
    box.setFocus();
    QTest::keyClicks(&box, QStringLiteral("abcdef"));
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClicks(&box, QStringLiteral("ghijk"));
    // 6 + 2 + 2 = 10: the rest of the typing is dropped.
    QCOMPARE(mstrMultiLineText(&box), QStringLiteral("abcdef\r\ngh"));
    // Pasted text is cut where it went in.
    box.clear();
    QTest::keyClicks(&box, QStringLiteral("xyz"));
    box.moveCursor(QTextCursor::Start);
    // "xyz" leaves room for 7 of the 10 characters. The cut falls on the end of the inserted text,
    // and the text already there stays whole.
    box.insertPlainText(QStringLiteral("0123456789"));
    QCOMPARE(mstrMultiLineText(&box), QStringLiteral("0123456xyz"));
    // A character outside the basic plane counts once: at the last place it
    // is typed whole, then nothing more goes in; pasted, it is cut whole.
    const QString clef = QString::fromUcs4(U"\U0001D11E");
    box.clear();
    QTest::keyClicks(&box, QStringLiteral("abcdefghi"));
    // The event is built by hand to carry both halves of the surrogate pair at once; keyClicks
    // would send them as separate key events.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, clef);
    QApplication::sendEvent(&box, &press);
    QTest::keyClicks(&box, QStringLiteral("z"));
    QCOMPARE(mstrMultiLineText(&box), QStringLiteral("abcdefghi") + clef);
    box.clear();
    QTest::keyClicks(&box, QStringLiteral("abcdefgh"));
    // 8 + 3 is one over the limit of 10, so exactly one clef goes, with both its halves; cutting
    // by QChar could leave half a pair behind.
    box.insertPlainText(clef + clef + clef);
    QCOMPARE(mstrMultiLineText(&box), QStringLiteral("abcdefgh") + clef + clef);
}

void TestLimitLines::boxTextUsesCrLf()
{
    QPlainTextEdit box;
    mSetMultiLineText(&box, QStringLiteral("uno\r\ndue"));
    // The box itself holds a bare "\n"; the "\r\n" is put back only when the text is read through
    // mstrMultiLineText.
    QCOMPARE(box.toPlainText(), QStringLiteral("uno\ndue"));
    QCOMPARE(mstrMultiLineText(&box), QStringLiteral("uno\r\ndue"));
}

QTEST_MAIN(TestLimitLines)
#include "tst_limitlines.moc"
