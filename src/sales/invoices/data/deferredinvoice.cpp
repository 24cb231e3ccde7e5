/*
 * Converts invoice rows into the grid's lines and back, and edits, checks and prices those lines.
 * The functions work on a list the caller owns and keep nothing between calls. Stored rows come in
 * through groupStoredRows, new ones through appendNoteRows and appendFreeRow; rowsToSave and
 * computeDeferredTotals take the header lines out again. A line's group is told by its
 * deliveryNoteNumber alone, -1 meaning free, so changing that number moves the line to another
 * group.
 */
#include "sales/invoices/data/deferredinvoice.h"

#include "core/amounts.h"
#include "sales/invoices/data/salesparty.h"

#include <QStringList>

#include <algorithm>

QString deliveryNoteCaption(qint64 lngNumber, const QString &strDate)
{
    return QStringLiteral("DDT numero: ") + QString::number(lngNumber) + QStringLiteral("  del ") + strDate;
}

DeferredLine noteHeaderLine(qint64 lngNumber, const QString &strDate)
{
    DeferredLine l;
    l.header = true;
    l.row.deliveryNoteNumber = lngNumber;
    l.row.deliveryNoteDate = strDate;
    l.row.description = lngNumber == kFreeRowsGroup ? kFreeRowsCaption : deliveryNoteCaption(lngNumber, strDate);
    return l;
}

DeferredLine freeHeaderLine()
{
    return noteHeaderLine(kFreeRowsGroup, QString());
}

// Rows given as (note 7, id 4), (note 3, id 9), (free, id 2), (note 3, id 5) become header 3, ids
// 5 and 9, header 7, id 4, free header, id 2. Free rows are split off first because their number,
// -1, would sort ahead of the notes.
QList<DeferredLine> groupStoredRows(QList<InvoiceRow> rows)
{
    QList<DeferredLine> lines;
    QList<InvoiceRow> noteRows, freeRows;
    for (const InvoiceRow &r : rows)
        (r.deliveryNoteNumber == kFreeRowsGroup ? freeRows : noteRows) << r;
    if (noteRows.isEmpty())
        return lines;
    std::stable_sort(noteRows.begin(), noteRows.end(), [](const InvoiceRow &a, const InvoiceRow &b) {
        return a.deliveryNoteNumber != b.deliveryNoteNumber ? a.deliveryNoteNumber < b.deliveryNoteNumber
                                                            : a.id < b.id;
    });
    std::stable_sort(freeRows.begin(), freeRows.end(),
                     [](const InvoiceRow &a, const InvoiceRow &b) { return a.id < b.id; });
    appendNoteRows(lines, noteRows);
    if (!freeRows.isEmpty()) {
        lines << freeHeaderLine();
        for (const InvoiceRow &r : freeRows)
            lines << DeferredLine{false, r};
    }
    return lines;
}

// Compares neighbours only, so the rows of one note must stand together: numbers 3, 7, 3 would
// open three groups. groupStoredRows sorts by number before calling it.
void appendNoteRows(QList<DeferredLine> &lines, const QList<InvoiceRow> &rows)
{
    qint64 previous = 0;
    for (const InvoiceRow &r : rows) {
        if (r.deliveryNoteNumber != previous)
            lines << noteHeaderLine(r.deliveryNoteNumber, r.deliveryNoteDate);
        lines << DeferredLine{false, r};
        previous = r.deliveryNoteNumber;
    }
}

// Number and date are overwritten, so a row copied from a note's group becomes free. Two calls
// give two free headers, which groupStoredRows merges into one once the rows are stored and read
// again.
void appendFreeRow(QList<DeferredLine> &lines, const InvoiceRow &row)
{
    InvoiceRow r = row;
    r.deliveryNoteNumber = kFreeRowsGroup;
    r.deliveryNoteDate.clear();
    lines << freeHeaderLine() << DeferredLine{false, r};
}

