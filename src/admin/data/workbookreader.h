#pragma once
// A workbook (".xlsx", ".ods", ".xls") is read in a process of its own, the
// reader mervo-sheetreader built with the program, bounded in memory and in
// time, which hands the cells back over a pipe (sheetpipe.h). A reader that
// crashes, aborts, reaches its memory bound, overruns its time or answers
// what it should not ends in a failure with its reason; the program goes on.
//
// The reader is looked for beside the running program only (the build
// links it beside the test programs too): never in a folder named by the
// build, which an installed program could not trust.
#include <QList>
#include <QString>
#include <QStringList>

// The bounds of the reader. A customer sheet of the whole height of a sheet
// (1,048,575 customers, every column filled with ordinary values: a 76 MB
// workbook whose sheet part unpacks to 507 MB) is read in about 25 seconds
// within 1 GiB: the memory bound leaves half as much again. The time is
// bounded by what the reader does, never by what the file claims: the
// reader reports its work as it goes (sheetpipe.h; that sheet is some 25
// million units), and is stopped when it has not gone forward for the idle
// time, or when it has taken longer than the base time and a few
// microseconds for each unit of work done, or than the longest time at all.
struct WorkbookReaderBounds
{
    int intMemoryMb = 1536;
    int intBaseTimeoutMs = 30000;
    int intIdleTimeoutMs = 20000;
    int intTimeoutUsPerWork = 5;
    int intMaxTimeoutMs = 300000;
};

WorkbookReaderBounds mWorkbookReaderBounds();
// Other bounds and another reader program, for the tests of what happens
// at the bounds; an empty program is the built one again.
void mSetWorkbookReaderBounds(const WorkbookReaderBounds &bounds);
void mSetWorkbookReaderProgram(const QString &strProgram);
// The reader program found, or the empty text.
QString mstrWorkbookReaderProgram();

// Reads the sheet strSheet (its name matched in any case) of the workbook
// strPath of the form strForm ("XLSX", "ODS", "XLS", any case), as
// mblnReadSource gives it (importexport.h). False with the reason.
bool mblnReadWorkbook(const QString &strPath, const QString &strForm, const QString &strSheet, int intMaxColumns,
                      QList<QStringList> &lstRows, int &intColumns, QString &strError);
