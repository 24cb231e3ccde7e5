// The storage and numbering of the delivery notes: header and rows written
// together or not at all, read back as written; an update that keeps the
// year, the source quote and (for a note taken by an invoice) the link; a
// note deleted meanwhile; numbers and dates checked within the year.
#include "core/db.h"
#include "sales/delivery_notes/data/deliverynotenumbering.h"
#include "sales/delivery_notes/data/deliverynotestore.h"
#include "salesfixtures.h"
#include "testharness.h"

#include <QTest>

namespace {

// Runs the delivery-note store and the numbering checks against a real database that each test
// sets up with its own TestEnv. Notes are written through DeliveryNoteStore and then read twice
// over, through its load functions and by plain SQL, so that an error shared by writing and
// reading still shows. Header and rows live in two tables joined by note number and year, not by
// the header's id, which is why renumbering and deleting get so much attention. Failures are
// provoked with deleted records and SQL triggers, and the tables are then compared with their
// earlier state. Counts without a WHERE rely on the tables being empty at the start of each test.
constexpr int kYear = 2025;

// Builds a row whose amount is a plain 1,00, unrelated to quantity and price, so an amount
// recalculated on saving would show as a difference. Without a price, amount and discount stay
// empty, and a comment has no packages either.
DeliveryNoteRow rowOf(const QString &kind, const QString &code, const QString &desc, const QString &qty,
                      const QString &price)
{
    DeliveryNoteRow r = mSalesRow<DeliveryNoteRow>(kind, code, desc, qty, price);
    r.amount = price.isEmpty() ? QString() : QStringLiteral("1,00");
    r.packages = kind == kRowComment ? QString() : QStringLiteral("2");
    r.discount = price.isEmpty() ? QString() : QStringLiteral("5,00");
    return r;
}

// A note with every column set to a value of its own.
DeliveryNote sampleNote(qint64 number)
{
    // The id stays unset, because the database assigns it on insert and callers copy it from the
    // save result when they need it.
    DeliveryNote n;
    DeliveryNoteHeader &h = n.header;
    h.number = number;
    h.day = QStringLiteral("05");
    h.month = QStringLiteral("03");
    h.year = kYear;
    h.reasonCode = QStringLiteral("V");
    h.reason = QStringLiteral("Vendita");
    h.customerId = 7;
    h.customerName = QStringLiteral("Rossi spa");
    h.customerAddress = QStringLiteral("Via roma 1");
    h.customerPostcode = QStringLiteral("00100");
    h.customerTown = QStringLiteral("Roma");
    h.customerProvince = QStringLiteral("Rm");
    h.customerPhone = QStringLiteral("06 123");
    h.customerVatNumber = QStringLiteral("0123");
    h.deliveryAddress = QStringLiteral("Via nord 5");
    h.deliveryPostcode = QStringLiteral("20100");
    // Town and province of the delivery address are in lower case while the customer's are
    // capitalised: the store has to keep texts as given and leave capitalising to others.
    h.deliveryTown = QStringLiteral("milano");
    h.deliveryProvince = QStringLiteral("mi");
    h.freightCode = QStringLiteral("F");
    h.freight = QStringLiteral("Franco");
    h.paymentCode = QStringLiteral("RD");
    h.payment = QStringLiteral("Rimessa diretta");
    h.carrierCode = QStringLiteral("C1");
    h.carrier = QStringLiteral("Bartolini");
    h.destinationCode = QStringLiteral("D1");
    h.destination = QStringLiteral("Magazzino nord");
    h.shipmentCode = QStringLiteral("S1");
    h.shipment = QStringLiteral("Corriere");
    h.goodsAppearanceCode = QStringLiteral("B1");
    h.goodsAppearance = QStringLiteral("Scatole");
    h.notes = QStringLiteral("fragile");
    h.pickupDay = QStringLiteral("05");
    h.pickupMonth = QStringLiteral("03");
    h.pickupYear = QStringLiteral("2025");
    h.weight = QStringLiteral("12,50");
    h.packages = 4;
    // A link of -1 in both number and year is a value of its own, different from 0, and has to
    // come back as -1.
    h.invoiceNumber = -1;
    h.invoiceYear = -1;
    h.quoteNumber = 12;
    // The source quote is from the year before the note, so mixing up the two year columns would
    // be noticed.
    h.quoteYear = 2024;
    h.quote = QStringLiteral("05/03/2024");
    h.sumQuantitiesIntoWeight = true;
    h.priceListCode = QStringLiteral("L1");
    h.printPrices = true;
    h.total = QStringLiteral("39,59");
    h.customerTaxCode = QStringLiteral("RSS");
    h.transportStartDate = QStringLiteral("05/03/2025");
    h.transportStartTime = QStringLiteral("08:30");
    // One priced article, one comment and one free article without a price, so the row checks
    // cover filled and empty columns in the same note.
    n.rows = {rowOf(kRowArticle, "A1", "Bullone", "2,00", "9,00"), rowOf(kRowComment, "", "Nota", "", ""),
              rowOf(kRowFreeArticle, "", "Vite", "1,50", "")};
    return n;
}

// Reads the rows by SQL, past the store, as texts of the form id|number|description|kind|quantity.
// Ordering by id means order of insertion, which the tests use to match rows before and after an
// update.
QStringList storedRows(qint64 number, int year = kYear)
{
    const DbRows r = TestEnv::query("SELECT I_CodDescBolla, I_NumBolla, A_DescBollaArticolo, A_DescBollaTipoArticolo, "
                                    "A_DescBollaQuantita FROM tb_bolle_descrizione WHERE I_NumBolla = ? AND "
                                    "N_BollaAnno = ? ORDER BY I_CodDescBolla",
                                    {number, year});
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i)
        out << QStringList{r.at(0, i).toString(), r.at(1, i).toString(), r.at(2, i).toString(), r.at(3, i).toString(),
                           r.at(4, i).toString()}
                   .join('|');
    return out;
}

