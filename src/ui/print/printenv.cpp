/*
 * Puts a replaceable function in front of the printer check, the print dialog and the wait window.
 * When a replacement has been set it runs, otherwise Qt or frmAttesa does the work. The
 * replacements are global to the process and last until another call sets them, an empty function
 * bringing the default back.
 */
#include "ui/print/printenv.h"

#include "core/globals.h"
#include "ui/filedialogs.h"
#include "ui/frmattesa.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {
std::function<bool()> g_printerCheck;
std::function<bool(QPrinter &, QWidget *)> g_printDialog;
std::function<void()> g_waitShow;
std::function<void()> g_waitHide;
}  // namespace

bool mblnPrinterInstalled()
{
    if (g_printerCheck)
        return g_printerCheck();
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void mSetPrinterCheck(std::function<bool()> fn)
{
    g_printerCheck = std::move(fn);
}

bool mblnPrintDialog(QPrinter &printer, QWidget *parent)
{
    if (g_printDialog)
        return g_printDialog(printer, parent);
    QPrintDialog dlg(&printer, parent);
    return dlg.exec() == QDialog::Accepted;
}

void mSetPrintDialog(std::function<bool(QPrinter &, QWidget *)> fn)
{
    g_printDialog = std::move(fn);
}

void mShowPrintWait()
{
    if (g_waitShow)
        g_waitShow();
    else
        frmAttesa::RunMe();
}

void mHidePrintWait()
{
    if (g_waitHide)
        g_waitHide();
    else
        frmAttesa::Unload();
}

void mSetPrintWaitWindow(std::function<void()> fnShow, std::function<void()> fnHide)
{
    // The two are tested separately: with one of them empty, frmAttesa still answers for that
    // half.
    g_waitShow = std::move(fnShow);
    g_waitHide = std::move(fnHide);
}

QString mstrAppVersionTitle()
{
    return mstrAppTitle() + QLatin1Char(' ') + QString::number(MERVO_VERSION_MAJOR) + QLatin1Char('.')
           + QString::number(MERVO_VERSION_MINOR);
}
