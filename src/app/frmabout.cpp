#include "app/frmabout.h"

#include "core/appconfig.h"
#include "core/globals.h"
#include "core/messages.h"
#include "ui/appsetup.h"

#include <QDesktopServices>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#ifndef MERVO_VERSION_REVISION
#define MERVO_VERSION_REVISION 0
#endif

QString mstrAboutTitle(int intMajor, int intMinor, int intRevision)
{
    return mstrAppTitle() + QString::fromUtf8(" ®  (") + QString::number(intMajor) + u'.'
           + QString::number(intMinor) + u'.' + QString::number(intRevision) + u')';
}

void mStartSysInfo() { mintShowMessageAs(215, MsgKind::Error); }

void frmAbout::RunMe()
{
    frmAbout frm;
    frm.runModal();
}

frmAbout::frmAbout(QWidget *parent) : ModalDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setPixmap(mpixProductPicture());
    picIcon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto make = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    lblTitle = make("lblTitle");
    QFont big = lblTitle->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    lblTitle->setFont(big);
    lblVersion = make("lblVersion");
    lblDescrizione = make("lblDescrizione");
    Label1 = make("Label1");
    Label1->setText(QStringLiteral("Contatti:"));
    lblSito = make("lblSito");
    lblEMail = make("lblEMail");
    lblEMail->setCursor(Qt::PointingHandCursor);
    lblEMail->installEventFilter(this);
    QPalette linkPal = lblEMail->palette();
    linkPal.setColor(QPalette::WindowText, linkPal.color(QPalette::Link));
    lblEMail->setPalette(linkPal);

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("Picture1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    cmdSitoWeb = new QPushButton(QStringLiteral("Sito &Web"), this);
    cmdSitoWeb->setObjectName(QStringLiteral("cmdSitoWeb"));
    cmdSitoWeb->setAutoDefault(false);
    cmdSysInfo = new QPushButton(QStringLiteral("S&ystem Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setAutoDefault(false);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));

    auto *texts = new QVBoxLayout;
    texts->addWidget(lblTitle);
    texts->addWidget(lblVersion);
    texts->addSpacing(6);
    texts->addWidget(lblDescrizione);
    texts->addSpacing(10);
    texts->addWidget(Label1);
    texts->addWidget(lblSito);
    texts->addWidget(lblEMail);
    texts->addStretch(1);

    auto *top = new QHBoxLayout;
    top->addWidget(picIcon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(texts, 1);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addStretch(1);
    buttons->addWidget(cmdSitoWeb);
    buttons->addWidget(cmdSysInfo);

    auto *outer = new QHBoxLayout;
    outer->addLayout(top, 1);
    outer->addSpacing(12);
    outer->addLayout(buttons);

    auto *all = new QVBoxLayout(this);
    all->addLayout(outer);
    all->addWidget(line);
    setFixedSize(580, 240);

    setDefaultButton(cmdOK);
    setCancelButton(cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, &ModalDialog::mConfirm);
    connect(cmdSitoWeb, &QPushButton::clicked, this, &frmAbout::cmdSitoWeb_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, [] { mStartSysInfo(); });
}

void frmAbout::formLoad()
{
    const QString web = mstrWebAddress();
    const QString mail = mstrSupportMail();
    setWindowTitle(QStringLiteral("Informazioni su ") + mstrAppTitle());
    lblTitle->setText(mstrAboutTitle(MERVO_VERSION_MAJOR, MERVO_VERSION_MINOR, MERVO_VERSION_REVISION));
    lblVersion->setText(QStringLiteral("Gestione Prima Nota"));
    lblDescrizione->setText(QStringLiteral(
        "Vendite, acquisti e prima nota per la piccola impresa."));
    lblSito->setText(QStringLiteral("Internet: ") + web);
    lblEMail->setText(QStringLiteral("E-mail: ") + mail);
    cmdSitoWeb->setToolTip(QStringLiteral("Apri Sito Web: ") + web);
}

bool frmAbout::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == lblEMail && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        lblEMail_Click();
        return true;
    }
    return ModalDialog::eventFilter(watched, e);
}

void frmAbout::cmdSitoWeb_Click()
{
    const QString web = mstrWebAddress();
    if (web.isEmpty() || !QDesktopServices::openUrl(QUrl(QStringLiteral("http://") + web)))
        mintShowMessageAs(213, MsgKind::Error);
}

void frmAbout::lblEMail_Click()
{
    const QString mail = mstrSupportMail();
    if (mail.isEmpty() || !QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + mail)))
        mintShowMessageAs(214, MsgKind::Error);
}