// Writes a header without rows and with the invoice link at 0, which is all the numbering checks
// need. Day and month are texts, as the table holds them.
void insertHeader(qint64 number, int year, const QString &day, const QString &month)
{
    TestEnv::exec("INSERT INTO tb_bolle_main (I_NumBolla, N_BollaAnno, A_BollaGiorno, A_BollaMese, N_BollaNumFattura, "
                  "N_BollaFatturaAnno) VALUES (?, ?, ?, ?, 0, 0)",
                  {number, year, day, month});
}

} // namespace

class TestDeliveryNoteStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void insertedNoteReadsBackAsWritten();
    void emptyTextsAreNeverNull();
    void updateKeepsYearQuoteAndTakenLink();
    void updateOfANoteDeletedMeanwhileWritesNothing();
    void failedRowStatementRollsBackEverything();
    void numbering();
};

void TestDeliveryNoteStore::insertedNoteReadsBackAsWritten()
{
    TestEnv env;
    const DeliveryNote note = sampleNote(6);
    const DdtSaveResult saved = DeliveryNoteStore::insert(note);
    QVERIFY(saved.ok());
    QVERIFY(saved.id > 0);
    const DdtLoadResult loaded = DeliveryNoteStore::load(6, kYear);
    QCOMPARE(loaded.status, DdtStatus::Found);
    // The expected header differs from the one written only in the id given by the database; with
    // that copied over, a single comparison covers all the fields the header's equality looks at.
    DeliveryNoteHeader expected = note.header;
    expected.id = saved.id;
    QCOMPARE(loaded.header, expected);
    // The true of printPrices is stored as -1, not 1, so SQL that tests this column for 1 would
    // miss it.
    QCOMPARE(TestEnv::query("SELECT B_BollaStampaPrezzi, N_BollaFatturaAnno FROM tb_bolle_main").at(0, 0).toString(),
             QStringLiteral("-1"));
    const DdtRowsResult rows = DeliveryNoteStore::loadRows(6, kYear);
    QCOMPARE(rows.status, DdtStatus::Found);
    QCOMPARE(rows.rows.size(), 3);
    for (int i = 0; i < 3; ++i) {
        DeliveryNoteRow r = rows.rows.at(i);
        QVERIFY(r.id > 0);
        // Stored rows come back with an id while the sample rows have none, so it is checked and
        // then cleared before the whole rows are compared.
        r.id = 0;
        QCOMPARE(r, note.rows.at(i));
    }
    // The same number in another year is another note, so the year has to be part of the search. A
    // number without rows likewise gives NotFound, not an empty success.
    QCOMPARE(DeliveryNoteStore::load(6, kYear - 1).status, DdtStatus::NotFound);
    QCOMPARE(DeliveryNoteStore::loadRows(7, kYear).status, DdtStatus::NotFound);
}

