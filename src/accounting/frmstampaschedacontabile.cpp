/*
 * Prints the card of a customer, supplier, account or article from the caller's grid and
 * ready-made amount texts. RunMe settles the kind, gathers the matching columns and words the
 * title and header lines before it starts the build. PrintBody draws the brought-forward amount
 * first and then the rows. One flag, m_blnArticle, switches the gathered columns, the labels and
 * the card layout together, so a change to one of them must be matched in the others.
 */
#include "accounting/frmstampaschedacontabile.h"

#include "core/globals.h"
#include "core/pointer.h"
#include "ui/flexgrid.h"

namespace {

// Fields of a card: the grid columns 1 to 10.
enum CardField { cfNumReg = 0, cfDataReg, cfProtocollo, cfNumDoc, cfDataDoc, cfDescrizione, cfDare, cfAvere,
                 cfSaldo, cfPartita };
// Fields of an article stock card: the grid columns 1 to 6.
enum ArticleField { afNumReg = 0, afDataReg, afDescrizione, afEntrate, afUscite, afSaldo };
// The kind that turns on the article layout; the other kinds share the account layout.
constexpr int kArticleCard = 6;

// The labels of the brought-forward and totals tables: the account cards'
// or the article card's.
struct CardLabels
{
    QString strPrec, strDare, strAvere, strSaldo;
};
// Both sets fill the same four places, so the two tables are drawn by the same code for either
// card.
CardLabels cardLabels(bool blnArticle)
{
    if (blnArticle)
        return {QStringLiteral("RIMANENZA FINALE:"), QStringLiteral("ENTRATE:"), QStringLiteral("USCITE:"),
                QStringLiteral("GIACENZA:")};
    return {QStringLiteral("Saldo precedente  €:"), QStringLiteral("Dare  €:"), QStringLiteral("Avere  €:"),
            QStringLiteral("Saldo  €:")};
}

} // namespace

frmStampaSchedaContabile::frmStampaSchedaContabile(QWidget *parent) : ListPreviewWindow(parent)
{
    setObjectName(QStringLiteral("frmStampaSchedaContabile"));
    m_strDocName = QStringLiteral("Scheda Contabile");
    setWindowTitle(QStringLiteral("Anteprima di stampa - [") + m_strDocName + QLatin1Char(']'));
    m_headerPlace = Qt::AlignLeft;
    m_dblCardSpaceBelow = 50;
}

