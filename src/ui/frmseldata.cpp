#include "ui/frmseldata.h"

#include "ui/twips.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>

frmSelData::frmSelData()
{
    setObjectName(QStringLiteral("frmSelData"));
    setFixedClientTwips(4680, 2220);
    fraData = new QGroupBox(QStringLiteral("Selezionare la data"), this);
    fraData->setObjectName(QStringLiteral("fraData"));
    mPlaceTwips(fraData, 120, 120, 4440, 1335);
    dtpData = new QDateEdit(fraData);
    dtpData->setObjectName(QStringLiteral("dtpData"));
    dtpData->setCalendarPopup(true);
    dtpData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    mPlaceTwips(dtpData, 240, 480, 3960, 315);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    mPlaceTwips(cmdOK, 2010, 1620, 1215, 435);
    cmdAnnulla = new QPushButton(QStringLiteral("Ann&ulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    mPlaceTwips(cmdAnnulla, 3345, 1620, 1215, 435);
    setDefaultButton(cmdOK);
    setCancelButton(cmdAnnulla);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        const QDate d = dtpData->date();
        m_strGiorno = QString::number(d.day());
        m_strMese = QString::number(d.month());
        m_strAnno = QString::number(d.year());
        mConfirm();
    });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] {
        m_strGiorno.clear();
        m_strMese.clear();
        m_strAnno.clear();
        mCancel();
    });
}

int frmSelData::RunMe(const QString &strCaption, QString &strGiorno, QString &strMese,
                      QString &strAnno)
{
    frmSelData frm;
    frm.m_strCaption = strCaption;
    const int result = frm.runModal();
    strGiorno = frm.m_strGiorno;
    strMese = frm.m_strMese;
    strAnno = frm.m_strAnno;
    return result;
}

void frmSelData::formLoad()
{
    setWindowTitle(m_strCaption);
    dtpData->setDate(QDate::currentDate());
}

void frmSelData::formFirstActivate() { dtpData->setFocus(Qt::OtherFocusReason); }
