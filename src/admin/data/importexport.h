#pragma once
// Export of the lists, the customer import and the customer import template:
// the jobs run by the import and export window.
//
// Export and template write a workbook (".xlsx": one sheet named after the
// list, row 1 the headings, every cell text) or a tab-delimited UTF-8 text
// file (".txt": a heading line, then one line per record, lines ended by CR
// LF; a value holding a tab, a line break or a leading double quote is
// enclosed in double quotes with inner quotes doubled). The file is written
// beside its final name and renamed over it only when complete, so a failed
// export leaves the user's existing file as it was; a replaced file keeps
// its permissions, a new one gets those of any new file of the user.
//
// The import reads ".xlsx", ".ods", ".xls" and ".txt" sources laid out as the
// customer export: cells are taken by position, the first row is headings.
#include "core/db.h"

#include <QList>
#include <QString>
#include <QStringList>

enum eTipoComando : int { cmdImport = 1, cmdExport = 2, cmdTemplate = 3 };
enum eTipoDati : int {
    datCustomers = 1,
    datArticles = 2,
    datDeliveryNotes = 3,
    datInvoices = 4,
    datCreditNotes = 5
};
enum eTipoOrd : int { ordByCode = 1, ordByName = 2 };

// Runs the import and export window (frmImportaEsporta, reached through the
// window openers) on one job.
void mRunImportExport(int eTipoComando, int eTipoDati, int eTipoOrd, const QString &strPathFileName,
                      const QString &strFileName, const QString &strEstensione);

// Headings of a list, in their order.
QStringList mlstExportHeadings(int intTipoDati);
// Sheet name of a list ("Clienti", "Articoli", "DDT", "Fatture",
// "Note_di_Credito").
QString mstrExportTableName(int intTipoDati);

// What a job leaves for the import and export window to show: nothing when
// done; otherwise the database error window (a connection, a statement, a
// file that was not written, a source that cannot be opened or read: message
// 100, 103 or 104 with its details), or message `message` (100) as an error
// box (a source of an unknown kind, a workbook narrower than the customer
// columns, a transaction that could not begin or commit), or nothing at all
// (an export to an unknown form). The jobs show nothing themselves.
struct ImportExportResult
{
    bool done = false;
    DbError dbError;
    int message = 0;
};

// Export of one list into strPathFileName; strEstensione chooses the form
// ("XLSX" or "TXT", any case); any other writes nothing.
ImportExportResult exportListToFile(int intTipoDati, int intTipoOrd, const QString &strPathFileName,
                                    const QString &strEstensione);
// The customer import template: the customer headings alone.
ImportExportResult writeCustomerImportTemplate(const QString &strPathFileName, const QString &strEstensione);
// Adds the customers of the source as new "CLI" customers in one
// transaction; done when it committed. Rows without a name are skipped; the
// rows are written sorted by name. A source that holds no customer to add is
// done with nothing added and nothing to show; one that cannot be read
// answers with its file's message (103 workbook, 104 text) and the reason.
// Each value is cut to its column's width in characters.
ImportExportResult importCustomersFromFile(const QString &strPathFileName, const QString &strEstensione);

// Reads the rows of a source into texts: row 0 the headings (empty when the
// source's first row is), then every row that holds a value; rows with
// nothing in them are left out. A workbook is read from the sheet strSheet,
// its name matched in any case, by the reader process (workbookreader.h);
// a sheet whose rows exist but cannot be read is a failure, never an empty
// source. A text file is read in the program, bounded and decoded as
// textsource.h tells. intColumns receives the width of the source's used
// area; a row holds at most intMaxColumns cells (0 all of them). False with
// a description on failure (a text line that does not parse or goes past a
// bound is named by its number).
bool mblnReadSource(const QString &strPath, const QString &strEstensione, const QString &strSheet,
                    QList<QStringList> &lstRows, int &intColumns, QString &strError, int intMaxColumns = 0);

// The reason, in Italian, of a failure of the workbook writer (its error
// code, lxw_error): the writer's own text is English.
QString mstrWorkbookWriterError(int intError);
