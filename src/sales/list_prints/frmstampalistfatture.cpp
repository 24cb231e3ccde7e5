/*
 * Prints the invoice list and the credit-note list through one window class that differs only by
 * its configuration. RunMe gathers the configured columns from the caller's grid, keeps the totals
 * and the period line, and then has the document built. The card layout and the totals block are
 * supplied as overrides of the preview base class. After gathering, fields are addressed by their
 * ListField position, no longer by grid column.
 */
#include "sales/list_prints/frmstampalistfatture.h"

#include "core/pointer.h"
#include "ui/flexgrid.h"

namespace {

// Fields of a card.
enum ListField { lfNumber = 0, lfDate, lfCustomer, lfTaxable, lfVat, lfTotal };

// The values index the configs array below, so both must keep the same order.
enum SalesList { slInvoices = 0, slCreditNotes };

// The two lists: the credit-note grid has no kind column, so every field
// after the date comes from one column further left; its reason (column 3)
// is never read.
const SalesListConfig &salesListConfig(SalesList list)
{
    // Each column list is in ListField order: entry lfCustomer is grid column 5 for invoices and 4
    // for credit notes.
    static const SalesListConfig configs[] = {
        {"frmStampaListFatture", {1, 2, 5, 6, 7, 8}, QStringLiteral("Lista Fatture di Vendita"),
         QStringLiteral("LISTA FATTURE DI VENDITA")},
        {"frmStampaListNoteCredito", {1, 2, 4, 5, 6, 7}, QStringLiteral("Lista Note di Credito"),
         QStringLiteral("LISTA NOTE DI CREDITO")},
    };
    return configs[list];
}

}  // namespace

SalesListPreviewWindow::SalesListPreviewWindow(const SalesListConfig &config, QWidget *parent)
    : ListPreviewWindow(parent), m_gridCols(config.gridCols)
{
    setObjectName(QLatin1String(config.objectName));
    // Set before the window title, which is built from it.
    m_strDocName = config.docName;
    m_strPageTitle = config.pageTitle;
    m_headerPlace = Qt::AlignHCenter;
    m_headerAlign = Qt::AlignHCenter | Qt::AlignBottom;
    setWindowTitle(QStringLiteral("Anteprima di stampa - [") + m_strDocName + QLatin1Char(']'));
}

// Rows, totals and header line must all be in place before mBuildDocument, the last step. The
// totals are not added up here, so they do not depend on the rows gathered.
void SalesListPreviewWindow::RunMe(FlexGrid *objFlex, const QString &strPeriodo, const QString &strImponibile,
                                   const QString &strIva, const QString &strTotale, bool blnPrint)
{
    HourglassScope hg;
    mGatherRows(objFlex, m_gridCols);
    m_strImponibile = strImponibile;
    m_strIva = strIva;
    m_strTotale = strTotale;
    m_lstHeaderLines = {QStringLiteral("Periodo: ") + strPeriodo};
    mBuildDocument(blnPrint);
}

// The list with partial totals uses this layout too, so a change here alters both prints. The
// customer has no column because it gets a row of its own. The last column has no title and field
// -1, which matches no ListField value.
QList<ListCardColumn> mlstSalesCardColumns()
{
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignBottom;
    return {{1500, centre, QStringLiteral("Numero"), lfNumber},
            {2000, centre, QStringLiteral("Data"), lfDate},
            {2000, centre, QStringLiteral("Imponibile  €"), lfTaxable},
            {2000, centre, QStringLiteral("IVA  €"), lfVat},
            {2000, centre, QStringLiteral("Totale  €"), lfTotal},
            {1500, Qt::AlignLeft | Qt::AlignTop, QString(), -1}};
}

QList<ListCardSpan> mlstSalesCardSpans()
{
    return {{QStringLiteral("Cliente"), lfCustomer, 5, Qt::AlignLeft | Qt::AlignBottom}};
}

PrintTable SalesListPreviewWindow::mCard(int intRow)
{
    return mStandardCard(mlstSalesCardColumns(), intRow, mlstSalesCardSpans());
}

// Shows the texts stored by RunMe, so they have to be set before the document is built.
void SalesListPreviewWindow::PrintListTotals()
{
    mPrintTotalsGrid({{QStringLiteral("Imponibile totale  €:"), m_strImponibile},
                      {QStringLiteral("Iva totale  €:"), m_strIva},
                      {QStringLiteral("Totale  €:"), m_strTotale}},
                     1800, 2000);
}

// The two derived windows only choose a configuration. A further list needs a SalesList value, its
// entry in configs and a class like this one.
frmStampaListFatture::frmStampaListFatture(QWidget *parent)
    : SalesListPreviewWindow(salesListConfig(slInvoices), parent)
{
}

frmStampaListNoteCredito::frmStampaListNoteCredito(QWidget *parent)
    : SalesListPreviewWindow(salesListConfig(slCreditNotes), parent)
{
}