void TestDeliveryNoteStore::emptyTextsAreNeverNull()
{
    TestEnv env;
    // Only number, year and one comment row are set, which leaves the other fields at their
    // defaults. Those must reach the tables as empty texts or zeros, since a NULL would be counted
    // by the queries below.
    DeliveryNote note;
    note.header.number = 1;
    note.header.year = kYear;
    note.rows = {rowOf(kRowComment, "", "Solo nota", "", "")};
    QVERIFY(DeliveryNoteStore::insert(note).ok());
    const DbRows nulls = TestEnv::query(
        "SELECT COUNT(*) FROM tb_bolle_main WHERE A_BollaCausale IS NULL OR A_BollaDestinazione IS NULL OR "
        "A_BollaPeso IS NULL OR A_BollaPreventivo IS NULL OR A_BollaOraInizioTrasporto IS NULL OR "
        "I_NumPreventivo IS NULL OR N_BollaColli IS NULL");
    QCOMPARE(nulls.at(0, 0).toInt(), 0);
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_bolle_descrizione WHERE A_DescBollaPrezzo IS NULL OR "
                            "A_DescBollaColli IS NULL")
                 .at(0, 0)
                 .toInt(),
             0);
}

void TestDeliveryNoteStore::updateKeepsYearQuoteAndTakenLink()
{
    TestEnv env;
    DeliveryNote note = sampleNote(57);
    // A positive invoice number marks the note as taken by an invoice, unlike the -1 of the
    // sample.
    note.header.invoiceNumber = 12;
    note.header.invoiceYear = 2025;
    const qint64 id = DeliveryNoteStore::insert(note).id;
    const QStringList before = storedRows(57);
    // Starts as true, so the false checked below can only have been set by linkWritable.
    bool blnWritable = true;
    DbError err;
    DbConn conn;
    QVERIFY(dbOpen(conn, err));
    QVERIFY(DeliveryNoteStore::linkWritable(conn, id, blnWritable, err));
    QVERIFY(!blnWritable);

    // Renumbered 58: the first row rewritten, the comment removed, one added.
    DeliveryNote changed = note;
    // The id finds the header to update, so the number itself is free to change from 57 to 58.
    changed.header.id = id;
    changed.header.number = 58;
    // Quote and invoice link are blanked in the changed note on purpose: the stored values must
    // win over these zeros.
    changed.header.quoteNumber = 0;
    changed.header.quoteYear = 0;
    changed.header.quote.clear();
    changed.header.invoiceNumber = 0;
    changed.header.invoiceYear = 0;
    changed.header.reason = QStringLiteral("Reso");
    // The rows are loaded again because the update needs their ids. A row with an id is rewritten
    // in place, one without is inserted.
    const DdtRowsResult stored = DeliveryNoteStore::loadRows(conn, 57, kYear);
    changed.rows = {stored.rows.at(0), stored.rows.at(2), rowOf(kRowFreeArticle, "", "Dado", "3,00", "")};
    changed.rows[0].description = QStringLiteral("Bullone M8");
    changed.rows[0].kind = kRowFreeArticle;  // a row's kind never changes
    // An id of 0 belongs to a row that was never stored, and it must be passed over without
    // failing the update.
    changed.removedRowIds = {stored.rows.at(1).id, 0};
    QVERIFY(DeliveryNoteStore::update(conn, changed, blnWritable).ok());
    mCloseDb(conn);

    const DbRows h = TestEnv::query("SELECT I_NumBolla, N_BollaAnno, I_NumPreventivo, N_PreAnno, A_BollaPreventivo, "
                                    "N_BollaNumFattura, N_BollaFatturaAnno, A_BollaCausale FROM tb_bolle_main");
    QStringList cells;
    for (int c = 0; c < h.colCount(); ++c)
        cells << h.at(c, 0).toString();
    // Reason and number follow the change, while quote 12 of 2024 and invoice 12 of 2025 stay as
    // they were inserted, the link because blnWritable is false.
    QCOMPARE(cells, QStringList({"58", "2025", "12", "2024", "05/03/2024", "12", "2025", "Reso"}));
    // The rows carry the note number themselves, so they have to be renumbered together with the
    // header. Any left under 57 would no longer belong to a note.
    QCOMPARE(storedRows(57), QStringList());
    const QStringList after = storedRows(58);
    QCOMPARE(after.size(), 3);
    // The id in front is the old one, which shows that the row was updated and not deleted and
    // inserted again. The kind is still SART, although the change asked for the other one.
    QCOMPARE(after.at(0), before.at(0).section('|', 0, 0) + "|58|Bullone M8|SART|2,00");
    // The comment between them is gone, so what was the third row now comes second.
    QCOMPARE(after.at(1), before.at(2).section('|', 0, 0) + "|58|Vite|NART|1,50");
    QVERIFY(after.at(2).endsWith("|58|Dado|NART|3,00"));

    // An open note: the link follows the box.
    QVERIFY(DeliveryNoteStore::update(changed, true).ok());
    QCOMPARE(TestEnv::query("SELECT N_BollaNumFattura, N_BollaFatturaAnno FROM tb_bolle_main").at(1, 0).toInt(), 0);
}

