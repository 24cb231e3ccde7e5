#pragma once
// The arithmetic of a journal registration, as pure functions of the texts
// the wizard's boxes and grid cells hold: the amounts typed in two boxes,
// the VAT of a VAT line and the totals of the VAT lines, the first VAT line
// proposed from the registration total, the amounts proposed for the account
// lines, and the checks of the VAT lines and of the account lines against
// the total. The wizard reads its controls into these inputs, shows the
// message a result names and writes the results back.
//
// Every sum, difference and product goes through n15 before it is rounded;
// every rounding is mdblRound to two decimals (never the money decimals).
// Result texts have at least two decimals and no group points ("1234,50")
// unless said to be shown ("1.234,50").
#include "core/typedamount.h"

#include <QList>
#include <QString>

// ---------------------------------------------------------------------------
// Amounts typed in two boxes.

// A signed amount of the line editors (VAT lines and account lines): the
// whole part may begin with one "-" ("-0" keeps the sign of -0,50); a "-"
// leading the decimals box is dropped from that box. The text keeps the
// decimals as typed ("12,5"), ",00" when none were typed, "" when the amount
// is zero or nothing was typed.
struct JournalAmount
{
    TypedAmount::Fault fault = TypedAmount::Fault::None;  // the box that is not a number
    QString text;
    QString decimalsBox;  // the decimals box as it must now show

    bool ok() const { return fault == TypedAmount::Fault::None; }
};
JournalAmount readJournalAmount(const QString &strWhole, const QString &strDecimals);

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

// The registration total of the header: unsigned, a "-" leading either box
// is dropped from it. Messages: NotNumber 161 "Totale registrazione" (on
// faultyBox; also a whole part beyond a 32-bit whole number), Empty 159
// "Totale registrazione" (zero or nothing typed).
struct RegistrationTotal
{
    enum class Fault { None, NotNumber, Empty };
    Fault fault = Fault::None;
    TypedAmount::Fault faultyBox = TypedAmount::Fault::None;
    QString wholeBox;     // the boxes as they must now show
    QString decimalsBox;
    QString text;         // "12,50"
    QString shown;        // "1.234,50", for the total labels

    bool ok() const { return fault == Fault::None; }
};
RegistrationTotal readRegistrationTotal(const QString &strWhole, const QString &strDecimals);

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

// ---------------------------------------------------------------------------
// VAT lines.

// The VAT of a line in the VAT editor. The taxable amount is read from its
// two boxes as readJournalAmount does. strRate is the rate of the line's VAT
// code ("22,00"; "0" out of scope), blnHasVatCode false when none is chosen;
// strLastTaxable the taxable text the VAT was last computed for.
struct LineVat
{
    // NotNumber: 161 "Imponibile" on faultyBox. NoTaxable: focus the whole
    // part. NoVatCode: focus the VAT code button. Unchanged: the taxable is
    // the one last computed for and the VAT boxes stay as they are.
    enum class Outcome { Computed, NotNumber, NoTaxable, NoVatCode, Unchanged };
    Outcome outcome = Outcome::Computed;
    TypedAmount::Fault faultyBox = TypedAmount::Fault::None;
    QString decimalsBox;  // the taxable decimals box as it must now show
    QString taxable;      // the taxable text computed for (the new last taxable)
    QString vat;          // "271,60": the part before "," to the whole box, after to the decimals
};
LineVat lineVat(const QString &strTaxableWhole, const QString &strTaxableDecimals, bool blnHasVatCode,
                const QString &strRate, const QString &strLastTaxable, bool blnForce);

// The VAT line the VAT editor saves. The taxable and the VAT are read as
// readJournalAmount does; out of scope (rate "0") the VAT is "0,00" whatever
// was typed. Faults in the order checked: TaxableNotNumber 161 "Imponibile"
// and VatNotNumber 161 "IVA" (on faultyBox), TaxableEmpty 159 "Imponibile",
// NoVatCode 159 "AL. IVA  %", VatEmpty 159 "IVA", TooManyLines 275 (a fourth
// line added; intLines is the number of lines in the grid).
struct VatLineEntry
{
    enum class Fault { None, TaxableNotNumber, TaxableEmpty, NoVatCode, VatNotNumber, VatEmpty, TooManyLines };
    Fault fault = Fault::None;
    TypedAmount::Fault faultyBox = TypedAmount::Fault::None;
    QString taxableDecimalsBox;  // the decimals boxes as they must now show
    QString vatDecimalsBox;
    QString rate;     // the cells as the grid shows them ("22,00", "1.000,00")
    QString taxable;
    QString vat;

    bool ok() const { return fault == Fault::None; }
};
VatLineEntry readVatLine(const QString &strTaxableWhole, const QString &strTaxableDecimals, bool blnHasVatCode,
                         const QString &strRate, const QString &strVatWhole, const QString &strVatDecimals,
                         bool blnAdding, int intLines);

// VAT of taxable at rate: Round2(n15(taxable * rate) / 100); "0,00" when the
// rate, trimmed, is "0" (out of scope).
QString vatOfAmount(const QString &strTaxable, const QString &strRate);

// One row of the VAT grid: rate (column 1), taxable (2), VAT (4) as shown.
struct VatGridRow
{
    QString rate;
    QString taxable;
    QString vat;
};

// The totals under the VAT grid, shown ("1.270,00"). A row whose rate,
// trimmed, is "0" counts out of scope and its VAT is left out.
struct VatTotals
{
    QString taxable;
    QString outOfScope;
    QString vat;
    QString computedTotal;  // taxable + out of scope + VAT
};
VatTotals vatTotals(const QList<VatGridRow> &rows);

// The first VAT line proposed from the registration total (a text such as
// "122,00"): taxable = Round2(n15(total * 100) / Round2(n15(rate + 100))),
// VAT = Round2(n15(total - taxable)); out of scope the whole total is
// taxable and the VAT "0,00".
struct ProposedVatLine
{
    QString taxable;  // "100,00"
    QString vat;      // "22,00"
};
ProposedVatLine proposeFirstVatLine(const QString &strTotal, const QString &strRate, bool blnOutOfScope);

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
