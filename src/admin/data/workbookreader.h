#pragma once
// A workbook (".xlsx", ".ods", ".xls") is read in a process of its own, the
// reader mervo-sheetreader built with the program, bounded in memory and in
// time, which hands the cells back over a pipe (sheetpipe.h). A reader that
// crashes, aborts, reaches its memory bound, overruns its time or answers
// what it should not ends in a failure with its reason; the program goes on.
//
// The reader is looked for beside the running program, then where the build
// wrote it, so that the application and every test program find it without
// set-up of their own.
#include <QList>
#include <QString>
#include <QStringList>

// The bounds of the reader. A customer sheet of the whole height of a sheet
// (1,048,575 customers, every column filled with ordinary values: a 76 MB
// workbook whose sheet part unpacks to 507 MB) is read in about 25 seconds
// within 1 GiB: the memory bound leaves half as much again. The time allowed
// grows with the file, so that a small file that keeps the reader busy is
// stopped soon: half a minute, and two seconds more for each MiB.
struct WorkbookReaderBounds
{
    int intMemoryMb = 1536;
    int intBaseTimeoutMs = 30000;
    int intTimeoutMsPerMb = 2000;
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
