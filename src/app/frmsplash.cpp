#include "app/frmsplash.h"

#include "admin/data/accountstore.h"
#include "core/amounts.h"
#include "core/dataenv.h"
#include "core/db.h"
#include "app/frmsetdatabase.h"
#include "core/datafilelock.h"
#include "core/globals.h"
#include "app/mdifrmmain.h"
#include "core/messages.h"
#include "core/pointer.h"
#include "core/registry.h"
#include "core/savedpassword.h"
#include "ui/print/printenv.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QPointer<frmSplash> g_instance;

constexpr int kFirstYear = 2000;
constexpr int kLastYear = 2050;
constexpr int kMaxLength = 20;
// Beside "&Salva password" when no secret store answers.
const QString kNoSecretStoreNote =
    QStringLiteral("Nessun archivio sicuro disponibile: la password non viene salvata.");

// The decorative band at the top of the window.
class SplashBand : public QWidget
{
public:
    explicit SplashBand(QWidget *parent) : QWidget(parent) { setFixedHeight(84); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, width(), 0);
        g.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
        g.setColorAt(1, QColor(0x4f, 0x8f, 0xd0));
        p.fillRect(rect(), g);
        QFont f = font();
        f.setPointSizeF(24);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(rect().adjusted(18, 6, -12, -28), Qt::AlignLeft | Qt::AlignVCenter,
                   mstrAppTitle());
        QFont s = font();
        s.setPointSizeF(9);
        p.setFont(s);
        p.drawText(rect().adjusted(20, 44, -12, -6), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Gestione vendite, acquisti e prima nota"));
    }
};

// The working settings taken from the settings row at login.
void applyWorkingSettings(const WorkingSettings &settings)
{
    gintDecMoney = settings.decimalsMoney;
    gintDecQty = settings.decimalsQuantity;
    gblnWithholding = settings.withholding;
    gstrWithholdingRate = settings.withholdingRate;
    gblnPrintPricesDdt = settings.printPricesOnDeliveryNotes;
    gblnPrintBold = settings.printBold;
}

} // namespace

void frmSplash::RunMe()
{
    if (g_instance) {
        g_instance->raise();
        g_instance->activateWindow();
        return;
    }
    auto *frm = new frmSplash;
    g_instance = frm;
    frm->formLoad();
    frm->show();
    if (QScreen *screen = frm->screen()) {
        QRect r = frm->frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        frm->move(r.topLeft());
    }
    frm->raise();
    frm->activateWindow();
}

frmSplash *frmSplash::instance() { return g_instance.data(); }

frmSplash::frmSplash(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(mstrAppTitle());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    cmbYear = new QComboBox(this);
    cmbYear->setObjectName(QStringLiteral("cmbYear"));
    cmbYear->setEditable(false);
    txtUserName = new QLineEdit(this);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    txtUserName->setMaxLength(kMaxLength);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setMaxLength(kMaxLength);
    txtPassword->setEchoMode(QLineEdit::Password);
    chkSavePsw = new QCheckBox(QStringLiteral("&Salva password"), this);
    chkSavePsw->setObjectName(QStringLiteral("chkSavePsw"));
    cmdEntra = new QPushButton(QStringLiteral("&Entra"), this);
    cmdEntra->setObjectName(QStringLiteral("cmdEntra"));
    cmdEntra->setToolTip(QStringLiteral("Entra nel programma"));
    cmdEntra->setDefault(true);
    cmdChiudi = new QPushButton(QStringLiteral("Chi&udi"), this);
    cmdChiudi->setObjectName(QStringLiteral("cmdChiudi"));
    cmdChiudi->setToolTip(QStringLiteral("Chiudi il programma"));
    lblSocieta = new QLabel(this);
    lblSocieta->setObjectName(QStringLiteral("lblSocieta"));
    QFont bold = lblSocieta->font();
    bold.setBold(true);
    lblSocieta->setFont(bold);
    lblPIva = new QLabel(this);
    lblPIva->setObjectName(QStringLiteral("lblPIva"));

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(QStringLiteral("Esercizio:"), cmbYear);
    form->addRow(QStringLiteral("Nome utente:"), txtUserName);
    form->addRow(QStringLiteral("Password:"), txtPassword);
    form->addRow(QString(), chkSavePsw);
    lblNoSecretStore = new QLabel(kNoSecretStoreNote, this);
    lblNoSecretStore->setObjectName(QStringLiteral("lblNoSecretStore"));
    lblNoSecretStore->setWordWrap(true);
    lblNoSecretStore->setVisible(false);
    form->addRow(lblNoSecretStore);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdEntra);
    buttons->addWidget(cmdChiudi);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(18, 12, 18, 14);
    body->addWidget(lblSocieta);
    body->addWidget(lblPIva);
    body->addSpacing(8);
    body->addLayout(form);
    body->addSpacing(6);
    body->addLayout(buttons);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new SplashBand(this));
    outer->addLayout(body);
    setFixedSize(420, 330);

    setTabOrder(cmbYear, txtUserName);
    setTabOrder(txtUserName, txtPassword);
    setTabOrder(txtPassword, chkSavePsw);
    setTabOrder(chkSavePsw, cmdEntra);
    setTabOrder(cmdEntra, cmdChiudi);

    connect(cmdEntra, &QPushButton::clicked, this, &frmSplash::cmdEntra_Click);
    connect(cmdChiudi, &QPushButton::clicked, this, &frmSplash::cmdChiudi_Click);
    connect(chkSavePsw, &QCheckBox::clicked, this, &frmSplash::chkSavePsw_Click);
    // Enabled at the first activation.
    mEnableLogin(false);
}

