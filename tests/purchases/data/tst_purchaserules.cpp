// The rules of a purchase document: stored forms of typed values, the split
// of stored amounts, the list cells, and the journal's VAT arithmetic and the
// invoices' withholding on a purchase document's figures.
#include "accounting/data/journalrules.h"
#include "purchases/data/purchaserules.h"
#include "sales/invoices/data/invoicetotals.h"
#include "core/amounts.h"

#include <QTest>

// The functions under test work on texts and plain structures, so no data file is opened and no
// state passes from one test to the next.
class TestPurchaseRules : public QObject
{
    Q_OBJECT
private slots:
    void storedForms_data();
    void storedForms();
    void splitAmounts_data();
    void splitAmounts();
    void wholeNumbers();
    void listCells();
    void arithmetic();
};

// The first column chooses the function to call: "day" goes to twoDigitText, any other value to
// oneLineNotes.
void TestPurchaseRules::storedForms_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("day 5") << "day" << "5" << "05";
    QTest::newRow("day 12") << "day" << "12" << "12";
    // The blanks are trimmed before the padding. Counted as they are, the three characters would
    // already look long enough and get no zero.
    QTest::newRow("day blank") << "day" << " 7 " << "07";
    // A CR and LF pair becomes one blank, not two, and the blanks at both ends go.
    QTest::newRow("notes crlf") << "notes" << "  prima\r\nseconda " << "prima seconda";
    QTest::newRow("notes lf and cr") << "notes" << "a\nb\rc" << "a b c";
    // A break at the end leaves no blank behind it, so the break is not simply exchanged for a
    // space.
    QTest::newRow("notes trailing break") << "notes" << "riga\r\n" << "riga";
}

void TestPurchaseRules::storedForms()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QCOMPARE(kind == u"day" ? twoDigitText(typed) : oneLineNotes(typed), stored);
}

// dropPoints decides whether the grouping points of the whole part are removed. The decimals are
// what follows the comma.
void TestPurchaseRules::splitAmounts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("dropPoints");
    QTest::addColumn<QString>("whole");
    QTest::addColumn<QString>("decimals");
    QTest::newRow("grouped total") << "1.234,56" << true << "1234" << "56";
    // Without a comma the decimals become "00", not an empty text.
    QTest::newRow("no comma") << "1234" << true << "1234" << "00";
    // A single decimal is returned as stored. It is not filled up to "50" here.
    QTest::newRow("one decimal") << "0,5" << true << "0" << "5";
    QTest::newRow("withholding base keeps points") << "1.234,50" << false << "1.234" << "50";
    QTest::newRow("rate") << "20,00" << false << "20" << "00";
}

void TestPurchaseRules::splitAmounts()
{
    QFETCH(QString, text);
    QFETCH(bool, dropPoints);
    QFETCH(QString, whole);
    QFETCH(QString, decimals);
    const SplitAmount s = splitStoredAmount(text, dropPoints);
    QCOMPARE(s.whole, whole);
    QCOMPARE(s.decimals, decimals);
}

// A protocol, supplier or bank code: digits only, at most 2147483647.
void TestPurchaseRules::wholeNumbers()
{
    // Leading zeros are accepted, and 2147483647 is the largest signed 32-bit number, so the limit
    // itself still passes.
    for (const char *ok : {"1", "007", "2147483647"})
        QVERIFY2(isPurchaseWholeNumber(QString::fromLatin1(ok)), ok);
    // The blank in " 3" is refused, not trimmed, so a caller must trim first. 2147483648 is one
    // past the limit, and 99999999999 checks that a much longer number is refused too and does not
    // wrap round into the range.
    for (const char *bad : {"", "12a", "-5", "1,5", " 3", "2147483648", "99999999999"})
        QVERIFY2(!isPurchaseWholeNumber(QString::fromLatin1(bad)), bad);
}

// The row of the list: both dates as typed (not padded as the row stores
// them), "Fattura" or "Nota di Cr.", the withholding with its minus sign and
// the net to pay, or "-0,00" and the declared total.
void TestPurchaseRules::listCells()
{
    // The withholding flag is not set at first, and the first comparison relies on it starting as
    // false.
    PurchaseListInput in;
    in.identity = 12;
    in.supplierCode = QStringLiteral("42");
    in.kind = QStringLiteral("FATT");
    in.protocol = QStringLiteral("6");
    in.day = QStringLiteral("5");
    in.month = QStringLiteral("3");
    in.year = QStringLiteral("2025");
    in.documentNumber = QStringLiteral("A/1");
    in.docDay = QStringLiteral("1");
    in.docMonth = QStringLiteral("03");
    in.docYear = QStringLiteral("2025");
    in.supplierName = QStringLiteral("dell'orto srl");
    in.taxableTotal = QStringLiteral("1.000,00");
    in.outOfScopeTotal = QStringLiteral("0,00");
    in.vatTotal = QStringLiteral("220,00");
    in.declaredTotal = QStringLiteral("1.220,00");
    // Filled while the flag is still off, to show that the list ignores it then and gives "-0,00".
    // The register differs: there a stored amount shows even without the flag.
    in.withholdingAmount = QStringLiteral("200,00");
    in.netToPay = QStringLiteral("1.020,00");
    QCOMPARE(purchaseListCells(in),
             QStringList({"12", "42", "FATT", "6", "5/3/2025", "Fattura", "A/1", "1/03/2025", "Dell'orto srl",
                          "1.000,00", "0,00", "220,00", "-0,00", "1.220,00"}));
    // Only the flag changes, so the new texts in cells 12 and 13 come from it alone.
    in.blnWithholding = true;
    const QStringList cells = purchaseListCells(in);
    QCOMPARE(cells.at(12), QStringLiteral("-200,00"));
    QCOMPARE(cells.at(13), QStringLiteral("1.020,00"));
    in.kind = QStringLiteral("NOTA");
    QCOMPARE(purchaseListCells(in).at(5), QStringLiteral("Nota di Cr."));
}

