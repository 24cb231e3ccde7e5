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
// each.
//
//   bench_import [--customers N] [--small]      (--small: 2,000 customers)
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
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

const QStringList kHeads{"Ragione Sociale", "Indirizzo", "Cap", "Comune", "Provincia", "Codice fiscale",
                         "Partita Iva", "Telefono", "Fax", "EMail", "Cellulare", "Note"};

void report(const char *what, double ours, double bare)
{
    std::printf("%-40s ours %10.1f ms   bare read + inserts %10.1f ms   ratio %6.2f\n", what, ours / 1e6,
                bare / 1e6, ours / bare);
    std::fflush(stdout);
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
    QList<QStringList> rows{kHeads};
    for (int i = 1; i <= customers; ++i)
        rows << QStringList{QStringLiteral("Cliente %1 Srl").arg(i, 6, 10, QChar('0')),
                            QStringLiteral("Via Roma %1").arg(i),
                            QStringLiteral("%1").arg(i % 100000, 5, 10, QChar('0')),
                            QStringLiteral("Comune %1").arg(i % 800),
                            QStringLiteral("RM"),
                            QStringLiteral("RSSMRA80A01H501%1").arg(QChar('A' + i % 26)),
                            QStringLiteral("%1").arg(i, 11, 10, QChar('0')),
                            QStringLiteral("06 %1").arg(i),
                            QStringLiteral("06 %1").arg(i + 1),
                            QStringLiteral("cliente%1@esempio.it").arg(i),
                            QStringLiteral("333 %1").arg(i),
                            QStringLiteral("Nota del cliente %1").arg(i)};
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
    report("bare inserts alone", inserts, inserts);
    for (const auto &[path, form] : {std::pair{xlsx, QStringLiteral("xlsx")}, std::pair{ods, QStringLiteral("ods")},
                                     std::pair{xls, QStringLiteral("xls")}, std::pair{txt, QStringLiteral("txt")}}) {
        bool blnDone = true;
        // The whole import and the bare inserts in turn, each on the table
        // emptied, so that a load that comes and goes on the machine weighs
        // on both alike.
        double ours = 1e300, formInserts = 1e300;
        for (int r = 0; r < 5; ++r) {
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
            if (form == QLatin1String("xlsx"))
                xlsxWalk = read;
            else if (form == QLatin1String("ods"))
                std::printf("  the .ods walk against the .xlsx walk, both in this process: %.1f ms against %.1f ms, "
                            "ratio %.2f\n",
                            read / 1e6, xlsxWalk / 1e6, read / xlsxWalk);
        }
        report(qPrintable(QStringLiteral("whole import of the .%1 file").arg(form)), ours, read + formInserts);
    }
    mCloseDataFile(db);
    mDbPoolClear();
    return mintBenchExit();
}
