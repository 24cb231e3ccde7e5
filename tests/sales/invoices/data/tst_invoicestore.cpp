// The storage and numbering of the sales invoices: header and rows written
// together or not at all, read back as written, numbers and dates checked
// across the kinds that share the sequence.
#include "core/db.h"
#include "sales/invoices/data/invoicenumbering.h"
#include "sales/invoices/data/invoicestore.h"
#include "salesfixtures.h"
#include "testharness.h"

#include <QTest>

namespace {

// Queries and expected texts below rely on this year. The row texts compared with storedRows()
// spell 2026 out, so changing the constant alone makes them fail.
constexpr int kYear = 2026;

// The amount is passed in ready-made rather than computed, so the storage tests do not depend on
// the arithmetic of the totals.
InvoiceRow rowOf(const QString &kind, const QString &code, const QString &desc, const QString &qty,
                 const QString &price, const QString &discount, const QString &amount)
{
    InvoiceRow r = mSalesRow<InvoiceRow>(kind, code, desc, qty, price);
    r.discount = discount;
    r.amount = amount;
    // A comment row gets no packages, so the round trip covers the empty column as well as the
    // filled one.
    r.packages = kind == kRowComment ? QString() : QStringLiteral("2");
    return r;
}

// An accompanying invoice with every column set to a value of its own.
Invoice sampleInvoice(qint64 number, const QString &kind = QStringLiteral("ACC"))
{
    // Only number and kind vary between samples. The id and the posted flag are not set here,
    // because the store gives the first and the tests change the second through SQL.
    Invoice inv;
    InvoiceHeader &h = inv.header;
    h.number = number;
    h.day = QStringLiteral("05");
    h.month = QStringLiteral("03");
    h.year = kYear;
    h.kind = kind;
    h.reasonCode = QStringLiteral("V");
    h.reason = QStringLiteral("Vendita");
    h.customerId = 42;
    h.customerName = QStringLiteral("Rossi S.p.A.");
    h.customerAddress = QStringLiteral("Via Roma 1");
    h.customerPostcode = QStringLiteral("00100");
    h.customerTown = QStringLiteral("Roma");
    h.customerProvince = QStringLiteral("RM");
    h.customerPhone = QStringLiteral("06 123");
    h.customerVatNumber = QStringLiteral("01234567890");
    h.deliveryAddress = QStringLiteral("Via Dest 2");
    h.deliveryPostcode = QStringLiteral("00200");
    h.deliveryTown = QStringLiteral("Tivoli");
    h.deliveryProvince = QStringLiteral("RM");
    h.paymentCode = QStringLiteral("RB30");
    h.payment = QStringLiteral("Ri.Ba. 30 gg");
    h.bankId = 3;
    h.bank = QStringLiteral("Banca di Roma");
    h.bankAbi = QStringLiteral("03002");
    h.bankCab = QStringLiteral("05006");
    h.bankAccount = QStringLiteral("000012345678");
    h.bankCin = QStringLiteral("X");
    h.vatCode = QStringLiteral("22");
    h.vatDescription = QStringLiteral("Iva 22%");
    // The blanks at both ends are deliberate: the text must come back untrimmed.
    h.orderReference = QStringLiteral(" ord. 7 ");
    h.freightCode = QStringLiteral("F");
    h.freight = QStringLiteral("Franco");
    h.carrierCode = QStringLiteral("BRT");
    h.carrier = QStringLiteral("Bartolini");
    h.destinationCode = QStringLiteral("D1");
    h.destination = QStringLiteral("Magazzino");
    h.shipmentCode = QStringLiteral("S");
    h.shipment = QStringLiteral("Vettore");
    h.goodsAppearanceCode = QStringLiteral("A");
    h.goodsAppearance = QStringLiteral("Scatole");
    h.notes = QStringLiteral("Fragile");
    h.pickupDay = QStringLiteral("06");
    h.pickupMonth = QStringLiteral("03");
    h.pickupYear = QStringLiteral("2026");
    h.weight = QStringLiteral("0,50");
    h.packages = 4;
    // The amounts agree with one another: goods 270,00 + 29,99 = 299,99, plus bank expenses 2,50
    // gives 302,49 taxable, plus VAT 54,25 gives 356,74.
    h.goodsTotal = QStringLiteral("299,99");
    h.bankExpenses = QStringLiteral("2,50");
    // An empty expense is stored as empty text, not as "0,00"; the column is read directly in
    // savedInvoiceReadsBackEqual().
    h.transportExpenses = QString();
    // The order in a slot is rate, taxable, rate as shown, VAT. Here 22% of 200,00 is 44,00 and
    // 10% of 102,49 is 10,249, rounded to 10,25.
    h.vat.vatSlots[0] = {"22,00", "200,00", "22,00", "44,00"};
    h.vat.vatSlots[1] = {"10,00", "102,49", "10,00", "10,25"};
    h.vat.taxableTotal = QStringLiteral("302,49");
    h.vat.vatTotal = QStringLiteral("54,25");
    h.total = QStringLiteral("356,74");
    h.priceListCode = QStringLiteral("L1");
    h.dispatchAddress = QStringLiteral("Casella 9");
    h.dispatchPostcode = QStringLiteral("00300");
    h.dispatchTown = QStringLiteral("Frascati");
    h.dispatchProvince = QStringLiteral("RM");
    h.quoteNumber = 12;
    h.quoteYear = kYear;
    h.quote = QStringLiteral("01/02/2026");
    h.sumQuantitiesIntoWeight = true;
    h.withholding = true;
    // 20% of 299,99 is 59,998, rounded to 60,00, which leaves 356,74 - 60,00 = 296,74 to pay.
    h.withholdingBase = QStringLiteral("299,99");
    h.withholdingRate = QStringLiteral("20,00");
    h.withholdingAmount = QStringLiteral("60,00");
    h.netToPay = QStringLiteral("296,74");
    h.customerTaxCode = QStringLiteral("RSSMRA80A01H501U");
    // False on purpose: a null column reads back as true, so a flag that was never written would
    // show up in the comparison.
    h.printDueDates = false;
    h.transportStartDate = QStringLiteral("07/03/2026");
    h.transportStartTime = QStringLiteral("09:30");
    h.bankCountryCode = QStringLiteral("IT");
    h.bankCheckDigits = QStringLiteral("60");
    // One row of each kind, stored as SART, NART and COMM. Only the first has an article code, and
    // the comment has neither quantity nor price, so empty columns are covered too.
    inv.rows = {rowOf(kRowArticle, "A01", "Vite", "3,00", "100,00", "10,00", "270,00"),
                rowOf(kRowFreeArticle, "", "Staffa", "1,50", "19,99", "", "29,99"),
                rowOf(kRowComment, "", "Consegna al piano", "", "", "", "")};
    return inv;
}

// "number|year|kind|description" of every stored row, by identity.
QStringList storedRows()
{
    // Identities grow in the order of insertion, so the list shows rewritten rows in their old
    // place and newly added ones at the end.
    QStringList out;
    // In SQLite a NULL operand makes the whole || expression NULL, so without IFNULL a row lacking
    // a description would lose its number, year and kind here as well.
    const DbRows r = TestEnv::query(
        "SELECT I_NumFattura || '|' || N_FattAnno || '|' || A_DescBollaTipoArticolo || '|' || "
        "IFNULL(A_DescBollaArticolo, '') FROM tb_fatture_descrizione ORDER BY I_CodDescFattura");
    for (int i = 0; i < r.rowCount(); ++i)
        out << r.text(0, i);
    return out;
}

// Counts the headers of whatever year and kind, so a leftover from a failed save cannot hide under
// another number.
qint64 headerCount() { return TestEnv::query("SELECT COUNT(*) FROM tb_fatture_main").number(0, 0); }

// The condition on the description lets the other rows of the same invoice go in first.
// RAISE(ABORT) undoes only the failing statement and leaves the transaction open, so removing the
// earlier rows and the header is up to the store.
const char *kFailRowInsert = "CREATE TRIGGER fail_row BEFORE INSERT ON tb_fatture_descrizione "
                             "WHEN NEW.A_DescBollaArticolo = 'Guasto' BEGIN SELECT RAISE(ABORT, 'forced'); END";
// It has no condition, so deleting any row fails until the trigger is dropped by its name,
// fail_delete.
const char *kFailRowDelete = "CREATE TRIGGER fail_delete BEFORE DELETE ON tb_fatture_descrizione "
                             "BEGIN SELECT RAISE(ABORT, 'forced'); END";

} // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data supplies the
// table for its namesake. The class has no fields: the tests that need the database open their own
// TestEnv, so none relies on the invoices of another.
class TestInvoiceStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void savedInvoiceReadsBackEqual();
    void callersScopeDecidesWhatIsWritten();
    void failingRowLeavesNothingHalfSaved();
    void updateRewritesInsertsRenumbersAndDeletes();
    void updateOfWhatIsGoneWritesNothing();
    void numberingSharedByTheKinds();
    void documentNumberFits_data();
    void documentNumberFits();
    void priceConditionOfAnArticle();
};

