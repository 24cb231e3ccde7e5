// The VAT breakdown dialog driven by keys: the worked split of 1.000,00 over
// two rates, the refused opening, the checks of OK (sum, missing code), the
// messages of a wrong slot, an out-of-scope code for slot 3, and Esc.
#include "windowdriver.h"

#include "core/pointer.h"
#include "ui/frmmodificaiva.h"

#include <QLabel>

namespace {

// Fills slot 1 only; slots 2 and 3 keep their default values. The rate string goes into both the
// first and the third member of the slot, and the totals repeat the slot's own amounts, so the
// breakdown agrees with itself.
VatBreakdown oneSlot(const QString &strTaxable, const QString &strRate, const QString &strVat)
{
    VatBreakdown b;
    b.vatSlots[0] = {strRate, strTaxable, strRate, strVat};
    b.taxableTotal = strTaxable;
    b.vatTotal = strVat;
    return b;
}

// One ordinary code at 10,00 and one flagged out of scope at rate 0. The tests call this after
// building their TestEnv, and the labels they expect depend on these exact descriptions and rates.
void insertVatCodes()
{
    TestEnv::exec("INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo) "
                  "VALUES ('10', 'iva 10%', '10,00', 0)");
    TestEnv::exec("INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo) "
                  "VALUES ('FC', 'esente articolo 10 dpr 633/1972', '0', 1)");
}

// A picker that chooses the code given, or is cancelled with "".
frmModificaIva::VatCodePicker picking(const QString &strCode)
{
    // The code is captured by value because the picker is called after this function has returned.
    // -1 reports a choice and 0 a cancel. The description is left empty, so a description seen
    // later in the dialog cannot come from the picker.
    return [strCode](QString &strCodice, QString &strDescrizione) {
        strCodice = strCode;
        strDescrizione.clear();
        return strCode.isEmpty() ? 0 : -1;
    };
}

// The dialog on a document of one slot at 22,00.
int runOn(const QString &strTaxable, const QString &strVat, const QString &strPick, VatSplitConfirmation &confirmed)
{
    return frmModificaIva::RunMe(oneSlot(strTaxable, QStringLiteral("22,00"), strVat), picking(strPick), confirmed);
}

// The name must belong to a QLabel inside w, since the pointer found is dereferenced at once.
QString label(QWidget *w, const char *name)
{
    return mChild<QLabel>(w, name)->text();
}

} // namespace

// Each test that works in the dialog first registers its key script with mWhenDialog and then
// calls runOn, which returns only when the dialog has closed. The script therefore collects what
// it sees in a list, and the test compares that list afterwards.
class TestFrmModificaIva : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void workedSplitConfirmed();
    void openingRefusedWithoutTaxable();
    void checksKeepTheDialogOpen();
    void outOfScopeCodeAndEsc();
};

void TestFrmModificaIva::workedSplitConfirmed()
{
    TestEnv env;
    insertVatCodes();
    QStringList seen;
    mWhenDialog(QStringLiteral("frmModificaIva"), [&](QWidget *w) {
        // The amount "1.000,00" arrives split at the comma and without its thousands point: "1000"
        // in one box, "00" in the other.
        seen << mFocusName() + "|" + mText(w, "txtImponibile1Int") + "," + mText(w, "txtImponibile1Dec") + "|"
                    + mText(w, "txtImponibile2Int") + "," + mText(w, "txtImponibile2Dec") + "|"
                    + label(w, "lblAlIva1") + "|" + label(w, "lblIva1") + "|" + label(w, "lblIva2");
        mType(w, "txtImponibile1Int", QStringLiteral("600"));
        mTab();  // leaving computes: 600 at 22
        // No button was pressed, yet the labels are up to date: 600 x 22 % = 132,00 of VAT, and
        // 1000 - 600 leaves 400,00 to assign.
        seen << label(w, "lblIva1") + "|" + label(w, "lblSommaTreImponibili") + "|" + label(w, "lblRestoImponibile");
        // The leading zero is typed on purpose: the box must read "400" once the amount has been
        // taken.
        mType(w, "txtImponibile2Int", QStringLiteral("0400"));
        // The button asks the picker, which answers "10"; the slot then shows the rate 10,00 and
        // 400 x 10 % = 40,00, and the remainder falls to 0,00.
        mClick(w, "cmdAlIva2");
        seen << mText(w, "txtImponibile2Int") + "," + mText(w, "txtImponibile2Dec") + "|" + label(w, "lblAlIva2")
                    + "|" + label(w, "lblIva2") + "|" + label(w, "lblRestoImponibile");
        mKey(Qt::Key_F2);
    });
    VatSplitConfirmation confirmed;
    QCOMPARE(runOn(QStringLiteral("1.000,00"), QStringLiteral("220,00"), QStringLiteral("10"), confirmed), -1);
    QCOMPARE(seen, QStringList({"txtImponibile1Int|1000,00|0,00|22,00|220,00|0,00", "132,00|600,00|400,00",
                                "400,00|10,00|40,00|0,00"}));
    // An unused slot comes back as empty strings, not as "0,00".
    QCOMPARE(confirmed.taxable, (std::array<QString, 3>{"600,00", "400,00", ""}));
    QCOMPARE(confirmed.rate, (std::array<QString, 3>{"22,00", "10,00", ""}));
    QCOMPARE(confirmed.vat, (std::array<QString, 3>{"132,00", "40,00", ""}));
    // The total is the sum of the slots, 132 + 40 = 172,00, and no longer the 220,00 the document
    // came with. The invoice total follows from it: 1000 + 172 = 1172,00.
    QCOMPARE(confirmed.vatTotal, QStringLiteral("172,00"));
    QCOMPARE(confirmed.invoiceTotal, QStringLiteral("1172,00"));
    QCOMPARE(env.messages().count(), 0);
}