void frmSplash::formLoad()
{
    // The first failed read is reported; later ones leave their control empty.
    bool blnReported = false;
    auto read = [&blnReported](int intIndex, QVariant &vnt) {
        if (mblnGetSetting(kHiveMachine, intIndex, vnt))
            return true;
        vnt = QVariant();
        if (!blnReported) {
            blnReported = true;
            mintShowMessageAs(106, MsgKind::Error);
        }
        return false;
    };
    QVariant vnt;

    if (read(regDBPath, vnt))
        gstrDbFolder = mstrText(vnt);

    for (int y = kFirstYear; y <= kLastYear; ++y)
        cmbYear->addItem(QString::number(y));
    cmbYear->setCurrentIndex(cmbYear->findText(QString::number(QDate::currentDate().year())));

    read(regUserName, vnt);
    txtUserName->setText(mstrText(vnt));

    // The password: the hexadecimal text of earlier versions is read once
    // and taken out of the settings file (into the secret store when one
    // answers); otherwise the secret store's, when it was remembered.
    QVariant vntSave;
    const bool blnSaveRead = mblnGetSetting(kHiveMachine, regSavePsw, vntSave);
    const bool blnSave = blnSaveRead && vntSave.toInt() != 0;
    bool blnStoreAnswered = true;
    if (read(regPsw, vnt)) {
        const QString stored = mstrText(vnt);
        if (!stored.isEmpty()) {
            const QString legacy = mstrFromHex(stored);
            txtPassword->setText(legacy);
            if (blnSave && !legacy.isEmpty())
                blnStoreAnswered = mblnWriteSavedPassword(legacy);
            mblnSaveSetting(kHiveMachine, regPsw, QString());
        } else if (blnSave) {
            QString saved;
            mblnReadSavedPassword(saved, &blnStoreAnswered);
            txtPassword->setText(saved);
        }
    }

    read(regSavePsw, vnt);
    chkSavePsw->setChecked(vnt.isValid() && vnt.toInt() != 0);
    // The box shows what is really remembered.
    if (!blnStoreAnswered)
        mShowNoSecretStore();

    read(regCompany, vnt);
    lblSocieta->setText(mstrText(vnt));

    read(regPIva, vnt);
    lblPIva->setText(QStringLiteral("PIVA: ") + mstrText(vnt));

    m_blnFirstActivation = true;
}

bool frmSplash::event(QEvent *e)
{
    const bool result = QDialog::event(e);
    if ((e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) && m_blnFirstActivation
        && isVisible()) {
        m_blnFirstActivation = false;
        formFirstActivate();
    }
    return result;
}

void frmSplash::formFirstActivate()
{
    mEnableLogin(true);
    txtUserName->end(false);
    txtPassword->end(false);
    if (txtUserName->text().isEmpty())
        txtUserName->setFocus(Qt::OtherFocusReason);
    else
        txtPassword->setFocus(Qt::OtherFocusReason);
}

void frmSplash::mEnableLogin(bool blnEnable)
{
    for (QWidget *w : {static_cast<QWidget *>(cmbYear), static_cast<QWidget *>(txtUserName),
                       static_cast<QWidget *>(txtPassword), static_cast<QWidget *>(chkSavePsw),
                       static_cast<QWidget *>(cmdChiudi), static_cast<QWidget *>(cmdEntra)})
        w->setEnabled(blnEnable);
    repaint();
}

