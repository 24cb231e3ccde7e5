#pragma once
// The VAT breakdown of a sales document (invoice, credit note): its taxable
// amount over up to three VAT rates, the three VAT slots, and the split the
// user makes of it in the "Modifica IVA" dialog. Slot 1 keeps the
// document's own VAT code; slots 2 and 3 take a code each or none.
//
// Amounts are texts in Italian form; the computation follows the rules of
// core/documentamounts.h (n15 before every rounding, two decimals).
#include "core/typedamount.h"

#include <QString>

#include <array>

// One VAT slot: rows 1 to 3 of a document's VAT grid.
struct VatSlot
{
    QString rate;       // the rate applied: "22,00"; "0" out of scope; empty when free
    QString taxable;    // the taxable amount, as shown: "1.234,50"
    QString rateShown;  // the rate as shown, or an out-of-scope code's description
    QString vat;        // the VAT, as shown

    bool operator==(const VatSlot &) const = default;
};

// The breakdown over up to three rates and its totals row.
struct VatBreakdown
{
    std::array<VatSlot, 3> vatSlots;
    QString taxableTotal;
    QString vatTotal;

    bool operator==(const VatBreakdown &) const = default;
};

// The document total of a breakdown: the taxable amounts of the three slots
// plus the VAT of those whose rate is not "0", Round2.
double invoiceTotalOf(const VatBreakdown &breakdown);

// ---------------------------------------------------------------------------
// The split of the breakdown.

// The code of a slot: the rate as shown (or an out-of-scope code's
// description) and the rate applied ("0" out of scope). Both empty: none.
struct VatSlotCode
{
    QString shown;
    QString rate;
};

struct VatSplitSlot
{
    QString whole;     // taxable amount, the two boxes
    QString decimals;
    VatSlotCode code;
};

struct VatSplitInput
{
    QString taxableTotal;  // the document's taxable total as shown ("1.000,00")
    std::array<VatSplitSlot, 3> vatSlots;
};

// The dialog's opening from the caller's breakdown; refused (message 261)
// when slot 1's taxable amount is not above 0.
struct VatSplitOpening
{
    bool refused = false;
    VatSplitInput input;
    std::array<QString, 3> vatShown;  // the VAT labels
};
VatSplitOpening openVatSplit(const VatBreakdown &breakdown);

// The code of a slot picked from the VAT codes: out of scope it shows its
// description (capitalised, trimmed) and applies "0".
VatSlotCode vatSlotCodeOf(const QString &strRate, const QString &strDescription, bool blnOutOfScope);

// The caption of a slot's rate label: an out-of-scope description longer
// than 20 characters shows its first 20 and "..." (the tooltip shows all).
QString vatSlotCaption(const VatSlotCode &code);

struct VatSplitComputation
{
    // NotNumber: 126 "Imponibile n" on faultySlot's faultyBox; Slot1Missing:
    // 159 "Imponibile 1".
    enum class Fault { None, NotNumber, Slot1Missing };
    Fault fault = Fault::None;
    int faultySlot = 0;  // 1 to 3
    TypedAmount::Fault faultyBox = TypedAmount::Fault::None;
    // The boxes as they must now show: "0" and "00" for an empty slot 2 or
    // 3, the decimals completed to two. Slots after a faulty one as given.
    std::array<QString, 3> wholeBoxes;
    std::array<QString, 3> decimalsBoxes;
    std::array<double, 3> vat{};
    double taxableSum = 0;
    double vatTotal = 0;
    double invoiceTotal = 0;
    std::array<QString, 3> vatShown;  // shown forms of the computed values
    QString taxableSumShown;
    QString remainderShown;           // taxable total less the sum; negative when over

    bool ok() const { return fault == Fault::None; }
};
VatSplitComputation computeVatSplit(const VatSplitInput &input);

// OK of the dialog: the computation, then the sum must equal the total to
// the cent (174), then slot 2 and slot 3 with an amount need a code (267
// "AL. IVA 2" / "AL. IVA 3").
struct VatSplitConfirmation
{
    enum class Fault { None, Invalid, SumMismatch, MissingRate };
    Fault fault = Fault::None;
    int faultySlot = 0;                   // MissingRate: 2 or 3
    VatSplitComputation computation;      // Invalid: its fault
    std::array<QString, 3> taxable;       // "600,00"; "" for a free slot
    std::array<QString, 3> rate;          // "22,00", "0", ""
    std::array<QString, 3> rateShown;
    std::array<QString, 3> vat;           // shown; "" for a free slot
    QString vatTotal;                     // "172,00"
    QString invoiceTotal;                 // "1172,00"

    bool ok() const { return fault == Fault::None; }
};
VatSplitConfirmation confirmVatSplit(const VatSplitInput &input);

// The caller's breakdown and document total after a confirmed split; the
// taxable total stays.
struct VatSplitApplied
{
    VatBreakdown breakdown;
    QString invoiceTotal;  // the total label, grouped
};
VatSplitApplied applyVatSplit(const VatBreakdown &breakdown, const VatSplitConfirmation &confirmed);
