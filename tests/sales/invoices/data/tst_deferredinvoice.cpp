// The deferred invoice's rules and store: the price of a delivery note's
// row, the grid's groups (stored rows grouped, removals), the totals that
// skip header lines; the notes gathered for a customer and their rows in one
// read; the saves that link, release and move the notes' links in the same
// transaction as the invoice, or write nothing.
#include "core/db.h"
#include "deferredinvoicefixture.h"
#include "sales/invoices/data/deferredinvoice.h"
#include "sales/invoices/data/deferredinvoicestore.h"
#include "sales/invoices/data/invoicestore.h"
#include "sales/invoices/data/salesregisters.h"
#include "testharness.h"

#include <QTest>

using namespace deferredfixture;

namespace {

// Builds one row with only the fields these tests look at. A note number above zero brings the
// fixed date 05/03/2025, whatever date the stored note has; a free row, passed with -1, gets no
// date. Tests that read a date back from a row depend on that fixed value.
InvoiceRow row(qint64 id, qint64 note, const QString &kind, const QString &desc, const QString &qty = QString(),
               const QString &price = QString(), const QString &discount = QString())
{
    InvoiceRow r;
    r.id = id;
    r.deliveryNoteNumber = note;
    r.deliveryNoteDate = note > 0 ? QStringLiteral("05/03/2025") : QString();
    r.kind = kind;
    r.description = desc;
    r.quantity = qty;
    r.price = price;
    r.discount = discount;
    return r;
}

// The grid as text: "H3" for a header of note 3, "H-1" for a free header,
// a row's identity otherwise.
QString shape(const QList<DeferredLine> &lines)
{
    // The identity printed is the row's stored id, so a line still unsaved, built with id 0, shows
    // as "0".
    QStringList out;
    for (const DeferredLine &l : lines)
        out << (l.header ? QStringLiteral("H") + QString::number(l.row.deliveryNoteNumber)
                         : QString::number(l.row.id));
    return out.join(QLatin1Char(' '));
}

QList<qint64> numbers(const QList<DeliveryNoteEntry> &notes)
{
    // The order is kept as received, so the comparisons check the sorting of the notes as well as
    // their choice.
    QList<qint64> out;
    for (const DeliveryNoteEntry &n : notes)
        out << n.number;
    return out;
}

// A header of the working year with the fields a deferred invoice writes.
Invoice deferredInvoice(qint64 number, const QList<InvoiceRow> &rows)
{
    // The header's id is left unset, as for a new invoice; tests that modify a stored invoice must
    // fill it in before they call update. The total is a fixed text that has no relation to the
    // rows given.
    Invoice inv;
    InvoiceHeader &h = inv.header;
    h.number = number;
    h.day = QStringLiteral("30");
    h.month = QStringLiteral("04");
    h.year = kYear;
    h.kind = QStringLiteral("DIF");
    h.customerId = kCustomer;
    h.customerName = QStringLiteral("Rossi spa");
    h.attachDeliveryNotes = true;
    h.total = QStringLiteral("100,00");
    inv.rows = rows;
    return inv;
}

QString storedRows(int intNumber)
{
    // Ordered by the row's own key, so the text shows the order in which rows were added, and a
    // row that is kept holds its place. An invoice number without rows gives an empty string.
    const DbRows r = TestEnv::query("SELECT I_NumBolla, A_DescBollaArticolo FROM tb_fatture_descrizione "
                                    "WHERE I_NumFattura = ? AND N_FattAnno = ? ORDER BY I_CodDescFattura",
                                    {intNumber, kYear});
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i)
        out << r.text(0, i) + QLatin1Char(':') + r.text(1, i);
    return out.join(QLatin1Char(' '));
}

int count(const QString &sql)
{
    return int(TestEnv::query(sql).number(0, 0));
}

