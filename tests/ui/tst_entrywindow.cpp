// The entry-window family, driven through its two members: the large style
// (the payment-term window) and the small style (the VAT-code window), each
// opened as a list opens it, with the list's grid and count panel.
#include "core/globals.h"
#include "core/variant.h"
#include "windowdriver.h"

#include "masters/frmanacodiciiva.h"
#include "masters/frmanapagamento.h"
#include "ui/gridconventions.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

namespace {

// With no rows given, the grid starts in the empty state: the tests that save nothing still find
// the tag "empty" afterwards. A row is one string with its cells split by "|", as in "7|X|Gone".
// The noun goes into the count panel, as in "Totale pagamenti: 3".
CallerGrid paymentCallerGrid(const QStringList &rows = {})
{
    return CallerGrid(QStringLiteral("<Id |<Codice |<Descrizione"), QStringLiteral("pagamenti"), rows);
}

// Types a payment term into the window and presses F2.
void enterTerm(QWidget *w, const QString &strCode, const QString &strDesc)
{
    mType(w, "txtCodice", strCode);
    mType(w, "txtDescrizione", strDesc);
    mType(w, "txtCodTipoPagamento", QStringLiteral("RD"));
    mType(w, "txtCodTipoScadenza", QStringLiteral("DF"));
    mKey(Qt::Key_F2);
}

// The call blocks while the window is open, so a test hands its mWhenDialog steps over first. The
// tests expect -1 once a record has been saved, even if Esc then closes the window, and 0 when
// nothing was saved.
int runPayment(CallerGrid &c, int intAction, const QString &strKey = QString())
{
    return frmAnaPagamento::RunMe(intAction, &c.grid, &c.panel, strKey);
}

// Writes straight to the table, past the window and its checks, so a test can start from a stored
// record. The highest id is the new one as long as ids grow with each insert.
qint64 addTerm(const QString &strCode, const QString &strDesc)
{
    TestEnv::exec("INSERT INTO tb_pagamenti (A_CodPagamento, A_PagDescrizione, A_CodTipoPagamento, "
                  "A_CodTipoScadenza, N_PagNumScadenze, A_PagScadenze, N_PagAnnoCommerciale, A_PagGiornoFisso) "
                  "VALUES (?, ?, 'RD', 'DF', 0, '', 1, '')",
                  {strCode, strDesc});
    return TestEnv::query("SELECT MAX(I_CodPagamento) FROM tb_pagamenti").number(0, 0);
}

} // namespace

// Qt Test runs the private slots as tests, except those ending in _data, which supply the rows for
// the slot with the same stem.
class TestEntryWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newWindowSavesSeveralRecords();
    void escWithoutSaveReturnsZero();
    void enterOnAFocusedButtonRunsThatButton();
    void modifyThenNewInsertsAndStaysOpen();
    void proposeCode();
    void recordThatCannotBeRead_data();
    void recordThatCannotBeRead();
    void updateOfADeletedRecordLeavesTheGrid_data();
    void updateOfADeletedRecordLeavesTheGrid();
};