void TestInvoiceStore::savedInvoiceReadsBackEqual()
{
    // TestEnv must outlive the store calls of the test, so it is declared first.
    TestEnv env;
    const Invoice inv = sampleInvoice(7);
    const InvoiceSaveResult saved = InvoiceStore::insert(inv);
    QVERIFY(saved.ok());
    QVERIFY(saved.id > 0);

    InvoiceLoadResult loaded = InvoiceStore::load(7, kYear);
    QCOMPARE(loaded.status, InvoiceStatus::Found);
    // The id is the one header field the store chooses, so it is copied from the save result
    // before the whole headers are compared.
    InvoiceHeader expected = inv.header;
    expected.id = saved.id;
    QCOMPARE(loaded.header, expected);

    const InvoiceRowsResult rows = InvoiceStore::loadRows(7, kYear);
    QCOMPARE(rows.status, InvoiceStatus::Found);
    QCOMPARE(rows.rows.size(), 3);
    for (int i = 0; i < 3; ++i) {
        InvoiceRow r = rows.rows[i];
        // The identity is checked to be positive and then cleared, so that the comparison with the
        // row sent in covers the remaining fields.
        QVERIFY(r.id > 0);
        r.id = 0;
        QCOMPARE(r, inv.rows[i]);
    }
    // The rows must be written in the order of the list, since their identities are what keeps
    // that order later.
    QVERIFY(rows.rows[0].id < rows.rows[1].id && rows.rows[1].id < rows.rows[2].id);

    // The flags as the data file keeps them, the texts as given.
    QCOMPARE(mlstFirstRow("SELECT B_FattRitAcc, B_FattContabilizzata, A_FattSpeseTrasporto, I_NumBolla, A_BollaData "
                          "FROM tb_fatture_main, tb_fatture_descrizione WHERE I_CodDescFattura = ?",
                          {rows.rows[0].id}),
             (QStringList{"-1", "0", "", "0", ""}));

    // Null flags: withholding off, due dates printed.
    TestEnv::exec("UPDATE tb_fatture_main SET B_FattRitAcc = NULL, B_FattStampaScadenze = NULL, "
                  "I_NumPreventivo = NULL");
    // The header is loaded again because the earlier result still holds the values from before the
    // UPDATE. A null quote number reads as 0.
    loaded = InvoiceStore::load(7, kYear);
    QVERIFY(!loaded.header.withholding);
    QVERIFY(loaded.header.printDueDates);
    QCOMPARE(loaded.header.quoteNumber, 0);

    // Number and year must both match. For a missing invoice loadRows() also answers NotFound,
    // rather than Found with an empty list.
    QCOMPARE(InvoiceStore::load(8, kYear).status, InvoiceStatus::NotFound);
    QCOMPARE(InvoiceStore::load(7, kYear + 1).status, InvoiceStatus::NotFound);
    QCOMPARE(InvoiceStore::loadRows(8, kYear).status, InvoiceStatus::NotFound);
}

