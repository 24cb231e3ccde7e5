/*
 * Shows up to five totals of a period in read-only boxes. mTotalsLayout decides from the two kind
 * numbers which caption to use and which rows to hide. The constructor builds all five rows from
 * the kRows and kRowTops tables, and formLoad then applies the layout and fills in the texts RunMe
 * stored. Rows are numbered from 1 in the layout and from 0 in the arrays.
 */
#include "ui/frmtotali.h"

#include "ui/twips.h"
#include "ui/windowfont.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Tops of the boxes in twips, 420 apart; a box is 345 high, which leaves a gap of 75.
constexpr int kRowTops[5] = {1200, 1620, 2040, 2460, 2880};

// The object names of a row's three controls and the caption of its label.
struct RowDesign
{
    const char *label;
    const char *box;
    const char *euro;
    const char *caption;
};
// The order is a contract: the row numbers in mTotalsLayout and the texts array in formLoad both
// count on it. Moving a row here means changing both.
constexpr RowDesign kRows[5] = {
    {"lblImponibile", "txtImponibile", "lblImponibileEuro", "Imponibile:"},
    {"lblFCI", "txtFCI", "lblFCIEuro", "F.C.I.:"},
    {"lblIva", "txtIva", "lblIvaEuro", "IVA:"},
    {"lblRitAcc", "txtRitAcc", "lblRitAccEuro", "Rit. Acc.:"},
    {"lblTotale", "txtTotale", "lblTotaleEuro", "Totale:"},
};

// A label sized to its text at a place in twips.
QLabel *label(QWidget *parent, const char *name, const QString &text, int x, int y)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->move(mintTwipsToPixels(x), mintTwipsToPixels(y));
    // A bare QLabel does not resize itself to its text outside a layout, so the size is set by
    // hand.
    l->resize(l->sizeHint());
    return l;
}

} // namespace

// Looks the pair up in a table. A pair that is not listed keeps "Doc. di:" with all five rows
// visible, and so does the documents entry of type 2.
TotalsLayout mTotalsLayout(int eTipoScadenze, int eTotDocKind)
{
    static const struct
    {
        int tipo;
        int kind;
        const char *caption;
        bool totalOnly;
    } pairs[] = {
        {1, totDocuments, "Fatture di:", false},  {1, totCreditNotes, "Note Cr. di:", false},
        {1, totDueDates, "Scadenze di:", true},   {1, totBankReceipts, "RiBa di:", true},
        {2, totDocuments, "Doc. di:", false},     {2, totDueDates, "Scadenze di:", true},
        {3, totRegistrations, "Reg. di:", true},
    };
    TotalsLayout layout{QStringLiteral("Doc. di:"), {}, false};
    for (const auto &p : pairs) {
        if (p.tipo != eTipoScadenze || p.kind != eTotDocKind)
            continue;
        layout.strCaption = QString::fromUtf8(p.caption);
        if (p.totalOnly) {
            // Everything but "Totale:" is hidden, and the flag has formLoad move that row up into
            // the space.
            layout.hiddenRows = {1, 2, 3, 4};
            layout.blnTotalMovedUp = true;
        } else if (p.tipo == 1) {
            // Documents and credit notes of type 1 go without rows 2 and 4, "F.C.I.:" and "Rit.
            // Acc.:"; the rows left keep their places.
            layout.hiddenRows = {2, 4};
        }
    }
    return layout;
}

// Takes the row number counted from 1: row 3 gives 2040. A number outside 1 to 5 gives 0 instead
// of reading past the table.
int frmTotali::mintRowTop(int intRow) { return intRow >= 1 && intRow <= 5 ? kRowTops[intRow - 1] : 0; }

