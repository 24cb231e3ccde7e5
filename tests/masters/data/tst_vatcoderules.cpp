// The rate and share of a VAT code as the save reads them.
#include "masters/data/vatcoderules.h"

#include <QTest>

using Fault = VatCodeValues::Fault;
using Box = TypedAmount::Fault;

// Test columns travel as QVariant, so both enums are declared as metatypes for addColumn and
// QFETCH. The macro has to stand outside any class or namespace.
Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Box)

class TestVatCodeRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsRateAndShare_data();
    void readsRateAndShare();
    void outOfScopeClearsBoth();
};

// Columns are the four boxes as typed, then the outcome: the fault, the box it lies in, the two
// joined texts and whether the whole part of the share was reset.
void TestVatCodeRules::readsRateAndShare_data()
{
    QTest::addColumn<QString>("rateWhole");
    QTest::addColumn<QString>("rateDec");
    QTest::addColumn<QString>("shareWhole");
    QTest::addColumn<QString>("shareDec");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<Box>("box");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("share");
    QTest::addColumn<bool>("shareReset");

    const Box none = Box::None;
    // A share of "" and "00" amounts to zero and comes out as an empty text, not "0,00".
    QTest::newRow("plain") << "22" << "00" << "" << "00" << Fault::None << none << "22,00" << "" << false;
    QTest::newRow("decimals as typed") << "7" << "5" << "40" << "" << Fault::None << none << "7,5" << "40,00"
                                       << false;
    QTest::newRow("rate 0,51 taken") << "0" << "51" << "" << "" << Fault::None << none << "0,51" << "" << false;
    // With the rows around it this fixes the rounding: 0,50 goes to 0 and 1,50 to 2, so a half
    // goes to the even neighbour. Rounding decides whether the rate counts as zero; an accepted
    // rate keeps its typed decimals, as in "1,50".
    QTest::newRow("rate 0,50 rounds to 0") << "0" << "50" << "" << "" << Fault::RateZero << none << "" << ""
                                           << false;
    QTest::newRow("rate 1,50 rounds to 2") << "1" << "50" << "" << "" << Fault::None << none << "1,50" << ""
                                           << false;
    QTest::newRow("rate missing") << "" << "" << "" << "" << Fault::RateZero << none << "" << "" << false;
    QTest::newRow("rate whole not a number") << "2x" << "00" << "" << "" << Fault::RateNotNumber << Box::Whole
                                             << "" << "" << false;
    QTest::newRow("rate decimals not a number") << "22" << "x" << "" << "" << Fault::RateNotNumber
                                                << Box::Decimals << "" << "" << false;
    // The share follows the same rule as the rate, but a share that rounds to 0 is dropped without
    // a fault.
    QTest::newRow("share 0,50 is no share") << "22" << "" << "0" << "50" << Fault::None << none << "22,00" << ""
                                            << false;
    QTest::newRow("share 0,51 kept") << "22" << "" << "0" << "51" << Fault::None << none << "22,00" << "0,51"
                                     << false;
    QTest::newRow("share 100 kept") << "22" << "" << "100" << "" << Fault::None << none << "22,00" << "100,00"
                                    << false;
    // 100,01 is cut back to 100,00 without a fault, as is 250,5 below.
    QTest::newRow("share above 100") << "22" << "" << "100" << "01" << Fault::None << none << "22,00"
                                     << "100,00" << false;
    QTest::newRow("share 250,5") << "22" << "" << "250" << "5" << Fault::None << none << "22,00" << "100,00"
                                 << false;
    // An unreadable whole part counts as 0 and raises the reset flag. The decimals are still used:
    // "x" and "75" give 0,75.
    QTest::newRow("share whole not digits reads 0") << "22" << "" << "x" << "75" << Fault::None << none
                                                    << "22,00" << "0,75" << true;
    // The reset flag stays raised even though the decimals then refuse the share.
    QTest::newRow("share decimals not a number") << "22" << "" << "x" << "y" << Fault::ShareNotNumber
                                                 << Box::Decimals << "22,00" << "" << true;
    // The share is not read after a refused rate: its box stays as typed.
    QTest::newRow("share not read after the rate") << "0" << "" << "x" << "y" << Fault::RateZero << none << ""
                                                   << "" << false;
}

void TestVatCodeRules::readsRateAndShare()
{
    QFETCH(QString, rateWhole);
    QFETCH(QString, rateDec);
    QFETCH(QString, shareWhole);
    QFETCH(QString, shareDec);
    QFETCH(Fault, fault);
    QFETCH(Box, box);
    QFETCH(QString, rate);
    QFETCH(QString, share);
    QFETCH(bool, shareReset);

    // The braces fill the input by position: out of scope, rate whole, rate decimals, share whole,
    // share decimals.
    const VatCodeValues v = readVatCode({false, rateWhole, rateDec, shareWhole, shareDec});
    QCOMPARE(v.fault, fault);
    QCOMPARE(v.faultyBox, box);
    QCOMPARE(v.blnShareWholeReset, shareReset);
    // The texts are compared for accepted input only; in refused rows the rate and share columns
    // have no effect.
    if (v.ok()) {
        QCOMPARE(v.strRate, rate);
        QCOMPARE(v.strShare, share);
        QCOMPARE(v.intOutOfScope, 0);
    }
}

void TestVatCodeRules::outOfScopeClearsBoth()
{
    // "x" and "y" would be refused as a rate, so ok() below shows that the boxes are not judged
    // when the code is out of scope.
    const VatCodeValues v = readVatCode({true, QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("50"),
                                         QStringLiteral("00")});
    QVERIFY(v.ok());
    // The flag is -1 when set and 0 when not, so a test against 1 would miss it.
    QCOMPARE(v.intOutOfScope, -1);
    QVERIFY(v.strRate.isEmpty());
    QVERIFY(v.strShare.isEmpty());
    QVERIFY(!v.blnShareWholeReset);
}

QTEST_GUILESS_MAIN(TestVatCodeRules)
#include "tst_vatcoderules.moc"
