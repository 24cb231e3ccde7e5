// VAT codes: the list and the small-style entry window, driven with keys from
// the list, checked in the data file: the rate and share rules, "F.C.", the
// duplicate code in another letter case, the reset for the next code, a
// change, a code deleted behind the list, and the delete guard of the
// journal.
#include "core/variant.h"
#include "windowdriver.h"

#include "masters/frmanacodiciiva.h"
#include "masters/frmlistcodiciiva.h"
#include "ui/fieldcheck.h"
#include "ui/gridconventions.h"
#include "ui/listwindow.h"

#include <QCheckBox>
#include <QStatusBar>

namespace {

const QString kEntry = QStringLiteral("frmAnaCodiciIva");

// Callers check the returned pointer before use; cleanup() closes the list after the test.
ListWindow *openList() { return mOpenList(&frmListCodiciIva::RunMe, "frmListCodiciIva"); }

// Stands in for the list when a test opens the entry window directly. Columns count from 0, so the
// rate that amounts() reads back is column 3.
CallerGrid vatCaller()
{
    return CallerGrid(QStringLiteral("<Id |<Codice |<Descrizione |<Percentuale"), QStringLiteral("codici iva"));
}

// Space toggles the box, so this ticks it only from the unticked state. Focus stays on the box
// afterwards: outOfScopeToggle() sends a second Space to untick it.
void tickFC(QWidget *w)
{
    auto *chk = mChild<QCheckBox>(w, "chkFCIva");
    chk->setFocus(Qt::MouseFocusReason);
    mKey(Qt::Key_Space);
}

} // namespace

// Each test builds its own TestEnv and seeds the rows it needs, so the tests don't depend on one
// another's data.
class TestCodiciIva : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after every test function and after every data row, also when a check has
    // failed, so a list left open can't take the keys of the next test.
    void cleanup() { mCloseLists(); }
    // Qt Test pairs this with amounts() by the "_data" suffix; renaming one without the other
    // leaves amounts() without its rows.
    void amounts_data();
    void amounts();
    void firstCodesFromTheList();
    void outOfScopeToggle();
    void modifyRewritesTheRowAndCloses();
    void codeDeletedBehindTheListStillOpens();
    void usedCodeIsKept();
};

// The first four columns are typed into the boxes, the last three are the values expected in the
// data file. A message of 0 means that the save goes through; with any other number amounts()
// stops early and the last three are not compared.
void TestCodiciIva::amounts_data()
{
    QTest::addColumn<QString>("rateInt");
    QTest::addColumn<QString>("rateDec");
    QTest::addColumn<QString>("shareInt");
    QTest::addColumn<QString>("shareDec");
    QTest::addColumn<bool>("outOfScope");
    QTest::addColumn<int>("message");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("share");
    QTest::addColumn<int>("flag");

    // Decimals are stored as typed, so "5" gives "7,5" and not "7,50".
    QTest::newRow("7 and 5") << "7" << "5" << "" << "00" << false << 0 << "7,5" << "" << 0;
    // The leading zero of the integer part is dropped: "07" becomes "7,00".
    QTest::newRow("07 and 00") << "07" << "00" << "" << "00" << false << 0 << "7,00" << "" << 0;
    // The decimals box starts at "00". Typing an empty string clears it, and the save has to put
    // the two zeros back.
    QTest::newRow("22, decimals emptied") << "22" << "" << "" << "" << false << 0 << "22,00" << "" << 0;
    // Together with the next row this pins the lower limit of the rate: 0,50 is refused, 0,51 is
    // accepted.
    QTest::newRow("0 and 50: 212") << "0" << "50" << "" << "00" << false << 212 << "" << "" << 0;
    QTest::newRow("0 and 51") << "0" << "51" << "" << "00" << false << 0 << "0,51" << "" << 0;
    QTest::newRow("empty and 00: 212") << "" << "00" << "" << "00" << false << 212 << "" << "" << 0;
    QTest::newRow("both empty: 212") << "" << "" << "" << "00" << false << 212 << "" << "" << 0;
    QTest::newRow("share 40") << "22" << "00" << "40" << "00" << false << 0 << "22,00" << "40,00" << 0;
    // A share whose integer part is 0 is stored as empty, even with decimals of 40.
    QTest::newRow("share 0 and 40: none") << "22" << "00" << "0" << "40" << false << 0 << "22,00" << "" << 0;
    // A share above 100 is cut to 100,00 without a message. The next row checks the same just over
    // the limit, with 100,50.
    QTest::newRow("share 150: 100,00") << "22" << "00" << "150" << "00" << false << 0 << "22,00" << "100,00" << 0;
    QTest::newRow("share 100,50: 100,00") << "22" << "00" << "100" << "50" << false << 0 << "22,00" << "100,00" << 0;
    QTest::newRow("share 100") << "22" << "00" << "100" << "" << false << 0 << "22,00" << "100,00" << 0;
    // The amounts are typed first and the box is ticked afterwards, so this row proves that the
    // tick discards both of them. The flag is stored as -1, not 1.
    QTest::newRow("F.C.") << "22" << "00" << "40" << "00" << true << 0 << "" << "" << -1;
}

