/*
 * Prints a list from a grid, one card per row, followed by a total that the caller supplies. A
 * ListPrintLayout says which grid columns are gathered and how they are captioned, either the
 * journal's own or one read from a map. RunMe stores the layout and the texts before it starts the
 * build, because mCard and PrintListTotals read them from the members.
 */
#include "accounting/frmstampalistprimanota.h"

#include "core/pointer.h"
#include "ui/flexgrid.h"

namespace {

// Fields of a card, in the order of the grid columns 6 to 10.
enum ListField { lfNumber = 0, lfDate, lfReason, lfProtocol, lfTotal };

// Shared by the constructor and RunMe, as each run may bring a layout with another document name.
void applyTitles(frmStampaListPrimaNota *w, const ListPrintLayout &layout)
{
    w->setWindowTitle(QStringLiteral("Anteprima di stampa - [") + layout.strDocName + QLatin1Char(']'));
}

} // namespace

ListPrintLayout ListPrintLayout::journal()
{
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignTop;
    ListPrintLayout l;
    // The last value of each entry is a position in the gathered row, not a grid column: lfTotal
    // is 4 and stands for grid column 10. The order must follow lstGridCols, left here at its
    // default.
    l.lstCards = {{1200, centre, QStringLiteral("Num. Reg."), lfNumber},
                  {1200, centre, QStringLiteral("Data Reg."), lfDate},
                  {6000, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Causale Contabile"), lfReason},
                  {1200, centre, QStringLiteral("Protocollo"), lfProtocol},
                  {1500, centre, QStringLiteral("Totale Reg."), lfTotal}};
    return l;
}

ListPrintLayout ListPrintLayout::fromMap(const QVariantMap &map)
{
    ListPrintLayout l;
    // A new layout starts with columns 6 to 10; without the clear, the map's columns would be
    // added behind them.
    l.lstGridCols.clear();
    const QVariantList cols = map.value(QStringLiteral("columns")).toList();
    const QStringList captions = map.value(QStringLiteral("captions")).toStringList();
    const QVariantList widths = map.value(QStringLiteral("widths")).toList();
    const QVariantList left = map.value(QStringLiteral("left")).toList();
    // "columns" sets the number of fields; a missing caption becomes empty and a missing width 0.
    // With columns {2, 5} and left {1}, field 0 is grid column 2, centred, and field 1 is grid
    // column 5, aligned left.
    for (int i = 0; i < cols.size(); ++i) {
        l.lstGridCols << cols.at(i).toInt();
        l.lstCards.append({widths.value(i).toDouble(),
                           left.contains(i) ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignHCenter | Qt::AlignTop,
                           captions.value(i), i});
    }
    // Both keys belong in the map: an absent one gives an empty text, not the journal's default.
    l.strTitle = map.value(QStringLiteral("title")).toString();
    l.strDocName = map.value(QStringLiteral("document")).toString();
    return l;
}

frmStampaListPrimaNota::frmStampaListPrimaNota(QWidget *parent) : ListPreviewWindow(parent)
{
    setObjectName(QStringLiteral("frmStampaListPrimaNota"));
    // m_layout already holds the journal layout here, since member initialisers run before the
    // constructor's body.
    m_strDocName = m_layout.strDocName;
    m_strPageTitle = m_layout.strTitle;
    applyTitles(this, m_layout);
    setPdfTitle(m_strDocName);
}

void frmStampaListPrimaNota::RunMe(FlexGrid *objFlex, const QString &strPeriodo, const QString &strTotale,
                                   bool blnPrint, const ListPrintLayout &layout)
{
    HourglassScope hg;
    m_layout = layout;
    m_strDocName = layout.strDocName;
    m_strPageTitle = layout.strTitle;
    applyTitles(this, layout);
    setPdfTitle(m_strDocName);
    // Uses the columns of the layout just stored, so that the field numbers in mCard fit the
    // gathered rows.
    mGatherRows(objFlex, layout.lstGridCols);
    m_strTotale = strTotale;
    m_lstHeaderLines = {QStringLiteral("Periodo: ") + strPeriodo};
    mBuildDocument(blnPrint);
}

PrintTable frmStampaListPrimaNota::mCard(int intRow)
{
    return mStandardCard(m_layout.lstCards, intRow, QList<ListCardSpan>{});
}

void frmStampaListPrimaNota::PrintListTotals()
{
    // Printed as received; the total is not added up from the rows.
    mPrintTotals({{QStringLiteral("Totale  €:"), m_strTotale}}, 1000, 2000, Qt::AlignRight | Qt::AlignBottom);
}
