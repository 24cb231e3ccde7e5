#pragma once
// What the register benchmarks share: a document register opened through
// its RunMe, the bare query of the register's whole year, and "Tutti"
// loaded and shown and the "Data" order measured on the open window, all in
// the same run, reported as ratios to the bare query.
#include "datagen.h"
#include "partybench.h"

#include "sales/invoices/data/salesregisters.h"
#include "ui/documentlistwindow.h"
#include "ui/flexgrid.h"

#include <QApplication>
#include <QComboBox>

#include <cstdio>

namespace registerbench {

inline void choose(QComboBox *cmb, int intIndex)
{
    cmb->setCurrentIndex(intIndex);
    emit cmb->activated(intIndex);
}

// The register named strName opened through fnRunMe, ready for a period's
// change to reload it; null when it did not open.
inline DocumentListWindow *open(void (*fnRunMe)(), const char *strName)
{
    fnRunMe();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *l = qobject_cast<DocumentListWindow *>(w); l && l->objectName() == QLatin1String(strName)) {
            l->setTag(QString());
            return l;
        }
    return nullptr;
}

struct Figures
{
    int intRows = 0;     // the rows of the year
    double bare = 0;     // the bare query of the year
    double all = 0;      // "Tutti" from "Ultimi 50", loaded and shown
    double byDate = 0;   // "Data" from the first criterion
};

// The bare query, then the open register's whole year and its date order
// (criterion intDateCriterion). False, with the reason, when the query fails
// or the register does not show the rows the query reads.
inline bool measure(DocumentListWindow *list, const RegisterTable &table, int intYear, int intDateCriterion,
                    Figures &f, QString &strError)
{
    RegisterStatement st = mRegisterStatement(table, intYear, 0);
    const QByteArray sql =
        st.sql.replace(QStringLiteral("= ?"), QStringLiteral("= ") + QString::number(intYear)).toUtf8();
    f.bare = mdblBareListQuery(sql.constData(), f.intRows, strError);
    if (f.bare < 0)
        return false;
    auto *period = list->findChild<QComboBox *>(QStringLiteral("cmbVisualizza"));
    auto *criterio = list->findChild<QComboBox *>(QStringLiteral("cmbCriterio"));
    FlexGrid *grid = list->findChild<FlexGrid *>(QStringLiteral("flexMain"));
    f.all = mdblBestOf(
        5,
        [&] {
            period->setCurrentIndex(1);
            QCoreApplication::processEvents();
        },
        [&] { period->setCurrentIndex(0); });
    if (grid->rows() - 1 != f.intRows) {
        strError = QStringLiteral("the register holds %1 rows, the query %2").arg(grid->rows() - 1).arg(f.intRows);
        return false;
    }
    f.byDate = mdblBestOf(5, [&] { choose(criterio, intDateCriterion); }, [&] { choose(criterio, 0); });
    return true;
}

inline void line(const char *strWhat, double ours, double bare, double bound)
{
    std::printf("%-36s ours %10.1f ms   bare query %10.1f ms   ratio %6.2f (at most %.1f)\n", strWhat, ours / 1e6,
                bare / 1e6, ours / bare, bound);
    std::fflush(stdout);
}

// The two lines every register reports.
inline void report(const char *strAll, const Figures &f)
{
    line(strAll, f.all, f.bare, 2.5);
    line("order by \"Data\"", f.byDate, f.bare, 1.5);
}

}  // namespace registerbench
