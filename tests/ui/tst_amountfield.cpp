// The amount field: the caret across the whole-part and decimals boxes, the
// key filters of the plain and signed variants, and the value read back.
#include "windowdriver.h"

#include "ui/amountfield.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// A window holding one field and a box before it to tab from.
struct Form
{
    // Owns the line edit created on it as a child, so the plain pointer needs no delete.
    QWidget window;
    QLineEdit *before = nullptr;
    AmountField *field = nullptr;

    explicit Form(AmountField::Sign sign = AmountField::Sign::Plain,
                  AmountField::FocusCaret focus = AmountField::FocusCaret::MoveToEnd)
    {
        // Created before the field because Qt's default tab order follows creation; a Tab from
        // here then lands in the whole part.
        before = new QLineEdit(&window);
        before->move(0, 0);
        // The 6 and the 2 become the maximum lengths of the two boxes, and "Prova" becomes part of
        // their object names, as namesAndLayout checks.
        field = AmountField::create(&window, QStringLiteral("Prova"), 6, 2, sign, focus);
        field->txtInt()->setGeometry(0, 30, 80, 24);
        field->txtDec()->setGeometry(90, 30, 40, 24);
        window.show();
        // Keyboard focus needs an active window. Activation may come later than this call, so
        // tests that look at the focus first wait for it.
        window.activateWindow();
    }
    QLineEdit *whole() const { return field->txtInt(); }
    QLineEdit *decimals() const { return field->txtDec(); }
    // Folds the outcome into one string to compare: the value, or "refused" when mblnReadValue
    // returns false. "unread" would show up if it reported success without setting the value. The
    // callback counts how often the field announced invalid input.
    QString read(int *invalidCalls = nullptr) const
    {
        QString v = QStringLiteral("unread");
        if (!field->mblnReadValue(v, [invalidCalls] {
                if (invalidCalls)
                    ++*invalidCalls;
            }))
            return QStringLiteral("refused");
        return v;
    }
};

QWidget *focused() { return QApplication::focusWidget(); }

} // namespace

// Each test builds its own Form, so no text, caret or change mark passes from one to the next.
class TestAmountField : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void commaOrPointAtTheEndJumpsToFreshDecimals_data();
    void commaOrPointAtTheEndJumpsToFreshDecimals();
    void commaInsideTheWholePartDoesNothing();
    void rightArrowOnlyAtTheEnd();
    void leftOrBackspaceAtTheStartOfTheDecimals_data();
    void leftOrBackspaceAtTheStartOfTheDecimals();
    void lettersAreDropped();
    void minusOnlyFirstAndOnceInSignedFields();
    void focusPutsTheCaretAtTheEnd();
    void readValue_data();
    void readValue();
    void pastedTextIsRefusedByTheRead();
    void showValueSplitsAtTheFirstComma();
    void namesAndLayout();
    void leaveRunsOnlyAfterAChange();
};

// Runs once before the other slots and switches off animated interface effects, which could
// otherwise disturb the timing.
void TestAmountField::initTestCase() { QApplication::setEffectEnabled(Qt::UI_General, false); }

void TestAmountField::commaOrPointAtTheEndJumpsToFreshDecimals_data()
{
    // The test runs once per row, so comma and point must behave the same.
    QTest::addColumn<QChar>("separator");
    QTest::newRow("comma") << QChar(u',');
    QTest::newRow("point") << QChar(u'.');
}

void TestAmountField::commaOrPointAtTheEndJumpsToFreshDecimals()
{
    QFETCH(QChar, separator);
    Form f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window, kWaitBoundMs));
    // Old decimals that have to vanish: if the separator only moved the caret, the typed 5 would
    // not end up alone in the box.
    f.decimals()->setText(QStringLiteral("99"));
    f.whole()->setFocus();
    // The keys go in as one sequence although the focus changes midway: "20" lands in the whole
    // part, the 5 after the separator in the decimals.
    mKeys(QStringLiteral("20") + separator + QStringLiteral("5"));
    QCOMPARE(focused(), f.decimals());
    QCOMPARE(f.whole()->text(), QStringLiteral("20"));
    QCOMPARE(f.decimals()->text(), QStringLiteral("5"));
    // A single decimal counts as tenths, so 5 is filled up on the right to 50.
    QCOMPARE(f.read(), QStringLiteral("20,50"));
}

