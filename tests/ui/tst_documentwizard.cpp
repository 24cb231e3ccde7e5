// The document-wizard family on a small member of four steps (0 to 3, step
// 2 skipped unless its box is ticked): the window keys and the caption swap
// of the navigation buttons, a failing check that keeps the step and puts
// the focus on its field, the finish with its three outcomes; and the split
// date field's typing and moves.
#include "windowdriver.h"

#include "core/today.h"
#include "ui/documentwizard.h"
#include "ui/splitdatefield.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Drives a small wizard and a split date field with simulated keys and compares the state they end
// up in. Member gives the base class its steps, checks and save result, and holds the switches and
// counters the tests use. Each dialog test arms a callback that finds the dialog by object name,
// sends keys and gathers readings; the comparisons follow once the dialog is closed. A comparison
// failing inside the callback would leave it before the closing key, with the dialog still open.
// Other tests call the static helpers and the row state directly, without running a wizard.
class Member : public DocumentWizard
{
public:
    Member()
        : DocumentWizard({QStringLiteral("Introduzione"), QStringLiteral("Passaggio 1"),
                          QStringLiteral("Passaggio 2"), QStringLiteral("Passaggio 3")},
                         500, 300)
    {
        // mWhenDialog looks the window up by this name, so it must match the "member" the tests
        // pass.
        setObjectName(QStringLiteral("member"));
        // Each field is a child of its step's frame, so it is moved, enabled and deleted together
        // with that frame.
        txtNumero = new QLineEdit(stepFrame(0));
        txtNumero->setObjectName(QStringLiteral("txtNumero"));
        txtNumero->setGeometry(10, 20, 80, 21);
        chkPassaggio2 = new QCheckBox(QStringLiteral("Passaggio 2"), stepFrame(0));
        chkPassaggio2->setObjectName(QStringLiteral("chkPassaggio2"));
        chkPassaggio2->setGeometry(10, 50, 120, 21);
        txtRiga = new QLineEdit(stepFrame(1));
        txtRiga->setObjectName(QStringLiteral("txtRiga"));
        txtRiga->setGeometry(10, 20, 80, 21);
        cmdAggiungi = new QPushButton(QStringLiteral("Ins - Aggiungi"), stepFrame(1));
        cmdAggiungi->setObjectName(QStringLiteral("cmdAggiungi"));
        cmdAggiungi->setGeometry(100, 20, 100, 24);
        connect(cmdAggiungi, &QPushButton::clicked, this, [this] { ++adds; });
        // Up belongs to the row box itself; Insert presses the button anywhere.
        setStepKeys(1, StepKeys().bind(Qt::Key_Insert, cmdAggiungi).bind(Qt::Key_Up, cmdAggiungi, {txtRiga}));
        txtNote = new QLineEdit(stepFrame(2));
        txtNote->setObjectName(QStringLiteral("txtNote"));
        chkAnteprima = new QCheckBox(QStringLiteral("Anteprima"), stepFrame(3));
        chkAnteprima->setObjectName(QStringLiteral("chkAnteprima"));
        chkAnteprima->setGeometry(10, 20, 120, 21);
        placeWaitControls(stepFrame(3), 10, 60);
    }
    using DocumentWizard::mSetDateToday;
    using DocumentWizard::mShowInCallersList;
    // There is no caller's list here, so the grid is set to null before the modal run. The tests
    // expect -1 after a successful save and 0 after a cancel.
    int run()
    {
        setCallerGrid(nullptr);
        return runModal();
    }

