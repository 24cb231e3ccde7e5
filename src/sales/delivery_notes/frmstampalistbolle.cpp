/*
 * Prints the notes shown in the register as cards, taking them from the grid and not from the
 * database. RunMe gathers four grid columns, sets the period line and starts the build; mCard
 * shapes the card of one row.
 */
#include "sales/delivery_notes/frmstampalistbolle.h"

#include "core/pointer.h"
#include "sales/delivery_notes/data/deliverynoteregister.h"
#include "ui/flexgrid.h"

namespace {

// Fields of a card, in the order of the register's columns 1, 2, 4 and 5.
enum ListField { lfNumber = 0, lfDate, lfCustomer, lfStatus };

}  // namespace

frmStampaListBolle::frmStampaListBolle(QWidget *parent) : ListPreviewWindow(parent)
{
    setObjectName(QStringLiteral("frmStampaListBolle"));
    setWindowTitle(QStringLiteral("Anteprima di stampa - [Lista DDT]"));
    m_strDocName = QStringLiteral("Lista DDT");
    m_strPageTitle = QStringLiteral("LISTA DOCUMENTI DI TRASPORTO");
}

void frmStampaListBolle::RunMe(FlexGrid *objFlex, const QString &strPeriodo, bool blnPrint)
{
    HourglassScope hg;
    // The order matches ListField: lfCustomer is 2 and finds grid column 4. The reason, column 3,
    // is left out.
    mGatherRows(objFlex, {1, 2, 4, 5});
    m_lstHeaderLines = {QStringLiteral("Periodo: ") + strPeriodo};
    mBuildDocument(blnPrint);
}

PrintTable frmStampaListBolle::mCard(int intRow)
{
    const Qt::Alignment centre = Qt::AlignCenter;
    PrintTable t = mStandardCard({{1500, centre, QStringLiteral("Numero"), lfNumber},
                                  {2000, centre, QStringLiteral("Data"), lfDate},
                                  {3000, centre, QStringLiteral("Stato"), -1},
                                  {5500, Qt::AlignLeft | Qt::AlignTop, QString(), -1}},
                                 intRow,
                                 {{QStringLiteral("Cliente"), lfCustomer, 3, Qt::AlignLeft | Qt::AlignVCenter}});
    // The state has -1 for its field above because the gathered text is a code; its wording is put
    // in once the card exists.
    t.setText(2, 3, mstrDdtStatusText(vntRows.text(lfStatus, intRow)));
    return t;
}
