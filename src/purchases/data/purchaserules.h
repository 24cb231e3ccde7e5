#pragma once
// The rules of a purchase document as pure functions of the texts its
// wizard holds: the stored forms of the typed values, the cells of the
// document's row in the purchase list, and the split of stored amounts back
// into their two boxes. The VAT arithmetic is the journal's (journalrules.h)
// and the withholding, the two-digit days and months and the one-line notes
// the invoices' (invoicetotals.h).
#include <QString>
#include <QStringList>

// An amount text split at its first comma into the whole and decimals boxes;
// without a comma the whole text and "00". blnDropPoints removes the
// grouping points from the whole part ("1.234,56" -> "1234", "56").
struct SplitAmount
{
    QString whole;
    QString decimals;
};
SplitAmount splitStoredAmount(const QString &strText, bool blnDropPoints);

// The kind's text in the list: "Fattura" for "FATT", "Nota di Cr." otherwise.
QString purchaseKindCaption(const QString &strKind);

// The 14 cells of the document's row in the purchase list. The registration
// and document dates are their boxes' texts as typed, joined ("5/3/2025",
// not padded as the row stores them).
struct PurchaseListInput
{
    qint64 identity = 0;
    QString supplierCode;
    QString kind;  // "FATT" or "NOTA"
    QString protocol;
    QString day, month, year;  // the registration boxes' texts and the year's label
    QString documentNumber;
    QString docDay, docMonth, docYear;  // the document date's boxes
    QString supplierName;
    QString taxableTotal, outOfScopeTotal, vatTotal;
    QString declaredTotal;
    bool blnWithholding = false;  // the box shown and ticked
    QString withholdingAmount;
    QString netToPay;
};
QStringList purchaseListCells(const PurchaseListInput &in);

// A whole number typed in a header box (protocol, supplier or bank code):
// digits only, at most 2147483647.
bool isPurchaseWholeNumber(const QString &strText);
