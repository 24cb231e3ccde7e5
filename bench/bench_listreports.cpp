// The printed lists over volume: the customer list over about 5,000
// customers (some 500 pages) and the article list over 2,000 articles. The
// data phase (connection reopened, command run) as a ratio to the bare query
// of the same rows in the same run; the layout and the PDF per page, for the
// whole list and for a list of about ten pages, which should cost the same
// per page.
//
//   bench_listreports [--small]      (--small: about 1,000 customers, 300 articles)
#include "partybench.h"
#include "reportbench.h"

#include "core/db.h"
#include "reports/data/listcommands.h"
#include "reports/listreports.h"

#include <cstdio>

namespace {

void report(const char *what, double dataPhase, double bare, const PerPage &full, const PerPage &small)
{
    std::printf("%s: data phase %.2fx the bare query (target <= 2x)\n", what, dataPhase / bare);
    std::printf("  %d pages: layout %.3f ms/page, PDF %.3f ms/page\n", full.pages, full.layout / 1e6, full.pdf / 1e6);
    std::printf("  %d pages: layout %.3f ms/page, PDF %.3f ms/page\n", small.pages, small.layout / 1e6,
                small.pdf / 1e6);
    std::printf("  per page, whole list / short list: layout %.2fx, PDF %.2fx (target <= 1.3x)\n",
                full.layout / small.layout, full.pdf / small.pdf);
}

}  // namespace

int main(int argc, char **argv)
{
    PartyBench bench(argc, argv);
    bench.intParties = mintBenchSize(5556, 1112);  // every tenth a supplier: 5,001 customers (1,001)
    const int intArticles = mintBenchSize(2000, 300);
    const QString customers = QStringLiteral("ListClienti_Order_RagSoc");
    const QByteArray customerSql = mstrPartyListStatement(false, true, false).toUtf8();
    if (!bench.prepare(customerSql.constData()))
        return 1;
    {
        DbConn conn;
        DbError err;
        if (!dbOpen(conn, err)
            || !dbExec(conn,
                       QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
                                      "INSERT INTO tb_articoli (A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura, "
                                      "A_DesUnitaMisura, A_CodIva) SELECT printf('ART%05d', i), "
                                      "printf('Articolo %05d', ?1 - i), 'PZ', 'Pezzi', '22' FROM n"),
                       {intArticles}, err)) {
            std::fprintf(stderr, "articles: %s\n", qPrintable(err.strDetails));
            return 1;
        }
        mCloseDb(conn);
    }

    // Customers: the whole list, then about ten pages of chosen codes.
    auto *w = PrintPreviewWindow::instance<rptListClienti>();
    w->RunMe(customers, QVariant());
    const double data = mdblDataPhase(customers);
    const PerPage full = mLayoutAndPdf(w, customers);
    QStringList codes;
    for (int i = 1; codes.size() < 98; ++i)
        if (i % 10 != 0)
            codes << QString::number(i);
    w->RunMe(customers, codes);
    const PerPage small = mLayoutAndPdf(w, customers);
    report("customers", data, bench.dblBare, full, small);
    mblnBenchCheck(bench.intListed > 0 && small.pages >= 2 && full.pages > small.pages,
                   QStringLiteral("the customer list of %1 customers laid out on %2 pages, the short one on %3")
                       .arg(bench.intListed)
                       .arg(full.pages)
                       .arg(small.pages));
    w->Unload();

    int intRows = 0;
    QString err;
    const QByteArray articleSql = mstrMasterListStatement(QStringLiteral("ListArticoli_Order_Desc")).toUtf8();
    const double bareArticles = mdblBareListQuery(articleSql.constData(), intRows, err);
    auto *a = PrintPreviewWindow::instance<rptListArticoli>();
    a->RunMe(QStringLiteral("ListArticoli_Order_Desc"));
    const double dataArticles = mdblDataPhase(QStringLiteral("ListArticoli_Order_Desc"));
    const PerPage fullArticles = mLayoutAndPdf(a, QStringLiteral("ListArticoli_Order_Desc"));
    std::printf("articles: data phase %.2fx the bare query; %d pages: layout %.3f ms/page, PDF %.3f ms/page\n",
                dataArticles / bareArticles, fullArticles.pages, fullArticles.layout / 1e6, fullArticles.pdf / 1e6);
    mblnBenchCheck(
        bareArticles >= 0 && intRows == intArticles && fullArticles.pages >= 2,
        QStringLiteral("the article list of %1 articles laid out on %2 pages").arg(intRows).arg(fullArticles.pages));
    a->Unload();
    return mintBenchExit();
}
