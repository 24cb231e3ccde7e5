#pragma once
// The register benchmarks' common steps: the bare query of a register's
// statement with its year written in, the open register found by name with
// its period, criterion and grid, "Tutte" loaded and shown from the first
// period, and the order by a criterion from the first one.
#include "datagen.h"
#include "partybench.h"

#include "core/emptydb.h"
#include "core/globals.h"
#include "core/today.h"
#include "ui/documentlistwindow.h"
#include "ui/flexgrid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>

#include <cstdio>

// A fresh data file of one year of the generator's (its first, 2016):
// intInvoices invoices of one row, each with its journal registration of
// three lines (with the journal's reason, groups and card rows when
// blnJournal); 500 customers, 50 articles. False with the error printed.
inline bool mblnGenerateRegisterYear(int intInvoices, bool blnJournal)
{
    DataVolume volume;
    volume.customers = 500;
    volume.articles = 50;
    volume.years = 1;
    volume.invoicesPerYear = intInvoices;
    volume.rowsPerInvoice = 1;
    volume.journalChartAndCards = blnJournal;
    QString err;
    if (mblnCreateEmptyDataFile(mstrDbFilePath(), gstrDbPassword, err) && mblnGenerateData(volume, err))
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(err));
    return false;
}

// The bare query of a statement whose only "= ?" is the year; negative with
// the error printed on failure.
inline double mdblBareYearQuery(QString strSql, int intYear, int &intRows)
{
    const QByteArray sql = strSql.replace(QStringLiteral("= ?"), QStringLiteral("= ") + QString::number(intYear)).toUtf8();
    QString err;
    const double bare = mdblBareListQuery(sql.constData(), intRows, err);
    if (bare < 0)
        std::fprintf(stderr, "%s\n", qPrintable(err));
    return bare;
}

// A period of an open list shown from another one: the best of five,
// nanoseconds.
inline double mdblPeriodShown(DocumentListWindow *list, int intFrom, int intTo)
{
    auto *period = list->findChild<QComboBox *>(QStringLiteral("cmbVisualizza"));
    return mdblBestOf(
        5,
        [&] {
            period->setCurrentIndex(intTo);
            QCoreApplication::processEvents();
        },
        [&] { period->setCurrentIndex(intFrom); });
}


struct RegisterUnderTest
{
    DocumentListWindow *list = nullptr;
    QComboBox *period = nullptr;
    QComboBox *criterio = nullptr;
    FlexGrid *grid = nullptr;

    // The open register of that name (list null when there is none), taken
    // as opened: a period's change reloads.
    static RegisterUnderTest find(const char *name)
    {
        RegisterUnderTest r;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *l = qobject_cast<DocumentListWindow *>(w); l && l->objectName() == QLatin1String(name))
                r.list = l;
        if (!r.list)
            return r;
        r.list->setTag(QString());
        r.period = r.list->findChild<QComboBox *>(QStringLiteral("cmbVisualizza"));
        r.criterio = r.list->findChild<QComboBox *>(QStringLiteral("cmbCriterio"));
        r.grid = r.list->findChild<FlexGrid *>(QStringLiteral("flexMain"));
        return r;
    }

    void choose(int intCriterion) const
    {
        criterio->setCurrentIndex(intCriterion);
        emit criterio->activated(intCriterion);
    }

    // "Tutte" (the second period) from the first, loaded and shown: the best
    // of five, in nanoseconds; negative (the counts printed) when the grid
    // does not hold intRows rows.
    double loadAll(int intRows) const
    {
        const double t = mdblPeriodShown(list, 0, 1);
        if (grid->rows() - 1 == intRows)
            return t;
        std::fprintf(stderr, "the register holds %d rows, the query %d\n", grid->rows() - 1, intRows);
        return -1;
    }

    // The order by a criterion from the first: the best of five, nanoseconds.
    double sortBy(int intCriterion) const
    {
        return mdblBestOf(5, [&] { choose(intCriterion); }, [&] { choose(0); });
    }
};

// The figures of an open register against its bare query: "Tutte" loaded
// and shown, the order by its date criterion and, with blnTotals, the
// totals popup closed as soon as it shows; the register is closed after.
// False when it is not open or does not hold intRows rows.
struct RegisterFigures
{
    double all = 0, byDate = 0, totals = 0;  // nanoseconds
};
inline bool mblnMeasureRegister(const char *name, int intRows, int intDateCriterion, bool blnTotals,
                                RegisterFigures &f)
{
    const RegisterUnderTest r = RegisterUnderTest::find(name);
    if (!r.list)
        return false;
    f.all = r.loadAll(intRows);
    if (f.all < 0)
        return false;
    f.byDate = r.sortBy(intDateCriterion);
    if (blnTotals) {
        int intShown = 0;
        f.totals = mdblBestOf(5, [&] {
            mOnceModalShown([&intShown](QWidget *w) {
                ++intShown;
                w->close();
            });
            r.list->toolButton(QStringLiteral("totali"))->trigger();
        });
        mblnBenchCheck(intShown == 5,
                       QStringLiteral("the totals popup of %1 showed %2 times of 5").arg(name).arg(intShown));
    }
    r.list->closeWindow();
    return true;
}

// One line of a register's figures: ours against the bare query, with its bound.
inline void mPrintRatioLine(const char *strWhat, double ours, double bare, double bound)
{
    std::printf("%-36s ours %10.1f ms   bare query %10.1f ms   ratio %6.2f (at most %.1f)\n", strWhat, ours / 1e6,
                bare / 1e6, ours / bare, bound);
    std::fflush(stdout);
}

// A statement with its bound values written in (numbers as they are, texts
// quoted), for the bare runs of a store's statement: "?" takes the next
// value, "?N" the Nth.
inline QByteArray mbaLiteralSql(const QString &sql, const QVariantList &params)
{
    QString out;
    int next = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        if (sql[i] != u'?') {
            out += sql[i];
            continue;
        }
        qsizetype j = i + 1;
        while (j < sql.size() && sql[j].isDigit())
            ++j;
        const int index = j > i + 1 ? sql.mid(i + 1, j - i - 1).toInt() - 1 : next++;
        const QVariant &v = params.at(index);
        out += v.typeId() == QMetaType::QString ? "'" + v.toString() + "'" : v.toString();
        i = j - 1;
    }
    return out.toUtf8();
}

// A statement with its bound values written in, run bare (best of five,
// nanoseconds); negative with the error printed.
inline double mdblBareStatement(const QString &sql, const QVariantList &params, int &intRows)
{
    QString err;
    const double t = mdblBareListQuery(mbaLiteralSql(sql, params).constData(), intRows, err);
    if (t < 0)
        std::fprintf(stderr, "%s\n", qPrintable(err));
    return t;
}

// The due-date benchmarks' year: 20,000 invoices with five instalments each
// and 100,000 purchase instalments (the quick run: 1,000 and 5,000), today
// 15 March of that year, which is the working year; false (the error
// printed) on failure.
inline bool mblnGenerateDueDateYear(int intYear)
{
    gintFiscalYear = intYear;
    mSetTodayOverride(QDate(intYear, 3, 15));
    const int intInvoices = mintBenchSize(20000, 1000);
    if (!mblnGenerateRegisterYear(intInvoices, false))
        return false;
    QString err;
    if (!mblnGenerateDueDates(intYear, intInvoices, mintBenchSize(100000, 5000), err)) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return false;
    }
    return true;
}

