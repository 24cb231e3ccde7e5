/*
 * Turns header fields, row texts and foot values into twip-placed tables and lines on a PrintKit.
 * The text rules and field readers only prepare strings; the print functions and DocumentRowFlow
 * draw them, and ending a table moves the kit's y down for the piece that follows. For the rows, a
 * caller runs begin, then places rows, then finish, whose returned bottom is where the foot
 * starts. When a row does not fit, the flow closes the page's box, calls the page-foot callback
 * and opens a new page. Font and pen width are shared state of the kit, so the order of the
 * drawing calls matters.
 */
#include "ui/preview/documentpage.h"

#include "core/amounts.h"
#include "core/variant.h"
#include "ui/print/rowsplit.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Qt::Alignment kLeftTop = Qt::AlignLeft | Qt::AlignTop;
constexpr Qt::Alignment kRightTop = Qt::AlignRight | Qt::AlignTop;
constexpr Qt::Alignment kLeftCentre = Qt::AlignLeft | Qt::AlignVCenter;

// Two-digit day or month; false when the text is no whole number.
bool twoDigits(const QVariant &v, QString &out)
{
    bool ok = false;
    const double d = mstrText(v).trimmed().replace(u',', u'.').toDouble(&ok);
    if (!ok)
        return false;
    // Pads to two digits with a zero, so 5 gives "05"; a longer number is not cut.
    out = QStringLiteral("%1").arg(qRound64(d), 2, 10, QLatin1Char('0'));
    return true;
}

// Lines at x = L + dx from y1 to y2, with the line width as it is.
void vline(PrintKit &kit, double dx, double y1, double y2)
{
    const double L = kit.marginLeft();
    kit.line(L + dx, y1, L + dx, y2);
}

void hline(PrintKit &kit, double dx1, double dx2, double y)
{
    const double L = kit.marginLeft();
    kit.line(L + dx1, y, L + dx2, y);
}

// The heavy box over a column from x1 to x2 (offsets), top to bottom.
void heavyBox(PrintKit &kit, double x1, double x2, double top, double bottom)
{
    kit.setPenWidth(15);
    hline(kit, x1, x2, top);
    hline(kit, x1, x2, bottom);
    vline(kit, x1, top, bottom);
    vline(kit, x2, top, bottom);
    // The width goes back to 0 whatever it was before, so a caller that needs another width sets
    // it again after this.
    kit.setPenWidth(0);
}

// The hairline frame of columns 1 to 3 of an amounts block (its right edge
// is the table's own column line at 8100) and the heavy box of column 5
// from dblBoxTop down.
void frameAmounts(PrintKit &kit, double dblTop, double dblBottom, double dblBoxTop)
{
    // The lines below take the pen as they find it, so it is made thin here; the heavy box comes
    // last because it changes the width.
    kit.setPenWidth(0);
    hline(kit, 0, 8100, dblTop);
    hline(kit, 0, 8100, dblBottom);
    vline(kit, 0, dblTop, dblBottom);
    // 8676 is the left edge of column 5: three columns of 2700 make 8100, plus the gap column of
    // 576. Its width of 2500 then ends at 11176, the full document width.
    heavyBox(kit, 8676, kDocumentWidth, dblBoxTop, dblBottom);
}

// A heading row over a value row, the line between them taken away.
PrintTable footTable(PrintKit &kit, PrintTable::Border border, const QList<double> &widths,
                     const QStringList &headings, double valueHeight)
{
    PrintTable t = kit.newTable(2, int(widths.size()), border);
    // Table columns count from 1 and the lists from 0. A heading list shorter than the widths
    // leaves the remaining captions empty, which the goods table uses for its fourth column.
    for (int c = 1; c <= widths.size(); ++c) {
        t.setColumnWidth(c, widths.at(c - 1));
        t.setText(1, c, headings.value(c - 1));
    }
    t.setRowTopLine(2, false);
    t.setRowHeight(1, 266);
    t.setRowHeight(2, valueHeight);
    return t;
}

}  // namespace

// ---- rules ------------------------------------------------------------------

