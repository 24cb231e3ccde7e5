#include "app/backup.h"

#include "core/datafilelock.h"
#include "core/db.h"
#include "core/globals.h"
#include "core/messages.h"
#include "ui/filedialogs.h"
#include "ui/frmattesa.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace {

bool sameFolder(const QString &strA, const QString &strB)
{
    if (strA.toUpper() == strB.toUpper())
        return true;
    const QString a = QFileInfo(strA.isEmpty() ? QStringLiteral("/") : strA).canonicalFilePath();
    const QString b = QFileInfo(strB.isEmpty() ? QStringLiteral("/") : strB).canonicalFilePath();
    return !a.isEmpty() && a == b;
}

} // namespace

bool mblnBackupDatabase(QWidget *parent)
{
    QFileDialog dlgMain(parent, QStringLiteral("Inserire il percorso e il nome del file di backup"));
    dlgMain.setObjectName(QStringLiteral("dlgMain"));
    dlgMain.setAcceptMode(QFileDialog::AcceptSave);
    dlgMain.setFileMode(QFileDialog::AnyFile);
    dlgMain.setNameFilter(QStringLiteral("DATABASE (*.MDB)"));
    dlgMain.selectFile(QStringLiteral("MERVO_BACKUP"));
    mSetUpFileDialog(dlgMain);
    // The dialog asks before replacing an existing file.
    QString strPath;
    if (dlgMain.exec() == QDialog::Accepted && !dlgMain.selectedFiles().isEmpty())
        strPath = QDir::toNativeSeparators(dlgMain.selectedFiles().constFirst());
    return mblnBackupDatabaseTo(strPath);
}

bool mblnBackupDatabaseTo(const QString &strPath)
{
    const QString path = QDir::fromNativeSeparators(strPath.trimmed());
    const int cut = path.lastIndexOf(u'/');
    if (path.isEmpty() || cut < 0)
        return false;
    const QString folder = path.left(cut);
    QString name = path.mid(cut + 1);
    if (name.size() < 5 || name.right(4).toUpper() != QLatin1String(".MDB"))
        name += QStringLiteral(".MDB");

    if (name.toUpper() == QLatin1String(kDbFileName)) {
        mintShowMessageAs(332, MsgKind::Warning);
        return false;
    }
    if (sameFolder(folder, gstrDbFolder)) {
        mintShowMessageAs(331, MsgKind::Warning);
        return false;
    }

    frmAttesa::RunMe();
    QApplication::processEvents();
    auto fail = [] {
        frmAttesa::Unload();
        QApplication::processEvents();
        mintShowMessageAs(328, MsgKind::Error);
        return false;
    };

    // The copy reads the file as it lies on disk, under the database's own
    // read lock: a save of another copy or program is either wholly in it
    // or not at all.
    mDbPoolClear();
    QString err;
    sqlite3 *db = mhOpenDataFile(mstrDbFilePath(), gstrDbPassword, false, err);
    if (!db)
        return fail();
    // The copy takes the chosen name only when complete, replacing a file of
    // that name; a copy that cannot take the name is not left behind.
    const bool copied = mblnCopyDataFile(db, folder + u'/' + name, err);
    mCloseDataFile(db);
    if (!copied)
        return fail();

    frmAttesa::Unload();
    QApplication::processEvents();
    mintShowMessageAs(330, MsgKind::Information);
    return true;
}
