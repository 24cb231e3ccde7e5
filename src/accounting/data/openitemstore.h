#pragma once
// The open items a customer or supplier line of a journal registration may
// settle: the documents of one party, one year and one movement, as the
// open-item picker lists them.
//
// Movements: "VE" the sales invoices (every kind), "NC" the customer credit
// notes, "AC" the purchase invoices (kind "FATT"), "NF" the supplier credit
// notes (kind "NOTA"). Each row: the number (invoice or credit-note number,
// purchase protocol), the registration date, the document number, the
// document date (a sales document shows its own date twice), the party's
// name as stored and the total as stored. Dates are day "/" month "/" year
// joined as stored. Rows in ascending order of the number.
#include "core/db.h"
#include "core/dbtexts.h"

#include <QString>

// True with rows (their texts as the picker shows them) when documents came
// back; false when none did or the statement failed (err says which). Any
// other movement reads nothing.
bool readOpenItems(const DbConn &conn, int intYear, const QString &strMovement, const QString &strParty,
                   DbTexts &rows, DbError &err);