void TestCodiciIva::amounts()
{
    QFETCH(QString, rateInt);
    QFETCH(QString, rateDec);
    QFETCH(QString, shareInt);
    QFETCH(QString, shareDec);
    QFETCH(bool, outOfScope);
    QFETCH(int, message);
    QFETCH(QString, rate);
    QFETCH(QString, share);
    QFETCH(int, flag);

    TestEnv env;
    CallerGrid c = vatCaller();
    QString focus, description;
    // Registered before RunMe, because RunMe returns only once the window is closed; the lambda
    // drives the window in the meantime.
    mWhenDialog(kEntry, [&](QWidget *w) {
        // A failed QVERIFY in here leaves only the lambda; the checks after RunMe still run.
        QVERIFY(w);
        mType(w, "txtCodice", QStringLiteral("C1"));
        mType(w, "txtDescrizione", QStringLiteral("Aliquota"));
        mType(w, "txtPercentualeInt", rateInt);
        mType(w, "txtPercentualeDec", rateDec);
        mType(w, "txtIndetraibileInt", shareInt);
        mType(w, "txtIndetraibileDec", shareDec);
        if (outOfScope)
            tickFC(w);
        // Read before F2, since a successful save empties the boxes.
        description = mText(w, "txtDescrizione");
        mKey(Qt::Key_F2);
        // Shows where a refused save puts the cursor. Escape has to follow, because a window for a
        // new code stays open after F2.
        focus = mFocusName();
        mKey(Qt::Key_Escape);
    });
    frmAnaCodiciIva::RunMe(actNew, &c.grid, &c.panel, QString());

    const DbRows r = TestEnv::query("SELECT A_IvaPercentuale, A_IvaIndetraibile, B_IvaFuoriCampo, A_IvaDescrizione "
                                    "FROM tb_codici_iva");
    // A refused rate must give exactly one message, return the cursor to the integer part and
    // write nothing.
    if (message) {
        QCOMPARE(env.messages().ids(), QList<int>{message});
        QCOMPARE(focus, QStringLiteral("txtPercentualeInt"));
        QVERIFY(r.isEmpty());
        return;
    }
    QCOMPARE(env.messages().count(), 0);
    QCOMPARE(r.rowCount(), 1);
    // DbRows takes the column first, then the row: (0, 0) is the rate, (1, 0) the share.
    QCOMPARE(r.text(0, 0), rate);
    QCOMPARE(r.text(1, 0), share);
    QCOMPARE(r.number(2, 0), flag);
    QCOMPARE(r.text(3, 0), outOfScope ? QStringLiteral("F.C.") : QStringLiteral("Aliquota"));
    QCOMPARE(description, outOfScope ? QStringLiteral("F.C.") : QStringLiteral("Aliquota"));
    // Row 0 of the grid is the heading, so the saved code is expected in row 1.
    QCOMPARE(c.grid.textMatrix(1, 3), rate);
}

