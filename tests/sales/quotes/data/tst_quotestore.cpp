// The quotes' rules and storage: row amounts and total, the customer's text
// block, the next number, header, rows and notes written together or not at
// all and read back as written, the update by identity, the delete.
#include "core/db.h"
#include "sales/quotes/data/quoterecord.h"
#include "sales/quotes/data/quotestore.h"
#include "salesfixtures.h"
#include "testharness.h"

#include <QTest>

namespace {

// The expected strings and the raw invoice insert below spell this year out as 2025, so changing
// it here alone breaks them.
constexpr int kYear = 2025;

// mSalesRow takes the first five values; discount and amount are set here. Without an amount the
// row has a null one, as suits a row whose amount computeQuoteTotal is about to work out.
QuoteRow rowOf(const QString &kind, const QString &code, const QString &desc, const QString &qty,
               const QString &price, const QString &discount, const QString &amount = QString())
{
    QuoteRow r = mSalesRow<QuoteRow>(kind, code, desc, qty, price);
    r.discount = discount;
    r.amount = amount;
    return r;
}

// A quote with every column set to a value of its own.
Quote sampleQuote(qint64 number)
{
    // The rows below come to 162,00 + 3,38 = 165,38, yet the header's total is 185,39.
    // savedQuoteReadsBackEqual expects 185,39 back, so insert has to store the total it is handed
    // and not add up the rows again.
    Quote q;
    QuoteHeader &h = q.header;
    h.number = number;
    h.day = QStringLiteral("05");
    h.month = QStringLiteral("03");
    h.year = kYear;
    h.customerId = 7;
    // Filled by position, in the order QuoteCustomer declares its fields. The values are all text,
    // so a field moved or added in the middle of that struct would shift them without a compile
    // error.
    h.customer = {"Rossi S.p.A.", "Via Roma 1",  "00100", "Roma",     "RM", "06 123", "Via Dest 2", "00200", "Tivoli",
                  "Rm",           "L1",          "0123",  "Casella 9", "00300", "Frascati", "Rm",   "RSSMRA80"};
    h.paymentCode = QStringLiteral("RB30");
    h.payment = {"Ri.ba. 30 gg", "RB", "DF", "30;", 0, "10"};
    // The blanks at both ends must survive storage, and the apostrophe must not end an SQL literal
    // early; both the read-back and the update test compare this text exactly.
    h.subject = QStringLiteral(" Fornitura l'anno ");
    h.attention = QStringLiteral("Sig. Bianchi");
    h.delivery = QStringLiteral("30 giorni");
    h.vatMode = QStringLiteral("2");
    h.vatText = QStringLiteral("Inclusa al 22%");
    h.total = QStringLiteral("185,39");
    // False on purpose: a Null flag reads as true, so a column that was never written would show
    // up as a difference.
    h.signature = false;
    h.closingNote = QStringLiteral("Distinti saluti");
    // One row of each of three kinds. 90,00 less 10% is 81,00, times 2 gives 162,00; 2,50 less 10%
    // is 2,25, times 1,5 gives 3,375, written 3,38. The comment row has no figures at all.
    q.rows = {rowOf(kRowArticle, "A1", "Vite", "2,00", "90,00", "10,00", "162,00"),
              rowOf(kRowFreeArticle, "", "Staffa", "1,50", "2,50", "10,00", "3,38"),
              rowOf(kRowComment, "", "Consegna al piano", "", "", "")};
    // An id of 0 marks a note not yet stored. The first carries a line break inside its text, the
    // second an empty title, and both must come back so.
    q.notes = {{0, "Garanzia", "Due anni\r\ndalla consegna"}, {0, "", "Solo testo"}};
    return q;
}

// Returns the first column of each result row as text, in query order. That is why the queries
// below join their columns into one string with '|'.
QStringList stored(const QString &sql)
{
    QStringList out;
    const DbRows r = TestEnv::query(sql);
    for (int i = 0; i < r.rowCount(); ++i)
        out << r.text(0, i);
    return out;
}

// In SQLite, joining with a NULL makes the whole string NULL, so the quantity goes through IFNULL.
// Ordering by row id keeps the lines in a fixed order that the tests can index.
QStringList storedRows()
{
    return stored("SELECT I_CodDescPreventivo || '|' || I_NumPreventivo || '|' || N_PreAnno || '|' || "
                  "A_DescPreTipoArticolo || '|' || A_DescPreArticolo || '|' || IFNULL(A_DescPreQuantita, '') "
                  "FROM tb_preventivi_descrizione ORDER BY I_CodDescPreventivo");
}

QStringList storedNotes()
{
    return stored("SELECT I_CodNotePreventivo || '|' || I_NumPreventivo || '|' || N_PreAnno || '|' || "
                  "A_NotePreTitolo || '|' || A_NotePreDescrizione FROM tb_preventivi_note ORDER BY I_CodNotePreventivo");
}

// The subject needs IFNULL because storeHeader leaves it unset; such a header gives a line that
// ends in '|'.
QStringList storedHeaders()
{
    return stored("SELECT I_CodPreventivo || '|' || I_NumPreventivo || '|' || N_PreAnno || '|' || IFNULL(A_PreOggetto, '') "
                  "FROM tb_preventivi_main ORDER BY I_CodPreventivo");
}

// Writes a bare header straight into the table, past QuoteStore, so a test can set up any numbers,
// gaps and years. It has no rows, notes, customer or subject.
void storeHeader(qint64 number, int year, const QString &day = QStringLiteral("01"),
                 const QString &month = QStringLiteral("01"))
{
    TestEnv::exec("INSERT INTO tb_preventivi_main (I_NumPreventivo, N_PreAnno, A_PreGiorno, A_PreMese) "
                  "VALUES (?, ?, ?, ?)",
                  {number, year, day, month});
}

} // namespace

