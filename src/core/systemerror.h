#pragma once
// The reasons of the system's failures, in Italian. The user never reads the
// system's own text of a failure (strerror, and Qt's errorString of a file,
// which repeats it): it is English, or in whatever language the machine
// happens to speak.
//
// Plain Qt Core: the workbook reader, a program of its own, compiles this
// source in too.
#include <QString>

class QFileDevice;

// The reason of a failure that the system reported by its error number
// (errno, or the result of posix_spawn): those that opening, reading,
// writing or replacing a file and starting a program meet in words, any
// other as "errore di sistema n. N". A phrase that goes after a colon: no
// capital, no full stop.
QString mstrSystemError(int intErrno);

// The reason of the operation of file that just failed, called right after
// it: the system's error number it left, or, for a check of Qt's own that
// failed, the kind of failure the file tells.
QString mstrFileError(const QFileDevice &file);
