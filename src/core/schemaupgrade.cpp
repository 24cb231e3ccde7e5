// Upgrade of a data file made with an older layout.
//
// Version 0 declared every text column with the program's own collation,
// which no other SQLite knows: a standard tool could not even count the rows.
// Version 1 declares the built-in NOCASE; the tables are rebuilt with their
// rows and autonumber counters, and the indexes anew in the new order.
// Version 2 adds the indexes that a file of version 1 may lack (those that
// the delete guards of the chart of accounts search); rows stay as they are.
// Version 4 marks the default deposit with 1 where the file marked it -1.
// Version 5 adds the index of the stock card, as every later index: created
// where missing.
#include "core/datafilelock.h"
#include "core/db.h"
#include "core/schema.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>

namespace {

bool readColumn(sqlite3 *db, const QString &sql, QStringList &out, QString &err, int col = 0)
{
    out.clear();
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        err = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, col)));
    if (rc != SQLITE_DONE)
        err = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

bool readTables(sqlite3 *db, QStringList &out, QString &err)
{
    return readColumn(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), out, err);
}

QString quoted(const QString &name) { return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

// A free name beside the data file for the copy kept before the upgrade.
QString copyName(const QString &strPath)
{
    const QFileInfo fi(strPath);
    const QString base = fi.dir().filePath(fi.completeBaseName() + QStringLiteral("_PRE_MIGRATION"));
    const QString ext = fi.suffix().isEmpty() ? QString() : u'.' + fi.suffix();
    QString name = base + ext;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QStringLiteral("_%1").arg(n) + ext;
    return name;
}

bool rebuildTables(sqlite3 *db, QString &err)
{
    const QStringList known = mlstTableNames();
    QStringList present, objects, sequences;
    if (!readTables(db, present, err)
        || !readColumn(db,
                       QStringLiteral("SELECT type || ' ' || name FROM sqlite_master "
                                      "WHERE type IN ('index', 'trigger') AND sql IS NOT NULL"),
                       objects, err))
        return false;
    for (const QString &o : std::as_const(objects)) {
        const qsizetype sp = o.indexOf(u' ');
        if (!mblnExecRaw(db, QStringLiteral("DROP %1 IF EXISTS %2").arg(o.left(sp).toUpper(), quoted(o.mid(sp + 1))),
                         err))
            return false;
    }
    const bool hasSequence = present.contains(QStringLiteral("sqlite_sequence"));
    if (hasSequence
        && !readColumn(db, QStringLiteral("SELECT name || ' ' || seq FROM sqlite_sequence"), sequences, err))
        return false;
    QStringList moved;
    for (const QString &t : known) {
        if (!present.contains(t))
            continue;
        if (!mblnExecRaw(db, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted(t), quoted(QStringLiteral("old_") + t)), err))
            return false;
        moved << t;
    }
    for (const QString &stmt : mlstSchemaStatements())
        if (!mblnExecRaw(db, stmt, err))
            return false;
    for (const QString &t : std::as_const(moved)) {
        QStringList oldCols, newCols;
        if (!readColumn(db, QStringLiteral("PRAGMA table_info(%1)").arg(quoted(QStringLiteral("old_") + t)), oldCols, err, 1)
            || !readColumn(db, QStringLiteral("PRAGMA table_info(%1)").arg(quoted(t)), newCols, err, 1))
            return false;
        QStringList cols;
        for (const QString &c : std::as_const(newCols))
            if (oldCols.contains(c))
                cols << quoted(c);
        const QString list = cols.join(QStringLiteral(", "));
        if (!mblnExecRaw(db, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY rowid")
                                 .arg(quoted(t), list, quoted(QStringLiteral("old_") + t)),
                         err)
            || !mblnExecRaw(db, QStringLiteral("DROP TABLE %1").arg(quoted(QStringLiteral("old_") + t)), err))
            return false;
    }
    // The counters of the autonumber keys: a key never comes back, not even
    // the one of a last row deleted before the upgrade.
    for (const QString &s : std::as_const(sequences)) {
        const qsizetype sp = s.lastIndexOf(u' ');
        const QString name = s.left(sp);
        const QString seq = QString::number(s.mid(sp + 1).toLongLong());
        if (!mblnExecRaw(db, QStringLiteral("DELETE FROM sqlite_sequence WHERE name = '%1'; "
                                            "INSERT INTO sqlite_sequence (name, seq) VALUES ('%1', %2)")
                                 .arg(QString(name).replace(u'\'', QStringLiteral("''")), seq),
                         err))
            return false;
    }
    return true;
}

} // namespace