QString mstrTaxIdentity(const QString &strVatNumber, const QString &strTaxCode)
{
    const QString piva = strVatNumber.trimmed();
    const QString cf = strTaxCode.trimmed();
    // The trimmed copies serve only the tests; what is returned keeps its own blanks. Two blank
    // texts compare equal too and take this exit.
    if (piva.compare(cf, Qt::CaseInsensitive) == 0)
        return strVatNumber;
    QString s = strVatNumber;
    if (!piva.isEmpty() && !cf.isEmpty())
        s += QStringLiteral(" / ");
    return s + strTaxCode;
}

QString mstrIbanText(const QString &strCountry, const QString &strCheck, const QString &strCin,
                     const QString &strAbi, const QString &strCab, const QString &strAccount)
{
    QStringList parts;
    for (const QString &p : {strCountry, strCheck, strCin, strAbi, strCab, strAccount}) {
        // A single blank part empties the whole result, so a partial IBAN is not returned.
        if (p.trimmed().isEmpty())
            return QString();
        parts << p.trimmed();
    }
    return parts.join(u' ');
}

QString mstrVatRateCell(int intLine, const QString &strDescription, const QString &strRate,
                        const QString &strVatCodeText)
{
    if (!strDescription.trimmed().isEmpty())
        return strDescription;
    if (strRate == QLatin1String("0"))
        return intLine == 1 ? mstrCapitalize(strVatCodeText) : QStringLiteral("F.C.");
    return strRate;
}

void mFillFootAmounts(DocumentFoot &f, const FootAmountColumns &c, const std::function<QString(int)> &fnField)
{
    f.goodsTotal = fnField(c.goodsTotal);
    f.bankExpenses = fnField(c.bankExpenses);
    f.transportExpenses = fnField(c.transportExpenses);
    // Each group is three adjacent columns: with taxable1 at 20, the lines read columns 20, 21 and
    // 22. The rate cell counts its lines from 1, hence i + 1. Weight, packages, due dates and the
    // transport texts are not touched here; the caller fills them.
    for (int i = 0; i < 3; ++i) {
        f.taxable[i] = fnField(c.taxable1 + i);
        f.rate[i] = mstrVatRateCell(i + 1, fnField(c.rateText1 + i), fnField(c.rate1 + i), fnField(c.vatCodeText));
        f.vat[i] = fnField(c.vat1 + i);
    }
    f.taxableTotal = fnField(c.taxableTotal);
    f.vatTotal = fnField(c.vatTotal);
    f.grandTotal = fnField(c.total);
    f.withholdingBase = fnField(c.withholdingBase);
    f.withholdingRate = fnField(c.withholdingRate);
    f.withholdingAmount = fnField(c.withholdingAmount);
    f.netToPay = fnField(c.netToPay);
}

QString mstrTransportStart(const QVariant &vntDate, const QVariant &vntTime)
{
    // Null and blank differ: a null date or time empties the cell, but a date that is merely blank
    // next to "10:30" still prints "10:30".
    if (mblnIsNull(vntDate) || mblnIsNull(vntTime))
        return QString();
    const QString date = mstrText(vntDate).trimmed();
    const QString time = mstrText(vntTime).trimmed();
    return date + (!date.isEmpty() && !time.isEmpty() ? QStringLiteral("  ") : QString()) + time;
}

QString mstrPickupDate(const QString &strStored)
{
    return strStored == QLatin1String("//") ? QString() : strStored;
}

QString mstrDueDatesText(const QList<DueDateLine> &lstDueDates)
{
    if (lstDueDates.isEmpty())
        return QString();
    QString s = QStringLiteral(" Scadenze: \r\n");
    for (const DueDateLine &d : lstDueDates) {
        QString day, month;
        // A line is skipped whole when one part is unusable, so no date prints with a hole in it.
        // Null and invalid variants both count as missing for year and amount.
        if (!twoDigits(d.day, day) || !twoDigits(d.month, month) || mblnIsNull(d.year) || !d.year.isValid() ||
            mblnIsNull(d.amount) || !d.amount.isValid())
            continue;
        // Day "5", month "3", year "2024" and amount "100,00" give " 05/03/2024  -  € 100,00 ".
        // All four go into one arg call, so a percent sign inside a value is not taken for a
        // placeholder.
        s += QStringLiteral(" %1/%2/%3  -  € %4 \r\n").arg(day, month, mstrText(d.year), mstrText(d.amount));
    }
    // Drops the two characters of the last line break. If every due date was skipped, the heading
    // " Scadenze: " remains by itself.
    if (s.size() > 1)
        s.chop(2);
    return s;
}

