/*
 * Keeps the chosen date as three texts in the dialog until it ends, and RunMe then copies them to
 * its caller. The OK handler fills them and the cancel handler empties them.
 */
#include "ui/frmseldata.h"

#include "ui/datepicker.h"

#include <QGroupBox>
#include <QPushButton>

frmSelData::frmSelData() : OneValueDialog("fraData")
{
    setObjectName(QStringLiteral("frmSelData"));
    m_frame->setTitle(QStringLiteral("Selezionare la data"));
    dtpData = mpDatePicker(nullptr, QStringLiteral("dtpData"));
    placeInput(dtpData);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        const QDate d = dtpData->date();
        // 5 March 2024 gives "5", "3" and "2024".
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
    // Copied whatever the result, so a cancel overwrites texts the caller had set before. A dialog
    // closed without either button hands back the members' initial empty texts.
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
