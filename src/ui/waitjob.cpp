#include "ui/waitjob.h"

#include "core/jobprogress.h"
#include "ui/hourglassclicks.h"
#include "ui/typeahead.h"
#include "ui/waitwindowframe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

// A job's progress points serve the windows at most this often: often enough
// for the animation (15 frames a second), seldom enough to cost the job
// nothing it would notice.
constexpr int kServeEveryMs = 15;

// What the user does with the mouse, the keyboard, a pen or a finger.
bool isUserInput(const QEvent *e)
{
    if (HourglassClicks::isClick(e))
        return true;
    switch (e->type()) {
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseMove:
        // A move with a button held drags; a bare move only hovers.
        return static_cast<const QMouseEvent *>(e)->buttons() != Qt::NoButton;
    default:
        return false;
    }
}

struct JobState
{
    int intDepth = 0;
    // The modal window on screen when the job began: the job's own.
    QPointer<QWidget> modalAtStart;
    JobProgressHook previous;
    QElapsedTimer served;
    bool blnServing = false;
};

JobState &jobState()
{
    static JobState s;
    return s;
}

using HourglassClicks::belongsTo;

// A modal window that opened during the job (its message) answers the user:
// the windows under it are blocked by it meanwhile.
bool inNewModalWindow(QObject *o) { return HourglassClicks::inModalOpenedSince(o, jobState().modalAtStart.data()); }

// The application-wide filter that refuses the input while a job runs. It
// stays installed for the life of the application, put there when the
// application starts: a filter installed or removed while an event travels
// through the application's filters would hand that event to one of them a
// second time.
class InputRefuser : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override { return WaitJob::refuses(o, e); }
};

QPointer<InputRefuser> &refuser()
{
    static QPointer<InputRefuser> p;
    return p;
}

void installRefuser()
{
    if (refuser() || !qApp)
        return;
    refuser() = new InputRefuser(qApp);
    qApp->installEventFilter(refuser());
    HourglassClicks::install();
    TypeAhead::install();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installRefuser)

namespace {

// Runs the pending events: the refuser drops the input among them. At the
// end of a job the window system is asked first for what it still holds.
void serve(bool blnLast)
{
    JobState &s = jobState();
    if (s.blnServing)
        return;
    s.blnServing = true;
    if (blnLast) {
        QCoreApplication::sendPostedEvents();
        QGuiApplication::sync();
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    s.served.start();
    s.blnServing = false;
}

} // namespace

WaitJob::WaitJob()
{
    JobState &s = jobState();
    if (s.intDepth++ > 0)
        return;
    installRefuser();
    s.modalAtStart = QApplication::activeModalWidget();
    s.previous = mSetJobProgressHook([] {
        WaitJob::progress();
        if (const JobProgressHook previous = jobState().previous)
            previous();
    });
    s.served.start();
}

WaitJob::~WaitJob()
{
    JobState &s = jobState();
    if (--s.intDepth > 0)
        return;
    // Still refused while the last of it is served.
    ++s.intDepth;
    if (qApp)
        serve(true);
    --s.intDepth;
    mSetJobProgressHook(std::exchange(s.previous, nullptr));
    s.modalAtStart = nullptr;
}

void WaitJob::progress()
{
    JobState &s = jobState();
    if (s.intDepth == 0 || s.served.elapsed() < kServeEveryMs)
        return;
    serve(false);
}

bool WaitJob::running() { return jobState().intDepth > 0; }

bool WaitJob::refuses(QObject *o, QEvent *e)
{
    // The wait window's caption moves it meanwhile.
    if (mblnWaitCaptionDrag(o, e))
        return false;
    const JobState &s = jobState();
    if (s.intDepth == 0) {
        if (!HourglassClicks::refuses(o, e))
            return false;
        e->ignore();
        return true;
    }
    const bool blnClose = e->type() == QEvent::Close && e->spontaneous();
    if (!blnClose && !isUserInput(e))
        return false;
    if (inNewModalWindow(o))
        return false;
    // The job's code may close its own window (a save that ends its wizard):
    // that close comes through the window system as well, but not while the
    // job serves the windows, when the user's requests arrive.
    if (blnClose && !s.blnServing && belongsTo(o, s.modalAtStart.data()))
        return false;
    e->ignore();
    return true;
}
