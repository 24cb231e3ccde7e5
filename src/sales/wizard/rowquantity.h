#pragma once
// The quantity of a document row as the sales documents take it: typed in
// an AmountField, read by readRowQuantity with the session's quantity
// decimals. The row editor of the rows step and the deferred invoice's row
// dialogs read it here, each naming only how its whole part may be written.
#include <QString>

class AmountField;

// Reads fld's two boxes into strQuantity (digits, a comma and at least the
// quantity decimals, no group points). The boxes show what was read: a
// leading "-" goes from either box, and with blnGroupedWhole the points
// between groups of the whole part go too ("1.234" shows as "1234").
// A box that is not a number: warning 161 "Quantità", the focus in that box
// with its whole text selected. No quantity, or one of nothing but zeros:
// warning 159 "Quantità", the focus in the whole part. False after either.
bool mblnReadRowQuantity(AmountField *fld, QString &strQuantity, bool blnGroupedWhole = false);
