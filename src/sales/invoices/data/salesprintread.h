#pragma once
// What the printed sales documents (invoices, credit notes, delivery notes,
// quotes) share in reading their data on the data environment's open
// connection: a command of the data environment read whole into its rows,
// then the document's own statements, each by the document's number and
// year. Every value is bound; nothing here shows a message.
#include "core/db.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <utility>

class DataEnvironment;

// How the read of a printed document ended: Failed carries the error.
enum class DocumentPrintRead { Found, NotFound, Failed };

// Runs the command with its parameters and takes all its rows, closing its
// record set: Found with at least one row, NotFound without, Failed (err)
// when it failed.
DocumentPrintRead readPrintCommand(DataEnvironment &de, const QString &strCommand, const QVariantList &params,
                                   DbRows &rows, DbError &err);

// Runs the statements in order with the same parameters, each into its
// rows (left Empty when it returns none). False (err) at the first that
// fails; those after it do not run.
bool readPrintStatements(const DbConn &conn, const QVariantList &params,
                         const QList<std::pair<QString, DbRows *>> &statements, DbError &err);
