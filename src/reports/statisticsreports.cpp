/*
 * Lays out and runs the two sales statistics. StatisticsReport's constructor sets title, command
 * and footer, the derived constructors add header, legend and detail, and none of that depends on
 * the data. A run begins in the derived RunMe, which stores its arguments and hands over to
 * ReportDesigner::RunMe; the data phase then builds the SQL from the stored values and the working
 * year and runs it under m_strCommand. The arguments have to be stored first, as the data phase
 * receives nothing but the data member's name.
 */
#include "reports/statisticsreports.h"

#include "core/globals.h"
#include "reports/data/statisticscommands.h"

namespace {

const char *const kInvoiceLegend =
    "DIF = FATTURA DIFFERITA   -   ACC = FATTURA ACCOMPAGNATORIA   -   IMM = FATTURA IMMEDIATA";

ReportControl columnLabel(const char *name, const char *caption, double dblLeft, double dblTop, double dblWidth,
                          Qt::Alignment align = Qt::AlignLeft)
{
    // Captions are read as UTF-8 since "Importo €" holds a character outside Latin-1;
    // QLatin1String would turn its three bytes into three wrong characters.
    return mrptLabel(QLatin1String(name), QString::fromUtf8(caption), dblLeft, dblTop, dblWidth, 240, align, 9.75,
                     true);
}

ReportControl columnField(const char *name, const char *field, double dblLeft, double dblTop, double dblWidth,
                          bool blnBold = false, Qt::Alignment align = Qt::AlignLeft)
{
    return mrptField(QLatin1String(name), QLatin1String(field), dblLeft, dblTop, dblWidth, 225, align, 9, blnBold);
}

}  // namespace

StatisticsReport::StatisticsReport(const QString &strName, const QString &strCaption, const QString &strCommand)
    : m_strCommand(strCommand)
{
    setObjectName(strName);
    m_strTitle = strCaption;
    m_strCaption = strCaption;
    // The one command serves as the report's command list and as its data member, and stays in
    // m_strCommand for RunMe and the data phase; all of them must name the same command.
    m_lstCommands = {strCommand};
    m_strDataMember = strCommand;
    m_report.reportFooter = mrptStandardReportFooter(1020, 565, true, 567, 3255);
    mRegisterStatisticsCommands();
}

void StatisticsReport::mSetLegend(double dblHeight, double dblTitleWidth,
                                  const QList<QPair<QString, QString>> &lstLines, double dblFirstTop, double dblWidth,
                                  double dblRuleTop)
{
    ReportSection &legend = m_report.pageHeader;
    legend.height = dblHeight;
    legend.add(mrptLabel(QStringLiteral("Label7"), QStringLiteral("Legenda:"), 113, 113, dblTitleWidth));
    // Line i stands at dblFirstTop + i * 340. For rptStatCliente that is 453, 793 and 1133, above
    // its rule at 1587; a fourth line would start at 1473 and leave only 114 before the rule, so
    // dblRuleTop and dblHeight have to grow with the list.
    for (int i = 0; i < lstLines.size(); ++i)
        legend.add(mrptLabel(lstLines.at(i).first, lstLines.at(i).second, 113, dblFirstTop + i * 340, dblWidth));
    legend.add(mrptLine(QStringLiteral("Line3"), 0, dblRuleTop, 9000));
}


// ---- invoices of a date range ---------------------------------------------------

rptStatData::rptStatData()
    : StatisticsReport(QStringLiteral("rptStatData"), QStringLiteral("Report fatture per data"), mstrStatDataCommand())
{
    ReportSection &header = m_report.reportHeader;
    header.height = 2160;
    // The base constructor has already run, so m_strTitle is set here. The labels' left edges are
    // those of the detail fields, to be moved together; the amount's differ by 1 (6350 and 6349),
    // but both end at 8844.
    header.add(mrptLabel(QStringLiteral("lblTitolo"), m_strTitle, 532, 0, 7937, 378, Qt::AlignHCenter, 15.75, true, true))
        .add(columnLabel("lblCliente", "Cliente", 113, 1247, 8731))
        .add(columnLabel("lblNumFattura", "Numero Fattura", 113, 1587, 1695))
        .add(columnLabel("lblDataFattura", "Data Fattura", 2041, 1587, 1815))
        .add(columnLabel("lblTipo", "Tipo", 4082, 1587, 2040))
        .add(columnLabel("lblImporto", "Importo €", 6350, 1587, 2494))
        .add(mrptLine(QStringLiteral("Line1"), 0, 2041, 9000));
    mSetLegend(1125, 2040, {{QStringLiteral("Label1"), QLatin1String(kInvoiceLegend)}}, 454, 8391, 907);
    ReportSection &detail = m_report.detail;
    detail.height = 1005;
    detail.add(columnField("txtCliente", "A_FattCliente", 113, 227, 8731, true))
        .add(columnField("txtNumFattura", "I_NumFattura", 113, 566, 1695, true))
        .add(columnField("txtDataFattura", "A_FattData", 2041, 566, 1815))
        .add(columnField("txtTipo", "A_FattTipo", 4082, 566, 2040))
        .add(columnField("txtTotale", "A_FattTotale", 6349, 566, 2495));
}

