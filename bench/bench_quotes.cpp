// The quotes over one year of 20,000 quotes: the register's "Tutti" loaded
// and shown and its "Data" order against the bare query of the year; and a
// quote of 200 rows and 20 notes saved new and modified through the quote
// store against the same inserts or updates done with prepared statements
// of the bare SQLite API in one transaction. Ratios of the same run.
//
//   bench_quotes [--quotes N] [--rows N] [--small]      (--small: 1,000 quotes, 50 rows)
#include "datagen.h"
#include "partybench.h"
#include "registerbench.h"

#include "core/db.h"
#include "core/globals.h"
#include "core/session.h"
#include "sales/quotes/data/quotestore.h"
#include "sales/quotes/frmlistpreventivi.h"
#include "ui/flexgrid.h"

#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>

#include <cstdio>

namespace {

// The generated quotes, the register's query, the session and the quotes saved below all use this
// one year, so the counts checked further down cover the same set.
constexpr int kYear = 2025;

// The texts match the literals of the bare inserts in main, so both sides write the same figures;
// a change here needs the same change there. Row and note ids stay 0 because a new quote has no
// stored identity yet. The total is a fixed text and isn't summed from the rows: 200 rows of
// 270,00 give 54.000,00, and another row count still writes that figure.
Quote quoteOf(qint64 number, int intRows, int intNotes)
{
    Quote q;
    q.header.number = number;
    q.header.day = QStringLiteral("10");
    q.header.month = QStringLiteral("03");
    q.header.year = kYear;
    q.header.customerId = 1;
    q.header.customer.name = QStringLiteral("Rossi spa");
    q.header.vatMode = QStringLiteral("1");
    q.header.total = QStringLiteral("54.000,00");
    // Each row carries its own worked amount: 3,00 pieces at 90,00 make 270,00.
    for (int i = 0; i < intRows; ++i)
        q.rows << QuoteRow{0, kRowArticle, QStringLiteral("A01"), QStringLiteral("Bullone"), QStringLiteral("Pz"),
                           QStringLiteral("3,00"), QStringLiteral("90,00"), QString(), QStringLiteral("270,00")};
    for (int i = 0; i < intNotes; ++i)
        q.notes << QuoteNote{0, QStringLiteral("Titolo"), QStringLiteral("Testo della nota")};
    return q;
}

// Times come in as nanoseconds and are divided by 1e6 for milliseconds. Ours 5,000,000 against
// 2,000,000 prints 5.00 ms, 2.00 ms and a ratio of 2.50. The bound is only printed beside the
// ratio, not compared with it. The flush lets a line show as soon as its measure ends.
void report(const char *what, double ours, double other, const char *otherName, double bound)
{
    std::printf("%-40s ours %9.2f ms   %-10s %9.2f ms   ratio %6.2f (at most %.1f)\n", what, ours / 1e6, otherName,
                other / 1e6, ours / other, bound);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    BenchFrame frame(argc, argv);
    const int intQuotes = frame.intOption(QStringLiteral("--quotes"), mintBenchSize(20000, 1000));
    const int intRows = frame.intOption(QStringLiteral("--rows"), mintBenchSize(200, 50));
    const int intNotes = 20;
    if (!BenchFrame::blnMakeEmptyDataFile())
        return 1;
    // The year is set both in the global and in the session. The session is read, changed in one
    // field and stored back, so its other values are kept.
    gintFiscalYear = kYear;
    SessionValues s = currentSession();
    s.intFiscalYear = kYear;
    setCurrentSession(s);
    QString err;
    // This handle fills the file and runs the bare statements, while the store calls below are
    // given no handle. It stays open until the last bare round is done.
    sqlite3 *db = mhOpenDataFile(mstrDbFilePath(), gstrDbPassword, false, err);
    if (!db) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    mGenerateQuotes(db, kYear, intQuotes);

    // --- the register ------------------------------------------------------------
    int intListed = 0;
    // The bare query runs the register's own SQL, so the ratios show what the register adds to it.
    // A negative time means failure, and the row count must equal the quotes generated, or the
    // ratios would compare different volumes.
    const double bare = mdblBareYearQuery(mRegisterStatement(quoteRegisterTable(), kYear, 0).sql, kYear, intListed);
    if (bare < 0
        || !mblnBenchCheck(intListed == intQuotes,
                           QStringLiteral("the register's statement reads %1 quotes").arg(intListed)))
        return 1;
    // The register's own read of the year, without the grid.
    const double read = mdblBestOf(5, [&] {
        // Declared inside the timed body, so each run starts from an empty result.
        DbRows rows;
        DbError e;
        mblnReadRegister(quoteRegisterTable(), kYear, 0, rows, e);
    });
    frmListPreventivi::RunMe();
    const RegisterUnderTest r = RegisterUnderTest::find("frmListPreventivi");
    if (!r.list)
        return 1;
    DocumentListWindow *list = r.list;
    // The count read by the bare query is passed as the number of rows to expect; a negative
    // result ends the run.
    const double all = r.loadAll(intListed);
    if (all < 0)
        return 1;
    // Sorted after the full load, so the order is timed on the whole year.
    const double byDate = r.sortBy(1);
    list->closeWindow();
    std::printf("quote register, %d quotes of %d\n", intListed, kYear);
    report("\"Tutti\" loaded and shown", all, bare, "bare query", 2.5);
    report("order by \"Data\"", byDate, bare, "bare query", 1.5);
    report("(the register's read alone)", read, bare, "bare query", 2.5);

    // --- the save --------------------------------------------------------------------
    qint64 number = intQuotes + 1;
    const double storeNew = mdblBestOf(5, [&] {
        // Each run takes a fresh number, starting one past the generated count (20,001 for 20,000
        // quotes). Building the quote is part of the time. A failed save is noted and the measure
        // goes on.
        if (!QuoteStore::insert(quoteOf(number++, intRows, intNotes)).ok())
            mblnBenchCheck(false, QStringLiteral("store save failed"));
    });
    // All three statements take the number and the year as their first two parameters, which lets
    // one loop bind them alike.
    const char *kHeader = "INSERT INTO tb_preventivi_main (I_NumPreventivo, A_PreGiorno, A_PreMese, N_PreAnno, "
                          "I_CodCliente, A_PreCliente, A_PreIva, A_PreTotale) VALUES (?, '10', '03', ?, 1, "
                          "'Rossi spa', '1', '54.000,00')";
    const char *kRow = "INSERT INTO tb_preventivi_descrizione (I_NumPreventivo, N_PreAnno, A_CodArticolo, "
                       "A_DescPreArticolo, A_DescPreUnitaMisura, A_DescPreQuantita, A_DescPrePrezzo, "
                       "A_DescPreImpTot, A_DescPreTipoArticolo, A_DescPreSconto) VALUES (?, ?, 'A01', 'Bullone', "
                       "'Pz', '3,00', '90,00', '270,00', 'SART', '')";
    const char *kNote = "INSERT INTO tb_preventivi_note (I_NumPreventivo, N_PreAnno, A_NotePreTitolo, "
                        "A_NotePreDescrizione) VALUES (?, ?, 'Titolo', 'Testo della nota')";
    const double bareNew = mdblBestOf(5, [&] {
        mBareExec(db, "BEGIN");
        // Taken once per run, so the header, its rows and its notes share the number.
        const qint64 num = number++;
        // With 200 rows and 20 notes this makes 1 + 200 + 20 = 221 inserts in one transaction,
        // each text prepared once and stepped count times.
        for (auto [text, count] : {std::pair{kHeader, 1}, std::pair{kRow, intRows}, std::pair{kNote, intNotes}}) {
            sqlite3_stmt *p = nullptr;
            sqlite3_prepare_v2(db, text, -1, &p, nullptr);
            for (int i = 0; i < count; ++i) {
                sqlite3_bind_int64(p, 1, num);
                sqlite3_bind_int(p, 2, kYear);
                mBareStep(p);
            }
            sqlite3_finalize(p);
        }
        mBareExec(db, "COMMIT");
    });
    report("new quote: store / bare", storeNew, bareNew, "bare", 3.0);

    // Modified: the header and every stored row and note rewritten.
    const qint64 modNumber = number++;
    const QuoteSaveResult stored = QuoteStore::insert(quoteOf(modNumber, intRows, intNotes));
    Quote mod;
    // The quote is read back because the updates are keyed by stored identities, which quoteOf
    // leaves at 0.
    mod.header = QuoteStore::load(modNumber, kYear).header;
    mod.rows = QuoteStore::loadRows(modNumber, kYear).rows;
    mod.notes = QuoteStore::loadNotes(modNumber, kYear).notes;
    // Both sides walk these loaded lists, so a short list would shrink the work being timed.
    mblnBenchCheck(stored.ok() && mod.rows.size() == intRows && mod.notes.size() == intNotes,
                   QStringLiteral("the quote holds %1 rows and %2 notes").arg(mod.rows.size()).arg(mod.notes.size()));
    const double storeMod = mdblBestOf(5, [&] {
        // No new number is taken here: every run rewrites the same quote, so the file doesn't grow
        // between runs.
        if (!QuoteStore::update(mod).ok())
            mblnBenchCheck(false, QStringLiteral("store update failed"));
    });
    // Rewrites the very quote the store has just updated, by the header's identity and those of
    // its rows and notes.
    const double bareMod = mdblBestOf(5, [&] {
        mBareExec(db, "BEGIN");
        sqlite3_stmt *h = nullptr, *r = nullptr, *n = nullptr;
        sqlite3_prepare_v2(db, "UPDATE tb_preventivi_main SET I_NumPreventivo = ?, A_PreTotale = '54.000,00' "
                               "WHERE I_CodPreventivo = ?", -1, &h, nullptr);
        sqlite3_bind_int64(h, 1, modNumber);
        sqlite3_bind_int64(h, 2, stored.id);
        mBareStep(h);
        sqlite3_prepare_v2(db, "UPDATE tb_preventivi_descrizione SET I_NumPreventivo = ?, A_CodArticolo = 'A01', "
                               "A_DescPreArticolo = 'Bullone', A_DescPreUnitaMisura = 'Pz', A_DescPreQuantita = "
                               "'3,00', A_DescPrePrezzo = '90,00', A_DescPreImpTot = '270,00', A_DescPreSconto = '' "
                               "WHERE I_CodDescPreventivo = ?", -1, &r, nullptr);
        for (const QuoteRow &row : mod.rows) {
            sqlite3_bind_int64(r, 1, modNumber);
            sqlite3_bind_int64(r, 2, row.id);
            mBareStep(r);
        }
        sqlite3_prepare_v2(db, "UPDATE tb_preventivi_note SET I_NumPreventivo = ?, A_NotePreTitolo = 'Titolo', "
                               "A_NotePreDescrizione = 'Testo della nota' WHERE I_CodNotePreventivo = ?", -1, &n,
                           nullptr);
        for (const QuoteNote &note : mod.notes) {
            sqlite3_bind_int64(n, 1, modNumber);
            sqlite3_bind_int64(n, 2, note.id);
            mBareStep(n);
        }
        // Finalized before the commit, since SQLite refuses to commit while a write statement is
        // still pending.
        for (sqlite3_stmt *p : {h, r, n})
            sqlite3_finalize(p);
        mBareExec(db, "COMMIT");
    });
    report("modified quote: store / bare", storeMod, bareMod, "bare", 3.0);
    mCloseDataFile(db);
    mDbPoolClear();
    return mintBenchExit();
}