void frmStampaSchedaContabile::RunMe(int eTipoScadenze, FlexGrid *objFlex, const QString &strNome,
                                     const QString &strMeseStart, const QString &strMeseEnd,
                                     const QString &strSaldoPrec, const QString &strSaldo,
                                     const QString &strDareSomma, const QString &strAvereSomma, bool blnPrint)
{
    HourglassScope hg;
    // Set before the rows are gathered, since the choice of columns depends on it; the printing
    // methods read it again later.
    m_blnArticle = eTipoScadenze == kArticleCard;
    // Grid column 0 is left out, so fields lie one below their grid column: column 1 becomes field
    // 0, and afSaldo, 5, is column 6.
    mGatherRows(objFlex, m_blnArticle ? QList<int>{1, 2, 3, 4, 5, 6} : QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // The four amounts arrive as text and are printed unchanged; nothing is added up here.
    m_strSaldoPrec = strSaldoPrec;
    m_strSaldo = strSaldo;
    m_strDareSomma = strDareSomma;
    m_strAvereSomma = strAvereSomma;
    QString strSubject;
    switch (eTipoScadenze) {
    case 1:
        m_strPageTitle = QStringLiteral("SCHEDA CONTABILE CLIENTE");
        strSubject = QStringLiteral("Cliente: ");
        break;
    case 2:
        m_strPageTitle = QStringLiteral("SCHEDA CONTABILE FORNITORE");
        strSubject = QStringLiteral("Fornitore: ");
        break;
    case 4:
        m_strPageTitle = QStringLiteral("SCHEDA CONTABILE CONTO");
        strSubject = QStringLiteral("Conto: ");
        break;
    // No subject word is set for an article, so its header line holds the name alone.
    case kArticleCard:
        m_strPageTitle = QStringLiteral("SCHEDA MOVIMENTI ARTICOLO");
        break;
    default:
        // An unknown kind gets no title, and one left from an earlier run does not stay.
        m_strPageTitle.clear();
        break;
    }
    // Two lines, for example "Cliente: " with the name, then "Periodo: Gennaio - Marzo
    // [Esercizio: 2024]".
    m_lstHeaderLines = {strSubject + strNome, QStringLiteral("Periodo: ") + strMeseStart + QStringLiteral(" - ")
                                                  + strMeseEnd + QStringLiteral("    [Esercizio: ")
                                                  + QString::number(gintFiscalYear) + u']'};
    mBuildDocument(blnPrint);
}

void frmStampaSchedaContabile::PrintBody()
{
    PrintKit &k = kit();
    // One row of three cells, counted from 1. The first stays empty and its 6900 push the label
    // and the amount to the right.
    PrintTable t = k.newTable(1, 3, PrintTable::NoBorder);
    t.setColumnWidth(1, 6900);
    t.setColumnWidth(2, 1700);
    t.setColumnWidth(3, 1500);
    t.setCellAlign(1, 2, Qt::AlignRight | Qt::AlignVCenter);
    t.setCellAlign(1, 3, Qt::AlignHCenter | Qt::AlignVCenter);
    t.setText(1, 2, cardLabels(m_blnArticle).strPrec);
    t.setText(1, 3, m_strSaldoPrec);
    t.setFontSize(1, 3, 1, 3, 10);
    t.setBold(1, 3, 1, 3, true);
    // The label prints whole, on one line.
    t.fitColumn(2, 1);
    k.endTable(t);
    // Leaves a gap of 300 below the table just ended, before the first card or the totals.
    k.setY(k.y() + 300);
    // Without rows the totals table is called directly, so a period without movements still shows
    // the previous balance and the totals.
    if (vntRows.isArray() && vntRows.rowCount() > 0)
        PrintListBody();
    else
        PrintListTotals();
}

PrintTable frmStampaSchedaContabile::mCard(int intRow)
{
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignTop;
    // The article card has six fields, all of them columns, with the description among them; it
    // needs no span.
    if (m_blnArticle)
        return mStandardCard({{1100, centre, QStringLiteral("Num. Reg."), afNumReg},
                              {1200, centre, QStringLiteral("Data Reg."), afDataReg},
                              {4576, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Descrizione"), afDescrizione},
                              {1400, centre, QStringLiteral("Entrate"), afEntrate},
                              {1400, centre, QStringLiteral("Uscite"), afUscite},
                              {1500, centre, QStringLiteral("Saldo scalare"), afSaldo}},
                             intRow, QList<ListCardSpan>{});
    // Nine of the ten fields are columns. The description is passed apart, as a span of six
    // columns, which leaves the width to dates, numbers and amounts.
    return mStandardCard({{1100, centre, QStringLiteral("Num. Reg."), cfNumReg},
                          {1200, centre, QStringLiteral("Data Reg."), cfDataReg},
                          {1000, centre, QStringLiteral("Protocollo"), cfProtocollo},
                          {1100, centre, QStringLiteral("Num. Doc."), cfNumDoc},
                          {1200, centre, QStringLiteral("Data Doc."), cfDataDoc},
                          {1500, centre, QStringLiteral("Dare  €"), cfDare},
                          {1500, centre, QStringLiteral("Avere  €"), cfAvere},
                          {1500, centre, QStringLiteral("Saldo a scalare  €"), cfSaldo},
                          {1000, centre, QStringLiteral("Partita"), cfPartita}},
                         intRow, {{QStringLiteral("Descrizione"), cfDescrizione, 6}});
}

void frmStampaSchedaContabile::PrintListTotals()
{
    PrintKit &k = kit();
    k.setY(k.y() + 300);
    // Three pairs of label and amount in cells 1-2, 4-5 and 7-8; cells 3 and 6 stay blank to keep
    // them apart.
    PrintTable t = k.newTable(1, 8, PrintTable::NoBorder);
    // The widths add up to 10100, as do the 6900 + 1700 + 1500 of the brought-forward table. The
    // last column is 1500 in both, so the closing balance is laid out under the previous one.
    const double widths[] = {800, 1600, 300, 900, 1600, 2600, 800, 1500};
    // Table columns count from 1 and the array from 0, hence c - 1.
    for (int c = 1; c <= 8; ++c)
        t.setColumnWidth(c, widths[c - 1]);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const CardLabels labels = cardLabels(m_blnArticle);
    t.setText(1, 1, labels.strDare);
    t.setText(1, 2, m_strDareSomma);
    t.setText(1, 4, labels.strAvere);
    t.setText(1, 5, m_strAvereSomma);
    t.setText(1, 7, labels.strSaldo);
    t.setText(1, 8, m_strSaldo);
    // Blank cells 3 and 6 need no alignment; 7 and 8 get their own, like the label and amount of
    // the brought-forward table.
    for (int c : {1, 2, 4, 5})
        t.setCellAlign(1, c, left);
    t.setCellAlign(1, 7, Qt::AlignRight | Qt::AlignVCenter);
    t.setCellAlign(1, 8, Qt::AlignHCenter | Qt::AlignVCenter);
    // Only the amounts are set larger and bold; the labels keep the table's font.
    for (int c : {2, 5, 8}) {
        t.setFontSize(1, c, 1, c, 10);
        t.setBold(1, c, 1, c, true);
    }
    // Each label prints whole, with the room of the blank column before the
    // next figures.
    t.fitColumn(1, 3);
    t.fitColumn(4, 3);
    t.fitColumn(7, 6);
    k.endTable(t);
}