// Invoice 5 of 30/04 holding note 3 (two rows), note 7 and two free rows,
// stored as a save leaves it; its rows as loaded.
QList<InvoiceRow> storeInvoice5()
{
    // Needs insertNotes() to have run first, since notes 3 and 7 must be there to be linked. If
    // the insert is refused the list comes back empty.
    DbConn conn;
    DbError err;
    dbOpen(conn, err);
    const Invoice inv = deferredInvoice(5, {row(0, 3, kRowArticle, "Bullone", "3,00", "10,00"),
                                            row(0, 3, kRowArticle, "Dado", "2,00", "9,00"),
                                            row(0, 7, kRowArticle, "Dado", "1,00", "9,00"),
                                            row(0, -1, kRowFreeArticle, "Vite", "1,00", "2,00"),
                                            row(0, -1, kRowComment, "Nota")});
    const DeferredSaveResult res = DeferredInvoiceStore::insert(conn, inv);
    if (!res.ok())
        return {};
    // Columns 2 and 3 are description and kind, the reverse of the order row() takes them in,
    // which is why the loop below reads 3 before 2.
    const DbRows r = TestEnv::query("SELECT I_CodDescFattura, I_NumBolla, A_DescBollaArticolo, A_DescBollaTipoArticolo "
                                    "FROM tb_fatture_descrizione WHERE I_NumFattura = 5 ORDER BY I_CodDescFattura");
    QList<InvoiceRow> rows;
    // Id, note, kind and description come from the store; quantity and price are fixed at 1,00 and
    // 9,00 for every row, so nothing about stored amounts can be concluded from this list.
    for (int i = 0; i < r.rowCount(); ++i)
        rows << row(r.number(0, i), r.number(1, i), r.text(3, i), r.text(2, i), "1,00", "9,00");
    return rows;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the one
// of the same name. Each test that touches the database makes its own TestEnv and inserts what it
// needs, so none relies on rows left by another.
class TestDeferredInvoice : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void noteRowPrice_data();
    void noteRowPrice();
    void storedRowsGroupedByNoteThenFree();
    void removals_data();
    void removals();
    void totalsSkipHeaderLines();
    void notesGatheredForTheCustomer();
    void noteRowsInOneRead();
    void newInvoiceLinksItsNotes();
    void noteTakenWritesNothing();
    void modificationReleasesMovesAndLinks();
    void modificationOfAVanishedInvoiceWritesNothing();
    void failingRowInsertChangesNothing();
    void moreNotesThanAStatementBinds();
};

// Prices and discounts are texts with a decimal comma, and an empty text means "none", which is
// different from "0,00". The first five columns feed the function together with the net price; the
// last two are the expected result.
void TestDeferredInvoice::noteRowPrice_data()
{
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("ownDiscount");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("markdown");
    QTest::addColumn<QString>("net");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("discount");
    // The price is list less markdown, 10,00 - 1,00 = 9,00, and the discount is what leads from
    // there to the net: (9,00 - 8,10) / 9,00 = 10%.
    QTest::newRow("list less markdown") << "" << "" << true << "10,00" << "1,00" << "8,10" << "9,00" << "10,00";
    QTest::newRow("no markdown") << "" << "" << true << "3,00" << "" << "2,00" << "3,00" << "33,33";
    // No difference between price and net gives an empty discount, not "0,00". The thousands point
    // must survive both reading and writing.
    QTest::newRow("net equals price") << "" << "" << true << "1.234,50" << "" << "1.234,50" << "1.234,50" << "";
    // 5,00 - 5,00 leaves a price of zero, from which no percentage can be taken: price and
    // discount both stay empty although the article is listed.
    QTest::newRow("list equals markdown") << "" << "" << true << "5,00" << "5,00" << "4,00" << "" << "";
    QTest::newRow("own price wins") << "10,00" << "33,33" << true << "3,00" << "" << "2,00" << "10,00" << "33,33";
    // A zero typed on the note is a price of its own and must not fall through to the list. The
    // discount of 5,00 also shows that it comes from the note, as the list would give 33,33.
    QTest::newRow("own zero price kept") << "0,00" << "5,00" << true << "3,00" << "" << "2,00" << "0,00" << "5,00";
    QTest::newRow("not in the list") << "" << "" << false << "" << "" << "" << "" << "";
}

void TestDeferredInvoice::noteRowPrice()
{
    QFETCH(QString, own);
    QFETCH(QString, ownDiscount);
    QFETCH(bool, listed);
    QFETCH(QString, list);
    QFETCH(QString, markdown);
    QFETCH(QString, net);
    // The leading :: is needed: inside the class the plain name finds the test slot, which hides
    // the function under test.
    const DefaultRowPrice p = ::noteRowPrice({own, ownDiscount, listed, list, markdown, net}, 2);
    QTEST(p.price, "price");
    QTEST(p.discount, "discount");
}