void TestAmountField::commaInsideTheWholePartDoesNothing()
{
    Form f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window, kWaitBoundMs));
    f.whole()->setFocus();
    f.whole()->setText(QStringLiteral("20"));
    f.decimals()->setText(QStringLiteral("75"));
    // Puts the caret between the 2 and the 0. A separator here must neither enter the text nor
    // move the focus, and the 75 must not be emptied.
    f.whole()->setCursorPosition(1);
    QTest::keyClick(f.whole(), Qt::Key_Comma);
    QTest::keyClick(f.whole(), Qt::Key_Period);
    QCOMPARE(focused(), f.whole());
    QCOMPARE(f.whole()->text(), QStringLiteral("20"));
    QCOMPARE(f.decimals()->text(), QStringLiteral("75"));
    // With the text selected the caret is not at the end either.
    f.whole()->selectAll();
    QTest::keyClick(f.whole(), Qt::Key_Comma);
    QCOMPARE(focused(), f.whole());
}

void TestAmountField::rightArrowOnlyAtTheEnd()
{
    Form f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window, kWaitBoundMs));
    f.whole()->setText(QStringLiteral("123"));
    f.decimals()->setText(QStringLiteral("45"));
    f.whole()->setFocus();
    f.whole()->setCursorPosition(1);
    QTest::keyClick(f.whole(), Qt::Key_Right);
    QCOMPARE(focused(), f.whole());
    QCOMPARE(f.whole()->cursorPosition(), 2);
    // The caret stands at 2: this press takes it to 3, the end of "123", and the following one
    // crosses over.
    QTest::keyClick(f.whole(), Qt::Key_Right);
    QTest::keyClick(f.whole(), Qt::Key_Right);
    QCOMPARE(focused(), f.decimals());
    // Crossing by arrow keeps the decimals and puts the caret behind them without a selection,
    // whereas the comma key empties the box.
    QCOMPARE(f.decimals()->cursorPosition(), 2);
    QVERIFY(!f.decimals()->hasSelectedText());
}

void TestAmountField::leftOrBackspaceAtTheStartOfTheDecimals_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("left") << int(Qt::Key_Left);
    QTest::newRow("backspace") << int(Qt::Key_Backspace);
}

void TestAmountField::leftOrBackspaceAtTheStartOfTheDecimals()
{
    QFETCH(int, key);
    Form f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window, kWaitBoundMs));
    f.whole()->setText(QStringLiteral("123"));
    f.decimals()->setText(QStringLiteral("45"));
    f.decimals()->setFocus();
    f.decimals()->setCursorPosition(1);
    // From position 1 both keys reach position 0, Left by moving and Backspace by deleting the 4.
    // The second press then starts from the same place in both rows.
    QTest::keyClick(f.decimals(), Qt::Key(key));
    QCOMPARE(focused(), f.decimals());
    QTest::keyClick(f.decimals(), Qt::Key(key));
    // At position 0 nothing is deleted: the caret crosses to the end of the
    // whole part.
    QCOMPARE(focused(), f.whole());
    QCOMPARE(f.whole()->cursorPosition(), 3);
    QCOMPARE(f.whole()->text(), QStringLiteral("123"));
    QCOMPARE(f.decimals()->text(), key == Qt::Key_Backspace ? QStringLiteral("5") : QStringLiteral("45"));
    // With the decimals selected Backspace deletes them and stays.
    f.decimals()->setFocus();
    f.decimals()->selectAll();
    QTest::keyClick(f.decimals(), Qt::Key_Backspace);
    QCOMPARE(focused(), f.decimals());
    QCOMPARE(f.decimals()->text(), QString());
}

void TestAmountField::lettersAreDropped()
{
    Form f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window, kWaitBoundMs));
    f.whole()->setFocus();
    // In a plain field the minus is dropped along with letters and blanks, leaving "12".
    QTest::keyClicks(f.whole(), QStringLiteral("1a-2 x"));
    QCOMPARE(f.whole()->text(), QStringLiteral("12"));
    f.decimals()->setFocus();
    // The decimals take digits alone; a comma or point has no jump to make from here.
    QTest::keyClicks(f.decimals(), QStringLiteral("b,3.-"));
    QCOMPARE(f.decimals()->text(), QStringLiteral("3"));
    // Backspace still works inside the boxes.
    QTest::keyClick(f.decimals(), Qt::Key_Backspace);
    QCOMPARE(f.decimals()->text(), QString());
}

