// The party rules as tables: the stored form of the party amounts and the
// boxes it shows in, how far an address group is filled, the checks of a
// save and the type it writes.
#include "masters/data/partyrules.h"

#include <QTest>

// Lets QVariant hold the enum, which the test table needs: addColumn and QFETCH below use
// AddressFill as a column type.
Q_DECLARE_METATYPE(AddressFill)

class TestPartyRules : public QObject
{
    Q_OBJECT
private slots:
    void amount_data();
    void amount();
    void amountBoxes_data();
    void amountBoxes();
    void addressFill_data();
    void addressFill();
    void saveChecksAndType();
};

void TestPartyRules::amount_data()
{
    QTest::addColumn<QString>("whole");
    QTest::addColumn<QString>("decimals");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("fault");
    // The fault travels as an int because no metatype is declared here for TypedAmount::Fault.
    const int none = int(TypedAmount::Fault::None), whole = int(TypedAmount::Fault::Whole),
              dec = int(TypedAmount::Fault::Decimals);
    // Leading zeros of the whole part go, and empty decimals become two zeros: "007" and "" give
    // "7,00".
    QTest::newRow("leading zeros, two zeros added") << "007" << "" << "7,00" << none;
    QTest::newRow("decimals as typed") << "12" << "5" << "12,5" << none;
    // Decimals that were typed are kept as they are, not filled up to two digits.
    QTest::newRow("one zero decimal kept") << "10" << "0" << "10,0" << none;
    QTest::newRow("decimals only") << "" << "5" << "0,5" << none;
    // Blanks around the whole part are dropped and its zeros shrink to a single one, while the
    // zero in front of the decimals stays.
    QTest::newRow("zero whole part trimmed") << " 000 " << "05" << "0,05" << none;
    QTest::newRow("nine digits") << "123456789" << "99" << "123456789,99" << none;
    // An amount of zero is stored as no amount at all, however many zeros were typed.
    QTest::newRow("zero is empty") << "0" << "" << "" << none;
    QTest::newRow("zeros both boxes") << "0" << "00" << "" << none;
    QTest::newRow("both empty") << "" << "" << "" << none;
    // The point is no separator here: the whole part must be digits only. With a fault the text
    // stays empty.
    QTest::newRow("whole part not digits") << "1.5" << "" << "" << whole;
    QTest::newRow("letters in the whole part") << "1x" << "" << "" << whole;
    QTest::newRow("decimals not digits") << "1" << "5-" << "" << dec;
}

void TestPartyRules::amount()
{
    QFETCH(QString, whole);
    QFETCH(QString, decimals);
    QFETCH(QString, stored);
    QFETCH(int, fault);
    const TypedAmount a = partyAmount(whole, decimals);
    QCOMPARE(a.text, stored);
    QCOMPARE(int(a.fault), fault);
}

// The way back from the stored text to the two boxes: it splits at the comma, and a missing
// decimal part shows as "00".
void TestPartyRules::amountBoxes_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("whole");
    QTest::addColumn<QString>("decimals");
    QTest::newRow("empty") << "" << "" << "00";
    QTest::newRow("blanks") << "  " << "" << "00";
    QTest::newRow("two decimals") << "7,00" << "7" << "00";
    // Not padded, so saving the boxes again gives the same text: "250" and "5" make "250,5".
    QTest::newRow("one decimal as stored") << "250,5" << "250" << "5";
    QTest::newRow("no comma") << "3" << "3" << "00";
}

void TestPartyRules::amountBoxes()
{
    QFETCH(QString, stored);
    QFETCH(QString, whole);
    QFETCH(QString, decimals);
    const PartyAmountBoxes b = partyAmountBoxes(stored);
    QCOMPARE(b.strWhole, whole);
    QCOMPARE(b.strDecimals, decimals);
}

void TestPartyRules::addressFill_data()
{
    QTest::addColumn<QString>("indirizzo");
    QTest::addColumn<QString>("comune");
    QTest::addColumn<QString>("provincia");
    QTest::addColumn<QString>("cap");
    QTest::addColumn<AddressFill>("fill");
    QTest::newRow("all empty") << "" << "" << "" << "" << AddressFill::Empty;
    QTest::newRow("blanks count as empty") << "  " << " " << "" << "   " << AddressFill::Empty;
    // One filled part out of four is enough to leave the empty state, and the complete state needs
    // all four.
    QTest::newRow("postcode alone") << "" << "" << "" << "20100" << AddressFill::Partial;
    QTest::newRow("one blank part") << "via Roma 1" << "milano" << "  " << "20100" << AddressFill::Partial;
    QTest::newRow("complete") << "via Roma 1" << "milano" << "MI" << "20100" << AddressFill::Complete;
}

void TestPartyRules::addressFill()
{
    QFETCH(QString, indirizzo);
    QFETCH(QString, comune);
    QFETCH(QString, provincia);
    QFETCH(QString, cap);
    QFETCH(AddressFill, fill);
    // The leading :: is needed: inside the class the plain name means the test slot, which hides
    // the function under test.
    QCOMPARE(::addressFill(PartyAddress{indirizzo, comune, provincia, cap}), fill);
}

// One record is carried through the checks, so each step relies on the fields set or cleared
// before it.
void TestPartyRules::saveChecksAndType()
{
    PartyRecord r;
    r.strRagioneSociale = QStringLiteral("   ");
    QVERIFY(partyNameMissing(r));
    r.strRagioneSociale = QStringLiteral(" acme ");
    QVERIFY(!partyNameMissing(r));

    // Either number is enough.
    r.strPartitaIva = QStringLiteral("  ");
    // The VAT number holds blanks and the tax code was never set: blanks count as missing.
    QVERIFY(partyTaxIdsMissing(r));
    r.strCodiceFiscale = QStringLiteral("RSSMRA80A01F205X");
    QVERIFY(!partyTaxIdsMissing(r));
    // Cleared so that the next check rests on the VAT number alone.
    r.strCodiceFiscale.clear();
    r.strPartitaIva = QStringLiteral("01234567890");
    QVERIFY(!partyTaxIdsMissing(r));

    const PartyTableSide &cli = PartyTableSide::customers();
    const PartyTableSide &forn = PartyTableSide::suppliers();
    QCOMPARE(partyType(cli, false), QStringLiteral("CLI"));
    QCOMPARE(partyType(forn, false), QStringLiteral("FOR"));
    // A party on both sides has the same type whichever side saves it.
    QCOMPARE(partyType(cli, true), QStringLiteral("CLIFOR"));
    QCOMPARE(partyType(forn, true), QStringLiteral("CLIFOR"));
    // The type is recognised in any letter case.
    QVERIFY(partyOnBothSides(QStringLiteral("clifor")));
    QVERIFY(!partyOnBothSides(QStringLiteral("CLI")));

    // Any value other than 1 is the suppliers' side.
    QCOMPARE(&PartyTableSide::ofCliFor(kCliForCustomers), &cli);
    QCOMPARE(&PartyTableSide::ofCliFor(kCliForSuppliers), &forn);
    QCOMPARE(&PartyTableSide::ofCliFor(0), &forn);
}

QTEST_GUILESS_MAIN(TestPartyRules)
#include "tst_partyrules.moc"
