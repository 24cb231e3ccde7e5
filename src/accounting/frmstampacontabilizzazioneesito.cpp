/*
 * Prints the outcome of a posting run from the rows of a tree list, one card per document. RunMe
 * gathers the rows, words the header line and starts the build, for which mCard supplies the
 * layout of a single row.
 */
#include "accounting/frmstampacontabilizzazioneesito.h"

#include "core/pointer.h"

#include <QTreeWidget>

namespace {

// Fields of a card: the item's text and its sub-items 1 to 4.
enum CardField { cfNumber = 0, cfDate, cfCustomer, cfTotal, cfResult };

} // namespace

frmStampaContabilizzazioneEsito::frmStampaContabilizzazioneEsito(QWidget *parent) : ListPreviewWindow(parent)
{
    setObjectName(QStringLiteral("frmStampaContabilizzazioneEsito"));
    m_strDocName = QStringLiteral("Esito Contabilizzazione");
    m_strPageTitle = QStringLiteral("ESITO CONTABILIZZAZIONE");
    setWindowTitle(QStringLiteral("Anteprima di stampa - [Esito Contabilizzazione]"));
}

void frmStampaContabilizzazioneEsito::RunMe(QTreeWidget *objListView, const QString &strTipoDoc, bool blnPrint)
{
    HourglassScope hg;
    // Gathers the fields up to cfResult, five per row. This has to precede the header line, which
    // takes its count from vntRows.
    mGatherListRows(objListView, cfResult);
    // A list without items stores neither the count nor the movement.
    QString strCount, strMovement;
    if (vntRows.isArray()) {
        strCount = QString::number(vntRows.rowCount());
        strMovement = strTipoDoc;
    }
    // "VE" selects the sales invoices. Twelve of them give "Dettaglio esito contabilizzazione
    // fatture di vendita: 12".
    m_lstHeaderLines = {QStringLiteral("Dettaglio esito contabilizzazione ")
                        + (strMovement == u"VE" ? QStringLiteral("fatture di vendita")
                                                : QStringLiteral("note di credito clienti"))
                        + QStringLiteral(": ") + strCount};
    mBuildDocument(blnPrint, true);
}

PrintTable frmStampaContabilizzazioneEsito::mCard(int intRow)
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignVCenter;
    // The field numbers are positions in the gathered row. The result is no column of its own but
    // a span of three, 2000 + 6000 + 2000 = 10000 wide under date, customer and total.
    return mStandardCard({{1200, left, QStringLiteral("Numero"), cfNumber},
                          {2000, left, QStringLiteral("Data"), cfDate},
                          {6000, centre, QStringLiteral("Cliente"), cfCustomer},
                          {2000, left, QString::fromUtf8("Importo Tot.  €"), cfTotal}},
                         intRow, {{QStringLiteral("Esito"), cfResult, 3, centre}});
}
