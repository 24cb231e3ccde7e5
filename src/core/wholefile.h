#pragma once
// A file written whole or not at all: the copies kept beside the data file
// (the file as it was before a compaction or an upgrade), the backup and
// the PDF files of the print preview.
//
// The bytes go to a temporary name beside the target (the target's name
// with kPartialFileSuffix), are flushed to the disk, and only then the
// temporary file is renamed over the target, the folder flushed too. A run
// cut short at any moment (a kill, a crash, a power cut) leaves the target
// as it was, whole, or the new one, whole: never part of one. The earlier
// file of the target's name is replaced only by the new one complete.
//
// The temporary file is locked while it is written, so that two processes
// writing the same target never write into one file; a temporary file that
// nobody holds is the leftover of a run cut short, removed by the next run.
#include <QString>

#include <functional>

class QFile;

inline constexpr const char *kPartialFileSuffix = ".TMP";

// The temporary name under which strTarget is written.
QString mstrPartialFilePath(const QString &strTarget);

// Writes strTarget through fnWrite, which receives the temporary file open
// for writing and empty, and answers false with a description when it
// failed. False with a description when anything failed: the target is then
// as it was and no temporary file remains (unless another process is
// writing the same target at this moment, which refuses this run).
bool mblnWriteWholeFile(const QString &strTarget, const std::function<bool(QFile &, QString &)> &fnWrite,
                        QString &strError);

// Removes the temporary file of strTarget left by a run cut short; one that
// another process is writing now stays.
void mRemovePartialFile(const QString &strTarget);

// Gives a file written under a temporary name (open as fd), which is to
// take strTarget's place, the permissions it is to have there: those of the
// file strTarget that it replaces; else those that any new file of the user
// gets (read and write for everyone, less the user's file mask). Every
// program's writer of a file the user chose calls it before the rename.
// False with the system's description.
bool mblnGiveTargetPermissions(int fd, const QString &strTarget, QString &strError);
