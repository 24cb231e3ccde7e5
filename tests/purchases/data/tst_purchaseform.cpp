// The row of a purchase document formed from the wizard's texts: stored
// forms of days, notes and codes, the tags' texts, the slots of the
// registrations and the withholding with its refusals.
#include "purchases/data/purchaseform.h"

#include <QTest>

namespace {

// Gives the tests one complete input, an invoice with withholding; each test changes a copy, so a
// new value here moves the expected texts of several tests. The amounts agree with each other:
// 1.000,00 plus 220,00 makes 1.220,00, 20% of 1500,50 is 300,10, and 1.220,00 less 300,10 leaves
// 919,90.
PurchaseFormInput invoice()
{
    PurchaseFormInput in;
    in.protocol = QStringLiteral(" 6 ");
    in.day = QStringLiteral("5");
    in.month = QStringLiteral("3");
    in.year = 2025;
    in.documentNumber = QStringLiteral(" A'1 ");
    in.docDay = QStringLiteral("1");
    in.docMonth = QStringLiteral("03");
    in.docYear = QStringLiteral("2025");
    in.supplierCode = QStringLiteral("42 ");
    in.bankCode = QStringLiteral("  ");
    in.vatCode = QStringLiteral(" 22");
    in.tags.supplier = QStringList({"Dell'orto srl", "Via Roma 1", "00100", "Roma", "Rm", "", "CF"});
    in.tags.vat = QStringList({"Iva 22%", "22", "0", ""});
    // A Windows line break inside, a plain one at the end and a blank in front: the row must hold
    // "prima seconda", with one blank for the inner break and nothing at either end.
    in.notes = QStringLiteral(" prima\r\nseconda\n");
    in.registrations = {{QStringLiteral("1.000,00"), QStringLiteral("22"), QStringLiteral("Iva 22%"),
                         QStringLiteral("220,00"), QString()}};
    in.taxableTotal = QStringLiteral("1.000,00");
    in.outOfScopeTotal = QStringLiteral("0,00");
    in.vatTotal = QStringLiteral("220,00");
    in.declaredTotal = QStringLiteral("1.220,00");
    in.blnWithholding = true;
    // The boxes go in order: whole part and decimals of the base, then whole part and decimals of
    // the rate. A single decimal digit counts as tenths, so 1500 and 5 form "1500,50", and the
    // missing decimals of the rate form "20,00".
    in.withholdingBoxes = {QStringLiteral("1500"), QStringLiteral("5"), QStringLiteral("20"), QString()};
    in.withholdingAmount = QStringLiteral("300,10");
    in.netToPay = QStringLiteral("919,90");
    return in;
}

} // namespace

class TestPurchaseForm : public QObject
{
    Q_OBJECT
private slots:
    void invoiceWithWithholding();
    void creditNoteWithout();
    void withholdingRefused_data();
    void withholdingRefused();
};

void TestPurchaseForm::invoiceWithWithholding()
{
    const PurchaseForm f = formPurchaseRow(invoice());
    QVERIFY(f.ok());
    const PurchaseRow &r = f.row;
    QCOMPARE(r.protocol, 6);
    QCOMPARE(QStringList({r.day, r.month, r.docDay, r.docMonth, r.docYear}),
             QStringList({"05", "03", "01", "03", "2025"}));
    QCOMPARE(r.documentNumber, QStringLiteral("A'1"));
    QCOMPARE(r.supplier.code, QStringLiteral("42"));
    QCOMPARE(r.supplier.name, QStringLiteral("Dell'orto srl"));
    QCOMPARE(r.supplier.vatNumber, QStringLiteral("CF"));
    // A bank code of blanks only is no refusal: it is stored as 0, with an empty bank name.
    QCOMPARE(r.bankCode, 0);
    QCOMPARE(r.bank, QString());
    QCOMPARE(r.vatCode, QStringLiteral("22"));
    QCOMPARE(r.vatRate, QStringLiteral("22"));
    QCOMPARE(r.notes, QStringLiteral("prima seconda"));
    QCOMPARE(r.vatSlots[0].taxable, QStringLiteral("1.000,00"));
    // One registration fills the first slot, and the two left over must be empty.
    QVERIFY(r.vatSlots[1].isEmpty() && r.vatSlots[2].isEmpty());
    QCOMPARE(r.total, QStringLiteral("1.220,00"));
    QVERIFY(r.blnWithholding);
    QCOMPARE(r.withholdingBase, QStringLiteral("1500,50"));
    QCOMPARE(r.withholdingRate, QStringLiteral("20,00"));
    QCOMPARE(r.withholdingAmount, QStringLiteral("300,10"));
    QCOMPARE(r.netToPay, QStringLiteral("919,90"));
    QCOMPARE(r.kind, QStringLiteral("FATT"));

    // A leading "-" goes from the box itself.
    PurchaseFormInput minus = invoice();
    minus.withholdingBoxes.baseWhole = QStringLiteral("-1500");
    const PurchaseForm m = formPurchaseRow(minus);
    // The form hands back the corrected box texts beside the row, and the base in the row is built
    // from the corrected text.
    QCOMPARE(m.boxes.baseWhole, QStringLiteral("1500"));
    QCOMPARE(m.row.withholdingBase, QStringLiteral("1500,50"));
}

