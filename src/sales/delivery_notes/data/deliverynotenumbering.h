#pragma once
// Numbering of the delivery notes: one sequence per working year over
// tb_bolle_main, and the checks a save makes before it writes. Silent:
// every routine runs on the caller's connection and answers with its result
// and a DbError; the wizard shows the message ids below.
#include "core/db.h"
#include "core/numbering.h"

#include <QDate>
#include <QString>

#include <optional>

// The messages of the delivery note's wizard and save.
namespace DdtMessage {
inline constexpr int kNumberChanged = 264;        // question, No preselected
inline constexpr int kNumberTaken = 165;          // taken, no proposal
inline constexpr int kNumberTakenProposal = 166;  // taken, "@" the proposed number
inline constexpr int kDateBeforePrevious = 171;   // question, No preselected
inline constexpr int kListRowMissing = 168;       // stored, but its identity could not be read
inline constexpr int kNotFound = 169;             // the note is no longer there
inline constexpr int kRowsUnreadable = 170;       // the rows could not be read (or there are none)
inline constexpr int kNoArticle = 163;            // "Inserire almeno un articolo."
inline constexpr int kPickupBeforeNote = 164;     // pick-up date before the note's date
} // namespace DdtMessage

// The highest number of the year plus 1; 1 for a year without notes.
bool nextDdtNumber(const DbConn &conn, int intYear, qint64 &lngNext, DbError &err);
// The same on a connection of its own, as the number box shows it: "" with
// err filled when the data file cannot be read.
QString nextDdtNumberText(int intYear, DbError &err);

// Whether a note of the year has the number. A new note (no edited
// identity) that finds it taken gets the next number as proposal and
// message 166 (165 when none can be read); a stored note is not compared
// with itself and gets 165.
bool ddtNumberTaken(const DbConn &conn, int intYear, qint64 lngNumber, std::optional<qint64> editedId,
                    NumberingCheck &out, DbError &err);

// Whether the date comes before the date of the note with the highest
// number below lngNumber in the year (171); the same day passes.
bool ddtDateBeforePrevious(const DbConn &conn, int intYear, qint64 lngNumber, const QDate &datNote,
                           NumberingCheck &out, DbError &err);
