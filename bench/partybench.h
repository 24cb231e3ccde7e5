#pragma once
// The frame of the benchmarks over a data file of parties only: an offscreen
// application, the silent presenter, a temporary data folder holding 55,556
// parties (5,556 with --small; every tenth a supplier, so 50,001 customers),
// and the bare list query timed on it, against which the window is measured.
#include "datagen.h"

#include "core/globals.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>

class PartyBench
{
public:
    PartyBench(int &argc, char **argv) : m_app(offscreen(argc), argv)
    {
        mSetMessagePresenter(&m_presenter);
        gstrDbPassword = QStringLiteral("qtlumen_8164");
        gstrDbFolder = m_tmp.path();
        intParties = m_app.arguments().contains(QStringLiteral("--small")) ? 5556 : 55556;
    }

    // Writes the data file and times sql; false (the error printed) on failure.
    bool prepare(const char *sql)
    {
        QString err;
        if (mblnGeneratePartiesOnly(intParties, err) && (dblBare = mdblBareListQuery(sql, intListed, err)) >= 0)
            return true;
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return false;
    }

    int intParties = 0;
    int intListed = 0;     // rows of the bare query
    double dblBare = 0;    // nanoseconds

private:
    // Before the application exists: no screen wanted.
    static int &offscreen(int &argc)
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }

    QApplication m_app;
    SilentPresenter m_presenter;
    QTemporaryDir m_tmp;
};

// Runs fn with the modal window once one is on screen (polled from the event
// loop that the modal window's RunMe runs).
inline void mOnceModalShown(std::function<void(QWidget *)> fn)
{
    auto *timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, fn] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        fn(w);
    });
    timer->start();
}
