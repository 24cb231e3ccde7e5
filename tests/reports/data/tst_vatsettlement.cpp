// The VAT settlement's reading and arithmetic: the month texts of a period,
// the VAT a registration counts, the three totals of a period read from the
// journal, and the captions and amount texts of the net line.
#include "core/amounts.h"
#include "reports/data/vatsettlement.h"
#include "testharness.h"
#include "../reportfixture.h"

#include <QTest>

namespace {

// Rows of six (or seven) texts as the statements hand them back.
DbRows rowsOf(const QList<QStringList> &lstRows)
{
    // first() below needs at least one row, so an empty list becomes a row set without columns.
    if (lstRows.isEmpty())
        return {};
    // The first row fixes the number of columns. The rows of one call must be equally long: a
    // longer one would write past the last column, a shorter one would leave the columns uneven.
    QList<QList<QVariant>> cols(lstRows.first().size());
    for (const QStringList &row : lstRows)
        for (int c = 0; c < row.size(); ++c)
            cols[c] << row.at(c);
    // DbRows is built by column, so the texts have been turned round: two rows of seven texts
    // arrive here as seven columns of two.
    return DbRows::fromColumns(cols);
}

}  // namespace

// Follows the settlement from its parts to the whole: the month texts of a period, the VAT of one
// registration, the totals and net line of rows made by rowsOf, and last the same steps on
// registrations read from the journal. The tests that read share one data file, and what the
// worked example inserts stays in it.
class TestVatSettlement : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void monthsOfAPeriod_data();
    void monthsOfAPeriod();
    void registrationVat_data();
    void registrationVat();
    void totalsAndNetLine_data();
    void totalsAndNetLine();
    void workedExampleFromTheJournal();
    void unopenableDataFile();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestVatSettlement::initTestCase()
{
    m_env = std::make_unique<TestEnv>();
}

void TestVatSettlement::monthsOfAPeriod_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("months");
    // The journal keeps the month as text, with or without a leading zero, so a month below 10
    // needs both spellings.
    QTest::newRow("first quarter") << "TRIMESTRALE" << "1" << QStringList{"1", "01", "2", "02", "3", "03"};
    QTest::newRow("third quarter, any case") << "trimestrale" << "3"
                                             << QStringList{"7", "07", "8", "08", "9", "09"};
    // Months from 10 on have a single spelling, so this quarter gives three texts instead of six.
    QTest::newRow("fourth quarter") << "TRIMESTRALE" << "4" << QStringList{"10", "11", "12"};
    QTest::newRow("January") << "MENSILE" << "1" << QStringList{"1", "01"};
    QTest::newRow("October") << "MENSILE" << "10" << QStringList{"10"};
}

void TestVatSettlement::monthsOfAPeriod()
{
    QFETCH(QString, tipo);
    QFETCH(QString, code);
    QFETCH(QStringList, months);
    QCOMPARE(mlstSettlementMonths(tipo, code), months);
}

void TestVatSettlement::registrationVat_data()
{
    QTest::addColumn<QStringList>("texts");  // VAT 1-3, non-deductible % 1-3
    QTest::addColumn<double>("vat");
    QTest::newRow("plain texts") << QStringList{"2.200,00", "40,00", "", "", "", ""} << 2240.0;
    // The percentage belongs to the slot in the same position: 10 % of the second VAT, 50,00, is
    // taken off, so 110,00 + 45,00 = 155,00.
    QTest::newRow("a sales slot reduced too") << QStringList{"110,00", "50,00", "", "", "10,00", ""} << 155.0;
    // The non-deductible part is what gets rounded: 50 % of 0,15 is 0,075, up to 0,08, which
    // leaves 0,07. With 60 % of 1.100,00 that makes 660,07.
    QTest::newRow("0,075 rounds up") << QStringList{"1.100,00", "0,15", "", "40,00", "50,00", ""} << 660.07;
    // The first slot is lost whole, 33,335 % of 10,00 takes off 3,33 and leaves 6,67, and "abc"
    // counts as 0.
    QTest::newRow("100 %, 33,335 and no number")
        << QStringList{"300,00", "10,00", "abc", "100,00", "33,335", ""} << 6.67;
}

void TestVatSettlement::registrationVat()
{
    QFETCH(QStringList, texts);
    QFETCH(double, vat);
    QCOMPARE(mdblRegistrationVat(rowsOf({texts}), 0), vat);
}