    // The skip must mirror itself in both directions: with the box clear, 1 goes forward to 3 and
    // 3 goes back to 1; with it ticked, each move is by one. The box is read on every call, so a
    // change made on step 0 counts at the next move.
    int nextStep(int intFrom, bool blnForward) const override
    {
        const bool blnSkip = !chkPassaggio2->isChecked();
        if (blnForward)
            return intFrom + (blnSkip && intFrom == 1 ? 2 : 1);
        return intFrom - (blnSkip && intFrom == 3 ? 2 : 1);
    }
    // The check listed under step 1 guards the way out of step 0, where its field stands: F2 on
    // step 0 with no number stays there. A number of blanks only counts as empty. The condition is
    // a lambda, so it reads the text when it is run, not when the list is built.
    QList<WizardCheck> stepChecks(int intStep) override
    {
        if (intStep == 1)
            return {{[this] { return !txtNumero->text().trimmed().isEmpty(); }, 159, QStringLiteral("Numero"),
                     txtNumero}};
        return {};
    }
    QList<QWidget *> stepTabOrder(int intStep) const override
    {
        switch (intStep) {
        case 0: return {txtNumero, chkPassaggio2};
        case 1: return {txtRiga};
        case 2: return {txtNote};
        default: return {chkAnteprima};
        }
    }
    // Takes the head of the tab order, so stepTabOrder must not return an empty list for any step.
    QWidget *stepFirstField(int intStep) const override { return stepTabOrder(intStep).first(); }
    // Saves nothing: it counts the call and hands back the outcome the test has set in errStep and
    // saved.
    bool saveDocument(int &intErrStep) override
    {
        ++saves;
        intErrStep = errStep;
        return saved;
    }
    // Goes to step 0 before setting the focus, because the frame of a step that is not current is
    // disabled and a disabled field cannot take the focus. The number is selected so that typing
    // replaces it.
    void showSaveErrorStep(int intErrStep) override
    {
        GoToWizardStep(0);
        if (intErrStep == 1) {
            txtNumero->setFocus();
            txtNumero->selectAll();
        }
    }
    bool blnPreviewAsked() const override { return chkAnteprima->isChecked(); }
    void formLoad() override
    {
        SetStepTabOrder(0, false);
        mMarkLoaded();
    }
    QWidget *firstField() override { return txtNumero; }

    // These pointers have no initial value and are set in the constructor body, before any test
    // can reach an override that reads them.
    QLineEdit *txtNumero, *txtRiga, *txtNote;
    QPushButton *cmdAggiungi;
    int adds = 0;
    QCheckBox *chkPassaggio2, *chkAnteprima;
    int saves = 0;
    int errStep = 0;
    bool saved = true;
};

// Puts the four navigation buttons into one string, "+" for enabled and "-" for disabled, so a
// single comparison covers state and caption. An "&" in a caption marks the mnemonic letter.
QString captions(Member &m)
{
    QStringList out;
    for (int i = 0; i < 4; ++i)
        out << QStringLiteral("%1%2").arg(m.navButton(i)->isEnabled() ? "+" : "-", m.navButton(i)->text());
    return out.join(QLatin1Char('|'));
}

} // namespace

class TestDocumentWizard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keysStepsAndChecks();
    void finishOutcomes_data();
    void finishOutcomes();
    void splitDateField();
    void newDocumentDateIsTodayInTheWorkingYear();
    void stepKeyTable();
    void wrappedRows();
    void savedDocumentShownInALongList();
};