void TestAmountField::minusOnlyFirstAndOnceInSignedFields()
{
    Form f(AmountField::Sign::Signed);
    QVERIFY(QTest::qWaitForWindowActive(&f.window, kWaitBoundMs));
    f.whole()->setFocus();
    // The first minus stands at position 0 and is taken, the one after the 3 is dropped.
    QTest::keyClicks(f.whole(), QStringLiteral("-3-"));
    QCOMPARE(f.whole()->text(), QStringLiteral("-3"));
    f.whole()->setCursorPosition(0);
    // The position is right this time, but the text already has a minus.
    QTest::keyClick(f.whole(), Qt::Key_Minus);
    QCOMPARE(f.whole()->text(), QStringLiteral("-3"));
    f.whole()->setText(QStringLiteral("7"));
    f.whole()->setCursorPosition(1);
    // No minus yet, but the caret is behind the 7, so the key is dropped; the same key at position
    // 0 is accepted next.
    QTest::keyClick(f.whole(), Qt::Key_Minus);
    QCOMPARE(f.whole()->text(), QStringLiteral("7"));
    f.whole()->setCursorPosition(0);
    QTest::keyClick(f.whole(), Qt::Key_Minus);
    // The caret sits just behind the new minus. It has to go to the end, as the comma jumps to the
    // decimals from there alone.
    f.whole()->end(false);
    mKeys(QStringLiteral(",5"));
    QCOMPARE(f.read(), QStringLiteral("-7,50"));
}

void TestAmountField::focusPutsTheCaretAtTheEnd()
{
    {
        Form f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window, kWaitBoundMs));
        f.whole()->setText(QStringLiteral("1234"));
        f.before->setFocus();
        // A real Tab is needed: a line edit selects its whole text when it gets the focus that
        // way, and this is what MoveToEnd has to undo.
        QTest::keyClick(f.before, Qt::Key_Tab);
        QCOMPARE(focused(), f.whole());
        QVERIFY(!f.whole()->hasSelectedText());
        QCOMPARE(f.whole()->cursorPosition(), 4);
        // The decimals have no tab stop.
        QTest::keyClick(f.whole(), Qt::Key_Tab);
        QVERIFY(focused() != f.decimals());
    }
    {
        // The block above has closed, so its window is gone before this one asks for activation.
        Form f(AmountField::Sign::Plain, AmountField::FocusCaret::Keep);
        QVERIFY(QTest::qWaitForWindowActive(&f.window, kWaitBoundMs));
        f.whole()->setText(QStringLiteral("1234"));
        f.before->setFocus();
        QTest::keyClick(f.before, Qt::Key_Tab);
        QCOMPARE(focused(), f.whole());
        // The box's own behaviour: a Tab selects the text.
        QVERIFY(f.whole()->hasSelectedText());
    }
}

void TestAmountField::readValue_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("whole");
    QTest::addColumn<QString>("decs");
    QTest::addColumn<QString>("expected");
    // Two empty boxes are a valid read with an empty value, not zero; a digit in either box is
    // enough to give a number.
    QTest::newRow("both empty") << 2 << "" << "" << "";
    QTest::newRow("whole empty, decimals 5") << 2 << "" << "5" << "0,50";
    QTest::newRow("leading zeros") << 2 << "05" << "5" << "5,50";
    // Leading zeros go but one digit stays, so "000" becomes 0 and "05" becomes 5.
    QTest::newRow("zeros only") << 2 << "000" << "" << "0,00";
    QTest::newRow("no decimals") << 2 << "12" << "" << "12,00";
    QTest::newRow("blanks around") << 2 << " 12 " << " 3 " << "12,30";
    QTest::newRow("three decimals") << 3 << "1" << "5" << "1,500";
}

void TestAmountField::readValue()
{
    QFETCH(int, decimals);
    QFETCH(QString, whole);
    QFETCH(QString, decs);
    QFETCH(QString, expected);
    Form f;
    // Changes the 2 decimals set at creation; the last row then pads 5 to 500.
    f.field->setDecimals(decimals);
    f.whole()->setText(whole);
    f.decimals()->setText(decs);
    QCOMPARE(f.read(), expected);
    // A successful read leaves no box marked as faulty. The cast gives both sides of QCOMPARE the
    // same pointer type.
    QCOMPARE(f.field->faultBox(), static_cast<QLineEdit *>(nullptr));
}

void TestAmountField::pastedTextIsRefusedByTheRead()
{
    Form f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window, kWaitBoundMs));
    int invalid = 0;
    // setText does not pass through the key filter, just as a paste does not, so the read has to
    // check the text again.
    f.whole()->setText(QStringLiteral("1a"));
    f.decimals()->setText(QStringLiteral("50"));
    QCOMPARE(f.read(&invalid), QStringLiteral("refused"));
    QCOMPARE(invalid, 1);
    QCOMPARE(focused(), f.whole());
    // The refused box receives the focus with its text selected, ready to be typed over.
    QCOMPARE(f.whole()->selectedText(), QStringLiteral("1a"));

    f.whole()->setText(QStringLiteral("1"));
    f.decimals()->setText(QStringLiteral("5-"));
    QCOMPARE(f.read(&invalid), QStringLiteral("refused"));
    // The counter runs on from the first refusal: one more call, not two, although the read failed
    // in the other box this time.
    QCOMPARE(invalid, 2);
    QCOMPARE(f.field->faultBox(), f.decimals());
    QCOMPARE(focused(), f.decimals());
    QCOMPARE(f.decimals()->selectedText(), QStringLiteral("5-"));

    // A minus in a plain field is not a number either.
    f.whole()->setText(QStringLiteral("-1"));
    f.decimals()->clear();
    QCOMPARE(f.read(&invalid), QStringLiteral("refused"));
}