QString mstrDueDatesText(const DbRows &rows)
{
    QList<DueDateLine> lines;
    // The field index comes first and the row second. A negative ubound adds no lines, and the
    // text is then empty.
    for (int r = rows.ubound(); r >= 0; --r)
        lines << DueDateLine{rows.at(0, r), rows.at(1, r), rows.at(2, r), rows.at(3, r)};
    return mstrDueDatesText(lines);
}

// ---- page header --------------------------------------------------------------

void mPrintFieldTable(PrintKit &kit, const FieldTable &table, const QStringList &lstValues, bool blnValues,
                      bool blnBold)
{
    const int cols = int(table.columns.size());
    PrintTable t = kit.newTable(2, cols, table.border);
    for (int c = 1; c <= cols; ++c) {
        const FieldColumn &col = table.columns.at(c - 1);
        t.setColumnWidth(c, col.width);
        // Only the horizontal part of the column's alignment is used; the vertical part comes from
        // the table, so all values stand at the same height in their row.
        t.setColumnAlign(c, (col.valueAlign & Qt::AlignHorizontal_Mask) | table.valueVertical);
        t.setText(1, c, col.caption);
        t.setCellAlign(1, c, kLeftTop);
        if (blnValues)
            t.setText(2, c, lstValues.value(c - 1));
    }
    // The height is set whether or not there are values, so a table drawn without them keeps the
    // same value row.
    t.setRowHeight(2, table.valueRowHeight);
    t.setRowFontSize(2, table.valuePoints);
    t.setRowBold(2, blnBold);
    // Taken before endTable moves y, since the side lines must start at the table's top.
    const double top = kit.y();
    kit.endTable(t);
    if (table.sideLines) {
        vline(kit, 0, top, kit.y());
        vline(kit, t.width(), top, kit.y());
    }
}

FieldTable mBankFieldTable()
{
    FieldTable bank;
    bank.border = PrintTable::ColumnLines;
    bank.sideLines = true;
    bank.valueVertical = Qt::AlignVCenter;
    // The widths add up to 11176, the full document width. The first two make 7729, the same as
    // the first two of the payment table, so those column lines stand at the same offset.
    bank.columns = {{QStringLiteral("Banca di Appoggio"), 6479, Qt::AlignLeft},
                    {QStringLiteral("ABI"), 1250, Qt::AlignLeft},
                    {QStringLiteral("CAB"), 1250, Qt::AlignLeft},
                    {QStringLiteral("CC"), 1567, Qt::AlignLeft},
                    {QStringLiteral("CIN"), 630, Qt::AlignHCenter}};
    return bank;
}

FieldTable mPaymentFieldTable()
{
    FieldTable payment;
    payment.valueVertical = Qt::AlignVCenter;
    payment.columns = {{QStringLiteral("Condizioni di Pagamento"), 4940, Qt::AlignLeft},
                       {QStringLiteral("Causale"), 2789, Qt::AlignLeft},
                       {QStringLiteral("IBAN"), 3447, Qt::AlignLeft}};
    return payment;
}

QStringList mBankValues(const BankColumns &c, const std::function<QString(int)> &fnField)
{
    // The order must follow the columns of mBankFieldTable, because mPrintFieldTable pairs values
    // and columns by position: the account comes before the CIN.
    return {fnField(c.bank), fnField(c.abi), fnField(c.cab), fnField(c.account), fnField(c.cin)};
}

QStringList mPaymentValues(const BankColumns &c, const std::function<QString(int)> &fnField)
{
    // Three values for the three payment columns. The IBAN is built from the same ABI, CAB,
    // account and CIN that mBankValues reads, plus country code and check digits, and is empty if
    // one of the six is blank.
    return {fnField(c.payment), fnField(c.reason),
            mstrIbanText(fnField(c.countryCode), fnField(c.checkDigits), fnField(c.cin), fnField(c.abi),
                         fnField(c.cab), fnField(c.account))};
}

