// The numbers proposed to a new journal registration on a data file holding
// a year of 50,000 registrations (and the year before it): the next
// registration number and the next protocol of each sequence through the
// journal's numbering, on an open connection, against the same aggregate
// statement run with the bare SQLite API on a handle opened once. The
// proposal on a connection of its own is shown for information.
//
//   bench_journalnumbers [--small]
#include "core/appconfig.h"
#include "datagen.h"

#include "accounting/data/journalnumbering.h"
#include "core/db.h"
#include "core/emptydb.h"
#include "core/globals.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kYear = 2026;
constexpr int kCalls = 50;
constexpr int kRounds = 5;

// Registrations of a year numbered 1..count, their movements in turn GE, VE,
// NC, AC, NF, each document movement with its own rising protocol.
bool writeYear(const DbConn &conn, int year, int count)
{
    DbError err;
    const bool ok = dbExec(
        conn,
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO tb_prima_nota_main (I_NumRegistrazione, N_RegAnno, A_RegGiorno, A_RegMese, "
            "A_CodCausaleCont, N_RegNumProtocollo, A_RegNumDocumento, A_RegTotRegistrazione, "
            "A_RegCausaleContMovimento) "
            "SELECT i, ?, printf('%02d', 1 + i % 28), printf('%02d', 1 + (i * 12 - 1) / ?), 'C' || (i % 5), "
            "CASE i % 5 WHEN 0 THEN i ELSE 1 + i / 5 END, CAST(1 + i / 5 AS TEXT), '122,00', "
            "CASE i % 5 WHEN 0 THEN 'GE' WHEN 1 THEN 'VE' WHEN 2 THEN 'NC' WHEN 3 THEN 'AC' ELSE 'NF' END "
            "FROM n"),
        {count, year, count}, err);
    if (!ok)
        std::fprintf(stderr, "%s\n", qPrintable(err.strDetails));
    return ok;
}

// kCalls runs of the statement with its values bound, on a handle opened once.
double bare(sqlite3 *db, const char *sql, const QList<QByteArray> &texts, qint64 &value)
{
    return mdblBestOf(kRounds, [&] {
        for (int c = 0; c < kCalls; ++c) {
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
            sqlite3_bind_int(st, 1, kYear);
            for (int t = 0; t < texts.size(); ++t)
                sqlite3_bind_text(st, 2 + t, texts.at(t).constData(), -1, SQLITE_STATIC);
            if (sqlite3_step(st) == SQLITE_ROW)
                value = sqlite3_column_int64(st, 0) + 1;
            sqlite3_finalize(st);
        }
    });
}

template <typename Call>
double ours(Call call, QString &text)
{
    return mdblBestOf(kRounds, [&] {
        for (int c = 0; c < kCalls; ++c)
            text = call().text;
    });
}

void report(const char *what, double mine, double plain, const QString &text, qint64 value)
{
    std::printf("%-34s ours %9.3f ms   bare %9.3f ms   ratio %5.2f   next %s%s\n", what, mine / kCalls / 1e6,
                plain / kCalls / 1e6, mine / plain, qPrintable(text),
                text == QString::number(value) ? "" : "   (differs from bare!)");
    mblnBenchCheck(value > 1 && text == QString::number(value),
                   QStringLiteral("%1: next %2, bare %3").arg(QLatin1String(what), text).arg(value));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int count = mintBenchSize(50000, 2000);
    SilentPresenter presenter;
    mSetMessagePresenter(&presenter);
    gstrDbPassword = mstrConfiguredDbPassword();
    QTemporaryDir tmp;
    gstrDbFolder = tmp.path();
    QString strErr;
    if (!mblnCreateEmptyDataFile(mstrDbFilePath(), gstrDbPassword, strErr)) {
        std::fprintf(stderr, "%s\n", qPrintable(strErr));
        return 1;
    }
    DbConn conn;
    DbError err;
    if (!dbOpen(conn, err) || !writeYear(conn, kYear - 1, count) || !writeYear(conn, kYear, count))
        return 1;
    sqlite3 *db = mhOpenDataFile(mstrDbFilePath(), gstrDbPassword, false, strErr);
    if (!db) {
        std::fprintf(stderr, "%s\n", qPrintable(strErr));
        return 1;
    }
    std::printf("%d registrations in the year (and as many the year before); per call, best of %d rounds of %d\n",
                count, kRounds, kCalls);

    QString text;
    qint64 value = 0;
    const double mine = ours([&] { return nextJournalNumber(conn, kYear); }, text);
    const double plain =
        bare(db, "SELECT MAX(I_NumRegistrazione) FROM tb_prima_nota_main WHERE N_RegAnno = ?", {}, value);
    report("registration number", mine, plain, text, value);

    const char *protocolSql = "SELECT MAX(N_RegNumProtocollo) FROM tb_prima_nota_main WHERE N_RegAnno = ? "
                              "AND UPPER(A_RegCausaleContMovimento) IN (?, ?)";
    for (const char *movement : {"VE", "NC", "AC"}) {
        const QByteArray m(movement);
        const QList<QByteArray> texts = m == "AC" ? QList<QByteArray>{"AC", "NF"} : QList<QByteArray>{m, m};
        const double mineP = ours([&] { return nextProtocolNumber(conn, kYear, QLatin1String(movement)); }, text);
        const double plainP = bare(db, protocolSql, texts, value);
        report(qPrintable(QStringLiteral("protocol %1").arg(QLatin1String(movement))), mineP, plainP, text, value);
    }

    const double own = ours([&] { return nextJournalNumber(kYear); }, text);
    std::printf("%-34s ours %9.3f ms   (a connection opened per call)\n", "number, own connection",
                own / kCalls / 1e6);
    mblnBenchCheck(text == QString::number(count + 1),
                   QStringLiteral("next number on its own connection %1").arg(text));
    mCloseDataFile(db);
    conn = DbConn();
    mDbPoolClear();
    return mintBenchExit();
}
