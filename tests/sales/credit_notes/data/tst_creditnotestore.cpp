// The storage and numbering of the credit notes: header and rows written
// together or not at all and read back as written, a stored note rewritten
// by its identity (year and posted flag kept), its number sequence of its
// own, and the checks of number and date before a save.
#include "core/db.h"
#include "sales/credit_notes/data/creditnotenumbering.h"
#include "sales/credit_notes/data/creditnotestore.h"
#include "salesfixtures.h"
#include "testharness.h"

#include <QTest>

namespace {

// Year given to the fixtures by default. Notes and rows are looked up by number and year together,
// so several tests also write a note or row under kYear - 1 to show that an equal number in
// another year stays apart.
constexpr int kYear = 2025;

// The amount is taken as text and not worked out from quantity and price, so the caller has to
// pass one that fits: 1,50 x 2,23 = 3,345 is passed below as 3,35.
CreditNoteRow rowOf(const QString &kind, const QString &code, const QString &desc, const QString &qty,
                    const QString &price, const QString &amount)
{
    CreditNoteRow r = mSalesRow<CreditNoteRow>(kind, code, desc, qty, price);
    r.amount = amount;
    return r;
}

// A credit note with every column set to a value of its own.
CreditNote sampleNote(qint64 number, const QString &day = QStringLiteral("05"),
                      const QString &month = QStringLiteral("03"), int year = kYear)
{
    // Identity and posted flag stay at their defaults here: a test that needs an id takes it from
    // the result of insert.
    CreditNote n;
    CreditNoteHeader &h = n.header;
    h.number = number;
    h.day = day;
    h.month = month;
    h.year = year;
    h.reasonCode = QStringLiteral("R");
    h.reason = QStringLiteral("Reso");
    h.customerId = 42;
    h.customerName = QStringLiteral("Rossi spa");
    h.customerAddress = QStringLiteral("Via Roma 1");
    h.customerPostcode = QStringLiteral("00100");
    h.customerTown = QStringLiteral("Roma");
    h.customerProvince = QStringLiteral("Rm");
    h.customerPhone = QStringLiteral("06 123");
    h.customerVatNumber = QStringLiteral("01234567890");
    h.paymentCode = QStringLiteral("RD");
    h.payment = QStringLiteral("Rimessa diretta");
    h.bankId = 4;
    h.bank = QStringLiteral("Banca uno - Ag. centro");
    h.bankAbi = QStringLiteral("01234");
    h.bankCab = QStringLiteral("05678");
    h.bankAccount = QStringLiteral("000111");
    h.bankCin = QStringLiteral("X");
    h.vatCode = QStringLiteral("22");
    h.vatDescription = QStringLiteral("Iva 22%");
    h.orderReference = QStringLiteral("Ordine 9");
    // The amounts agree with each other: 1.030,00 + 2,00 + 1,50 = 1.033,50 taxable, 22% of it is
    // 227,37, together 1.260,87, and less the withholding of 206,00 that leaves 1.054,87 to pay.
    // The rows add up to 33,35 instead, which does no harm because the store is expected to hand
    // back texts, not to recompute them.
    h.goodsTotal = QStringLiteral("1.030,00");
    h.bankExpenses = QStringLiteral("2,00");
    h.transportExpenses = QStringLiteral("1,50");
    h.vat.vatSlots[0] = {QStringLiteral("22,00"), QStringLiteral("1.033,50"), QStringLiteral("22,00"),
                         QStringLiteral("227,37")};
    h.vat.taxableTotal = QStringLiteral("1.033,50");
    h.vat.vatTotal = QStringLiteral("227,37");
    h.total = QStringLiteral("1.260,87");
    h.priceListCode = QStringLiteral("L1");
    h.dispatchAddress = QStringLiteral("Via Invio 3");
    h.dispatchPostcode = QStringLiteral("10100");
    h.dispatchTown = QStringLiteral("Torino");
    h.dispatchProvince = QStringLiteral("To");
    h.withholding = true;
    // Written without the thousands separator that goodsTotal has. The read-back compares text, so
    // a store that reformatted amounts would fail on this value.
    h.withholdingBase = QStringLiteral("1030,00");
    h.withholdingRate = QStringLiteral("20,00");
    h.withholdingAmount = QStringLiteral("206,00");
    h.netToPay = QStringLiteral("1.054,87");
    h.customerTaxCode = QStringLiteral("RSSMRA");
    h.bankCountryCode = QStringLiteral("IT");
    h.bankCheckDigits = QStringLiteral("60");
    // The order matters to the tests: index 1 is the row that the update removes, and the comment
    // row comes last so that a trigger refusing it strikes at the end of the insert.
    n.rows = {rowOf(kRowArticle, "A1", "Articolo uno", "3,00", "10,00", "30,00"),
              rowOf(kRowFreeArticle, "", "Reso imballi", "1,50", "2,23", "3,35"),
              rowOf(kRowComment, "", "Nota", "", "", "")};
    return n;
}

// Reads the table directly instead of through the store, so an error in loadRows can't hide one in
// the writing. Each row becomes "id|description|quantity|kind"; the update test replaces and
// compares parts of that text, so the column order here must stay as it is.
QStringList storedRows(qint64 number, int year = kYear)
{
    const DbRows r = TestEnv::query("SELECT I_CodDescNotaCredito, A_DescNotCrArticolo, A_DescNotCrQuantita, "
                                    "A_DescNotCrTipoArticolo FROM tb_notecredito_descrizione "
                                    "WHERE I_NumNotaCredito = ? AND N_NotCrAnno = ? ORDER BY I_CodDescNotaCredito",
                                    {number, year});
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i)
        out << QStringList{r.text(0, i), r.text(1, i), r.text(2, i), r.text(3, i)}.join('|');
    return out;
}

} // namespace