void mPrintAddressBox(PrintKit &kit, double dblTop, const AddressBox &box, const QStringList &lstLines,
                      bool blnValues, bool blnBold)
{
    const double x = kit.marginLeft() + box.left;
    const double right = x + box.width;
    const double bottom = dblTop + 1400;
    kit.setFontSize(8);
    // Bold is set twice, for the label and then for the texts, since the label may stay plain
    // while the texts are bold. The kit is left at 9 points with the bold setting of the texts.
    kit.setBold(box.labelFollowsBold && blnBold);
    kit.textBox(box.label, x, dblTop - 250, box.width, 250, false);
    kit.setFontSize(9);
    kit.setBold(blnBold);
    // The outer frame goes first: both are filled, so drawing it second would cover the inset one.
    kit.rect(x, dblTop, right, bottom);
    kit.rect(x + 35, dblTop + 35, right - 35, bottom - 35);
    if (!blnValues)
        return;
    static constexpr double kOffsets[3] = {200, 700, 1000};
    // The first text has 500 of height, from 200 to 700, and so ends where the second begins. A
    // list shorter than three leaves the missing texts empty.
    static constexpr double kHeights[3] = {500, 250, 250};
    for (int i = 0; i < 3; ++i)
        kit.textBox(lstLines.value(i), x + 200, dblTop + kOffsets[i], 5200, kHeights[i], true);
}

void mPrintRowHeadings(PrintKit &kit, const QList<RowColumn> &lstColumns)
{
    const int cols = int(lstColumns.size());
    PrintTable h = kit.newTable(1, cols, PrintTable::AllLines);
    PrintTable spacer = kit.newTable(1, cols, PrintTable::ColumnLines);
    for (int c = 1; c <= cols; ++c) {
        h.setColumnWidth(c, lstColumns.at(c - 1).width);
        h.setColumnAlign(c, Qt::AlignHCenter | Qt::AlignBottom);
        h.setText(1, c, lstColumns.at(c - 1).heading);
        spacer.setColumnWidth(c, lstColumns.at(c - 1).width);
    }
    h.setRowSpacing(1, 60, 60);
    spacer.setRowHeight(1, 100);
    kit.endTable(h);
    // Read between the two tables, so the side lines run along the spacer only; the headings have
    // a full grid of their own.
    const double top = kit.y();
    kit.endTable(spacer);
    vline(kit, 0, top, kit.y());
    vline(kit, spacer.width(), top, kit.y());
}

// ---- rows ---------------------------------------------------------------------

DocumentRowFlow::DocumentRowFlow(PrintKit &kit, QList<RowColumn> lstColumns, double dblLimit)
    : m_kit(kit), m_columns(std::move(lstColumns)), m_limit(dblLimit)
{
}

void DocumentRowFlow::setFont(double dblPoints, bool blnBold)
{
    // Takes effect in rowTable, so it must be called before the rows it is meant for are built;
    // tables already built keep their look. The same holds for setSpacing.
    m_points = dblPoints;
    m_bold = blnBold;
}

void DocumentRowFlow::setSpacing(double dblAbove, double dblBelow)
{
    m_above = dblAbove;
    m_below = dblBelow;
}

void DocumentRowFlow::begin()
{
    // Must run before the first row: the top found here is where the side lines start and what the
    // height of a page's box is measured from.
    m_top = m_kit.y();
}

void DocumentRowFlow::placeReference(const QString &strReference, Qt::Alignment align)
{
    if (strReference.trimmed().isEmpty())
        return;
    // The empty first text moves the reference into the second column, so the flow needs at least
    // two columns here.
    PrintTable t = rowTable({QString(), strReference});
    t.setCellAlign(1, 2, align);
    place(t, false);
}

PrintTable DocumentRowFlow::rowTable(const QStringList &lstTexts) const
{
    const int cols = int(m_columns.size());
    PrintTable t = m_kit.newTable(1, cols, PrintTable::ColumnLines);
    for (int c = 1; c <= cols; ++c) {
        t.setColumnWidth(c, m_columns.at(c - 1).width);
        t.setColumnAlign(c, m_columns.at(c - 1).align);
        // Missing texts leave their cells empty, so a caller may pass fewer texts than there are
        // columns, as placeReference does.
        t.setText(1, c, lstTexts.value(c - 1));
    }
    t.setRowFontSize(1, m_points);
    t.setRowBold(1, m_bold);
    t.setRowSpacing(1, m_above, m_below);
    return t;
}

