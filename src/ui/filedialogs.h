#pragma once
// The file-name dialogs of export, import, import template and PDF output,
// and the application's printer.
//
// Each dialog is the toolkit's own (not the desktop's, in Italian once the
// toolkit's translations are loaded: ui/appsetup.h), starts in the folder
// of mstrFileDialogFolder with an empty name, and returns the full path chosen, or
// the empty text when cancelled. strFileName receives the name without its
// folder; strExtension the text after the last "." of that name (empty when
// it has none). The save dialogs ask before replacing a file and add the
// chosen filter's extension to a name typed without one; an existing file
// is never deleted here (the export replaces it only once it succeeded).
// A failure shows message 102 (105 for the import) and returns the empty
// text with empty out-arguments.
#include <QString>

#include <functional>

class QFileDialog;
class QPrinter;
class QWidget;

inline constexpr const char *kFilterExcel = "Microsoft Excel (*.xlsx)";
inline constexpr const char *kFilterExcelOpen = "Microsoft Excel (*.xlsx *.xls)";
// Offered by the import only, which reads this form too.
inline constexpr const char *kFilterOpenDocument = "Foglio elettronico OpenDocument (*.ods)";
inline constexpr const char *kFilterText = "File di Testo (*.txt)";
inline constexpr const char *kFilterPdf = "Acrobat PDF File (*.pdf)";

QString mstrGetExportFileName(QString &strExtension, QString &strFileName, QWidget *parent = nullptr);
QString mstrGetImportFileName(QString &strExtension, QString &strFileName, QWidget *parent = nullptr);
QString mstrGetTemplateFileName(QString &strExtension, QString &strFileName, QWidget *parent = nullptr);
QString mstrGetPdfFileName(QString &strFileName, QWidget *parent = nullptr);

// Instead of showing the dialog, hands it, set up, to fn, which answers the
// path chosen (empty: cancelled); fn may choose a filter with
// selectNameFilter first. nullptr: the dialog is shown again.
// The folder a file dialog starts in: the folder of the last file chosen in
// one of them, else the user's documents folder (the home folder when there
// is none).
QString mstrFileDialogFolder();

// Makes a file dialog speak the application's language throughout: the
// toolkit's dialog rather than the desktop's, its sizes and dates written
// as the application's locale writes them (the toolkit writes them in the
// system's), and every heading of its detail view whole. mstrRunFileDialog does it; a dialog shown otherwise calls it
// before it is shown.
void mSetUpFileDialog(QFileDialog &dlg);

using FileDialogAnswerFn = std::function<QString(QFileDialog &)>;
void mSetFileDialogAnswer(FileDialogAnswerFn fn);
// Shows a file dialog that the caller set up (or hands it to the answer set
// above) and returns the path chosen, empty when cancelled.
QString mstrRunFileDialog(QFileDialog &dlg);

// The application's printer (the system's default printer as the
// application prints to it).
QPrinter &mAppPrinter();
// With at least one printer installed, sets the application's printer to A4
// paper; otherwise nothing.
void mSetPrinterA4();