// Each slot creates a TestEnv of its own, and some queries have no WHERE clause or expect a count
// of 0. They hold only while the tables start out empty.
class TestCreditNoteStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void insertReadsBackAsWritten();
    void updateByIdentityKeepsYearAndPosted();
    void updateOfAVanishedNoteOrRowWritesNothing();
    void failingRowRollsEverythingBack();
    void rowsLoadInIdentityOrder();
    void numbering();
    void numberTakenAndDate();
};

// Checks the insert from two sides: through load and loadRows, and through raw columns that show
// how flags are stored.
void TestCreditNoteStore::insertReadsBackAsWritten()
{
    TestEnv env;
    CreditNote note = sampleNote(7);
    note.header.posted = true;  // never written by an insert
    const CreditNoteSaveResult saved = CreditNoteStore::insert(note);
    QVERIFY(saved.ok());
    QVERIFY(saved.id > 0);
    const CreditNoteLoadResult loaded = CreditNoteStore::load(7, kYear);
    QCOMPARE(loaded.status, CreditNoteStatus::Found);
    // Starts from the whole header that was written and replaces just the two fields the insert
    // decides itself. A new header column is therefore compared too once sampleNote gives it a
    // value.
    CreditNoteHeader expected = note.header;
    expected.id = saved.id;
    expected.posted = false;
    QCOMPARE(loaded.header, expected);
    // A true flag is stored as -1 and a false one as 0. The query needs no WHERE because this slot
    // has saved a single note.
    QCOMPARE(mlstFirstRow("SELECT B_NotCrRitAcc, B_NotCrContabilizzata, I_CodBanca FROM tb_notecredito_main"),
             QStringList({"-1", "0", "4"}));
    const CreditNoteRowsResult rows = CreditNoteStore::loadRows(7, kYear);
    QCOMPARE(rows.rows.size(), 3);
    for (int i = 0; i < 3; ++i) {
        CreditNoteRow r = note.rows.at(i);
        // The ids are given by the database, so they are copied over before comparing. Going by
        // index also checks that the rows come back in the order in which they were written.
        r.id = rows.rows.at(i).id;
        QCOMPARE(rows.rows.at(i), r);
    }
    // Another year's note 7 is not read.
    QCOMPARE(CreditNoteStore::load(7, kYear - 1).status, CreditNoteStatus::NotFound);
    // Where no rows exist under that number and year, loadRows reports NotFound rather than
    // success with an empty list.
    QCOMPARE(CreditNoteStore::loadRows(7, kYear - 1).status, CreditNoteStatus::NotFound);
}

