/*
 * Prints the invoices of a period with partial totals, from rows it reads itself. RunMe reads the
 * rows, works out the first quarter caption, sets the page header and builds the document. The
 * group-break override later compares neighbouring rows and changes the header whenever a new
 * quarter begins. Period code, rows and caption are therefore shared state that must be set before
 * building starts.
 */
#include "sales/list_prints/frmstampalistfattureparziali.h"

#include "core/globals.h"
#include "core/pointer.h"
#include "sales/list_prints/data/invoicelistrows.h"
#include "sales/list_prints/frmstampalistfatture.h"
#include "ui/flexgrid.h"


frmStampaListFattureParziali::frmStampaListFattureParziali(QWidget *parent) : ListPreviewWindow(parent)
{
    setObjectName(QStringLiteral("frmStampaListFattureParziali"));
    m_strDocName = QStringLiteral("Lista Fatture di Vendita con Parziali");
    m_strPageTitle = QStringLiteral("LISTA FATTURE DI VENDITA CON PARZIALI");
    m_headerPlace = Qt::AlignHCenter;
    m_headerAlign = Qt::AlignHCenter | Qt::AlignBottom;
    setWindowTitle(QStringLiteral("Anteprima di stampa - [") + m_strDocName + QLatin1Char(']'));
    m_partials.dblLimit = 14700;
    // The summed fields and both label lists run in parallel: the second entry of each is the VAT.
    m_partials.lstSumFields = {ilfTaxable, ilfVat, ilfTotal};
    m_partials.lstPartialLabels = {QStringLiteral("Imponibile Parz.  €:"), QStringLiteral("Iva Parz.  €:"),
                                   QStringLiteral("Totale Parz.  €:")};
    m_partials.lstGrandLabels = {QStringLiteral("Imponibile Tot.  €:"), QStringLiteral("Iva Tot.  €:"),
                                 QStringLiteral("Totale  €:")};
    m_partials.lstWidths = {1600, 2400, 1100, 2400, 1300, 2400};
}

void frmStampaListFattureParziali::RunMe(int lngPeriodo, const QString &strPeriodo, bool blnPrint,
                                         FlexGrid *objFlex)
{
    // Tied to the scope, so the early return after a failed read gives the grid back its state as
    // well.
    CallerGridDisabled gridDisabled(objFlex);
    HourglassScope hg;
    m_lngPeriodo = lngPeriodo;
    m_strPeriodo = strPeriodo;
    DbRows rows;
    DbError err;
    if (!mblnReadInvoiceList(gintFiscalYear, lngPeriodo, rows, err)) {
        mShowDbError(err);
        // A window already on screen stays open after a failed read; one not visible is unloaded.
        if (!isVisible())
            Unload();
        return;
    }
    vntRows = rows;
    // Needs vntRows filled and must come before the header line that shows it. Previous row -1
    // asks for the quarter of row 0; the caption is empty for periods other than the whole year.
    m_strQuarter = mstrQuarterCaptionAt(lngPeriodo, vntRows, ilfMonth, -1, 0);
    mSetHeaderLine();
    mBuildDocument(blnPrint);
}

void frmStampaListFattureParziali::mSetHeaderLine() { mSetPeriodHeader(m_strPeriodo, m_strQuarter); }

PrintTable frmStampaListFattureParziali::mCard(int intRow)
{
    // The shared card picks fields by number, so the first six columns of the invoice statement
    // must stay number, date, customer, taxable, VAT, total.
    return mStandardCard(mlstSalesCardColumns(), intRow, mlstSalesCardSpans());
}

// The caption serves as both answer and text: month "4" after "3" gives "2° Trimestre" and a
// break, "3" after "1" gives an empty text and none. The header is replaced before true is
// returned, so that it already names the new quarter when the break is acted on.
bool frmStampaListFattureParziali::mblnGroupBreak(int intPrevRow, int intRow)
{
    const QString caption = mstrQuarterCaptionAt(m_lngPeriodo, vntRows, ilfMonth, intPrevRow, intRow);
    if (caption.isEmpty())
        return false;
    m_strQuarter = caption;
    mSetHeaderLine();
    return true;
}
