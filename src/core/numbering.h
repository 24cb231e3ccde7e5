#pragma once
// Numbering of the documents of a working year: the next number to propose,
// whether a number is already taken, and whether a date comes before the
// date of the previous number. One service per document kind, described by a
// NumberingConfig; the kinds whose documents share one number sequence (the
// accompanying, immediate and deferred invoices, say) are one configuration.
//
// Every routine is silent: it runs on the caller's open connection (inside
// the caller's transaction, when there is one) and reports a failed statement
// through the result and the DbError; the window shows the messages.
#include "core/db.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// One table whose rows take their numbers from the sequence.
struct NumberedTable
{
    QString strTable;           // "tb_fatture_main"
    QString strNumberColumn;    // the document's number in its year, "I_NumFattura"
    QString strYearColumn;      // the working year of the document, "N_FattAnno"
    QString strIdentityColumn;  // the autonumber key, "I_CodFattura"
    QString strDayColumn;       // the day of the document's date, as text, "A_FattGiorno"
    QString strMonthColumn;     // the month of the document's date, as text, "A_FattMese"
};

struct NumberingConfig
{
    // The tables of the kinds that share the sequence (at least one).
    QList<NumberedTable> tables;
    // "Number already taken", without a proposal ("Inserire un nuovo numero").
    int intTakenMessage = 0;
    // "Number already taken", proposing the next number in place of "@".
    int intTakenProposalMessage = 0;
    // "Date before the previous document's. Continue?".
    int intEarlierDateMessage = 0;
};

// The document being edited: the table it is stored in and its identity.
struct NumberedDocument
{
    QString strTable;
    qint64 lngIdentity = 0;
};

// The outcome of a check that ran.
struct NumberingCheck
{
    bool blnApplies = false;  // the number is taken / the date is earlier
    int intMessage = 0;       // the message the document shows when it applies, else 0
    QString strProposal;      // number taken on a new document: the next number ("" when none)
    // Number taken on a new document: the failure of the proposal's read, if
    // any (the message is then the one without a proposal).
    DbError proposalError;
    QDate datPrevious;        // date check: the previous document's date (invalid when none)
};

// The next number of the working year over every table of the sequence: the
// highest number plus 1, 1 for a year without documents. Gaps are never
// filled. False with err on failure.
bool nextDocumentNumber(const DbConn &conn, const NumberingConfig &cfg, int intYear, qint64 &lngNext,
                        DbError &err);
// The next number as a new document's number box shows it, read on a
// connection of its own: "" with err when it cannot be read.
QString mstrNextDocumentNumberText(const NumberingConfig &cfg, int intYear, DbError &err);

// Whether a document of the working year in any table of the sequence has the
// number. A new document (edited == nullptr) that finds it taken gets the
// next number as proposal and the message with the proposal; an edited
// document is not compared with itself and gets the message without one.
// False with err when the check could not be made.
bool documentNumberTaken(const DbConn &conn, const NumberingConfig &cfg, int intYear, qint64 lngNumber,
                         const NumberedDocument *edited, NumberingCheck &out, DbError &err);

// Whether datDocument comes before the date of the previous document of the
// working year: the one with the highest number below lngBelow over the
// tables of the sequence, or the one with the highest number of the year when
// lngBelow is not given. The same day passes; a previous document whose day
// and month make no date, and an invalid datDocument, compare with nothing.
// Only the previous document is looked at, never the next one. False with err
// when the check could not be made.
bool documentDateBeforePrevious(const DbConn &conn, const NumberingConfig &cfg, int intYear,
                                std::optional<qint64> lngBelow, const QDate &datDocument,
                                NumberingCheck &out, DbError &err);
// The same for a stored document being saved again: its own stored row is
// never its previous document (a document whose number is raised would
// otherwise be compared with itself).
bool documentDateBeforePrevious(const DbConn &conn, const NumberingConfig &cfg, int intYear,
                                std::optional<qint64> lngBelow, const QDate &datDocument,
                                const NumberedDocument *edited, NumberingCheck &out, DbError &err);

// The sequences of the data file. Invoices of every kind ("ACC", "IMM",
// "DIF") share one sequence per year.
NumberingConfig invoiceNumbering();
NumberingConfig creditNoteNumbering();
NumberingConfig deliveryNoteNumbering();
NumberingConfig quoteNumbering();
// The registration numbers of the journal (every movement).
NumberingConfig journalNumbering();
// The protocols of the purchase documents.
NumberingConfig purchaseProtocolNumbering();
