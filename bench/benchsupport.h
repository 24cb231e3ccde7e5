#pragma once
// What the benchmarks share: a message presenter that prints a message
// instead of showing it, and the best time of several rounds of a work.
#include "core/messages.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

class SilentPresenter : public MessagePresenter
{
public:
    int present(const ShownMessage &m) override
    {
        std::fprintf(stderr, "message %d: %s\n%s\n", m.id, qPrintable(m.text), qPrintable(m.details));
        return vbOK;
    }
};

// Best of several rounds of the work, in nanoseconds.
inline double bestOf(int rounds, const std::function<void()> &work)
{
    double best = 1e300;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        work();
        best = std::min(best, double(t.nsecsElapsed()));
    }
    return best;
}
