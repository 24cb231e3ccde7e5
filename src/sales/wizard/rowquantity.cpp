/*
 * Joins the two quantity boxes of an amount field into one text for the row, writing the boxes
 * back before it judges the result, so that a refused entry also appears as it was read.
 */
#include "sales/wizard/rowquantity.h"

#include "core/session.h"
#include "sales/invoices/data/invoicetotals.h"
#include "ui/amountfield.h"
#include "ui/lineeditorcontrols.h"

bool mblnReadRowQuantity(AmountField *fld, QString &strQuantity, bool blnGroupedWhole)
{
    const RowQuantity q = readRowQuantity(fld->txtInt()->text(), fld->txtDec()->text(), currentSession().intDecQty,
                                          blnGroupedWhole);
    fld->mShowBoxes(q.wholeBox, q.decimalsBox);
    const QString strAt = QStringLiteral("Quantità");
    if (q.fault == RowQuantity::Fault::NotNumber) {
        LineEditorControls::warn(161, strAt);
        AmountField::mFocusAndSelect(fld->boxOf(q.faultyBox));
        return false;
    }
    if (q.fault == RowQuantity::Fault::Empty) {
        LineEditorControls::warn(159, strAt);
        LineEditorControls::focusIfEnabled(fld->txtInt());
        return false;
    }
    // Set only here: after either refusal strQuantity keeps the value it came with.
    strQuantity = q.quantity;
    return true;
}