// Renumbers note 6 to 9 in one update that also changes a row, removes one and adds one, then
// compares the raw rows from before and after.
void TestCreditNoteStore::updateByIdentityKeepsYearAndPosted()
{
    TestEnv env;
    const qint64 id = CreditNoteStore::insert(sampleNote(6)).id;
    // The flag is set by SQL because insert always leaves it off. With -1 stored and false in the
    // note passed below, an update that wrote the flag would be caught.
    TestEnv::exec("UPDATE tb_notecredito_main SET B_NotCrContabilizzata = -1 WHERE I_CodNotaCredito = ?", {id});
    QStringList before = storedRows(6);
    CreditNote note = sampleNote(9);
    note.header.id = id;
    note.header.posted = false;   // kept
    note.header.total = QStringLiteral("9,99");
    const CreditNoteRowsResult stored = CreditNoteStore::loadRows(6, kYear);
    // The first and third rows keep their stored ids and are rewritten in place; the last one has
    // not been stored and is inserted. The second is left out here, but it is its entry in
    // removedRowIds that names it for deletion.
    note.rows = {stored.rows.at(0), stored.rows.at(2), rowOf(kRowFreeArticle, "", "Nuova", "1,00", "5,00", "5,00")};
    note.rows[0].quantity = QStringLiteral("4,00");
    note.rows[1].kind = kRowArticle;  // a kind never changes on update
    // The 0 belongs to no stored row and must not make the update fail.
    note.removedRowIds = {0, stored.rows.at(1).id};
    const CreditNoteSaveResult saved = CreditNoteStore::update(note);
    QVERIFY(saved.ok());
    QCOMPARE(saved.id, id);
    QCOMPARE(mlstFirstRow("SELECT I_NumNotaCredito, N_NotCrAnno, B_NotCrContabilizzata, A_NotCrTotale "
                          "FROM tb_notecredito_main WHERE I_CodNotaCredito = ?",
                          {id}),
             QStringList({"9", "2025", "-1", "9,99"}));
    // Rows are tied to the note by number and year, so a new number must reach them as well. Any
    // left under 6 would be orphans.
    QCOMPARE(storedRows(6), QStringList());
    const QStringList after = storedRows(9);
    QCOMPARE(after.size(), 3);
    // Works on a copy because replace changes its string in place. Everything but the quantity
    // must be as before, the row's id included.
    QCOMPARE(after.at(0), QString(before.at(0)).replace("|3,00|", "|4,00|"));
    // The compared text includes the kind, so this line also shows that kRowArticle, set on the
    // row above, was ignored.
    QCOMPARE(after.at(1), before.at(2));
    // The new row's id is not known in advance, so just the end of the text is compared; NART is
    // the stored kind of a free article.
    QVERIFY(after.at(2).endsWith(QStringLiteral("|Nuova|1,00|NART")));
}

// Plays two losses between loading and saving. In both the update must answer NotFound and leave
// the tables as it found them.
void TestCreditNoteStore::updateOfAVanishedNoteOrRowWritesNothing()
{
    TestEnv env;
    const qint64 id = CreditNoteStore::insert(sampleNote(6)).id;
    const QStringList before = storedRows(6);
    const CreditNoteRowsResult stored = CreditNoteStore::loadRows(6, kYear);

    // A stored row deleted meanwhile: NotFound, the header not rewritten.
    CreditNote note = sampleNote(6);
    note.header.id = id;
    note.header.total = QStringLiteral("1,00");
    // These rows were read before the deletion below, so the note still names the third one. The
    // new row appended next would show up in the table if the update stopped halfway without
    // undoing its work.
    note.rows = stored.rows;
    note.rows.append(rowOf(kRowFreeArticle, "", "Nuova", "1,00", "5,00", "5,00"));
    TestEnv::exec("DELETE FROM tb_notecredito_descrizione WHERE I_CodDescNotaCredito = ?", {stored.rows.at(2).id});
    QCOMPARE(CreditNoteStore::update(note).status, CreditNoteStatus::NotFound);
    QCOMPARE(mlstFirstRow("SELECT A_NotCrTotale FROM tb_notecredito_main"), QStringList({"1.260,87"}));
    // Just the two surviving rows, unchanged, and no "Nuova".
    QCOMPARE(storedRows(6), before.mid(0, 2));

    // The header deleted meanwhile: NotFound, no orphan rows.
    TestEnv::exec("DELETE FROM tb_notecredito_descrizione");
    TestEnv::exec("DELETE FROM tb_notecredito_main");
    // With no stored row in the list, the missing header is the one thing left that can cause
    // NotFound.
    note.rows = {rowOf(kRowFreeArticle, "", "Nuova", "1,00", "5,00", "5,00")};
    QCOMPARE(CreditNoteStore::update(note).status, CreditNoteStatus::NotFound);
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_notecredito_descrizione").number(0, 0), 0);
}

