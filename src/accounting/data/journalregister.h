#pragma once
// The journal register: the registrations of the working year for one
// period of the register's period list, joined with their accounting reason
// (a registration whose reason no longer exists is listed under no period),
// the eleven grid cells of one registration, and the delete of one
// registration with everything its save wrote.
//
// A period is the code of the period list: -1 the 50 registrations entered
// last (highest identity), 0 the whole year, -10 to -13 the quarters, 1 to 12
// a month (stored with or without its leading zero).
#include "core/db.h"
#include "core/dbtexts.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

struct JournalRegisterStatement
{
    QString sql;
    QVariantList params;
};

// The statement of one period of the year. Its eight columns: identity,
// number, date "day/month/year" as stored, reason description, total as
// stored, reason movement, protocol, date number text yyyymmdd.
JournalRegisterStatement journalRegisterStatement(int intYear, int lngPeriodo);

// Reads a period on a connection of its own: true with rows; false with no
// row or on a failure (err says which).
bool readJournalRegister(int intYear, int lngPeriodo, DbRows &rows, DbError &err);
// The same read as texts (the cells as DbRows::text gives them).
bool readJournalRegisterTexts(int intYear, int lngPeriodo, DbTexts &texts, DbError &err);

// The grid cells of row r of the statement's result, in the register's
// layout: 0 identity, 1 movement, 2 date yyyymmdd, 3 reason, 4 protocol ("0"
// for "GE"), 5 total as a number text (thousands points dropped, the comma
// made strDecimalSeparator), 6 number, 7 date as stored, 8 reason, 9
// protocol (empty for "GE"), 10 total as stored. A NULL gives an empty cell.
QStringList journalRegisterCells(const DbRows &rows, int r, const QString &strDecimalSeparator);
// The same cells from one row of the statement's texts, made in place.
void journalRegisterTextCells(QStringList &cells, const QString &strDecimalSeparator);
// Per grid column, the column of the read texts it shows as read (-1: a cell
// journalRegisterTextCells makes).
QList<int> journalRegisterTextCols();

// What a delete of one registration removed, for the caller's checks.
struct JournalDeleteResult
{
    bool blnOk = false;
    DbError error;
    QString strMovement;   // the stored header's movement, upper case ("" when none)
    qint64 lngProtocol = 0;

    bool ok() const { return blnOk; }
};

// Deletes the registration numbered lngNumber of intYear in one transaction
// on conn: its lines and header; the instalments of its protocol in the year
// when the header's own movement is "VE" (tb_scadenze) or "AC"
// (tb_scadenze_acquisti); the card rows of each customer and supplier line;
// every yearly balance of those parties marked stale. The header's movement,
// protocol and lines are read inside the transaction. A registration that no
// longer exists deletes nothing and succeeds. The first failure (a statement,
// the begin or the commit) rolls everything back and answers false.
JournalDeleteResult deleteJournalRegistration(const DbConn &conn, qint64 lngNumber, int intYear);
// The same on a connection of its own; a connection that does not open
// answers false with its error.
JournalDeleteResult deleteJournalRegistration(qint64 lngNumber, int intYear);