void TestDeferredInvoice::storedRowsGroupedByNoteThenFree()
{
    // Stored in the order 7, free, 3, 7, free: shown as 3, 7 (two rows in
    // their order), then the free rows under one header.
    const QList<InvoiceRow> stored = {row(10, 7, kRowArticle, "a"), row(11, -1, kRowFreeArticle, "f1"),
                                      row(12, 3, kRowArticle, "b"), row(13, 7, kRowArticle, "c"),
                                      row(14, -1, kRowComment, "f2")};
    // Groups follow the note number, not the order of storage: rows 10 and 13 of note 7 are stored
    // apart and end up under one header, still in their stored order.
    const QList<DeferredLine> lines = groupStoredRows(stored);
    QCOMPARE(shape(lines), QStringLiteral("H3 12 H7 10 13 H-1 11 14"));
    QCOMPARE(lines.at(0).row.description, QStringLiteral("DDT numero: 3  del 05/03/2025"));
    QCOMPARE(lines.at(5).row.description, QStringLiteral("Articolo/i"));
    // One number for each group, in the order shown, with -1 for the free rows.
    QCOMPARE(groupNumbersText(lines), QStringLiteral("3,7,-1"));
    // Only free rows: nothing can be shown.
    QVERIFY(groupStoredRows({row(1, -1, kRowFreeArticle, "f")}).isEmpty());
    // The rows saved leave the headers out and lose their leading blanks.
    QList<DeferredLine> indented = lines;
    // Index 1 is row 12, the first line after the header of note 3.
    indented[1].row.description = QStringLiteral("  b ");
    const QList<InvoiceRow> saved = rowsToSave(indented);
    // Eight lines less the three headers. The description "  b " is expected back as "b", so the
    // blank at its end goes too.
    QCOMPARE(saved.size(), 5);
    QCOMPARE(saved.first().description, QStringLiteral("b"));
}

void TestDeferredInvoice::removals_data()
{
    // The index is a position in the whole grid, headers counted from 0: H3 is 0, H7 is 3, the
    // first free header 5 and the last free row 9.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("removed");
    // H3 1 2 H7 3 H-1 4 5 H-1 6
    QTest::newRow("note header takes its group") << 0 << "H7 3 H-1 4 5 H-1 6" << "-1 1 2";
    // A note's rows cannot leave one at a time: choosing row 3 takes the header of note 7 as well.
    // The -1 ahead of the row ids stands for that header line.
    QTest::newRow("note row takes its group") << 4 << "H3 1 2 H-1 4 5 H-1 6" << "-1 3";
    QTest::newRow("one of two free rows") << 6 << "H3 1 2 H7 3 H-1 5 H-1 6" << "4";
    // Row 6 is alone under its header, which would be left empty, so both go. Unlike a note's
    // header, the free one adds no -1 to the ids returned.
    QTest::newRow("a lone free row with its header") << 9 << "H3 1 2 H7 3 H-1 4 5" << "6";
    QTest::newRow("a free header removes nothing") << 5 << "H3 1 2 H7 3 H-1 4 5 H-1 6" << "";
}

void TestDeferredInvoice::removals()
{
    QFETCH(int, index);
    QList<DeferredLine> lines;
    // One call with rows of two notes: a new header is put in where the note number changes.
    appendNoteRows(lines, {row(1, 3, kRowArticle, "a"), row(2, 3, kRowArticle, "b"), row(3, 7, kRowArticle, "c")});
    lines << freeHeaderLine() << DeferredLine{false, row(4, -1, kRowFreeArticle, "d")}
          << DeferredLine{false, row(5, -1, kRowFreeArticle, "e")};
    // A row added by hand gets a free header of its own even right after another free group, and
    // the header is H-1 although the row was passed with note 99.
    appendFreeRow(lines, row(6, 99, kRowComment, "g"));
    // Checked before removing anything, because the indexes of the data table only mean something
    // on this exact layout.
    QCOMPARE(shape(lines), QStringLiteral("H3 1 2 H7 3 H-1 4 5 H-1 6"));
    const QList<qint64> removed = removeLines(lines, index);
    QStringList ids;
    for (qint64 id : removed)
        ids << QString::number(id);
    QTEST(shape(lines), "left");
    QTEST(ids.join(QLatin1Char(' ')), "removed");
}

