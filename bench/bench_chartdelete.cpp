// Deleting records of the chart of accounts that nothing uses, as the lists
// do (one connection per record, the usage guards first): runs of 20 groups,
// 20 accounts and 20 accounting reasons with their model lines, on a data
// file with ten years of journal rows against the same runs on a file of the
// same parties and articles without journal rows. The guards search the
// journal, the reasons' lines and the parties: with their indexes the ratio
// stays near 1.
//
//   bench_chartdelete [--small]      (--small: runs of 5 in two rounds, fewer registrations)
#include "core/appconfig.h"
#include "datagen.h"

#include "accounting/data/charttables.h"
#include "accounting/data/reasonstore.h"
#include "core/db.h"
#include "core/emptydb.h"
#include "core/globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The records of each run, each kind.
int intRun() { return mintBenchSize(20, 5); }

QString code(const char *prefix, int i) { return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i, 3, 10, QChar(u'0')); }

bool exec(const DbConn &conn, const QString &sql, const QVariantList &params = {})
{
    DbError err;
    if (dbExec(conn, sql, params, err))
        return true;
    std::fprintf(stderr, "%s\n%s\n", qPrintable(sql), qPrintable(err.strDetails));
    return false;
}

// The chart the journal names, and the master of the groups.
bool writeChart()
{
    DbConn conn;
    DbError err;
    if (!dbOpen(conn, err))
        return false;
    for (const char *sql :
         {"INSERT INTO tb_mastri (A_CodMastro, A_MastroDescrizione, A_CodClasse) VALUES ('1', 'Mastro', 'AT')",
          "INSERT INTO tb_gruppi (A_CodGruppo, A_GruppoDescrizione, A_CodMastro, A_GruppoTipo) VALUES "
          "('0101', 'Clienti', '1', 'C'), ('0501', 'Ricavi', '1', ''), ('0203', 'Erario', '1', '')",
          "INSERT INTO tb_conti (A_CodConto, A_ContoDescrizione, A_CodGruppo, A_ContoTipo) VALUES "
          "('050101', 'Vendite', '0501', 'N'), ('020301', 'Iva vendite', '0203', 'I')",
          "INSERT INTO tb_causali_contabili_main (A_CodCausale, A_CauDescrizione, A_CauMovimento, "
          "B_CauPredefinita) VALUES ('VEN', 'Vendite', 'VE', -1)"})
        if (!exec(conn, QString::fromLatin1(sql)))
            return false;
    return true;
}

// The records each run deletes: groups and accounts that nothing names, and
// reasons whose lines name the chart the journal uses.
bool writeUnused()
{
    DbConn conn;
    DbError err;
    if (!dbOpen(conn, err))
        return false;
    for (int i = 1; i <= intRun(); ++i) {
        if (!exec(conn,
                  QStringLiteral("INSERT INTO tb_gruppi (A_CodGruppo, A_GruppoDescrizione, A_CodMastro, A_GruppoTipo) "
                                 "VALUES (?, 'Libero', '1', '')"),
                  {code("G", i)})
            || !exec(conn,
                     QStringLiteral("INSERT INTO tb_conti (A_CodConto, A_ContoDescrizione, A_CodGruppo, A_ContoTipo) "
                                    "VALUES (?, 'Libero', '0501', 'N')"),
                     {code("C", i)}))
            return false;
        ReasonRecord reason;
        reason.strCode = code("R", i);
        reason.strDescription = QStringLiteral("Libera");
        reason.strMovement = QStringLiteral("GE");
        reason.lines = {{QStringLiteral("0"), QStringLiteral("0501"), QStringLiteral("050101"), QStringLiteral("A")},
                        {QStringLiteral("0"), QStringLiteral("0203"), QStringLiteral("020301"), QStringLiteral("A")}};
        if (!ReasonStore::save(reason, QString(), conn).ok())
            return false;
    }
    return true;
}

// The three runs as a list deletes them; false when one record was not
// deleted.
bool deleteRuns()
{
    bool ok = true;
    const auto run = [&ok](const TableDef &table, const char *prefix) {
        const TableStore store(table);
        for (int i = 1; ok && i <= intRun(); ++i) {
            DbConn conn;
            DbError err;
            ok = dbOpen(conn, err) && store.remove(code(prefix, i), conn).ok();
            mCloseDb(conn);
        }
    };
    run(accountingReasonsTable(), "R");
    run(accountsTable(), "C");
    run(groupsTable(), "G");
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Ten years of journal in both sizes; --small has fewer registrations.
    const DataVolume volume
        = mblnBenchSmall() ? DataVolume{.customers = 200, .articles = 100, .invoicesPerYear = 500, .rowsPerInvoice = 2}
                           : DataVolume{};
    SilentPresenter presenter;
    mSetMessagePresenter(&presenter);
    gstrDbPassword = mstrConfiguredDbPassword();

    // Two data folders: the one with the journal, the one without.
    QTemporaryDir tmp;
    const QString folders[2] = {tmp.filePath(QStringLiteral("journal")), tmp.filePath(QStringLiteral("plain"))};
    for (int f = 0; f < 2; ++f) {
        QDir().mkpath(folders[f]);
        gstrDbFolder = folders[f];
        DataVolume v = volume;
        if (f == 1)
            v.years = 0;
        QString err;
        if (!mblnCreateEmptyDataFile(mstrDbFilePath(), gstrDbPassword, err) || !mblnGenerateData(v, err)
            || !writeChart()) {
            std::fprintf(stderr, "%s\n", qPrintable(err));
            return 1;
        }
    }

    // Rounds alternate between the files; the best of each is kept.
    double best[2] = {1e300, 1e300};
    for (int round = 0; round < mintBenchSize(5, 2); ++round) {
        for (int f = 0; f < 2; ++f) {
            gstrDbFolder = folders[f];
            if (!writeUnused()) {
                std::fprintf(stderr, "the records to delete could not be written\n");
                return 1;
            }
            bool ok = true;
            best[f] = std::min(best[f], mdblBestOf(1, [&ok] { ok = deleteRuns(); }));
            if (!ok) {
                std::fprintf(stderr, "a record was not deleted\n");
                return 1;
            }
        }
    }
    std::printf("delete runs of %d groups, %d accounts, %d reasons; %d years of %d journal registrations\n", intRun(),
                intRun(), intRun(), volume.years, volume.invoicesPerYear);
    std::printf("%-44s ours %12.1f ms   bare %12.1f ms   ratio %6.2f\n", "with journal (bare: without journal)",
                best[0] / 1e6, best[1] / 1e6, best[0] / best[1]);
    mDbPoolClear();
    return mintBenchExit();
}
