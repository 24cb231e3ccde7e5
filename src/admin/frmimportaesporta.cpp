/*
 * Runs one import, export or template job behind a small waiting window. RunMe stores the
 * parameters, formLoad picks the caption and starts a timer, and the timer handler runs the job,
 * then closes the window. One flag, m_blnDone, guards the closing: while it is false, closeEvent
 * and reject refuse. The three free functions below do the work and show errors, and they can be
 * called without the window.
 */
#include "admin/frmimportaesporta.h"

#include "admin/data/importexport.h"
#include "core/db.h"
#include "core/messages.h"
#include "core/pointer.h"
#include "ui/twips.h"
#include "ui/waitanimation.h"
#include "ui/waitjob.h"
#include "ui/waitwindowframe.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>

frmImportaEsporta::frmImportaEsporta()
{
    setObjectName(QStringLiteral("frmImportaEsporta"));
    setFixedClientTwips(4485, 1350);
    aniMain = new WaitAnimation(this);
    aniMain->setObjectName(QStringLiteral("aniMain"));
    mPlaceTwips(aniMain, 240, 270, 795, 615);
    lblStato = new QLabel(QStringLiteral("Attendere..."), this);
    lblStato->setObjectName(QStringLiteral("lblStato"));
    mPlaceTwips(lblStato, 1260, 480, 3015, 255);
    tmrMain.setObjectName(QStringLiteral("tmrMain"));
    connect(&tmrMain, &QTimer::timeout, this, &frmImportaEsporta::tmrMain_Timer);
    // No close, minimise or maximise box and no system menu.
    mSetWaitWindowFrame(this);
}

void frmImportaEsporta::RunMe(int eTipoComando, int eTipoDati, int eTipoOrd, const QString &strPathFileName,
                              const QString &strFileName, const QString &strEstensione)
{
    // The fields must be set before runModal, because formLoad and the timer handler read them
    // while it runs.
    frmImportaEsporta frm;
    frm.m_eTipoComando = eTipoComando;
    frm.m_eTipoDati = eTipoDati;
    frm.m_eTipoOrd = eTipoOrd;
    frm.m_strPathFileName = strPathFileName;
    frm.m_strFileName = strFileName;
    frm.m_strEstensione = strEstensione;
    frm.runModal();
}

void frmImportaEsporta::formLoad()
{
    setWindowTitle(QStringLiteral("Attendere..."));
    // An unknown command keeps the "Attendere..." of the constructor; the timer handler then does
    // no work and simply closes the window.
    switch (m_eTipoComando) {
    case cmdImport: lblStato->setText(QStringLiteral("Importazione in corso...")); break;
    case cmdExport: lblStato->setText(QStringLiteral("Esportazione in corso...")); break;
    case cmdTemplate: lblStato->setText(QStringLiteral("Creazione modello importazione in corso...")); break;
    default: break;
    }
    aniMain->start();
    // The job starts once the window is on screen.
    tmrMain.setSingleShot(true);
    tmrMain.start(500);
}

void frmImportaEsporta::tmrMain_Timer()
{
    tmrMain.stop();
    {
        // Nothing the user does meanwhile acts, now or after the job.
        WaitJob job;
        // The block around this switch ends the WaitJob as soon as the job returns, before the
        // animation stops and the window closes.
        switch (m_eTipoComando) {
        case cmdImport: mImportCustomers(); break;
        case cmdExport: mExportData(); break;
        case cmdTemplate: mCreateImportTemplate(); break;
        default: break;
        }
    }
    aniMain->stop();
    // Must come before mCancel: as long as the flag is false, reject and closeEvent turn the
    // request down and the window would stay.
    m_blnDone = true;
    mCancel();
}

namespace {

// Shows at most one message: a database error takes precedence over a message number, and 0 means
// there is nothing to say. The return value comes from done alone, not from whether something was
// shown.
bool shown(const ImportExportResult &result)
{
    if (result.dbError.failed()) {
        mSetPointerNormal();
        mShowDbError(result.dbError);
    } else if (result.message != 0) {
        mintShowMessageAs(result.message, MsgKind::Error);
    }
    return result.done;
}

} // namespace

bool mblnExportData(int intTipoDati, int intTipoOrd, const QString &strPathFileName,
                    const QString &strEstensione)
{
    return shown(exportListToFile(intTipoDati, intTipoOrd, strPathFileName, strEstensione));
}

bool mblnCreateImportTemplate(const QString &strPathFileName, const QString &strEstensione)
{
    return shown(writeCustomerImportTemplate(strPathFileName, strEstensione));
}

bool mblnImportCustomers(const QString &strPathFileName, const QString &strEstensione)
{
    return shown(importCustomersFromFile(strPathFileName, strEstensione));
}

// Only customers can be imported. With another data type nothing runs and the window closes
// without a message; the same holds for the template.
void frmImportaEsporta::mImportCustomers()
{
    if (m_eTipoDati == datCustomers)
        mblnImportCustomers(m_strPathFileName, m_strEstensione);
}

void frmImportaEsporta::mExportData()
{
    mblnExportData(m_eTipoDati, m_eTipoOrd, m_strPathFileName, m_strEstensione);
}

void frmImportaEsporta::mCreateImportTemplate()
{
    if (m_eTipoDati == datCustomers)
        mblnCreateImportTemplate(m_strPathFileName, m_strEstensione);
}

void frmImportaEsporta::keyPressEvent(QKeyEvent *e)
{
    // The window answers no key (Esc included).
    e->accept();
}

void frmImportaEsporta::closeEvent(QCloseEvent *e)
{
    // Only the end of the job closes the window.
    if (!m_blnDone) {
        e->ignore();
        return;
    }
    ModalDialog::closeEvent(e);
}

// The same lock as in closeEvent for the other way out of a dialog, so a request to reject it
// during the job has no effect.
void frmImportaEsporta::reject()
{
    if (m_blnDone)
        ModalDialog::reject();
}
