/*
 * Builds the shared frame and the two buttons at twip coordinates; a subclass then hangs its own
 * input widget inside the frame.
 */
#include "ui/onevaluedialog.h"

#include "ui/twips.h"

#include <QGroupBox>
#include <QPushButton>

OneValueDialog::OneValueDialog(const char *frameName)
{
    setFixedClientTwips(4680, 2220);
    m_frame = new QGroupBox(this);
    m_frame->setObjectName(QString::fromLatin1(frameName));
    mPlaceTwips(m_frame, 120, 120, 4440, 1335);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    mPlaceTwips(cmdOK, 2010, 1620, 1215, 435);
    cmdAnnulla = new QPushButton(QStringLiteral("Ann&ulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    mPlaceTwips(cmdAnnulla, 3345, 1620, 1215, 435);
    setDefaultButton(cmdOK);
    setCancelButton(cmdAnnulla);
}

void OneValueDialog::placeInput(QWidget *input)
{
    // The parent is set first, because the position that follows counts from the frame's corner,
    // not from the dialog's.
    input->setParent(m_frame);
    mPlaceTwips(input, 240, 480, 3960, 315);
}
