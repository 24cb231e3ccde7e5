// The purchase document store: the next protocol, the checks before a save,
// the row written whole, rewritten by its identity and read back, and the
// journal's purchase row and the wizard's meeting on one protocol.
#include "accounting/data/journalstore.h"
#include "core/db.h"
#include "core/numbering.h"
#include "purchases/data/purchasestore.h"
#include "testharness.h"
#include "../purchaseregistration.h"

#include <QTest>

namespace {

// The SQL in journalHoldsProtocol writes 2025 and 2024 out, so it has to follow a change of this
// value.
constexpr int kYear = 2025;

// A filled invoice that the tests alter field by field. insertWritesWholeRow lists these same
// values as stored texts, and other tests look for some of them, so a change here must be repeated
// there.
PurchaseRow document(qint64 protocol, const char *day = "05", const char *month = "03")
{
    PurchaseRow r;
    r.protocol = protocol;
    r.day = QString::fromLatin1(day);
    r.month = QString::fromLatin1(month);
    r.year = kYear;
    // The apostrophe, like the one in the supplier's name, would break a statement that pasted the
    // value into its SQL instead of binding it.
    r.documentNumber = QStringLiteral("A'1");
    r.docDay = QStringLiteral("01");
    r.docMonth = QStringLiteral("03");
    r.docYear = QStringLiteral("2025");
    r.supplier = {QStringLiteral("42"), QStringLiteral("Dell'orto srl"), QStringLiteral("Via Roma 1"),
                  QStringLiteral("00100"), QStringLiteral("Roma"), QStringLiteral("RM"), QStringLiteral("06 1"),
                  QStringLiteral("DLLRTO80A01H501X")};
    r.paymentCode = QStringLiteral("RB30");
    r.paymentDescription = QStringLiteral("Ri.ba. 30 gg");
    r.bankCode = 3;
    r.bank = QStringLiteral("Banca Uno - Ag. Centro");
    r.abi = QStringLiteral("01234");
    r.cab = QStringLiteral("05678");
    r.account = QStringLiteral("000111");
    r.cin = QStringLiteral("X");
    r.countryCode = QStringLiteral("IT");
    r.checkDigits = QStringLiteral("60");
    r.vatCode = QStringLiteral("22");
    r.vatDescription = QStringLiteral("Iva 22%");
    r.vatRate = QStringLiteral("22");
    r.notes = QStringLiteral("prima seconda");
    // Only the first slot is filled. The others stay empty and must come out as empty texts, which
    // insertWritesWholeRow and loadReadsBack both check.
    r.vatSlots[0] = {QStringLiteral("1.000,00"), QStringLiteral("22"), QStringLiteral("Iva 22%"),
                     QStringLiteral("220,00"), QString()};
    r.taxableTotal = QStringLiteral("1.000,00");
    r.vatTotal = QStringLiteral("220,00");
    r.outOfScopeTotal = QStringLiteral("0,00");
    r.total = QStringLiteral("1.220,00");
    r.blnWithholding = true;
    // Written without a grouping point, unlike the totals above, which is also the form
    // storedBase() gives.
    r.withholdingBase = QStringLiteral("1000,00");
    r.withholdingRate = QStringLiteral("20,00");
    r.withholdingAmount = QStringLiteral("200,00");
    r.netToPay = QStringLiteral("1.020,00");
    r.kind = QStringLiteral("FATT");
    return r;
}

// Runs work on a connection of its own.
template <typename Work>
auto onConn(Work &&work)
{
    DbConn conn;
    DbError err;
    // QVERIFY returns from its function without a value, so it cannot be used in a helper that
    // returns one. qFatal stops the run instead.
    if (!dbOpen(conn, err))
        qFatal("data file not opened");
    // The result is kept in a local because the connection is closed before it is returned. Work
    // must therefore return a value, and one that does not need the open connection.
    auto r = work(conn);
    mCloseDb(conn);
    return r;
}

// Returns the identity the insert reports and leaves the status unchecked, so a test that depends
// on the row has to see it through the identity or a later read.
qint64 save(const PurchaseRow &r)
{
    return onConn([&](const DbConn &c) { return PurchaseStore::insert(c, r); }).id;
}

// The stored columns of the document of that identity, as texts.
QStringList rowOf(qint64 id)
{
    // SELECT * gives the columns in table order, and the tests pick them by position, so a column
    // added in the middle of the table shifts the indexes they use. Index 0 is the identity.
    return mlstFirstRow(QStringLiteral("SELECT * FROM tb_documenti_acquisto WHERE I_CodDocumento = ?"), {id});
}

// The whole table as one text, empty when there are no rows. Comparing it before and after a call
// shows that nothing at all was written.
QString rowsOfTable() { return mstrRowsOf(QStringLiteral("SELECT * FROM tb_documenti_acquisto")); }

} // namespace

