#pragma once
// The storage of the quotes: the header in tb_preventivi_main, the rows in
// tb_preventivi_descrizione and the notes in tb_preventivi_note, joined by
// the quote's number and year. Nothing here shows a message: every routine
// answers with a result that carries the DbError of a failure.
//
// A save or a delete writes the three tables together or not at all. The
// routines that take a connection run inside the caller's transaction when
// one is open on it (the caller commits or rolls back), and inside one of
// their own otherwise, whose begin and commit are checked; the others open
// a connection of their own. The checks of a save (number taken, date
// before the previous quote's) run before it, outside the transaction; the
// save checks the number again inside its transaction.
#include "core/db.h"
#include "core/numbering.h"
#include "sales/invoices/data/salesdocumentresults.h"
#include "sales/invoices/data/salesregisters.h"
#include "sales/quotes/data/quoterecord.h"

#include <QDate>

#include <optional>

// The messages of the quote's numbering, load and save.
namespace QuoteMessage {
inline constexpr int kNumberChanged = 263;        // question, No preselected
inline constexpr int kNumberTaken = 220;          // taken, no proposal
inline constexpr int kNumberTakenProposal = 221;  // taken, "@" the proposed number
inline constexpr int kDateBeforePrevious = 223;   // question, No preselected
inline constexpr int kNotFound = 225;             // the quote is no longer there
inline constexpr int kListRowMissing = 227;       // stored, but its identity could not be read
inline constexpr int kRowsUnreadable = 170;
inline constexpr int kNotesUnreadable = 230;
} // namespace QuoteMessage

// A new quote whose identity could not be read is saved with id -1
// (message 227 for the list's row).
using QuoteStatus = SalesDocumentStatus;
using QuoteSaveResult = SalesDocumentSaveResult;
using QuoteLoadResult = SalesDocumentLoadResult<QuoteHeader>;
using QuoteRowsResult = SalesDocumentRowsResult<QuoteRow>;

struct QuoteNotesResult
{
    QuoteStatus status = QuoteStatus::Failed;  // Found also without notes
    QList<QuoteNote> notes;  // by identity, texts as stored
    DbError error;
};

// The quotes' number sequence with their messages.
NumberingConfig salesQuoteNumbering();

// The register's table: identity, number, date, customer, subject, total,
// VAT text.
const RegisterTable &quoteRegisterTable();

class QuoteStore : public SalesDocumentStore<QuoteStore, Quote, QuoteHeader, QuoteRow>
{
public:
    // Each routine also on a connection of its own (SalesDocumentStore).
    using SalesDocumentStore::insert;
    using SalesDocumentStore::update;
    using SalesDocumentStore::load;
    using SalesDocumentStore::loadRows;

    // The highest number of the year plus 1; 1 for a year without quotes.
    static bool nextNumber(const DbConn &conn, int intYear, qint64 &lngNext, DbError &err);
    // The same on a connection of its own, as the number box shows it: ""
    // with err filled when the data file cannot be read.
    static QString nextNumberText(int intYear, DbError &err);

    // Whether another quote of the year has the number (a stored quote is
    // not compared with itself). A new quote finds the next number as
    // proposal with 221 (220 when none can be read); a stored one gets 220.
    static bool numberTaken(const DbConn &conn, int intYear, qint64 lngNumber, std::optional<qint64> editedId,
                            NumberingCheck &out, DbError &err);
    // Whether the date comes before that of the quote with the highest
    // number below lngNumber in the year (223); an equal date passes.
    static bool dateBeforePrevious(const DbConn &conn, int intYear, qint64 lngNumber, const QDate &datQuote,
                                   NumberingCheck &out, DbError &err);

    // A new quote: the header with its 37 columns, then its rows and notes
    // in order (their ids are ignored). Saved with the new identity.
    static QuoteSaveResult insert(const DbConn &conn, const Quote &quote);

    // A stored quote, by its identity header.id: the header is rewritten
    // except its year; rows and notes with id 0 are inserted with the
    // header's number and year, the others rewritten (every text but the
    // row's kind) and moved to the header's number; the removed rows and
    // notes are deleted. NotFound when the header, or a row or note to
    // rewrite, is no longer there: nothing stays written.
    static QuoteSaveResult update(const DbConn &conn, const Quote &quote);

    // The header of quote lngNumber of the year.
    static QuoteLoadResult load(const DbConn &conn, qint64 lngNumber, int intYear);
    static QuoteRowsResult loadRows(const DbConn &conn, qint64 lngNumber, int intYear);
    static QuoteNotesResult loadNotes(const DbConn &conn, qint64 lngNumber, int intYear);
    static QuoteNotesResult loadNotes(qint64 lngNumber, int intYear);

    // One quote of the year by number: its rows, its notes, then its header.
    // Documents made from it keep their references to it.
    static DocumentDeleteResult deleteQuote(const DbConn &conn, qint64 lngNumber, int intYear);
    static DocumentDeleteResult deleteQuote(qint64 lngNumber, int intYear);
};
