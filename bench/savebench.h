#pragma once
// The tools of the document-save benchmarks: a wizard driven by keys to its
// Fine (timed), and the same rows written with prepared statements of the
// bare SQLite API in one transaction, to measure the wizard and its store
// against in the same run.
#include "core/db.h"
#include "core/globals.h"
#include "ui/documentwizard.h"

#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>

inline void mReportRatio(const char *what, double ours, double other, const char *otherName)
{
    std::printf("%-44s ours %9.2f ms   %-6s %9.2f ms   ratio %6.2f\n", what, ours / 1e6, otherName, other / 1e6,
                ours / other);
    std::fflush(stdout);
}

inline sqlite3 *mBareOpen(const QString &path)
{
    QString err;
    sqlite3 *db = mhOpenDataFile(path, gstrDbPassword, false, err);
    if (!db)
        std::fprintf(stderr, "%s\n", qPrintable(err));
    return db;
}

inline void mBareStep(sqlite3_stmt *st)
{
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        std::fprintf(stderr, "bare statement failed: %s\n", sqlite3_errmsg(sqlite3_db_handle(st)));
    sqlite3_reset(st);
}

inline void mBareBindText(sqlite3_stmt *st, int i, const QString &s)
{
    const QByteArray b = s.toUtf8();
    sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

inline void mBareExec(sqlite3 *db, const char *sql)
{
    char *msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", msg);
        sqlite3_free(msg);
    }
}

// One row's values for the bare statements: the document's number and
// year in their columns, a text elsewhere.
inline void mBareBindRow(sqlite3_stmt *st, const QStringList &cols, const char *numberCol, qint64 number,
                         const char *yearCol, int year)
{
    for (int c = 0; c < cols.size(); ++c)
        mBareBindText(st, c + 1, cols.at(c) == QLatin1String(numberCol) ? QString::number(number)
                                 : cols.at(c) == QLatin1String(yearCol) ? QString::number(year)
                                                                         : QStringLiteral("Bullone"));
}

// The three ratios of one save.
inline void mReportSave(const char *what, double wizard, double store, double bare)
{
    mReportRatio((QByteArray(what) + ": wizard Fine / store").constData(), wizard, store, "store");
    mReportRatio((QByteArray(what) + ": store / bare").constData(), store, bare, "bare");
    mReportRatio((QByteArray(what) + ": wizard Fine / bare").constData(), wizard, bare, "bare");
}

// The columns of a table but its identity (the first).
inline QStringList mBareColumns(sqlite3 *db, const char *table)
{
    QStringList cols;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, QByteArray("PRAGMA table_info(") + table + ")", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        cols << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    return cols.mid(1);
}

// A key pressed where the window's focus is (in the window itself when no
// control has it).
inline void mBenchKey(QWidget *w, int k)
{
    QWidget *target = w->focusWidget() ? w->focusWidget() : w;
    QTest::keyClick(target, Qt::Key(k));
}

template <class T> T *mBenchChild(QWidget *w, const char *name)
{
    return w->findChild<T *>(QString::fromLatin1(name));
}

// Runs fn with the modal window strName once it is on screen.
inline void mWhenWizard(const QString &strName, std::function<void(QWidget *)> fn)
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

// Walks a wizard with Next to its finish step, then times Fine.
inline double mdblTimeFine(QWidget *w)
{
    auto *wiz = static_cast<DocumentWizard *>(w);
    for (int i = 0; i < 6 && wiz->intCurrentStep() != wiz->intLastStep(); ++i)
        mBenchKey(w, Qt::Key_F2);
    QElapsedTimer t;
    t.start();
    mBenchKey(w, Qt::Key_F2);
    return double(t.nsecsElapsed());
}
