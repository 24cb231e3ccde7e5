/*
 * Lays out the purchase list as printed cards in two windows built on ListPreviewWindow. The plain
 * one copies cells from the caller's grid and prints totals received as finished texts. The one
 * with partials reads its own rows from the database and prints numeric sums by quarter, overall
 * and for up to three VAT rates. Each RunMe stores its inputs and sets the header before
 * mBuildDocument, because the card and totals methods read those members while the document is
 * built.
 */
#include "purchases/frmstampalistdocumentiacquisto.h"

#include "core/amounts.h"
#include "core/globals.h"
#include "core/pointer.h"
#include "purchases/data/purchaselistrows.h"
#include "purchases/data/purchaseregister.h"
#include "sales/list_prints/data/invoicelistrows.h"
#include "ui/flexgrid.h"

namespace {

constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignBottom;

// Fields of the plain list: grid columns 3 to 13.
enum GridField { gfProtocol = 0, gfRegDate, gfKind, gfDocNumber, gfDocDate, gfSupplier, gfTaxable, gfOutOfScope,
                 // The order must follow the column list in RunMe: grid column 3 is field 0,
                 // column 8 (supplier) field 5, column 13 field 10.
                 gfVat, gfWithholding, gfTotal };

// The captions of the amounts, shared by both prints.
const QStringList kAmountCaptions = {QStringLiteral("Imponibile  €"), QStringLiteral("F.C.I.  €"),
                                     QStringLiteral("Iva  €"), QStringLiteral("Rit. Acc.  €"),
                                     QStringLiteral("Totale  €")};

// The ten columns of a card: widths, then the fields of protocol, dates,
// kind, number and the five amounts.
QList<ListCardColumn> cardColumns(const QList<double> &lstWidths, const QList<int> &lstFields)
{
    const QStringList captions = QStringList{QStringLiteral("Protoc."), QStringLiteral("Data Reg."),
                                             QStringLiteral("Tipo Doc."), QStringLiteral("Num. Doc."),
                                             QStringLiteral("Data Doc.")}
                                 + kAmountCaptions;
    QList<ListCardColumn> cols;
    // Widths and fields are matched to the captions by position, so both lists need ten entries;
    // at() does not tolerate a shorter one.
    for (int c = 0; c < 10; ++c)
        cols.append({lstWidths.at(c), kCentre, captions.at(c), lstFields.at(c)});
    return cols;
}

} // namespace

frmStampaListDocumentiAcquisto::frmStampaListDocumentiAcquisto(QWidget *parent) : ListPreviewWindow(parent)
{
    mNameList(QStringLiteral("frmStampaListDocumentiAcquisto"), QStringLiteral("Lista Documenti di Acquisto"));
}