// The overloads that take a connection must not commit by themselves: the first scope ends without
// commit() and leaves nothing, while the second commits two invoices at once.
void TestInvoiceStore::callersScopeDecidesWhatIsWritten()
{
    TestEnv env;
    DbConn conn;
    DbError err;
    QVERIFY(dbOpen(conn, err));
    {
        // The inner braces matter: the scope rolls back in its destructor, so it has to end before
        // the counts below are taken.
        TransactionScope scope(conn);
        QVERIFY(scope.active());
        QVERIFY(InvoiceStore::insert(conn, sampleInvoice(1)).ok());
        QCOMPARE(InvoiceStore::loadRows(conn, 1, kYear).rows.size(), 3);  // seen inside the scope
    }
    // The insert had reported success, yet header and rows are gone, because success inside a
    // scope is not final until commit().
    QCOMPARE(headerCount(), 0);
    QVERIFY(storedRows().isEmpty());
    {
        // The same connection is used again, which shows that the rollback left it fit for a new
        // transaction.
        TransactionScope scope(conn);
        QVERIFY(InvoiceStore::insert(conn, sampleInvoice(1)).ok());
        QVERIFY(InvoiceStore::insert(conn, sampleInvoice(2)).ok());
        QVERIFY(scope.commit());
    }
    mCloseDb(conn);
    QCOMPARE(headerCount(), 2);
    // Two invoices of three rows each make six.
    QCOMPARE(storedRows().size(), 6);
}

