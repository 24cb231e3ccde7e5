#pragma once
// The tables of the data file and the rows an empty data file holds.
#include <QString>
#include <QStringList>

struct sqlite3;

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
// Names of every table of the data file.
QStringList mlstTableNames();
// Inserts the reference rows of an empty data file on an open handle inside
// the caller's transaction; false with the description on failure.
bool mblnInsertReferenceRows(sqlite3 *db, QString &strError);
