/*
 * Fills a modal list from a posting results array and can pass that list on to a print preview.
 * RunMe stores the array in the window before running it, because formLoad builds everything from
 * that stored copy. Each array row becomes one tree row, whose first cell also carries a row key
 * and an icon key. The first array row alone decides the document kind named in the heading and
 * handed to the preview.
 */
#include "accounting/frmcontabilizzazioneesito.h"

#include "accounting/data/posting.h"
#include "accounting/frmstampacontabilizzazioneesito.h"
#include "ui/checklist.h"
#include "ui/twips.h"
#include "ui/wizardcontrols.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// The 16 x 16 row icons: a green tick ("ok") and a red cross ("error").
QIcon rowIcon(bool blnOk)
{
    QPixmap pm(16, 16);
    // A new pixmap has undefined contents, so it is cleared before drawing; otherwise stray pixels
    // would show around the strokes.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (blnOk) {
        p.setPen(QPen(QColor(0, 150, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF{QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)});
    } else {
        p.setPen(QPen(QColor(210, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
    }
    return QIcon(pm);
}

} // namespace

void frmContabilizzazioneEsito::RunMe(const DbRows &vntArrayDocumenti)
{
    frmContabilizzazioneEsito frm;
    frm.m_vntDocuments = vntArrayDocumenti;
    frm.runModal();
    // Lets events still queued when the dialog closes, such as repaints, run before the caller
    // goes on.
    QApplication::processEvents();
}

frmContabilizzazioneEsito::frmContabilizzazioneEsito()
{
    using namespace WizardControls;
    setObjectName(QStringLiteral("frmContabilizzazioneEsito"));
    setWindowTitle(QStringLiteral("Esito Contabilizzazione"));
    setFixedClientTwips(8820, 5685);
    lblMessaggio = new QLabel(QStringLiteral("Dettaglio esito contabilizzazione:"), this);
    lblMessaggio->setObjectName(QStringLiteral("lblMessaggio"));
    mPlaceTwips(lblMessaggio, 150, 120, 8505, 195);
    // Captions and widths pair by position, and formLoad supplies its cells in this same order.
    // Column 3, the total, is right-aligned here for the header and again on each row, since the
    // header item's alignment does not reach the rows.
    lvwMain = mNewReportList(this, "lvwMain",
                             {QStringLiteral("Numero"), QStringLiteral("Data"), QStringLiteral("Cliente"),
                              QString::fromUtf8("Importo Tot.  €"), QStringLiteral("Esito")},
                             {1000, 1200, 3000, 1300, 1500});
    lvwMain->setIconSize(QSize(16, 16));
    lvwMain->headerItem()->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    mPlaceTwips(lvwMain, 150, 450, 8505, 4515);
    cmdStampa = button(this, "cmdStampa", QStringLiteral("&Stampa"), 0, 0);
    mPlaceTwips(cmdStampa, 150, 5070, 1185, 465);
    cmdChiudi = button(this, "cmdChiudi", QStringLiteral("Chi&udi"), 0, 0);
    mPlaceTwips(cmdChiudi, 7470, 5070, 1185, 465);
    setCancelButton(cmdChiudi);
    setTabOrder(cmdChiudi, cmdStampa);
    setTabOrder(cmdStampa, lvwMain);
    connect(cmdStampa, &QPushButton::clicked, this, &frmContabilizzazioneEsito::cmdStampa_Click);
    connect(cmdChiudi, &QPushButton::clicked, this, &ModalDialog::mCancel);
}

void frmContabilizzazioneEsito::formLoad()
{
    // Leaving here skips mMarkLoaded too. An array with no rows does pass, and gives an empty
    // list.
    if (!m_vntDocuments.isArray())
        return;
    const QIcon ok = rowIcon(true), error = rowIcon(false);
    QList<QTreeWidgetItem *> items;
    for (int i = 0; i < m_vntDocuments.rowCount(); ++i) {
        // This one code drives both the result text and the icon, so the two cannot disagree.
        const int intCode = int(m_vntDocuments.number(pfResult, i));
        const bool blnOk = blnPostingSucceeded(intCode);
        auto *item = new QTreeWidgetItem(QStringList{m_vntDocuments.text(pfNumber, i), m_vntDocuments.text(pfDate, i),
                                                     m_vntDocuments.text(pfCustomer, i),
                                                     m_vntDocuments.text(pfTotal, i), mstrPostingResultText(intCode)});
        item->setData(0, Qt::UserRole, mstrPostingRowKey(m_vntDocuments.text(pfNumber, i)));
        // The icon is stored by name as well, because a QIcon cannot be asked which picture it
        // holds.
        item->setData(0, kIconKeyRole, blnOk ? QStringLiteral("ok") : QStringLiteral("error"));
        item->setIcon(0, blnOk ? ok : error);
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        items << item;
    }
    lvwMain->addTopLevelItems(items);
    // Anything but "VE" in the first row, or an empty array, gives the credit note wording. Twelve
    // rows starting with "VE" read "Dettaglio esito contabilizzazione fatture di vendita (12):".
    const bool blnInvoices = m_vntDocuments.rowCount() > 0 && m_vntDocuments.text(pfMovement, 0) == u"VE";
    lblMessaggio->setText(QStringLiteral("Dettaglio esito contabilizzazione %1 (%2):")
                              .arg(blnInvoices ? QStringLiteral("fatture di vendita")
                                               : QStringLiteral("note di credito clienti"))
                              .arg(lvwMain->topLevelItemCount()));
    mMarkLoaded();
}

QWidget *frmContabilizzazioneEsito::firstField()
{
    // Matches the head of the tab chain set in the constructor: close, print, list.
    return cmdChiudi;
}

void frmContabilizzazioneEsito::cmdStampa_Click()
{
    const QString strTipoDoc = m_vntDocuments.rowCount() > 0 ? m_vntDocuments.text(pfMovement, 0) : QString();
    // The preview receives the tree itself, so the texts and keys formLoad stored on the items
    // must stay in place.
    PrintPreviewWindow::instance<frmStampaContabilizzazioneEsito>()->RunMe(lvwMain, strTipoDoc, false);
}
