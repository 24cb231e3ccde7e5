/*
 * Turns amount texts into the pairs a save writes and hands the totals to the invoice calculation.
 * The save's pair reader goes through readAmountPair, so grouping points are removed in one place.
 */
#include "sales/credit_notes/data/creditnoterules.h"

#include "core/amounts.h"
#include "core/documentamounts.h"

UnsignedAmount readAmountPair(const QString &strWhole, const QString &strDecimals)
{
    return readUnsignedAmount(ungroupedWhole(strWhole), strDecimals);
}

StoredPair readStoredPair(const QString &strWhole, const QString &strDecimals, bool blnRequired)
{
    StoredPair p;
    const UnsignedAmount a = readAmountPair(strWhole, strDecimals);
    // When only the decimals are wrong, the whole box still takes the form that was read;
    // otherwise it keeps the text as given.
    p.wholeBox = a.ok() || a.fault == TypedAmount::Fault::Decimals ? a.wholeBox : strWhole;
    p.decimalsBox = a.ok() ? a.decimalsBox : strDecimals;
    if (!a.ok()) {
        p.fault = StoredPair::Fault::NotNumber;
        p.faultyBox = a.fault;
        return p;
    }
    if (a.isZero()) {
        if (blnRequired) {
            p.fault = StoredPair::Fault::Missing;
            p.faultyBox = TypedAmount::Fault::Whole;
        }
        // A zero expense is no fault: text stays empty and ok() is true.
        return p;
    }
    p.text = a.storedText();
    return p;
}

AmountBoxes rateBoxesFromSetting(const QString &strRate)
{
    const qsizetype comma = strRate.indexOf(u',');
    if (comma < 0)
        return {strRate, QStringLiteral("00")};
    return {strRate.left(comma), strRate.mid(comma + 1)};
}

InvoiceTotals computeCreditNoteTotals(const QList<CreditNoteRow> &rows, double dblBankExpenses,
                                      double dblTransportExpenses, const DocumentVatCode &vatCode)
{
    return computeInvoiceTotals(rows, dblBankExpenses, dblTransportExpenses, vatCode, 2, RowPricing::Plain);
}