// Qt Test runs the slots one by one, feeding a slot from the one named like it plus _data. Tests
// that touch storage build their own TestEnv, so none relies on what another has stored.
class TestQuoteStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rowAmountsAndTotal_data();
    void rowAmountsAndTotal();
    void totalOfRowsAndComments();
    void customerBlock_data();
    void customerBlock();
    void customerOfAParty();
    void nextNumberOfTheYear();
    void savedQuoteReadsBackEqual();
    void failingNoteLeavesNothingHalfSaved();
    void updateRewritesInsertsRenumbersAndDeletes();
    void updateFindsTheHeaderByIdentity();
    void failingDeleteLeavesTheQuoteAsBefore();
    void numberAndDateChecks();
    void deleteTakesRowsNotesAndHeader();
};

void TestQuoteStore::rowAmountsAndTotal_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("shownPrice");
    QTest::addColumn<QString>("amount");
    // The discounted unit price is rounded before it is multiplied: 10,00 less 33,33% is 6,667, so
    // 6,67, times 3 is 20,01. Rounding only at the end would give 20,00.
    QTest::newRow("a third off") << "10,00" << "33,33" << "3" << "10,00" << "20,01";
    // The same order of rounding: 19,99 less 12,5% is 17,49125, so 17,49, times 7 is 122,43.
    // Without the first rounding it would be 122,44.
    QTest::newRow("twelve and a half") << "19,99" << "12,50" << "7" << "19,99" << "122,43";
    // An exact half cent in the discounted price goes down: 0,15 less half is 0,075 and must give
    // 0,07. The row "priced to nothing" is alike, 0,005 giving 0,00.
    QTest::newRow("half of 15 cents") << "0,15" << "50,00" << "1" << "0,15" << "0,07";
    // A half cent in the product goes up instead: 2,25 times 1,5 is 3,375 and must give 3,38.
    QTest::newRow("one and a half") << "2,50" << "10,00" << "1,5" << "2,50" << "3,38";
    QTest::newRow("negative, no discount") << "-5,00" << "" << "2" << "-5,00" << "-10,00";
    QTest::newRow("priced to nothing") << "0,01" << "50,00" << "1" << "0,01" << "0,00";
    // The price comes in without a thousands separator and goes out with one, as does the amount:
    // 1234,50 times 1000 is 1.234.500,00.
    QTest::newRow("grouped again") << "1234,50" << "" << "1000" << "1.234,50" << "1.234.500,00";
    // A row without a price keeps an empty amount, which differs from the 0,00 of a row discounted
    // down to nothing.
    QTest::newRow("unpriced") << "" << "10,00" << "3" << "" << "";
}

