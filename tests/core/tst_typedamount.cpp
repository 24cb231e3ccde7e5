// Reading an amount typed in two boxes, under the rules of each kind of
// field: the money and quantity fields, the VAT rate and share, the party
// credit and commission.
#include "core/typedamount.h"

#include <QTest>

namespace {

// Reads pairs of typed boxes, whole part and decimals, under named sets of rules and compares the
// resulting text, the faulty box and the reset flag. A row names its set by number; rulesOf()
// turns that number into the rules just before the call to readTypedAmount(). The same input can
// thus give different results by set: an empty text for a zero in one, "0,00" in another.
enum RuleSet { Field2, SignedField2, VatRate, VatShare, Party };

TypedAmountRules rulesOf(int set)
{
    // Starts from the defaults, and a case sets only what differs from them; a change to a default
    // therefore reaches the sets that do not mention that field.
    TypedAmountRules r;
    switch (set) {
    // Padding fills up to two decimals and never cuts: "5" becomes "50", while "12345" stays
    // whole.
    case Field2: r.intPadDecimals = 2; break;
    case SignedField2: r.blnSigned = true; r.intPadDecimals = 2; break;
    // Adds zeros only when the decimals box is empty: "22" gives "22,00", but "7" with "5" stays
    // "7,5".
    case VatRate: r.blnTwoZerosWhenNoDecimals = true; break;
    case VatShare: r.blnTwoZerosWhenNoDecimals = true; r.blnWholeNotDigitsIsZero = true; break;
    case Party: r.blnTwoZerosWhenNoDecimals = true; r.blnZeroIsEmpty = true; break;
    }
    return r;
}

} // namespace

class TestTypedAmount : public QObject
{
    Q_OBJECT
private slots:
    void read_data();
    void read();
};

// Sets and faults travel as int columns, which need no metatype registration for the enums.
void TestTypedAmount::read_data()
{
    QTest::addColumn<int>("rules");
    QTest::addColumn<QString>("whole");
    QTest::addColumn<QString>("decimals");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("reset");

    const int none = int(TypedAmount::Fault::None), whole = int(TypedAmount::Fault::Whole),
              dec = int(TypedAmount::Fault::Decimals);
    QTest::newRow("field: both empty") << int(Field2) << "" << "" << "" << none << false;
    QTest::newRow("field: leading zeros, padded") << int(Field2) << " 0012 " << "5" << "12,50" << none << false;
    QTest::newRow("field: all zeros") << int(Field2) << "000" << "" << "0,00" << none << false;
    QTest::newRow("field: decimals only") << int(Field2) << "" << "07" << "0,07" << none << false;
    QTest::newRow("field: more decimals kept") << int(Field2) << "1" << "12345" << "1,12345" << none << false;
    // A refused amount is expected to have an empty text, so no half-read value reaches the
    // caller.
    QTest::newRow("field: minus refused unsigned") << int(Field2) << "-3" << "" << "" << whole << false;
    QTest::newRow("field: pasted letters") << int(Field2) << "1a" << "" << "" << whole << false;
    QTest::newRow("field: decimals not digits") << int(Field2) << "1" << "5x" << "" << dec << false;
    QTest::newRow("signed: negative") << int(SignedField2) << "-012" << "3" << "-12,30" << none << false;
    // The sign goes because the whole amount is zero, not because the whole part is.
    QTest::newRow("signed: minus zero dropped") << int(SignedField2) << "-0" << "00" << "0,00" << none << false;
    QTest::newRow("signed: bare minus") << int(SignedField2) << "-" << "" << "" << whole << false;
    QTest::newRow("vat rate: decimals as typed") << int(VatRate) << "7" << "5" << "7,5" << none << false;
    QTest::newRow("vat rate: no decimals") << int(VatRate) << "022" << "" << "22,00" << none << false;
    QTest::newRow("vat rate: whole not digits") << int(VatRate) << "2x" << "" << "" << whole << false;
    QTest::newRow("vat share: whole not digits reads 0") << int(VatShare) << "x" << "" << "" << none << true;
    // Only the whole part is replaced by 0; the typed decimals survive, giving "0,5". The flag
    // tells the caller that the box no longer matches what was read.
    QTest::newRow("vat share: reset with decimals") << int(VatShare) << "x" << "5" << "0,5" << none << true;
    QTest::newRow("party: zero is empty") << int(Party) << "0" << "" << "" << none << false;
    // Zero is judged on both boxes together: "000" with "00" is empty, while "000" with "05" is a
    // real amount, "0,05".
    QTest::newRow("party: zero decimals empty") << int(Party) << "000" << "00" << "" << none << false;
    QTest::newRow("party: small amount") << int(Party) << " 000 " << "05" << "0,05" << none << false;
    QTest::newRow("party: one decimal as typed") << int(Party) << "10" << "0" << "10,0" << none << false;
    // A point is not accepted as a grouping or decimal sign in a typed whole part.
    QTest::newRow("party: point in the whole part") << int(Party) << "1.5" << "" << "" << whole << false;
}

void TestTypedAmount::read()
{
    QFETCH(int, rules);
    QFETCH(QString, whole);
    QFETCH(QString, decimals);
    QFETCH(QString, text);
    QFETCH(int, fault);
    QFETCH(bool, reset);
    const TypedAmount a = readTypedAmount(whole, decimals, rulesOf(rules));
    // The fault is compared first, so a row that fails for the wrong reason shows that before its
    // text.
    QCOMPARE(int(a.fault), fault);
    QCOMPARE(a.text, text);
    QCOMPARE(a.blnWholeReset, reset);
}

// Only strings are handled, so no application object is created.
QTEST_APPLESS_MAIN(TestTypedAmount)
#include "tst_typedamount.moc"
