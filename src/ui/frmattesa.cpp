#include "ui/frmattesa.h"

#include "core/globals.h"
#include "ui/twips.h"
#include "ui/waitanimation.h"
#include "ui/waitjob.h"
#include "ui/waitwindowframe.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>

namespace {
QPointer<frmAttesa> g_frmAttesa;
}

frmAttesa::frmAttesa() : QDialog(nullptr)
{
    setObjectName(QStringLiteral("frmAttesa"));
    setWindowTitle(mstrAppTitle());
    setFixedSize(msizeTwips(4185, 1395));
    m_ani = new WaitAnimation(this);
    m_ani->setObjectName(QStringLiteral("aniMain"));
    m_ani->move(mintTwipsToPixels(240), mintTwipsToPixels(450));
    m_lblStato = new QLabel(QStringLiteral("Attendere. Elaborazione in corso..."), this);
    m_lblStato->setObjectName(QStringLiteral("lblStato"));
    mPlaceTwips(m_lblStato, 840, 540, 3285, 300);
    // A caption and a border only: no close box, icon, minimise or maximise
    // button; above the program's windows while it is open.
    mSetWaitWindowFrame(this);
}

frmAttesa::~frmAttesa() = default;

frmAttesa *frmAttesa::instance() { return g_frmAttesa.data(); }

void frmAttesa::RunMe()
{
    if (g_frmAttesa)
        return;
    auto *w = new frmAttesa;
    g_frmAttesa = w;
    if (QScreen *s = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(), w->size());
        r.moveCenter(s->availableGeometry().center());
        w->move(r.topLeft());
    }
    w->m_ani->start();
    w->show();
    w->m_job = std::make_unique<WaitJob>();
}

void frmAttesa::Unload()
{
    frmAttesa *w = g_frmAttesa.data();
    if (!w)
        return;
    g_frmAttesa = nullptr;
    // What the user did during the work is refused while the window is
    // still on screen.
    w->m_job.reset();
    w->m_blnUnloading = true;
    w->m_ani->stop();
    w->hide();
    // A window that opened over it stays its own (it goes when its owner
    // ends it).
    for (QObject *o : w->children())
        if (auto *c = qobject_cast<QWidget *>(o); c && c->isWindow())
            c->setParent(nullptr, c->windowFlags());
    delete w;
}

void frmAttesa::closeEvent(QCloseEvent *e)
{
    // Only its caller closes it.
    if (m_blnUnloading)
        e->accept();
    else
        e->ignore();
}

void frmAttesa::keyPressEvent(QKeyEvent *)
{
    // It takes no input (Esc does not close it).
}