// First lets insert handle its own transaction, then hands it a connection whose transaction
// belongs to the caller.
void TestCreditNoteStore::failingRowRollsEverythingBack()
{
    TestEnv env;
    // Refuses the comment row, the third and last of sampleNote, so there is earlier work to undo.
    // The text given to RAISE must come back in the error details.
    TestEnv::exec("CREATE TRIGGER trg_third BEFORE INSERT ON tb_notecredito_descrizione "
                  "WHEN NEW.A_DescNotCrTipoArticolo = 'COMM' BEGIN SELECT RAISE(ABORT, 'riga rifiutata'); END");
    const CreditNoteSaveResult r = CreditNoteStore::insert(sampleNote(7));
    QCOMPARE(r.status, CreditNoteStatus::Failed);
    QVERIFY(r.error.strDetails.contains(QStringLiteral("riga rifiutata")));
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_notecredito_main").number(0, 0), 0);
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_notecredito_descrizione").number(0, 0), 0);

    // Inside the caller's transaction the caller decides.
    DbConn conn;
    DbError err;
    QVERIFY(dbOpen(conn, err));
    {
        // An insert that committed by itself on this connection would survive the rollback, and
        // the count at the end would be 1.
        TransactionScope scope(conn);
        CreditNote note = sampleNote(8);
        // The trigger is still in place, so the comment row has to go for the insert to succeed.
        // The empty table is then due to the rollback alone.
        note.rows.removeLast();
        QVERIFY(CreditNoteStore::insert(conn, note).ok());
        scope.rollback();
    }
    mCloseDb(conn);
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_notecredito_main").number(0, 0), 0);
}

// Writes ids 12, 15, 14 in that order and expects 12, 14, 15. No header is stored for them, so
// loadRows depends on the row table alone.
void TestCreditNoteStore::rowsLoadInIdentityOrder()
{
    TestEnv env;
    const char *sql = "INSERT INTO tb_notecredito_descrizione (I_CodDescNotaCredito, I_NumNotaCredito, N_NotCrAnno, "
                      "A_DescNotCrArticolo, A_DescNotCrTipoArticolo) VALUES (?, 6, ?, ?, 'NART')";
    TestEnv::exec(sql, {12, kYear, "dodici"});
    TestEnv::exec(sql, {15, kYear, "quindici"});
    TestEnv::exec(sql, {14, kYear, "quattordici"});
    TestEnv::exec(sql, {16, kYear - 1, "altro anno"});
    const CreditNoteRowsResult r = CreditNoteStore::loadRows(6, kYear);
    QStringList ids;
    for (const CreditNoteRow &row : r.rows)
        ids << QString::number(row.id) + row.description;
    QCOMPARE(ids, QStringList({"12dodici", "14quattordici", "15quindici"}));
}

// The next number is the highest of the year plus one. With 40 deleted, 39 and 41 remain and give
// 42: the gap is not filled, and the 90 of the year before does not count.
void TestCreditNoteStore::numbering()
{
    TestEnv env;
    DbError textErr;
    // A year without notes starts at 1.
    QCOMPARE(nextCreditNoteNumberText(kYear, textErr), QStringLiteral("1"));
    for (int n : {39, 40, 41})
        QVERIFY(CreditNoteStore::insert(sampleNote(n)).ok());
    QVERIFY(CreditNoteStore::insert(sampleNote(90, "01", "01", kYear - 1)).ok());
    TestEnv::exec("DELETE FROM tb_notecredito_main WHERE I_NumNotaCredito = 40");
    QCOMPARE(nextCreditNoteNumberText(kYear, textErr), QStringLiteral("42"));
    // The invoices' sequence is another one.
    TestEnv::exec("INSERT INTO tb_fatture_main (I_NumFattura, N_FattAnno) VALUES (100, ?)", {kYear});
    QCOMPARE(nextCreditNoteNumberText(kYear, textErr), QStringLiteral("42"));
    // Numbers the register and the preview can read.
    QVERIFY(blnCreditNoteNumberValid(QStringLiteral("2147483647")));
    QVERIFY(!blnCreditNoteNumberValid(QStringLiteral("2147483648")));
    QVERIFY(!blnCreditNoteNumberValid(QStringLiteral("12a")));
    QVERIFY(!blnCreditNoteNumberValid(QString()));
}

