/*
 * Prints the quotes of the list as a run of cards. RunMe first copies the grid's cells, then sets
 * the period line and builds the document, for which mCard lays out one quote at a time from the
 * copied fields.
 */
#include "sales/quotes/frmstampalistpreventivi.h"

#include "core/pointer.h"
#include "ui/flexgrid.h"

namespace {

// Fields of a card, in the order of the grid columns 1 to 6.
enum ListField { lfNumber = 0, lfDate, lfCustomer, lfSubject, lfTotal, lfVat };

}  // namespace

frmStampaListPreventivi::frmStampaListPreventivi(QWidget *parent) : ListPreviewWindow(parent)
{
    setObjectName(QStringLiteral("frmStampaListPreventivi"));
    setWindowTitle(QStringLiteral("Anteprima di stampa - [Lista Preventivi]"));
    m_strDocName = QStringLiteral("Lista Preventivi");
    m_strPageTitle = QStringLiteral("LISTA PREVENTIVI");
    m_headerPlace = Qt::AlignHCenter;
    m_headerAlign = Qt::AlignHCenter | Qt::AlignBottom;
}

void frmStampaListPreventivi::RunMe(FlexGrid *objFlex, const QString &strPeriodo, bool blnPrint)
{
    HourglassScope hg;
    // Column 0, the identity, is left out, so a field's index is its grid column minus 1: the
    // customer in column 3 becomes field 2, lfCustomer. Changing this list means changing
    // ListField with it.
    mGatherRows(objFlex, {1, 2, 3, 4, 5, 6});
    m_lstHeaderLines = {QStringLiteral("Periodo: ") + strPeriodo};
    mBuildDocument(blnPrint);
}

PrintTable frmStampaListPreventivi::mCard(int intRow)
{
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignBottom;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignBottom;
    // The last column has no title, and its -1 stands for no field: it only fills the card's
    // width.
    return mStandardCard({{1500, centre, QStringLiteral("Numero"), lfNumber},
                          {2000, centre, QStringLiteral("Data"), lfDate},
                          {2000, centre, QStringLiteral("Totale  €"), lfTotal},
                          {4500, left, QStringLiteral("IVA"), lfVat},
                          {1000, Qt::AlignLeft | Qt::AlignTop, QString(), -1}},
                         intRow,
                         {{QStringLiteral("Oggetto"), lfSubject, 4, left},
                          {QStringLiteral("Cliente"), lfCustomer, 4, left}});
}