void DocumentRowFlow::closeBox(double dblBottom)
{
    // Draws the bottom and the two sides but no top. The sides start at m_top, so this has to run
    // before m_top is set for the next page.
    hline(m_kit, 0, kDocumentWidth, dblBottom);
    vline(m_kit, 0, m_top, dblBottom);
    vline(m_kit, kDocumentWidth, m_top, dblBottom);
}

// With the limit at 12000 and y at 11800, a row of 300 would end at 12100 and overflows, while one
// of 200 ends exactly on the limit and fits.
bool DocumentRowFlow::blnOverflows(const PrintTable &row) const
{
    // A page that holds nothing but its header takes the row whatever its
    // height: breaking again would only start another such page. (A row of
    // texts that high flows; only a row of a set height can get here.)
    return m_kit.y() + row.rowHeight(1) > m_limit && !m_kit.isPageFresh();
}

bool DocumentRowFlow::blnFlows(const PrintTable &row) const
{
    // Every page has the same header, so this page's box top stands for
    // the box of the next.
    if (row.rows() < 1 || row.isRowHeightSet(1))
        return false;
    // With the box top at 5000 and the limit at 12000 a box holds 7000. At y 6000 a row of 7500
    // flows; a row of 6500 also passes the limit but fits an empty box, so it is left to move
    // whole.
    const double h = row.rowHeight(1);
    return m_kit.y() + h > m_limit && h > m_limit - m_top;
}

void DocumentRowFlow::flowRow(const PrintTable &row)
{
    // Allows for rounding in the sum of heights, so a y that differs from the box top by a hair
    // still counts as an empty box.
    constexpr double kEps = 1e-6;
    PrintRowSplit split(row, 1);
    for (;;) {
        // The loop cannot break pages without end: after breakPage y equals m_top, so if the lines
        // still do not fit, the second pass skips the break and takes lines anyway.
        if (!split.blnFits(m_limit - m_kit.y())) {
            if (m_kit.y() > m_top + kEps) {
                // Not one line fits the room left: the row starts on the next page.
                breakPage(row);
                continue;
            }
            // Not one line fits an empty box.
            split.takeLineEach();
        }
        // The part as the row of its own: a part that goes on fills the box
        // down to the limit.
        PrintTable part = row;
        for (int c = 1; c <= row.cols(); ++c) {
            part.setText(1, c, split.text(c));
            part.setCellAlign(1, c, split.align(c));
        }
        // The space above comes from the split and the space below is 0, because the height set
        // next fixes where the part ends.
        part.setRowSpacing(1, split.above(), 0);
        part.setRowHeight(1, split.height());
        m_kit.endTable(part);
        if (split.isLast())
            return;
        // The split advances before the page changes, while part stays a separate copy that
        // breakPage can still use for the look of its filler row.
        split.next();
        breakPage(part);
    }
}

void DocumentRowFlow::breakPage(const PrintTable &row)
{
    const double r = m_kit.y();
    // With y at 11400 and the limit at 12000 the filler is 600 high. If y already stands at or
    // past the limit, there is no filler and the box closes where the last row ended.
    if (m_limit - r > 0) {
        PrintTable filler = row;
        filler.clearTexts();
        filler.setRowHeight(1, m_limit - r);
        m_kit.endTable(filler);
    }
    // Read again after the filler, as closeBox and the foot both need the real bottom. The foot is
    // drawn before newPage so that it lands on the page being closed.
    const double b = m_kit.y();
    closeBox(b);
    if (m_foot)
        m_foot(b);
    m_kit.newPage();
    // The new box starts where newPage leaves y; without this the next side lines would start at
    // the old page's top.
    m_top = m_kit.y();
}

void DocumentRowFlow::place(const PrintTable &row, bool blnTestLimit)
{
    // Tested first and regardless of blnTestLimit, because moving such a row to a new page would
    // not make it fit.
    if (blnFlows(row)) {
        flowRow(row);
        return;
    }
    if (blnTestLimit && blnOverflows(row))
        breakPage(row);
    m_kit.endTable(row);
}

