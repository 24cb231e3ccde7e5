#pragma once
// What the document-print benchmarks share: the same rows drawn by the
// print kit as bare one-row tables on plain pages, and the report of a
// document's build and PDF rates against them, measured in the same run.
#include "partybench.h"

#include "core/db.h"
#include "core/globals.h"
#include "ui/preview/printpreviewwindow.h"

#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace printbench {

// The rows (texts of row i, 1-based) as bare one-row tables of the given
// column widths, 8 pt with 50 above and below, on plain A4 pages.
inline void buildBare(PrintKit &kit, int intRows, const QList<double> &widths,
                      const std::function<QStringList(int)> &fnTexts)
{
    kit.clear();
    kit.setMargins(300, 700, 300, 750);
    kit.setNewPageHandler({});
    kit.startDoc();
    const int cols = int(widths.size());
    for (int i = 1; i <= intRows; ++i) {
        const QStringList texts = fnTexts(i);
        PrintTable t = kit.newTable(1, cols, PrintTable::ColumnLines);
        for (int c = 1; c <= cols; ++c) {
            t.setColumnWidth(c, widths.at(c - 1));
            t.setText(1, c, texts.value(c - 1));
        }
        t.setRowFontSize(1, 8);
        t.setRowSpacing(1, 50, 50);
        kit.endTable(t);
    }
    kit.endDoc();
}

// Builds the document with fnBuild (best of five) and writes its PDF (best
// of three), the same for the bare rows, and prints the two ratios. False
// when the document was not built over pages.
inline bool report(const char *strWhat, int intRows, PrintPreviewWindow &w, const std::function<void()> &fnBuild,
                   const QList<double> &widths, const std::function<QStringList(int)> &fnTexts)
{
    const double build = mdblBestOf(5, fnBuild);
    const int pages = w.kit().pageCount();
    if (!mblnBenchCheck(pages >= 2, QStringLiteral("the %1 was not built over pages").arg(QLatin1String(strWhat))))
        return false;
    PrintKit bare;
    const double bareBuild = mdblBestOf(5, [&] { buildBare(bare, intRows, widths, fnTexts); });
    const int barePages = bare.pageCount();

    QTemporaryDir out;
    const QString docPdf = out.filePath(QStringLiteral("documento.pdf"));
    const QString barePdf = out.filePath(QStringLiteral("righe.pdf"));
    const double pdf = mdblBestOf(3, [&] { w.kit().writePdf(docPdf, w.pdfInfo()); });
    const double barePdfTime = mdblBestOf(3, [&] { bare.writePdf(barePdf, PdfInfo{}); });

    const auto rate = [](int intPages, double ns) { return intPages / (ns / 1e9); };
    std::printf("%s of %d rows: %d pages; bare rows: %d pages\n", strWhat, intRows, pages, barePages);
    std::printf("  build: %.0f pages/s, bare %.0f pages/s: ratio %.2f (target >= 0.5)\n", rate(pages, build),
                rate(barePages, bareBuild), rate(pages, build) / rate(barePages, bareBuild));
    std::printf("  PDF:   %.0f pages/s, bare %.0f pages/s: ratio %.2f (target >= 0.8)\n", rate(pages, pdf),
                rate(barePages, barePdfTime), rate(pages, pdf) / rate(barePages, barePdfTime));
    return true;
}

// The settings row of the benchmarks' data file.
inline bool addSettingsRow(const DbConn &conn, QString &strError)
{
    DbError err;
    if (!dbExec(conn, QStringLiteral("INSERT INTO tb_impostazioni (A_ImpRagSoc, B_ImpAddDati, B_ImpAddLogo, "
                                     "A_ImpAltezzaInt) VALUES ('Norvane S.r.l.', -1, 0, '1520')"),
                {}, err)) {
        strError = err.strDetails;
        return false;
    }
    return true;
}

// Writes the settings row and, by fnInsert(conn), the benchmark's document
// on one connection; false with strError when either failed.
template <class Insert>
bool saveWithSettingsRow(Insert &&fnInsert, QString &strError)
{
    DbConn conn;
    DbError err;
    if (!dbOpen(conn, err)) {
        strError = err.strDetails;
        return false;
    }
    if (!addSettingsRow(conn, strError)) {
        mCloseDb(conn);
        return false;
    }
    const auto saved = fnInsert(conn);
    mCloseDb(conn);
    if (!saved.ok())
        strError = saved.error.strDetails;
    return saved.ok();
}

// The set-up of a document's print benchmark: the working year intYear, the
// rows from the first argument (1000 by default, 100 in the quick run), the
// data file by fnPrepare(rows, error). The rows, or -1 with the error
// printed.
inline int preparedRows(int argc, char **argv, int intYear, const std::function<bool(int, QString &)> &fnPrepare)
{
    gintFiscalYear = intYear;
    const int rows = argc > 1 && argv[1][0] != '-' ? std::max(1, std::atoi(argv[1])) : mintBenchSize(1000, 100);
    QString err;
    if (!fnPrepare(rows, err)) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return -1;
    }
    return rows;
}

// The main of a document's print benchmark: the set-up above, then
// report() over fnRun(window) on member Window's instance.
template <class Window>
int runDocumentBench(int argc, char **argv, int intYear, const std::function<bool(int, QString &)> &fnPrepare,
                     const char *strWhat, const std::function<void(Window &)> &fnRun, const QList<double> &widths,
                     const std::function<QStringList(int)> &fnTexts)
{
    BenchFrame frame(argc, argv);
    const int rows = preparedRows(argc, argv, intYear, fnPrepare);
    if (rows < 0)
        return 1;
    auto *w = PrintPreviewWindow::instance<Window>();
    const bool ok = report(strWhat, rows, *w, [&] { fnRun(*w); }, widths, fnTexts);
    w->Unload();
    return ok ? mintBenchExit() : 1;
}

}  // namespace printbench
