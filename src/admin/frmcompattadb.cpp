#include "admin/frmcompattadb.h"

#include "admin/data/compaction.h"
#include "core/messages.h"
#include "ui/twips.h"
#include "ui/waitanimation.h"
#include "ui/waitjob.h"
#include "ui/waitwindowframe.h"

#include <QKeyEvent>
#include <QLabel>

frmCompattaDB::frmCompattaDB()
{
    setObjectName(QStringLiteral("frmCompattaDB"));
    setFixedClientTwips(4200, 1320);
    aniMain = new WaitAnimation(this);
    aniMain->setObjectName(QStringLiteral("aniMain"));
    mPlaceTwips(aniMain, 240, 300, 480, 480);
    lblStato = new QLabel(this);
    lblStato->setObjectName(QStringLiteral("lblStato"));
    mPlaceTwips(lblStato, 960, 420, 3000, 255);
    tmrMain.setObjectName(QStringLiteral("tmrMain"));
    tmrMain.setSingleShot(false);
    connect(&tmrMain, &QTimer::timeout, this, &frmCompattaDB::tmrMain_Timer);
    // No close, minimise or maximise box and no system menu.
    mSetWaitWindowFrame(this);
}

void frmCompattaDB::RunMe(int eTipoComando)
{
    frmCompattaDB frm;
    frm.m_intCommand = eTipoComando;
    frm.runModal();
}

void frmCompattaDB::formLoad()
{
    if (m_intCommand == eCompatta) {
        setWindowTitle(QStringLiteral("Attendere..."));
        lblStato->setText(QStringLiteral("Compattazione in corso..."));
    }
    aniMain->start();
    // The work starts once the window is on screen.
    tmrMain.start(500);
}

void frmCompattaDB::tmrMain_Timer()
{
    tmrMain.stop();
    if (m_intCommand == eCompatta) {
        CompactionResult eResult;
        {
            // Nothing the user does meanwhile acts, now or after the work.
            WaitJob job;
            eResult = compactDataFile();
        }
        switch (eResult) {
        case CompactionResult::Done: break;
        case CompactionResult::DataFileMissing: mintShowMessageAs(153, MsgKind::Error); break;
        case CompactionResult::Failed: mintShowMessageAs(154, MsgKind::Error); break;
        }
    }
    stopAnimation();
    mCancel();
}

void frmCompattaDB::formClosedByFrame()
{
    // A close before the timer fires ends the window without compacting.
    tmrMain.stop();
    stopAnimation();
}

void frmCompattaDB::keyPressEvent(QKeyEvent *e)
{
    // The window answers no key (Esc included).
    e->accept();
}

void frmCompattaDB::stopAnimation() { aniMain->stop(); }