// One window takes three saves in a row. The grid, the panel and the table must then agree on
// three records.
void TestEntryWindow::newWindowSavesSeveralRecords()
{
    TestEnv env;
    CallerGrid c = paymentCallerGrid();
    QStringList afterSave;
    // A failed QVERIFY or QCOMPARE in here returns from the lambda, not from the test. What the
    // window shows is therefore collected in locals and compared once RunMe has returned.
    mWhenDialog(QStringLiteral("frmAnaPagamento"), [&](QWidget *w) {
        QVERIFY(w);
        QCOMPARE(mFocusName(), QStringLiteral("txtCodice"));
        QVERIFY(!mChild<QPushButton>(w, "cmdNuovo")->isEnabled());
        // The blanks around both values test the trimming, and the small first letter tests the
        // difference between grid and table: the grid shows "Rimessa diretta" while the table
        // keeps "rimessa diretta".
        enterTerm(w, QStringLiteral(" A1 "), QStringLiteral("  rimessa diretta "));
        afterSave << mChild<QLineEdit>(w, "txtCodice")->text() << mChild<QLineEdit>(w, "txtDescrizione")->text()
                  << mChild<QLineEdit>(w, "txtDesTipoPagamento")->text() << mFocusName() << w->windowTitle();
        enterTerm(w, QStringLiteral("A2"), QStringLiteral("bonifico"));
        enterTerm(w, QStringLiteral("A3"), QStringLiteral("Contanti"));
        mKey(Qt::Key_Escape);
    });
    // Esc closed the window, but the three saves before it still make the result -1.
    QCOMPARE(runPayment(c, actNew), -1);
    QCOMPARE(env.messages().count(), 0);
    // The window emptied itself after each save and stayed in new mode.
    QCOMPARE(afterSave, (QStringList{"", "", "", "txtCodice", "Nuovo Pagamento"}));

    // The first record went into the blank row; the last row is selected.
    const DbRows ids = TestEnv::query("SELECT I_CodPagamento FROM tb_pagamenti ORDER BY I_CodPagamento");
    // DbRows::text takes the column first and the row second, so text(0, 1) is the id of the
    // second record. The grid's textMatrix takes them the other way round.
    QCOMPARE(mGridTexts(&c.grid),
             (QStringList{ids.text(0, 0) + "|A1|Rimessa diretta", ids.text(0, 1) + "|A2|Bonifico",
                          ids.text(0, 2) + "|A3|Contanti"}));
    // The first record clears the "empty" tag; if it stayed, the list would still count as having
    // no records.
    QCOMPARE(c.grid.tag(), QString());
    // Row 0 holds the headings, so the third record is row 3. The selection runs to column 2, the
    // last of the three.
    QCOMPARE(c.grid.row(), 3);
    QCOMPARE(c.grid.rowSel(), 3);
    QCOMPARE(c.grid.colSel(), 2);
    QCOMPARE(c.panel.text(), QStringLiteral("Totale pagamenti: 3"));
    // Stored trimmed, as typed.
    const DbRows rows = TestEnv::query("SELECT A_CodPagamento, A_PagDescrizione FROM tb_pagamenti "
                                       "ORDER BY I_CodPagamento");
    QCOMPARE(rows.text(0, 0), QStringLiteral("A1"));
    QCOMPARE(rows.text(1, 0), QStringLiteral("rimessa diretta"));
}

