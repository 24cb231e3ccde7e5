#include "ui/preview/reportpreviewwindow.h"

#include "core/pointer.h"
#include "ui/print/printenv.h"

#include <QApplication>

ReportPreviewWindow::ReportPreviewWindow(QWidget *parent) : ListPreviewWindow(parent) {}

void ReportPreviewWindow::mRunReport(bool blnPrint, const FrameOptions &opt, const std::function<bool()> &fnDataStep)
{
    const bool gridWasEnabled = opt.grid ? opt.grid->isEnabled() : false;
    const auto restoreGrid = [&] {
        if (opt.grid)
            opt.grid->setEnabled(gridWasEnabled);
    };
    if (opt.grid) {
        opt.grid->setEnabled(false);
        QApplication::processEvents();
    }
    mSetPointerHourglass();
    if (opt.waitWindow) {
        mShowPrintWait();
        QApplication::processEvents();
    }
    const bool ok = fnDataStep ? fnDataStep() : true;
    if (opt.waitWindow) {
        mHidePrintWait();
        QApplication::processEvents();
    }
    if (!ok) {
        mSetPointerNormal();
        restoreGrid();
        if (opt.unloadOnFailure)
            Unload();
        return;
    }
    mBuildDocument(blnPrint);
    setPdfTitle(m_strDocName);
    setPdfSubject(QString());
    mSetPointerNormal();
    restoreGrid();
}
