// The deferred invoices over a year of 1,000 delivery notes of 5 rows, in
// the same run as the same statements done with prepared statements of the
// bare SQLite API on a handle open already:
//   (a) 100 customers of 10 notes each: every customer's open notes gathered
//       (the notes, their rows in one read, the grid's groups and the totals,
//       as the wizard does) and saved as one invoice with its links, one
//       transaction each, 100 invoices;
//   (b) one customer holding every note: the gathering with its totals
//       against the bare query of those rows; the one invoice saved, then
//       modified (header and every row rewritten), against the bare
//       statements in one transaction.
//
//   bench_deferredinvoicesave [--notes N] [--rows N] [--customers N] [--small]
//
// --small: 200 notes, 20 customers.
#include "datagen.h"
#include "partybench.h"
#include "savebench.h"
#include "core/session.h"
#include "sales/invoices/data/deferredinvoice.h"
#include "sales/invoices/data/deferredinvoicestore.h"
#include "sales/invoices/data/invoicestore.h"

#include <QMap>

using namespace savebench;

namespace {

constexpr int kYear = 2025;
// The last day of kYear, given to the store as the date limit for open notes. The bare query has
// no such limit and filters by the year column alone, so both sides find the same notes as long as
// every note is dated within the year.
const QDate kUpTo(kYear, 12, 31);
// The same code is written out as 'L1' in the SQL that main runs on the price list and the
// customers. Change them together, or the join finds no price list rows.
const QString kPriceList = QStringLiteral("L1");

// The statements the store runs, as the bare side prepares them.
const char *kSelectNotes =
    "SELECT I_NumBolla, A_BollaGiorno, A_BollaMese, N_BollaAnno, A_BollaCausale FROM tb_bolle_main "
    "WHERE I_CodCliente = ? AND N_BollaAnno = ? AND IFNULL(N_BollaNumFattura, 0) = 0 ORDER BY I_NumBolla";
// Parameters go in as price list, note numbers, then the year twice. The left join keeps a row
// whose article has no price in the list. The order by note keeps the rows of a note together,
// which Bare::save relies on to link each note once, and the column positions are what save
// indexes from 0 to 14.
const char *kSelectRows =
    "SELECT d.I_NumBolla, m.A_BollaGiorno, m.A_BollaMese, m.N_BollaAnno, d.A_CodArticolo, "
    "d.A_DescBollaArticolo, d.A_DescBollaUnitaMisura, d.A_DescBollaQuantita, l.A_LisPrezzo, "
    "d.A_DescBollaTipoArticolo, l.A_LisPrezzoListino, l.A_LisRibasso, d.A_DescBollaPrezzo, "
    "d.A_DescBollaSconto, l.A_CodListino "
    "FROM tb_bolle_main m INNER JOIN tb_bolle_descrizione d ON m.I_NumBolla = d.I_NumBolla "
    "AND m.N_BollaAnno = d.N_BollaAnno "
    "LEFT JOIN tb_listini_base l ON l.A_CodListino = ? AND l.A_CodArticolo = d.A_CodArticolo "
    "WHERE d.I_NumBolla IN (%1) AND m.N_BollaAnno = ? AND d.N_BollaAnno = ? "
    "ORDER BY d.I_NumBolla, d.I_CodDescBolla";
const char *kInsertRow =
    "INSERT INTO tb_fatture_descrizione (I_NumFattura, N_FattAnno, I_NumBolla, A_BollaData, A_CodArticolo, "
    "A_DescBollaArticolo, A_DescBollaUnitaMisura, A_DescBollaQuantita, A_DescBollaPrezzo, A_DescBollaImpTot, "
    "A_DescBollaColli, A_DescBollaTipoArticolo, A_DescBollaSconto) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
// The row's own id is the tenth and last parameter; the nine before it follow the order in which
// the modification in main binds them.
const char *kUpdateRow =
    "UPDATE tb_fatture_descrizione SET I_NumFattura = ?, A_CodArticolo = ?, A_DescBollaArticolo = ?, "
    "A_DescBollaUnitaMisura = ?, A_DescBollaQuantita = ?, A_DescBollaPrezzo = ?, A_DescBollaImpTot = ?, "
    "A_DescBollaColli = ?, A_DescBollaSconto = ? WHERE I_CodDescFattura = ?";
// Run once per note before kLinkNote. The bare side steps it for its cost only and does not look
// at the number it returns.
const char *kNoteLink = "SELECT N_BollaNumFattura FROM tb_bolle_main WHERE I_NumBolla = ? AND N_BollaAnno = ?";
const char *kLinkNote =
    "UPDATE tb_bolle_main SET N_BollaNumFattura = ?, N_BollaFatturaAnno = ? WHERE I_NumBolla = ? AND N_BollaAnno = ?";

// The state before a round: no invoice, every note open.
void reset(sqlite3 *db)
{
    // Zero in N_BollaNumFattura is what kSelectNotes takes as open. Without the last of these
    // statements, a second round would find every note already invoiced and gather nothing, and
    // without the deletions it would insert the same invoice numbers again.
    mBareExec(db, "DELETE FROM tb_fatture_descrizione");
    mBareExec(db, "DELETE FROM tb_fatture_main");
    mBareExec(db, "UPDATE tb_bolle_main SET N_BollaNumFattura = 0, N_BollaFatturaAnno = 0");
}

// What the wizard gathers for a customer: the open notes, their rows, the
// grid's groups and the totals.
struct Gathered
{
    // Holds one line more per note than the note has rows, so 10 notes of 5 rows give 60 lines.
    // rowsToSave turns them into the rows of the invoice.
    QList<DeferredLine> lines;
    InvoiceTotals totals;
};

// The store's side of the gathering: the numbers of the open notes drive one read of their rows,
// appendNoteRows groups these into lines, and the totals are computed from the lines. It writes
// nothing, so it can be repeated without a reset.
Gathered gather(const DbConn &conn, qint64 customer)
{
    Gathered g;
    const DeliveryNoteListResult notes = DeferredInvoiceStore::uninvoicedNotes(conn, customer, kYear, kUpTo);
    QList<qint64> numbers;
    for (const DeliveryNoteEntry &n : notes.notes)
        numbers << n.number;
    const NoteRowsResult rows = DeferredInvoiceStore::noteRows(conn, numbers, kPriceList, kYear, 2);
    // A failed read is only reported and the gathering goes on with the rows it got. In part (b)
    // the line count checked in main shows up the shortfall.
    if (rows.status != DeferredStatus::Found)
        std::fprintf(stderr, "customer %lld: %d notes, rows not read (%s)\n", customer, int(numbers.size()),
                     qPrintable(rows.error.strDetails));
    appendNoteRows(g.lines, rows.rows);
    DocumentVatCode vat;
    vat.present = true;
    vat.description = QStringLiteral("Iva 22%");
    vat.rate = QStringLiteral("22,00");
    g.totals = computeDeferredTotals(g.lines, 0, 0, vat, 2);
    return g;
}

// Builds the invoice in memory only. Totals and VAT breakdown come from the gathered totals and
// the rows from the same lines, so header and rows agree. The header id is not set here; the
// modification has to load it from the stored invoice.
Invoice invoiceOf(qint64 number, qint64 customer, const Gathered &g)
{
    Invoice inv;
    InvoiceHeader &h = inv.header;
    h.number = number;
    h.day = QStringLiteral("31");
    h.month = QStringLiteral("12");
    h.year = kYear;
    h.kind = QStringLiteral("DIF");
    h.reasonCode = QStringLiteral("V");
    h.reason = QStringLiteral("Vendita");
    h.customerId = customer;
    h.customerName = QStringLiteral("Cliente %1 S.r.l.").arg(customer, 5, 10, QChar('0'));
    h.priceListCode = kPriceList;
    h.vatCode = QStringLiteral("22");
    h.vatDescription = QStringLiteral("Iva 22%");
    h.attachDeliveryNotes = true;
    h.goodsTotal = g.totals.goodsText;
    h.vat = g.totals.breakdown;
    h.total = g.totals.totalText;
    inv.rows = rowsToSave(g.lines);
    return inv;
}

// The bare side: the statements prepared once on the open handle.
struct Bare
{
    // Borrowed: the destructor finalizes the statements but leaves the handle open. A Bare must
    // therefore end before the handle is closed, since SQLite refuses to close a connection that
    // still has statements.
    sqlite3 *db = nullptr;
    sqlite3_stmt *notes = nullptr, *header = nullptr, *row = nullptr, *link = nullptr, *setLink = nullptr;
    // The rows' statement by the count of numbers it binds: a statement binds
    // at most 999 values, so the numbers go in slices as the store sends them.
    static constexpr int kSlice = 900;
    // A full slice binds 900 numbers plus the price list and two years, 903 values in all, which
    // stays under the limit.
    QMap<int, sqlite3_stmt *> rowsBy;
    QStringList headerCols;
    int intNotesPerRead = 0;

