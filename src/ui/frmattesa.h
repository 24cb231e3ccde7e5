#pragma once
// frmAttesa: the wait window, "Attendere. Elaborazione in corso..." with the
// wait animation, shown without waiting while the caller works. One at a
// time; the caller closes it with Unload, also when its work failed. While
// it is open the work is a WaitJob (ui/waitjob.h): nothing the user does
// reaches a window, and the work's progress points keep it painted.
//
//     frmAttesa::RunMe();
//     QCoreApplication::processEvents();   // let it paint
//     ... the work, calling mJobProgress() as it goes ...
//     frmAttesa::Unload();
#include <QDialog>

#include <memory>

class QLabel;
class WaitAnimation;
class WaitJob;

class frmAttesa : public QDialog
{
    Q_OBJECT
public:
    // Shows the window (not modal, no owner) and returns at once.
    static void RunMe();
    // Stops the animation and removes the window; nothing when none is open.
    static void Unload();
    // The open window, if any.
    static frmAttesa *instance();

    WaitAnimation *aniMain() const { return m_ani; }

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    frmAttesa();
    ~frmAttesa() override;

    QLabel *m_lblStato = nullptr;
    WaitAnimation *m_ani = nullptr;
    bool m_blnUnloading = false;
    std::unique_ptr<WaitJob> m_job;
};