// The checks return whether they could be carried out, while their verdict is in check. Both have
// to be tested, since a check that ran well may still find nothing wrong.
void TestCreditNoteStore::numberTakenAndDate()
{
    TestEnv env;
    // Note 4 is dated 10/03 and note 6 20/03; the cases further down are built on these two dates.
    const qint64 id4 = CreditNoteStore::insert(sampleNote(4, "10", "03")).id;
    const qint64 id6 = CreditNoteStore::insert(sampleNote(6, "20", "03")).id;
    QVERIFY(CreditNoteStore::insert(sampleNote(7, "30", "12", kYear - 1)).ok());
    DbConn conn;
    DbError err;
    QVERIFY(dbOpen(conn, err));
    NumberingCheck check;

    // Taken by a new note: the proposal; by another stored note: 216 only.
    QVERIFY(creditNoteNumberTaken(conn, kYear, 6, std::nullopt, check, err));
    QVERIFY(check.blnApplies);
    QCOMPARE(check.intMessage, 217);
    QCOMPARE(check.strProposal, QStringLiteral("7"));
    QVERIFY(creditNoteNumberTaken(conn, kYear, 6, id4, check, err));
    QCOMPARE(check.intMessage, 216);
    // A stored note that keeps its own number is no conflict with itself.
    QVERIFY(creditNoteNumberTaken(conn, kYear, 6, id6, check, err));
    QVERIFY(!check.blnApplies);
    QVERIFY(creditNoteNumberTaken(conn, kYear, 7, std::nullopt, check, err));
    QVERIFY(!check.blnApplies);  // the previous year's 7 is no conflict

    // Only the next lower number is compared; an equal date passes.
    struct Case { qint64 number; int day; int month; std::optional<qint64> edited; bool applies; };
    // Number 5 is compared with note 4 of 10/03: the 15th and the 10th pass, the 9th is too early.
    // Number 7 is compared with note 6 of 20/03, so the 19th fails. Number 3 has no lower one in
    // this year and passes even on 1 January.
    const QList<Case> cases = {{5, 15, 3, {}, false}, {5, 10, 3, {}, false}, {5, 9, 3, {}, true},
                               {7, 19, 3, {}, true},  {3, 1, 1, {}, false},
                               // Note 4 renumbered 9 on 15/03: compared with 6, not with itself...
                               {9, 15, 3, id4, true},
                               // ... and note 6 renumbered 9 on 15/03 with 4 (10/03), never with its own row.
                               {9, 15, 3, id6, false}};
    for (const Case &c : cases) {
        QVERIFY(creditNoteDateBeforePrevious(conn, kYear, c.number, QDate(kYear, c.month, c.day), c.edited, check,
                                             err));
        QVERIFY2(check.blnApplies == c.applies, qPrintable(QString::number(c.number)));
        if (c.applies)
            QCOMPARE(check.intMessage, 219);
    }

    // Posted: by identity.
    bool blnPosted = true;
    QVERIFY(creditNotePosted(conn, id6, blnPosted, err));
    QVERIFY(!blnPosted);
    TestEnv::exec("UPDATE tb_notecredito_main SET B_NotCrContabilizzata = -1 WHERE I_CodNotaCredito = ?", {id6});
    QVERIFY(creditNotePosted(conn, id6, blnPosted, err));
    QVERIFY(blnPosted);
    mCloseDb(conn);
}

// The store needs no windows, so the tests run on a QCoreApplication without a display.
QTEST_GUILESS_MAIN(TestCreditNoteStore)
#include "tst_creditnotestore.moc"