void TestFrmModificaIva::openingRefusedWithoutTaxable()
{
    TestEnv env;
    // Zero and a negative amount are both refused, so the taxable total has to be above zero.
    for (const QString &strTaxable : {QStringLiteral("0,00"), QStringLiteral("-5,00")}) {
        VatSplitConfirmation confirmed;
        // A marker value: if it survives the call, a refused opening has not written to the
        // caller's structure.
        confirmed.vatTotal = QStringLiteral("as before");
        const bool blnOpened = mblnOpensModal([&] {
            QCOMPARE(runOn(strTaxable, QStringLiteral("0,00"), QString(), confirmed), 0);
        });
        QVERIFY(!blnOpened);
        QCOMPARE(confirmed.vatTotal, QStringLiteral("as before"));
    }
    // One message for each of the two amounts, gathered in the same environment.
    QCOMPARE(env.messages().ids(), QList<int>({261, 261}));
}

void TestFrmModificaIva::checksKeepTheDialogOpen()
{
    TestEnv env;
    insertVatCodes();
    QStringList seen;
    // Gives 0 when there is no message yet, so that last() is not called on an empty list.
    auto last = [&env] { return env.messages().count() ? env.messages().last().id : 0; };
    mWhenDialog(QStringLiteral("frmModificaIva"), [&](QWidget *w) {
        // One cent short: the remainder shows it and OK refuses (174).
        mType(w, "txtImponibile1Int", QStringLiteral("999"));
        mType(w, "txtImponibile1Dec", QStringLiteral("99"));
        // F2 is pressed with the caret still in the decimals box, so the amount just typed must be
        // counted without leaving the box first: 1000 - 999,99 = 0,01.
        mKey(Qt::Key_F2);
        seen << QString::number(last()) + "|" + label(w, "lblRestoImponibile");
        // An amount in slot 2 without a code: 267, focus on its button.
        mType(w, "txtImponibile1Int", QStringLiteral("900"));
        // A single decimal digit means tenths: "5" becomes "50". The two slots then add up to
        // 900,50 + 99,50 = 1000,00, which gets past the sum check and lets the check for a missing
        // code answer.
        mType(w, "txtImponibile1Dec", QStringLiteral("5"));
        mType(w, "txtImponibile2Int", QStringLiteral("99"));
        mType(w, "txtImponibile2Dec", QStringLiteral("5"));
        mKey(Qt::Key_F2);
        seen << QString::number(last()) + "|" + env.messages().last().text + "|" + mFocusName() + "|"
                    + mText(w, "txtImponibile1Dec") + "|" + mText(w, "txtImponibile2Dec");
        // Slot 1 emptied: F12 gives 159 on it; a pasted letter 126 on its box.
        env.messages().clear();
        mType(w, "txtImponibile1Int", QString());
        mChild<QLineEdit>(w, "txtImponibile1Dec")->clear();
        mKey(Qt::Key_F12);
        seen << QString::number(last()) + "|" + env.messages().last().text + "|" + mFocusName();
        // Slot 1 is made valid again first, otherwise its own message would come before the one
        // about slot 3. setText puts the letter in without any key press.
        mChild<QLineEdit>(w, "txtImponibile1Int")->setText(QStringLiteral("1000"));
        mChild<QLineEdit>(w, "txtImponibile3Dec")->setText(QStringLiteral("x"));
        mClick(w, "cmdCalcolaIva");
        seen << QString::number(last()) + "|" + env.messages().last().text + "|" + mFocusName();
        // The slot cleared: "0", "00", no code.
        mChild<QLineEdit>(w, "txtImponibile3Dec")->setText(QStringLiteral("00"));
        // Slot 2 still held 99,50 beside the 1000 of slot 1; only with it cleared does the
        // remainder come to 0,00.
        mClick(w, "cmdCancellaImponibile2");
        seen << mText(w, "txtImponibile2Int") + "," + mText(w, "txtImponibile2Dec") + "|" + label(w, "lblAlIva2")
                    + "|" + label(w, "lblIva2") + "|" + label(w, "lblRestoImponibile");
        // The hourglass of each computation is gone once it ended or failed.
        QVERIFY(!mblnPointerIsHourglass());
        mKey(Qt::Key_Escape);
    });
    VatSplitConfirmation confirmed;
    QCOMPARE(runOn(QStringLiteral("1.000,00"), QStringLiteral("220,00"), QString(), confirmed), 0);
    QCOMPARE(seen, QStringList({"174|0,01",
                                "267|Selezionare un'aliquota iva nel campo 'AL. IVA 2'.|cmdAlIva2|50|50",
                                "159|Inserire un valore nel campo denominato 'Imponibile 1'.|txtImponibile1Int",
                                "126|Il campo 'Imponibile 3' contiene un valore non corretto.|txtImponibile3Dec",
                                "0,00||0,00|0,00"}));
    // After Esc the structure is still as constructed, although amounts were typed and computed.
    QVERIFY(confirmed.vatTotal.isEmpty());
}

