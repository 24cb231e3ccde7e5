/*
 * Lets the user tick delivery notes of one customer for an invoice and returns their numbers.
 * RunMe fills the fields and runs the window; formLoad then has FillDdtList read the notes for the
 * invoice's date, handing over the numbers to exclude. cmdOK_Click gathers the ticked numbers in
 * m_strOut, which RunMe passes on once the window has closed.
 */
#include "sales/invoices/frmlistsearchbollecliente.h"

#include "core/messages.h"
#include "core/pointer.h"
#include "core/session.h"
#include "core/sharedroutines.h"
#include "sales/invoices/data/deferredinvoicestore.h"
#include "ui/checklist.h"
#include "ui/wizardcontrols.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {
using namespace WizardControls;
} // namespace

int frmListSearchBolleCliente::RunMe(const QString &strCodCliente, const QString &strRagSocCliente,
                                     const QString &strGiorno, const QString &strMese, const QString &strAnno,
                                     qint64 lngNumFattura, const QString &strNumeriIn, QString &strNumeriOut)
{
    frmListSearchBolleCliente frm;
    frm.m_strCodCliente = strCodCliente;
    frm.m_strRagSoc = strRagSocCliente;
    frm.m_strGiorno = strGiorno;
    frm.m_strMese = strMese;
    frm.m_strAnno = strAnno;
    frm.m_lngNumFattura = lngNumFattura;
    // A blank list becomes "-1", so FillDdtList then excludes the single number -1.
    frm.m_strNumeriIn = strNumeriIn.trimmed().isEmpty() ? QStringLiteral("-1") : strNumeriIn;
    const int r = frm.runModal();
    // Any result but -1 gives the caller an empty text, whatever was ticked.
    strNumeriOut = r == -1 ? frm.m_strOut : QString();
    return r;
}

// Only builds the controls: the customer and the date are not known yet, because RunMe sets them
// after construction. What depends on them waits for formLoad.
frmListSearchBolleCliente::frmListSearchBolleCliente()
{
    setObjectName(QStringLiteral("frmListSearchBolleCliente"));
    setWindowTitle(QStringLiteral("Lista DDT"));
    setGateText(QStringLiteral("Focus"));
    setFixedSize(420, 330);
    label(this, QStringLiteral("Cliente:"), 10, 10, 60, "lblTipo");
    lblCliente = label(this, QString(), 72, 10, 330, "lblCliente");
    label(this, QStringLiteral("Seleziona i DDT:"), 10, 34, 200, "Label1");
    lvwMain = mNewReportList(this, "lvwMain",
                             {QStringLiteral("Numero"), QStringLiteral("Data"), QStringLiteral("Causale")},
                             {1300, 1500, 2800});
    lvwMain->setGeometry(10, 56, 400, 200);
    lblSelezionaDDT = label(this, QStringLiteral("F4 - Seleziona\\Deseleziona"), 10, 262, 200, "lblSelezionaDDT");
    QFont bold = lblSelezionaDDT->font();
    bold.setBold(true);
    lblSelezionaDDT->setFont(bold);
    lblSelezionaDDT->setToolTip(QStringLiteral("Seleziona\\Deseleziona DDT"));
    cmdTutti = button(this, "cmdTutti", QStringLiteral("F3 - &Tutti"), 10, 290, 100);
    cmdTutti->setToolTip(QStringLiteral("Seleziona\\Deseleziona Tutti"));
    cmdOK = button(this, "cmdOK", QStringLiteral("F2 - &OK"), 200, 290, 100);
    cmdChiudi = button(this, "cmdChiudi", QStringLiteral("ESC - Chi&udi"), 310, 290, 100);
    setCancelButton(cmdChiudi);
    setDefaultButton(cmdOK);
    connect(cmdTutti, &QPushButton::clicked, this, &frmListSearchBolleCliente::cmdTutti_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmListSearchBolleCliente::cmdOK_Click);
    connect(cmdChiudi, &QPushButton::clicked, this, [this] {
        // Closing by this button drops any earlier selection before the window ends.
        m_strOut.clear();
        mCancel();
    });
}

void frmListSearchBolleCliente::formLoad()
{
    mMarkLoaded();
    lblCliente->setText(QLatin1Char(' ') + m_strRagSoc);
    FillDdtList();
}