void TestQuoteStore::rowAmountsAndTotal()
{
    QFETCH(QString, price);
    QFETCH(QString, discount);
    QFETCH(QString, quantity);
    QFETCH(QString, shownPrice);
    QFETCH(QString, amount);
    // The amount "stale" must be replaced in all cases, also by an empty text when the row has no
    // price.
    const QuoteTotal t =
        computeQuoteTotal({rowOf(kRowArticle, "A", "x", quantity, price, discount, "stale")}, 2);
    QCOMPARE(t.rows[0].price, shownPrice);
    QCOMPARE(t.rows[0].amount, amount);
    // With a single row the total equals its amount. An empty amount adds nothing, and the total
    // is still written as 0,00.
    QCOMPARE(t.totalText, amount.isEmpty() ? QStringLiteral("0,00") : amount);
}

void TestQuoteStore::totalOfRowsAndComments()
{
    // The quote of the road: 162,00 + 3,38 + 20,01, the comment
    // untouched and outside the sum.
    QuoteRow comment = rowOf(kRowComment, "", "Nota", "9", "99,00", "", "keep");
    // The comment row carries a quantity of 9 and a price of 99,00, which would add 891,00 if the
    // kind of the row did not keep it out of the sum.
    const QuoteTotal t = computeQuoteTotal({rowOf(kRowArticle, "A1", "a", "2,00", "90,00", "10,00"),
                                            rowOf(kRowFreeArticle, "", "b", "1,50", "2,50", "10,00"), comment,
                                            rowOf(kRowArticle, "A2", "c", "3,00", "10,00", "33,33")},
                                           2);
    QCOMPARE(t.rows[0].amount, QStringLiteral("162,00"));
    QCOMPARE(t.rows[2], comment);
    QCOMPARE(t.totalText, QStringLiteral("185,39"));
    // No rows at all still gives a written zero, not an empty text.
    QCOMPARE(computeQuoteTotal({}, 2).totalText, QStringLiteral("0,00"));
}

void TestQuoteStore::customerBlock_data()
{
    QTest::addColumn<QString>("vat");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<QString>("line4");
    // The number is printed with its blanks as typed, hence the two spaces on either side of 0123;
    // blanks matter only in deciding whether there is a number to print.
    QTest::newRow("both") << " 0123 " << "RSS" << "P.IVA  0123  - C.F. RSS";
    // A tax code of blanks counts as missing, so neither its label nor the separating dash
    // appears.
    QTest::newRow("VAT number only") << "0123" << "   " << "P.IVA 0123";
    QTest::newRow("tax code only") << "" << "RSS" << "C.F. RSS";
    QTest::newRow("neither") << " " << "" << "";
}

void TestQuoteStore::customerBlock()
{
    QFETCH(QString, vat);
    QFETCH(QString, tax);
    QFETCH(QString, line4);
    QuoteCustomer c;
    c.name = "Rossi";
    c.address = "Via Roma 1";
    c.postcode = "00100";
    c.town = "Roma";
    c.province = "Rm";
    c.vatNumber = vat;
    c.taxCode = tax;
    // Postcode, town and province are two spaces apart. The line break before the fourth line
    // stays even when that line is empty, so the block always has three breaks.
    QCOMPARE(quoteCustomerBlock(c), "Rossi\r\nVia Roma 1\r\n00100  Roma  Rm\r\n" + line4);
}

