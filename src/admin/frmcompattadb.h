#pragma once
// frmCompattaDB: the wait window of the compaction of the data file. It shows
// the wait animation, starts the work 500 ms after it is on screen and closes
// by itself when the work is over; the work reports its own failures.
#include "ui/modaldialog.h"

#include <QTimer>

class QLabel;
class WaitAnimation;

class frmCompattaDB : public ModalDialog
{
    Q_OBJECT
public:
    // Commands of the window.
    enum eTipoComando : int { eCompatta = 0 };

    static void RunMe(int eTipoComando);

    frmCompattaDB();

protected:
    void formLoad() override;
    void formClosedByFrame() override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void tmrMain_Timer();
    void stopAnimation();

    QLabel *lblStato = nullptr;
    WaitAnimation *aniMain = nullptr;
    QTimer tmrMain;
    int m_intCommand = eCompatta;
};
