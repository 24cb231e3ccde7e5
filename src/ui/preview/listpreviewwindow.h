#pragma once
// ListPreviewWindow: the preview of a printed list. Its rows (one record
// card each) come from the caller's grid or from a statement of the member,
// under a page header on every page (the title, the member's lines, "Data: "
// and the page number), with the running title and "Pagina %d di N" at the
// foot of every page and an optional totals table after the last card.
//
//     void frmStampaListFatture::RunMe(FlexGrid *objFlex, ..., bool blnPrint)
//     {
//         HourglassScope hg;
//         mGatherRows(objFlex, {1, 2, 4, 5, 6, 7});    // grid columns, field order
//         m_strDocName = "Lista Fatture di Vendita";
//         m_strPageTitle = "LISTA FATTURE DI VENDITA";
//         m_lstHeaderLines = {"Periodo: " + strPeriodo};
//         mBuildDocument(blnPrint);                    // PrintBody() = cards + totals
//     }
//     PrintTable mCard(int intRow) override { return mStandardCard(m_columns, intRow); }
#include "core/variant.h"
#include "ui/preview/printpreviewwindow.h"

#include <QPointer>
#include <QStringList>

class QEventLoop;
class QTreeWidget;

// One column of a standard card: its width and alignment, the caption of its
// first row and the field of the row array shown in its second row (-1: none).
struct ListCardColumn
{
    double width = 1000;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    QString caption;
    int field = -1;
};

// A row of a card below its value row: the caption in column 1 and a field
// spanning the columns from column 2 on (0: to the last), 10 pt bold.
struct ListCardSpan
{
    QString caption;
    int field = -1;
    int span = 0;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
};

// The layout of a list with partial totals: the page-break line of its
// cards, the fields of the row array summed (amount texts), and the two
// sums lines, each a one-row table of a label and a value per sum (widths
// label, value, label, value...), every cell left and at the bottom, the
// values 10 pt bold, written "#,##0.00".
struct ListPartialsLayout
{
    double dblLimit = 14700;
    QList<int> lstSumFields;
    QStringList lstPartialLabels;
    QStringList lstGrandLabels;
    QList<double> lstWidths;
    double dblLineHeight = 250;
    double dblLineGap = 200;   // before or after a partial-totals line
    double dblGrandGap = 400;  // between the last partials and the grand line
};

// Disables the caller's grid of a print that reads its own rows (none: does
// nothing) and lets pending window events run once; the grid gets back its
// former enabled state when the scope ends, whichever way the print ends.
class CallerGridDisabled
{
public:
    explicit CallerGridDisabled(QWidget *objFlex);
    ~CallerGridDisabled();
    CallerGridDisabled(const CallerGridDisabled &) = delete;
    CallerGridDisabled &operator=(const CallerGridDisabled &) = delete;

private:
    QPointer<QWidget> m_grid;
    bool m_blnEnabled = false;
};

class ListPreviewWindow : public PrintPreviewWindow
{
    Q_OBJECT
public:
    explicit ListPreviewWindow(QWidget *parent = nullptr);

    const DbRows &rowsArray() const { return vntRows; }

    // The page-break threshold of the cards (twips from the top of the page).
    static constexpr double kCardThreshold = 15250;

protected:
    // Copies the given columns of the grid's rows 1 to rows()-1 into the row
    // array (field order = the order of lstCols), disabling the grid while it
    // reads; a grid whose tag is "empty" gives no rows. Works with any grid
    // that has tag(), rows() and textMatrix(row, col).
    template <class Grid>
    void mGatherRows(Grid *objFlex, const QList<int> &lstCols)
    {
        vntRows.clear();
        if (!objFlex || objFlex->tag() == QLatin1String("empty"))
            return;
        objFlex->setEnabled(false);
        const int n = objFlex->rows() - 1;
        if (n > 0) {
            vntRows.resize(int(lstCols.size()), n);
            for (int r = 1; r <= n; ++r)
                for (int f = 0; f < lstCols.size(); ++f)
                    vntRows.at(f, r - 1) = objFlex->textMatrix(r, lstCols.at(f));
        }
        objFlex->setEnabled(true);
    }

    // Copies the list view's items into the row array: field 0 the item's
    // text, fields 1 to intSubItems its sub-items, in list order, disabling
    // the view while it reads; a view without items gives no rows.
    void mGatherListRows(QTreeWidget *objListView, int intSubItems);

    // Builds and ends the document, then shows or prints it (or message 209):
    // caption "Anteprima di stampa - [" + document name + "]", print-job name
    // application title + " - " + document name, PDF subject the document
    // name, running title gstrTitleSuffix in 7 pt bold, PrintBody(), page
    // footer "Pagina %d di N".
    // With blnModal the preview is shown modally: the call returns once the
    // user has closed it (and the window is unloaded).
    void mBuildDocument(bool blnPrint, bool blnModal = false);

    // The body: by default the cards of the row array and the totals.
    virtual void PrintBody() { PrintListBody(); }
    // Nothing without rows; otherwise a rule, then every row as a card
    // (mCard) kept whole: a card that would end below the threshold moves to
    // a new page, under a rule; then PrintListTotals().
    void PrintListBody();
    // The card of array row intRow (the member's layout); spacing 50 above
    // and m_dblCardSpaceBelow below every row is applied by PrintListBody.
    virtual PrintTable mCard(int intRow);
    // Closes a card that does not go on this page: emptied, every row of
    // height 0, so that it prints nothing.
    void mCloseEmpty(PrintTable &card);
    virtual void PrintListTotals() {}