class TestPurchaseStore : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init before and cleanup after each test function, so each one starts on an
    // environment of its own and the protocols can be used again.
    void init() { m_env = std::make_unique<TestEnv>(); }
    void cleanup() { m_env.reset(); }

    void nextProtocolOfTheYear();
    void protocolChecks();
    void insertWritesWholeRow();
    void updateByIdentity();
    void failedBeginIsNotSaved();
    void loadReadsBack();
    void journalHoldsProtocol();
    void journalAndWizardShareTheRow();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestPurchaseStore::nextProtocolOfTheYear()
{
    DbError err;
    // Opens a connection for each call but shares the one err above, which is why the failure at
    // the end can be read from it.
    const auto next = [&](int year) {
        return onConn([&](const DbConn &c) { return PurchaseStore::nextProtocol(c, year, err); });
    };
    QCOMPARE(next(kYear), QStringLiteral("1"));
    // Leaves 3 and 4 free on purpose: the next protocol is the highest plus one, 6, and not the
    // first gap.
    for (qint64 p : {1, 2, 5})
        save(document(p));
    // Protocol 40 belongs to the year before and must not lift this year's 6, while its own year
    // goes on to 41. It is a credit note, so both kinds count in one sequence.
    PurchaseRow other = document(40);
    other.year = kYear - 1;
    other.kind = QStringLiteral("NOTA");
    save(other);
    QCOMPARE(next(kYear), QStringLiteral("6"));
    QCOMPARE(next(kYear - 1), QStringLiteral("41"));
    // With the table renamed the read itself fails. That gives an empty text with err set, which a
    // caller can tell from the "1" of an empty year.
    TestEnv::exec("ALTER TABLE tb_documenti_acquisto RENAME TO tb_altro");
    QCOMPARE(next(kYear), QString());
    QVERIFY(err.failed());
}

// The sequence's checks on purchase documents: taken by another document
// of the year (not by the document itself, not in another year) with the
// next protocol proposed in 282 or 281 when modifying; the previous protocol
// is the next lower stored one, compared as dates.
void TestPurchaseStore::protocolChecks()
{
    // The dates matter as much as the numbers: protocol 3 is of 10 March and protocol 7 of 20
    // April, and the date checks at the end are measured against them.
    const qint64 id = save(document(3, "10", "03"));
    save(document(7, "20", "04"));
    PurchaseRow other = document(9);
    other.year = kYear - 1;
    save(other);
    // Names the table and the row being edited, so that a document does not find its own protocol
    // taken.
    const NumberedDocument self{QStringLiteral("tb_documenti_acquisto"), id};
    // A null edited stands for a new document. A false return means that the read failed, not that
    // the number is free, so it stops the run.
    const auto taken = [&](qint64 p, const NumberedDocument *edited) {
        return onConn([&](const DbConn &c) {
            NumberingCheck out;
            DbError err;
            if (!documentNumberTaken(c, purchaseProtocolNumbering(), kYear, p, edited, out, err))
                qFatal("read failed");
            return out;
        });
    };
    const NumberingCheck t = taken(3, nullptr);
    QVERIFY(t.blnApplies);
    // A new document gets 282, and the proposal is the year's highest protocol, 7, plus one.
    QCOMPARE(t.intMessage, 282);
    QCOMPARE(t.strProposal, QStringLiteral("8"));
    QVERIFY(!taken(3, &self).blnApplies);
    // Editing document 3 and giving it 7 collides with another row, and the message is then 281.
    QCOMPARE(taken(7, &self).intMessage, 281);
    // Protocol 9 is held only in the year before, so it is free in this one.
    QVERIFY(!taken(9, nullptr).blnApplies);

    const auto earlier = [&](qint64 p, int day, int month) {
        return onConn([&](const DbConn &c) {
            NumberingCheck out;
            DbError err;
            if (!documentDateBeforePrevious(c, purchaseProtocolNumbering(), kYear, p, QDate(kYear, month, day), out,
                                            err))
                qFatal("read failed");
            return out;
        });
    };
    // The next lower protocol stored before 5 is 3, dated 10 March. The same day is allowed, and
    // only an earlier one, such as 9 March in the next check, is reported.
    QVERIFY(!earlier(5, 10, 3).blnApplies);
    QCOMPARE(earlier(5, 9, 3).intMessage, 283);
    // The protocol before 8 is 7, of 20 April, so 19 April is too early even though protocol 3 is
    // older still.
    QVERIFY(earlier(8, 19, 4).blnApplies);
    // No lower protocol is stored in the year, so there is nothing to compare with and even 1
    // January passes.
    QVERIFY(!earlier(2, 1, 1).blnApplies);
}