void TestInvoiceStore::failingRowLeavesNothingHalfSaved()
{
    TestEnv env;
    TestEnv::exec(kFailRowInsert);
    Invoice inv = sampleInvoice(1);
    // The last row is the one that fails, so two good rows have already been inserted and must
    // disappear again.
    inv.rows[2].description = QStringLiteral("Guasto");
    const InvoiceSaveResult r = InvoiceStore::insert(inv);
    QCOMPARE(r.status, InvoiceStatus::Failed);
    QVERIFY(r.error.failed());
    // The text raised by the trigger must reach the caller, which shows that the failure is the
    // forced one and not some other error.
    QVERIFY(r.error.strDetails.contains(QStringLiteral("forced")));
    QCOMPARE(headerCount(), 0);
    QVERIFY(storedRows().isEmpty());
}

void TestInvoiceStore::updateRewritesInsertsRenumbersAndDeletes()
{
    TestEnv env;
    QVERIFY(InvoiceStore::insert(sampleInvoice(7)).ok());
    // The posted flag is set through SQL, with -1 as the stored form of true.
    TestEnv::exec("UPDATE tb_fatture_main SET B_FattContabilizzata = -1");
    Invoice inv;
    // Header and rows are loaded rather than built, because update() needs their stored identities
    // to find what to rewrite.
    inv.header = InvoiceStore::load(7, kYear).header;
    inv.rows = InvoiceStore::loadRows(7, kYear).rows;
    // Taken before any change, to compare with after the update that is made to fail.
    const QStringList before = storedRows();
    const qint64 id = inv.header.id;
    // Starts as false, so the true expected below can only come from invoicePosted().
    bool posted = false;
    DbError err;
    {
        DbConn conn;
        QVERIFY(dbOpen(conn, err));
        QVERIFY(invoicePosted(conn, id, posted, err));
        mCloseDb(conn);
    }
    QVERIFY(posted);

    // Remove the second row, change the first, add one, take number 9.
    inv.removedRowIds = {0, inv.rows[1].id};
    // The id had to be copied into removedRowIds before this line, since removing the entry shifts
    // the later rows down. The 0 in that list belongs to no stored row, and the update must
    // succeed in spite of it.
    inv.rows.removeAt(1);
    inv.rows[0].description = QStringLiteral("Vite lunga");
    // This row has no identity yet, so it is inserted, whereas the loaded ones are rewritten in
    // place.
    inv.rows << rowOf(kRowFreeArticle, "", "Dado", "2,00", "1,00", "", "2,00");
    inv.header.number = 9;
    inv.header.total = QStringLiteral("400,00");
    inv.header.posted = false;                      // kept: the posting stays
    inv.header.dispatchAddress = QStringLiteral("Altrove");  // kept on an "ACC"
    inv.header.quoteNumber = 0;                     // kept

    // A failing delete leaves everything as it was.
    TestEnv::exec(kFailRowDelete);
    // The update must delete a row and the trigger forbids it, so neither the new total, the new
    // number nor the changed description may remain.
    QCOMPARE(InvoiceStore::update(inv).status, InvoiceStatus::Failed);
    QCOMPARE(storedRows(), before);
    QCOMPARE(InvoiceStore::load(7, kYear).header.total, QStringLiteral("356,74"));
    // Without this the next update would fail in the same way.
    TestEnv::exec("DROP TRIGGER fail_delete");

    // The same invoice is sent a second time and now goes through, so the trigger alone had
    // stopped it.
    const InvoiceSaveResult r = InvoiceStore::update(inv);
    QVERIFY(r.ok());
    // The number went from 7 to 9 but the identity stays: an update finds its header by id, not by
    // number.
    QCOMPARE(r.id, id);
    // The comment row was not edited, yet it carries number 9 too, because renumbering must reach
    // the kept rows as well. "Dado" comes last as it has the newest identity.
    QCOMPARE(storedRows(), (QStringList{"9|2026|SART|Vite lunga", "9|2026|COMM|Consegna al piano",
                                        "9|2026|NART|Dado"}));
    const InvoiceHeader h = InvoiceStore::load(9, kYear).header;
    QCOMPARE(h.id, id);
    QCOMPARE(h.total, QStringLiteral("400,00"));
    // The header was sent with posted as false, so a save from an invoice loaded earlier cannot
    // undo a posting.
    QVERIFY(h.posted);
    QCOMPARE(h.dispatchAddress, QStringLiteral("Casella 9"));
    QCOMPARE(h.quoteNumber, 12);
    // After renumbering nothing answers to the old number any more.
    QCOMPARE(InvoiceStore::load(7, kYear).status, InvoiceStatus::NotFound);

    // An "IMM" keeps its delivery columns and the weight flag instead.
    QVERIFY(InvoiceStore::insert(sampleInvoice(10, QStringLiteral("IMM"))).ok());
    // Only the header is filled in, so this update carries no rows and tests the header columns
    // alone.
    Invoice imm;
    imm.header = InvoiceStore::load(10, kYear).header;
    imm.header.deliveryAddress = QStringLiteral("Altrove");
    imm.header.sumQuantitiesIntoWeight = false;
    imm.header.dispatchAddress = QStringLiteral("Nuova casella");
    QVERIFY(InvoiceStore::update(imm).ok());
    const InvoiceHeader ih = InvoiceStore::load(10, kYear).header;
    // The reverse of the "ACC" case: here the delivery address sent is ignored and the dispatch
    // address is written. Which columns an update leaves alone depends on the kind.
    QCOMPARE(ih.deliveryAddress, QStringLiteral("Via Dest 2"));
    QVERIFY(ih.sumQuantitiesIntoWeight);
    QCOMPARE(ih.dispatchAddress, QStringLiteral("Nuova casella"));
}

