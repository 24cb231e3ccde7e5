#pragma once
// What the print previews ask of the machine, each behind one function that
// the tests replace: whether a printer is installed, the print dialog and the
// wait window shown while a PDF is written. (The name of a PDF file is asked
// with mstrGetPdfFileName of ui/filedialogs.h.)
#include <QString>

#include <functional>

class QPrinter;
class QWidget;

// True when the system has at least one printer.
bool mblnPrinterInstalled();
// Replaces the check (an empty function: back to the system's printers).
void mSetPrinterCheck(std::function<bool()> fn);

// Shows the print dialog for the printer; false when the user cancels.
bool mblnPrintDialog(QPrinter &printer, QWidget *parent);
void mSetPrintDialog(std::function<bool(QPrinter &, QWidget *)> fn);

// The wait window (frmAttesa) shown while a PDF file is written.
void mShowPrintWait();
void mHidePrintWait();
void mSetPrintWaitWindow(std::function<void()> fnShow, std::function<void()> fnHide);

// The application title, a blank, the major version, "." and the minor
// version: title, author and creator of the PDF files.
QString mstrAppVersionTitle();