void TestPurchaseStore::insertWritesWholeRow()
{
    const qint64 id = save(document(6));
    QVERIFY(id > 0);
    const QStringList r = rowOf(id);
    QCOMPARE(r.size(), 60);
    // The identity is skipped because the database assigns it. The VAT slots are stored by column
    // and not slot by slot: three taxables and their total, then three rates, then three
    // descriptions. A true flag is stored as -1, and the posted flag of a new row is 0.
    QCOMPARE(r.mid(1),
             QStringList({"6", "05", "03", "2025", "A'1", "01", "03", "2025", "", "", "42", "Dell'orto srl",
                          "Via Roma 1", "00100", "Roma", "RM", "06 1", "DLLRTO80A01H501X", "RB30", "Ri.ba. 30 gg", "3",
                          "Banca Uno - Ag. Centro", "01234", "05678", "000111", "X", "22", "Iva 22%", "22", "",
                          "prima seconda", "1.000,00", "", "", "1.000,00", "22", "", "", "Iva 22%", "", "", "", "", "",
                          "220,00", "", "", "220,00", "0,00", "1.220,00", "-1", "1000,00", "20,00", "200,00",
                          "1.020,00", "FATT", "0", "IT", "60"}));
}

// The rewrite finds the row by its identity with its protocol when opened:
// kind, posted flag and identity stay, the reason is emptied, the protocol
// may change; a row gone (or of another identity) is NotFound, nothing
// written.
void TestPurchaseStore::updateByIdentity()
{
    const qint64 id = save(document(6));
    const qint64 other = save(document(8));
    // Sets the posted flag and fills both reason columns, which an insert leaves at 0 and empty.
    // Without this the test could not tell a column that was kept or emptied from one never
    // touched.
    TestEnv::exec("UPDATE tb_documenti_acquisto SET B_DocContabilizzato = -1, A_CodCausale = 'X', "
                  "A_DocCausale = 'Y' WHERE I_CodDocumento = ?",
                  {id});
    // The new protocol travels in the row, 7, while the last argument of update is the one the
    // document was opened with, 6. Both are needed, the second to find the row.
    PurchaseRow r = document(7);
    r.kind = QStringLiteral("NOTA");
    r.bankCode = 0;
    r.blnWithholding = false;
    r.notes = QStringLiteral("nuova");
    const PurchaseSaveResult res = onConn([&](const DbConn &c) { return PurchaseStore::update(c, r, id, 6); });
    QVERIFY(res.ok());
    const QStringList row = rowOf(id);
    QCOMPARE(row.at(1), QStringLiteral("7"));
    QCOMPARE(row.at(9), QString());   // A_CodCausale
    QCOMPARE(row.at(10), QString());  // A_DocCausale
    // No bank is stored as "0", not as an empty text.
    QCOMPARE(row.at(21), QStringLiteral("0"));
    QCOMPARE(row.at(31), QStringLiteral("nuova"));
    QCOMPARE(row.at(51), QStringLiteral("0"));
    // The row passed in says "NOTA", yet the stored kind stays.
    QCOMPARE(row.at(56), QStringLiteral("FATT"));
    QCOMPARE(row.at(57), QStringLiteral("-1"));
    QCOMPARE(rowOf(other).at(1), QStringLiteral("8"));

    // Taken after the successful rewrite, as the reference for the two refused ones that follow.
    const QString before = rowsOfTable();
    // The protocol it was opened with no longer matches, nor another identity.
    QCOMPARE(onConn([&](const DbConn &c) { return PurchaseStore::update(c, r, id, 6); }).status,
             PurchaseStatus::NotFound);
    PurchaseRow free = r;
    // Since 9 is free, the refusal can only come from the identity: the other document holds 8 and
    // not the 7 it is said to have been opened with.
    free.protocol = 9;  // a protocol no document holds
    QCOMPARE(onConn([&](const DbConn &c) { return PurchaseStore::update(c, free, other, 7); }).status,
             PurchaseStatus::NotFound);
    QCOMPARE(rowsOfTable(), before);
}