// With the withholding flag off, its four fields in the row stay empty although the input still
// carries the amounts 300,10 and 919,90. The flag alone decides, not whether the texts are filled.
void TestPurchaseForm::creditNoteWithout()
{
    PurchaseFormInput in = invoice();
    in.blnInvoice = false;
    in.blnWithholding = false;
    // With the flag on, a base that is no number is refused with 126, so f.ok() below also proves
    // that the box is skipped.
    in.withholdingBoxes.baseWhole = QStringLiteral("abc");  // not read
    in.bankCode = QStringLiteral("3");
    // The bank's texts are taken by position: the name is the first, the ABI the second, the
    // country code the sixth and the check digits the seventh.
    in.tags.bank = QStringList({"Banca - Ag. X", "01234", "05678", "CC", "X", "IT", "60"});
    const PurchaseForm f = formPurchaseRow(in);
    QVERIFY(f.ok());
    QCOMPARE(f.row.kind, QStringLiteral("NOTA"));
    QVERIFY(!f.row.blnWithholding);
    QCOMPARE(QStringList({f.row.withholdingBase, f.row.withholdingRate, f.row.withholdingAmount, f.row.netToPay}),
             QStringList({"", "", "", ""}));
    QCOMPARE(f.row.bankCode, 3);
    QCOMPARE(QStringList({f.row.bank, f.row.abi, f.row.countryCode, f.row.checkDigits}),
             QStringList({"Banca - Ag. X", "01234", "IT", "60"}));
}

// Text that is no number gives 126; a zero or blank base and a zero rate give 159. In each row
// only one of the two values is wrong, so the field named in "at" is certain and no order of the
// checks is implied.
void TestPurchaseForm::withholdingRefused_data()
{
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("message");
    QTest::addColumn<QString>("at");
    QTest::newRow("base not a number") << QStringList({"12a", "", "20", "00"}) << 126 << "Imponibile Rit. Acc.";
    QTest::newRow("base zero") << QStringList({"0", "00", "20", "00"}) << 159 << "Imponibile Rit. Acc.";
    QTest::newRow("base blank") << QStringList({"", "", "20", "00"}) << 159 << "Imponibile Rit. Acc.";
    QTest::newRow("rate not a number") << QStringList({"100", "", "2x", ""}) << 126 << "Aliquota Rit. Acc.";
    QTest::newRow("rate zero") << QStringList({"100", "", "0", "0"}) << 159 << "Aliquota Rit. Acc.";
}

void TestPurchaseForm::withholdingRefused()
{
    QFETCH(QStringList, boxes);
    QFETCH(int, message);
    QFETCH(QString, at);
    PurchaseFormInput in = invoice();
    // The invoice has its withholding flag on, which is what makes these four boxes count.
    in.withholdingBoxes = {boxes.at(0), boxes.at(1), boxes.at(2), boxes.at(3)};
    const PurchaseForm f = formPurchaseRow(in);
    QCOMPARE(f.intMessage, message);
    QCOMPARE(f.strAt, at);
}

// No GUI application is needed, as the form works on texts and not on widgets.
QTEST_GUILESS_MAIN(TestPurchaseForm)
#include "tst_purchaseform.moc"
