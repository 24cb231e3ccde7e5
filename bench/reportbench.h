#pragma once
// What the benchmarks of the printed reports share: a report's data phase
// as its RunMe makes it (the shared connection closed and reopened, the
// command run and its rows kept), and its layout and PDF timed per page.
#include "datagen.h"

#include "core/dataenv.h"
#include "ui/print/printkit.h"
#include "ui/report/bandedreport.h"
#include "ui/report/reportdesigner.h"

#include <QTemporaryDir>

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