void TestAmountField::showValueSplitsAtTheFirstComma()
{
    Form f;
    f.field->mShowValue(QStringLiteral("4,50"));
    QCOMPARE(f.whole()->text(), QStringLiteral("4"));
    QCOMPARE(f.decimals()->text(), QStringLiteral("50"));
    f.field->mShowValue(QStringLiteral("12"));
    QCOMPARE(f.whole()->text(), QStringLiteral("12"));
    // Without a comma the decimals are emptied; the 50 shown before must not stay behind the new
    // 12.
    QCOMPARE(f.decimals()->text(), QString());
}

void TestAmountField::namesAndLayout()
{
    Form f;
    QCOMPARE(f.whole()->objectName(), QStringLiteral("txtProvaInt"));
    QCOMPARE(f.decimals()->objectName(), QStringLiteral("txtProvaDec"));
    QCOMPARE(f.field->lblComma()->text(), QStringLiteral(","));
    QVERIFY(f.whole()->alignment() & Qt::AlignRight);
    QCOMPARE(f.whole()->maxLength(), 6);
    QCOMPARE(f.decimals()->maxLength(), 2);
}

// The leave handler runs when the focus leaves a box of the field after
// any change of its text (by a key, by the comma key of the whole part, by
// the window), once, and not after a leave without change or once the window
// has cleared the mark; a message box taking the focus is no leave.
void TestAmountField::leaveRunsOnlyAfterAChange()
{
    Form f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window, kWaitBoundMs));
    // Counts the runs of the handler. It is compared directly after each focus change, so the
    // handler has to run within that change and not later.
    int intRuns = 0;
    f.field->mSetLeaveWhenChanged([&] {
        ++intRuns;
        // The handler's own focus move (to the faulty box, say) is no second
        // leave.
        f.decimals()->setFocus(Qt::OtherFocusReason);
        f.whole()->setFocus(Qt::OtherFocusReason);
    });
    f.whole()->setFocus(Qt::TabFocusReason);
    // Leaves the whole part with nothing changed, so the handler must stay silent.
    mTab();
    QCOMPARE(intRuns, 0);

    f.decimals()->setText(QStringLiteral("75"));
    QVERIFY(f.field->blnChanged());
    // Entering the field with the mark already set runs nothing; the mark waits for the focus to
    // go out to another control.
    f.whole()->setFocus(Qt::TabFocusReason);
    QCOMPARE(intRuns, 0);
    f.before->setFocus(Qt::TabFocusReason);
    QCOMPARE(intRuns, 1);
    // Running the handler uses up the mark, so the same change can't trigger it again.
    QVERIFY(!f.field->blnChanged());

    // The comma key empties the decimals: leaving them counts it.
    f.whole()->setFocus(Qt::TabFocusReason);
    mKeys(QStringLiteral(","));
    QCOMPARE(focused(), f.decimals());
    QCOMPARE(intRuns, 1);
    f.before->setFocus(Qt::TabFocusReason);
    QCOMPARE(intRuns, 2);

    // A window that shows a stored value clears the mark after it.
    f.field->mShowValue(QStringLiteral("4,50"));
    // Has to come after mShowValue, because setting the texts sets the mark. In the reverse order
    // the leave below would raise the count to 3.
    f.field->mClearChanged();
    f.whole()->setFocus(Qt::TabFocusReason);
    f.before->setFocus(Qt::TabFocusReason);
    QCOMPARE(intRuns, 2);

    // Another window taking the focus is no leave; coming back and leaving
    // for a control of the window is.
    f.whole()->setFocus(Qt::TabFocusReason);
    mKeys(QStringLiteral("1"));
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other, kWaitBoundMs));
    // The typed 1 has set the mark, and switching windows neither runs the handler nor loses the
    // mark, which is why the leave at the end still counts.
    QCOMPARE(intRuns, 2);
    f.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window, kWaitBoundMs));
    f.before->setFocus(Qt::TabFocusReason);
    QCOMPARE(intRuns, 3);
}

QTEST_MAIN(TestAmountField)
#include "tst_amountfield.moc"
