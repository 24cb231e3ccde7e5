#pragma once
// What the benchmarks of a document's save share: the report line of a
// ratio, the bare SQLite API on the data file (a row's values bound, a
// table's columns, a document's inserts) and a wizard driven by keys
// (a key where its focus is, a child by name, a function run once the
// wizard is on screen, the time of its Fine).
#include "datagen.h"

#include "core/db.h"
#include "core/globals.h"
#include "core/session.h"
#include "ui/flexgrid.h"
#include "ui/documentwizard.h"

#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace savebench {

inline void report(const char *what, double ours, double other, const char *otherName)
{
    std::printf("%-44s ours %9.2f ms   %-6s %9.2f ms   ratio %6.2f\n", what, ours / 1e6, otherName, other / 1e6,
                ours / other);
    std::fflush(stdout);
}

// One row's values for the bare statements: the document's number and
// year in their columns, strFiller elsewhere.
inline void bindRow(sqlite3_stmt *st, const QStringList &cols, const char *numberCol, qint64 number,
                    const char *yearCol, int year, const QString &strFiller = QStringLiteral("Bullone"))
{
    for (int c = 0; c < cols.size(); ++c)
        mBareBindText(st, c + 1, cols.at(c) == QLatin1String(numberCol) ? QString::number(number)
                                 : cols.at(c) == QLatin1String(yearCol) ? QString::number(year)
                                                                        : strFiller);
}

// The three ratios of one save.
inline void reportSave(const char *what, double wizard, double store, double bare)
{
    report((QByteArray(what) + ": wizard Fine / store").constData(), wizard, store, "store");
    report((QByteArray(what) + ": store / bare").constData(), store, bare, "bare");
    report((QByteArray(what) + ": wizard Fine / bare").constData(), wizard, bare, "bare");
}

// The columns of a table but its identity (the first), for the bare inserts.
inline QStringList columnsOf(sqlite3 *db, const char *table)
{
    QStringList cols;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, QByteArray("PRAGMA table_info(") + table + ")", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        cols << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    return cols.mid(1);
}

// The bare inserts of a document: its header row and n rows in one
// transaction, with prepared statements over every column but the identity;
// bind fills a statement's values from the columns given.
struct BareDocument
{
    QStringList headerCols, rowCols;
    QString insHeader, insRow;

    BareDocument(sqlite3 *db, const char *headerTable, const char *rowTable)
        : headerCols(columnsOf(db, headerTable)), rowCols(columnsOf(db, rowTable))
    {
        const auto marks = [](int count) { return QStringList(count, QStringLiteral("?")).join(','); };
        insHeader = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(QLatin1String(headerTable), headerCols.join(','), marks(int(headerCols.size())));
        insRow = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(QLatin1String(rowTable), rowCols.join(','), marks(int(rowCols.size())));
    }

    void insert(sqlite3 *db, int n, const std::function<void(sqlite3_stmt *, const QStringList &)> &bind) const
    {
        mBareExec(db, "BEGIN");
        sqlite3_stmt *h = nullptr, *r = nullptr;
        sqlite3_prepare_v2(db, insHeader.toUtf8(), -1, &h, nullptr);
        bind(h, headerCols);
        mBareStep(h);
        sqlite3_prepare_v2(db, insRow.toUtf8(), -1, &r, nullptr);
        for (int i = 0; i < n; ++i) {
            bind(r, rowCols);
            mBareStep(r);
        }
        sqlite3_finalize(h);
        sqlite3_finalize(r);
        mBareExec(db, "COMMIT");
    }
};

// The bare update of a table: "c = ?" for every column but those skipped,
// the identity bound last.
struct BareUpdate
{
    QStringList sets;
    QString sql;

    BareUpdate(const char *table, const QStringList &cols, const QStringList &skipped, const char *idColumn)
    {
        for (const QString &c : cols)
            if (!skipped.contains(c))
                sets << c + QStringLiteral(" = ?");
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                  .arg(QLatin1String(table), sets.join(','), QLatin1String(idColumn));
    }
};

// The rows a table holds under a document's number and year (-1 when they
// cannot be read): what a save wrote, for the check that it did its work.
inline qint64 storedRows(const char *table, const char *numberCol, qint64 number, const char *yearCol, int year)
{
    DbConn conn;
    DbError err;
    DbRows rows;
    const bool ok = dbOpen(conn, err)
                    && dbQuery(conn,
                               QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND %3 = ?")
                                   .arg(QLatin1String(table), QLatin1String(numberCol), QLatin1String(yearCol)),
                               {number, year}, rows, err);
    mCloseDb(conn);
    return ok ? rows.number(0, 0) : -1;
}

// Checks that the document of that number and year holds intRows rows.
inline void checkStored(const char *what, const char *table, const char *numberCol, qint64 number, const char *yearCol,
                        int year, int intRows)
{
    const qint64 n = storedRows(table, numberCol, number, yearCol, year);
    mblnBenchCheck(
        n == intRows,
        QStringLiteral("%1 %2 holds %3 rows of %4").arg(QLatin1String(what)).arg(number).arg(n).arg(intRows));
}

// The session of a save benchmark: the working year, two decimals for
// money and quantities, no withholding tax.
inline void setSaveSession(int intYear)
{
    SessionValues s = currentSession();
    s.intFiscalYear = intYear;
    s.intDecMoney = 2;
    s.intDecQty = 2;
    s.blnWithholding = false;
    setCurrentSession(s);
}

// The caller's list of the wizard: intCols columns, "empty" for a new
// document; on a stored one, its identity in row 1, selected.
inline void emptyCallerGrid(FlexGrid &grid, int intCols)
{
    grid.setCols(intCols);
    grid.setRows(2);
    grid.setTag(QStringLiteral("empty"));
}
inline void selectStored(FlexGrid &grid, qint64 lngId)
{
    grid.setTag(QString());
    grid.setTextMatrix(1, 0, QString::number(lngId));
    grid.setRow(1);
}

// A key pressed where the window's focus is (in the window itself when no
// control has it).
inline void key(QWidget *w, int k)
{
    QWidget *target = w->focusWidget() ? w->focusWidget() : w;
    QTest::keyClick(target, Qt::Key(k));
}

template <class T> T *child(QWidget *w, const char *name)
{
    return w->findChild<T *>(QString::fromLatin1(name));
}

// Runs fn with the wizard named strName once it is on screen.
inline void whenWizard(const QString &strName, std::function<void(QWidget *)> fn)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, fn, strName] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || w->objectName() != strName)
            return;
        timer->stop();
        timer->deleteLater();
        fn(w);
    });
    timer->start();
}

// Walks with Next to the finish step, then times Fine.
inline double timeFine(QWidget *w)
{
    auto *wiz = static_cast<DocumentWizard *>(w);
    for (int i = 0; i < 6 && wiz->intCurrentStep() != wiz->intLastStep(); ++i)
        key(w, Qt::Key_F2);
    QElapsedTimer t;
    t.start();
    key(w, Qt::Key_F2);
    return double(t.nsecsElapsed());
}

} // namespace savebench
