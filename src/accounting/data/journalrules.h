#pragma once
// The arithmetic of a journal registration, as pure functions of the texts
// the wizard's boxes and grid cells hold: the amounts of the account lines
// and of the header, the amounts proposed for the account lines, and the
// checks of the VAT lines and of the account lines against the total. The
// VAT lines themselves (their VAT, totals and first line) are the VAT-line
// editor's arithmetic, core/vatlines.h. The wizard reads its controls into these inputs, shows the
// message a result names and writes the results back.
//
// Every sum, difference and product goes through n15 before it is rounded;
// every rounding is mdblRound to two decimals (never the money decimals).
// Result texts have at least two decimals and no group points ("1234,50")
// unless said to be shown ("1.234,50").
#include "core/typedamount.h"
#include "core/vatlines.h"

#include <QList>
#include <QString>

// ---------------------------------------------------------------------------
// Amounts typed in two boxes.

// The amount of an account line with its side. Messages: NotNumber 161
// "Importo" (on faultyBox), Empty 159 "Importo", NoSide 159 "Segno".
struct AccountLineAmount
{
    enum class Fault { None, NotNumber, Empty, NoSide };
    Fault fault = Fault::None;
    TypedAmount::Fault faultyBox = TypedAmount::Fault::None;
    QString decimalsBox;
    QString dare;   // shown ("1.234.567,50"); "0,00" on the other side
    QString avere;

    bool ok() const { return fault == Fault::None; }
};
// strSide is the selected item of the side list, "D" or "A"; "" for none.
AccountLineAmount readAccountLineAmount(const QString &strWhole, const QString &strDecimals, const QString &strSide);

// A whole number of the header (registration number, protocol): 159 when
// empty, 161 when not digits or beyond a 32-bit whole number, else 0.
int wholeNumberFieldMessage(const QString &strText);

// The document number of a registration whose number must be a number (a
// sales invoice or credit note, or a general one with a customer line): a
// leading "-" goes, leading zeros go ("007" gives "7"). A text that is not a
// number gives intNotNumberMessage (303, or 333 with "Numero Documento");
// a number beyond a 32-bit whole number gives 161 "Numero Documento", never
// another number in its place.
struct DocumentNumberCheck
{
    int intMessage = 0;  // 0 when accepted
    QString text;        // the number as the box and the protocol must show it
};
DocumentNumberCheck checkNumericDocumentNumber(const QString &strText, int intNotNumberMessage);

// Entering the account lines of a registration with VAT lines: 297 when the
// VAT grid holds no line, 296 with the unsigned difference when the computed
// total differs from the registration total to the cent, else 0. Totals as
// shown.
struct LinesCheck
{
    int intMessage = 0;
    QString argument;  // the "@" of the message ("0,01")
    int row = -1;      // 301/302: the index of the line at fault
};
LinesCheck checkVatLines(bool blnVatGridEmpty, const QString &strRegistrationTotal, const QString &strComputedTotal);

// ---------------------------------------------------------------------------
// Account lines.

// The cells of an account line that the proposal and the checks use.
struct JournalLine
{
    QString groupType;    // "C" customer, "F" supplier, "" otherwise
    QString accountType;  // "I" for a VAT account
    QString side;         // "D" or "A"
    QString account;      // the account, the party on a "C"/"F" line
    QString dare;         // shown amounts
    QString avere;
    QString itemMovement; // "Partita Mov"
    QString item;         // "Partita": protocol "/" year
};

// What the amount proposal of a new registration reads from the wizard.
struct LineProposalInput
{
    QString movement;            // "VE", "NC", "AC", "NF", "GE"
    bool blnAlreadyProposed = false;  // the amounts were proposed for this set of lines
    QString total;               // registration total, shown
    QString vatTotal;            // VAT total, shown
    QString taxableTotal;        // taxable total, shown
    QString outOfScopeTotal;     // out-of-scope total, shown
    QString protocol;            // the protocol box
    QString year;                // the working year
};

// Proposes the amounts of the lines (an empty list is the empty grid). For
// VE/NC/AC/NF: the first party line ("C" for VE/NC, "F" for AC/NF) gets the
// total on the party's side and the movement as its item movement, the
// first VAT-account line the VAT total and the first other line the taxable
// plus out-of-scope total on the other side; only "Partita" of the party
// line (protocol/year) is written again once proposed. For any other
// movement the first "D" and the first "A" line get the total. The caller
// then marks the amounts proposed for this set of lines, in every case.
void proposeLineAmounts(QList<JournalLine> &lines, const LineProposalInput &input);

// Entering the finish step: 304 with no line, or without a "D" or an "A"
// line; 301/302 for a customer/supplier line without its party (row set);
// 305 for a line with both amounts zero; 306 with Dare minus Avere, signed,
// when they differ; 296 with the unsigned difference of the Dare sum from the
// registration total (shown); else 0. The row is set for 301, 302 and 305.
LinesCheck checkAccountLines(const QList<JournalLine> &lines, const QString &strRegistrationTotal);
