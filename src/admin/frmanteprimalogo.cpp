/*
 * Checks that a named picture file exists and shows its content in a modal window that one button
 * closes. The static entry trims and tests the name, then hands it to a window on its own stack;
 * the load step reads the picture from that stored name, so the name has to be set before the
 * window runs.
 */
#include "admin/frmanteprimalogo.h"

#include "core/messages.h"
#include "core/pointer.h"
#include "ui/twips.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

frmAnteprimaLogo::frmAnteprimaLogo()
{
    setObjectName(QStringLiteral("frmAnteprimaLogo"));
    setWindowTitle(QStringLiteral("Anteprima Logo"));
    setFixedClientTwips(7335, 3645);
    fraLogo = new QGroupBox(QStringLiteral("Logo"), this);
    fraLogo->setObjectName(QStringLiteral("fraLogo"));
    mPlaceTwips(fraLogo, 120, 60, 7095, 2895);
    picMain = new QLabel(fraLogo);
    picMain->setObjectName(QStringLiteral("picMain"));
    // The picture at its own size from the top-left corner; what falls
    // outside the area is not shown.
    picMain->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picMain->setScaledContents(false);
    mPlaceTwips(picMain, 120, 330, 6855, 2445);
    cmdChiudi = new QPushButton(QStringLiteral("Chi&udi"), this);
    cmdChiudi->setObjectName(QStringLiteral("cmdChiudi"));
    mPlaceTwips(cmdChiudi, 6000, 3075, 1215, 435);
    setCancelButton(cmdChiudi);
    connect(cmdChiudi, &QPushButton::clicked, this, &frmAnteprimaLogo::mCancel);
}

void frmAnteprimaLogo::RunMe(const QString &strFileName)
{
    const QString name = strFileName.trimmed();
    if (name.isEmpty())
        return;
    bool exists = false;
    {
        // The block ends the hourglass before message 172 can appear.
        HourglassScope hourglass;
        exists = QFileInfo(name).isFile();
    }
    if (!exists) {
        mintShowMessageAs(172, MsgKind::Error);
        return;
    }
    frmAnteprimaLogo frm;
    frm.m_strFileName = name;
    // formShouldShow() answers with this flag, which starts false.
    frm.m_blnExists = true;
    frm.runModal();
}

void frmAnteprimaLogo::formLoad()
{
    // A file that is not a picture leaves the area empty.
    QImageReader reader(m_strFileName);
    // The format is taken from the bytes, so a PNG named "logo.jpg" still loads.
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (!image.isNull())
        picMain->setPixmap(QPixmap::fromImage(image));
}
