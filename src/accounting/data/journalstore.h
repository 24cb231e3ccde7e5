#pragma once
// The store of the journal registrations: the header (tb_prima_nota_main),
// its lines (tb_prima_nota_descrizione) and what a registration moves with
// it: the instalments of a sales or purchase invoice (tb_scadenze,
// tb_scadenze_acquisti), the card row of every customer and supplier line
// (tb_scheda_contabile, tb_scheda_contabile_acquisti), the parties' yearly
// balances (tb_saldo, tb_saldo_acquisti) and, for a purchase, the row of its
// protocol in tb_documenti_acquisto. It also holds the checks the save makes
// before it writes and the read of a registration for modification.
//
// Everything is silent: results carry the status and the DbError of a
// failure; the window shows the messages.
#include "accounting/data/journalentry.h"
#include "core/db.h"
#include "core/dbstatement.h"
#include "core/numbering.h"

#include <QHash>
#include <QSet>

#include <memory>
#include <optional>
#include <unordered_map>

// NumberTaken, ProtocolTaken: a save whose registration number, or whose
// protocol, another registration holds (nothing written).
enum class JournalStatus { Saved, Found, NotFound, Failed, NumberTaken, ProtocolTaken };

struct JournalSaveResult
{
    JournalStatus status = JournalStatus::Failed;
    DbError error;
    qint64 id = -1;  // the new registration's identity (-1 when it could not be read)
    qint64 number = 0;  // the registration number written
    // NumberTaken, ProtocolTaken: the message and, for a new registration,
    // the proposal (journalNumberTaken, journalProtocolCheck).
    NumberingCheck taken;
    bool ok() const { return status == JournalStatus::Saved; }
};

// A registration read for modification, with the records of its payment
// term and VAT code as they are now (not found: the flags are false).
struct LoadedJournalEntry
{
    JournalEntry entry;
    bool blnPaymentFound = false;
    QStringList paymentRecord;  // description, kind, due-date kind, days, commercial year, fixed day
    bool blnVatFound = false;
    QString vatDescription;
    QString vatRate;
    bool blnVatOutOfScope = false;
    QString vatShare;
};

struct JournalLoadResult
{
    JournalStatus status = JournalStatus::Failed;
    DbError error;
    LoadedJournalEntry loaded;
};

namespace JournalStore {

// Writes a new registration: header (a "GE" one takes its own identity as
// protocol, after a negative placeholder), lines, instalments of a "VE" or
// "AC" one, card rows, balances (each party moved by its line's Dare minus
// Avere) and, with supplier given, the purchase row of an "AC" or "NF" one.
// Inside the transaction open on conn, or one of its own (on a connection
// of its own without conn), which holds the write lock from its begin: the
// number and, with VAT, the protocol are checked again inside it
// (journalNumberTaken, journalProtocolCheck), so that a number another copy
// stored meanwhile answers NumberTaken or ProtocolTaken. The entry's
// protocol of a "GE" registration is not read.
JournalSaveResult insert(const DbConn &conn, const JournalEntry &entry,
                         const std::optional<PurchaseSupplier> &supplier = std::nullopt);
// The same, numbered inside the transaction: the entry's number is not read;
// before each of up to intAttempts header inserts the number is read again
// as the year's highest plus 1, so that an insert that failed is tried again
// with a fresh number. Only the failure of the last attempt (or of a number
// read) is reported; the number written is in the result.
JournalSaveResult insertNextNumber(const DbConn &conn, const JournalEntry &entry, int intAttempts = 5);
// Registrations written one after another on one connection inside the
// transaction its caller holds open (a posting run), as insertNextNumber
// writes each: every statement is prepared once for the batch and run again
// with each registration's values.
class Batch
{
public:
    explicit Batch(const DbConn &conn);
    ~Batch();
    Batch(const Batch &) = delete;
    Batch &operator=(const Batch &) = delete;

    JournalSaveResult insertNextNumber(const JournalEntry &entry, int intAttempts = 5);
    // Runs a statement of the batch (prepared at its first run).
    bool exec(const QString &sql, const QVariantList &params, DbError &err, qint64 *changed);
    // The number after the one the batch wrote last in the year, when a
    // registration can take it: the year's highest plus 1, as nothing but
    // the batch writes registrations inside its caller's transaction.
    std::optional<qint64> numberAfterLast(int intYear) const;
    void numberWritten(int intYear, qint64 lngNumber) { m_lastNumbers.insert(intYear, lngNumber); }

private:
    DbConn m_conn;
    std::unordered_map<QString, std::unique_ptr<DbStatement>> m_statements;
    QHash<int, qint64> m_lastNumbers;
};
// Rewrites a stored registration found by its identity: lines updated by
// theirs, added ones inserted, removed ones deleted; the instalments again
// when blnRewriteDueDates; card rows updated in place or inserted; the
// parties' balances marked stale (inserted when missing). NotFound when the
// header or a kept line no longer exists (nothing written); NumberTaken and
// ProtocolTaken as insert.
JournalSaveResult update(const DbConn &conn, const JournalEntry &entry,
                         const std::optional<PurchaseSupplier> &supplier = std::nullopt);

// The registration numbered lngNumber in the year, with its lines in the
// order they were written and each line's description (the party's name or
// the account's). NotFound when there is none.
JournalLoadResult load(const DbConn &conn, qint64 lngNumber, int intYear);

} // namespace JournalStore

// Whether a registration of the year other than the one numbered
// exceptNumber holds the protocol in the sequence of strMovement: "VE"
// alone, "NC" alone, "AC" and "NF" together, by the movement stored with
// each registration. False with err when the read failed.
bool journalProtocolTaken(const DbConn &conn, int intYear, const QString &strMovement, qint64 lngProtocol,
                          std::optional<qint64> exceptNumber, bool &blnTaken, DbError &err);
// The protocols from lngFrom to lngTo that registrations of the year hold in
// the sequence of strMovement, as journalProtocolTaken finds each of them.
bool journalProtocolsTaken(const DbConn &conn, int intYear, const QString &strMovement, qint64 lngFrom, qint64 lngTo,
                           QSet<qint64> &taken, DbError &err);

// Whether another registration of the entry's year has its number (a stored
// one, !blnNew, is not compared with itself): 339, or for a new one 340 with
// the next number as proposal (339 when there is none in range). False with
// err when the check could not be made.
bool journalNumberTaken(const DbConn &conn, const JournalEntry &e, bool blnNew, NumberingCheck &check, DbError &err);
// Whether the protocol of a registration with VAT is held in its sequence
// (journalProtocolTaken; a stored one, by its original number, not compared
// with itself): for a new one with the next protocol as proposal, 312 for a
// sale and 311 for a purchase; 310 without a proposal. False with err when
// the check could not be made.
bool journalProtocolCheck(const DbConn &conn, const JournalEntry &e, bool blnNew, NumberingCheck &check,
                          DbError &err);

// Whether the purchase row of the protocol in the year belongs to another
// supplier or is of another kind ("FATT" for "AC", "NOTA" for "NF"), so that
// a registration must not rewrite it. False with err when the read failed.
bool purchaseRowOfAnother(const DbConn &conn, int intYear, qint64 lngProtocol, const QString &strSupplier,
                          const QString &strMovement, bool &blnOfAnother, DbError &err);
