#include "core/jobprogress.h"

#include <utility>

namespace {
JobProgressHook &progressHook()
{
    static JobProgressHook hook;
    return hook;
}
} // namespace

void mJobProgress()
{
    // A copy runs: the hook may be replaced while it runs (a wait that ends
    // in the events it serves).
    if (const JobProgressHook &hook = progressHook()) {
        const JobProgressHook running = hook;
        running();
    }
}

JobProgressHook mSetJobProgressHook(JobProgressHook hook)
{
    return std::exchange(progressHook(), std::move(hook));
}
