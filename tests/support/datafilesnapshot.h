#pragma once
// Every row of every table of the data file, as it stands, to compare before
// and after an action: a document opened and saved again unchanged must leave
// the data file as it found it, column by column.
//
// Each cell is kept as its SQL literal (quote()), so that a NULL, an empty
// text, the text '0' and the number 0 are told apart. Rows are compared as
// the multiset of a table's rows: a row deleted and written again with the
// same values is no difference, a row whose identity changed is one (unless
// its identity column is ignored).
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

struct DataFileSnapshot
{
    // table -> column names, in the table's order
    QMap<QString, QStringList> columns;
    // table -> its rows, each the cells' literals in the columns' order
    QMap<QString, QList<QStringList>> rows;
};

// The data file (gstrDbFolder) as it stands. With tables, only those; else
// every table but SQLite's own.
DataFileSnapshot takeDataFileSnapshot(const QStringList &tables = {});

// Columns a comparison passes over: "table.column", or "column" for every
// table that has it, or "table.*" for a whole table.
using IgnoredColumns = QSet<QString>;

// The differences between two snapshots, one line each, empty when they
// agree: "tb_x: only before: A=1 | B='x'" / "tb_x: only after: ...". A row
// changed in one column shows as one line before and one after, with the
// changed columns named in a third line ("tb_x: changed: B 'x' -> 'y'")
// when the table has one row each side that differs.
QStringList snapshotDifferences(const DataFileSnapshot &before, const DataFileSnapshot &after,
                                const IgnoredColumns &ignored = {});

// The columns (as "table.column") that differ between before and after, for
// tables whose rows pair up one to one by the first column (the identity):
// the set a change is expected to touch. Added and removed rows are named as
// "table.+" and "table.-".
QSet<QString> changedColumns(const DataFileSnapshot &before, const DataFileSnapshot &after,
                             const IgnoredColumns &ignored = {});
