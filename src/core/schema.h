#pragma once
// The tables of the data file and the rows an empty data file holds.
#include <QString>
#include <QStringList>

struct sqlite3;

// Version of the data file's layout (PRAGMA user_version). 0: text columns
// declared with the program's own collation; 1: declared with the built-in
// one; 2: with the indexes of the chart of accounts' delete guards; 3: with
// the index of the journal list's order; 4: the default deposit marked with
// 1 (earlier files marked the delivered deposit with -1); 5: with the index
// of the stock card (an article's movements of a year).
inline constexpr int kDataFileVersion = 5;

// The widths (characters) of the party columns of the data model that the
// customer import fills, in the import's cell order: what the import keeps
// of a cell and what the party window's boxes take.
struct PartyTextWidths
{
    static constexpr int ragioneSociale = 100, indirizzo = 50, cap = 5, comune = 50, provincia = 2,
                         codiceFiscale = 20, partitaIva = 20, telefono = 20, fax = 20, email = 50,
                         cellulare = 50, note = 255;
};

// CREATE TABLE / CREATE INDEX / CREATE TRIGGER statements of every table,
// in order.
QStringList mlstSchemaStatements();
// CREATE INDEX IF NOT EXISTS statements of the indexes over the tables
// named (every table when none is named).
QStringList mlstIndexStatements(const QStringList &lstTables = {});
// Names of every table of the data file.
QStringList mlstTableNames();
// The file open on db is a data file of the program, of any of its layouts:
// it holds every table of the program with every column (tables and columns
// of the user's own beside them are allowed). It only reads: a file refused
// here, with the reason in strError, is left as it was.
bool mblnIsOwnDataFile(sqlite3 *db, const QString &strPath, QString &strError);
// Inserts the reference rows of an empty data file on an open handle inside
// the caller's transaction; false with the description on failure.
bool mblnInsertReferenceRows(sqlite3 *db, QString &strError);