// A transaction that cannot begin is reported, never taken as saved.
void TestPurchaseStore::failedBeginIsNotSaved()
{
    const PurchaseSaveResult r = onConn([&](const DbConn &c) {
        // Opens a transaction first on the same connection, so that the one insert wants to begin
        // is refused.
        c->beginTrans();
        const PurchaseSaveResult out = PurchaseStore::insert(c, document(6));
        // Ends the outer transaction here, before onConn closes the connection.
        c->rollbackTrans();
        return out;
    });
    QVERIFY(!r.ok());
    QCOMPARE(rowsOfTable(), QString());
}

void TestPurchaseStore::loadReadsBack()
{
    const PurchaseRow written = document(6);
    const qint64 id = save(written);
    // Sets two columns to NULL, which an insert of this row does not leave there, to check that
    // load turns them into empty texts. A_DocAlIva2 is the rate of the second slot, vatSlots[1].
    TestEnv::exec("UPDATE tb_documenti_acquisto SET A_DocNote = NULL, A_DocAlIva2 = NULL WHERE I_CodDocumento = ?",
                  {id});
    const PurchaseLoadResult r = onConn([&](const DbConn &c) { return PurchaseStore::load(c, id, 6, kYear); });
    QCOMPARE(r.status, PurchaseStatus::Found);
    // A reference into r, so r has to live as long as l is used.
    const PurchaseRow &l = r.loaded.row;
    QCOMPARE(l.supplier.name, written.supplier.name);
    QCOMPARE(l.supplier.vatNumber, written.supplier.vatNumber);
    QCOMPARE(l.bankCode, 3);
    QCOMPARE(l.checkDigits, QStringLiteral("60"));
    QCOMPARE(l.notes, QString());
    QCOMPARE(l.vatSlots[0].taxable, QStringLiteral("1.000,00"));
    QCOMPARE(l.vatSlots[1].rate, QString());
    QVERIFY(l.blnWithholding);
    QCOMPARE(l.withholdingBase, QStringLiteral("1000,00"));
    QCOMPARE(l.kind, QStringLiteral("FATT"));
    QVERIFY(!r.loaded.blnPosted);

    // Each triple has one wrong key and two right ones: identity, then year, then protocol. Load
    // must match all three, so that a row changed since it was listed is not opened as the old
    // one.
    for (const auto &[identity, protocol, year] :
         {std::tuple<qint64, qint64, int>{id + 1, 6, kYear}, {id, 6, kYear - 1}, {id, 7, kYear}})
        QCOMPARE(onConn([&](const DbConn &c) { return PurchaseStore::load(c, identity, protocol, year); }).status,
                 PurchaseStatus::NotFound);
}

