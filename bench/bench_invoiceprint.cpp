// The printed accompanying invoice over 1,000 rows: the preview's build
// (data phase, page headers, rows flowing over the pages with their
// continued-page feet, the last page's foot) and its PDF file, in pages per
// second, as a ratio to the same rows drawn by the print kit as bare
// one-row tables on plain pages in the same run.
//
//   bench_invoiceprint [rows | --small]      (default 1000 rows; --small 100)
#include "datagen.h"
#include "partybench.h"
#include "printbench.h"

#include "core/db.h"
#include "core/globals.h"
#include "core/messages.h"
#include "sales/invoices/data/invoicestore.h"
#include "sales/invoices/frmstampafatturaacc.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Used both for the saved invoice's header and for the preparation in main, so the two agree on
// the year.
constexpr int kYear = 2026;

// Depends on i alone, so the saved invoice and the bare tables carry the same texts row by row.
InvoiceRow rowOf(int i)
{
    InvoiceRow r;
    r.kind = kRowArticle;
    r.articleCode = QStringLiteral("ART%1").arg(i, 5, 10, QLatin1Char('0'));
    r.description = QStringLiteral("Articolo di prova numero %1, confezione da dodici pezzi").arg(i);
    r.unit = QStringLiteral("Pz");
    r.quantity = QStringLiteral("%1,00").arg(i % 40 + 1);
    // The remainder, padded to three digits, keeps the thousands group well formed: row 42 gives
    // "1.042,50".
    r.price = QStringLiteral("1.%1,50").arg(i % 1000, 3, 10, QLatin1Char('0'));
    // Only rows 3, 6, 9 and so on carry a discount; the others leave the cell empty.
    r.discount = i % 3 ? QString() : QStringLiteral("5,00");
    // Not quantity times price, just a text of the right shape: row 150 gives 1050, remainder 50,
    // so "2.050,75".
    r.amount = QStringLiteral("2.%1,75").arg((i * 7) % 1000, 3, 10, QLatin1Char('0'));
    r.packages = QString::number(i % 5 + 1);
    return r;
}

bool prepare(int intRows, QString &strError)
{
    if (!mblnGeneratePartiesOnly(10, strError))
        return false;
    Invoice inv;
    InvoiceHeader &h = inv.header;
    // The number main passes to RunMe as "1" to print this invoice.
    h.number = 1;
    h.day = QStringLiteral("05");
    h.month = QStringLiteral("03");
    h.year = kYear;
    h.kind = QStringLiteral("ACC");
    h.customerName = QStringLiteral("Rossi S.p.A.");
    h.customerAddress = QStringLiteral("Via Roma 1");
    h.customerVatNumber = QStringLiteral("01234567890");
    h.carrier = QStringLiteral("Bartolini");
    h.goodsAppearance = QStringLiteral("Scatole");
    // A fixed text, not the sum of the rows.
    h.total = QStringLiteral("1.234.567,89");
    for (int i = 1; i <= intRows; ++i)
        inv.rows << rowOf(i);
    return printbench::saveWithSettingsRow([&](const DbConn &conn) { return InvoiceStore::insert(conn, inv); },
                                           strError);
}

// The same rows as bare one-row tables on plain pages.
void buildBare(PrintKit &kit, int intRows)
{
    // The same kit is built again on each timed run, so the pages of the run before have to go
    // first.
    kit.clear();
    kit.setMargins(300, 700, 300, 750);
    kit.setNewPageHandler({});
    kit.startDoc();
    const double widths[8] = {1000, 4900, 576, 1000, 1300, 600, 1300, 500};
    for (int i = 1; i <= intRows; ++i) {
        const InvoiceRow r = rowOf(i);
        PrintTable t = kit.newTable(1, 8, PrintTable::ColumnLines);
        const QString texts[8] = {r.articleCode, r.description, r.unit,   r.quantity,
                                  r.price,       r.discount,    r.amount, r.packages};
        // Table columns count from 1, the two arrays from 0, hence c - 1.
        for (int c = 1; c <= 8; ++c) {
            t.setColumnWidth(c, widths[c - 1]);
            t.setText(1, c, texts[c - 1]);
        }
        t.setRowFontSize(1, 8);
        t.setRowSpacing(1, 50, 50);
        kit.endTable(t);
    }
    // The total is known only once all rows are laid out, so the footer is set here, before
    // endDoc. The text is joined, not formatted, so "%d" reaches the kit as it stands.
    kit.setPageFooter(QStringLiteral("Pagina %d di ") + QString::number(kit.pageCount()));
    kit.endDoc();
}

}  // namespace

int main(int argc, char **argv)
{
    BenchFrame frame(argc, argv);
    const int rows = printbench::preparedRows(argc, argv, kYear, prepare);
    if (rows < 0)
        return 1;

    auto *w = PrintPreviewWindow::instance<frmStampaFatturaAcc>();
    const double build = mdblBestOf(5, [&] { w->RunMe(QStringLiteral("1"), false); });
    const int pages = w->kit().pageCount();
    // On a single page the rows would never flow over to a next one, and the figures would leave
    // out the work this benchmark is about.
    if (!mblnBenchCheck(pages >= 2, QStringLiteral("the invoice was not built over pages")))
        return 1;
    PrintKit bare;
    // As many runs as for the invoice, so that the best of each is picked from equal chances.
    const double bareBuild = mdblBestOf(5, [&] { buildBare(bare, rows); });
    const int barePages = bare.pageCount();

    QTemporaryDir out;
    const QString invoicePdf = out.filePath(QStringLiteral("fattura.pdf"));
    const QString barePdf = out.filePath(QStringLiteral("righe.pdf"));
    // Writes the document left by the last build, so the time holds no layout work; the bare PDF
    // below is timed the same way.
    const double pdf = mdblBestOf(3, [&] { w->kit().writePdf(invoicePdf, w->pdfInfo()); });
    const double barePdfTime = mdblBestOf(3, [&] { bare.writePdf(barePdf, PdfInfo{}); });

    // Times are in nanoseconds: 30 pages in 60,000,000 ns are 0.06 s, or 500 pages per second.
    const auto rate = [](int intPages, double ns) { return intPages / (ns / 1e9); };
    std::printf("invoice of %d rows: %d pages; bare rows: %d pages\n", rows, pages, barePages);
    // Rates are compared, not times, because the two documents can differ in pages; a higher ratio
    // is better for the invoice. The target is only printed and does not affect the result.
    std::printf("  build: %.0f pages/s, bare %.0f pages/s: ratio %.2f (target >= 0.5)\n", rate(pages, build),
                rate(barePages, bareBuild), rate(pages, build) / rate(barePages, bareBuild));
    std::printf("  PDF:   %.0f pages/s, bare %.0f pages/s: ratio %.2f (target >= 0.8)\n", rate(pages, pdf),
                rate(barePages, barePdfTime), rate(pages, pdf) / rate(barePages, barePdfTime));
    // Comes last because the window's kit is used up to the PDF timing.
    w->Unload();
    return mintBenchExit();
}
