#pragma once
// The pieces of a printed document page that the document previews share
// (accompanying, deferred and immediate invoices, credit notes, delivery
// notes, quotes): the addressee and destination boxes, the field tables of
// the page header given as member data, the headings of the rows, the flow
// of the rows over the pages inside a framed box with a fixed bottom, and
// the foot of the page (totals, VAT summary, withholding, transport and
// goods tables, title line and due dates), drawn with its values on the
// last page and without them on a page whose rows continue.
//
// Everything is in twips from the page's top-left corner; x offsets are
// from the left margin L, read from the kit when needed. Every piece draws
// the values it is given as they are: nothing is computed or reformatted.
#include "core/variant.h"
#include "ui/print/printkit.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>

// Full width of a document's tables.
inline constexpr double kDocumentWidth = 11176;

// ---- rules ------------------------------------------------------------------

// The customer's tax identity: the VAT number when it equals the tax code
// (blanks around them and letter case aside; both empty included),
// otherwise the VAT number, " / " when both are there, the tax code.
QString mstrTaxIdentity(const QString &strVatNumber, const QString &strTaxCode);
// The IBAN: country code, check digits, CIN, ABI, CAB and account, each
// trimmed, joined by one blank; empty unless all six are there.
QString mstrIbanText(const QString &strCountry, const QString &strCheck, const QString &strCin,
                     const QString &strAbi, const QString &strCab, const QString &strAccount);
// The rate cell of VAT line intLine (1 to 3): a non-blank description as
// stored; else for the rate exactly "0" the VAT code's text capitalised on
// line 1 and "F.C." on lines 2 and 3; else the rate as stored.
QString mstrVatRateCell(int intLine, const QString &strDescription, const QString &strRate,
                        const QString &strVatCodeText);
// The start of transport: trimmed date, two blanks only when both parts are
// there, trimmed time. A missing part empties the whole cell.
QString mstrTransportStart(const QVariant &vntDate, const QVariant &vntTime);
// The pickup date as printed: empty for "//" (no day, month or year).
QString mstrPickupDate(const QString &strStored);

// One due date as read (day and month texts, year, amount text).
struct DueDateLine
{
    QVariant day;
    QVariant month;
    QVariant year;
    QVariant amount;
};
// " Scadenze: " and a line break, then per due date " dd/mm/yyyy  -  € amount "
// and a line break, the last line break dropped. A due date whose day or
// month is no number, or whose year or amount is missing, is left out.
// Empty when there are no due dates.
QString mstrDueDatesText(const QList<DueDateLine> &lstDueDates);
// The same text of the due dates as their command hands them over (day,
// month, year and amount; the one with the highest order key first),
// printed from the last row to the first: in ascending order.
QString mstrDueDatesText(const DbRows &rows);

// ---- page header --------------------------------------------------------------

// A field table's value centred (a value is left unless its column says).
inline constexpr Qt::Alignment kFieldCentre = Qt::AlignHCenter;

// One column of a field table: its caption, width and value alignment.
struct FieldColumn
{
    QString caption;
    double width = 0;
    Qt::Alignment valueAlign = Qt::AlignLeft;
};

// A field table of a page header: a caption row (current font, captions
// left and top) over a value row.
struct FieldTable
{
    QList<FieldColumn> columns;
    PrintTable::Border border = PrintTable::AllLines;
    // Closed at the sides by two lines (for the column-lines style).
    bool sideLines = false;
    double valueRowHeight = 350;
    double valuePoints = 9;
    // Where the values stand in the height of their row.
    Qt::Alignment valueVertical = Qt::AlignBottom;
};

// Draws the table at the left margin and the current y; the values (one per
// column) fill the value row only when blnValues, bold when blnBold.
void mPrintFieldTable(PrintKit &kit, const FieldTable &table, const QStringList &lstValues, bool blnValues,
                      bool blnBold);

// The bank table ("Banca di Appoggio", ABI, CAB, CC, CIN; column lines
// closed at the sides) and the payment table ("Condizioni di Pagamento",
// "Causale", IBAN) of the documents without transport data, their values
// in the middle of their rows.
FieldTable mBankFieldTable();
FieldTable mPaymentFieldTable();