void TestFrmModificaIva::outOfScopeCodeAndEsc()
{
    TestEnv env;
    insertVatCodes();
    QStringList seen;
    mWhenDialog(QStringLiteral("frmModificaIva"), [&](QWidget *w) {
        mType(w, "txtImponibile1Int", QStringLiteral("100"));
        // Slot 2 stays empty between two used slots, which is accepted. The amounts 100 + 100
        // cover the taxable total of 200,00, so F2 can confirm.
        mType(w, "txtImponibile3Int", QStringLiteral("100"));
        mClick(w, "cmdAlIva3");
        auto *lbl = mChild<QLabel>(w, "lblAlIva3");
        // The label keeps the first 20 characters of the description and adds three dots; the
        // tooltip holds the whole text. Both start with a capital, though the table has "esente".
        seen << lbl->text() + "|" + lbl->toolTip() + "|" + label(w, "lblIva3");
        mKey(Qt::Key_F2);
    });
    VatSplitConfirmation confirmed;
    QCOMPARE(runOn(QStringLiteral("200,00"), QStringLiteral("44,00"), QStringLiteral("FC"), confirmed), -1);
    QCOMPARE(seen, QStringList({"Esente articolo 10 d...|Esente articolo 10 dpr 633/1972|0,00"}));
    // The rate comes back as "0", the way the table stores it, while rateShown carries the full
    // description. The invoice total is 200 + 22 + 0 = 222,00.
    QCOMPARE(confirmed.rate[2], QStringLiteral("0"));
    QCOMPARE(confirmed.rateShown[2], QStringLiteral("Esente articolo 10 dpr 633/1972"));
    QCOMPARE(confirmed.invoiceTotal, QStringLiteral("222,00"));

    // A change, then Esc: nothing comes back.
    mWhenDialog(QStringLiteral("frmModificaIva"), [&](QWidget *w) {
        mType(w, "txtImponibile1Int", QStringLiteral("150"));
        mKey(Qt::Key_Escape);
    });
    // A fresh structure, because the first one already holds the confirmed split and could not
    // show that Esc writes nothing.
    VatSplitConfirmation untouched;
    QCOMPARE(runOn(QStringLiteral("200,00"), QStringLiteral("44,00"), QString(), untouched), 0);
    QVERIFY(untouched.vatTotal.isEmpty());
}

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included here;
// without it the meta-object code would be missing at link time.
QTEST_MAIN(TestFrmModificaIva)
#include "tst_frmmodificaiva.moc"
