// The customer import of 20,000 customers from each form: ".xlsx" as the
// program's own export writes it, ".ods" as a spreadsheet program saves it,
// ".xls" record by record, and the text form as the program's text export
// writes it. The whole import (for a workbook: the reader process, its
// stream read back, then the inserts in one transaction) is measured against
// the bare work in the same run: the same file read in this process by the
// reader's own code, plus the same inserts through one prepared statement
// of the bare SQLite API in one transaction. A ratio near 1 says that the
// reader's process and stream cost nothing measurable. The .ods walk is
// measured against the .xlsx walk too, both bare, the same customers in
// each; and the read of each workbook through the reader against Gnumeric's
// ssconvert converting the same file to CSV, where ssconvert is installed
// (it is no part of the build: `apt-get install gnumeric` to measure it).
//
// At the end the ratios are printed with their bounds, each "within" or
// "beyond" it: the .ods walk at most 2 times the .xlsx walk, every whole
// import at most 1.25 times its bare work, the reader at least 4 times as
// fast as ssconvert on each workbook form.
//
//   bench_import [--customers N] [--small]      (--small: 2,000 customers)
#include "customerfile.h"
#include "datagen.h"
#include "partybench.h"
#include "workbookfiles.h"
#include "core/db.h"
#include "core/globals.h"
#include "admin/data/importexport.h"
#include "admin/data/sheetpipe.h"
#include "admin/sheetreader/workbookread.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

void report(const char *what, double ours, double bare)
{
    std::printf("%-40s ours %10.1f ms   bare read + inserts %10.1f ms   ratio %6.2f\n", what, ours / 1e6,
                bare / 1e6, ours / bare);
    std::fflush(stdout);
}

// A ratio with its bound: at most the bound, or at least it.
struct Bound
{
    std::string what;
    double ratio;
    double bound;
    bool blnAtLeast;
};

void printBounds(const std::vector<Bound> &bounds)
{
    std::printf("\nbounds:\n");
    for (const Bound &b : bounds) {
        const bool blnHolds = b.blnAtLeast ? b.ratio >= b.bound : b.ratio <= b.bound;
        std::printf("  %-66s ratio %6.2f, %s %.2f: %s\n", b.what.c_str(), b.ratio,
                    b.blnAtLeast ? "at least" : "at most", b.bound, blnHolds ? "within" : "beyond");
    }
    std::fflush(stdout);
}

// Gnumeric's ssconvert turning the file into CSV, its first sheet; false
// when it fails or writes fewer lines than the sheet's rows.
bool blnSsconvert(const QString &program, const QString &path, const QString &csv, qsizetype intRows)
{
    QFile::remove(csv);
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(program, {QStringLiteral("--export-type=Gnumeric_stf:stf_csv"), path, csv});
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    QFile f(csv);
    return f.open(QIODevice::ReadOnly) && f.readAll().count('\n') >= intRows;
}

bool blnWrite(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return mblnBenchCheck(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size(),
                          QStringLiteral("cannot write %1").arg(path));
}

// The sheet read in this process as the reader reads it: the whole file
// read, checked (.xls: its compound file and records; the others: their
// archive) and read, then its cells taken as the rows the import gets
// (through the same stream, handed over in this process); the number of
// rows.
qsizetype bareRead(const QString &path, const QString &form)
{
    sheetpipe::Reader rows(12);
    const auto feed = [&](std::string &o) {
        rows.feed(QByteArray(o.data(), qsizetype(o.size())));
        o.clear();
    };
    std::string out;
    sheetpipe::appendFirstLine(out);
    feed(out);
    const std::string file = QFile::encodeName(path).toStdString();
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const QByteArray all = f.readAll();
    const std::string bytes(all.constData(), std::size_t(all.size()));
    sheetreader::readWorkbookSheet(form == QLatin1String("xls")   ? sheetreader::WorkbookForm::Xls
                                   : form == QLatin1String("ods") ? sheetreader::WorkbookForm::Ods
                                                                  : sheetreader::WorkbookForm::Xlsx,
                                   file, bytes, "Clienti", 12, feed, std::uint64_t(768) << 20,
                                   std::uint64_t(3) << 30);
    return rows.complete() ? rows.takeRows().size() : 0;
}

} // namespace

