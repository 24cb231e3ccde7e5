#pragma once
// The frames of the window benchmarks. The parties' frame holds 55,556
// parties (5,556 with --small; every tenth a supplier, so 50,001 customers)
// and the bare list query timed on it, against which the window is measured.
#include "datagen.h"

#include "core/appconfig.h"
#include "core/emptydb.h"
#include "core/globals.h"
#include "ui/listwindow.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>

// The frame every window benchmark runs in: an offscreen application, the
// silent presenter and a temporary data folder with the benchmarks' password.
class BenchFrame
{
public:
    BenchFrame(int &argc, char **argv) : m_app(offscreen(argc), argv)
    {
        mSetMessagePresenter(&m_presenter);
        gstrDbPassword = mstrConfiguredDbPassword();
        gstrDbFolder = m_tmp.path();
    }

    // The whole number after the option strName on the command line, or
    // intDefault.
    int intOption(const QString &strName, int intDefault) const
    {
        const QStringList args = m_app.arguments();
        const int i = int(args.indexOf(strName));
        return i >= 0 && i + 1 < args.size() ? args.at(i + 1).toInt() : intDefault;
    }
    bool blnSwitch(const QString &strName) const { return m_app.arguments().contains(strName); }

    // Writes an empty data file in the folder; false (the error printed) on
    // failure.
    static bool blnMakeEmptyDataFile()
    {
        QString err;
        if (mblnCreateEmptyDataFile(mstrDbFilePath(), gstrDbPassword, err))
            return true;
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return false;
    }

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

// The frame over a data file of parties only.
class PartyBench : public BenchFrame
{
public:
    PartyBench(int &argc, char **argv) : BenchFrame(argc, argv)
    {
        intParties = mintBenchSize(55556, 5556);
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

// The list window of that name that runMe opens; null when it is not open.
inline ListWindow *mpOpenList(const std::function<void()> &runMe, const char *name)
{
    runMe();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *l = qobject_cast<ListWindow *>(w); l && l->objectName() == QLatin1String(name))
            return l;
    return nullptr;
}

inline void mCloseList(ListWindow *list)
{
    list->closeWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
