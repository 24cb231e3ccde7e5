#pragma once
// Helpers for tests that drive modal windows: a modal window's RunMe blocks
// in its own event loop, so the test's steps are queued to run once that
// window is on screen.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs fn with the modal window as soon as one is shown (waits up to five
// seconds; fn gets nullptr when none appeared).
inline void mWhenModalShown(std::function<void(QWidget *)> fn)
{
    auto *timer = new QTimer;
    auto *clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, fn] {
        QWidget *w = QApplication::activeModalWidget();
        if (w && w->isVisible()) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            fn(w);
        } else if (clock->elapsed() > 5000) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            fn(nullptr);
        }
    });
    timer->start();
}

template <class T>
T *mChild(QWidget *w, const char *name)
{
    return w ? w->findChild<T *>(QString::fromLatin1(name)) : nullptr;
}