bool mblnUpgradeDataFile(sqlite3 *db, const QString &strPath, QString &strError)
{
    QStringList version;
    if (!readColumn(db, QStringLiteral("PRAGMA user_version"), version, strError))
        return false;
    if (version.value(0).toInt() >= kDataFileVersion)
        return true;
    // The write lock first: another copy of the program upgrading the same
    // file meanwhile is waited for, and the file copied below cannot change
    // under the copy. Every lock of the upgrade is waited for as long as
    // another copy's save can take, with the wait sign, as by every opening.
    DataFileWaitScope wait(db, true);
    if (const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        strError = QStringLiteral("Impossibile aggiornare il file di dati: ") + mstrDataFileRefusal(strPath, rc);
        return false;
    }
    QStringList oldForm;
    bool ok = readColumn(db, QStringLiteral("PRAGMA user_version"), version, strError)
              && readColumn(db,
                            QStringLiteral("SELECT name FROM sqlite_master WHERE sql LIKE '%COLLATE %1%'")
                                .arg(QLatin1String(kTextCollation)),
                            oldForm, strError);
    const bool current = ok && version.value(0).toInt() >= kDataFileVersion;
    if (ok && !current && !oldForm.isEmpty()) {
        const QString copy = copyName(strPath);
        // Copied through this connection's own handle: a second opening of
        // the file, closed again, would drop the write lock taken above. The
        // copy is written whole or not at all, so that a name in use always
        // holds the whole file as it was.
        QString why;
        ok = mblnCopyDataFile(db, copy, why);
        if (!ok)
            strError = QStringLiteral("Impossibile copiare il file '%1' in '%2' prima dell'aggiornamento: %3")
                           .arg(strPath, copy, why);
        ok = ok && rebuildTables(db, strError);
    }
    // Indexes are created where missing only: a rebuilt file has them all.
    QStringList present;
    if (ok && !current) {
        ok = readTables(db, present, strError);
        for (const QString &stmt : mlstIndexStatements(present)) {
            if (!ok)
                break;
            ok = mblnExecRaw(db, stmt, strError);
        }
    }
    // The delivered deposit was marked default with -1, which the warehouse
    // no longer takes for its marker 1. A file in which no deposit holds 1
    // gets 1 where it held -1, so that the same deposit stays proposed; a
    // file that already marks one with 1 keeps its choice.
    if (ok && !current && version.value(0).toInt() < 4 && present.contains(QStringLiteral("tb_depositi")))
        ok = mblnExecRaw(db,
                         QStringLiteral("UPDATE tb_depositi SET B_DepPredefinito = 1 WHERE B_DepPredefinito = -1 "
                                        "AND NOT EXISTS (SELECT 1 FROM tb_depositi WHERE B_DepPredefinito = 1)"),
                         strError);
    if (ok && !current)
        ok = mblnExecRaw(db, QStringLiteral("PRAGMA user_version = %1").arg(kDataFileVersion), strError);
    ok = ok && mblnExecRaw(db, QStringLiteral("COMMIT"), strError);
    if (!ok) {
        QString ignored;
        mblnExecRaw(db, QStringLiteral("ROLLBACK"), ignored);
        strError = QStringLiteral("Impossibile aggiornare il file di dati: ") + strError;
    }
    return ok;
}