void TestQuoteStore::customerOfAParty()
{
    // The three addresses capitalised, their postcodes and the codes as found.
    FoundParty p;
    p.name = "rossi spa";
    p.address = {"via roma 1", "00100", "roma", "rm"};
    p.deliveryAddress = {"via dest 2", "20100", "milano", "mi"};
    p.invoiceAddress = {"casella 9", "10100", "torino", "to"};
    p.phone = "06 1";
    p.vatNumber = "0123";
    p.taxCode = "rss";
    p.priceListCode = "l1";
    // Only the first letter is raised: "via roma 1" becomes "Via roma 1" and the province "rm"
    // becomes "Rm", not "RM". The delivery address goes to the dest fields and the invoice address
    // to the send fields.
    const QuoteCustomer c = quoteCustomerOf(p);
    QCOMPARE(QStringList({c.name, c.address, c.postcode, c.town, c.province, c.phone}),
             QStringList({"Rossi spa", "Via roma 1", "00100", "Roma", "Rm", "06 1"}));
    QCOMPARE(QStringList({c.destAddress, c.destPostcode, c.destTown, c.destProvince}),
             QStringList({"Via dest 2", "20100", "Milano", "Mi"}));
    QCOMPARE(QStringList({c.sendAddress, c.sendPostcode, c.sendTown, c.sendProvince}),
             QStringList({"Casella 9", "10100", "Torino", "To"}));
    QCOMPARE(QStringList({c.vatNumber, c.taxCode, c.priceListCode}), QStringList({"0123", "rss", "l1"}));
}

void TestQuoteStore::nextNumberOfTheYear()
{
    DbError err;
    {
        TestEnv env;
        // A year without quotes starts at 1. Otherwise the answer is the highest number of that
        // year plus one: 1, 2 and 5 give 6, and the 9 of the year before has no say.
        QCOMPARE(QuoteStore::nextNumberText(kYear, err), QStringLiteral("1"));
        for (qint64 n : {1, 2, 5})
            storeHeader(n, kYear);
        storeHeader(9, kYear - 1);
        // Gaps are never filled, other years do not count.
        QCOMPARE(QuoteStore::nextNumberText(kYear, err), QStringLiteral("6"));
        QCOMPARE(QuoteStore::nextNumberText(kYear + 1, err), QStringLiteral("1"));
        QVERIFY(!err.failed());
    }
    // The block above has closed the first environment by now. With a data file that cannot be
    // opened the answer must be an empty text with error 100, so that a failed read is not taken
    // for the first number of a year.
    TestEnv env(false);
    mWriteUnopenableDataFile(env.dataFolder());
    QCOMPARE(QuoteStore::nextNumberText(kYear, err), QString());
    QCOMPARE(err.intMessage, 100);
}

void TestQuoteStore::savedQuoteReadsBackEqual()
{
    TestEnv env;
    const Quote q = sampleQuote(6);
    const QuoteSaveResult saved = QuoteStore::insert(q);
    QVERIFY(saved.ok());
    QVERIFY(saved.id > 0);

    QuoteLoadResult loaded = QuoteStore::load(6, kYear);
    QCOMPARE(loaded.status, QuoteStatus::Found);
    // The id is the one field the store assigns itself, so it is copied in before the headers are
    // compared whole.
    QuoteHeader expected = q.header;
    expected.id = saved.id;
    QCOMPARE(loaded.header, expected);

    const QuoteRowsResult rows = QuoteStore::loadRows(6, kYear);
    QCOMPARE(rows.status, QuoteStatus::Found);
    QCOMPARE(rows.rows.size(), 3);
    // Rows must come back in the order they were given. Their ids are checked for being set and
    // then cleared, since the sample rows have none.
    for (int i = 0; i < 3; ++i) {
        QuoteRow r = rows.rows[i];
        QVERIFY(r.id > 0);
        r.id = 0;
        QCOMPARE(r, q.rows[i]);
    }
    const QuoteNotesResult notes = QuoteStore::loadNotes(6, kYear);
    QCOMPARE(notes.status, QuoteStatus::Found);
    QCOMPARE(notes.notes.size(), 2);
    QCOMPARE(notes.notes[0].description, QStringLiteral("Due anni\r\ndalla consegna"));
    // Rising ids show that the notes were stored in list order.
    QVERIFY(notes.notes[0].id < notes.notes[1].id);

    // The flag as the data file keeps it; a Null flag asks for the signature.
    QCOMPARE(mlstFirstRow("SELECT B_PreFirma, N_PagAnnoCommerciale FROM tb_preventivi_main"),
             (QStringList{"0", "0"}));
    TestEnv::exec("UPDATE tb_preventivi_main SET B_PreFirma = NULL");
    QVERIFY(QuoteStore::load(6, kYear).header.signature);

    QCOMPARE(QuoteStore::load(6, kYear - 1).status, QuoteStatus::NotFound);
    // Rows and notes differ here: a quote without rows reads as NotFound, one without notes as
    // Found with an empty list, so a caller cannot treat the two results alike.
    QCOMPARE(QuoteStore::loadRows(7, kYear).status, QuoteStatus::NotFound);
    // No notes is a read all the same.
    const QuoteNotesResult none = QuoteStore::loadNotes(7, kYear);
    QCOMPARE(none.status, QuoteStatus::Found);
    QVERIFY(none.notes.isEmpty());
}