// Where a document's bank, payment and reason stand in its header row.
struct BankColumns
{
    int bank, abi, cab, account, cin, countryCode, checkDigits;
    int payment, reason;
};
// The values of the bank table (bank, ABI, CAB, CC, CIN) and of the
// payment table (payment, reason, IBAN) from the header's fields as fnField
// reads them by column.
QStringList mBankValues(const BankColumns &cols, const std::function<QString(int)> &fnField);
QStringList mPaymentValues(const BankColumns &cols, const std::function<QString(int)> &fnField);

// One of the two framed boxes under the letterhead.
struct AddressBox
{
    QString label;            // on one line in the 250 twips above the box
    bool labelFollowsBold = true;  // false: the label is never bold
    double left = 0;          // from L
    double width = 5188;
};

// Draws the box at dblTop (label above it, outer and inset frames filled
// white), with its texts in 9 pt (bold when blnBold) at 200, 700 and 1000
// below its top, 200 right of its left edge, 5200 wide and word-wrapped;
// the texts only when blnValues.
void mPrintAddressBox(PrintKit &kit, double dblTop, const AddressBox &box, const QStringList &lstLines,
                      bool blnValues, bool blnBold);

// A row's text right at the top of its cell (a text is left unless its
// column says).
inline constexpr Qt::Alignment kRowRight = Qt::AlignRight | Qt::AlignTop;

// One column of the document rows: its heading, width and text alignment.
struct RowColumn
{
    QString heading;
    double width = 0;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
};

// The row headings (full grid, centred at the bottom, 60 above and below)
// and the 100-twip spacer of column lines under them, closed at the sides.
void mPrintRowHeadings(PrintKit &kit, const QList<RowColumn> &lstColumns);

// ---- rows ---------------------------------------------------------------------

// The rows of a document over as many pages as they need. Each row is a
// one-row table with the vertical lines between its columns, measured
// before it is drawn; a row that would end below the limit moves whole to
// the next page after the page's box has been filled down to the limit
// with an empty row, closed by three lines and given the continued-page
// foot. A row taller than a page's whole box cannot move whole: it starts
// where it stands and flows, each page's box taking the lines of its cells
// that fit above the limit; the page is closed as above and the next lines
// go on at the top of the next page's box, so that every line prints once.
class DocumentRowFlow
{
public:
    DocumentRowFlow(PrintKit &kit, QList<RowColumn> lstColumns, double dblLimit);

    void setFont(double dblPoints, bool blnBold);
    void setSpacing(double dblAbove, double dblBelow);
    // Draws the foot of a page whose rows continue, under the box's bottom.
    void setPageFoot(std::function<void(double dblBoxBottom)> fn) { m_foot = std::move(fn); }
    // The texts of a line that goes before row i (a group's reference);
    // an empty list for none.
    void setGroupLine(std::function<QStringList(int)> fn) { m_group = std::move(fn); }
    // The same as a whole table (a reference of its own alignment, a
    // spacer of its own height): false for none.
    void setGroupTable(std::function<bool(int, PrintTable &)> fn) { m_groupTable = std::move(fn); }

    // The box begins at the current y.
    void begin();
    // The order reference, when it is not blank: a line of its own holding
    // it in the description column (the second) with the given alignment,
    // drawn where it stands.
    void placeReference(const QString &strReference, Qt::Alignment align);
    // A row table with the columns, font and spacing, holding the texts.
    PrintTable rowTable(const QStringList &lstTexts) const;
    // Draws a row, moving it to the next page when it does not fit;
    // blnTestLimit false draws it where it stands. A row taller than a
    // page's box flows over the pages either way.
    void place(const PrintTable &row, bool blnTestLimit = true);
    // An item that is not carried over a page break (a spacer): drawn when
    // it fits; otherwise the page is closed and the item dropped. True when
    // it was drawn.
    bool placeOrDrop(const PrintTable &row);
    // The group lines and rows 0 .. intCount - 1.
    void placeRows(int intCount, const std::function<QStringList(int)> &fnTexts);
    // Fills the box down to the limit, closes it and returns its bottom
    // (the current y).
    double finish();

