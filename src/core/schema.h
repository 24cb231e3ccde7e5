#pragma once
// The tables of the data file and the rows an empty data file holds.
#include <QString>
#include <QStringList>

struct sqlite3;

// CREATE TABLE / CREATE INDEX / CREATE TRIGGER statements of every table,
// in order.
QStringList mlstSchemaStatements();
// Names of every table of the data file.
QStringList mlstTableNames();
// Inserts the reference rows of an empty data file on an open handle inside
// the caller's transaction; false with the description on failure.
bool mblnInsertReferenceRows(sqlite3 *db, QString &strError);