void TestInvoiceStore::updateOfWhatIsGoneWritesNothing()
{
    TestEnv env;
    const InvoiceSaveResult saved = InvoiceStore::insert(sampleInvoice(7));
    Invoice gone = sampleInvoice(8);
    // An id beyond the one just saved matches no header. The answer must be NotFound, which
    // callers can tell from a Failed caused by the database.
    gone.header.id = saved.id + 100;
    QCOMPARE(InvoiceStore::update(gone).status, InvoiceStatus::NotFound);
    Invoice inv = sampleInvoice(7);

    // A row deleted meanwhile: nothing of the update stays.
    inv.header.id = saved.id;
    inv.header.total = QStringLiteral("1,00");
    // The loaded rows carry their identities, so update() treats them as rows to rewrite; the
    // third one is deleted behind its back on the next line.
    inv.rows = InvoiceStore::loadRows(7, kYear).rows;
    TestEnv::exec("DELETE FROM tb_fatture_descrizione WHERE I_CodDescFattura = ?", {inv.rows[2].id});
    // The changed row stands before the missing one, so its new text would survive if the update
    // stopped halfway without rolling back.
    inv.rows[0].description = QStringLiteral("Cambiata");
    QCOMPARE(InvoiceStore::update(inv).status, InvoiceStatus::NotFound);
    QCOMPARE(InvoiceStore::load(7, kYear).header.total, QStringLiteral("356,74"));
    // The first row still reads "Vite": both the header change and this row change were undone.
    QCOMPARE(storedRows(), (QStringList{"7|2026|SART|Vite", "7|2026|NART|Staffa"}));
}

