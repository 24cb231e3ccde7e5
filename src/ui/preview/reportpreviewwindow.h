#pragma once
// ReportPreviewWindow: the frame shared by the report previews that compute
// their own data (VAT settlement, agents' commissions, turnover list). It is a
// list preview whose RunMe runs the member's data step inside the frame:
// the caller's grid disabled for the whole run when one is given, the wait
// window while the data are read when asked, the end without a window when
// the data step fails, and a PDF whose title is the report's name.
//
//     void frmStampaProvAgenti::RunMe(..., bool blnPrint)
//     {
//         store the parameters ...
//         m_strDocName = "Provvigioni Agenti";
//         mRunReport(blnPrint, {}, [this] { return mblnReadCommissions(); });
//     }
#include "ui/preview/listpreviewwindow.h"

#include <functional>

class ReportPreviewWindow : public ListPreviewWindow
{
    Q_OBJECT
public:
    explicit ReportPreviewWindow(QWidget *parent = nullptr);

    struct FrameOptions
    {
        QWidget *grid = nullptr;       // the caller's grid, disabled while the report is built
        bool waitWindow = false;       // the wait window while the data are read
        bool unloadOnFailure = true;   // a failed data step also unloads the window
    };

protected:
    // Runs the frame: the data step (false: failed, its message already
    // shown), then the document as mBuildDocument builds it, with the PDF
    // title set to the document name. The grid gets back the enabled state it
    // had, whatever happened; after a failed data step the connection of
    // deMERVO is closed, whether the window unloads or stays.
    void mRunReport(bool blnPrint, const FrameOptions &opt, const std::function<bool()> &fnDataStep);
};