void frmStampaListDocumentiAcquisto::RunMe(FlexGrid *objFlex, const QString &strPeriodo,
                                           const QString &strImponibile, const QString &strIva,
                                           const QString &strTotale, const QString &strFCI, const QString &strRitAcc,
                                           bool blnPrint)
{
    HourglassScope hg;
    // The position in this list, not the grid column number, is what the gf fields name.
    mGatherRows(objFlex, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    m_strImponibile = strImponibile;
    m_strIva = strIva;
    m_strTotale = strTotale;
    m_strFCI = strFCI;
    m_strRitAcc = strRitAcc;
    mSetPeriodHeader(strPeriodo, QString());
    mBuildDocument(blnPrint);
}

PrintTable frmStampaListDocumentiAcquisto::mCard(int intRow)
{
    // 11300 wide; the supplier spans columns 2 to 6 only.
    return mStandardCard(cardColumns({900, 1200, 1100, 1000, 1200, 1200, 1100, 1200, 1200, 1200},
                                     {gfProtocol, gfRegDate, gfKind, gfDocNumber, gfDocDate, gfTaxable, gfOutOfScope,
                                      gfVat, gfWithholding, gfTotal}),
                         intRow, {{QStringLiteral("Fornitore"), gfSupplier, 5, Qt::AlignLeft | Qt::AlignBottom}});
}

void frmStampaListDocumentiAcquisto::PrintListTotals()
{
    // The amounts are texts from the caller and are printed as they stand; nothing is added up
    // here. The empty rows separate the lines of totals.
    mPrintTotalsTable({{QStringLiteral("Imponibile totale  €:"), m_strImponibile, QString(),
                        QStringLiteral("F.C.I. totale  €:"), m_strFCI},
                       {},
                       {QStringLiteral("Iva totale  €:"), m_strIva, QString(), QStringLiteral("Rit. Acc. totale  €:"),
                        m_strRitAcc},
                       {},
                       {QStringLiteral("Totale  €:"), m_strTotale}},
                      {1800, 2000, 1000, 1500, 2000}, {2, 5});
}

frmStampaListDocumentiAcquistoParziali::frmStampaListDocumentiAcquistoParziali(QWidget *parent)
    : ListPreviewWindow(parent)
{
    mNameList(QStringLiteral("frmStampaListDocumentiAcquistoParziali"),
              QStringLiteral("Lista Documenti di Acquisto con Parziali"));
    m_partials.dblLimit = kLimit;
}

bool frmStampaListDocumentiAcquistoParziali::blnRatesChosen() const
{
    // A blank choice is -1, so a rate of 0 counts as chosen and brings in the per-rate rows and
    // sums.
    return m_dblAlIva[0] > -1 || m_dblAlIva[1] > -1 || m_dblAlIva[2] > -1;
}

void frmStampaListDocumentiAcquistoParziali::RunMe(int lngPeriodo, const QString &strPeriodo, bool blnPrint,
                                                   double dblAlIva1, double dblAlIva2, double dblAlIva3,
                                                   FlexGrid *objFlex)
{
    // Both scope objects last until RunMe returns, the early return after a failed read included.
    CallerGridDisabled gridDisabled(objFlex);
    HourglassScope hg;
    // Emptied before the read, so that a failure does not leave the rows of an earlier run behind.
    vntRows.clear();
    m_lngPeriodo = lngPeriodo;
    m_strPeriodo = strPeriodo;
    m_dblAlIva[0] = dblAlIva1;
    m_dblAlIva[1] = dblAlIva2;
    m_dblAlIva[2] = dblAlIva3;
    // Depends on the three rates just stored, so it has to follow them. It also replaces the limit
    // of an earlier run on the same window.
    m_partials.dblLimit = blnRatesChosen() ? kLimitWithRates : kLimit;
    DbRows rows;
    DbError err;
    if (!mblnReadPurchaseList(gintFiscalYear, lngPeriodo, rows, err)) {
        mSetPointerNormal();
        mShowDbError(err);
        // A window not yet shown has nothing to display after a failed read and is unloaded; one
        // already on screen stays open.
        if (!isVisible())
            Unload();
        return;
    }
    vntRows = rows;
    // Row 0 has no predecessor, hence -1 as the previous row: this gives the first page its
    // quarter caption, while later ones come from mblnGroupBreak.
    m_strQuarterCaption = mstrQuarterCaptionAt(lngPeriodo, vntRows, plfMonth, -1, 0);
    mSetPeriodHeader(m_strPeriodo, m_strQuarterCaption);
    mBuildDocument(blnPrint);
}

bool frmStampaListDocumentiAcquistoParziali::mblnGroupBreak(int intPrevRow, int intRow)
{
    // An empty caption means that no new quarter starts between the two rows, and the header is
    // left alone.
    const QString caption = mstrQuarterCaptionAt(m_lngPeriodo, vntRows, plfMonth, intPrevRow, intRow);
    if (caption.isEmpty())
        return false;
    // The new page's header names the quarter it starts.
    m_strQuarterCaption = caption;
    mSetPeriodHeader(m_strPeriodo, m_strQuarterCaption);
    return true;
}

QStringList frmStampaListDocumentiAcquistoParziali::mlstRateCaptions(const QStringList &lstPrefixes) const
{
    QStringList captions;
    // The result always has one entry for each rate and prefix, a blank rate giving empty texts.
    // With rates 22, -1 and 4 and three prefixes, entries 0 to 2 belong to 22, 3 to 5 are empty
    // and 6 to 8 belong to 4. Callers rely on these positions, so blank rates must not be skipped.
    for (double rate : m_dblAlIva)
        for (const QString &prefix : lstPrefixes)
            captions << (rate == -1 ? QString()
                                    : prefix + QLatin1Char('(') + mstrRateCaption(rate) + QStringLiteral("%) €"));
    return captions;
}

PrintTable frmStampaListDocumentiAcquistoParziali::mCard(int intRow)
{
    // The ten widths add up to 11300, as in the plain list. Field -1 stands in the withholding
    // column, whose text is set separately below.
    PrintTable t = mStandardCard(cardColumns({1000, 1150, 1100, 1000, 1150, 1200, 1100, 1200, 1200, 1200},
                                             {plfProtocol, plfRegDate, plfKind, plfDocNumber, plfDocDate, plfTaxable,
                                              plfOutOfScope, plfVat, -1, plfTotal}),
                                 intRow, {{QStringLiteral("Fornitore"), plfSupplier, 9, Qt::AlignLeft | Qt::AlignBottom}});
    // Always "-", also for a credit note and without withholding.
    t.setText(2, 9, mstrWithholdingCell(vntRows.text(plfWithholding, intRow)));
    if (!blnRatesChosen())
        return t;
    // Row 4 takes the rate captions and row 5 their amounts; without a chosen rate the card is
    // returned before these rows are added.
    t.setRows(5);
    const QStringList captions = mlstRateCaptions({QStringLiteral("Imp."), QStringLiteral("Iva"),
                                                   QStringLiteral("Tot.")});
    for (int g = 0; g < 3; ++g) {
        // Table columns count from 1: group 0 fills columns 1 to 3, group 1 columns 4 to 6 and
        // group 2 columns 7 to 9. Column 10 stays empty in both rows.
        const int c = 3 * g + 1;
        for (int k = 0; k < 3; ++k)
            t.setText(4, c + k, captions.at(3 * g + k));
        // The captions of a blank rate are already empty texts, and skipping it here leaves the
        // cells under them empty too.
        if (m_dblAlIva[g] == -1)
            continue;
        const PurchaseRateCells cells = mRateCells(vntRows, intRow, m_dblAlIva[g]);
        t.setText(5, c, cells.strTaxable);
        t.setText(5, c + 1, cells.strVat);
        t.setText(5, c + 2, cells.strTotal);
    }
    t.setFontSize(4, 1, 4, 10, 7);
    t.setBold(4, 1, 4, 10, false);
    t.setFontSize(5, 1, 5, 10, 8);
    t.setBold(5, 1, 5, 10, true);
    return t;
}

QList<double> frmStampaListDocumentiAcquistoParziali::mlstRowAmounts(int intRow) const
{
    // The sums are later cut by position: entries 0 to 4 are the document amounts, and entries 5
    // to 13 are three amounts for each of the three rates. A change of this order has to reach
    // each mid() call below.
    return mlstPurchaseRowAmounts(vntRows, intRow, m_dblAlIva);
}

void frmStampaListDocumentiAcquistoParziali::mPrintSumsTable(const QList<double> &lstWidths,
                                                             const QStringList &lstCaptions,
                                                             const QList<double> &lstSums, double dblCaptionPoints,
                                                             double dblValuePoints)
{
    PrintKit &k = kit();
    const int cols = int(lstWidths.size());
    PrintTable t = k.newTable(2, cols, PrintTable::NoBorder);
    for (int c = 1; c <= cols; ++c) {
        t.setColumnWidth(c, lstWidths.at(c - 1));
        t.setColumnAlign(c, kCentre);
        // value() gives an empty caption past the end of the list, so a column without a caption
        // prints blank in both rows.
        const QString caption = lstCaptions.value(c - 1);
        t.setText(1, c, caption);
        // A group without a rate stays empty, its sums (0) too.
        if (!caption.isEmpty())
            t.setText(2, c, mstrMoneyText(lstSums.value(c - 1)));
    }
    t.setFontSize(1, 1, 1, cols, dblCaptionPoints);
    t.setFontSize(2, 1, 2, cols, dblValuePoints);
    t.setBold(2, 1, 2, cols, true);
    // Two rows of 250 make the table 500 high, the same figure PrintGrandTotals keeps free before
    // it prints one.
    t.setRowHeight(1, 250);
    t.setRowHeight(2, 250);
    k.endTable(t);
}

void frmStampaListDocumentiAcquistoParziali::PrintPartialTotals(const QList<double> &lstSums, bool blnSpaceBefore,
                                                                bool blnSpaceAfter)
{
    PrintKit &k = kit();
    if (blnSpaceBefore)
        k.setY(k.y() + 200);
    // The five columns take 11100 in all, slightly less than the width of a card.
    mPrintSumsTable({2300, 2100, 2300, 2100, 2300},
                    {QStringLiteral("Imponibile Parz.  €:"), QStringLiteral("FCI Parz.  €:"),
                     QStringLiteral("Iva Parz.  €:"), QStringLiteral("Rit. Acc. Parz.  €:"),
                     QStringLiteral("Totale Parz.  €:")},
                    lstSums.mid(0, 5), 8.25, 10);
    if (blnSpaceAfter)
        k.setY(k.y() + 200);
}

void frmStampaListDocumentiAcquistoParziali::PrintRatePartialTotals(const QList<double> &lstSums,
                                                                    bool blnSpaceBefore, bool blnSpaceAfter)
{
    PrintKit &k = kit();
    if (blnSpaceBefore)
        k.setY(k.y() + 100);
    mPrintRule();
    // Nine equal columns, 10800 in all. The sums must arrive already cut to the nine per-rate
    // values, since column 1 takes entry 0.
    mPrintSumsTable(QList<double>(9, 1200),
                    mlstRateCaptions({QStringLiteral("Imp.Pz."), QStringLiteral("Iva.Pz."), QStringLiteral("Tot.Pz.")}),
                    lstSums, 7, 8);
    if (blnSpaceAfter)
        k.setY(k.y() + 200);
}

void frmStampaListDocumentiAcquistoParziali::PrintClosingPartials(const QList<double> &partial,
                                                                  const QList<double> &grand, bool blnSpaceBefore,
                                                                  bool blnSpaceAfter)
{
    // Only the document amounts come from the quarter's own sums; the per-rate line below is fed
    // from the grand sums.
    PrintPartialTotals(partial, blnSpaceBefore, blnSpaceAfter);
    // The per-rate sums run from the first document on: never cleared.
    if (blnRatesChosen())
        PrintRatePartialTotals(grand.mid(5, 9), blnSpaceBefore, blnSpaceAfter);
}

void frmStampaListDocumentiAcquistoParziali::PrintGrandTotals(const QList<double> &grand)
{
    PrintKit &k = kit();
    k.setY(k.y() + 400);
    // The 400 gap is added first and counts in the test: starting 800 above the limit, 400 remain,
    // less than the 500 needed, and the totals move to a new page.
    if (k.y() + 500 > m_partials.dblLimit)
        k.newPage();
    mPrintRule();
    mPrintSumsTable({2300, 2100, 2300, 2100, 2300},
                    {QStringLiteral("Imponibile Tot.  €:"), QStringLiteral("FCI Tot.  €:"),
                     QStringLiteral("Iva Tot.  €:"), QStringLiteral("Rit. Acc. Tot.  €:"),
                     QStringLiteral("Totale Tot.  €:")},
                    grand.mid(0, 5), 8.25, 10);
    if (!blnRatesChosen())
        return;
    // The per-rate totals make a page test of their own, so they can move to the next page while
    // the general totals stay on this one.
    k.setY(k.y() + 100);
    if (k.y() + 500 > m_partials.dblLimit)
        k.newPage();
    mPrintRule();
    mPrintSumsTable(QList<double>(9, 1200),
                    mlstRateCaptions({QStringLiteral("Imp.Tot."), QStringLiteral("Iva.Tot."), QStringLiteral("Tot.")}),
                    grand.mid(5, 9), 7, 8);
}
