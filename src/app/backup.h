#pragma once
// The backup of the data file ("Bac&kup database" of the main menu): a plain
// copy of MERVO.MDB, as it lies on disk, to a folder and name chosen by the
// user. There is no restore command.
#include <QString>

class QWidget;

// Asks the destination in the save dialog (dlgMain, over parent) and makes
// the copy; true when the backup was written.
bool mblnBackupDatabase(QWidget *parent);

// The copy once the dialog has given its full path: the empty text (a
// cancelled dialog) stops without a message; the name gets ".MDB" when it
// lacks it; "MERVO.MDB" (message 332) and the data folder itself (message
// 331) are refused. The copy is written under a temporary name beside the
// chosen one, flushed to the disk, and takes the chosen name only when
// complete, replacing a file of that name.
// It is read under the database's read lock, so that it never holds a save
// of another copy or program half written; a file kept locked for longer
// than the wait for it is not copied. Message 330 on success, 328 on any
// failure.
bool mblnBackupDatabaseTo(const QString &strPath);
