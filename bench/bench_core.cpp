// Measurements of the core data-file routines on a data file of realistic
// volume. Each figure is printed as the ratio of our routine to the same work
// done with the bare SQLite API in the same run.
//
//   bench_core [--small] [--keep DIR]
#include "core/appconfig.h"
#include "datagen.h"

#include "core/db.h"
#include "core/emptydb.h"
#include "core/globals.h"
#include "core/lookups.h"
#include "core/messages.h"
#include "core/schema.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

// Best of several rounds of n repetitions, in nanoseconds per repetition.
double measure(int rounds, int n, const std::function<void()> &work)
{
    // The starting value is larger than any real timing, so the first round replaces it.
    double best = 1e300;
    for (int r = 0; r < rounds; ++r) {
        // The timer covers a whole round and the result is divided by n afterwards, so reading the
        // clock weighs on a round once and not on each repetition. A round of 50 repetitions that
        // takes 10,000,000 ns counts as 200,000 ns.
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < n; ++i)
            work();
        best = std::min(best, double(t.nsecsElapsed()) / n);
    }
    return best;
}

void report(const char *what, double ours, double bare)
{
    // Both figures come in as nanoseconds and are printed as microseconds: 200,000 ns against
    // 50,000 ns prints 200.0, 50.0 and a ratio of 4.00.
    std::printf("%-44s ours %12.1f us   bare %12.1f us   ratio %6.2f\n", what, ours / 1000.0,
                bare / 1000.0, ours / bare);
    std::fflush(stdout);
}

