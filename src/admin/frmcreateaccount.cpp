/*
 * Asks for a name and a password, writes them as the first account and records the data folder and
 * the user name in the machine settings. Both buttons first look for the data file in the folder
 * those settings already give. OK then checks the boxes, writes the account and saves the settings
 * last, so a refused write leaves them as they were. The other button writes no account: it tells
 * the user the default one and saves that name.
 */
#include "admin/frmcreateaccount.h"

#include "admin/accountshared.h"
#include "admin/data/accountstore.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/pointer.h"
#include "core/registry.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Both the text shown by cmdAnnulla_Click and the name it saves come from here, so the two agree.
const QString kDefaultUser = QStringLiteral("mervo");

} // namespace

// Gives the empty text when the setting can't be read. Trailing separators of either kind are
// dropped: "/srv/data//" becomes "/srv/data", while "/" stays, since the loop stops at one
// character.
QString mstrInstalledDataFolder()
{
    QVariant vnt;
    QString folder;
    if (mblnGetSetting(kHiveMachine, regDBPath, vnt))
        folder = mstrText(vnt).trimmed();
    while (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
        folder.chop(1);
    return folder;
}

frmCreateAccount::frmCreateAccount()
{
    setObjectName(QStringLiteral("frmCreateAccount"));
    setWindowTitle(QStringLiteral("Account"));
    // No close box: the window ends through its two buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedClientTwips(5550, 3645);

    auto *lblInfo = new QLabel(
        QStringLiteral("Inserisci il 'Nome Utente' e la 'Password' da utilizzare per entrare in MERVO."), this);
    lblInfo->setWordWrap(true);
    mPlaceTwips(lblInfo, 240, 180, 5070, 435);
    mNewCaption(QStringLiteral("Nome Utente:"), this, 240, 855, 1815);
    txtNomeUtente = mNewAccountBox(this, "txtNomeUtente", false);
    mPlaceTwips(txtNomeUtente, 2160, 825, 3150, 315);
    chkPswVuota = new QCheckBox(QStringLiteral("Password &vuota"), this);
    chkPswVuota->setObjectName(QStringLiteral("chkPswVuota"));
    mPlaceTwips(chkPswVuota, 2160, 1290, 3150, 285);
    mNewCaption(QStringLiteral("Password:"), this, 240, 1755, 1815);
    txtPassword = mNewAccountBox(this, "txtPassword", true);
    mPlaceTwips(txtPassword, 2160, 1725, 3150, 315);
    mNewCaption(QStringLiteral("Conferma Password:"), this, 240, 2235, 1815);
    txtConfPassword = mNewAccountBox(this, "txtConfPassword", true);
    mPlaceTwips(txtConfPassword, 2160, 2205, 3150, 315);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    mPlaceTwips(cmdOK, 2775, 3000, 1215, 435);
    cmdAnnulla = new QPushButton(QStringLiteral("Ann&ulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    mPlaceTwips(cmdAnnulla, 4095, 3000, 1215, 435);
    // Enter presses no button of its own accord.
    cmdOK->setAutoDefault(false);
    cmdAnnulla->setAutoDefault(false);

    setTabOrder(txtNomeUtente, chkPswVuota);
    setTabOrder(chkPswVuota, txtPassword);
    setTabOrder(txtPassword, txtConfPassword);
    setTabOrder(txtConfPassword, cmdOK);
    setTabOrder(cmdOK, cmdAnnulla);
    setCancelButton(cmdAnnulla);

    // clicked comes from the user's action only; a setChecked() in code would not bring the
    // password boxes up to date.
    connect(chkPswVuota, &QCheckBox::clicked, this, &frmCreateAccount::chkPswVuota_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmCreateAccount::cmdOK_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmCreateAccount::cmdAnnulla_Click);
}

int frmCreateAccount::RunMe()
{
    frmCreateAccount frm;
    return frm.runModal();
}

void frmCreateAccount::formFirstActivate() { txtNomeUtente->setFocus(Qt::OtherFocusReason); }

// cmdOK_Click skips both password boxes while the check is on, so text they still hold does not
// count.
void frmCreateAccount::chkPswVuota_Click()
{
    const bool inUse = !chkPswVuota->isChecked();
    mSetBoxInUse(txtPassword, inUse);
    mSetBoxInUse(txtConfPassword, inUse);
}

// Each check that fails shows its message and returns with the window still open, so the user can
// correct the value and press OK again.
void frmCreateAccount::cmdOK_Click()
{
    const QString folder = mstrInstalledDataFolder();
    if (!QFileInfo(QDir(folder).filePath(QString::fromLatin1(kDbFileName))).isFile()) {
        mintShowMessageAs(211, MsgKind::Error, QDir::toNativeSeparators(folder),
                          QString::fromLatin1(kDbFileName));
        return;
    }
    gstrDbFolder = folder;

    // The name is taken as typed: blanks count as a name.
    const QString name = txtNomeUtente->text();
    if (name.isEmpty()) {
        mWarnAt(203, txtNomeUtente);
        return;
    }
    // Stays empty when the check is on, and is passed on like that as the password.
    QString password;
    if (!chkPswVuota->isChecked()) {
        if (txtPassword->text().isEmpty()) {
            mWarnAt(204, txtPassword);
            return;
        }
        if (txtConfPassword->text().isEmpty()) {
            mWarnAt(205, txtConfPassword);
            return;
        }
        // The comparison is exact: "Rosso1" against "rosso1" gives message 207.
        if (txtPassword->text() != txtConfPassword->text()) {
            mWarnAt(207, txtConfPassword);
            return;
        }
        password = txtPassword->text();
    }

    // No message is needed here, as mblnWriteAccount() reports the failures the store returns.
    if (!mblnWriteAccount(name, password))
        return;
    mblnSaveSetting(kHiveMachine, regDBPath, folder);
    mblnSaveSetting(kHiveMachine, regUserName, name);
    mConfirm();
}

// Saved and Found both count as success; the other results show their reason inside the work and
// give false, which keeps cmdOK_Click from saving the settings.
bool frmCreateAccount::mblnWriteAccount(const QString &strName, const QString &strPassword)
{
    return mblnAccountWork(206, [&] {
        const AccountResult result = AccountStore::writeFirstAccount(strName, strPassword);
        switch (result.status) {
        case AccountResult::Saved:
        case AccountResult::Found:
            return true;
        case AccountResult::NotFound:
            // A data file without its account row: nothing can be written,
            // and the login would refuse every name.
            mSetPointerNormal();
            mintShowMessageAs(206, MsgKind::Error);
            return false;
        case AccountResult::Failed:
            break;
        }
        mShowAccountFailure(result.error);
        return false;
    });
}

// With no data file in the folder the window ends through mCancel() and saves nothing. With one it
// ends through mConfirm(), as after OK, because the user goes on with the default account.
void frmCreateAccount::cmdAnnulla_Click()
{
    const QString folder = mstrInstalledDataFolder();
    if (!QFileInfo(QDir(folder).filePath(QString::fromLatin1(kDbFileName))).isFile()) {
        mCancel();
        return;
    }
    mintShowText(QString::fromUtf8("L'account predefinito per entrare in MERVO è il seguente:")
                     + QStringLiteral("\r\n\r\nNome utente:  ") + kDefaultUser
                     + QStringLiteral("\r\n\r\nPassword vuota"),
                 MsgKind::Information);
    gstrDbFolder = folder;
    mblnSaveSetting(kHiveMachine, regDBPath, folder);
    mblnSaveSetting(kHiveMachine, regUserName, kDefaultUser);
    // The two password settings are overwritten together with the name, so that values left by an
    // earlier user do not stay beside the default one.
    mblnSaveSetting(kHiveMachine, regPsw, QString());
    mblnSaveSetting(kHiveMachine, regSavePsw, 0);
    mConfirm();
}
