#pragma once
// ReportDesigner: the base of the printed lists `rpt` + subject. A banded
// report (reportdefinition.h) bound to one named command of the data
// environment deMERVO, laid out by the banded-report runtime and shown in a
// non-modal preview window of its own (the preview shell: pages, zoom,
// print, PDF).
//
// A member sets its design, title and command names in its constructor:
//
//     rptListCausali::rptListCausali()
//     {
//         m_strTitle = "Lista Causali";
//         m_lstCommands = {"ListCausali_Order_Codice", "ListCausali_Order_Desc"};
//         m_report.reportHeader = ...; m_report.detail = ...;
//     }
//     PrintPreviewWindow::instance<rptListCausali>()->RunMe("ListCausali_Order_Desc");
//
// Members that rewrite their command or fill captions override
// mblnDataPhase() and call the base's steps from it.
#include "ui/preview/printpreviewwindow.h"
#include "ui/report/reportdefinition.h"

#include <QStringList>

class ReportDesigner : public PrintPreviewWindow
{
    Q_OBJECT
public:
    explicit ReportDesigner(QWidget *parent = nullptr);

    // Fills and shows the report for the command strDataMember.
    void RunMe(const QString &strDataMember);

    ReportDefinition &report() { return m_report; }
    QString dataMember() const { return m_strDataMember; }

    // The columns a command returns, in order (read from its statement on the
    // open connection of deMERVO; empty when it cannot be prepared).
    static QStringList mlstCommandColumns(const QString &strCommand);

protected:
    // The database phase: reopens the connection of deMERVO and runs the
    // command named strDataMember when it is one of the member's commands
    // (exact name). False on a failure (nothing shown yet).
    virtual bool mblnDataPhase(const QString &strDataMember);
    // Reopens the shared connection (closing it first when it is open);
    // silent: a failed data phase shows message 100 alone.
    bool mblnReopenConnection();
    // Runs a command of deMERVO, silently; false when it failed (no rows is
    // no failure).
    bool mblnRunCommand(const QString &strCommand, const QVariantList &vntParams = {});
    // A data phase on a statement of the member's own: reopens the
    // connection, gives the command strCommand that statement and runs it
    // (each step silent, false at the first that fails).
    bool mblnRunStatement(const QString &strCommand, const QString &strSql, const QVariantList &vntParams = {});
    // The report reads the rows of its data member and lays out its pages.
    void mRefresh();

    // Closing the window (the QueryClose of the report) closes the connection.
    void onUnload() override;

    ReportDefinition m_report;
    QString m_strTitle;       // caption "Anteprima di stampa - " + title
    QString m_strCaption;     // a caption of the member's own (instead of the above)
    QStringList m_lstCommands;
    QString m_strDataMember;
};