// An "AC" registration of supplier 43 at protocol 9 and an "NF" one of 42 at
// 11, without purchase rows: an invoice of 42 may take neither, a credit
// note of 42 may take 11.
void TestPurchaseStore::journalHoldsProtocol()
{
    // Only the group of type 'f' holds suppliers. The second group is there so that an account
    // with a supplier's number can appear outside it.
    TestEnv::exec("INSERT INTO tb_gruppi (A_CodGruppo, A_GruppoDescrizione, A_GruppoTipo) VALUES "
                  "('FOR', 'fornitori', 'f'), ('COS', 'costi', '')");
    // The movement is written 'ac' in one row and 'AC' in another, since its case must not matter.
    // Registration 3 puts protocol 12 in another year.
    TestEnv::exec("INSERT INTO tb_prima_nota_main (I_NumRegistrazione, N_RegAnno, N_RegNumProtocollo, "
                  "A_RegCausaleContMovimento) VALUES (1, 2025, 9, 'ac'), (2, 2025, 11, 'NF'), (3, 2024, 12, 'AC')");
    // Account 42 of registration 1 is a cost and must not pass for supplier 42. In registration 2
    // the supplier is stored as '042' and still has to match "42".
    TestEnv::exec("INSERT INTO tb_prima_nota_descrizione (I_NumRegistrazione, N_RegAnno, A_CodGruppo, A_CodConto) "
                  "VALUES (1, 2025, 'FOR', '43'), (1, 2025, 'COS', '42'), (2, 2025, 'FOR', '042'), "
                  "(3, 2024, 'FOR', '43')");
    // True means that the journal holds the protocol for some other document, so the one with this
    // supplier and kind may not take it.
    const auto held = [&](qint64 p, const char *supplier, const char *kind) {
        return onConn([&](const DbConn &c) {
            bool b = false;
            DbError err;
            if (!PurchaseStore::protocolOfJournal(c, kYear, p, QString::fromLatin1(supplier),
                                                  QString::fromLatin1(kind), b, err))
                qFatal("read failed");
            return b;
        });
    };
    QVERIFY(held(9, "42", "FATT"));
    // The supplier is the same, but the registration is a credit note, so the invoice is kept out.
    QVERIFY(held(11, "42", "FATT"));
    QVERIFY(!held(11, "42", "NOTA"));
    // Supplier and kind both agree with the registration, so this is the document it stands for
    // and the protocol is open to it. With another kind, in the next check, it is held again.
    QVERIFY(!held(9, "43", "FATT"));
    QVERIFY(held(9, "43", "NOTA"));
    QVERIFY(!held(12, "42", "FATT"));  // another year
    // No registration has protocol 5, so nothing holds it.
    QVERIFY(!held(5, "42", "FATT"));
}

// A row written by an "AC" registration, rewritten by the wizard, keeps its
// kind and gains bank, notes and withholding; the registration saved again
// updates that one row and leaves them.
void TestPurchaseStore::journalAndWizardShareTheRow()
{
    TestEnv::exec("INSERT INTO tb_causali_contabili_main (A_CodCausale, A_CauDescrizione, A_CauMovimento) "
                  "VALUES ('1', 'Fattura acquisto', 'ac')");
    TestEnv::exec("INSERT INTO tb_gruppi (A_CodGruppo, A_GruppoDescrizione, A_GruppoTipo) VALUES "
                  "('FOR', 'fornitori', 'f'), ('COS', 'costi', '')");
    const JournalEntry e = purchaseRegistration(kYear);
    const PurchaseSupplier s = document(6).supplier;
    QVERIFY(JournalStore::insert(DbConn(), e, s).ok());
    // The registration has just written the only row of the table, so no condition is needed to
    // find its identity.
    const qint64 id = TestEnv::query("SELECT I_CodDocumento FROM tb_documenti_acquisto").number(0, 0);

    PurchaseRow r = document(6);
    // Differs from the kind the registration stored, to show that the wizard's rewrite does not
    // carry it over.
    r.kind = QStringLiteral("NOTA");
    QVERIFY(onConn([&](const DbConn &c) { return PurchaseStore::update(c, r, id, 6); }).ok());
    const JournalLoadResult loaded = onConn([](const DbConn &c) { return JournalStore::load(c, 1, kYear); });
    QCOMPARE(loaded.status, JournalStatus::Found);
    JournalEntry stored = loaded.loaded.entry;
    // A changed number proves that the second save reached the purchase row. Without it, a save
    // that skipped the row would look the same.
    stored.documentNumber = QStringLiteral("A2");
    const JournalSaveResult again = JournalStore::update(DbConn(), stored, s);
    QVERIFY2(again.ok(), qPrintable(QString::number(int(again.status)) + again.error.strDetails));
    // Still one row: the registration found the wizard's row again and did not add a second one
    // for the same protocol.
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_documenti_acquisto").number(0, 0), 1);
    const QStringList row = rowOf(id);
    // The document number comes from the second registration and the kind from the first. Bank,
    // notes, withholding flag and base come from the wizard, and the registration must not blank
    // them.
    QCOMPARE(row.at(5), QStringLiteral("A2"));
    QCOMPARE(row.at(56), QStringLiteral("FATT"));
    QCOMPARE(row.at(21), QStringLiteral("3"));
    QCOMPARE(row.at(31), QStringLiteral("prima seconda"));
    QCOMPARE(row.at(51), QStringLiteral("-1"));
    QCOMPARE(row.at(52), QStringLiteral("1000,00"));
}

QTEST_GUILESS_MAIN(TestPurchaseStore)
#include "tst_purchasestore.moc"