    double limit() const { return m_limit; }
    double boxTop() const { return m_top; }

private:
    void closeBox(double dblBottom);
    // True when the row does not fit the page (a fresh page takes any row).
    bool blnOverflows(const PrintTable &row) const;
    // True when the row's texts end below the limit and need more than a
    // page's whole box: moving it whole to the next page would not help.
    bool blnFlows(const PrintTable &row) const;
    // Draws such a row over as many pages as its lines need.
    void flowRow(const PrintTable &row);
    // Fills the box down to the limit (empty cells of the row's look),
    // closes it, draws the continued-page foot and starts the next page.
    void breakPage(const PrintTable &row);

    PrintKit &m_kit;
    QList<RowColumn> m_columns;
    double m_limit;
    double m_points = 8;
    bool m_bold = false;
    double m_above = 50;
    double m_below = 50;
    double m_top = 0;
    std::function<void(double)> m_foot;
    std::function<QStringList(int)> m_group;
    std::function<bool(int, PrintTable &)> m_groupTable;
};

// ---- foot -----------------------------------------------------------------------

// The heavy box (pen 15) over a column from dblX1 to dblX2 (offsets from L),
// dblTop to dblBottom; the pen is thin again afterwards.
void mPrintHeavyBox(PrintKit &kit, double dblX1, double dblX2, double dblTop, double dblBottom);

// The foot of a document page and what it holds.
struct DocumentFoot
{
    // The member's choices.
    bool withholding = false;       // the withholding table (the member's flag)
    bool transportTables = true;    // carrier, start-of-transport and goods tables
    bool dueDates = true;           // the due-date text beside the totals
    QString grandTotalCaption = QStringLiteral("Totale Fattura €");
    QString title;                  // the title line
    bool valuesBold = false;
    // Where the values of the VAT summary and of the withholding table
    // stand in their rows' height (right-aligned either way).
    Qt::Alignment amountsVertical = Qt::AlignVCenter;

    // Values printed on the last page only.
    QString goodsTotal, bankExpenses, transportExpenses;
    std::array<QString, 3> taxable, rate, vat;
    QString taxableTotal, vatTotal, grandTotal;
    QString withholdingBase, withholdingRate, withholdingAmount, netToPay;
    QString weight, packages;
    QString dueDatesText;
    // Values printed on every page.
    QString carrier, pickupDate, transportStart, goodsAppearance;

    // The amounts (totals table and VAT summary); without them the
    // transport tables begin 100 below the box.
    bool amountTables = true;
    // The value rows of the transport tables: their height, and whether
    // their values stand centred vertically (weight and parcels both ways).
    double transportValueHeight = 266;
    bool transportValuesCentred = false;
};

// Where a document's amounts stand in its header row: the goods total, the
// two expenses, the three VAT lines (taxable, rate text, rate and VAT, each
// the first of three columns side by side), the VAT code's text, the totals
// and the withholding tax.
struct FootAmountColumns
{
    int goodsTotal, bankExpenses, transportExpenses;
    int taxable1, rateText1, rate1, vat1, vatCodeText;
    int taxableTotal, vatTotal, total;
    int withholdingBase, withholdingRate, withholdingAmount, netToPay;
};
// The foot's amounts from the header's fields as fnField reads them by
// column (the rate cells by mstrVatRateCell).
void mFillFootAmounts(DocumentFoot &foot, const FootAmountColumns &cols, const std::function<QString(int)> &fnField);

// Draws the foot from 100 below dblBoxBottom: the last page's, with every
// value, or (blnLastPage false) a continued page's, whose amounts, weight,
// parcels and due dates stay empty. Leaves y below the title line and the
// line width 0; returns the totals top.
double mdblPrintDocumentFoot(PrintKit &kit, const DocumentFoot &foot, double dblBoxBottom, bool blnLastPage);
