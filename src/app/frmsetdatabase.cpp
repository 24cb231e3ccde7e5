#include "app/frmsetdatabase.h"

#include "admin/data/accountstore.h"
#include "core/dataenv.h"
#include "core/db.h"
#include "core/datafilelock.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/pointer.h"
#include "core/registry.h"
#include "ui/filedialogs.h"
#include "ui/fieldcheck.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>

namespace {

// The folder of a path to the data file (absolute, also for a bare name).
QString folderOf(const QString &strPath)
{
    return QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(strPath)).absolutePath());
}

} // namespace

QString ReadComputerName() { return QSysInfo::machineHostName(); }

QString mstrWithoutTrailingSeparator(QString strFolder)
{
    if (strFolder.size() > 1 && (strFolder.endsWith(u'/') || strFolder.endsWith(u'\\')))
        strFolder.chop(1);
    return strFolder;
}

int frmSetDatabase::RunMe()
{
    frmSetDatabase frm;
    return frm.runModal();
}

frmSetDatabase::frmSetDatabase(QWidget *parent) : ModalDialog(parent)
{
    setObjectName(QStringLiteral("frmSetDatabase"));
    setWindowTitle(QStringLiteral("Imposta Database"));

    auto *lblNomeComputer = new QLabel(QStringLiteral("Nome Computer:"), this);
    txtNomeComputer = new QLineEdit(this);
    txtNomeComputer->setObjectName(QStringLiteral("txtNomeComputer"));
    mSetLocked(txtNomeComputer, true);
    mSetTabStop(txtNomeComputer, false);

    auto *lblDatabase = new QLabel(QStringLiteral("Database:"), this);
    txtDatabase = new QLineEdit(this);
    txtDatabase->setObjectName(QStringLiteral("txtDatabase"));
    txtDatabase->setMinimumWidth(360);
    lblDatabase->setBuddy(txtDatabase);

    cmdDatabase = new QPushButton(QStringLiteral("..."), this);
    cmdDatabase->setObjectName(QStringLiteral("cmdDatabase"));
    cmdDatabase->setToolTip(QStringLiteral("Seleziona il database"));
    cmdDatabase->setAutoDefault(false);
    cmdApri = new QPushButton(QStringLiteral("&Apri"), this);
    cmdApri->setObjectName(QStringLiteral("cmdApri"));
    cmdApri->setToolTip(QStringLiteral("Apri cartella"));
    cmdApri->setAutoDefault(false);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdAnnulla = new QPushButton(QStringLiteral("Ann&ulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    cmdAnnulla->setAutoDefault(false);

    auto *grid = new QGridLayout(this);
    grid->addWidget(lblNomeComputer, 0, 0);
    grid->addWidget(txtNomeComputer, 0, 1, 1, 2);
    grid->addWidget(lblDatabase, 1, 0);
    grid->addWidget(txtDatabase, 1, 1);
    grid->addWidget(cmdDatabase, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdApri);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdAnnulla);
    grid->addLayout(buttons, 2, 0, 1, 3);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    setDefaultButton(cmdOK);
    setCancelButton(cmdAnnulla);
    mSetTabOrder({txtDatabase, cmdDatabase, cmdApri, cmdOK, cmdAnnulla});

    connect(cmdDatabase, &QPushButton::clicked, this, &frmSetDatabase::cmdDatabase_Click);
    connect(cmdApri, &QPushButton::clicked, this, &frmSetDatabase::cmdApri_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmSetDatabase::cmdOK_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &ModalDialog::mCancel);
}

void frmSetDatabase::formLoad()
{
    QVariant vnt;
    QString value;
    if (mblnGetSetting(kHiveMachine, regDBPath, vnt))
        value = mstrText(vnt).trimmed();
    if (!value.isEmpty()) {
        txtDatabase->setText(QDir(mstrWithoutTrailingSeparator(value)).filePath(QString::fromLatin1(kDbFileName)));
        txtDatabase->setCursorPosition(int(txtDatabase->text().size()));
    }
    txtNomeComputer->setText(ReadComputerName());
}

void frmSetDatabase::formFirstActivate() { txtDatabase->setFocus(Qt::OtherFocusReason); }

void frmSetDatabase::cmdDatabase_Click()
{
    const QString text = txtDatabase->text().trimmed();
    QString start;
    if (!text.isEmpty() && QFileInfo(text).isFile())
        start = folderOf(text);
    else
        start = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QFileDialog dlgMain(this, QStringLiteral("Selezionare il database"), start);
    dlgMain.setObjectName(QStringLiteral("dlgMain"));
    dlgMain.setAcceptMode(QFileDialog::AcceptOpen);
    dlgMain.setFileMode(QFileDialog::ExistingFile);
    dlgMain.setNameFilter(QStringLiteral("MERVO.MDB (MERVO.MDB)"));
    mSetUpFileDialog(dlgMain);
    if (dlgMain.exec() != QDialog::Accepted || dlgMain.selectedFiles().isEmpty())
        return;
    txtDatabase->setText(QDir::toNativeSeparators(dlgMain.selectedFiles().constFirst()));
    txtDatabase->setCursorPosition(int(txtDatabase->text().size()));
}

void frmSetDatabase::cmdApri_Click()
{
    const QString text = txtDatabase->text().trimmed();
    if (text.isEmpty())
        return;
    const QString folder = folderOf(text);
    if (!QFileInfo(folder).isDir()) {
        mintShowMessageAs(265, MsgKind::Warning);
        txtDatabase->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A shell that cannot open the folder shows nothing.
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

bool frmSetDatabase::mblnDataFileUsable(const QString &strFolder)
{
    if (!QFileInfo(QDir(strFolder).filePath(QString::fromLatin1(kDbFileName))).isFile()) {
        mSetPointerNormal();
        mintShowMessageAs(110, MsgKind::Error);
        return false;
    }
    // The file is opened the way every operation, the login's first, will
    // open it: with the data-file password, through the connection routines,
    // which refuse a file that is not the program's before writing to it.
    const QString saved = gstrDbFolder;
    gstrDbFolder = strFolder;
    qint64 accounts = 0;
    DbError err;
    bool ok = AccountStore::countAccounts(accounts, err);
    if (!ok) {
        mSetPointerNormal();
        mShowDbError(err);
    } else if (accounts <= 0) {
        ok = false;
        mSetPointerNormal();
        mintShowMessageAs(110, MsgKind::Error);
    }
    gstrDbFolder = saved;
    return ok;
}

void frmSetDatabase::cmdOK_Click()
{
    const QString text = txtDatabase->text().trimmed();
    if (text.isEmpty()) {
        mintShowMessageAs(111, MsgKind::Warning);
        txtDatabase->setFocus(Qt::OtherFocusReason);
        return;
    }
    mSetPointerHourglass();
    if (!QFileInfo(QDir::fromNativeSeparators(text)).isFile()) {
        mSetPointerNormal();
        mintShowMessageAs(110, MsgKind::Error);
        txtDatabase->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString folder = folderOf(text);
    if (!mblnDataFileUsable(folder)) {
        mSetPointerNormal();
        txtDatabase->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A failed write is not reported: the folder still holds for this run.
    mblnSaveSetting(kHiveMachine, regDBPath, folder);
    gstrDbFolder = folder;
    deMERVO().setConnectionFolder(folder);
    mblnHoldDataFileLock(folder);
    mSetPointerNormal();
    mConfirm();
}