void TestInvoiceStore::numberingSharedByTheKinds()
{
    TestEnv env;
    DbError textErr;
    // With no invoices stored the sequence starts at 1.
    QCOMPARE(nextInvoiceNumberText(kYear, textErr), QStringLiteral("1"));
    for (int n = 1; n <= 5; ++n)
        QVERIFY(InvoiceStore::insert(sampleInvoice(n)).ok());
    Invoice dif = sampleInvoice(6, QStringLiteral("DIF"));
    // Invoice 6 is dated 10/03 while 1 to 5 keep 05/03; the date checks below depend on this gap.
    dif.header.day = QStringLiteral("10");
    QVERIFY(InvoiceStore::insert(dif).ok());
    Invoice otherYear = sampleInvoice(40);
    // Number 40 belongs to the year before. If years were mixed, the next number would be 41
    // instead of 7.
    otherYear.header.year = kYear - 1;
    QVERIFY(InvoiceStore::insert(otherYear).ok());
    QCOMPARE(nextInvoiceNumberText(kYear, textErr), QStringLiteral("7"));
    QVERIFY(!textErr.failed());

    DbConn conn;
    DbError err;
    QVERIFY(dbOpen(conn, err));
    // One result object serves all the calls below, so a check that passes must also clear what
    // the previous one reported.
    NumberingCheck check;
    // A new invoice with a taken number gets the proposal.
    QVERIFY(invoiceNumberTaken(conn, kYear, 3, std::nullopt, check, err));
    QVERIFY(check.blnApplies);
    // Passing std::nullopt means the invoice is not stored yet; only then does the message come
    // with a proposal, here 7, one above the highest number of the year.
    QCOMPARE(check.intMessage, InvoiceMessage::kNumberTakenProposal);
    QCOMPARE(check.strProposal, QStringLiteral("7"));
    QVERIFY(invoiceNumberTaken(conn, kYear, 40, std::nullopt, check, err));
    // Number 40 is taken only in the other year, so it is free in this one.
    QVERIFY(!check.blnApplies);
    // A stored invoice is not its own duplicate; another's number is taken.
    const qint64 id3 = InvoiceStore::load(conn, 3, kYear).header.id;
    QVERIFY(invoiceNumberTaken(conn, kYear, 3, id3, check, err));
    QVERIFY(!check.blnApplies);
    QVERIFY(invoiceNumberTaken(conn, kYear, 4, id3, check, err));
    QVERIFY(check.blnApplies);
    // For an invoice already stored the message is the plain one, without a proposed number.
    QCOMPARE(check.intMessage, InvoiceMessage::kNumberTaken);

    // Dates: only the invoice with the next lower number counts.
    QVERIFY(invoiceDateBeforePrevious(conn, kYear, 7, invoiceDate("10", "03", kYear), check, err));
    QVERIFY(!check.blnApplies);  // the same day passes
    // Day and month may be typed without a leading zero. 9 March comes before the 10 March of
    // invoice 6, so the check applies.
    QVERIFY(invoiceDateBeforePrevious(conn, kYear, 7, invoiceDate("9", "3", kYear), check, err));
    QVERIFY(check.blnApplies);
    QCOMPARE(check.intMessage, InvoiceMessage::kDateBeforePrevious);
    QCOMPARE(check.datPrevious, QDate(kYear, 3, 10));
    QVERIFY(invoiceDateBeforePrevious(conn, kYear, 6, invoiceDate("05", "03", kYear), check, err));
    QVERIFY(!check.blnApplies);  // a later invoice 6 is not looked at from 6 itself
    // Starts as true, so the false expected below must be written by the call.
    bool posted = true;
    QVERIFY(invoicePosted(conn, id3, posted, err));
    QVERIFY(!posted);
    mCloseDb(conn);
}

