#pragma once
// The store of the purchase documents: the next protocol of the year, the
// check a save makes before it writes that a protocol is not held by a
// purchase registration of the journal, the write of the one row in a transaction of its own
// and the read of a stored document for modification.
//
// Everything is silent: results carry the status and the DbError of a
// failure; the window shows the messages.
#include "accounting/data/purchaserow.h"
#include "core/db.h"
#include "core/numbering.h"

#include <optional>

// NumberTaken: a save whose protocol is taken (nothing written).
enum class PurchaseStatus { Saved, Found, NotFound, Failed, NumberTaken };

struct PurchaseSaveResult
{
    PurchaseStatus status = PurchaseStatus::Failed;
    DbError error;
    qint64 id = -1;  // the new document's identity (-1 when it could not be read)
    // NumberTaken: the message of the taken protocol and, for a new
    // document, the proposal of the next one.
    NumberingCheck taken;
    bool ok() const { return status == PurchaseStatus::Saved; }
};

// A stored document as read back (a NULL column as the empty text).
struct LoadedPurchaseDocument
{
    PurchaseRow row;
    bool blnPosted = false;
};

struct PurchaseLoadResult
{
    PurchaseStatus status = PurchaseStatus::Failed;
    DbError error;
    LoadedPurchaseDocument loaded;
};

namespace PurchaseStore {

// The year's highest protocol plus 1 ("1" for a year without documents);
// "" with err when the read failed. Invoices and credit notes together; the
// checks of a taken protocol and of the previous protocol's date are the
// sequence's own (purchaseProtocolNumbering, core/numbering.h).
QString nextProtocol(const DbConn &conn, int intYear, DbError &err);

// Whether a purchase registration of the journal ("AC" or "NF") of the year
// holds the protocol for another supplier (its supplier line, codes compared
// as numbers) or for the other kind ("AC" is "FATT", "NF" is "NOTA").
bool protocolOfJournal(const DbConn &conn, int intYear, qint64 lngProtocol, const QString &strSupplier,
                       const QString &strKind, bool &blnHeld, DbError &err);

// Whether the row's protocol is taken in its year: by another purchase
// document (the one of identity editedId, when given, is the row itself) or,
// blnNewProtocol, by a purchase registration of the journal (protocolOfJournal,
// message 310 without a proposal). False with err when the check could not
// be made.
bool protocolTaken(const DbConn &conn, const PurchaseRow &row, std::optional<qint64> editedId, bool blnNewProtocol,
                   NumberingCheck &check, DbError &err);

// Inserts the document in a transaction of its own and reads its identity.
// The protocol is checked again (protocolTaken) inside the transaction, which
// holds the write lock from its begin: taken meanwhile, it answers
// NumberTaken.
PurchaseSaveResult insert(const DbConn &conn, const PurchaseRow &row);
// Rewrites the stored document found by its identity, its protocol when it
// was opened and the year (every column but the kind and the posted flag).
// NotFound when no row matched (nothing written); NumberTaken as insert.
PurchaseSaveResult update(const DbConn &conn, const PurchaseRow &row, qint64 lngIdentity, qint64 lngOriginalProtocol);

// The document of that identity, protocol and year. NotFound when there is
// none.
PurchaseLoadResult load(const DbConn &conn, qint64 lngIdentity, qint64 lngProtocol, int intYear);

} // namespace PurchaseStore