    // The common card: captions in the body font, values in 10 pt bold and,
    // with a party field, a third row: strPartyCaption in column 1 and the
    // party's name spanning intPartySpan columns, 10 pt bold, left.
    PrintTable mStandardCard(const QList<ListCardColumn> &lstCols, int intRow, const QString &strPartyCaption = {},
                             int intPartyField = -1, int intPartySpan = 0) const;
    // The common card with any number of spanned rows after the value row.
    PrintTable mStandardCard(const QList<ListCardColumn> &lstCols, int intRow,
                             const QList<ListCardSpan> &lstSpans) const;
    // The totals table after the cards: down 400, a new page unless still
    // above the threshold, then labels (body font) and values (10 pt bold).
    void mPrintTotals(const QList<QPair<QString, QString>> &lstRows, double dblLabelWidth, double dblValueWidth,
                      Qt::Alignment valueAlign = Qt::AlignLeft | Qt::AlignBottom);
    // The grid form of the totals table: one row per (label, value) with an
    // empty row between two of them, labels left in the body font, values
    // right at the bottom in 10 pt bold; down 400 first, as mPrintTotals.
    void mPrintTotalsGrid(const QList<QPair<QString, QString>> &lstRows, double dblLabelWidth,
                          double dblValueWidth);

    // The body of a list with partial totals (m_partials): a rule, then
    // every row as a card kept whole below m_partials.dblLimit. A row that
    // starts a group (mblnGroupBreak) first closes the group with its
    // partials and starts a new page under a rule; a card that does not fit
    // closes the page with the closing partials and opens the next one with
    // them again. Right after a break a card is placed whatever its height,
    // so the flow always moves on. A printed card adds its amounts
    // (mlstRowAmounts) to the partial and the grand sums, each sum rounded
    // to 2 after every addition. At the end: the closing partials, then
    // PrintGrandTotals.
    void PrintPartialsBody();
    // True when row intRow starts a new group after row intPrevRow (asked
    // once per row, before its card; the member may change its page header
    // here, before the new page starts).
    virtual bool mblnGroupBreak(int intPrevRow, int intRow);
    // One partial-totals line, with the gap before and/or after it.
    virtual void PrintPartialTotals(const QList<double> &lstSums, bool blnSpaceBefore, bool blnSpaceAfter);
    // A sums line of m_partials at the current y.
    void mPrintSumsLine(const QStringList &lstLabels, const QList<double> &lstSums);

    // A rule from the left margin, 11176 long, at the current y.
    void mPrintRule();
    // Draws the table flush with the left margin, whatever the alignment.
    void mEndTableAtLeft(const PrintTable &t);

    // The grid form of the totals table: lstRows the texts of its rows, cell
    // by cell (an empty text, an empty row or an empty column is a gap),
    // lstWidths its columns. The columns lstValueCols (counted from 1) are
    // right-aligned in 10 pt bold in every row, the others keep the body
    // font, left; no space around the rows. Down 400 first, and a new page
    // when that passes the threshold.
    void mPrintTotalsTable(const QList<QStringList> &lstRows, const QList<double> &lstWidths,
                           const QList<int> &lstValueCols);
    // The amounts a printed card of the partials body adds to the partial
    // and grand sums (by default its lstSumFields read as amounts); a
    // member may sign them and add sums of its own after them.
    virtual QList<double> mlstRowAmounts(int intRow) const;
    // The partial rows that close a page whose next card does not fit (at
    // its foot with the space before, at the top of the next page with the
    // space after) and that follow the last card; by default the one
    // partial-totals line. grand holds the sums never cleared.
    virtual void PrintClosingPartials(const QList<double> &partial, const QList<double> &grand,
                                      bool blnSpaceBefore, bool blnSpaceAfter);
    // What follows the last partials: by default the gap, a new page when
    // the grand line would pass the limit, a rule and the grand line.
    virtual void PrintGrandTotals(const QList<double> &grand);
    // The page header's period line: "Periodo: " and strPeriodo, then
    // "  -  " and strCaption when that is not blank.
    void mSetPeriodHeader(const QString &strPeriodo, const QString &strCaption);
    // Names a member: its object name, the document name (caption, print
    // job, PDF title) and the printed title, the same in capitals.
    void mNameList(const QString &strObjectName, const QString &strDocName);

    // The standard page header of the list previews: a borderless table of
    // one column, 11176 wide, placed as m_headerPlace says: the title (14 pt
    // bold, 350 high), the member's lines (350 high each) and the page line.
    void PrintPageHeader() override;
    // Today's date in the short form the page headers print.
    static QString mstrToday();

    void closeEvent(QCloseEvent *event) override;

    DbRows vntRows;
    QString m_strDocName;
    QString m_strPageTitle;
    QStringList m_lstHeaderLines;  // the lines between the title and the date line
    // The header's last line before "  -  Pagina n": "Data: " and today
    // unless set (a list of the working year prints "Anno: yyyy" there), and
    // its height, fitted to the text unless set.
    QString m_strPageLineLead;
    double m_dblPageLineHeight = -1;
    // Space left above the header's table.
    double m_dblHeaderTopGap = 0;
    // Where the header's table stands between the margins: ending at the
    // right margin unless the member says otherwise (Qt::AlignHCenter
    // centred, Qt::AlignLeft at the left margin).
    Qt::Alignment m_headerPlace = Qt::AlignRight;
    // How the texts stand in the header's rows.
    Qt::Alignment m_headerAlign = Qt::AlignHCenter | Qt::AlignVCenter;
    double m_dblThreshold = kCardThreshold;
    double m_dblCardSpaceBelow = 100;
    ListPartialsLayout m_partials;

private:
    QPointer<QEventLoop> m_modalLoop;
};
