#pragma once
// The own banks in the combos of the bank-receipt windows, read once when a
// window opens: the filter combo holds "Qualsiasi" (0) and then every own
// bank (its code as item data, its text as the item), with the texts also
// kept in the combo's Tag as a value list (each followed by the character of
// code 0, "Qualsiasi" as the empty text); the new-bank combo, when given,
// holds an empty item (0) and then the same banks. A failed read (the
// database error window shown) leaves the first items alone.
#include "core/db.h"

#include <functional>

class QComboBox;

// Reads with fnRead on a connection of its own; a failure shows its
// database error window and gives no rows.
DbRows mrowsReadShown(const std::function<bool(const DbConn &, DbRows &, DbError &)> &fnRead);

bool mblnFillOwnBankCombos(QComboBox *cmbBanca, QComboBox *cmbNuovaBanca = nullptr);

// The Tag of the filter combo (its value list of texts).
inline constexpr const char *kOwnBankTagProperty = "Tag";