int main(int argc, char **argv)
{
    BenchFrame frame(argc, argv);
    const int customers = frame.intOption(QStringLiteral("--customers"), mintBenchSize(20000, 2000));
    if (!BenchFrame::blnMakeEmptyDataFile())
        return 1;
    QList<QStringList> rows{mlstExportHeadings(datCustomers)};
    for (int i = 1; i <= customers; ++i)
        rows << mlstFileCustomerRow(i);
    std::printf("%d customers\n", customers);

    static const char *insert =
        "INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliIndirizzo, A_CliComune, A_CliProvincia, "
        "A_CliCap, A_CliPartitaIva, A_CliCodiceFiscale, A_CliTelefono, A_CliFax, A_CliEmail, "
        "A_CliCellulare, A_CliNote, A_CodPagamento, I_CodBanca, A_CodListino, A_CodIva, A_CliFido, "
        "A_CodAgente, A_CliProvvigione, A_CliIndirizzoDest, A_CliComuneDest, A_CliProvinciaDest, "
        "A_CliCapDest, A_CodVettore, A_CodPorto, A_CliIndirizzoInvioFatt, A_CliComuneInvioFatt, "
        "A_CliProvinciaInvioFatt, A_CliCapInvioFatt, A_CliTipo, A_CodConto, A_CodContoFor) VALUES "
        "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    sqlite3 *db = mhBareOpen();
    if (!db)
        return 1;
    const auto bareInserts = [&] {
        mBareExec(db, "BEGIN");
        sqlite3_stmt *st = mhBarePrepare(db, insert);
        const QString empty;
        for (qsizetype i = 1; i < rows.size(); ++i) {
            const QStringList &r = rows.at(i);
            mBareBindValues(st, {r[0], r[1], r[3], r[4], r[2], r[6], r[5], r[7], r[8], r[9], r[10], r[11], empty,
                                 0, empty, empty, empty, empty, empty, r[1], r[3], r[4], r[2], empty, empty, r[1],
                                 r[3], r[4], r[2], QStringLiteral("CLI"), empty, empty});
            mBareStep(st);
        }
        sqlite3_finalize(st);
        mBareExec(db, "COMMIT");
    };
    const auto clear = [&] { mBareExec(db, "DELETE FROM tb_clienti"); };
    const auto stored = [&] {
        sqlite3_stmt *st = mhBarePrepare(db, "SELECT COUNT(*) FROM tb_clienti");
        const int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        sqlite3_finalize(st);
        return n;
    };

    // The files: the program's own exports of the customers, the others
    // written here.
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("clienti.xlsx")), txt = dir.filePath(QStringLiteral("clienti.txt")),
                  ods = dir.filePath(QStringLiteral("clienti.ods")), xls = dir.filePath(QStringLiteral("clienti.xls"));
    bareInserts();
    mblnBenchCheck(exportListToFile(datCustomers, ordByName, xlsx, QStringLiteral("XLSX")).done,
                   QStringLiteral("the .xlsx export failed"));
    mblnBenchCheck(exportListToFile(datCustomers, ordByName, txt, QStringLiteral("TXT")).done,
                   QStringLiteral("the text export failed"));
    clear();
    if (!blnWrite(ods, mZipBytes(mOdsParts(QStringLiteral("Clienti"), mOdsRows(rows), true)))
        || !blnWrite(xls, mXlsBytes(QStringLiteral("Clienti"), mXlsTextCells(rows))))
        return mintBenchExit();

    const double inserts = mdblBestOf(3, bareInserts, clear);
    double xlsxWalk = 0;  // the bare read of the .xlsx file, for the .ods one
    std::vector<Bound> bounds;
    const QString ssconvert = QStandardPaths::findExecutable(QStringLiteral("ssconvert"));
    std::vector<std::pair<QString, double>> readerTimes;  // each workbook's read through the reader
    report("bare inserts alone", inserts, inserts);
    for (const auto &[path, form] : {std::pair{xlsx, QStringLiteral("xlsx")}, std::pair{ods, QStringLiteral("ods")},
                                     std::pair{xls, QStringLiteral("xls")}, std::pair{txt, QStringLiteral("txt")}}) {
        bool blnDone = true;
        // The whole import and the bare inserts in turn, each on the table
        // emptied, so that a load that comes and goes on the machine weighs
        // on both alike.
        double ours = 1e300, formInserts = 1e300;
        for (int r = 0; r < 9; ++r) {
            ours = std::min(ours, mdblBestOf(1, [&] { blnDone = importCustomersFromFile(path, form).done && blnDone; },
                                             clear));
            formInserts = std::min(formInserts, mdblBestOf(1, bareInserts, clear));
        }
        clear();
        blnDone = importCustomersFromFile(path, form).done && blnDone;
        mblnBenchCheck(blnDone && stored() == customers,
                       QStringLiteral("the %1 import stored %2 of %3 customers").arg(form).arg(stored()).arg(customers));
        double read = 0;
        if (form == QLatin1String("txt")) {
            // Read in the program itself: its read is the bare one.
            QList<QStringList> back;
            int intColumns = 0;
            QString strError;
            read = mdblBestOf(3, [&] {
                mblnReadSource(path, QStringLiteral("TXT"), mstrExportTableName(datCustomers), back, intColumns,
                               strError, 12);
            });
            mblnBenchCheck(back.size() == customers + 1, QStringLiteral("the text read gave %1 rows").arg(back.size()));
        } else {
            // The read through the reader's process and its stream, in turn
            // with the same read in this process.
            QList<QStringList> back;
            int intColumns = 0;
            QString strError;
            qsizetype intRows = 0;
            const auto [viaReader, inProcess] = mBestOfInTurn(
                15,
                [&] {
                    mblnReadSource(path, form.toUpper(), mstrExportTableName(datCustomers), back, intColumns,
                                   strError, 12);
                },
                [&] { intRows = bareRead(path, form); });
            read = inProcess;
            mblnBenchCheck(intRows == customers + 1,
                           QStringLiteral("the bare %1 read gave %2 rows").arg(form).arg(intRows));
            mblnBenchCheck(back.size() == customers + 1,
                           QStringLiteral("the %1 read gave %2 rows").arg(form).arg(back.size()));
            std::printf("  read of the .%s file through the reader: %.1f ms, in this process: %.1f ms, ratio %.2f\n",
                        qPrintable(form), viaReader / 1e6, read / 1e6, viaReader / read);
            readerTimes.emplace_back(form, viaReader);
            if (form == QLatin1String("xlsx")) {
                xlsxWalk = read;
            } else if (form == QLatin1String("ods")) {
                std::printf("  the .ods walk against the .xlsx walk, both in this process: %.1f ms against %.1f ms, "
                            "ratio %.2f\n",
                            read / 1e6, xlsxWalk / 1e6, read / xlsxWalk);
                bounds.push_back({"the .ods walk against the .xlsx walk", read / xlsxWalk, 2.0, false});
            }
        }
        report(qPrintable(QStringLiteral("whole import of the .%1 file").arg(form)), ours, read + formInserts);
        bounds.push_back({qPrintable(QStringLiteral("whole import of the .%1 file against its bare work").arg(form)),
                          ours / (read + formInserts), 1.25, false});
    }

    // The same workbooks converted by ssconvert, against their read through
    // the reader (its process, its stream read back).
    if (ssconvert.isEmpty()) {
        std::printf("the reader against Gnumeric's ssconvert: skipped, ssconvert is not installed\n");
    } else {
        const QString csv = dir.filePath(QStringLiteral("clienti.csv"));
        for (const auto &[form, viaReader] : readerTimes) {
            const QString path = dir.filePath(QStringLiteral("clienti.%1").arg(form));
            bool blnConverted = true;
            const double converted = mdblBestOf(mintBenchSize(3, 1),
                                                [&] { blnConverted = blnSsconvert(ssconvert, path, csv, rows.size()) && blnConverted; });
            mblnBenchCheck(blnConverted, QStringLiteral("ssconvert did not convert the .%1 file").arg(form));
            std::printf("  the .%s file converted by ssconvert: %.1f ms, read through the reader: %.1f ms, ratio %.2f\n",
                        qPrintable(form), converted / 1e6, viaReader / 1e6, converted / viaReader);
            bounds.push_back({qPrintable(QStringLiteral("ssconvert on the .%1 file against the reader").arg(form)),
                              converted / viaReader, 4.0, true});
        }
    }
    printBounds(bounds);
    mCloseDataFile(db);
    mDbPoolClear();
    return mintBenchExit();
}