sqlite3 *bareOpen(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // The key has to be set after the open and before the first statement, because an encrypted
    // file cannot be read without it.
    const QByteArray key = gstrDbPassword.toUtf8();
    sqlite3_key(db, key.constData(), int(key.size()));
    // sqlite3_key does not test the key; the file is first read when a statement needs it. This
    // count forces that read here, so the timed open includes it and the lookups and row reads
    // done later on such a handle do not pay for it.
    sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    // The handle passes to the caller, who closes it with sqlite3_close.
    return db;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    DataVolume volume;
    if (mblnBenchSmall()) {
        volume.customers = 200;
        volume.articles = 100;
        volume.years = 1;
        volume.invoicesPerYear = 2000;
    }
    // Only the address is handed over, so the presenter is a local of main and outlives the
    // data-file calls below.
    SilentPresenter presenter;
    mSetMessagePresenter(&presenter);
    gstrDbPassword = mstrConfiguredDbPassword();

    QTemporaryDir tmp;
    // indexOf gives -1 when the option is absent. With --keep as the last argument, keep + 1
    // equals args.size(), no folder follows, and the temporary one is used.
    const int keep = args.indexOf("--keep");
    gstrDbFolder = keep >= 0 && keep + 1 < args.size() ? args.at(keep + 1) : tmp.path();
    QDir().mkpath(gstrDbFolder);
    const QString path = mstrDbFilePath();

    // Creation of the empty data file, against the bare schema statements.
    {
        QTemporaryDir d;
        // Both measurements share k, so no file name comes back: three rounds of one repetition
        // create e0 to e2, then b3 to b5.
        int k = 0;
        bool created = true;
        const double ours = measure(3, 1, [&] {
            QString err;
            // The call stands left of && so that it runs in every round; the other way round, one
            // failure would stop the work being timed.
            created = mblnCreateEmptyDataFile(d.filePath(QString("e%1.mdb").arg(k++)), gstrDbPassword, err) && created;
        });
        mblnBenchCheck(created, QStringLiteral("an empty data file was not created"));
        const QStringList schema = mlstSchemaStatements();
        const double bare = measure(3, 1, [&] {
            sqlite3 *db = nullptr;
            sqlite3_open(QFile::encodeName(d.filePath(QString("b%1.mdb").arg(k++))).constData(), &db);
            const QByteArray key = gstrDbPassword.toUtf8();
            sqlite3_key(db, key.constData(), int(key.size()));
            // One transaction holds all the schema statements; without it SQLite would commit each
            // one on its own, and the bare figure would include all those commits.
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            for (const QString &s : schema)
                sqlite3_exec(db, s.toUtf8().constData(), nullptr, nullptr, nullptr);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        });
        report("empty data file (bare: schema only)", ours, bare);
    }

    // A data file already in the --keep folder is used as it is. The checks below take their
    // expected counts from volume, so a kept file needs the same size option it was generated
    // with.
    if (!QFile::exists(path)) {
        QString err;
        if (!mblnCreateEmptyDataFile(path, gstrDbPassword, err)) {
            std::fprintf(stderr, "%s\n", qPrintable(err));
            return 1;
        }
        QElapsedTimer t;
        t.start();
        if (!mblnGenerateData(volume, err)) {
            std::fprintf(stderr, "%s\n", qPrintable(err));
            return 1;
        }
        std::printf("generated %d invoices of %d rows in %.1f s\n", volume.years * volume.invoicesPerYear,
                    volume.rowsPerInvoice, t.elapsed() / 1000.0);
    }

    // Connection open and close.
    {
        bool opened = true;
        const double ours = measure(5, 50, [&] {
            DbConn c;
            opened = mblnOpenDb(c) && opened;
            mCloseDb(c);
        });
        mblnBenchCheck(opened, QStringLiteral("a connection did not open"));
        const double bare = measure(3, 5, [&] { sqlite3_close(bareOpen(path)); });
        report("connection open + close", ours, bare);
    }

    // A lookup by code: its own connection, one statement.
    {
        int i = 0;
        int found = 0;
        // i runs on through the rounds and wraps at volume.articles: with 100 articles, i = 100
        // gives art00001 again. Each article found adds 1, so 5 rounds of 200 must bring found to
        // 1,000.
        const double ours = measure(5, 200, [&] {
            DbError err;
            found += findArticle(DbConn(), QStringLiteral("art%1").arg(1 + (i++ % volume.articles), 5, 10, QChar('0')),
                                 err)
                         .has_value();
        });
        mblnBenchCheck(found == 5 * 200, QStringLiteral("%1 of %2 articles found by code").arg(found).arg(5 * 200));
        // Opened outside the timing, so the bare figure covers only prepare, bind, step and
        // finalize.
        sqlite3 *db = bareOpen(path);
        const double bare = measure(5, 200, [&] {
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(db,
                               "SELECT A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura FROM tb_articoli "
                               "WHERE A_CodArticolo = ?",
                               -1, &st, nullptr);
            const QByteArray code = QStringLiteral("art%1").arg(1 + (i++ % volume.articles), 5, 10, QChar('0')).toUtf8();
            sqlite3_bind_text(st, 1, code.constData(), int(code.size()), SQLITE_TRANSIENT);
            while (sqlite3_step(st) == SQLITE_ROW) {
            }
            sqlite3_finalize(st);
        });
        sqlite3_close(db);
        report("lookup by code (bare: already open)", ours, bare);
    }

    // Reading 100,000 rows.
    {
        const char *sql = "SELECT I_NumFattura, N_FattAnno, A_CodArticolo, A_DescBollaArticolo, "
                          "A_DescBollaPrezzo FROM tb_fatture_descrizione LIMIT 100000";
        DbConn c;
        mblnOpenDb(c);
        int read = 0;
        const double ours = measure(3, 1, [&] {
            DbRows rows;
            bool err = false;
            mblnExecute(c, QString::fromLatin1(sql), rows, true, err, true);
            read = rows.rowCount();
        });
        // The LIMIT caps the rows at 100,000; a smaller data file gives all it has, which with
        // --small is 2,000 times rowsPerInvoice.
        const int expected = std::min(100000, volume.years * volume.invoicesPerYear * volume.rowsPerInvoice);
        mblnBenchCheck(read == expected, QStringLiteral("mblnExecute read %1 rows of %2").arg(read).arg(expected));
        mCloseDb(c);
        sqlite3 *db = bareOpen(path);
        const double bare = measure(3, 1, [&] {
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
            qint64 sum = 0;
            while (sqlite3_step(st) == SQLITE_ROW) {
                // All five columns are fetched, two as integers and three as text, so the bare
                // loop reads each row and does not merely step over it.
                sum += sqlite3_column_int64(st, 0) + sqlite3_column_int64(st, 1);
                for (int col = 2; col < 5; ++col)
                    sum += sqlite3_column_bytes(st, col) + (sqlite3_column_text(st, col) ? 1 : 0);
            }
            sqlite3_finalize(st);
            // A sum that nothing reads could be dropped by the optimiser; this test uses it and
            // prints at most one space per round.
            if (sum == 42)
                std::printf(" ");
        });
        sqlite3_close(db);
        report(qPrintable(QStringLiteral("%1 rows through mblnExecute").arg(read)), ours, bare);
    }
    // tmp is still alive here: its destructor removes the folder only after the return value is
    // computed, so the pool is cleared first.
    mDbPoolClear();
    return mintBenchExit();
}
