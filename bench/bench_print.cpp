// The print kit on a list of 500 pages: building the page model (rows
// measured and broken into pages under a header on every page) and writing
// it as a PDF file, reported per page, with the same texts drawn straight on
// a PDF writer as the yardstick for the PDF step.
//
//     bench_print [pages | --small]      (default 500, --small 20; QT_QPA_PLATFORM=offscreen)
#include "datagen.h"

#include "ui/print/printkit.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr double kLimit = 15250;

void header(PrintKit &kit)
{
    kit.setTextAlign(Qt::AlignRight | Qt::AlignTop);
    PrintTable t = kit.newTable(3, 1);
    t.setColumnWidth(1, 11176);
    t.setColumnAlign(1, Qt::AlignHCenter | Qt::AlignVCenter);
    t.setText(1, 1, QStringLiteral("LISTA FATTURE DI VENDITA"));
    t.setFontSize(1, 1, 1, 1, 14);
    t.setBold(1, 1, 1, 1, true);
    t.setRowHeight(1, 350);
    t.setText(2, 1, QStringLiteral("Periodo: Tutte"));
    t.setRowHeight(2, 350);
    t.setText(3, 1, QStringLiteral("Data: 05/03/2025  -  Pagina ") + QString::number(kit.currentPage()));
    kit.endTable(t);
    kit.setTextAlign(Qt::AlignLeft | Qt::AlignTop);
    kit.setY(kit.y() + 400);
}

// Builds the list until it has intPages pages; returns the rows printed.
int buildList(PrintKit &kit, int intPages)
{
    kit.clear();
    kit.setDocName(QStringLiteral("MERVO - Lista Fatture di Vendita"));
    kit.setMargins(300, 700, 300, 1200);
    kit.setRunningFont(7, true);
    kit.setRunningTitle(QStringLiteral("MERVO"));
    kit.setNewPageHandler([&kit] { header(kit); });
    kit.startDoc();
    int row = 0;
    for (;;) {
        PrintTable card = kit.newTable(2, 6);
        const double widths[6] = {1200, 1400, 4176, 1500, 1400, 1500};
        const char *captions[6] = {"Numero", "Data", "Cliente", "Imponibile €", "IVA €", "Totale €"};
        for (int c = 1; c <= 6; ++c) {
            card.setColumnWidth(c, widths[c - 1]);
            card.setText(1, c, QString::fromUtf8(captions[c - 1]));
            if (c >= 4)
                card.setColumnAlign(c, Qt::AlignRight | Qt::AlignTop);
        }
        card.setText(2, 1, QString::number(row + 1));
        card.setText(2, 2, QStringLiteral("%1/%2/2025").arg(row % 28 + 1, 2, 10, QLatin1Char('0')).arg(row % 12 + 1, 2, 10, QLatin1Char('0')));
        card.setText(2, 3, QStringLiteral("Cliente numero %1 S.r.l.").arg(row % 997));
        card.setText(2, 4, QStringLiteral("1.%1,00").arg(row % 1000, 3, 10, QLatin1Char('0')));
        card.setText(2, 5, QStringLiteral("%1,00").arg(row % 300));
        card.setText(2, 6, QStringLiteral("1.%1,50").arg((row * 7) % 1000, 3, 10, QLatin1Char('0')));
        card.setFontSize(2, 1, 2, 6, 10);
        card.setBold(2, 1, 2, 6, true);
        card.setSpacing(50, 100);
        if (kit.y() + card.height() > kLimit && !kit.isPageFresh()) {
            if (kit.pageCount() >= intPages)
                break;
            kit.newPage();
            continue;
        }
        kit.endTable(card);
        kit.line(300, kit.y(), 300 + 11176, kit.y());
        ++row;
    }
    kit.setPageFooter(QStringLiteral("Pagina %d di ") + QString::number(kit.pageCount()));
    kit.endDoc();
    return row;
}

// The yardstick: every text run of the model drawn straight on a PDF writer.
void drawDirect(const PrintKit &kit, const QString &strPath)
{
    QPdfWriter w(strPath);
    w.setResolution(1440);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&w);
    const QFont f = mfntPrint(10, true);
    p.setFont(f);
    for (int i = 1; i <= kit.pageCount(); ++i) {
        if (i > 1)
            w.newPage();
        for (const PrintItem &it : kit.page(i).items)
            for (const PrintTextRun &run : it.runs)
                p.drawText(run.baseline, run.text);
    }
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int pages = argc > 1 && argv[1][0] != '-' ? std::max(1, atoi(argv[1])) : mintBenchSize(500, 20);
    QTemporaryDir dir;

    PrintKit kit;
    buildList(kit, 5);  // warm the font caches
    QElapsedTimer t;
    t.start();
    const int rows = buildList(kit, pages);
    const double buildMs = t.nsecsElapsed() / 1e6;

    const QString path = dir.filePath(QStringLiteral("lista.pdf"));
    t.restart();
    const bool ok = kit.writePdf(path, PdfInfo{QStringLiteral("MERVO 1.0"), QStringLiteral("MERVO 1.0"),
                                               QStringLiteral("Lista Fatture di Vendita"), QStringLiteral("MERVO 1.0")});
    const double pdfMs = t.nsecsElapsed() / 1e6;

    const QString direct = dir.filePath(QStringLiteral("diretto.pdf"));
    t.restart();
    drawDirect(kit, direct);
    const double directMs = t.nsecsElapsed() / 1e6;

    const int n = kit.pageCount();
    std::printf("pages %d, rows %d, PDF %s, %.1f MB\n", n, rows, ok ? "written" : "FAILED",
                QFileInfo(path).size() / 1048576.0);
    std::printf("build the page model : %8.1f ms  %6.3f ms/page\n", buildMs, buildMs / n);
    std::printf("write the PDF file   : %8.1f ms  %6.3f ms/page\n", pdfMs, pdfMs / n);
    std::printf("texts drawn directly : %8.1f ms  %6.3f ms/page (yardstick; PDF step %.2fx of it)\n", directMs,
                directMs / n, pdfMs / std::max(0.001, directMs));
    std::printf("total                : %8.1f ms  %6.3f ms/page\n", buildMs + pdfMs, (buildMs + pdfMs) / n);
    mblnBenchCheck(ok && n >= pages && QFileInfo(path).size() > 0,
                   QStringLiteral("the list of %1 pages was not built and written").arg(pages));
    return mintBenchExit();
}
