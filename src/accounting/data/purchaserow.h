#pragma once
// The one row of a purchase document in tb_documenti_acquisto: header,
// supplier, payment, bank, default VAT code, notes, three VAT slots, totals
// and withholding in a single flat row. Two writers fill it: the journal's
// save of an "AC" or "NF" registration (the row of its protocol) and the
// purchase document wizard. Both write the same 59 columns in the same
// forms; they differ only in which columns an update rewrites.
#include "accounting/data/journalentry.h"
#include "core/db.h"

#include <QString>
#include <QStringList>

#include <optional>

struct PurchaseRow
{
    qint64 protocol = 0;
    QString day;    // registration day and month, two digits
    QString month;
    int year = 0;   // the working year
    QString documentNumber;
    QString docDay;
    QString docMonth;
    QString docYear;  // as typed
    PurchaseSupplier supplier;
    QString paymentCode;
    QString paymentDescription;
    qint64 bankCode = 0;  // 0 without a bank
    QString bank;
    QString abi;
    QString cab;
    QString account;
    QString cin;
    QString countryCode;
    QString checkDigits;
    QString vatCode;
    QString vatDescription;
    QString vatRate;  // "0" out of scope
    QString vatShare;
    QString notes;
    JournalVatSlot vatSlots[3];
    QString taxableTotal;
    QString vatTotal;
    QString outOfScopeTotal;
    QString total;
    bool blnWithholding = false;
    QString withholdingBase;  // "1500,50": no grouping points
    QString withholdingRate;
    QString withholdingAmount;
    QString netToPay;
    QString kind;  // "FATT" or "NOTA"
};

// "FATT" for movement "AC", "NOTA" otherwise.
QString purchaseKindOfMovement(const QString &strMovement);

// Which columns an update rewrites: the journal's own (dates, numbers,
// supplier, payment, VAT code, slots, totals), or the wizard's (every column
// but the kind and the posted flag).
enum class PurchaseRowUpdate { Journal, Document };

// A stored purchase document's codes and its own copies of their masters'
// texts (the supplier's, the payment term's, the header VAT code's).
struct PurchaseRowTexts
{
    PurchaseSupplier supplier;  // code and texts
    QString paymentCode;
    QString paymentDescription;
    QString vatCode;
    QString vatDescription;
    QString vatRate;
    QString vatShare;
};

// A registration opened for modification writes its purchase document with
// the texts the document was saved with while the code they go with stays
// (the masters may have changed since); a code changed brings its master's
// texts, as for a new document.
void keepStoredPurchaseTexts(const PurchaseRowTexts &stored, JournalEntry &e, PurchaseSupplier &supplier);

namespace PurchaseRowStore {

// The codes and texts of the row of the protocol in the year: true with
// texts set when there is one; false with err when the read failed.
bool readTexts(const DbConn &conn, qint64 lngProtocol, int intYear, std::optional<PurchaseRowTexts> &texts,
               DbError &err);

// Inserts the row (59 columns; the posted flag 0). False with err on failure.
bool insert(const DbConn &conn, const PurchaseRow &row, DbError &err);
// Updates the rows matched by strWhere with whereParams; changed receives
// how many there were.
bool update(const DbConn &conn, const PurchaseRow &row, PurchaseRowUpdate columns, const QString &strWhere,
            const QVariantList &whereParams, qint64 &changed, DbError &err);

} // namespace PurchaseRowStore
