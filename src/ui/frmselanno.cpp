/*
 * Fills a list with years and, on OK, writes the chosen one straight to the global gintFiscalYear.
 * RunMe returns only the outcome, so callers read the year from that global; cancelling leaves it
 * as it was.
 */
#include "ui/frmselanno.h"

#include "core/globals.h"
#include "core/messages.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

frmSelAnno::frmSelAnno() : OneValueDialog("fraAnno")
{
    setObjectName(QStringLiteral("frmSelAnno"));
    cmbAnno = new QComboBox;
    cmbAnno->setObjectName(QStringLiteral("cmbAnno"));
    cmbAnno->setEditable(false);
    placeInput(cmbAnno);
    connect(cmdOK, &QPushButton::clicked, this, &frmSelAnno::cmdOK_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmSelAnno::mCancel);
}

int frmSelAnno::RunMe(const QString &strCaption, const QString &strMessage)
{
    frmSelAnno frm;
    frm.m_strCaption = strCaption;
    frm.m_strMessage = strMessage;
    return frm.runModal();
}

void frmSelAnno::formLoad()
{
    setWindowTitle(m_strCaption);
    m_frame->setTitle(m_strMessage);
    for (int y = 2000; y <= 2050; ++y)
        cmbAnno->addItem(QString::number(y));
    // Nothing chosen, not even the current working year.
    cmbAnno->setCurrentIndex(-1);
}

void frmSelAnno::formFirstActivate() { cmbAnno->setFocus(Qt::OtherFocusReason); }

void frmSelAnno::cmdOK_Click()
{
    // An index of -1 means no choice yet: the message is shown, the list gets the focus back and
    // the dialog stays open.
    if (cmbAnno->currentIndex() < 0) {
        mintShowMessage(256);
        cmbAnno->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The item's text is the year itself, so adding years to the list needs no change here.
    gintFiscalYear = cmbAnno->currentText().toInt();
    mConfirm();
}
