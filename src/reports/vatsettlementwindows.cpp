/*
 * Asks for a quarter or a month and prints its VAT settlement. The dialog yields three texts, the
 * type, the period's text and its number, which the report's RunMe takes in the same order. That
 * RunMe stores them and passes mRunReport a loader that reads the rows and computes m_totals;
 * PrintBody then prints from m_totals alone. The type is compared as text, so the dialog's
 * "TRIMESTRALE" and isQuarterly must agree.
 */
#include "reports/vatsettlementwindows.h"

#include "core/amounts.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/pointer.h"
#include "ui/documentlistwindow.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Case does not matter, and any text other than this one counts as monthly in the header line.
bool isQuarterly(const QString &strTipo) { return strTipo.toUpper() == QLatin1String("TRIMESTRALE"); }

}  // namespace

// ---------------------------------------------------------------------------

frmSelLiquidazioneIva::frmSelLiquidazioneIva()
{
    setObjectName(QStringLiteral("frmSelLiquidazioneIva"));
    setWindowTitle(QStringLiteral("Liquidazione Iva"));
    setFixedClientTwips(4005, 2700);

    auto *fraTipo = new QGroupBox(QStringLiteral("Tipo"), this);
    fraTipo->setObjectName(QStringLiteral("fraTipo"));
    mPlaceTwips(fraTipo, 120, 60, 3765, 1095);
    const char *captions[2] = {"&Trimestrale", "&Mensile"};
    for (int i = 0; i < 2; ++i) {
        optTipo[i] = new QRadioButton(QString::fromLatin1(captions[i]), fraTipo);
        optTipo[i]->setObjectName(QStringLiteral("optTipo_%1").arg(i));
        mPlaceTwips(optTipo[i], i == 0 ? 420 : 2400, 420, 1215, 345);
        // clicked comes from the user and not from setChecked, so checking optTipo[0] below fills
        // no list; formLoad does that first fill. Index i, 0 for quarters and 1 for months, is
        // what optTipo_Click chooses by.
        connect(optTipo[i], &QRadioButton::clicked, this, [this, i] { optTipo_Click(i); });
    }
    optTipo[0]->setChecked(true);

    auto *lblPeriodo = new QLabel(QStringLiteral("Periodo:"), this);
    mPlaceTwips(lblPeriodo, 150, 1440, 585, 195);
    cmbPeriodo = new QComboBox(this);
    cmbPeriodo->setObjectName(QStringLiteral("cmbPeriodo"));
    cmbPeriodo->setEditable(false);
    mPlaceTwips(cmbPeriodo, 870, 1410, 3015, 315);

    // The etched separator: a grey line over a white one.
    auto *Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    mPlaceTwips(Line1, 60, 2010, 3900, 30);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    mPlaceTwips(cmdOK, 1260, 2190, 1245, 375);
    cmdAnnulla = new QPushButton(QStringLiteral("Ann&ulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    mPlaceTwips(cmdAnnulla, 2640, 2190, 1245, 375);
    setDefaultButton(cmdOK);
    setCancelButton(cmdAnnulla);

    setTabOrder(optTipo[0], optTipo[1]);
    setTabOrder(optTipo[1], cmbPeriodo);
    setTabOrder(cmbPeriodo, cmdOK);
    setTabOrder(cmdOK, cmdAnnulla);

    connect(cmdOK, &QPushButton::clicked, this, &frmSelLiquidazioneIva::cmdOK_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &ModalDialog::mCancel);
}

int frmSelLiquidazioneIva::RunMe(QString &strTipo, QString &strPeriodo, QString &strCodPeriodo)
{
    frmSelLiquidazioneIva frm;
    const int r = frm.runModal();
    // frm ends with this function, so the results are copied out; any return but -1 blanks all
    // three, whatever the caller's strings held before.
    strTipo = r == -1 ? frm.m_strTipo : QString();
    strPeriodo = r == -1 ? frm.m_strPeriodo : QString();
    strCodPeriodo = r == -1 ? frm.m_strCodPeriodo : QString();
    return r;
}

void frmSelLiquidazioneIva::formLoad() { optTipo_Click(0); }

void frmSelLiquidazioneIva::optTipo_Click(int intIndex)
{
    HourglassScope hg;
    setEnabled(false);
    cmbPeriodo->clear();
    // The lists' quarters (-10 to -13) or months (1 to 12), each by its
    // number in the year.
    for (const DocumentPeriod &p : mlstDocumentPeriods(false, true, false)) {
        // Quarter codes run downwards: -9 - (-10) = 1 and -9 - (-13) = 4. Months are stored as
        // they are; what falls in neither range is skipped.
        if (intIndex == 0 && p.lngPeriodo <= -10)
            cmbPeriodo->addItem(p.strText, -9 - p.lngPeriodo);
        else if (intIndex == 1 && p.lngPeriodo >= 1)
            cmbPeriodo->addItem(p.strText, p.lngPeriodo);
    }
    // Adding to an empty QComboBox selects its first item, so the selection is cleared: the user
    // must choose, and cmdOK_Click tests for this -1.
    cmbPeriodo->setCurrentIndex(-1);
    setEnabled(true);
}

void frmSelLiquidazioneIva::cmdOK_Click()
{
    // Without a chosen period the dialog stays open, with nothing stored.
    if (cmbPeriodo->currentIndex() < 0) {
        mintShowMessage(286);
        cmbPeriodo->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_strTipo = optTipo[0]->isChecked() ? QStringLiteral("TRIMESTRALE") : QStringLiteral("MENSILE");
    m_strPeriodo = cmbPeriodo->currentText();
    // The number kept as item data, not the row in the list: the second quarter, listed as -11,
    // gives "2".
    m_strCodPeriodo = QString::number(cmbPeriodo->currentData().toInt());
    mConfirm();
}

// ---------------------------------------------------------------------------

frmStampaLiquidazioneIva::frmStampaLiquidazioneIva(QWidget *parent) : ReportPreviewWindow(parent)
{
    setObjectName(QStringLiteral("frmStampaLiquidazioneIva"));
    m_strDocName = QStringLiteral("Liquidazione Iva");
    setWindowTitle(QStringLiteral("Anteprima di stampa - [") + m_strDocName + QLatin1Char(']'));
    m_headerAlign = Qt::AlignHCenter | Qt::AlignBottom;
    m_dblHeaderTopGap = 500;
}

void frmStampaLiquidazioneIva::RunMe(const QString &strTipo, const QString &strPeriodo,
                                     const QString &strCodPeriodo, bool blnPrint)
{
    // Stored before mRunReport, whose loader reads the type and the number from the members.
    m_strTipo = strTipo;
    m_strPeriodo = strPeriodo;
    m_strCodPeriodo = strCodPeriodo;
    m_strPageTitle = QStringLiteral("LIQUIDAZIONE IVA ") + strTipo.toUpper();
    m_lstHeaderLines = {(isQuarterly(strTipo) ? QStringLiteral("Trimestre di competenza: ")
                                              : QStringLiteral("Mese di competenza: "))
                        + strPeriodo};
    FrameOptions opt;
    opt.waitWindow = true;
    mRunReport(blnPrint, opt, [this] { return mblnComputeSettlement(); });
}

bool frmStampaLiquidazioneIva::mblnComputeSettlement()
{
    // Reset first, so that a failed read leaves no amounts of an earlier run.
    m_totals = VatSettlementTotals();
    VatSettlementRows rows;
    DbError err;
    if (!mblnReadVatSettlement(gintFiscalYear, mlstSettlementMonths(m_strTipo, m_strCodPeriodo), rows, err)) {
        // The pointer is put back before the message, so that the user does not answer it under a
        // busy one.
        mSetPointerNormal();
        mShowDbError(err);
        return false;
    }
    m_totals = CalcVatSettlement(rows);
    return true;
}

void frmStampaLiquidazioneIva::PrintBody()
{
    PrintVatSettlementBody(m_totals.dblSales, m_totals.dblPurchases, m_totals.dblNet);
}

void frmStampaLiquidazioneIva::PrintVatSettlementBody(double dblSales, double dblPurchases, double dblNet)
{
    PrintKit &k = kit();
    k.setY(k.y() + 1000);
    PrintTable t = k.newTable(3, 2, PrintTable::AllLines);
    t.setColumnWidth(1, 2500);
    t.setColumnWidth(2, 2200);
    t.setColumnAlign(1, Qt::AlignLeft | Qt::AlignBottom);
    t.setColumnAlign(2, Qt::AlignRight | Qt::AlignBottom);
    const QStringList captions{QStringLiteral(" Totale Iva Vendite  €: "), QStringLiteral(" Totale Iva Acquisti  €: "),
                               mstrNetVatCaption(dblNet)};
    // The net is printed without its sign: for -150 the amount shown is that of 150, and
    // mstrNetVatCaption, given the signed value, has to tell the two cases apart.
    const QList<double> amounts{dblSales, dblPurchases, qAbs(dblNet)};
    for (int r = 1; r <= 3; ++r) {
        // Table rows count from 1, the two lists from 0.
        t.setText(r, 1, captions.at(r - 1));
        t.setText(r, 2, mstrMoneyText(amounts.at(r - 1)));
        t.setRowHeight(r, 600);
    }
    t.setFontSize(1, 1, 3, 1, 10);
    t.setFontSize(1, 2, 3, 2, 12);
    t.setBold(1, 2, 3, 2, true);
    mEndTableAtLeft(t);
}