void TestVatSettlement::totalsAndNetLine_data()
{
    QTest::addColumn<QList<QStringList>>("sales");
    QTest::addColumn<QList<QStringList>>("credits");
    QTest::addColumn<QList<QStringList>>("purchases");
    QTest::addColumn<QStringList>("printed");  // sales, purchases, net caption, net
    const QStringList debito{" Netto Iva a Debito  €: "};
    QTest::newRow("no rows") << QList<QStringList>{} << QList<QStringList>{} << QList<QStringList>{}
                             << QStringList{"0,00", "0,00", debito.at(0), "0,00"};
    // A net of exactly zero goes under the debit caption, as does a period without rows.
    QTest::newRow("net zero") << QList<QStringList>{{"22,00", "", "", "", "", ""}} << QList<QStringList>{}
                              << QList<QStringList>{{"22,00", "", "", "", "", "", "FATT"}}
                              << QStringList{"22,00", "22,00", debito.at(0), "0,00"};
    // Purchases carry a seventh text, the kind: "fatt" adds in any case of letters and "NOTA"
    // subtracts, so 1.300,00 - 50,00 = 1.250,00. The net of -1.150,00 shows its sign through the
    // caption alone.
    QTest::newRow("credit, unsigned")
        << QList<QStringList>{{"100,00", "", "", "", "", ""}} << QList<QStringList>{}
        << QList<QStringList>{{"1.300,00", "", "", "", "", "", "fatt"}, {"50,00", "", "", "", "", "", "NOTA"}}
        << QStringList{"100,00", "1.250,00", " Netto Iva a Credito  €: ", "1.150,00"};
    // The sales total keeps its minus sign, 1.000,00 - 2.234,50 = -1.234,50, while the net line
    // prints the same amount without it.
    QTest::newRow("credit notes above sales")
        << QList<QStringList>{{"1.000,00", "", "", "", "", ""}}
        << QList<QStringList>{{"2.000,00", "", "", "", "", ""}, {"234,50", "", "", "", "", ""}}
        << QList<QStringList>{} << QStringList{"-1.234,50", "0,00", " Netto Iva a Credito  €: ", "1.234,50"};
}

void TestVatSettlement::totalsAndNetLine()
{
    QFETCH(QList<QStringList>, sales);
    QFETCH(QList<QStringList>, credits);
    QFETCH(QList<QStringList>, purchases);
    QFETCH(QStringList, printed);
    // The three row sets are given by position: sales, credit notes, purchases.
    const VatSettlementTotals t = CalcVatSettlement({rowsOf(sales), rowsOf(credits), rowsOf(purchases)});
    QCOMPARE(QStringList({mstrMoneyText(t.dblSales), mstrMoneyText(t.dblPurchases),
                          mstrNetVatCaption(t.dblNet), mstrMoneyText(qAbs(t.dblNet))}),
             printed);
}

void TestVatSettlement::workedExampleFromTheJournal()
{
    reportfixture::settlementExample();

    VatSettlementRows rows;
    DbError err;
    QVERIFY(mblnReadVatSettlement(2024, mlstSettlementMonths("TRIMESTRALE", "1"), rows, err));
    // The two sales are stored as "VE" in month "1" and "ve" in month "03", so both the case of
    // the movement and the spelling of the month must be tolerated.
    QCOMPARE(rows.sales.rowCount(), 2);
    QCOMPARE(rows.creditNotes.rowCount(), 1);
    QCOMPARE(rows.purchases.rowCount(), 3);
    // A stored "ac" would still be an invoice: the seventh column is in capitals.
    QCOMPARE(rows.purchases.text(6, 0), QStringLiteral("FATT"));
    // Row 1 is the "NF" registration, protocol 5, which follows the "AC" of protocol 4.
    QCOMPARE(rows.purchases.text(6, 1), QStringLiteral("NOTA"));
    const VatSettlementTotals t = CalcVatSettlement(rows);
    // 2.240,00 + 155,00 from the sales, less the credit note's 220,00.
    QCOMPARE(mstrMoneyText(t.dblSales), QStringLiteral("2.175,00"));
    // 660,07 + 6,67 from the two invoices, less the 55,00 of the credit note.
    QCOMPARE(mstrMoneyText(t.dblPurchases), QStringLiteral("611,74"));
    QCOMPARE(mstrNetVatCaption(t.dblNet), QStringLiteral(" Netto Iva a Debito  €: "));
    QCOMPARE(mstrMoneyText(t.dblNet), QStringLiteral("1.563,26"));

    // "Ottobre" reads month 10 only, not 1 nor 01.
    reportfixture::addRegistration(2024, "10", "VE", 10, {"10,00", "", "", "", "", ""});
    QVERIFY(mblnReadVatSettlement(2024, mlstSettlementMonths("MENSILE", "10"), rows, err));
    // The first quarter's registrations are still in the journal, so a match on "1" or "01" would
    // bring January's sales in and exceed 10,00.
    QCOMPARE(CalcVatSettlement(rows).dblSales, 10.0);
}

void TestVatSettlement::unopenableDataFile()
{
    VatSettlementRows rows;
    DbError err;
    {
        // The inner block ends the unopenable folder's life before the checks; rows and err are
        // declared outside so that they outlast it.
        UnopenableDataFolder bad;
        QVERIFY(!mblnReadVatSettlement(2024, {"1"}, rows, err));
    }
    QCOMPARE(err.intMessage, 100);
    // A failed read must not leave sales rows that could be taken for a result.
    QVERIFY(rows.sales.isEmpty());
}

QTEST_GUILESS_MAIN(TestVatSettlement)
#include "tst_vatsettlement.moc"
