#include "ui/report/reportdesigner.h"

#include "core/dataenv.h"
#include "core/messages.h"
#include "core/pointer.h"
#include "ui/report/bandedreport.h"

#include <sqlite3.h>

ReportDesigner::ReportDesigner(QWidget *parent) : PrintPreviewWindow(parent)
{
    m_report.pageFooter = mrptStandardPageFooter();
    m_report.reportFooter = mrptStandardReportFooter();
}

QStringList ReportDesigner::mlstCommandColumns(const QString &strCommand)
{
    QStringList names;
    const DataEnvironment &de = deMERVO();
    const DataEnvironment::Command *cmd = de.command(strCommand);
    if (!cmd || !de.isOpen() || !de.connection()->handle())
        return names;
    sqlite3_stmt *stmt = nullptr;
    const QByteArray sql = cmd->commandText.toUtf8();
    if (sqlite3_prepare_v2(de.connection()->handle(), sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
        return names;
    for (int i = 0; i < sqlite3_column_count(stmt); ++i)
        names << QString::fromUtf8(sqlite3_column_name(stmt, i));
    sqlite3_finalize(stmt);
    return names;
}

bool ReportDesigner::mblnReopenConnection()
{
    return deMERVO().reopenConnection();
}

bool ReportDesigner::mblnRunCommand(const QString &strCommand, const QVariantList &vntParams)
{
    bool blnError = false;
    deMERVO().run(strCommand, vntParams, blnError);
    return !blnError;
}

bool ReportDesigner::mblnDataPhase(const QString &strDataMember)
{
    if (!mblnReopenConnection())
        return false;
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
    m_strDataMember = strDataMember;
    setWindowTitle(m_strCaption.isEmpty() ? QStringLiteral("Anteprima di stampa - ") + m_strTitle : m_strCaption);
    setPdfSubject(m_strTitle);
    mRefresh();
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
