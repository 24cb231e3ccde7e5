// The LookupTags of a purchase document: built from the master files,
// rebuilt from a stored document, and read back into the row by the save.
#include "purchases/data/purchasetags.h"

#include <QTest>

class TestPurchaseTags : public QObject
{
    Q_OBJECT
private slots:
    void fromMasterFiles();
    void fromStoredDocument();
    void intoRow();
};

// The supplier's tax code stands in for a blank VAT number; the bank shows
// its agency after " - Ag. "; a share "0" is none.
void TestPurchaseTags::fromMasterFiles()
{
    FoundParty p;
    p.name = QStringLiteral("dell'orto srl");
    p.address = {QStringLiteral("via roma 1"), QStringLiteral("00100"), QStringLiteral("roma"), QStringLiteral("rm")};
    p.phone = QStringLiteral("06 1");
    p.vatNumber = QStringLiteral("  ");
    p.taxCode = QStringLiteral("DLLRTO80A01H501X");
    const QStringList supplier = supplierTagOf(p);
    QCOMPARE(supplier, QStringList({"Dell'orto srl", "Via roma 1", "00100", "Roma", "Rm", "06 1", "DLLRTO80A01H501X"}));
    QCOMPARE(supplierBoxText(supplier),
             QStringLiteral("Dell'orto srl\r\nVia roma 1\r\n00100  Roma  Rm\r\nP.IVA/C.F. DLLRTO80A01H501X"));
    p.vatNumber = QStringLiteral("01234567890");
    QCOMPARE(supplierTagOf(p).at(6), QStringLiteral("01234567890"));

    FoundBank b;
    b.name = QStringLiteral("banca uno");
    b.branch = QStringLiteral("Centro");
    b.abi = QStringLiteral("01234");
    QCOMPARE(bankTagOf(b).at(0), QStringLiteral("Banca uno - Ag. Centro"));
    QCOMPARE(bankTagOf(b).size(), 7);
    b.branch = QStringLiteral(" ");
    QCOMPARE(bankTagOf(b).at(0), QStringLiteral("Banca uno"));

    FoundPaymentTerm t;
    t.description = QStringLiteral("ri.ba. 30");
    t.dueDates = {QStringLiteral("RIBA"), QStringLiteral("DF"), QStringLiteral("30;"), 1, QString()};
    QCOMPARE(paymentTagOf(t), QStringList({"Ri.ba. 30", "RIBA", "DF", "30;", "1", ""}));

    QCOMPARE(vatTagOf({QStringLiteral("22"), QStringLiteral("iva 22%"), QStringLiteral("22"), false, QStringLiteral("0")}),
             QStringList({"Iva 22%", "22", "0", ""}));
    QCOMPARE(vatTagOf({QStringLiteral("FC"), QStringLiteral("fuori campo"), QStringLiteral("0"), true, QStringLiteral("50")}),
             QStringList({"Fuori campo", "0", "1", "50"}));

    const QStringList items{"a", "", "c"};
    QCOMPARE(purchaseTagText(items), QStringLiteral("a%1%1c%1").arg(QChar(u'\0')));
    QCOMPARE(purchaseTagItems(purchaseTagText(items)), items);
}

// A stored rate of exactly "0" comes back out of scope without rate or
// share; "0,00" is an ordinary rate; a payment only with its code.
void TestPurchaseTags::fromStoredDocument()
{
    PurchaseRow r;
    r.supplier = {QStringLiteral("42"), QStringLiteral("dell'orto"), QString(), QString(), QStringLiteral("roma"),
                  QString(), QString(), QStringLiteral("CF")};
    r.bank = QStringLiteral("banca - Ag. X");
    r.vatDescription = QStringLiteral("fuori campo");
    r.vatRate = QStringLiteral("0");
    r.vatShare = QStringLiteral("50");
    PurchaseTags t = tagsOfStoredDocument(r);
    QCOMPARE(t.supplier, QStringList({"Dell'orto", "", "", "Roma", "", "", "CF"}));
    QVERIFY(t.payment.isEmpty());
    QCOMPARE(t.bank.at(0), QStringLiteral("Banca - Ag. X"));
    QCOMPARE(t.vat, QStringList({"Fuori campo", "", "1", ""}));
    r.vatRate = QStringLiteral("0,00");
    r.paymentCode = QStringLiteral("RB");
    r.paymentDescription = QStringLiteral("rimessa");
    t = tagsOfStoredDocument(r);
    QCOMPARE(t.vat, QStringList({"Fuori campo", "0,00", "0", "50"}));
    QCOMPARE(t.payment, QStringList({"Rimessa", "", "", "", "1", ""}));
}

// The save stores "0" for an out-of-scope code with the code's share, and
// empty texts for a payment or bank without tag.
void TestPurchaseTags::intoRow()
{
    PurchaseTags t;
    t.supplier = QStringList({"Dell'orto", "Via", "00100", "Roma", "Rm", "06", "CF"});
    t.vat = QStringList({"Fuori campo", "0", "1", "50"});
    PurchaseRow r;
    r.bank = QStringLiteral("old");
    putTagsInRow(t, r);
    QCOMPARE(r.supplier.name, QStringLiteral("Dell'orto"));
    QCOMPARE(r.supplier.vatNumber, QStringLiteral("CF"));
    QCOMPARE(r.vatRate, QStringLiteral("0"));
    QCOMPARE(r.vatShare, QStringLiteral("50"));
    QCOMPARE(r.bank, QString());
    QCOMPARE(r.paymentDescription, QString());
    t.vat = QStringList({"Iva 22%", "22", "0", ""});
    putTagsInRow(t, r);
    QCOMPARE(r.vatRate, QStringLiteral("22"));
}

QTEST_GUILESS_MAIN(TestPurchaseTags)
#include "tst_purchasetags.moc"
