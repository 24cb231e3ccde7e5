#pragma once
// The rules of a delivery note, as pure functions of texts: the row
// amounts and the note's total, the transport data typed on the transport
// step and their stored forms, what a stored note's texts give back to the
// boxes, and the invoice link's state. The wizard reads its boxes into these
// inputs, shows the message a fault names and writes the results back. The
// quantity and packages of a row, price and discount typed for it, and the
// default price from the price list, are the sales documents' rules
// (invoicetotals.h: readRowQuantity, readRowPackages, readRowPrice with
// ZeroPrice::Unprices, defaultRowPrice).
#include "core/typedamount.h"
#include "sales/delivery_notes/data/deliverynoterecord.h"
#include "sales/invoices/data/invoicetotals.h"

#include <QString>

// Every row's amount and the note's total. Comment rows are left alone;
// an unpriced row has no amount; a priced row shows its price with group
// points and its amount (RoundM the discount, RoundM the net price, Round2
// the net price times the quantity, at least two decimals).
struct DdtTotals
{
    QList<DeliveryNoteRow> rows;
    QString totalText;  // lblTotBolla: "0,00" without priced rows
};
DdtTotals computeDdtTotal(const QList<DeliveryNoteRow> &rows, int intDecMoney);

// The weight typed on the transport step, checked when the finish step is
// entered: a box that is not digits is the fault (161 "Peso Kg"); a weight
// that is not zero gets its decimals box completed to two digits ("5" ->
// "50"; "" -> "00" when a whole part was typed).
struct DdtWeightEntry
{
    TypedAmount::Fault fault = TypedAmount::Fault::None;
    QString decimalsBox;  // as the decimals box must now show
    QString stored;       // A_BollaPeso from the boxes as they now show

    bool ok() const { return fault == TypedAmount::Fault::None; }
};
DdtWeightEntry readDdtWeight(const QString &strWhole, const QString &strDecimals);

// A year of two characters typed in a split date box takes "20" in front
// ("25" -> "2025"); any other text stays.
QString centuryYear(const QString &strYear);

// The transport start year, checked when the finish step is entered: with
// the three boxes all numbers, a year of two digits takes "20" in front and
// a year of one or three digits is refused (160 on the start day). With a
// box that is not a number the date is not stored and nothing is checked.
struct DdtStartYear
{
    bool ok = true;
    QString yearBox;
};
DdtStartYear checkStartYear(const QString &strDay, const QString &strMonth, const QString &strYear);

// What the invoice link of a stored note shows: "Non allegare" hidden for a
// note taken by an invoice, ticked for -1; the number can be unlocked only
// on an open note.
struct DdtLinkState
{
    bool nonAllegareShown = true;
    bool nonAllegareTicked = false;
    bool unlockShown = false;
    bool operator==(const DdtLinkState &) const = default;
};
DdtLinkState ddtLinkState(qint64 lngInvoiceNumber);

// True when the number is digits and fits the 32-bit number the preview and
// the delete of the register read (at most 2147483647).
bool ddtNumberFits(const QString &strNumber);

// The note's date from its day and month texts and its year; invalid when
// they make no date.
QDate ddtDate(const QString &strDay, const QString &strMonth, int intYear);