// Two refused saves, each with its own message and the focus put in the box at fault, then Esc.
void TestEntryWindow::escWithoutSaveReturnsZero()
{
    TestEnv env;
    CallerGrid c = paymentCallerGrid();
    QString focusAfter127, focusAfter128;
    mWhenDialog(QStringLiteral("frmAnaPagamento"), [&](QWidget *w) {
        QVERIFY(w);
        // The code is left blank, so the first F2 stops at message 127. With the code filled in,
        // the next attempt gets past that check and stops at 128.
        mType(w, "txtDescrizione", QStringLiteral("Descrizione"));
        mKey(Qt::Key_F2);
        focusAfter127 = mFocusName();
        mType(w, "txtCodice", QStringLiteral("X1"));
        // Three blanks must count as no description, or this save would not bring up message 128.
        mType(w, "txtDescrizione", QStringLiteral("   "));
        mKey(Qt::Key_Return);   // Enter saves too
        focusAfter128 = mFocusName();
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(runPayment(c, actNew), 0);
    QCOMPARE(env.messages().ids(), (QList<int>{127, 128}));
    QCOMPARE(env.messages().shown().at(0).kind, int(MsgKind::Warning));
    QCOMPARE(focusAfter127, QStringLiteral("txtCodice"));
    QCOMPARE(focusAfter128, QStringLiteral("txtDescrizione"));
    QCOMPARE(c.grid.tag(), QStringLiteral("empty"));
    QVERIFY(TestEnv::query("SELECT * FROM tb_pagamenti").isEmpty());
}

void TestEntryWindow::enterOnAFocusedButtonRunsThatButton()
{
    TestEnv env;
    CallerGrid c = paymentCallerGrid();
    // Starts as true, so the test also fails if the window never appears and the steps are not
    // run.
    bool stillOpen = true;
    mWhenDialog(QStringLiteral("frmAnaPagamento"), [&](QWidget *w) {
        QVERIFY(w);
        // The boxes are filled in as for a good save. If Enter saved instead of pressing the
        // focused button, a row would turn up in the table and the result would not be 0.
        mType(w, "txtCodice", QStringLiteral("X1"));
        mType(w, "txtDescrizione", QStringLiteral("Completo"));
        mType(w, "txtCodTipoPagamento", QStringLiteral("RD"));
        mType(w, "txtCodTipoScadenza", QStringLiteral("DF"));
        mChild<QPushButton>(w, "cmdChiudi")->setFocus(Qt::TabFocusReason);
        mKey(Qt::Key_Return);
        stillOpen = w->isVisible();
        // If Enter did not close the window, Esc does, so that RunMe returns and the check below
        // can report the failure instead of the test hanging.
        if (stillOpen)
            mKey(Qt::Key_Escape);
    });
    QCOMPARE(runPayment(c, actNew), 0);
    QVERIFY(!stillOpen);
    QCOMPARE(env.messages().count(), 0);
    QVERIFY(TestEnv::query("SELECT * FROM tb_pagamenti").isEmpty());
    QCOMPARE(c.grid.tag(), QStringLiteral("empty"));
}

// Ins turns a window opened to modify into one for a new record. The save must then insert a
// second record and leave the first as it was.
void TestEntryWindow::modifyThenNewInsertsAndStaysOpen()
{
    TestEnv env;
    const qint64 id = addTerm(QStringLiteral("RD"), QStringLiteral("Rimessa"));
    CallerGrid c = paymentCallerGrid({QString::number(id) + "|RD|Rimessa"});
    bool lockedInModify = false, unlockedAfterIns = false, proposeShown = false;
    QString caption;
    mWhenDialog(QStringLiteral("frmAnaPagamento"), [&](QWidget *w) {
        QVERIFY(w);
        // The code is locked when modifying, so the focus starts in the description.
        QCOMPARE(mFocusName(), QStringLiteral("txtDescrizione"));
        auto *code = mChild<QLineEdit>(w, "txtCodice");
        // isHidden tells whether the button itself was hidden, whereas isVisible would also depend
        // on its parents being shown.
        lockedInModify = code->isReadOnly() && mChild<QPushButton>(w, "cmdProponiCodice")->isHidden();
        mKey(Qt::Key_Insert);
        caption = w->windowTitle();
        unlockedAfterIns = !code->isReadOnly() && code->text().isEmpty();
        proposeShown = !mChild<QPushButton>(w, "cmdProponiCodice")->isHidden();
        enterTerm(w, QStringLiteral("BB"), QStringLiteral("Bonifico"));
        QVERIFY(w->isVisible());
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(runPayment(c, actModify, QString::number(id)), -1);
    QVERIFY(lockedInModify);
    QCOMPARE(caption, QStringLiteral("Nuovo Pagamento"));
    QVERIFY(unlockedAfterIns);
    QVERIFY(proposeShown);
    // The heading row, the record that was there and the new one: three rows, but two records in
    // the panel.
    QCOMPARE(c.grid.rows(), 3);
    QCOMPARE(c.grid.textMatrix(2, 1), QStringLiteral("BB"));
    QCOMPARE(c.panel.text(), QStringLiteral("Totale pagamenti: 2"));
    // Had the save updated the opened record instead of inserting, this description would now read
    // "Bonifico".
    QCOMPARE(TestEnv::query("SELECT A_PagDescrizione FROM tb_pagamenti WHERE A_CodPagamento = 'RD'").text(0, 0),
             QStringLiteral("Rimessa"));
}

void TestEntryWindow::proposeCode()
{
    TestEnv env;
    CallerGrid c = paymentCallerGrid();
    QStringList proposed;
    // "unset" differs from the empty text expected later, so an empty result proves that the steps
    // ran and F4 proposed nothing.
    QString withShift = QStringLiteral("unset"), fromDescription = QStringLiteral("unset");
    bool hintInCode = false, hintElsewhere = true;
    mWhenDialog(QStringLiteral("frmAnaPagamento"), [&](QWidget *w) {
        QVERIFY(w);
        auto *code = mChild<QLineEdit>(w, "txtCodice");
        hintInCode = mChild<QLabel>(w, "lblProponiCodice")->isVisible();
        // Repeated so that the range check covers many proposals, not a single lucky one. Each
        // must have four digits, from 1000 to 9999.
        for (int i = 0; i < 20; ++i) {
            mKey(Qt::Key_F4);
            proposed << code->text();
        }
        // Emptied first, since a code left by the loop would hide whether Shift+F4 had written
        // one.
        code->clear();
        mKey(Qt::Key_F4, Qt::ShiftModifier);
        withShift = code->text();
        // Away from the code box the hint goes and F4 does nothing. The code box is still empty
        // here, so any text in it would come from this F4.
        mChild<QLineEdit>(w, "txtDescrizione")->setFocus(Qt::MouseFocusReason);
        hintElsewhere = mChild<QLabel>(w, "lblProponiCodice")->isVisible();
        mKey(Qt::Key_F4);
        fromDescription = code->text();
        mKey(Qt::Key_Escape);
    });
    runPayment(c, actNew);
    QVERIFY(hintInCode);
    QVERIFY(!hintElsewhere);
    for (const QString &p : std::as_const(proposed)) {
        QCOMPARE(p.size(), 4);
        QVERIFY2(p.toInt() >= 1000 && p.toInt() <= 9999, qPrintable(p));
    }
    QCOMPARE(withShift, QString());
    QCOMPARE(fromDescription, QString());

    // The small style takes F4 with Shift too; a locked code box never.
    CallerGrid vat(QStringLiteral("<Id |<Codice |<Descrizione |<Percentuale"), QStringLiteral("codici iva"));
    QString smallShift, lockedF4 = QStringLiteral("unset");
    mWhenDialog(QStringLiteral("frmAnaCodiciIva"), [&](QWidget *w) {
        QVERIFY(w);
        mKey(Qt::Key_F4, Qt::ShiftModifier);
        smallShift = mChild<QLineEdit>(w, "txtCodice")->text();
        mKey(Qt::Key_Escape);
    });
    frmAnaCodiciIva::RunMe(actNew, &vat.grid, &vat.panel, QString());
    QCOMPARE(smallShift.size(), 4);

    // The id is fixed at 5 so that it can be passed as the key below. The grid has no such row:
    // the "22" expected in the code box is read from the table.
    TestEnv::exec("INSERT INTO tb_codici_iva (I_CodIva, A_CodIva, A_IvaDescrizione, A_IvaPercentuale, "
                  "B_IvaFuoriCampo) VALUES (5, '22', 'Iva 22', '22,00', 0)");
    mWhenDialog(QStringLiteral("frmAnaCodiciIva"), [&](QWidget *w) {
        QVERIFY(w);
        auto *code = mChild<QLineEdit>(w, "txtCodice");
        // Modify starts in the description, where F4 might do nothing anyway. Moving to the code
        // box makes the lock the thing under test.
        code->setFocus(Qt::MouseFocusReason);
        mKey(Qt::Key_F4);
        lockedF4 = code->text();
        mKey(Qt::Key_Escape);
    });
    frmAnaCodiciIva::RunMe(actModify, &vat.grid, &vat.panel, QStringLiteral("5"));
    QCOMPARE(lockedF4, QStringLiteral("22"));
}

// The two styles, each with its not-found message.
void bothStyles()
{
    // The column names must match the QFETCH names in the test that uses these rows.
    QTest::addColumn<bool>("small");
    QTest::addColumn<int>("message");
    QTest::newRow("payment term") << false << 324;
    QTest::newRow("VAT code") << true << 150;
}

void TestEntryWindow::recordThatCannotBeRead_data()
{
    QTest::addColumn<bool>("small");
    QTest::addColumn<bool>("unreadableFile");
    QTest::addColumn<QList<int>>("messages");
    QTest::newRow("payment term gone") << false << false << QList<int>{324};
    QTest::newRow("payment term, file unreadable") << false << true << QList<int>{100};
    // The empty list is deliberate: for a missing VAT code the small style shows no message, while
    // an unreadable file gives message 100 in both styles.
    QTest::newRow("VAT code gone") << true << false << QList<int>{};
    QTest::newRow("VAT code, file unreadable") << true << true << QList<int>{100};
}

// A record to change that cannot be read: the large style says so and opens
// no window; the small style opens all the same, to modify, with its boxes
// as designed. The caller's grid is left alone and enabled.
void TestEntryWindow::recordThatCannotBeRead()
{
    QFETCH(bool, small);
    QFETCH(bool, unreadableFile);
    QFETCH(QList<int>, messages);
    TestEnv env;
    // The grid lists id 7 but the tables hold no such record, which makes it "gone" for both
    // styles.
    CallerGrid c = paymentCallerGrid({"7|X|Gone"});
    // The folder is a global that outlives this test, so its value is kept to be put back.
    const QString strFolder = gstrDbFolder;
    if (unreadableFile)
        gstrDbFolder = QDir(env.dataFolder()).filePath(QStringLiteral("missing"));
    QStringList seen;
    // Neither -1 nor 0, so the check for 0 below shows that RunMe really returned it.
    int result = 1;
    if (small) {
        mWhenDialog(QStringLiteral("frmAnaCodiciIva"), [&](QWidget *w) {
            QVERIFY(w);
            // The order must match the expected list below. The read-only flag goes in as a
            // number, so a locked code box gives "1".
            seen << w->windowTitle() << mChild<QLabel>(w, "lblAction")->text() << mText(w, "txtCodice")
                 << QString::number(mChild<QLineEdit>(w, "txtCodice")->isReadOnly()) << mText(w, "txtDescrizione")
                 << mText(w, "txtPercentualeInt") << mText(w, "txtPercentualeDec") << mText(w, "txtIndetraibileDec")
                 << mFocusName();
            mKey(Qt::Key_Escape);
        });
        frmAnaCodiciIva::RunMe(actModify, &c.grid, &c.panel, QStringLiteral("7"));
    } else {
        QVERIFY(!mblnOpensModal([&] { result = runPayment(c, actModify, QStringLiteral("7")); }));
    }
    // Put back ahead of the comparisons, because one that fails leaves the function at once.
    gstrDbFolder = strFolder;
    QCOMPARE(env.messages().ids(), messages);
    if (small)
        QCOMPARE(seen, (QStringList{"Modifica codice iva", "Modifica codice iva", "", "1", "", "", "00", "00",
                                    "txtDescrizione"}));
    else
        QCOMPARE(result, 0);
    QCOMPARE(mGridTexts(&c.grid), QStringList{"7|X|Gone"});
    QVERIFY(c.grid.isEnabled());
}

void TestEntryWindow::updateOfADeletedRecordLeavesTheGrid_data() { bothStyles(); }

void TestEntryWindow::updateOfADeletedRecordLeavesTheGrid()
{
    QFETCH(bool, small);
    QFETCH(int, message);
    TestEnv env;
    qint64 id;
    if (small) {
        TestEnv::exec("INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo) "
                      "VALUES ('22', 'Iva 22', '22,00', 0)");
        id = TestEnv::query("SELECT I_CodIva FROM tb_codici_iva").number(0, 0);
    } else {
        id = addTerm(QStringLiteral("RD"), QStringLiteral("Rimessa"));
    }
    // The row as the list would show it. The same text is compared at the end, so a description
    // changed in the grid alone would be noticed.
    const QString row = QString::number(id) + (small ? "|22|Iva 22|22,00" : "|RD|Rimessa");
    CallerGrid c = small ? CallerGrid(QStringLiteral("<Id |<Codice |<Descrizione |<Percentuale"),
                              QStringLiteral("codici iva"), {row})
                     : paymentCallerGrid({row});
    bool stillOpen = false;
    mWhenDialog(QString::fromLatin1(small ? "frmAnaCodiciIva" : "frmAnaPagamento"), [&](QWidget *w) {
        QVERIFY(w);
        // Deleted while the window is open, after it has read the record, so the update that F2
        // starts finds no row to change.
        TestEnv::exec(small ? "DELETE FROM tb_codici_iva" : "DELETE FROM tb_pagamenti");
        mType(w, "txtDescrizione", QStringLiteral("Nuova descrizione"));
        mKey(Qt::Key_F2);
        stillOpen = w->isVisible();
        mKey(Qt::Key_Escape);
    });
    int result = 0;
    // The small style's result is not taken, so the check for 0 below tells something about the
    // payment window alone.
    if (small)
        frmAnaCodiciIva::RunMe(actModify, &c.grid, &c.panel, QString::number(id));
    else
        result = runPayment(c, actModify, QString::number(id));
    QCOMPARE(env.messages().ids(), QList<int>{message});
    QVERIFY(stillOpen);
    QCOMPARE(result, 0);
    QCOMPARE(mGridTexts(&c.grid), QStringList{row});
}

// The class with Q_OBJECT is declared in this source file, so the moc output has to be included
// here, after it.
QTEST_MAIN(TestEntryWindow)
#include "tst_entrywindow.moc"
