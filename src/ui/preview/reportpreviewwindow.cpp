#include "ui/preview/reportpreviewwindow.h"

#include "core/dataenv.h"
#include "core/pointer.h"
#include "ui/print/printenv.h"

#include <QApplication>

ReportPreviewWindow::ReportPreviewWindow(QWidget *parent) : ListPreviewWindow(parent)
{
    // The report windows handle no keys: they close through the title bar.
    mSetEscCloses(false);
}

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
    bool ok = false;
    {
        // A data step that fails, or leaves by an exception, leaves no
        // connection of deMERVO open behind it: an open one blocks the
        // compaction of the data file.
        struct CloseUnlessDone
        {
            const bool &done;
            ~CloseUnlessDone()
            {
                if (!done && deMERVO().isOpen())
                    deMERVO().closeConnection();
            }
        } guard{ok};
        ok = fnDataStep ? fnDataStep() : true;
    }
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