// A sales document's number as typed: digits only, at most 2147483647 (the
// register's print and delete read it in 32 bits); one too long for any
// whole number is refused too.
void TestInvoiceStore::documentNumberFits_data()
{
    // The column names and types must match the QFETCH lines of documentNumberFits().
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("fits");
    QTest::newRow("one") << "1" << true;
    QTest::newRow("blanks around") << " 12 " << true;
    // The largest signed 32-bit value is accepted and the next one, 2147483648, is refused, which
    // pins the limit from both sides.
    QTest::newRow("largest") << "2147483647" << true;
    QTest::newRow("one beyond") << "2147483648" << false;
    // Twenty nines exceed even an unsigned 64-bit number, so the conversion itself fails and that
    // failure must count as a refusal.
    QTest::newRow("beyond any whole number") << "99999999999999999999" << false;
    QTest::newRow("letters") << "12a" << false;
    QTest::newRow("minus") << "-1" << false;
    QTest::newRow("empty") << "" << false;
}

void TestInvoiceStore::documentNumberFits()
{
    QFETCH(QString, typed);
    QFETCH(bool, fits);
    QCOMPARE(blnDocumentNumberFits(typed), fits);
}

void TestInvoiceStore::priceConditionOfAnArticle()
{
    TestEnv env;
    TestEnv::exec("INSERT INTO tb_listini_base (A_CodListino, A_CodArticolo, A_LisPrezzoListino, A_LisRibasso, "
                  "A_LisSconto1, A_LisSconto2, A_LisSconto3, A_LisPrezzo) VALUES "
                  "('L1', 'A01', '10,00', '2,00', '10', '', '', '7,20')");
    // The net price in the list follows from the other columns: 10,00 less 2,00 is 8,00, and 10%
    // off that is 7,20. The price texts are returned as stored.
    const PriceConditionResult found = InvoiceStore::priceCondition(QStringLiteral("L1"), QStringLiteral("A01"));
    QCOMPARE(found.status, InvoiceStatus::Found);
    QCOMPARE((QStringList{found.listPrice, found.markdown, found.netPrice}),
             (QStringList{"10,00", "2,00", "7,20"}));
    QCOMPARE(InvoiceStore::priceCondition(QStringLiteral("L2"), QStringLiteral("A01")).status,
             InvoiceStatus::NotFound);
    // An empty list code or article code is an ordinary NotFound, not a failure.
    QCOMPARE(InvoiceStore::priceCondition(QString(), QStringLiteral("A01")).status, InvoiceStatus::NotFound);
    QCOMPARE(InvoiceStore::priceCondition(QStringLiteral("L1"), QString()).status, InvoiceStatus::NotFound);
}

// The guiless main creates a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestInvoiceStore)
#include "tst_invoicestore.moc"
