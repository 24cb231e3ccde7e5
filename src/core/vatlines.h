#pragma once
// The arithmetic of the VAT-line editor that the journal wizard and the
// purchase document wizard share, as pure functions of the texts its boxes
// and grid cells hold: an amount typed in two boxes, the VAT of a line, the
// line saved into the grid, the totals under the grid and the first line
// proposed from a declared total.
//
// Every sum, difference and product goes through n15 before it is rounded;
// every rounding is mdblRound to two decimals (never the money decimals).
// Result texts have at least two decimals and no group points ("1234,50")
// unless said to be shown ("1.234,50").
#include "core/typedamount.h"

#include <QList>
#include <QString>

// One VAT line as the grid holds it (row n is slot n of the document):
// taxable, rate ("0" out of scope), the VAT code's description, VAT and
// non-deductible share.
struct VatLine
{
    QString taxable;
    QString rate;
    QString description;
    QString vat;
    QString share;
    bool isEmpty() const { return rate.isEmpty() && taxable.isEmpty() && vat.isEmpty(); }
};

// A signed amount of the line editors (VAT lines and account lines): the
// whole part may begin with one "-" ("-0" keeps the sign of -0,50); a "-"
// leading the decimals box is dropped from that box. The text keeps the
// decimals as typed ("12,5"), ",00" when none were typed, "" when the amount
// is zero or nothing was typed.
struct LineAmount
{
    TypedAmount::Fault fault = TypedAmount::Fault::None;  // the box that is not a number
    QString text;
    QString decimalsBox;  // the decimals box as it must now show

    bool ok() const { return fault == TypedAmount::Fault::None; }
};
LineAmount readLineAmount(const QString &strWhole, const QString &strDecimals);

// The VAT of a line in the VAT editor. The taxable amount is read from its
// two boxes as readLineAmount does. strRate is the rate of the line's VAT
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
// readLineAmount does; out of scope (rate "0") the VAT is "0,00" whatever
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

// The total the header declares for the VAT lines (the journal's
// registration total, a purchase document's total): unsigned, a "-" leading
// either box is dropped from it. Messages: NotNumber 161 with the field's
// name (on faultyBox; also a whole part beyond a 32-bit whole number), Empty
// 159 (zero or nothing typed).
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