void frmSplash::mStopLogin(bool blnFocusUser)
{
    mSetPointerNormal();
    mEnableLogin(true);
    if (blnFocusUser)
        txtUserName->setFocus(Qt::OtherFocusReason);
}

void frmSplash::cmdEntra_Click()
{
    if (!cmdEntra->isEnabled())
        return;
    mEnableLogin(false);

    if (txtUserName->text().isEmpty()) {
        mintShowMessageAs(107, MsgKind::Warning);
        mStopLogin(true);
        return;
    }

    mSetPointerHourglass();
    QString folder = gstrDbFolder;
    bool blnMissing = folder.isEmpty();
    if (!blnMissing) {
        folder = mstrWithoutTrailingSeparator(folder);
        blnMissing = !QFileInfo(QDir(folder).filePath(QString::fromLatin1(kDbFileName))).isFile();
    }

    bool ok = false;
    const int intYear = cmbYear->currentText().toInt(&ok);
    // With no year selected the working year is the current one.
    gintFiscalYear = ok ? intYear : QDate::currentDate().year();

    if (blnMissing) {
        mSetPointerNormal();
        mintShowMessageAs(101, MsgKind::Error);
        gstrDbFolder.clear();
        if (frmSetDatabase::RunMe() != -1) {
            mStopLogin(false);
            return;
        }
        mSetPointerHourglass();
    } else {
        gstrDbFolder = folder;
        deMERVO().setConnectionFolder(gstrDbFolder);
    }

    bool blnAccepted = false;
    if (!mblnCheckAccount(blnAccepted)) {
        mStopLogin(false);
        return;
    }
    mSetPointerNormal();
    if (!blnAccepted) {
        mintShowMessageAs(109, MsgKind::Warning);
        mStopLogin(true);
        return;
    }

    mSetPointerHourglass();
    // From here on this copy works on the data file: it is not replaced
    // under it (compaction by another copy).
    mblnHoldDataFileLock(gstrDbFolder);
    const QString strPassword = txtPassword->text();
    const bool blnSave = chkSavePsw->isChecked();
    mblnSaveSetting(kHiveMachine, regUserName, txtUserName->text());
    // The password itself never goes to the settings file.
    mblnSaveSetting(kHiveMachine, regPsw, QString());
    // Where no secret store keeps the password, it is not remembered and
    // the box comes back unticked.
    bool blnRemembered = blnSave;
    if (blnSave && !strPassword.isEmpty())
        blnRemembered = mblnWriteSavedPassword(strPassword);
    else
        mForgetSavedPassword();
    mblnSaveSetting(kHiveMachine, regSavePsw, blnRemembered ? 1 : 0);
    mSetPointerNormal();

    if (!mblnPrinterInstalled())
        mintShowMessageAs(112, MsgKind::Warning);

    mdifrmMain::RunMe();
    QApplication::processEvents();
    m_blnClosingByCode = true;
    g_instance = nullptr;
    close();
}

void frmSplash::chkSavePsw_Click(bool blnChecked)
{
    if (blnChecked && !mblnSecretStoreAnswers())
        mShowNoSecretStore();
}

void frmSplash::mShowNoSecretStore()
{
    chkSavePsw->setChecked(false);
    chkSavePsw->setToolTip(kNoSecretStoreNote);
    lblNoSecretStore->setVisible(true);
}

bool frmSplash::mblnCheckAccount(bool &blnAccepted)
{
    const LoginResult result = AccountStore::checkLogin(txtUserName->text(), txtPassword->text());
    blnAccepted = result.status == LoginResult::Accepted;
    if (result.status == LoginResult::Failed) {
        mSetPointerNormal();
        mShowDbError(result.error);
        return false;
    }
    if (blnAccepted)
        applyWorkingSettings(result.settings);
    return true;
}

void frmSplash::cmdChiudi_Click()
{
    m_blnClosingByCode = true;
    g_instance = nullptr;
    close();
    QCoreApplication::quit();
}

void frmSplash::reject()
{
    // Esc and the window's closing by the system run "Chi&udi".
    if (m_blnClosingByCode) {
        QDialog::reject();
        return;
    }
    // Not while "&Entra" is at work.
    if (cmdChiudi->isEnabled())
        cmdChiudi_Click();
}
