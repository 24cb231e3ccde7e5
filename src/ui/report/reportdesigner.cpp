/*
 * Runs a report's command on the shared deMERVO connection, lays its rows out as pages and shows
 * them in the preview window. RunMe() leads: the data phase, then mRefresh(), then the window; a
 * failed phase unloads the window instead. The base data phase reopens the connection, and
 * unloading closes it.
 */
#include "ui/report/reportdesigner.h"

#include "core/dataenv.h"
#include "core/messages.h"
#include "core/pointer.h"
#include "ui/report/bandedreport.h"

ReportDesigner::ReportDesigner(QWidget *parent) : PrintPreviewWindow(parent)
{
    m_report.pageFooter = mrptStandardPageFooter();
    m_report.reportFooter = mrptStandardReportFooter();
}

QStringList ReportDesigner::mlstCommandColumns(const QString &strCommand)
{
    return deMERVO().commandColumns(strCommand);
}

bool ReportDesigner::mblnReopenConnection()
{
    DbError err;
    return deMERVO().reopenConnection(err);
}

bool ReportDesigner::mblnRunCommand(const QString &strCommand, const QVariantList &vntParams)
{
    bool blnError = false;
    DbError err;
    // Failure comes back in blnError; the details in err go no further than this method.
    deMERVO().run(strCommand, vntParams, blnError, err);
    return !blnError;
}

bool ReportDesigner::mblnRunStatement(const QString &strCommand, const QString &strSql, const QVariantList &vntParams)
{
    if (!mblnReopenConnection())
        return false;
    if (!deMERVO().setCommandText(strCommand, strSql))
        return false;
    return mblnRunCommand(strCommand, vntParams);
}

bool ReportDesigner::mblnDataPhase(const QString &strDataMember)
{
    if (!mblnReopenConnection())
        return false;
    // A name outside the list runs nothing and still returns true, so RunMe() goes on to the
    // layout.
    if (m_lstCommands.contains(strDataMember))  // exact, case-sensitive
        return mblnRunCommand(strDataMember);
    return true;
}

void ReportDesigner::mRefresh()
{
    const DbRows rows = deMERVO().rows(m_strDataMember);
    BandedReport::layout(kit(), m_report, rows, mlstCommandColumns(m_strDataMember));
    kit().setDocName(m_strCaption.isEmpty() ? m_strTitle : m_strCaption);
    mFinishDocument();
}

void ReportDesigner::RunMe(const QString &strDataMember)
{
    mSetPointerHourglass();
    if (!mblnDataPhase(strDataMember)) {
        mintShowMessageAs(100, MsgKind::Error);
        Unload();
        mSetPointerNormal();
        return;
    }
    // Set before mRefresh(), which reads both the rows and the columns by this name.
    m_strDataMember = strDataMember;
    setWindowTitle(m_strCaption.isEmpty() ? QStringLiteral("Anteprima di stampa - ") + m_strTitle : m_strCaption);
    setPdfSubject(m_strTitle);
    mRefresh();
    // A window already on screen is not maximized again, only brought to the front.
    if (isMinimized() || !isVisible())
        showMaximized();
    raise();
    activateWindow();
    mSetPointerNormal();
}

void ReportDesigner::onUnload()
{
    if (deMERVO().isOpen())
        deMERVO().closeConnection();
}
