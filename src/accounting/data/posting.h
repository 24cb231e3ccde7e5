#pragma once
// Posting of the sales invoices ("VE") and customer credit notes ("NC") of a
// working year into the journal.
//
// A run posts the ticked documents on one connection inside one transaction:
// the default accounting reason of the movement and its customers and VAT
// lines are read once, the documents of the run's numbers with the
// protocols already held among them once, each master code once; then each
// document is posted as postDocument posts it, its registration written by
// the journal store's own routines (header numbered inside the transaction,
// three lines, the instalments of an invoice, the card row, the yearly
// balance) through statements prepared once for the run, and then the
// document's posted flag. A document that cannot be posted gets its result
// code and nothing written; the first failed statement rolls the whole batch
// back.
//
// Everything is silent: results carry the status and the DbError of a
// failure; the windows show the messages.
#include "accounting/data/journalentry.h"
#include "core/db.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class DbTexts;

// The outcome of one posted document.
enum PostingResult : int {
    prNotSet = 0,             // a statement failed: the batch is rolled back
    prPosted = 1,             // header, lines, instalments, card row, balance, flag
    prMissing = 2,            // no such document, or its customer is gone
    prAlreadyRegistered = 3,  // the journal holds its protocol: the flag only
    prNoCounterAccount = 4,   // the customer's counter-account is empty or gone
    prNoPayment = 5,          // the document's payment term is gone
    prNoVatCode = 6,          // the document's VAT code is gone
};

// The text the result window and its printout show for a code ("Non
// definito" outside 1 to 6); only prPosted is a success.
QString mstrPostingResultText(int intCode);
inline bool blnPostingSucceeded(int intCode) { return intCode == prPosted; }

// The movement of a kind of document: invoices "VE", credit notes "NC".
QString mstrPostingMovement(bool blnInvoices);

// The key of a listed document, "doc " + its number, and the number a key
// names: the part after its last blank, when that is a whole number; none for
// a key without a blank or with anything else after it.
QString mstrPostingRowKey(const QString &strNumber);
std::optional<qint64> postingKeyNumber(const QString &strKey);

// A document of the year not yet posted, as the posting window lists it.
struct UnpostedDocument
{
    QString number;
    QString date;      // day "/" month "/" year
    QString customer;  // the name copied on the document
    QString total;     // the stored amount text
};

struct UnpostedDocuments
{
    bool ok = false;
    DbError error;
    QList<UnpostedDocument> documents;  // ascending number
};

// The unposted invoices ("VE") or credit notes ("NC") of the year.
UnpostedDocuments unpostedDocuments(const DbConn &conn, const QString &strMovement, int intYear);
// The same as the texts of one row each, in the same order: number, date,
// customer, total. False with err on a failure (true for none).
bool unpostedDocumentTexts(const DbConn &conn, const QString &strMovement, int intYear, DbTexts &texts,
                           DbError &err);

// The default accounting reason of a movement and the two of its lines that
// posting needs.
struct PostingReason
{
    QString code;
    QString customersGroup;  // of its first line on a customers group
    QString vatGroup;        // of its first line on a VAT account
    QString vatAccount;
};

enum class PostingReasonStatus { Found, NoDefault, Incorrect, Failed };

struct PostingReasonLookup
{
    PostingReasonStatus status = PostingReasonStatus::Failed;
    PostingReason reason;
    DbError error;
};

// The default reason of the movement (any case) with the lowest code; its
// customers line and VAT line, each the first by line order. NoDefault when
// the movement has none, Incorrect when a line is missing.
PostingReasonLookup postingReason(const DbConn &conn, const QString &strMovement);

// A document as posting reads it: the header with its customer, the
// customer's counter-account, the payment term and the VAT code as they are
// now (empty texts for a code that is missing).
struct PostingDocument
{
    QString number;
    int year = 0;
    QString day;
    QString month;
    QString customerCode;
    QString customerName;
    QString counterAccount;  // tb_conti's code, "" when missing
    QString counterGroup;
    QString paymentCode;     // tb_pagamenti's code, "" when missing
    QString paymentKind;
    QString dueKind;
    QString dueDays;         // "30;60;"
    QString commercialYear;
    QString fixedDay;
    QString vatCode;         // tb_codici_iva's code, "" when missing
    QString total;
    QString taxable[3];
    QString taxableTotal;
    QString rate[3];
    QString vatDescription[3];
    QString vat[3];
    QString vatTotal;
};

// The code of the master data a document lacks (prNoCounterAccount,
// prNoPayment, prNoVatCode, checked in that order), or prNotSet when it has
// all of it.
int postingMissingData(const PostingDocument &doc);

// The out-of-scope amount (the taxable of the slots whose rate is a number
// equal to zero) and the VAT-taxable total (the taxable total less it), both
// amount texts ("0,00" when no slot is out of scope).
struct PostingVatSplit
{
    QString outOfScope;
    QString vatTaxable;
};
PostingVatSplit postingVatSplit(const PostingDocument &doc);

// The registration of a document: dated as the document, protocol and
// document number its number; the customer line (the total, open item the
// document), the revenue line (the taxable total on the counter-account) and
// the VAT line (the VAT total on the reason's VAT account), on the sides of
// the movement; the instalment plan of its payment term. The number is given
// when it is written.
JournalEntry postingEntry(const PostingDocument &doc, const QString &strMovement, const PostingReason &reason);

struct PostingOutcome
{
    bool ok = false;      // false: a statement failed (code prNotSet, error)
    int code = prNotSet;
    DbError error;
};

// Posts one document on the caller's connection inside the transaction it
// holds open; never begins, commits or rolls back.
PostingOutcome postDocument(const DbConn &conn, const QString &strMovement, const QString &strNumber, int intYear,
                            const PostingReason &reason);

// Fields of the posting results array (field x document).
enum PostingField : int {
    pfNumber = 0,
    pfYear,
    pfResult,
    pfMovement,
    pfDate,
    pfCustomer,
    pfTotal,
    kPostingFields
};

enum class PostingRunStatus { Completed, NoDefaultReason, IncorrectReason, Failed };

struct PostingRunResult
{
    PostingRunStatus status = PostingRunStatus::Failed;
    DbError error;
};

// The run over the documents of the results array (fields number, year and
// movement read, the result written): one connection, the reason read once,
// one transaction committed only when every document went through. Before
// each document progress(i, n) is called, i counting from 1. Anything but
// Completed leaves the data file as it was and the results untouched.
PostingRunResult runPosting(DbRows &vntDocuments, const std::function<void(int, int)> &progress = {});