void TestDeliveryNoteStore::updateOfANoteDeletedMeanwhileWritesNothing()
{
    TestEnv env;
    DeliveryNote note = sampleNote(5);
    note.header.id = DeliveryNoteStore::insert(note).id;
    const DdtRowsResult stored = DeliveryNoteStore::loadRows(5, kYear);
    // The rows keep their stored ids, so the update would find all three of them even with the
    // header deleted. Only the header check can stop it.
    note.rows = stored.rows;
    // The header is gone: nothing is written, not even the rows.
    TestEnv::exec("DELETE FROM tb_bolle_main");
    note.rows << rowOf(kRowFreeArticle, "", "Orfana", "1,00", "");
    QCOMPARE(DeliveryNoteStore::update(note, true).status, DdtStatus::NotFound);
    // Still the three rows from before; a fourth would mean the new one was inserted without a
    // header.
    QCOMPARE(storedRows(5).size(), 3);
    // The header is there but a row is gone: rolled back whole.
    const DeliveryNote again = sampleNote(5);
    // The second note has the same number, so six rows now lie under 5: three left from the first
    // note and three new. note still points to the older ones, and one of those is deleted next.
    note.header.id = DeliveryNoteStore::insert(again).id;
    TestEnv::exec("DELETE FROM tb_bolle_descrizione WHERE I_CodDescBolla = ?", {stored.rows.at(1).id});
    note.header.reason = QStringLiteral("Cambiata");
    QCOMPARE(DeliveryNoteStore::update(note, true).status, DdtStatus::NotFound);
    // The header was found and its reason could be changed before the lost row was noticed, so the
    // old reason shows that the header change was undone too.
    QCOMPARE(TestEnv::query("SELECT A_BollaCausale FROM tb_bolle_main").at(0, 0).toString(), QStringLiteral("Vendita"));
    // Six rows less the one deleted by hand makes five. The new row in note.rows must not be among
    // them.
    QCOMPARE(storedRows(5).size(), 5);
}

void TestDeliveryNoteStore::failedRowStatementRollsBackEverything()
{
    TestEnv env;
    DeliveryNote note = sampleNote(5);
    note.header.id = DeliveryNoteStore::insert(note).id;
    // The snapshot holds ids, numbers, kinds and quantities, so comparing it afterwards reveals a
    // partial change to the rows as well as a lost one.
    const QStringList before = storedRows(5);
    const DdtRowsResult stored = DeliveryNoteStore::loadRows(5, kYear);
    TestEnv::exec("CREATE TRIGGER trg_no_delete BEFORE DELETE ON tb_bolle_descrizione "
                  "BEGIN SELECT RAISE(ABORT, 'riga bloccata'); END");
    // The update mixes renumbering, a rewritten row, a new row and two removals. Only the removals
    // hit the trigger, yet none of the rest may remain.
    note.header.number = 9;
    note.rows = {stored.rows.at(0), rowOf(kRowFreeArticle, "", "Nuova", "1,00", "")};
    note.removedRowIds = {stored.rows.at(1).id, stored.rows.at(2).id};
    const DdtSaveResult r = DeliveryNoteStore::update(note, true);
    // An SQL error gives Failed together with the error details, unlike the NotFound of a record
    // that has disappeared.
    QCOMPARE(r.status, DdtStatus::Failed);
    QVERIFY(r.error.failed());
    QCOMPARE(storedRows(5), before);
    QCOMPARE(TestEnv::query("SELECT I_NumBolla FROM tb_bolle_main").at(0, 0).toInt(), 5);
    // A new note whose rows fail leaves no header behind.
    TestEnv::exec("CREATE TRIGGER trg_no_insert BEFORE INSERT ON tb_bolle_descrizione "
                  "BEGIN SELECT RAISE(ABORT, 'riga bloccata'); END");
    QCOMPARE(DeliveryNoteStore::insert(sampleNote(6)).status, DdtStatus::Failed);
    // The one header left is that of note 5, so the header of note 6 was undone when its first row
    // could not be written.
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_bolle_main").at(0, 0).toInt(), 1);
}

