#include "app/startup.h"

#include "core/appconfig.h"
#include "core/datafilelock.h"
#include "core/emptydb.h"
#include "core/jobprogress.h"
#include "core/pointer.h"
#include "app/frmsetdatabase.h"
#include "app/frmsplash.h"
#include "core/globals.h"
#include "app/wiring.h"
#include "core/openers.h"
#include "core/registry.h"
#include "ui/frmattesa.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <memory>

QString mstrInstallFolder()
{
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

namespace {

QString installedDataFile() { return QDir(mstrInstallFolder()).filePath(QString::fromLatin1(kDbFileName)); }

// A data file of 0 bytes holds nothing: what an installation cut short
// while making it leaves behind.
bool isEmptyLeftover(const QString &strFile)
{
    const QFileInfo fi(strFile);
    return fi.isFile() && fi.size() == 0;
}

} // namespace

QString mstrInstallDataFile()
{
    const QString folder = mstrInstallFolder();
    QDir().mkpath(folder);
    const QString file = installedDataFile();
    bool blnCreated = false;
    if (isEmptyLeftover(file))
        QFile::remove(file);
    if (!QFileInfo::exists(file)) {
        QString err;
        // A file that cannot be made is reported by the login (message 101).
        blnCreated = mblnCreateEmptyDataFile(file, gstrDbPassword, err);
    }
    mblnSaveSetting(kHiveMachine, regFirstRun, blnCreated ? 1 : 0);
    mblnSaveSetting(kHiveMachine, regDBInstall, 1);
    mblnSaveSetting(kHiveMachine, regDBPath, folder);
    return folder;
}

void mInstallDataFileWaitSign()
{
    struct Sign
    {
        int intDepth = 0;
        bool blnWindow = false;
        bool blnPointer = false;
    };
    auto sign = std::make_shared<Sign>();
    mSetDataFileWaitHook([sign](DataFileWait eWait, int) {
        if (eWait == DataFileWait::Started && sign->intDepth++ == 0) {
            // A wait window or an hourglass already on screen (a backup under
            // way) stays as it is, and its owner removes it.
            sign->blnPointer = !mblnPointerIsHourglass();
            if (sign->blnPointer)
                mSetPointerHourglass();
            sign->blnWindow = !frmAttesa::instance();
            if (sign->blnWindow) {
                frmAttesa::RunMe();
                // Painted before the wait goes on; what the user does
                // meanwhile is refused by the wait window's job.
                QCoreApplication::processEvents();
            }
        } else if (eWait == DataFileWait::Going) {
            mJobProgress();
        } else if (eWait == DataFileWait::Ended && sign->intDepth > 0 && --sign->intDepth == 0) {
            if (sign->blnWindow)
                frmAttesa::Unload();
            if (sign->blnPointer)
                mSetPointerNormal();
            sign->blnWindow = sign->blnPointer = false;
        }
    });
}

bool Main()
{
    if (QCoreApplication::organizationName().isEmpty())
        QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
    if (QCoreApplication::applicationName().isEmpty()
        || QCoreApplication::applicationName() == QFileInfo(QCoreApplication::applicationFilePath()).baseName())
        QCoreApplication::setApplicationName(QStringLiteral("MERVO"));

    gstrRegKey = mstrRegKeyFor(MERVO_VERSION_MAJOR, MERVO_VERSION_MINOR);
    // Looked at before anything reads a setting: reading creates it.
    const bool blnNewMachine = mblnSettingsAreEmpty();
    gstrDbPassword = mstrConfiguredDbPassword();
    gstrHelpFile = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("MERVO.chm"));
    gstrTitleSuffix = mstrAppTitle();
    mWireWindowsOnce();
    mInstallDataFileWaitSign();

    if (blnNewMachine) {
        mstrInstallDataFile();
    } else {
        // An installation cut short while it made the data file: made again.
        QVariant vntPath;
        const QString strPath = mblnGetSetting(kHiveMachine, regDBPath, vntPath)
                                    ? QDir::cleanPath(vntPath.toString().trimmed())
                                    : QString();
        if ((strPath.isEmpty() || strPath == QStringLiteral(".") || strPath == mstrInstallFolder())
            && isEmptyLeftover(installedDataFile()))
            mstrInstallDataFile();
    }

    QVariant vnt;
    if (mblnGetSetting(kHiveMachine, regFirstRun, vnt) && vnt.toInt() == 1) {
        // Reset first: a first start that is cancelled is not repeated.
        mblnSaveSetting(kHiveMachine, regFirstRun, 0);
        int intDbInstall = 0;
        if (mblnGetSetting(kHiveMachine, regDBInstall, vnt))
            intDbInstall = vnt.toInt();
        if (intDbInstall == 1) {
            // The account window and then the settings window; until they
            // are wired the start goes straight on to the login.
            if (mintRunWindow(QStringLiteral("frmCreateAccount")) == -1)
                mintRunWindow(QStringLiteral("frmImpostazioni"));
        } else {
            frmSetDatabase::RunMe();
        }
    }

    frmSplash::RunMe();
    return true;
}