QList<qint64> removeLines(QList<DeferredLine> &lines, int intIndex)
{
    QList<qint64> removed;
    if (intIndex < 0 || intIndex >= lines.size())
        return removed;
    const DeferredLine at = lines.at(intIndex);
    if (!at.isFree()) {
        const qint64 group = at.row.deliveryNoteNumber;
        // The whole list is scanned, so the group goes even if its lines are not adjacent. The
        // index stays put after a removal, as the next line has moved into its place.
        for (int i = 0; i < lines.size();) {
            if (lines.at(i).row.deliveryNoteNumber == group) {
                removed << (lines.at(i).header ? -1 : lines.at(i).row.id);
                lines.removeAt(i);
            } else {
                ++i;
            }
        }
        return removed;
    }
    if (at.header)
        return removed;
    // Worked out before anything is removed, while the neighbours still have their indexes. The
    // row is taken out before its header for the same reason: intIndex - 1 is then still right.
    const bool blnAlone = intIndex > 0 && lines.at(intIndex - 1).header
                          && (intIndex + 1 == lines.size() || lines.at(intIndex + 1).header);
    removed << at.row.id;
    lines.removeAt(intIndex);
    if (blnAlone)
        lines.removeAt(intIndex - 1);
    return removed;
}

QList<qint64> groupNumbers(const QList<DeferredLine> &lines)
{
    QList<qint64> numbers;
    for (const DeferredLine &l : lines)
        if (l.header && !numbers.contains(l.row.deliveryNoteNumber))
            numbers << l.row.deliveryNoteNumber;
    return numbers;
}

// Writes one number per header line without merging repeats: a note 3 followed by two free groups
// gives "3,-1,-1".
QString groupNumbersText(const QList<DeferredLine> &lines)
{
    QStringList parts;
    for (const DeferredLine &l : lines)
        if (l.header)
            parts << QString::number(l.row.deliveryNoteNumber);
    return parts.join(QLatin1Char(','));
}

QList<qint64> numbersFromText(const QString &strList)
{
    QList<qint64> numbers;
    for (const QString &part : strList.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 n = part.trimmed().toLongLong(&ok);
        if (ok)
            numbers << n;
    }
    return numbers;
}

QList<InvoiceRow> rowsToSave(const QList<DeferredLine> &lines)
{
    QList<InvoiceRow> rows;
    for (const DeferredLine &l : lines) {
        if (l.header)
            continue;
        InvoiceRow r = l.row;
        r.description = r.description.trimmed();
        rows << r;
    }
    return rows;
}

bool hasDeliveryNote(const QList<DeferredLine> &lines)
{
    return std::any_of(lines.cbegin(), lines.cend(), [](const DeferredLine &l) { return !l.isFree(); });
}

// "0,00" counts as a price, since only blank text fails. A list without rows passes.
bool allRowsPriced(const QList<DeferredLine> &lines)
{
    return std::all_of(lines.cbegin(), lines.cend(), [](const DeferredLine &l) {
        return l.header || l.row.isComment() || !l.row.price.trimmed().isEmpty();
    });
}

InvoiceTotals computeDeferredTotals(QList<DeferredLine> &lines, double dblBankExpenses, double dblTransportExpenses,
                                    const DocumentVatCode &vatCode, int intDecMoney)
{
    QList<InvoiceRow> rows;
    for (const DeferredLine &l : lines)
        if (!l.header)
            rows << l.row;
    InvoiceTotals t = computeInvoiceTotals(rows, dblBankExpenses, dblTransportExpenses, vatCode, intDecMoney);
    int i = 0;
    for (DeferredLine &l : lines)
        if (!l.header)
            l.row = t.rows.at(i++);
    return t;
}

DefaultRowPrice noteRowPrice(const NoteRowPriceInput &in, int intDecMoney)
{
    // The discount goes with the price it belongs to: once the list price is used, ownDiscount is
    // dropped.
    if (!in.ownPrice.isEmpty())
        return {in.ownPrice, in.ownDiscount};
    if (!in.listed)
        return {};
    const DefaultRowPrice def = defaultRowPrice(in.listPrice, in.markdown, in.netPrice, intDecMoney);
    // Without a price no share of it can be taken off.
    if (def.price.isEmpty())
        return {};
    return def;
}

QString invoiceCustomerText(const InvoiceHeader &h)
{
    return customerDescriptionText(h.customerName, h.customerAddress, h.customerPostcode, h.customerTown,
                                   h.customerProvince, h.customerVatNumber, h.customerTaxCode);
}
