// The split date field typed as the keyboard and the mouse deliver their
// events: a box entered by Tab or by a click takes typing over its text,
// only a digit typed into a box and filling it moves on, the moving keys.
#include "datetyping.h"

#include "ui/fieldcheck.h"
#include "ui/splitdatefield.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

// A window holding a box to tab from, one field and a box after it.
struct Form
{
    QWidget window;
    QLineEdit *before = nullptr;
    SplitDateField *field = nullptr;
    QLineEdit *after = nullptr;

    explicit Form(bool blnFormB)
    {
        before = new QLineEdit(&window);
        before->setObjectName(QStringLiteral("txtPrima"));
        before->setGeometry(0, 0, 80, 21);
        field = blnFormB ? SplitDateField::createFormB(&window, QStringLiteral("Prova"))
                         : SplitDateField::createFormA(&window, QStringLiteral("Prova"));
        field->place(0, 30);
        after = new QLineEdit(&window);
        after->setObjectName(QStringLiteral("txtDopo"));
        after->setGeometry(0, 60, 80, 21);
        window.resize(200, 100);
        window.show();
        window.activateWindow();
    }
    QLineEdit *day() const { return field->txtDay(); }
    QLineEdit *month() const { return field->txtMonth(); }
    QLineEdit *year() const { return field->txtYear(); }
    QString date() const { return day()->text() + u'/' + month()->text() + u'/' + year()->text(); }
};

} // namespace

class TestSplitDateField : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QApplication::setEffectEnabled(Qt::UI_General, false); }
    void typedAfterTabAndAfterAClick_data();
    void typedAfterTabAndAfterAClick();
    void keysPressedElsewhereDoNotMoveOn();
    void movingKeysAndRefusedCharacters();
    void oneStopInTheTabChain();
};

void TestSplitDateField::typedAfterTabAndAfterAClick_data()
{
    QTest::addColumn<bool>("formB");
    QTest::newRow("year in a label") << false;
    QTest::newRow("year in a box") << true;
}

void TestSplitDateField::typedAfterTabAndAfterAClick()
{
    QFETCH(bool, formB);
    Form f(formB);
    mCheckDateTyping(&f.window, "txtPrima", "txtGiornoProva", "txtMeseProva", formB ? "txtAnnoProva" : nullptr);
}

// The release of a key pressed in another box, or of the Shift+Tab that
// came back into the day, lands in a full day box and leaves it there.
void TestSplitDateField::keysPressedElsewhereDoNotMoveOn()
{
    Form f(true);
    f.day()->setText(QStringLiteral("12"));
    mRefocus(f.before);
    QTest::keyPress(f.before, Qt::Key_7);
    f.day()->setFocus(Qt::OtherFocusReason);  // as a window moving on by itself
    QTest::keyRelease(f.day(), Qt::Key_7);
    QCOMPARE(mFocusName(), QStringLiteral("txtGiornoProva"));
    QCOMPARE(f.day()->text(), QStringLiteral("12"));

    mRefocus(f.month());
    mKeyAsTyped(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(mFocusName(), QStringLiteral("txtGiornoProva"));
    QCOMPARE(f.day()->selectedText(), QStringLiteral("12"));
    mDigitsAsTyped(QStringLiteral("3"));
    QCOMPARE(f.day()->text(), QStringLiteral("3"));
    QCOMPARE(mFocusName(), QStringLiteral("txtGiornoProva"));
}

void TestSplitDateField::movingKeysAndRefusedCharacters()
{
    Form f(true);
    f.day()->setText(QStringLiteral("12"));
    f.month()->setText(QStringLiteral("5"));
    f.year()->setText(QStringLiteral("2024"));
    // Only digits go in.
    mRefocus(f.day());
    f.day()->clear();
    for (int key : {Qt::Key_A, Qt::Key_Slash, Qt::Key_Comma, Qt::Key_Space, Qt::Key_4})
        mKeyAsTyped(key);
    QCOMPARE(f.day()->text(), QStringLiteral("4"));
    // Right inside the text moves the caret, at the end to the month, whose
    // text the move selects for typing over.
    mKeyAsTyped(Qt::Key_Home);
    mKeyAsTyped(Qt::Key_Right);
    QCOMPARE(mFocusName(), QStringLiteral("txtGiornoProva"));
    mKeyAsTyped(Qt::Key_Right);
    QCOMPARE(mFocusName(), QStringLiteral("txtMeseProva"));
    QCOMPARE(f.month()->selectedText(), QStringLiteral("5"));
    // From the caret a move leaves at the end, Right goes on again.
    mKeyAsTyped(Qt::Key_Right);
    QCOMPARE(mFocusName(), QStringLiteral("txtAnnoProva"));
    QCOMPARE(f.year()->selectedText(), QStringLiteral("2024"));
    // Left and Backspace act on the selection as in any box: Left moves the
    // caret inside the text, at the start back to the month; Backspace
    // deletes the selection, and at the start of the emptied month goes
    // back to the day, whose text the move selects and nothing deletes.
    mKeyAsTyped(Qt::Key_Left);
    QCOMPARE(mFocusName(), QStringLiteral("txtAnnoProva"));
    QVERIFY(!f.year()->hasSelectedText());
    mKeyAsTyped(Qt::Key_Home);
    mKeyAsTyped(Qt::Key_Left);
    QCOMPARE(mFocusName(), QStringLiteral("txtMeseProva"));
    QCOMPARE(f.month()->selectedText(), QStringLiteral("5"));
    mKeyAsTyped(Qt::Key_Backspace);
    QCOMPARE(mFocusName(), QStringLiteral("txtMeseProva"));
    mKeyAsTyped(Qt::Key_Backspace);
    QCOMPARE(mFocusName(), QStringLiteral("txtGiornoProva"));
    QCOMPARE(f.day()->selectedText(), QStringLiteral("4"));
    QCOMPARE(f.date(), QStringLiteral("4//2024"));
    mDigitsAsTyped(QStringLiteral("2"));
    QCOMPARE(f.date(), QStringLiteral("2//2024"));
    // Left at the start of the day stays.
    mKeyAsTyped(Qt::Key_Home);
    mKeyAsTyped(Qt::Key_Left);
    QCOMPARE(mFocusName(), QStringLiteral("txtGiornoProva"));
}

// In a tab order the window sets, the date is one stop, its day: the month
// and the year follow the day in the chain and are no stops of their own.
void TestSplitDateField::oneStopInTheTabChain()
{
    Form f(true);
    // Against the order the controls were made in.
    mSetTabOrder({f.after, f.day(), f.before});
    QStringList seen;
    for (QLineEdit *box : {f.day(), f.month(), f.year()}) {
        mRefocus(box);
        mKeyAsTyped(Qt::Key_Tab);
        seen << box->objectName() + u'>' + mFocusName();
        mRefocus(box);
        mKeyAsTyped(Qt::Key_Backtab, Qt::ShiftModifier);
        seen << box->objectName() + u'<' + mFocusName();
    }
    QCOMPARE(seen, QStringList({"txtGiornoProva>txtPrima", "txtGiornoProva<txtDopo", "txtMeseProva>txtPrima",
                                "txtMeseProva<txtGiornoProva", "txtAnnoProva>txtPrima", "txtAnnoProva<txtGiornoProva"}));
}

QTEST_MAIN(TestSplitDateField)
#include "tst_splitdatefield.moc"