void rptStatData::RunMe(const QString &strDataStart, const QString &strDataEnd)
{
    m_strStart = strDataStart;
    m_strEnd = strDataEnd;
    // Qualified because this class's RunMe hides the inherited one, which starts the run for the
    // command.
    ReportDesigner::RunMe(m_strCommand);
}

bool rptStatData::mblnDataPhase(const QString &strDataMember)
{
    Q_UNUSED(strDataMember);
    int lngStart = 0;
    int lngEnd = 0;
    // A bound that is no date fails as the data phase does.
    if (!mblnDateToYmd(m_strStart, lngStart) || !mblnDateToYmd(m_strEnd, lngEnd))
        return false;
    QVariantList params;
    // The statement is built anew here, with gintFiscalYear as it stands at this run, and the call
    // fills params with the values that go with it.
    const QString sql = mstrStatDataStatement(gintFiscalYear, lngStart, lngEnd, params);
    return mblnRunStatement(m_strCommand, sql, params);
}

// ---- documents of a customer ----------------------------------------------------

rptStatCliente::rptStatCliente()
    : StatisticsReport(QStringLiteral("rptStatCliente"), QStringLiteral("Report documenti di vendita"),
                       mstrStatClienteCommand())
{
    ReportSection &header = m_report.reportHeader;
    header.height = 1815;
    // lblMessaggio starts empty: the customer is not known until RunMe, so the data phase fills
    // the label, finding it by this name.
    header.add(mrptLabel(QStringLiteral("lblTitolo"), m_strTitle, 567, 0, 7950, 375, Qt::AlignHCenter, 15.75, true, true))
        .add(mrptLabel(QStringLiteral("lblMessaggio"), QString(), 567, 567, 7950, 225, Qt::AlignHCenter, 9))
        .add(columnLabel("lblNum", "Numero documento", 0, 1247, 1928, Qt::AlignHCenter))
        .add(columnLabel("lblDataDoc", "Data documento", 2154, 1247, 1815))
        .add(columnLabel("lblTipo", "Tipo documento", 4195, 1247, 1814))
        .add(columnLabel("lblImporto", "Importo €", 6236, 1247, 2490))
        .add(mrptLine(QStringLiteral("Line1"), 0, 1701, 9000));
    mSetLegend(1800, 2041,
               {{QStringLiteral("Label4"), QLatin1String(kInvoiceLegend)},
                {QStringLiteral("Label5"), QStringLiteral("NOT CRED = NOTA DI CREDITO")},
                {QStringLiteral("Label6"), QStringLiteral("DDT = DOCUMENTO DI TRASPORTO")}},
               453, 8385, 1587);
    ReportSection &detail = m_report.detail;
    detail.height = 675;
    detail.add(columnField("txtNum", "I_Numero", 0, 226, 1928, true, Qt::AlignHCenter))
        .add(columnField("txtData", "A_Data", 2154, 227, 1815))
        .add(columnField("txtTipo", "A_Tipo", 4195, 227, 1814))
        .add(columnField("txtTotale", "A_Totale", 6236, 226, 2490));
}

void rptStatCliente::RunMe(const QString &strCodice, const QString &strNome)
{
    m_strCodice = strCodice;
    m_strNome = strNome;
    ReportDesigner::RunMe(m_strCommand);
}

bool rptStatCliente::mblnDataPhase(const QString &strDataMember)
{
    Q_UNUSED(strDataMember);
    QVariantList params;
    // Only the code goes into the statement; m_strNome is just printed, so the caller must pass a
    // matching pair.
    const QString sql = mstrStatClienteStatement(gintFiscalYear, m_strCodice, params);
    if (!mblnRunStatement(m_strCommand, sql, params))
        return false;
    m_report.setCaption(QStringLiteral("lblMessaggio"), QStringLiteral("Cliente:  ") + m_strNome);
    return true;
}