void TestDocumentWizard::keysStepsAndChecks()
{
    TestEnv env(false);
    Member m;
    QStringList seen;
    mWhenDialog(QStringLiteral("member"), [&](QWidget *) {
        seen << QString::number(m.intCurrentStep()) + mFocusName();
        seen << captions(m);
        // Modified keys do nothing; F2 with the number empty fails the check.
        mKey(Qt::Key_F2, Qt::ShiftModifier);
        mKey(Qt::Key_Escape, Qt::ControlModifier);
        mKey(Qt::Key_F2);
        // The message count is part of the reading: 1 means that only the plain F2 raised a
        // message and the Shift+F2 before it did not.
        seen << QString::number(m.intCurrentStep()) + mFocusName() + QString::number(env.messages().count());
        seen << env.messages().last().text;
        mKeys(QStringLiteral("7"));
        mKey(Qt::Key_F2);  // 1, step 2 skipped next
        seen << QString::number(m.intCurrentStep()) + mFocusName();
        // The expected "-10000/0de" reads: frame 0 parked at x = -10000 and disabled, frame 1 at 0
        // and enabled.
        seen << QString::number(m.stepFrame(0)->x()) + "/" + QString::number(m.stepFrame(1)->x())
                    + (m.stepFrame(0)->isEnabled() ? "e" : "d") + (m.stepFrame(1)->isEnabled() ? "e" : "d");
        mKey(Qt::Key_F2);  // 3, the last: Finish enabled, captions swapped
        seen << QString::number(m.intCurrentStep()) + mFocusName();
        seen << captions(m);
        mKey(Qt::Key_F3);  // back to 1
        seen << QString::number(m.intCurrentStep()) + captions(m);
        mKey(Qt::Key_F3, Qt::AltModifier);
        mKey(Qt::Key_F3);
        // Ticked while on step 0, so the two F2 that follow go to 1 and then to 2 instead of 3.
        m.chkPassaggio2->setChecked(true);
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
        seen << QString::number(m.intCurrentStep()) + mFocusName();
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(m.run(), 0);
    QCOMPARE(seen, QStringList({"0txtNumero", "+ESC - Ann&ulla|-< &Indietro - F3|+F2 - &Avanti >|-&Fine",
                                "0txtNumero1", "Inserire un valore nel campo denominato 'Numero'.", "1txtRiga",
                                "-10000/0de", "3chkAnteprima",
                                "+ESC - Ann&ulla|+< &Indietro - F3|-&Avanti >|+F2 - &Fine",
                                "1+ESC - Ann&ulla|+< &Indietro - F3|+F2 - &Avanti >|-&Fine", "2txtNote"}));
    QCOMPARE(m.saves, 0);
    QVERIFY(!m.blnPreviewDoc());
}

void TestDocumentWizard::finishOutcomes_data()
{
    QTest::addColumn<int>("errStep");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("after");
    // The saved row expects no text, because the window is already closed when the callback would
    // take its reading.
    QTest::newRow("saved") << 0 << true << -1 << QString();
    QTest::newRow("number") << 1 << false << 0
                            << QStringLiteral("0txtNumero+ESC - Ann&ulla|-< &Indietro - F3|+F2 - &Avanti >|-&Fine");
    // With error step 0 the wizard stays on step 3, Finish still enabled; only the row with error
    // step 1 ends on step 0 with the focus on the number.
    QTest::newRow("failed") << 0 << false << 0
                            << QStringLiteral("3chkAnteprima+ESC - Ann&ulla|+< &Indietro - F3|-&Avanti >|+F2 - &Fine");
}

void TestDocumentWizard::finishOutcomes()
{
    QFETCH(int, errStep);
    QFETCH(bool, saved);
    QFETCH(int, result);
    QFETCH(QString, after);
    TestEnv env(false);
    Member m;
    m.errStep = errStep;
    m.saved = saved;
    QString seen;
    mWhenDialog(QStringLiteral("member"), [&](QWidget *) {
        mKeys(QStringLiteral("7"));
        mKey(Qt::Key_F2);
        // The box of step 2 is clear, so this goes from 1 straight to 3 and the next F2 presses
        // Finish.
        mKey(Qt::Key_F2);
        m.chkAnteprima->setChecked(true);
        mKey(Qt::Key_F2);  // Finish
        // A finish that did not save leaves the wizard open, and Escape is then needed for run()
        // to return; that is why both failing rows expect result 0.
        if (m.isVisible()) {
            seen = QString::number(m.intCurrentStep()) + mFocusName() + captions(m);
            mKey(Qt::Key_Escape);
        }
    });
    QCOMPARE(m.run(), result);
    QCOMPARE(m.saves, 1);
    QCOMPARE(seen, after);
    // The preview box is ticked in every row, yet the preview is reported only when the save
    // succeeded.
    QCOMPARE(m.blnPreviewDoc(), result == -1);
}

void TestDocumentWizard::splitDateField()
{
    TestEnv env(false);
    ModalDialog dlg;
    dlg.setObjectName(QStringLiteral("dates"));
    SplitDateField *a = SplitDateField::createFormA(&dlg, QStringLiteral("Fattura"));
    SplitDateField *b = SplitDateField::createFormB(&dlg, QStringLiteral("Ritiro"));
    a->place(10, 10);
    b->place(10, 40);
    // In form A the year is a label and not a box, which is why the focus has nowhere to go after
    // the month.
    a->lblYear()->setText(QStringLiteral("2026"));
    QStringList seen;
    mWhenDialog(QStringLiteral("dates"), [&](QWidget *) {
        a->txtDay()->setFocus();
        mKeys(QStringLiteral("3/1"));  // "/" refused; full: on to the month
        seen << a->strDay() + ">" + mFocusName();
        mKeys(QStringLiteral("12"));   // form A: the month stays
        seen << a->strMonth() + ">" + mFocusName();
        // The cursor stands at the end of the month, the last box of form A, so the focus stays.
        mKey(Qt::Key_Right);
        seen << mFocusName();
        mKey(Qt::Key_Home);
        mKey(Qt::Key_Backspace);       // at the start: back to the day, its text selected
        seen << mFocusName() + a->txtDay()->selectedText();
        b->txtDay()->setFocus();
        // One digit does not fill the day, so the focus waits there until Right moves it on.
        mKeys(QStringLiteral("5"));
        mKey(Qt::Key_Right);           // at the end: on to the month
        seen << mFocusName();
        mKeys(QStringLiteral("04"));   // form B: on to the year
        mKeys(QStringLiteral("2026a"));
        seen << b->strYear() + ">" + mFocusName();
        mKey(Qt::Key_Home);
        mKey(Qt::Key_Left);
        seen << mFocusName();
        dlg.mCancel();
    });
    dlg.open();
    // The callback has to run and cancel the dialog before seen is compared; without this wait the
    // list could still be empty.
    QVERIFY(mblnWaitFor([&] { return !dlg.isVisible(); }));
    QCOMPARE(seen, QStringList({"31>txtMeseFattura", "12>txtMeseFattura", "txtMeseFattura", "txtGiornoFattura31",
                                "txtMeseRitiro", "2026>txtAnnoRitiro", "txtMeseRitiro"}));
}

void TestDocumentWizard::newDocumentDateIsTodayInTheWorkingYear()
{
    TestEnv env(false);
    ModalDialog dlg;
    SplitDateField *d = SplitDateField::createFormA(&dlg, QStringLiteral("Fattura"));
    // Today as the program knows it, the clock's unless fixed.
    mSetTodayOverride(QDate(2026, 3, 5));
    // Day and month come from today and the year from the argument: 5 March 2026 with working year
    // 2025 gives 05/03/2025, both parts padded to two digits.
    Member::mSetDateToday(d, 2025);
    // The override is lifted before the comparison, since a failing QCOMPARE returns at once and
    // would leave the fixed date to the tests that follow.
    mSetTodayOverride(QDate());
    QCOMPARE(d->strDay() + "/" + d->strMonth() + "/" + d->lblYear()->text(), QStringLiteral("05/03/2025"));
}

void TestDocumentWizard::stepKeyTable()
{
    TestEnv env(false);
    Member m;
    QList<int> adds;
    mWhenDialog(QStringLiteral("member"), [&](QWidget *w) {
        mKey(Qt::Key_Insert);  // step 0: the table of step 1 does not apply
        adds << m.adds;
        mKeys(QStringLiteral("7"));
        mKey(Qt::Key_F2);
        mKey(Qt::Key_Insert);
        // Shift+Insert must not press the button, so the count stays at the 1 of the plain Insert.
        mKey(Qt::Key_Insert, Qt::ShiftModifier);
        adds << m.adds;
        mKey(Qt::Key_Up);  // in the row box: the box's own key
        adds << m.adds;
        // The key works through the button, so a disabled button must make Insert do nothing as
        // well.
        m.cmdAggiungi->setEnabled(false);
        mKey(Qt::Key_Insert);
        adds << m.adds;
        Q_UNUSED(w);
        mKey(Qt::Key_Escape);
    });
    m.run();
    QCOMPARE(adds, QList<int>({0, 1, 1, 1}));
}

void TestDocumentWizard::wrappedRows()
{
    // Rows count from 1 and wrap at both ends: from 1 back goes to 3, from 3 on goes to 1. With no
    // rows at all the result is 1, not 0.
    QCOMPARE(RowEditState::wrappedRow(1, -1, 3), 3);
    QCOMPARE(RowEditState::wrappedRow(3, 1, 3), 1);
    QCOMPARE(RowEditState::wrappedRow(2, 1, 3), 3);
    QCOMPARE(RowEditState::wrappedRow(1, 1, 0), 1);
    RowEditState edit;
    QVERIFY(!edit.blnEditing());
    // Row 0 is a valid row to edit; "not editing" is -1, so a test for non-zero would be wrong
    // here.
    edit.beginEdit(0);
    QVERIFY(edit.blnEditing());
    QCOMPARE(edit.intEditRow(), 0);
    edit.endEdit();
    QCOMPARE(edit.intEditRow(), -1);
}

// A list longer than its grid shows, its identity and keys in hidden
// columns as the journal list keeps them: a new document saved into it is
// appended, current and on screen, and counted; a modified one rewrites its
// row where it stands.
void TestDocumentWizard::savedDocumentShownInALongList()
{
    FlexGrid g;
    QLabel panel;
    g.resize(500, 220);
    g.setFormatString(QStringLiteral("<ID |<Movimento |<Data Reg. hid |<Num. Reg. |<Totale Reg. €"));
    for (int c : {0, 1, 2})
        g.setColWidth(c, 0);
    // The count includes the heading row 0, so 61 rows hold 60 documents, with IDs 101 to 160.
    g.setRows(61);
    for (int r = 1; r <= 60; ++r)
        g.setRowTexts(r, {QString::number(100 + r), QStringLiteral("GE"), QStringLiteral("20250305"),
                          QString::number(r), QStringLiteral("10,00")});
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g, kWaitBoundMs));
    // Row 60 must start out of view; otherwise the later on-screen checks would pass without any
    // scrolling.
    QVERIFY(!mblnRowOnScreen(&g, 60));

    Member::mShowInCallersList(&g, &panel, {"161", "GE", "20250306", "61", "12,00"}, true, {},
                               QStringLiteral("Totale registrazioni: "));
    // The new document takes row 61 after the 60 filled ones, and the panel shows the number of
    // documents without the heading.
    QCOMPARE(g.rows() - 1, 61);
    QCOMPARE(g.row(), 61);
    QCOMPARE(g.textMatrix(61, 3), QStringLiteral("61"));
    QVERIFY(mblnRowOnScreen(&g, 61));
    QCOMPARE(panel.text(), QStringLiteral("Totale registrazioni: 61"));

    g.setRow(61);
    // The same document again, now as a modified one: column 4 must read 15,00 while the count
    // stays at 61, so no second row was added.
    Member::mShowInCallersList(&g, &panel, {"161", "GE", "20250306", "61", "15,00"}, false, {4}, QString());
    QCOMPARE(g.rows() - 1, 61);
    QCOMPARE(g.textMatrix(61, 4), QStringLiteral("15,00"));
    QVERIFY(mblnRowOnScreen(&g, 61));
}

QTEST_MAIN(TestDocumentWizard)
#include "tst_documentwizard.moc"