void TestQuoteStore::failingNoteLeavesNothingHalfSaved()
{
    TestEnv env;
    // RAISE(ABORT) undoes just the failing statement, not what the same transaction wrote before
    // it. The header and rows checked below are gone only if insert rolls the whole save back.
    TestEnv::exec("CREATE TRIGGER fail_note BEFORE INSERT ON tb_preventivi_note BEGIN SELECT RAISE(ABORT, 'forced'); END");
    const QuoteSaveResult r = QuoteStore::insert(sampleQuote(6));
    QCOMPARE(r.status, QuoteStatus::Failed);
    QVERIFY(r.error.failed());
    QVERIFY(storedHeaders().isEmpty());
    QVERIFY(storedRows().isEmpty());
}

void TestQuoteStore::updateRewritesInsertsRenumbersAndDeletes()
{
    TestEnv env;
    const QuoteSaveResult saved = QuoteStore::insert(sampleQuote(12));
    QVERIFY(saved.ok());
    Quote q = sampleQuote(12);
    // The sample comes without ids. The header's is set here and the rows and notes are read back
    // with theirs, because update tells a stored entry from a new one by its id.
    q.header.id = saved.id;
    q.rows = QuoteStore::loadRows(12, kYear).rows;
    q.notes = QuoteStore::loadNotes(12, kYear).notes;
    // The ids are kept now because the lists are about to shift: once row 2 is out, row 3 sits at
    // index 1.
    const qint64 row1 = q.rows[0].id, row2 = q.rows[1].id, row3 = q.rows[2].id;
    const qint64 note1 = q.notes[0].id, note2 = q.notes[1].id;

    // Row 2 and note 1 removed, a row and a note added, row 3's quantity
    // changed, the number changed to 13.
    q.header.number = 13;
    // Taking a row out of the list goes together with naming its id here. The 0 is the id of a row
    // that was never stored, and update must pass over it.
    q.removedRowIds = {row2, 0};
    q.rows.removeAt(1);
    q.rows[1].quantity = QStringLiteral("4,00");
    q.rows[1].kind = QStringLiteral("NART");  // never rewritten
    q.rows << rowOf(kRowFreeArticle, "", "Nuova", "1,00", "5,00", "");
    q.removedNoteIds = {note1};
    q.notes.removeAt(0);
    q.notes << QuoteNote{0, "Nuova", "nota"};
    const QuoteSaveResult res = QuoteStore::update(q);
    QVERIFY(res.ok());
    // The id stays the same although the number went from 12 to 13; the number is just a value of
    // the quote, not its identity.
    QCOMPARE(res.id, saved.id);

    QCOMPARE(storedHeaders(), QStringList{QString::number(saved.id) + "|13|2025| Fornitura l'anno "});
    const QStringList rows = storedRows();
    QCOMPARE(rows.size(), 3);
    // This row was not edited, yet it must move to number 13 too, because rows and notes are tied
    // to their quote by number and year.
    QCOMPARE(rows[0], QString::number(row1) + "|13|2025|SART|Vite|2,00");
    QCOMPARE(rows[1], QString::number(row3) + "|13|2025|COMM|Consegna al piano|4,00");
    QVERIFY(rows[2].endsWith("|13|2025|NART|Nuova|1,00"));
    const QStringList notes = storedNotes();
    // The new note's id is not known beforehand, so its line is compared with itself and checked
    // by its ending below. Using value(1) turns a list that is too short into a failed comparison,
    // not an access out of range.
    QCOMPARE(notes, (QStringList{QString::number(note2) + "|13|2025||Solo testo", notes.value(1)}));
    QVERIFY(notes[1].endsWith("|13|2025|Nuova|nota"));
}