void TestDeferredInvoice::totalsSkipHeaderLines()
{
    QList<DeferredLine> lines;
    // Row A shows where rounding happens: 10,00 less 33,33% is 6,667, rounded to 6,67, and three
    // of them make 20,01. Rounding only the final amount would give 20,00.
    appendNoteRows(lines, {row(0, 3, kRowArticle, "A", "3,00", "10,00", "33,33"),
                           row(0, 3, kRowArticle, "B", "2,00", "9,00", "10,00"), row(0, 3, kRowComment, "c")});
    appendFreeRow(lines, row(0, -1, kRowFreeArticle, "n", "1,00", "1000,00"));
    lines[0].row.price = QStringLiteral("5,00");  // a header never counts
    DocumentVatCode vat;
    vat.present = true;
    vat.rate = QStringLiteral("22,00");
    // The totals also write into the lines: each priced row gets its amount, and prices are put in
    // standard form, "1000,00" becoming "1.000,00".
    const InvoiceTotals t = computeDeferredTotals(lines, 0, 20, vat, 2);
    QCOMPARE(lines.at(1).row.amount, QStringLiteral("20,01"));
    QCOMPARE(lines.at(2).row.amount, QStringLiteral("16,20"));
    QCOMPARE(lines.at(5).row.price, QStringLiteral("1.000,00"));
    QVERIFY(lines.at(0).row.amount.isEmpty());
    // 20,01 + 16,20 + 1.000,00; the 20 passed above is not part of the goods.
    QCOMPARE(t.goodsText, QStringLiteral("1.036,21"));
    // The 20 is added before the tax: 1.036,21 + 20 = 1.056,21, 22% of which is 232,37, together
    // 1.288,58.
    QCOMPARE(t.totalText, QStringLiteral("1.288,58"));
    // An article without a price makes the check fail, while a comment without one passes; the
    // unpriced header does not matter in either case.
    QVERIFY(!allRowsPriced(QList<DeferredLine>{noteHeaderLine(3, ""), DeferredLine{false, row(0, 3, kRowArticle, "x")}}));
    QVERIFY(allRowsPriced(QList<DeferredLine>{noteHeaderLine(3, ""), DeferredLine{false, row(0, 3, kRowComment, "x")}}));
}

void TestDeferredInvoice::notesGatheredForTheCustomer()
{
    TestEnv env;
    insertNotes();
    DbConn conn;
    DbError err;
    QVERIFY(dbOpen(conn, err));
    // Open notes dated up to the invoice: the one of the invoice's day is
    // in, the next day's out; 8 (31/02), 6 (-1), 4 (held), the 2024 note and
    // another customer's never.
    QCOMPARE(numbers(DeferredInvoiceStore::uninvoicedNotes(conn, kCustomer, kYear, QDate(2025, 3, 31)).notes),
             (QList<qint64>{3, 7}));
    // Note 7 is dated 20/03, so an invoice of the 19th leaves it out.
    QCOMPARE(numbers(DeferredInvoiceStore::uninvoicedNotes(conn, kCustomer, kYear, QDate(2025, 3, 19)).notes),
             (QList<qint64>{3}));
    // A customer without open notes is an ordinary empty answer with status Found, not NotFound.
    const DeliveryNoteListResult none = DeferredInvoiceStore::uninvoicedNotes(conn, 99, kYear, QDate(2025, 12, 31));
    QCOMPARE(none.status, DeferredStatus::Found);
    QVERIFY(none.notes.isEmpty());
    // The picker: the notes invoice 2 holds come back for it; the numbers in
    // the grid stay out ("-1" matches none).
    const DeliveryNoteListResult picked =
        DeferredInvoiceStore::pickableNotes(conn, kCustomer, kYear, QDate(2025, 4, 30), 2, {3, -1});
    // Note 4 is held by invoice 2 and is offered again because that invoice is the one being
    // edited; note 3 is left out as already in the grid. With invoice 0 and an empty grid, below,
    // it is the other way round.
    QCOMPARE(numbers(picked.notes), (QList<qint64>{4, 7, 9}));
    QCOMPARE(picked.notes.first().dateText(), QStringLiteral("02/03/2025"));
    QCOMPARE(picked.notes.first().reason, QStringLiteral("Vendita"));
    QCOMPARE(numbers(DeferredInvoiceStore::pickableNotes(conn, kCustomer, kYear, QDate(2025, 4, 30), 0, {}).notes),
             (QList<qint64>{3, 7, 9}));
}

