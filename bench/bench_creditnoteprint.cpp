// The printed credit note over 1,000 rows: the preview's build (data phase,
// page headers, rows over the pages with their continued-page feet, the last
// page's foot) and its PDF file, in pages per second, against the same rows
// drawn as bare one-row tables on plain pages in the same run.
//
//   bench_creditnoteprint [rows | --small]      (default 1000 rows; --small 100)
#include "printbench.h"

#include "core/db.h"
#include "core/globals.h"
#include "sales/credit_notes/data/creditnotestore.h"
#include "sales/credit_notes/frmstampanotacredito.h"

namespace {

constexpr int kYear = 2026;

QStringList textsOf(int i)
{
    return {QStringLiteral("ART%1").arg(i, 5, 10, QLatin1Char('0')),
            QStringLiteral("Articolo reso numero %1, confezione da dodici pezzi").arg(i),
            QStringLiteral("Pz"),
            QStringLiteral("%1,00").arg(i % 40 + 1),
            QStringLiteral("1.%1,50").arg(i % 1000, 3, 10, QLatin1Char('0')),
            QStringLiteral("2.%1,75").arg((i * 7) % 1000, 3, 10, QLatin1Char('0'))};
}

bool prepare(int intRows, QString &strError)
{
    if (!mblnGeneratePartiesOnly(10, strError))
        return false;
    CreditNote note;
    CreditNoteHeader &h = note.header;
    h.number = 1;
    h.day = QStringLiteral("05");
    h.month = QStringLiteral("03");
    h.year = kYear;
    h.customerName = QStringLiteral("Rossi S.p.A.");
    h.customerAddress = QStringLiteral("Via Roma 1");
    h.customerVatNumber = QStringLiteral("01234567890");
    h.total = QStringLiteral("1.234.567,89");
    h.withholding = true;
    h.netToPay = QStringLiteral("987.654,31");
    for (int i = 1; i <= intRows; ++i) {
        const QStringList t = textsOf(i);
        CreditNoteRow r;
        r.kind = kRowArticle;
        r.articleCode = t.at(0);
        r.description = t.at(1);
        r.unit = t.at(2);
        r.quantity = t.at(3);
        r.price = t.at(4);
        r.amount = t.at(5);
        note.rows << r;
    }
    return printbench::saveWithSettingsRow([&](const DbConn &conn) { return CreditNoteStore::insert(conn, note); },
                                           strError);
}

}  // namespace

int main(int argc, char **argv)
{
    return printbench::runDocumentBench<frmStampaNotaCredito>(
        argc, argv, kYear, prepare, "credit note", [](frmStampaNotaCredito &w) { w.RunMe(QStringLiteral("1"), false); },
        {1134, 5500, 648, 1296, 1296, 1302}, textsOf);
}