void TestCodiciIva::firstCodesFromTheList()
{
    TestEnv env;
    ListWindow *list = openList();
    QVERIFY(list);
    FlexGrid *g = mChild<FlexGrid>(list, "flexMain");
    QCOMPARE(mRowsPanelText(list), QStringLiteral("Totale codici iva: 0"));
    QStringList afterSave;
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Nuovo codice iva"));
        // The blanks around the code and before the description must be gone in the data file,
        // while the lower case stays: " iva22 " is stored as "iva22".
        mType(w, "txtCodice", QStringLiteral(" iva22 "));
        mType(w, "txtDescrizione", QStringLiteral("  aliquota ordinaria"));
        mType(w, "txtPercentualeInt", QStringLiteral("22"));
        mType(w, "txtIndetraibileInt", QStringLiteral("40"));
        // Return in the share box saves just as F2 does.
        mKey(Qt::Key_Return);
        for (const char *box : {"txtCodice", "txtDescrizione", "txtPercentualeInt", "txtPercentualeDec",
                                "txtIndetraibileInt", "txtIndetraibileDec"})
            afterSave << mText(w, box);
        // Follows the six box texts, so the tick is the seventh value of afterSave and the focus
        // the eighth; the focus after the refused duplicate comes ninth.
        afterSave << QString::number(mChild<QCheckBox>(w, "chkFCIva")->isChecked()) << mFocusName();
        // The same code in another letter case: 129 with the error icon.
        mType(w, "txtCodice", QStringLiteral("IVA22"));
        mType(w, "txtDescrizione", QStringLiteral("Doppione"));
        mType(w, "txtPercentualeInt", QStringLiteral("10"));
        mKey(Qt::Key_F2);
        afterSave << mFocusName();
        // Only the code is retyped. The refused save left description and rate in place, so IVA10
        // is stored with "Doppione" and 10,00.
        mType(w, "txtCodice", QStringLiteral("IVA10"));
        mKey(Qt::Key_F2);
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_Insert);
    // A single message also proves that the two successful saves were silent.
    QCOMPARE(env.messages().ids(), QList<int>{129});
    QCOMPARE(env.messages().last().kind, int(MsgKind::Error));
    // The window emptied itself, the share boxes included.
    QCOMPARE(afterSave, (QStringList{"", "", "", "00", "", "00", "0", "txtCodice", "txtCodice"}));

    const DbRows r = TestEnv::query("SELECT I_CodIva, A_CodIva, A_IvaDescrizione, A_IvaIndetraibile FROM tb_codici_iva "
                                    "ORDER BY I_CodIva");
    // Two rows for three attempts: the duplicate left nothing behind.
    QCOMPARE(r.rowCount(), 2);
    QCOMPARE(r.text(1, 0), QStringLiteral("iva22"));
    QCOMPARE(r.text(2, 0), QStringLiteral("aliquota ordinaria"));
    QCOMPARE(r.text(3, 0), QStringLiteral("40,00"));
    QCOMPARE(r.text(3, 1), QString());   // the share of the code before it is not carried over
    // The first code filled the blank row; descriptions as stored.
    QCOMPARE(mGridTexts(g), (QStringList{r.text(0, 0) + "|iva22|aliquota ordinaria|22,00",
                                         r.text(0, 1) + "|IVA10|Doppione|10,00"}));
    // The selection follows the code added last.
    QCOMPARE(g->row(), 2);
    QCOMPARE(mRowsPanelText(list), QStringLiteral("Totale codici iva: 2"));
    QVERIFY(g->isEnabled());
    QVERIFY(list->toolButton(QStringLiteral("elimina"))->isEnabled());
}