void TestQuoteStore::updateFindsTheHeaderByIdentity()
{
    TestEnv env;
    // Two headers with the same number (of two years): only the edited one
    // changes.
    const QuoteSaveResult first = QuoteStore::insert(sampleQuote(4));
    storeHeader(4, kYear - 1);
    Quote q = sampleQuote(4);
    // The header alone is of interest here, so no rows or notes are handed over and none are named
    // as removed.
    q.rows.clear();
    q.notes.clear();
    q.header.id = first.id;
    q.header.subject = QStringLiteral("Cambiato");
    QVERIFY(QuoteStore::update(q).ok());
    QCOMPARE(storedHeaders().size(), 2);
    QCOMPARE(storedHeaders()[0], QString::number(first.id) + "|4|2025|Cambiato");
    // This header was stored without a subject, so its line ends right after the year.
    QVERIFY(storedHeaders()[1].endsWith(QStringLiteral("|4|%1|").arg(kYear - 1)));

    // A header that is gone: nothing written, NotFound.
    const QStringList before = storedRows();
    // No header has id 999. The new row would appear in storedRows if update wrote rows without
    // first making sure the header is there.
    q.header.id = 999;
    q.header.number = 5;
    q.rows = {rowOf(kRowArticle, "A9", "Nuova", "1", "1,00", "")};
    QCOMPARE(QuoteStore::update(q).status, QuoteStatus::NotFound);
    QCOMPARE(storedRows(), before);
}

void TestQuoteStore::failingDeleteLeavesTheQuoteAsBefore()
{
    TestEnv env;
    const QuoteSaveResult saved = QuoteStore::insert(sampleQuote(12));
    Quote q = sampleQuote(12);
    q.header.id = saved.id;
    q.rows = QuoteStore::loadRows(12, kYear).rows;
    q.notes = QuoteStore::loadNotes(12, kYear).notes;
    // Taken before the edit, so that all three tables can be compared with their full earlier
    // content.
    const QStringList rowsBefore = storedRows(), notesBefore = storedNotes(), headersBefore = storedHeaders();
    TestEnv::exec("CREATE TRIGGER fail_delete BEFORE DELETE ON tb_preventivi_note BEGIN SELECT RAISE(ABORT, 'forced'); END");
    q.header.number = 13;
    // takeFirst removes the note from the list and hands over its id in one step. The new number
    // and the added row give update other work that must be undone when this delete fails.
    q.removedNoteIds = {q.notes.takeFirst().id};
    q.rows << rowOf(kRowArticle, "A3", "Altra", "1", "1,00", "");
    const QuoteSaveResult r = QuoteStore::update(q);
    QCOMPARE(r.status, QuoteStatus::Failed);
    QVERIFY(r.error.failed());
    QCOMPARE(storedRows(), rowsBefore);
    QCOMPARE(storedNotes(), notesBefore);
    QCOMPARE(storedHeaders(), headersBefore);
}

