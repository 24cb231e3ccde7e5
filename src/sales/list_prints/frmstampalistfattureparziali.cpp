#include "sales/list_prints/frmstampalistfattureparziali.h"

#include "core/globals.h"
#include "core/pointer.h"
#include "sales/list_prints/data/invoicelistrows.h"
#include "sales/list_prints/frmstampalistfatture.h"
#include "ui/flexgrid.h"

#include <QCoreApplication>

frmStampaListFattureParziali::frmStampaListFattureParziali(QWidget *parent) : ListPreviewWindow(parent)
{
    setObjectName(QStringLiteral("frmStampaListFattureParziali"));
    m_strDocName = QStringLiteral("Lista Fatture di Vendita con Parziali");
    m_strPageTitle = QStringLiteral("LISTA FATTURE DI VENDITA CON PARZIALI");
    m_headerAlign = Qt::AlignHCenter | Qt::AlignBottom;
    setWindowTitle(QStringLiteral("Anteprima di stampa - [") + m_strDocName + QLatin1Char(']'));
    m_partials.dblLimit = 14700;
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
    // The grid gets back the state it had on every way out.
    QPointer<FlexGrid> grid(objFlex);
    const bool blnGridEnabled = grid && grid->isEnabled();
    if (grid) {
        grid->setEnabled(false);
        QCoreApplication::processEvents();
    }
    struct Restore
    {
        QPointer<FlexGrid> &grid;
        bool enabled;
        ~Restore()
        {
            if (grid)
                grid->setEnabled(enabled);
        }
    } restore{grid, blnGridEnabled};

    HourglassScope hg;
    m_lngPeriodo = lngPeriodo;
    m_strPeriodo = strPeriodo;
    DbRows rows;
    DbError err;
    if (!mblnReadInvoiceList(gintFiscalYear, lngPeriodo, rows, err)) {
        mShowDbError(err);
        if (!isVisible())
            Unload();
        return;
    }
    vntRows = rows;
    m_strQuarter.clear();
    if (lngPeriodo == 0 && vntRows.rowCount() > 0)
        m_strQuarter = mstrQuarterLabel(mintQuarterOfMonth(vntRows.text(ilfMonth, 0)));
    mSetHeaderLine();
    mBuildDocument(blnPrint);
}

void frmStampaListFattureParziali::mSetHeaderLine()
{
    QString line = QStringLiteral("Periodo: ") + m_strPeriodo;
    if (!m_strQuarter.trimmed().isEmpty())
        line += QStringLiteral("  -  ") + m_strQuarter;
    m_lstHeaderLines = {line};
}

PrintTable frmStampaListFattureParziali::mCard(int intRow)
{
    return mStandardCard(mlstSalesCardColumns(), intRow, mlstSalesCardSpans());
}

bool frmStampaListFattureParziali::mblnGroupBreak(int intPrevRow, int intRow)
{
    if (m_lngPeriodo != 0)
        return false;
    const QString month = vntRows.text(ilfMonth, intRow);
    if (!mblnQuarterChange(vntRows.text(ilfMonth, intPrevRow), month))
        return false;
    m_strQuarter = mstrQuarterLabel(mintQuarterOfMonth(month));
    mSetHeaderLine();
    return true;
}