frmTotali::frmTotali()
{
    setObjectName(QStringLiteral("frmTotali"));
    setWindowTitle(QStringLiteral("Totali"));
    setFixedClientTwips(5115, 4125);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("fraTotali"));
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    mPlaceTwips(frame, 90, 0, 4935, 3495);

    cmdChiudi = new QPushButton(QStringLiteral("Chi&udi"), this);
    cmdChiudi->setObjectName(QStringLiteral("cmdChiudi"));
    mPlaceTwips(cmdChiudi, 3810, 3600, 1215, 435);
    cmdChiudi->setAutoDefault(false);
    setCancelButton(cmdChiudi);
    connect(cmdChiudi, &QPushButton::clicked, this, &frmTotali::mCancel);

    lblEtichettaPeriodo = label(frame, "lblEtichettaPeriodo", QStringLiteral("Doc. di:"), 810, 390);
    auto *box = new QLabel(frame);
    box->setObjectName(QStringLiteral("Label2"));
    box->setAutoFillBackground(true);
    box->setStyleSheet(QStringLiteral("QLabel#Label2 { background: white; border: 1px solid black; }"));
    mPlaceTwips(box, 1860, 330, 1845, 345);
    lblPeriodo = new QLabel(frame);
    lblPeriodo->setObjectName(QStringLiteral("lblPeriodo"));
    lblPeriodo->setAlignment(Qt::AlignCenter);
    lblPeriodo->setStyleSheet(QStringLiteral("background: white;"));
    QFont bold = lblPeriodo->font();
    bold.setBold(true);
    lblPeriodo->setFont(bold);
    mPlaceTwips(lblPeriodo, 1950, 390, 1665, 225);

    QFont boxFont = font();
    boxFont.setBold(true);
    // The tab chain starts at the close button and goes on through the boxes from top to bottom,
    // each linked to the one before it.
    QWidget *previous = cmdChiudi;
    for (int i = 0; i < 5; ++i) {
        const int top = kRowTops[i];
        // Label and euro sign sit 60 twips below the top of the box, so their text lines up with
        // the amount inside it.
        m_labels[i] = label(frame, kRows[i].label, QString::fromUtf8(kRows[i].caption), 810, top + 60);
        m_boxes[i] = new QLineEdit(QStringLiteral("0"), frame);
        m_boxes[i]->setObjectName(QString::fromLatin1(kRows[i].box));
        m_boxes[i]->setReadOnly(true);
        m_boxes[i]->setAlignment(Qt::AlignCenter);
        m_boxes[i]->setFont(boxFont);
        QPalette pal = m_boxes[i]->palette();
        // The boxes take the button colour as background, which shows that they cannot be edited.
        pal.setColor(QPalette::Base, pal.color(QPalette::Button));
        m_boxes[i]->setPalette(pal);
        mPlaceTwips(m_boxes[i], 1860, top, 1845, 345);
        m_euros[i] = new QLabel(QStringLiteral("€"), frame);
        m_euros[i]->setObjectName(QString::fromLatin1(kRows[i].euro));
        mPlaceTwips(m_euros[i], 3840, top + 60, 90, 225);
        mFitCaption(m_euros[i]);
        QWidget::setTabOrder(previous, m_boxes[i]);
        previous = m_boxes[i];
    }
}

// The texts are displayed exactly as passed, with no parsing or adding up here. Nothing is
// returned, since the window can only be closed.
void frmTotali::RunMe(int eTipoScadenze, int eTotDocKind, const QString &strPeriodo, const QString &strImponibile,
                      const QString &strIva, const QString &strTotale, const QString &strFCI,
                      const QString &strRitAcc)
{
    frmTotali frm;
    frm.m_eTipoScadenze = eTipoScadenze;
    frm.m_eTotDoc = eTotDocKind;
    frm.m_strPeriodo = strPeriodo;
    frm.m_strImponibile = strImponibile;
    frm.m_strIva = strIva;
    frm.m_strTotale = strTotale;
    frm.m_strFCI = strFCI;
    frm.m_strRitAcc = strRitAcc;
    frm.runModal();
}

void frmTotali::formLoad()
{
    const TotalsLayout layout = mTotalsLayout(m_eTipoScadenze, m_eTotDoc);
    lblEtichettaPeriodo->setText(layout.strCaption);
    // The caption may be longer or shorter than the one the label was built with, so it is
    // measured again.
    lblEtichettaPeriodo->resize(lblEtichettaPeriodo->sizeHint());
    for (int row : layout.hiddenRows) {
        // Layout row 2 is array element 1, the "F.C.I.:" row.
        m_labels[row - 1]->setVisible(false);
        m_boxes[row - 1]->setVisible(false);
        m_euros[row - 1]->setVisible(false);
    }
    if (layout.blnTotalMovedUp) {
        // The lone total stands in the middle of the frame: each control
        // takes the top of its match in row 3.
        m_labels[4]->move(m_labels[4]->x(), m_labels[2]->y());
        // Row 3 is hidden by now but keeps its position, so it can still be read: the box goes
        // from 2880 to 2040 twips. Only the top changes.
        m_boxes[4]->move(m_boxes[4]->x(), m_boxes[2]->y());
        m_euros[4]->move(m_euros[4]->x(), m_euros[2]->y());
    }
    lblPeriodo->setText(m_strPeriodo);
    // Listed in the order of kRows, not in the order of RunMe's parameters, where the total comes
    // before the F.C.I. amount.
    const QString *texts[5] = {&m_strImponibile, &m_strFCI, &m_strIva, &m_strRitAcc, &m_strTotale};
    for (int i = 0; i < 5; ++i)
        m_boxes[i]->setText(*texts[i]);
}