    // intNotes has to be the number of notes that each later gather will find. The row statements
    // are prepared only for the slice sizes this number yields, and a slice of another size would
    // have no statement.
    Bare(sqlite3 *handle, int intNotes) : db(handle), intNotesPerRead(intNotes)
    {
        headerCols = columnsOf(db, "tb_fatture_main");
        const QString insHeader = QStringLiteral("INSERT INTO tb_fatture_main (%1) VALUES (%2)")
                                      .arg(headerCols.join(','),
                                           QStringList(headerCols.size(), QStringLiteral("?")).join(','));
        sqlite3_prepare_v2(db, kSelectNotes, -1, &notes, nullptr);
        // Walks the slices as gather will cut them and prepares one statement per distinct size.
        // For 1,000 notes the sizes are 900 and 100; for 2,700 the size 900 comes up three times
        // and is prepared once.
        for (int left = intNotes; left > 0; left -= kSlice) {
            const int k = qMin(left, int(kSlice));
            if (rowsBy.contains(k))
                continue;
            sqlite3_stmt *st = nullptr;
            if (sqlite3_prepare_v2(db,
                                   QString::fromLatin1(kSelectRows)
                                       .arg(QStringList(k, QStringLiteral("?")).join(','))
                                       .toUtf8(),
                                   -1, &st, nullptr)
                != SQLITE_OK)
                std::fprintf(stderr, "bare rows statement: %s\n", sqlite3_errmsg(db));
            // A statement that failed to prepare is stored as null, which sqlite3_finalize accepts
            // as a no-op in the destructor.
            rowsBy.insert(k, st);
        }
        sqlite3_prepare_v2(db, insHeader.toUtf8(), -1, &header, nullptr);
        sqlite3_prepare_v2(db, kInsertRow, -1, &row, nullptr);
        sqlite3_prepare_v2(db, kNoteLink, -1, &link, nullptr);
        sqlite3_prepare_v2(db, kLinkNote, -1, &setLink, nullptr);
    }
    ~Bare()
    {
        for (sqlite3_stmt *st : {notes, header, row, link, setLink})
            sqlite3_finalize(st);
        for (sqlite3_stmt *st : rowsBy)
            sqlite3_finalize(st);
    }

