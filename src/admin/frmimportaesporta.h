#pragma once
// frmImportaEsporta: the small progress window inside which a list export,
// the customer import or the writing of the customer import template runs.
// It asks nothing and shows no result: it names the job, plays the wait
// animation, starts the job 500 ms after it opened and closes itself when
// the job has ended. A failed job shows its message. The user cannot close
// it.
#include "ui/modaldialog.h"

#include <QTimer>

class QLabel;
class WaitAnimation;

class frmImportaEsporta : public ModalDialog
{
    Q_OBJECT
public:
    // eTipoComando, eTipoDati, eTipoOrd: see admin/data/importexport.h.
    // strEstensione is the text after the last "." of the path.
    static void RunMe(int eTipoComando, int eTipoDati, int eTipoOrd, const QString &strPathFileName,
                      const QString &strFileName, const QString &strEstensione);

    frmImportaEsporta();

protected:
    void formLoad() override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    void tmrMain_Timer();
    void mImportCustomers();
    void mExportData();
    void mCreateImportTemplate();

    QLabel *lblStato = nullptr;
    WaitAnimation *aniMain = nullptr;
    QTimer tmrMain;
    bool m_blnDone = false;

    int m_eTipoComando = 0;
    int m_eTipoDati = 0;
    int m_eTipoOrd = 0;
    QString m_strPathFileName;
    QString m_strFileName;
    QString m_strEstensione;
};

// The jobs of the window: each runs the routine of admin/data/importexport.h
// and shows what it left to show (the database error window or an error
// box); true when it was done.
bool mblnExportData(int intTipoDati, int intTipoOrd, const QString &strPathFileName,
                    const QString &strEstensione);
bool mblnCreateImportTemplate(const QString &strPathFileName, const QString &strEstensione);
bool mblnImportCustomers(const QString &strPathFileName, const QString &strEstensione);
