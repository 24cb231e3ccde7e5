#include "ui/frmselanno.h"

#include "core/globals.h"
#include "core/messages.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

frmSelAnno::frmSelAnno()
{
    setObjectName(QStringLiteral("frmSelAnno"));
    setFixedClientTwips(4680, 2220);
    fraAnno = new QGroupBox(this);
    fraAnno->setObjectName(QStringLiteral("fraAnno"));
    mPlaceTwips(fraAnno, 120, 120, 4440, 1335);
    cmbAnno = new QComboBox(fraAnno);
    cmbAnno->setObjectName(QStringLiteral("cmbAnno"));
    cmbAnno->setEditable(false);
    mPlaceTwips(cmbAnno, 240, 480, 3960, 315);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    mPlaceTwips(cmdOK, 2010, 1620, 1215, 435);
    cmdAnnulla = new QPushButton(QStringLiteral("Ann&ulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    mPlaceTwips(cmdAnnulla, 3345, 1620, 1215, 435);
    setDefaultButton(cmdOK);
    setCancelButton(cmdAnnulla);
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
    fraAnno->setTitle(m_strMessage);
    for (int y = 2000; y <= 2050; ++y)
        cmbAnno->addItem(QString::number(y));
    // Nothing chosen, not even the current working year.
    cmbAnno->setCurrentIndex(-1);
}

void frmSelAnno::formFirstActivate() { cmbAnno->setFocus(Qt::OtherFocusReason); }

void frmSelAnno::cmdOK_Click()
{
    if (cmbAnno->currentIndex() < 0) {
        mintShowMessage(256);
        cmbAnno->setFocus(Qt::OtherFocusReason);
        return;
    }
    gintFiscalYear = cmbAnno->currentText().toInt();
    mConfirm();
}
