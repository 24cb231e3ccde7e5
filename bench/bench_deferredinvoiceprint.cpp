// The printed deferred invoice over 1,000 rows in 200 delivery-note groups,
// each under its reference line: the preview's build and its PDF file, in
// pages per second, against the same rows drawn as bare one-row tables on
// plain pages in the same run.
//
//   bench_deferredinvoiceprint [rows | --small]      (default 1000 rows; --small 100)
#include "printbench.h"

#include "core/db.h"
#include "core/globals.h"
#include "sales/invoices/data/invoicestore.h"
#include "sales/invoices/frmstampafatturadiffimm.h"

namespace {

constexpr int kYear = 2026;
constexpr int kRowsPerNote = 5;

QStringList textsOf(int i)
{
    return {QStringLiteral("ART%1").arg(i, 5, 10, QLatin1Char('0')),
            QStringLiteral("Articolo di prova numero %1, confezione da dodici pezzi").arg(i),
            QStringLiteral("Pz"),
            QStringLiteral("%1,00").arg(i % 40 + 1),
            QStringLiteral("1.%1,50").arg(i % 1000, 3, 10, QLatin1Char('0')),
            i % 3 ? QString() : QStringLiteral("5,00"),
            QStringLiteral("2.%1,75").arg((i * 7) % 1000, 3, 10, QLatin1Char('0'))};
}

bool prepare(int intRows, QString &strError)
{
    if (!mblnGeneratePartiesOnly(10, strError))
        return false;
    Invoice inv;
    InvoiceHeader &h = inv.header;
    h.number = 1;
    h.day = QStringLiteral("31");
    h.month = QStringLiteral("03");
    h.year = kYear;
    h.kind = QStringLiteral("DIF");
    h.customerName = QStringLiteral("Rossi S.p.A.");
    h.customerAddress = QStringLiteral("Via Roma 1");
    h.customerVatNumber = QStringLiteral("01234567890");
    h.total = QStringLiteral("1.234.567,89");
    h.printDueDates = true;
    for (int i = 1; i <= intRows; ++i) {
        const QStringList t = textsOf(i);
        InvoiceRow r;
        r.deliveryNoteNumber = (i - 1) / kRowsPerNote + 1;
        r.deliveryNoteDate = QStringLiteral("%1/03/2026").arg((i - 1) / kRowsPerNote % 28 + 1, 2, 10, QLatin1Char('0'));
        r.kind = kRowArticle;
        r.articleCode = t.at(0);
        r.description = t.at(1);
        r.unit = t.at(2);
        r.quantity = t.at(3);
        r.price = t.at(4);
        r.discount = t.at(5);
        r.amount = t.at(6);
        inv.rows << r;
    }
    return printbench::saveWithSettingsRow([&](const DbConn &conn) { return InvoiceStore::insert(conn, inv); },
                                           strError);
}

}  // namespace

int main(int argc, char **argv)
{
    return printbench::runDocumentBench<frmStampaFatturaDiffImm>(
        argc, argv, kYear, prepare, "deferred invoice",
        [](frmStampaFatturaDiffImm &w) { w.RunMe(QStringLiteral("DIF"), QStringLiteral("1"), false); },
        {1000, 5376, 600, 1000, 1300, 600, 1300}, textsOf);
}
