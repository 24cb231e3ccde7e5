#include "ui/childwindow.h"

#include "ui/appsetup.h"
#include "ui/pointerguard.h"

#include <QApplication>
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace {
QPointer<QMdiArea> g_area;
}

void mSetMdiArea(QMdiArea *area) { g_area = area; }
QMdiArea *mpMdiArea() { return g_area.data(); }

void mUnloadAllChildren(QMdiArea *area)
{
    if (!area)
        return;
    // Every child closes when asked; a refusal ends the loop rather than
    // turning it for ever.
    for (;;) {
        QMdiSubWindow *sub = area->activeSubWindow();
        if (!sub) {
            const QList<QMdiSubWindow *> subs = area->subWindowList();
            for (QMdiSubWindow *s : subs)
                if (s->isVisible() || s->widget()) {
                    sub = s;
                    break;
                }
        }
        if (!sub)
            break;
        QPointer<QMdiSubWindow> guard(sub);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        const bool closed = sub->close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!closed && guard)
            break;
        if (guard) {
            // Closed but not yet gone: take it out of the area now.
            area->removeSubWindow(guard);
            delete guard.data();
        }
    }
}

ChildWindow::ChildWindow(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_keys = new KeyButtons(this);
    mAddKeyPreview(this, [this](QKeyEvent *e) { formKeyDown(e); });
}

ChildWindow::~ChildWindow() = default;

QMdiSubWindow *ChildWindow::subWindow() const
{
    return qobject_cast<QMdiSubWindow *>(parentWidget());
}

QSize ChildWindow::outerSize() const
{
    if (const QMdiSubWindow *sub = subWindow())
        return sub->size();
    return frameGeometry().size();
}

void ChildWindow::loadAndShow()
{
    {
        PointerGuard hourglass(Qt::WaitCursor);
        formLoad();
    }
    if (QMdiArea *area = mpMdiArea()) {
        QMdiSubWindow *sub = area->addSubWindow(this);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // A maximised child shows its icon in the main window's menu bar.
        sub->setWindowIcon(mAppIcon());
        // The frame's menu claims no key: its close keys (Ctrl+F4, Ctrl+W)
        // belong to the main window's menu entries.
        if (QMenu *menu = sub->systemMenu())
            for (QAction *a : menu->actions())
                a->setShortcuts({});
        connect(sub, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates oldState, Qt::WindowStates newState) {
                    if ((newState & Qt::WindowActive) && !(oldState & Qt::WindowActive))
                        formActivate();
                });
        sub->showMaximized();
        area->setActiveSubWindow(sub);
    } else {
        showMaximized();
        activateWindow();
    }
    // Shown in front just now: only the focus is left to give.
    takeFocus();
}

void ChildWindow::bringToFront()
{
    if (QMdiSubWindow *sub = subWindow()) {
        if (sub->isMinimized())
            sub->showMaximized();
        if (QMdiArea *area = sub->mdiArea())
            area->setActiveSubWindow(sub);
        sub->raise();
    } else {
        if (isMinimized())
            showMaximized();
        raise();
        activateWindow();
    }
    takeFocus();
}

void ChildWindow::takeFocus()
{
    if (!isAncestorOf(QApplication::focusWidget())) {
        if (QWidget *f = focusWidget())
            f->setFocus(Qt::OtherFocusReason);
        else
            setFocus(Qt::OtherFocusReason);
    }
}

void ChildWindow::closeWindow()
{
    if (QMdiSubWindow *sub = subWindow())
        sub->close();
    else
        close();
}

bool ChildWindow::event(QEvent *e)
{
    const bool result = QWidget::event(e);
    if (e->type() == QEvent::WindowActivate && !subWindow())
        formActivate();
    return result;
}
