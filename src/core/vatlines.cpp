/*
 * Computes on the texts of the editor's boxes and grid cells and keeps no state; what must last
 * between calls, such as the last taxable text, goes in and out through the caller. readLineAmount
 * reads the signed boxes for both lineVat and readVatLine, and vatOfAmount does the multiplication
 * for lineVat. The readers stop at the first fault, so result fields filled further down stay
 * empty then. Test the outcome or ok() before using them.
 */
#include "core/vatlines.h"

#include "core/amounts.h"
#include "core/documentamounts.h"

namespace {

double round2(double x) { return mdblRound(n15(x), true); }

} // namespace

LineAmount readLineAmount(const QString &strWhole, const QString &strDecimals)
{
    LineAmount r;
    r.decimalsBox = strDecimals;
    // The whole part is first read alone, so that a failure can be laid to its box and not to the
    // decimals.
    const TypedAmount whole = readTypedAmount(strWhole, QString(), {.blnSigned = true});
    if (!whole.ok()) {
        r.fault = TypedAmount::Fault::Whole;
        return r;
    }
    if (!dropLeadingMinus(r.decimalsBox)) {
        r.fault = TypedAmount::Fault::Decimals;
        return r;
    }
    const TypedAmount amount =
        readTypedAmount(strWhole, r.decimalsBox, {.blnSigned = true, .blnTwoZerosWhenNoDecimals = true, .blnZeroIsEmpty = true});
    r.text = amount.text;
    return r;
}

QString vatOfAmount(const QString &strTaxable, const QString &strRate)
{
    if (strRate.trimmed() == u"0")
        return QStringLiteral("0,00");
    // n15 goes on the product, before the division: "1234,50" at "22,00" gives 27159, then 271.59,
    // so "271,59".
    const double product = n15(mdblFromAmount(strTaxable) * mdblFromAmount(strRate));
    return twoDecimalText(mdblRound(product / 100, true));
}

LineVat lineVat(const QString &strTaxableWhole, const QString &strTaxableDecimals, bool blnHasVatCode,
                const QString &strRate, const QString &strLastTaxable, bool blnForce)
{
    LineVat r;
    const LineAmount taxable = readLineAmount(strTaxableWhole, strTaxableDecimals);
    r.decimalsBox = taxable.decimalsBox;
    if (!taxable.ok()) {
        r.outcome = LineVat::Outcome::NotNumber;
        r.faultyBox = taxable.fault;
        return r;
    }
    if (taxable.text.isEmpty()) {
        r.outcome = LineVat::Outcome::NoTaxable;
        return r;
    }
    if (!blnHasVatCode) {
        r.outcome = LineVat::Outcome::NoVatCode;
        return r;
    }
    // Texts are compared, not values: "12,5" after "12,50" computes again. The rate takes no part,
    // so after a change of VAT code alone only blnForce brings a new VAT.
    if (!blnForce && strLastTaxable == taxable.text) {
        r.outcome = LineVat::Outcome::Unchanged;
        return r;
    }
    r.taxable = taxable.text;
    r.vat = vatOfAmount(taxable.text, strRate);
    return r;
}

VatLineEntry readVatLine(const QString &strTaxableWhole, const QString &strTaxableDecimals, bool blnHasVatCode,
                         const QString &strRate, const QString &strVatWhole, const QString &strVatDecimals,
                         bool blnAdding, int intLines)
{
    using F = VatLineEntry::Fault;
    VatLineEntry r;
    const LineAmount taxable = readLineAmount(strTaxableWhole, strTaxableDecimals);
    r.taxableDecimalsBox = taxable.decimalsBox;
    // Set before the first return, so that a fault in the taxable amount hands the VAT decimals
    // back as typed.
    r.vatDecimalsBox = strVatDecimals;
    if (!taxable.ok()) {
        r.fault = F::TaxableNotNumber;
        r.faultyBox = taxable.fault;
        return r;
    }
    if (taxable.text.isEmpty()) {
        r.fault = F::TaxableEmpty;
        return r;
    }
    if (!blnHasVatCode) {
        r.fault = F::NoVatCode;
        return r;
    }
    // Read out of scope too: a VAT that is not a number stops the line at any rate, while an empty
    // one passes when the rate is "0".
    const LineAmount vat = readLineAmount(strVatWhole, strVatDecimals);
    r.vatDecimalsBox = vat.decimalsBox;
    if (!vat.ok()) {
        r.fault = F::VatNotNumber;
        r.faultyBox = vat.fault;
        return r;
    }
    const bool outOfScope = strRate.trimmed() == u"0";
    if (!outOfScope && vat.text.isEmpty()) {
        r.fault = F::VatEmpty;
        return r;
    }
    // The limit holds for added lines only; with three lines in the grid an existing one can still
    // be saved.
    if (blnAdding && intLines >= 3) {
        r.fault = F::TooManyLines;
        return r;
    }
    r.rate = mstrFormatAmount(strRate.trimmed());
    r.taxable = mstrFormatAmount(mstrPadDecimals(taxable.text, 2));
    r.vat = outOfScope ? QStringLiteral("0,00") : mstrFormatAmount(mstrPadDecimals(vat.text, 2));
    return r;
}

VatTotals vatTotals(const QList<VatGridRow> &rows)
{
    // Rounding after each addition keeps binary residue from building up over the rows. Rows of
    // 1.000,00 with VAT 220,00 and 50,00 out of scope give 1.270,00.
    double taxable = 0, outOfScope = 0, vat = 0;
    for (const VatGridRow &row : rows) {
        if (row.rate.trimmed() == u"0") {
            outOfScope = round2(outOfScope + shownAmountValue(row.taxable));
        } else {
            taxable = round2(taxable + shownAmountValue(row.taxable));
            vat = round2(vat + shownAmountValue(row.vat));
        }
    }
    return {shownAmount(taxable), shownAmount(outOfScope), shownAmount(vat),
            shownAmount(round2(taxable + outOfScope + vat))};
}

ProposedVatLine proposeFirstVatLine(const QString &strTotal, const QString &strRate, bool blnOutOfScope)
{
    const double total = shownAmountValue(strTotal);
    const double rate = blnOutOfScope ? 0 : mdblFromAmount(strRate);
    const double divisor = round2(rate + 100);
    // At 22 a total of 100,00 gives 10000 / 122, so 81,97; the VAT is the remainder, 18,03, not a
    // product of its own, so the two add up to the total again. Out of scope the divisor is 100
    // and the taxable amount is the total.
    const double taxable = mdblRound(n15(total * 100) / divisor, true);
    return {twoDecimalText(taxable), twoDecimalText(round2(total - taxable))};
}

RegistrationTotal readRegistrationTotal(const QString &strWhole, const QString &strDecimals)
{
    RegistrationTotal r;
    const UnsignedAmount amount = readUnsignedAmount(strWhole.trimmed(), strDecimals.trimmed());
    r.wholeBox = amount.wholeBox;
    r.decimalsBox = amount.decimalsBox;
    if (!amount.ok() || (!r.wholeBox.isEmpty() && blnBeyondWholeNumber32(r.wholeBox))) {
        r.fault = RegistrationTotal::Fault::NotNumber;
        // When the amount itself was read well, only the 32-bit limit can have failed, and that
        // concerns the whole part.
        r.faultyBox = amount.ok() ? TypedAmount::Fault::Whole : amount.fault;
        return r;
    }
    if (amount.isZero()) {
        r.fault = RegistrationTotal::Fault::Empty;
        return r;
    }
    r.text = mstrPadDecimals(amount.text, 2);
    r.shown = mstrFormatAmount(r.text);
    return r;
}
