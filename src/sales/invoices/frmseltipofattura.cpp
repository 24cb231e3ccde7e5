/*
 * Offers three radio buttons and turns the ticked one into a three-letter invoice kind. The
 * position of a button is what links it to its code, so captions, buttons and codes share one
 * order. cmdOK_Click stores the code and closes the dialog, and RunMe passes it on or empties the
 * caller's text.
 */
#include "sales/invoices/frmseltipofattura.h"

#include "core/messages.h"
#include "ui/twips.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Indexed like the options: a tick on the third button, index 2, gives "DIF". A change of order
// here must be made in the captions too.
const char *const kKinds[3] = {"IMM", "ACC", "DIF"};
}

frmSelTipoFattura::frmSelTipoFattura()
{
    setObjectName(QStringLiteral("frmSelTipoFattura"));
    setWindowTitle(QStringLiteral("Tipo Fattura"));
    setFixedClientTwips(4035, 2610);

    auto *frame = new QGroupBox(QStringLiteral("Seleziona il tipo di fattura"), this);
    frame->setObjectName(QStringLiteral("fraTipoFattura"));
    mPlaceTwips(frame, 120, 120, 3795, 1815);
    static const char *const captions[3] = {"FATTURA  &IMMEDIATA", "FATTURA  &ACCOMPAGNATORIA", "FATTURA  &DIFFERITA"};
    auto *group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        optTipoFattura[i] = new QRadioButton(QString::fromLatin1(captions[i]), frame);
        optTipoFattura[i]->setObjectName(QStringLiteral("optTipoFattura_%1").arg(i));
        // The buttons are 390 twips apart, at 450, 840 and 1230 from the top of the frame.
        mPlaceTwips(optTipoFattura[i], 360, 450 + 390 * i, 3300, 255);
        group->addButton(optTipoFattura[i], i);
    }

    cmdOK = new QPushButton(QStringLiteral("F2 - &OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    mPlaceTwips(cmdOK, 1260, 2070, 1215, 435);
    cmdChiudi = new QPushButton(QStringLiteral("ESC - Chi&udi"), this);
    cmdChiudi->setObjectName(QStringLiteral("cmdChiudi"));
    mPlaceTwips(cmdChiudi, 2700, 2070, 1215, 435);
    setDefaultButton(cmdOK);
    setCancelButton(cmdChiudi);
    keyButtons().bind(Qt::Key_F2, cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, &frmSelTipoFattura::cmdOK_Click);
    connect(cmdChiudi, &QPushButton::clicked, this, &frmSelTipoFattura::mCancel);

    QWidget::setTabOrder(optTipoFattura[0], optTipoFattura[1]);
    QWidget::setTabOrder(optTipoFattura[1], optTipoFattura[2]);
    QWidget::setTabOrder(optTipoFattura[2], cmdOK);
    QWidget::setTabOrder(cmdOK, cmdChiudi);
}

int frmSelTipoFattura::RunMe(QString &strTipoFattura)
{
    frmSelTipoFattura frm;
    const int result = frm.runModal();
    strTipoFattura = result == -1 ? frm.m_strTipo : QString();
    return result;
}

// Focus alone does not tick a radio button, so the user still has to choose.
void frmSelTipoFattura::formFirstActivate() { optTipoFattura[0]->setFocus(Qt::OtherFocusReason); }

void frmSelTipoFattura::cmdOK_Click()
{
    for (int i = 0; i < 3; ++i) {
        if (optTipoFattura[i]->isChecked()) {
            m_strTipo = QString::fromLatin1(kKinds[i]);
            mConfirm();
            return;
        }
    }
    // Reached only when no button is ticked; the dialog stays open for another try.
    mintShowMessage(185);
}