bool DocumentRowFlow::placeOrDrop(const PrintTable &row)
{
    // No test for flowing here: the item is either drawn whole or given up, though its look still
    // serves the filler row. The result lets the caller tell the two apart.
    if (blnOverflows(row)) {
        breakPage(row);
        return false;
    }
    m_kit.endTable(row);
    return true;
}

void DocumentRowFlow::placeRows(int intCount, const std::function<QStringList(int)> &fnTexts)
{
    // For each row the group line comes first, then the group table, then the row itself. Each is
    // placed separately, so a page break can fall between a group line and its row.
    for (int i = 0; i < intCount; ++i) {
        if (m_group) {
            const QStringList g = m_group(i);
            if (!g.isEmpty())
                place(rowTable(g));
        }
        // The table starts out empty for each row and the callback fills it. The callback is
        // tested before the call, since calling an empty std::function throws.
        if (PrintTable g; m_groupTable && m_groupTable(i, g))
            place(g);
        place(rowTable(fnTexts(i)));
    }
}

double DocumentRowFlow::finish()
{
    // Fills and closes the box as breakPage does, but draws no foot and starts no page; the caller
    // draws the last page's foot from the returned bottom.
    double b = m_kit.y();
    if (m_limit - b > 0) {
        PrintTable filler = m_kit.newTable(1, int(m_columns.size()), PrintTable::ColumnLines);
        for (int c = 1; c <= m_columns.size(); ++c)
            filler.setColumnWidth(c, m_columns.at(c - 1).width);
        filler.setRowHeight(1, m_limit - b);
        m_kit.endTable(filler);
        b = m_kit.y();
    }
    closeBox(b);
    return b;
}

// ---- foot -----------------------------------------------------------------------

void mPrintHeavyBox(PrintKit &kit, double dblX1, double dblX2, double dblTop, double dblBottom)
{
    heavyBox(kit, dblX1, dblX2, dblTop, dblBottom);
}