void TestCodiciIva::outOfScopeToggle()
{
    TestEnv env;
    CallerGrid c = vatCaller();
    QStringList seen;
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        auto *desc = mChild<QLineEdit>(w, "txtDescrizione");
        mType(w, "txtPercentualeInt", QStringLiteral("22"));
        tickFC(w);
        seen << desc->text() << QString::number(mintCharLimit(desc)) << mText(w, "txtPercentualeInt")
             << QString::number(mChild<QLineEdit>(w, "txtIndetraibileDec")->isEnabled());
        // This second Space unticks the box: the description is emptied, its limit goes from 28
        // back to 50, the rate can be typed again and the cursor moves to the description.
        mKey(Qt::Key_Space);
        seen << desc->text() << QString::number(mintCharLimit(desc)) << mFocusName()
             << QString::number(mChild<QLineEdit>(w, "txtPercentualeInt")->isEnabled());
        mKey(Qt::Key_Escape);
    });
    frmAnaCodiciIva::RunMe(actNew, &c.grid, &c.panel, QString());
    QCOMPARE(seen, (QStringList{"F.C.", "28", "", "0", "", "50", "txtDescrizione", "1"}));
}

void TestCodiciIva::modifyRewritesTheRowAndCloses()
{
    TestEnv env;
    // The amounts are stored with a comma and must be split over two boxes on loading: "10,5"
    // gives 10 and 5, "40,25" gives 40 and 25.
    TestEnv::exec("INSERT INTO tb_codici_iva (I_CodIva, A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo, "
                  "A_IvaIndetraibile) VALUES (1, '10', 'Aliquota ridotta', '10,5', 0, '40,25'), "
                  "(2, 'FC', 'Fuori campo art. 2', '', -1, '')");
    ListWindow *list = openList();
    QVERIFY(list);
    FlexGrid *g = mChild<FlexGrid>(list, "flexMain");
    QStringList loaded;
    // No Escape at the end: when modifying, F2 itself must close the window, which the check on
    // activeModalWidget() confirms.
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        loaded << w->windowTitle() << mText(w, "txtCodice") << mText(w, "txtPercentualeInt")
               << mText(w, "txtPercentualeDec") << mText(w, "txtIndetraibileInt") << mText(w, "txtIndetraibileDec")
               << QString::number(mChild<QLineEdit>(w, "txtCodice")->isReadOnly());
        // mType replaces the old text, so "Aliquota ridotta" becomes "ridotta" and the decimals go
        // from 5 to 50.
        mType(w, "txtDescrizione", QStringLiteral("ridotta"));
        mType(w, "txtPercentualeDec", QStringLiteral("50"));
        mKey(Qt::Key_F2);
    });
    mKey(Qt::Key_F2);   // row 1: "Aliquota ridotta"
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(loaded, (QStringList{"Modifica codice iva", "10", "10", "5", "40", "25", "1"}));
    QCOMPARE(g->textMatrix(1, 0), QStringLiteral("1"));
    QCOMPARE(g->textMatrix(1, 2), QStringLiteral("ridotta"));
    QCOMPARE(g->textMatrix(1, 3), QStringLiteral("10,50"));
    // The share was loaded but not touched, and the save must write it back unchanged.
    QCOMPARE(TestEnv::query("SELECT A_IvaPercentuale, A_IvaIndetraibile FROM tb_codici_iva WHERE I_CodIva = 1")
                 .text(1, 0),
             QStringLiteral("40,25"));

    // An out-of-scope code reloads ticked with its own description; Ins
    // turns the window into a new one.
    mRefocus(mChild<QLineEdit>(list, "txtValore"));
    g->setRow(2);
    QStringList fc;
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        fc << QString::number(mChild<QCheckBox>(w, "chkFCIva")->isChecked()) << mText(w, "txtDescrizione")
           << QString::number(mChild<QLineEdit>(w, "txtPercentualeInt")->isEnabled());
        // The change to a new code also makes the code box writable again; it is read-only while
        // modifying.
        mKey(Qt::Key_Insert);
        fc << w->windowTitle() << QString::number(mChild<QLineEdit>(w, "txtCodice")->isReadOnly());
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_F2);
    QCOMPARE(fc, (QStringList{"1", "Fuori campo art. 2", "0", "Nuovo codice iva", "0"}));
}

