#pragma once
// Numbering of the credit notes: the core numbering service over
// tb_notecredito_main, a sequence of its own per working year, and the
// checks a save makes before it writes. Silent: every routine runs on the
// caller's connection and answers with its result and a DbError; the wizard
// shows the messages of creditnoterecord.h.
#include "core/db.h"
#include "core/numbering.h"

#include <QDate>
#include <QString>

#include <optional>

// The highest credit-note number of the year plus 1; 1 for a year without
// credit notes. Numbers freed below the highest are not proposed again.
bool nextCreditNoteNumber(const DbConn &conn, int intYear, qint64 &lngNext, DbError &err);
// The same on a connection of its own, as the number box shows it: "" with
// err filled when the data file cannot be read.
QString nextCreditNoteNumberText(int intYear, DbError &err);

// Whether a credit note of the year has the number. A new one (no edited
// identity) that finds it taken gets the next number as proposal and 217
// (216 when none can be read); a stored one is not compared with itself
// and gets 216.
bool creditNoteNumberTaken(const DbConn &conn, int intYear, qint64 lngNumber, std::optional<qint64> editedId,
                           NumberingCheck &out, DbError &err);

// Whether the date comes before the date of the credit note with the
// highest number below lngNumber in the year (219); an equal date passes. A
// stored credit note (editedId) is never its own previous one.
bool creditNoteDateBeforePrevious(const DbConn &conn, int intYear, qint64 lngNumber, const QDate &datNote,
                                  std::optional<qint64> editedId, NumberingCheck &out, DbError &err);

// Whether the stored credit note lngId has been posted to the journal (351).
bool creditNotePosted(const DbConn &conn, qint64 lngId, bool &blnPosted, DbError &err);

// A number the register and the preview can read: digits only, at most
// 2147483647 (a text that is not such a number gives 161 "Numero").
bool blnCreditNoteNumberValid(const QString &strNumber);