// The journal's VAT arithmetic and the invoices' withholding give a purchase
// document's figures.
void TestPurchaseRules::arithmetic()
{
    struct Proposal { const char *total, *rate; bool outOfScope; const char *taxable, *vat; };
    // The total is split by dividing by 1 + rate / 100: 100,00 / 1,22 = 81,967..., rounded to
    // 81,97, and 18,03 is left for the VAT, so both add up to the total again. Out of scope, the
    // whole total is taxable and the VAT is zero.
    for (const Proposal &p : {Proposal{"1.220,00", "22", false, "1.000,00", "220,00"},
                              Proposal{"100,00", "22", false, "81,97", "18,03"},
                              Proposal{"100,00", "0", true, "100,00", "0,00"}}) {
        const ProposedVatLine l = proposeFirstVatLine(QString::fromLatin1(p.total), QString::fromLatin1(p.rate),
                                                      p.outOfScope);
        QCOMPARE(mstrFormatAmount(l.taxable), QString::fromLatin1(p.taxable));
        QCOMPARE(mstrFormatAmount(l.vat), QString::fromLatin1(p.vat));
    }
    struct Vat { const char *taxable, *rate, *vat; };
    // Rounded to the cent: 1234,56 * 22% = 271,6032 gives 271,60, and the half cent of 0,25 * 10%
    // = 0,025 goes up to 0,03. A negative amount keeps its sign.
    for (const Vat &v : {Vat{"1234,56", "22", "271,60"}, Vat{"0,25", "10", "0,03"}, Vat{"-0,50", "22", "-0,11"}})
        QCOMPARE(vatOfAmount(QString::fromLatin1(v.taxable), QString::fromLatin1(v.rate)),
                 QString::fromLatin1(v.vat));

    // Each line is rate, taxable, VAT. The line at rate 0 is summed as out of scope and not as
    // taxable, and the computed total takes all three sums: 1.000,00 + 50,00 + 220,00 = 1.270,00.
    const VatTotals t = vatTotals({{QStringLiteral("22"), QStringLiteral("1.000,00"), QStringLiteral("220,00")},
                                   {QStringLiteral("0"), QStringLiteral("50,00"), QStringLiteral("0,00")}});
    QCOMPARE(QStringList({t.taxable, t.outOfScope, t.vat, t.computedTotal}),
             QStringList({"1.000,00", "50,00", "220,00", "1.270,00"}));
    // The declared total is one cent below the computed 1.270,00, and that difference is what the
    // check hands back as its argument.
    const LinesCheck c = checkVatLines(false, QStringLiteral("1.269,99"), t.computedTotal);
    QCOMPARE(c.argument, QStringLiteral("0,01"));

    // The declared total: a "-" leading either box dropped, leading zeros gone.
    QCOMPARE(readRegistrationTotal(QStringLiteral("-122"), QStringLiteral("50")).shown, QStringLiteral("122,50"));
    // A single digit in the decimals box means tenths: "-5" loses its sign and is shown as 50
    // cents.
    QCOMPARE(readRegistrationTotal(QStringLiteral("007"), QStringLiteral("-5")).shown, QStringLiteral("7,50"));

    // The four texts are the whole part and decimals of the base, then those of the rate: 20% of
    // 1000,00 is 200,00, and 1.220,00 - 200,00 leaves 1.020,00 to pay.
    const WithholdingResult w = computeWithholding({"1000", "00", "20", "00"}, QStringLiteral("1.220,00"));
    QVERIFY(w.ok());
    QCOMPARE(w.amountShown, QStringLiteral("200,00"));
    QCOMPARE(w.netToPayShown, QStringLiteral("1.020,00"));
    // Empty decimals count as zero, and 10% of 0,25 = 0,025 rounds up to 0,03, as in the VAT
    // arithmetic.
    QCOMPARE(computeWithholding({"0", "25", "10", ""}, QStringLiteral("1,00")).amountShown, QStringLiteral("0,03"));
    // For storage the decimals are filled to two digits on the right, "5" to "50" and "0" to "00",
    // and the base gets no grouping point.
    const WithholdingResult stored = computeWithholding({"1500", "5", "20", "0"}, QStringLiteral("2.000,00"));
    QCOMPARE(stored.storedBase(), QStringLiteral("1500,50"));
    QCOMPARE(stored.storedRate(), QStringLiteral("20,00"));
    // A base of zero is refused as missing, even though both of its boxes are filled.
    QCOMPARE(int(computeWithholding({"0", "00", "20", "00"}, QStringLiteral("1,00")).fault),
             int(WithholdingResult::Fault::BaseMissing));
}

// Starts a core application without a GUI, which is enough for functions on texts.
QTEST_GUILESS_MAIN(TestPurchaseRules)
#include "tst_purchaserules.moc"