void TestDeliveryNoteStore::numbering()
{
    TestEnv env;
    DbError textErr;
    // A year without notes starts at 1. The three calls share textErr, which is checked once after
    // the last of them.
    QCOMPARE(nextDdtNumberText(kYear, textErr), QStringLiteral("1"));
    insertHeader(1, kYear, "02", "01");
    insertHeader(2, kYear, "10", "02");
    insertHeader(5, kYear, "06", "03");
    insertHeader(9, kYear - 1, "31", "12");
    // The next number is the highest of the year plus one: after 1, 2 and 5 it is 6, and the gap
    // at 3 is not filled. The previous year goes on by itself from 9 to 10.
    QCOMPARE(nextDdtNumberText(kYear, textErr), QStringLiteral("6"));
    QCOMPARE(nextDdtNumberText(kYear - 1, textErr), QStringLiteral("10"));
    QVERIFY(!textErr.failed());

    DbConn conn;
    DbError err;
    QVERIFY(dbOpen(conn, err));
    NumberingCheck check;
    // The return value only says that the query worked; whether the number is taken is in
    // check.blnApplies. Without an id the note is a new one, and the message then also proposes a
    // free number.
    QVERIFY(ddtNumberTaken(conn, kYear, 5, std::nullopt, check, err));
    QVERIFY(check.blnApplies);
    QCOMPARE(check.intMessage, DdtMessage::kNumberTakenProposal);
    QCOMPARE(check.strProposal, QStringLiteral("6"));
    const qint64 id2 = TestEnv::query("SELECT I_CodBolla FROM tb_bolle_main WHERE I_NumBolla = 2").at(0, 0).toLongLong();
    // An existing note that is moved to a number already in use gets the message without a
    // proposal.
    QVERIFY(ddtNumberTaken(conn, kYear, 5, id2, check, err));
    QCOMPARE(check.intMessage, DdtMessage::kNumberTaken);
    // A note keeping its own number is no conflict, which is why its id has to be passed. Number 9
    // is free too, as it is used only in the year before.
    QVERIFY(ddtNumberTaken(conn, kYear, 2, id2, check, err));
    QVERIFY(!check.blnApplies);
    QVERIFY(ddtNumberTaken(conn, kYear, 9, std::nullopt, check, err));
    QVERIFY(!check.blnApplies);

    // Only the note with the next lower number counts; the same day passes.
    auto before = [&](qint64 n, int d, int m) {
        NumberingCheck c;
        // QVERIFY contains a plain return, which does not compile in a lambda that returns an int,
        // so it gets a void lambda of its own.
        [&] { QVERIFY(ddtDateBeforePrevious(conn, kYear, n, QDate(kYear, m, d), c, err)); }();
        return c.blnApplies ? c.intMessage : 0;
    };
    // Number 6 is compared with note 5 of 6 March: the 5th is too early, the 6th is accepted.
    QCOMPARE(before(6, 5, 3), DdtMessage::kDateBeforePrevious);
    QCOMPARE(before(6, 6, 3), 0);
    // Number 3 does not exist, and the next lower one is 2 of 10 February, so 9 February is
    // refused. The later note 5 plays no part.
    QCOMPARE(before(3, 9, 2), DdtMessage::kDateBeforePrevious);
    QCOMPARE(before(3, 1, 1), DdtMessage::kDateBeforePrevious);
    // Nothing comes before number 1 in the year, so there is no date to compare with and the check
    // does not apply.
    QCOMPARE(before(1, 1, 1), 0);
    mCloseDb(conn);
}

QTEST_GUILESS_MAIN(TestDeliveryNoteStore)
#include "tst_deliverynotestore.moc"