    // Every text of the current row read, as a window would take it.
    static QStringList texts(sqlite3_stmt *st, int n)
    {
        QStringList out;
        // SQLite's text pointer lasts only until the next step or reset, so each value is copied
        // into a QString at once. A NULL column becomes a null string.
        for (int c = 0; c < n; ++c)
            out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)));
        return out;
    }

    // The customer's open notes and their rows (every column read as text).
    QList<QStringList> gather(qint64 customer)
    {
        QList<qint64> numbers;
        sqlite3_bind_int64(notes, 1, customer);
        sqlite3_bind_int64(notes, 2, kYear);
        while (sqlite3_step(notes) == SQLITE_ROW) {
            // The result is dropped on purpose: the call is there so that reading the five columns
            // as text is part of the measured time.
            texts(notes, 5);
            numbers << sqlite3_column_int64(notes, 0);
        }
        // A statement must be reset before new values can be bound to it, and the next customer
        // binds the same one again.
        sqlite3_reset(notes);
        if (numbers.size() != intNotesPerRead)
            std::fprintf(stderr, "bare gathering: %d notes, not %d\n", int(numbers.size()), intNotesPerRead);
        QList<QStringList> out;
        // The notes come sorted by number and the slices are read in turn, so the rows stay in
        // note order across the slice borders too.
        for (qsizetype from = 0; from < numbers.size(); from += kSlice) {
            const QList<qint64> slice = numbers.mid(from, kSlice);
            sqlite3_stmt *rows = rowsBy.value(int(slice.size()));
            mBareBindText(rows, 1, kPriceList);
            // Number i goes to parameter i + 2 because the price list holds the first. With a
            // slice of 100 the numbers fill 2 to 101 and the two years 102 and 103.
            for (int i = 0; i < slice.size(); ++i)
                sqlite3_bind_int64(rows, i + 2, slice.at(i));
            sqlite3_bind_int64(rows, int(slice.size()) + 2, kYear);
            sqlite3_bind_int64(rows, int(slice.size()) + 3, kYear);
            while (sqlite3_step(rows) == SQLITE_ROW)
                out << texts(rows, 15);
            sqlite3_reset(rows);
        }
        return out;
    }

    // The invoice, its rows and its notes' links in one transaction.
    void save(qint64 number, const QList<QStringList> &gathered)
    {
        // One transaction for each invoice, as on the store's side. Without it every insert and
        // update would commit by itself and the comparison would mostly measure commits.
        mBareExec(db, "BEGIN");
        bindRow(header, headerCols, "I_NumFattura", number, "N_FattAnno", kYear, QStringLiteral("DIF"));
        mBareStep(header);
        // No generated note has the number 0, so the first row always counts as a new note.
        qint64 last = 0;
        for (const QStringList &r : gathered) {
            sqlite3_bind_int64(row, 1, number);
            sqlite3_bind_int64(row, 2, kYear);
            mBareBindText(row, 3, r.at(0));
            // Day, month and year are separate columns of the note and are joined here into the
            // one date text that the invoice row keeps.
            mBareBindText(row, 4, r.at(1) + '/' + r.at(2) + '/' + r.at(3));
            // Code, description, unit, quantity, price and amount (the
            // note's own price), packages, kind, discount.
            const int from[9] = {4, 5, 6, 7, 12, 12, -1, 9, 13};
            // Parameters 1 to 4 are bound above, so entry c goes to parameter c + 5. For example c
            // = 8 takes column 13, the discount, to parameter 13, while the -1 at c = 6 leaves the
            // packages empty.
            for (int c = 0; c < 9; ++c)
                mBareBindText(row, c + 5, from[c] < 0 ? QString() : r.at(from[c]));
            mBareStep(row);
            const qint64 note = r.at(0).toLongLong();
            // Further rows of the note just linked skip the two link statements, so a note of five
            // rows is linked once. This works only because the rows arrive grouped by note.
            if (note == last)
                continue;
            last = note;
            sqlite3_bind_int64(link, 1, note);
            sqlite3_bind_int64(link, 2, kYear);
            mBareStep(link);
            sqlite3_bind_int64(setLink, 1, number);
            sqlite3_bind_int64(setLink, 2, kYear);
            sqlite3_bind_int64(setLink, 3, note);
            sqlite3_bind_int64(setLink, 4, kYear);
            mBareStep(setLink);
        }
        mBareExec(db, "COMMIT");
    }
};

} // namespace