void TestDeferredInvoice::noteRowsInOneRead()
{
    TestEnv env;
    insertMasters();
    insertNotes();
    // Asked for as 7, 3 and expected as 3, 7: rows come in note order, whatever the order of the
    // request.
    const NoteRowsResult r = DeferredInvoiceStore::noteRows({7, 3}, QStringLiteral("L1"), kYear, 2);
    QCOMPARE(r.status, DeferredStatus::Found);
    QStringList got;
    for (const InvoiceRow &x : r.rows)
        got << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(x.deliveryNoteNumber).arg(x.deliveryNoteDate, x.kind,
                                                                                x.description, x.price, x.discount);
    // Bullone carries the note's own price and discount, Dado has none and takes them from list
    // L1. The comment row has neither, hence the two blanks at its end.
    QCOMPARE(got, (QStringList{"3 05/03/2025 SART Bullone 10,00 33,33", "3 05/03/2025 SART Dado 9,00 10,00",
                               "3 05/03/2025 COMM Consegna al piano  ", "7 20/03/2025 SART Dado 9,00 10,00"}));
    // Without a price list the note's own prices stay, the rest unpriced.
    const NoteRowsResult bare = DeferredInvoiceStore::noteRows({3}, QString(), kYear, 2);
    QCOMPARE(bare.rows.at(0).price, QStringLiteral("10,00"));
    QVERIFY(bare.rows.at(1).price.isEmpty());
    // Here a note that yields no rows is NotFound, unlike the empty list of open notes.
    QCOMPARE(DeferredInvoiceStore::noteRows({99}, QStringLiteral("L1"), kYear, 2).status, DeferredStatus::NotFound);
}

void TestDeferredInvoice::newInvoiceLinksItsNotes()
{
    TestEnv env;
    insertNotes();
    DbConn conn;
    DbError err;
    QVERIFY(dbOpen(conn, err));
    // Note 3 has two rows but needs a single link; the free row's -1 must not be taken for a note
    // to link.
    const Invoice inv = deferredInvoice(31, {row(0, 3, kRowArticle, "A"), row(0, 3, kRowComment, "c"),
                                             row(0, 7, kRowArticle, "B"), row(0, -1, kRowFreeArticle, "N")});
    const DeferredSaveResult res = DeferredInvoiceStore::insert(conn, inv);
    QVERIFY(res.ok());
    QVERIFY(res.id > 0);
    QCOMPARE(noteLink(3), QStringLiteral("31|2025"));
    QCOMPARE(noteLink(7), QStringLiteral("31|2025"));
    QCOMPARE(noteLink(9), QStringLiteral("0|0"));
    // Last year's note with the same number stays open: a note is identified by number and year
    // together.
    QCOMPARE(noteLink(3, kYear - 1), QStringLiteral("0|0"));
    QCOMPARE(storedRows(31), QStringLiteral("3:A 3:c 7:B -1:N"));
    // Notes gathered by themselves: 1, not the -1 of the other flags.
    QCOMPARE(mlstFirstRow("SELECT B_FattAllegaDDTAutom, A_FattTipo FROM tb_fatture_main WHERE I_NumFattura = 31"),
             (QStringList{"1", "DIF"}));
    // Read back as set, and so is the -1 of the data files of earlier
    // versions; a modification keeps what is stored.
    for (const char *stored : {"1", "-1"}) {
        TestEnv::exec("UPDATE tb_fatture_main SET B_FattAllegaDDTAutom = ? WHERE I_NumFattura = 31", {stored});
        const InvoiceLoadResult loaded = InvoiceStore::load(conn, 31, kYear);
        QVERIFY2(loaded.header.attachDeliveryNotes, stored);
        // The loaded header brings the id and the stored flag, and the loaded rows bring their own
        // ids; the rows of inv still have id 0, as rows to be added do.
        Invoice again = inv;
        again.header = loaded.header;
        again.rows = InvoiceStore::loadRows(conn, 31, kYear).rows;
        QVERIFY(DeferredInvoiceStore::update(conn, again, 31).ok());
        QCOMPARE(mlstFirstRow("SELECT B_FattAllegaDDTAutom FROM tb_fatture_main WHERE I_NumFattura = 31"),
                 QStringList{QString::fromLatin1(stored)});
    }
    // Of the stored values tried, only 0 reads as not set.
    TestEnv::exec("UPDATE tb_fatture_main SET B_FattAllegaDDTAutom = 0 WHERE I_NumFattura = 31");
    QVERIFY(!InvoiceStore::load(conn, 31, kYear).header.attachDeliveryNotes);
}

