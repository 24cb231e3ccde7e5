#include "accounting/frmstampalistprimanota.h"

#include "core/pointer.h"
#include "ui/flexgrid.h"

namespace {

// Fields of a card, in the order of the grid columns 6 to 10.
enum ListField { lfNumber = 0, lfDate, lfReason, lfProtocol, lfTotal };

} // namespace

frmStampaListPrimaNota::frmStampaListPrimaNota(QWidget *parent) : ListPreviewWindow(parent)
{
    setObjectName(QStringLiteral("frmStampaListPrimaNota"));
    m_strDocName = QStringLiteral("Lista Registrazioni Prima Nota");
    m_strPageTitle = QStringLiteral("LISTA REGISTRAZIONI PRIMA NOTA");
    setWindowTitle(QStringLiteral("Anteprima di stampa - [") + m_strDocName + QLatin1Char(']'));
    setPdfTitle(m_strDocName);
}

void frmStampaListPrimaNota::RunMe(FlexGrid *objFlex, const QString &strPeriodo, const QString &strTotale,
                                   bool blnPrint)
{
    HourglassScope hg;
    mGatherRows(objFlex, {6, 7, 8, 9, 10});
    m_strTotale = strTotale;
    m_lstHeaderLines = {QStringLiteral("Periodo: ") + strPeriodo};
    mBuildDocument(blnPrint);
}

PrintTable frmStampaListPrimaNota::mCard(int intRow)
{
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignTop;
    return mStandardCard({{1200, centre, QStringLiteral("Num. Reg."), lfNumber},
                          {1200, centre, QStringLiteral("Data Reg."), lfDate},
                          {6000, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Causale Contabile"), lfReason},
                          {1200, centre, QStringLiteral("Protocollo"), lfProtocol},
                          {1500, centre, QStringLiteral("Totale Reg."), lfTotal}},
                         intRow, QList<ListCardSpan>{});
}

void frmStampaListPrimaNota::PrintListTotals()
{
    mPrintTotals({{QStringLiteral("Totale  €:"), m_strTotale}}, 1000, 2000, Qt::AlignRight | Qt::AlignBottom);
}
