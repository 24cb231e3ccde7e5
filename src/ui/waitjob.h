#pragma once
// WaitJob: a long job run on the program's one thread while its wait sign is
// on screen (the wait window frmAttesa, or a window's own wait animation).
//
// For the life of the scope nothing the user does reaches a window: clicks,
// double clicks, drags, the wheel, keys, shortcuts, context menus and the
// close requests of the windows are refused as a modal window refuses them,
// and none is kept to act once the job is over. The job's progress points
// (mJobProgress of core/jobprogress.h, called by the loops of the jobs) serve
// the windows meanwhile: the sign paints and its animation moves, and what
// the user did since the last point is refused there. A window that opens
// during the job and waits for an answer (a message the job shows) takes the
// user's answer as usual.
//
//     {
//         WaitJob job;
//         for (...) { ...; mJobProgress(); }
//     }   // what the user did during the last stretch is refused here
//
// Scopes nest; the outermost one decides when input flows again.
class QEvent;
class QObject;

class WaitJob
{
public:
    WaitJob();
    ~WaitJob();
    WaitJob(const WaitJob &) = delete;
    WaitJob &operator=(const WaitJob &) = delete;

    // Serves the windows (paint, the animation's timer, the input to refuse)
    // when the last service is a moment old; nothing outside a job.
    static void progress();
    // True while a job runs.
    static bool running();
    // True when the event is the user's and a job runs, or a click made
    // under the hourglass (ui/hourglassclicks.h): the event is to be
    // dropped. Every application-wide event filter asks it first, since it
    // sees the events before the job's own filter does.
    static bool refuses(QObject *o, QEvent *e);
};
