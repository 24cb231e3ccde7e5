/*
 * Turns the wizard's texts into a purchase row in a single pass. The withholding boxes are judged
 * first, so a refusal returns before any header text is converted. Otherwise header, tags,
 * registrations and totals go in, trimmed, padded or read as numbers where their field needs it.
 */
#include "purchases/data/purchaseform.h"

PurchaseForm formPurchaseRow(const PurchaseFormInput &in)
{
    PurchaseForm out;
    out.boxes = in.withholdingBoxes;
    PurchaseRow &r = out.row;
    r.blnWithholding = in.blnWithholding;
    if (in.blnWithholding) {
        const WithholdingResult w = computeWithholding(in.withholdingBoxes, in.declaredTotal);
        out.boxes = w.boxes;
        using F = WithholdingResult::Fault;
        const bool blnBase = w.fault == F::BaseNotNumber || w.fault == F::BaseMissing;
        if (!w.ok()) {
            // A text that is no number gives 126, the remaining faults 159: a missing base is 159
            // at the base box. The row is still mostly unfilled here, so callers must test ok()
            // before using it.
            out.intMessage = w.fault == F::BaseNotNumber || w.fault == F::RateNotNumber ? 126 : 159;
            out.strAt = blnBase ? QStringLiteral("Imponibile Rit. Acc.") : QStringLiteral("Aliquota Rit. Acc.");
            return out;
        }
        r.withholdingBase = w.storedBase();
        r.withholdingRate = w.storedRate();
        r.withholdingAmount = in.withholdingAmount;
        r.netToPay = in.netToPay;
    }
    r.protocol = in.protocol.trimmed().toLongLong();
    r.day = twoDigitText(in.day);
    r.month = twoDigitText(in.month);
    r.year = in.year;
    r.documentNumber = in.documentNumber.trimmed();
    r.docDay = twoDigitText(in.docDay);
    r.docMonth = twoDigitText(in.docMonth);
    r.docYear = in.docYear;
    r.supplier.code = in.supplierCode.trimmed();
    r.paymentCode = in.paymentCode.trimmed();
    // A blank or non-numeric code reads as 0.
    r.bankCode = in.bankCode.trimmed().toLongLong();
    r.vatCode = in.vatCode.trimmed();
    putTagsInRow(in.tags, r);
    r.notes = oneLineNotes(in.notes);
    for (int i = 0; i < 3 && i < in.registrations.size(); ++i)
        r.vatSlots[i] = in.registrations.at(i);
    r.taxableTotal = in.taxableTotal;
    r.outOfScopeTotal = in.outOfScopeTotal;
    r.vatTotal = in.vatTotal;
    r.total = in.declaredTotal;
    r.kind = in.blnInvoice ? QStringLiteral("FATT") : QStringLiteral("NOTA");
    return out;
}
