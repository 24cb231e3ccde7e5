#pragma once
// A tab-delimited text file read as a table, bounded like a workbook sheet.
//
// The file must be a regular file (a link to one is followed); a folder, a
// device, a named pipe or a socket is refused before anything is read from
// it, so that nothing can keep the program waiting or reading without end.
// The file is read in pieces, never whole, and refused as soon as it goes
// past one of its bounds.
//
// The text is decoded by its byte-order mark (UTF-8, UTF-16 LE or BE);
// without one, text whose bytes show the pattern of UTF-16 (a NUL byte in
// every other place) is UTF-16 of that order, valid UTF-8 is UTF-8, and
// anything else Windows-1252. The mark the file starts with is left out;
// the same character anywhere else (a zero-width no-break space, U+FEFF)
// is kept as any other. Text that does not decode cleanly under its
// mark or its pattern, or that holds a NUL character, is refused: no
// character is ever made up.
//
// A value that starts with a double quote runs to the matching quote
// (doubled quotes inside), which must be followed by a tab or by the end of
// the line; lines end with CR LF, LF or CR.
#include <QList>
#include <QString>
#include <QStringList>

// The bounds of a text source. They fit the largest customer table a
// workbook sheet holds: 1,048,576 lines (a sheet's rows: the headings and
// 1,048,575 customers), 16,384 values on a line (a sheet's columns), a
// value of at most 32,767 characters (a sheet's cell) and 256 MiB of file
// in all (the workbook side's text bound; a full-height customer table of
// ordinary values is a file of about 190 MB, read in some 6 seconds).
struct TextSourceBounds
{
    qint64 intMaxBytes = qint64(256) << 20;
    int intMaxLines = 1048576;
    int intMaxFields = 16384;
    int intMaxChars = 32767;
};

// Reads the text file strPath as mblnReadSource gives a source
// (importexport.h): row 0 the first line (empty when that line is), then
// every line that holds a value; lines with nothing in them are left out.
// A row keeps at most intMaxColumns values (0 all of them); intColumns
// receives the most values on a kept line. False with the reason (a line
// that does not parse, or goes past a bound, is named by its number).
bool mblnReadTextSource(const QString &strPath, int intMaxColumns, QList<QStringList> &lstRows, int &intColumns,
                        QString &strError, const TextSourceBounds &bounds = TextSourceBounds());