QWidget *frmListSearchBolleCliente::firstField()
{
    // A disabled list cannot take the focus, so it goes to the close button when there is nothing
    // to pick.
    return lvwMain->isEnabled() ? static_cast<QWidget *>(lvwMain) : cmdChiudi;
}

void frmListSearchBolleCliente::FillDdtList()
{
    const QDate datInvoice = mdatFromParts(m_strGiorno, m_strMese, m_strAnno);
    // Without a valid date nothing is read, and the list and the buttons stay as they were.
    if (!datInvoice.isValid()) {
        mintShowMessage(160);
        return;
    }
    DeliveryNoteListResult res;
    {
        HourglassScope hourglass;
        QList<qint64> excluded;
        // Empty parts are skipped and blanks trimmed: "12, 15,,18" excludes 12, 15 and 18.
        for (const QString &s : m_strNumeriIn.split(QLatin1Char(','), Qt::SkipEmptyParts))
            excluded << s.trimmed().toLongLong();
        res = DeferredInvoiceStore::pickableNotes(m_strCodCliente.trimmed().toLongLong(),
                                                  currentSession().intFiscalYear, datInvoice, m_lngNumFattura,
                                                  excluded);
        // A failure does not return: the code goes on to clear the list, and as the status is not
        // Found the buttons end up disabled.
        if (res.status == DeferredStatus::Failed) {
            mSetPointerNormal();
            mShowDbError(res.error);
        }
    }
    lvwMain->clear();
    // The buttons follow what the read found, also when no note is dated
    // up to the invoice.
    const bool blnAny = res.status == DeferredStatus::Found && res.intRead > 0;
    // The number must stay in the first column, since cmdOK_Click reads it back from there.
    for (const DeliveryNoteEntry &n : res.notes)
        lvwMain->addTopLevelItem(mNewCheckRow({QString::number(n.number), n.dateText(), n.reason}));
    lvwMain->setEnabled(blnAny);
    lblSelezionaDDT->setVisible(blnAny);
    cmdTutti->setEnabled(blnAny);
    cmdOK->setEnabled(blnAny);
}

void frmListSearchBolleCliente::formKeyDown(QKeyEvent *e)
{
    // Keys with a modifier are left alone, so Alt+F4 is not taken for the F4 that ticks a row.
    if (e->modifiers() != Qt::NoModifier)
        return;
    switch (e->key()) {
    case Qt::Key_F2:
        // Going through the button keeps key and mouse on the same path.
        if (cmdOK->isEnabled())
            cmdOK->click();
        break;
    case Qt::Key_F3:
        if (cmdTutti->isEnabled())
            cmdTutti->click();
        break;
    case Qt::Key_F4:
        // The current item can be null in an empty list, and a row that is current but not
        // selected is not toggled.
        if (QTreeWidgetItem *item = lvwMain->currentItem(); item && item->isSelected())
            item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        break;
    default:
        break;
    }
}

void frmListSearchBolleCliente::cmdTutti_Click()
{
    // The tag names what the next click does: "sel" ticks all rows and turns into "desel", the
    // click after that unticks them and turns it back. Ticks set by hand do not change it.
    const bool blnTick = m_strTuttiTag == QLatin1String("sel");
    mCheckAllRows(lvwMain, blnTick);
    m_strTuttiTag = blnTick ? QStringLiteral("desel") : QStringLiteral("sel");
}

void frmListSearchBolleCliente::cmdOK_Click()
{
    QString strOut;
    // Each number is followed by a null character, the last one too: ticking 12 and 15 gives "12",
    // null, "15", null. A reader that splits the text there gets an empty last part.
    for (const QTreeWidgetItem *item : mlstCheckedRows(lvwMain))
        strOut += item->text(0) + QChar(0);
    // With nothing ticked the window stays open and the focus returns to the list.
    if (strOut.isEmpty()) {
        mintShowMessage(187);
        if (lvwMain->isEnabled())
            lvwMain->setFocus();
        return;
    }
    // Stored before confirming, because RunMe reads it as soon as the modal run ends.
    m_strOut = strOut;
    mConfirm();
}
