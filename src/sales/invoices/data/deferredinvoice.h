#pragma once
// The rows of a deferred invoice ("DIF") as its one row grid shows them: a
// group per delivery note (a header line, then the note's rows in the
// note's order) and groups of free rows (a header line "Articolo/i", then
// rows typed into the invoice). Header lines are never priced, totalled or
// stored; the rules here keep that in one place for the wizard and the
// store.
#include "sales/invoices/data/invoicerecord.h"
#include "sales/invoices/data/invoicetotals.h"

#include <QList>
#include <QString>

// The delivery-note number of the free rows and of their header line.
inline constexpr qint64 kFreeRowsGroup = -1;
// The text of the free rows' header line.
inline const QString kFreeRowsCaption = QStringLiteral("Articolo/i");

// One line of the grid. A header line carries its group's number and date
// in row.deliveryNoteNumber and row.deliveryNoteDate; a row line the
// invoice row (id 0 while not stored).
struct DeferredLine
{
    bool header = false;
    InvoiceRow row;

    bool isFree() const { return row.deliveryNoteNumber == kFreeRowsGroup; }
    bool operator==(const DeferredLine &) const = default;
};

// "DDT numero: 3  del 05/03/2025".
QString deliveryNoteCaption(qint64 lngNumber, const QString &strDate);
// The header line of a delivery note's group, or of a free group.
DeferredLine noteHeaderLine(qint64 lngNumber, const QString &strDate);
DeferredLine freeHeaderLine();

// The stored rows of an invoice as the grid shows them: the delivery notes'
// groups by number, each in the order the rows were stored, then one group
// of every free row. Nothing (no line at all) when no row comes from a
// delivery note: such an invoice cannot be shown.
QList<DeferredLine> groupStoredRows(QList<InvoiceRow> rows);

// Rows read from delivery notes (in the notes' order) appended with a
// header line wherever the number changes.
void appendNoteRows(QList<DeferredLine> &lines, const QList<InvoiceRow> &rows);
// A free row appended at the end under a header line of its own.
void appendFreeRow(QList<DeferredLine> &lines, const InvoiceRow &row);

// The removal from line intIndex: from a delivery note's group (its header
// or any of its rows) the whole group goes; a free row goes alone, and its
// header line with it when the row was the only one of its group. The
// identities taken out, in order (-1 for a note's header, 0 for a row not
// stored; a free header taken along adds nothing). A free group's header
// line removes nothing.
QList<qint64> removeLines(QList<DeferredLine> &lines, int intIndex);

// The delivery-note numbers of the groups in grid order, free groups as
// kFreeRowsGroup, each once.
QList<qint64> groupNumbers(const QList<DeferredLine> &lines);
// The same as a comma list ("3,7,-1"); "" without lines.
QString groupNumbersText(const QList<DeferredLine> &lines);
// Numbers from a comma list; what is not a number is left out.
QList<qint64> numbersFromText(const QString &strList);

// The invoice rows in grid order: header lines left out, descriptions
// trimmed.
QList<InvoiceRow> rowsToSave(const QList<DeferredLine> &lines);
// True when some group belongs to a delivery note.
bool hasDeliveryNote(const QList<DeferredLine> &lines);
// True when every row that is not a comment has a price.
bool allRowsPriced(const QList<DeferredLine> &lines);

// The totals of the lines (header lines skipped), with the rows of lines
// priced again as computeInvoiceTotals shows them.
InvoiceTotals computeDeferredTotals(QList<DeferredLine> &lines, double dblBankExpenses,
                                    double dblTransportExpenses, const DocumentVatCode &vatCode,
                                    int intDecMoney);

// The customer as the description box shows it, from the copies a header
// keeps: name, street, "postcode  town  province" and the tax line
// ("P.IVA ..." " - " "C.F. ..."), joined by CR LF.
QString invoiceCustomerText(const InvoiceHeader &h);

// The price and discount of a row read from a delivery note: the note's own
// price (0,00 too) with its own discount; else, when the customer's list
// prices the article, list price less markdown with the share the net
// price takes off (nothing when list price and markdown are equal); else
// unpriced.
struct NoteRowPriceInput
{
    QString ownPrice;
    QString ownDiscount;
    bool listed = false;  // the price list has a row for the article
    QString listPrice;
    QString markdown;
    QString netPrice;
};
DefaultRowPrice noteRowPrice(const NoteRowPriceInput &in, int intDecMoney);
