#include "ui/waitjob.h"

#include "core/jobprogress.h"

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
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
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

// Refuses the user's input to every window while a job runs, save to a
// modal window opened during the job.
class InputRefuser : public QObject
{
public:
    explicit InputRefuser(QWidget *modalAtStart) : m_modalAtStart(modalAtStart) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The program's own closes (a window the job closes) go through;
        // those the window system brings are the user's.
        const bool blnClose = e->type() == QEvent::Close && e->spontaneous();
        if (!blnClose && !isUserInput(e))
            return false;
        if (inNewModalWindow(o))
            return false;
        e->ignore();
        return true;
    }

private:
    // A modal window that opened during the job (its message) answers the
    // user: the windows under it are blocked by it meanwhile.
    bool inNewModalWindow(QObject *o) const
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == m_modalAtStart.data())
            return false;
        if (o->isWidgetType()) {
            for (QWidget *w = static_cast<QWidget *>(o); w; w = w->parentWidget())
                if (w == modal)
                    return true;
            return false;
        }
        if (auto *window = qobject_cast<QWindow *>(o))
            for (QWindow *w = window; w; w = w->transientParent())
                if (w == modal->windowHandle())
                    return true;
        return false;
    }

    QPointer<QWidget> m_modalAtStart;
};

struct JobState
{
    int intDepth = 0;
    InputRefuser *refuser = nullptr;
    JobProgressHook previous;
    QElapsedTimer served;
    bool blnServing = false;
};

JobState &jobState()
{
    static JobState s;
    return s;
}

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
    if (s.intDepth++ > 0 || !qApp)
        return;
    s.refuser = new InputRefuser(QApplication::activeModalWidget());
    qApp->installEventFilter(s.refuser);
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
    if (--s.intDepth > 0 || !s.refuser)
        return;
    serve(true);
    mSetJobProgressHook(std::exchange(s.previous, nullptr));
    delete std::exchange(s.refuser, nullptr);
}

void WaitJob::progress()
{
    JobState &s = jobState();
    if (s.intDepth == 0 || !s.refuser || s.served.elapsed() < kServeEveryMs)
        return;
    serve(false);
}

bool WaitJob::running() { return jobState().intDepth > 0; }