void TestQuoteStore::numberAndDateChecks()
{
    TestEnv env;
    for (qint64 n : {1, 2, 5, 6})
        storeHeader(n, kYear, "10", "03");
    storeHeader(3, kYear - 1);
    // The checks run on a connection the caller has opened. Their return value tells whether the
    // check could be made; the verdict itself is in blnApplies.
    DbConn conn;
    DbError err;
    QVERIFY(dbOpen(conn, err));
    // One object serves all the calls, so each check must also reset blnApplies; the calls that
    // expect false after a true one would catch a leftover.
    NumberingCheck check;
    // A new quote typed 5: taken, 7 proposed; the same number in another
    // year is no conflict.
    QVERIFY(QuoteStore::numberTaken(conn, kYear, 5, std::nullopt, check, err));
    QVERIFY(check.blnApplies);
    QCOMPARE(check.intMessage, QuoteMessage::kNumberTakenProposal);
    QCOMPARE(check.strProposal, QStringLiteral("7"));
    QVERIFY(QuoteStore::numberTaken(conn, kYear, 3, std::nullopt, check, err));
    QVERIFY(!check.blnApplies);
    // A stored quote never collides with itself; with another it gets 220.
    const qint64 id5 = TestEnv::query("SELECT I_CodPreventivo FROM tb_preventivi_main WHERE I_NumPreventivo = 5")
                           .number(0, 0);
    QVERIFY(QuoteStore::numberTaken(conn, kYear, 5, id5, check, err));
    QVERIFY(!check.blnApplies);
    QVERIFY(QuoteStore::numberTaken(conn, kYear, 6, id5, check, err));
    QCOMPARE(check.intMessage, QuoteMessage::kNumberTaken);

    // Dated before the next lower quote (5, 10 March): 223; the same day passes.
    QVERIFY(QuoteStore::dateBeforePrevious(conn, kYear, 6, QDate(kYear, 3, 9), check, err));
    QVERIFY(check.blnApplies);
    QCOMPARE(check.intMessage, QuoteMessage::kDateBeforePrevious);
    QVERIFY(QuoteStore::dateBeforePrevious(conn, kYear, 6, QDate(kYear, 3, 10), check, err));
    QVERIFY(!check.blnApplies);
    // Number 1 has no lower quote in the year, so there is nothing to compare with and any date
    // passes.
    QVERIFY(QuoteStore::dateBeforePrevious(conn, kYear, 1, QDate(kYear, 1, 1), check, err));
    QVERIFY(!check.blnApplies);
}

void TestQuoteStore::deleteTakesRowsNotesAndHeader()
{
    TestEnv env;
    QVERIFY(QuoteStore::insert(sampleQuote(3)).ok());
    Quote other = sampleQuote(4);
    QVERIFY(QuoteStore::insert(other).ok());
    // An invoice made from quote 3 keeps its reference.
    TestEnv::exec("INSERT INTO tb_fatture_main (I_NumFattura, N_FattAnno, I_NumPreventivo, N_PreAnno) "
                  "VALUES (1, 2025, 3, 2025)");

    // A failing note delete keeps the quote whole.
    TestEnv::exec("CREATE TRIGGER fail_delete BEFORE DELETE ON tb_preventivi_note "
                  "WHEN OLD.I_NumPreventivo = 3 BEGIN SELECT RAISE(ABORT, 'forced'); END");
    // The trigger fires for quote 3 alone, so quote 4 is not affected. Two quotes of three rows
    // make the 6 rows expected after the refusal.
    const DocumentDeleteResult refused = QuoteStore::deleteQuote(3, kYear);
    QCOMPARE(refused.status, DocumentDeleteStatus::Failed);
    QCOMPARE(storedRows().size(), 6);
    TestEnv::exec("DROP TRIGGER fail_delete");

    // With the trigger gone the same call succeeds and leaves just what belongs to quote 4: one
    // header, three rows and two notes.
    QVERIFY(QuoteStore::deleteQuote(3, kYear).ok());
    QCOMPARE(storedHeaders().size(), 1);
    QVERIFY(storedHeaders()[0].contains("|4|2025|"));
    QCOMPARE(storedRows().size(), 3);
    QCOMPARE(storedNotes().size(), 2);
    // The invoice still names quote 3 although that quote no longer exists; deleting must not
    // clear or follow the reference.
    QCOMPARE(mlstFirstRow("SELECT I_NumPreventivo FROM tb_fatture_main"), QStringList{"3"});
}

// Runs on a core application without a GUI, so nothing tested here may need a widget. The moc file
// is included because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestQuoteStore)
#include "tst_quotestore.moc"
