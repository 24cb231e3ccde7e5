#pragma once
// What the benchmarks of the printed reports share: a report's data phase
// as its RunMe makes it (the shared connection closed and reopened, the
// command run and its rows kept), and its layout and PDF timed per page.
#include "datagen.h"

#include "core/dataenv.h"
#include "ui/print/printkit.h"
#include "ui/report/bandedreport.h"
#include "ui/report/reportdesigner.h"

#include <sqlite3.h>

#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>

struct PerPage
{
    int pages = 0;
    double layout = 0;  // nanoseconds per page
    double pdf = 0;
};

// Lays out the rows that the command left, with the report's design, and
// writes them as PDF: the best of three of each, per page.
inline PerPage mLayoutAndPdf(ReportDesigner *w, const QString &strCommand)
{
    const DbRows rows = deMERVO().rows(strCommand);
    const QStringList fields = deMERVO().commandColumns(strCommand);
    PrintKit kit;
    PerPage out;
    const double layout = mdblBestOf(3, [&] { BandedReport::layout(kit, w->report(), rows, fields); });
    out.pages = kit.pageCount();
    QTemporaryDir dir;
    const double pdf = mdblBestOf(3, [&] { kit.writePdf(dir.filePath(QStringLiteral("lista.pdf")), PdfInfo{}); });
    out.layout = layout / out.pages;
    out.pdf = pdf / out.pages;
    return out;
}

// The data phase of a command with its parameters, best of five; then runs
// after each round (what the report does with the rows, e.g. a total).
inline double mdblDataPhase(const QString &strCommand, const QVariantList &vntParams = {},
                            const std::function<void()> &then = {})
{
    return mdblBestOf(5, [&] {
        DbError err;
        bool blnError = false;
        deMERVO().reopenConnection(err);
        deMERVO().run(strCommand, vntParams, blnError, err);
        if (then)
            then();
    });
}

// An amount text read plainly: points dropped, the comma as the point.
inline double plainAmount(const unsigned char *text)
{
    if (!text)
        return 0;
    char buf[64];
    int n = 0;
    for (const unsigned char *p = text; *p && n < 63; ++p)
        if (*p != '.')
            buf[n++] = *p == ',' ? '.' : char(*p);
    buf[n] = 0;
    return std::strtod(buf, nullptr);
}

inline double round2(double v) { return std::round(v * 100) / 100; }

// The three statements of a VAT settlement period and their sums, bare:
// the best of five, nanoseconds; net the settlement's net.
inline double bareSettlement(sqlite3 *db, int intYear, const QStringList &months, double &net)
{
    QString in;
    for (const QString &m : months)
        in += (in.isEmpty() ? "'" : ",'") + m + "'";
    const QString cols = QStringLiteral("SELECT A_RegIva1, A_RegIva2, A_RegIva3, A_RegAlIvaInd1, A_RegAlIvaInd2, "
                                        "A_RegAlIvaInd3, UPPER(A_RegCausaleContMovimento) FROM tb_prima_nota_main WHERE N_RegAnno = %1 AND A_RegMese IN "
                                        "(%2) AND UPPER(A_RegCausaleContMovimento) ")
                             .arg(intYear)
                             .arg(in);
    const QByteArray sql[3] = {(cols + "= 'VE' ORDER BY N_RegNumProtocollo").toUtf8(),
                               (cols + "= 'NC' ORDER BY N_RegNumProtocollo").toUtf8(),
                               (cols + "IN ('AC', 'NF') ORDER BY N_RegNumProtocollo").toUtf8()};
    return mdblBestOf(5, [&] {
        double sums[3] = {0, 0, 0};
        for (int s = 0; s < 3; ++s) {
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(db, sql[s].constData(), -1, &st, nullptr);
            while (sqlite3_step(st) == SQLITE_ROW) {
                double reg = 0;
                for (int k = 0; k < 3; ++k) {
                    const double vat = round2(plainAmount(sqlite3_column_text(st, k)));
                    reg += round2(vat - round2(vat * round2(plainAmount(sqlite3_column_text(st, 3 + k))) / 100));
                }
                // A supplier's credit note ("NF") takes its VAT back.
                const unsigned char *mv = sqlite3_column_text(st, 6);
                sums[s] += mv && mv[0] == 'N' && mv[1] == 'F' ? -round2(reg) : round2(reg);
            }
            sqlite3_finalize(st);
        }
        net = round2(round2(sums[0] - sums[1]) - round2(sums[2]));
    });
}