int main(int argc, char **argv)
{
    BenchFrame frame(argc, argv);
    DataVolume volume;
    volume.years = 0;
    volume.customers = 200;
    volume.deliveryNotes = frame.intOption(QStringLiteral("--notes"), mintBenchSize(1000, 200));
    volume.rowsPerDeliveryNote = frame.intOption(QStringLiteral("--rows"), 5);
    volume.deliveryNoteYear = kYear;
    const int intCustomers = frame.intOption(QStringLiteral("--customers"), mintBenchSize(100, 20));
    // Whole division: 1000 / 100 and the small 200 / 20 both give 10 notes. Option values should
    // divide evenly; with 1,000 notes and 300 customers each gets 3, and the notes left over fall
    // to customers 301 to 334, whom part (a) does not visit.
    const int intPerCustomer = volume.deliveryNotes / intCustomers;
    QString err;
    if (!BenchFrame::blnMakeEmptyDataFile() || !mblnGenerateData(volume, err)) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    SessionValues s = currentSession();
    s.intFiscalYear = kYear;
    s.intDecMoney = 2;
    s.intDecQty = 2;
    setCurrentSession(s);
    // Stays open to the end of main and serves both the bare statements and the resets between the
    // store's rounds.
    sqlite3 *db = mhBareOpen();
    // Every article in the customers' price list; the notes' own prices win.
    mBareExec(db, "INSERT INTO tb_listini_base (A_CodListino, A_CodArticolo, A_LisPrezzoListino, A_LisRibasso, "
                  "A_LisPrezzo) SELECT 'L1', A_CodArticolo, '10,00', '1,00', '8,10' FROM tb_articoli");
    mBareExec(db, "UPDATE tb_clienti SET A_CodListino = 'L1'");
    // Customers 1..intCustomers, intPerCustomer notes each.
    mBareExec(db, QStringLiteral("UPDATE tb_bolle_main SET I_CodCliente = (I_NumBolla - 1) / %1 + 1")
                      .arg(intPerCustomer)
                      .toUtf8());
    std::printf("%d delivery notes of %d rows in %d\n", volume.deliveryNotes, volume.rowsPerDeliveryNote, kYear);

    // --- (a) many customers, one invoice each ------------------------------------
    const auto checkSaved = [](const DeferredSaveResult &r) {
        mblnBenchCheck(r.ok(), QStringLiteral("store save failed: %1").arg(r.error.strDetails));
    };
    const double oursMany = mdblBestOf(3, [&] {
        for (qint64 c = 1; c <= intCustomers; ++c) {
            // Opening and closing the connection is inside the timed work, once per customer,
            // whereas the bare side runs on a handle already open. The customer number doubles as
            // the invoice number, which keeps the numbers distinct within a round.
            DbConn conn;
            DbError dbErr;
            dbOpen(conn, dbErr);
            const Gathered g = gather(conn, c);
            checkSaved(DeferredInvoiceStore::insert(conn, invoiceOf(c, c, g)));
            mCloseDb(conn);
        }
    }, [&] { reset(db); });
    double bareMany = 0;
    {
        // Built outside the timed rounds, so preparing the statements is not measured. The block
        // finalizes them before part (b) reassigns the notes.
        Bare bare(db, intPerCustomer);
        bareMany = mdblBestOf(3, [&] {
            for (qint64 c = 1; c <= intCustomers; ++c)
                bare.save(c, bare.gather(c));
        }, [&] { reset(db); });
    }
    std::printf("(a) %d customers x %d notes, one invoice each\n", intCustomers, intPerCustomer);
    report("(a) gathered and saved: store / bare", oursMany, bareMany, "bare");

    // --- (b) one customer, one invoice of every note -----------------------------
    mBareExec(db, "UPDATE tb_bolle_main SET I_CodCliente = 1");
    // The last round of part (a) left every note linked to an invoice. Without this reset both
    // gatherings below would find no open note.
    reset(db);
    Gathered one;
    const double oursGather = mdblBestOf(5, [&] {
        DbConn conn;
        DbError dbErr;
        dbOpen(conn, dbErr);
        // The last round's result is kept and becomes the invoice saved below. Gathering changes
        // nothing in the file, so these rounds need no reset.
        one = gather(conn, 1);
        mCloseDb(conn);
    });
    double bareGather = 0, bareSave = 0;
    QList<QStringList> bareRows;
    {
        Bare bare(db, volume.deliveryNotes);
        // Runs before the saving because its rows are what bare.save writes; this way the saving
        // is timed without the gathering.
        bareGather = mdblBestOf(5, [&] { bareRows = bare.gather(1); });
        bareSave = mdblBestOf(3, [&] { bare.save(1, bareRows); }, [&] { reset(db); });
    }
    // Both sides must have read the same data for the ratio to mean anything. With 1,000 notes of
    // 5 rows the store side gives 6,000 lines, one extra per note, and the bare side 5,000 rows.
    mblnBenchCheck(one.lines.size() == volume.deliveryNotes * (volume.rowsPerDeliveryNote + 1)
                       && bareRows.size() == volume.deliveryNotes * volume.rowsPerDeliveryNote,
                   QStringLiteral("gathered %1 lines, bare %2 rows").arg(one.lines.size()).arg(bareRows.size()));
    const Invoice inv = invoiceOf(1, 1, one);
    // The reset comes before each round and not after the last, so invoice 1 is still in the file
    // for the modification that follows.
    const double oursSave = mdblBestOf(3, [&] {
        DbConn conn;
        DbError dbErr;
        dbOpen(conn, dbErr);
        checkSaved(DeferredInvoiceStore::insert(conn, inv));
        mCloseDb(conn);
    }, [&] { reset(db); });
    std::printf("(b) one customer, %d notes, %d rows in one invoice\n", volume.deliveryNotes,
                int(inv.rows.size()));
    report("(b) gathering with totals: store / bare", oursGather, bareGather, "bare");
    report("(b) save: store / bare", oursSave, bareSave, "bare");

    // The modification: header and every stored row rewritten.
    Invoice stored = inv;
    // The invoice built in memory has no ids. The bare update finds the header and each row by id,
    // so both are read back from what the store has just saved.
    stored.header.id = InvoiceStore::load(1, kYear).header.id;
    stored.rows = InvoiceStore::loadRows(1, kYear).rows;
    mblnBenchCheck(stored.rows.size() == inv.rows.size(),
                   QStringLiteral("the invoice holds %1 rows of %2").arg(stored.rows.size()).arg(inv.rows.size()));
    // Needs no reset: each round writes the same values over the same rows, so the file is in the
    // same state when the next one starts.
    const double oursModify = mdblBestOf(3, [&] {
        DbConn conn;
        DbError dbErr;
        dbOpen(conn, dbErr);
        checkSaved(DeferredInvoiceStore::update(conn, stored, 1));
        mCloseDb(conn);
    });
    // The bare update of the header: as many columns as the store sets.
    QStringList sets;
    // The year is left out of the columns set, and the list stops at 56 entries.
    for (const QString &c : columnsOf(db, "tb_fatture_main"))
        if (c != QLatin1String("N_FattAnno") && sets.size() < 56)
            sets << c + QStringLiteral(" = ?");
    const QByteArray updHeader =
        QStringLiteral("UPDATE tb_fatture_main SET %1 WHERE I_CodFattura = ?").arg(sets.join(',')).toUtf8();
    const double bareModify = mdblBestOf(3, [&] {
        mBareExec(db, "BEGIN");
        sqlite3_stmt *h = nullptr, *r = nullptr;
        // Unlike the statements in Bare, these two are prepared and finalized within each round,
        // so that cost is part of the measured time.
        sqlite3_prepare_v2(db, updHeader, -1, &h, nullptr);
        // The values are fillers: the number stays 1 and every other column gets the same short
        // text. The space after I_NumFattura makes the test match that whole column name only. The
        // stored header is no longer meaningful afterwards, and nothing below reads it.
        for (int c = 0; c < sets.size(); ++c)
            mBareBindText(h, c + 1,
                          sets.at(c).startsWith(QLatin1String("I_NumFattura ")) ? QStringLiteral("1")
                                                                                : QStringLiteral("DIF"));
        sqlite3_bind_int64(h, int(sets.size()) + 1, stored.header.id);
        mBareStep(h);
        sqlite3_prepare_v2(db, kUpdateRow, -1, &r, nullptr);
        for (const InvoiceRow &row : stored.rows) {
            sqlite3_bind_int64(r, 1, 1);
            // The order must follow the SET list of kUpdateRow from its second column on: vals[0]
            // goes to parameter 2 and vals[7] to parameter 9, with the row id last at 10.
            const QString vals[8] = {row.articleCode, row.description, row.unit,     row.quantity,
                                     row.price,       row.amount,      row.packages, row.discount};
            for (int c = 0; c < 8; ++c)
                mBareBindText(r, c + 2, vals[c]);
            sqlite3_bind_int64(r, 10, row.id);
            mBareStep(r);
        }
        sqlite3_finalize(h);
        sqlite3_finalize(r);
        mBareExec(db, "COMMIT");
    });
    report("(b) modification: store / bare", oursModify, bareModify, "bare");
    // By now the statements on this handle have been finalized, in the destructor of Bare or at
    // the end of each round.
    mCloseDataFile(db);
    mDbPoolClear();
    return mintBenchExit();
}