void TestDeferredInvoice::noteTakenWritesNothing()
{
    TestEnv env;
    insertNotes();
    DbConn conn;
    DbError err;
    QVERIFY(dbOpen(conn, err));
    // Note 3 is open and note 4 belongs to invoice 2, so one row is acceptable and the other is
    // not.
    const Invoice inv = deferredInvoice(31, {row(0, 3, kRowArticle, "A"), row(0, 4, kRowArticle, "B")});
    const DeferredSaveResult res = DeferredInvoiceStore::insert(conn, inv);
    QCOMPARE(res.status, DeferredStatus::NoteTaken);
    QCOMPARE(res.takenNote, 4);
    // The date reported is the one on the invoice row; the stored note 4 is dated 02/03/2025.
    QCOMPARE(res.takenNoteDate, QStringLiteral("05/03/2025"));
    QCOMPARE(count("SELECT COUNT(*) FROM tb_fatture_main"), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM tb_fatture_descrizione"), 0);
    // Note 3 could have been linked, but one taken note stops the whole save.
    QCOMPARE(noteLink(3), QStringLiteral("0|0"));
}

void TestDeferredInvoice::modificationReleasesMovesAndLinks()
{
    TestEnv env;
    insertNotes();
    const QList<InvoiceRow> stored = storeInvoice5();
    QCOMPARE(stored.size(), 5);
    QCOMPARE(noteLink(3), QStringLiteral("5|2025"));
    QList<DeferredLine> lines = groupStoredRows(stored);
    QCOMPARE(shape(lines), QStringLiteral("H3 1 2 H7 3 H-1 4 5"));
    // The order of the two removals matters. Taking out note 7 removes two lines and leaves "H3 1
    // 2 H-1 4 5", so index 4 is now row 4, "Vite"; in the original grid it was the row of note 7.
    QList<qint64> removed = removeLines(lines, 3);  // note 7
    removed << removeLines(lines, 4);               // the free row "Vite"
    lines[1].row.description = QStringLiteral(" Bullone grosso");
    // Id 0 marks a row to be added, while the kept rows still carry their stored ids. It goes in
    // after the existing rows and so comes last when read back.
    appendNoteRows(lines, {row(0, 9, kRowArticle, "Dado", "4,00", "9,00")});

    // The invoice changes number too: 8 is the new one, and the 5 given to update says under which
    // number its rows and links are stored now.
    Invoice inv = deferredInvoice(8, rowsToSave(lines));
    inv.header.id = TestEnv::query("SELECT I_CodFattura FROM tb_fatture_main WHERE I_NumFattura = 5").number(0, 0);
    inv.removedRowIds = removed;
    DbConn conn;
    DbError err;
    QVERIFY(dbOpen(conn, err));
    const DeferredSaveResult res = DeferredInvoiceStore::update(conn, inv, 5);
    QVERIFY2(res.ok(), qPrintable(res.error.strDetails));
    // Five rows, less the two removed, plus one added. The kept rows moved to number 8 without
    // being duplicated, and the changed description lost its leading blank.
    QCOMPARE(storedRows(8), QStringLiteral("3:Bullone grosso 3:Dado -1:Nota 9:Dado"));
    QCOMPARE(storedRows(5), QString());
    QCOMPARE(noteLink(7), QStringLiteral("0|0"));
    QCOMPARE(noteLink(3), QStringLiteral("8|2025"));
    QCOMPARE(noteLink(9), QStringLiteral("8|2025"));
    // A note held by another invoice is left alone by the release and by the move.
    QCOMPARE(noteLink(4), QStringLiteral("2|2025"));
    // The register's delete of 8 finds every note it holds.
    QVERIFY(SalesRegisterStore::deleteInvoice(8, kYear, QStringLiteral("DIF")).ok());
    QCOMPARE(noteLink(3), QStringLiteral("0|0"));
    QCOMPARE(noteLink(9), QStringLiteral("0|0"));
}

void TestDeferredInvoice::modificationOfAVanishedInvoiceWritesNothing()
{
    TestEnv env;
    insertNotes();
    const QList<InvoiceRow> stored = storeInvoice5();
    QList<DeferredLine> lines = groupStoredRows(stored);
    const QList<qint64> removed = removeLines(lines, 3);
    appendNoteRows(lines, {row(0, 9, kRowArticle, "Dado", "4,00", "9,00")});
    Invoice inv = deferredInvoice(5, rowsToSave(lines));
    inv.header.id = TestEnv::query("SELECT I_CodFattura FROM tb_fatture_main WHERE I_NumFattura = 5").number(0, 0);
    inv.removedRowIds = removed;
    // Deleted after its id was read, as if the invoice had disappeared between loading and saving.
    // Its rows and links are still there, so any write by the update would show.
    TestEnv::exec("DELETE FROM tb_fatture_main WHERE I_NumFattura = 5");
    DbConn conn;
    DbError err;
    QVERIFY(dbOpen(conn, err));
    QCOMPARE(DeferredInvoiceStore::update(conn, inv, 5).status, DeferredStatus::NotFound);
    // Note 7 is in the removals and note 9 in the rows to add; neither the release nor the new
    // link may be left behind.
    QCOMPARE(noteLink(7), QStringLiteral("5|2025"));
    QCOMPARE(noteLink(9), QStringLiteral("0|0"));
    QCOMPARE(count("SELECT COUNT(*) FROM tb_fatture_descrizione"), 5);
}

void TestDeferredInvoice::failingRowInsertChangesNothing()
{
    TestEnv env;
    insertNotes();
    const QList<InvoiceRow> stored = storeInvoice5();
    // SQLite refuses only rows of note 9, so the save gets as far as the row insert before it
    // fails, and what it wrote earlier has to be undone.
    TestEnv::exec("CREATE TRIGGER no_nine BEFORE INSERT ON tb_fatture_descrizione WHEN NEW.I_NumBolla = 9 "
                  "BEGIN SELECT RAISE(ABORT, 'no'); END");
    DbConn conn;
    DbError err;
    QVERIFY(dbOpen(conn, err));
    // New.
    QCOMPARE(DeferredInvoiceStore::insert(conn, deferredInvoice(31, {row(0, 9, kRowArticle, "Dado")})).status,
             DeferredStatus::Failed);
    QCOMPARE(noteLink(9), QStringLiteral("0|0"));
    // The one header left is that of invoice 5.
    QCOMPARE(count("SELECT COUNT(*) FROM tb_fatture_main"), 1);
    // Modified: the removal of 7 and the renumbering go back too.
    QList<DeferredLine> lines = groupStoredRows(stored);
    const QList<qint64> removed = removeLines(lines, 3);
    appendNoteRows(lines, {row(0, 9, kRowArticle, "Dado")});
    Invoice inv = deferredInvoice(8, rowsToSave(lines));
    inv.header.id = TestEnv::query("SELECT I_CodFattura FROM tb_fatture_main WHERE I_NumFattura = 5").number(0, 0);
    inv.removedRowIds = removed;
    QCOMPARE(DeferredInvoiceStore::update(conn, inv, 5).status, DeferredStatus::Failed);
    QCOMPARE(noteLink(7), QStringLiteral("5|2025"));
    QCOMPARE(noteLink(3), QStringLiteral("5|2025"));
    QCOMPARE(noteLink(9), QStringLiteral("0|0"));
    // All five rows are back under number 5, with note 7's row in its old place.
    QCOMPARE(storedRows(5), QStringLiteral("3:Bullone 3:Dado 7:Dado -1:Vite -1:Nota"));
}

// An invoice of 1,200 notes (more numbers and rows than one statement
// binds): their rows gathered in number order, the picker leaving out those
// in the grid, the release of every row removed.
void TestDeferredInvoice::moreNotesThanAStatementBinds()
{
    TestEnv env;
    const int n = 1200;
    // Numbers 1 to 1200 come from a recursive query, all open, all dated 01/03 and each given one
    // row by the next insert. insertNotes() is not called, so the exact counts below hold.
    TestEnv::exec("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < ?) "
                  "INSERT INTO tb_bolle_main (I_NumBolla, A_BollaGiorno, A_BollaMese, N_BollaAnno, I_CodCliente, "
                  "N_BollaNumFattura, N_BollaFatturaAnno) SELECT i, '01', '03', ?, ?, 0, 0 FROM k",
                  {n, kYear, kCustomer});
    TestEnv::exec("INSERT INTO tb_bolle_descrizione (I_NumBolla, N_BollaAnno, A_DescBollaArticolo, "
                  "A_DescBollaQuantita, A_DescBollaTipoArticolo, A_DescBollaPrezzo) "
                  "SELECT I_NumBolla, N_BollaAnno, 'Dado', '1,00', 'SART', '1,00' FROM tb_bolle_main",
                  {});
    QList<qint64> all;
    // Passed from highest to lowest on purpose: if the numbers were split into batches as given
    // and sorted only within each, the high notes would come first.
    for (int i = n; i >= 1; --i)
        all << i;
    const NoteRowsResult r = DeferredInvoiceStore::noteRows(all, QString(), kYear, 2);
    QCOMPARE(r.status, DeferredStatus::Found);
    QCOMPARE(r.rows.size(), n);
    QCOMPARE(r.rows.first().deliveryNoteNumber, 1);
    QCOMPARE(r.rows.at(999).deliveryNoteNumber, 1000);
    QCOMPARE(r.rows.last().deliveryNoteNumber, n);

    DbConn conn;
    DbError err;
    QVERIFY(dbOpen(conn, err));
    // The list is descending, so its last element is note 1.
    all.removeLast();  // note 1 stays out of the grid
    // The numbers to leave out must act together: a batch of them applied alone would let through
    // the notes of the other batches. The invoice date equals the notes' date, which still counts
    // as in time.
    QCOMPARE(numbers(DeferredInvoiceStore::pickableNotes(conn, kCustomer, kYear, QDate(2025, 3, 1), 0, all).notes),
             (QList<qint64>{1}));

    QList<DeferredLine> lines;
    appendNoteRows(lines, r.rows);
    const DeferredSaveResult saved = DeferredInvoiceStore::insert(conn, deferredInvoice(5, rowsToSave(lines)));
    QVERIFY(saved.ok());
    QCOMPARE(count("SELECT COUNT(*) FROM tb_bolle_main WHERE N_BollaNumFattura = 5"), n);
    // The rows were saved in note order, so the highest id belongs to note 1200.
    const DbRows ids = TestEnv::query("SELECT I_CodDescFattura FROM tb_fatture_descrizione ORDER BY I_CodDescFattura");
    Invoice inv = deferredInvoice(5, {});
    inv.header.id = saved.id;
    // Stops one short: 1,199 rows are removed and the last one stays, passed below with its stored
    // id and its note so that the link of note 1200 is kept.
    for (int i = 0; i < ids.rowCount() - 1; ++i)
        inv.removedRowIds << ids.number(0, i);
    inv.rows = {row(ids.number(0, ids.rowCount() - 1), n, kRowArticle, "Dado", "1,00", "1,00")};
    const DeferredSaveResult updated = DeferredInvoiceStore::update(conn, inv, 5);
    QVERIFY2(updated.ok(), qPrintable(updated.error.strDetails));
    QCOMPARE(count("SELECT COUNT(*) FROM tb_bolle_main WHERE N_BollaNumFattura = 5"), 1);
    QCOMPARE(noteLink(n), QStringLiteral("5|2025"));
    QCOMPARE(count("SELECT COUNT(*) FROM tb_fatture_descrizione"), 1);
}

// Starts a core application without a GUI, so the tests run without a display.
QTEST_GUILESS_MAIN(TestDeferredInvoice)
#include "tst_deferredinvoice.moc"