// "modifica" on a code deleted since the list was read: the window opens all
// the same, to modify, its boxes as designed and no message; Ins there
// enters a new code, which lands in the data file and below the old row.
void TestCodiciIva::codeDeletedBehindTheListStillOpens()
{
    TestEnv env;
    TestEnv::exec("INSERT INTO tb_codici_iva (I_CodIva, A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo, "
                  "A_IvaIndetraibile) VALUES (1, '22', 'Ordinaria', '22,00', 0, '40,00')");
    ListWindow *list = openList();
    QVERIFY(list);
    FlexGrid *g = mMainGrid(list);
    // Deleted directly in the data file after the list was read, so the grid still shows the row
    // and F2 still acts on it.
    TestEnv::exec("DELETE FROM tb_codici_iva");
    QStringList seen;
    mWhenDialog(kEntry, [&](QWidget *w) {
        QVERIFY(w);
        seen << w->windowTitle() << mText(w, "txtCodice") << mText(w, "txtDescrizione")
             << mText(w, "txtPercentualeInt") << mText(w, "txtPercentualeDec") << mText(w, "txtIndetraibileInt")
             << mText(w, "txtIndetraibileDec") << QString::number(mChild<QCheckBox>(w, "chkFCIva")->isChecked());
        mKey(Qt::Key_Insert);
        mType(w, "txtCodice", QStringLiteral("10"));
        mType(w, "txtDescrizione", QStringLiteral("Ridotta"));
        mType(w, "txtPercentualeInt", QStringLiteral("10"));
        mKey(Qt::Key_F2);
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_F2);
    QVERIFY(env.messages().ids().isEmpty());
    QCOMPARE(seen, (QStringList{"Modifica codice iva", "", "", "", "00", "", "00", "0"}));
    QCOMPARE(mlstFirstRow("SELECT A_CodIva, A_IvaDescrizione, A_IvaPercentuale FROM tb_codici_iva"),
             (QStringList{"10", "Ridotta", "10,00"}));
    const QStringList rows = mGridTexts(g);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0), QStringLiteral("1|22|Ordinaria|22,00"));
    // Drops the id before the first bar, as the test doesn't fix the id given to the new code.
    QCOMPARE(rows.at(1).section(u'|', 1), QStringLiteral("10|Ridotta|10,00"));
}

void TestCodiciIva::usedCodeIsKept()
{
    TestEnv env;
    TestEnv::exec("INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo) VALUES "
                  "('22', 'A ordinaria', '22,00', 0), ('4', 'B minima', '4,00', 0)");
    // The journal refers to the VAT code by its text, '22', not by the id.
    TestEnv::exec("INSERT INTO tb_prima_nota_main (I_NumRegistrazione, N_RegAnno, A_CodIva) VALUES (1, 2024, '22')");
    TestEnv::exec("INSERT INTO tb_clienti (A_CliRagioneSociale, A_CodIva, A_CliTipo) VALUES ('Rossi', '4', 'CLI')");
    ListWindow *list = openList();
    QVERIFY(list);
    FlexGrid *g = mChild<FlexGrid>(list, "flexMain");
    mKey(Qt::Key_Delete);
    // Two messages in this order for a refused delete; the second one, 319, carries the reason
    // compared below.
    QCOMPARE(env.messages().ids(), (QList<int>{117, 319}));
    QCOMPARE(env.messages().last().text,
             QString::fromUtf8("Il codice iva con codice 22 è utilizzato in prima nota, impossibile eliminarlo."));
    // The heading counts as a row, so 3 means that both codes are still there. mGridTexts() below
    // leaves the heading out.
    QCOMPARE(g->rows(), 3);
    // A code used only by a customer goes.
    mRefocus(mChild<QLineEdit>(list, "txtValore"));
    g->setRow(2);
    mKey(Qt::Key_Delete);
    QCOMPARE(mGridTexts(g).size(), 1);
    QCOMPARE(TestEnv::query("SELECT A_CodIva FROM tb_codici_iva").text(0, 0), QStringLiteral("22"));
    QCOMPARE(mRowsPanelText(list), QStringLiteral("Totale codici iva: 1"));
}

// The test class is declared in this source file, so the moc output has to be included after it;
// without that the build fails at link time.
QTEST_MAIN(TestCodiciIva)
#include "tst_codiciiva.moc"