double mdblPrintDocumentFoot(PrintKit &kit, const DocumentFoot &foot, double dblBoxBottom, bool blnLastPage)
{
    const bool bold = foot.valuesBold;
    // Blanks the text but keeps the cell, so with the same DocumentFoot a continued page gets the
    // same tables at the same places as the last page.
    const auto last = [blnLastPage](const QString &s) { return blnLastPage ? s : QString(); };

    kit.setY(dblBoxBottom + 100);
    const double totalsTop = kit.y();

    // Totals table.
    if (foot.amountTables) {
        PrintTable t = footTable(kit, PrintTable::AllLines, {2700, 2700, 2700},
                                 {QStringLiteral("Totale Importo €"), QStringLiteral("Spese Bancarie €"),
                                  QStringLiteral("Spese Trasporto €")},
                                 316);
        // Sets captions and values alike; the value row is turned to the right further down,
        // leaving the captions at the left.
        for (int c = 1; c <= 3; ++c)
            t.setColumnAlign(c, kLeftTop);
        t.setText(2, 1, last(foot.goodsTotal));
        t.setText(2, 2, last(foot.bankExpenses));
        t.setText(2, 3, last(foot.transportExpenses));
        t.setAlign(2, 1, 2, 3, kRightTop);
        t.setRowFontSize(2, 9);
        t.setRowBold(2, bold);
        kit.endTable(t);
    }

    // VAT summary with the grand-total box.
    if (foot.amountTables)
        kit.setY(kit.y() + 100);
    const double s = kit.y();
    if (foot.amountTables) {
        // Row 1 holds the captions, rows 2 to 4 the three VAT lines, row 5 the captions of the
        // totals and row 6 their values. Column 4 is the gap before the grand total.
        PrintTable t = kit.newTable(6, 5, PrintTable::ColumnLines);
        const double widths[5] = {2700, 2700, 2700, 576, 2500};
        for (int c = 1; c <= 5; ++c)
            t.setColumnWidth(c, widths[c - 1]);
        for (int c : {1, 2, 3, 5})
            t.setColumnAlign(c, Qt::AlignRight | foot.amountsVertical);
        t.setText(1, 1, QStringLiteral("Imponibile €"));
        t.setText(1, 2, QStringLiteral("AL. IVA %"));
        t.setText(1, 3, QStringLiteral("IVA €"));
        t.setText(5, 1, QStringLiteral("Totale Imponibile €"));
        t.setText(5, 3, QStringLiteral("Totale IVA €"));
        t.setText(5, 5, foot.grandTotalCaption);
        // The columns were just aligned to the right for their amounts, so each caption cell is
        // set back to left and top.
        for (const auto &[r, c] : {std::pair{1, 1}, {1, 2}, {1, 3}, {5, 1}, {5, 3}, {5, 5}})
            t.setCellAlign(r, c, kLeftTop);
        t.setBold(5, 5, 5, 5, true);
        for (int r : {2, 3, 4, 6}) {
            t.setRowFontSize(r, 9);
            t.setRowBold(r, bold);
        }
        t.setBold(6, 5, 6, 5, true);
        // The last VAT line is 100 higher than the two before it, which leaves space above the
        // totals. The six heights add up to 1746.
        const double heights[6] = {266, 266, 266, 366, 266, 316};
        for (int r = 1; r <= 6; ++r)
            t.setRowHeight(r, heights[r - 1]);
        for (int r : {2, 3, 4, 6})
            t.setRowTopLine(r, false);
        for (int i = 0; i < 3; ++i) {
            t.setText(2 + i, 1, last(foot.taxable[i]));
            t.setText(2 + i, 2, last(foot.rate[i]));
            t.setText(2 + i, 3, last(foot.vat[i]));
        }
        t.setText(6, 1, last(foot.taxableTotal));
        t.setText(6, 3, last(foot.vatTotal));
        t.setText(6, 5, last(foot.grandTotal));
        // The heavy box draws its own left edge at 8676, so the line of the gap column is taken
        // off.
        t.setColumnLine(4, false);
        kit.endTable(t);
    }
    // The line between the VAT lines and the totals, 1164 (3 x 266 + 366) below the top.
    if (foot.amountTables) {
        // The frame spans the whole table, but the heavy box starts at the totals, so it encloses
        // the grand total's caption and value only.
        frameAmounts(kit, s, kit.y(), s + 1164);
        // Drawn after frameAmounts, which leaves the pen at 0; the line is therefore thin like the
        // frame.
        hline(kit, 0, 8100, s + 1164);
    }

    // Withholding table.
    if (foot.withholding) {
        kit.setY(kit.y() + 100);
        const double top = kit.y();
        PrintTable t = footTable(kit, PrintTable::ColumnLines, {2700, 2700, 2700, 576, 2500},
                                 {QStringLiteral("Imponibile Rit. Acc. €"), QStringLiteral("AL. Rit. Acc. %"),
                                  QStringLiteral("Rit. Acc. €"), QString(), QStringLiteral("Netto da Pagare €")},
                                 316);
        for (int c : {1, 2, 3, 5}) {
            t.setColumnAlign(c, Qt::AlignRight | foot.amountsVertical);
            t.setCellAlign(1, c, kLeftTop);
        }
        t.setBold(1, 5, 1, 5, true);
        t.setRowFontSize(2, 9);
        t.setBold(2, 1, 2, 3, bold);
        // The net amount is bold whatever valuesBold says, like the grand total; the other three
        // values follow the setting.
        t.setBold(2, 5, 2, 5, true);
        t.setText(2, 1, last(foot.withholdingBase));
        t.setText(2, 2, last(foot.withholdingRate));
        t.setText(2, 3, last(foot.withholdingAmount));
        t.setText(2, 5, last(foot.netToPay));
        t.setColumnLine(4, false);
        kit.endTable(t);
        // Unlike in the VAT summary, the heavy box starts at the table's top, as column 5 has a
        // caption and a value right from the first row.
        frameAmounts(kit, top, kit.y(), top);
    }

    // The gap of 100 is added only below an amounts or withholding table. Without them y already
    // stands 100 below the box from the start of the function.
    if (foot.transportTables) {
        // Carrier table.
        if (foot.amountTables || foot.withholding)
            kit.setY(kit.y() + 100);
        PrintTable carrier = footTable(kit, PrintTable::AllLines, {7282, 1718, 2176},
                                       {QStringLiteral("Vettore"), QStringLiteral("Data Ritiro"),
                                        QStringLiteral("Firma")},
                                       foot.transportValueHeight);
        for (int c = 1; c <= 3; ++c)
            carrier.setColumnAlign(c, kLeftTop);
        // The carrier, pickup date, transport start and goods appearance bypass the blanking and
        // so print on continued pages too.
        carrier.setText(2, 1, foot.carrier);
        carrier.setText(2, 2, foot.pickupDate);
        carrier.setRowFontSize(2, 9);
        carrier.setRowBold(2, bold);
        if (foot.transportValuesCentred)
            carrier.setAlign(2, 1, 2, 3, kLeftCentre);
        kit.endTable(carrier);

        // Start-of-transport table, closed at the sides.
        const double top = kit.y();
        // Three columns of 3000 and one of 2176 make the full 11176. The column-lines style leaves
        // the sides open, hence the two vertical lines after the table.
        PrintTable start = footTable(kit, PrintTable::ColumnLines, {3000, 3000, 3000, 2176},
                                     {QStringLiteral("Data Inizio Trasporto"), QStringLiteral("Firma Conducente"),
                                      QStringLiteral("Firma Destinatario"), QString()},
                                     foot.transportValueHeight);
        for (int c = 1; c <= 3; ++c)
            start.setColumnAlign(c, kLeftTop);
        start.setText(2, 1, foot.transportStart);
        start.setRowFontSize(2, 9);
        start.setRowBold(2, bold);
        if (foot.transportValuesCentred)
            start.setAlign(2, 1, 2, 3, kLeftCentre);
        kit.endTable(start);
        vline(kit, 0, top, kit.y());
        vline(kit, kDocumentWidth, top, kit.y());

        // Goods table.
        PrintTable goods = footTable(kit, PrintTable::AllLines, {6000, 1500, 1500, 2176},
                                     {QStringLiteral("Aspetto Beni"), QStringLiteral("Peso Kg"),
                                      QStringLiteral("Colli Tot.")},
                                     foot.transportValueHeight);
        goods.setColumnAlign(1, kLeftTop);
        goods.setColumnAlign(2, Qt::AlignHCenter | Qt::AlignTop);
        goods.setColumnAlign(3, Qt::AlignHCenter | Qt::AlignTop);
        // The second and third columns are centred for their numbers, so the captions are aligned
        // to the left afterwards.
        for (int c = 1; c <= 3; ++c)
            goods.setCellAlign(1, c, kLeftTop);
        goods.setText(2, 1, foot.goodsAppearance);
        // Weight and packages go through the blanking, so a continued page shows their cells
        // empty.
        goods.setText(2, 2, last(foot.weight));
        goods.setText(2, 3, last(foot.packages));
        goods.setRowFontSize(2, 9);
        goods.setRowBold(2, bold);
        if (foot.transportValuesCentred) {
            goods.setCellAlign(2, 1, kLeftCentre);
            goods.setAlign(2, 2, 2, 3, Qt::AlignCenter);
        }
        kit.endTable(goods);
    }

    // Title line.
    kit.setY(kit.y() + 40);
    {
        // A table rather than a text box: its row carries the 7 points, so the kit's own font size
        // stays as it was, and ending it moves y below the title.
        PrintTable t = kit.newTable(1, 1, PrintTable::NoBorder);
        t.setColumnWidth(1, 8000);
        t.setText(1, 1, foot.title);
        t.setRowFontSize(1, 7);
        t.setRowBold(1, bold);
        kit.endTable(t);
    }

    // Due dates beside the totals.
    if (blnLastPage && foot.dueDates && !foot.dueDatesText.trimmed().isEmpty()) {
        // The size is saved and put back, so the caller's font size outlives the text. At 8676 and
        // 2500 wide, the text fills the column to the right of the totals table, which ends at
        // 8100.
        const double points = kit.fontSize();
        kit.setFontSize(8);
        kit.textBox(foot.dueDatesText, kit.marginLeft() + 8676, totalsTop, 2500, 0, true);
        kit.setFontSize(points);
    }
    return totalsTop;
}
