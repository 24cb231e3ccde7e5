#pragma once
// The non-modal child windows of the main window (the list windows and the
// card windows). Each exists at most once: its RunMe calls openOnce<T>(),
// which shows the open instance, or creates one, loads it (formLoad) and
// shows it maximised in the main window's area. A second RunMe brings the
// open window to the front without reloading it (a window that reloads on
// every call does so itself after openOnce, see pblnWasOpen). Closing the
// window discards the instance; the next RunMe loads a new one.
//
//     void frmListClienti::RunMe() { ChildWindow::openOnce<frmListClienti>(); }
//
// The main window hands its area over with mSetMdiArea; without one (tests)
// a child window is shown as a window of its own.
#include "ui/windowkeys.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QMdiArea;
class QMdiSubWindow;

void mSetMdiArea(QMdiArea *area);
QMdiArea *mpMdiArea();

// Closes every child window of the area, one after the other, letting the
// pending events run between two; returns when none is left.
void mUnloadAllChildren(QMdiArea *area);

class ChildWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ChildWindow(QWidget *parent = nullptr);
    ~ChildWindow() override;

    template <class T, class... Args>
    static T *openOnce(bool *pblnWasOpen = nullptr, Args &&...args)
    {
        static QPointer<T> s_instance;
        if (pblnWasOpen)
            *pblnWasOpen = !s_instance.isNull();
        if (s_instance) {
            s_instance->bringToFront();
            return s_instance.data();
        }
        T *w = new T(std::forward<Args>(args)...);
        s_instance = w;
        w->loadAndShow();
        return w;
    }

    // The window's free text ("load" while it loads, for the windows that use
    // it).
    QString tag() const { return m_strTag; }
    void setTag(const QString &strTag) { m_strTag = strTag; }

    KeyButtons &keyButtons() { return *m_keys; }

    // The sub-window that holds this window in the area, if any.
    QMdiSubWindow *subWindow() const;
    // The window's outer size, frame and caption included: its sub-window's
    // in the area, else its own frame's. The resize rules of the windows
    // place their controls from it.
    QSize outerSize() const;

    // Shows the window in front and gives it the focus.
    void bringToFront();
    // Closes the window (and its sub-window).
    void closeWindow();

protected:
    // Fills the window; runs under the hourglass before the window shows.
    virtual void formLoad() {}
    // Every activation of the window.
    virtual void formActivate() {}
    // Every key of the window, before the focused control (not consumed).
    virtual void formKeyDown(QKeyEvent *) {}

    bool event(QEvent *e) override;

private:
    void loadAndShow();
    // Gives the focus to the window's focused control (or the window) unless
    // a control of the window has it.
    void takeFocus();

    QString m_strTag;
    KeyButtons *m_keys = nullptr;
};
