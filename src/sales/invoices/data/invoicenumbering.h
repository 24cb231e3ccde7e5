#pragma once
// Numbering of the sales invoices: the core numbering service over
// tb_fatture_main, where accompanying, immediate and deferred invoices share
// one sequence per working year, and the checks a save makes before it
// writes. Silent: every routine runs on the caller's connection and answers
// with its result and a DbError; the wizard shows the message ids below.
#include "core/db.h"
#include "core/numbering.h"

#include <QDate>
#include <QString>

#include <optional>

// The messages of the invoice's numbering and save.
namespace InvoiceMessage {
inline constexpr int kNumberChanged = 259;   // "Il numero della fattura è stato modificato. Continuare?"
inline constexpr int kNumberTaken = 175;     // taken, no proposal
inline constexpr int kNumberTakenProposal = 176;  // taken, "@" the proposed number
inline constexpr int kDateBeforePrevious = 183;   // question, No preselected
inline constexpr int kPosted = 350;          // "La fattura è già stata contabilizzata. Continuare?"
inline constexpr int kListRowMissing = 178;  // stored, but its identity could not be read
inline constexpr int kNotFound = 181;        // the invoice is no longer there
inline constexpr int kRowsUnreadable = 170;  // the rows could not be read
} // namespace InvoiceMessage

// The sequence of tb_fatture_main with the invoice's messages.
NumberingConfig salesInvoiceNumbering();

// The highest invoice number of the year plus 1; 1 for a year without
// invoices, whatever their kind.
bool nextInvoiceNumber(const DbConn &conn, int intYear, qint64 &lngNext, DbError &err);
// The same on a connection of its own, as the number box shows it: "" with
// err filled when the data file cannot be read.
QString nextInvoiceNumberText(int intYear, DbError &err);

// Whether an invoice of the year has the number. A new invoice (no edited
// identity) that finds it taken gets the next number as proposal and
// message 176 (175 when none can be read); a stored invoice is not compared
// with itself and gets 175.
bool invoiceNumberTaken(const DbConn &conn, int intYear, qint64 lngNumber, std::optional<qint64> editedId,
                        NumberingCheck &out, DbError &err);

// Whether the date comes before the date of the invoice with the highest
// number below lngNumber in the year (183); an equal date passes.
bool invoiceDateBeforePrevious(const DbConn &conn, int intYear, qint64 lngNumber, const QDate &datInvoice,
                               NumberingCheck &out, DbError &err);

// Whether the stored invoice lngId has been posted (350 before a change).
bool invoicePosted(const DbConn &conn, qint64 lngId, bool &blnPosted, DbError &err);

// The invoice's date from its day and month texts and its year; invalid
// when they make no date.
QDate invoiceDate(const QString &strDay, const QString &strMonth, int intYear);

// The largest number of a sales document: the register's print and delete
// read it in 32 bits.
inline constexpr qint64 kLargestDocumentNumber = 2147483647;
// A sales document's number as typed: digits only (blanks around it
// dropped), at most kLargestDocumentNumber.
bool blnDocumentNumberFits(const QString &strNumber);
