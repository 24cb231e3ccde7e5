/*
 * Copies tables of the test data file into plain text and tells how two such copies differ. A test
 * takes one snapshot before the action and one after, then asks either for readable lines on each
 * row lost, gained or changed, or just for the names of the columns touched. Both comparisons go
 * through the same helpers for the tables and columns to ignore, so one ignore list means the same
 * to both.
 */
#include "datafilesnapshot.h"

#include "testharness.h"

#include "core/variant.h"

#include <algorithm>

namespace {

// An SQL identifier in double quotes, with quotes inside it doubled: a"b becomes "a""b".
QString quotedName(const QString &name)
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// An entry can be a bare column name, which counts in every table, "table.column" for one table,
// or "table.*" for a whole table.
bool isIgnored(const IgnoredColumns &ignored, const QString &table, const QString &column)
{
    return ignored.contains(column) || ignored.contains(table + u'.' + column) ||
           ignored.contains(table + QStringLiteral(".*"));
}

// A row's text over the columns that are compared.
QString rowText(const QStringList &columns, const QStringList &cells, const QString &table,
                const IgnoredColumns &ignored)
{
    QStringList parts;
    for (int c = 0; c < columns.size(); ++c) {
        if (!isIgnored(ignored, table, columns.at(c)))
            parts << columns.at(c) + u'=' + cells.value(c);
    }
    return parts.join(QStringLiteral(" | "));
}

// Sorted for two reasons: the snapshot reads rows without an ORDER BY, so their order must not
// count as a difference, and std::set_difference needs sorted input.
QStringList rowTexts(const DataFileSnapshot &s, const QString &table, const IgnoredColumns &ignored)
{
    QStringList out;
    const QStringList columns = s.columns.value(table);
    for (const QStringList &cells : s.rows.value(table))
        out << rowText(columns, cells, table, ignored);
    std::sort(out.begin(), out.end());
    return out;
}

// The tables of either snapshot, less those ignored whole.
QStringList comparedTables(const DataFileSnapshot &before, const DataFileSnapshot &after,
                           const IgnoredColumns &ignored)
{
    // A table found in only one snapshot stays in the list; the other side then yields no columns,
    // which snapshotDifferences reports as "columns differ".
    QStringList tables = before.columns.keys();
    for (const QString &t : after.columns.keys()) {
        if (!tables.contains(t))
            tables << t;
    }
    tables.removeIf([&](const QString &t) { return ignored.contains(t + QStringLiteral(".*")); });
    return tables;
}

} // namespace

DataFileSnapshot takeDataFileSnapshot(const QStringList &tables)
{
    DataFileSnapshot s;
    QStringList names = tables;
    // No names given means every table except SQLite's own. In LIKE "_" stands for any one
    // character, so it is escaped to match only a real underscore.
    if (names.isEmpty()) {
        const DbRows t = TestEnv::query(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
            "ORDER BY name"));
        for (int r = 0; r < t.rowCount(); ++r)
            names << t.text(0, r);
    }
    for (const QString &table : names) {
        // The data file's engine has no table-valued pragmas: the pragma
        // itself, whose second column is the column's name, in order.
        const DbRows cols = TestEnv::query(QStringLiteral("PRAGMA table_info(%1)").arg(quotedName(table)));
        QStringList columns, selected;
        for (int r = 0; r < cols.rowCount(); ++r) {
            columns << cols.text(1, r);
            // quote() gives each value as an SQL literal, so values that would read alike stay
            // apart: NULL, the empty text '', the number 1 and the text '1'.
            selected << QStringLiteral("quote(%1)").arg(quotedName(cols.text(1, r)));
        }
        s.columns.insert(table, columns);
        QList<QStringList> rows;
        if (!columns.isEmpty()) {
            const DbRows data = TestEnv::query(
                QStringLiteral("SELECT %1 FROM %2").arg(selected.join(u','), quotedName(table)));
            for (int r = 0; r < data.rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < data.colCount(); ++c)
                    cells << data.text(c, r);
                rows << cells;
            }
        }
        s.rows.insert(table, rows);
    }
    return s;
}

QStringList snapshotDifferences(const DataFileSnapshot &before, const DataFileSnapshot &after,
                                const IgnoredColumns &ignored)
{
    QStringList out;
    for (const QString &table : comparedTables(before, after, ignored)) {
        // With other columns every row text would differ, so one line stands for the whole table.
        if (before.columns.value(table) != after.columns.value(table)) {
            out << table + QStringLiteral(": columns differ");
            continue;
        }
        const QStringList b = rowTexts(before, table, ignored);
        const QStringList a = rowTexts(after, table, ignored);
        if (a == b)
            continue;
        QStringList onlyBefore, onlyAfter;
        // Equal rows are counted, not merged: a row there twice before and once after is listed
        // once as only before.
        std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyBefore));
        std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyAfter));
        for (const QString &r : std::as_const(onlyBefore))
            out << table + QStringLiteral(": only before: ") + r;
        for (const QString &r : std::as_const(onlyAfter))
            out << table + QStringLiteral(": only after: ") + r;
        // One row on each side is taken as the same row changed, and its cells are compared in
        // pairs. "N=1 | T='x'" against "N=1 | T='y'" adds "T='x' -> 'y'"; section drops the column
        // name from the second half.
        if (onlyBefore.size() == 1 && onlyAfter.size() == 1) {
            const QStringList pb = onlyBefore.first().split(QStringLiteral(" | "));
            const QStringList pa = onlyAfter.first().split(QStringLiteral(" | "));
            QStringList changed;
            for (int i = 0; i < std::min(pb.size(), pa.size()); ++i) {
                if (pb.at(i) != pa.at(i))
                    changed << pb.at(i) + QStringLiteral(" -> ") + pa.at(i).section(u'=', 1);
            }
            out << table + QStringLiteral(": changed: ") + changed.join(QStringLiteral("; "));
        }
    }
    return out;
}

// Pairs rows by their first column, which must therefore be unique in the table: a later row with
// the same value replaces the earlier one in the map. The pairing uses that column even when it is
// ignored.
QSet<QString> changedColumns(const DataFileSnapshot &before, const DataFileSnapshot &after,
                             const IgnoredColumns &ignored)
{
    QSet<QString> out;
    for (const QString &table : comparedTables(before, after, ignored)) {
        // The columns come from the later snapshot, or from the earlier one when the table is
        // gone.
        const QStringList columns = after.columns.value(table, before.columns.value(table));
        QMap<QString, QStringList> b, a;
        for (const QStringList &cells : before.rows.value(table))
            b.insert(cells.value(0), cells);
        for (const QStringList &cells : after.rows.value(table))
            a.insert(cells.value(0), cells);
        // A row that vanished gives "table.-" and a new one "table.+", without naming columns. A
        // changed first column therefore shows as both.
        for (auto it = b.cbegin(); it != b.cend(); ++it) {
            if (!a.contains(it.key())) {
                out << table + QStringLiteral(".-");
                continue;
            }
            const QStringList &na = a.value(it.key());
            for (int c = 0; c < columns.size(); ++c) {
                if (!isIgnored(ignored, table, columns.at(c)) && it.value().value(c) != na.value(c))
                    out << table + u'.' + columns.at(c);
            }
        }
        for (auto it = a.cbegin(); it != a.cend(); ++it) {
            if (!b.contains(it.key()))
                out << table + QStringLiteral(".+");
        }
    }
    return out;
}
